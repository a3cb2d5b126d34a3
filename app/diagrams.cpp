// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Diagrams: the track diagram (both tracks in right ascension against
// declination) and the residual diagram (the topocentric track minus its mean
// motion: the parallax loop).
#include "diagrams.h"

#include "diagramparts.h"
#include "kerngraf.h"
#include "mathe.h"
#include "parameterfile.h"
#include "plotframe.h"
#include "run.h"
#include "textgraf.h"
#include "trackplanning.h"
#include "tracks.h"
#include "uhr.h"
#include "zeitzone.h"

#include <QCoreApplication>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

namespace Diagrams {

namespace {

const QString Degree = QString::fromUtf8("°");

// A full turn and half a turn of right ascension, hours.
constexpr long double FullTurnHours = 24.0L;
constexpr long double HalfTurnHours = 12.0L;

// The grey of the daytime track on a projector: (140, 140, 140), 3.4:1 against
// white, three times the night red's luminance (in the kernel's steps of 4).
constexpr int32_t ProjectorDayIndex = 23;  // a copy of LightGray otherwise unused
constexpr int32_t ProjectorDayLevel = 35;  // x 4 = 140

}  // namespace

TLook Look;

int32_t ProjectorFontSize(int32_t size) {
  return ProjectorFontSize(size, KernGraf::Kernel.ScreenWidth, KernGraf::Kernel.ScreenHeight);
}

int32_t ProjectorFontSize(int32_t size, int32_t width, int32_t height) {
  // 1.5 times on a canvas of 1280 x 720 and more; below it in proportion to the
  // narrower of the two ratios, never below the normal size.
  const long double ratio = std::min(static_cast<long double>(width) / ProjectorFullWidth,
                                     static_cast<long double>(height) / ProjectorFullHeight);
  const long double factor = std::clamp(1.5L * ratio, 1.0L, 1.5L);
  return std::max(size, static_cast<int32_t>(std::lround(size * factor)));
}

TLookScope::TLookScope(const Run::TRun& run) : Active(run.Input.Site.Projector) {
  if (!Active) return;
  PreviousLook = Diagrams::Look.Projector;
  Font = KernGraf::CurrentFont();
  PenWidth = KernGraf::Kernel.PenWidth;
  Diagrams::Look.Projector = true;
  KernGraf::SetFont(Font.Name, ProjectorFontSize(Font.Size), Font.Style);
  Uhr::SetPenWidth(PenWidth * 2);
  KernGraf::SetPaletteEntry(ProjectorDayIndex, 4, ProjectorDayLevel, ProjectorDayLevel,
                            ProjectorDayLevel);
}

TLookScope::~TLookScope() {
  if (!Active) return;
  Diagrams::Look.Projector = PreviousLook;
  KernGraf::SetFont(Font.Name, Font.Size, Font.Style);
  Uhr::SetPenWidth(PenWidth);
}

TPaperScope::TPaperScope() : Previous(Diagrams::Look.Paper) {
  Diagrams::Look.Paper = true;
  KernGraf::SetPaletteEntry(ProjectorDayIndex, 4, ProjectorDayLevel, ProjectorDayLevel,
                            ProjectorDayLevel);
}

TPaperScope::~TPaperScope() { Diagrams::Look.Paper = Previous; }

int32_t LineWidth(int32_t width) { return Diagrams::Look.Projector ? 2 * width : width; }

int32_t DayColour() {
  return Diagrams::Look.Projector || Diagrams::Look.Paper ? ProjectorDayIndex : KernGraf::LightGray;
}

int32_t LoopNightColour() {
  return Diagrams::Look.Projector || Diagrams::Look.Paper ? KernGraf::Red : KernGraf::LightRed;
}

// What the titles add for a site other than the default: the longitude when it is
// not 8 degrees east, the zone (with its abbreviation at the start) when it is not
// MEZ. Empty for the default site.
QString SiteText(const Run::TRun& run) {
  const Parameter::TSite& site = run.Input.Site;
  QString text;
  if (site.Longitude != Parameter::DefaultLongitude)
    text += QCoreApplication::translate("Diagrams", ", geogr. Länge: ") +
            QString::number(static_cast<double>(site.Longitude), 'g', 15) + Degree;
  const Zeitzone::TZone& zone = site.Zone;
  if (!zone.Default) {
    text += QCoreApplication::translate("Diagrams", ", Zeitzone: ") + zone.Name;
    const QString abbreviation = Zeitzone::ReadClock(zone, run.StartJD).Abbreviation;
    if (abbreviation != zone.Name) text += QStringLiteral(" (") + abbreviation + u')';
  }
  return text;
}

void LegendPieces(int32_t x, int32_t y, const std::vector<TPiece>& pieces) {
  for (const TPiece& piece : pieces) {
    KernGraf::OutTextXY(x, y, piece.Text, piece.Colour);
    x += static_cast<int32_t>(piece.Text.size()) * KernGraf::Kernel.CharWidth;
  }
}

QString NoDiagram() {
  return QCoreApplication::translate("Diagrams", "das Diagramm wird nicht gezeichnet.");
}

namespace {

// The legend's font for as long as it lives: the font in force, or where a line
// of the legend drawn from its column would end beyond the canvas, the largest
// smaller size (whole points, down to LegendLeastSize) at which all end within
// it; afterwards the font as it was. A legend that fits keeps its font, and its
// picture stays as it was.
constexpr int32_t LegendLeastSize = 10;
struct TLegendFont {
  TLegendFont(const std::vector<std::pair<int32_t, QString>>& lines) {
    const auto fits = [&lines] {
      return std::all_of(lines.cbegin(), lines.cend(), [](const auto& line) {
        return line.first + KernGraf::TextWidth(line.second) <= KernGraf::GetMaxX() + 1;
      });
    };
    for (int32_t size = Font.Size - 1; size >= LegendLeastSize && !fits(); --size) {
      KernGraf::SetFont(Font.Name, size, Font.Style);
      Changed = true;
    }
  }
  ~TLegendFont() {
    if (Changed) KernGraf::SetFont(Font.Name, Font.Size, Font.Style);
  }
  TLegendFont(const TLegendFont&) = delete;
  TLegendFont& operator=(const TLegendFont&) = delete;
  KernGraf::TFontSpec Font = KernGraf::CurrentFont();
  bool Changed = false;
};

// The residual legend's two lines from column 0.
std::vector<std::pair<int32_t, QString>> ResidualLegendLines(const TResidualLegend& legend) {
  QString sunText;
  for (const TPiece& piece : legend.Sun) sunText += piece.Text;
  return {{0, sunText}, {0, legend.Line}};
}

}  // namespace

namespace {

// The last line of the track diagram's legend, in five pieces that join character
// by character, "über" in light grey and "unter" in red.
std::vector<TPiece> SunLegendPieces() {
  using namespace KernGraf;
  return {{QCoreApplication::translate("Diagrams", "(volle Stunden), Sonne "), Black},
          {QCoreApplication::translate("Diagrams", "über "), DayColour()},
          {QCoreApplication::translate("Diagrams", "bzw. "), Black},
          {QCoreApplication::translate("Diagrams", "unter "), Red},
          {QCoreApplication::translate("Diagrams", "dem Horizont "), Black}};
}

QString SunLegendText() {
  QString text;
  for (const TPiece& piece : SunLegendPieces()) text += piece.Text;
  return text;
}

void SunLegendLine(int32_t N, int32_t shift) {
  LegendPieces(90 + shift, N - 2 * KernGraf::Kernel.CharHeight, SunLegendPieces());
}

}  // namespace

void AddArrowHead(PlotFrame::TCurves& curves, int32_t x, int32_t y, long double dx, long double dy,
                  int32_t colour) {
  const long double length = std::hypot(dx, dy);
  if (length == 0.0L) return;
  const long double size = LineWidth(12);
  const long double ux = dx / length, uy = dy / length;
  // Two strokes back from the tip, 25 degrees either side of the direction.
  const long double c = std::cos(25.0L * Mathe::DegToRad), s = std::sin(25.0L * Mathe::DegToRad);
  for (const long double side : {1.0L, -1.0L}) {
    const long double bx = -(ux * c - side * uy * s), by = -(uy * c + side * ux * s);
    PlotFrame::MoveTo(x, y);
    PlotFrame::AddLineTo(curves, x + static_cast<int32_t>(std::lround(bx * size)),
                         y + static_cast<int32_t>(std::lround(by * size)), colour);
  }
}

void AddTravelArrows(PlotFrame::TCurves& curves, const std::vector<int32_t>& xs,
                     const std::vector<int32_t>& ys, int32_t last,
                     const std::function<int32_t(int32_t)>& colourOf) {
  const auto X = [&xs](int32_t j) { return xs[static_cast<std::size_t>(j)]; };
  const auto Y = [&ys](int32_t j) { return ys[static_cast<std::size_t>(j)]; };
  const auto arrowAt = [&](int32_t j) {
    AddArrowHead(curves, X(j), Y(j), X(j + 1) - X(j - 1), Y(j + 1) - Y(j - 1), colourOf(j));
  };
  if (last > FirstArrow)
    for (int32_t j = FirstArrow; j < last; j += ArrowEvery) arrowAt(j);
  else if (last >= 2)
    arrowAt(last / 2);
}

void AddStartSquare(PlotFrame::TCurves& curves, int32_t x, int32_t y, int32_t half) {
  using KernGraf::Black;
  PlotFrame::MoveTo(x - half, y - half);
  PlotFrame::AddLineTo(curves, x + half, y - half, Black);
  PlotFrame::AddLineTo(curves, x + half, y + half, Black);
  PlotFrame::AddLineTo(curves, x - half, y + half, Black);
  PlotFrame::AddLineTo(curves, x - half, y - half, Black);
}

void PlaceEastLabel(int32_t x, int32_t y, int32_t otherEnd, PlotFrame::TOccupancy& occupancy) {
  PlotFrame::TCurves clear = occupancy.Marks;
  const int32_t L = PlotFrame::TickLength();
  PlotFrame::AddBlock(clear, std::min(x, otherEnd), y - KernGraf::Kernel.PenWidth / 2,
                      std::abs(otherEnd - x) + 1, L + KernGraf::Kernel.PenWidth, KernGraf::Black);
  PlotFrame::SetMarks(occupancy, std::move(clear));
  PlotFrame::PlacePointLabel(x, y, LineWidth(4), 3 * KernGraf::Kernel.CharHeight,
                             QCoreApplication::translate("Diagrams", "Osten"), KernGraf::Black,
                             occupancy);
}

// Bar's right and bottom edges are exclusive, so its extents are the canvas size,
// not the largest x and y.
void ClearCanvas(int32_t M, int32_t N) { KernGraf::Bar(0, 0, M + 1, N + 1); }

// The text box of a header line (left and bottom justified), canvas pixels.
QRect HeaderBox(const THeaderLine& line) {
  return QRect(line.X, (line.Row - 1) * KernGraf::Kernel.CharHeight, KernGraf::TextWidth(line.Text),
               KernGraf::Kernel.CharHeight);
}

namespace {

// The turns (multiples of 24 h) to add to a sample that follows previous so that
// a track crossing 0 h runs on without its jump.
long double TurnBetween(long double previous, long double current) {
  const long double change = current - previous;
  if (change < -HalfTurnHours) return FullTurnHours;
  if (change > HalfTurnHours) return -FullTurnHours;
  return 0.0L;
}

}  // namespace

long double RightAscensionSpan(const Run::TRun& run, const Tracks::TTracks& tracks) {
  const auto& TrackRa = tracks.TrackRa;
  Tracks::RequireSpan(run.Input.Hours, NoDiagram());
  const int32_t last = Tracks::LastSample(run.Input.Hours);
  // Each track followed across 0 h, the topocentric one put within half a turn of
  // the geocentric start: both then lie on one continuous scale.
  long double smallest = TrackRa[0][0], largest = TrackRa[0][0];
  bool jumped = false;
  for (int p = 0; p <= 1; ++p) {
    long double turns = p == 0 ? 0.0L : TurnBetween(TrackRa[0][0], TrackRa[1][0]);
    for (int32_t j = 0; j <= last; ++j) {
      if (j > 0) turns += TurnBetween(TrackRa[p][j - 1], TrackRa[p][j]);
      if (turns != 0.0L) jumped = true;
      const long double ra = TrackRa[p][j] + turns;
      smallest = std::min(smallest, ra);
      largest = std::max(largest, ra);
    }
  }
  // Without a jump the span is that of the extremes, computed as they are.
  if (!jumped) return std::fabs(tracks.RaMin - tracks.RaMax);
  return largest - smallest;
}

TDrawnTrack DrawnRightAscension(const Run::TRun& run, const Tracks::TTracks& tracks) {
  const auto& TrackRa = tracks.TrackRa;
  Tracks::RequireSpan(run.Input.Hours, NoDiagram());
  TDrawnTrack drawn;
  drawn.Last = Tracks::LastSample(run.Input.Hours);
  bool jumped = false;
  long double smallest = TrackRa[0][0];
  for (int p = 0; p <= 1; ++p) {
    long double turns = p == 0 ? 0.0L : TurnBetween(TrackRa[0][0], TrackRa[1][0]);
    for (int32_t j = 0; j <= drawn.Last; ++j) {
      if (j > 0) turns += TurnBetween(TrackRa[p][j - 1], TrackRa[p][j]);
      if (turns != 0.0L) jumped = true;
      drawn.Ra[p][j] = TrackRa[p][j] + turns;
      smallest = std::min(smallest, drawn.Ra[p][j]);
    }
  }
  drawn.Continued = jumped || smallest < 0.0L;
  if (!drawn.Continued) return drawn;
  // A track that would begin below 0 h goes on from 24 h instead.
  const long double shift = smallest < 0.0L ? FullTurnHours : 0.0L;
  for (int p = 0; p <= 1; ++p)
    for (int32_t j = 0; j <= drawn.Last; ++j) drawn.Ra[p][j] += shift;
  return drawn;
}

QRect SmallDotBlock(int32_t x, int32_t y) {
  // The 3 x 3 pixels around (x, y); 6 x 6 on a projector.
  return Diagrams::Look.Projector ? QRect(x - 3, y - 3, 6, 6) : QRect(x - 1, y - 1, 3, 3);
}

QRect BigDotBlock(int32_t x, int32_t y) {
  // The 5 x 5 pixels around (x, y); 10 x 10 on a projector.
  return Diagrams::Look.Projector ? QRect(x - 5, y - 5, 10, 10) : QRect(x - 2, y - 2, 5, 5);
}

namespace {

// A dot's block as one fill: one element of a vector image.
void PutDot(const QRect& block, int32_t colour) {
  KernGraf::PutBlock(block.x(), block.y(), block.width(), block.height(), colour);
}

// A dot's block as a mark of the curves.
void AddDot(PlotFrame::TCurves& curves, const QRect& block, int32_t colour) {
  PlotFrame::AddBlock(curves, block.x(), block.y(), block.width(), block.height(), colour);
}

}  // namespace

void SmallDot(int32_t x, int32_t y, int32_t colour) { PutDot(SmallDotBlock(x, y), colour); }

void BigDot(int32_t x, int32_t y, int32_t colour) { PutDot(BigDotBlock(x, y), colour); }

TAxisEnds RoundExtremes(long double raMin, long double raMax, long double decMin,
                        long double decMax) {
  TAxisEnds ends;
  ends.RaMin = std::trunc(raMin * 10.0L) * 0.1L;
  ends.RaMax = std::trunc(raMax * 10.0L) * 0.1L + 0.1L;
  ends.DecMin = decMin > 0.0L ? std::trunc(decMin) : std::trunc(decMin) - 1.0L;
  ends.DecMax = decMax > 0.0L ? std::trunc(decMax) + 1.0L : std::trunc(decMax);
  return ends;
}

TAxisEnds TrackAxisEnds(const TDrawnTrack& drawn, const Tracks::TTracks& tracks) {
  if (!drawn.Continued)
    return RoundExtremes(tracks.RaMin, tracks.RaMax, tracks.DecMin, tracks.DecMax);
  long double smallest = drawn.Ra[0][0], largest = drawn.Ra[0][0];
  for (int p = 0; p <= 1; ++p)
    for (int32_t j = 0; j <= drawn.Last; ++j) {
      smallest = std::min(smallest, drawn.Ra[p][j]);
      largest = std::max(largest, drawn.Ra[p][j]);
    }
  return RoundExtremes(smallest, largest, tracks.DecMin, tracks.DecMax);
}

namespace {

// The header of the track diagram, drawn over the curves at the end: a first line
// too long for the canvas goes on in the free row below it; the spans over both
// tracks before the extremes are rounded, right ascension as the Moon really
// moved (across 0 h without the jump), in degrees of arc.
std::vector<THeaderLine> TrackHeader(const Run::TRun& run, const Tracks::TTracks& tracks) {
  using KernGraf::NumToText;
  const Run::TRunInput& in = run.Input;
  std::vector<THeaderLine> header;
  int32_t row = 2;
  // One hour is "1 Stunde", any other span "Stunden".
  const QString title =
      in.Hours == 1 ? QCoreApplication::translate(
                          "Diagrams", "Mondbewegung ab %1 Uhr, in %2 Stunde, geogr. Breite: %3°")
                    : QCoreApplication::translate(
                          "Diagrams", "Mondbewegung ab %1 Uhr, in %2 Stunden, geogr. Breite: %3°");
  for (const QString& piece : TextGraf::FittingPieces(
           title.arg(Parameter::StartText(in.StartDate, in.DayText, in.MonthText, in.YearText,
                                          in.TimeText),
                     in.HoursText, in.LatitudeText) +
               SiteText(run),
           KernGraf::Kernel.CharWidth))
    header.push_back({KernGraf::Kernel.CharWidth, row++, piece});
  const int32_t spanRow = std::max(4, row + 1);
  header.push_back({0, spanRow,
                    QCoreApplication::translate("Diagrams", " delta_alpha=") +
                        NumToText(RightAscensionSpan(run, tracks) * 15.0L, 2.1L) + Degree});
  header.push_back({0, spanRow + 1,
                    QCoreApplication::translate("Diagrams", " delta_delta=") +
                        NumToText(std::fabs(tracks.DecMin - tracks.DecMax), 2.1L) + Degree});
  header.push_back({0, spanRow + 3,
                    QCoreApplication::translate("Tracks", " min. Winkelgeschw:") +
                        NumToText(tracks.MinSpeed, 1.2L) + Degree + QStringLiteral("/h")});
  header.push_back({0, spanRow + 4,
                    QCoreApplication::translate("Tracks", " max. Winkelgeschw:") +
                        NumToText(tracks.MaxSpeed, 1.2L) + Degree + QStringLiteral("/h")});
  return header;
}

// The top row of the track diagram's plot: row 100, or on a canvas so narrow that
// the declination axis's title (moved left of a top label at most) would meet a
// header line, half a line below the header.
int32_t TrackPlotTop(int32_t M, const QString& yTitle, const std::vector<THeaderLine>& header) {
  constexpr int32_t plotTop = 100;
  const int32_t L = PlotFrame::TickLength();
  const int32_t titleRight = (M - 120) - 2 * L - 7 * KernGraf::Kernel.CharWidth;
  const QRect title(QPoint(titleRight - KernGraf::TextWidth(yTitle), plotTop),
                    QPoint(titleRight - 1, plotTop + KernGraf::Kernel.CharHeight - 1));
  int32_t headerBottom = 0;
  PlotFrame::TOccupancy headerTexts;
  for (const THeaderLine& line : header) {
    const QRect box = HeaderBox(line);
    headerBottom = std::max(headerBottom, box.bottom() + 1);
    PlotFrame::Take(headerTexts, box);
  }
  return PlotFrame::Meets(headerTexts, title, PlotFrame::TMeet::Texts)
             ? headerBottom + KernGraf::Kernel.CharHeight / 2
             : plotTop;
}

// The marks of both tracks in the plot frame set, at the drawn right ascensions:
// the geocentric in blue, the topocentric in light grey by day and red by night,
// dotted while the Moon is below the horizon; big dots on the full hours.
PlotFrame::TCurves TrackCurves(const Tracks::TTracks& tracks, const TDrawnTrack& drawn) {
  using namespace KernGraf;
  PlotFrame::TCurves curves;
  for (int p = 0; p <= 1; ++p) {
    PlotFrame::MoveTo(PlotFrame::WorldToScreenX(drawn.Ra[p][0]),
                      PlotFrame::WorldToScreenY(tracks.TrackDec[p][0]));
    for (int32_t j = 0; j <= drawn.Last; ++j) {
      const int32_t x = PlotFrame::WorldToScreenX(drawn.Ra[p][j]);
      const int32_t y = PlotFrame::WorldToScreenY(tracks.TrackDec[p][j]);
      const int32_t colour = p == 0 ? Blue : tracks.SunAltitude[j] >= 0.0 ? DayColour() : Red;
      if (p == 0 || tracks.MoonAltitude[j] > 0.0) {
        PlotFrame::AddLineTo(curves, x, y, colour);
      } else {
        PlotFrame::MoveTo(x, y);
        AddDot(curves, SmallDotBlock(x, y), colour);
      }
      if (Tracks::OnFullHour(j)) AddDot(curves, BigDotBlock(x, y), colour);
    }
  }
  return curves;
}

// The bottom of the lowest header line, canvas rows.
int32_t HeaderBottom(const std::vector<THeaderLine>& header) {
  int32_t bottom = 0;
  for (const THeaderLine& line : header) bottom = std::max(bottom, HeaderBox(line).bottom() + 1);
  return bottom;
}

// The column where the legend of both passes ends (its widest line's end), in the
// font in force.
int32_t TrackLegendRight(int32_t M) {
  const QString topoLegend =
      QCoreApplication::translate("Diagrams", "topozentrisch (               Mond unter Horizont)");
  const int32_t shift =
      std::clamp<int32_t>(M + 1 - (120 + KernGraf::TextWidth(topoLegend)), -48, 0);
  return std::max(120 + shift + KernGraf::TextWidth(topoLegend),
                  90 + shift + KernGraf::TextWidth(SunLegendText()));
}

// The legend of both passes, the geocentric in blue, the topocentric in red; on a
// canvas too narrow for its widest line it moves left by up to 48 pixels.
void DrawTrackLegend(int32_t M, int32_t N) {
  using namespace KernGraf;
  const QString topoLegend =
      QCoreApplication::translate("Diagrams", "topozentrisch (               Mond unter Horizont)");
  // Moved left by 48 pixels at most, the widest lines must fit.
  const TLegendFont font({{120 - 48, topoLegend}, {90 - 48, SunLegendText()}});
  const int32_t shift = std::clamp<int32_t>(M + 1 - (120 + TextWidth(topoLegend)), -48, 0);
  const int32_t markRow = N - 2 * KernGraf::Kernel.CharHeight - KernGraf::Kernel.CharHeight / 2;
  for (int p = 0; p <= 1; ++p) {
    const int32_t legendColour = p == 0 ? Blue : Red;
    if (p == 0) {
      BigDot(50 + shift, markRow, legendColour);
      const int32_t lineRow = N - 4 * KernGraf::Kernel.CharHeight - KernGraf::Kernel.CharHeight / 2;
      Line(50 + shift, lineRow, 100 + shift, lineRow, legendColour);
      OutTextXY(120 + shift, N - 4 * KernGraf::Kernel.CharHeight,
                QCoreApplication::translate("Diagrams", " geozentrisch"), Black);
    } else {
      BigDot(70 + shift, markRow, legendColour);
      const int32_t lineRow = N - 3 * KernGraf::Kernel.CharHeight - KernGraf::Kernel.CharHeight / 2;
      Line(50 + shift, lineRow, 100 + shift, lineRow, legendColour);
      OutTextXY(120 + shift, N - 3 * KernGraf::Kernel.CharHeight, topoLegend, Black);
      for (int32_t k = 0; k <= 12; ++k)
        SmallDot(120 + shift + 16 * KernGraf::Kernel.CharWidth + k * KernGraf::Kernel.CharWidth,
                 lineRow, legendColour);
    }
    SunLegendLine(N, shift);
  }
}

// Draws the track diagram through the kernel (TrackPage records it).
void DrawTrack(const Run::TRun& run, const Tracks::TTracks& tracks) {
  using namespace KernGraf;
  Tracks::RequireSpan(run.Input.Hours, NoDiagram());
  assert(Tracks::LastSample(run.Input.Hours) < Tracks::MaxSamples);

  Uhr::SetPenWidth(3);
  const TLookScope look(run);
  const TTextKeepsInk keepInk;
  const int32_t M = GetMaxX();
  const int32_t N = GetMaxY();
  SetFillStyle(255, White, White);
  ClearCanvas(M, N);
  SetBkColor(White);
  // Texts at their points as the layout's boxes have them (left, bottom), whatever
  // the picture drawn before left in force.
  SetTextJustify(0, 0);

  const std::vector<THeaderLine> header = TrackHeader(run, tracks);
  const QString xTitle = QCoreApplication::translate("Diagrams", "alpha in h");
  const QString yTitle = QCoreApplication::translate("Diagrams", "delta in Grad");
  const TDrawnTrack drawn = DrawnRightAscension(run, tracks);
  const TAxisEnds e = TrackAxisEnds(drawn, tracks);

  // Plot columns 50 to M - 120, rows from TrackPlotTop to N - 170; right
  // ascension grows to the left (the upper end at the left edge). Where a header
  // line would meet a track there, the plot begins half a line below the header.
  // A planning run's lines of the legend, beside it or above it (the plot then
  // ends higher).
  const TrackPlanning::TLegend planLegend =
      TrackPlanning::PlaceLegend(run, tracks, M, N, TrackLegendRight(M));
  const auto frame = [&](int32_t top) {
    PlotFrame::SetViewport(50, M - 120, top, N - 170 - planLegend.Raise);
    PlotFrame::SetWorldWindow(e.RaMax, e.RaMin, e.DecMin, e.DecMax);
    // On an axis through 24 h a table's right ascension (as the readout maps
    // it) lands where the drawn one does.
    if (drawn.Continued) PlotFrame::SetWorldPeriodX(FullTurnHours);
    PlotFrame::TCurves curves = TrackCurves(tracks, drawn);
    // A planning run's second track keeps off the header as the run's own do.
    TrackPlanning::AddSecondTrack(run, tracks, drawn.Ra[1], e.RaMax, e.RaMin, e.DecMin, e.DecMax,
                                  curves);
    return curves;
  };
  // What the texts keep clear of: the tracks, the header and the legend's rows.
  std::vector<QRect> taken;
  for (const THeaderLine& line : header) taken.push_back(HeaderBox(line));
  taken.emplace_back(0, N - 5 * KernGraf::Kernel.CharHeight, M + 1,
                     4 * KernGraf::Kernel.CharHeight);  // the legend's rows
  for (const QRect& box : TrackPlanning::LegendBoxes(planLegend)) taken.push_back(box);
  PlotFrame::TOccupancy occupancy = PlotFrame::Occupancy(frame(TrackPlotTop(M, yTitle, header)));
  const bool headerMeets = std::any_of(header.cbegin(), header.cend(), [&](const THeaderLine& l) {
    return PlotFrame::Meets(occupancy, HeaderBox(l), PlotFrame::TMeet::Marks);
  });
  PlotFrame::TCurves curves = headerMeets
                                  ? frame(HeaderBottom(header) + KernGraf::Kernel.CharHeight / 2)
                                  : std::move(occupancy.Marks);
  occupancy = PlotFrame::Occupancy(std::move(curves), std::move(taken));

  // Axis lines first, then the tracks; the legend, the axes' labels and titles
  // (each clear of the tracks, of the header and of the legend) and the header
  // go over them.
  PlotFrame::TAxisText text;
  text.Modulus = drawn.Continued ? FullTurnHours : 0.0L;
  text.Occupancy = &occupancy;
  const auto axes = [&](PlotFrame::TAxisParts parts) {
    PlotFrame::DrawXAxis(xTitle, Black, Black, e.RaMin, e.DecMin, e.RaMax, e.RaMin,
                         (e.RaMax - e.RaMin) * 0.1L, 2.2L, parts, text);
    PlotFrame::TAxisText yText = text;
    yText.Modulus = 0.0L;
    PlotFrame::DrawYAxis(yTitle, Black, Black, e.RaMin, e.DecMin, e.DecMin, e.DecMax,
                         (e.DecMax - e.DecMin) * 0.1L, 2.2L, parts, yText);
  };
  axes(PlotFrame::TAxisParts::Lines);
  TrackPlanning::DrawUnderTracks(run, tracks, drawn.Ra[1], e.RaMax, e.RaMin, e.DecMin, e.DecMax,
                                 planLegend, occupancy);
  PlotFrame::DrawCurves(occupancy.Marks);
  DrawTrackLegend(M, N);
  axes(PlotFrame::TAxisParts::Texts);
  // Right ascension grows to the east: the upper end, at the left.
  PlaceEastLabel(PlotFrame::WorldToScreenX(e.RaMax), PlotFrame::WorldToScreenY(e.DecMin),
                 PlotFrame::WorldToScreenX(e.RaMin), occupancy);
  SetTextJustify(0, 0);
  for (const THeaderLine& line : header)
    OutTextXY(line.X, line.Row * KernGraf::Kernel.CharHeight, line.Text, Black);
}

}  // namespace

Page::TPage TrackPage(const Run::TRun& run, const Tracks::TTracks& tracks) {
  return Page::Record([&] { DrawTrack(run, tracks); });
}

void ComputeResiduals(const Run::TRun& run, const Tracks::TTracks& tracks, TResiduals& residuals) {
  const auto& SampleJD = tracks.SampleJD;
  const auto& TrackDec = tracks.TrackDec;
  const auto& TrackRa = tracks.TrackRa;

  Tracks::RequireSpan(run.Input.Hours, NoDiagram());
  const int32_t K = Tracks::LastSample(run.Input.Hours);
  assert(K >= 0 && K < Tracks::MaxSamples);

  // The topocentric right ascension is stored within about [0, 24) h, so a run
  // across 0 h jumps by 24 h between two samples. The residuals follow the
  // continuous path instead: each such jump adds or removes a full turn for the
  // samples after it. (Runs that do not cross 0 h get nothing added.)
  long double lastTurns = 0.0L;
  for (int32_t j = 1; j <= K; ++j) lastTurns += TurnBetween(TrackRa[1][j - 1], TrackRa[1][j]);

  // Mean motion: the straight line in time through the first and the last sample.
  const long double t0 = SampleJD[0];
  const long double a0 = TrackRa[1][0];
  const long double d0 = TrackDec[1][0];
  const long double dt = SampleJD[K] - t0;
  const long double slopeA = (TrackRa[1][K] + lastTurns - a0) / dt;  // hours per day
  const long double slopeD = (TrackDec[1][K] - d0) / dt;             // degrees per day

  residuals.Last = K;
  residuals.RaSmallest = 1000.0L;
  residuals.RaLargest = 0.0L;
  residuals.DecSmallest = 90.0L;
  residuals.DecLargest = -90.0L;
  long double turns = 0.0L;
  for (int32_t j = 0; j <= K; ++j) {
    if (j > 0) turns += TurnBetween(TrackRa[1][j - 1], TrackRa[1][j]);
    const long double a = TrackRa[1][j] + turns;
    const long double elapsed = SampleJD[j] - t0;
    const double ra = static_cast<double>((a - (elapsed * slopeA + a0)) * 15.0L);
    const double dec = static_cast<double>(TrackDec[1][j] - (elapsed * slopeD + d0));
    residuals.Ra[j] = ra;
    residuals.Dec[j] = dec;
    if (ra < residuals.RaSmallest) residuals.RaSmallest = ra;
    if (ra > residuals.RaLargest) residuals.RaLargest = ra;
    if (dec < residuals.DecSmallest) residuals.DecSmallest = dec;
    if (dec > residuals.DecLargest) residuals.DecLargest = dec;
  }
  residuals.CentreRa = (residuals.RaLargest + residuals.RaSmallest) * 0.5L;
  residuals.CentreDec = (residuals.DecLargest + residuals.DecSmallest) * 0.5L;
}

void LoopExtents(const Run::TRun& run, const Tracks::TTracks& tracks, long double& raExtent,
                 long double& decExtent) {
  TResiduals residuals;
  ComputeResiduals(run, tracks, residuals);
  raExtent = std::fabs(residuals.RaSmallest - residuals.RaLargest);
  decExtent = std::fabs(residuals.DecSmallest - residuals.DecLargest);
}

namespace {

// The loop of residuals centred in square on the scale -r..r degree of arc by
// -r/2..r/2 degree: the canvas point of every sample as the diagram maps it (to
// within a pixel).
std::vector<PlotFrame::TPathPoint> LoopPath(const TResiduals& residuals, long double r,
                                            const TResidualSquare& square) {
  const long double centreA = residuals.CentreRa;
  const long double centreD = residuals.CentreDec;
  const long double sx = static_cast<long double>(square.Right - square.Left) / (2.0L * r);
  const long double sy = static_cast<long double>(square.Bottom - square.Top) / r;
  std::vector<PlotFrame::TPathPoint> path;
  for (int32_t j = 0; j <= residuals.Last; ++j)
    path.push_back({square.Left + (residuals.Ra[j] - centreA + r) * sx,
                    square.Top + (0.5L * r - (residuals.Dec[j] - centreD)) * sy});
  return path;
}

// A 5 x 5 dot, a line three pixels wide and the rounding reach this far from the
// loop's path.
constexpr long double LoopMargin = 4.0L;

}  // namespace

TResidualSquare ResidualSquare(int32_t M, int32_t N, const std::vector<QRect>& header,
                               const std::vector<QRect>& legend, const TResiduals& residuals,
                               long double r) {
  const int32_t L = PlotFrame::TickLength();
  // The square of side N - 100 centred across a landscape screen, when the
  // y-axis title hanging from its top (right-aligned one label of four
  // characters and one tick left of the centre) stays clear of the header and
  // the loop clear of the header and the legend.
  TResidualSquare square;
  square.Left = (M - N) / 2 + 50;
  square.Right = (M - N) / 2 + N - 50;
  square.Top = 50;
  square.Bottom = N - 50;
  const int32_t centre = square.Left + (square.Right - square.Left) / 2;
  const int32_t titleRight = centre - L - 4 * KernGraf::Kernel.CharWidth;
  const QRect title(QPoint(titleRight - KernGraf::TextWidth(QCoreApplication::translate(
                                            "Diagrams", "ddelta in Grad")),
                           square.Top),
                    QPoint(titleRight - 1, square.Top + KernGraf::Kernel.CharHeight - 1));
  PlotFrame::TOccupancy texts = PlotFrame::Occupancy({}, header);
  const bool titleClear = !PlotFrame::Meets(texts, title, PlotFrame::TMeet::Texts);
  // On paper the plot with its title also keeps half a line below every header
  // line above it.
  const QRect plot(QPoint(title.left(), square.Top - KernGraf::Kernel.CharHeight / 2),
                   QPoint(square.Right, square.Bottom));
  const bool plotClear =
      !Diagrams::Look.Paper || !PlotFrame::Meets(texts, plot, PlotFrame::TMeet::Texts);
  for (const QRect& box : legend) PlotFrame::Take(texts, box);
  if (M >= N && titleClear && plotClear &&
      !PlotFrame::PathMeetsTexts(texts, LoopPath(residuals, r, square), LoopMargin))
    return square;

  // Otherwise the largest square between the header and the legend that leaves
  // 50 pixels at the sides, centred in that band and across the screen.
  int32_t headerBottom = 0;
  for (const QRect& box : header) headerBottom = std::max(headerBottom, box.bottom() + 1);
  int32_t legendTop = N + 1;
  for (const QRect& box : legend) legendTop = std::min(legendTop, box.top());
  return BandSquare(M, N, headerBottom, legendTop, KernGraf::Kernel.CharHeight / 2);
}

TPlotSquare BandSquare(int32_t M, int32_t N, int32_t headerBottom, int32_t legendTop, int32_t gap) {
  const int32_t bandTop = std::max(50, headerBottom + gap);
  const int32_t bandBottom = std::min(N - 50, legendTop - gap);
  const int32_t side = std::max(10, std::min(bandBottom - bandTop, M - 100));
  TPlotSquare square;
  square.Left = (M - side) / 2;
  square.Right = square.Left + side;
  square.Top = bandTop + std::max(0, bandBottom - bandTop - side) / 2;
  square.Bottom = square.Top + side;
  return square;
}

int32_t DoublingScale(long double halfX, long double halfY, long double aspect) {
  int32_t k = 0;
  long double half = 1.0L;
  while (k < MaxScaleDoubling && !(halfX <= half && halfY <= half * aspect)) {
    ++k;
    half *= 2.0L;
  }
  return k;
}

int32_t ResidualScale(const TResiduals& residuals) {
  // Half extents of the centred loop, against the half sides 2^k and 2^k / 2.
  const long double halfRa = (residuals.RaLargest - residuals.RaSmallest) * 0.5L;
  const long double halfDec = (residuals.DecLargest - residuals.DecSmallest) * 0.5L;
  return DoublingScale(halfRa, halfDec, 0.5L);
}

namespace {

// The header of the residual diagram: the title (cut into lines that fit), the
// latitude and site, the two extents; drawn after the loop.
std::vector<THeaderLine> ResidualHeader(const Run::TRun& run, const TResiduals& residuals) {
  using KernGraf::NumToText;
  const Run::TRunInput& in = run.Input;
  // One hour is "1 Stunde", any other span "Stunden".
  const QString titleText =
      in.Hours == 1
          ? QCoreApplication::translate(
                "Diagrams",
                "beobachtete Mondbewegung - mittlere Mondbewegung ab %1 Uhr, in %2 Stunde")
          : QCoreApplication::translate(
                "Diagrams",
                "beobachtete Mondbewegung - mittlere Mondbewegung ab %1 Uhr, in %2 Stunden");
  const QStringList title = TextGraf::FittingPieces(
      titleText.arg(
          Parameter::StartText(in.StartDate, in.DayText, in.MonthText, in.YearText, in.TimeText),
          in.HoursText),
      KernGraf::Kernel.CharWidth);
  // The latitude and the site, cut at blanks into lines that fit as the title is.
  const QStringList latitude = TextGraf::FittingPieces(
      QCoreApplication::translate("Diagrams", "geogr. Breite: %1°").arg(in.LatitudeText) +
          SiteText(run),
      KernGraf::Kernel.CharWidth);
  const int32_t latitudeRow = 2 + static_cast<int32_t>(title.size());
  const int32_t parallaxRow = std::max(5, latitudeRow + static_cast<int32_t>(latitude.size()) + 1);
  const QString parallaxRa =
      QCoreApplication::translate("Diagrams", " Parallaxe in Rekt. =") +
      NumToText(std::fabs(residuals.RaSmallest - residuals.RaLargest), 1.2L) + Degree;
  const QString parallaxDec =
      QCoreApplication::translate("Diagrams", " Parallaxe in Dekl. =") +
      NumToText(std::fabs(residuals.DecSmallest - residuals.DecLargest), 1.2L) + Degree;
  std::vector<THeaderLine> headerLines;
  for (qsizetype i = 0; i < title.size(); ++i)
    headerLines.push_back({KernGraf::Kernel.CharWidth, 2 + static_cast<int32_t>(i), title.at(i)});
  for (qsizetype i = 0; i < latitude.size(); ++i)
    headerLines.push_back(
        {KernGraf::Kernel.CharWidth, latitudeRow + static_cast<int32_t>(i), latitude.at(i)});
  headerLines.push_back({0, parallaxRow, parallaxRa});
  headerLines.push_back({0, parallaxRow + 1, parallaxDec});
  return headerLines;
}

}  // namespace

TResidualLegend ResidualLegend() {
  using namespace KernGraf;
  return {{{QCoreApplication::translate("Diagrams", " Sonne "), Black},
           {QCoreApplication::translate("Diagrams", "über "), DayColour()},
           {QCoreApplication::translate("Diagrams", "bzw. "), Black},
           {QCoreApplication::translate("Diagrams", "unter "), LoopNightColour()},
           {QCoreApplication::translate("Diagrams", "dem Horizont "), Black}},
          QCoreApplication::translate("Diagrams",
                                      " durchgezogen: Mond über, sonst unter dem Horizont")};
}

// Text boxes of the legend: its two rows (counted in character widths), canvas
// pixels.
std::vector<QRect> ResidualLegendBoxes(int32_t N, const TResidualLegend& legend) {
  const TLegendFont font(ResidualLegendLines(legend));
  QString sunText;
  for (const TPiece& piece : legend.Sun) sunText += piece.Text;
  return {QRect(0, N - 2 * KernGraf::Kernel.CharWidth - KernGraf::Kernel.CharHeight,
                KernGraf::TextWidth(sunText), KernGraf::Kernel.CharHeight),
          QRect(0, N - 4 * KernGraf::Kernel.CharWidth - KernGraf::Kernel.CharHeight,
                KernGraf::TextWidth(legend.Line), KernGraf::Kernel.CharHeight)};
}

void DrawResidualLegend(int32_t N, const TResidualLegend& legend) {
  using namespace KernGraf;
  const TLegendFont font(ResidualLegendLines(legend));
  LegendPieces(0, N - 2 * KernGraf::Kernel.CharWidth, legend.Sun);
  OutTextXY(0, N - 4 * KernGraf::Kernel.CharWidth, legend.Line, Black);
}

namespace {

// The marks of the centred loop in the plot frame set: light grey by day, light
// red by night, solid while the Moon is above the horizon, dotted otherwise; big
// dots on the full hours; the arrows along the direction of travel and the
// start's open square, as the parallax diagram has them.
PlotFrame::TCurves LoopCurves(const Tracks::TTracks& tracks, const TResiduals& residuals) {
  using namespace KernGraf;
  PlotFrame::TCurves curves;
  const long double centreA = residuals.CentreRa;
  const long double centreD = residuals.CentreDec;
  std::vector<int32_t> xs(static_cast<std::size_t>(residuals.Last + 1));
  std::vector<int32_t> ys(xs.size());
  for (int32_t j = 0; j <= residuals.Last; ++j) {
    xs[static_cast<std::size_t>(j)] = PlotFrame::WorldToScreenX(residuals.Ra[j] - centreA);
    ys[static_cast<std::size_t>(j)] = PlotFrame::WorldToScreenY(residuals.Dec[j] - centreD);
  }
  const auto colourOf = [&tracks](int32_t j) {
    return tracks.SunAltitude[j] >= 0.0 ? DayColour() : LoopNightColour();
  };
  PlotFrame::MoveTo(xs[0], ys[0]);
  for (int32_t j = 1; j <= residuals.Last; ++j) {
    const int32_t x = xs[static_cast<std::size_t>(j)], y = ys[static_cast<std::size_t>(j)];
    const int32_t colour = colourOf(j);
    if (tracks.MoonAltitude[j] > 0.0) {
      PlotFrame::AddLineTo(curves, x, y, colour);
    } else {
      AddDot(curves, SmallDotBlock(x, y), colour);
      PlotFrame::MoveTo(x, y);
    }
    if (Tracks::OnFullHour(j)) AddDot(curves, BigDotBlock(x, y), colour);
  }
  AddTravelArrows(curves, xs, ys, residuals.Last, colourOf);
  AddStartSquare(curves, xs[0], ys[0], LineWidth(7));
  return curves;
}

// Draws the residual diagram through the kernel (ResidualPage records it).
void DrawResidual(const Run::TRun& run, const Tracks::TTracks& tracks,
                  const TResiduals& residuals) {
  using namespace KernGraf;
  // Refuses a span the tables cannot hold before anything is drawn.
  Tracks::RequireSpan(run.Input.Hours, NoDiagram());
  assert(residuals.Last == Tracks::LastSample(run.Input.Hours));
  const TLookScope look(run);
  const TTextKeepsInk keepInk;

  const int32_t M = GetMaxX();
  const int32_t N = GetMaxY();
  // White screen with the fill style the track diagram left (no frame); pen width 3.
  ClearCanvas(M, N);
  // Texts at their points as the layout's boxes have them (left, bottom), on white,
  // whatever the picture drawn before left in force (a worksheet's page number,
  // say, which leaves no background).
  SetTextJustify(0, 0);
  SetBkColor(White);

  const std::vector<THeaderLine> headerLines = ResidualHeader(run, residuals);
  std::vector<QRect> header;
  for (const THeaderLine& line : headerLines) header.push_back(HeaderBox(line));
  const TResidualLegend legend = ResidualLegend();

  // The loop on a scale of -r..r degree in x and -r/2..r/2 in y, r = 2^k the
  // smallest that holds every residual (1 for most runs), the y degree twice as
  // long as the x degree; the axes cross at the centre of the square.
  const long double r = std::ldexp(1.0L, ResidualScale(residuals));
  const std::vector<QRect> legendBoxes = ResidualLegendBoxes(N, legend);
  const long double step = 0.1L * r;
  // Where an arrow or the start's square near the square's edge would reach the
  // header or the legend, the square keeps that much further from both.
  const auto frame = [&](int32_t inset) {
    std::vector<QRect> headerAround = header, legendAround = legendBoxes;
    for (QRect& box : headerAround) box.adjust(0, -inset, 0, inset);
    for (QRect& box : legendAround) box.adjust(0, -inset, 0, inset);
    const TResidualSquare square = ResidualSquare(M, N, headerAround, legendAround, residuals, r);
    PlotFrame::SetViewport(square.Left, square.Right, square.Top, square.Bottom);
    PlotFrame::SetWorldWindow(-r, r, -0.5L * r, 0.5L * r);
    return LoopCurves(tracks, residuals);
  };
  std::vector<QRect> taken = header;
  for (const QRect& box : legendBoxes) taken.push_back(box);
  PlotFrame::TOccupancy occupancy = PlotFrame::Occupancy(frame(0), std::move(taken));
  if (std::any_of(occupancy.Texts.cbegin(), occupancy.Texts.cend(), [&](const QRect& box) {
        return PlotFrame::Meets(occupancy, box, PlotFrame::TMeet::Marks);
      }))
    PlotFrame::SetMarks(occupancy, frame(LineWidth(12) + KernGraf::Kernel.PenWidth));
  PlotFrame::TAxisText text;
  text.Occupancy = &occupancy;
  // Every text keeps clear of those placed before it, at its usual place too; the
  // texts y first, the short labels before the x axis's title.
  text.UsualClearOfTexts = true;
  const auto axes = [&](PlotFrame::TAxisParts parts) {
    const auto xAxis = [&] {
      PlotFrame::DrawXAxis(QCoreApplication::translate("Diagrams", "dalpha in Grad"), Black, Black,
                           0.0L, 0.0L, -r, r, step, 1.1L, parts, text);
    };
    const auto yAxis = [&] {
      PlotFrame::DrawYAxis(QCoreApplication::translate("Diagrams", "ddelta in Grad"), Black, Black,
                           0.0L, 0.0L, -0.5L * r, 0.5L * r, step, 1.1L, parts, text);
    };
    if (parts == PlotFrame::TAxisParts::Texts) {
      yAxis();
      xAxis();
    } else {
      xAxis();
      yAxis();
    }
  };
  axes(PlotFrame::TAxisParts::Lines);
  PlotFrame::DrawCurves(occupancy.Marks);

  // Every text over the loop, each clear of it: labels and titles, east at the
  // right end of the x axis, header, legend (its rows counted in character widths).
  axes(PlotFrame::TAxisParts::Texts);
  PlaceEastLabel(PlotFrame::WorldToScreenX(r), PlotFrame::WorldToScreenY(0.0L),
                 PlotFrame::WorldToScreenX(-r), occupancy);
  SetTextJustify(0, 0);
  for (const THeaderLine& line : headerLines)
    OutTextXY(line.X, line.Row * KernGraf::Kernel.CharHeight, line.Text, Black);
  DrawResidualLegend(N, legend);
}

}  // namespace

Page::TPage ResidualPage(const Run::TRun& run, const Tracks::TTracks& tracks,
                         const TResiduals& residuals) {
  return Page::Record([&] { DrawResidual(run, tracks, residuals); });
}

TResiduals Residuals(const Run::TRun& run, const Tracks::TTracks& tracks) {
  TResiduals residuals;
  ComputeResiduals(run, tracks, residuals);
  return residuals;
}

}  // namespace Diagrams
