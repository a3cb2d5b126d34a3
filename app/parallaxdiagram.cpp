// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// ParallaxDiagram: the topocentric minus the geocentric position of every sample
// and the Moon's distance from it (see parallaxdiagram.h).
#include "parallaxdiagram.h"

#include "astrrout.h"
#include "diagramparts.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "mathe.h"
#include "parallaxplanning.h"
#include "parameterfile.h"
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

using Mathe::DegPerHour;
using Mathe::DegToRad;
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
  return Zeitzone::ClockText(Zeitzone::ReadClock(run.Input.Site.Zone, jd));
}

// The header: the title cut into lines that fit, the latitude and site, pi and the
// distance.
std::vector<Diagrams::THeaderLine> Header(const Run::TRun& run, const Tracks::TTracks& tracks,
                                          const TParallax& parallax) {
  const Run::TRunInput& in = run.Input;
  // The start as the other diagrams write it (the language's date); one hour is
  // "1 Stunde", any other span "Stunden".
  const QString titleText =
      in.Hours == 1 ? QCoreApplication::translate(
                          "ParallaxDiagram",
                          "Parallaxe: topozentrische minus geozentrische Position ab %1 Uhr, in "
                          "%2 Stunde")
                    : QCoreApplication::translate(
                          "ParallaxDiagram",
                          "Parallaxe: topozentrische minus geozentrische Position ab %1 Uhr, in "
                          "%2 Stunden");
  const QStringList title = TextGraf::FittingPieces(
      titleText.arg(
          Parameter::StartText(in.StartDate, in.DayText, in.MonthText, in.YearText, in.TimeText),
          in.HoursText),
      KernGraf::Kernel.CharWidth);
  std::vector<Diagrams::THeaderLine> lines;
  int32_t row = 2;
  // Each line too wide for the canvas goes on in the rows below it, cut at blanks,
  // one character in (a line drawn from column 0 begins with a blank).
  const auto add = [&lines, &row](int32_t x, const QString& text) {
    const QStringList pieces = TextGraf::FittingPieces(text, KernGraf::Kernel.CharWidth);
    for (qsizetype i = 0; i < pieces.size(); ++i)
      lines.push_back({i == 0 ? x : KernGraf::Kernel.CharWidth, row++, pieces.at(i)});
  };
  for (const QString& piece : title) lines.push_back({KernGraf::Kernel.CharWidth, row++, piece});
  add(KernGraf::Kernel.CharWidth,
      QCoreApplication::translate("Diagrams", "geogr. Breite: %1°").arg(in.LatitudeText) +
          Diagrams::SiteText(run));
  const long double arcMinutes = parallax.ParallaxDegrees * 60.0L;
  const TView view = ParallaxView(parallax);
  if (view.Enlarged)
    add(0, QCoreApplication::translate("ParallaxDiagram",
                                       " %1-fach vergrößert: ein Ausschnitt von %2%3 um die "
                                       "kleine Figur, die Achsen am Rand")
               .arg(1 << -view.Doubling)
               .arg(QString::number(static_cast<double>(2.0L * view.R), 'g', 6), Degree));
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
  if (Diagrams::Look.Paper && parallax.MedianSample >= 0) {
    const int32_t j = parallax.MedianSample;
    add(0, QCoreApplication::translate("ParallaxDiagram",
                                       " rho = %1 Erdradien (Abstand des Beobachters vom "
                                       "Erdmittelpunkt); Punkt des Medians: %2 Uhr, s = %3%4, "
                                       "z' = %5%6 (Zenitdistanz vom Erdmittelpunkt aus)")
               .arg(QString::number(static_cast<double>(parallax.Rho), 'f', 5),
                    ClockLabel(run, tracks.SampleJD[j]),
                    QString::number(parallax.Separation[j], 'f', 4), Degree,
                    QString::number(parallax.Zenith[j], 'f', 2), Degree));
    // pi and d belong to the run's middle, where every sample's estimate was carried.
    add(0, QCoreApplication::translate(
               "ParallaxDiagram",
               " pi und d gelten für die Mitte des Laufs (%1 Uhr): der Wert jedes Punktes ist "
               "mit der Änderung der Entfernung nach der Theorie dorthin gebracht")
               .arg(ClockLabel(run, tracks.SampleJD[parallax.Last / 2])));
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

// The world positions of the axes: through the geocentric place, or for an
// enlarged figure along the window's bottom and east (left) edge.
long double AxisRow(const TView& view) { return view.Enlarged ? view.CentreDec - view.R : 0.0L; }
long double AxisColumn(const TView& view) { return view.Enlarged ? view.CentreRa + view.R : 0.0L; }

// The rows an enlarged figure's x axis needs below the square (ticks, labels and
// title) and the columns its y axis needs left of it (ticks and labels of
// 1 + 2 + decimals characters), canvas pixels.
int32_t EdgeAxesBelow() { return 2 * PlotFrame::TickLength() + 3 * KernGraf::Kernel.CharHeight; }
int32_t EdgeAxesLeft(const TView& view) {
  return 2 * PlotFrame::TickLength() + (view.Decimals + 4) * KernGraf::Kernel.CharWidth;
}

// What the point labels keep clear of besides the curves: the axis lines with the
// pen in force and the bands of their ticks (an x axis's hang below its row, a y
// axis's stand left of its column), over the window on both axes.
PlotFrame::TCurves AxisMarks(const TView& view) {
  const int32_t L = PlotFrame::TickLength();
  const long double r = view.R, cx = view.CentreRa, cy = view.CentreDec;
  const int32_t left =
      std::min(PlotFrame::WorldToScreenX(cx - r), PlotFrame::WorldToScreenX(cx + r));
  const int32_t right =
      std::max(PlotFrame::WorldToScreenX(cx - r), PlotFrame::WorldToScreenX(cx + r));
  const int32_t top = PlotFrame::WorldToScreenY(cy + r), bottom = PlotFrame::WorldToScreenY(cy - r);
  const int32_t row = PlotFrame::WorldToScreenY(AxisRow(view));
  const int32_t col = PlotFrame::WorldToScreenX(AxisColumn(view));
  PlotFrame::TCurves marks;
  PlotFrame::MoveTo(left, row);
  PlotFrame::AddLineTo(marks, right, row, KernGraf::Black);
  PlotFrame::AddBlock(marks, left, row, right - left + 1, L + 1, KernGraf::Black);
  PlotFrame::MoveTo(col, bottom);
  PlotFrame::AddLineTo(marks, col, top, KernGraf::Black);
  PlotFrame::AddBlock(marks, col - L, top, L + 1, bottom - top + 1, KernGraf::Black);
  return marks;
}

// The factor that carries a sample's sin pi to the run's middle: its distance
// over the middle's, both from the lunar theory (1 where the tables hold none).
long double ToMiddle(const Tracks::TTracks& tracks, int32_t j) {
  const long double middle = tracks.MoonDistance[tracks.Last / 2];
  const long double here = tracks.MoonDistance[j];
  return middle > 0.0L && here > 0.0L ? here / middle : 1.0L;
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
    const long double sinPi = sinS / (rho * sinZ) * ToMiddle(tracks, j);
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
  // The largest of the stored doubles on each axis, exactly as a long double
  // compares them, against the half side 2^k of both.
  double mostRa = 0.0, mostDec = 0.0;
  for (int32_t j = 0; j <= parallax.Last; ++j) {
    mostRa = std::max(mostRa, std::fabs(parallax.Ra[j]));
    mostDec = std::max(mostDec, std::fabs(parallax.Dec[j]));
  }
  return Diagrams::DoublingScale(mostRa, mostDec, 1.0L);
}

TView ParallaxView(const TParallax& parallax) {
  TView view;
  view.Doubling = ParallaxScale(parallax);
  view.R = std::ldexp(1.0L, view.Doubling);
  long double minRa = 0.0L, maxRa = 0.0L, minDec = 0.0L, maxDec = 0.0L;
  for (int32_t j = 0; j <= parallax.Last; ++j) {
    const long double ra = parallax.Ra[j], dec = parallax.Dec[j];
    minRa = j == 0 ? ra : std::min(minRa, ra);
    maxRa = j == 0 ? ra : std::max(maxRa, ra);
    minDec = j == 0 ? dec : std::min(minDec, dec);
    maxDec = j == 0 ? dec : std::max(maxDec, dec);
  }
  const long double half = std::max(maxRa - minRa, maxDec - minDec) * 0.5L;
  if (view.Doubling != 0 || !(half < 0.125L)) return view;
  view.Enlarged = true;
  int32_t k = -1;
  while (k > MinDoubling && half <= 0.8L * std::ldexp(1.0L, k - 1)) --k;
  view.Doubling = k;
  view.R = std::ldexp(1.0L, k);
  const long double tick = 0.2L * view.R;
  view.CentreRa = std::round((minRa + maxRa) * 0.5L / tick) * tick;
  view.CentreDec = std::round((minDec + maxDec) * 0.5L / tick) * tick;
  // The labels at whole ticks: as many decimals as a tenth of the side needs.
  view.Decimals = 1;
  while (view.Decimals < 6) {
    const long double scaled = tick * std::pow(10.0L, view.Decimals);
    if (std::fabs(scaled - std::round(scaled)) < 1e-9L) break;
    ++view.Decimals;
  }
  return view;
}

namespace {

// The texts around the plot: the header's lines, the legend and the boxes of both
// (the texts placed later keep clear of them), the header's bottom and the
// legend's top row.
struct TFrameTexts {
  std::vector<Diagrams::THeaderLine> Header;
  Diagrams::TResidualLegend Legend;
  std::vector<QRect> Boxes;
  int32_t HeaderBottom = 0, LegendTop = 0;
};

TFrameTexts FrameTexts(const Run::TRun& run, const Tracks::TTracks& tracks,
                       const TParallax& parallax, int32_t N) {
  TFrameTexts texts;
  texts.Header = Header(run, tracks, parallax);
  for (const Diagrams::THeaderLine& line : texts.Header)
    texts.HeaderBottom = std::max(texts.HeaderBottom, Diagrams::HeaderBox(line).bottom() + 1);
  texts.Legend = Diagrams::ResidualLegend();
  const std::vector<QRect> legendBoxes = Diagrams::ResidualLegendBoxes(N, texts.Legend);
  texts.LegendTop = N + 1;
  for (const QRect& box : legendBoxes) texts.LegendTop = std::min(texts.LegendTop, box.top());
  for (const Diagrams::THeaderLine& line : texts.Header)
    texts.Boxes.push_back(Diagrams::HeaderBox(line));
  texts.Boxes.insert(texts.Boxes.end(), legendBoxes.cbegin(), legendBoxes.cend());
  return texts;
}

// The plot of the parallax: -r..r degrees on both axes of a square, one degree as
// long in x as in y, the axes crossing at the geocentric place; the samples'
// canvas positions, each converted once, and the marks of the curves from them.
struct TPlot {
  TView View;
  long double R = 1.0L;
  int32_t Half = 0;  // half side of the start's square
  std::vector<int32_t> Xs, Ys;
  // The curves' marks and the texts placed so far (the header's and the legend's
  // first).
  PlotFrame::TOccupancy Occupancy;
};

// Sets the plot frame and makes the marks. Where an arrow or the start's square
// near the square's edge would reach the header or the legend, the square keeps
// that much further from both.
void MakePlot(const Tracks::TTracks& tracks, const TParallax& parallax, const TFrameTexts& texts,
              TPlot& plot) {
  const int32_t M = KernGraf::GetMaxX(), N = KernGraf::GetMaxY();
  plot.View = ParallaxView(parallax);
  plot.R = plot.View.R;
  plot.Half = Diagrams::LineWidth(7);
  plot.Xs.assign(static_cast<std::size_t>(parallax.Last + 1), 0);
  plot.Ys.assign(plot.Xs.size(), 0);
  const auto frame = [&](int32_t inset) {
    Diagrams::TPlotSquare square =
        Diagrams::BandSquare(M, N, texts.HeaderBottom + inset,
                             texts.LegendTop - inset - (plot.View.Enlarged ? EdgeAxesBelow() : 0),
                             KernGraf::Kernel.CharHeight);
    // The y labels of an enlarged figure stand left of the square's edge.
    const int32_t needLeft = plot.View.Enlarged ? EdgeAxesLeft(plot.View) : 0;
    if (square.Left < needLeft) {
      square.Left = needLeft;
      square.Bottom = square.Top + (square.Right - square.Left);
    }
    PlotFrame::SetViewport(square.Left, square.Right, square.Top, square.Bottom);
    // East (alpha' - alpha > 0) to the left, as on the sky and in the track diagram.
    const TView& v = plot.View;
    PlotFrame::SetWorldWindow(v.CentreRa + v.R, v.CentreRa - v.R, v.CentreDec - v.R,
                              v.CentreDec + v.R);
    for (int32_t j = 0; j <= parallax.Last; ++j) {
      plot.Xs[static_cast<std::size_t>(j)] = PlotFrame::WorldToScreenX(parallax.Ra[j]);
      plot.Ys[static_cast<std::size_t>(j)] = PlotFrame::WorldToScreenY(parallax.Dec[j]);
    }
    PlotFrame::SetMarks(plot.Occupancy,
                        ParallaxCurves(tracks, parallax.Last, plot.Xs, plot.Ys, plot.Half));
  };
  plot.Occupancy.Texts = texts.Boxes;
  frame(0);
  const bool meetsText =
      std::any_of(texts.Boxes.cbegin(), texts.Boxes.cend(), [&plot](const QRect& box) {
        return PlotFrame::Meets(plot.Occupancy, box, PlotFrame::TMeet::Marks);
      });
  if (meetsText) frame(Diagrams::LineWidth(12) + KernGraf::Kernel.PenWidth);
}

// Both axes' parts: the lines x first, the texts y first (the y labels, short,
// before the x axis's long title, which then moves off them). The x axis's title
// stands under its right end, unless the figure lies below the axis (a northern
// site: the Moon is shifted south): then above it, so that it stays off the
// figure. Labels and titles keep clear of the curves, the header, the legend and
// each other.
void DrawAxes(const TParallax& parallax, TPlot& plot, PlotFrame::TAxisParts parts) {
  long double decSum = 0.0L;
  for (int32_t j = 0; j <= parallax.Last; ++j) decSum += parallax.Dec[j];
  PlotFrame::TAxisText text;
  text.Occupancy = &plot.Occupancy;
  const TView& v = plot.View;
  text.TitleAbove = !v.Enlarged && decSum < 0.0L;
  text.UsualClearOfTexts = true;
  const long double r = v.R;
  const long double format = 1.0L + v.Decimals / 10.0L;
  const long double xRow = AxisRow(v), yColumn = AxisColumn(v);
  const auto xAxis = [&] {
    PlotFrame::DrawXAxis(QCoreApplication::translate("ParallaxDiagram", "dalpha cos delta in Grad"),
                         KernGraf::Black, KernGraf::Black, v.CentreRa, xRow, v.CentreRa + r,
                         v.CentreRa - r, 0.2L * r, format, parts, text);
  };
  const auto yAxis = [&] {
    PlotFrame::DrawYAxis(QCoreApplication::translate("Diagrams", "ddelta in Grad"), KernGraf::Black,
                         KernGraf::Black, yColumn, v.CentreDec, v.CentreDec - r, v.CentreDec + r,
                         0.2L * r, format, parts, text);
  };
  if (parts == PlotFrame::TAxisParts::Texts) {
    yAxis();
    xAxis();
  } else {
    xAxis();
    yAxis();
  }
}

// The labels of points after the axes' texts: east at the left end of the x axis,
// the start, then each clock time of a sixth full hour once (the first of its
// samples a day apart that finds a place), each in the free place nearest to its
// point, clear of the curves, the axes (which join the occupancy's marks) and
// every text before it; left out where none is free. (The start's clock time a
// day later is not labelled, nor a label that would stand on the start's own.)
void PlacePointLabels(const Run::TRun& run, const Tracks::TTracks& tracks,
                      const TParallax& parallax, TPlot& plot) {
  using KernGraf::Black;
  PlotFrame::TOccupancy& labels = plot.Occupancy;
  PlotFrame::TCurves labelClear = std::move(labels.Marks);
  const PlotFrame::TCurves axisMarks = AxisMarks(plot.View);
  labelClear.insert(labelClear.end(), axisMarks.cbegin(), axisMarks.cend());
  PlotFrame::SetMarks(labels, std::move(labelClear));
  const int32_t gap = Diagrams::LineWidth(4);
  const int32_t reach = 3 * KernGraf::Kernel.CharHeight;
  const int32_t half = plot.Half;
  const int32_t sx = plot.Xs[0], sy = plot.Ys[0];
  PlotFrame::PlacePointLabel(PlotFrame::WorldToScreenX(plot.View.CentreRa + plot.R),
                             PlotFrame::WorldToScreenY(AxisRow(plot.View)), gap, reach,
                             QCoreApplication::translate("Diagrams", "Osten"), Black, labels);
  const QString startClock = ClockLabel(run, tracks.SampleJD[0]);
  PlotFrame::PlacePointLabel(sx, sy, half + gap, half + reach,
                             QCoreApplication::translate("ParallaxDiagram", "Start ") + startClock,
                             Black, labels);
  // The loops of later days repeat the first day's clock times: each stands once,
  // at the first of its samples (a day apart) where a place is free.
  constexpr int32_t SamplesPerDay = 24 * Tracks::SamplesPerHour;
  for (int32_t first = LabelEvery; first < SamplesPerDay && first <= parallax.Last;
       first += LabelEvery)
    for (int32_t j = first; j <= parallax.Last; j += SamplesPerDay) {
      const int32_t x = plot.Xs[static_cast<std::size_t>(j)];
      const int32_t y = plot.Ys[static_cast<std::size_t>(j)];
      if (std::abs(x - sx) < 4 * half && std::abs(y - sy) < 4 * half) continue;
      if (!PlotFrame::PlacePointLabel(x, y, gap, reach, ClockLabel(run, tracks.SampleJD[j]), Black,
                                      labels)
               .isEmpty())
        break;
    }
}

// Draws the parallax diagram through the kernel (ParallaxPage records it).
void DrawParallax(const Run::TRun& run, const Tracks::TTracks& tracks, const TParallax& parallax) {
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
  // Texts at their points as the layout's boxes have them (left, bottom), whatever
  // the picture drawn before left in force (a worksheet's page number, say).
  SetTextJustify(0, 0);

  TFrameTexts texts = FrameTexts(run, tracks, parallax, N);
  TPlot plot;
  MakePlot(tracks, parallax, texts, plot);
  ParallaxPlanning::AddSecondSite(run, tracks, plot.R, plot.Occupancy);  // "Ort B:" only
  ParallaxPlanning::DrawKey(plot.Occupancy);
  DrawAxes(parallax, plot, PlotFrame::TAxisParts::Lines);
  PlotFrame::DrawCurves(plot.Occupancy.Marks);
  // The axes' labels and titles first (a tick's label is never left out), then
  // the labels of points, the header and the legend.
  DrawAxes(parallax, plot, PlotFrame::TAxisParts::Texts);
  PlacePointLabels(run, tracks, parallax, plot);
  SetTextJustify(0, 0);  // the second site's key leaves its own
  for (const Diagrams::THeaderLine& line : texts.Header)
    OutTextXY(line.X, line.Row * KernGraf::Kernel.CharHeight, line.Text, Black);
  Diagrams::DrawResidualLegend(N, texts.Legend);
}

}  // namespace

Page::TPage ParallaxPage(const Run::TRun& run, const Tracks::TTracks& tracks,
                         const TParallax& parallax) {
  return Page::Record([&] { DrawParallax(run, tracks, parallax); });
}

}  // namespace ParallaxDiagram
