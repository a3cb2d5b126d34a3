// Mathe: inverse trigonometry, the two position records and the conversions
// between spherical and cartesian form; the lowest layer of the astronomy library.
//
// All reals are 80-bit extended (long double); all angles are radians.
#pragma once

namespace Mathe {

// pi, pi/2 and 2 pi: the extended values nearest to the true ones.
inline constexpr long double Pi = 3.141592653589793238462643383279502884L;
inline constexpr long double HalfPi = 1.570796326794896619231321691639751442L;
inline constexpr long double TwoPi = 6.283185307179586476925286766559005768L;

// A spherical position.
//   Dist  distance from the origin, in the caller's unit (the Moon routine gives
//         Earth radii, the Sun routine astronomical units)
//   Lon   longitude, radians; in equatorial use the right ascension
//   Lat   latitude, radians, [-pi/2, pi/2]; in equatorial use the declination
struct TPolar {
  long double Dist = 0.0L;
  long double Lon = 0.0L;
  long double Lat = 0.0L;
};

// A cartesian position. Dist is carried along unchanged by both conversions and
// is never recomputed from X, Y, Z.
//   X  toward longitude 0 in the reference plane
//   Y  toward longitude +pi/2 in the reference plane
//   Z  toward the pole at latitude +pi/2
struct TVector {
  long double Dist = 0.0L;
  long double X = 0.0L;
  long double Y = 0.0L;
  long double Z = 0.0L;
};

// Arc sine, result in [-pi/2, pi/2]. |X| = 1 gives exactly X pi/2; |X| <= 1e-7 gives
// X itself, bit for bit. Arguments outside [-1, 1] (rounding in a caller) are
// clamped to the nearer end.
long double ArcSin(long double X);

// Arc cosine, result in [0, pi]. Arguments outside [-1, 1] are clamped.
long double ArcCos(long double X);

// Four-quadrant arc tangent of Y / X; note the order (Y first). Result in (-pi, pi];
// (0, 0) gives 0, Y = 0 (of either sign) with X < 0 gives +pi.
long double ArcTan2(long double Y, long double X);

// Spherical to cartesian: X, Y, Z of length P.Dist, V.Dist = P.Dist.
void PolarToCart(TPolar P, TVector& V);

// Cartesian to spherical: P.Dist = V.Dist, Lon in [0, 2 pi), Lat in [-pi/2, pi/2].
// On the polar axis (X = Y = 0) Lat is +-pi/2 by the sign of Z (0 for the zero
// vector) and Lon is 0.
void CartToPolar(TVector V, TPolar& P);

// Cosine and sine of a sum of two angles from those of its parts:
// c = c1 c2 - s1 s2, s = s1 c2 + c1 s2 (the product of c1 + i s1 and c2 + i s2).
// The Sun and Moon theories build every multiple of their arguments with it.
inline void AngleSum(long double c1, long double s1, long double c2, long double s2,
                     long double& c, long double& s) {
  c = c1 * c2 - s1 * s2;
  s = s1 * c2 + c1 * s2;
}

}  // namespace Mathe
