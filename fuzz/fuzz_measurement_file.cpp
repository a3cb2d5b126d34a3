// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the measurement-file reader and the distance fit on arbitrary bytes.
//
// Always: ParseMeasurementText returns or refuses with a message that names the
// file (no crash, no sanitizer finding, no other exception). A file it takes has
// at least one site, every site within -90..90 and -180..180 degrees, every row's
// site one of them, its instant finite, its right ascension in [0, 24) hours and
// its declination in -90..90 degrees. FitDistance on it returns or refuses with a
// message that names the file; a fit it returns has a finite, positive distance
// and sigma and one row result per row.
#include "fuzz_support.h"

#include "kerngraf.h"
#include "measurement.h"

#include <cmath>

namespace {

const QString kFileName = QStringLiteral("fuzzed-measurements.txt");

void CheckFile(const Measurement::TFile& file) {
  FUZZ_CHECK(!file.Sites.empty(), "a file without a site was taken");
  for (const Measurement::TSite& site : file.Sites)
    FUZZ_CHECK(std::fabs(site.Latitude) <= 90.0L && std::fabs(site.Longitude) <= 180.0L &&
                   std::isfinite(site.Height),
               "site %Lg %Lg %Lg", site.Latitude, site.Longitude, site.Height);
  for (const Measurement::TRow& row : file.Rows) {
    FUZZ_CHECK(row.Site >= 0 && row.Site < static_cast<int32_t>(file.Sites.size()),
               "row of line %d has site %d", row.Line, row.Site);
    FUZZ_CHECK(std::isfinite(row.JdUt), "row of line %d has instant %Lg", row.Line, row.JdUt);
    FUZZ_CHECK(row.Ra >= 0.0L && row.Ra < 24.0L && std::fabs(row.Dec) <= 90.0L,
               "row of line %d has %Lg h %Lg deg", row.Line, row.Ra, row.Dec);
  }
}

void CheckFit(const Measurement::TFile& file) {
  Measurement::TFit fit;
  try {
    fit = Measurement::FitDistance(file);
  } catch (const KernGraf::TPlatformError& error) {
    FUZZ_CHECK(QString::fromUtf8(error.what()).contains(kFileName),
               "fit refused without the file name: %s", error.what());
    return;
  }
  FUZZ_CHECK(std::isfinite(fit.DistanceKm) && fit.DistanceKm > 0.0L &&
                 std::isfinite(fit.DistanceSigmaKm) && fit.DistanceSigmaKm >= 0.0L,
             "fit gave %Lg +- %Lg km", fit.DistanceKm, fit.DistanceSigmaKm);
  FUZZ_CHECK(fit.Rows.size() == file.Rows.size(), "fit has %zu rows for %zu", fit.Rows.size(),
             file.Rows.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Measurement::TFile file;
  try {
    file = Measurement::ParseMeasurementText(contents, kFileName);
  } catch (const KernGraf::TPlatformError& error) {
    FUZZ_CHECK(QString::fromUtf8(error.what()).contains(kFileName),
               "refused without the file name: %s", error.what());
    return 0;
  }
  CheckFile(file);
  CheckFit(file);
  return 0;
}
