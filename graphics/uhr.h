// Uhr: image export, the clock and the pen width.
#pragma once

#include <QString>

#include <cstdint>

class QImage;

namespace Uhr {

// Writes the canvas rectangle (x1, y1)..(x2, y2), both corners included, as a BMP
// file (24-bit in colour mode, 1 bit per pixel with white kept white in monochrome
// mode). The file is replaced atomically: a failed write leaves an earlier file of
// that name intact and raises KernGraf::TPlatformError naming the file and reason.
// On a canvas of a high-DPI window (KernGraf::CanvasScale() k > 1) the corners are
// logical pixels and the file holds the device pixels the screen shows: k x as wide
// and k x as high.
void SaveScreenRect(const QString& fileName, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Writes image as an image file in format ("BMP", "PNG": any format the image
// writers know). The image is encoded in memory first, then written unbuffered to
// a temporary file beside the target and renamed over it, so a failure at any step
// (encoder, open, a short or failed write, a full disk, the rename) leaves an
// earlier file of that name intact and no temporary file behind. Raises
// KernGraf::TPlatformError with one sentence naming the file and the system's
// reason.
void WriteImageFile(const QImage& image, const QString& fileName, const char* format);

// Local time of day; hundredths = milliseconds / 10 rounded half to even (0..100).
void GetClockTime(int32_t& hour, int32_t& minute, int32_t& second, int32_t& hundredths);
int32_t HundredthsOf(int32_t milliseconds);

// Local date.
void GetClockDate(int32_t& day, int32_t& month, int32_t& year);

// Width of every later line and bar frame, pixels.
void SetPenWidth(int32_t width);

}  // namespace Uhr
