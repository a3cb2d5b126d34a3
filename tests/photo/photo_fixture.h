// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The photo tests' shared fixture: the star catalogue, whether the solver can run
// here, a private cache directory, and a night's synthetic photos with the
// measurement file that names them.
#pragma once

#include "synthetic_photo.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace PhotoFixture {

// kstars-data's stars (empty when the package is missing).
const std::vector<SyntheticPhoto::TStar>& Catalogue();

// Why the solver cannot run here (the Debian package to install), empty when it
// can.
QString SolverMissing();

// A private temporary directory as the cache (XDG_CACHE_HOME) while it lives.
class PrivateCache {
 public:
  PrivateCache();
  ~PrivateCache();
  QString Path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};

// A JPEG of the image with the EXIF block of a camera's clock: DateTimeOriginal
// ("YYYY:MM:DD HH:MM:SS") and SubSecTimeOriginal (two digits at most).
bool SaveJpegWithTime(const QImage& image, const QString& path, const QByteArray& dateTime,
                      const QByteArray& subSeconds);

// A night's photos in a measurement file: one site (50 N, 8 E, 100 m), the scale
// line 7"/px, photos of 2400 x 1600 pixels every 1.75 hours from 18 January 2027,
// 16 h UT, named night-0.png, night-1.jpg, ..: the odd ones JPEGs whose row time
// is "exif" (the camera's clock in CET and 3.4 s ahead), the others PNGs with the
// time in the row.
struct TNight {
  QString File;       // the measurement file, beside the photos
  QStringList Names;  // the photos' file names in row order
  double StartJd = 0.0;
  double StepDays = 0.0;  // between two photos
};
bool WriteNight(const QString& dir, int photos, TNight& night);

}  // namespace PhotoFixture
