// PlotFrame: world window onto viewport, move/line with a current point, and the
// two labelled axes. All tick arithmetic is long double and follows a fixed order
// of operations, because whether a tick lands on the very end of an axis depends
// on the rounding of the accumulated tick value.
#include "plotframe.h"

#include "kerngraf.h"

#include <cmath>
#include <limits>
#include <vector>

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

// 2^n as a long double, for the shift below.
constexpr long double PowerOfTwo(int n) {
  long double p = 1.0L;
  for (int i = 0; i < n; ++i) p *= 2.0L;
  return p;
}

// 1.5 x 2^(p-1) for the p bits of a long double's significand: a value of this
// size has no fraction bits, so adding it to any |v| < 2^(p-2) rounds v to an
// integer in the rounding mode in force (to nearest, halves to even), and
// subtracting it again is exact.
constexpr long double RoundingShift =
    1.5L * PowerOfTwo(std::numeric_limits<long double>::digits - 1);

// v rounded to an integer exactly as std::nearbyint rounds it in the default
// rounding mode, halves to even, for |v| < ScreenLimit. The library's long double
// nearbyint saves and restores the floating-point environment on every call,
// which costs more than the rest of a conversion; this is two additions.
#ifdef __FAST_MATH__
#error "RoundToInteger needs IEEE arithmetic: fast-math would fold the shift away"
#endif
long double RoundToInteger(long double v) { return (v + RoundingShift) - RoundingShift; }

int32_t ToScreen(long double v) {
  if (std::fabs(v) < ScreenLimit) return static_cast<int32_t>(RoundToInteger(v));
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

// A label of a tick: its screen position along the axis (column or row), its
// step count from the start value, its text and the extent of its box along
// the axis (From..To, canvas pixels, To exclusive).
struct TLabel {
  int32_t At;
  int32_t N;
  QString Text;
  int64_t From, To;
};

// The smallest stride 2, 4, 8, ... of step counts for which the labels kept
// (N a multiple of the stride) do not overlap along the axis; 2 when the labels
// of every second tick fit, as they do on any screen of ordinary size.
int32_t LabelStride(const std::vector<TLabel>& labels) {
  int32_t stride = 2;
  for (; stride < (1 << 20); stride *= 2) {
    bool overlap = false;
    const TLabel* previous = nullptr;
    for (const TLabel& label : labels) {
      if (label.N % stride != 0) continue;
      if (previous != nullptr) {
        const bool apart = label.From >= previous->To || previous->From >= label.To;
        overlap = overlap || !apart;
      }
      previous = &label;
    }
    if (!overlap) break;
  }
  return stride;
}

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

  // Ticks; the labels of the labelled ones, centred on their tick (columns
  // centre - w / 2 .. centre - w / 2 + w).
  std::vector<TLabel> labels;
  ForEachTick(start, xFrom, xTo, step, [&](long double t, int32_t n) {
    const int32_t col = WorldToScreenX(t);
    if (lines) KernGraf::Line(col, row, col, row + L, lineColour);
    if (texts && Labelled(format, n)) {
      TLabel label{col, n, KernGraf::NumToText(t, format), 0, 0};
      const int32_t width = KernGraf::TextWidth(label.Text);
      label.From = static_cast<int64_t>(col) - width / 2;
      label.To = label.From + width;
      labels.push_back(label);
    }
  });

  if (texts) {
    // Labels hanging below the given row, every second tick or, where neighbours
    // would overlap, every fourth, eighth, ...
    KernGraf::SetTextJustify(1, 2);
    const int32_t stride = LabelStride(labels);
    for (const TLabel& label : labels)
      if (label.N % stride == 0)
        KernGraf::OutTextXY(label.At, row + L + KernGraf::CharHeight, label.Text, textColour);
    // Title right-aligned at the x-to end, below the labels.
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
  const int64_t h = KernGraf::CharHeight;

  if (lines) KernGraf::Line(col, WorldToScreenY(yFrom), col, WorldToScreenY(yTo), lineColour);

  // Ticks to the left of the axis; the labels of the labelled ones, centred
  // vertically on their tick (rows row - h / 2 .. row - h / 2 + h).
  std::vector<TLabel> labels;
  ForEachTick(start, yFrom, yTo, step, [&](long double t, int32_t n) {
    const int32_t row = WorldToScreenY(t);
    if (lines) KernGraf::Line(col - L, row, col, row, lineColour);
    if (texts && Labelled(format, n))
      labels.push_back({row, n, KernGraf::NumToText(t, format), row - h / 2, row - h / 2 + h});
  });

  if (texts) {
    // The title's place: right-aligned one label width (w + d + 2 characters)
    // and one tick left of the axis, hanging from the y-to end.
    const int64_t titleTop = WorldToScreenY(yTo);
    int64_t titleRight =
        static_cast<int64_t>(col) - L - static_cast<int64_t>(w + d + 2) * KernGraf::CharWidth;
    const int64_t titleWidth = KernGraf::TextWidth(title);

    // Labels right-aligned two ticks left of the axis, every second tick or,
    // where neighbours would overlap, every fourth, ... A label whose box meets
    // the title's pushes the title left of it, one character apart.
    KernGraf::SetTextJustify(2, 1);
    const int32_t stride = LabelStride(labels);
    const int64_t labelRight = static_cast<int64_t>(col) - 2 * L;
    for (const TLabel& label : labels) {
      if (label.N % stride != 0) continue;
      KernGraf::OutTextXY(col - 2 * L, label.At, label.Text, textColour);
      const int64_t labelLeft = labelRight - KernGraf::TextWidth(label.Text);
      const bool rowsMeet = label.From < titleTop + h && titleTop < label.To;
      const bool columnsMeet = labelLeft < titleRight && titleRight - titleWidth < labelRight;
      if (rowsMeet && columnsMeet) titleRight = labelLeft - KernGraf::CharWidth;
    }

    KernGraf::SetTextJustify(2, 2);
    KernGraf::OutTextXY(static_cast<int32_t>(titleRight), static_cast<int32_t>(titleTop), title,
                        textColour);
  }
  KernGraf::SetTextJustify(savedHoriz, savedVert);
}

}  // namespace PlotFrame
