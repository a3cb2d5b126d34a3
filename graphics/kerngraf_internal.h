// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Internal to the drawing kernel: the state and helpers that its definition
// files (kerngraf.cpp: canvas, palette, pixels, lines, bars; kerngraf_text.cpp:
// fonts and text; kerngraf_number.cpp: number formatting and conversion)
// share. Not for use outside the kernel.
//
// The small helpers are inline here: PutPixel, Line and the text routines call
// them for every primitive, and as out-of-line functions of the static library
// (compiled position-independent) the compiler would not inline them.
#pragma once

#include "kerngraf.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRgb>
#include <QStaticText>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace KernGraf::Internal {

// The run of lines waiting to be drawn on the vector painter: connected segments
// of one pen (colour and width), one polyline when it is drawn, and the fills of
// the same colour met while it waited (the dots on a curve), drawn after it.
// Painting same-coloured shapes in another order paints the same area, so a dot
// does not end the run it lies on; anything of another colour, any text and any
// change of painter does, so everything else keeps the order of the canvas.
struct TPendingRun {
  QPolygonF Points;  // vector coordinates (pixel centres, see VectorLine)
  QPoint End;        // the last segment's end point, canvas pixels
  QRgb Colour = 0;
  int32_t Width = 1;
  std::vector<QRect> Fills;  // logical pixels, all of the run's colour
};
// What the vector painter was last set up for: every change of pen, brush or
// font opens a new state group in an SVG, so a state is set only when it
// differs from the one in force. Reset when a painter is attached.
enum class TVectorUse { None, Line, Fill, Text };
// One run of ink: columns X .. X + Length - 1 of row Y, relative to the top-left
// corner of the text's box, logical pixels of a canvas of scale 1.
struct TInkRun {
  int32_t Y, X, Length;
};

// Whether the ink of a text is known: not yet taken, taken (Runs), or not to be
// taken (the text is painted by QPainter every time).
enum class TInkState { Unknown, Runs, Painter };

struct TTextEntry {
  QStaticText Layout;
  int32_t Width = 0;
  TInkState Ink = TInkState::Unknown;
  bool DrawnOnce = false;  // painted once by QPainter; its ink is taken next time
  std::vector<TInkRun> Runs;
};
// What the kernel keeps of its devices: the canvas's scale, the vector painter
// and what waits for it, and the font with its metrics and laid-out texts. One
// (Device), beside the kernel's own state.
struct TDevice {
  // Device pixels per logical pixel of the attached canvas (1 without a canvas).
  int Scale = 1;
  // The attached vector painter (null: none).
  QPainter* Vector = nullptr;
  TPendingRun Pending;
  // What the vector painter was last set up for (TVectorUse).
  TVectorUse LastUse = TVectorUse::None;
  QRgb LastColour = 0;
  int32_t LastWidth = 0;
  QFont LastFont;
  bool FontSet = false;
  // The font in force, the metrics taken from the canvas (or, before any canvas is
  // attached, from an image of the default 96 dpi), and laid-out texts.
  TFontSpec FontSpec{QStringLiteral("Courier"), 10, 0};
  QFont CanvasFont;
  std::unique_ptr<QFontMetrics> Metrics;
  QHash<QString, TTextEntry> TextCache;
};
extern TDevice Device;

// Appends a drawing call, with the drawing state in force, to the drawing being
// recorded (Kernel.Recording, which must be set).
void Record(TCall call);

inline int32_t ClampIndex(int32_t index) { return std::clamp<int32_t>(index, 0, 255); }

// Tells the window (CanvasChanged) which logical rectangle of the canvas changed.
inline void Changed(const QRect& rect) {
  if (Kernel.CanvasChanged != nullptr && !rect.isEmpty()) Kernel.CanvasChanged(rect);
}

// Size of the attached canvas in logical pixels.
inline int LogicalWidth() {
  return Device.Scale == 1 ? Kernel.GraphCanvas->width()
                           : Kernel.GraphCanvas->width() / Device.Scale;
}
inline int LogicalHeight() {
  return Device.Scale == 1 ? Kernel.GraphCanvas->height()
                           : Kernel.GraphCanvas->height() / Device.Scale;
}

// The part of [left, right) x [top, bottom) inside the canvas, logical pixels, in
// 64-bit so that any 32-bit corner plus any 32-bit extent is safe; empty without
// a canvas.
inline QRect ClippedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (Kernel.GraphCanvas == nullptr) return {};
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min<int64_t>(right, LogicalWidth());
  bottom = std::min<int64_t>(bottom, LogicalHeight());
  if (left >= right || top >= bottom) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

// Fills a rectangle inside the canvas (logical pixels; nothing for an empty one)
// on the canvas alone. The whole canvas (the full-screen bar of every redraw,
// which the benchmarks BM_KernelRedrawResidualLike and BM_DrawResidualDiagram
// include) is one QImage::fill, which only writes; a narrow rectangle (a dot) is
// written pixel by pixel; any other has its first device row filled pixel by
// pixel and the others copied from it (memcpy runs at memory speed, a plain loop
// does not).
void FillCanvasRect(const QRect& logical, QRgb colour);

// Writes count pixels of one row in colour (nothing for count <= 0).
inline void FillSpan(QRgb* pixel, int64_t count, QRgb colour) {
  int64_t i = 0;
  if (count >= 8) {
    // Four pixels a store: the compiler does not vectorise a loop of unknown
    // length at this optimisation level.
    typedef QRgb TQuad __attribute__((vector_size(16), aligned(4), may_alias));
    const TQuad quad = {colour, colour, colour, colour};
    for (; i + 4 <= count; i += 4) *reinterpret_cast<TQuad*>(pixel + i) = quad;
  }
  for (; i < count; ++i) pixel[i] = colour;
}

// What the operations send to the vector painter, if one is attached: a filled
// rectangle (logical pixels, nothing for an empty one), a text with its
// baseline's left end at origin (canvas pixels), and a line from (x1, y1) to
// (x2, y2) of a pen width (canvas pixels). A line that starts where the last one
// ended, in the same colour and width, continues it: one polyline is drawn for
// the whole run when anything else comes (FlushVector; fills of the run's colour
// wait with it and are drawn after it). The painting itself is out of line;
// without a painter only the test is made.
void PaintVectorFill(const QRect& logical, QRgb colour);
inline void VectorFill(const QRect& logical, QRgb colour) {
  if (Device.Vector != nullptr) PaintVectorFill(logical, colour);
}
void VectorText(const QPointF& origin, const QString& text, const QFont& font, QRgb colour);
void VectorLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, QRgb colour);

// Draws the waiting run of lines (and its fills) on the vector painter; nothing
// when none waits or no painter is attached.
void FlushVector();

// Whether a rectangle inside the canvas (logical pixels) holds a pixel of another
// colour than background; with own (an image of the rectangle's canvas pixels)
// only those where own has the background colour.
bool InkIn(const QRect& logical, QRgb background, const QImage* own = nullptr);

// Fills a rectangle inside the canvas (logical pixels) on the canvas and on the
// vector painter.
inline void Fill(const QRect& logical, QRgb colour) {
  FillCanvasRect(logical, colour);
  VectorFill(logical, colour);
}

// Makes a font the one in force: the renderer's font, its metrics on the canvas,
// an empty layout cache (CharWidth and CharHeight are left alone).
void ApplyFont(const TFontSpec& wanted);

}  // namespace KernGraf::Internal
