// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Calendar, Julian dates, sidereal time, coordinate transforms, observer
// coordinates, parallax and horizon coordinates of AstrRout. ERFA serves as the
// independent oracle where it has the same quantity. With MP_NO_ORACLES defined
// (the cross build for other platforms, which has no ERFA for its target) the
// comparisons with ERFA are left out and every other check stays.
#include <gtest/gtest.h>

#ifndef MP_NO_ORACLES
#include <erfa.h>
#endif

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "astrrout.h"
#include "mathe.h"
#include "moon.h"
#include "sun.h"

namespace {

using AstrRout::TCalDate;
using Mathe::Pi;
using Mathe::TwoPi;

constexpr long double Deg = Pi / 180.0L;
constexpr long double Arcsec = Deg / 3600.0L;
// One hour in days, as the routines take it.
constexpr long double Hour = 1.0L / 24.0L;
// Rounding of a Julian date near 2.4e6 days: a few units of 2^-42 days.
constexpr long double JdRounding = 1e-11L;

// ---- Clock times ---------------------------------------------------------------

TEST(AstrRoutClock, HMinAndHoursConvert) {
  struct TCase {
    const char* Name;
    long double HMin, Hours;
  };
  const TCase cases[] = {
      {"half past nine", 9.30L, 9.5L},
      {"negative keeps the sign of both parts", -1.30L, -1.5L},
      {"five past midnight", 0.05L, 5.0L / 60.0L},
      {"noon", 12.00L, 12.0L},
      {"third decimal is a fraction of a minute", 7.305L, 7.0L + 30.5L / 60.0L},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_NEAR(static_cast<double>(AstrRout::HMinToHours(c.HMin)), static_cast<double>(c.Hours),
                1e-15);
    EXPECT_NEAR(static_cast<double>(AstrRout::HoursToHMin(c.Hours)), static_cast<double>(c.HMin),
                1e-15);
  }
  // Minutes are not validated: 1.75 is 1 h 75 min.
  EXPECT_NEAR(static_cast<double>(AstrRout::HMinToHours(1.75L)), 2.25, 1e-15);
  // No rounding up: just below 13 h stays just below 12.60.
  const long double h = AstrRout::HoursToHMin(13.0L - 1e-9L);
  EXPECT_LT(h, 12.6L);
  EXPECT_GT(h, 12.59L);
}

// ---- Julian dates ----------------------------------------------------------------

TEST(AstrRoutCalendar, JulianDateReferencePoints) {
  struct TCase {
    const char* Name;
    TCalDate Date;
    long double HMin;
    long double JD;  // source in the comment of each row
  };
  const TCase cases[] = {
      // J2000: JD 2451545.0 is 2000 January 1, 12 h UT, which is 13.00 MEZ.
      {"J2000 at noon MEZ", {1, 1, 2000}, 12.00L, 2451545.0L - Hour},
      {"J2000 itself", {1, 1, 2000}, 13.00L, 2451545.0L},
      // 1.00 MEZ is 0 h UT; 1984 January 1, 0 h UT is JD 2445700.5 (the epoch of
      // the sidereal time formula).
      {"1984 epoch", {1, 1, 1984}, 1.00L, 2445700.5L},
      // Julian calendar: the Julian day number of 1582 October 4 is 2299160, the
      // day before the Gregorian 1582 October 15 (2299161).
      {"last Julian day", {4, 10, 1582}, 13.00L, 2299160.0L},
      {"first Gregorian day", {15, 10, 1582}, 13.00L, 2299161.0L},
      // JD 0 is -4712 January 1 noon; four Julian years are 1461 days, so -4711
      // January 1 noon is JD 366 (the year -4712 is a leap year).
      {"first valid year", {1, 1, -4711}, 13.00L, 366.0L},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_NEAR(static_cast<double>(AstrRout::JulianDate(c.Date, c.HMin)),
                static_cast<double>(c.JD), static_cast<double>(JdRounding));
  }
  EXPECT_EQ(AstrRout::JulianCenturies(2451545.0L), 0.0L);
  EXPECT_NEAR(static_cast<double>(AstrRout::JulianCenturies(2451545.0L + 36525.0L)), 1.0, 1e-18);
}

#ifndef MP_NO_ORACLES
// Gregorian dates against ERFA's calendar conversion (0 h UT is 1.00 MEZ), over
// the whole Gregorian range with leap-year boundaries and out-of-range months.
TEST(AstrRoutCalendar, JulianDateAgreesWithErfaForGregorianDates) {
  int checked = 0;
  for (int year = 1583; year <= 3000; year += 7) {
    for (int month = 1; month <= 12; ++month) {
      for (int day : {1, 15, 28}) {
        double djm0;
        double djm;
        ASSERT_EQ(eraCal2jd(year, month, day, &djm0, &djm), 0);
        const long double jd = AstrRout::JulianDate({day, month, year}, 1.00L);
        ASSERT_NEAR(static_cast<double>(jd), djm0 + djm, 1e-9)
            << year << "-" << month << "-" << day;
        ++checked;
      }
    }
  }
  // February 29 in leap years, including the century rules.
  for (int year : {1600, 1904, 2000, 2024, 2400}) {
    double djm0;
    double djm;
    ASSERT_EQ(eraCal2jd(year, 2, 29, &djm0, &djm), 0);
    EXPECT_NEAR(static_cast<double>(AstrRout::JulianDate({29, 2, year}, 1.00L)), djm0 + djm, 1e-9)
        << year;
  }
  // Month 13 runs through the formula as January of the next year.
  EXPECT_NEAR(static_cast<double>(AstrRout::JulianDate({5, 13, 2023}, 1.00L)),
              static_cast<double>(AstrRout::JulianDate({5, 1, 2024}, 1.00L)), 1e-9);
  EXPECT_GT(checked, 0);
}
#endif  // MP_NO_ORACLES

// Julian-calendar dates have no oracle with the same calendar; every year of
// 365.25 days gives the check: four years are exactly 1461 days, down to -4711.
TEST(AstrRoutCalendar, JulianCalendarCountsFourYearsAs1461Days) {
  for (int year = -4711; year <= 1578; year += 37) {
    for (int month : {1, 2, 3, 7, 12}) {
      const long double a = AstrRout::JulianDate({10, month, year}, 1.00L);
      const long double b = AstrRout::JulianDate({10, month, year + 4}, 1.00L);
      ASSERT_NEAR(static_cast<double>(b - a), 1461.0, 1e-9) << year << "-" << month;
    }
  }
}

TEST(AstrRoutCalendar, GregorianSwitch) {
  // October 15 directly follows October 4.
  const long double oct4 = AstrRout::JulianDate({4, 10, 1582}, 0.00L);
  const long double oct15 = AstrRout::JulianDate({15, 10, 1582}, 0.00L);
  EXPECT_NEAR(static_cast<double>(oct15 - oct4), 1.0, 1e-9);
  // The fraction of the day enters the test: October 14, 24.00 is October 15, 0.00.
  EXPECT_NEAR(static_cast<double>(AstrRout::JulianDate({14, 10, 1582}, 24.00L)),
              static_cast<double>(oct15), 1e-9);

  // Back from Julian dates: the Gregorian rule starts at day number 2299161.
  TCalDate d;
  long double t;
  AstrRout::CalendarDate(d, t, 2299161.0L);
  EXPECT_EQ(d.Day, 15);
  EXPECT_EQ(d.Month, 10);
  EXPECT_EQ(d.Year, 1582);
  AstrRout::CalendarDate(d, t, 2299160.0L);
  EXPECT_EQ(d.Day, 4);
  EXPECT_EQ(d.Month, 10);
  EXPECT_EQ(d.Year, 1582);
}

TEST(AstrRoutCalendar, CalendarDateCases) {
  struct TCase {
    const char* Name;
    long double JD;
    TCalDate Date;
    long double HMin;
  };
  const TCase cases[] = {
      {"J2000", 2451545.0L, {1, 1, 2000}, 13.00L},
      {"one hour earlier", 2451545.0L - Hour, {1, 1, 2000}, 12.00L},
      // 1999 December 31, 23:30 UT is 0.30 MEZ of the next day.
      {"midnight roll-over", 2451543.5L + 23.5L * Hour, {1, 1, 2000}, 0.30L},
      // 22:30 UT is 23.30 MEZ of the same day.
      {"before midnight", 2451543.5L + 22.5L * Hour, {31, 12, 1999}, 23.30L},
      // Roll-over into a new month in a leap year.
      {"end of February 2024", 2460369.5L + 23.75L * Hour, {1, 3, 2024}, 0.45L},
      {"Julian calendar", 2299159.5L + 6.0L * Hour, {4, 10, 1582}, 7.00L},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCalDate d{99, 99, 99};
    long double t = -1.0L;
    AstrRout::CalendarDate(d, t, c.JD);
    EXPECT_EQ(d.Day, c.Date.Day);
    EXPECT_EQ(d.Month, c.Date.Month);
    EXPECT_EQ(d.Year, c.Date.Year);
    // Compared as hours: a time a hair below 12.00 reads 11.5999... in h.min form.
    EXPECT_NEAR(static_cast<double>(AstrRout::HMinToHours(t)),
                static_cast<double>(AstrRout::HMinToHours(c.HMin)), 1e-8);
  }
}

// Date and time always belong together: converting them back gives the Julian date
// again, also within a second of MEZ midnight where the roll-over decides the day.
TEST(AstrRoutCalendar, CalendarDateRoundTrip) {
  long double worst = 0.0L;
  for (long double jd = 1000.3L; jd < 2900000.0L; jd += 1234.567L) {
    for (long double offset : {0.0L, 0.5L, 0.9583333L, 0.95833333333L, 0.9583334L, 0.99L}) {
      const long double j = std::trunc(jd) - 0.5L + offset;  // offset from 0 h UT
      TCalDate d;
      long double t;
      AstrRout::CalendarDate(d, t, j);
      ASSERT_GE(t, 0.0L) << static_cast<double>(j);
      ASSERT_LE(t, 24.0000001L) << static_cast<double>(j);
      ASSERT_GE(d.Day, 1);
      ASSERT_LE(d.Day, 31);
      ASSERT_GE(d.Month, 1);
      ASSERT_LE(d.Month, 12);
      worst = std::max(worst, std::fabs(AstrRout::JulianDate(d, t) - j));
    }
  }
  // h.min digits hold the time to rounding; a few microseconds of a day at most.
  EXPECT_LT(worst, 1e-9L);
}

// A year far beyond any ephemeris, as a user may type it: the day number no longer
// fits 32 bits, and the date must still come back (checked against ERFA).
TEST(AstrRoutCalendar, FarYearsComeBack) {
  for (int year : {2000000, 9000000, -4000}) {
    const TCalDate date{14, 7, year};
    const long double jd = AstrRout::JulianDate(date, 10.00L);
#ifndef MP_NO_ORACLES
    if (year > 0) {
      double djm0;
      double djm;
      ASSERT_EQ(eraCal2jd(year, 7, 14, &djm0, &djm), 0);
      EXPECT_NEAR(static_cast<double>(jd - 9.0L * Hour), djm0 + djm, 1e-3) << year;
    }
#endif
    TCalDate back;
    long double t;
    AstrRout::CalendarDate(back, t, jd);
    EXPECT_EQ(back.Day, 14) << year;
    EXPECT_EQ(back.Month, 7) << year;
    EXPECT_EQ(back.Year, year);
    EXPECT_NEAR(static_cast<double>(AstrRout::HMinToHours(t)), 10.0, 1e-5) << year;
  }
}

// ---- Sidereal time ---------------------------------------------------------------

#ifndef MP_NO_ORACLES
// Against ERFA's IAU 1982 mean sidereal time at Greenwich: the linear formula
// with its 1984 epoch stays within 0.05 s of it over 1950-2050 (measured: see the
// printed figure), far below a wrong constant or a wrong hour offset.
TEST(AstrRoutSidereal, AgreesWithErfaGmst) {
  long double worst = 0.0L;
  for (int year = 1950; year <= 2050; year += 3) {
    for (int month = 1; month <= 12; month += 2) {
      for (long double hmin : {0.30L, 1.00L, 7.45L, 13.00L, 23.59L}) {
        const TCalDate date{17, month, year};
        const long double lst = AstrRout::LocalSiderealTime(date, hmin, 0.0L);
        const long double jd = AstrRout::JulianDate(date, hmin);
        const double gmst = eraGmst82(2400000.5, static_cast<double>(jd - 2400000.5L));
        long double diff = lst - gmst;
        diff = std::remainder(diff, TwoPi);
        worst = std::max(worst, std::fabs(diff));
      }
    }
  }
  const long double seconds = worst / TwoPi * 86400.0L;
  std::printf("LocalSiderealTime - eraGmst82 over 1950-2050: max %.4f s\n",
              static_cast<double>(seconds));
  EXPECT_LT(seconds, 0.05L);
}

// Near its 1984 epoch the linear formula touches eraGmst82: over 1983-1985 the two
// differ by 0.0015 s (measured), the rounding of its constant 6.656306 h to the
// sixth decimal (0.0036 s a unit). The bound of 0.003 s there catches a constant
// wrong in any but its last digit, which the 0.05 s over the century above lets
// through (the differences of the century's ends are larger than such a fault).
TEST(AstrRoutSidereal, NearItsEpochAgreesWithErfaToMilliseconds) {
  long double worst = 0.0L;
  for (int year = 1983; year <= 1985; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (long double hmin : {0.00L, 1.00L, 9.20L, 17.45L}) {
        const TCalDate date{9, month, year};
        const long double lst = AstrRout::LocalSiderealTime(date, hmin, 0.0L);
        const long double jd = AstrRout::JulianDate(date, hmin);
        const double gmst = eraGmst82(2400000.5, static_cast<double>(jd - 2400000.5L));
        worst = std::max(worst, std::fabs(std::remainder(lst - gmst, TwoPi)));
      }
    }
  }
  const long double seconds = worst / TwoPi * 86400.0L;
  std::printf("LocalSiderealTime - eraGmst82 over 1983-1985: max %.4f s\n",
              static_cast<double>(seconds));
  EXPECT_LT(seconds, 0.003L);
}
#endif  // MP_NO_ORACLES

TEST(AstrRoutSidereal, RangeAndLongitude) {
  const long double eastEight = 8.0L * Deg;
  for (long double lambda : {-3.0L, -1.0L, -0.001L, 0.0L, 0.5L, 3.1L}) {
    for (int day = 1; day <= 365; day += 11) {
      for (long double hmin : {0.00L, 0.30L, 1.00L, 12.15L, 23.59L}) {
        const TCalDate date{day, 1, 2021};  // days beyond 31 run on into the year
        const long double lst = AstrRout::LocalSiderealTime(date, hmin, lambda);
        ASSERT_GE(lst, 0.0L);
        ASSERT_LT(lst, TwoPi);
      }
    }
  }
  // 8 degrees east is 32 minutes of sidereal time later than Greenwich.
  const TCalDate date{21, 6, 2022};
  const long double g = AstrRout::LocalSiderealTime(date, 10.20L, 0.0L);
  const long double e = AstrRout::LocalSiderealTime(date, 10.20L, eastEight);
  EXPECT_NEAR(static_cast<double>(std::remainder(e - g, TwoPi)),
              static_cast<double>(32.0L / 60.0L / 12.0L * Pi), 1e-15);
  // The date record is taken by value and left alone.
  TCalDate kept{21, 6, 2022};
  AstrRout::LocalSiderealTime(kept, 10.20L, 0.1L);
  EXPECT_EQ(kept.Day, 21);
  EXPECT_EQ(kept.Month, 6);
  EXPECT_EQ(kept.Year, 2022);
}

#ifndef MP_NO_ORACLES

// Against ERFA without its formulas, over the whole range of years (from -4700,
// Julian calendar, through the Gregorian reform to 9999; T from -67 to +80
// centuries): the sidereal time gained over one day (the same clock time on the
// next date) and within one day (1.00 to 23.59 MEZ) agrees with eraGmst82's gain
// to 0.001 s. eraGmst82's own gain drifts with T by its T^2 term, 3.4e-4 s a day
// at T = -67, inside that bound (measured: 0.00041 s both, see the printed
// figure). A daily gain wrong by 2e-7 h or more, or a stretch of clock hours to
// sidereal hours wrong by 1e-8 or more, shows here (smaller errors of the daily
// gain add up over the decades that AgreesWithErfaGmst spans). Every result, for
// dates long before 1984 (where the unreduced hours are negative) and west
// longitudes too, lies in [0, 2 pi).
TEST(AstrRoutSidereal, GainAndRangeAcrossTheYears) {
  const long double Second = TwoPi / 86400.0L;  // one second of sidereal time, radians
  auto gmst = [](const TCalDate& d, long double hmin) {
    const long double jd = AstrRout::JulianDate(d, hmin);
    return static_cast<long double>(eraGmst82(2400000.5, static_cast<double>(jd - 2400000.5L)));
  };
  long double worstDay = 0.0L;
  long double worstHours = 0.0L;
  int negativeCenturies = 0;
  for (int year = -4700; year <= 9999; year += 37) {
    for (int month : {1, 4, 7, 10}) {
      for (int day : {1, 14, 28}) {
        const TCalDate date{day, month, year};
        const TCalDate next{day + 1, month, year};
        if (AstrRout::JulianCenturies(AstrRout::JulianDate(date, 1.0L)) < 0.0L) ++negativeCenturies;
        for (long double hmin : {0.00L, 1.00L, 11.25L, 23.59L}) {
          const long double ours = AstrRout::LocalSiderealTime(next, hmin, 0.0L) -
                                   AstrRout::LocalSiderealTime(date, hmin, 0.0L);
          const long double erfa = gmst(next, hmin) - gmst(date, hmin);
          worstDay = std::max(worstDay, std::fabs(std::remainder(ours - erfa, TwoPi)) / Second);
        }
        const long double ours = AstrRout::LocalSiderealTime(date, 23.59L, 0.0L) -
                                 AstrRout::LocalSiderealTime(date, 1.00L, 0.0L);
        const long double erfa = gmst(date, 23.59L) - gmst(date, 1.00L);
        worstHours = std::max(worstHours, std::fabs(std::remainder(ours - erfa, TwoPi)) / Second);
        for (long double lambda : {-3.1L, -0.5L, 0.0L, 8.0L * Deg, 3.1L}) {
          for (long double hmin : {0.00L, 0.59L, 1.00L, 12.30L, 23.59L}) {
            const long double lst = AstrRout::LocalSiderealTime(date, hmin, lambda);
            ASSERT_GE(lst, 0.0L) << year << "-" << month << "-" << day << " " << hmin;
            ASSERT_LT(lst, TwoPi) << year << "-" << month << "-" << day << " " << hmin;
          }
        }
      }
    }
  }
  std::printf(
      "sidereal gain - eraGmst82's, years -4700..9999: over a day max %.6f s, "
      "1.00 to 23.59 max %.6f s\n",
      static_cast<double>(worstDay), static_cast<double>(worstHours));
  EXPECT_GT(negativeCenturies, 1000);
  EXPECT_LT(worstDay, 0.001L);
  EXPECT_LT(worstHours, 0.001L);
}

#endif  // MP_NO_ORACLES

// ---- Obliquity, rotation, observer ---------------------------------------------

// The same IAU 1980 polynomial as ERFA's eraObl80. Its constant term is
// 84381.448 arcseconds, ours 23.43929111 degrees = 84381.447996 arcseconds: a
// fixed 1.94e-11 radian apart; the tolerance allows for that and double rounding.
TEST(AstrRoutTransforms, ObliquityAgreesWithErfa) {
#ifndef MP_NO_ORACLES
  constexpr double Tol = 2.5e-11;
  for (long double T : {-5.0L, -1.0L, 0.0L, 0.25L, 1.0L, 4.0L}) {
    long double eps;
    long double s;
    long double c;
    AstrRout::Obliquity(eps, s, c, T);
    const double oracle = eraObl80(2451545.0, static_cast<double>(T * 36525.0L));
    EXPECT_NEAR(static_cast<double>(eps), oracle, Tol) << static_cast<double>(T);
    EXPECT_NEAR(static_cast<double>(s), std::sin(oracle), Tol);
    EXPECT_NEAR(static_cast<double>(c), std::cos(oracle), Tol);
  }
#endif
  // At first it decreases by about 46.8 arcseconds a century.
  long double e0, e1, s, c;
  AstrRout::Obliquity(e0, s, c, 0.0L);
  AstrRout::Obliquity(e1, s, c, 1.0L);
  EXPECT_NEAR(static_cast<double>((e0 - e1) / Arcsec), 46.8, 0.1);
}

TEST(AstrRoutTransforms, RotateTurnsByTheAngle) {
  long double eps, s, c;
  AstrRout::Obliquity(eps, s, c, 0.0L);
  long double a = 1.0L;
  long double b = 0.0L;
  AstrRout::Rotate(a, b, s, c);
  EXPECT_EQ(a, c);
  EXPECT_EQ(b, s);
  a = 0.0L;
  b = 1.0L;
  AstrRout::Rotate(a, b, s, c);
  EXPECT_EQ(a, -s);
  EXPECT_EQ(b, c);
  // Both outputs come from the values on entry.
  a = 0.3L;
  b = -0.8L;
  AstrRout::Rotate(a, b, s, c);
  EXPECT_NEAR(static_cast<double>(a), static_cast<double>(c * 0.3L + s * 0.8L), 1e-18);
  EXPECT_NEAR(static_cast<double>(b), static_cast<double>(s * 0.3L - c * 0.8L), 1e-18);
}

TEST(AstrRoutTransforms, EarthEccentricity) {
  const long double f = AstrRout::EarthFlattening;
  EXPECT_NEAR(static_cast<double>(AstrRout::EarthEccentricity), 0.081819221455523210116, 1e-17);
  EXPECT_NEAR(static_cast<double>(AstrRout::EarthEccentricity * AstrRout::EarthEccentricity),
              static_cast<double>(2.0L * f - f * f), 1e-18);
}

// Against ERFA's geodetic to geocentric conversion on an ellipsoid of unit
// equatorial radius and the same flattening, at sea level.
TEST(AstrRoutTransforms, ObserverCoordinatesAgreeWithErfa) {
#ifndef MP_NO_ORACLES
  for (int latDeg = -90; latDeg <= 90; latDeg += 5) {
    const long double phi = latDeg * Deg;
    long double rs;
    long double rc;
    AstrRout::ObserverCoordinates(rs, rc, phi);
    double xyz[3];
    ASSERT_EQ(eraGd2gce(1.0, static_cast<double>(AstrRout::EarthFlattening), 0.0,
                        static_cast<double>(phi), 0.0, xyz),
              0);
    EXPECT_NEAR(static_cast<double>(rc), std::hypot(xyz[0], xyz[1]), 1e-15) << latDeg;
    EXPECT_NEAR(static_cast<double>(rs), xyz[2], 1e-15) << latDeg;
  }
#endif
  long double rs, rc;
  AstrRout::ObserverCoordinates(rs, rc, 0.0L);
  EXPECT_EQ(rs, 0.0L);
  EXPECT_EQ(rc, 1.0L);
  AstrRout::ObserverCoordinates(rs, rc, Pi / 2.0L);
  EXPECT_NEAR(static_cast<double>(rs), static_cast<double>(1.0L - AstrRout::EarthFlattening),
              1e-18);
  EXPECT_NEAR(static_cast<double>(rc), 0.0, 1e-18);
  long double rsS, rcS;
  AstrRout::ObserverCoordinates(rsS, rcS, -0.7L);
  AstrRout::ObserverCoordinates(rs, rc, 0.7L);
  EXPECT_EQ(rsS, -rs);
  EXPECT_EQ(rcS, rc);
}

// ---- Topocentric correction ------------------------------------------------------

// The body seen from the observer: the geocentric vector minus the observer's, in
// Earth equatorial radii (a body at r AU is r / sin(pi0) Earth radii away).
void TopocentricByVectors(long double& alpha, long double& delta, long double r, long double rs,
                          long double rc, long double theta) {
  const long double R = r / std::sin(AstrRout::SolarParallax);
  const long double x = R * std::cos(delta) * std::cos(alpha) - rc * std::cos(theta);
  const long double y = R * std::cos(delta) * std::sin(alpha) - rc * std::sin(theta);
  const long double z = R * std::sin(delta) - rs;
  alpha = std::atan2(y, x);
  delta = std::atan2(z, std::hypot(x, y));
}

TEST(AstrRoutParallax, AgreesWithVectorDifference) {
  long double worst = 0.0L;
  for (long double r : {1.0L / 23454.78L * 56.0L, 1.0L / 23454.78L * 63.8L, 1.0L}) {
    for (int latDeg : {-60, -10, 0, 30, 50, 85}) {
      long double rs, rc;
      AstrRout::ObserverCoordinates(rs, rc, latDeg * Deg);
      for (int hDeg = -170; hDeg <= 180; hDeg += 17) {
        for (int decDeg : {-28, -5, 0, 12, 28}) {
          const long double alpha0 = 2.1L;
          const long double theta = alpha0 + hDeg * Deg;
          long double a = alpha0;
          long double d = decDeg * Deg;
          AstrRout::TopocentricCorrection(a, d, r, rs, rc, theta);
          long double av = alpha0;
          long double dv = decDeg * Deg;
          TopocentricByVectors(av, dv, r, rs, rc, theta);
          worst = std::max({worst, std::fabs(std::remainder(a - av, TwoPi)), std::fabs(d - dv)});
        }
      }
    }
  }
  EXPECT_LT(worst, 1e-15L);
}

TEST(AstrRoutParallax, ShiftsOnAndOffTheMeridian) {
  long double rs, rc;
  AstrRout::ObserverCoordinates(rs, rc, 50.0L * Deg);
  const long double moonAU = 60.0L / 23454.78L;
  const long double alpha0 = 1.3L;
  struct TCase {
    const char* Name;
    long double HourAngle;  // radians, positive west
  };
  const TCase cases[] = {
      {"on the meridian", 0.0L}, {"six hours west", Pi / 2.0L}, {"six hours east", -Pi / 2.0L}};
  long double shift[3];
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].Name);
    long double a = alpha0;
    long double d = 0.0L;
    AstrRout::TopocentricCorrection(a, d, moonAU, rs, rc, alpha0 + cases[i].HourAngle);
    shift[i] = a - alpha0;
    // A northern observer sees a body on the equator farther south, by up to about
    // one degree for the Moon.
    EXPECT_LT(d, 0.0L);
    EXPECT_GT(d, -1.0L * Deg);
  }
  EXPECT_EQ(shift[0], 0.0L);
  EXPECT_LT(shift[1], 0.0L);
  EXPECT_GT(shift[2], 0.0L);
  EXPECT_NEAR(static_cast<double>(shift[1]), static_cast<double>(-shift[2]), 1e-18);
  EXPECT_GT(-shift[1], 0.5L * Deg);
  // The Sun at 1 AU moves by a few arcseconds only.
  long double a = alpha0;
  long double d = 0.2L;
  AstrRout::TopocentricCorrection(a, d, 1.0L, rs, rc, alpha0 + 1.0L);
  EXPECT_LT(std::fabs(a - alpha0), 9.0L * Arcsec);
  EXPECT_LT(std::fabs(d - 0.2L), 9.0L * Arcsec);
  EXPECT_GT(std::fabs(a - alpha0) + std::fabs(d - 0.2L), 1.0L * Arcsec);
  // Near 0 h the right ascension is not brought back into [0, 2 pi).
  a = 0.0L;
  d = 0.0L;
  AstrRout::TopocentricCorrection(a, d, moonAU, rs, rc, Pi / 2.0L);
  EXPECT_LT(a, 0.0L);
}

// The solar parallax is the horizontal parallax of a body at 1 AU: 8.794
// arcseconds. Seen from the equator (rho sin phi = 0, rho cos phi = 1) with the
// body on the celestial equator six hours west, the whole of it goes into right
// ascension, toward the east: -atan(sin pi0), which is -pi0 to 4e-14 radian. A
// digit of the constant that is wrong anywhere shows (a unit in its fourth digit
// is 0.002 arcsecond here).
TEST(AstrRoutParallax, BodyAtOneAUOnTheHorizonMovesByTheSolarParallax) {
  long double a = 0.7L;
  long double d = 0.0L;
  AstrRout::TopocentricCorrection(a, d, 1.0L, 0.0L, 1.0L, 0.7L + Pi / 2.0L);
  EXPECT_NEAR(static_cast<double>((a - 0.7L) / Arcsec), -8.794, 1e-6);
  EXPECT_EQ(d, 0.0L);
}

// ---- Horizon coordinates and angular distance -----------------------------------

#ifndef MP_NO_ORACLES
// ERFA's azimuth is counted from the north through the east; ours from the south,
// positive toward the west, which is ERFA's minus pi.
TEST(AstrRoutHorizon, AgreesWithErfa) {
  for (int latDeg : {-70, -20, 0, 35, 50, 80}) {
    const long double phi = latDeg * Deg;
    for (int hDeg = -175; hDeg <= 175; hDeg += 10) {
      for (int decDeg = -80; decDeg <= 80; decDeg += 20) {
        const long double alpha = 0.4L;
        const long double theta = alpha + hDeg * Deg;
        long double A = alpha;
        long double h = decDeg * Deg;
        AstrRout::HorizonCoordinates(A, h, std::sin(phi), std::cos(phi), theta);
        double az;
        double el;
        eraHd2ae(static_cast<double>(hDeg * Deg), static_cast<double>(decDeg * Deg),
                 static_cast<double>(phi), &az, &el);
        EXPECT_NEAR(static_cast<double>(h), el, 1e-14) << latDeg << " " << hDeg << " " << decDeg;
        EXPECT_NEAR(std::remainder(static_cast<double>(A) - (az - M_PI), 2.0 * M_PI), 0.0, 1e-12)
            << latDeg << " " << hDeg << " " << decDeg;
      }
    }
  }
}
#endif  // MP_NO_ORACLES

TEST(AstrRoutHorizon, MeridianAndSixHours) {
  const long double phi = 50.0L * Deg;
  struct TCase {
    const char* Name;
    long double HourAngle, Azimuth, Altitude;
  };
  const TCase cases[] = {
      {"on the meridian: south, 90 - phi high", 0.0L, 0.0L, Pi / 2.0L - phi},
      {"six hours west: west on the horizon", Pi / 2.0L, Pi / 2.0L, 0.0L},
      {"six hours east: east on the horizon", -Pi / 2.0L, -Pi / 2.0L, 0.0L},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    long double A = 0.0L;
    long double h = 0.0L;
    AstrRout::HorizonCoordinates(A, h, std::sin(phi), std::cos(phi), c.HourAngle);
    EXPECT_NEAR(static_cast<double>(A), static_cast<double>(c.Azimuth), 1e-15);
    EXPECT_NEAR(static_cast<double>(h), static_cast<double>(c.Altitude), 1e-15);
  }
}

TEST(AstrRoutDistance, AngularDistance) {
  // Two points on the equator 1 h of right ascension apart are 15 degrees apart.
  EXPECT_NEAR(static_cast<double>(AstrRout::AngularDistance(0.1L, 0.0L, 0.1L + Pi / 12.0L, 0.0L)),
              static_cast<double>(15.0L * Deg), 1e-15);
  // Opposite points.
  EXPECT_NEAR(static_cast<double>(AstrRout::AngularDistance(0.0L, 0.5L, Pi, -0.5L)),
              static_cast<double>(Pi), 1e-9);
  // Equal positions: the cosine may round past 1; the result is still a number.
  for (long double a : {0.3L, 1.7L, 4.9L}) {
    for (long double d : {-1.2L, 0.0L, 0.4123L, 1.5L}) {
      const long double dist = AstrRout::AngularDistance(a, d, a, d);
      ASSERT_FALSE(std::isnan(dist));
      EXPECT_LT(dist, 1e-9L);
    }
  }
#ifndef MP_NO_ORACLES
  // Against ERFA over pairs at least 0.1 radian apart (closer pairs lose digits in
  // the arc cosine, see ArcCos).
  for (int i = 0; i < 200; ++i) {
    const long double a1 = 0.031L * i;
    const long double d1 = std::sin(0.7L * i) * 1.4L;
    const long double a2 = a1 + 0.2L + 0.013L * i;
    const long double d2 = std::cos(0.3L * i) * 1.4L;
    const double oracle = eraSeps(static_cast<double>(a1), static_cast<double>(d1),
                                  static_cast<double>(a2), static_cast<double>(d2));
    if (oracle < 0.1) continue;
    EXPECT_NEAR(static_cast<double>(AstrRout::AngularDistance(a1, d1, a2, d2)), oracle, 1e-14) << i;
  }
#endif
}

// ---- The cheap trigonometry against the C library's --------------------------------
//
// The routines take their sines, cosines and arc tangents from Mathe
// (table-driven series) instead of sinl, cosl and atanl. Below, the same
// formulas written with the library functions serve as the reference: the
// results must agree to a few units in the last place, over the arguments that
// track computations produce. (The calendar is checked against day counts
// above, not against a second copy of its rule.)

namespace Library {

long double ArcSin(long double X) {
  X = std::clamp(X, -1.0L, 1.0L);
  if (std::fabs(X) == 1.0L) return X * Mathe::HalfPi;
  if (std::fabs(X) <= 1e-7L) return X;
  return std::atan(X / std::sqrt(1.0L - X * X));
}

long double ArcCos(long double X) {
  X = std::clamp(X, -1.0L, 1.0L);
  if (X == 0.0L) return Mathe::HalfPi;
  const long double a = std::atan(std::sqrt(1.0L / (X * X) - 1.0L));
  return X > 0.0L ? a : Pi - a;
}

void PolarToCart(Mathe::TPolar P, Mathe::TVector& V) {
  const long double c = P.Dist * std::cos(P.Lat);
  V = {P.Dist, c * std::cos(P.Lon), c * std::sin(P.Lon), P.Dist * std::sin(P.Lat)};
}

void CartToPolar(Mathe::TVector V, Mathe::TPolar& P) {
  P.Dist = V.Dist;
  P.Lat = std::atan(V.Z / std::sqrt(V.X * V.X + V.Y * V.Y));
  const long double ax = std::fabs(V.X);
  const long double ay = std::fabs(V.Y);
  long double phi = ay < ax ? std::atan(ay / ax) : Mathe::HalfPi - std::atan(ax / ay);
  if (V.X < 0.0L) phi = Pi - phi;
  if (V.Y < 0.0L) phi = -phi;
  P.Lon = phi < 0.0L ? phi + TwoPi : phi;
}

void ObserverCoordinates(long double& rhoSinPhi, long double& rhoCosPhi, long double phi) {
  const long double e = AstrRout::EarthEccentricity;
  const long double esin = e * std::sin(phi);
  const long double N = std::sqrt(1.0L - esin * esin);
  rhoCosPhi = std::cos(phi) / N;
  rhoSinPhi = std::sin(phi) * (1.0L - e * e) / N;
}

void TopocentricCorrection(long double& alpha, long double& delta, long double r, long double rs,
                           long double rc, long double theta) {
  const long double H = theta - alpha;
  const long double p = std::sin(AstrRout::SolarParallax) / r;
  const long double D = std::cos(delta) - rc * p * std::cos(H);
  const long double dAlpha = std::atan(-rc * p * std::sin(H) / D);
  delta = std::atan((std::sin(delta) - rs * p) * std::cos(dAlpha) / D);
  alpha = alpha + dAlpha;
}

void HorizonCoordinates(long double& alphaA, long double& deltaH, long double sinPhi,
                        long double cosPhi, long double theta) {
  const long double H = theta - alphaA;
  const long double h = ArcSin(sinPhi * std::sin(deltaH) + cosPhi * std::cos(deltaH) * std::cos(H));
  const long double X = std::sin(deltaH) * cosPhi - std::cos(deltaH) * sinPhi * std::cos(H);
  alphaA = 2.0L * std::atan(std::cos(deltaH) * std::sin(H) / (std::cos(h) - X));
  deltaH = h;
}

long double AngularDistance(long double a1, long double d1, long double a2, long double d2) {
  return ArcCos(std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2));
}

}  // namespace Library

// ---- The calendar against a day count of its own -------------------------------
//
// Day numbers (the Julian date at noon) counted day by day in the simplest form
// there is: years that begin on March 1, so that a leap day is the last day of
// its year; months of March to February have 31, 30, 31, 30, 31, 31, 30, 31, 30,
// 31, 31 and 28 or 29 days, and (153 k + 2) / 5 is the days before the k-th of
// them (k = 0 for March); a Julian-calendar cycle is 4 years of 1461 days, a
// Gregorian one 400 years of 146097 days (a leap year every fourth year, not in
// the centuries that 400 does not divide). Nothing of the rule under test.

int64_t DaysBeforeMonth(int month) {  // of the year beginning on March 1
  const int64_t k = month > 2 ? month - 3 : month + 9;
  return (153 * k + 2) / 5;
}

// Whole cycles below the year (floor division: the year may be negative).
int64_t Cycles(int64_t year, int64_t years) {
  return year >= 0 ? year / years : (year - years + 1) / years;
}

int64_t GregorianDayNumber(int64_t year, int month, int day) {
  if (month <= 2) --year;  // January and February end the year before
  const int64_t cycle = Cycles(year, 400);
  const int64_t y = year - cycle * 400;  // 0..399
  const int64_t days = y * 365 + y / 4 - y / 100 + DaysBeforeMonth(month) + day - 1;
  // Gregorian 0000 March 1 is day number 1721120 (1970 January 1 is 2440588,
  // 719468 days later).
  return cycle * 146097 + days + 1721120;
}

int64_t JulianCalendarDayNumber(int64_t year, int month, int day) {
  if (month <= 2) --year;
  const int64_t cycle = Cycles(year, 4);
  const int64_t y = year - cycle * 4;  // 0..3
  const int64_t days = y * 365 + DaysBeforeMonth(month) + day - 1;
  // -4712 January 1 (Julian calendar) is day number 0: it is the 306th day
  // (March 1 first) of the last year of the cycle that begins in -4716 March,
  // -1179 cycles of 1461 days from 0000 March 1, so that day is 1179 x 1461 -
  // 3 x 365 - 306 = 1721118.
  return cycle * 1461 + days + 1721118;
}

// The day number of a date of the program's calendar: Julian up to 1582 October
// 4, Gregorian from October 15.
int64_t DayNumber(const TCalDate& d) {
  const bool gregorian =
      d.Year > 1582 || (d.Year == 1582 && (d.Month > 10 || (d.Month == 10 && d.Day >= 15)));
  return gregorian ? GregorianDayNumber(d.Year, d.Month, d.Day)
                   : JulianCalendarDayNumber(d.Year, d.Month, d.Day);
}

TEST(AstrRoutCalendar, TheDayCountOfTheseTestsKnowsTheReferenceDays) {
  EXPECT_EQ(JulianCalendarDayNumber(-4712, 1, 1), 0);
  EXPECT_EQ(JulianCalendarDayNumber(-4711, 1, 1), 366);  // -4712 is a leap year
  EXPECT_EQ(JulianCalendarDayNumber(1582, 10, 4), 2299160);
  EXPECT_EQ(GregorianDayNumber(1582, 10, 15), 2299161);
  EXPECT_EQ(GregorianDayNumber(1984, 1, 1), 2445701);  // 0 h UT is JD 2445700.5
  EXPECT_EQ(GregorianDayNumber(2000, 1, 1), 2451545);  // J2000
  EXPECT_EQ(GregorianDayNumber(2000, 3, 1) - GregorianDayNumber(2000, 2, 28), 2);
  EXPECT_EQ(GregorianDayNumber(1900, 3, 1) - GregorianDayNumber(1900, 2, 28), 1);
}

// Every 15-minute sample of 120-hour runs from dates that exercise the rules (an
// ordinary run, the Gregorian switch, the turn of a year at MEZ midnight, a
// negative Julian-calendar year, a year whose day number does not fit 32 bits),
// then Julian dates spread over [1, 2^39] (years up to about 1.5e9, within the
// 32 bits of the date's year): the date that CalendarDate gives is a date that
// exists, its day number and the MEZ clock time give the Julian date back, and
// JulianDate of the date and time gives it back as well (from the year -4711 on,
// where JulianDate holds).
TEST(AstrRoutCalendar, DatesAndTimesAgreeWithTheDayCount) {
  struct TRun {
    const char* Name;
    TCalDate Date;
    long double HMin;
  };
  const TRun runs[] = {
      {"ordinary run", {5, 3, 2015}, 20.00L},       {"Gregorian switch", {2, 10, 1582}, 13.45L},
      {"turn of the year", {29, 12, 1999}, 23.59L}, {"negative year", {14, 7, -4000}, 0.15L},
      {"far year", {1, 1, 9000000}, 6.30L},
  };
  std::vector<long double> jds;
  for (const TRun& r : runs) {
    // The start itself from the day count: 1.00 MEZ is 0 h UT, day number - 0.5.
    const long double start = static_cast<long double>(DayNumber(r.Date)) - 0.5L +
                              (AstrRout::HMinToHours(r.HMin) - 1.0L) * Hour;
    ASSERT_NEAR(static_cast<double>(AstrRout::JulianDate(r.Date, r.HMin)),
                static_cast<double>(start), 1e-6)
        << r.Name;
    for (int j = 0; j <= 480; ++j) jds.push_back(start + j / 96.0L);
  }
  std::mt19937_64 gen(1582);
  std::uniform_real_distribution<double> uni(0.0, 39.0);
  for (int i = 0; i < 20000; ++i) jds.push_back(std::exp2(static_cast<long double>(uni(gen))));
  for (long double jd : jds) {
    SCOPED_TRACE(static_cast<double>(jd));
    TCalDate d;
    long double t;
    AstrRout::CalendarDate(d, t, jd);
    ASSERT_GE(d.Month, 1);
    ASSERT_LE(d.Month, 12);
    ASSERT_GE(d.Day, 1);
    const TCalDate firstOfNext =
        d.Month == 12 ? TCalDate{1, 1, d.Year + 1} : TCalDate{1, d.Month + 1, d.Year};
    ASSERT_LT(DayNumber(d), DayNumber(firstOfNext)) << d.Day << "." << d.Month << "." << d.Year;
    ASSERT_GE(t, 0.0L);
    ASSERT_LE(t, 24.0L);
    // h.min: the hour, then the minutes as two decimals.
    const long double hours = std::trunc(t) + (t - std::trunc(t)) * 100.0L / 60.0L;
    const long double counted =
        static_cast<long double>(DayNumber(d)) - 0.5L + (hours - 1.0L) * Hour;
    // The Julian date's own rounding (2^-24 days at 2^39, some 1e-10 days near
    // 2.4e6) and the h.min digits' (a few 1e-12 days).
    const long double tolerance = 1e-9L + 4.0L * jd * LDBL_EPSILON;
    ASSERT_NEAR(static_cast<double>(counted), static_cast<double>(jd),
                static_cast<double>(tolerance))
        << d.Day << "." << d.Month << "." << d.Year << " " << static_cast<double>(t);
    // JulianDate holds from the year -4711 on (the year -4712 comes out a day off).
    if (d.Year >= -4711) {
      ASSERT_NEAR(static_cast<double>(AstrRout::JulianDate(d, t)), static_cast<double>(jd),
                  static_cast<double>(tolerance));
    }
  }
}

// Largest difference seen, in units of LDBL_EPSILON (one unit in the last place
// of 1, 2^-63 on x87) times a scale: the results are angles of order 1 or
// components of order the distance, and their sums of products cancel (an
// altitude near 0, a shift near the meridian), so the comparison is absolute at
// that scale. Where the formula
// itself magnifies the rounding of its inputs, the scale carries that factor too:
// 1 / cos h for the altitude (the arc sine near the zenith), 1 / sin d for the arc
// cosine of the distance d, and for the azimuth also 1 / |cos(A/2)|: its
// half-angle formula divides by cos h (1 + cos A), which cancels toward the north.
struct TWorst {
  const char* Name;
  long double Units = 0.0L;
  void Add(long double got, long double ref, long double scale = 1.0L) {
    Units = std::max(Units, std::fabs(got - ref) / (scale * LDBL_EPSILON));
  }
};

// Runs at latitudes from pole to pole, Moon and Sun every 15 minutes over 120 hours
// as the track computation chains them: ecliptic to equatorial, parallax, altitude,
// and the Moon's motion over each hour. Measured here: at most a few units (see the
// printed table); the bound of 8 leaves room and still catches a wrong formula,
// which is off by many orders of magnitude more.
TEST(AstrRoutTransforms, CheapTrigonometryWithinFewUlpOfLibrary) {
  TWorst observer{"ObserverCoordinates"}, obliquity{"Obliquity"}, toCart{"PolarToCart"},
      toPolar{"CartToPolar"}, parallax{"TopocentricCorrection"}, horizon{"HorizonCoordinates"},
      distance{"AngularDistance"};
  for (long double T : {-5.0L, 0.0L, 0.15L, 3.0L}) {
    long double eps, s, c;
    AstrRout::Obliquity(eps, s, c, T);
    const long double epsRef =
        (23.43929111L - T * (46.815L + T * (0.00059L - 0.001813L * T)) / 3600.0L) *
        0.017453292519943295769L;
    obliquity.Add(eps, epsRef);
    obliquity.Add(s, std::sin(epsRef));
    obliquity.Add(c, std::cos(epsRef));
  }
  long double eps, sinEps, cosEps;
  AstrRout::Obliquity(eps, sinEps, cosEps, 0.0L);
  const struct {
    TCalDate Date;
    long double HMin, LatDeg;
  } runs[] = {{{5, 3, 2015}, 20.00L, 50.0L},   {{21, 6, 2024}, 0.00L, -35.5L},
              {{1, 1, 1950}, 12.00L, 0.0L},    {{9, 9, 2049}, 6.45L, 89.9L},
              {{30, 11, 1987}, 3.15L, -90.0L}, {{17, 4, 2031}, 18.30L, 66.6L}};
  for (const auto& run : runs) {
    const long double phi = run.LatDeg * Deg;
    long double rs, rc, rsRef, rcRef;
    AstrRout::ObserverCoordinates(rs, rc, phi);
    Library::ObserverCoordinates(rsRef, rcRef, phi);
    observer.Add(rs, rsRef);
    observer.Add(rc, rcRef);
    const long double sinPhi = std::sin(phi);
    const long double cosPhi = std::cos(phi);
    const long double start = AstrRout::JulianDate(run.Date, run.HMin);
    long double lastRa = 0.0L, lastDec = 0.0L;
    for (int j = 0; j <= 480; ++j) {
      const long double jd = start + j / 96.0L;
      const long double T = AstrRout::JulianCenturies(jd);
      TCalDate date;
      long double clock;
      AstrRout::CalendarDate(date, clock, jd);
      const long double theta = AstrRout::LocalSiderealTime(date, clock, 8.0L * Deg);
      Mathe::TPolar body[2];
      Moon::MoonPosition(T, body[0].Lon, body[0].Lat, body[0].Dist);
      Sun::SunPosition(body[1].Lon, body[1].Lat, body[1].Dist, T);
      for (int b = 0; b < 2; ++b) {
        // Each step from the same input on both sides, so that the differences do
        // not pile up along the chain.
        Mathe::TVector v, vRef;
        Mathe::PolarToCart(body[b], v);
        Library::PolarToCart(body[b], vRef);
        toCart.Add(v.X, vRef.X, body[b].Dist);
        toCart.Add(v.Y, vRef.Y, body[b].Dist);
        toCart.Add(v.Z, vRef.Z, body[b].Dist);
        AstrRout::Rotate(vRef.Y, vRef.Z, sinEps, cosEps);
        Mathe::TPolar eq, eqRef;
        Mathe::CartToPolar(vRef, eq);
        Library::CartToPolar(vRef, eqRef);
        toPolar.Add(eq.Lon, eqRef.Lon);
        toPolar.Add(eq.Lat, eqRef.Lat);
        const long double r = b == 0 ? eqRef.Dist / 23454.78L : eqRef.Dist;
        long double a = eqRef.Lon, d = eqRef.Lat, aRef = eqRef.Lon, dRef = eqRef.Lat;
        AstrRout::TopocentricCorrection(a, d, r, rs, rc, theta);
        Library::TopocentricCorrection(aRef, dRef, r, rs, rc, theta);
        parallax.Add(a, aRef);
        parallax.Add(d, dRef);
        long double A = aRef, h = dRef, ARef = aRef, hRef = dRef;
        AstrRout::HorizonCoordinates(A, h, sinPhi, cosPhi, theta);
        Library::HorizonCoordinates(ARef, hRef, sinPhi, cosPhi, theta);
        horizon.Add(h, hRef, 1.0L / std::cos(hRef));
        // The azimuth is undefined at the pole, where every direction is north.
        if (std::fabs(run.LatDeg) < 89.0L) {
          horizon.Add(A, ARef, (1.0L + 1.0L / std::fabs(std::cos(ARef / 2.0L))) / std::cos(hRef));
        }
        if (b == 0) {
          if (j % 4 == 1 && j > 1) {
            const long double dRef1 = Library::AngularDistance(lastRa, lastDec, aRef, dRef);
            distance.Add(AstrRout::AngularDistance(lastRa, lastDec, aRef, dRef), dRef1,
                         1.0L / std::sin(dRef1));
          }
          if (j % 4 == 1) {
            lastRa = aRef;
            lastDec = dRef;
          }
        }
      }
    }
  }
  for (const TWorst* w :
       {&observer, &obliquity, &toCart, &toPolar, &parallax, &horizon, &distance}) {
    std::printf("%-22s max %.2f units of LDBL_EPSILON\n", w->Name, static_cast<double>(w->Units));
    EXPECT_LE(w->Units, 8.0L) << w->Name;
  }
}

}  // namespace
