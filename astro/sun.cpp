// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sun: geocentric ecliptic position of the Sun from the Keplerian series of the
// Earth's orbit with perturbations by Venus, Mars, Jupiter, Saturn and the Moon.
#include "sun.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "mathe.h"

namespace Sun {

namespace {

// 2 pi to ten digits: turns revolutions into radians in the mean arguments and the
// long-period terms, and divides M3 back into revolutions for the longitude.
constexpr long double P = 6.283185307L;

// One row of a perturbation series: the term p * M3 + q * Mx (Mx the planet's
// mean anomaly), or for k > 0 the previous row's term times T^k.
struct TSunRow {
  int p;           // multiple of the Earth's mean anomaly M3, -1..7
  int q;           // multiple of the planet's mean anomaly, -8..0
  int k;           // power of T
  long double cL;  // longitude, cosine coefficient, arcseconds
  long double sL;  // longitude, sine coefficient, arcseconds
  long double cR;  // distance, cosine coefficient, 1e-6 AU
  long double sR;  // distance, sine coefficient, 1e-6 AU
  long double cB;  // latitude, cosine coefficient, arcseconds
  long double sB;  // latitude, sine coefficient, arcseconds
};

// Venus; the first six rows (q = 0) are the Keplerian series of the Earth's orbit
// with their secular changes in T and T^2.
constexpr TSunRow VenusRows[] = {
    // clang-format off
    // p   q  k      cL        sL          cR      sR      cB      sB
    {  1,  0, 0, -0.22L, 6892.76L, -16707.37L, -0.54L,   0.0L,   0.0L},
    {  1,  0, 1, -0.06L,  -17.35L,     42.04L, -0.15L,   0.0L,   0.0L},
    {  1,  0, 2, -0.01L,   -0.05L,      0.13L, -0.02L,   0.0L,   0.0L},
    {  2,  0, 0,   0.0L,   71.98L,   -139.57L,   0.0L,   0.0L,   0.0L},
    {  2,  0, 1,   0.0L,   -0.36L,      0.70L,   0.0L,   0.0L,   0.0L},
    {  3,  0, 0,   0.0L,    1.04L,     -1.75L,   0.0L,   0.0L,   0.0L},
    {  0, -1, 0,  0.03L,   -0.07L,     -0.16L, -0.07L,  0.02L, -0.02L},
    {  1, -1, 0,  2.35L,   -4.23L,     -4.75L, -2.64L,   0.0L,   0.0L},
    {  1, -2, 0, -0.10L,    0.06L,      0.12L,  0.20L,  0.02L,   0.0L},
    {  2, -1, 0, -0.06L,   -0.03L,      0.20L, -0.01L,  0.01L, -0.09L},
    {  2, -2, 0, -4.70L,    2.90L,      8.28L, 13.42L,  0.01L, -0.01L},
    {  3, -2, 0,  1.80L,   -1.74L,     -1.44L, -1.57L,  0.04L, -0.06L},
    {  3, -3, 0, -0.67L,    0.03L,      0.11L,  2.43L,  0.01L,   0.0L},
    {  4, -2, 0,  0.03L,   -0.03L,      0.10L,  0.09L,  0.01L, -0.01L},
    {  4, -3, 0,  1.51L,   -0.40L,     -0.88L, -3.36L,  0.18L, -0.10L},
    {  4, -4, 0, -0.19L,   -0.09L,     -0.38L,  0.77L,   0.0L,   0.0L},
    {  5, -3, 0,  0.76L,   -0.68L,      0.30L,  0.37L,  0.01L,   0.0L},
    {  5, -4, 0, -0.14L,   -0.04L,     -0.11L,  0.43L, -0.03L,   0.0L},
    {  5, -5, 0, -0.05L,   -0.07L,     -0.31L,  0.21L,   0.0L,   0.0L},
    {  6, -4, 0,  0.15L,   -0.04L,     -0.06L, -0.21L,  0.01L,   0.0L},
    {  6, -5, 0, -0.03L,   -0.03L,     -0.09L,  0.09L, -0.01L,   0.0L},
    {  6, -6, 0,   0.0L,   -0.04L,     -0.18L,  0.02L,   0.0L,   0.0L},
    {  7, -5, 0, -0.12L,   -0.03L,     -0.08L,  0.31L, -0.02L, -0.01L},
    // clang-format on
};
static_assert(std::size(VenusRows) == 23);

constexpr TSunRow MarsRows[] = {
    // clang-format off
    // p   q  k      cL      sL      cR      sR     cB     sB
    {  1, -1, 0, -0.22L,  0.17L, -0.21L, -0.27L,  0.0L,  0.0L},
    {  1, -2, 0, -1.66L,  0.62L,  0.16L,  0.28L,  0.0L,  0.0L},
    {  2, -2, 0,  1.96L,  0.57L, -1.32L,  4.55L,  0.0L, 0.01L},
    {  2, -3, 0,  0.40L,  0.15L, -0.17L,  0.46L,  0.0L,  0.0L},
    {  2, -4, 0,  0.53L,  0.26L,  0.09L, -0.22L,  0.0L,  0.0L},
    {  3, -3, 0,  0.05L,  0.12L, -0.35L,  0.15L,  0.0L,  0.0L},
    {  3, -4, 0, -0.13L, -0.48L,  1.06L, -0.29L, 0.01L,  0.0L},
    {  3, -5, 0, -0.04L, -0.20L,  0.20L, -0.04L,  0.0L,  0.0L},
    {  4, -4, 0,   0.0L, -0.03L,  0.10L,  0.04L,  0.0L,  0.0L},
    {  4, -5, 0,  0.05L, -0.07L,  0.20L,  0.14L,  0.0L,  0.0L},
    {  4, -6, 0, -0.10L,  0.11L, -0.23L, -0.22L,  0.0L,  0.0L},
    {  5, -7, 0, -0.05L,   0.0L,  0.01L, -0.14L,  0.0L,  0.0L},
    {  5, -8, 0,  0.05L,  0.01L, -0.02L,  0.10L,  0.0L,  0.0L},
    // clang-format on
};
static_assert(std::size(MarsRows) == 13);

// Jupiter; the first row is the only term that uses index -1 of the Earth tables.
constexpr TSunRow JupiterRows[] = {
    // clang-format off
    // p   q  k      cL      sL      cR       sR     cB      sB
    { -1, -1, 0,  0.01L,  0.07L,  0.18L,  -0.02L,  0.0L, -0.02L},
    {  0, -1, 0, -0.31L,  2.58L,  0.52L,   0.34L, 0.02L,   0.0L},
    {  1, -1, 0, -7.21L, -0.06L,  0.13L, -16.27L,  0.0L, -0.02L},
    {  1, -2, 0, -0.54L, -1.52L,  3.09L,  -1.12L, 0.01L, -0.17L},
    {  1, -3, 0, -0.03L, -0.21L,  0.38L,  -0.06L,  0.0L, -0.02L},
    {  2, -1, 0, -0.16L,  0.05L, -0.18L,  -0.31L, 0.01L,   0.0L},
    {  2, -2, 0,  0.14L, -2.73L,  9.23L,   0.48L,  0.0L,   0.0L},
    {  2, -3, 0,  0.07L, -0.55L,  1.83L,   0.25L, 0.01L,   0.0L},
    {  2, -4, 0,  0.02L, -0.08L,  0.25L,   0.06L,  0.0L,   0.0L},
    {  3, -2, 0,  0.01L, -0.07L,  0.16L,   0.04L,  0.0L,   0.0L},
    {  3, -3, 0, -0.16L, -0.03L,  0.08L,  -0.64L,  0.0L,   0.0L},
    {  3, -4, 0, -0.04L, -0.01L,  0.03L,  -0.17L,  0.0L,   0.0L},
    // clang-format on
};
static_assert(std::size(JupiterRows) == 12);

constexpr TSunRow SaturnRows[] = {
    // clang-format off
    // p   q  k      cL      sL      cR      sR    cB      sB
    {  0, -1, 0,   0.0L,  0.32L,  0.01L,   0.0L, 0.0L,   0.0L},
    {  1, -1, 0, -0.08L, -0.41L,  0.97L, -0.18L, 0.0L, -0.01L},
    {  1, -2, 0,  0.04L,  0.10L, -0.23L,  0.10L, 0.0L,   0.0L},
    {  2, -2, 0,  0.04L,  0.10L, -0.35L,  0.13L, 0.0L,   0.0L},
    // clang-format on
};
static_assert(std::size(SaturnRows) == 4);

// A series row as the loop reads it: the coefficients in split form (the same
// extended values, cheaper to load).
struct TSunTerm {
  int p;
  int q;
  int k;
  Mathe::TSplit cL, sL, cR, sR, cB, sB;
};

template <std::size_t N>
struct TSunSeries {
  TSunTerm Row[N];
};

template <std::size_t N>
constexpr TSunSeries<N> Pack(const TSunRow (&rows)[N]) {
  TSunSeries<N> t{};
  for (std::size_t n = 0; n < N; ++n) {
    const TSunRow& r = rows[n];
    t.Row[n] = {r.p,
                r.q,
                r.k,
                Mathe::Split(r.cL),
                Mathe::Split(r.sL),
                Mathe::Split(r.cR),
                Mathe::Split(r.sR),
                Mathe::Split(r.cB),
                Mathe::Split(r.sB)};
  }
  return t;
}

template <std::size_t N>
constexpr bool PackExact(const TSunRow (&rows)[N]) {
  for (const TSunRow& r : rows) {
    for (long double v : {r.cL, r.sL, r.cR, r.sR, r.cB, r.sB}) {
      if (!Mathe::SplitExact(v)) return false;
    }
  }
  return true;
}
static_assert(PackExact(VenusRows) && PackExact(MarsRows) && PackExact(JupiterRows) &&
              PackExact(SaturnRows));

constexpr auto VenusSeries = Pack(VenusRows);
constexpr auto MarsSeries = Pack(MarsRows);
constexpr auto JupiterSeries = Pack(JupiterRows);
constexpr auto SaturnSeries = Pack(SaturnRows);

// Tables of multiples of one SunPosition call; each step fills the entries its
// rows read before it reads them.
struct TSunTables {
  // cos and sin of p * M3 for p = -1..7, stored at p + 1.
  long double EarthCos[9];
  long double EarthSin[9];
  // cos and sin of q * Mx for q = -8..0, stored at q + 8.
  long double PlanetCos[9];
  long double PlanetSin[9];
  // The same tables in split form, as the terms read them.
  Mathe::TSplit EarthCosSplit[9];
  Mathe::TSplit EarthSinSplit[9];
  Mathe::TSplit PlanetCosSplit[9];
  Mathe::TSplit PlanetSinSplit[9];
  // T in split form, for the rows that continue a term.
  Mathe::TSplit TSplitForm;
};

// Work state of one SunPosition call, shared with its steps. The tables are held
// apart from the scalars so that the compiler can keep the sums in registers.
struct TSunWork {
  TSunTables& Tab;
  long double T = 0.0L;
  // Mean arguments, radians.
  long double M2 = 0.0L, M3 = 0.0L, M4 = 0.0L, M5 = 0.0L, M6 = 0.0L;
  long double D = 0.0L, A = 0.0L, F = 0.0L;
  long double TermCos = 0.0L;
  long double TermSin = 0.0L;
  long double DeltaL = 0.0L;  // arcseconds
  long double DeltaR = 0.0L;  // 1e-6 AU
  long double DeltaB = 0.0L;  // arcseconds

  long double& EarthCos(int p) { return Tab.EarthCos[p + 1]; }
  long double& EarthSin(int p) { return Tab.EarthSin[p + 1]; }
  long double& PlanetCos(int q) { return Tab.PlanetCos[q + 8]; }
  long double& PlanetSin(int q) { return Tab.PlanetSin[q + 8]; }
};

// Fraction that keeps the sign: frac(-0.25) = -0.25.
[[gnu::always_inline]] inline long double Frac(long double x) { return x - Mathe::Trunc(x); }

// P * frac(b T + a), radians.
[[gnu::always_inline]] inline long double MeanArgument(long double a, long double b,
                                                       long double T) {
  return P * Frac(b * T + a);
}

// Adds one row: for k = 0 the term p * M3 + q * Mx from the tables, for k > 0 the
// previous term times T. The coefficients come in split form and are joined where
// they are used, which keeps the three sums on the x87 register stack.
[[gnu::always_inline]] inline void SunTerm(TSunWork& w, int p, int q, int k, Mathe::TSplit cL,
                                           Mathe::TSplit sL, Mathe::TSplit cR, Mathe::TSplit sR,
                                           Mathe::TSplit cB, Mathe::TSplit sB) {
  using Mathe::Join;
  if (k == 0) {
    Mathe::AngleSum(Join(w.Tab.EarthCosSplit[p + 1]), Join(w.Tab.EarthSinSplit[p + 1]),
                    Join(w.Tab.PlanetCosSplit[q + 8]), Join(w.Tab.PlanetSinSplit[q + 8]), w.TermCos,
                    w.TermSin);
  } else {
    w.TermCos = w.TermCos * Join(w.Tab.TSplitForm);
    w.TermSin = w.TermSin * Join(w.Tab.TSplitForm);
  }
  w.DeltaL = w.DeltaL + Join(cL) * w.TermCos + Join(sL) * w.TermSin;
  w.DeltaR = w.DeltaR + Join(cR) * w.TermCos + Join(sR) * w.TermSin;
  w.DeltaB = w.DeltaB + Join(cB) * w.TermCos + Join(sB) * w.TermSin;
}

// Fills PlanetCos/PlanetSin down to index -n for the mean anomaly Mx and adds the
// rows of the planet's series in order.
template <std::size_t N>
[[gnu::always_inline]] inline void PlanetTerms(TSunWork& w, long double Mx, int n,
                                               const TSunSeries<N>& rows) {
  long double s;
  long double c;
  Mathe::SinCos(Mx, s, c);
  w.PlanetCos(-1) = c;
  w.PlanetSin(-1) = -s;
  for (int q = -1; q >= -n; --q) {
    Mathe::AngleSum(w.PlanetCos(q), w.PlanetSin(q), w.PlanetCos(-1), w.PlanetSin(-1),
                    w.PlanetCos(q - 1), w.PlanetSin(q - 1));
  }
  for (int q = 0; q >= -n - 1; --q) {
    w.Tab.PlanetCosSplit[q + 8] = Mathe::Split(w.PlanetCos(q));
    w.Tab.PlanetSinSplit[q + 8] = Mathe::Split(w.PlanetSin(q));
  }
  for (const TSunTerm& r : rows.Row) {
    SunTerm(w, r.p, r.q, r.k, r.cL, r.sL, r.cR, r.sR, r.cB, r.sB);
  }
}

[[gnu::always_inline]] inline void VenusTerms(TSunWork& w) {
  w.PlanetCos(0) = 1.0L;
  w.PlanetSin(0) = 0.0L;
  PlanetTerms(w, w.M2, 5, VenusSeries);
}

[[gnu::always_inline]] inline void MarsTerms(TSunWork& w) { PlanetTerms(w, w.M4, 7, MarsSeries); }

[[gnu::always_inline]] inline void JupiterTerms(TSunWork& w) {
  PlanetTerms(w, w.M5, 3, JupiterSeries);
}

[[gnu::always_inline]] inline void SaturnTerms(TSunWork& w) {
  PlanetTerms(w, w.M6, 1, SaturnSeries);
}

// Perturbations by the Moon, each sum built from left to right.
[[gnu::always_inline]] inline void MoonTerms(TSunWork& w) {
  long double sD, cD, sDmA, cDmA, sDpA, cDpA, sDmM, cDmM, sDpM, cDpM;
  Mathe::SinCos(w.D, sD, cD);
  Mathe::SinCos(w.D - w.A, sDmA, cDmA);
  Mathe::SinCos(w.D + w.A, sDpA, cDpA);
  Mathe::SinCos(w.D - w.M3, sDmM, cDmM);
  Mathe::SinCos(w.D + w.M3, sDpM, cDpM);
  w.DeltaL = 6.45L * sD + w.DeltaL - 0.42L * sDmA + 0.18L * sDpA + 0.17L * sDmM - 0.06L * sDpM;
  w.DeltaR = 30.76L * cD + w.DeltaR - 3.06L * cDmA + 0.85L * cDpA - 0.58L * cDpM + 0.57L * cDmM;
  w.DeltaB = 0.576L * Mathe::Sin(w.F) + w.DeltaB;
}

}  // namespace

void SunPosition(long double& L, long double& B, long double& R, long double T) {
  TSunTables tables;
  TSunWork w{tables};
  w.T = T;
  tables.TSplitForm = Mathe::Split(T);
  w.DeltaL = 0.0L;
  w.DeltaR = 0.0L;
  w.DeltaB = 0.0L;

  w.M2 = MeanArgument(0.1387306L, 162.5485917L, T);
  w.M3 = MeanArgument(0.9931266L, 99.9973604L, T);
  w.M4 = MeanArgument(0.054325L, 53.1666028L, T);
  w.M5 = MeanArgument(0.055175L, 8.4293972L, T);
  w.M6 = MeanArgument(0.88165L, 3.3938722L, T);
  w.D = MeanArgument(0.8274L, 1236.8531L, T);
  w.A = MeanArgument(0.3749L, 1325.5524L, T);
  w.F = MeanArgument(0.2591L, 1342.2278L, T);

  long double s3;
  long double c3;
  Mathe::SinCos(w.M3, s3, c3);
  w.EarthCos(0) = 1.0L;
  w.EarthSin(0) = 0.0L;
  w.EarthCos(1) = c3;
  w.EarthSin(1) = s3;
  w.EarthCos(-1) = c3;
  w.EarthSin(-1) = -s3;
  for (int p = 1; p <= 6; ++p) {
    Mathe::AngleSum(w.EarthCos(p), w.EarthSin(p), w.EarthCos(1), w.EarthSin(1), w.EarthCos(p + 1),
                    w.EarthSin(p + 1));
  }
  for (int p = -1; p <= 7; ++p) {
    w.Tab.EarthCosSplit[p + 1] = Mathe::Split(w.EarthCos(p));
    w.Tab.EarthSinSplit[p + 1] = Mathe::Split(w.EarthSin(p));
  }

  VenusTerms(w);
  MarsTerms(w);
  JupiterTerms(w);
  SaturnTerms(w);
  MoonTerms(w);

  // Long-period terms; their arguments are not reduced to one turn.
  w.DeltaL = w.DeltaL + 6.4L * Mathe::Sin(P * (0.6983L + 0.0561L * T)) +
             1.87L * Mathe::Sin(P * (0.5764L + 0.4174L * T)) +
             0.27L * Mathe::Sin(P * (0.4189L + 0.3306L * T)) +
             0.2L * Mathe::Sin(P * (0.3581L + 2.4814L * T));

  // 1296000 arcseconds make a full turn.
  L = Mathe::TwoPi *
      Frac(w.M3 / P + 0.7859453L + ((6191.2L + 1.1L * T) * T + w.DeltaL) / 1296000.0L);
  R = 1.0001398L - 0.0000007L * T + w.DeltaR * 0.000001L;
  B = w.DeltaB / 3600.0L * Mathe::DegToRad;
}

}  // namespace Sun

namespace Sun {

namespace {

// The arguments of a series, built from its rows at compile time.
template <std::size_t N>
struct TArguments {
  TTermArgument A[N];
};

template <std::size_t N>
constexpr TArguments<N> ArgumentsOf(const TSunRow (&rows)[N]) {
  TArguments<N> a{};
  for (std::size_t n = 0; n < N; ++n) a.A[n] = {rows[n].p, rows[n].q, rows[n].k};
  return a;
}

constexpr auto VenusArguments = ArgumentsOf(VenusRows);
constexpr auto MarsArguments = ArgumentsOf(MarsRows);
constexpr auto JupiterArguments = ArgumentsOf(JupiterRows);
constexpr auto SaturnArguments = ArgumentsOf(SaturnRows);

}  // namespace

std::span<const TTermArgument> PerturbationArguments(TPlanet planet) {
  switch (planet) {
    case TPlanet::Venus:
      return VenusArguments.A;
    case TPlanet::Mars:
      return MarsArguments.A;
    case TPlanet::Jupiter:
      return JupiterArguments.A;
    case TPlanet::Saturn:
      return SaturnArguments.A;
  }
  return {};
}

}  // namespace Sun
