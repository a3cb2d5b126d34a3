// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Photo: a photo of the Moon among the stars as the plate solve and the limb fit
// read it. Loads JPEG, PNG and FITS images as grey levels, reads the camera's
// EXIF data (focal length, focal plane resolution, the time of the exposure),
// hashes the file's content, and writes a grey copy as FITS for the solver.
//
// Pixel coordinates everywhere: x from the first column, y from the first row
// (the top of a JPEG or PNG, the first row stored in a FITS file), the first
// pixel's centre at (0, 0). The solver's FITS pixel (1, 1) is the same centre.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace Photo {

// A grey image: brightness 0..1 (1 the largest value the file can hold, for FITS
// the largest value in the data), row after row.
struct TGrey {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<float> Pixels;  // Width * Height values
  float At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// What a camera wrote into a JPEG's EXIF block (each part only when present).
struct TExif {
  bool HasFocalLength = false;
  long double FocalLengthMm = 0.0L;  // focal length, millimetres
  bool HasFocal35mm = false;
  long double Focal35mm = 0.0L;  // the 35 mm film equivalent focal length, mm
  bool HasFocalPlane = false;
  long double PixelsPerMm = 0.0L;  // focal plane resolution, pixels per millimetre
  int32_t PixelXDimension = 0;     // the width the resolution refers to, 0 unknown
  QString DateTimeOriginal;        // "YYYY:MM:DD HH:MM:SS", empty when absent
  QString SubSecTimeOriginal;      // the digits of the fraction of a second
};

// Reads the image file (JPEG, PNG, or FITS with 8, 16 or 32 bit integers or 32 or
// 64 bit reals; of a colour FITS the first plane). False with a sentence in error
// when the file is missing, not an image, or larger than MaxPixels.
bool LoadGrey(const QString& path, TGrey& grey, QString& error);

// The largest image read: 100 million pixels (400 MB as grey levels).
constexpr int64_t MaxPixels = 100'000'000;

// The EXIF data of a JPEG file's bytes (nothing for other files or without EXIF).
TExif ReadExif(const QByteArray& bytes);

// The scale in arc seconds per pixel that the EXIF data gives for a photo of the
// width and height (pixels) given: from the focal length and the focal plane
// resolution, else from the 35 mm equivalent (the frame's diagonal 43.27 mm). False
// when the data give none.
bool ExifScale(const TExif& exif, int32_t width, int32_t height, long double& arcsecPerPx);

// The cards of a FITS header: keyword to value (the text of a string without its
// quotes and blanks, of a number without its comment).
using TFitsCards = std::map<QByteArray, QByteArray>;

// Reads the FITS header that starts at offset in bytes; the offset of the data
// after it (the next 2880-byte record). False when it has no END card.
bool ReadFitsHeader(const QByteArray& bytes, int64_t offset, TFitsCards& cards,
                    int64_t& dataOffset);

// A card's number; fallback when the card is missing or no number.
long double CardReal(const TFitsCards& cards, const char* key, long double fallback);

// The SHA-256 of the file's content as lower-case hex; empty when unreadable.
QString ContentHash(const QString& path);

// Writes the grey image as a 16 bit FITS image, rows in the image's order (the
// image's row y is the file's row y + 1). False when the file cannot be written.
bool WriteFits(const TGrey& grey, const QString& path);

}  // namespace Photo
