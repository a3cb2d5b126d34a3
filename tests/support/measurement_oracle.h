// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Measurements of the Moon made with ERFA, as a class would take them from its
// photos and a plate solver: the topocentric place (geometric, J2000/ICRS frame)
// seen by an observer on the WGS84 ellipsoid at an instant of UT, and the Moon's
// geocentric distance. ERFA's Moon (eraMoon98) is taken at TT = UT + DeltaT, the
// Earth's orientation (eraC2t06a, no polar motion) at UT1 = UT, so the oracle
// knows what the program's theory (UT used as dynamical time) does not.
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <string>
#include <vector>

namespace MeasurementOracle {

// TT - UT in 2026, seconds.
inline constexpr double DeltaT = 69.2;

struct TSite {
  std::string Name;  // as the file names it; empty for "Ort:"
  double Latitude;   // degrees, geodetic
  double Longitude;  // degrees, east positive
  double Height;     // metres above the ellipsoid
};

struct TPlace {
  double Ra = 0.0;        // radians, [0, 2 pi), J2000 (GCRS)
  double Dec = 0.0;       // radians
  double Altitude = 0.0;  // radians, geometric
};

// The Moon's geocentric position (GCRS, au) at UT jdUt.
inline void MoonVector(double jdUt, double p[3]) {
  double pv[2][3];
  eraMoon98(jdUt, DeltaT / ERFA_DAYSEC, pv);
  eraCp(pv[0], p);
}

// The Moon's distance from the Earth's centre, km.
inline double GeocentricKm(double jdUt) {
  double p[3];
  MoonVector(jdUt, p);
  return eraPm(p) * ERFA_DAU / 1000.0;
}

// The place seen from the site at UT jdUt; of date (mean equator and equinox
// of the date, IAU 2006) when ofDate.
inline TPlace Observe(const TSite& site, double jdUt, bool ofDate = false) {
  double moon[3], terrestrial[3], rc2t[3][3], observer[3], topo[3];
  MoonVector(jdUt, moon);
  eraGd2gc(ERFA_WGS84, site.Longitude * ERFA_DD2R, site.Latitude * ERFA_DD2R, site.Height,
           terrestrial);
  eraC2t06a(jdUt, DeltaT / ERFA_DAYSEC, jdUt, 0.0, 0.0, 0.0, rc2t);
  eraTrxp(rc2t, terrestrial, observer);
  for (double& x : observer) x /= ERFA_DAU;
  eraPmp(moon, observer, topo);
  // The altitude: the topocentric direction in the terrestrial frame against the
  // ellipsoid's normal.
  double topoTerrestrial[3], up[3];
  eraRxp(rc2t, topo, topoTerrestrial);
  eraS2c(site.Longitude * ERFA_DD2R, site.Latitude * ERFA_DD2R, up);
  TPlace place;
  place.Altitude = std::asin(eraPdp(topoTerrestrial, up) / eraPm(topoTerrestrial));
  if (ofDate) {
    double rbp[3][3], ofDateVector[3];
    eraPmat06(jdUt, DeltaT / ERFA_DAYSEC, rbp);
    eraRxp(rbp, topo, ofDateVector);
    eraCp(ofDateVector, topo);
  }
  eraC2s(topo, &place.Ra, &place.Dec);
  place.Ra = eraAnp(place.Ra);
  return place;
}

// Instants from jdStart every stepHours, count of them, at which the Moon stands
// at least minAltitude degrees above the site's horizon (the others left out).
inline std::vector<double> InstantsAbove(const TSite& site, double jdStart, double stepHours,
                                         int count, double minAltitude) {
  std::vector<double> instants;
  for (int i = 0; i < count; ++i) {
    const double jd = jdStart + i * stepHours / 24.0;
    if (Observe(site, jd).Altitude >= minAltitude * ERFA_DD2R) instants.push_back(jd);
  }
  return instants;
}

}  // namespace MeasurementOracle
