// Tracks: the Moon's geocentric and topocentric track every 15 minutes over the
// span, the altitudes of Moon and Sun, the extremes and the hourly motion.
#pragma once

#include <QString>

#include <cstdint>

namespace Tracks {

inline constexpr int32_t MaxSamples = 481;                                 // 4 x 120 + 1
inline constexpr long double SampleStep = 0.010416666666666666667L;        // 1/96 day
inline constexpr long double ObserverLongitude = 0.13962634015954636615L;  // 8 deg east, default
inline constexpr long double EarthRadiiPerAU = 23454.78L;
inline constexpr long double RadPerDeg = 0.017453292519943295769L;

extern double TrackRa[2][MaxSamples];    // hours; row 0 geocentric, row 1 topocentric
extern double TrackDec[2][MaxSamples];   // degrees
extern double MoonAltitude[MaxSamples];  // radians, topocentric
extern double SunAltitude[MaxSamples];   // radians, topocentric
extern double SampleJD[MaxSamples];      // Julian date (UT)

// Extremes over both tracks (hours, degrees); reset by PrepareRun.
extern long double RaMin, RaMax, DecMin, DecMax;

// The two hourly-motion lines of the track diagram.
extern QString MinSpeedText, MaxSpeedText;

// Smallest and largest hourly motion (degrees) of the last computation.
extern long double MinSpeed, MaxSpeed;

// True when Hours lies in 1..120, the spans the tables hold.
bool SpanFits(int32_t hours);

// Computes both tracks for the run prepared by PrepareRun. Refuses (raises
// KernGraf::TPlatformError) a span the tables cannot hold.
void ComputeTracks();

}  // namespace Tracks
