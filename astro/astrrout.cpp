// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// AstrRout: calendar, Julian dates and sidereal time; coordinate transforms,
// observer coordinates, parallax and horizon coordinates.
#include "astrrout.h"

#include <cmath>
#include <cstdint>

#include "mathe.h"

namespace AstrRout {

namespace {

// 2f of the Earth ellipsoid, held apart from f so that 2f - f^2 loses no digit.
constexpr long double TwiceEarthFlattening = 0.0067056263557938285L;

// Calendar date on which the Gregorian calendar starts, as year*10000 + month*100
// + day: 1582 October 15.
constexpr long double GregorianStartKey = 15821015.0L;

// Last Julian day number (at noon) counted in the Julian calendar: 1582 October 4.
constexpr int64_t LastJulianDayNumber = 2299160;

// Truncation toward zero to a 64-bit integer, for |x| < 2^62. Mathe::Trunc
// leaves an integral value, which the conversion in the current (nearest)
// rounding mode takes over unchanged: no switch of the x87 control word, which a
// plain cast costs twice.
[[gnu::always_inline]] inline int64_t Trunc64(long double x) {
  return std::llrint(Mathe::Trunc(x));
}

[[gnu::always_inline]] inline long double Frac(long double x) { return x - Mathe::Trunc(x); }

// sin(pi0), the sine of the horizontal parallax of a body at 1 AU: a function of
// a constant only, so it is taken once and is the same value on every call.
const long double SinSolarParallax = Mathe::Sin(SolarParallax);

}  // namespace

extern const long double EarthEccentricity =
    std::sqrt(TwiceEarthFlattening - EarthFlattening * EarthFlattening);

// ---- Calendar and sidereal time -------------------------------------------

namespace {

// The calendar routines call each other in their inner steps; these inline forms
// keep the extended arguments in registers there. The public routines below are
// these same bodies.

[[gnu::always_inline]] inline long double HMinToHoursInline(long double t) {
  return Mathe::Trunc(t) + Frac(t) / 0.6L;
}

[[gnu::always_inline]] inline long double HoursToHMinInline(long double h) {
  const long double s = h >= 0.0L ? 1.0L : -1.0L;
  const long double a = std::fabs(h);
  return s * (Mathe::Trunc(a) + Frac(a) * 0.6L);
}

[[gnu::always_inline]] inline long double JulianDateInline(const TCalDate& date, long double t) {
  const long double D = date.Day + HMinToHoursInline(t) / 24.0L;
  const long double key = static_cast<long double>(date.Year) * 10000.0L + date.Month * 100.0L + D;
  int64_t Y = static_cast<int64_t>(date.Year) + 4712;
  int64_t M = static_cast<int64_t>(date.Month) + 1;
  if (M <= 3) {
    Y = Y - 1;
    M = M + 12;
  }
  long double B = -63.5L;
  if (key >= GregorianStartKey) {
    // Integer division truncates toward zero, as the rule asks.
    const int64_t c = (Y + 88) / 100;
    B = (B + 38.0L - c) + static_cast<long double>(c / 4);
  }
  // The two truncated products are whole numbers; their extended sum is exact,
  // as the 64-bit integer sum would be.
  const long double days = Mathe::Trunc(365.25L * Y) + Mathe::Trunc(30.6001L * M);
  return days + D + B - 1.0L / 24.0L;
}

}  // namespace

long double HMinToHours(long double t) { return HMinToHoursInline(t); }

long double HoursToHMin(long double h) { return HoursToHMinInline(h); }

long double JulianCenturies(long double JD) { return (JD - 2451545.0L) / 36525.0L; }

long double JulianDate(const TCalDate& date, long double t) { return JulianDateInline(date, t); }

void CalendarDate(TCalDate& date, long double& t, long double JD) {
  const long double J = JD + 0.5L;
  // The whole numbers of the rule (day number Z, A, B, C, DC, E) are held as
  // integral long double values: every sum, difference and truncated quotient
  // below is exact below 2^LDBL_MANT_DIG (2^63 and more; 2^53 where long double
  // is double), so the results equal those of 64-bit integer arithmetic
  // (the day number also for the far years a user may type, beyond 32 bits),
  // without a trip through the integer registers at each step.
  const long double Z = Mathe::Trunc(J);
  const long double F = J - Z;
  long double A;
  if (Z <= LastJulianDayNumber) {
    A = Z;
  } else {
    const long double alpha = Mathe::Trunc((Z - 1867216.25L) / 36524.25L);
    A = Z + 1.0L + alpha - Mathe::Trunc(alpha / 4.0L);
  }
  const long double B = A + 1524.0L;
  const long double C = Mathe::Trunc((B - 122.1L) / 365.25L);
  const long double DC = Mathe::Trunc(365.25L * C);
  const long double E = Mathe::Trunc((B - DC) / 30.6001L);
  const long double d = ((B - DC) - Mathe::Trunc(30.6001L * E)) + F;
  date.Day = static_cast<int32_t>(Trunc64(d));
  if (E > 13.0L) {
    date.Month = static_cast<int32_t>(std::llrint(E - 13.0L));
    date.Year = static_cast<int32_t>(std::llrint(C - 4715.0L));
  } else {
    date.Month = static_cast<int32_t>(std::llrint(E - 1.0L));
    date.Year = static_cast<int32_t>(std::llrint(C - 4716.0L));
  }
  t = HoursToHMinInline(Frac(d) * 24.0L) + 1.0L;
  if (t > 24.0L) {
    // A MEZ time past midnight belongs to the next day: take the date and time of
    // one hour later (a UT time after 23:00 plus one hour gives at least 1.00 MEZ,
    // so this does not recurse again) and step the clock back by that hour.
    CalendarDate(date, t, JD + 1.0L / 24.0L);
    t = t - 1.0L;
  }
}

long double LocalSiderealTime(TCalDate date, long double t, long double lambda) {
  // 1.00 MEZ is 0 h UT of the date.
  const long double JD0 = JulianDateInline(date, 1.0L);
  // Hours: sidereal time at 0 h UT of 1984 January 1, its daily gain, the longitude.
  long double theta = (JD0 - 2445700.5L) * 0.0657098242L + 6.656306L + lambda * 12.0L / Mathe::Pi;
  // UT hours since 0 h UT of the date, in sidereal hours.
  theta = theta + (HMinToHoursInline(t) - 1.0L) * 1.0027379093L;
  theta = (theta / 24.0L - Mathe::Trunc(theta / 24.0L)) * 24.0L;
  if (theta < 0.0L) theta = theta + 24.0L;
  // A tiny negative remainder plus 24 can round to 24 itself, which is 0 h.
  if (theta >= 24.0L) theta = 0.0L;
  return theta / 12.0L * Mathe::Pi;
}

// ---- Coordinate transforms and parallax -----------------------------------

long double AngularDistance(long double alpha1, long double delta1, long double alpha2,
                            long double delta2) {
  long double sin1;
  long double cos1;
  long double sin2;
  long double cos2;
  long double sinDA;
  long double cosDA;
  Mathe::SinCos(delta1, sin1, cos1);
  Mathe::SinCos(delta2, sin2, cos2);
  Mathe::SinCos(alpha1 - alpha2, sinDA, cosDA);
  return Mathe::ArcCos(sin1 * sin2 + cos1 * cos2 * cosDA);
}

void Rotate(long double& a, long double& b, long double s, long double c) {
  const long double a1 = c * a - s * b;
  const long double b1 = s * a + c * b;
  a = a1;
  b = b1;
}

void Obliquity(long double& eps, long double& sinEps, long double& cosEps, long double T) {
  eps = (23.43929111L - T * (46.815L + T * (0.00059L - 0.001813L * T)) / 3600.0L) * Mathe::DegToRad;
  Mathe::SinCos(eps, sinEps, cosEps);
}

void ObserverCoordinates(long double& rhoSinPhi, long double& rhoCosPhi, long double phi) {
  const long double e = EarthEccentricity;
  long double sinPhi;
  long double cosPhi;
  Mathe::SinCos(phi, sinPhi, cosPhi);
  const long double esin = e * sinPhi;
  const long double N = std::sqrt(1.0L - esin * esin);
  rhoCosPhi = cosPhi / N;
  rhoSinPhi = sinPhi * (1.0L - e * e) / N;
}

void TopocentricCorrection(long double& alpha, long double& delta, long double r,
                           long double rhoSinPhi, long double rhoCosPhi, long double theta) {
  const long double H = theta - alpha;
  long double sinH;
  long double cosH;
  long double sinDelta;
  long double cosDelta;
  Mathe::SinCos(H, sinH, cosH);
  Mathe::SinCos(delta, sinDelta, cosDelta);
  const long double p = SinSolarParallax / r;
  const long double D = cosDelta - rhoCosPhi * p * cosH;
  const long double dAlpha = Mathe::ArcTan(-rhoCosPhi * p * sinH / D);
  long double sinDAlpha;
  long double cosDAlpha;
  Mathe::SinCos(dAlpha, sinDAlpha, cosDAlpha);
  const long double delta1 = Mathe::ArcTan((sinDelta - rhoSinPhi * p) * cosDAlpha / D);
  alpha = alpha + dAlpha;
  delta = delta1;
}

void HorizonCoordinates(long double& alphaA, long double& deltaH, long double sinPhi,
                        long double cosPhi, long double theta) {
  const long double H = theta - alphaA;
  long double sinDelta;
  long double cosDelta;
  long double sinH;
  long double cosH;
  Mathe::SinCos(deltaH, sinDelta, cosDelta);
  Mathe::SinCos(H, sinH, cosH);
  const long double h = Mathe::ArcSin(sinPhi * sinDelta + cosPhi * cosDelta * cosH);
  long double sinAlt;
  long double cosAlt;
  Mathe::SinCos(h, sinAlt, cosAlt);
  const long double X = sinDelta * cosPhi - cosDelta * sinPhi * cosH;
  const long double A = 2.0L * Mathe::ArcTan(cosDelta * sinH / (cosAlt - X));
  alphaA = A;
  deltaH = h;
}

}  // namespace AstrRout
