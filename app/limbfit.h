// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// LimbFit: the Moon's centre and radius in a photo, from its sunlit limb.
//
// The Moon of a star photo is overexposed: a bright area whose edge is the limb
// on the sunlit side and the terminator on the other. A circle through the whole
// edge (or the bright area's centroid) misses the centre of anything but a full
// Moon by up to the radius. Here rays go out from the bright area's centre; on
// each the edge is where the brightness falls to half way between the bright
// area's level and the sky just outside it (interpolated between samples); a
// robust circle fit (random triples of points, the circle that most points lie
// on and that leaves no points outside it, then least squares on the points on
// it) keeps the limb and leaves out the terminator, which lies inside the
// circle, and stray points (a star beside the limb).
//
// Pixel coordinates as in photo.h (x right, y down, the first pixel's centre at 0).
#pragma once

#include "photo.h"

#include <cstdint>
#include <vector>

namespace LimbFit {

// A point of the edge, pixels.
struct TPoint {
  long double X = 0.0L;
  long double Y = 0.0L;
};

enum class TOutcome {
  Found,      // the circle was fitted and lies within the frame
  NoMoon,     // no bright area large enough for a Moon (at least MinRadiusPx)
  CutByEdge,  // the Moon's circle reaches beyond the frame
  NoCircle    // the edge gives no circle (too few points on one)
};

struct TLimb {
  TOutcome Outcome = TOutcome::NoMoon;
  long double X = 0.0L;  // centre, pixels
  long double Y = 0.0L;
  long double Radius = 0.0L;    // pixels, at half brightness
  long double RmsPx = 0.0L;     // rms distance of the points kept from the circle, pixels
  std::vector<TPoint> Kept;     // the edge points the circle was fitted to (the limb)
  std::vector<TPoint> LeftOut;  // the edge points the fit left out (terminator, strays)
};

// The smallest Moon searched for: a radius of 8 pixels.
constexpr long double MinRadiusPx = 8.0L;

// The number of rays.
constexpr int32_t Rays = 720;

// Finds the Moon in the photo. Deterministic (the random triples come from a
// fixed seed).
TLimb FindMoon(const Photo::TGrey& grey);

// The circle through three points; false when they lie on a line.
bool CircleThrough(const TPoint& a, const TPoint& b, const TPoint& c, long double& x,
                   long double& y, long double& r);

// The least-squares circle (geometric distances) through points, started from
// x, y, r and refined in place; false when the points give none.
bool FitCircle(const std::vector<TPoint>& points, long double& x, long double& y, long double& r);

}  // namespace LimbFit
