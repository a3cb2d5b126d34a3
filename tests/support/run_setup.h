// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run set-up the tests and benchmarks share: a run prepared from parameter
// values as the setup routine prepares it, held in the program's current run, its
// tables computed and its diagrams drawn from those records.
#pragma once

#include "diagrams.h"
#include "page.h"
#include "parallaxdiagram.h"
#include "parameterfile.h"
#include "programstate.h"
#include "run.h"
#include "tracks.h"

namespace TestRun {

// The values of a run, site by default.
inline Parameter::TRunValues Values(long double latitude, int32_t day, int32_t month, int32_t year,
                                    long double clockTime, int32_t hours) {
  Parameter::TRunValues values;
  values.Latitude = latitude;
  values.Date.Day = day;
  values.Date.Month = month;
  values.Date.Year = year;
  values.ClockTime = clockTime;
  values.Hours = hours;
  return values;
}

// A run of a test's table of cases: its name and the six values (site by default).
struct TRunCase {
  const char* Name;
  long double Latitude;  // degrees
  int32_t Day, Month, Year;
  long double Clock;  // MEZ, h.min
  int32_t Hours;
};

// The values of a case.
inline Parameter::TRunValues Values(const TRunCase& c) {
  return Values(c.Latitude, c.Day, c.Month, c.Year, c.Clock, c.Hours);
}

// Prepares the run of values (with the command line's site over theirs) as the
// program's current run, and makes its input the prompts' input.
inline void Start(const Parameter::TRunValues& values) {
  Program::State.Input = Run::InputOf(values, Program::State.CommandLineSite);
  Program::State.CurrentRun = Run::PrepareRun(Program::State.Input);
}

// The tables of the current run and their parallax, as the step computes them.
inline void Compute() { Program::ComputeTables(); }

// The diagrams of a run from its tables, drawn as the program draws them: each
// page made, then rendered; the residuals computed into residuals first.
inline void DrawTrackDiagram(const Run::TRun& run, const Tracks::TTracks& tracks) {
  Page::Render(Diagrams::TrackPage(run, tracks));
}
inline void DrawResidualDiagram(const Run::TRun& run, const Tracks::TTracks& tracks,
                                Diagrams::TResiduals& residuals) {
  Diagrams::ComputeResiduals(run, tracks, residuals);
  Page::Render(Diagrams::ResidualPage(run, tracks, residuals));
}
inline void DrawParallaxDiagram(const Run::TRun& run, const Tracks::TTracks& tracks,
                                const ParallaxDiagram::TParallax& parallax) {
  Page::Render(ParallaxDiagram::ParallaxPage(run, tracks, parallax));
}

// The track diagram of the current run, its tables computed first.
inline void DrawTrack() {
  Compute();
  DrawTrackDiagram(Program::State.CurrentRun, Program::State.CurrentTracks);
}

// The track diagram again from the tables (PageUp).
inline void RedrawTrack() {
  DrawTrackDiagram(Program::State.CurrentRun, Program::State.CurrentTracks);
}

// The residual diagram of the current run from its tables.
inline void DrawResidual() {
  DrawResidualDiagram(Program::State.CurrentRun, Program::State.CurrentTracks,
                      Program::State.CurrentResiduals);
}

}  // namespace TestRun
