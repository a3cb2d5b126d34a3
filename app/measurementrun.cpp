// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// MeasurementRun: a measurement file as the program shows it (see
// measurementrun.h).
#include "measurementrun.h"

#include "astrrout.h"
#include "kerngraf.h"
#include "measurement.h"
#include "measurementdiagram.h"
#include "parameterfile.h"
#include "run.h"
#include "solvephoto.h"
#include "zeitzone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace MeasurementRun {

namespace {

constexpr long double MinutesPerDay = 1440.0L;

// Civil minutes of the zone's clock since the midnight that begins Julian day 0,
// to the nearest minute.
long double CivilMinutes(const Zeitzone::TZone& zone, long double jdUt) {
  const long double minutes = std::floor((jdUt + 0.5L) * MinutesPerDay + 0.5L);
  const int32_t offset =
      zone.Default ? Zeitzone::MezOffset : Zeitzone::OffsetAt(zone, minutes / MinutesPerDay - 0.5L);
  return minutes + std::floor(offset / 60.0L + 0.5L);
}

}  // namespace

TMeasurements Load(const QString& path, const SolvePhoto::TProgress& progress,
                   const SolvePhoto::TRunner& runner) {
  TMeasurements m;
  m.File = Measurement::ReadMeasurementFile(path);
  SolvePhoto::SolveRows(m.File, progress, runner);
  m.Fit = Measurement::FitDistance(m.File);
  m.Displacements = MeasurementDiagram::ComputeDisplacements(m.File, m.Fit);
  m.Loaded = true;
  return m;
}

Run::TRunInput RunInputOf(const TMeasurements& measurements, const Parameter::TSite& commandLine) {
  const Measurement::TFile& file = measurements.File;
  const Zeitzone::TZone zone = MeasurementDiagram::FileZone(file);
  long double first = 0.0L, last = 0.0L;
  bool any = false;
  // The first site's rows (all rows where it has none).
  const bool firstSiteHasRows =
      std::any_of(file.Rows.cbegin(), file.Rows.cend(),
                  [](const Measurement::TRow& row) { return row.Site == 0; });
  for (const Measurement::TRow& row : file.Rows) {
    if (firstSiteHasRows && row.Site != 0) continue;
    const long double civil = CivilMinutes(zone, row.JdUt);
    first = any ? std::min(first, civil) : civil;
    last = any ? std::max(last, civil) : civil;
    any = true;
  }
  const long double startHour = std::floor(first / 60.0L);
  const long double endHour = std::ceil(last / 60.0L);
  Parameter::TRunValues values;
  if (!file.Sites.empty()) values.Latitude = file.Sites.front().Latitude;
  values.Hours = static_cast<int32_t>(std::clamp(endHour - startHour,
                                                 static_cast<long double>(Parameter::MinHours),
                                                 static_cast<long double>(Parameter::MaxHours)));
  // The civil day of the start (its Julian date is that day's noon, which the
  // calendar routines, reading MEZ, put on the same date) and its hour.
  const long double day = std::floor(startHour / 24.0L);
  long double noon = 0.0L;
  AstrRout::CalendarDate(values.Date, noon, day);
  values.ClockTime = startHour - day * 24.0L;
  values.Site.HasLongitude = true;
  values.Site.Longitude =
      file.Sites.empty() ? Parameter::DefaultLongitude : file.Sites.front().Longitude;
  values.Site.HasZone = true;
  values.Site.Zone = zone;
  Parameter::TSite projector;
  projector.Projector = commandLine.Projector;
  return Run::InputOf(values, projector);
}

}  // namespace MeasurementRun
