// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Moon: the Moon's geocentric ecliptic position from an abridged analytical lunar
// theory (long-period corrections, 104 main terms, 10 latitude terms, 11
// planetary terms). Mean ecliptic and equinox of date; geometric, no nutation.
#pragma once

#include <span>

namespace Moon {

// Moon's position for T in Julian centuries since J2000 (the caller passes T from
// a UT Julian date, used as dynamical time: about 30 arcseconds of error per
// minute of Delta T).
//   Lon   ecliptic longitude, radians, [0, 2 pi) for either sign of T
//   Lat   ecliptic latitude, radians (within about 5.3 degrees)
//   Dist  distance from the Earth's centre, Earth radii (23454.78 per AU)
// Against ELP 2000-82B (libnova) over 1950-2050: within 5" in longitude, 1.2" in
// latitude and 16 km in distance; the truncated series drift to about 20" in
// longitude around 1600. Accepts any T; keeps no state between calls.
// Uses the fast Mathe::SinCos for its 31 sines and cosines.
void MoonPosition(long double T, long double& Lon, long double& Lat, long double& Dist);

}  // namespace Moon

namespace Moon {

// ---- Arguments of the periodic terms, for checking the series term by term ----

// Multipliers of the Moon's mean anomaly l, the Sun's mean anomaly l', the mean
// argument of latitude F and the mean elongation D in the argument of one term.
struct TTermArgument {
  int l, lp, F, D;
};

// Argument of one planetary term in longitude: c0 + c1 T revolutions.
struct TPlanetArgument {
  long double c0;  // revolutions at T = 0
  long double c1;  // revolutions per Julian century
};

// The arguments in the order of the theory's tables: the 104 main terms (each
// with a longitude, an argument-of-latitude, a latitude-amplitude and a parallax
// coefficient), the 10 latitude terms and the 11 planetary terms.
std::span<const TTermArgument> MainTermArguments();
std::span<const TTermArgument> LatitudeTermArguments();
std::span<const TPlanetArgument> PlanetTermArguments();

}  // namespace Moon
