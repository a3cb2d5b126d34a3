// Diagrams: the track diagram (both tracks in right ascension against
// declination) and the residual diagram (the topocentric track minus its mean
// motion: the parallax loop).
#include "diagrams.h"

#include "kerngraf.h"
#include "plotframe.h"
#include "program.h"
#include "textgraf.h"
#include "tracks.h"
#include "uhr.h"
#include "zeitzone.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>

namespace Diagrams {

namespace {

const QString Degree = QString::fromUtf8("°");

// A full turn and half a turn of right ascension, hours.
constexpr long double FullTurnHours = 24.0L;
constexpr long double HalfTurnHours = 12.0L;

// What the titles add for a site other than the default: the longitude when it is
// not 8 degrees east, the zone (with its abbreviation at the start) when it is not
// MEZ. Empty for the default site.
QString SiteText() {
  QString text;
  if (Program::Site.Longitude != Parameter::DefaultLongitude)
    text += QCoreApplication::translate("Diagrams", ", geogr. Länge: ") +
            QString::number(static_cast<double>(Program::Site.Longitude), 'g', 15) + Degree;
  const Zeitzone::TZone& zone = Program::Site.Zone;
  if (!zone.Default) {
    text += QCoreApplication::translate("Diagrams", ", Zeitzone: ") + zone.Name;
    const QString abbreviation = Zeitzone::Abbreviation(zone, Program::StartJD);
    if (abbreviation != zone.Name) text += QStringLiteral(" (") + abbreviation + u')';
  }
  return text;
}

// Pieces of one legend line in their colours, each starting where the text before
// it ends (counted in character widths).
struct TPiece {
  QString Text;
  int32_t Colour;
};
void LegendPieces(int32_t x, int32_t y, std::initializer_list<TPiece> pieces) {
  for (const TPiece& piece : pieces) {
    KernGraf::OutTextXY(x, y, piece.Text, piece.Colour);
    x += static_cast<int32_t>(piece.Text.size()) * KernGraf::CharWidth;
  }
}

// What a diagram asked to read a span the tables cannot hold does not do (the
// end of Tracks::RequireSpan's sentence).
QString NoDiagram() {
  return QCoreApplication::translate("Diagrams", "das Diagramm wird nicht gezeichnet.");
}

// The last line of the track diagram's legend, in five pieces that join character
// by character, "über" in light grey and "unter" in red.
void SunLegendLine(int32_t N, int32_t shift) {
  using namespace KernGraf;
  const int32_t y = N - 2 * CharHeight;
  LegendPieces(90 + shift, y,
               {{QCoreApplication::translate("Diagrams", "(volle Stunden), Sonne "), Black},
                {QCoreApplication::translate("Diagrams", "über "), LightGray},
                {QCoreApplication::translate("Diagrams", "bzw. "), Black},
                {QCoreApplication::translate("Diagrams", "unter "), Red},
                {QCoreApplication::translate("Diagrams", "dem Horizont "), Black}});
}

// The whole canvas white with the fill style in force; Bar's right and bottom
// edges are exclusive, so its extents are the canvas size, not the largest x and y.
void ClearCanvas(int32_t M, int32_t N) { KernGraf::Bar(0, 0, M + 1, N + 1); }

// One line of a header: left end x, bottom edge at row x CharHeight.
struct THeaderLine {
  int32_t X, Row;
  QString Text;
};

// The text box of a header line (left and bottom justified), canvas pixels.
QRect HeaderBox(const THeaderLine& line) {
  return QRect(line.X, (line.Row - 1) * KernGraf::CharHeight, KernGraf::TextWidth(line.Text),
               KernGraf::CharHeight);
}

// The turns (multiples of 24 h) to add to a sample that follows previous so that
// a track crossing 0 h runs on without its jump.
long double TurnBetween(long double previous, long double current) {
  const long double change = current - previous;
  if (change < -HalfTurnHours) return FullTurnHours;
  if (change > HalfTurnHours) return -FullTurnHours;
  return 0.0L;
}

// The extremes of the last computation before the track diagram rounded them
// (hours, degrees).
struct TExtremes {
  long double RaMin, RaMax, DecMin, DecMax;
};
TExtremes TrackExtremes{};

}  // namespace

long double RightAscensionSpan() {
  using Tracks::TrackRa;
  Tracks::RequireSpan(NoDiagram());
  const int32_t last = Tracks::LastSample(Program::Hours);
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
  if (!jumped) return std::fabs(Tracks::RaMin - Tracks::RaMax);
  return largest - smallest;
}

void SmallDot(int32_t x, int32_t y, int32_t colour) {
  // The 3 x 3 pixels around (x, y) as one block: one fill, one element of a vector image.
  KernGraf::PutBlock(x - 1, y - 1, 3, 3, colour);
}

void BigDot(int32_t x, int32_t y, int32_t colour) {
  // The 5 x 5 pixels around (x, y) as one block.
  KernGraf::PutBlock(x - 2, y - 2, 5, 5, colour);
}

void RoundExtremes(long double& raMin, long double& raMax, long double& decMin,
                   long double& decMax) {
  raMin = std::trunc(raMin * 10.0L) * 0.1L;
  raMax = std::trunc(raMax * 10.0L) * 0.1L + 0.1L;
  decMin = decMin > 0.0L ? std::trunc(decMin) : std::trunc(decMin) - 1.0L;
  decMax = decMax > 0.0L ? std::trunc(decMax) + 1.0L : std::trunc(decMax);
}

namespace {

// The track diagram from a new computation, or again from the tables and the
// extremes that computation gave.
void DrawTrack(bool fromTables) {
  using namespace KernGraf;
  using Tracks::DecMax;
  using Tracks::DecMin;
  using Tracks::RaMax;
  using Tracks::RaMin;

  if (fromTables) {
    Tracks::RequireSpan(NoDiagram());
    RaMin = TrackExtremes.RaMin, RaMax = TrackExtremes.RaMax;
    DecMin = TrackExtremes.DecMin, DecMax = TrackExtremes.DecMax;
  } else {
    Tracks::ComputeTracks();  // refuses a span the tables cannot hold
    TrackExtremes = {RaMin, RaMax, DecMin, DecMax};
  }
  const int32_t last = Tracks::LastSample(Program::Hours);
  assert(last >= 0 && last < Tracks::MaxSamples);

  Uhr::SetPenWidth(3);
  const int32_t M = GetMaxX();
  const int32_t N = GetMaxY();
  SetFillStyle(255, White, White);
  ClearCanvas(M, N);
  SetBkColor(White);

  // Header, drawn over the curves at the end: a first line too long for the
  // canvas goes on in the free row below it; the spans over both tracks before
  // the extremes are rounded, right ascension as the Moon really moved (across
  // 0 h without the jump), in degrees of arc.
  std::vector<THeaderLine> header;
  int32_t row = 2;
  for (const QString& piece : TextGraf::FittingPieces(
           QCoreApplication::translate(
               "Diagrams", "Mondbewegung ab %1.%2.%3, %4, Uhr, in %5 Stunden, geogr. Breite: %6°")
                   .arg(Program::DayText, Program::MonthText, Program::YearText, Program::TimeText,
                        Program::HoursText, Program::LatitudeText) +
               SiteText(),
           CharWidth))
    header.push_back({CharWidth, row++, piece});
  const int32_t spanRow = std::max(4, row + 1);
  header.push_back({0, spanRow,
                    QCoreApplication::translate("Diagrams", " delta_alpha=") +
                        NumToText(RightAscensionSpan() * 15.0L, 2.1L) + Degree});
  header.push_back({0, spanRow + 1,
                    QCoreApplication::translate("Diagrams", " delta_delta=") +
                        NumToText(std::fabs(DecMin - DecMax), 2.1L) + Degree});
  header.push_back({0, spanRow + 3, Tracks::MinSpeedText});
  header.push_back({0, spanRow + 4, Tracks::MaxSpeedText});

  // Plot columns 50 to M - 120, rows 100 to N - 170; on a canvas so narrow that
  // the declination axis's title (moved left of a top label at most) would meet
  // a header line, the plot starts half a line below the header instead.
  const QString xTitle = QCoreApplication::translate("Diagrams", "alpha in h");
  const QString yTitle = QCoreApplication::translate("Diagrams", "delta in Grad");
  int32_t plotTop = 100;
  {
    const int32_t L = PlotFrame::TickLength();
    const int32_t titleRight = (M - 120) - 2 * L - 7 * CharWidth;
    const QRect title(QPoint(titleRight - TextWidth(yTitle), plotTop),
                      QPoint(titleRight - 1, plotTop + CharHeight - 1));
    int32_t headerBottom = 0;
    bool meets = false;
    for (const THeaderLine& line : header) {
      const QRect box = HeaderBox(line);
      headerBottom = std::max(headerBottom, box.bottom() + 1);
      meets = meets || box.intersects(title);
    }
    if (meets) plotTop = headerBottom + CharHeight / 2;
  }
  PlotFrame::SetViewport(50, M - 120, plotTop, N - 170);

  RoundExtremes(RaMin, RaMax, DecMin, DecMax);
  int32_t colour = Blue;

  // Right ascension grows to the left: RaMax at the left edge. Axis lines first;
  // their labels and titles, the legend and the header go over the curves.
  PlotFrame::SetWorldWindow(RaMax, RaMin, DecMin, DecMax);
  const auto xAxis = [&xTitle](PlotFrame::TAxisParts parts) {
    PlotFrame::DrawXAxis(xTitle, Black, Black, RaMin, DecMin, RaMax, RaMin, (RaMax - RaMin) * 0.1L,
                         2.2L, parts);
  };
  const auto yAxis = [&yTitle](PlotFrame::TAxisParts parts) {
    PlotFrame::DrawYAxis(yTitle, Black, Black, RaMin, DecMin, DecMin, DecMax,
                         (DecMax - DecMin) * 0.1L, 2.2L, parts);
  };
  xAxis(PlotFrame::TAxisParts::Lines);
  yAxis(PlotFrame::TAxisParts::Lines);

  for (int p = 0; p <= 1; ++p) {
    PlotFrame::MoveTo(PlotFrame::WorldToScreenX(Tracks::TrackRa[p][0]),
                      PlotFrame::WorldToScreenY(Tracks::TrackDec[p][0]));
    for (int32_t j = 0; j <= last; ++j) {
      const int32_t x = PlotFrame::WorldToScreenX(Tracks::TrackRa[p][j]);
      const int32_t y = PlotFrame::WorldToScreenY(Tracks::TrackDec[p][j]);
      if (p == 1) colour = Tracks::SunAltitude[j] >= 0.0 ? LightGray : Red;
      if (p == 0 || Tracks::MoonAltitude[j] > 0.0) {
        PlotFrame::LineTo(x, y, colour);
      } else {
        PlotFrame::MoveTo(x, y);
        SmallDot(x, y, colour);
      }
      if (j % 4 == 0) BigDot(x, y, colour);
    }
    colour = Red;
  }

  // Legend of both passes, the geocentric in blue, the topocentric in red; on a
  // canvas too narrow for its widest line it moves left by up to 48 pixels.
  const QString topoLegend =
      QCoreApplication::translate("Diagrams", "topozentrisch (               Mond unter Horizont)");
  const int32_t shift = std::clamp<int32_t>(M + 1 - (120 + TextWidth(topoLegend)), -48, 0);
  const int32_t markRow = N - 2 * CharHeight - CharHeight / 2;
  for (int p = 0; p <= 1; ++p) {
    const int32_t legendColour = p == 0 ? Blue : Red;
    if (p == 0) {
      BigDot(50 + shift, markRow, legendColour);
      const int32_t lineRow = N - 4 * CharHeight - CharHeight / 2;
      Line(50 + shift, lineRow, 100 + shift, lineRow, legendColour);
      OutTextXY(120 + shift, N - 4 * CharHeight,
                QCoreApplication::translate("Diagrams", " geozentrisch"), Black);
    } else {
      BigDot(70 + shift, markRow, legendColour);
      const int32_t lineRow = N - 3 * CharHeight - CharHeight / 2;
      Line(50 + shift, lineRow, 100 + shift, lineRow, legendColour);
      OutTextXY(120 + shift, N - 3 * CharHeight, topoLegend, Black);
      for (int32_t k = 0; k <= 12; ++k)
        SmallDot(120 + shift + 16 * CharWidth + k * CharWidth, lineRow, legendColour);
    }
    SunLegendLine(N, shift);
  }

  xAxis(PlotFrame::TAxisParts::Texts);
  yAxis(PlotFrame::TAxisParts::Texts);

  for (const THeaderLine& line : header) OutTextXY(line.X, line.Row * CharHeight, line.Text, Black);

  Program::WaitForKey = true;
  Program::SecondDiagram = true;
}

}  // namespace

void DrawTrackDiagram() { DrawTrack(false); }

void RedrawTrackDiagram() { DrawTrack(true); }

namespace {

// The residuals of the last residual diagram (about 8 KB: kept here, not on the
// stack of each drawing).
TResiduals Drawn;

}  // namespace

const TResiduals& DrawnResiduals() { return Drawn; }

void ComputeResiduals(TResiduals& residuals) {
  using Tracks::SampleJD;
  using Tracks::TrackDec;
  using Tracks::TrackRa;

  Tracks::RequireSpan(NoDiagram());
  const int32_t K = Tracks::LastSample(Program::Hours);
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

void ParallaxExtents(long double& raExtent, long double& decExtent) {
  TResiduals residuals;
  ComputeResiduals(residuals);
  raExtent = std::fabs(residuals.RaSmallest - residuals.RaLargest);
  decExtent = std::fabs(residuals.DecSmallest - residuals.DecLargest);
}

bool LoopMeets(const TResiduals& residuals, long double r, const TResidualSquare& square,
               const std::vector<QRect>& boxes) {
  if (residuals.Last < 0 || boxes.empty()) return false;
  // Screen point of sample j as the diagram maps it (to within a pixel).
  const long double centreA = residuals.CentreRa;
  const long double centreD = residuals.CentreDec;
  const long double sx = static_cast<long double>(square.Right - square.Left) / (2.0L * r);
  const long double sy = static_cast<long double>(square.Bottom - square.Top) / r;
  const auto x = [&](int32_t j) { return square.Left + (residuals.Ra[j] - centreA + r) * sx; };
  const auto y = [&](int32_t j) {
    return square.Top + (0.5L * r - (residuals.Dec[j] - centreD)) * sy;
  };
  // A 5 x 5 dot, a line three pixels wide and the rounding reach this far.
  constexpr long double Margin = 4.0L;
  long double left = x(0), right = left, top = y(0), bottom = top;
  for (int32_t j = 1; j <= residuals.Last; ++j) {
    left = std::min(left, x(j));
    right = std::max(right, x(j));
    top = std::min(top, y(j));
    bottom = std::max(bottom, y(j));
  }
  for (const QRect& box : boxes) {
    const long double bl = box.left() - Margin, br = box.right() + 1 + Margin;
    const long double bt = box.top() - Margin, bb = box.bottom() + 1 + Margin;
    if (right < bl || left > br || bottom < bt || top > bb) continue;  // far from it
    // Each piece of the path from sample j - 1 to j, clipped against the box.
    for (int32_t j = 0; j <= residuals.Last; ++j) {
      const long double x1 = x(j > 0 ? j - 1 : 0), y1 = y(j > 0 ? j - 1 : 0);
      const long double dx = x(j) - x1, dy = y(j) - y1;
      long double enter = 0.0L, leave = 1.0L;
      const auto clip = [&](long double p, long double q) {
        if (p == 0.0L) return q >= 0.0L;
        const long double t = q / p;
        if (p < 0.0L)
          enter = std::max(enter, t);
        else
          leave = std::min(leave, t);
        return enter <= leave;
      };
      if (clip(-dx, x1 - bl) && clip(dx, br - x1) && clip(-dy, y1 - bt) && clip(dy, bb - y1))
        return true;
    }
  }
  return false;
}

TResidualSquare ResidualSquare(int32_t M, int32_t N, const std::vector<QRect>& header,
                               const std::vector<QRect>& legend, const TResiduals& residuals,
                               long double r) {
  using KernGraf::CharHeight;
  using KernGraf::CharWidth;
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
  const int32_t titleRight = centre - L - 4 * CharWidth;
  const QRect title(QPoint(titleRight - KernGraf::TextWidth(QCoreApplication::translate(
                                            "Diagrams", "ddelta in Grad")),
                           square.Top),
                    QPoint(titleRight - 1, square.Top + CharHeight - 1));
  const bool titleClear = std::none_of(
      header.cbegin(), header.cend(), [&title](const QRect& box) { return box.intersects(title); });
  std::vector<QRect> texts = header;
  texts.insert(texts.end(), legend.cbegin(), legend.cend());
  if (M >= N && titleClear && !LoopMeets(residuals, r, square, texts)) return square;

  // Otherwise the largest square between the header and the legend that leaves
  // 50 pixels at the sides, centred in that band and across the screen.
  int32_t headerBottom = 0;
  for (const QRect& box : header) headerBottom = std::max(headerBottom, box.bottom() + 1);
  int32_t legendTop = N + 1;
  for (const QRect& box : legend) legendTop = std::min(legendTop, box.top());
  const int32_t bandTop = std::max(50, headerBottom + CharHeight / 2);
  const int32_t bandBottom = std::min(N - 50, legendTop - CharHeight / 2);
  const int32_t side = std::max(10, std::min(bandBottom - bandTop, M - 100));
  square.Left = (M - side) / 2;
  square.Right = square.Left + side;
  square.Top = bandTop + std::max(0, bandBottom - bandTop - side) / 2;
  square.Bottom = square.Top + side;
  return square;
}

int32_t ResidualScale(const TResiduals& residuals) {
  // Half extents of the centred loop, against the half sides 2^k and 2^k / 2.
  const long double halfRa = (residuals.RaLargest - residuals.RaSmallest) * 0.5L;
  const long double halfDec = (residuals.DecLargest - residuals.DecSmallest) * 0.5L;
  int32_t k = 0;
  long double half = 1.0L;
  while (k < MaxResidualScale && !(halfRa <= half && halfDec <= half * 0.5L)) {
    ++k;
    half *= 2.0L;
  }
  return k;
}

void DrawResidualDiagram() {
  using namespace KernGraf;

  // Refuses a span the tables cannot hold before anything is drawn.
  TResiduals& residuals = Drawn;
  ComputeResiduals(residuals);
  const int32_t K = residuals.Last;

  const int32_t M = GetMaxX();
  const int32_t N = GetMaxY();
  // White screen with the fill style the track diagram left (no frame); pen width 3.
  ClearCanvas(M, N);

  // The header's texts and where they stand; drawn after the loop.
  const QStringList title = TextGraf::FittingPieces(
      QCoreApplication::translate(
          "Diagrams",
          "beobachtete Mondbewegung - mittlere Mondbewegung ab %1.%2.%3, %4 Uhr, in %5 Stunden")
          .arg(Program::DayText, Program::MonthText, Program::YearText, Program::TimeText,
               Program::HoursText),
      CharWidth);
  const QString latitude =
      QCoreApplication::translate("Diagrams", "geogr. Breite: %1°").arg(Program::LatitudeText) +
      SiteText();
  const int32_t latitudeRow = 2 + static_cast<int32_t>(title.size());
  const int32_t parallaxRow = std::max(5, latitudeRow + 2);
  const QString parallaxRa =
      QCoreApplication::translate("Diagrams", " Parallaxe in Rekt. =") +
      NumToText(std::fabs(residuals.RaSmallest - residuals.RaLargest), 1.2L) + Degree;
  const QString parallaxDec =
      QCoreApplication::translate("Diagrams", " Parallaxe in Dekl. =") +
      NumToText(std::fabs(residuals.DecSmallest - residuals.DecLargest), 1.2L) + Degree;
  std::vector<THeaderLine> headerLines;
  for (qsizetype i = 0; i < title.size(); ++i)
    headerLines.push_back({CharWidth, 2 + static_cast<int32_t>(i), title.at(i)});
  headerLines.push_back({CharWidth, latitudeRow, latitude});
  headerLines.push_back({0, parallaxRow, parallaxRa});
  headerLines.push_back({0, parallaxRow + 1, parallaxDec});
  std::vector<QRect> header;
  for (const THeaderLine& line : headerLines) header.push_back(HeaderBox(line));
  // Text boxes of the legend: its two rows (counted in character widths).
  const std::initializer_list<TPiece> sunLegend{
      {QCoreApplication::translate("Diagrams", " Sonne "), Black},
      {QCoreApplication::translate("Diagrams", "über "), LightGray},
      {QCoreApplication::translate("Diagrams", "bzw. "), Black},
      {QCoreApplication::translate("Diagrams", "unter "), LightRed},
      {QCoreApplication::translate("Diagrams", "dem Horizont "), Black}};
  QString sunLegendText;
  for (const TPiece& piece : sunLegend) sunLegendText += piece.Text;
  const QString lineLegend =
      QCoreApplication::translate("Diagrams", " durchgezogen: Mond über, sonst unter dem Horizont");
  const std::vector<QRect> legend{
      QRect(0, N - 2 * CharWidth - CharHeight, TextWidth(sunLegendText), CharHeight),
      QRect(0, N - 4 * CharWidth - CharHeight, TextWidth(lineLegend), CharHeight)};

  // The loop on a scale of -r..r degree in x and -r/2..r/2 in y, r = 2^k the
  // smallest that holds every residual (1 for most runs), the y degree twice as
  // long as the x degree; the axes cross at the centre of the square.
  const long double r = std::ldexp(1.0L, ResidualScale(residuals));
  const TResidualSquare square = ResidualSquare(M, N, header, legend, residuals, r);
  const long double step = 0.1L * r;
  PlotFrame::SetViewport(square.Left, square.Right, square.Top, square.Bottom);
  PlotFrame::SetWorldWindow(-r, r, -0.5L * r, 0.5L * r);
  const auto axes = [r, step](PlotFrame::TAxisParts parts) {
    PlotFrame::DrawXAxis(QCoreApplication::translate("Diagrams", "dalpha in Grad"), Black, Black,
                         0.0L, 0.0L, -r, r, step, 1.1L, parts);
    PlotFrame::DrawYAxis(QCoreApplication::translate("Diagrams", "ddelta in Grad"), Black, Black,
                         0.0L, 0.0L, -0.5L * r, 0.5L * r, step, 1.1L, parts);
  };
  axes(PlotFrame::TAxisParts::Lines);

  const long double centreA = residuals.CentreRa;
  const long double centreD = residuals.CentreDec;

  PlotFrame::MoveTo(PlotFrame::WorldToScreenX(residuals.Ra[0] - centreA),
                    PlotFrame::WorldToScreenY(residuals.Dec[0] - centreD));
  for (int32_t j = 1; j <= K; ++j) {
    const int32_t x = PlotFrame::WorldToScreenX(residuals.Ra[j] - centreA);
    const int32_t y = PlotFrame::WorldToScreenY(residuals.Dec[j] - centreD);
    const int32_t colour = Tracks::SunAltitude[j] >= 0.0 ? LightGray : LightRed;
    if (Tracks::MoonAltitude[j] > 0.0) {
      PlotFrame::LineTo(x, y, colour);
    } else {
      SmallDot(x, y, colour);
      PlotFrame::MoveTo(x, y);
    }
    if (j % 4 == 0) BigDot(x, y, colour);
  }

  // Every text over the loop: labels and titles, header, legend.
  axes(PlotFrame::TAxisParts::Texts);
  for (const THeaderLine& line : headerLines)
    OutTextXY(line.X, line.Row * CharHeight, line.Text, Black);

  // Legend; its rows are counted in character widths.
  const int32_t sunRow = N - 2 * CharWidth;
  LegendPieces(0, sunRow, sunLegend);
  OutTextXY(0, N - 4 * CharWidth, lineLegend, Black);

  Program::Aborted = false;
}

}  // namespace Diagrams
