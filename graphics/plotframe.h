// PlotFrame: maps a world window onto a viewport of canvas pixels and draws
// labelled axes; a current point with move and line operations. Draws only
// through the kernel.
#pragma once

#include <QString>

#include <cstdint>

namespace PlotFrame {

extern int32_t CurrentX, CurrentY;  // current point, canvas pixels

// Tick length in pixels: 10 when GetMaxX > 799, else 5.
int32_t TickLength();

// Stores the viewport (columns left..right, rows top..bottom); scales unchanged.
void SetViewport(int32_t left, int32_t right, int32_t top, int32_t bottom);

// Stores the world window and computes both scales from the viewport in force.
// worldRight may be smaller than worldLeft (x then grows to the left).
void SetWorldWindow(long double worldLeft, long double worldRight, long double worldBottom,
                    long double worldTop);

// World to canvas: rounded half to even; |v| >= 2147483647 gives 2147483647.
int32_t WorldToScreenX(long double x);
int32_t WorldToScreenY(long double y);

void MoveTo(int32_t x, int32_t y);
void LineTo(int32_t x, int32_t y, int32_t colour);

void DrawXAxis(const QString& title, int32_t lineColour, int32_t textColour, long double start,
               long double yPosition, long double xFrom, long double xTo, long double step,
               long double format);
void DrawYAxis(const QString& title, int32_t lineColour, int32_t textColour,
               long double xPosition, long double start, long double yFrom, long double yTo,
               long double step, long double format);

}  // namespace PlotFrame
