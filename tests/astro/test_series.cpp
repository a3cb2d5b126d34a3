// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Sun and Moon theories against independent theories over a grid of dates:
// ERFA's eraMoon98 and eraEpv00, libnova's ELP 2000-82B Moon and VSOP87 Sun.
//
// Frames: ours are the mean ecliptic and equinox of date. ERFA gives GCRS
// (ICRS-aligned) vectors; eraEcm06 turns them to the ecliptic of date. libnova's
// positions are referred to the ecliptic and equinox of J2000; the transpose of
// eraEcm06 at J2000 brings them to the ICRS first. Both sides get the same T
// (the oracles read it as TT). The Sun is compared geometrically (ERFA: minus
// the heliocentric Earth), which is what the theory gives: no aberration and no
// light time.
//
// With MP_NO_ORACLES defined (the cross build for other platforms, which has no
// ERFA or libnova for its target) the comparisons with the oracles are left out
// and the checks of ranges and state stay.
#include <gtest/gtest.h>

#ifndef MP_NO_ORACLES
#include <erfa.h>
#include <erfam.h>
#include <libnova/lunar.h>
#include <libnova/solar.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "mathe.h"
#include "moon.h"
#include "sun.h"

namespace {

#ifndef MP_NO_ORACLES
constexpr double RadToArcsec = 206264.80624709636;
constexpr double PiD = 3.14159265358979323846;
// The theory's Earth radius in km: its distance unit (23454.78 per astronomical
// unit of 149597870.7 km gives 6378.14 km).
constexpr double EarthRadiusKm = 149597870.7 / 23454.78;

double Wrap(double a) { return std::remainder(a, 2.0 * PiD); }

struct TStat {
  double Max = 0.0;
  double SumSq = 0.0;
  double Last = 0.0;
  int N = 0;
  void Add(double v) {
    Last = v;
    Max = std::max(Max, std::fabs(v));
    SumSq += v * v;
    ++N;
  }
  double Rms() const { return N > 0 ? std::sqrt(SumSq / N) : 0.0; }
};

// Differences of one theory against one oracle over one window of dates.
struct TDiff {
  TStat Lon;   // arcseconds
  TStat Lat;   // arcseconds
  TStat Dist;  // km for the Moon, 1e-6 AU for the Sun
};

// Upper limits for one comparison; see the table below for their reasons.
struct TLimit {
  double LonMax, LonRms, LatMax, LatRms, DistMax, DistRms;
};

// Ecliptic of date from a GCRS vector.
void EclipticOfDate(double T, double gcrs[3], double& lon, double& lat, double& r) {
  double rm[3][3];
  eraEcm06(2451545.0, 36525.0 * T, rm);
  double e[3];
  eraRxp(rm, gcrs, e);
  eraP2s(e, &lon, &lat, &r);
}

// GCRS vector from one referred to the ecliptic and equinox of J2000.
void FromJ2000Ecliptic(double v[3], double gcrs[3]) {
  double rm[3][3];
  eraEcm06(2451545.0, 0.0, rm);
  eraTrxp(rm, v, gcrs);
}

struct TWindow {
  const char* Name;
  double T0, T1, Step;  // Julian centuries from J2000
  // Limits, in the order Moon-ELP, Moon-Moon98, Sun-VSOP87, Sun-EPV00.
  TLimit MoonElp, MoonErfa, SunNova, SunErfa;
};

// Measured here (max / rms), then given a margin of about half again:
// 1950-2050 (a date every 10.6 days), Moon vs ELP: longitude 4.2 / 1.25",
// latitude 1.2 / 0.36", distance 14.9 / 10.4 km; vs eraMoon98 (itself good to
// some arcseconds): 15.9 / 2.8", 4.3 / 1.06", 22.5 / 10.7 km. Sun vs both:
// 2.1 / 0.94", 0.22 / 0.06", 2.2 / 0.95 millionths of an AU.
// Around 1600 and 2400 the truncated theory drifts: Moon vs ELP up to 20" in
// longitude (1600) and 3.6" in latitude (2400); Sun up to 5" in longitude (2400).
// A wrong sign, multiplier or coefficient of any term of more than about two
// arcseconds (or 10 km, or 2e-6 AU) shows above these limits; smaller terms hide
// inside the theories' own differences.
const TWindow Windows[] = {
    {"1950-2050",
     -0.5,
     0.5,
     0.00029,
     {7.0, 1.9, 1.8, 0.55, 24.0, 15.0},
     {23.0, 4.0, 7.0, 1.7, 34.0, 16.0},
     {3.2, 1.4, 0.35, 0.1, 3.5, 1.5},
     {3.2, 1.4, 0.35, 0.1, 3.5, 1.5}},
    {"around 1600",
     -4.02,
     -3.98,
     0.0007,
     {30.0, 25.0, 1.5, 0.55, 24.0, 16.0},
     {55.0, 45.0, 6.0, 1.9, 28.0, 17.0},
     {4.5, 3.7, 0.35, 0.1, 2.0, 0.7},
     {4.5, 3.7, 0.35, 0.1, 2.0, 0.7}},
    {"around 2400",
     3.98,
     4.02,
     0.0007,
     {10.5, 6.5, 5.4, 3.1, 21.0, 16.0},
     {37.0, 29.0, 12.0, 4.5, 28.0, 16.0},
     {7.5, 6.0, 0.35, 0.1, 4.2, 2.3},
     {7.5, 6.0, 0.35, 0.1, 4.2, 2.3}},
};

void Expect(const char* window, const char* what, const TDiff& d, const TLimit& lim) {
  std::printf(
      "%-12s %-18s lon max %6.2f rms %5.2f\"  lat max %5.2f rms %5.2f\"  dist max %6.2f rms "
      "%6.2f\n",
      window, what, d.Lon.Max, d.Lon.Rms(), d.Lat.Max, d.Lat.Rms(), d.Dist.Max, d.Dist.Rms());
  EXPECT_LE(d.Lon.Max, lim.LonMax) << window << " " << what;
  EXPECT_LE(d.Lon.Rms(), lim.LonRms) << window << " " << what;
  EXPECT_LE(d.Lat.Max, lim.LatMax) << window << " " << what;
  EXPECT_LE(d.Lat.Rms(), lim.LatRms) << window << " " << what;
  EXPECT_LE(d.Dist.Max, lim.DistMax) << window << " " << what;
  EXPECT_LE(d.Dist.Rms(), lim.DistRms) << window << " " << what;
}

// ---- Term by term ---------------------------------------------------------------

// One date of the first window: T and our position minus the independent
// theory's, in the units of TDiff.
struct TSample {
  double T;
  double Moon[3];  // minus ELP 2000-82B: longitude, latitude ("), distance (km)
  double Sun[3];   // minus VSOP87: longitude, latitude ("), distance (1e-6 AU)
};

// Least-squares fit of the differences d onto a f sin x + b f cos x, one term's
// argument x and factor f (T^k for a secular row, else 1).
struct TFit {
  double Ss = 0.0, Cc = 0.0, Sc = 0.0, Ds = 0.0, Dc = 0.0;
  void Add(double d, double x, double f) {
    const double s = f * std::sin(x);
    const double c = f * std::cos(x);
    Ss += s * s;
    Cc += c * c;
    Sc += s * c;
    Ds += d * s;
    Dc += d * c;
  }
  // sqrt(a^2 + b^2): what a fault of that size in the term's coefficient adds.
  double Amplitude() const {
    const double det = Ss * Cc - Sc * Sc;
    return std::hypot((Ds * Cc - Dc * Sc) / det, (Dc * Ss - Ds * Sc) / det);
  }
};

// One group of fitted terms and the bound of every amplitude in it; Wider names
// the few terms (index in their table, from 1) whose floor needs a bound of their
// own.
struct TWide {
  int Term;
  double Bound;
};

struct TTermGroup {
  const char* Name;
  const char* Unit;
  double Bound;
  std::vector<TWide> Wider;
  std::vector<double> Fitted;  // in table order
};

void ExpectGroup(const TTermGroup& g) {
  double worst = 0.0;
  int worstTerm = 0;
  for (std::size_t n = 0; n < g.Fitted.size(); ++n) {
    double bound = g.Bound;
    for (const TWide& w : g.Wider) {
      if (w.Term == static_cast<int>(n) + 1) bound = w.Bound;
    }
    if (bound == g.Bound && g.Fitted[n] > worst) {
      worst = g.Fitted[n];
      worstTerm = static_cast<int>(n) + 1;
    }
    if (std::getenv("MP_PRINT_TERMS") != nullptr) {
      std::printf("  %-40s term %3zu  %8.4f %s\n", g.Name, n + 1, g.Fitted[n], g.Unit);
    }
    EXPECT_LE(g.Fitted[n], bound) << g.Name << ", term " << n + 1 << " of its table";
  }
  std::printf("%-44s %3zu terms, largest %.4f %s (term %d), bound %.3f %s\n", g.Name,
              g.Fitted.size(), worst, g.Unit, worstTerm, g.Bound, g.Unit);
}

// Bounds of the fitted amplitudes, about 1.5 to 2 times the largest floor of
// their group (measured floors in the comments, MP_PRINT_TERMS=1 lists all); the
// few terms with a larger floor have a bound of their own, also about 1.5 times it.
constexpr double MoonLonBound = 0.12;   // floors up to 0.066" but for the four below
constexpr double MoonDistBound = 1.5;   // km; up to 0.61 km but for the two below
constexpr double MoonLatFBound = 0.14;  // up to 0.079" (+F) and 0.092" (-F) but term 48
constexpr double MoonLatBound = 0.12;   // up to 0.079"
constexpr double SunLonBound = 0.1;     // up to 0.043" but for the rows below
constexpr double SunLatBound = 0.05;    // up to 0.035" but Venus 1 and 3
constexpr double SunDistBound = 0.1;    // 1e-6 AU; up to 0.077 but for the rows below
// Main terms 4 (D: 0.162"), 8 (l: 0.124"), 57 (3l - 6D: 0.105"), 97 (2l - 2F:
// 0.093").
const std::vector<TWide> MoonLonWider = {{4, 0.25}, {8, 0.2}, {57, 0.16}, {97, 0.14}};
// Terms 57 (0.97 km) and 41 (0.78 km).
const std::vector<TWide> MoonDistWider = {{57, 1.5}, {41, 1.2}};
const std::vector<TWide> MoonLatPlusWider = {};
// Term 48 (2F): its argument less F is F, where the main latitude term of the two
// theories differs (0.386").
const std::vector<TWide> MoonLatMinusWider = {{48, 0.6}};
// The latitude factor's node terms: 0.026" at F - node, 0.187" at F + node (the
// two theories' own difference there). A fault in the factor's node coefficient
// or amplitude of 0.1e-6 (0.26" in latitude, half of it at each argument) passes
// the bound at F - node.
constexpr double MoonNodeBound = 0.05;
const std::vector<TWide> MoonNodeWider = {{1, 0.28}};
// Planetary terms 9 (0.244"), 10 (0.160") and 11 (0.099"), of periods 17, 37 and
// 16 years; the others up to 0.043".
const std::vector<TWide> MoonPlanetWider = {{9, 0.37}, {10, 0.25}, {11, 0.15}};
// The Keplerian rows of the Sun (Venus 1 to 3: M3, T M3, T^2 M3) take up the
// difference of the two theories' mean motion and eccentricity, and the T^2 row
// the T^0 row's difference too; Venus 17 (5 M3 - 3 M2), Mars 5 (2 M3 - 4 M4, the
// 15.8-year term) and Saturn 1 and 2 sit near long periods; Mars 2 and Jupiter 2
// near the Moon's terms of the other theory.
std::vector<TWide> SunWider(Sun::TPlanet planet, int component) {
  using Sun::TPlanet;
  const std::vector<TWide> none;
  switch (component) {
    case 0:  // longitude: Venus 0.473, 0.185, 3.22, 0.12"; Mars 0.177, 0.090";
             // Jupiter 0.082"; Saturn 0.163"
      if (planet == TPlanet::Venus) return {{1, 0.7}, {2, 0.28}, {3, 4.8}, {17, 0.18}};
      if (planet == TPlanet::Mars) return {{5, 0.27}, {2, 0.14}};
      if (planet == TPlanet::Jupiter) return {{2, 0.13}};
      if (planet == TPlanet::Saturn) return {{1, 0.25}};
      return none;
    case 1:  // latitude: Venus 0.049", 0.344"
      if (planet == TPlanet::Venus) return {{1, 0.075}, {3, 0.52}};
      return none;
    default:  // distance: Venus 1.26, 0.394, 8.49; Saturn 0.127 (1e-6 AU)
      if (planet == TPlanet::Venus) return {{1, 1.9}, {2, 0.6}, {3, 12.8}};
      if (planet == TPlanet::Saturn) return {{2, 0.19}};
      return none;
  }
}

// Mean anomalies for the arguments, radians, T in Julian centuries: ERFA's
// fundamental arguments for the Moon and the Sun; for the planets their mean
// longitudes less the longitude of perihelion at J2000 (the perihelia move a
// fraction of a degree per century, which the fit does not notice).
struct TArguments {
  double l, lp, F, D;  // Delaunay arguments
  double Node;         // mean longitude of the Moon's ascending node
  double Venus, Mars, Jupiter, Saturn;
};

TArguments ArgumentsAt(double T) {
  constexpr double Deg = PiD / 180.0;
  return {eraFal03(T),
          eraFalp03(T),
          eraFaf03(T),
          eraFad03(T),
          eraFaom03(T),
          eraFave03(T) - 131.5637 * Deg,
          eraFama03(T) - 336.0602 * Deg,
          eraFaju03(T) - 14.3312 * Deg,
          eraFasa03(T) - 93.0572 * Deg};
}

double MoonArgument(const Moon::TTermArgument& a, const TArguments& x) {
  return a.l * x.l + a.lp * x.lp + a.F * x.F + a.D * x.D;
}

// Fits our position minus the independent theory's over the dates of the first
// window onto each term's own argument, for every term of both series, and
// bounds the amplitudes.
//
// A coefficient wrong by delta adds delta sin or cos of its term's argument, and
// the fit gives back about delta on top of the term's floor (the amplitude the
// fit finds on correct code: the theories' own differences at that frequency and
// the other terms' leakage at 3448 dates 10.6 days apart). So a fault shows for
// certain once it passes the bound plus the floor, and for most terms, whose
// floors are a few hundredths, just above the bound:
//   Moon longitude, main and planetary terms: 0.12" to 0.19" (the wider terms up
//   to 0.6"); latitude terms 0.12" to 0.2"; the latitude-amplitude coefficient
//   cG puts half of itself at the argument plus F and half at minus F: 0.3" to
//   0.46"; the argument-of-latitude coefficient cS only 0.045 of itself there:
//   about 5", smaller ones hide; the parallax coefficient through the distance
//   (112 km per arcsecond of it): 0.02".
//   Sun, every planetary and Keplerian row and the lunar terms: longitude 0.1"
//   to 0.15", latitude 0.05" to 0.09", distance 0.1e-6 to 0.18e-6 AU; the
//   Keplerian rows with T and T^2 (Venus 2, 3) that much per unit of T^k, where
//   |T| <= 0.5, and with their wider bounds.
// Slow arguments (the Moon's long-period corrections, the Sun's four long-period
// terms, periods of centuries) are not separable over a century and are left to
// the comparison above; the latitude factor's node terms (18.6 years) are fitted
// at F + node and F - node.
void CheckTermByTerm(const std::vector<TSample>& samples) {
  ASSERT_GT(samples.size(), 3000u);
  const auto mainArgs = Moon::MainTermArguments();
  const auto latArgs = Moon::LatitudeTermArguments();
  const auto planetArgs = Moon::PlanetTermArguments();
  ASSERT_EQ(mainArgs.size(), 104u);
  ASSERT_EQ(latArgs.size(), 10u);
  ASSERT_EQ(planetArgs.size(), 11u);

  std::vector<TFit> mainLon(104), mainDist(104), mainLatPlus(104), mainLatMinus(104);
  std::vector<TFit> latTerms(10), planetTerms(11);
  // The latitude factor's node terms: our latitude amplitude is scaled by a factor
  // that swings with the cosine of the node (period 18.6 years, five turns over
  // the window), which puts its part of the main latitude term at F + node and
  // F - node.
  std::vector<TFit> nodeLat(2);

  struct TSunSeriesFits {
    const char* Name;
    Sun::TPlanet Planet;
    double TArguments::*Anomaly;
    std::span<const Sun::TTermArgument> Rows;
    std::vector<TFit> Fit[3];  // longitude, latitude, distance
  };
  TSunSeriesFits sunSeries[] = {
      {"Venus", Sun::TPlanet::Venus, &TArguments::Venus, {}, {}},
      {"Mars", Sun::TPlanet::Mars, &TArguments::Mars, {}, {}},
      {"Jupiter", Sun::TPlanet::Jupiter, &TArguments::Jupiter, {}, {}},
      {"Saturn", Sun::TPlanet::Saturn, &TArguments::Saturn, {}, {}},
  };
  for (TSunSeriesFits& s : sunSeries) {
    s.Rows = Sun::PerturbationArguments(s.Planet);
    for (auto& f : s.Fit) f.resize(s.Rows.size());
  }
  ASSERT_EQ(sunSeries[0].Rows.size(), 23u);
  ASSERT_EQ(sunSeries[1].Rows.size(), 13u);
  ASSERT_EQ(sunSeries[2].Rows.size(), 12u);
  ASSERT_EQ(sunSeries[3].Rows.size(), 4u);
  // The Sun's lunar terms have no table: longitude and distance at D, D - l,
  // D + l, D - l', D + l', latitude at F.
  const Moon::TTermArgument sunLunarArgs[] = {
      {0, 0, 0, 1}, {-1, 0, 0, 1}, {1, 0, 0, 1}, {0, -1, 0, 1}, {0, 1, 0, 1}};
  std::vector<TFit> sunLunar[2] = {std::vector<TFit>(5), std::vector<TFit>(5)};
  TFit sunLunarLat;

  for (const TSample& d : samples) {
    const TArguments x = ArgumentsAt(d.T);
    for (std::size_t n = 0; n < mainArgs.size(); ++n) {
      const double a = MoonArgument(mainArgs[n], x);
      mainLon[n].Add(d.Moon[0], a, 1.0);
      mainDist[n].Add(d.Moon[2], a, 1.0);
      mainLatPlus[n].Add(d.Moon[1], a + x.F, 1.0);
      mainLatMinus[n].Add(d.Moon[1], a - x.F, 1.0);
    }
    for (std::size_t n = 0; n < latArgs.size(); ++n) {
      latTerms[n].Add(d.Moon[1], MoonArgument(latArgs[n], x), 1.0);
    }
    nodeLat[0].Add(d.Moon[1], x.F + x.Node, 1.0);
    nodeLat[1].Add(d.Moon[1], x.F - x.Node, 1.0);
    for (std::size_t n = 0; n < planetArgs.size(); ++n) {
      const double rev = static_cast<double>(planetArgs[n].c0 + planetArgs[n].c1 * d.T);
      planetTerms[n].Add(d.Moon[0], 2.0 * PiD * (rev - std::floor(rev)), 1.0);
    }
    for (TSunSeriesFits& s : sunSeries) {
      for (std::size_t n = 0; n < s.Rows.size(); ++n) {
        const Sun::TTermArgument& r = s.Rows[n];
        const double a = r.p * x.lp + r.q * (x.*s.Anomaly);
        const double f = std::pow(d.T, r.k);
        for (int c = 0; c < 3; ++c) s.Fit[c][n].Add(d.Sun[c], a, f);
      }
    }
    for (std::size_t n = 0; n < std::size(sunLunarArgs); ++n) {
      const double a = MoonArgument(sunLunarArgs[n], x);
      sunLunar[0][n].Add(d.Sun[0], a, 1.0);
      sunLunar[1][n].Add(d.Sun[2], a, 1.0);
    }
    sunLunarLat.Add(d.Sun[1], x.F, 1.0);
  }

  auto amplitudes = [](const std::vector<TFit>& fits) {
    std::vector<double> a;
    for (const TFit& f : fits) a.push_back(f.Amplitude());
    return a;
  };
  std::vector<TTermGroup> groups = {
      {"Moon main terms, longitude", "\"", MoonLonBound, MoonLonWider, amplitudes(mainLon)},
      {"Moon main terms, distance", "km", MoonDistBound, MoonDistWider, amplitudes(mainDist)},
      {"Moon main terms, latitude at argument + F", "\"", MoonLatFBound, MoonLatPlusWider,
       amplitudes(mainLatPlus)},
      {"Moon main terms, latitude at argument - F", "\"", MoonLatFBound, MoonLatMinusWider,
       amplitudes(mainLatMinus)},
      {"Moon latitude terms", "\"", MoonLatBound, {}, amplitudes(latTerms)},
      {"Moon latitude factor, at F + node and F - node", "\"", MoonNodeBound, MoonNodeWider,
       amplitudes(nodeLat)},
      {"Moon planetary terms, longitude", "\"", MoonLonBound, MoonPlanetWider,
       amplitudes(planetTerms)},
      {"Sun lunar terms, longitude", "\"", SunLonBound, {}, amplitudes(sunLunar[0])},
      {"Sun lunar terms, distance", "1e-6 AU", SunDistBound, {}, amplitudes(sunLunar[1])},
      {"Sun lunar term, latitude", "\"", SunLatBound, {}, {sunLunarLat.Amplitude()}},
  };
  const char* components[3] = {"longitude", "latitude", "distance"};
  const char* units[3] = {"\"", "\"", "1e-6 AU"};
  const double bounds[3] = {SunLonBound, SunLatBound, SunDistBound};
  std::vector<std::string> names;
  names.reserve(12);
  for (const TSunSeriesFits& s : sunSeries) {
    for (int c = 0; c < 3; ++c) {
      names.push_back(std::string("Sun ") + s.Name + " series, " + components[c]);
      groups.push_back(
          {names.back().c_str(), units[c], bounds[c], SunWider(s.Planet, c), amplitudes(s.Fit[c])});
    }
  }
  for (const TTermGroup& g : groups) ExpectGroup(g);
}

TEST(SeriesOracle, MoonAndSunAgreeWithIndependentTheories) {
  // The differences against ELP 2000-82B and VSOP87 over the first window, for
  // the term-by-term check after the loop.
  std::vector<TSample> samples;
  for (const TWindow& w : Windows) {
    const bool keep = &w == &Windows[0];
    TDiff moonElp, moonErfa, sunNova, sunErfa;
    for (double T = w.T0; T <= w.T1; T += w.Step) {
      const double jd = 2451545.0 + 36525.0 * T;
      double lon, lat, r;

      long double mLon, mLat, mDist;
      Moon::MoonPosition(T, mLon, mLat, mDist);
      const double ourMoonKm = static_cast<double>(mDist) * EarthRadiusKm;

      double pv[2][3];
      eraMoon98(2451545.0, 36525.0 * T, pv);
      EclipticOfDate(T, pv[0], lon, lat, r);
      moonErfa.Lon.Add(Wrap(static_cast<double>(mLon) - lon) * RadToArcsec);
      moonErfa.Lat.Add((static_cast<double>(mLat) - lat) * RadToArcsec);
      moonErfa.Dist.Add(ourMoonKm - r * ERFA_DAU / 1000.0);

      ln_rect_posn elp;
      ln_get_lunar_geo_posn(jd, &elp, 0.0);
      double v[3] = {elp.X, elp.Y, elp.Z};
      double g[3];
      FromJ2000Ecliptic(v, g);
      EclipticOfDate(T, g, lon, lat, r);
      moonElp.Lon.Add(Wrap(static_cast<double>(mLon) - lon) * RadToArcsec);
      moonElp.Lat.Add((static_cast<double>(mLat) - lat) * RadToArcsec);
      moonElp.Dist.Add(ourMoonKm - r);

      long double sL, sB, sR;
      Sun::SunPosition(sL, sB, sR, T);

      double pvh[2][3];
      double pvb[2][3];
      eraEpv00(2451545.0, 36525.0 * T, pvh, pvb);
      double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
      EclipticOfDate(T, sun, lon, lat, r);
      sunErfa.Lon.Add(Wrap(static_cast<double>(sL) - lon) * RadToArcsec);
      sunErfa.Lat.Add((static_cast<double>(sB) - lat) * RadToArcsec);
      sunErfa.Dist.Add((static_cast<double>(sR) - r) * 1e6);

      ln_helio_posn h;
      ln_get_solar_geom_coords(jd, &h);
      double u[3];
      eraS2p(h.L * PiD / 180.0, h.B * PiD / 180.0, h.R, u);
      FromJ2000Ecliptic(u, g);
      EclipticOfDate(T, g, lon, lat, r);
      sunNova.Lon.Add(Wrap(static_cast<double>(sL) - lon) * RadToArcsec);
      sunNova.Lat.Add((static_cast<double>(sB) - lat) * RadToArcsec);
      sunNova.Dist.Add((static_cast<double>(sR) - r) * 1e6);
      if (keep) {
        samples.push_back({T,
                           {moonElp.Lon.Last, moonElp.Lat.Last, moonElp.Dist.Last},
                           {sunNova.Lon.Last, sunNova.Lat.Last, sunNova.Dist.Last}});
      }
    }
    ASSERT_GT(moonElp.Lon.N, 50) << w.Name;
    Expect(w.Name, "Moon - ELP2000-82B", moonElp, w.MoonElp);
    Expect(w.Name, "Moon - eraMoon98", moonErfa, w.MoonErfa);
    Expect(w.Name, "Sun - VSOP87", sunNova, w.SunNova);
    Expect(w.Name, "Sun - eraEpv00", sunErfa, w.SunErfa);
  }
  CheckTermByTerm(samples);
}
#endif  // MP_NO_ORACLES

// ---- Ranges and the absence of state ------------------------------------------

TEST(SeriesRanges, ResultsStayInTheirRanges) {
  const long double twoPi = Mathe::TwoPi;
  bool negativeSunLongitude = false;
  for (long double T = -5.0L; T <= 5.0L; T += 0.000371L) {
    long double lon, lat, dist;
    Moon::MoonPosition(T, lon, lat, dist);
    // The Moon's longitude is reduced to one turn for either sign of T.
    ASSERT_GE(lon, 0.0L) << static_cast<double>(T);
    ASSERT_LT(lon, twoPi) << static_cast<double>(T);
    // About 5.3 degrees of inclination plus perturbations.
    ASSERT_LT(std::fabs(lat), 5.4L * Mathe::Pi / 180.0L);
    // Perigee and apogee, 356000 to 407000 km.
    ASSERT_GT(dist, 55.7L);
    ASSERT_LT(dist, 64.0L);

    long double L, B, R;
    Sun::SunPosition(L, B, R, T);
    ASSERT_GT(L, -twoPi);
    ASSERT_LT(L, twoPi);
    if (T >= 0.0L) {
      ASSERT_GE(L, 0.0L) << static_cast<double>(T);
    }
    if (L < 0.0L) negativeSunLongitude = true;
    ASSERT_LT(std::fabs(B), 1.5L / 206264.8L);
    // Perihelion and aphelion, 0.9833 and 1.0167 AU, within 1500-2500.
    ASSERT_GT(R, 0.983L);
    ASSERT_LT(R, 1.017L);
  }
  // Before J2000 the sign-keeping fraction gives negative longitudes for part of
  // every year (the oracle test shows they are the true longitude minus 2 pi).
  EXPECT_TRUE(negativeSunLongitude);
}

TEST(SeriesRanges, RepeatedCallsGiveIdenticalResults) {
  const long double Ts[] = {-3.99L, -0.25L, 0.0L, 0.123456789L, 2.5L};
  for (long double T : Ts) {
    long double a1, b1, c1, a2, b2, c2;
    Moon::MoonPosition(T, a1, b1, c1);
    Sun::SunPosition(a2, b2, c2, T);
    // Other dates in between must leave no trace.
    for (long double U : Ts) {
      long double x, y, z;
      Moon::MoonPosition(U + 0.37L, x, y, z);
      Sun::SunPosition(x, y, z, U - 0.11L);
    }
    long double a3, b3, c3, a4, b4, c4;
    Moon::MoonPosition(T, a3, b3, c3);
    Sun::SunPosition(a4, b4, c4, T);
    EXPECT_EQ(a1, a3);
    EXPECT_EQ(b1, b3);
    EXPECT_EQ(c1, c3);
    EXPECT_EQ(a2, a4);
    EXPECT_EQ(b2, b4);
    EXPECT_EQ(c2, c4);
  }
}

}  // namespace
