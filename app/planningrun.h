// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// PlanningRun: the command line's options for planning a measurement and their
// runs without a window: --stars PARAMFILE (the stars near the Moon's track as
// CSV), --window PARAMFILE (the observing window as CSV), --chart-image OUT
// PARAMFILE (the finder chart of the exposure) and --no-stars (no stars on the
// track diagram).
#pragma once

#include "parameterfile.h"
#include "uhr.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <cstdio>

namespace PlanningRun {

// The options, made after the translation is installed.
struct TOptions {
  QCommandLineOption Stars, Window, ChartImage, NoStars;
};
TOptions MakeOptions();

// Adds the options to the parser (after the program's own).
void AddOptions(QCommandLineParser& parser, const TOptions& options);

// True when the command line asks for one of the planning runs.
bool Wanted(const QCommandLineParser& parser, const TOptions& options);

// Takes --no-stars from the parser into Diagrams::Look.NoStars.
void ReadNoStars(const QCommandLineParser& parser, const TOptions& options);

// The planning run the command line asks for, with the command line's site and
// paper; the exit status (0, or 2 with one line on standard error).
int Run(const QCommandLineParser& parser, const TOptions& options,
        const Parameter::TSite& commandLine, Uhr::TPaper paper);

// Prints the stars near the run's topocentric track (StarsNear::Approaches,
// brighter than 6.5 and within 5 degrees): the header
// "name,ra_h,dec_deg,mag,closest_deg,closest_jd_ut", then one row per star in the
// order of the closest approach: the name, right ascension (hours) and declination
// (degrees) of date in the tracks' frame, the V magnitude, the least distance
// (degrees) and its instant (Julian date, UT). The exit status.
int PrintStars(const QString& parameterFile, std::FILE* out,
               const Parameter::TSite& commandLine = Parameter::TSite());

// Prints the observing window (StarsNear::ObservingWindow, at both sites when the
// file names a second): the header
// "start_jd_ut,end_jd_ut,start_local,end_local,hours", one row per stretch, the
// local times in the run's zone as "YYYY-MM-DD hh:mm". The exit status.
int PrintWindow(const QString& parameterFile, std::FILE* out,
                const Parameter::TSite& commandLine = Parameter::TSite());

}  // namespace PlanningRun
