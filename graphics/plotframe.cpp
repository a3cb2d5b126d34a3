// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PlotFrame: world window onto viewport, the marks of curves from a current
// point, the occupancy that places texts clear of them, and the labelled axes. All tick arithmetic
// is long double and follows a fixed order of operations, because whether a tick lands on the very
// end of an axis depends on the rounding of the accumulated tick value.
#include "plotframe.h"

#include "kerngraf.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace PlotFrame {

TMapping Mapping;

namespace {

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

// The whole number goes to int32 through double, which holds it exactly: the
// extended-precision conversion would switch the x87 rounding mode twice per call.
int32_t ToScreen(long double v) {
  if (std::fabs(v) < ScreenLimit)
    return static_cast<int32_t>(static_cast<double>(RoundToInteger(v)));
  return 2147483647;
}

// v rounded to the 64 significant bits of the x87 extended format (ties to even),
// the identity where long double is that format; the same rounding as the
// astronomy library's Mathe::ToExtended, which the framework does not use. The
// tick values are sums built step by step, rounded so that a platform with a
// wider long double (binary128 on arm64) puts the ticks at the ends of an axis
// where amd64 puts them.
long double ToExtended(long double v) {
  if constexpr (std::numeric_limits<long double>::digits <= 64) {
    return v;
  } else {
    if (v == 0.0L || !std::isfinite(v)) return v;
    int e = 0;
    static_cast<void>(std::frexp(v, &e));
    return std::ldexp(std::nearbyint(std::ldexp(v, 64 - e)), e - 64);
  }
}

// Moves t back from start by whole steps while the next step back still lies
// strictly inside the axis that begins at from; n counts the steps (negative).
void FirstTick(long double dir, long double start, long double from, long double step,
               long double& t, int32_t& n) {
  t = start;
  n = 0;
  for (int32_t guard = 0; guard < MaxTickSteps; ++guard) {
    const long double back = ToExtended(t - dir * step);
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
    const long double next = ToExtended(dir * step + t);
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
// (N a multiple of the stride) do not overlap along the axis and stand at least
// gap pixels apart; 2 when the labels of every second tick fit, as they do on
// any screen of ordinary size.
int32_t LabelStride(const std::vector<TLabel>& labels, int64_t gap) {
  int32_t stride = 2;
  for (; stride < (1 << 20); stride *= 2) {
    bool overlap = false;
    const TLabel* previous = nullptr;
    for (const TLabel& label : labels) {
      if (label.N % stride != 0) continue;
      if (previous != nullptr) {
        const bool apart = label.From >= previous->To + gap || previous->From >= label.To + gap;
        overlap = overlap || !apart;
      }
      previous = &label;
    }
    if (!overlap) break;
  }
  return stride;
}

// The distance along the axis between two neighbouring labels kept (N a
// multiple of stride), pixels; 0 for fewer than two.
int64_t LabelSpacing(const std::vector<TLabel>& labels, int32_t stride) {
  int64_t spacing = 0;
  const TLabel* previous = nullptr;
  for (const TLabel& label : labels) {
    if (label.N % stride != 0) continue;
    if (previous != nullptr) {
      const int64_t apart = std::abs(int64_t{label.At} - previous->At);
      spacing = spacing == 0 ? apart : std::min(spacing, apart);
    }
    previous = &label;
  }
  return spacing;
}

// The label of tick value t: NumToText(t, format), or for a modulus m > 0 of t
// reduced to 0..m (a value that rounds to m itself reads as 0).
QString LabelText(long double t, long double format, long double modulus) {
  if (!(modulus > 0.0L)) return KernGraf::NumToText(t, format);
  long double v = std::fmod(t, modulus);
  if (v < 0.0L) v += modulus;
  const QString text = KernGraf::NumToText(v, format);
  return text == KernGraf::NumToText(modulus, format) ? KernGraf::NumToText(0.0L, format) : text;
}

// The box of text of width w with its left end at x and its top edge at y.
QRect TextBox(int64_t x, int64_t y, int64_t w) {
  return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
               KernGraf::Kernel.CharHeight);
}

// Whether a text may take box: its usual place unless it meets a mark (marks:
// kept clear of them) or leaves the canvas (or, with TAxisText::UsualClearOfTexts,
// meets a text placed before); any other place only inside the canvas, clear of
// the marks (marks) and of every text placed before.
bool MayTake(const QRect& box, bool usual, bool marks, const TAxisText& text) {
  const QRect canvas(0, 0, KernGraf::Kernel.ScreenWidth, KernGraf::Kernel.ScreenHeight);
  if (!canvas.contains(box)) return false;
  const bool texts = !usual || text.UsualClearOfTexts;
  if (!marks && !texts) return true;
  return !Meets(*text.Occupancy, box, !texts ? TMeet::Marks : marks ? TMeet::Both : TMeet::Texts);
}

// Draws text in box (left and top justified there, as the text drawn with any
// justification at the point that gives this box) and takes the box.
void PutText(const QRect& box, const QString& text, int32_t colour, TOccupancy& occupancy) {
  if (text.isEmpty()) return;
  KernGraf::SetTextJustify(0, 2);
  KernGraf::OutTextXY(box.left(), box.top(), text, colour);
  Take(occupancy, box);
}

// A tick's label at its usual box; where that meets a curve or a text placed
// before, the nearest free box on the same side of its axis beside its tick:
// further out from the axis by whole steps (away, up to MaxLabelSteps of them),
// each also slid along the axis by up to three quarters of along (half the
// spacing of the labelled ticks: it stays nearer its own tick than the next),
// tried in quarters; where none is free of the curves, the first of these places,
// out to three times as far, free of the other texts (over the curve, which the
// text's background leaves visible); where none is, at its usual box all the same.
// A tick's label is never left out, nor moved to the other side of its axis, where
// it would read as the other axis's.
constexpr int32_t MaxLabelSteps = 6;
void PlaceLabel(const QRect& usual, QPoint away, QPoint along, const QString& label, int32_t colour,
                const TAxisText& text, const std::vector<QRect>& reserved) {
  TOccupancy& occupancy = *text.Occupancy;
  if (MayTake(usual, true, true, text)) {
    PutText(usual, label, colour, occupancy);
    return;
  }
  // A moved label keeps off the usual places of its axis's other labels.
  TOccupancy others;
  for (const QRect& other : reserved)
    if (other != usual) Take(others, other);
  const auto othersFree = [&others](const QRect& box) { return !Meets(others, box, TMeet::Texts); };
  // Clear of the marks first; then the same places again, clear of the texts and
  // inside the canvas only.
  for (const bool marks : {true, false})
    for (int32_t k = 0; k <= (marks ? MaxLabelSteps : 3 * MaxLabelSteps); ++k)
      for (const int32_t quarter : {0, 1, -1, 2, -2, 3, -3}) {
        const QRect box = usual.translated(away * k + along * quarter / 4);
        if ((k != 0 || quarter != 0 || !marks) && othersFree(box) &&
            MayTake(box, false, marks, text)) {
          PutText(box, label, colour, occupancy);
          return;
        }
      }
  PutText(usual, label, colour, occupancy);
}

// A title at its usual box, else at the nearest free box: moved along its axis
// by whole steps (along, pixels), on its own side or on the other side of the
// axis (mirror), at its distance from the axis or up to three steps (away,
// pixels, on the mirror side the other way) further out. Left out when no such
// box is free.
void PlaceTitle(const QRect& usual, const QRect& mirror, QPoint along, QPoint away,
                const QString& title, int32_t colour, const TAxisText& text) {
  if (MayTake(usual, true, true, text)) {
    PutText(usual, title, colour, *text.Occupancy);
    return;
  }
  struct TCandidate {
    int64_t Cost;
    QRect Box;
  };
  const int32_t alongStep = std::max(1, std::abs(along.x()) + std::abs(along.y()));
  const int32_t awayStep = std::max(1, std::abs(away.x()) + std::abs(away.y()));
  const int32_t steps =
      (std::max(KernGraf::Kernel.ScreenWidth, KernGraf::Kernel.ScreenHeight) + alongStep - 1) /
      alongStep;
  std::vector<TCandidate> candidates;
  for (int32_t k = 0; k <= 3; ++k)
    for (int32_t side = 0; side <= 1; ++side)
      for (int32_t i = -steps; i <= steps; ++i) {
        const QRect& base = side == 0 ? usual : mirror;
        const QPoint out = side == 0 ? away * k : -away * k;
        const int64_t cost =
            static_cast<int64_t>(std::abs(i)) * alongStep + int64_t{k} * awayStep * 2 + side;
        candidates.push_back({cost, base.translated(along * i + out)});
      }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TCandidate& a, const TCandidate& b) { return a.Cost < b.Cost; });
  for (const TCandidate& candidate : candidates)
    if (MayTake(candidate.Box, false, true, text)) {
      PutText(candidate.Box, title, colour, *text.Occupancy);
      return;
    }
}

// Squared distance from point (px, py) to the rectangle [l, r] x [t, b].
double PointToRect2(double px, double py, double l, double t, double r, double b) {
  const double dx = px < l ? l - px : px > r ? px - r : 0.0;
  const double dy = py < t ? t - py : py > b ? py - b : 0.0;
  return dx * dx + dy * dy;
}

// Squared distance from point (px, py) to the segment (ax, ay)..(bx, by).
double PointToSegment2(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double len2 = vx * vx + vy * vy;
  double u = len2 > 0.0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0.0;
  u = std::clamp(u, 0.0, 1.0);
  const double dx = ax + u * vx - px, dy = ay + u * vy - py;
  return dx * dx + dy * dy;
}

// Whether the segment (ax, ay)..(bx, by) crosses the rectangle [l, r] x [t, b]
// (Liang-Barsky clipping), in the real type T: double for marks, long double for
// paths.
template <typename T>
bool SegmentCrossesRect(T ax, T ay, T bx, T by, T l, T t, T r, T b) {
  T enter = T(0), leave = T(1);
  const T dx = bx - ax, dy = by - ay;
  const auto clip = [&](T p, T q) {
    if (p == T(0)) return q >= T(0);
    const T u = q / p;
    if (p < T(0))
      enter = std::max(enter, u);
    else
      leave = std::min(leave, u);
    return enter <= leave;
  };
  return clip(-dx, ax - l) && clip(dx, r - ax) && clip(-dy, ay - t) && clip(dy, b - ay);
}

// Whether a mark's ink leaves less than one clear pixel to the box (not empty):
// Meets for one mark.
bool MarkMeets(const TMark& mark, const QRect& box) {
  if (mark.Block)  // the block grown by a pixel on each side against the box
    return mark.X1 - 1 <= box.right() && box.left() <= mark.X2 && mark.Y1 - 1 <= box.bottom() &&
           box.top() <= mark.Y2;
  // An end of the centre line lies in its pixel (at its centre or corner): an end
  // whose pixel is in the box meets it.
  if ((box.left() <= mark.X1 && mark.X1 <= box.right() && box.top() <= mark.Y1 &&
       mark.Y1 <= box.bottom()) ||
      (box.left() <= mark.X2 && mark.X2 <= box.right() && box.top() <= mark.Y2 &&
       mark.Y2 <= box.bottom()))
    return true;
  const double l = box.left(), t = box.top(), r = box.right() + 1.0, b = box.bottom() + 1.0;
  // Pixel centres for odd widths, pixel corners for even ones (as lines are drawn).
  const double offset = (mark.Width <= 1 || mark.Width % 2 != 0) ? 0.5 : 0.0;
  const double ax = mark.X1 + offset, ay = mark.Y1 + offset;
  const double bx = mark.X2 + offset, by = mark.Y2 + offset;
  const double reach = std::max(1, mark.Width) * 0.5 + 1.0;
  if (std::max(ax, bx) + reach <= l || std::min(ax, bx) - reach >= r ||
      std::max(ay, by) + reach <= t || std::min(ay, by) - reach >= b)
    return false;
  if (SegmentCrossesRect(ax, ay, bx, by, l, t, r, b)) return true;
  const double reach2 = reach * reach;
  return PointToRect2(ax, ay, l, t, r, b) < reach2 || PointToRect2(bx, by, l, t, r, b) < reach2 ||
         PointToSegment2(l, t, ax, ay, bx, by) < reach2 ||
         PointToSegment2(r, t, ax, ay, bx, by) < reach2 ||
         PointToSegment2(l, b, ax, ay, bx, by) < reach2 ||
         PointToSegment2(r, b, ax, ay, bx, by) < reach2;
}

}  // namespace

int32_t TickLength() { return KernGraf::GetMaxX() > 799 ? 10 : 5; }

void SetViewport(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  Mapping.ViewLeft = left;
  Mapping.ViewRight = right;
  Mapping.ViewTop = top;
  Mapping.ViewBottom = bottom;
}

void SetWorldWindow(long double worldLeft, long double worldRight, long double worldBottom,
                    long double worldTop) {
  Mapping.WorldLeft = worldLeft;
  Mapping.WorldRight = worldRight;
  Mapping.WorldBottom = worldBottom;
  Mapping.WorldTop = worldTop;
  Mapping.ScaleX = static_cast<long double>(Mapping.ViewRight - Mapping.ViewLeft) /
                   (Mapping.WorldRight - Mapping.WorldLeft);
  Mapping.ScaleY = static_cast<long double>(Mapping.ViewBottom - Mapping.ViewTop) /
                   (Mapping.WorldTop - Mapping.WorldBottom);
  Mapping.PeriodX = 0.0L;
}

void SetWorldPeriodX(long double period) { Mapping.PeriodX = period > 0.0L ? period : 0.0L; }

int32_t WorldToScreenX(long double x) {
  if (Mapping.PeriodX > 0.0L && std::isfinite(x)) {
    const long double middle = (Mapping.WorldLeft + Mapping.WorldRight) * 0.5L;
    const long double turns = std::nearbyint((x - middle) / Mapping.PeriodX);
    if (turns != 0.0L) x -= turns * Mapping.PeriodX;
  }
  const long double v =
      (x - Mapping.WorldLeft) * Mapping.ScaleX + static_cast<long double>(Mapping.ViewLeft);
  return ToScreen(v);
}

int32_t WorldToScreenY(long double y) {
  const long double v =
      (Mapping.WorldTop - y) * Mapping.ScaleY + static_cast<long double>(Mapping.ViewTop);
  return ToScreen(v);
}

void MoveTo(int32_t x, int32_t y) {
  Mapping.CurrentX = x;
  Mapping.CurrentY = y;
}

void AddLineTo(TCurves& curves, int32_t x, int32_t y, int32_t colour) {
  curves.push_back(
      {false, Mapping.CurrentX, Mapping.CurrentY, x, y, KernGraf::Kernel.PenWidth, colour});
  MoveTo(x, y);
}

void AddBlock(TCurves& curves, int32_t x, int32_t y, int32_t width, int32_t height,
              int32_t colour) {
  curves.push_back({true, x, y, x + width, y + height, 1, colour});
}

void DrawCurves(const TCurves& curves) {
  for (const TMark& mark : curves) {
    if (mark.Block)
      KernGraf::PutBlock(mark.X1, mark.Y1, mark.X2 - mark.X1, mark.Y2 - mark.Y1, mark.Colour);
    else
      KernGraf::Line(mark.X1, mark.Y1, mark.X2, mark.Y2, mark.Colour);
  }
}

namespace {

constexpr int64_t GridCell = 16;        // cell side, canvas pixels
constexpr int64_t GridMargin = 256;     // pixels of cells kept around the canvas
constexpr int64_t GridMarkCells = 256;  // a mark over more cells is tested every time

// The pixels a box must touch for the mark to meet it, in 64 bits so that marks at
// the ends of the pixel range do not overflow: l..r, t..b inclusive.
void MarkExtent64(const TMark& mark, int64_t& l, int64_t& t, int64_t& r, int64_t& b) {
  const int64_t grow = mark.Block ? 1 : std::max(1, mark.Width) / 2 + 2;
  l = int64_t{std::min(mark.X1, mark.X2)} - grow;
  r = int64_t{std::max(mark.X1, mark.X2)} + grow;
  t = int64_t{std::min(mark.Y1, mark.Y2)} - grow;
  b = int64_t{std::max(mark.Y1, mark.Y2)} + grow;
}

}  // namespace

namespace {

// The cells of occupancy.Marks, made anew.
void MakeCells(TOccupancy& o) {
  const TCurves& curves = o.Marks;
  o.Left = o.Top = o.Columns = o.Rows = 0;
  o.Start.clear();
  o.Cells.clear();
  o.Always.clear();
  o.InCells.clear();
  if (curves.empty()) return;
  // The cells cover the marks' extents, cut to the canvas and a margin around it.
  int64_t gl = INT64_MAX, gt = INT64_MAX, gr = INT64_MIN, gb = INT64_MIN;
  for (const TMark& mark : curves) {
    int64_t l = 0, t = 0, r = 0, b = 0;
    MarkExtent64(mark, l, t, r, b);
    gl = std::min(gl, l);
    gt = std::min(gt, t);
    gr = std::max(gr, r);
    gb = std::max(gb, b);
  }
  gl = std::max(gl, -GridMargin);
  gt = std::max(gt, -GridMargin);
  gr = std::min(gr, int64_t{KernGraf::Kernel.ScreenWidth} + GridMargin);
  gb = std::min(gb, int64_t{KernGraf::Kernel.ScreenHeight} + GridMargin);
  if (gl <= gr && gt <= gb) {
    o.Left = gl;
    o.Top = gt;
    o.Columns = (gr - gl) / GridCell + 1;
    o.Rows = (gb - gt) / GridCell + 1;
  }
  const int64_t right = o.Left + o.Columns * GridCell - 1;
  const int64_t bottom = o.Top + o.Rows * GridCell - 1;
  // A mark goes into the cells of its extent when that lies wholly inside the
  // cells and spans not too many of them; else into Always. Counted, then filled.
  struct TPlaced {
    int32_t Index;
    int64_t C0, C1, R0, R1;
  };
  std::vector<TPlaced> placed;
  placed.reserve(curves.size());
  o.Start.assign(static_cast<std::size_t>(o.Columns * o.Rows) + 1, 0);
  o.InCells.assign(curves.size(), TOccupancy::TCellMark{});
  for (std::size_t i = 0; i < curves.size(); ++i) {
    int64_t l = 0, t = 0, r = 0, b = 0;
    MarkExtent64(curves[i], l, t, r, b);
    const int32_t index = static_cast<int32_t>(i);
    if (o.Columns == 0 || l < o.Left || t < o.Top || r > right || b > bottom) {
      o.Always.push_back(index);
      continue;
    }
    const TPlaced p{index, (l - o.Left) / GridCell, (r - o.Left) / GridCell, (t - o.Top) / GridCell,
                    (b - o.Top) / GridCell};
    if ((p.C1 - p.C0 + 1) * (p.R1 - p.R0 + 1) > GridMarkCells) {
      o.Always.push_back(index);
      continue;
    }
    placed.push_back(p);
    // Inside the cells, which lie within the canvas and its margin: 32 bits hold it.
    o.InCells[i] = {static_cast<int32_t>(l),    static_cast<int32_t>(t),
                    static_cast<int32_t>(r),    static_cast<int32_t>(b),
                    static_cast<int32_t>(p.C0), static_cast<int32_t>(p.R0)};
    for (int64_t row = p.R0; row <= p.R1; ++row)
      for (int64_t c = p.C0; c <= p.C1; ++c)
        ++o.Start[static_cast<std::size_t>(row * o.Columns + c) + 1];
  }
  for (std::size_t k = 1; k < o.Start.size(); ++k) o.Start[k] += o.Start[k - 1];
  o.Cells.resize(static_cast<std::size_t>(o.Start.back()));
  std::vector<int32_t> next(o.Start.cbegin(), o.Start.cend() - 1);
  for (const TPlaced& p : placed)
    for (int64_t row = p.R0; row <= p.R1; ++row)
      for (int64_t c = p.C0; c <= p.C1; ++c)
        o.Cells[static_cast<std::size_t>(next[static_cast<std::size_t>(row * o.Columns + c)]++)] =
            p.Index;
}

// Whether a mark of the occupancy meets the (not empty) box, through the cells
// the box touches (Meets with TMeet::Marks).
bool MarksMeet(const TOccupancy& o, const QRect& box, int32_t* hint) {
  const TCurves& curves = o.Marks;
  if (hint != nullptr && *hint >= 0 && static_cast<std::size_t>(*hint) < curves.size() &&
      MarkMeets(curves[static_cast<std::size_t>(*hint)], box))
    return true;
  const auto met = [&curves, &box, hint](std::size_t i) {
    if (!MarkMeets(curves[i], box)) return false;
    if (hint != nullptr) *hint = static_cast<int32_t>(i);
    return true;
  };
  for (const int32_t i : o.Always)
    if (met(static_cast<std::size_t>(i))) return true;
  if (o.Columns == 0) return false;
  // The cells of the box's pixels; a mark in cells meets only boxes that touch its
  // extent, which lies inside its cells.
  const int64_t l = std::max<int64_t>(box.left(), o.Left);
  const int64_t t = std::max<int64_t>(box.top(), o.Top);
  const int64_t r = std::min<int64_t>(box.right(), o.Left + o.Columns * GridCell - 1);
  const int64_t b = std::min<int64_t>(box.bottom(), o.Top + o.Rows * GridCell - 1);
  if (l > r || t > b) return false;
  const int64_t c0 = (l - o.Left) / GridCell, c1 = (r - o.Left) / GridCell;
  const int64_t r0 = (t - o.Top) / GridCell, r1 = (b - o.Top) / GridCell;
  // A mark in several of the box's cells is tested in the first of them only.
  for (int64_t row = r0; row <= r1; ++row)
    for (int64_t c = c0; c <= c1; ++c) {
      const std::size_t k = static_cast<std::size_t>(row * o.Columns + c);
      for (int32_t m = o.Start[k]; m < o.Start[k + 1]; ++m) {
        const auto i = static_cast<std::size_t>(o.Cells[static_cast<std::size_t>(m)]);
        const TOccupancy::TCellMark& near = o.InCells[i];
        if (std::max<int64_t>(near.Column, c0) != c || std::max<int64_t>(near.Row, r0) != row)
          continue;
        if (near.Right < box.left() || box.right() < near.Left || near.Bottom < box.top() ||
            box.bottom() < near.Top)
          continue;
        if (met(i)) return true;
      }
    }
  return false;
}

}  // namespace

TOccupancy Occupancy(TCurves marks, std::vector<QRect> texts) {
  TOccupancy occupancy;
  occupancy.Marks = std::move(marks);
  occupancy.Texts = std::move(texts);
  MakeCells(occupancy);
  return occupancy;
}

void SetMarks(TOccupancy& occupancy, TCurves marks) {
  occupancy.Marks = std::move(marks);
  MakeCells(occupancy);
}

bool Meets(const TOccupancy& occupancy, const QRect& box, TMeet what, int32_t* hint) {
  if (box.isEmpty()) return false;
  if (what != TMeet::Texts && MarksMeet(occupancy, box, hint)) return true;
  return what != TMeet::Marks &&
         std::any_of(occupancy.Texts.cbegin(), occupancy.Texts.cend(),
                     [&box](const QRect& other) { return other.intersects(box); });
}

void Take(TOccupancy& occupancy, const QRect& box) { occupancy.Texts.push_back(box); }

bool PathMeetsTexts(const TOccupancy& occupancy, const std::vector<TPathPoint>& path,
                    long double margin) {
  if (path.empty()) return false;
  long double left = path[0].X, right = left, top = path[0].Y, bottom = top;
  for (const TPathPoint& p : path) {
    left = std::min(left, p.X);
    right = std::max(right, p.X);
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  for (const QRect& box : occupancy.Texts) {
    const long double bl = box.left() - margin, br = box.right() + 1 + margin;
    const long double bt = box.top() - margin, bb = box.bottom() + 1 + margin;
    if (right < bl || left > br || bottom < bt || top > bb) continue;  // far from it
    // Each piece of the path, the first point as a piece of no length.
    for (std::size_t j = 0; j < path.size(); ++j) {
      const TPathPoint& a = path[j > 0 ? j - 1 : 0];
      if (SegmentCrossesRect(a.X, a.Y, path[j].X, path[j].Y, bl, bt, br, bb)) return true;
    }
  }
  return false;
}

namespace {

// The searches of PlacePointLabel over the boxes of a point's label (boxesAt(d,
// sides, corners, visit) visits those at clear distance d until visit returns
// true), nearest first (by the squared clear distance from the point's pixel,
// within reach); of boxes equally near, the first in boxesAt's order. True when
// take took one.
//
// For gap >= 0 the sides at d lie d away and the corners d sqrt 2: the two run in
// step, the nearer group first, equally near only at d = 0, which is taken as it
// comes. Nothing is made that is not tried.
template <typename TBoxesAt, typename TTake>
bool NearestFirst(int32_t gap, int32_t reach, const TBoxesAt& boxesAt, const TTake& take) {
  const int64_t reach2 = int64_t{reach} * reach;
  int64_t side = gap, corner = gap;  // the next distances of each kind
  while (true) {
    const bool sidesLeft = side <= reach;
    const bool cornersLeft = corner <= reach && 2 * corner * corner <= reach2;
    if (!sidesLeft && !cornersLeft) return false;
    if (sidesLeft && cornersLeft && side == 0 && corner == 0) {
      if (boxesAt(0, true, true, take)) return true;
      side = corner = 2;
    } else if (sidesLeft && (!cornersLeft || side * side < 2 * corner * corner)) {
      if (boxesAt(static_cast<int32_t>(side), true, false, take)) return true;
      side += 2;
    } else {
      if (boxesAt(static_cast<int32_t>(corner), false, true, take)) return true;
      corner += 2;
    }
  }
}

// For gap < 0 (boxes over the point): every box made, sorted by its clear distance
// from the point (x, y) of a label of w x h pixels, then tried.
template <typename TBoxesAt, typename TTake>
bool SortedByDistance(int32_t x, int32_t y, int32_t w, int32_t h, int32_t gap, int32_t reach,
                      const TBoxesAt& boxesAt, const TTake& take) {
  struct TCandidate {
    int64_t Distance2;
    int32_t Left, Top, Place;
    int32_t Order;
  };
  std::vector<TCandidate> candidates;
  for (int32_t d = gap; d <= reach; d += 2)
    boxesAt(d, true, true, [&](int32_t l, int32_t t, int32_t k) {
      const int64_t dx = std::max({0, l - (x + 1), x - (l + w)});
      const int64_t dy = std::max({0, t - (y + 1), y - (t + h)});
      const int64_t d2 = dx * dx + dy * dy;
      if (d2 <= int64_t{reach} * reach)
        candidates.push_back({d2, l, t, k, static_cast<int32_t>(candidates.size())});
      return false;
    });
  std::sort(candidates.begin(), candidates.end(), [](const TCandidate& a, const TCandidate& b) {
    return a.Distance2 != b.Distance2 ? a.Distance2 < b.Distance2 : a.Order < b.Order;
  });
  for (const TCandidate& candidate : candidates)
    if (take(candidate.Left, candidate.Top, candidate.Place)) return true;
  return false;
}

}  // namespace

QRect PlacePointLabel(int32_t x, int32_t y, int32_t gap, int32_t reach, const QString& label,
                      int32_t colour, TOccupancy& occupancy) {
  if (label.isEmpty() || reach < gap) return QRect();
  const int32_t w = KernGraf::TextWidth(label);
  const int32_t h = KernGraf::Kernel.CharHeight;

  // Whether the box at (l, t) is free: inside the canvas, clear of the texts and of
  // the marks. The first free one gets the label.
  const int32_t canvasWidth = KernGraf::Kernel.ScreenWidth,
                canvasHeight = KernGraf::Kernel.ScreenHeight;
  QRect placed;
  // The mark that met the box last tried at each of the sixteen places (below):
  // the next box there, two pixels further out, mostly meets it too.
  int32_t lastMet[16];
  std::fill(std::begin(lastMet), std::end(lastMet), -1);
  const auto take = [&](int32_t l, int32_t t, int32_t place) {
    const int32_t r = l + w - 1, b = t + h - 1;
    if (l < 0 || t < 0 || r >= canvasWidth || b >= canvasHeight) return false;
    const QRect box(l, t, w, h);
    if (Meets(occupancy, box, TMeet::Both, &lastMet[place])) return false;
    const uint8_t savedHoriz = KernGraf::Kernel.HorizJustify;
    const uint8_t savedVert = KernGraf::Kernel.VertJustify;
    PutText(box, label, colour, occupancy);
    KernGraf::SetTextJustify(savedHoriz, savedVert);
    placed = box;
    return true;
  };

  // The boxes d clear pixels away from the point on each side (columns x + 1 + d
  // onwards to the right, ...), for d = gap, gap + 2, ..: right, above right, above,
  // above left, left, below left, below, below right; a side's box centred on the
  // point first, then flush with it either way. visit(l, t) is called for the boxes
  // beside, above and below (sides) and for those at the corners (corners) in this
  // order until it returns true.
  const int32_t right = x + 1, left = x - w, above = y - h, below = y + 1;
  const int32_t middleX = x - w / 2, middleY = y - h / 2;
  const auto boxesAt = [&](int32_t d, bool sides, bool corners, const auto& visit) {
    const int32_t lineX[] = {middleX, right, left};  // above and below: centred, flush
    const int32_t rowY[] = {middleY, above, below};  // right and left
    // k numbers the sixteen places in this order (0..2 right, 3 above right, ..).
    if (sides)
      for (int32_t i = 0; i < 3; ++i)
        if (visit(right + d, rowY[i], i)) return true;
    if (corners && visit(right + d, above - d, 3)) return true;
    if (sides)
      for (int32_t i = 0; i < 3; ++i)
        if (visit(lineX[i], above - d, 4 + i)) return true;
    if (corners && visit(left - d, above - d, 7)) return true;
    if (sides)
      for (int32_t i = 0; i < 3; ++i)
        if (visit(left - d, rowY[i], 8 + i)) return true;
    if (corners && visit(left - d, below + d, 11)) return true;
    if (sides)
      for (int32_t i = 0; i < 3; ++i)
        if (visit(lineX[i], below + d, 12 + i)) return true;
    return corners && visit(right + d, below + d, 15);
  };

  if (gap >= 0 ? NearestFirst(gap, reach, boxesAt, take)
               : SortedByDistance(x, y, w, h, gap, reach, boxesAt, take))
    return placed;
  return QRect();
}

namespace {

// The texts of a horizontal axis at canvas row `row`: labels hanging below the
// row, every second tick or, where neighbours would overlap, every fourth,
// eighth, ... (PlaceLabel), then the title right-aligned at the to end, below the
// labels (or as far above the row), moved along the axis where it would meet a
// curve. Above the axis (TitleAbove) its bottom stands a tick above the row, and
// below the labels is its other side.
void HorizontalTexts(const TAxis& axis, int32_t row, const std::vector<TLabel>& labels,
                     const TAxisText& text) {
  const int32_t L = TickLength();
  const int64_t h = KernGraf::Kernel.CharHeight;
  // Neighbours side by side need half a character between them, or "-0.8-0.6"
  // reads as one.
  const int32_t stride = LabelStride(labels, KernGraf::Kernel.CharWidth / 2);
  const int64_t spacing = LabelSpacing(labels, stride);
  const auto usualBox = [&](const TLabel& label) {
    return TextBox(label.From, row + L + h, label.To - label.From);
  };
  std::vector<QRect> reserved;
  for (const TLabel& label : labels)
    if (label.N % stride == 0) reserved.push_back(usualBox(label));
  for (const TLabel& label : labels)
    if (label.N % stride == 0)
      PlaceLabel(usualBox(label), QPoint(0, std::max<int32_t>(1, KernGraf::Kernel.CharHeight / 2)),
                 QPoint(static_cast<int32_t>(spacing / 2), 0), label.Text, axis.TextColour, text,
                 reserved);
  const int64_t titleWidth = KernGraf::TextWidth(axis.Title);
  const int64_t titleLeft = static_cast<int64_t>(WorldToScreenX(axis.To)) - titleWidth;
  const QRect below = TextBox(titleLeft, row + 2 * L + 2 * h, titleWidth);
  const QPoint along(-KernGraf::Kernel.CharWidth, 0);
  if (text.TitleAbove)
    PlaceTitle(TextBox(titleLeft, row - L - h, titleWidth), below, along,
               QPoint(0, -static_cast<int>(h)), axis.Title, axis.TextColour, text);
  else
    PlaceTitle(below, TextBox(titleLeft, row - 2 * L - 3 * h, titleWidth), along,
               QPoint(0, static_cast<int>(h)), axis.Title, axis.TextColour, text);
}

// The texts of a vertical axis at canvas column `col`: labels right-aligned two
// ticks left of the axis, every second tick or, where neighbours would overlap,
// every fourth, ... (PlaceLabel); a label whose box meets the title's pushes the
// title left of it, one character apart. The title right-aligned one label width
// (w + d + 2 characters of the format code w.d) and one tick left of the axis,
// hanging from the to end, or moved along the axis (or to its other side) where
// it would meet a curve.
void VerticalTexts(const TAxis& axis, int32_t col, const std::vector<TLabel>& labels,
                   const TAxisText& text) {
  const int32_t L = TickLength();
  const int64_t h = KernGraf::Kernel.CharHeight;
  // Width and decimals of the format code, read as the number formatting reads them.
  const long double wholeFormat = std::trunc(axis.Format);
  const int32_t w = static_cast<int32_t>(wholeFormat);
  const int32_t d = static_cast<int32_t>(std::nearbyint((axis.Format - wholeFormat) * 10.0L));
  const int64_t titleTop = WorldToScreenY(axis.To);
  int64_t titleRight =
      static_cast<int64_t>(col) - L - static_cast<int64_t>(w + d + 2) * KernGraf::Kernel.CharWidth;
  const int64_t titleWidth = KernGraf::TextWidth(axis.Title);
  const int32_t stride = LabelStride(labels, 0);
  const int64_t spacing = LabelSpacing(labels, stride);
  const int64_t labelRight = static_cast<int64_t>(col) - 2 * L;
  std::vector<QRect> reserved;
  for (const TLabel& label : labels)
    if (label.N % stride == 0) {
      const int64_t width = KernGraf::TextWidth(label.Text);
      reserved.push_back(TextBox(labelRight - width, label.From, width));
    }
  for (const TLabel& label : labels) {
    if (label.N % stride != 0) continue;
    const int64_t labelWidth = KernGraf::TextWidth(label.Text);
    const int64_t labelLeft = labelRight - labelWidth;
    PlaceLabel(TextBox(labelLeft, label.From, labelWidth), QPoint(-KernGraf::Kernel.CharWidth, 0),
               QPoint(0, static_cast<int32_t>(spacing / 2)), label.Text, axis.TextColour, text,
               reserved);
    const bool rowsMeet = label.From < titleTop + h && titleTop < label.To;
    const bool columnsMeet = labelLeft < titleRight && titleRight - titleWidth < labelRight;
    if (rowsMeet && columnsMeet) titleRight = labelLeft - KernGraf::Kernel.CharWidth;
  }
  const int64_t mirrorLeft = 2 * static_cast<int64_t>(col) - titleRight;
  const int32_t halfLine = std::max<int32_t>(1, KernGraf::Kernel.CharHeight / 2);
  PlaceTitle(TextBox(titleRight - titleWidth, titleTop, titleWidth),
             TextBox(mirrorLeft, titleTop, titleWidth), QPoint(0, halfLine),
             QPoint(-KernGraf::Kernel.CharWidth, 0), axis.Title, axis.TextColour, text);
}

}  // namespace

void DrawAxis(const TAxis& axis, TAxisParts parts, const TAxisText& given) {
  const uint8_t savedHoriz = KernGraf::Kernel.HorizJustify;
  const uint8_t savedVert = KernGraf::Kernel.VertJustify;
  const int32_t L = TickLength();
  // The axis's row (horizontal) or column (vertical), canvas pixels.
  const int32_t at = axis.Vertical ? WorldToScreenX(axis.Position) : WorldToScreenY(axis.Position);
  const bool lines = parts != TAxisParts::Texts;
  const bool texts = parts != TAxisParts::Lines;
  // Without an occupancy given the texts keep clear of each other only.
  TAxisText text = given;
  TOccupancy own;
  if (text.Occupancy == nullptr) text.Occupancy = &own;
  const int64_t h = KernGraf::Kernel.CharHeight;
  if (lines) {
    if (axis.Vertical)
      KernGraf::Line(at, WorldToScreenY(axis.From), at, WorldToScreenY(axis.To), axis.LineColour);
    else
      KernGraf::Line(WorldToScreenX(axis.From), at, WorldToScreenX(axis.To), at, axis.LineColour);
  }
  // Ticks (hanging below a horizontal axis, left of a vertical one); the labels
  // of the labelled ones, centred on their tick along the axis.
  std::vector<TLabel> labels;
  ForEachTick(axis.Start, axis.From, axis.To, axis.Step, [&](long double t, int32_t n) {
    const int32_t pos = axis.Vertical ? WorldToScreenY(t) : WorldToScreenX(t);
    if (lines) {
      if (axis.Vertical)
        KernGraf::Line(at - L, pos, at, pos, axis.LineColour);
      else
        KernGraf::Line(pos, at, pos, at + L, axis.LineColour);
    }
    if (!texts || !Labelled(axis.Format, n)) return;
    TLabel label{pos, n, LabelText(t, axis.Format, text.Modulus), pos - h / 2, pos - h / 2 + h};
    if (!axis.Vertical) {
      const int32_t width = KernGraf::TextWidth(label.Text);
      label.From = static_cast<int64_t>(pos) - width / 2;
      label.To = label.From + width;
    }
    labels.push_back(label);
  });
  if (texts) {
    if (axis.Vertical)
      VerticalTexts(axis, at, labels, text);
    else
      HorizontalTexts(axis, at, labels, text);
  }
  KernGraf::SetTextJustify(savedHoriz, savedVert);
}

void DrawXAxis(const QString& title, int32_t lineColour, int32_t textColour, long double start,
               long double yPosition, long double xFrom, long double xTo, long double step,
               long double format, TAxisParts parts, const TAxisText& given) {
  DrawAxis({false, title, lineColour, textColour, start, yPosition, xFrom, xTo, step, format},
           parts, given);
}

void DrawYAxis(const QString& title, int32_t lineColour, int32_t textColour, long double xPosition,
               long double start, long double yFrom, long double yTo, long double step,
               long double format, TAxisParts parts, const TAxisText& given) {
  DrawAxis({true, title, lineColour, textColour, start, xPosition, yFrom, yTo, step, format}, parts,
           given);
}

}  // namespace PlotFrame
