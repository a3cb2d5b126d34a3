// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the astronomy library against independent peers: the Moon against
// ERFA's eraMoon98, the Sun against libnova's VSOP87 geometric solar position.
// Each iteration advances the date by a little more than a day so that the
// arguments vary as they do over a run, without repeating one argument. Besides:
// the routines a track sample calls around the two series, and the fast arc
// tangent against the library's atanl.
#include <benchmark/benchmark.h>
#include <erfa.h>
#include <libnova/solar.h>

#include <cmath>
#include <vector>

#include "astrrout.h"
#include "mathe.h"
#include "moon.h"
#include "sun.h"

namespace {

// Dates cycle over about 55 years from 1990, in steps of 1.01 days.
constexpr double StepDays = 1.01;
constexpr int CycleSteps = 20000;

// T in Julian centuries for step i of the cycle.
long double StepT(int i) { return (-3652.5L + StepDays * i) / 36525.0L; }

void BM_MoonPosition(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    long double lon;
    long double lat;
    long double dist;
    Moon::MoonPosition(StepT(i), lon, lat, dist);
    benchmark::DoNotOptimize(lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(dist);
    if (++i == CycleSteps) i = 0;
  }
}
BENCHMARK(BM_MoonPosition);

void BM_SunPosition(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    long double L;
    long double B;
    long double R;
    Sun::SunPosition(L, B, R, StepT(i));
    benchmark::DoNotOptimize(L);
    benchmark::DoNotOptimize(B);
    benchmark::DoNotOptimize(R);
    if (++i == CycleSteps) i = 0;
  }
}
BENCHMARK(BM_SunPosition);

void BM_Peer_ErfaMoon98(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    double pv[2][3];
    eraMoon98(2451545.0, static_cast<double>(StepT(i) * 36525.0L), pv);
    benchmark::DoNotOptimize(pv);
    if (++i == CycleSteps) i = 0;
  }
}
BENCHMARK(BM_Peer_ErfaMoon98);

void BM_Peer_LibnovaSun(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    ln_helio_posn pos;
    ln_get_solar_geom_coords(2451545.0 + static_cast<double>(StepT(i) * 36525.0L), &pos);
    benchmark::DoNotOptimize(pos);
    if (++i == CycleSteps) i = 0;
  }
}
BENCHMARK(BM_Peer_LibnovaSun);

// Positions of the Moon and the Sun every 15 minutes over 120 hours from 2015
// March 5, 19 h UT, as a run feeds them to the transforms.
struct TSampleInput {
  long double JD;
  Mathe::TPolar Moon;
  Mathe::TPolar Sun;
};

const std::vector<TSampleInput>& SampleInputs() {
  static const std::vector<TSampleInput> inputs = [] {
    std::vector<TSampleInput> v;
    const long double start = AstrRout::JulianDate({5, 3, 2015}, 20.00L);
    for (int j = 0; j <= 480; ++j) {
      TSampleInput in;
      in.JD = start + j / 96.0L;
      const long double T = AstrRout::JulianCenturies(in.JD);
      Moon::MoonPosition(T, in.Moon.Lon, in.Moon.Lat, in.Moon.Dist);
      Sun::SunPosition(in.Sun.Lon, in.Sun.Lat, in.Sun.Dist, T);
      v.push_back(in);
    }
    return v;
  }();
  return inputs;
}

// Everything a topocentric sample computes besides the two series, in the order
// of the track computation: calendar date and T, both bodies to right ascension
// and declination, sidereal time, parallax and altitude of both, and the hourly
// motion (done on every fourth sample in a run, here on every one).
void BM_SampleTransforms(benchmark::State& state) {
  const std::vector<TSampleInput>& inputs = SampleInputs();
  long double eps;
  long double sinEps;
  long double cosEps;
  AstrRout::Obliquity(eps, sinEps, cosEps, 0.0L);
  long double rhoSinPhi;
  long double rhoCosPhi;
  const long double phi = 50.0L * Mathe::Pi / 180.0L;
  AstrRout::ObserverCoordinates(rhoSinPhi, rhoCosPhi, phi);
  const long double sinPhi = std::sin(phi);
  const long double cosPhi = std::cos(phi);
  const long double lambda = 8.0L * Mathe::Pi / 180.0L;
  AstrRout::TCalDate date;
  long double clock;
  std::size_t i = 0;
  long double lastRa = 0.0L;
  long double lastDec = 0.0L;
  for (auto _ : state) {
    const TSampleInput& in = inputs[i];
    AstrRout::CalendarDate(date, clock, in.JD);
    benchmark::DoNotOptimize(AstrRout::JulianCenturies(in.JD));
    Mathe::TPolar moon = in.Moon;
    Mathe::TPolar sun = in.Sun;
    for (Mathe::TPolar* p : {&moon, &sun}) {
      Mathe::TVector v;
      Mathe::PolarToCart(*p, v);
      AstrRout::Rotate(v.Y, v.Z, sinEps, cosEps);
      Mathe::CartToPolar(v, *p);
    }
    const long double theta = AstrRout::LocalSiderealTime(date, clock, lambda);
    AstrRout::TopocentricCorrection(moon.Lon, moon.Lat, moon.Dist / 23454.78L, rhoSinPhi, rhoCosPhi,
                                    theta);
    AstrRout::TopocentricCorrection(sun.Lon, sun.Lat, sun.Dist, rhoSinPhi, rhoCosPhi, theta);
    for (Mathe::TPolar* p : {&moon, &sun}) {
      long double a = p->Lon;
      long double h = p->Lat;
      AstrRout::HorizonCoordinates(a, h, sinPhi, cosPhi, theta);
      benchmark::DoNotOptimize(h);
    }
    benchmark::DoNotOptimize(AstrRout::AngularDistance(lastRa, lastDec, moon.Lon, moon.Lat));
    lastRa = moon.Lon;
    lastDec = moon.Lat;
    if (++i == inputs.size()) i = 0;
  }
}
BENCHMARK(BM_SampleTransforms);

// Arguments of the arc tangent in the ranges the transforms produce: quotients
// below 1 (ArcTan2), small shifts (parallax) and large ones (near the poles).
std::vector<long double> ArcTanArguments() {
  std::vector<long double> v;
  for (int i = 0; i < 4096; ++i) v.push_back(std::tan((i - 2048) * 0.000766L) * (1 + i % 3));
  return v;
}

void BM_ArcTan(benchmark::State& state) {
  const std::vector<long double> args = ArcTanArguments();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Mathe::ArcTan(args[i]));
    i = (i + 1) & 4095;
  }
}
BENCHMARK(BM_ArcTan);

void BM_Ref_LibraryAtanl(benchmark::State& state) {
  const std::vector<long double> args = ArcTanArguments();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::atan(args[i]));
    i = (i + 1) & 4095;
  }
}
BENCHMARK(BM_Ref_LibraryAtanl);

}  // namespace
