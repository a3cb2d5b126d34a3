// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// KernGraf: the drawing kernel over one in-memory canvas (see kerngraf.h): the
// canvas, the palette, pixels, lines and bars, the key queue and the start-up.
// Text and fonts are in kerngraf_text.cpp, numbers in kerngraf_number.cpp.
//
// Pixels, lines and bars are written straight into the QImage: that keeps the
// palette colours exact (nothing is blended) and costs far less than a QPainter
// stroke per primitive. Only text goes through QPainter, with a cache of laid-out
// texts, since the diagrams redraw the same labels on every tick.
//
// A canvas may have k device pixels per logical pixel in each direction (the
// window's canvas on a high-DPI screen: QImage::devicePixelRatio k). All
// coordinates, sizes and metrics stay logical, so a layout is that of the
// logical screen; a logical pixel of a pixel, a thin line or a bar is a k x k
// block, thick lines are drawn at device resolution (width x k), and text is
// rasterised by QPainter at device resolution, so it is sharp. With k = 1 every
// operation writes exactly the pixels it writes on a plain image.
#include "kerngraf.h"

#include "kerngraf_internal.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

namespace KernGraf {

TKernel Kernel;

namespace Internal {

TDevice Device;

namespace {

// Pen for lines: one pixel wide with flat caps, or wider with round caps and
// joins (as ThickLine draws them); no brush.
void UseLinePen(QRgb colour, int32_t width) {
  if (Device.LastUse == TVectorUse::Line && Device.LastColour == colour &&
      Device.LastWidth == width)
    return;
  QPen pen(QColor::fromRgb(colour));
  pen.setWidth(std::max(1, width));
  pen.setCapStyle(width <= 1 ? Qt::FlatCap : Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  Device.Vector->setPen(pen);
  Device.Vector->setBrush(Qt::NoBrush);
  Device.LastUse = TVectorUse::Line;
  Device.LastColour = colour;
  Device.LastWidth = width;
}

// Solid brush for fills, no pen (a pen would widen the rectangle).
void UseFillBrush(QRgb colour) {
  if (Device.LastUse == TVectorUse::Fill && Device.LastColour == colour) return;
  Device.Vector->setPen(Qt::NoPen);
  Device.Vector->setBrush(QColor::fromRgb(colour));
  Device.LastUse = TVectorUse::Fill;
  Device.LastColour = colour;
}

// Pen in the text colour and the font (the brush is left as it is: text is
// painted with the pen).
void UseTextPen(QRgb colour, const QFont& font) {
  if (!(Device.LastUse == TVectorUse::Text && Device.LastColour == colour)) {
    Device.Vector->setPen(QColor::fromRgb(colour));
    Device.LastUse = TVectorUse::Text;
    Device.LastColour = colour;
  }
  if (!Device.FontSet || !(Device.LastFont == font)) {
    Device.Vector->setFont(font);
    Device.LastFont = font;
    Device.FontSet = true;
  }
}

}  // namespace

void FlushVector() {
  if (Device.Vector == nullptr || Device.Pending.Points.isEmpty()) return;
  UseLinePen(Device.Pending.Colour, Device.Pending.Width);
  Device.Vector->drawPolyline(Device.Pending.Points);
  if (!Device.Pending.Fills.empty()) {
    UseFillBrush(Device.Pending.Colour);
    for (const QRect& fill : Device.Pending.Fills) Device.Vector->drawRect(fill);
  }
  Device.Pending.Points.clear();
  Device.Pending.Fills.clear();
}

void PaintVectorFill(const QRect& logical, QRgb colour) {
  if (logical.isEmpty()) return;
  if (!Device.Pending.Points.isEmpty() && Device.Pending.Colour == colour) {
    Device.Pending.Fills.push_back(logical);
    return;
  }
  FlushVector();
  UseFillBrush(colour);
  Device.Vector->drawRect(logical);
}

void VectorText(const QPointF& origin, const QString& text, const QFont& font, QRgb colour) {
  if (Device.Vector == nullptr) return;
  FlushVector();
  UseTextPen(colour, font);
  Device.Vector->drawText(origin, text);
}

void VectorLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, QRgb colour) {
  if (Device.Vector == nullptr || (x1 == x2 && y1 == y2 && width <= 1)) return;
  // Between pixel centres (for even widths pixel corners, as ThickLine).
  const double offset = (width <= 1 || width % 2 != 0) ? 0.5 : 0.0;
  const QPointF end(x2 + offset, y2 + offset);
  if (!Device.Pending.Points.isEmpty() && Device.Pending.Colour == colour &&
      Device.Pending.Width == width && Device.Pending.End == QPoint(x1, y1)) {
    if (Device.Pending.Points.constLast() != end) Device.Pending.Points.append(end);
  } else {
    FlushVector();
    Device.Pending.Points = {QPointF(x1 + offset, y1 + offset), end};
    Device.Pending.Colour = colour;
    Device.Pending.Width = width;
  }
  Device.Pending.End = QPoint(x2, y2);
}

// The whole canvas in one QImage::fill, any other rectangle row by row (see
// kerngraf_internal.h): a narrow one (a dot, at most SmallFillWidth device pixels
// wide) pixel by pixel, where a call of memcpy per row would cost more than the
// row.
constexpr int SmallFillWidth = 16;
bool InkIn(const QRect& logical, QRgb background, const QImage* own) {
  if (logical.isEmpty()) return false;
  const QRect rect(logical.x() * Device.Scale, logical.y() * Device.Scale,
                   logical.width() * Device.Scale, logical.height() * Device.Scale);
  const QRect inside = rect.intersected(Kernel.GraphCanvas->rect());
  // Compared as the images store their pixels (RGB32: the top byte is 0xff).
  const QRgb stored = background | 0xff000000u;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* pixel = reinterpret_cast<const QRgb*>(Kernel.GraphCanvas->constScanLine(y));
    const auto* mine = own != nullptr
                           ? reinterpret_cast<const QRgb*>(own->constScanLine(y - rect.top()))
                           : nullptr;
    for (int x = inside.left(); x <= inside.right(); ++x)
      if ((pixel[x] | 0xff000000u) != stored &&
          (mine == nullptr || (mine[x - rect.left()] | 0xff000000u) == stored))
        return true;
  }
  return false;
}

void FillCanvasRect(const QRect& logical, QRgb colour) {
  if (logical.isEmpty()) return;
  const QRect rect(logical.x() * Device.Scale, logical.y() * Device.Scale,
                   logical.width() * Device.Scale, logical.height() * Device.Scale);
  // The whole canvas (tested field by field: a dot fails at its first column).
  if (rect.x() == 0 && rect.y() == 0 && rect.width() == Kernel.GraphCanvas->width() &&
      rect.height() == Kernel.GraphCanvas->height()) {
    Kernel.GraphCanvas->fill(colour);
    return;
  }
  const int left = rect.left(), width = rect.width();
  const qsizetype stride = Kernel.GraphCanvas->bytesPerLine();
  uchar* row = Kernel.GraphCanvas->bits() + rect.top() * stride;  // one detach for the whole fill
  if (width <= SmallFillWidth) {
    for (int y = rect.top(); y <= rect.bottom(); ++y, row += stride) {
      QRgb* pixel = reinterpret_cast<QRgb*>(row) + left;
      for (int x = 0; x < width; ++x) pixel[x] = colour;
    }
    return;
  }
  QRgb* first = reinterpret_cast<QRgb*>(row) + left;
  FillSpan(first, width, colour);
  row = reinterpret_cast<uchar*>(first);
  for (int y = rect.top() + 1; y <= rect.bottom(); ++y) {
    row += stride;
    std::memcpy(row, first, static_cast<std::size_t>(width) * sizeof(QRgb));
  }
}

}  // namespace Internal

using namespace Internal;

namespace {

// The colour the main window is painted in, and that ClearDevice fills with.
constexpr QRgb WindowColour = 0xffffffffu;

// Base colours of InitPalette in 6-bit units (0..63) per channel; an entry gets
// four times these values.
struct TBaseColour {
  int32_t Red, Green, Blue;
};
constexpr std::array<TBaseColour, 16> BaseColours{{
    {0, 0, 0},     // Black
    {0, 0, 40},    // Blue
    {0, 40, 0},    // Green
    {0, 40, 40},   // Cyan
    {40, 7, 7},    // Red
    {40, 0, 40},   // Magenta
    {40, 30, 0},   // Brown
    {49, 49, 49},  // LightGray
    {26, 26, 26},  // DarkGray
    {0, 0, 63},    // LightBlue
    {9, 63, 9},    // LightGreen
    {0, 63, 63},   // LightCyan
    {63, 10, 10},  // LightRed
    {44, 0, 63},   // LightMagenta
    {63, 63, 18},  // Yellow
    {63, 63, 63},  // White
}};

// Integer division of a by b > 0 rounded half to even, exact.
int64_t DivRoundHalfEven(int64_t a, int64_t b) {
  int64_t q = a / b;
  int64_t r = a % b;
  if (r < 0) {
    q -= 1;
    r += b;
  }
  if (2 * r > b || (2 * r == b && (q & 1) != 0)) ++q;
  return q;
}

__extension__ typedef __int128 Wide;

// A one-pixel line from (x1, y1) towards (x2, y2), the end point left out: along
// the longer axis every pixel, the other coordinate rounded (halves upwards).
// Only the steps that fall inside the canvas are visited, so a line to a far-off
// point costs no more than one across the canvas. Logical pixels; on a canvas of
// scale k each is a k x k block. Returns the changed logical rectangle.
QRect ThinLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb colour) {
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  if (steps == 0) return {};
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t majorStart = xMajor ? x1 : y1;
  const int64_t majorDir = (xMajor ? dx : dy) >= 0 ? 1 : -1;
  const int64_t minorStart = xMajor ? y1 : x1;
  const int64_t minorDelta = xMajor ? dy : dx;
  const int64_t majorSize = xMajor ? LogicalWidth() : LogicalHeight();
  const int64_t minorSize = xMajor ? LogicalHeight() : LogicalWidth();
  // Steps i in [0, steps) whose major coordinate majorStart + majorDir * i is in
  // [0, majorSize).
  int64_t first = 0, last = steps - 1;
  if (majorDir > 0) {
    first = std::max<int64_t>(first, -majorStart);
    last = std::min<int64_t>(last, majorSize - 1 - majorStart);
  } else {
    first = std::max<int64_t>(first, majorStart - (majorSize - 1));
    last = std::min<int64_t>(last, majorStart);
  }
  if (first > last) return {};
  // Minor coordinate of step i: minorStart + floor((2 i minorDelta + steps) / (2 steps)),
  // carried from step to step as quotient and remainder.
  const int64_t denominator = 2 * steps;
  const Wide startNumerator = static_cast<Wide>(2) * first * minorDelta + steps;
  Wide startQuotient = startNumerator / denominator;
  if (startNumerator % denominator < 0) --startQuotient;
  int64_t quotient = static_cast<int64_t>(startQuotient);
  int64_t remainder = static_cast<int64_t>(startNumerator - startQuotient * denominator);
  uchar* const bits = Kernel.GraphCanvas->bits();
  const qsizetype stride = Kernel.GraphCanvas->bytesPerLine();
  int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t minor = minorStart + quotient;
    remainder += 2 * minorDelta;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++quotient;
    } else if (remainder < 0) {
      remainder += denominator;
      --quotient;
    }
    if (minor < 0 || minor >= minorSize) continue;
    const int major = static_cast<int>(majorStart + majorDir * i);
    const int x = xMajor ? major : static_cast<int>(minor);
    const int y = xMajor ? static_cast<int>(minor) : major;
    if (Device.Scale == 1) {
      reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour;
    } else {
      for (int row = y * Device.Scale, end = row + Device.Scale; row < end; ++row) {
        QRgb* block = reinterpret_cast<QRgb*>(bits + row * stride) + x * Device.Scale;
        for (int i = 0; i < Device.Scale; ++i) block[i] = colour;
      }
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  if (maxX < 0) return {};
  return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

// The columns a round cap of radius r (device pixels, a multiple of one half)
// covers in each row, for a centre at a whole pixel plus Frac (0 or 0.5) in both
// directions: row t is the row Floor(centre y) + t, and its pixel centres
// px + 0.5 within the disc are those with Floor(centre x) + From <= px <=
// Floor(centre x) + To (From > To: none; Valid false: the disc misses the row's
// centre line). Each bound is the integer ThickLine's per-row test would give for
// a centre at Frac itself. It is the same for the centre at any whole pixel plus
// Frac: the centre, the row's distance from it and r are multiples of one half,
// so the half-width sqrt(r^2 - d^2) is either a multiple of one half (then every
// step is exact) or irrational and far from any half-integer (1 / (16 r) at
// least), far beyond the rounding of any canvas coordinate.
struct TCapRow {
  bool Valid = false;
  int32_t From = 0, To = -1;
};
struct TCapColumns {
  double Radius = -1.0, Frac = -1.0;
  int32_t Reach = 0;          // rows t in -Reach..Reach
  std::vector<TCapRow> Rows;  // index t + Reach
};

// The cap columns for r and Frac; the last ones are kept, since a diagram draws
// all its thick lines with one width.
const TCapColumns& CapColumns(double r, double frac) {
  static TCapColumns caps;
  if (caps.Radius == r && caps.Frac == frac) return caps;
  caps.Radius = r;
  caps.Frac = frac;
  caps.Reach = static_cast<int32_t>(std::ceil(r)) + 2;
  caps.Rows.assign(static_cast<std::size_t>(2 * caps.Reach + 1), TCapRow{});
  for (int32_t t = -caps.Reach; t <= caps.Reach; ++t) {
    // As ThickLine: yc - cy, h2, and the ends cx -+ sqrt(h2) less one half.
    const double d = (t + 0.5) - frac;
    const double h2 = r * r - d * d;
    if (!(h2 >= 0)) continue;
    TCapRow& row = caps.Rows[static_cast<std::size_t>(t + caps.Reach)];
    row.Valid = true;
    row.From = static_cast<int32_t>(std::ceil((frac - std::sqrt(h2)) - 0.5));
    row.To = static_cast<int32_t>(std::floor((frac + std::sqrt(h2)) - 0.5));
  }
  return caps;
}

// A thick line's segment in device pixels (ThickLine): its first end, its run
// (dx, dy), half its width r, its squared length and length, and for a vertical
// line the perpendicular bounds of every row.
struct TThickSegment {
  double Ax, Ay, Dx, Dy, R, Length2, Length;
  double VerticalLo, VerticalHi;
};

// The band of the segment in the row of pixel centres yc: perpendicular distance
// <= r and the projection within the segment; each condition bounds x to an
// interval, which narrows lo..hi (hi -HUGE_VAL: none).
void RowBand(const TThickSegment& segment, double yc, double& bandLo, double& bandHi) {
  const double ax = segment.Ax, dx = segment.Dx, dy = segment.Dy, r = segment.R;
  const double length = segment.Length, length2 = segment.Length2;
  const double v = yc - segment.Ay;
  if (dx == 0 && dy != 0) {
    bandLo = ax + segment.VerticalLo;
    bandHi = ax + segment.VerticalHi;
  } else if (dy != 0) {
    double p = (dx * v - r * length) / dy, q = (dx * v + r * length) / dy;
    if (p > q) std::swap(p, q);
    bandLo = std::max(bandLo, ax + p);
    bandHi = std::min(bandHi, ax + q);
  } else if (std::fabs(dx * v) > r * length) {
    bandHi = -HUGE_VAL;
  }
  if (dx != 0) {
    double p = (-dy * v) / dx, q = (length2 - dy * v) / dx;
    if (p > q) std::swap(p, q);
    bandLo = std::max(bandLo, ax + p);
    bandHi = std::min(bandHi, ax + q);
  } else if (dy * v < 0 || dy * v > length2) {
    bandHi = -HUGE_VAL;
  }
}

// Pixel centres px + 0.5 within a row's extent from..to (the bounds less one
// half), within the canvas's columns: max(0, ceil(from)) .. min(canvasRight,
// floor(to)) into left..right; false when the row has no pixel. Between 0 and
// canvasRight an integer conversion gives the floor and the ceiling exactly,
// without the library's calls.
bool RowColumns(double from, double to, double canvasRight, int& left, int& right) {
  left = 0;
  right = static_cast<int>(canvasRight);
  if (from > canvasRight) return false;
  if (from > 0) {
    left = static_cast<int>(from);
    if (left < from) ++left;
  }
  if (to < 0) return false;
  if (to < canvasRight) right = static_cast<int>(to);
  return left <= right;
}

// A line of width > 1 with round caps: every pixel whose centre lies within
// width / 2 of the segment. Pixel (px, py) covers [px, px + 1) x [py, py + 1);
// the segment runs between pixel centres for odd widths and between pixel
// corners for even ones, so a horizontal line is exactly width pixels thick.
// Coordinates and width are logical; the pixels tested are the device pixels,
// so on a canvas of scale k the line is width x k device pixels thick with caps
// rounded at device resolution. Returns the changed logical rectangle.
QRect ThickLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t width, QRgb colour) {
  const double offset = (width % 2 != 0) ? 0.5 : 0.0;
  const double k = Device.Scale;
  const double ax = (static_cast<double>(x1) + offset) * k;
  const double ay = (static_cast<double>(y1) + offset) * k;
  const double bx = (static_cast<double>(x2) + offset) * k;
  const double by = (static_cast<double>(y2) + offset) * k;
  const double r = width / 2.0 * k;
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  const double length = std::sqrt(length2);
  // The rows whose pixel centre py + 0.5 lies within r of the ends' heights:
  // min - r <= py + 0.5 <= max + r. The ends, r and the centres are multiples of
  // one half, so a row outside lies at least half a pixel beyond r from the whole
  // segment (caps and band), and no rounding of the band's bounds can reach it.
  const double rowTop = std::ceil(std::min(ay, by) - r - 0.5);
  const double rowBottom = std::floor(std::max(ay, by) + r - 0.5);
  const int yFirst = static_cast<int>(std::max(0.0, rowTop));
  const int yLast = static_cast<int>(std::min<double>(Kernel.GraphCanvas->height() - 1, rowBottom));
  const double canvasRight = Kernel.GraphCanvas->width() - 1;
  uchar* const bits = Kernel.GraphCanvas->bits();  // one detach for the whole line
  const qsizetype stride = Kernel.GraphCanvas->bytesPerLine();
  // The caps from their table (TCapColumns): both ends lie at whole pixels plus
  // the same fraction in both directions.
  const double frac = offset * k - std::floor(offset * k);
  const TCapColumns& caps = CapColumns(r, frac);
  const double capAx = ax - frac, capBx = bx - frac;
  const auto capAy = static_cast<int64_t>(ay - frac), capBy = static_cast<int64_t>(by - frac);
  // A vertical line (dx = 0) has the same perpendicular bounds in every row, since
  // dx * v is zero for any v: reckoned once, with the values the row would give.
  TThickSegment segment{ax, ay, dx, dy, r, length2, length, 0.0, 0.0};
  if (dx == 0 && dy != 0) {
    segment.VerticalLo = (-r * length) / dy;
    segment.VerticalHi = (r * length) / dy;
    if (segment.VerticalLo > segment.VerticalHi) std::swap(segment.VerticalLo, segment.VerticalHi);
  }
  int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
  for (int py = yFirst; py <= yLast; ++py) {
    const double yc = py + 0.5;
    // The row's extent as the pixel-centre bounds less one half: from (its
    // ceiling the first column) and to (its floor the last). Taking the least
    // from and the greatest to of the caps and the band gives the columns of the
    // least and greatest end of them, since rounding is monotonic.
    bool any = false;
    double from = HUGE_VAL, to = -HUGE_VAL;
    auto cap = [&](double cx, int64_t cy) {
      const auto index = static_cast<uint64_t>(py - cy + caps.Reach);
      if (index >= caps.Rows.size()) return;
      const TCapRow& row = caps.Rows[index];
      if (!row.Valid) return;
      any = true;
      from = std::min(from, cx + row.From);
      to = std::max(to, cx + row.To);
    };
    cap(capAx, capAy);
    cap(capBx, capBy);
    auto unite = [&](double a, double b) {
      if (a > b) return;
      any = true;
      from = std::min(from, a - 0.5);
      to = std::max(to, b - 0.5);
    };
    if (length2 > 0) {
      double bandLo = -HUGE_VAL, bandHi = HUGE_VAL;
      RowBand(segment, yc, bandLo, bandHi);
      unite(bandLo, bandHi);
    }
    int left = 0, right = 0;
    if (!any || !RowColumns(from, to, canvasRight, left, right)) continue;
    auto* row = reinterpret_cast<QRgb*>(bits + py * stride);
    FillSpan(row + left, right - left + 1, colour);
    minX = std::min(minX, left);
    maxX = std::max(maxX, right);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  if (maxX < 0) return {};
  return QRect(QPoint(minX / Device.Scale, minY / Device.Scale),
               QPoint(maxX / Device.Scale, maxY / Device.Scale));
}

}  // namespace

void AttachVectorPainter(QPainter* painter) {
  FlushVector();
  Device.Pending = TPendingRun{};
  Device.Vector = painter;
  Device.LastUse = TVectorUse::None;
  Device.FontSet = false;
}

QString WithoutExtension(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  const qsizetype dot = path.lastIndexOf(u'.');
  // A dot that starts the file name (".hidden") marks no extension.
  if (dot > slash + 1) return path.left(dot);
  return path;
}

QString BaseNameOf(const QString& path) {
  const QString stem = WithoutExtension(path);
  return stem.mid(stem.lastIndexOf(u'/') + 1);
}

void AttachCanvas(QImage* image) {
  Kernel.GraphCanvas = image;
  Device.Scale = image != nullptr ? std::max(1, qRound(image->devicePixelRatio())) : 1;
  Kernel.ScreenWidth = image != nullptr ? image->width() / Device.Scale : 0;
  Kernel.ScreenHeight = image != nullptr ? image->height() / Device.Scale : 0;
  ApplyFont(CurrentFont());
}

int32_t CanvasScale() { return Device.Scale; }

void StartModule(const QString& executablePath) {
  Kernel.HorizJustify = 0;
  Kernel.VertJustify = 0;
  Kernel.ColorMode = true;
  Kernel.FillColor = qRgb(255, 255, 255);
  Kernel.FillBorder = true;
  Kernel.BorderColor = White;
  Kernel.BkColor = White;
  Kernel.PenWidth = 1;
  Kernel.TextCursorX = 0;
  Kernel.TextCursorY = 0;
  Kernel.BaseName = BaseNameOf(executablePath);
  Kernel.StatusText.clear();
  Kernel.DialogHint.clear();
  Kernel.Language = 1;
}

bool FileExists(const QString& name) {
  if (name.isEmpty()) return false;
  // Only a regular file (or a link to one) is a file of the program: opening a
  // named pipe would block the program until a writer comes, and a directory or
  // device is nothing it can show.
  if (!QFileInfo(name).isFile()) return false;
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return false;
  file.close();
  return true;
}

int32_t ReadKey() {
  if (Kernel.KeyQueue.isEmpty()) return 0;
  const int32_t code = static_cast<uint8_t>(Kernel.KeyQueue.at(0));
  Kernel.KeyQueue.remove(0, 1);
  return code;
}

bool KeyPressed() { return !Kernel.KeyQueue.isEmpty(); }

void QueueKey(int32_t code) {
  if (code < 0 || code > 255 || Kernel.KeyQueue.size() >= MaxKeyQueue) return;
  Kernel.KeyQueue.append(static_cast<char>(code));
}

void ClearDevice() {
  if (Kernel.Recording != nullptr) {
    Kernel.StatusText.clear();
    Record(TCall{TCallKind::ClearDevice});
    return;
  }
  Kernel.StatusText.clear();
  const QRect rect = ClippedRect(0, 0, Kernel.ScreenWidth, Kernel.ScreenHeight);
  Fill(rect, WindowColour);
  Changed(rect);
}

int32_t GetMaxX() { return Kernel.ScreenWidth - 1; }
int32_t GetMaxY() { return Kernel.ScreenHeight - 1; }

void PutPixel(int32_t x, int32_t y, int32_t index) {
  if (Kernel.Recording != nullptr) return Record(TCall{TCallKind::PutPixel, x, y, 0, 0, index});
  if (Kernel.GraphCanvas == nullptr || x < 0 || y < 0 || x >= LogicalWidth() ||
      y >= LogicalHeight())
    return;
  const QRgb colour = Kernel.Palette[ClampIndex(index)];
  const QRect pixel(x, y, 1, 1);
  if (Device.Scale == 1) {
    // One device pixel, written without the rectangle arithmetic of Fill.
    reinterpret_cast<QRgb*>(Kernel.GraphCanvas->scanLine(y))[x] = colour;
    VectorFill(pixel, colour);
  } else {
    Fill(pixel, colour);
  }
  Changed(pixel);
}

void PutBlock(int32_t x, int32_t y, int32_t width, int32_t height, int32_t index) {
  if (Kernel.Recording != nullptr)
    return Record(TCall{TCallKind::PutBlock, x, y, width, height, index});
  if (Kernel.GraphCanvas == nullptr) return;
  const QRect block =
      ClippedRect(x, y, static_cast<int64_t>(x) + width, static_cast<int64_t>(y) + height);
  if (block.isEmpty()) return;
  const QRgb colour = Kernel.Palette[ClampIndex(index)];
  if (Device.Scale == 1 && block.width() <= SmallFillWidth) {
    // A dot: its rows written here, without the whole-canvas test and the
    // scaling of FillCanvasRect (the same pixels).
    const qsizetype stride = Kernel.GraphCanvas->bytesPerLine();
    uchar* row = Kernel.GraphCanvas->bits() + block.top() * stride;
    for (int y = block.top(); y <= block.bottom(); ++y, row += stride) {
      QRgb* pixel = reinterpret_cast<QRgb*>(row) + block.left();
      for (int x = 0; x < block.width(); ++x) pixel[x] = colour;
    }
    VectorFill(block, colour);
  } else {
    Fill(block, colour);
  }
  Changed(block);
}

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t index) {
  if (Kernel.Recording != nullptr) return Record(TCall{TCallKind::Line, x1, y1, x2, y2, index});
  if (Kernel.GraphCanvas == nullptr) return;
  const QRgb colour = Kernel.Palette[ClampIndex(index)];
  const QRect changed = Kernel.PenWidth <= 1 ? ThinLine(x1, y1, x2, y2, colour)
                                             : ThickLine(x1, y1, x2, y2, Kernel.PenWidth, colour);
  if (Device.Vector != nullptr) VectorLine(x1, y1, x2, y2, Kernel.PenWidth, colour);
  Changed(changed);
}

void SetFillStyle(int32_t intensity, int32_t index, int32_t borderIndex) {
  // level = intensity x 1.15 rounded half to even, in exact decimal arithmetic
  // (10 gives 11.5 and so 12; 30 gives 34.5 and so 34).
  const int64_t level =
      std::clamp<int64_t>(DivRoundHalfEven(static_cast<int64_t>(intensity) * 115, 100), 0, 255);
  const QRgb base = Kernel.Palette[ClampIndex(index)];
  auto scale = [level](int part) {
    return static_cast<int>(DivRoundHalfEven(static_cast<int64_t>(part) * level, 255));
  };
  Kernel.FillColor = qRgb(scale(qRed(base)), scale(qGreen(base)), scale(qBlue(base)));
  Kernel.FillBorder = borderIndex != index;
  Kernel.BorderColor = ClampIndex(borderIndex);
}

void Bar(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (Kernel.Recording != nullptr) return Record(TCall{TCallKind::Bar, left, top, width, height});
  if (Kernel.GraphCanvas == nullptr) return;
  const int64_t right = static_cast<int64_t>(left) + width;
  const int64_t bottom = static_cast<int64_t>(top) + height;
  const QRect fill = ClippedRect(left, top, right, bottom);
  Fill(fill, Kernel.FillColor);
  Changed(fill);
  if (Kernel.FillBorder) {
    // Corners beyond the 32-bit range cannot be drawn to; the canvas is far smaller.
    const auto r = static_cast<int32_t>(std::clamp<int64_t>(right, INT32_MIN, INT32_MAX));
    const auto b = static_cast<int32_t>(std::clamp<int64_t>(bottom, INT32_MIN, INT32_MAX));
    Line(left, top, r, top, Kernel.BorderColor);
    Line(r, top, r, b, Kernel.BorderColor);
    Line(r, b, left, b, Kernel.BorderColor);
    Line(left, b, left, top, Kernel.BorderColor);
  }
}

void DoNothing() {}

void SetPaletteEntry(int32_t index, int32_t factor, int32_t red, int32_t green, int32_t blue) {
  if (Kernel.Recording != nullptr && index >= 0 && index <= 255) {
    // The colour at once (layouts may read it), the canvas's own value when drawn.
    const auto part = [factor](int32_t value) {
      return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(factor) * value, 0, 255));
    };
    Kernel.Palette[index] = qRgb(part(red), part(green), part(blue));
    return Record(TCall{TCallKind::PaletteEntry, factor, red, green, blue, index});
  }
  if (index < 0 || index > 255) return;
  auto part = [factor](int32_t value) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(factor) * value, 0, 255));
  };
  const QRgb wanted = qRgb(part(red), part(green), part(blue));
  // The logical pixel (0, 0) with all its device pixels; none on an empty canvas.
  const QRect origin = ClippedRect(0, 0, 1, 1);
  if (origin.isEmpty()) {
    Kernel.Palette[index] = wanted;
    return;
  }
  // What the canvas really holds for the colour (on RGB32 the colour itself).
  FillCanvasRect(origin, wanted);
  Kernel.Palette[index] = Kernel.GraphCanvas->pixel(0, 0);
  Changed(origin);
}

void InitPalette() {
  for (int32_t i = 0; i < 256; ++i) {
    const TBaseColour& c = BaseColours[static_cast<std::size_t>(i % 16)];
    SetPaletteEntry(i, 4, c.Red, c.Green, c.Blue);
  }
  SetPaletteEntry(15, 1, 255, 255, 255);
  SetBkColor(White);
}

// The text file and the picture at start are the text display's (see kerngraf.h).
void InitGraph(bool /*showTextFile*/, bool /*showPicture*/, const QString& fontName,
               int32_t fontSize, int32_t fontStyle) {
  SetFont(fontName, fontSize, fontStyle);
  ClearDevice();
}

// ---- Drawings -----------------------------------------------------------------

TDrawState DrawState() {
  return TDrawState{
      Device.FontSpec,     Kernel.CharWidth,   Kernel.CharHeight, Kernel.PenWidth,
      Kernel.HorizJustify, Kernel.VertJustify, Kernel.BkColor,    Kernel.TextBackgroundKeepsInk,
      Kernel.FillColor,    Kernel.BorderColor, Kernel.FillBorder};
}

void UseDrawState(const TDrawState& state) {
  if (!(state.Font == Device.FontSpec)) ApplyFont(state.Font);
  Kernel.CharWidth = state.CharWidth;
  Kernel.CharHeight = state.CharHeight;
  Kernel.PenWidth = state.PenWidth;
  Kernel.HorizJustify = state.HorizJustify;
  Kernel.VertJustify = state.VertJustify;
  Kernel.BkColor = state.BkColor;
  Kernel.TextBackgroundKeepsInk = state.TextBackgroundKeepsInk;
  Kernel.FillColor = state.FillColor;
  Kernel.BorderColor = state.BorderColor;
  Kernel.FillBorder = state.FillBorder;
}

namespace Internal {

void Record(TCall call) {
  TDrawing& drawing = *Kernel.Recording;
  TDrawState state = DrawState();
  if (drawing.States.empty() || !(drawing.States.back() == state))
    drawing.States.push_back(std::move(state));
  call.State = static_cast<int32_t>(drawing.States.size()) - 1;
  drawing.Calls.push_back(std::move(call));
}

}  // namespace Internal

TDrawing Record(const std::function<void()>& draw) {
  // The recording and the drawing state put back however draw ends.
  struct TBack {
    TDrawing* Outer = Kernel.Recording;
    TDrawState Before = DrawState();
    TBack() = default;
    TBack(const TBack&) = delete;
    TBack& operator=(const TBack&) = delete;
    ~TBack() {
      Kernel.Recording = Outer;
      UseDrawState(Before);
    }
  };
  TDrawing drawing;
  const TBack back;
  Kernel.Recording = &drawing;
  draw();
  drawing.Final = DrawState();
  drawing.Recorded = true;
  return drawing;
}

void Draw(const TDrawing& drawing) {
  if (!drawing.Recorded) return;
  int32_t inForce = -1;
  for (const TCall& call : drawing.Calls) {
    if (call.State != inForce) {
      UseDrawState(drawing.States[static_cast<std::size_t>(call.State)]);
      inForce = call.State;
    }
    switch (call.Kind) {
      case TCallKind::ClearDevice:
        ClearDevice();
        break;
      case TCallKind::PutPixel:
        PutPixel(call.A, call.B, call.Colour);
        break;
      case TCallKind::PutBlock:
        PutBlock(call.A, call.B, call.C, call.D, call.Colour);
        break;
      case TCallKind::Line:
        Line(call.A, call.B, call.C, call.D, call.Colour);
        break;
      case TCallKind::Bar:
        Bar(call.A, call.B, call.C, call.D);
        break;
      case TCallKind::OutText:
        OutTextXY(call.A, call.B, call.Text, call.Colour);
        break;
      case TCallKind::PaletteEntry:
        SetPaletteEntry(call.Colour, call.A, call.B, call.C, call.D);
        break;
    }
  }
  UseDrawState(drawing.Final);
}

}  // namespace KernGraf
