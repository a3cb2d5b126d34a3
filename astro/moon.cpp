// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Moon: geocentric ecliptic position of the Moon from an abridged analytical lunar
// theory: long-period corrections, five mean arguments, 104 main terms, 10
// latitude terms and 11 planetary terms in longitude.
#include "moon.h"

#include <cstddef>
#include <iterator>

#include "mathe.h"

namespace Moon {

namespace {

// The theory's own 2 pi, 6.283185308 (2 pi is 6.283185307...): revolutions to radians.
constexpr long double Rev = 6.283185308L;

// Arcseconds in one radian, as the theory takes it.
constexpr long double ArcsecPerRad = 206264.81L;

// One term of the main series: multipliers of (l, l', F, D) and the amplitudes
// of the four sums.
struct TMainRow {
  int l;           // multiple of the Moon's mean anomaly
  int lp;          // multiple of the Sun's mean anomaly
  int F;           // multiple of the mean argument of latitude
  int D;           // multiple of the mean elongation
  long double cL;  // longitude perturbation, sine term, arcseconds
  long double cS;  // argument-of-latitude perturbation, sine term, arcseconds
  long double cG;  // latitude amplitude correction, cosine term, arcseconds
  long double cP;  // horizontal parallax, cosine term, arcseconds
};

constexpr TMainRow MainRows[] = {
    // clang-format off
    // l  l'   F   D          cL         cS       cG         cP
    {  0,  0,  0,  4,    13.902L,    14.06L, -0.001L,   0.2607L},  // 1
    {  0,  0,  0,  3,     0.403L,    -4.01L,  0.394L,   0.0023L},  // 2
    {  0,  0,  0,  2,  2369.912L,  2373.36L,  0.601L,  28.2333L},  // 3
    {  0,  0,  0,  1,  -125.154L,  -112.79L, -0.725L,  -0.9781L},  // 4
    {  1,  0,  0,  4,     1.979L,     6.98L, -0.445L,   0.0433L},  // 5
    {  1,  0,  0,  2,   191.953L,   192.72L,  0.029L,   3.0861L},  // 6
    {  1,  0,  0,  1,    -8.466L,   -13.51L,  0.455L,  -0.1093L},  // 7
    {  1,  0,  0,  0,   22639.5L, 22609.07L,  0.079L, 186.5398L},  // 8
    {  1,  0,  0, -1,    18.609L,     3.59L, -0.094L,   0.0118L},  // 9
    {  1,  0,  0, -2, -4586.465L, -4578.13L, -0.077L,  34.3117L},  // 10
    {  1,  0,  0, -3,     3.215L,     5.44L,  0.192L,  -0.0386L},  // 11
    {  1,  0,  0, -4,   -38.428L,   -38.64L,  0.001L,   0.6008L},  // 12
    {  1,  0,  0, -6,    -0.393L,    -1.43L, -0.092L,   0.0086L},  // 13
    {  0,  1,  0,  4,    -0.289L,    -1.59L,  0.123L,  -0.0053L},  // 14
    {  0,  1,  0,  2,    -24.42L,    -25.1L,   0.04L,     -0.3L},  // 15
    {  0,  1,  0,  1,    18.023L,    17.93L,  0.007L,   0.1494L},  // 16
    {  0,  1,  0,  0,  -668.146L,  -126.98L, -1.302L,  -0.3997L},  // 17
    {  0,  1,  0, -1,      0.56L,     0.32L, -0.001L,  -0.0037L},  // 18
    {  0,  1,  0, -2,  -165.145L,  -165.06L,  0.054L,   1.9178L},  // 19
    {  0,  1,  0, -4,    -1.877L,    -6.46L, -0.416L,   0.0339L},  // 20
    {  2,  0,  0,  4,     0.213L,     1.02L, -0.074L,   0.0054L},  // 21
    {  2,  0,  0,  2,    14.387L,    14.78L, -0.017L,   0.2833L},  // 22
    {  2,  0,  0,  1,    -0.586L,     -1.2L,  0.054L,    -0.01L},  // 23
    {  2,  0,  0,  0,   769.016L,   767.96L,  0.107L,  10.1657L},  // 24
    {  2,  0,  0, -1,      1.75L,     2.01L, -0.018L,   0.0155L},  // 25
    {  2,  0,  0, -2,  -211.656L,  -152.53L,  5.679L,  -0.3039L},  // 26
    {  2,  0,  0, -3,     1.225L,     0.91L,  -0.03L,  -0.0088L},  // 27
    {  2,  0,  0, -4,   -30.773L,   -34.07L, -0.308L,   0.3722L},  // 28
    {  2,  0,  0, -6,     -0.57L,     -1.4L, -0.074L,   0.0109L},  // 29
    {  1,  1,  0,  2,    -2.921L,   -11.75L,  0.787L,  -0.0484L},  // 30
    {  1,  1,  0,  1,     1.267L,     1.52L, -0.022L,   0.0164L},  // 31
    {  1,  1,  0,  0,  -109.673L,  -115.18L,  0.461L,   -0.949L},  // 32
    {  1,  1,  0, -2,  -205.962L,  -182.36L,  2.056L,   1.4437L},  // 33
    {  1,  1,  0, -3,     0.233L,     0.36L,  0.012L,  -0.0025L},  // 34
    {  1,  1,  0, -4,    -4.391L,    -9.66L, -0.471L,   0.0673L},  // 35
    {  1, -1,  0,  4,     0.283L,     1.53L, -0.111L,    0.006L},  // 36
    {  1, -1,  0,  2,    14.577L,     31.7L,  -1.54L,   0.2302L},  // 37
    {  1, -1,  0,  0,   147.687L,   138.76L,  0.679L,   1.1528L},  // 38
    {  1, -1,  0, -1,    -1.089L,     0.55L,  0.021L,      0.0L},  // 39
    {  1, -1,  0, -2,    28.475L,    23.59L, -0.443L,  -0.2257L},  // 40
    {  1, -1,  0, -3,    -0.276L,    -0.38L, -0.006L,  -0.0036L},  // 41
    {  1, -1,  0, -4,     0.636L,     2.27L,  0.146L,  -0.0102L},  // 42
    {  0,  2,  0,  2,    -0.189L,    -1.68L,  0.131L,  -0.0028L},  // 43
    {  0,  2,  0,  0,    -7.486L,    -0.66L, -0.037L,  -0.0086L},  // 44
    {  0,  2,  0, -2,    -8.096L,   -16.35L,  -0.74L,   0.0918L},  // 45
    {  0,  0,  2,  2,    -5.741L,    -0.04L,    0.0L,  -0.0009L},  // 46
    {  0,  0,  2,  1,     0.255L,      0.0L,    0.0L,      0.0L},  // 47
    {  0,  0,  2,  0,  -411.608L,     -0.2L,    0.0L,  -0.0124L},  // 48
    {  0,  0,  2, -1,     0.584L,     0.84L,    0.0L,   0.0071L},  // 49
    {  0,  0,  2, -2,   -55.173L,   -52.14L,    0.0L,  -0.1052L},  // 50
    {  0,  0,  2, -3,     0.254L,     0.25L,    0.0L,  -0.0017L},  // 51
    {  0,  0,  2, -4,     0.025L,    -1.67L,    0.0L,   0.0031L},  // 52
    {  3,  0,  0,  2,      1.06L,     2.96L, -0.166L,   0.0243L},  // 53
    {  3,  0,  0,  0,    36.124L,    50.64L,   -1.3L,   0.6215L},  // 54
    {  3,  0,  0, -2,   -13.193L,    -16.4L,  0.258L,  -0.1187L},  // 55
    {  3,  0,  0, -4,    -1.187L,    -0.74L,  0.042L,   0.0074L},  // 56
    {  3,  0,  0, -6,    -0.293L,    -0.31L, -0.002L,   0.0046L},  // 57
    {  2,  1,  0,  2,     -0.29L,    -1.45L,  0.116L,  -0.0051L},  // 58
    {  2,  1,  0,  0,    -7.649L,   -10.56L,  0.259L,  -0.1038L},  // 59
    {  2,  1,  0, -2,    -8.627L,    -7.59L,  0.078L,  -0.0192L},  // 60
    {  2,  1,  0, -4,     -2.74L,    -2.54L,  0.022L,   0.0324L},  // 61
    {  2, -1,  0,  2,     1.181L,     3.32L, -0.212L,   0.0213L},  // 62
    {  2, -1,  0,  0,     9.703L,    11.67L, -0.151L,   0.1268L},  // 63
    {  2, -1,  0, -1,    -0.352L,    -0.37L,  0.001L,  -0.0028L},  // 64
    {  2, -1,  0, -2,    -2.494L,    -1.17L, -0.003L,  -0.0017L},  // 65
    {  2, -1,  0, -4,      0.36L,      0.2L, -0.012L,  -0.0043L},  // 66
    {  1,  2,  0,  0,    -1.167L,    -1.25L,  0.008L,  -0.0106L},  // 67
    {  1,  2,  0, -2,    -7.412L,    -6.12L,  0.117L,   0.0484L},  // 68
    {  1,  2,  0, -4,    -0.311L,    -0.65L, -0.032L,   0.0044L},  // 69
    {  1, -2,  0,  2,     0.757L,     1.82L, -0.105L,   0.0112L},  // 70
    {  1, -2,  0,  0,      2.58L,     2.32L,  0.027L,   0.0196L},  // 71
    {  1, -2,  0, -2,     2.533L,      2.4L, -0.014L,  -0.0212L},  // 72
    {  0,  3,  0, -2,    -0.344L,    -0.57L, -0.025L,   0.0036L},  // 73
    {  1,  0,  2,  2,    -0.992L,    -0.02L,    0.0L,      0.0L},  // 74
    {  1,  0,  2,  0,   -45.099L,    -0.02L,    0.0L,   -0.001L},  // 75
    {  1,  0,  2, -2,    -0.179L,    -9.52L,    0.0L,  -0.0833L},  // 76
    {  1,  0,  2, -4,    -0.301L,    -0.33L,    0.0L,   0.0014L},  // 77
    {  1,  0, -2,  2,    -6.382L,    -3.37L,    0.0L,  -0.0481L},  // 78
    {  1,  0, -2,  0,    39.528L,    85.13L,    0.0L,  -0.7136L},  // 79
    {  1,  0, -2, -2,     9.366L,     0.71L,    0.0L,  -0.0112L},  // 80
    {  1,  0, -2, -4,     0.202L,     0.02L,    0.0L,      0.0L},  // 81
    {  0,  1,  2,  0,     0.415L,      0.1L,    0.0L,   0.0013L},  // 82
    {  0,  1,  2, -2,    -2.152L,    -2.26L,    0.0L,  -0.0066L},  // 83
    {  0,  1, -2,  2,     -1.44L,     -1.3L,    0.0L,   0.0014L},  // 84
    {  0,  1, -2, -2,     0.384L,    -0.04L,    0.0L,      0.0L},  // 85
    {  4,  0,  0,  0,     1.938L,      3.6L, -0.145L,   0.0401L},  // 86
    {  4,  0,  0, -2,    -0.952L,    -1.58L,  0.052L,   -0.013L},  // 87
    {  3,  1,  0,  0,    -0.551L,    -0.94L,  0.032L,  -0.0097L},  // 88
    {  3,  1,  0, -2,    -0.482L,    -0.57L,  0.005L,  -0.0045L},  // 89
    {  3, -1,  0,  0,     0.681L,     0.96L, -0.026L,   0.0115L},  // 90
    {  2,  2,  0, -2,    -0.297L,    -0.27L,  0.002L,  -0.0009L},  // 91
    {  2, -2,  0, -2,     0.254L,     0.21L, -0.003L,      0.0L},  // 92
    {  1,  3,  0, -2,     -0.25L,    -0.22L,  0.004L,   0.0014L},  // 93
    {  2,  0,  2,  0,    -3.996L,      0.0L,    0.0L,   0.0004L},  // 94
    {  2,  0,  2, -2,     0.557L,    -0.75L,    0.0L,   -0.009L},  // 95
    {  2,  0, -2,  2,    -0.459L,    -0.38L,    0.0L,  -0.0053L},  // 96
    {  2,  0, -2,  0,    -1.298L,     0.74L,    0.0L,   0.0004L},  // 97
    {  2,  0, -2, -2,     0.538L,     1.14L,    0.0L,  -0.0141L},  // 98
    {  1,  1,  2,  0,     0.263L,     0.02L,    0.0L,      0.0L},  // 99
    {  1,  1, -2, -2,     0.426L,     0.07L,    0.0L,  -0.0006L},  // 100
    {  1, -1,  2,  0,    -0.304L,     0.03L,    0.0L,   0.0003L},  // 101
    {  1, -1, -2,  2,    -0.372L,    -0.19L,    0.0L,  -0.0027L},  // 102
    {  0,  0,  4,  0,     0.418L,      0.0L,    0.0L,      0.0L},  // 103
    {  3,  0,  2,  0,     -0.33L,    -0.04L,    0.0L,      0.0L},  // 104
    // clang-format on
};
static_assert(std::size(MainRows) == 104);

// One term of the latitude series.
struct TLatRow {
  int l;          // multiple of the Moon's mean anomaly
  int lp;         // multiple of the Sun's mean anomaly
  int F;          // multiple of the mean argument of latitude
  int D;          // multiple of the mean elongation
  long double c;  // sine term, arcseconds
};

constexpr TLatRow LatRows[] = {
    // clang-format off
    // l  l'  F   D          c
    {  0,  0, 1, -2, -526.069L},  // 1
    {  0,  0, 1, -4,   -3.352L},  // 2
    {  1,  0, 1, -2,   44.297L},  // 3
    {  1,  0, 1, -4,     -6.0L},  // 4
    { -1,  0, 1,  0,   20.599L},  // 5
    { -1,  0, 1, -2,  -30.598L},  // 6
    { -2,  0, 1,  0,  -24.649L},  // 7
    { -2,  0, 1, -2,     -2.0L},  // 8
    {  0,  1, 1, -2,  -22.571L},  // 9
    {  0, -1, 1, -2,   10.985L},  // 10
    // clang-format on
};
static_assert(std::size(LatRows) == 10);

// One planetary term in longitude: A sin(2 pi (c0 + c1 T)).
struct TPlanetRow {
  long double A;   // amplitude, arcseconds
  long double c0;  // argument at T = 0, revolutions
  long double c1;  // rate, revolutions per Julian century
};

constexpr TPlanetRow PlanetRows[] = {
    // clang-format off
    //   A       c0          c1
    {0.82L, 0.7736L,  -62.5512L},  // 1
    {0.31L, 0.0466L, -125.1025L},  // 2
    {0.35L, 0.5785L,  -25.1042L},  // 3
    {0.66L, 0.4591L, 1335.8075L},  // 4
    {0.64L,  0.313L,   -91.568L},  // 5
    {1.14L,  0.148L, 1331.2898L},  // 6
    {0.21L, 0.5918L, 1056.5859L},  // 7
    {0.44L, 0.5784L, 1322.8595L},  // 8
    {0.24L, 0.2275L,   -5.7374L},  // 9
    {0.28L, 0.2965L,    2.6929L},  // 10
    {0.33L, 0.3132L,    6.3368L},  // 11
    // clang-format on
};
static_assert(std::size(PlanetRows) == 11);

// Highest multiple held in the tables of multiple angles.
constexpr int MaxMultiple = 6;
constexpr int MultipleSpan = 2 * MaxMultiple + 1;

// Tables of multiples, one block of 13 entries per argument i = 0 (l), 1 (l'),
// 2 (F), 3 (D): C[i * 13 + j + 6] = e_i^|j| cos(j arg_i), S likewise with the sine.
// Held in split form for the series (the same extended values).
struct TMultiples {
  Mathe::TSplit C[4 * MultipleSpan];
  Mathe::TSplit S[4 * MultipleSpan];
};

// The table entries one periodic term multiplies, in the order l, l', F, D with
// the zero multipliers left out.
struct TTermEntries {
  int Count = 0;
  int Index[4] = {};
};

constexpr TTermEntries Entries(int l, int lp, int F, int D) {
  TTermEntries t;
  const int k[4] = {l, lp, F, D};
  for (int i = 0; i < 4; ++i) {
    if (k[i] != 0) t.Index[t.Count++] = i * MultipleSpan + k[i] + MaxMultiple;
  }
  return t;
}

// The main series as the loop reads it, built from MainRows at compile time: the
// entries of each term and its amplitudes in split form.
struct TMainTerm {
  TTermEntries E;
  Mathe::TSplit cL, cS, cG, cP;
};

struct TMainSeries {
  TMainTerm Term[std::size(MainRows)];
};

constexpr TMainSeries MakeMainSeries() {
  TMainSeries m{};
  for (std::size_t n = 0; n < std::size(MainRows); ++n) {
    const TMainRow& r = MainRows[n];
    m.Term[n] = {Entries(r.l, r.lp, r.F, r.D), Mathe::Split(r.cL), Mathe::Split(r.cS),
                 Mathe::Split(r.cG), Mathe::Split(r.cP)};
  }
  return m;
}

constexpr bool MainSeriesExact() {
  for (const TMainRow& r : MainRows) {
    if (!Mathe::SplitExact(r.cL) || !Mathe::SplitExact(r.cS) || !Mathe::SplitExact(r.cG) ||
        !Mathe::SplitExact(r.cP)) {
      return false;
    }
  }
  return true;
}
static_assert(MainSeriesExact());

constexpr TMainSeries MainSeries = MakeMainSeries();

struct TLatTerm {
  TTermEntries E;
  Mathe::TSplit c;
};

struct TLatSeries {
  TLatTerm Term[std::size(LatRows)];
};

constexpr TLatSeries MakeLatSeries() {
  TLatSeries m{};
  for (std::size_t n = 0; n < std::size(LatRows); ++n) {
    const TLatRow& r = LatRows[n];
    m.Term[n] = {Entries(r.l, r.lp, r.F, r.D), Mathe::Split(r.c)};
  }
  return m;
}

constexpr bool LatSeriesExact() {
  for (const TLatRow& r : LatRows) {
    if (!Mathe::SplitExact(r.c)) return false;
  }
  return true;
}
static_assert(LatSeriesExact());

constexpr TLatSeries LatSeries = MakeLatSeries();

// Fraction in [0, 1) for either sign of x. A negative fraction so small that
// adding 1 rounds to 1 is taken as 0, which keeps the result below 1.
[[gnu::always_inline]] inline long double Frac(long double x) {
  long double f = x - Mathe::Trunc(x);
  if (f < 0.0L) {
    f = f + 1.0L;
    if (f >= 1.0L) f = 0.0L;
  }
  return f;
}

// Sine of an angle given in revolutions.
[[gnu::always_inline]] inline long double SinRev(long double x) {
  return Mathe::Sin(Rev * Frac(x));
}

// Fills the block of argument i for its value (radians), its factor e and its
// highest multiple n.
[[gnu::always_inline]] inline void FillMultiples(TMultiples& m, int i, long double arg,
                                                 long double e, int n) {
  Mathe::TSplit* C = m.C + i * MultipleSpan + MaxMultiple;
  Mathe::TSplit* S = m.S + i * MultipleSpan + MaxMultiple;
  long double s;
  long double c;
  Mathe::SinCos(arg, s, c);
  C[0] = Mathe::Split(1.0L);
  S[0] = Mathe::Split(0.0L);
  const long double c1 = e * c;
  const long double s1 = e * s;
  long double cj = c1;
  long double sj = s1;
  for (int j = 1; j <= n; ++j) {
    if (j > 1) Mathe::AngleSum(cj, sj, c1, s1, cj, sj);
    C[j] = Mathe::Split(cj);
    S[j] = Mathe::Split(sj);
    C[-j] = C[j];
    S[-j] = Mathe::Negate(S[j]);
  }
}

// One periodic term: (X, Y) = E (cos, sin) of p l + q l' + r F + s D, the product
// of the table entries of the non-zero multipliers in the order l, l', F, D.
// Starting from (1, 0), the first product gives the first entry itself, so that
// entry is taken as it is.
[[gnu::always_inline]] inline void Term(const TMultiples& m, const TTermEntries& t, long double& X,
                                        long double& Y) {
  long double x = Mathe::Join(m.C[t.Index[0]]);
  long double y = Mathe::Join(m.S[t.Index[0]]);
  for (int n = 1; n < t.Count; ++n) {
    const long double c = Mathe::Join(m.C[t.Index[n]]);
    const long double s = Mathe::Join(m.S[t.Index[n]]);
    Mathe::AngleSum(x, y, c, s, x, y);
  }
  X = x;
  Y = y;
}

}  // namespace

void MoonPosition(long double T, long double& Lon, long double& Lat, long double& Dist) {
  // Step 1: long-period corrections, arcseconds (dGamma is a pure number).
  const long double s1 = SinRev(0.19833L + 0.05611L * T);
  const long double s2 = SinRev(0.27869L + 0.04508L * T);
  const long double s3 = SinRev(0.16827L - 0.36903L * T);
  const long double s4 = SinRev(0.34734L - 5.37261L * T);
  const long double s5 = SinRev(0.10498L - 5.37899L * T);
  const long double s6 = SinRev(0.42681L - 0.41855L * T);
  const long double s7 = SinRev(0.14943L - 5.37511L * T);
  const long double dL0 =
      0.84L * s1 + 0.31L * s2 + 14.27L * s3 + 7.26L * s4 + 0.28L * s5 + 0.24L * s6;
  const long double dl =
      2.94L * s1 + 0.31L * s2 + 14.27L * s3 + 9.34L * s4 + 1.12L * s5 + 0.83L * s6;
  const long double dls = -6.4L * s1 - 1.89L * s6;
  const long double dF =
      0.21L * s1 + 0.31L * s2 + 14.27L * s3 - 88.7L * s4 - 15.3L * s5 + 0.24L * s6 - 1.86L * s7;
  const long double dD = dL0 - dls;
  const long double dGamma = -3.332e-6L * SinRev(0.59734L - 5.37261L * T) -
                             5.39e-7L * SinRev(0.35498L - 5.37899L * T) -
                             6.4e-8L * SinRev(0.39943L - 5.37511L * T);

  // Step 2: mean arguments, radians; the correction is added after the fraction.
  const long double T2 = T * T;
  const long double L0 =
      Rev * Frac(0.60643382L + 1336.85522467L * T - 0.00000313L * T2) + dL0 / ArcsecPerRad;
  const long double l =
      Rev * Frac(0.37489701L + 1325.55240982L * T + 0.00002565L * T2) + dl / ArcsecPerRad;
  const long double ls =
      Rev * Frac(0.99312619L + 99.99735956L * T - 0.00000044L * T2) + dls / ArcsecPerRad;
  const long double F =
      Rev * Frac(0.25909118L + 1342.2278298L * T - 0.00000892L * T2) + dF / ArcsecPerRad;
  const long double D =
      Rev * Frac(0.82736186L + 1236.85308708L * T - 0.00000397L * T2) + dD / ArcsecPerRad;

  // Step 3: tables of multiples.
  TMultiples m;
  FillMultiples(m, 0, l, 1.000002208L, 4);
  FillMultiples(m, 1, ls, 0.997504612L - 0.002495388L * T, 3);
  FillMultiples(m, 2, F, 1.000002708L + 139.978L * dGamma, 4);
  FillMultiples(m, 3, D, 1.0L, 6);

  // Steps 4 and 5: main series.
  long double dL = 0.0L;
  long double dS = 0.0L;
  long double dG = 0.0L;
  long double P = 3422.7L;
  // Two passes keep the x87 register stack from spilling the sums: the first
  // forms every term and adds its sines, the second adds the cosines it kept.
  // Each sum still runs through the terms in the order of the table.
  long double termCos[std::size(MainRows)];
  for (std::size_t n = 0; n < std::size(MainRows); ++n) {
    const TMainTerm& t = MainSeries.Term[n];
    long double Y;
    Term(m, t.E, termCos[n], Y);
    dL += Mathe::Join(t.cL) * Y;
    dS += Mathe::Join(t.cS) * Y;
  }
  for (std::size_t n = 0; n < std::size(MainRows); ++n) {
    const TMainTerm& t = MainSeries.Term[n];
    dG += Mathe::Join(t.cG) * termCos[n];
    P += Mathe::Join(t.cP) * termCos[n];
  }

  // Step 6: latitude series.
  long double N = 0.0L;
  for (const TLatTerm& t : LatSeries.Term) {
    long double X;
    long double Y;
    Term(m, t.E, X, Y);
    N += Mathe::Join(t.c) * Y;
  }

  // Step 7: planetary terms in longitude.
  for (const TPlanetRow& r : PlanetRows) dL += r.A * SinRev(r.c0 + r.c1 * T);

  // Step 8: results.
  Lon = Frac((L0 + dL / ArcsecPerRad) / Rev) * 360.0L / 180.0L * Mathe::Pi;
  const long double S = F + dS / ArcsecPerRad;
  const long double FAC = 1.000002708L + 139.978L * dGamma;
  const long double beta = FAC * (18519.7L + dG) * Mathe::Sin(S) - 6.24L * Mathe::Sin(3.0L * S) + N;
  Lat = beta / 3600.0L / 180.0L * Mathe::Pi;
  P = P * 0.999953253L;
  Dist = ArcsecPerRad / P;
}

}  // namespace Moon

namespace Moon {

namespace {

// The arguments of a table, built from its rows at compile time.
template <class TArg, std::size_t N>
struct TArguments {
  TArg A[N];
};

template <class TRow, std::size_t N>
constexpr TArguments<TTermArgument, N> ArgumentsOf(const TRow (&rows)[N]) {
  TArguments<TTermArgument, N> a{};
  for (std::size_t n = 0; n < N; ++n) a.A[n] = {rows[n].l, rows[n].lp, rows[n].F, rows[n].D};
  return a;
}

constexpr TArguments<TPlanetArgument, std::size(PlanetRows)> MakePlanetArguments() {
  TArguments<TPlanetArgument, std::size(PlanetRows)> a{};
  for (std::size_t n = 0; n < std::size(PlanetRows); ++n) {
    a.A[n] = {PlanetRows[n].c0, PlanetRows[n].c1};
  }
  return a;
}

constexpr auto MainArguments = ArgumentsOf(MainRows);
constexpr auto LatArguments = ArgumentsOf(LatRows);
constexpr auto PlanetArguments = MakePlanetArguments();

}  // namespace

std::span<const TTermArgument> MainTermArguments() { return MainArguments.A; }
std::span<const TTermArgument> LatitudeTermArguments() { return LatArguments.A; }
std::span<const TPlanetArgument> PlanetTermArguments() { return PlanetArguments.A; }

}  // namespace Moon
