// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Mathe: the conversions between spherical and cartesian positions, and the
// library fallback of the fast sine and cosine (x87 form only). The inverse
// trigonometric functions, SinCos and ArcTan are defined inline in the header.
#include "mathe.h"

#include <cmath>

namespace Mathe {

void PolarToCart(TPolar P, TVector& V) {
  long double sinLat;
  long double cosLat;
  long double sinLon;
  long double cosLon;
  SinCos(P.Lat, sinLat, cosLat);
  SinCos(P.Lon, sinLon, cosLon);
  const long double c = P.Dist * cosLat;
  V.X = c * cosLon;
  V.Y = c * sinLon;
  V.Z = P.Dist * sinLat;
  V.Dist = P.Dist;
}

void CartToPolar(TVector V, TPolar& P) {
  P.Dist = V.Dist;
  const long double rho = std::sqrt(V.X * V.X + V.Y * V.Y);
  if (rho == 0.0L) {
    // On the polar axis the latitude is the pole's; the zero vector lies nowhere
    // in particular and gets 0.
    P.Lat = V.Z > 0.0L ? HalfPi : (V.Z < 0.0L ? -HalfPi : 0.0L);
  } else {
    P.Lat = ArcTan(V.Z / rho);
  }
  P.Lon = ArcTan2(V.Y, V.X);
  if (P.Lon < 0.0L) P.Lon = P.Lon + TwoPi;
}

#if MP_X87_EXTENDED

namespace SinCosDetail {

void LibrarySinCos(long double x, long double& s, long double& c) {
  s = std::sin(x);
  c = std::cos(x);
}

}  // namespace SinCosDetail

#endif  // MP_X87_EXTENDED

}  // namespace Mathe
