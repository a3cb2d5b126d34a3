// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Moon's and the Sun's positions on a fixed list of instants, written out
// in full precision so that two builds of the astronomy library (an amd64 one on
// the x87 form of Mathe and one for another platform on the plain <cmath> form)
// can be compared. Built and run by scripts/cross-aarch64.sh, natively and under
// qemu; plain C++, no test framework.
//
//   platform_positions print            one line per instant on standard output
//   platform_positions compare REF GOT  the largest differences of GOT from REF;
//                                       exit status 1 above the tolerance
//
// The instants are T = k / 256 Julian centuries since J2000 for k = -6400..1024,
// T from -25 to 4 (the years -500 to 2400, one instant about every 143 days): the
// very same numbers on every platform, since k / 256 is exact in any format.
// The first line names the platform's long double and the form of Mathe; every
// other line holds T, the Moon's longitude, latitude (radians, mean ecliptic and
// equinox of date) and distance (Earth radii), and the Sun's longitude, latitude
// (radians) and distance (astronomical units), as hexadecimal floating-point
// numbers, which print and read back without rounding.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "mathe.h"
#include "moon.h"
#include "sun.h"

namespace {

constexpr int FirstK = -6400;
constexpr int LastK = 1024;
constexpr long double KPerCentury = 256.0L;

// Largest difference accepted between two platforms: radians for the angles, a
// fraction of the distance for the distances.
constexpr long double Tolerance = 1e-12L;

constexpr int Columns = 7;  // T and the six coordinates
const char* const Names[Columns] = {"T",
                                    "Moon longitude",
                                    "Moon latitude",
                                    "Moon distance",
                                    "Sun longitude",
                                    "Sun latitude",
                                    "Sun distance"};

int Print() {
  std::printf("# long double: %d significant bits; Mathe form: %s\n", LDBL_MANT_DIG,
              Mathe::X87Extended ? "x87" : "plain");
  for (int k = FirstK; k <= LastK; ++k) {
    const long double T = k / KPerCentury;
    long double v[Columns] = {T};
    Moon::MoonPosition(T, v[1], v[2], v[3]);
    Sun::SunPosition(v[4], v[5], v[6], T);
    for (int c = 0; c < Columns; ++c) std::printf(c == 0 ? "%La" : " %La", v[c]);
    std::printf("\n");
  }
  return std::ferror(stdout) ? 1 : 0;
}

struct TFile {
  std::string Header;
  std::vector<std::vector<long double>> Rows;
};

// Reads a file written by Print; false (with a message) when it is not one.
bool Read(const char* name, TFile& f) {
  std::ifstream in(name);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", name);
    return false;
  }
  if (!std::getline(in, f.Header) || f.Header.rfind("# ", 0) != 0) {
    std::fprintf(stderr, "%s: no header line\n", name);
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::vector<long double> row;
    const char* p = line.c_str();
    for (int c = 0; c < Columns; ++c) {
      char* end = nullptr;
      const long double x = std::strtold(p, &end);
      if (end == p || !std::isfinite(x)) {
        std::fprintf(stderr, "%s: line %zu, column %d is no finite number\n", name,
                     f.Rows.size() + 2, c + 1);
        return false;
      }
      row.push_back(x);
      p = end;
    }
    while (*p == ' ') ++p;
    if (*p != '\0') {
      std::fprintf(stderr, "%s: line %zu has more than %d numbers\n", name, f.Rows.size() + 2,
                   Columns);
      return false;
    }
    f.Rows.push_back(row);
  }
  return true;
}

// Difference of column c between two rows: the angle between two longitudes
// (either may be off by whole turns), the plain difference of two latitudes, the
// relative difference of two distances.
long double Difference(int c, long double ref, long double got) {
  if (c == 1 || c == 4) return std::fabs(std::remainder(got - ref, Mathe::TwoPi));
  if (c == 3 || c == 6) return std::fabs(got - ref) / std::fabs(ref);
  return std::fabs(got - ref);
}

int Compare(const char* refName, const char* gotName) {
  TFile ref;
  TFile got;
  if (!Read(refName, ref) || !Read(gotName, got)) return 1;
  const std::size_t expected = LastK - FirstK + 1;
  if (ref.Rows.size() != expected || got.Rows.size() != expected) {
    std::fprintf(stderr, "expected %zu instants, got %zu in %s and %zu in %s\n", expected,
                 ref.Rows.size(), refName, got.Rows.size(), gotName);
    return 1;
  }
  std::printf("reference: %s\ncompared:  %s\n", ref.Header.c_str(), got.Header.c_str());
  long double worst[Columns] = {};
  long double worstT[Columns] = {};
  for (std::size_t i = 0; i < expected; ++i) {
    const long double T = ref.Rows[i][0];
    if (got.Rows[i][0] != T || T != (FirstK + static_cast<int>(i)) / KPerCentury) {
      std::fprintf(stderr, "line %zu: the instants differ\n", i + 2);
      return 1;
    }
    for (int c = 1; c < Columns; ++c) {
      const long double d = Difference(c, ref.Rows[i][c], got.Rows[i][c]);
      if (!std::isfinite(d)) {
        std::fprintf(stderr, "line %zu: %s gives no finite difference\n", i + 2, Names[c]);
        return 1;
      }
      if (d > worst[c]) {
        worst[c] = d;
        worstT[c] = T;
      }
    }
  }
  bool ok = true;
  for (int c = 1; c < Columns; ++c) {
    const bool within = worst[c] <= Tolerance;
    ok = ok && within;
    std::printf("%-15s max difference %.3Le %s (at T = %+.4Lf)%s\n", Names[c], worst[c],
                c == 3 || c == 6 ? "relative" : "rad     ", worstT[c],
                within ? "" : "  ABOVE THE TOLERANCE");
  }
  std::printf("%zu instants, T from %.4Lf to %.4Lf; tolerance %.0Le: %s\n", expected,
              FirstK / KPerCentury, LastK / KPerCentury, Tolerance, ok ? "agree" : "DIFFER");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "print") == 0) return Print();
  if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return Compare(argv[2], argv[3]);
  std::fprintf(stderr, "usage: %s print | compare REFERENCE COMPARED\n", argv[0]);
  return 2;
}
