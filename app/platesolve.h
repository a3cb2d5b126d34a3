// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PlateSolve: which part of the sky a photo shows, from its stars, by
// astrometry.net's solve-field (Debian packages astrometry.net and
// astrometry-data-tycho2-10-19, fields of 1 to 30 degrees), and the solution's
// world coordinate system (WCS) read back: the gnomonic (TAN) projection with
// the polynomial distortion of the SIP convention.
//
// solve-field runs as a child process without a shell (the image's path is one
// argument), in a private temporary directory that is removed afterwards, with
// a time limit; nothing is written outside that directory.
//
// Pixels as in photo.h: 0-based, the first pixel's centre at (0, 0), which is
// the FITS pixel (1, 1) of the WCS. Sky positions: J2000 (ICRS) as the Tycho-2
// index gives them, right ascension and declination in degrees.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace PlateSolve {

// A TAN-SIP world coordinate system.
struct TWcs {
  long double CrPix1 = 0.0L, CrPix2 = 0.0L;    // reference pixel, FITS (1-based)
  long double CrVal1 = 0.0L, CrVal2 = 0.0L;    // its right ascension, declination, degrees
  long double Cd[2][2] = {};                   // pixel to intermediate coordinates, degrees/pixel
  int32_t AOrder = 0, BOrder = 0;              // SIP orders, 0 without distortion
  long double A[10][10] = {}, B[10][10] = {};  // SIP coefficients A_p_q, B_p_q
  int32_t ImageWidth = 0, ImageHeight = 0;     // pixels, 0 when the header names none
};

// Reads the WCS from a FITS header (the bytes of solve-field's .wcs file). False
// when the header has no TAN projection or no CD matrix.
bool ParseWcs(const QByteArray& header, TWcs& wcs);

// The sky position of a pixel (0-based, see above): right ascension 0..360 and
// declination, degrees.
void PixelToSky(const TWcs& wcs, long double x, long double y, long double& raDeg,
                long double& decDeg);

// The scale at the reference pixel, arc seconds per pixel.
long double ScaleArcsecPerPx(const TWcs& wcs);

// The angle between two sky positions (degrees), arc seconds.
long double SeparationArcsec(long double ra1, long double dec1, long double ra2, long double dec2);

// A star of the photo matched to the index.
struct TStar {
  long double X = 0.0L, Y = 0.0L;           // in the photo, pixels
  long double RaDeg = 0.0L, DecDeg = 0.0L;  // the index's position, degrees
  long double ResidualArcsec = 0.0L;        // the index's position minus the WCS's of (X, Y)
  QString Name;                             // the catalogue's name, empty when unnamed
};

// A solved photo.
struct TSolution {
  QByteArray WcsHeader;  // the .wcs file's bytes (a FITS header)
  TWcs Wcs;
  std::vector<TStar> Stars;      // the matched stars
  long double RmsArcsec = 0.0L;  // rms of the stars' residuals, arc seconds
  long double Seconds = 0.0L;    // the solve's wall-clock time, seconds
};

// The search's hint: a range of scales, or none (a blind solve).
struct THint {
  bool HasScale = false;
  long double LowArcsecPerPx = 0.0L;
  long double HighArcsecPerPx = 0.0L;
};

// Why a solve gave no solution.
enum class TFailure {
  None,
  NoSolver,   // solve-field is not on the PATH
  NoIndex,    // no index files where astrometry.net's configuration looks
  NoPattern,  // solve-field found no star pattern it knows
  TimedOut,   // no solution within the time limit
  Failed      // solve-field could not run or wrote nothing readable
};

// The longest solve: a limit of the solver's own CPU time (--cpulimit) and the
// wall clock's limit after which it is stopped, seconds.
constexpr int32_t CpuLimitSeconds = 90;
constexpr int32_t WallLimitSeconds = 150;

// True when astrometry.net's configuration text (the "add_path DIR" lines of
// /etc/astrometry.cfg; without any the package's /usr/share/astrometry) names a
// directory that holds index files (index-*.fits).
bool ConfigHasIndex(const QByteArray& configText);

// Solves the photo of fitsPath (a grey FITS image, see Photo::WriteFits) inside
// workDir (private, removed by the caller), stopping solve-field and everything
// it started after wallLimitSeconds. The solution, or the failure with a sentence
// in detail.
TFailure Solve(const QString& fitsPath, const QString& workDir, const THint& hint,
               int32_t tweakOrder, TSolution& solution, QString& detail,
               int32_t wallLimitSeconds = WallLimitSeconds);

// The solution of a photo from the cache, by the hash of the photo's content:
// $XDG_CACHE_HOME/moonparallax/solved/HASH (~/.cache without XDG_CACHE_HOME).
// False when none is cached or the cached one cannot be read.
bool LoadCached(const QString& hash, TSolution& solution);

// Stores a solution in the cache (atomically; a failure to store is silent, the
// next run solves again).
void StoreCached(const QString& hash, const TSolution& solution);

// The cache's directory.
QString CacheDirectory();

}  // namespace PlateSolve
