// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the parallax diagram: the parallax of every sample against the tables
// (also across 0 h), the horizontal parallax and distance it gives against the
// lunar theory's own distance and ERFA's, the scale and the square, the picture
// (samples in the frame, equal scales, the start mark), and the projector's look:
// thicker lines and dots, a day colour of 3:1 that stays lighter than the night
// colour, larger texts, and the screen's look untouched by it; the place a point's
// label takes among random curves and texts.
#include "canvas_setup.h"
#include "diagramparts.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "marks_oracle.h"
#include "mathe.h"
#include "moon.h"
#include "parallaxdiagram.h"
#include "parameterfile.h"
#include "plotframe.h"
#include "run.h"
#include "run_setup.h"
#include "tracks.h"
#include "uhr.h"
#include "zeitzone.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#ifndef MP_NO_ORACLES
#include <erfa.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using TCase = TestRun::TRunCase;

// North and south, the equator and the pole, a run across 0 h of right ascension,
// the shortest and the longest span.
const TCase Cases[] = {
    {"40N 14.1.2026 18.00 24 h", 40.0L, 14, 1, 2026, 18.00L, 24},
    {"35S 5.3.2015 20.00 24 h", -35.0L, 5, 3, 2015, 20.00L, 24},
    {"0 1.7.2022 6.00 30 h", 0.0L, 1, 7, 2022, 6.00L, 30},
    {"90N 5.3.2015 20.00 48 h", 90.0L, 5, 3, 2015, 20.00L, 48},
    {"50N 19.3.2026 0.00 24 h (across 0 h)", 50.0L, 19, 3, 2026, 0.00L, 24},
    {"50N 5.3.2015 20.00 1 h", 50.0L, 5, 3, 2015, 20.00L, 1},
    {"50N 5.3.2015 20.00 120 h", 50.0L, 5, 3, 2015, 20.00L, 120},
};

void StartCase(const TCase& c, bool projector = false) {
  Parameter::TRunValues values = TestRun::Values(c);
  values.Site.Projector = projector;
  TestRun::Start(values);
  TestRun::Compute();
}

// WCAG relative luminance of an sRGB colour, and the contrast of two.
double Luminance(QRgb c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ParallaxTest : public ::testing::Test {
 protected:
  QImage Canvas{1920, 1080, QImage::Format_RGB32};

  void SetUp() override { TestCanvas::Attach(Canvas, 3); }
  void TearDown() override { KernGraf::AttachCanvas(nullptr); }

  void Draw() {
    TestRun::DrawParallaxDiagram(Program::State.CurrentRun, Program::State.CurrentTracks,
                                 Program::State.CurrentParallax);
  }

  // Pixels of the canvas in a colour.
  int64_t Count(QRgb colour) const {
    int64_t n = 0;
    for (int y = 0; y < Canvas.height(); ++y)
      for (int x = 0; x < Canvas.width(); ++x) n += Canvas.pixel(x, y) == colour;
    return n;
  }
};

// The parallax of each sample is the difference of the two tracks, the right
// ascension's taken the short way round and scaled by cos delta; the run across
// 0 h has no jump.
// The sense in which the parallax runs round its figure (the manual says what sets
// it): with east to the right, counterclockwise while the Moon stands north of
// the celestial equator and clockwise south of it, in either hemisphere. The
// signed area of the first day's figure gives the sense.
TEST(ParallaxSense, TheMoonsDeclinationSetsItNotTheObserversHemisphere) {
  const struct {
    TCase Run;
    bool Counterclockwise;
  } cases[] = {
      {{"50N, Moon at +28 deg (loop.txt)", 50.0L, 7, 2, 2025, 20.00L, 24}, true},
      {{"34S, Moon at +18 deg", -33.87L, 15, 1, 2025, 20.00L, 24}, true},
      {{"50N, Moon at -26 deg", 50.0L, 20, 2, 2025, 20.00L, 24}, false},
      {{"34S, Moon at -26 deg", -33.87L, 20, 2, 2025, 20.00L, 24}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Run.Name);
    StartCase(c.Run);
    const ParallaxDiagram::TParallax& p = Program::State.CurrentParallax;
    const double dec = Program::State.CurrentTracks.TrackDec[0][0];
    EXPECT_EQ(dec > 0.0, c.Counterclockwise) << "the case's declination: " << dec;
    double area = 0.0;
    for (int32_t j = 0; j < 96 && j < p.Last; ++j)
      area += p.Ra[j] * p.Dec[j + 1] - p.Ra[j + 1] * p.Dec[j];
    EXPECT_EQ(area > 0.0, c.Counterclockwise) << "signed area " << area;
  }
}

TEST_F(ParallaxTest, EverySampleIsTheTopocentricMinusTheGeocentricPlace) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    StartCase(c);
    const ParallaxDiagram::TParallax p =
        ParallaxDiagram::ComputeParallax(Program::State.CurrentRun, Program::State.CurrentTracks);
    const Tracks::TTracks& t = Program::State.CurrentTracks;
    ASSERT_EQ(p.Last, 4 * c.Hours);
    for (int32_t j = 0; j <= p.Last; ++j) {
      double da = t.TrackRa[1][j] - t.TrackRa[0][j];
      if (da > 12.0) da -= 24.0;
      if (da < -12.0) da += 24.0;
      const double dec = 0.5 * (t.TrackDec[0][j] + t.TrackDec[1][j]) * M_PI / 180.0;
      EXPECT_NEAR(p.Ra[j], da * 15.0 * std::cos(dec), 1e-9) << "sample " << j;
      EXPECT_NEAR(p.Dec[j], t.TrackDec[1][j] - t.TrackDec[0][j], 1e-12) << "sample " << j;
      // The whole displacement never exceeds the largest horizontal parallax.
      EXPECT_LT(std::hypot(p.Ra[j], p.Dec[j]), 1.03) << "sample " << j;
    }
  }
}

// sin pi from the samples against the lunar theory's own distance at the run's
// middle (the distance changes by about 1 % a day), and the distance in km from it.
TEST_F(ParallaxTest, TheHorizontalParallaxGivesTheTheorysDistance) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    StartCase(c);
    const ParallaxDiagram::TParallax p =
        ParallaxDiagram::ComputeParallax(Program::State.CurrentRun, Program::State.CurrentTracks);
    const long double middle = Program::State.CurrentTracks.SampleJD[p.Last / 2];
    long double lon = 0.0L, lat = 0.0L, radii = 0.0L;
    Moon::MoonPosition((middle - 2451545.0L) / 36525.0L, lon, lat, radii);
    EXPECT_GT(p.Used, 0);
    EXPECT_NEAR(static_cast<double>(p.DistanceRadii), static_cast<double>(radii),
                0.012 * static_cast<double>(radii));
    EXPECT_NEAR(static_cast<double>(p.DistanceKm),
                static_cast<double>(p.DistanceRadii * ParallaxDiagram::EquatorialRadiusKm), 1e-6);
    EXPECT_NEAR(static_cast<double>(std::sin(p.ParallaxDegrees * Mathe::DegToRad)),
                static_cast<double>(p.SinParallax), 1e-15);
  }
}

// sin pi is the median of sin s / (rho sin z'), each carried to the run's middle by
// the lunar theory's distance (d_j / d_middle), over the samples with the Moon above
// the horizon whose sin z' is above MinSinZenith (s the angle between the two
// places, z' the topocentric zenith distance from the geocentric zenith, as the
// parallax records it), the mean of the two middle values for an even count; here
// s recomputed from the tables with the vectors' cross product.
TEST_F(ParallaxTest, TheHorizontalParallaxIsTheMedianOfTheSamplesEstimates) {
  int32_t evenCounts = 0;
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    StartCase(c);
    const ParallaxDiagram::TParallax p =
        ParallaxDiagram::ComputeParallax(Program::State.CurrentRun, Program::State.CurrentTracks);
    const Tracks::TTracks& t = Program::State.CurrentTracks;
    const Run::TRun& run = Program::State.CurrentRun;
    const double rho =
        std::hypot(static_cast<double>(run.RhoSinPhi), static_cast<double>(run.RhoCosPhi));
    const auto unit = [](double raHours, double decDegrees) {
      const double a = raHours * 15.0 * M_PI / 180.0, d = decDegrees * M_PI / 180.0;
      return std::vector<double>{std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
    };
    std::vector<double> estimates;
    for (int32_t j = 0; j <= p.Last; ++j) {
      const double sinZ = std::sin(p.Zenith[j] * M_PI / 180.0);
      if (!(t.MoonAltitude[j] > 0.0)) continue;
      if (!(sinZ > static_cast<double>(ParallaxDiagram::MinSinZenith))) continue;
      const std::vector<double> g = unit(t.TrackRa[0][j], t.TrackDec[0][j]);
      const std::vector<double> o = unit(t.TrackRa[1][j], t.TrackDec[1][j]);
      const double sinS = std::sqrt(std::pow(g[1] * o[2] - g[2] * o[1], 2) +
                                    std::pow(g[2] * o[0] - g[0] * o[2], 2) +
                                    std::pow(g[0] * o[1] - g[1] * o[0], 2));
      // Carried to the run's middle with the theory's change of distance.
      estimates.push_back(sinS / (rho * sinZ) * (t.MoonDistance[j] / t.MoonDistance[p.Last / 2]));
    }
    if (estimates.size() < 2) continue;  // the best sample alone: another rule
    std::sort(estimates.begin(), estimates.end());
    const std::size_t n = estimates.size();
    const double median =
        n % 2 == 1 ? estimates[n / 2] : 0.5 * (estimates[n / 2 - 1] + estimates[n / 2]);
    evenCounts += n % 2 == 0 ? 1 : 0;
    EXPECT_EQ(p.Used, static_cast<int32_t>(n));
    // The separation from doubles of the tables: about 1e-12 of sin pi.
    EXPECT_NEAR(static_cast<double>(p.SinParallax), median, 1e-12 * median);
  }
  EXPECT_GT(evenCounts, 0) << "no case with an even count of samples";
}

#ifndef MP_NO_ORACLES
// Sites of the distance's cases: latitude, longitude (degrees east) and zone.
struct TSiteCase {
  const char* Name;
  long double Latitude, Longitude;
  const char* Zone;  // nullptr: MEZ
  int32_t Day, Month, Year;
  long double Clock;
  int32_t Hours;
};

// Mid-latitudes north and south (where the geodetic altitude taken for the
// zenith distance from the Earth's centre errs by up to 0.3 %), the equator, and
// the foreign sites of the worksheets.
const TSiteCase DistanceCases[] = {
    {"40N 8E 14.1.2026 18.00 24 h", 40.0L, 8.0L, nullptr, 14, 1, 2026, 18.00L, 24},
    {"35S 8E 5.3.2015 20.00 24 h", -35.0L, 8.0L, nullptr, 5, 3, 2015, 20.00L, 24},
    {"0 8E 1.7.2022 6.00 30 h", 0.0L, 8.0L, nullptr, 1, 7, 2022, 6.00L, 30},
    {"Sydney 14.1.2026 18.00 24 h", -33.87L, 151.21L, "Australia/Sydney", 14, 1, 2026, 18.00L, 24},
    {"Sydney 5.6.2025 20.00 24 h", -33.87L, 151.21L, "Australia/Sydney", 5, 6, 2025, 20.00L, 24},
    {"Tokyo 8.2.2025 20.00 24 h", 35.68L, 139.69L, "Asia/Tokyo", 8, 2, 2025, 20.00L, 24},
    {"New York 15.1.2025 19.00 24 h", 40.71L, -74.01L, "America/New_York", 15, 1, 2025, 19.00L, 24},
    {"60N 8E 20.9.2024 22.00 12 h", 60.0L, 8.0L, nullptr, 20, 9, 2024, 22.00L, 12},
    {"50S 8E 3.11.2023 4.00 24 h", -50.0L, 8.0L, nullptr, 3, 11, 2023, 4.00L, 24},
};

void StartSite(const TSiteCase& c) {
  Parameter::TRunValues values =
      TestRun::Values(c.Latitude, c.Day, c.Month, c.Year, c.Clock, c.Hours);
  values.Site.HasLongitude = true;
  values.Site.Longitude = c.Longitude;
  if (c.Zone != nullptr) {
    QString error;
    ASSERT_TRUE(Zeitzone::ParseZone(QString::fromLatin1(c.Zone), values.Site.Zone, error));
    values.Site.HasZone = true;
  }
  TestRun::Start(values);
  TestRun::Compute();
}

// ERFA's geocentric distance of the Moon, km, at a Julian date (UT taken as TT:
// a minute's difference moves the distance by about 0.0002 %).
double ErfaDistanceKm(double jd) {
  double pv[2][3];
  eraMoon98(jd, 0.0, pv);
  return std::sqrt(pv[0][0] * pv[0][0] + pv[0][1] * pv[0][1] + pv[0][2] * pv[0][2]) *
         149597870.7;  // au in km
}

// The distance against ERFA's lunar theory (eraMoon98) at the run's middle, for
// every case, also where the visible hours lie far off the middle: within 0.05 %
// (the abridged theory against ERFA's and the estimate from the samples; the
// zenith distance from the geodetic vertical instead of the Earth's centre errs
// by 0.1 % to 0.3 %, a median over samples below the horizon or near the zenith by
// more, and a median not carried to the middle by up to 0.4 % in a day).
TEST_F(ParallaxTest, TheDistanceAgreesWithErfaAtTheMiddleOfTheRun) {
  for (const TSiteCase& c : DistanceCases) {
    SCOPED_TRACE(c.Name);
    StartSite(c);
    const ParallaxDiagram::TParallax& p = Program::State.CurrentParallax;
    ASSERT_GT(p.Used, 0);
    const double km = ErfaDistanceKm(Program::State.CurrentTracks.SampleJD[p.Last / 2]);
    EXPECT_NEAR(static_cast<double>(p.DistanceKm), km, 0.0005 * km);
  }
}

// The zenith distance z' of every sample is the angle at the observer between the
// Moon and the geocentric zenith: checked by the triangle of the Earth's centre,
// the observer and the Moon with ERFA's distance d (Earth radii) as
// sin s = rho sin z' / d, sample by sample within 0.12 % (the lunar theories'
// difference); the geodetic vertical misses by up to 0.19 degrees, 0.3 % at
// z' = 60 degrees. And z' within 0.2 degrees of 90 degrees less the altitude.
TEST_F(ParallaxTest, TheZenithDistanceIsTakenFromTheEarthsCentre) {
  for (const TSiteCase& c : DistanceCases) {
    SCOPED_TRACE(c.Name);
    StartSite(c);
    const ParallaxDiagram::TParallax& p = Program::State.CurrentParallax;
    const Tracks::TTracks& t = Program::State.CurrentTracks;
    for (int32_t j = 0; j <= p.Last; ++j) {
      const double z = p.Zenith[j] * M_PI / 180.0;
      EXPECT_NEAR(p.Zenith[j], 90.0 - t.MoonAltitude[j] * 180.0 / M_PI, 0.2) << "sample " << j;
      if (std::sin(z) < 0.5) continue;
      const double d = ErfaDistanceKm(t.SampleJD[j]) / 6378.14;
      const double expected = static_cast<double>(p.Rho) * std::sin(z) / d;
      EXPECT_NEAR(std::sin(p.Separation[j] * M_PI / 180.0), expected, 0.0012 * expected)
          << "sample " << j;
    }
  }
}
#endif

// The median is taken over the samples an observer could use: the Moon above the
// horizon and sin z' above the least; exactly those count (Used), and pi is
// the median of their estimates carried to the run's middle. The distance is R / sin pi (R / pi in
// radians would be 0.005 % too far: told apart here at 1e-12).
TEST_F(ParallaxTest, TheMedianIsOverTheSamplesAboveTheHorizonAndTheDistanceIsRoverSinPi) {
  const TCase cases[] = {Cases[0], Cases[1], Cases[2], Cases[6]};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    StartCase(c);
    const ParallaxDiagram::TParallax& p = Program::State.CurrentParallax;
    const Tracks::TTracks& t = Program::State.CurrentTracks;
    std::vector<double> used;
    int32_t below = 0;
    for (int32_t j = 0; j <= p.Last; ++j) {
      below += t.MoonAltitude[j] <= 0.0;
      const double sinZ = std::sin(p.Zenith[j] * M_PI / 180.0);
      if (t.MoonAltitude[j] > 0.0 && sinZ > 0.5)
        used.push_back(std::sin(p.Separation[j] * M_PI / 180.0) /
                       (static_cast<double>(p.Rho) * sinZ) *
                       (t.MoonDistance[j] / t.MoonDistance[p.Last / 2]));
    }
    ASSERT_GT(below, 0) << "the case shows nothing unless the Moon sets";
    ASSERT_FALSE(used.empty());
    EXPECT_EQ(p.Used, static_cast<int32_t>(used.size()));
    std::sort(used.begin(), used.end());
    const std::size_t n = used.size();
    const double median = n % 2 == 1 ? used[n / 2] : 0.5 * (used[n / 2 - 1] + used[n / 2]);
    EXPECT_NEAR(static_cast<double>(p.SinParallax), median, 1e-12 * median);
    const long double sinPi = std::sin(p.ParallaxDegrees * Mathe::DegToRad);
    EXPECT_NEAR(static_cast<double>(p.DistanceRadii * sinPi), 1.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(p.DistanceKm / (p.DistanceRadii * 6378.14L)), 1.0, 1e-12);
  }
}

// The Moon never above the horizon (the south pole, the Moon north of the equator): no sample
// to measure, no distance.
TEST_F(ParallaxTest, NoSampleAboveTheHorizonGivesNoDistance) {
  StartCase({"90S 5.3.2015 20.00 6 h", -90.0L, 5, 3, 2015, 20.00L, 6});
  const ParallaxDiagram::TParallax& p = Program::State.CurrentParallax;
  for (int32_t j = 0; j <= p.Last; ++j)
    ASSERT_LE(Program::State.CurrentTracks.MoonAltitude[j], 0.0);
  EXPECT_EQ(p.Used, 0);
  EXPECT_EQ(p.DistanceKm, 0.0L);
}

// The scale is +-1 degree unless a value does not fit, then doubled as often as
// needed; and never larger than that.
TEST_F(ParallaxTest, TheScaleHoldsEverySampleAndGrowsOnlyByDoubling) {
  ParallaxDiagram::TParallax p;
  p.Last = 2;
  p.Ra[0] = p.Dec[0] = 0.0;
  p.Ra[1] = 0.5;
  p.Dec[1] = -0.9;
  p.Ra[2] = -1.0;
  p.Dec[2] = 0.2;
  EXPECT_EQ(ParallaxDiagram::ParallaxScale(p), 0);
  p.Dec[1] = -1.01;
  EXPECT_EQ(ParallaxDiagram::ParallaxScale(p), 1);
  p.Ra[2] = -4.5;
  EXPECT_EQ(ParallaxDiagram::ParallaxScale(p), 3);
  for (const TCase& c : Cases) {
    StartCase(c);
    p = ParallaxDiagram::ComputeParallax(Program::State.CurrentRun, Program::State.CurrentTracks);
    EXPECT_EQ(ParallaxDiagram::ParallaxScale(p), 0) << c.Name;
  }
}

// Drawn: the square holds every sample, one degree is as long across as up, the
// start square stands around sample 0, and a second drawing is the same picture.
TEST_F(ParallaxTest, TheDiagramHoldsEverySampleOnEqualScalesWithTheStartMarked) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    StartCase(c);
    Draw();
    const ParallaxDiagram::TParallax& p = Program::State.CurrentParallax;
    // East (a positive difference in right ascension) to the left, as on the sky.
    const int32_t left = PlotFrame::WorldToScreenX(1.0L), right = PlotFrame::WorldToScreenX(-1.0L);
    const int32_t top = PlotFrame::WorldToScreenY(1.0L), bottom = PlotFrame::WorldToScreenY(-1.0L);
    EXPECT_NEAR(right - left, bottom - top, 1) << "equal scales";
    EXPECT_GT(right - left, 400);
    for (int32_t j = 0; j <= p.Last; ++j) {
      const int32_t x = PlotFrame::WorldToScreenX(p.Ra[j]), y = PlotFrame::WorldToScreenY(p.Dec[j]);
      EXPECT_TRUE(x >= left && x <= right && y >= top && y <= bottom) << "sample " << j;
    }
    // The start square: black corners seven pixels from sample 0.
    const int32_t sx = PlotFrame::WorldToScreenX(p.Ra[0]), sy = PlotFrame::WorldToScreenY(p.Dec[0]);
    for (const int dx : {-7, 7})
      for (const int dy : {-7, 7})
        EXPECT_EQ(Canvas.pixel(sx + dx, sy + dy), KernGraf::Kernel.Palette[KernGraf::Black])
            << dx << "," << dy;
    const QImage first = Canvas.copy();
    Draw();
    EXPECT_TRUE(Canvas == first) << "drawn again: the same picture";
  }
}

// Near the poles the figure is small: the diagram shows it enlarged, by halving the
// usual window as often as the figure still fills it well, centred on it, with
// every sample inside and the header saying so; elsewhere the usual window.
TEST_F(ParallaxTest, ASmallFigureNearThePoleIsEnlarged) {
  const TCase cases[] = {{"89S 5.3.2015 20.00 120 h", -89.0L, 5, 3, 2015, 20.00L, 120},
                         {"88N 7.2.2025 20.00 24 h", 88.0L, 7, 2, 2025, 20.00L, 24},
                         Cases[0],
                         Cases[1]};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    StartCase(c);
    const ParallaxDiagram::TParallax& p = Program::State.CurrentParallax;
    const ParallaxDiagram::TView view = ParallaxDiagram::ParallaxView(p);
    const bool polar = std::fabs(c.Latitude) > 80.0L;
    EXPECT_EQ(view.Enlarged, polar);
    double spread = 0.0;
    for (int32_t j = 0; j <= p.Last; ++j) {
      EXPECT_LE(std::fabs(p.Ra[j] - view.CentreRa), view.R) << j;
      EXPECT_LE(std::fabs(p.Dec[j] - view.CentreDec), view.R) << j;
      spread = std::max({spread, std::fabs(p.Ra[j] - p.Ra[0]), std::fabs(p.Dec[j] - p.Dec[0])});
    }
    if (!polar) continue;
    EXPECT_LT(view.Doubling, 0);
    EXPECT_GT(spread, 0.4 * static_cast<double>(view.R)) << "the figure fills the window";
    Draw();
    for (int32_t j = 0; j <= p.Last; ++j) {
      const int32_t x = PlotFrame::WorldToScreenX(p.Ra[j]), y = PlotFrame::WorldToScreenY(p.Dec[j]);
      EXPECT_TRUE(Canvas.rect().contains(x, y)) << "sample " << j;
    }
  }
}

// A span the tables cannot hold is refused before anything is drawn.
TEST_F(ParallaxTest, ASpanOutsideTheTablesIsRefusedBeforeDrawing) {
  StartCase(Cases[0]);
  Program::State.CurrentRun.Input.Hours = 121;
  KernGraf::ClearDevice();
  const QImage before = Canvas.copy();
  EXPECT_THROW(Draw(), KernGraf::TPlatformError);
  EXPECT_TRUE(Canvas == before);
}

// The projector: the day colour 3:1 against white and clearly lighter than the
// night colour, read from the picture; dots twice as large; texts 1.5 times as
// high; afterwards font, pen width and the screen's look as before.
TEST_F(ParallaxTest, TheProjectorDrawsThickerDarkerLargerAndLeavesTheScreenLookAlone) {
  const TCase& c = Cases[0];
  StartCase(c);
  TestRun::DrawTrack();
  const QImage screenTrack = Canvas.copy();
  Draw();
  const QImage screenParallax = Canvas.copy();
  const int32_t charHeight = KernGraf::Kernel.CharHeight;

  StartCase(c, true);
  TestRun::DrawTrack();
  const QImage projectorTrack = Canvas.copy();
  EXPECT_EQ(KernGraf::Kernel.PenWidth, 3) << "the pen width is put back";
  EXPECT_EQ(KernGraf::Kernel.CharHeight, charHeight) << "the font is put back";
  EXPECT_EQ(KernGraf::CurrentFont().Size, 10);
  EXPECT_FALSE(Diagrams::Look.Projector);
  Draw();
  const QImage projectorParallax = Canvas.copy();

  // The day colour: the grey of the topocentric track by day, in the picture.
  const QRgb white = KernGraf::Kernel.Palette[KernGraf::White];
  const QRgb night = KernGraf::Kernel.Palette[KernGraf::Red];
  const QRgb screenDay = KernGraf::Kernel.Palette[KernGraf::LightGray];
  const QRgb projectorDay = qRgb(140, 140, 140);
  Canvas = projectorParallax;
  EXPECT_GT(Count(projectorDay), 500) << "the day track in the darker grey";
  EXPECT_EQ(Count(screenDay), 0) << "no light grey left";
  EXPECT_GT(Count(night), 200) << "the night in the track diagram's red";
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[KernGraf::LightRed]), 0) << "no light red (2.1:1) left";
  EXPECT_LT(Contrast(screenDay, white), 3.0) << "the screen's grey is too light for a wall";
  EXPECT_GE(Contrast(projectorDay, white), 3.0);
  EXPECT_GT(Luminance(projectorDay), 2.0 * Luminance(night)) << "lighter than the night red";
  EXPECT_GE(Contrast(night, white), 3.0);

  // The full-hour dots: 10 x 10 blue squares on the geocentric track (5 x 5 on the
  // screen), found as the largest square of blue.
  const auto largestBlueSquare = [](const QImage& image) {
    const QRgb blue = KernGraf::Kernel.Palette[KernGraf::Blue];
    int best = 0;
    for (int y = 150; y < image.height() - 250; ++y)
      for (int x = 60; x < image.width() - 200; ++x) {
        if (image.pixel(x, y) != blue) continue;
        int side = 1;
        while (side < 20) {
          bool all = true;
          for (int k = 0; k <= side && all; ++k)
            all = image.pixel(x + side, y + k) == blue && image.pixel(x + k, y + side) == blue;
          if (!all) break;
          ++side;
        }
        best = std::max(best, side);
      }
    return best;
  };
  EXPECT_EQ(largestBlueSquare(screenTrack), 5);
  EXPECT_EQ(largestBlueSquare(projectorTrack), 10);

  // Texts: the header's ink reaches 1.5 times as far down (its rows are counted
  // in character heights).
  const auto lowestInkRowOfFirstLine = [](const QImage& image) {
    int lowest = -1;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 400; ++x)
        if (image.pixel(x, y) == KernGraf::Kernel.Palette[KernGraf::Black]) lowest = y;
    return lowest;
  };
  const double ratio = static_cast<double>(lowestInkRowOfFirstLine(projectorParallax)) /
                       lowestInkRowOfFirstLine(screenParallax);
  EXPECT_GT(ratio, 1.3);
  EXPECT_LT(ratio, 1.7);

  // Without the projector again: the same pictures as before it.
  StartCase(c);
  TestRun::DrawTrack();
  EXPECT_TRUE(Canvas == screenTrack);
  Draw();
  EXPECT_TRUE(Canvas == screenParallax);
}

// A point's label among random strokes and dots and random texts placed before:
// the box it takes lies inside the canvas, within gap..reach pixels of the point,
// clear of every mark (as the scan over all of them judges) and of every
// text before it, and is noted as taken; it is the nearest such box of those it
// is tried in, and is left out only when none is free; with nothing around it the label stands
// right of the point, centred on it, gap pixels away; where the marks cover
// everything within reach it is left out and nothing is drawn.
TEST_F(ParallaxTest, APointsLabelTakesAFreePlaceNearItOrNone) {
  const QString label = QStringLiteral("14:00");
  const int32_t w = KernGraf::TextWidth(label), h = KernGraf::Kernel.CharHeight;
  const int32_t gap = 4, reach = 45;
  // The clear distance between the point's pixel and a box.
  const auto clearDistance = [](int32_t x, int32_t y, const QRect& b) {
    const int32_t dx = std::max({0, b.left() - (x + 1), x - (b.right() + 1)});
    const int32_t dy = std::max({0, b.top() - (y + 1), y - (b.bottom() + 1)});
    return std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  };

  {  // Nothing around: right of the point, centred, gap pixels away.
    PlotFrame::TOccupancy occupancy;
    const QRect box =
        PlotFrame::PlacePointLabel(500, 300, gap, reach, label, KernGraf::Black, occupancy);
    EXPECT_EQ(box, QRect(500 + 1 + gap, 300 - h / 2, w, h));
  }
  {  // Covered all round: left out, the canvas untouched, nothing taken.
    PlotFrame::TCurves curves;
    PlotFrame::AddBlock(curves, 300, 150, 400, 300, KernGraf::Red);
    PlotFrame::TOccupancy occupancy = PlotFrame::Occupancy(curves);
    const QImage before = Canvas.copy();
    EXPECT_TRUE(PlotFrame::PlacePointLabel(500, 300, gap, reach, label, KernGraf::Black, occupancy)
                    .isEmpty());
    EXPECT_TRUE(Canvas == before);
    EXPECT_TRUE(occupancy.Texts.empty());
  }

  std::mt19937 random(20260);
  int32_t placed = 0;
  for (int32_t trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    const int32_t x = 40 + static_cast<int32_t>(random() % 1840);
    const int32_t y = 20 + static_cast<int32_t>(random() % 1040);
    // Strokes of a 15-minute piece of a loop and dots, 1 to 6 pixels wide, and a
    // few texts, all around the point.
    PlotFrame::TCurves curves;
    const auto near = [&](int32_t spread) {
      return static_cast<int32_t>(random() % static_cast<uint32_t>(2 * spread + 1)) - spread;
    };
    const int32_t count = static_cast<int32_t>(random() % 40);
    for (int32_t k = 0; k < count; ++k) {
      if (random() % 3 == 0) {
        const int32_t side = 3 + static_cast<int32_t>(random() % 8);
        PlotFrame::AddBlock(curves, x + near(70), y + near(60), side, side, KernGraf::Red);
      } else {
        Uhr::SetPenWidth(1 + static_cast<int32_t>(random() % 6));
        PlotFrame::MoveTo(x + near(70), y + near(60));
        PlotFrame::AddLineTo(curves, PlotFrame::Mapping.CurrentX + near(12),
                             PlotFrame::Mapping.CurrentY + near(12), KernGraf::LightGray);
      }
    }
    Uhr::SetPenWidth(3);
    std::vector<QRect> texts;
    const int32_t textCount = static_cast<int32_t>(random() % 4);
    for (int32_t k = 0; k < textCount; ++k)
      texts.emplace_back(x + near(80), y + near(60), 8 + static_cast<int32_t>(random() % 60), h);
    PlotFrame::TOccupancy occupancy = PlotFrame::Occupancy(curves, texts);
    const std::vector<QRect>& taken = occupancy.Texts;
    // The nearest free box of the family the label is tried in (every second pixel
    // of clear distance from gap, in eight directions, a side's box centred on the
    // point or flush with it), counted here on its own.
    double nearestFree = -1.0;
    for (int32_t d = gap; d <= reach; d += 2) {
      const int32_t xs[] = {x + 1 + d, x - w / 2, x + 1, x - w, x - w - d};
      const int32_t ys[] = {y - h - d, y - h / 2, y - h, y + 1, y + 1 + d};
      for (const int32_t l : xs)
        for (const int32_t t : ys) {
          // Right or left of the point, or above or below it (else it would cover it).
          const bool outX = l == xs[0] || l == xs[4], outY = t == ys[0] || t == ys[4];
          if (!outX && !outY) continue;
          const QRect b(l, t, w, h);
          const double distance = clearDistance(x, y, b);
          if (distance > reach || !QRect(0, 0, Canvas.width(), Canvas.height()).contains(b) ||
              MarksOracle::ScanMeets(curves, b) ||
              std::any_of(texts.cbegin(), texts.cend(),
                          [&b](const QRect& other) { return other.intersects(b); }))
            continue;
          if (nearestFree < 0.0 || distance < nearestFree) nearestFree = distance;
        }
    }
    const QRect box =
        PlotFrame::PlacePointLabel(x, y, gap, reach, label, KernGraf::Black, occupancy);
    if (box.isEmpty()) {
      EXPECT_LT(nearestFree, 0.0) << "left out although a box was free";
      EXPECT_EQ(taken.size(), texts.size());
      continue;
    }
    EXPECT_DOUBLE_EQ(clearDistance(x, y, box), nearestFree) << "not the nearest free box";
    ++placed;
    EXPECT_EQ(box.size(), QSize(w, h));
    EXPECT_TRUE(QRect(0, 0, Canvas.width(), Canvas.height()).contains(box));
    const double distance = clearDistance(x, y, box);
    EXPECT_GE(distance, gap);
    EXPECT_LE(distance, reach);
    EXPECT_FALSE(MarksOracle::ScanMeets(curves, box));
    for (const QRect& other : texts) EXPECT_FALSE(other.intersects(box));
    ASSERT_EQ(taken.size(), texts.size() + 1);
    EXPECT_EQ(taken.back(), box);
  }
  // Most labels find a place among so few marks.
  EXPECT_GT(placed, 300);
}

}  // namespace
