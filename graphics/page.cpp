// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Page: the renderer of a page value (see page.h). It draws through the kernel
// and the plot frame only, so every target the kernel has attached (the raster
// canvas, an SVG or a PDF page) receives the same drawing.
#include "page.h"

#include "kerngraf.h"
#include "plotframe.h"
#include "uhr.h"

#include <QSize>

#include <utility>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Page {

namespace {

// A canvas coordinate of the kernel: rounded half to even, clamped to the 32-bit
// range (as PlotFrame's world-to-canvas conversion).
int32_t ToPixel(long double v) {
  constexpr long double Largest = std::numeric_limits<int32_t>::max();
  if (!(v > -Largest)) return -std::numeric_limits<int32_t>::max();
  if (!(v < Largest)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::nearbyint(v));
}

// The plot frame's viewport and world window for a frame.
void UseFrame(const TFrame& frame) {
  PlotFrame::SetViewport(frame.Left, frame.Right, frame.Top, frame.Bottom);
  PlotFrame::SetWorldWindow(frame.WorldLeft, frame.WorldRight, frame.WorldBottom, frame.WorldTop);
}

// The canvas length of a distance along x or y in a frame's world (pixels, not
// rounded): for error bars given in world units.
long double ScaleX(const TFrame& f) {
  return static_cast<long double>(f.Right - f.Left) / (f.WorldRight - f.WorldLeft);
}
long double ScaleY(const TFrame& f) {
  return static_cast<long double>(f.Bottom - f.Top) / (f.WorldTop - f.WorldBottom);
}

void AddLine(PlotFrame::TCurves& curves, QPoint from, QPoint to, int32_t colour) {
  PlotFrame::MoveTo(from.x(), from.y());
  PlotFrame::AddLineTo(curves, to.x(), to.y(), colour);
}

// The two strokes of an arrow head of length size at tip, pointing from tail.
void AddArrowHead(PlotFrame::TCurves& curves, QPoint tail, QPoint tip, int32_t size,
                  int32_t colour) {
  const long double dx = tip.x() - tail.x(), dy = tip.y() - tail.y();
  const long double length = std::hypot(dx, dy);
  if (length == 0.0L || size <= 0) return;
  const long double ux = dx / length, uy = dy / length;
  // 25 degrees either side of the direction.
  const long double c = 0.906307787036649963L, s = 0.422618261740699436L;
  for (const long double side : {1.0L, -1.0L}) {
    const long double bx = -(ux * c - side * uy * s), by = -(uy * c + side * ux * s);
    AddLine(curves, tip, QPoint(tip.x() + ToPixel(bx * size), tip.y() + ToPixel(by * size)),
            colour);
  }
}

// A filled disc of radius r pixels about c: one block a row, columns c.x() - w to
// c.x() + w where w is the disc's half width in that row (r 0: the one pixel).
void AddDisc(PlotFrame::TCurves& curves, QPoint c, int32_t r, int32_t colour) {
  r = std::max<int32_t>(0, r);
  for (int32_t dy = -r; dy <= r; ++dy) {
    const auto w = static_cast<int32_t>(
        std::floor(std::sqrt(static_cast<long double>(r) * r - static_cast<long double>(dy) * dy)));
    PlotFrame::AddBlock(curves, c.x() - w, c.y() + dy, 2 * w + 1, 1, colour);
  }
}

// The circle of radius r pixels about c as 72 chords, counterclockwise from the
// right (none for r below 1).
void AddCircle(PlotFrame::TCurves& curves, QPoint c, int32_t r, int32_t colour) {
  if (r < 1) return;
  constexpr int32_t Steps = 72;
  constexpr long double TwoPi = 6.283185307179586476925286766559L;
  QPoint previous(c.x() + r, c.y());
  for (int32_t i = 1; i <= Steps; ++i) {
    const long double a = TwoPi * i / Steps;
    const QPoint next(c.x() + ToPixel(r * std::cos(a)), c.y() - ToPixel(r * std::sin(a)));
    AddLine(curves, previous, next, colour);
    previous = next;
  }
}

// The marks of one page mark, with the pen width of the mark.
void AddMark(const TPage& page, const TMark& mark, PlotFrame::TCurves& curves) {
  Uhr::SetPenWidth(mark.Width);
  const QPoint a = AnchorOnCanvas(page, mark.Frame, mark.X1, mark.Y1);
  switch (mark.Kind) {
    case TMarkKind::Line:
    case TMarkKind::Arrow: {
      const QPoint b = AnchorOnCanvas(page, mark.Frame, mark.X2, mark.Y2);
      AddLine(curves, a, b, mark.Colour);
      if (mark.Kind == TMarkKind::Arrow) AddArrowHead(curves, a, b, mark.Size, mark.Colour);
      break;
    }
    case TMarkKind::Dot: {
      const int32_t half = mark.Size / 2;
      PlotFrame::AddBlock(curves, a.x() - half, a.y() - half, mark.Size, mark.Size, mark.Colour);
      break;
    }
    case TMarkKind::Box: {
      const QPoint b = AnchorOnCanvas(page, mark.Frame, mark.X2, mark.Y2);
      const QRect r = QRect(a, b).normalized();
      if (mark.Filled) {
        PlotFrame::AddBlock(curves, r.left(), r.top(), r.width(), r.height(), mark.Colour);
      } else {
        PlotFrame::MoveTo(r.left(), r.top());
        PlotFrame::AddLineTo(curves, r.right(), r.top(), mark.Colour);
        PlotFrame::AddLineTo(curves, r.right(), r.bottom(), mark.Colour);
        PlotFrame::AddLineTo(curves, r.left(), r.bottom(), mark.Colour);
        PlotFrame::AddLineTo(curves, r.left(), r.top(), mark.Colour);
      }
      break;
    }
    case TMarkKind::Disc:
      AddDisc(curves, a, mark.Size, mark.Colour);
      break;
    case TMarkKind::Circle:
      AddCircle(curves, a, mark.Size, mark.Colour);
      break;
    case TMarkKind::ErrorBar: {
      const bool world = mark.Frame >= 0 && mark.Frame < static_cast<int32_t>(page.Frames.size());
      const long double sx = world ? std::fabs(ScaleX(page.Frames[mark.Frame])) : 1.0L;
      const long double sy = world ? std::fabs(ScaleY(page.Frames[mark.Frame])) : 1.0L;
      const int32_t dx = ToPixel(mark.X2 * sx), dy = ToPixel(mark.Y2 * sy);
      const int32_t cap = mark.Size / 2;
      if (dx > 0) {
        AddLine(curves, QPoint(a.x() - dx, a.y()), QPoint(a.x() + dx, a.y()), mark.Colour);
        for (const int32_t end : {a.x() - dx, a.x() + dx})
          AddLine(curves, QPoint(end, a.y() - cap), QPoint(end, a.y() + cap), mark.Colour);
      }
      if (dy > 0) {
        AddLine(curves, QPoint(a.x(), a.y() - dy), QPoint(a.x(), a.y() + dy), mark.Colour);
        for (const int32_t end : {a.y() - dy, a.y() + dy})
          AddLine(curves, QPoint(a.x() - cap, end), QPoint(a.x() + cap, end), mark.Colour);
      }
      break;
    }
  }
}

// The axis lines and ticks of a frame as marks, so that point labels keep clear
// of them: the lines, and the bands the ticks take (an x axis's below its line,
// a y axis's left of it).
void AddAxisMarks(const TFrame& frame, PlotFrame::TCurves& marks) {
  const int32_t tick = PlotFrame::TickLength();
  if (frame.X.Shown) {
    const QPoint a = ToCanvas(frame, frame.X.From, frame.X.At);
    const QPoint b = ToCanvas(frame, frame.X.To, frame.X.At);
    AddLine(marks, a, b, frame.Colour);
    const int32_t left = std::min(a.x(), b.x());
    PlotFrame::AddBlock(marks, left, a.y(), std::abs(b.x() - a.x()) + 1, tick + 1, frame.Colour);
  }
  if (frame.Y.Shown) {
    const QPoint a = ToCanvas(frame, frame.Y.At, frame.Y.From);
    const QPoint b = ToCanvas(frame, frame.Y.At, frame.Y.To);
    AddLine(marks, a, b, frame.Colour);
    const int32_t top = std::min(a.y(), b.y());
    PlotFrame::AddBlock(marks, a.x() - tick, top, tick + 1, std::abs(b.y() - a.y()) + 1,
                        frame.Colour);
  }
  if (frame.Border) {
    PlotFrame::MoveTo(frame.Left, frame.Top);
    PlotFrame::AddLineTo(marks, frame.Right, frame.Top, frame.Colour);
    PlotFrame::AddLineTo(marks, frame.Right, frame.Bottom, frame.Colour);
    PlotFrame::AddLineTo(marks, frame.Left, frame.Bottom, frame.Colour);
    PlotFrame::AddLineTo(marks, frame.Left, frame.Top, frame.Colour);
  }
}

// A frame's axes, the lines or the texts (PlotFrame's axes in its window).
void DrawAxes(const TFrame& frame, PlotFrame::TAxisParts parts, const PlotFrame::TAxisText& text) {
  UseFrame(frame);
  PlotFrame::TAxisText own = text;
  if (frame.X.Shown) {
    own.TitleAbove = frame.X.TitleAbove;
    PlotFrame::DrawXAxis(frame.X.Title, frame.Colour, frame.Colour, frame.X.Start, frame.X.At,
                         frame.X.From, frame.X.To, frame.X.Step, frame.X.Format, parts, own);
  }
  if (frame.Y.Shown) {
    own.TitleAbove = false;
    PlotFrame::DrawYAxis(frame.Y.Title, frame.Colour, frame.Colour, frame.Y.At, frame.Y.Start,
                         frame.Y.From, frame.Y.To, frame.Y.Step, frame.Y.Format, parts, own);
  }
}

}  // namespace

TMark MakeMark(TMarkKind kind, int32_t frame, long double x1, long double y1, long double x2,
               long double y2, int32_t colour, int32_t width) {
  TMark m;
  m.Kind = kind;
  m.Frame = frame;
  m.X1 = x1;
  m.Y1 = y1;
  m.X2 = x2;
  m.Y2 = y2;
  m.Colour = colour;
  m.Width = width;
  return m;
}

TText FixedText(const QString& text, int32_t x, int32_t y, int32_t horizontal, int32_t vertical,
                int32_t colour) {
  TText t;
  t.Text = text;
  t.X = x;
  t.Y = y;
  t.Horizontal = horizontal;
  t.Vertical = vertical;
  t.Colour = colour;
  return t;
}

QSize CharCell(const QString& fontName, int32_t fontSize, int32_t fontStyle) {
  const KernGraf::TDrawState before = KernGraf::DrawState();
  KernGraf::SetFont(fontName, fontSize, fontStyle);
  const QSize cell(KernGraf::Kernel.CharWidth, KernGraf::Kernel.CharHeight);
  KernGraf::UseDrawState(before);
  return cell;
}

QPoint ToCanvas(const TFrame& f, long double x, long double y) {
  const long double vx = (x - f.WorldLeft) * ScaleX(f) + static_cast<long double>(f.Left);
  const long double vy = (f.WorldTop - y) * ScaleY(f) + static_cast<long double>(f.Top);
  return QPoint(ToPixel(vx), ToPixel(vy));
}

QPoint AnchorOnCanvas(const TPage& page, int32_t frame, long double x, long double y) {
  if (frame >= 0 && frame < static_cast<int32_t>(page.Frames.size()))
    return ToCanvas(page.Frames[static_cast<std::size_t>(frame)], x, y);
  return QPoint(ToPixel(x), ToPixel(y));
}

QRect FixedTextBox(const TPage& page, const TText& text, int32_t charHeight) {
  const QPoint at = AnchorOnCanvas(page, text.Frame, text.X, text.Y);
  const int32_t w = KernGraf::TextWidth(text.Text);
  int32_t left = at.x(), top = at.y();
  if (text.Horizontal == 1) left -= w / 2;
  if (text.Horizontal == 2) left -= w;
  if (text.Vertical == 0) top -= charHeight;
  if (text.Vertical == 1) top -= charHeight / 2;
  return QRect(left, top, w, charHeight);
}

namespace {

// Lays out a page's frames, marks and texts and draws them through the kernel;
// the drawing state is as before afterwards.
TRendered LayOut(const TPage& page) {
  using namespace KernGraf;
  const TDrawState before = DrawState();
  SetFont(page.FontName, page.FontSize, page.FontStyle);
  Uhr::SetPenWidth(page.PenWidth);
  SetFillStyle(255, page.Background, page.Background);
  Bar(0, 0, GetMaxX() + 1, GetMaxY() + 1);
  SetBkColor(page.Background);
  SetTextJustify(0, 0);

  // The marks first (none is drawn yet), then what the texts keep clear of: the
  // marks, the axes, and the boxes of the fixed texts.
  PlotFrame::TCurves curves;
  for (const TMark& mark : page.Marks) AddMark(page, mark, curves);
  Uhr::SetPenWidth(page.PenWidth);
  PlotFrame::TCurves clear = curves;
  for (const TFrame& frame : page.Frames) AddAxisMarks(frame, clear);
  std::vector<QRect> taken;
  for (const TText& text : page.Texts)
    if (text.Rule == TTextRule::Fixed)
      taken.push_back(FixedTextBox(page, text, KernGraf::Kernel.CharHeight));

  for (const TFrame& frame : page.Frames) {
    DrawAxes(frame, PlotFrame::TAxisParts::Lines, PlotFrame::TAxisText());
    if (frame.Border) {
      Line(frame.Left, frame.Top, frame.Right, frame.Top, frame.Colour);
      Line(frame.Right, frame.Top, frame.Right, frame.Bottom, frame.Colour);
      Line(frame.Right, frame.Bottom, frame.Left, frame.Bottom, frame.Colour);
      Line(frame.Left, frame.Bottom, frame.Left, frame.Top, frame.Colour);
    }
  }
  if (page.OwnPenWidths) {
    for (const PlotFrame::TMark& mark : curves) {
      Uhr::SetPenWidth(mark.Width);
      PlotFrame::DrawCurves(PlotFrame::TCurves{mark});
    }
    Uhr::SetPenWidth(page.PenWidth);
  } else {
    PlotFrame::DrawCurves(curves);
  }

  // The axes' texts keep clear of the marks and the fixed texts; the point labels
  // of the axes too, and of the axes' texts.
  PlotFrame::TOccupancy occupancy = PlotFrame::Occupancy(curves, std::move(taken));
  PlotFrame::TAxisText axisText;
  axisText.Occupancy = &occupancy;
  axisText.UsualClearOfTexts = true;
  for (const TFrame& frame : page.Frames) DrawAxes(frame, PlotFrame::TAxisParts::Texts, axisText);

  PlotFrame::SetMarks(occupancy, std::move(clear));
  SetTextJustify(0, 0);
  for (const TText& text : page.Texts) {
    if (text.Rule != TTextRule::PointLabel) continue;
    const QPoint at = AnchorOnCanvas(page, text.Frame, text.X, text.Y);
    // The label adds its box to the occupancy's texts itself.
    PlotFrame::PlacePointLabel(at.x(), at.y(), text.Gap, text.Reach, text.Text, text.Colour,
                               occupancy);
  }
  for (const TText& text : page.Texts) {
    if (text.Rule != TTextRule::Fixed) continue;
    const QPoint at = AnchorOnCanvas(page, text.Frame, text.X, text.Y);
    SetTextJustify(text.Horizontal, text.Vertical);
    OutTextXY(at.x(), at.y(), text.Text, text.Colour);
  }
  if (!page.Frames.empty()) UseFrame(page.Frames.back());
  UseDrawState(before);
  return TRendered{std::move(curves), std::move(occupancy.Texts)};
}

}  // namespace

TPage Record(const std::function<void()>& draw) {
  TPage page;
  page.Width = KernGraf::Kernel.ScreenWidth;
  page.Height = KernGraf::Kernel.ScreenHeight;
  // The mapping put back however draw ends.
  struct TBack {
    PlotFrame::TMapping Before = PlotFrame::Mapping;
    TBack() = default;
    TBack(const TBack&) = delete;
    TBack& operator=(const TBack&) = delete;
    ~TBack() { PlotFrame::Mapping = Before; }
  };
  const TBack back;
  page.Drawing = KernGraf::Record(draw);
  page.Mapping = PlotFrame::Mapping;
  return page;
}

TRendered Render(const TPage& page) {
  KernGraf::Draw(page.Drawing);
  if (page.Drawing.Recorded) PlotFrame::Mapping = page.Mapping;
  if (page.Frames.empty() && page.Marks.empty() && page.Texts.empty()) return {};
  return LayOut(page);
}

}  // namespace Page
