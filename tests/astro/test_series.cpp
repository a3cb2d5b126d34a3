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
  int N = 0;
  void Add(double v) {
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

TEST(SeriesOracle, MoonAndSunAgreeWithIndependentTheories) {
  for (const TWindow& w : Windows) {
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
    }
    ASSERT_GT(moonElp.Lon.N, 50) << w.Name;
    Expect(w.Name, "Moon - ELP2000-82B", moonElp, w.MoonElp);
    Expect(w.Name, "Moon - eraMoon98", moonErfa, w.MoonErfa);
    Expect(w.Name, "Sun - VSOP87", sunNova, w.SunNova);
    Expect(w.Name, "Sun - eraEpv00", sunErfa, w.SunErfa);
  }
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
