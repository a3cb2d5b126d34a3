// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// KernGraf: fonts and text on the canvas. Text goes through QPainter, with a
// cache of laid-out texts, since the diagrams redraw the same labels on every
// tick; glyphs are drawn without antialiasing in the exact palette colour, and
// at device resolution on a high-DPI canvas, so they stay sharp.
//
// On a canvas of scale 1 the cache also keeps the pixels a text paints (its ink,
// as runs of columns): QPainter paints the text once into a scratch image, and
// every later drawing of it writes those pixels in its colour. The pixels are
// taken at a text's second drawing, not its first: most texts of a new diagram
// are drawn once, and taking them costs more than painting them. Without
// antialiasing a glyph pixel is either painted in the pen colour or left alone,
// whatever the colour and wherever the text stands (its box at whole pixels), so
// the canvas gets exactly the pixels QPainter would paint there, at a fraction of
// the cost of a painter and its glyph lookups per text. A text whose scratch picture has
// any other colour, or ink at the scratch image's edge, goes through QPainter
// every time.
#include "kerngraf.h"

#include "kerngraf_internal.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QStaticText>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace KernGraf {

using namespace Internal;

namespace {

constexpr qsizetype MaxCachedTexts = 1024;

const QImage& MetricsDevice() {
  static const QImage fallback(1, 1, QImage::Format_RGB32);
  return Kernel.GraphCanvas != nullptr ? *Kernel.GraphCanvas : fallback;
}

// The family a font name stands for: "Courier" (and "Courier New") is always
// Liberation Mono, whose hinted advances are whole pixels, so that layouts
// counted in CharWidth line up on every machine.
QString ResolvedFamily(const QString& name) {
  if (name.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
      name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Mono");
  return name;
}

const QFontMetrics& FontMetrics() {
  if (!Device.Metrics) ApplyFont(Device.FontSpec);
  return *Device.Metrics;
}

TTextEntry& CachedText(const QString& text) {
  auto found = Device.TextCache.find(text);
  if (found != Device.TextCache.end()) return *found;
  if (Device.TextCache.size() >= MaxCachedTexts) Device.TextCache.clear();
  TTextEntry entry;
  entry.Layout = QStaticText(text);
  entry.Layout.setTextFormat(Qt::PlainText);
  entry.Layout.setPerformanceHint(QStaticText::AggressiveCaching);
  // Laid out for the transform the painter has on the canvas (its device pixel
  // ratio), so that drawing does not lay it out again.
  entry.Layout.prepare(QTransform::fromScale(Device.Scale, Device.Scale), Device.CanvasFont);
  entry.Width = FontMetrics().horizontalAdvance(text);
  return *Device.TextCache.insert(text, entry);
}

// Takes the ink of a laid-out text of box height h: QPainter paints it in white
// on black into a scratch image with a margin of h around the box (the canvas's
// dots per metre, so the font has the canvas's pixel size), and every white pixel
// becomes part of a run. Painter when any pixel is neither colour or ink reaches
// the margin's outer edge.
void TakeInk(TTextEntry& entry, int32_t h) {
  entry.Ink = TInkState::Painter;
  entry.Runs.clear();
  const int32_t margin = std::max<int32_t>(h, 1);
  const int32_t width = entry.Width + 2 * margin, height = h + 2 * margin;
  if (width <= 0 || height <= 0 || width > 1 << 14 || height > 1 << 14) return;
  constexpr QRgb Ground = 0xff000000u, Ink = 0xffffffffu;
  QImage scratch(width, height, QImage::Format_RGB32);
  scratch.setDotsPerMeterX(Kernel.GraphCanvas->dotsPerMeterX());
  scratch.setDotsPerMeterY(Kernel.GraphCanvas->dotsPerMeterY());
  scratch.fill(Ground);
  {
    QPainter painter(&scratch);
    painter.setFont(Device.CanvasFont);
    painter.setPen(QColor::fromRgb(Ink));
    painter.drawStaticText(QPoint(margin, margin), entry.Layout);
  }
  std::vector<TInkRun> runs;
  for (int32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int32_t x = 0; x < width;) {
      if (row[x] == Ground) {
        ++x;
        continue;
      }
      if (row[x] != Ink) return;
      const int32_t first = x;
      while (x < width && row[x] == Ink) ++x;
      if (y == 0 || y == height - 1 || first == 0 || x == width) return;
      runs.push_back({y - margin, first - margin, x - first});
    }
  }
  entry.Runs = std::move(runs);
  entry.Ink = TInkState::Runs;
}

// Writes the ink runs of a text whose box has its top-left corner at (left, top)
// in colour, clipped to the canvas (scale 1).
void WriteInk(const TTextEntry& entry, int64_t left, int64_t top, QRgb colour) {
  const int64_t width = Kernel.GraphCanvas->width(), height = Kernel.GraphCanvas->height();
  uchar* const bits = Kernel.GraphCanvas->bits();
  const qsizetype stride = Kernel.GraphCanvas->bytesPerLine();
  for (const TInkRun& run : entry.Runs) {
    const int64_t y = top + run.Y;
    if (y < 0 || y >= height) continue;
    const int64_t from = std::max<int64_t>(0, left + run.X);
    const int64_t to = std::min<int64_t>(width, left + run.X + run.Length);
    auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
    for (int64_t x = from; x < to; ++x) row[x] = colour;
  }
}

}  // namespace

namespace Internal {

void ApplyFont(const TFontSpec& wanted) {
  Device.FontSpec = wanted;
  QFont font(ResolvedFamily(wanted.Name));
  font.setPointSize(std::max<int32_t>(1, wanted.Size));
  font.setBold(wanted.Style == 1);
  font.setHintingPreference(QFont::PreferFullHinting);
  // Glyphs in the exact text colour only: no grey edges to read back.
  font.setStyleStrategy(QFont::NoAntialias);
  Device.CanvasFont = font;
  Device.Metrics = std::make_unique<QFontMetrics>(Device.CanvasFont, &MetricsDevice());
  Device.TextCache.clear();
}

}  // namespace Internal

void SetTextJustify(int32_t horizontal, int32_t vertical) {
  Kernel.HorizJustify = static_cast<uint8_t>(std::clamp<int32_t>(horizontal, 0, 2));
  Kernel.VertJustify = static_cast<uint8_t>(std::clamp<int32_t>(vertical, 0, 2));
}

void SetBkColor(int32_t index) { Kernel.BkColor = index < 0 ? -1 : ClampIndex(index); }

namespace {

// Whether the text's box (logical pixels, the text's top left at left, top) holds
// ink that the text itself would not draw there: a line, a tick, a dot or another
// text. The same text drawn again over itself finds none.
bool ForeignInk(const QRect& box, int64_t left, int64_t top, const TTextEntry& entry,
                QRgb background, int32_t index) {
  if (!InkIn(box, background)) return false;
  const qreal ratio = Kernel.GraphCanvas->devicePixelRatio();
  QImage own(box.size() * Device.Scale, QImage::Format_RGB32);
  own.setDevicePixelRatio(ratio);
  own.fill(background);
  {
    QPainter painter(&own);
    painter.setFont(Device.CanvasFont);
    painter.setPen(QColor::fromRgb(Kernel.Palette[ClampIndex(index)]));
    painter.drawStaticText(
        QPoint(static_cast<int>(left - box.left()), static_cast<int>(top - box.top())),
        entry.Layout);
  }
  return InkIn(box, background, &own);
}

}  // namespace

bool SetTextBackgroundKeepsInk(bool keep) {
  const bool previous = Kernel.TextBackgroundKeepsInk;
  Kernel.TextBackgroundKeepsInk = keep;
  return previous;
}

void OutTextXY(int32_t x, int32_t y, const QString& text, int32_t index) {
  if (Kernel.Recording != nullptr)
    return Record(TCall{TCallKind::OutText, x, y, 0, 0, index, text});
  if (Kernel.GraphCanvas == nullptr || text.isEmpty()) return;
  TTextEntry& entry = CachedText(text);
  const int64_t w = entry.Width;
  const int64_t h = FontMetrics().height();
  int64_t left = x, top = y;
  if (Kernel.HorizJustify == 1) left -= w / 2;
  if (Kernel.HorizJustify == 2) left -= w;
  if (Kernel.VertJustify == 0) top -= h;
  if (Kernel.VertJustify == 1) top -= h / 2;
  const QRect box = ClippedRect(left, top, left + w, top + h);
  if (box.isEmpty()) return;
  if (Kernel.BkColor >= 0) {
    const QRgb background = Kernel.Palette[ClampIndex(Kernel.BkColor)];
    if (!Kernel.TextBackgroundKeepsInk || !ForeignInk(box, left, top, entry, background, index))
      Fill(box, background);
  }
  if (Device.Scale == 1 && entry.Ink == TInkState::Unknown) {
    if (entry.DrawnOnce)
      TakeInk(entry, static_cast<int32_t>(h));
    else
      entry.DrawnOnce = true;
  }
  if (Device.Scale == 1 && entry.Ink == TInkState::Runs) {
    WriteInk(entry, left, top, Kernel.Palette[ClampIndex(index)]);
  } else {
    QPainter painter(Kernel.GraphCanvas);
    painter.setFont(Device.CanvasFont);
    painter.setPen(QColor::fromRgb(Kernel.Palette[ClampIndex(index)]));
    painter.drawStaticText(QPoint(static_cast<int>(left), static_cast<int>(top)), entry.Layout);
  }
  if (Device.Vector != nullptr)
    VectorText(QPointF(static_cast<qreal>(left), static_cast<qreal>(top + FontMetrics().ascent())),
               text, Device.CanvasFont, Kernel.Palette[ClampIndex(index)]);
  // Glyph ink may overhang the text box by a pixel or two (bold, italics).
  Changed(box.adjusted(-2, -2, 2, 2).intersected(QRect(0, 0, LogicalWidth(), LogicalHeight())));
}

void SetFont(const QString& name, int32_t size, int32_t style) {
  ApplyFont(TFontSpec{name, size, style});
  Kernel.CharWidth = FontMetrics().horizontalAdvance(QStringLiteral("T"));
  Kernel.CharHeight = FontMetrics().height();
}

void SetTextCursor(int32_t x, int32_t y) {
  Kernel.TextCursorX = x;
  Kernel.TextCursorY = y;
}

void WriteText(const QString& text) {
  const int32_t w = TextWidth(text);
  if (GetMaxX() < static_cast<int64_t>(Kernel.TextCursorX) + w) {
    Kernel.TextCursorX = Kernel.CharWidth;
    Kernel.TextCursorY += Kernel.CharHeight;
  }
  OutTextXY(Kernel.TextCursorX, Kernel.TextCursorY + Kernel.CharHeight, text, Black);
  Kernel.TextCursorX += w;
}

void WriteLnText(const QString& text) {
  OutTextXY(Kernel.TextCursorX, Kernel.TextCursorY, text, Black);
  Kernel.TextCursorX = Kernel.CharWidth;
  if (Kernel.TextCursorY < Kernel.ScreenHeight) Kernel.TextCursorY += Kernel.CharHeight;
}

TFontSpec CurrentFont() { return Device.FontSpec; }

void RestoreFont(const TFontSpec& font) { ApplyFont(font); }

int32_t TextWidth(const QString& text) {
  if (text.isEmpty()) return 0;
  return CachedText(text).Width;
}

QString ResolvedFontFamily() { return QFontInfo(Device.CanvasFont).family(); }

}  // namespace KernGraf
