// Uhr: image export, the clock and the pen width.
#pragma once

#include <QString>

#include <cstdint>

class QByteArray;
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

// Vector images of the kernel's drawing: StartVectorImage(format) with "SVG" or
// "PDF" attaches a vector painter to the kernel (KernGraf::AttachVectorPainter),
// so that everything drawn from then on also goes to the vector image, page
// filled white first. SVG: the canvas size in pixels, coordinates in canvas
// pixels (view box), each text one <text> element. PDF: one A4 landscape page,
// the canvas scaled to fit inside 10 mm margins and centred, text as text.
// FinishVectorImage detaches the painter and writes the file atomically (as
// WriteImageFile); a failure raises KernGraf::TPlatformError naming the file.
// AbandonVectorImage detaches and drops it (after a failed drawing). Needs an
// attached canvas; a vector image already started is abandoned first.
bool IsVectorFormat(const char* format);  // "SVG" or "PDF"
void StartVectorImage(const char* format);
void FinishVectorImage(const QString& fileName);
void AbandonVectorImage();

// Writes bytes to fileName atomically: a temporary file beside it, renamed over
// it, so that a failure at any step leaves an earlier file intact and no
// temporary file behind. Raises KernGraf::TPlatformError naming the file.
void WriteFileBytes(const QByteArray& bytes, const QString& fileName);

// Local time of day; hundredths = milliseconds / 10 rounded half to even (0..100).
void GetClockTime(int32_t& hour, int32_t& minute, int32_t& second, int32_t& hundredths);
int32_t HundredthsOf(int32_t milliseconds);

// Local date.
void GetClockDate(int32_t& day, int32_t& month, int32_t& year);

// Width of every later line and bar frame, pixels.
void SetPenWidth(int32_t width);

}  // namespace Uhr
