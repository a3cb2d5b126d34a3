// KernGraf: fonts and text on the canvas. Text goes through QPainter, with a
// cache of laid-out texts, since the diagrams redraw the same labels on every
// tick; glyphs are drawn without antialiasing in the exact palette colour, and
// at device resolution on a high-DPI canvas, so they stay sharp.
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

namespace KernGraf {

using namespace Internal;

namespace {

// The font in force, the metrics taken from the canvas (or, before any canvas is
// attached, from an image of the default 96 dpi), and laid-out texts.
TFontSpec FontSpec{QStringLiteral("Courier"), 10, 0};
QFont CanvasFont;
std::unique_ptr<QFontMetrics> Metrics;

struct TTextEntry {
  QStaticText Layout;
  int32_t Width = 0;
};
QHash<QString, TTextEntry> TextCache;
constexpr qsizetype MaxCachedTexts = 1024;

const QImage& MetricsDevice() {
  static const QImage fallback(1, 1, QImage::Format_RGB32);
  return GraphCanvas != nullptr ? *GraphCanvas : fallback;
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
  if (!Metrics) ApplyFont(FontSpec);
  return *Metrics;
}

const TTextEntry& CachedText(const QString& text) {
  auto found = TextCache.constFind(text);
  if (found != TextCache.constEnd()) return *found;
  if (TextCache.size() >= MaxCachedTexts) TextCache.clear();
  TTextEntry entry;
  entry.Layout = QStaticText(text);
  entry.Layout.setTextFormat(Qt::PlainText);
  entry.Layout.setPerformanceHint(QStaticText::AggressiveCaching);
  // Laid out for the transform the painter has on the canvas (its device pixel
  // ratio), so that drawing does not lay it out again.
  entry.Layout.prepare(QTransform::fromScale(Scale, Scale), CanvasFont);
  entry.Width = FontMetrics().horizontalAdvance(text);
  return *TextCache.insert(text, entry);
}

}  // namespace

namespace Internal {

void ApplyFont(const TFontSpec& wanted) {
  FontSpec = wanted;
  QFont font(ResolvedFamily(wanted.Name));
  font.setPointSize(std::max<int32_t>(1, wanted.Size));
  font.setBold(wanted.Style == 1);
  font.setHintingPreference(QFont::PreferFullHinting);
  // Glyphs in the exact text colour only: no grey edges to read back.
  font.setStyleStrategy(QFont::NoAntialias);
  CanvasFont = font;
  Metrics = std::make_unique<QFontMetrics>(CanvasFont, &MetricsDevice());
  TextCache.clear();
}

}  // namespace Internal

void SetTextJustify(int32_t horizontal, int32_t vertical) {
  HorizJustify = static_cast<uint8_t>(std::clamp<int32_t>(horizontal, 0, 2));
  VertJustify = static_cast<uint8_t>(std::clamp<int32_t>(vertical, 0, 2));
}

void SetBkColor(int32_t index) { BkColor = index < 0 ? -1 : ClampIndex(index); }

void OutTextXY(int32_t x, int32_t y, const QString& text, int32_t index) {
  if (GraphCanvas == nullptr || text.isEmpty()) return;
  const TTextEntry& entry = CachedText(text);
  const int64_t w = entry.Width;
  const int64_t h = FontMetrics().height();
  int64_t left = x, top = y;
  if (HorizJustify == 1) left -= w / 2;
  if (HorizJustify == 2) left -= w;
  if (VertJustify == 0) top -= h;
  if (VertJustify == 1) top -= h / 2;
  const QRect box = ClippedRect(left, top, left + w, top + h);
  if (box.isEmpty()) return;
  if (BkColor >= 0) Fill(box, Palette[ClampIndex(BkColor)]);
  {
    QPainter painter(GraphCanvas);
    painter.setFont(CanvasFont);
    painter.setPen(QColor::fromRgb(Palette[ClampIndex(index)]));
    painter.drawStaticText(QPoint(static_cast<int>(left), static_cast<int>(top)), entry.Layout);
  }
  if (Vector != nullptr)
    VectorText(QPointF(static_cast<qreal>(left), static_cast<qreal>(top + FontMetrics().ascent())),
               text, CanvasFont, Palette[ClampIndex(index)]);
  // Glyph ink may overhang the text box by a pixel or two (bold, italics).
  Changed(box.adjusted(-2, -2, 2, 2).intersected(QRect(0, 0, LogicalWidth(), LogicalHeight())));
}

void SetFont(const QString& name, int32_t size, int32_t style) {
  ApplyFont(TFontSpec{name, size, style});
  CharWidth = FontMetrics().horizontalAdvance(QStringLiteral("T"));
  CharHeight = FontMetrics().height();
}

void SetTextCursor(int32_t x, int32_t y) {
  TextCursorX = x;
  TextCursorY = y;
}

void WriteText(const QString& text) {
  const int32_t w = TextWidth(text);
  if (GetMaxX() < static_cast<int64_t>(TextCursorX) + w) {
    TextCursorX = CharWidth;
    TextCursorY += CharHeight;
  }
  OutTextXY(TextCursorX, TextCursorY + CharHeight, text, Black);
  TextCursorX += w;
}

void WriteLnText(const QString& text) {
  OutTextXY(TextCursorX, TextCursorY, text, Black);
  TextCursorX = CharWidth;
  if (TextCursorY < ScreenHeight) TextCursorY += CharHeight;
}

TFontSpec CurrentFont() { return FontSpec; }

void RestoreFont(const TFontSpec& font) { ApplyFont(font); }

int32_t TextWidth(const QString& text) {
  if (text.isEmpty()) return 0;
  return CachedText(text).Width;
}

QString ResolvedFontFamily() { return QFontInfo(CanvasFont).family(); }

}  // namespace KernGraf
