// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// AstrRout: calendar, Julian dates and sidereal time; coordinate transforms,
// observer coordinates, parallax and horizon coordinates.
//
// All reals are long double (Mathe names the forms it takes on each platform);
// angles are radians. Clock times are Central European Time (MEZ, a fixed
// UT + 1 h, no daylight saving time) in h.min form: the integer part is the hour,
// the first two decimals the minutes (9.30 is 9 h 30 min). Julian dates are on the
// UT scale; T taken from them is used by the Sun and Moon theories as dynamical
// time without any Delta T correction. Nothing here validates its input or
// reports an error; every routine is a pure function (EarthEccentricity is fixed
// at start-up). Truncations come from Mathe::Trunc (on x87 without switching the
// rounding mode) and give the same bits as truncl; sines, cosines and arc
// tangents come from Mathe::SinCos and Mathe::ArcTan, within a few units in the
// last place of sinl, cosl and atanl.
#pragma once

#include <cstdint>

namespace AstrRout {

// A calendar date. Years are counted continuously: the year before 1 is 0.
// Dates before 1582 October 15 are Julian-calendar dates, later ones Gregorian.
struct TCalDate {
  int32_t Day = 0;    // 1..31
  int32_t Month = 0;  // 1..12
  int32_t Year = 0;
};

// ---- Calendar and sidereal time -------------------------------------------

// h.min clock time to decimal hours: trunc(t) + frac(t) / 0.6 (9.30 -> 9.5,
// -1.30 -> -1.5, the sign applies to both parts). Minutes are not validated:
// 1.75 -> 2.25.
long double HMinToHours(long double t);

// Decimal hours to h.min form, sign kept, no rounding (9.5 -> 9.30; a value just
// below 13 h gives just below 12.60, never 13.00).
long double HoursToHMin(long double h);

// Julian centuries of 36525 days since JD 2451545.0 (2000 January 1, 12 h), the
// time argument T of the Sun and Moon theories. JD on the UT scale.
long double JulianCenturies(long double JD);

// Julian date (UT, days) of a date and a MEZ clock time in h.min form: the MEZ
// time minus one hour. The Gregorian calendar applies from 1582 October 15, 0.00
// (the fraction of the day counts: October 14, 24.00 is already Gregorian).
// Valid from the year -4711 on; earlier years come out one day off (truncation
// toward zero). Day, month and minutes out of range run through the formulas: a
// month 13 is January of the next year.
long double JulianDate(const TCalDate& date, long double t);

// Calendar date and MEZ clock time (h.min form) of a Julian date (UT); both outputs
// are always overwritten together, so that JulianDate(date, t) gives JD back up to
// rounding. A MEZ time after midnight goes to the next day (t in [0, 1) there);
// a time that comes out exactly 24.00 stays on the earlier date. Julian calendar up
// to day number 2299160 (1582 October 4), Gregorian from 2299161 (October 15).
// For JD from 0 up to 2^62 days; not for NaN or infinite JD (the day number
// would not fit its integer).
void CalendarDate(TCalDate& date, long double& t, long double JD);

// Local mean sidereal time, radians in [0, 2 pi), for a date, a MEZ clock time in
// h.min form and a geographic longitude lambda in radians (east positive, west
// negative). A linear formula from 1984 January 1, 0 h UT: within 0.05 s of the
// IAU 1982 mean sidereal time over 1950-2050. The date is taken by value.
long double LocalSiderealTime(TCalDate date, long double t, long double lambda);

// ---- Coordinate transforms and parallax -----------------------------------

// Flattening of the Earth ellipsoid, 1/298.257.
inline constexpr long double EarthFlattening = 0.0033528131778969143L;

// Equatorial horizontal parallax of a body at 1 AU: 8.794 arcseconds, in radians.
inline constexpr long double SolarParallax = 4.2634515116772593e-05L;

// Eccentricity of the Earth's meridian ellipse, sqrt(2f - f^2) =
// 0.0818192214555232; computed once when the program starts and never changed.
extern const long double EarthEccentricity;

// Angle between two positions (right ascension, declination pairs, radians, the
// same frame), in [0, pi], by the cosine formula. Rounding that pushes the cosine
// past 1 for nearly equal positions is absorbed by the clamping of ArcCos; below
// about 1e-5 radian the result loses digits (the arc cosine is flat there).
long double AngularDistance(long double alpha1, long double delta1, long double alpha2,
                            long double delta2);

// Turns the pair (a, b) by the angle whose sine is s and cosine c:
// a' = c a - s b, b' = s a + c b, both from the values on entry. With (a, b) =
// (Y, Z) of an ecliptic vector and the obliquity this gives equatorial Y and Z.
void Rotate(long double& a, long double& b, long double s, long double c);

// Mean obliquity of the ecliptic eps (radians), with its sine and cosine, for T in
// Julian centuries since J2000: 23.43929111 deg - 46.815" T - 0.00059" T^2 +
// 0.001813" T^3. The program uses it at T = 0 for every date.
void Obliquity(long double& eps, long double& sinEps, long double& cosEps, long double T);

// Geocentric coordinates of an observer at sea level at geographic (geodetic)
// latitude phi (radians, -pi/2..pi/2): rho sin phi' (negative in the south) and
// rho cos phi' (distance from the axis), in Earth equatorial radii.
void ObserverCoordinates(long double& rhoSinPhi, long double& rhoCosPhi, long double phi);

// Replaces geocentric right ascension alpha and declination delta (radians, true
// equator of the caller's choice) by the topocentric values, for a body at
// distance r (astronomical units), an observer at rho sin phi', rho cos phi' and
// local sidereal time theta (radians). The hour angle theta - alpha grows toward
// the west. Exact for the spherical geometry; the new alpha is not brought back
// into [0, 2 pi). Needs cos delta > rho cos phi' sin(pi0) / r, true for the Sun and
// the Moon; a body nearer than the observer's distance from the axis or at a
// celestial pole gives a meaningless result.
void TopocentricCorrection(long double& alpha, long double& delta, long double r,
                           long double rhoSinPhi, long double rhoCosPhi, long double theta);

// Right ascension and declination (radians) on entry become azimuth (from the
// south, positive toward the west, in (-pi, pi)) and altitude (radians, [-pi/2,
// pi/2]) on return, for the latitude given by its sine and cosine and local
// sidereal time theta (radians). The azimuth is undefined (a division by zero)
// for a body exactly north on the meridian or in the zenith; the altitude is
// always valid.
void HorizonCoordinates(long double& alphaA, long double& deltaH, long double sinPhi,
                        long double cosPhi, long double theta);

}  // namespace AstrRout
