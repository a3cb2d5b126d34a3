// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the distance fit: 100 rows of one site over a night, and 100 rows
// of two sites (50 pairs), measured with ERFA and 10" of noise (budget 10 ms a
// fit); and the reading of the one-site file's text.
#include <benchmark/benchmark.h>

#include "measurement.h"
#include "measurement_oracle.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using MeasurementOracle::TSite;

// A row of the file: UT date and time, right ascension in hours and declination
// in degrees, with noise of noiseArcsec in each coordinate, and the site's name.
std::string Row(const TSite& site, double jd, std::mt19937_64& random) {
  const MeasurementOracle::TPlace place = MeasurementOracle::Observe(site, jd);
  std::normal_distribution<double> gauss(0.0, 10.0 * ERFA_DAS2R);
  const double dec = place.Dec + gauss(random);
  const double ra = eraAnp(place.Ra + gauss(random) / std::cos(place.Dec));
  int y = 0, m = 0, d = 0;
  double fd = 0.0;
  eraJd2cal(jd, 0.0, &y, &m, &d, &fd);
  char text[160];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%06.3f %.8fh %.7f° %s\n", y, m, d,
                static_cast<int>(fd * 24.0), static_cast<int>(std::fmod(fd * 1440.0, 60.0)),
                std::fmod(fd * 86400.0, 60.0), ra * ERFA_DR2D / 15.0, dec * ERFA_DR2D,
                site.Name.c_str());
  return text;
}

// 100 rows every 6 minutes from 2026-01-02 16 h UT where the Moon is 15° up.
QByteArray OneSiteText() {
  const TSite hamburg{"", 53.55, 10.0, 10.0};
  std::mt19937_64 random(7);
  std::string text = "Ort: 53.55 10.0 10\n";
  int rows = 0;
  for (const double jd : MeasurementOracle::InstantsAbove(hamburg, 2461043.1667, 0.1, 160, 15.0))
    if (rows++ < 100) text += Row(hamburg, jd, random);
  return QByteArray::fromStdString(text);
}

// 50 pairs of Berlin and Madrid every 12 minutes.
QByteArray TwoSiteText() {
  const TSite berlin{"A", 52.52, 13.40, 34.0}, madrid{"B", 40.42, -3.70, 650.0};
  std::mt19937_64 random(8);
  std::string text = "Ort A: 52.52 13.40 34\nOrt B: 40.42 -3.70 650\n";
  int pairs = 0;
  for (const double jd : MeasurementOracle::InstantsAbove(berlin, 2461043.1667, 0.2, 80, 15.0)) {
    if (MeasurementOracle::Observe(madrid, jd).Altitude < 15.0 * ERFA_DD2R || pairs >= 50) continue;
    text += Row(berlin, jd, random) + Row(madrid, jd + 5.0 / 86400.0, random);
    ++pairs;
  }
  return QByteArray::fromStdString(text);
}

void TimeFit(benchmark::State& state, const QByteArray& text) {
  const Measurement::TFile file =
      Measurement::ParseMeasurementText(text, QStringLiteral("bench.txt"));
  for (auto _ : state) {
    Measurement::TFit fit = Measurement::FitDistance(file);
    benchmark::DoNotOptimize(fit);
  }
  state.counters["rows"] = static_cast<double>(file.Rows.size());
  state.counters["budget_ms"] = 10.0;
}

void BM_FitOneSite100Rows(benchmark::State& state) { TimeFit(state, OneSiteText()); }
BENCHMARK(BM_FitOneSite100Rows)->Unit(benchmark::kMillisecond);

void BM_FitTwoSites100Rows(benchmark::State& state) { TimeFit(state, TwoSiteText()); }
BENCHMARK(BM_FitTwoSites100Rows)->Unit(benchmark::kMillisecond);

void BM_ReadMeasurement100Rows(benchmark::State& state) {
  const QByteArray text = OneSiteText();
  for (auto _ : state) {
    Measurement::TFile file = Measurement::ParseMeasurementText(text, QStringLiteral("bench.txt"));
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_ReadMeasurement100Rows)->Unit(benchmark::kMillisecond);

}  // namespace
