// Benchmarks of the astronomy library against independent peers: the Moon against
// ERFA's eraMoon98, the Sun against libnova's VSOP87 geometric solar position.
// Each iteration advances the date by a little more than a day so that the
// arguments vary as they do over a run, without repeating one argument.
#include <benchmark/benchmark.h>
#include <erfa.h>
#include <libnova/solar.h>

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

}  // namespace
