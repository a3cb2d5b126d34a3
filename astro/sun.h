// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sun: the Sun's geocentric ecliptic position from an analytical theory (Keplerian
// series of the Earth's orbit, perturbations by Venus, Mars, Jupiter, Saturn and
// the Moon, four long-period terms). Mean ecliptic and equinox of date; geometric:
// no nutation, no aberration, no light time.
#pragma once

#include <span>

namespace Sun {

// Sun's position for T in Julian centuries since J2000 (the caller passes T from
// a UT Julian date, used as dynamical time: Delta T of a minute moves the Sun by
// about 2.5 arcseconds).
//   L  ecliptic longitude, radians, in (-2 pi, 2 pi): in [0, 2 pi) for T >= 0;
//      for T < 0 it comes out as the longitude minus 2 pi for part of each year
//      (the fraction keeps the sign of its argument)
//   B  ecliptic latitude, radians (about an arcsecond at most)
//   R  distance from the Earth's centre, astronomical units
// Against VSOP87 (libnova) and ERFA's eraEpv00 over 1950-2050: within 2.2" in
// longitude, 0.25" in latitude and 2.3e-6 AU; about 3" around 1600 and 5" around
// 2400 in longitude. Accepts any T; keeps no state between calls.
// Uses the fast Mathe::SinCos for its 25 sines and cosines.
void SunPosition(long double& L, long double& B, long double& R, long double T);

}  // namespace Sun

namespace Sun {

// ---- Arguments of the perturbation terms, for checking the series term by term ----

// The planets whose perturbation series the theory holds; the first rows of
// Venus's series are the Keplerian series of the Earth's orbit (q = 0).
enum class TPlanet { Venus, Mars, Jupiter, Saturn };

// One row of a perturbation series: the argument p M3 + q Mx (M3 the Earth's
// mean anomaly, Mx the planet's), its term multiplied by T^k.
struct TTermArgument {
  int p, q, k;
};

// The rows of one planet's series in table order (Venus 23, Mars 13, Jupiter 12,
// Saturn 4), each with longitude, distance and latitude coefficients.
std::span<const TTermArgument> PerturbationArguments(TPlanet planet);

}  // namespace Sun
