// Diagrams: the track diagram (both tracks in right ascension against
// declination) and the residual diagram (the topocentric track minus its mean
// motion: the parallax loop).
#include "diagrams.h"

#include "kerngraf.h"
#include "plotframe.h"
#include "program.h"
#include "tracks.h"
#include "uhr.h"
#include "zeitzone.h"

#include <QCoreApplication>
#include <QString>

#include <initializer_list>

#include <cassert>
#include <cmath>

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
    text += QCoreApplication::translate("Diagrams", ", geogr. Länge: ") + Program::LongitudeText +
            Degree;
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
void SunLegendLine(int32_t N) {
  using namespace KernGraf;
  const int32_t y = N - 2 * CharHeight;
  LegendPieces(90, y,
               {{QCoreApplication::translate("Diagrams", "(volle Stunden), Sonne "), Black},
                {QCoreApplication::translate("Diagrams", "über "), LightGray},
                {QCoreApplication::translate("Diagrams", "bzw. "), Black},
                {QCoreApplication::translate("Diagrams", "unter "), Red},
                {QCoreApplication::translate("Diagrams", "dem Horizont "), Black}});
}

// The extremes of the last computation before the track diagram rounded them
// (hours, degrees), and whether the diagram is drawn again from the tables.
struct TExtremes {
  long double RaMin, RaMax, DecMin, DecMax;
};
TExtremes TrackExtremes{};
bool RedrawingFromTables = false;

}  // namespace

void RedrawTrackDiagram() {
  RedrawingFromTables = true;
  try {
    DrawTrackDiagram();
  } catch (...) {
    RedrawingFromTables = false;
    throw;
  }
  RedrawingFromTables = false;
}

void SmallDot(int32_t x, int32_t y, int32_t colour) {
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx) KernGraf::PutPixel(x + dx, y + dy, colour);
}

void BigDot(int32_t x, int32_t y, int32_t colour) {
  for (int32_t dy = -2; dy <= 2; ++dy)
    for (int32_t dx = -2; dx <= 2; ++dx) KernGraf::PutPixel(x + dx, y + dy, colour);
}

void RoundExtremes(long double& raMin, long double& raMax, long double& decMin,
                   long double& decMax) {
  raMin = std::trunc(raMin * 10.0L) * 0.1L;
  raMax = std::trunc(raMax * 10.0L) * 0.1L + 0.1L;
  decMin = decMin > 0.0L ? std::trunc(decMin) : std::trunc(decMin) - 1.0L;
  decMax = decMax > 0.0L ? std::trunc(decMax) + 1.0L : std::trunc(decMax);
}

void DrawTrackDiagram() {
  using namespace KernGraf;
  using Tracks::DecMax;
  using Tracks::DecMin;
  using Tracks::RaMax;
  using Tracks::RaMin;

  if (RedrawingFromTables) {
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
  Bar(0, 0, M, N);
  SetBkColor(White);
  PlotFrame::SetViewport(50, M - 120, 100, N - 170);

  // Header, with the spans over both tracks before they are rounded.
  OutTextXY(CharWidth, 2 * CharHeight,
            QCoreApplication::translate(
                "Diagrams", "Mondbewegung ab %1.%2.%3, %4, Uhr, in %5 Stunden, geogr. Breite: %6°")
                    .arg(Program::DayText, Program::MonthText, Program::YearText, Program::TimeText,
                         Program::HoursText, Program::LatitudeText) +
                SiteText(),
            Black);
  OutTextXY(0, 4 * CharHeight,
            QCoreApplication::translate("Diagrams", " delta_alpha=") +
                NumToText(std::fabs(RaMin - RaMax) * 15.0L, 2.1L) + Degree,
            Black);
  OutTextXY(0, 5 * CharHeight,
            QCoreApplication::translate("Diagrams", " delta_delta=") +
                NumToText(std::fabs(DecMin - DecMax), 2.1L) + Degree,
            Black);
  OutTextXY(0, 7 * CharHeight, Tracks::MinSpeedText, Black);
  OutTextXY(0, 8 * CharHeight, Tracks::MaxSpeedText, Black);

  RoundExtremes(RaMin, RaMax, DecMin, DecMax);
  int32_t colour = Blue;

  // Right ascension grows to the left: RaMax at the left edge.
  PlotFrame::SetWorldWindow(RaMax, RaMin, DecMin, DecMax);
  PlotFrame::DrawXAxis(QCoreApplication::translate("Diagrams", "alpha in h"), Black, Black, RaMin,
                       DecMin, RaMax, RaMin, (RaMax - RaMin) * 0.1L, 2.2L);
  PlotFrame::DrawYAxis(QCoreApplication::translate("Diagrams", "delta in Grad"), Black, Black,
                       RaMin, DecMin, DecMin, DecMax, (DecMax - DecMin) * 0.1L, 2.2L);

  const int32_t markRow = N - 2 * CharHeight - CharHeight / 2;
  for (int p = 0; p <= 1; ++p) {
    if (p == 0) {
      BigDot(50, markRow, colour);
      const int32_t lineRow = N - 4 * CharHeight - CharHeight / 2;
      Line(50, lineRow, 100, lineRow, colour);
      OutTextXY(120, N - 4 * CharHeight, QCoreApplication::translate("Diagrams", " geozentrisch"),
                Black);
    } else {
      BigDot(70, markRow, colour);
      const int32_t lineRow = N - 3 * CharHeight - CharHeight / 2;
      Line(50, lineRow, 100, lineRow, colour);
      OutTextXY(120, N - 3 * CharHeight,
                QCoreApplication::translate("Diagrams",
                                            "topozentrisch (               Mond unter Horizont)"),
                Black);
      for (int32_t k = 0; k <= 12; ++k)
        SmallDot(120 + 16 * CharWidth + k * CharWidth, lineRow, colour);
    }
    SunLegendLine(N);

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

  Program::WaitForKey = true;
  Program::SecondDiagram = true;
}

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
  const auto turnBetween = [](double previous, double current) {
    const long double change = static_cast<long double>(current) - previous;
    if (change < -HalfTurnHours) return FullTurnHours;
    if (change > HalfTurnHours) return -FullTurnHours;
    return 0.0L;
  };
  long double lastTurns = 0.0L;
  for (int32_t j = 1; j <= K; ++j) lastTurns += turnBetween(TrackRa[1][j - 1], TrackRa[1][j]);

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
    if (j > 0) turns += turnBetween(TrackRa[1][j - 1], TrackRa[1][j]);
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

void DrawResidualDiagram() {
  using namespace KernGraf;

  Tracks::RequireSpan(NoDiagram());
  const int32_t M = GetMaxX();
  const int32_t N = GetMaxY();
  // White screen with the fill style the track diagram left (no frame); pen width 3.
  Bar(0, 0, M, N);

  OutTextXY(
      CharWidth, 2 * CharHeight,
      QCoreApplication::translate(
          "Diagrams",
          "beobachtete Mondbewegung - mittlere Mondbewegung ab %1.%2.%3, %4 Uhr, in %5 Stunden")
          .arg(Program::DayText, Program::MonthText, Program::YearText, Program::TimeText,
               Program::HoursText),
      Black);
  OutTextXY(
      CharWidth, 3 * CharHeight,
      QCoreApplication::translate("Diagrams", "geogr. Breite: %1°").arg(Program::LatitudeText) +
          SiteText(),
      Black);

  TResiduals residuals;
  ComputeResiduals(residuals);
  const int32_t K = residuals.Last;

  // A square of side N - 100 centred across the screen; a fixed scale of
  // -1..1 degree in x and -0.5..0.5 degree in y.
  PlotFrame::SetViewport((M - N) / 2 + 50, (M - N) / 2 + N - 50, 50, N - 50);
  PlotFrame::SetWorldWindow(-1.0L, 1.0L, -0.5L, 0.5L);
  PlotFrame::DrawXAxis(QCoreApplication::translate("Diagrams", "dalpha in Grad"), Black, Black,
                       0.0L, 0.0L, -1.0L, 1.0L, 0.1L, 1.1L);
  PlotFrame::DrawYAxis(QCoreApplication::translate("Diagrams", "ddelta in Grad"), Black, Black,
                       0.0L, 0.0L, -0.5L, 0.5L, 0.1L, 1.1L);

  const long double centreA = residuals.CentreRa;
  const long double centreD = residuals.CentreDec;

  OutTextXY(0, 5 * CharHeight,
            QCoreApplication::translate("Diagrams", " Parallaxe in Rekt. =") +
                NumToText(std::fabs(residuals.RaSmallest - residuals.RaLargest), 1.2L) + Degree,
            Black);
  OutTextXY(0, 6 * CharHeight,
            QCoreApplication::translate("Diagrams", " Parallaxe in Dekl. =") +
                NumToText(std::fabs(residuals.DecSmallest - residuals.DecLargest), 1.2L) + Degree,
            Black);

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

  // Legend; its rows are counted in character widths.
  const int32_t sunRow = N - 2 * CharWidth;
  LegendPieces(0, sunRow,
               {{QCoreApplication::translate("Diagrams", " Sonne "), Black},
                {QCoreApplication::translate("Diagrams", "über "), LightGray},
                {QCoreApplication::translate("Diagrams", "bzw. "), Black},
                {QCoreApplication::translate("Diagrams", "unter "), LightRed},
                {QCoreApplication::translate("Diagrams", "dem Horizont "), Black}});
  OutTextXY(
      0, N - 4 * CharWidth,
      QCoreApplication::translate("Diagrams", " durchgezogen: Mond über, sonst unter dem Horizont"),
      Black);

  Program::Aborted = false;
}

}  // namespace Diagrams
