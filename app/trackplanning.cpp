// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// TrackPlanning: the track diagram's additions for a planning run (see
// trackplanning.h).
#include "trackplanning.h"

#include "diagramparts.h"
#include "kerngraf.h"
#include "mathe.h"
#include "secondsite.h"
#include "starcatalogue.h"
#include "starsnear.h"
#include "textgraf.h"
#include "uhr.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace TrackPlanning {

namespace {

using Mathe::DegToRad;

// The drawn right ascension (hours) of a table's value next to a drawn one: the
// table's value moved by whole turns to lie within half a turn of it.
long double NextTo(long double table, long double drawn) {
  return table + 24.0L * std::nearbyint((drawn - table) / 24.0L);
}

// The band of the observing window: a broad light stroke along the topocentric
// track over each stretch of the window.
// The band's colour: light cyan on the screen; on paper and on a projector cyan,
// 3.2:1 against white, so that it prints and projects as every other ink.
int32_t BandColour() {
  return Diagrams::Look.Paper || Diagrams::Look.Projector ? KernGraf::Cyan : KernGraf::LightCyan;
}

void DrawWindowBand(const Tracks::TTracks& tracks, const Tracks::TTracks* other,
                    const long double (&drawnRa)[Tracks::MaxSamples]) {
  const int32_t width = KernGraf::Kernel.PenWidth;
  Uhr::SetPenWidth(4 * KernGraf::Kernel.CharWidth / 3);
  for (const StarsNear::TWindow& w : StarsNear::ObservingWindow(tracks, other)) {
    for (int32_t j = w.First; j <= w.Last; ++j) {
      const int32_t x = PlotFrame::WorldToScreenX(drawnRa[j]);
      const int32_t y = PlotFrame::WorldToScreenY(tracks.TrackDec[1][j]);
      const int32_t k = j > w.First ? j - 1 : j;
      KernGraf::Line(PlotFrame::WorldToScreenX(drawnRa[k]),
                     PlotFrame::WorldToScreenY(tracks.TrackDec[1][k]), x, y, BandColour());
    }
  }
  Uhr::SetPenWidth(width);
}

// The stars to DiagramMagnitude inside the world window, the brightest with a
// proper or Bayer name named.
void DrawStars(const Run::TRun& run, const Tracks::TTracks& tracks, long double raLeft,
               long double raRight, long double decBottom, long double decTop,
               PlotFrame::TOccupancy& occupancy) {
  const std::vector<StarCatalogue::TStar>* stars = nullptr;
  QString error;
  // Without the star table (a build without xplanet) the diagram has no stars.
  if (!StarCatalogue::Stars(stars, error)) return;
  const long double middle = (tracks.SampleJD[0] + tracks.SampleJD[tracks.Last]) / 2.0L;
  const long double raLow = std::min(raLeft, raRight), raHigh = std::max(raLeft, raRight);
  int named = 0;
  for (const StarCatalogue::TStarPlace& place :
       StarCatalogue::PlacesOfDate(run, middle, *stars, DiagramMagnitude)) {
    const long double dec = place.Dec / DegToRad;
    const long double ra = NextTo(place.Ra / DegToRad / 15.0L, (raLow + raHigh) / 2.0L);
    if (ra < raLow || ra > raHigh || dec < decBottom || dec > decTop) continue;
    const int32_t x = PlotFrame::WorldToScreenX(ra), y = PlotFrame::WorldToScreenY(dec);
    const int32_t r =
        std::max<int32_t>(1, static_cast<int32_t>(std::lround(7.0L - place.Star->Magnitude)));
    KernGraf::PutBlock(x - r, y - r, 2 * r + 1, 2 * r + 1, KernGraf::DarkGray);
    if (named < NamedStars && StarCatalogue::HasCommonName(*place.Star) &&
        !PlotFrame::PlacePointLabel(x, y, r + 2, 3 * KernGraf::Kernel.CharHeight, place.Star->Name,
                                    KernGraf::DarkGray, occupancy)
             .isEmpty())
      ++named;
  }
}

// The legend's lines of a planning run: the band's and, with a second site, its two.
std::vector<TLegendRow> LegendLines(const Run::TRun& run, const Tracks::TTracks& tracks) {
  std::vector<TLegendRow> lines;
  lines.push_back(
      {QCoreApplication::translate("TrackPlanning",
                                   "Beobachtungsfenster: Mond mindestens 20%1 hoch, Sonne "
                                   "mindestens 6%1 unter dem Horizont, an jedem Ort")
           .arg(QString::fromUtf8("°")),
       0, 0, KernGraf::Black, true});
  if (!Diagrams::Look.Plan.SiteB.Given) return lines;
  const SecondSite::TTables& b = SecondSite::TablesOf(run, tracks, Diagrams::Look.Plan.SiteB);
  const int32_t middle = b.Tracks.Last / 2;
  const QString degrees = QString::fromUtf8("°");
  lines.push_back(
      {QCoreApplication::translate("TrackPlanning",
                                   "Ort B (%1%2, %3%2): topozentrisch von B, Basislinie %4 km")
           .arg(KernGraf::NumToText(Diagrams::Look.Plan.SiteB.Latitude, 1.2L).trimmed(), degrees,
                KernGraf::NumToText(Diagrams::Look.Plan.SiteB.Longitude, 1.2L).trimmed(),
                KernGraf::NumToText(b.BaselineKm, 1.0L).trimmed()),
       0, 0, KernGraf::Magenta, false, true});
  lines.push_back({QCoreApplication::translate("TrackPlanning",
                                               "Mitte des Laufs: senkrecht zur Sichtlinie %1 km, "
                                               "Verschiebung A - B %2\"")
                       .arg(KernGraf::NumToText(b.BaselinePerpKm[middle], 1.0L).trimmed(),
                            KernGraf::NumToText(b.ShiftArcsec[middle], 1.0L).trimmed()),
                   0, 0, KernGraf::Magenta, false, true});
  return lines;
}

// The column where a row's text begins: after the band's piece for the band's line.
int32_t TextColumn(const TLegendRow& row) {
  return row.Band ? row.X + 4 * KernGraf::Kernel.CharWidth : row.X;
}

// The band's piece left of its line's text.
QRect BandPiece(const TLegendRow& row) {
  const int32_t h = KernGraf::Kernel.CharHeight;
  return QRect(row.X, row.Bottom - h + 2, 3 * KernGraf::Kernel.CharWidth, h - 4);
}

// Draws the legend's rows of the second site's (site) or the others (left and
// bottom justified), each band's piece first.
void DrawLegendRows(const TLegend& legend, bool site) {
  KernGraf::SetTextJustify(0, 0);
  for (const TLegendRow& row : legend.Rows) {
    if (row.Site != site) continue;
    if (row.Band) {
      const QRect piece = BandPiece(row);
      KernGraf::PutBlock(piece.x(), piece.y(), piece.width(), piece.height(), BandColour());
    }
    if (!row.Text.isEmpty()) KernGraf::OutTextXY(TextColumn(row), row.Bottom, row.Text, row.Colour);
  }
}

}  // namespace

void UsePlanFile(const QString& fileName) {
  Planning::TPlan plan;
  QString error;
  if (!Planning::ReadPlan(fileName, plan, error))
    throw KernGraf::TPlatformError(error.toStdString());
  Diagrams::Look.Plan = plan;
}

bool UsePlanFileOrSay(const QString& fileName) {
  try {
    UsePlanFile(fileName);
  } catch (const KernGraf::TPlatformError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return false;
  }
  return true;
}

bool DrawsStars(const Planning::TPlan& plan) {
  return Planning::AsksForPlanning(plan) && plan.Stars != Planning::TStarsWish::No &&
         !Diagrams::Look.NoStars;
}

void AddSecondTrack(const Run::TRun& run, const Tracks::TTracks& tracks,
                    const long double (&drawnRa)[Tracks::MaxSamples], long double raLeft,
                    long double raRight, long double decBottom, long double decTop,
                    PlotFrame::TCurves& curves) {
  if (!Diagrams::Look.Plan.SiteB.Given) return;
  const Tracks::TTracks* b = &SecondSite::TablesOf(run, tracks, Diagrams::Look.Plan.SiteB).Tracks;
  const long double raLow = std::min(raLeft, raRight), raHigh = std::max(raLeft, raRight);
  bool inside = false;
  for (int32_t j = 0; j <= tracks.Last; ++j) {
    const long double ra = NextTo(b->TrackRa[1][j], drawnRa[j]);
    const long double dec = b->TrackDec[1][j];
    const int32_t x = PlotFrame::WorldToScreenX(ra);
    const int32_t y = PlotFrame::WorldToScreenY(dec);
    const bool wasInside = inside;
    inside = ra >= raLow && ra <= raHigh && dec >= decBottom && dec <= decTop;
    if (!inside) continue;
    if (!wasInside) PlotFrame::MoveTo(x, y);
    if (b->MoonAltitude[j] > 0.0) {
      PlotFrame::AddLineTo(curves, x, y, KernGraf::Magenta);
    } else {
      PlotFrame::MoveTo(x, y);
      PlotFrame::AddBlock(curves, x - 1, y - 1, 3, 3, KernGraf::Magenta);
    }
  }
}

TLegend PlaceLegend(const Run::TRun& run, const Tracks::TTracks& tracks, int32_t M, int32_t N,
                    int32_t legendRight) {
  TLegend legend;
  if (!Planning::AsksForPlanning(Diagrams::Look.Plan)) return legend;
  std::vector<TLegendRow> lines = LegendLines(run, tracks);
  const int32_t h = KernGraf::Kernel.CharHeight, w = KernGraf::Kernel.CharWidth;
  // Beside the legend: the band's line in its first row, the second site's in the
  // next two, from the middle of the canvas.
  const int32_t middle = (M + 1) / 2;
  bool beside = middle >= legendRight + w;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].X = middle;
    lines[i].Bottom = N - static_cast<int32_t>(4 - i) * h;
    beside = beside && TextColumn(lines[i]) + KernGraf::TextWidth(lines[i].Text) <= M + 1;
  }
  // The x axis's labels and title end 2 ticks and 3 rows below its row (N - 170
  // without a raise); they keep half a row above the legend's rows.
  const int32_t below = 2 * PlotFrame::TickLength() + 3 * h;
  if (beside) {
    legend.Rows = std::move(lines);
    legend.Raise = std::max(0, below + h / 2 + 5 * h - 170);
    return legend;
  }
  // Above the legend's rows (which begin 5 rows above the last), from column 50,
  // broken into pieces that fit; the plot ends higher by the rows and half a row.
  constexpr int32_t Column = 50;
  std::vector<TLegendRow> rows;
  for (const TLegendRow& line : lines) {
    TLegendRow first = line;
    first.X = Column;
    const QStringList pieces = TextGraf::FittingPieces(line.Text, TextColumn(first));
    for (qsizetype k = 0; k < pieces.size(); ++k) {
      TLegendRow row = line;
      row.Text = pieces.at(k);
      row.Band = line.Band && k == 0;
      row.X = k == 0 ? Column : TextColumn(first);
      rows.push_back(row);
    }
  }
  const int32_t count = static_cast<int32_t>(rows.size());
  for (int32_t i = 0; i < count; ++i) rows[i].Bottom = N - 5 * h - (count - 1 - i) * h;
  legend.Rows = std::move(rows);
  legend.Raise = std::max(0, below + h / 2 + (5 + count) * h - 170);
  return legend;
}

std::vector<QRect> LegendBoxes(const TLegend& legend) {
  std::vector<QRect> boxes;
  const int32_t h = KernGraf::Kernel.CharHeight;
  for (const TLegendRow& row : legend.Rows) {
    if (row.Band) boxes.push_back(BandPiece(row));
    if (!row.Text.isEmpty())
      boxes.emplace_back(TextColumn(row), row.Bottom - h, KernGraf::TextWidth(row.Text), h);
  }
  return boxes;
}

void DrawUnderTracks(const Run::TRun& run, const Tracks::TTracks& tracks,
                     const long double (&drawnRa)[Tracks::MaxSamples], long double raLeft,
                     long double raRight, long double decBottom, long double decTop,
                     const TLegend& legend, PlotFrame::TOccupancy& occupancy) {
  if (!Planning::AsksForPlanning(Diagrams::Look.Plan)) return;
  const SecondSite::TTables* b = Diagrams::Look.Plan.SiteB.Given
                                     ? &SecondSite::TablesOf(run, tracks, Diagrams::Look.Plan.SiteB)
                                     : nullptr;
  DrawWindowBand(tracks, b ? &b->Tracks : nullptr, drawnRa);
  // The band's rows first and the second site's after the stars, as ever.
  DrawLegendRows(legend, false);
  if (DrawsStars(Diagrams::Look.Plan))
    DrawStars(run, tracks, raLeft, raRight, decBottom, decTop, occupancy);
  DrawLegendRows(legend, true);
}

}  // namespace TrackPlanning
