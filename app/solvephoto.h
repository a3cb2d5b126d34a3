// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SolvePhoto: the Moon's place in one photo. The photo is read (Photo), the Moon
// found from its limb (LimbFit), the stars solved (PlateSolve, or the cache of
// solved photos), and the Moon's centre turned into right ascension and
// declination (J2000, as the solver's index gives them). The run of
// "--solve IMAGE" prints the result as "# key=value" lines and can draw what was
// measured into a picture ("--solve-image").
#pragma once

#include "limbfit.h"
#include "measurement.h"
#include "photo.h"
#include "platesolve.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <functional>

namespace SolvePhoto {

struct TOptions {
  bool HasScale = false;  // --scale (or a measurement file's scale line)
  long double ScaleArcsecPerPx = 0.0L;
  QString ImageOut;  // --solve-image, empty for none
};

struct TResult {
  LimbFit::TLimb Limb;             // the Moon in pixels
  PlateSolve::TSolution Solution;  // the stars and the WCS
  long double MoonRaDeg = 0.0L;    // the Moon's centre, J2000, degrees
  long double MoonDecDeg = 0.0L;
  long double RadiusArcsec = 0.0L;      // the Moon's radius at half brightness
  long double ScaleArcsecPerPx = 0.0L;  // the WCS's scale at its reference pixel
  long double SolveSeconds = 0.0L;      // the time this call spent in solve-field (0 cached)
  bool FromCache = false;               // the solution came from the cache
};

// The scale hint's range around a given scale: +-10 % (--scale, a measurement
// file's scale), +-20 % (from EXIF, where sensor data are often rounded).
constexpr long double GivenScaleRange = 0.10L;
constexpr long double ExifScaleRange = 0.20L;

// Solves one photo. False with one sentence naming the file in error (no image,
// no Moon, the Moon cut by the edge, no star pattern, the solver or its index
// missing with the Debian packages to install).
bool Solve(const QString& path, const TOptions& options, TResult& result, QString& error);

// The picture of what was measured: the photo with the matched stars circled and
// named, the fitted limb circle and its centre, the edge points the fit kept
// (small, green) and left out (red). False with a sentence in error.
bool WriteSolveImage(const QString& photoPath, const TResult& result, const QString& outPath,
                     QString& error);

// The run of --solve: the "# key=value" lines on out, a refusal on standard error;
// the exit status (0, or 2 with the reason).
int RunSolve(const QString& path, const TOptions& options, FILE* out);

// The instant of an exposure from its EXIF time ("YYYY:MM:DD HH:MM:SS" and the
// digits of the fraction of a second), read in the camera's zone and corrected by
// the camera clock's error (seconds, camera minus true time): Julian date (UT).
// False when the EXIF data hold no such time.
bool ExifInstant(const Photo::TExif& exif, const Zeitzone::TZone& cameraZone,
                 long double clockCorrectionSeconds, long double& jdUt);

// Solves the photo of every row of a measurement file that names one (relative to
// the file's directory), with the file's scale as the hint: the row's right
// ascension and declination (J2000) and, for "exif", its instant. Refuses
// (KernGraf::TPlatformError, one sentence naming the file, the line and the reason) a photo that
// cannot be solved, an "exif" time the photo does not hold, and photos in a file of the date's
// frame. Before each photo is solved, progress is told its number (1..photos), the number of photos
// and the photo's path.
// Each photo's solve runs through runner where one is given (the window runs it
// on a thread of its own and paints meanwhile), else on the calling thread.
using TProgress = std::function<void(int32_t done, int32_t photos, const QString& path)>;
using TRunner = std::function<void(const std::function<void()>& solve)>;
void SolveRows(Measurement::TFile& file, const TProgress& progress, const TRunner& runner = {});

// The progress line of --fit on standard error: "moonparallax: Foto 2 von 5: PATH".
void PrintProgress(int32_t done, int32_t photos, const QString& path);

}  // namespace SolvePhoto
