// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Run: the record of one run (see run.h).
#include "run.h"

#include "kern.h"
#include "mathe.h"
#include "zeitzone.h"

#include <cmath>

namespace Run {

Parameter::TSite ApplySite(const Parameter::TSite& commandLine, const Parameter::TSite& fileSite) {
  Parameter::TSite site;
  if (commandLine.HasLongitude || fileSite.HasLongitude) {
    site.HasLongitude = true;
    site.Longitude = commandLine.HasLongitude ? commandLine.Longitude : fileSite.Longitude;
  }
  if (commandLine.HasZone || fileSite.HasZone) {
    site.HasZone = true;
    site.Zone = commandLine.HasZone ? commandLine.Zone : fileSite.Zone;
  }
  // Either asks for the projector's pictures; the command line cannot take it back.
  site.Projector = commandLine.Projector || fileSite.Projector;
  return site;
}

QString DayText(int32_t day) { return Kern::NumToText(day, 2.0L); }
QString MonthText(int32_t month) { return Kern::NumToText(month, 2.0L); }
QString YearText(int32_t year) { return Kern::NumToText(year, 4.0L); }
QString TimeText(long double clockTime) { return Kern::NumToText(clockTime, 2.2L); }

TRunInput InputOf(const Parameter::TRunValues& values, const Parameter::TSite& commandLine) {
  TRunInput input;
  input.Site = ApplySite(commandLine, values.Site);
  input.Latitude = values.Latitude;
  input.StartDate = values.Date;
  input.ClockTime = values.ClockTime;
  input.Hours = values.Hours;
  // The texts as the prompts would show them, so that the diagram titles and the
  // prompts after Esc give the values of the file. 15 significant digits give
  // back any decimal latitude a user writes ("50", "50.5", "-33.87").
  input.LatitudeText = QString::number(static_cast<double>(values.Latitude), 'g', 15);
  input.DayText = DayText(values.Date.Day);
  input.MonthText = MonthText(values.Date.Month);
  input.YearText = YearText(values.Date.Year);
  input.TimeText = TimeText(values.ClockTime);
  input.HoursText = QString::number(values.Hours);
  return input;
}

TRun PrepareRun(const TRunInput& input) {
  TRun run;
  run.Input = input;
  run.ObserverLongitude = input.Site.Longitude * Mathe::DegToRad;
  run.StartJD =
      Parameter::StartInstant(input.StartDate, input.ClockTime, input.Site.Zone, run.StartOffset);
  run.LatitudeRadians = input.Latitude * Mathe::DegToRad;
  run.SinLatitude = std::sin(run.LatitudeRadians);
  run.CosLatitude = std::cos(run.LatitudeRadians);
  AstrRout::ObserverCoordinates(run.RhoSinPhi, run.RhoCosPhi, run.LatitudeRadians);
  AstrRout::Obliquity(run.Epsilon, run.SinEpsilon, run.CosEpsilon,
                      AstrRout::JulianCenturies(2451545.0L));
  return run;
}

}  // namespace Run
