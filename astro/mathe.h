// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Mathe: inverse trigonometry, the two position records and the conversions
// between spherical and cartesian form; the lowest layer of the astronomy library.
//
// All reals are long double (the x87 80-bit extended format on amd64, IEEE
// binary128 on aarch64); all angles are radians.
#pragma once

#include <cfloat>
#include <cmath>

// ---- The one platform switch of the astronomy library ------------------------
//
// MP_X87_EXTENDED is 1 where long double is the x87 80-bit extended format (64
// significant bits, exponents to 16383) and double arithmetic is carried out in
// double (FLT_EVAL_METHOD 0): amd64. It is 0 everywhere else: IEEE binary128 on
// aarch64, s390x, riscv64 and mips64el, double-double on ppc64el, plain double on
// armhf and armel, and i386, whose x87-only double arithmetic would not round the
// split pairs below reliably. This is the only place that decides:
//   1  SinCos and ArcTan are the table-driven routines below, the constants of the
//      hot loops are held as split pairs of doubles (TSplit), and RoundToInteger
//      and Trunc round by adding and removing a shift of 1.5 * 2^63; all of these
//      are built for exactly 64 significant bits.
//   0  SinCos, ArcTan, RoundToInteger and Trunc are std::sin and std::cos,
//      std::atan, std::nearbyint and std::trunc, and a TSplit holds its long
//      double whole.
// Either way every constant is the same L literal, rounded to the platform's long
// double, and the rest of the library is the same code. Defining the macro to 0
// on the compiler's command line builds the portable form on amd64 too.
#ifndef MP_X87_EXTENDED
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && FLT_EVAL_METHOD == 0
#define MP_X87_EXTENDED 1
#else
#define MP_X87_EXTENDED 0
#endif
#endif
#if MP_X87_EXTENDED && !(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
#error "MP_X87_EXTENDED needs the x87 80-bit long double"
#endif

namespace Mathe {

// The platform switch above, for code that branches with if constexpr.
inline constexpr bool X87Extended = MP_X87_EXTENDED != 0;

// pi, pi/2 and 2 pi: the long double values nearest to the true ones.
inline constexpr long double Pi = 3.141592653589793238462643383279502884L;
inline constexpr long double HalfPi = 1.570796326794896619231321691639751442L;
inline constexpr long double TwoPi = 6.283185307179586476925286766559005768L;

// Radians per degree, pi/180: the one factor between degrees and radians.
inline constexpr long double DegToRad = 0.017453292519943295769L;

// Degrees per hour of right ascension (or of hour angle).
inline constexpr long double DegPerHour = 15.0L;

// Arc seconds per radian, 648000 / pi. (The lunar theory keeps its own rounded
// value on purpose.)
inline constexpr long double ArcsecPerRad = 206264.80624709635516L;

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

// The three inverse functions and the two conversions take their arc tangents
// from ArcTan and their sines and cosines from SinCos (below): on x87 the fast
// routines, each within a few units in the last place of atanl, sinl and cosl,
// elsewhere those library functions themselves. The inverse functions are defined
// inline at the end of this header.

// Arc sine, result in [-pi/2, pi/2]: arctan(X / sqrt(1 - X^2)). |X| = 1 gives
// exactly X pi/2; |X| <= 1e-7 gives X itself, bit for bit. Arguments outside
// [-1, 1] (rounding in a caller) are clamped to the nearer end.
inline long double ArcSin(long double X);

// Arc cosine, result in [0, pi]: arctan(sqrt(1/X^2 - 1)), from pi for X < 0.
// Arguments outside [-1, 1] are clamped. Near |X| = 1 the form loses accuracy
// (1/X^2 - 1 cancels): about eps / (2 sqrt(2 (1 - |X|))) radians, eps =
// LDBL_EPSILON (2^-63 on x87).
inline long double ArcCos(long double X);

// Four-quadrant arc tangent of Y / X; note the order (Y first). Result in (-pi, pi];
// (0, 0) gives 0, Y = 0 (of either sign) with X < 0 gives +pi.
inline long double ArcTan2(long double Y, long double X);

// Spherical to cartesian: X, Y, Z of length P.Dist, V.Dist = P.Dist.
void PolarToCart(TPolar P, TVector& V);

// Cartesian to spherical: P.Dist = V.Dist, Lon in [0, 2 pi), Lat in [-pi/2, pi/2].
// On the polar axis (X = Y = 0) Lat is +-pi/2 by the sign of Z (0 for the zero
// vector) and Lon is 0.
void CartToPolar(TVector V, TPolar& P);

// ---- Split constants, rounding, sine, cosine and arc tangent -----------------
// Two forms, chosen by the platform switch at the top: the x87 form first, whose
// comments give the contract of each routine, then the plain <cmath> form.

#if MP_X87_EXTENDED

// An extended value held exactly as the sum of two doubles: Hi is the value
// rounded to double, Lo the remainder (at most 11 significant bits, so it is a
// double too). Hot loops keep their constants in this form because the x87 unit
// loads an 80-bit operand several times slower than a 64-bit one; Join gives back
// the very same extended value. A plain pair without initializers: the work
// tables of the series fill only the entries they read.
struct TSplit {
  double Hi;
  double Lo;
};

constexpr TSplit Split(long double x) {
  const double hi = static_cast<double>(x);
  return {hi, static_cast<double>(x - hi)};
}

[[gnu::always_inline]] inline long double Join(TSplit v) {
  return static_cast<long double>(v.Hi) + v.Lo;
}

// True when Split(x) gives x back exactly (checked at compile time for the tables).
constexpr bool SplitExact(long double x) {
  const TSplit v = Split(x);
  return static_cast<long double>(v.Hi) + static_cast<long double>(v.Lo) == x;
}

// Nearest integer to x (ties to even) for |x| < 2^62, without touching the x87
// control word: adding and removing 1.5 * 2^63 leaves no fraction bits.
[[gnu::always_inline]] inline long double RoundToInteger(long double x) {
  constexpr double Shift = 0x1.8p63;
  return (x + Shift) - Shift;
}

// x truncated toward zero (the sign of x kept, also for a zero result); the same
// value as std::trunc, at a fraction of its cost on the x87 unit.
[[gnu::always_inline]] inline long double Trunc(long double x) {
  constexpr double Limit = 0x1p62;
  if (!(x < Limit && x > -Limit)) return std::trunc(x);  // large, infinite or NaN
  long double r = RoundToInteger(x);
  if (x >= 0.0L) {
    if (r > x) r = r - 1.0L;
  } else if (r < x) {
    r = r + 1.0L;
  }
  if (r == 0.0L) r = x * 0.0L;  // zero with the sign of x
  return r;
}

namespace SinCosDetail {

// sin(j pi/32) for j = 0..16, correctly rounded to extended precision.
inline constexpr long double QuarterSine[17] = {
    0.0L,
    0.09801714032956060199419556L,
    0.1950903220161282678482849L,
    0.2902846772544623676361924L,
    0.38268343236508977172846L,
    0.4713967368259976485563876L,
    0.5555702330196022247428308L,
    0.6343932841636454982151716L,
    0.7071067811865475244008444L,
    0.7730104533627369608109066L,
    0.8314696123025452370787884L,
    0.8819212643483550297127569L,
    0.9238795325112867561281832L,
    0.9569403357322088649357979L,
    0.9807852804032304491261822L,
    0.995184726672196886244837L,
    1.0L,
};

// sin(j pi/32) for any j in 0..63, from the quarter table by symmetry.
constexpr long double TableSine(int j) {
  if (j <= 16) return QuarterSine[j];
  if (j <= 32) return QuarterSine[32 - j];
  if (j <= 48) return -QuarterSine[j - 32];
  return -QuarterSine[64 - j];
}

// sin and cos of j pi/32, j = 0..63, in split form.
struct TEntry {
  TSplit Sin;
  TSplit Cos;
};

struct TTable {
  TEntry Row[64];
};

constexpr TTable MakeTable() {
  TTable t{};
  for (int j = 0; j < 64; ++j) t.Row[j] = {Split(TableSine(j)), Split(TableSine((j + 16) % 64))};
  return t;
}

constexpr bool TableExact() {
  for (long double v : QuarterSine) {
    if (!SplitExact(v)) return false;
  }
  return true;
}
static_assert(TableExact());

inline constexpr TTable Table = MakeTable();

// pi/32 in three parts: the first two with 48 significant bits, so that k times
// them is exact for |k| < 2^16; their sum with the third matches pi/32 to about
// 2^-150.
inline constexpr double PiBy32A = 0xc90fdaa22168p-51;
inline constexpr double PiBy32B = 0xc234c4c6628bp-99;
inline constexpr double PiBy32C = 0x80dc1cd129024e09p-163;
// 32/pi, to pick k; its rounding only decides between two neighbouring k near a
// half-way point, where both serve.
inline constexpr double ThirtyTwoByPi = 10.185916357881301;
// Largest |x| taken by the fast path: keeps |k| < 2^16.
inline constexpr double FastBound = 4096.0;

// Taylor coefficients of sin r - r = r^3 (S3 + r^2 (S5 + r^2 (S7 + r^2 S9))) and of
// cos r - 1 = r^2 (C2 + r^2 (C4 + r^2 (C6 + r^2 (C8 + r^2 C10)))). Only S3 needs
// more than double precision for |r| <= pi/64: the error of a double coefficient
// in the other terms stays below 2^-75 of the result.
inline constexpr TSplit S3 = Split(-1.0L / 6.0L);
inline constexpr double S5 = 1.0 / 120.0;
inline constexpr double S7 = -1.0 / 5040.0;
inline constexpr double S9 = 1.0 / 362880.0;
inline constexpr double C2 = -0.5;
inline constexpr double C4 = 1.0 / 24.0;
inline constexpr double C6 = -1.0 / 720.0;
inline constexpr double C8 = 1.0 / 40320.0;
inline constexpr double C10 = -1.0 / 3628800.0;

void LibrarySinCos(long double x, long double& s, long double& c);

}  // namespace SinCosDetail

// Sine and cosine of x (radians) together, in extended precision, at a small
// fraction of the cost of sinl and cosl: x = k pi/32 + r with |r| <= pi/64, the
// sine and cosine of k pi/32 from a table of correctly rounded values and those of
// r from their Taylor series. Within 3 units in the last place of the result of
// sinl/cosl for |x| <= 4096 (measured over random arguments, including those of the
// Sun and Moon series), also next to the zeros of the sine and cosine; larger |x|,
// infinities and NaN are handed to sinl/cosl.
[[gnu::always_inline]] inline void SinCos(long double x, long double& s, long double& c) {
  using namespace SinCosDetail;
  if (!(x <= FastBound && x >= -FastBound)) {
    LibrarySinCos(x, s, c);
    return;
  }
  // k, the nearest integer to x 32/pi, without a change of the x87 rounding mode;
  // k is integral already, so converting it to an integer rounds nothing.
  const long double k = RoundToInteger(x * ThirtyTwoByPi);
  const int j = static_cast<int>(std::llrint(k) & 63);
  // x - k A is exact: the two lie within a factor 2 of each other, or k is 0. The
  // parts are taken off one after the other: near a zero of the sine or cosine
  // the next subtraction cancels exactly again, so r keeps its relative accuracy.
  const long double r = ((x - k * PiBy32A) - k * PiBy32B) - k * PiBy32C;
  const TEntry& a = Table.Row[j];
  const long double r2 = r * r;
  const long double r4 = r2 * r2;
  // Estrin's scheme keeps the chains of dependent x87 operations short.
  const long double sr = r + r * r2 * (Join(S3) + r2 * S5 + r4 * (S7 + r2 * S9));
  const long double cm1 = r2 * (C2 + r2 * C4 + r4 * ((C6 + r2 * C8) + r4 * C10));
  // sin(a + r) = sin a + (sin a (cos r - 1) + cos a sin r), likewise the cosine: the
  // table value enters whole and only the small correction is rounded.
  const long double sa = Join(a.Sin);
  const long double ca = Join(a.Cos);
  s = sa + (sa * cm1 + ca * sr);
  c = ca + (ca * cm1 - sa * sr);
}

namespace ArcTanDetail {

// arctan(j/32) and arctan(32/j) = pi/2 - arctan(j/32) for j = 0..32 (pi/2 for
// j = 0), correctly rounded to extended precision.
// clang-format off
inline constexpr long double Forward[33] = {
    0.0L,
    0.03123983343026827625371174L,
    0.06241880999595734847397911L,
    0.09347678115858946350452719L,
    0.1243549945467614350313548L,
    0.1549967419239409823037144L,
    0.1853479499956947648860260L,
    0.2153576996977380480244596L,
    0.2449786631268641541720825L,
    0.2741674511196587975993719L,
    0.3028848683749714055605561L,
    0.3310960767041320949443388L,
    0.3587706702705722203959201L,
    0.3858826693980737758976955L,
    0.4124104415973873068997913L,
    0.4383365598579578054456160L,
    0.4636476090008061162142562L,
    0.4883339510564055238671650L,
    0.5123894603107377066666010L,
    0.5358112379604637002690851L,
    0.5585993153435624359715082L,
    0.5807563535676703992032745L,
    0.6022873461349641816821227L,
    0.6231993299340659309924753L,
    0.6435011087932843868028092L,
    0.6632029927060932553632543L,
    0.6823165548747480782564300L,
    0.7008544078844501724579513L,
    0.7188299996216245054170142L,
    0.7362574289814281317428353L,
    0.7531512809621943895247394L,
    0.7695264804056582604068200L,
    0.7853981633974483096156608L,
};
inline constexpr long double Inverse[33] = {
    1.570796326794896619231322L,
    1.539556493364628342977610L,
    1.508377516798939270757343L,
    1.477319545636307155726794L,
    1.446441332248135184199967L,
    1.415799584870955636927607L,
    1.385448376799201854345296L,
    1.355438627097158571206862L,
    1.325817663668032465059239L,
    1.296628875675237821631950L,
    1.267911458419925213670766L,
    1.239700250090764524286983L,
    1.212025656524324398835402L,
    1.184913657396822843333626L,
    1.158385885197509312331530L,
    1.132459766936938813785706L,
    1.107148717794090503017065L,
    1.082462375738491095364157L,
    1.058406866484158912564721L,
    1.034985088834432918962237L,
    1.012197011451334183259813L,
    0.9900399732272262200280472L,
    0.9685089806599324375491990L,
    0.9475969968608306882388463L,
    0.9272952180016122324285125L,
    0.9075933340888033638680674L,
    0.8884797719201485409748917L,
    0.8699419189104464467733704L,
    0.8519663271732721138143075L,
    0.8345388978134684874884864L,
    0.8176450458327022297065823L,
    0.8012698463892383588245017L,
    0.7853981633974483096156608L,
};
// clang-format on

// Row j: the forward and the inverse value in split form. Index 33 and beyond
// are never read (a NaN argument is masked to row 0).
struct TTable {
  TSplit Forward[64];
  TSplit Inverse[64];
};

constexpr TTable MakeTable() {
  TTable t{};
  for (int j = 0; j < 33; ++j) {
    t.Forward[j] = Split(ArcTanDetail::Forward[j]);
    t.Inverse[j] = Split(ArcTanDetail::Inverse[j]);
  }
  return t;
}

constexpr bool TableExact() {
  for (int j = 0; j < 33; ++j) {
    if (!SplitExact(Forward[j]) || !SplitExact(Inverse[j])) return false;
  }
  return true;
}
static_assert(TableExact());

inline constexpr TTable Table = MakeTable();

// Taylor coefficients of arctan u - u = u^3 (A3 + u^2 (A5 + u^2 (A7 + u^2 (A9 +
// u^2 A11)))) for |u| <= 1/64; the first term left out, u^13 / 13, stays below
// 2^-75 of the result. Only A3 needs more than double precision.
inline constexpr TSplit A3 = Split(-1.0L / 3.0L);
inline constexpr double A5 = 1.0 / 5.0;
inline constexpr double A7 = -1.0 / 7.0;
inline constexpr double A9 = 1.0 / 9.0;
inline constexpr double A11 = -1.0 / 11.0;

}  // namespace ArcTanDetail

// Arc tangent of x, result in [-pi/2, pi/2], in extended precision at a fraction
// of the cost of atanl, whose x87 instruction is slow (the benchmark compares
// BM_ArcTan with BM_Ref_LibraryAtanl). For |x| > 1 it
// works on w = 1/|x| by arctan |x| = pi/2 - arctan w, otherwise on w = |x|; then
// arctan w = arctan c + arctan u with c = j/32 the table point nearest to w and
// u = (w - c) / (1 + w c), |u| <= 1/64, from its Taylor series. Within 2 units in
// the last place of atanl over the whole range (measured over random arguments of
// every size and at the edges of the table cells), odd in x (-0 gives -0),
// +-infinity gives +-pi/2 and NaN gives NaN.
[[gnu::always_inline]] inline long double ArcTan(long double x) {
  using namespace ArcTanDetail;
  if (x == 0.0L) return x;  // keeps the sign of a zero
  const long double a = std::fabs(x);
  const bool inverse = a > 1.0L;
  const long double w = inverse ? 1.0L / a : a;
  // The nearest table point, as a value for the arithmetic and as an index for
  // the table; w is in [0, 1], so j is 0..32, and a NaN (whose integer conversion
  // is the most negative value) is masked to row 0. Up to w = 1/64 the point is 0
  // and u is w itself (the general steps would give the same bits), so small
  // arguments such as parallax shifts skip the rounding and the division.
  int j = 0;
  long double u = w;
  if (!(w <= 0.015625L)) {
    // Adding and removing 1.5 * 2^58 leaves w a multiple of 1/32 (ties to an even
    // multiple, as the integer conversion of 32 w rounds), in two steps.
    constexpr double Shift = 0x1.8p58;
    const long double c = (w + Shift) - Shift;
    j = static_cast<int>(std::llrint(w * 32.0L) & 63);
    // w - c is exact: w lies within a factor 2 of c.
    u = (w - c) / (1.0L + w * c);
  }
  const long double u2 = u * u;
  const long double u3 = u * u2;
  const long double u4 = u2 * u2;
  // Split in two halves so that the chains of dependent x87 operations stay short.
  const long double du = u3 * (Join(A3) + u2 * A5) + (u3 * u4) * ((A7 + u2 * A9) + u4 * A11);
  // The table value enters whole and only the small part u + du is rounded.
  const long double r =
      inverse ? Join(Table.Inverse[j]) - (u + du) : Join(Table.Forward[j]) + (u + du);
  return x < 0.0L ? -r : r;
}

#else  // !MP_X87_EXTENDED: the plain <cmath> forms, with the contracts above

// A constant of the hot loops, held whole: the split form pays only where long
// double is the x87 format.
struct TSplit {
  long double Value;
};

constexpr TSplit Split(long double x) { return {x}; }

[[gnu::always_inline]] inline long double Join(TSplit v) { return v.Value; }

// True when Split(x) gives x back exactly: always, for a number.
constexpr bool SplitExact(long double x) { return Split(x).Value == x; }

// Nearest integer to x, ties to even (the default rounding mode).
[[gnu::always_inline]] inline long double RoundToInteger(long double x) {
  return std::nearbyint(x);
}

// x truncated toward zero, the sign of x kept.
[[gnu::always_inline]] inline long double Trunc(long double x) { return std::trunc(x); }

// Sine and cosine of x (radians) together.
[[gnu::always_inline]] inline void SinCos(long double x, long double& s, long double& c) {
  s = std::sin(x);
  c = std::cos(x);
}

// Arc tangent of x, result in [-pi/2, pi/2].
[[gnu::always_inline]] inline long double ArcTan(long double x) { return std::atan(x); }

#endif  // MP_X87_EXTENDED

// x rounded to the 64 significant bits of the x87 extended format (ties to even);
// the identity where long double is that format or narrower. A sum built step by
// step (the sample instants of a run) passes through it after each step, so that
// a platform whose long double is wider lands on the instants the x87 format
// gives: a Julian day near 2.46e6 holds 2^-42 days there, and the roundings of
// the steps add up to about 1e-11 days a day, which the sidereal time turns into
// 4e-9 degrees of hour angle a day.
inline long double ToExtended(long double x) {
  if constexpr (LDBL_MANT_DIG <= 64) {
    return x;
  } else {
    if (x == 0.0L || !std::isfinite(x)) return x;
    int e = 0;
    static_cast<void>(std::frexp(x, &e));
    return std::ldexp(std::nearbyint(std::ldexp(x, 64 - e)), e - 64);
  }
}

// -v in split form: both parts negated, so that Join gives exactly -Join(v).
[[gnu::always_inline]] inline TSplit Negate(TSplit v) {
#if MP_X87_EXTENDED
  return {-v.Hi, -v.Lo};
#else
  return {-v.Value};
#endif
}

// Sine of x (radians) by SinCos.
[[gnu::always_inline]] inline long double Sin(long double x) {
  long double s;
  long double c;
  SinCos(x, s, c);
  return s;
}

// ---- Inline definitions of the inverse functions declared above ----------------
// Inline so that the transforms, which call them in their inner chains, keep the
// extended arguments in registers instead of passing them through memory.

namespace InverseDetail {

// Arguments of |X| up to this bound go straight to X itself in ArcSin: there the
// arc sine equals its argument to extended precision.
inline constexpr long double ArcSinLinearBound = 1e-7L;

[[gnu::always_inline]] inline long double Clamp1(long double X) {
  if (X > 1.0L) return 1.0L;
  if (X < -1.0L) return -1.0L;
  return X;
}

}  // namespace InverseDetail

[[gnu::always_inline]] inline long double ArcSin(long double X) {
  X = InverseDetail::Clamp1(X);
  if (std::fabs(X) == 1.0L) return X * HalfPi;
  if (std::fabs(X) <= InverseDetail::ArcSinLinearBound) return X;
  return ArcTan(X / std::sqrt(1.0L - X * X));
}

[[gnu::always_inline]] inline long double ArcCos(long double X) {
  X = InverseDetail::Clamp1(X);
  if (X > 0.0L) return ArcTan(std::sqrt(1.0L / (X * X) - 1.0L));
  if (X == 0.0L) return HalfPi;
  return Pi - ArcTan(std::sqrt(1.0L / (X * X) - 1.0L));
}

[[gnu::always_inline]] inline long double ArcTan2(long double Y, long double X) {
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

// Cosine and sine of a sum of two angles from those of its parts:
// c = c1 c2 - s1 s2, s = s1 c2 + c1 s2 (the product of c1 + i s1 and c2 + i s2).
// The Sun and Moon theories build every multiple of their arguments with it.
inline void AngleSum(long double c1, long double s1, long double c2, long double s2, long double& c,
                     long double& s) {
  c = c1 * c2 - s1 * s2;
  s = s1 * c2 + c1 * s2;
}

}  // namespace Mathe
