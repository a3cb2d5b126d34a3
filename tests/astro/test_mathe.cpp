// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Inverse trigonometry, position records, the fast sine, cosine and arc tangent
// and the truncation helpers of Mathe.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "mathe.h"

namespace {

using Mathe::HalfPi;
using Mathe::Pi;
using Mathe::TwoPi;

constexpr long double Eps = LDBL_EPSILON;  // one unit in the last place at 1 (2^-63 on x87)

// Units in the last place of ref by which a differs from it.
long double Ulps(long double a, long double ref) {
  const long double r = std::fabs(ref);
  const long double ulp = std::nextafter(r, std::numeric_limits<long double>::infinity()) - r;
  return std::fabs(a - ref) / ulp;
}

// ---- ArcSin, ArcCos, ArcTan2 -------------------------------------------------

struct TInverseCase {
  const char* Name;
  long double (*Routine)(long double);
  long double X;
  long double Expected;  // exact where Exact, else to a few units in the last place
  bool Exact;
};

TEST(MatheInverse, SpecialArguments) {
  const TInverseCase cases[] = {
      // |X| = 1 is answered with X pi/2 itself.
      {"arcsin 1", Mathe::ArcSin, 1.0L, HalfPi, true},
      {"arcsin -1", Mathe::ArcSin, -1.0L, -HalfPi, true},
      {"arcsin 0", Mathe::ArcSin, 0.0L, 0.0L, true},
      // Up to 1e-7 the argument comes back bit for bit.
      {"arcsin 1e-8", Mathe::ArcSin, 1e-8L, 1e-8L, true},
      {"arcsin -1e-7", Mathe::ArcSin, -1e-7L, -1e-7L, true},
      // sin(pi/6) = 1/2.
      {"arcsin 0.5", Mathe::ArcSin, 0.5L, Pi / 6.0L, false},
      // Rounding in a caller can push the argument past 1: clamped.
      {"arcsin just above 1", Mathe::ArcSin, 1.0L + 4 * Eps, HalfPi, true},
      {"arcsin just below -1", Mathe::ArcSin, -1.0L - 4 * Eps, -HalfPi, true},
      {"arccos 0", Mathe::ArcCos, 0.0L, HalfPi, true},
      {"arccos 1", Mathe::ArcCos, 1.0L, 0.0L, true},
      {"arccos -1", Mathe::ArcCos, -1.0L, Pi, true},
      // cos(2 pi/3) = -1/2.
      {"arccos -0.5", Mathe::ArcCos, -0.5L, 2.0L * Pi / 3.0L, false},
      {"arccos just above 1", Mathe::ArcCos, 1.0L + 4 * Eps, 0.0L, true},
      {"arccos just below -1", Mathe::ArcCos, -1.0L - 4 * Eps, Pi, true},
  };
  for (const TInverseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const long double got = c.Routine(c.X);
    ASSERT_FALSE(std::isnan(got));
    if (c.Exact) {
      EXPECT_EQ(got, c.Expected);
    } else {
      EXPECT_LE(Ulps(got, c.Expected), 4.0L) << static_cast<double>(got);
    }
  }
}

// Against the library's asinl and acosl over the whole range. ArcCos works
// through 1/X^2 - 1, which loses relative accuracy as |X| nears 1: there the
// comparison is absolute, with the loss that this cancellation allows
// (eps / (2 sqrt(2 (1 - |X|))), below 1e-15 for 1 - |X| >= 1e-6).
TEST(MatheInverse, AgreesWithLibraryOverTheRange) {
  for (int i = -2000; i <= 2000; ++i) {
    const long double x = i / 2000.0L;
    SCOPED_TRACE(static_cast<double>(x));
    const long double as = Mathe::ArcSin(x);
    EXPECT_LE(std::fabs(as - std::asin(x)), 4 * Eps * std::fabs(std::asin(x)) + 1e-30L);
    const long double tol = std::fabs(x) < 0.999999L ? 1e-15L : 1e-9L;
    EXPECT_NEAR(static_cast<double>(Mathe::ArcCos(x)), static_cast<double>(std::acos(x)),
                static_cast<double>(tol));
  }
}

TEST(MatheInverse, ArcTan2Quadrants) {
  struct TCase {
    const char* Name;
    long double Y, X, Expected;
    bool Exact;
  };
  const TCase cases[] = {
      {"origin", 0.0L, 0.0L, 0.0L, true},
      {"negative x axis is +pi", 0.0L, -1.0L, Pi, true},
      {"negative zero y counts as zero", -0.0L, -1.0L, Pi, true},
      {"positive y axis", 1.0L, 0.0L, HalfPi, true},
      {"negative y axis", -1.0L, 0.0L, -HalfPi, true},
      {"positive x axis", 0.0L, 2.0L, 0.0L, true},
      {"first diagonal", 1.0L, 1.0L, Pi / 4.0L, false},
      {"third diagonal", -1.0L, -1.0L, -3.0L * Pi / 4.0L, false},
      {"second quadrant", 1.0L, -3.0L, std::atan2(1.0L, -3.0L), false},
      {"fourth quadrant, steep", -5.0L, 0.25L, std::atan2(-5.0L, 0.25L), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const long double got = Mathe::ArcTan2(c.Y, c.X);
    if (c.Exact) {
      EXPECT_EQ(got, c.Expected);
    } else {
      EXPECT_LE(Ulps(got, c.Expected), 4.0L) << static_cast<double>(got);
    }
  }
  // All around the circle against atan2l (away from the negative x axis, where
  // the two differ by design in the sign of pi).
  for (int i = -179; i <= 179; ++i) {
    const long double a = i * Pi / 180.0L;
    const long double y = 3.0L * std::sin(a);
    const long double x = 3.0L * std::cos(a);
    EXPECT_LE(Ulps(Mathe::ArcTan2(y, x), std::atan2(y, x)), 4.0L) << i;
  }
}

// ---- PolarToCart, CartToPolar ------------------------------------------------

TEST(MathePositions, CartToPolarCases) {
  struct TCase {
    const char* Name;
    Mathe::TVector V;
    long double Lon, Lat;
  };
  const TCase cases[] = {
      {"negative y axis", {1.0L, 0.0L, -1.0L, 0.0L}, 3.0L * Pi / 2.0L, 0.0L},
      {"negative x axis", {1.0L, -1.0L, 0.0L, 0.0L}, Pi, 0.0L},
      {"north pole", {2.0L, 0.0L, 0.0L, 2.0L}, 0.0L, HalfPi},
      {"south pole", {3.0L, 0.0L, 0.0L, -3.0L}, 0.0L, -HalfPi},
      {"zero vector", {0.0L, 0.0L, 0.0L, 0.0L}, 0.0L, 0.0L},
      // Dist is carried, never recomputed from X, Y, Z.
      {"distance kept", {5.0L, 0.0L, 1.0L, 0.0L}, HalfPi, 0.0L},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Mathe::TPolar p;
    Mathe::CartToPolar(c.V, p);
    EXPECT_EQ(p.Dist, c.V.Dist);
    EXPECT_LE(std::fabs(p.Lon - c.Lon), 4 * Eps);
    EXPECT_LE(std::fabs(p.Lat - c.Lat), 4 * Eps);
  }
}

TEST(MathePositions, PolarToCartRoundTrip) {
  for (int ilat = -89; ilat <= 89; ilat += 7) {
    for (int ilon = -180; ilon < 360; ilon += 13) {
      const Mathe::TPolar p{60.25L, ilon * Pi / 180.0L, ilat * Pi / 180.0L};
      Mathe::TVector v;
      Mathe::PolarToCart(p, v);
      EXPECT_EQ(v.Dist, p.Dist);
      EXPECT_LE(std::fabs(std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z) - p.Dist), 8 * Eps * p.Dist);
      Mathe::TPolar q;
      Mathe::CartToPolar(v, q);
      EXPECT_EQ(q.Dist, p.Dist);
      EXPECT_LE(std::fabs(q.Lat - p.Lat), 8 * Eps) << ilat << " " << ilon;
      // The longitude comes back in [0, 2 pi): -90 degrees as 270.
      EXPECT_GE(q.Lon, 0.0L);
      EXPECT_LT(q.Lon, TwoPi);
      const long double expectedLon = p.Lon < 0.0L ? p.Lon + TwoPi : p.Lon;
      EXPECT_LE(std::fabs(q.Lon - expectedLon), 16 * Eps) << ilat << " " << ilon;
    }
  }
}

// ---- SinCos ------------------------------------------------------------------

// Against sinl and cosl over the arguments the Sun and Moon series produce: mean
// arguments and their sums within a few turns, the Moon's 3 S up to about 20
// radians, the Sun's unreduced long-period arguments up to a few hundred radians
// for dates within a few thousand years; and out to the fast path's limit of
// 4096. Measured here: at most 3 units in the last place (where the result is
// small compared with the table value it starts from); the bound leaves one unit.
TEST(MatheSinCos, WithinFourUlpOfLibrary) {
  struct TRange {
    const char* Name;
    long double Half;  // arguments in [-Half, Half]
    int Count;
  };
  const TRange ranges[] = {
      {"two turns", 13.0L, 400000},
      {"Moon 3S", 25.0L, 200000},
      {"long-period", 400.0L, 200000},
      {"fast path limit", 4096.0L, 200000},
  };
  std::mt19937_64 gen(20240611);
  std::uniform_real_distribution<double> uni(-1.0, 1.0);
  for (const TRange& r : ranges) {
    long double worstS = 0.0L;
    long double worstC = 0.0L;
    for (int i = 0; i < r.Count; ++i) {
      // Two doubles make an argument with all 64 bits in use.
      const long double x = r.Half * (static_cast<long double>(uni(gen)) + uni(gen) * 1e-16L);
      long double s;
      long double c;
      Mathe::SinCos(x, s, c);
      worstS = std::max(worstS, Ulps(s, std::sin(x)));
      worstC = std::max(worstC, Ulps(c, std::cos(x)));
    }
    std::printf("SinCos %-16s max %.2f ulp (sin), %.2f ulp (cos)\n", r.Name,
                static_cast<double>(worstS), static_cast<double>(worstC));
    EXPECT_LE(worstS, 4.0L) << r.Name;
    EXPECT_LE(worstC, 4.0L) << r.Name;
  }
}

TEST(MatheSinCos, SpecialArguments) {
  struct TCase {
    const char* Name;
    long double X;
  };
  // Multiples of pi/32 (the table points), the nearest extended value to pi (its
  // sine is the tiny difference to the true pi), points just past the half-way
  // mark between table points, and arguments beyond the fast path.
  const TCase cases[] = {
      {"zero", 0.0L},
      {"pi/32", Pi / 32.0L},
      {"pi/2", HalfPi},
      {"pi", Pi},
      {"-pi", -Pi},
      {"3 pi/2", 1.5L * Pi},
      {"half-way past pi/64", Pi / 64.0L * (1.0L + 4 * Eps)},
      {"half-way below pi/64", Pi / 64.0L * (1.0L - 4 * Eps)},
      {"tiny", 1e-30L},
      {"just inside the fast path", 4095.999L},
      {"beyond the fast path", 5000.25L},
      {"far beyond", 1e12L},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    long double s;
    long double c2;
    Mathe::SinCos(c.X, s, c2);
    EXPECT_LE(Ulps(s, std::sin(c.X)), 4.0L) << static_cast<double>(s);
    EXPECT_LE(Ulps(c2, std::cos(c.X)), 4.0L) << static_cast<double>(c2);
    EXPECT_EQ(Mathe::Sin(c.X), s);
  }
  long double s;
  long double c;
  Mathe::SinCos(std::numeric_limits<long double>::quiet_NaN(), s, c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
  Mathe::SinCos(std::numeric_limits<long double>::infinity(), s, c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}

// ---- ArcTan -------------------------------------------------------------------

// Against atanl over every size of argument the callers produce: the small shifts
// of the parallax (below 1/64, where no table point is used), the quotients below 1
// of ArcTan2, the tangents of declinations and altitudes up to 64, and beyond (the
// inverse branch down to its own small-argument case). Arguments are log-uniform in
// magnitude with both signs and all 64 bits in use. Measured here: at most 2 units
// in the last place; the bound leaves one unit.
TEST(MatheArcTan, WithinThreeUlpOfLibrary) {
  struct TRange {
    const char* Name;
    long double Low, High;  // |x| in [Low, High]
    int Count;
  };
  const TRange ranges[] = {
      {"below 1/64", 1e-12L, 0.015625L, 200000},
      {"up to 1", 0.015625L, 1.0L, 400000},
      {"1 to 64", 1.0L, 64.0L, 400000},
      {"beyond 64", 64.0L, 1e12L, 200000},
  };
  std::mt19937_64 gen(20240612);
  std::uniform_real_distribution<double> uni(0.0, 1.0);
  for (const TRange& r : ranges) {
    const long double lo = std::log(r.Low);
    const long double span = std::log(r.High) - lo;
    long double worst = 0.0L;
    for (int i = 0; i < r.Count; ++i) {
      const long double m =
          std::exp(lo + span * (static_cast<long double>(uni(gen)) + uni(gen) * 1e-16L));
      const long double x = (i & 1) ? -m : m;
      worst = std::max(worst, Ulps(Mathe::ArcTan(x), std::atan(x)));
    }
    std::printf("ArcTan %-12s max %.2f ulp\n", r.Name, static_cast<double>(worst));
    EXPECT_LE(worst, 3.0L) << r.Name;
  }
}

// The edges of the table cells: each table point j/32, the cell boundaries
// (2j + 1)/64 where the nearest point changes, a few units in the last place to
// either side of them, and the reciprocals of all of these (the inverse branch).
TEST(MatheArcTan, TableCellEdges) {
  long double worst = 0.0L;
  for (int k = 0; k <= 64; ++k) {
    const long double edge = k / 64.0L;
    for (int d = -3; d <= 3; ++d) {
      const long double w = edge * (1.0L + d * Eps);
      if (w <= 0.0L || w > 1.0L) continue;
      for (long double x : {w, -w, 1.0L / w, -1.0L / w}) {
        const long double got = Mathe::ArcTan(x);
        worst = std::max(worst, Ulps(got, std::atan(x)));
        EXPECT_LE(Ulps(got, std::atan(x)), 3.0L) << static_cast<double>(x);
      }
    }
  }
  std::printf("ArcTan cell edges max %.2f ulp\n", static_cast<double>(worst));
}

TEST(MatheArcTan, SpecialArguments) {
  const long double inf = std::numeric_limits<long double>::infinity();
  struct TCase {
    const char* Name;
    long double X, Expected;  // exact
  };
  const TCase cases[] = {
      {"zero", 0.0L, 0.0L},
      // pi/4 is a table value, correctly rounded, reached with u = 0.
      {"one", 1.0L, Pi / 4.0L},
      {"minus one", -1.0L, -Pi / 4.0L},
      {"infinity", inf, HalfPi},
      {"minus infinity", -inf, -HalfPi},
      // 1/x underflows to a value far below an ulp of pi/2.
      {"huge", 1e4000L, HalfPi},
      // Below 2^-32 the arc tangent equals its argument to extended precision.
      {"tiny", 1e-30L, 1e-30L},
      {"subnormal", -1e-4940L, -1e-4940L},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Mathe::ArcTan(c.X), c.Expected);
  }
  EXPECT_TRUE(std::signbit(Mathe::ArcTan(-0.0L)));
  EXPECT_FALSE(std::signbit(Mathe::ArcTan(0.0L)));
  EXPECT_TRUE(std::isnan(Mathe::ArcTan(std::numeric_limits<long double>::quiet_NaN())));
  // Odd to the last bit.
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> uni(-8.0, 8.0);
  for (int i = 0; i < 10000; ++i) {
    const long double x = std::exp2(static_cast<long double>(uni(gen)));
    EXPECT_EQ(Mathe::ArcTan(-x), -Mathe::ArcTan(x)) << static_cast<double>(x);
  }
}

// ---- Trunc, RoundToInteger, Split --------------------------------------------

TEST(MatheHelpers, TruncMatchesLibraryBitForBit) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double cases[] = {
      0.0L,
      -0.0L,
      0.3L,
      -0.3L,
      0.5L,
      -0.5L,
      0.9999999999L,
      1.0L,
      -1.0L,
      1.5L,
      -1.5L,
      2.5L,
      -2.5L,
      123456.999L,
      -7.25L,
      1e-4000L,
      -1e-4000L,
      0x1p62L - 0.5L,
      -(0x1p62L - 0.5L),
      0x1p62L + 1.0L,
      1e30L,
      -1e30L,
      inf,
      -inf,
  };
  for (long double x : cases) {
    const long double got = Mathe::Trunc(x);
    const long double want = std::trunc(x);
    EXPECT_EQ(got, want) << static_cast<double>(x);
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << static_cast<double>(x);
  }
  EXPECT_TRUE(std::isnan(Mathe::Trunc(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(MatheHelpers, RoundToIntegerTiesToEven) {
  const struct {
    long double X, Expected;
  } cases[] = {{0.4L, 0.0L},
               {0.5L, 0.0L},
               {1.5L, 2.0L},
               {2.5L, 2.0L},
               {-2.5L, -2.0L},
               {-2.6L, -3.0L},
               {1e18L + 0.75L, 1e18L + 1.0L}};
  for (const auto& c : cases) EXPECT_EQ(Mathe::RoundToInteger(c.X), c.Expected);
}

TEST(MatheHelpers, SplitJoinsBackExactly) {
  const long double cases[] = {13.902L, -4586.465L, 0.999953253L, 206264.81L,
                               Pi,      -1e-300L,   0.0L,         6.283185308L};
  for (long double x : cases) {
    const Mathe::TSplit v = Mathe::Split(x);
    EXPECT_EQ(Mathe::Join(v), x);
    EXPECT_EQ(Mathe::Join(Mathe::Negate(v)), -x);
#if MP_X87_EXTENDED
    // The x87 form: the high part is the value rounded to double.
    EXPECT_EQ(static_cast<long double>(v.Hi), static_cast<long double>(static_cast<double>(x)));
#endif
  }
}

TEST(MatheHelpers, AngleSumAddsAngles) {
  const long double a = 0.7L;
  const long double b = -2.1L;
  long double c;
  long double s;
  Mathe::AngleSum(std::cos(a), std::sin(a), std::cos(b), std::sin(b), c, s);
  EXPECT_LE(std::fabs(c - std::cos(a + b)), 4 * Eps);
  EXPECT_LE(std::fabs(s - std::sin(a + b)), 4 * Eps);
}

}  // namespace

namespace {

// ToExtended: 64 significant bits, ties to even, where long double is wider; the
// identity on the x87 format. The sum of 480 sample steps (120 hours) from a start
// of 5.3.2015 lands on the instant the x87 format accumulates (its bits taken
// from amd64), whatever the platform.
TEST(MatheHelpers, ToExtendedGivesTheX87Instants) {
  const long double start = 0x9.5f7fd2aaaaaa7cep+18L;  // 2457087.2916666665 (x87)
  const long double step = 0xa.aaaaaaaaaaaaaabp-10L;   // 1/96 day rounded to 64 bits
  EXPECT_EQ(Mathe::ToExtended(0.010416666666666666667L), step);
  long double t = start;
  for (int j = 0; j < 480; ++j) t = Mathe::ToExtended(t + step);
  EXPECT_EQ(t, 0x9.5f8112aaaaaa86ep+18L);

  for (const long double x : {0.0L, -0.0L, 1.0L, start, -step, 0x1.fffffffffffffffep+16383L}) {
    EXPECT_EQ(Mathe::ToExtended(x), x);  // already 64 bits
  }
  EXPECT_EQ(Mathe::ToExtended(std::numeric_limits<long double>::infinity()),
            std::numeric_limits<long double>::infinity());
  EXPECT_TRUE(std::isnan(Mathe::ToExtended(std::numeric_limits<long double>::quiet_NaN())));
  if constexpr (LDBL_MANT_DIG > 64) {
    struct Case {
      long double x, rounded;
    };
    const Case cases[] = {
        {1.0L + 0x1p-64L, 1.0L},                         // tie: to the even 1
        {1.0L + 0x3p-64L, 1.0L + 0x1p-62L},              // tie: to the even neighbour above
        {1.0L + 0x1p-64L + 0x1p-100L, 1.0L + 0x1p-63L},  // just past the tie: up
        {-(1.0L + 0x1p-64L + 0x1p-100L), -(1.0L + 0x1p-63L)},
        {0x1.fffffffffffffffffp+0L, 2.0L},  // rounds up into the next binade
    };
    for (const Case& c : cases) {
      EXPECT_EQ(Mathe::ToExtended(c.x), c.rounded) << static_cast<double>(c.x);
      EXPECT_EQ(Mathe::ToExtended(c.rounded), c.rounded);
    }
  }
}

}  // namespace
