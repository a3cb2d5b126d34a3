// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tracks: the Moon's geocentric and topocentric track every 15 minutes over the
// span, the altitudes of Moon and Sun, the extremes and the hourly motion.
#pragma once

#include "parameterfile.h"
#include "run.h"

#include <QString>

#include <cassert>
#include <cstdint>

namespace Tracks {

// Samples per hour of the span: one every 15 minutes. Sample j lies j /
// SamplesPerHour hours after the start; a span of Hours hours ends with sample
// SamplesPerHour x Hours, both ends included.
inline constexpr int32_t SamplesPerHour = 4;
inline constexpr long double SampleStep = 0.010416666666666666667L;  // days, 1/96: 1 h / 4

// The tables hold the longest span the parameters admit.
inline constexpr int32_t MaxSamples = SamplesPerHour * Parameter::MaxHours + 1;  // 481

inline constexpr long double EarthRadiiPerAU = 23454.78L;

// Index of the last sample of a span of hours; the span must pass
// Parameter::HoursAllowed (every reader of the tables checks it first).
inline int32_t LastSample(int32_t hours) {
  assert(Parameter::HoursAllowed(hours));
  return SamplesPerHour * hours;
}

// True for sample j that falls on a full hour of the span (the big dots).
inline bool OnFullHour(int32_t j) { return j % SamplesPerHour == 0; }

// The track tables of one run, made by ComputeTracks: samples 0..Last (the rest
// is zero).
struct TTracks {
  int32_t Last = -1;                     // index of the last sample, LastSample(Hours)
  double TrackRa[2][MaxSamples] = {};    // hours; row 0 geocentric, row 1 topocentric
  double TrackDec[2][MaxSamples] = {};   // degrees
  double MoonAltitude[MaxSamples] = {};  // radians, topocentric
  double SunAltitude[MaxSamples] = {};   // radians, topocentric
  double SampleJD[MaxSamples] = {};      // Julian date (UT)
  double MoonDistance[MaxSamples] = {};  // Earth radii, geocentric, as the lunar theory gives it
  // Extremes over both tracks (hours, degrees), as computed; the diagrams round
  // their own axis ends from them.
  long double RaMin = 1000000.0L, RaMax = -1000000.0L;
  long double DecMin = 1000000.0L, DecMax = -1000000.0L;
  // Smallest and largest hourly motion of the topocentric track (degrees per hour).
  long double MinSpeed = 0.0L, MaxSpeed = 0.0L;
};

// Refuses a span the tables cannot hold: unless hours passes
// Parameter::HoursAllowed, raises Kern::TPlatformError with the one sentence
// "Die Zeitspanne von H Stunden liegt außerhalb von 1 bis 120 Stunden; " (or its
// translation) followed by consequence, what is not done (translated by the
// caller, e.g. "die Bahn wird nicht berechnet.").
void RequireSpan(int32_t hours, const QString& consequence);

// The tables of both tracks of the run (about 27 KB). Refuses (RequireSpan) a
// span the tables cannot hold.
TTracks ComputeTracks(const Run::TRun& run);

}  // namespace Tracks
