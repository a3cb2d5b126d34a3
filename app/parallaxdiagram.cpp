// ParallaxDiagram: the topocentric minus the geocentric position of every sample
// and the Moon's distance from it (see parallaxdiagram.h).
#include "parallaxdiagram.h"

#include "astrrout.h"
#include "diagramparts.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "mathe.h"
#include "plotframe.h"
#include "run.h"
#include "textgraf.h"
#include "tracks.h"
#include "uhr.h"
#include "zeitzone.h"

#include <QCoreApplication>
#include <QLatin1Char>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

namespace ParallaxDiagram {

namespace {

const QString Degree = QString::fromUtf8("°");
const QString ArcMinute = QStringLiteral("'");  // one glyph run with the digits

using Mathe::DegToRad;
constexpr long double DegPerHour = 15.0L;
// A full turn and half a turn of right ascension, hours: both tracks are stored
// within 0..24 h, so their difference lies within -24..24 h.
constexpr long double FullTurnHours = 24.0L;
constexpr long double HalfTurnHours = 12.0L;

// Samples between two clock-time labels (six hours).
constexpr int32_t LabelEvery = Diagrams::ArrowEvery;

// The sine of the angle s between two places (radians, any frame) by the
// haversine, which keeps its digits for the small angles of the parallax:
// h = sin^2(s/2), sin s = 2 sqrt(h) sqrt(1 - h).
long double SineOfSeparation(long double a1, long double d1, long double a2, long double d2) {
  long double sd = 0.0L, cd = 0.0L, sa = 0.0L, ca = 0.0L, s1 = 0.0L, c1 = 0.0L, s2 = 0.0L,
              c2 = 0.0L;
  Mathe::SinCos((d2 - d1) * 0.5L, sd, cd);
  Mathe::SinCos((a2 - a1) * 0.5L, sa, ca);
  Mathe::SinCos(d1, s1, c1);
  Mathe::SinCos(d2, s2, c2);
  const long double h = std::clamp(sd * sd + c1 * c2 * sa * sa, 0.0L, 1.0L);
  return 2.0L * std::sqrt(h * (1.0L - h));
}

// The sine of the Moon's topocentric zenith distance z' at sample j measured
// from the geocentric zenith (geocentric latitude atan(rho sin phi' / rho cos phi'),
// the sidereal time of the sample), and z' itself in degrees into zenith:
// cos z' = sin phi' sin delta' + cos phi' cos delta' cos(theta - alpha').
long double GeocentricZenith(const Run::TRun& run, const Tracks::TTracks& tracks, int32_t j,
                             double& zenith) {
  AstrRout::TCalDate date;
  long double clockTime = 0.0L;
  AstrRout::CalendarDate(date, clockTime, static_cast<long double>(tracks.SampleJD[j]));
  const long double theta = AstrRout::LocalSiderealTime(date, clockTime, run.ObserverLongitude);
  const long double phi = std::atan2(run.RhoSinPhi, run.RhoCosPhi);
  long double sinPhi = 0.0L, cosPhi = 0.0L, sinDec = 0.0L, cosDec = 0.0L, sinH = 0.0L, cosH = 0.0L;
  Mathe::SinCos(phi, sinPhi, cosPhi);
  Mathe::SinCos(static_cast<long double>(tracks.TrackDec[1][j]) * DegToRad, sinDec, cosDec);
  Mathe::SinCos(theta - static_cast<long double>(tracks.TrackRa[1][j]) * DegPerHour * DegToRad,
                sinH, cosH);
  const long double cosZ = std::clamp(sinPhi * sinDec + cosPhi * cosDec * cosH, -1.0L, 1.0L);
  zenith = static_cast<double>(std::acos(cosZ) / DegToRad);
  return std::sqrt(1.0L - cosZ * cosZ);
}

// The median of values (not empty), rearranging them.
long double Median(std::vector<long double>& values) {
  const std::size_t n = values.size();
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(values.begin(), middle, values.end());
  const long double upper = *middle;
  if (n % 2 == 1) return upper;
  const long double lower = *std::max_element(values.begin(), middle);
  return (lower + upper) * 0.5L;
}

// "18:07" for the civil clock time of the run's zone at a Julian date (UT).
QString ClockLabel(const Run::TRun& run, long double jd) {
  const long double offsetDays =
      Zeitzone::OffsetAt(run.Input.Site.Zone, jd) / Zeitzone::SecondsPerDay;
  const long double day = jd + 0.5L + offsetDays;
  long minutes = std::lround((day - std::floor(day)) * 1440.0L);
  minutes %= 1440;
  return QStringLiteral("%1:%2")
      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The header: the title cut into lines that fit, the latitude and site, pi and the
// distance.
std::vector<Diagrams::THeaderLine> Header(const Run::TRun& run, const Tracks::TTracks& tracks,
                                          const TParallax& parallax) {
  using KernGraf::CharWidth;
  const Run::TRunInput& in = run.Input;
  const QStringList title = TextGraf::FittingPieces(
      QCoreApplication::translate("ParallaxDiagram",
                                  "Parallaxe: topozentrische minus geozentrische Position ab "
                                  "%1.%2.%3, %4 Uhr, in %5 Stunden")
          .arg(in.DayText, in.MonthText, in.YearText, in.TimeText, in.HoursText),
      CharWidth);
  std::vector<Diagrams::THeaderLine> lines;
  int32_t row = 2;
  // Each line too wide for the canvas goes on in the rows below it, cut at blanks,
  // one character in (a line drawn from column 0 begins with a blank).
  const auto add = [&lines, &row](int32_t x, const QString& text) {
    const QStringList pieces = TextGraf::FittingPieces(text, CharWidth);
    for (qsizetype i = 0; i < pieces.size(); ++i)
      lines.push_back({i == 0 ? x : CharWidth, row++, pieces.at(i)});
  };
  for (const QString& piece : title) lines.push_back({CharWidth, row++, piece});
  add(CharWidth,
      QCoreApplication::translate("Diagrams", "geogr. Breite: %1°").arg(in.LatitudeText) +
          Diagrams::SiteText(run));
  const long double arcMinutes = parallax.ParallaxDegrees * 60.0L;
  ++row;
  if (parallax.Used == 0) {
    add(0,
        QCoreApplication::translate(
            "ParallaxDiagram", " Horizontalparallaxe: kein Punkt mit dem Mond über dem Horizont"));
    return lines;
  }
  add(0, QCoreApplication::translate(
             "ParallaxDiagram",
             " Horizontalparallaxe pi = %1%2 = %3%4 (Median aus %5 Punkten über dem Horizont)")
             .arg(QString::number(static_cast<double>(parallax.ParallaxDegrees), 'f', 4), Degree,
                  QString::number(static_cast<double>(arcMinutes), 'f', 2), ArcMinute)
             .arg(parallax.Used));
  add(0, QCoreApplication::translate("ParallaxDiagram",
                                     " Entfernung d = R / sin pi = %1 Erdradien = %2 km")
             .arg(QString::number(static_cast<double>(parallax.DistanceRadii), 'f', 2),
                  QString::number(std::llround(parallax.DistanceKm))));
  if (Diagrams::PaperLook && parallax.MedianSample >= 0) {
    const int32_t j = parallax.MedianSample;
    add(0, QCoreApplication::translate("ParallaxDiagram",
                                       " rho = %1 Erdradien (Abstand des Beobachters vom "
                                       "Erdmittelpunkt); Punkt des Medians: %2 Uhr, s = %3%4, "
                                       "z' = %5%6 (Zenitdistanz vom Erdmittelpunkt aus)")
               .arg(QString::number(static_cast<double>(parallax.Rho), 'f', 5),
                    ClockLabel(run, tracks.SampleJD[j]),
                    QString::number(parallax.Separation[j], 'f', 4), Degree,
                    QString::number(parallax.Zenith[j], 'f', 2), Degree));
  }
  return lines;
}

// The marks of the parallax in the plot frame set (canvas positions xs, ys of the
// samples): the samples joined as the residual diagram joins its loop (day colour
// by day, night colour by night, solid while the Moon is above the horizon, dotted
// otherwise, big dots on the full hours), the arrows along the direction of travel
// between the labels (a short run: one in its middle), and the start's open square
// of half side half around sample 0 in black.
PlotFrame::TCurves ParallaxCurves(const Tracks::TTracks& tracks, int32_t last,
                                  const std::vector<int32_t>& xs, const std::vector<int32_t>& ys,
                                  int32_t half) {
  using namespace KernGraf;
  const auto X = [&xs](int32_t j) { return xs[static_cast<std::size_t>(j)]; };
  const auto Y = [&ys](int32_t j) { return ys[static_cast<std::size_t>(j)]; };
  const auto colourOf = [&](int32_t j) {
    return tracks.SunAltitude[j] >= 0.0 ? Diagrams::DayColour() : Diagrams::LoopNightColour();
  };
  const auto addDot = [](PlotFrame::TCurves& marks, const QRect& block, int32_t colour) {
    PlotFrame::AddBlock(marks, block.x(), block.y(), block.width(), block.height(), colour);
  };
  PlotFrame::TCurves curves;
  PlotFrame::MoveTo(X(0), Y(0));
  for (int32_t j = 1; j <= last; ++j) {
    const int32_t x = X(j), y = Y(j), colour = colourOf(j);
    if (tracks.MoonAltitude[j] > 0.0) {
      PlotFrame::AddLineTo(curves, x, y, colour);
    } else {
      addDot(curves, Diagrams::SmallDotBlock(x, y), colour);
      PlotFrame::MoveTo(x, y);
    }
    if (Tracks::OnFullHour(j)) addDot(curves, Diagrams::BigDotBlock(x, y), colour);
  }
  Diagrams::AddTravelArrows(curves, xs, ys, last, colourOf);
  Diagrams::AddStartSquare(curves, X(0), Y(0), half);
  return curves;
}

// What the point labels keep clear of besides the curves: the axis lines with the
// pen in force and the bands of their ticks (an x axis's hang below its row, a y
// axis's stand left of its column), from -r to r on both axes.
PlotFrame::TCurves AxisMarks(long double r) {
  const int32_t L = PlotFrame::TickLength();
  const int32_t left = std::min(PlotFrame::WorldToScreenX(-r), PlotFrame::WorldToScreenX(r));
  const int32_t right = std::max(PlotFrame::WorldToScreenX(-r), PlotFrame::WorldToScreenX(r));
  const int32_t top = PlotFrame::WorldToScreenY(r), bottom = PlotFrame::WorldToScreenY(-r);
  const int32_t row = PlotFrame::WorldToScreenY(0.0L), col = PlotFrame::WorldToScreenX(0.0L);
  PlotFrame::TCurves marks;
  PlotFrame::MoveTo(left, row);
  PlotFrame::AddLineTo(marks, right, row, KernGraf::Black);
  PlotFrame::AddBlock(marks, left, row, right - left + 1, L + 1, KernGraf::Black);
  PlotFrame::MoveTo(col, bottom);
  PlotFrame::AddLineTo(marks, col, top, KernGraf::Black);
  PlotFrame::AddBlock(marks, col - L, top, L + 1, bottom - top + 1, KernGraf::Black);
  return marks;
}

}  // namespace

TParallax ComputeParallax(const Run::TRun& run, const Tracks::TTracks& tracks) {
  Tracks::RequireSpan(run.Input.Hours, Diagrams::NoDiagram());
  const int32_t K = Tracks::LastSample(run.Input.Hours);
  assert(K >= 0 && K < Tracks::MaxSamples);
  std::vector<long double> sines;
  sines.reserve(static_cast<std::size_t>(K + 1));
  long double bestSinZ = -1.0L, bestSinPi = 0.0L;
  int32_t best = -1;
  std::vector<std::pair<long double, int32_t>> samples;  // sin pi and its sample
  TParallax parallax;
  parallax.Last = K;
  parallax.Rho = std::hypot(run.RhoSinPhi, run.RhoCosPhi);
  const long double rho = parallax.Rho;
  for (int32_t j = 0; j <= K; ++j) {
    const long double a0 = tracks.TrackRa[0][j], d0 = tracks.TrackDec[0][j];
    const long double a1 = tracks.TrackRa[1][j], d1 = tracks.TrackDec[1][j];
    // The difference in right ascension within -12..12 h, also across 0 h.
    long double da = a1 - a0;
    if (da > HalfTurnHours) da -= FullTurnHours;
    if (da < -HalfTurnHours) da += FullTurnHours;
    long double sinDec = 0.0L, cosDec = 0.0L;
    Mathe::SinCos((d0 + d1) * 0.5L * DegToRad, sinDec, cosDec);
    parallax.Ra[j] = static_cast<double>(da * DegPerHour * cosDec);
    parallax.Dec[j] = static_cast<double>(d1 - d0);
    const long double sinS = SineOfSeparation(a0 * DegPerHour * DegToRad, d0 * DegToRad,
                                              a1 * DegPerHour * DegToRad, d1 * DegToRad);
    const long double sinZ = GeocentricZenith(run, tracks, j, parallax.Zenith[j]);
    parallax.Separation[j] = static_cast<double>(Mathe::ArcSin(sinS) / DegToRad);
    if (rho <= 0.0L || sinZ <= 0.0L || !(tracks.MoonAltitude[j] > 0.0)) continue;
    const long double sinPi = sinS / (rho * sinZ);
    if (sinZ > MinSinZenith) {
      sines.push_back(sinPi);
      samples.emplace_back(sinPi, j);
    }
    if (sinZ > bestSinZ) {
      bestSinZ = sinZ;
      bestSinPi = sinPi;
      best = j;
    }
  }
  parallax.Used = static_cast<int32_t>(sines.size());
  if (sines.empty()) parallax.Used = bestSinZ > 0.0L ? 1 : 0;
  parallax.SinParallax = sines.empty() ? bestSinPi : Median(sines);
  parallax.MedianSample = best;
  if (!samples.empty()) {
    std::sort(samples.begin(), samples.end());
    parallax.MedianSample = samples[samples.size() / 2].second;
  }
  parallax.ParallaxDegrees = Mathe::ArcSin(std::clamp(parallax.SinParallax, 0.0L, 1.0L)) / DegToRad;
  parallax.DistanceRadii = parallax.SinParallax > 0.0L ? 1.0L / parallax.SinParallax : 0.0L;
  parallax.DistanceKm = parallax.DistanceRadii * EquatorialRadiusKm;
  return parallax;
}

bool UsedForMedian(const TParallax& parallax, const Tracks::TTracks& tracks, int32_t j) {
  return tracks.MoonAltitude[j] > 0.0 &&
         std::sin(static_cast<long double>(parallax.Zenith[j]) * DegToRad) > MinSinZenith;
}

int32_t ParallaxScale(const TParallax& parallax) {
  // The largest of the stored doubles, exactly as a long double compares them.
  double most = 0.0;
  for (int32_t j = 0; j <= parallax.Last; ++j)
    most = std::max({most, std::fabs(parallax.Ra[j]), std::fabs(parallax.Dec[j])});
  const long double largest = most;
  int32_t k = 0;
  long double half = 1.0L;
  while (k < MaxScale && largest > half) {
    ++k;
    half *= 2.0L;
  }
  return k;
}

TSquare Square(int32_t M, int32_t N, int32_t headerBottom, int32_t legendTop) {
  using KernGraf::CharHeight;
  const int32_t bandTop = std::max(50, headerBottom + CharHeight);
  const int32_t bandBottom = std::min(N - 50, legendTop - CharHeight);
  const int32_t side = std::max(10, std::min(bandBottom - bandTop, M - 100));
  TSquare square;
  square.Left = (M - side) / 2;
  square.Right = square.Left + side;
  square.Top = bandTop + std::max(0, bandBottom - bandTop - side) / 2;
  square.Bottom = square.Top + side;
  return square;
}

void DrawParallaxDiagram(const Run::TRun& run, const Tracks::TTracks& tracks,
                         const TParallax& parallax) {
  using namespace KernGraf;
  // Refuses a span the tables cannot hold before anything is drawn.
  Tracks::RequireSpan(run.Input.Hours, Diagrams::NoDiagram());
  assert(parallax.Last == Tracks::LastSample(run.Input.Hours));
  Uhr::SetPenWidth(3);
  const Diagrams::TLookScope look(run);
  const Diagrams::TTextKeepsInk keepInk;
  const int32_t M = GetMaxX();
  const int32_t N = GetMaxY();
  SetFillStyle(255, White, White);
  Diagrams::ClearCanvas(M, N);
  SetBkColor(White);

  const std::vector<Diagrams::THeaderLine> header = Header(run, tracks, parallax);
  int32_t headerBottom = 0;
  for (const Diagrams::THeaderLine& line : header)
    headerBottom = std::max(headerBottom, Diagrams::HeaderBox(line).bottom() + 1);
  const Diagrams::TResidualLegend legend = Diagrams::ResidualLegend();
  const std::vector<QRect> legendBoxes = Diagrams::ResidualLegendBoxes(N, legend);
  int32_t legendTop = N + 1;
  for (const QRect& box : legendBoxes) legendTop = std::min(legendTop, box.top());
  std::vector<QRect> taken;
  for (const Diagrams::THeaderLine& line : header) taken.push_back(Diagrams::HeaderBox(line));
  taken.insert(taken.end(), legendBoxes.cbegin(), legendBoxes.cend());

  // -r..r degrees on both axes of a square: one degree as long in x as in y; the
  // axes cross at the geocentric place. The samples' canvas positions, each
  // converted once, and the marks of the curves from them. Where an arrow or the
  // start's square near the square's edge would reach the header or the legend, the
  // square keeps that much further from both.
  const long double r = std::ldexp(1.0L, ParallaxScale(parallax));
  const int32_t half = Diagrams::LineWidth(7);
  std::vector<int32_t> xs(static_cast<std::size_t>(parallax.Last + 1));
  std::vector<int32_t> ys(xs.size());
  const auto frame = [&](int32_t inset) {
    const TSquare square = Square(M, N, headerBottom + inset, legendTop - inset);
    PlotFrame::SetViewport(square.Left, square.Right, square.Top, square.Bottom);
    // East (alpha' - alpha > 0) to the left, as on the sky and in the track diagram.
    PlotFrame::SetWorldWindow(r, -r, -r, r);
    for (int32_t j = 0; j <= parallax.Last; ++j) {
      xs[static_cast<std::size_t>(j)] = PlotFrame::WorldToScreenX(parallax.Ra[j]);
      ys[static_cast<std::size_t>(j)] = PlotFrame::WorldToScreenY(parallax.Dec[j]);
    }
    return ParallaxCurves(tracks, parallax.Last, xs, ys, half);
  };
  PlotFrame::TCurves curves = frame(0);
  PlotFrame::TCurvesGrid curvesGrid = PlotFrame::MakeCurvesGrid(curves);
  const auto meetsText = [&curvesGrid, &taken] {
    return std::any_of(taken.cbegin(), taken.cend(), [&curvesGrid](const QRect& box) {
      return PlotFrame::GridMeets(curvesGrid, box);
    });
  };
  if (meetsText()) {
    curves = frame(Diagrams::LineWidth(12) + PenWidth);
    curvesGrid = PlotFrame::MakeCurvesGrid(curves);
  }

  // The x axis's title stands under its right end, unless the figure lies below
  // the axis (a northern site: the Moon is shifted south): then above it, so that
  // it stays off the figure. Labels and titles keep clear of the curves, the
  // header, the legend and each other.
  long double decSum = 0.0L;
  for (int32_t j = 0; j <= parallax.Last; ++j) decSum += parallax.Dec[j];
  PlotFrame::TAxisText text;
  text.Clear = &curves;
  text.ClearGrid = &curvesGrid;
  text.Taken = &taken;
  text.TitleAbove = decSum < 0.0L;
  text.UsualClearOfTexts = true;
  // The lines x first, the texts y first: the y labels, short, before the x axis's
  // long title, which then moves off them.
  const auto axes = [&](PlotFrame::TAxisParts parts) {
    const auto xAxis = [&] {
      PlotFrame::DrawXAxis(
          QCoreApplication::translate("ParallaxDiagram", "dalpha cos delta in Grad"), Black, Black,
          0.0L, 0.0L, r, -r, 0.2L * r, 1.1L, parts, text);
    };
    const auto yAxis = [&] {
      PlotFrame::DrawYAxis(QCoreApplication::translate("Diagrams", "ddelta in Grad"), Black, Black,
                           0.0L, 0.0L, -r, r, 0.2L * r, 1.1L, parts, text);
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
  PlotFrame::DrawCurves(curves);

  // The axes' labels and titles first (a tick's label is never left out), then
  // the start, then the clock time at every sixth full hour: the start's and the
  // clock times' each in the free place nearest to its sample, clear of the
  // curves, the axes and every text before it; left out where none is free. (A label that would
  // stand on the start's own, a day later, is left out.)
  PlotFrame::TCurves labelClear = curves;
  const PlotFrame::TCurves axisMarks = AxisMarks(r);
  labelClear.insert(labelClear.end(), axisMarks.cbegin(), axisMarks.cend());
  PlotFrame::TAxisText labels;
  labels.Clear = &labelClear;
  const PlotFrame::TCurvesGrid labelGrid = PlotFrame::MakeCurvesGrid(labelClear);
  labels.ClearGrid = &labelGrid;
  labels.Taken = &taken;
  const int32_t gap = Diagrams::LineWidth(4);
  const int32_t reach = 3 * CharHeight;
  const int32_t sx = xs[0], sy = ys[0];
  axes(PlotFrame::TAxisParts::Texts);
  // East at the left end of the x axis.
  PlotFrame::PlacePointLabel(PlotFrame::WorldToScreenX(r), PlotFrame::WorldToScreenY(0.0L), gap,
                             reach, QCoreApplication::translate("Diagrams", "Osten"), Black,
                             labels);
  PlotFrame::PlacePointLabel(sx, sy, half + gap, half + reach,
                             QCoreApplication::translate("ParallaxDiagram", "Start ") +
                                 ClockLabel(run, tracks.SampleJD[0]),
                             Black, labels);
  for (int32_t j = LabelEvery; j <= parallax.Last; j += LabelEvery) {
    const int32_t x = xs[static_cast<std::size_t>(j)], y = ys[static_cast<std::size_t>(j)];
    if (std::abs(x - sx) < 4 * half && std::abs(y - sy) < 4 * half) continue;
    PlotFrame::PlacePointLabel(x, y, gap, reach, ClockLabel(run, tracks.SampleJD[j]), Black,
                               labels);
  }
  for (const Diagrams::THeaderLine& line : header)
    OutTextXY(line.X, line.Row * CharHeight, line.Text, Black);
  Diagrams::DrawResidualLegend(N, legend);
}

}  // namespace ParallaxDiagram
