// PlotFrame: world window onto viewport, move/line with a current point, and the
// two labelled axes. All tick arithmetic is long double and follows a fixed order
// of operations, because whether a tick lands on the very end of an axis depends
// on the rounding of the accumulated tick value.
#include "plotframe.h"

#include "kerngraf.h"

#include <cmath>

namespace PlotFrame {

int32_t CurrentX = 0, CurrentY = 0;

namespace {

// Viewport in canvas pixels.
int32_t ViewLeft = 0, ViewRight = 0, ViewTop = 0, ViewBottom = 0;
// World window; WorldRight may be smaller than WorldLeft.
long double WorldLeft = 0.0L, WorldRight = 1.0L, WorldBottom = 0.0L, WorldTop = 1.0L;
// Pixels per world unit, from the viewport in force at the last SetWorldWindow.
long double ScaleX = 1.0L, ScaleY = 1.0L;

// Largest magnitude a converted coordinate may have; anything at or beyond it
// (either sign, or not a number) maps to this value.
constexpr long double ScreenLimit = 2147483647.0L;

// Upper bound on the iterations of each tick loop. A start value very far from
// the axis would otherwise keep the user-interface thread busy for a long time;
// no axis on a screen comes anywhere near this many ticks.
constexpr int32_t MaxTickSteps = 1000000;

int32_t ToScreen(long double v) {
  if (std::fabs(v) < ScreenLimit) return static_cast<int32_t>(std::nearbyint(v));
  return 2147483647;
}

// Moves t back from start by whole steps while the next step back still lies
// strictly inside the axis that begins at from; n counts the steps (negative).
void FirstTick(long double dir, long double start, long double from, long double step,
               long double& t, int32_t& n) {
  t = start;
  n = 0;
  for (int32_t guard = 0; guard < MaxTickSteps; ++guard) {
    const long double back = t - dir * step;
    // A step below the resolution of t makes no progress: stop there.
    if (!(dir * back > dir * from) || back == t) break;
    t = back;
    n = n - 1;
  }
}

// A step the tick loops can walk: positive and finite.
bool UsableStep(long double step) { return step > 0.0L && std::isfinite(step); }

// Walks the ticks of an axis from `from` to `to` (both exclusive, strict tests),
// starting at the first tick before `start` that still lies inside, and calls
// drawTick(t, n) for each, n counting steps from the start value. t is built by
// repeated addition of dir x step in extended precision.
template <typename TDrawTick>
void ForEachTick(long double start, long double from, long double to, long double step,
                 TDrawTick drawTick) {
  if (!UsableStep(step)) return;
  const long double dir = to > from ? 1.0L : -1.0L;
  long double t;
  int32_t n;
  FirstTick(dir, start, from, step, t, n);
  for (int32_t guard = 0; dir * t < dir * to && guard < MaxTickSteps; ++guard) {
    drawTick(t, n);
    const long double next = dir * step + t;
    if (next == t) break;  // no progress: the step is below the resolution of t
    t = next;
    n = n + 1;
  }
}

// Every second tick counted from the start value is labelled, not the start
// value itself; format 0 labels none.
bool Labelled(long double format, int32_t n) { return format != 0.0L && n % 2 == 0 && n != 0; }

}  // namespace

int32_t TickLength() { return KernGraf::GetMaxX() > 799 ? 10 : 5; }

void SetViewport(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  ViewLeft = left;
  ViewRight = right;
  ViewTop = top;
  ViewBottom = bottom;
}

void SetWorldWindow(long double worldLeft, long double worldRight, long double worldBottom,
                    long double worldTop) {
  WorldLeft = worldLeft;
  WorldRight = worldRight;
  WorldBottom = worldBottom;
  WorldTop = worldTop;
  ScaleX = static_cast<long double>(ViewRight - ViewLeft) / (WorldRight - WorldLeft);
  ScaleY = static_cast<long double>(ViewBottom - ViewTop) / (WorldTop - WorldBottom);
}

int32_t WorldToScreenX(long double x) {
  const long double v = (x - WorldLeft) * ScaleX + static_cast<long double>(ViewLeft);
  return ToScreen(v);
}

int32_t WorldToScreenY(long double y) {
  const long double v = (WorldTop - y) * ScaleY + static_cast<long double>(ViewTop);
  return ToScreen(v);
}

void MoveTo(int32_t x, int32_t y) {
  CurrentX = x;
  CurrentY = y;
}

void LineTo(int32_t x, int32_t y, int32_t colour) {
  KernGraf::Line(CurrentX, CurrentY, x, y, colour);
  CurrentX = x;
  CurrentY = y;
}

void DrawXAxis(const QString& title, int32_t lineColour, int32_t textColour, long double start,
               long double yPosition, long double xFrom, long double xTo, long double step,
               long double format, TAxisParts parts) {
  const uint8_t savedHoriz = KernGraf::HorizJustify;
  const uint8_t savedVert = KernGraf::VertJustify;
  const int32_t L = TickLength();
  const int32_t row = WorldToScreenY(yPosition);
  const bool lines = parts != TAxisParts::Texts;
  const bool texts = parts != TAxisParts::Lines;

  if (lines) KernGraf::Line(WorldToScreenX(xFrom), row, WorldToScreenX(xTo), row, lineColour);

  // Labels centred on their tick, hanging below the given row.
  KernGraf::SetTextJustify(1, 2);
  ForEachTick(start, xFrom, xTo, step, [&](long double t, int32_t n) {
    const int32_t col = WorldToScreenX(t);
    if (lines) KernGraf::Line(col, row, col, row + L, lineColour);
    if (texts && Labelled(format, n))
      KernGraf::OutTextXY(col, row + L + KernGraf::CharHeight, KernGraf::NumToText(t, format),
                          textColour);
  });

  // Title right-aligned at the x-to end, below the labels.
  if (texts) {
    KernGraf::SetTextJustify(2, 2);
    KernGraf::OutTextXY(WorldToScreenX(xTo), row + 2 * L + 2 * KernGraf::CharHeight, title,
                        textColour);
  }
  KernGraf::SetTextJustify(savedHoriz, savedVert);
}

void DrawYAxis(const QString& title, int32_t lineColour, int32_t textColour, long double xPosition,
               long double start, long double yFrom, long double yTo, long double step,
               long double format, TAxisParts parts) {
  const uint8_t savedHoriz = KernGraf::HorizJustify;
  const uint8_t savedVert = KernGraf::VertJustify;
  const int32_t L = TickLength();
  // Width and decimals of the format code, read as the number formatting reads them.
  const long double wholeFormat = std::trunc(format);
  const int32_t w = static_cast<int32_t>(wholeFormat);
  const int32_t d = static_cast<int32_t>(std::nearbyint((format - wholeFormat) * 10.0L));
  const int32_t col = WorldToScreenX(xPosition);
  const bool lines = parts != TAxisParts::Texts;
  const bool texts = parts != TAxisParts::Lines;

  if (lines) KernGraf::Line(col, WorldToScreenY(yFrom), col, WorldToScreenY(yTo), lineColour);

  // The title's place: right-aligned one label width (w + d + 2 characters) and
  // one tick left of the axis, hanging from the y-to end (rows top..top + h).
  const int64_t h = KernGraf::CharHeight;
  const int64_t titleTop = WorldToScreenY(yTo);
  int64_t titleRight =
      static_cast<int64_t>(col) - L - static_cast<int64_t>(w + d + 2) * KernGraf::CharWidth;
  const int64_t titleWidth = texts ? KernGraf::TextWidth(title) : 0;

  // Labels right-aligned left of the ticks, centred vertically on them. A label
  // whose box meets the title's pushes the title left of it, one character apart.
  KernGraf::SetTextJustify(2, 1);
  ForEachTick(start, yFrom, yTo, step, [&](long double t, int32_t n) {
    const int32_t row = WorldToScreenY(t);
    if (lines) KernGraf::Line(col - L, row, col, row, lineColour);
    if (texts && Labelled(format, n)) {
      const QString label = KernGraf::NumToText(t, format);
      KernGraf::OutTextXY(col - 2 * L, row, label, textColour);
      const int64_t labelRight = static_cast<int64_t>(col) - 2 * L;
      const int64_t labelLeft = labelRight - KernGraf::TextWidth(label);
      const int64_t labelTop = row - h / 2;
      const bool rowsMeet = labelTop < titleTop + h && titleTop < labelTop + h;
      const bool columnsMeet = labelLeft < titleRight && titleRight - titleWidth < labelRight;
      if (rowsMeet && columnsMeet) titleRight = labelLeft - KernGraf::CharWidth;
    }
  });

  if (texts) {
    KernGraf::SetTextJustify(2, 2);
    KernGraf::OutTextXY(static_cast<int32_t>(titleRight), static_cast<int32_t>(titleTop), title,
                        textColour);
  }
  KernGraf::SetTextJustify(savedHoriz, savedVert);
}

}  // namespace PlotFrame
