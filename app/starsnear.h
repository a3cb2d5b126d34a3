// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// StarsNear: the stars that the Moon's topocentric track passes, each with its
// least angular distance from the Moon's centre over the run and when; and the
// observing window, the hours in which the Moon stands high in a dark sky.
#pragma once

#include "run.h"
#include "starcatalogue.h"
#include "tracks.h"

#include <cstdint>
#include <vector>

namespace StarsNear {

// Limits of the list of --stars.
inline constexpr long double ListMagnitude = 6.5L;  // brighter than this
inline constexpr long double ListDistance = 5.0L;   // degrees from the track

// The observing window's conditions at every site.
inline constexpr long double WindowMoonAltitude = 20.0L;  // degrees, at least
inline constexpr long double WindowSunAltitude = -6.0L;   // degrees, at most

// A star's closest approach to the Moon's centre.
struct TApproach {
  StarCatalogue::TStarPlace Place;    // of date, at mid-run
  long double ClosestDegrees = 0.0L;  // least angular distance, degrees
  long double ClosestJD = 0.0L;       // when (Julian date, UT)
};

// The stars brighter than magnitude (strictly) whose least distance from the
// Moon's topocentric track (row 1 of the tables) is at most withinDegrees. The
// stars' places are taken at the run's middle; the distance is found on the
// straight pieces between the 15-minute samples (on the sky's tangent plane at the
// star), so between samples too. Ordered by the time of the closest approach.
std::vector<TApproach> Approaches(const Run::TRun& run, const Tracks::TTracks& tracks,
                                  const std::vector<StarCatalogue::TStar>& stars,
                                  long double magnitude, long double withinDegrees);

// One stretch of the observing window: samples First..Last of the tables, all of
// which meet the conditions at every site given.
struct TWindow {
  int32_t First = 0, Last = 0;
};

// The stretches of samples in which the Moon stands at least WindowMoonAltitude
// high and the Sun at most WindowSunAltitude at the run's site and, when other is
// given, at the site of those tables too (the same samples).
std::vector<TWindow> ObservingWindow(const Tracks::TTracks& tracks,
                                     const Tracks::TTracks* other = nullptr);

}  // namespace StarsNear
