// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// LimbFit on drawn discs: an overexposed Moon whose lit part is the disc less a
// second disc (the night side: a crescent or a gibbous Moon), blurred, with sky,
// earthshine, glare and noise; the centre must come out where the disc was put.
#include "limbfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

struct TDisc {
  const char* Name;
  double X, Y, R;             // the Moon's centre and radius, pixels
  double ShadowDx, ShadowDy;  // the night side: a disc of radius R this far from the centre
                              // (0, 0: none, a full Moon)
  double Glare;               // halo at the limb, units of saturation
  double Star;                // a saturated star this far outside the limb (pixels), 0 none
  int Width, Height;
  bool SomeLeftOut;  // edge points off the limb that the fit must leave out
};

// 4x4 samples a pixel of the lit disc at 30 times saturation, a three-pixel blur
// approximated by the samples' spread, clipped at 1.
Photo::TGrey Draw(const TDisc& d) {
  Photo::TGrey g;
  g.Width = d.Width;
  g.Height = d.Height;
  g.Pixels.assign(static_cast<size_t>(d.Width) * d.Height, 0.0F);
  std::mt19937 random(7);
  std::normal_distribution<float> noise(0.0F, 0.01F);
  const bool shadow = d.ShadowDx != 0.0 || d.ShadowDy != 0.0;
  for (int y = 0; y < d.Height; ++y)
    for (int x = 0; x < d.Width; ++x) {
      const double r = std::hypot(x - d.X, y - d.Y);
      double value = 0.05 + d.Glare * std::pow(d.R / std::max(r, d.R), 3);
      if (r < d.R + 4.0) {
        double lit = 0.0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            const double px = x - 0.375 + 0.25 * sx, py = y - 0.375 + 0.25 * sy;
            const bool onDisc = std::hypot(px - d.X, py - d.Y) < d.R;
            const bool dark =
                shadow && std::hypot(px - d.X - d.ShadowDx, py - d.Y - d.ShadowDy) < d.R;
            lit += onDisc ? (dark ? 0.03 : 30.0) : 0.0;
          }
        value += lit / 16.0;
      }
      if (d.Star > 0.0) {
        const double sx = d.X + d.R + d.Star, sy = d.Y;
        value += 3.0 * std::exp(-0.5 * (std::pow(x - sx, 2) + std::pow(y - sy, 2)) / 1.5);
      }
      g.Pixels[static_cast<size_t>(y) * d.Width + x] =
          std::clamp(static_cast<float>(value) + noise(random), 0.0F, 1.0F);
    }
  return g;
}

const TDisc Found[] = {
    {"full", 400.3, 300.7, 120.0, 0, 0, 0.2, 0, 800, 600, false},
    {"gibbous", 410.6, 290.2, 150.0, -200.0, 40.0, 0.3, 0, 800, 600, true},
    {"crescent", 380.4, 310.9, 140.0, 90.0, -30.0, 0.2, 0, 800, 600, true},
    // The rays start in the dark bay of the crescent: the terminator is passed
    // from dark to bright and gives no edge point.
    {"thin crescent", 400.5, 300.5, 140.0, 30.0, 0.0, 0.1, 0, 800, 600, false},
    {"small full", 100.25, 80.75, 12.0, 0, 0, 0.1, 0, 200, 160, false},
    {"star beside the limb", 400.3, 300.7, 120.0, -150.0, 0.0, 0.2, 6.0, 800, 600, true},
};

// A case by its name in the test's messages.
void PrintTo(const TDisc& c, std::ostream* os) { *os << c.Name; }

class LimbFitFound : public testing::TestWithParam<TDisc> {};

TEST_P(LimbFitFound, CentreAndRadiusFromTheLitLimb) {
  const TDisc& d = GetParam();
  const LimbFit::TLimb limb = LimbFit::FindMoon(Draw(d));
  ASSERT_EQ(limb.Outcome, LimbFit::TOutcome::Found) << d.Name;
  // The edge is found to a small fraction of a pixel; the radius at half
  // brightness of a disc 30 times saturated lies a little outside it.
  EXPECT_NEAR(static_cast<double>(limb.X), d.X, 0.12) << d.Name;
  EXPECT_NEAR(static_cast<double>(limb.Y), d.Y, 0.12) << d.Name;
  EXPECT_NEAR(static_cast<double>(limb.Radius), d.R, 1.0) << d.Name;
  if (d.SomeLeftOut) {
    EXPECT_FALSE(limb.LeftOut.empty()) << d.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Discs, LimbFitFound, testing::ValuesIn(Found),
                         [](const testing::TestParamInfo<TDisc>& info) {
                           std::string name = info.param.Name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST(LimbFit, RefusesNoMoonAndAMoonCutByTheEdge) {
  TDisc stars{"no moon", 400, 300, 3.0, 0, 0, 0, 0, 800, 600, false};  // a bright dot, not a Moon
  EXPECT_EQ(LimbFit::FindMoon(Draw(stars)).Outcome, LimbFit::TOutcome::NoMoon);
  Photo::TGrey dark;
  dark.Width = 300;
  dark.Height = 200;
  dark.Pixels.assign(300 * 200, 0.05F);
  EXPECT_EQ(LimbFit::FindMoon(dark).Outcome, LimbFit::TOutcome::NoMoon);
  const TDisc cut{"cut", 60.0, 300.0, 120.0, 0, 0, 0.1, 0, 800, 600, false};
  EXPECT_EQ(LimbFit::FindMoon(Draw(cut)).Outcome, LimbFit::TOutcome::CutByEdge);
  // The dark side beyond the edge cuts the circle too, though the lit limb is whole.
  const TDisc darkSideCut{
      "dark side cut", 700.0, 300.0, 120.0, 120.0, 0.0, 0.1, 0, 800, 600, false};
  EXPECT_EQ(LimbFit::FindMoon(Draw(darkSideCut)).Outcome, LimbFit::TOutcome::CutByEdge);
}

TEST(LimbFit, CircleThroughThreePointsAndItsLeastSquaresFit) {
  long double x = 0, y = 0, r = 0;
  ASSERT_TRUE(LimbFit::CircleThrough({10, 0}, {0, 10}, {-10, 0}, x, y, r));
  EXPECT_NEAR(static_cast<double>(x), 0.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(y), 0.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(r), 10.0, 1e-12);
  EXPECT_FALSE(LimbFit::CircleThrough({0, 0}, {1, 1}, {2, 2}, x, y, r));
  // Points of an arc of 90 degrees around (3, -2), radius 50, from a start far off.
  std::vector<LimbFit::TPoint> arc;
  for (int i = 0; i <= 30; ++i) {
    const long double a = i * 3.0L * 3.14159265358979L / 180.0L;
    arc.push_back({3.0L + 50.0L * std::cos(a), -2.0L + 50.0L * std::sin(a)});
  }
  x = 10;
  y = 10;
  r = 30;
  ASSERT_TRUE(LimbFit::FitCircle(arc, x, y, r));
  EXPECT_NEAR(static_cast<double>(x), 3.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(y), -2.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(r), 50.0, 1e-9);
}

}  // namespace
