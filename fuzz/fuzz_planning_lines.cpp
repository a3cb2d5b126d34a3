// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Fuzz target: the reader of a parameter file's planning lines on arbitrary bytes.
//
// Always: ParsePlan returns (no crash, no sanitizer finding); a refusal comes with
// a message that names the file and a line; what it accepts lies in range: the
// second site within -90..90 and -180..180 degrees, the exposure a date that
// exists with a clock time 0 <= t < 24, a field of 0..90 degrees a side, a focal
// length of 1..100000 mm, a sensor of 0..1000 mm a side, and the field of view of
// what it accepts is finite and positive.
#include "fuzz_support.h"

#include "parameterfile.h"
#include "planning.h"

#include <cmath>

namespace {

const QString kFileName = QStringLiteral("fuzzed-plan.txt");

bool Within(long double value, long double low, long double high) {
  return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Planning::TPlan plan;
  QString error;
  if (!Planning::ParsePlan(contents, kFileName, plan, error)) {
    FUZZ_CHECK(error.contains(kFileName) && error.contains(QStringLiteral("Zeile")),
               "refusal without the file and line: %s", error.toUtf8().constData());
    return 0;
  }
  const Planning::TSecondSite& b = plan.SiteB;
  if (b.Given)
    FUZZ_CHECK(Within(b.Latitude, -90.0L, 90.0L) && Within(b.Longitude, -180.0L, 180.0L),
               "accepted site B %Lg %Lg", b.Latitude, b.Longitude);
  if (plan.HasExposure)
    FUZZ_CHECK(Parameter::MonthAllowed(plan.ExposureDate.Month) &&
                   Parameter::DayAllowed(plan.ExposureDate.Day) &&
                   Parameter::MissingDateReason(plan.ExposureDate).isEmpty() &&
                   Parameter::ClockTimeAllowed(plan.ExposureClock),
               "accepted exposure %d-%d-%d %Lg", plan.ExposureDate.Year, plan.ExposureDate.Month,
               plan.ExposureDate.Day, plan.ExposureClock);
  if (plan.HasField)
    FUZZ_CHECK(Within(plan.FieldWidth, 1e-30L, 90.0L) && Within(plan.FieldHeight, 1e-30L, 90.0L),
               "accepted field %Lg x %Lg", plan.FieldWidth, plan.FieldHeight);
  if (plan.HasFocalLength)
    FUZZ_CHECK(Within(plan.FocalLength, 1.0L, 100000.0L), "accepted focal length %Lg",
               plan.FocalLength);
  if (plan.HasSensor)
    FUZZ_CHECK(
        Within(plan.SensorWidth, 1e-30L, 1000.0L) && Within(plan.SensorHeight, 1e-30L, 1000.0L),
        "accepted sensor %Lg x %Lg", plan.SensorWidth, plan.SensorHeight);
  long double w = 0.0L, h = 0.0L;
  if (Planning::FieldOfView(plan, w, h))
    FUZZ_CHECK(Within(w, 0.0L, 180.0L) && Within(h, 0.0L, 180.0L) && w > 0.0L && h > 0.0L,
               "field of view %Lg x %Lg", w, h);
  return 0;
}
