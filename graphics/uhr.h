// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Uhr: image export, the clock and the pen width.
#pragma once

#include <QSize>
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

// Vector images of the kernel's drawing: StartVectorImage attaches a vector
// painter to the kernel (KernGraf::AttachVectorPainter), so that everything drawn
// from then on also goes to the vector image as drawing elements (see there),
// the page filled white first. Coordinates on the painter are canvas pixels.
//
// StartVectorImage(format) with "SVG" or "PDF" records the canvas as the screen
// shows it. SVG: the canvas size in pixels at 96 dpi (1920 pixels are 508 mm),
// coordinates in canvas pixels (view box 0 0 width height). PDF: one A4
// landscape page, the canvas scaled to fit inside 10 mm margins and centred.
//
// StartVectorImage(format, page) lays the image out for a paper page instead:
// the canvas should be PageCanvasSize(page), the printable area at 96 dpi, and
// is put on the page 1:1 (1 canvas pixel = 1/96 inch = 0.75 pt, so a 10-point
// font of the canvas is 10 pt on paper), centred in the printable area; a larger
// canvas is scaled down to fit it. The PDF page and the SVG's physical size
// (width and height in millimetres) are the paper's; the SVG's view box is the
// whole page in 96-dpi pixels (A4 landscape 0 0 1122.52 793.701), and each state
// group's transform puts the canvas on it, so the elements' coordinates stay
// canvas pixels. The document's title is page.Title. With page.FitCanvas a PDF
// holds a screen picture instead: any canvas scaled to fit the printable area and
// centred, as StartVectorImage(format) does on A4 (an SVG ignores it and is laid
// out as above).
//
// In an SVG, a fixed-pitch font is named with fallbacks
// ("'Liberation Mono', 'DejaVu Sans Mono', monospace"), so that the text keeps
// its fixed pitch, and with it the layout counted in character widths, on a
// machine without the font. Text stays text in both formats.
//
// NewVectorPage ends the PDF page and starts the next one (same layout, white,
// nothing carried over but the painter's layout); the canvas is left as it is.
// An SVG has one page only: NewVectorPage raises std::logic_error for it, and
// KernGraf::TPlatformError when no vector image is being recorded.
//
// FinishVectorImage detaches the painter and writes the file atomically (as
// WriteImageFile); a failure raises KernGraf::TPlatformError naming the file.
// AbandonVectorImage detaches and drops it (after a failed drawing). Needs an
// attached canvas; a vector image already started is abandoned first.
enum class TPaper { A4, Letter };
struct TPageLayout {
  TPaper Paper = TPaper::A4;
  bool Landscape = true;
  double MarginMillimetres = 10.0;  // on each of the four sides, 0..(half the shorter side)
  QString Title;                    // the document's title; empty: KernGraf::Kernel.BaseName
  bool FitCanvas = false;           // PDF: scale the canvas to fit (a screen picture)
};
// The canvas for a page: the printable area at 96 dpi in whole pixels (rounded
// down). A4 landscape with 10 mm margins: 1046 x 718; letter: 1008 x 740.
QSize PageCanvasSize(const TPageLayout& page);

bool IsVectorFormat(const char* format);  // "SVG" or "PDF"
void StartVectorImage(const char* format);
void StartVectorImage(const char* format, const TPageLayout& page);
void NewVectorPage();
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
