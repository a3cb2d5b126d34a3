// Mathe: inverse trigonometry, position records and their conversions, and the
// fast extended sine and cosine used by the Sun and Moon series. Every sine,
// cosine and arc tangent here goes through the fast SinCos and ArcTan.
#include "mathe.h"

#include <cmath>

namespace Mathe {

namespace {

// Arguments of |X| up to this bound go straight to X itself in ArcSin: there the
// arc sine equals its argument to extended precision.
constexpr long double ArcSinLinearBound = 1e-7L;

long double Clamp1(long double X) {
  if (X > 1.0L) return 1.0L;
  if (X < -1.0L) return -1.0L;
  return X;
}

}  // namespace

long double ArcSin(long double X) {
  X = Clamp1(X);
  if (std::fabs(X) == 1.0L) return X * HalfPi;
  if (std::fabs(X) <= ArcSinLinearBound) return X;
  return ArcTan(X / std::sqrt(1.0L - X * X));
}

long double ArcCos(long double X) {
  X = Clamp1(X);
  if (X > 0.0L) return ArcTan(std::sqrt(1.0L / (X * X) - 1.0L));
  if (X == 0.0L) return HalfPi;
  return Pi - ArcTan(std::sqrt(1.0L / (X * X) - 1.0L));
}

long double ArcTan2(long double Y, long double X) {
  if (X == 0.0L && Y == 0.0L) return 0.0L;
  const long double ax = std::fabs(X);
  const long double ay = std::fabs(Y);
  long double phi;
  if (ay < ax) {
    phi = ArcTan(ay / ax);
  } else {
    phi = HalfPi - ArcTan(ax / ay);
  }
  if (X < 0.0L) phi = Pi - phi;
  if (Y < 0.0L) phi = -phi;
  return phi;
}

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

namespace SinCosDetail {

void LibrarySinCos(long double x, long double& s, long double& c) {
  s = std::sin(x);
  c = std::cos(x);
}

}  // namespace SinCosDetail

}  // namespace Mathe
