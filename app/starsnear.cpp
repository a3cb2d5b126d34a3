// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// StarsNear: the stars near the Moon's track and the observing window (see
// starsnear.h).
#include "starsnear.h"

#include "mathe.h"

#include <algorithm>
#include <cmath>

namespace StarsNear {

namespace {

using Mathe::DegToRad;

constexpr long double RadPerHour = 15.0L * DegToRad;

// A sample on the tangent plane at a star (gnomonic), in units of the plane's
// distance; Front false when the sample is more than 60 degrees away.
struct TPlanePoint {
  long double Xi = 0.0L, Eta = 0.0L;
  bool Front = false;
};

TPlanePoint OnPlane(long double ra0, long double dec0, long double ra, long double dec) {
  const long double dRa = ra - ra0;
  const long double cosc =
      std::sin(dec0) * std::sin(dec) + std::cos(dec0) * std::cos(dec) * std::cos(dRa);
  TPlanePoint p;
  p.Front = cosc > 0.5L;
  if (!p.Front) return p;
  p.Xi = std::cos(dec) * std::sin(dRa) / cosc;
  p.Eta = (std::cos(dec0) * std::sin(dec) - std::sin(dec0) * std::cos(dec) * std::cos(dRa)) / cosc;
  return p;
}

// The least distance from the origin of the piece a..b, and where on it (0..1).
void ClosestOnPiece(const TPlanePoint& a, const TPlanePoint& b, long double& distance,
                    long double& at) {
  const long double dx = b.Xi - a.Xi, dy = b.Eta - a.Eta;
  const long double length2 = dx * dx + dy * dy;
  at = length2 > 0.0L ? std::clamp(-(a.Xi * dx + a.Eta * dy) / length2, 0.0L, 1.0L) : 0.0L;
  distance = std::hypot(a.Xi + at * dx, a.Eta + at * dy);
}

// The closest approach of the track to one star; false when the track never
// comes within the plane's reach.
bool Closest(const Tracks::TTracks& tracks, const StarCatalogue::TStarPlace& star,
             TApproach& approach) {
  bool found = false;
  long double best = 0.0L;
  TPlanePoint previous;
  for (int32_t j = 0; j <= tracks.Last; ++j) {
    const TPlanePoint p = OnPlane(star.Ra, star.Dec, tracks.TrackRa[1][j] * RadPerHour,
                                  tracks.TrackDec[1][j] * DegToRad);
    if (p.Front && (j == 0 || previous.Front)) {
      long double distance = 0.0L, at = 0.0L;
      if (j == 0)
        distance = std::hypot(p.Xi, p.Eta);
      else
        ClosestOnPiece(previous, p, distance, at);
      if (!found || distance < best) {
        found = true;
        best = distance;
        approach.ClosestJD =
            j == 0 ? tracks.SampleJD[0]
                   : tracks.SampleJD[j - 1] + at * (tracks.SampleJD[j] - tracks.SampleJD[j - 1]);
      }
    }
    previous = p;
  }
  approach.ClosestDegrees = std::atan(best) / DegToRad;
  approach.Place = star;
  return found;
}

// Whether sample j meets the window's conditions in the tables.
bool Dark(const Tracks::TTracks& tracks, int32_t j) {
  return tracks.MoonAltitude[j] / DegToRad >= WindowMoonAltitude &&
         tracks.SunAltitude[j] / DegToRad <= WindowSunAltitude;
}

}  // namespace

std::vector<TApproach> Approaches(const Run::TRun& run, const Tracks::TTracks& tracks,
                                  const std::vector<StarCatalogue::TStar>& stars,
                                  long double magnitude, long double withinDegrees) {
  std::vector<TApproach> near;
  if (tracks.Last < 0) return near;
  const long double middle = (tracks.SampleJD[0] + tracks.SampleJD[tracks.Last]) / 2.0L;
  // Stars a little fainter than the limit are placed too and dropped below, so the
  // limit is kept exactly ("brighter than").
  for (const StarCatalogue::TStarPlace& place :
       StarCatalogue::PlacesOfDate(run, middle, stars, magnitude)) {
    if (!(place.Star->Magnitude < magnitude)) continue;
    TApproach approach;
    if (Closest(tracks, place, approach) && approach.ClosestDegrees <= withinDegrees)
      near.push_back(approach);
  }
  std::stable_sort(near.begin(), near.end(), [](const TApproach& a, const TApproach& b) {
    return a.ClosestJD < b.ClosestJD;
  });
  return near;
}

std::vector<TWindow> ObservingWindow(const Tracks::TTracks& tracks, const Tracks::TTracks* other) {
  std::vector<TWindow> window;
  bool open = false;
  for (int32_t j = 0; j <= tracks.Last; ++j) {
    const bool dark = Dark(tracks, j) && (other == nullptr || Dark(*other, j));
    if (dark && !open) window.push_back({j, j});
    if (dark) window.back().Last = j;
    open = dark;
  }
  return window;
}

}  // namespace StarsNear
