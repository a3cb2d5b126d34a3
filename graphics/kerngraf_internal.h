// Internal to the drawing kernel: the state and helpers that its definition
// files (kerngraf.cpp: canvas, palette, pixels, lines, bars; kerngraf_text.cpp:
// fonts and text; kerngraf_number.cpp: number formatting and conversion;
// kerngraf_input.cpp: the input dialog) share. Not for use outside the kernel.
#pragma once

#include "kerngraf.h"

#include <QPointF>
#include <QRect>
#include <QRgb>

#include <cstdint>

class QFont;
class QPainter;

namespace KernGraf::Internal {

// Device pixels per logical pixel of the attached canvas (1 without a canvas).
extern int Scale;

int32_t ClampIndex(int32_t index);
void Changed(const QRect& rect);
// Size of the attached canvas in logical pixels.
int LogicalWidth();
int LogicalHeight();
// The part of [left, right) x [top, bottom) inside the canvas, logical pixels, in
// 64-bit so that any 32-bit corner plus any 32-bit extent is safe.
QRect ClippedRect(int64_t left, int64_t top, int64_t right, int64_t bottom);
// Fills a rectangle inside the canvas (logical pixels): the first device row
// pixel by pixel, the others copied from it (memcpy runs at memory speed, a plain
// loop does not; it matters for the full-screen bar of every redraw, which the
// benchmark BM_KernelRedrawResidualLike includes).
void FillCanvasRect(const QRect& logical, QRgb colour);

// Makes a font the one in force: the renderer's font, its metrics on the canvas,
// an empty layout cache (CharWidth and CharHeight are left alone).
void ApplyFont(const TFontSpec& wanted);

// The attached vector painter (null: none), and what the operations send to it:
// a filled rectangle, and a text with its baseline's left end at origin (canvas
// pixels).
extern QPainter* Vector;
void VectorFill(const QRect& logical, QRgb colour);
void VectorText(const QPointF& origin, const QString& text, const QFont& font, QRgb colour);

}  // namespace KernGraf::Internal
