// Tracks: the Moon's geocentric and topocentric track every 15 minutes over the
// span, the altitudes of Moon and Sun, the extremes and the hourly motion.
#pragma once

#include "parameterfile.h"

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

inline constexpr long double ObserverLongitude = 0.13962634015954636615L;  // 8 deg east, default
inline constexpr long double EarthRadiiPerAU = 23454.78L;

// Index of the last sample of a span of hours; the span must pass
// Parameter::HoursAllowed (every reader of the tables checks it first).
inline int32_t LastSample(int32_t hours) {
  assert(Parameter::HoursAllowed(hours));
  return SamplesPerHour * hours;
}

// The track tables. Set: ComputeTracks, samples 0..LastSample(Hours) only (the
// rest keeps what an earlier, longer run left). Read: the diagrams (DrawTrackDiagram,
// ComputeResiduals) and batch (the table), always after ComputeTracks of the same run.
extern double TrackRa[2][MaxSamples];    // hours; row 0 geocentric, row 1 topocentric
extern double TrackDec[2][MaxSamples];   // degrees
extern double MoonAltitude[MaxSamples];  // radians, topocentric
extern double SunAltitude[MaxSamples];   // radians, topocentric
extern double SampleJD[MaxSamples];      // Julian date (UT)

// Extremes over both tracks (hours, degrees). Set: Parameter::PrepareRun (reset
// to +-1e6), ComputeTracks (the extremes), DrawTrackDiagram (rounded in place to
// the plot's edges). Read: DrawTrackDiagram, batch.
extern long double RaMin, RaMax, DecMin, DecMax;

// The two hourly-motion lines of the track diagram. Set: ComputeTracks. Read:
// DrawTrackDiagram.
extern QString MinSpeedText, MaxSpeedText;

// Smallest and largest hourly motion (degrees) of the last computation. Set:
// ComputeTracks. Read: batch (the table's header).
extern long double MinSpeed, MaxSpeed;

// Refuses a span the tables cannot hold: unless Program::Hours passes
// Parameter::HoursAllowed, raises KernGraf::TPlatformError with the one sentence
// "Die Zeitspanne von H Stunden liegt außerhalb von 1 bis 120 Stunden; " (or its
// translation) followed by consequence, what is not done (translated by the
// caller, e.g. "die Bahn wird nicht berechnet.").
void RequireSpan(const QString& consequence);

// Computes both tracks for the run prepared by PrepareRun. Refuses (RequireSpan)
// a span the tables cannot hold.
void ComputeTracks();

}  // namespace Tracks
