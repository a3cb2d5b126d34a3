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
#include "uhr.h"

#include <QCoreApplication>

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
                     PlotFrame::WorldToScreenY(tracks.TrackDec[1][k]), x, y, KernGraf::LightCyan);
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

// The band's line in the legend's rows, right of the legend: a piece of the band
// and what it means.
void DrawWindowLegend() {
  const int32_t x = (KernGraf::GetMaxX() + 1) / 2;
  const int32_t y = KernGraf::GetMaxY() - 4 * KernGraf::Kernel.CharHeight;
  KernGraf::PutBlock(x, y - KernGraf::Kernel.CharHeight + 2, 3 * KernGraf::Kernel.CharWidth,
                     KernGraf::Kernel.CharHeight - 4, KernGraf::LightCyan);
  KernGraf::SetTextJustify(0, 0);
  KernGraf::OutTextXY(
      x + 4 * KernGraf::Kernel.CharWidth, y,
      QCoreApplication::translate("TrackPlanning",
                                  "Beobachtungsfenster: Mond mindestens 20%1 hoch, Sonne "
                                  "mindestens 6%1 unter dem Horizont, an jedem Ort")
          .arg(QString::fromUtf8("°")),
      KernGraf::Black);
}

// The second site's lines in the legend's rows, right of the legend.
void DrawSecondSiteLines(const SecondSite::TTables& b) {
  const int32_t middle = b.Tracks.Last / 2;
  const int32_t N = KernGraf::GetMaxY();
  const int32_t x = (KernGraf::GetMaxX() + 1) / 2;
  const QString degrees = QString::fromUtf8("°");
  const QString lines[2] = {
      QCoreApplication::translate("TrackPlanning",
                                  "Ort B (%1%2, %3%2): topozentrisch von B, Basislinie %4 km")
          .arg(KernGraf::NumToText(Diagrams::Look.Plan.SiteB.Latitude, 1.2L).trimmed(), degrees,
               KernGraf::NumToText(Diagrams::Look.Plan.SiteB.Longitude, 1.2L).trimmed(),
               KernGraf::NumToText(b.BaselineKm, 1.0L).trimmed()),
      QCoreApplication::translate("TrackPlanning",
                                  "Mitte des Laufs: senkrecht zur Sichtlinie %1 km, "
                                  "Verschiebung A - B %2\"")
          .arg(KernGraf::NumToText(b.BaselinePerpKm[middle], 1.0L).trimmed(),
               KernGraf::NumToText(b.ShiftArcsec[middle], 1.0L).trimmed())};
  KernGraf::SetTextJustify(0, 0);
  KernGraf::OutTextXY(x, N - 3 * KernGraf::Kernel.CharHeight, lines[0], KernGraf::Magenta);
  KernGraf::OutTextXY(x, N - 2 * KernGraf::Kernel.CharHeight, lines[1], KernGraf::Magenta);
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

void DrawUnderTracks(const Run::TRun& run, const Tracks::TTracks& tracks,
                     const long double (&drawnRa)[Tracks::MaxSamples], long double raLeft,
                     long double raRight, long double decBottom, long double decTop,
                     PlotFrame::TOccupancy& occupancy) {
  if (!Planning::AsksForPlanning(Diagrams::Look.Plan)) return;
  const SecondSite::TTables* b = Diagrams::Look.Plan.SiteB.Given
                                     ? &SecondSite::TablesOf(run, tracks, Diagrams::Look.Plan.SiteB)
                                     : nullptr;
  DrawWindowBand(tracks, b ? &b->Tracks : nullptr, drawnRa);
  DrawWindowLegend();
  if (DrawsStars(Diagrams::Look.Plan))
    DrawStars(run, tracks, raLeft, raRight, decBottom, decTop, occupancy);
  if (b) DrawSecondSiteLines(*b);
}

}  // namespace TrackPlanning
