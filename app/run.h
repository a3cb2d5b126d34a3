// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Run: the record of one run, made once before its tracks are computed. The
// values as read from a parameter file or typed at the prompts, their texts as
// the prompts show them, the site and clock zone, the start instant and the
// observer. Nothing changes a field after the record is made.
#pragma once

#include "astrrout.h"
#include "mathe.h"
#include "parameterfile.h"

#include <QString>

#include <cstdint>

namespace Run {

// The observer's longitude of the default site (Parameter::DefaultLongitude, 8
// degrees east), in radians.
inline constexpr long double DefaultObserverLongitude =
    Parameter::DefaultLongitude * Mathe::DegToRad;

// What a run is asked for: the six values with their texts, and the site.
// Set by the prompts (each value as typed), by a parameter file (InputOf) or by
// the first setup (the defaults).
struct TRunInput {
  long double Latitude = 0.0L;   // degrees, north positive, as entered
  AstrRout::TCalDate StartDate;  // civil date of the start in Site.Zone
  long double ClockTime = 0.0L;  // civil clock time of the start in Site.Zone, h.min
  int32_t Hours = 0;             // span in hours, Parameter::MinHours..MaxHours
  // The texts as shown: the prompts' defaults and the diagram titles.
  QString LatitudeText, DayText, MonthText, YearText, TimeText, HoursText;
  // The site of the run: the command line's parts over the file's (ApplySite).
  Parameter::TSite Site;
};

// The prepared run: its input and what follows from it.
struct TRun {
  TRunInput Input;
  long double ObserverLongitude = DefaultObserverLongitude;  // radians, east positive
  long double StartJD = 0.0L;                                // Julian date (UT) of the start
  int32_t StartOffset = 0;             // seconds east of UT of Site.Zone at the start
  long double LatitudeRadians = 0.0L;  // Input.Latitude in radians
  long double SinLatitude = 0.0L, CosLatitude = 0.0L;
  long double RhoSinPhi = 0.0L, RhoCosPhi = 0.0L;  // observer, Earth equatorial radii
  // The J2000 obliquity (radians): ecliptic to equatorial for every date.
  long double Epsilon = 0.0L, SinEpsilon = 0.0L, CosEpsilon = 0.0L;
};

// The site of a run: each part the command line gives, else the part the file
// gives, else the default (8 deg east, MEZ).
Parameter::TSite ApplySite(const Parameter::TSite& commandLine, const Parameter::TSite& fileSite);

// The input of a parameter file's values: the site as ApplySite gives it over
// values.Site, and the six texts formatted as the prompts' defaults show them.
TRunInput InputOf(const Parameter::TRunValues& values, const Parameter::TSite& commandLine);

// The texts of day, month, year and clock time as the prompts show them.
QString DayText(int32_t day);
QString MonthText(int32_t month);
QString YearText(int32_t year);
QString TimeText(long double clockTime);

// The prepared run of an input: the start Julian date (the civil start time of the
// site's zone in UT) with the zone's offset then, the latitude in radians with sine
// and cosine, the observer coordinates, the observer's longitude, the J2000
// obliquity.
TRun PrepareRun(const TRunInput& input);

}  // namespace Run
