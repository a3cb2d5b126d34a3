// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Uhr: image export, the clock and the pen width (see uhr.h).
#include "uhr.h"

#include "kerngraf.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QRgb>
#include <QSaveFile>
#include <QSize>
#include <QSvgGenerator>
#include <QTime>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Uhr {

namespace {

// Why the directory of a file cannot take it, as words of the message; empty when
// the directory exists and may be written to.
QString DirectoryFault(const QString& directory) {
  const QFileInfo info(directory);
  const QString shown = QDir::toNativeSeparators(directory);
  if (!info.exists())
    return QCoreApplication::translate("Uhr", "das Verzeichnis %1 gibt es nicht").arg(shown);
  if (!info.isDir())
    return QCoreApplication::translate("Uhr", "%1 ist kein Verzeichnis").arg(shown);
  if (!info.isWritable())
    return QCoreApplication::translate("Uhr", "in das Verzeichnis %1 darf nicht geschrieben werden")
        .arg(shown);
  return QString();
}

// The failure of writing fileName: the file with its whole directory, why the
// directory cannot take it (if so), and the system's reason.
[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
  // A name without a directory in a current directory that was removed (the
  // system cannot name it any more).
  const QString current = QDir::currentPath();
  if (QDir::isRelativePath(fileName) && (current.isEmpty() || !QFileInfo(current).isDir()))
    throw KernGraf::TPlatformError(
        QCoreApplication::translate("Uhr", "Das Bild konnte nicht gespeichert werden: %1 (%2)")
            .arg(fileName, QCoreApplication::translate(
                               "Uhr", "das aktuelle Verzeichnis gibt es nicht mehr: ") +
                               reason)
            .toStdString());
  const QFileInfo file(QDir::current().absoluteFilePath(fileName));
  const QString directoryFault = DirectoryFault(file.absolutePath());
  const QString why =
      directoryFault.isEmpty() ? reason : directoryFault + QStringLiteral(": ") + reason;
  const QString message =
      QCoreApplication::translate("Uhr", "Das Bild konnte nicht gespeichert werden: %1 (%2)")
          .arg(QDir::toNativeSeparators(file.absoluteFilePath()), why);
  throw KernGraf::TPlatformError(message.toStdString());
}

// The rectangle (x1, y1)..(x2, y2) of logical pixels, both corners included, copied
// one to one with all its device pixels (k x k per logical pixel on a canvas of
// scale k); pixels outside the canvas come out white, the window's colour.
QImage CopyRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t k = KernGraf::CanvasScale();
  const int64_t width = (static_cast<int64_t>(x2) - x1 + 1) * k;
  const int64_t height = (static_cast<int64_t>(y2) - y1 + 1) * k;
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return {};
  const int64_t left = x1 * k, top = y1 * k;  // device pixels
  const QImage* canvas = KernGraf::Kernel.GraphCanvas;
  const QRect logicalCanvas = canvas != nullptr
                                  ? QRect(0, 0, canvas->width() / int(k), canvas->height() / int(k))
                                  : QRect();
  if (canvas != nullptr && logicalCanvas.contains(QRect(x1, y1, int(width / k), int(height / k)))) {
    QImage copy = canvas->copy(int(left), int(top), int(width), int(height))
                      .convertToFormat(QImage::Format_RGB32);
    copy.setDevicePixelRatio(1.0);
    return copy;
  }
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  image.fill(qRgb(255, 255, 255));
  if (canvas == nullptr) return image;
  const int64_t canvasWidth = logicalCanvas.width() * k, canvasHeight = logicalCanvas.height() * k;
  for (int y = 0; y < image.height(); ++y) {
    const int64_t sy = top + y;
    if (sy < 0 || sy >= canvasHeight) continue;
    const auto* source = reinterpret_cast<const QRgb*>(canvas->constScanLine(int(sy)));
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int64_t sx = left + x;
      if (sx >= 0 && sx < canvasWidth) target[x] = source[sx];
    }
  }
  return image;
}

// The vector image being recorded: its bytes, the device and the painter on it,
// and where the canvas goes on each page.
struct TVectorImage {
  QByteArray Bytes;
  std::unique_ptr<QBuffer> Buffer;
  std::unique_ptr<QSvgGenerator> Svg;
  std::unique_ptr<QPdfWriter> Pdf;
  std::unique_ptr<QPainter> Painter;
  QString Format;
  QTransform Placement;    // canvas pixels to the painter's coordinates of the page
  QRect Canvas;            // the canvas, canvas pixels
  QSizeF PageMillimetres;  // an SVG laid out for a page: its physical size; else empty
};
std::unique_ptr<TVectorImage> Recording;

// The resolution of the vector devices: the canvas's 96 dpi, so that a font of
// n points has the same pixel size on the page as on the canvas.
constexpr int VectorDotsPerInch = 96;
constexpr double MillimetresPerInch = 25.4;

// Margin of the PDF page of a screen picture on every side, millimetres.
constexpr qreal PdfMarginMillimetres = 10.0;

// The fonts an SVG names after a fixed-pitch family, in this order: one that has
// the same advance (0.6 em) on most Linux machines, then any fixed-pitch font.
const QString FixedPitchFallbacks = QStringLiteral("'DejaVu Sans Mono', monospace");

double PixelsOf(double millimetres) { return millimetres * VectorDotsPerInch / MillimetresPerInch; }

QPageLayout LayoutOf(const TPageLayout& page) {
  const QPageSize size(page.Paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4);
  const QPageLayout::Orientation orientation =
      page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  const QSizeF full = size.size(QPageSize::Millimeter);
  const double margin =
      std::clamp(page.MarginMillimetres, 0.0, std::min(full.width(), full.height()) / 2.0 - 1.0);
  return QPageLayout(size, orientation, QMarginsF(margin, margin, margin, margin),
                     QPageLayout::Millimeter);
}

// The printable area of a page in 96-dpi pixels, relative to the page's corner.
QRectF PrintablePixels(const QPageLayout& layout) {
  const QRectF mm = layout.paintRect(QPageLayout::Millimeter);
  return QRectF(PixelsOf(mm.x()), PixelsOf(mm.y()), PixelsOf(mm.width()), PixelsOf(mm.height()));
}

// Sets the painter up for a page: the canvas's placement, no antialiasing, the
// canvas as the clip, and white under it.
void PreparePage(TVectorImage& image) {
  QPainter& painter = *image.Painter;
  painter.setTransform(image.Placement);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRect(image.Canvas);
  painter.fillRect(image.Canvas, Qt::white);
}

// What an SVG names as a font family: a fixed-pitch family with its fallbacks.
QString FamilyList(const QString& family) {
  static QHash<QString, bool> fixedPitch;
  auto found = fixedPitch.constFind(family);
  if (found == fixedPitch.constEnd())
    found = fixedPitch.insert(family, QFontDatabase::isFixedPitch(family));
  if (!*found || family.contains(u'\'') || family.contains(u'&')) return family;
  return u'\'' + family + QStringLiteral("', ") + FixedPitchFallbacks;
}

// The SVG as the generator wrote it, with each fixed-pitch font family given its
// fallbacks and, for an image laid out for a page, the page's physical size (the
// generator can only give it in whole pixels).
QByteArray FinishedSvg(const QByteArray& generated, const QSizeF& pageMillimetres) {
  QString text = QString::fromUtf8(generated);
  static const QRegularExpression familyAttribute(QStringLiteral("font-family=\"([^\"]*)\""));
  QString result;
  result.reserve(text.size() + text.size() / 8);
  qsizetype copied = 0;
  for (auto it = familyAttribute.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    result += QStringView(text).mid(copied, match.capturedStart(1) - copied);
    result += FamilyList(match.captured(1));
    copied = match.capturedEnd(1);
  }
  result += QStringView(text).mid(copied);
  if (!pageMillimetres.isEmpty()) {
    static const QRegularExpression rootSize(
        QStringLiteral("^(<svg[^>]*?) width=\"[^\"]*\" height=\"[^\"]*\""),
        QRegularExpression::MultilineOption);
    result.replace(rootSize, QStringLiteral("\\1 width=\"%1mm\" height=\"%2mm\"")
                                 .arg(pageMillimetres.width())
                                 .arg(pageMillimetres.height()));
  }
  return result.toUtf8();
}

// Starts recording; without a page the screen picture (see uhr.h).
void StartRecording(const char* format, const TPageLayout* page) {
  AbandonVectorImage();
  const int width = KernGraf::Kernel.ScreenWidth, height = KernGraf::Kernel.ScreenHeight;
  const QString title =
      page != nullptr && !page->Title.isEmpty() ? page->Title : KernGraf::Kernel.BaseName;
  auto image = std::make_unique<TVectorImage>();
  image->Format = QString::fromLatin1(format);
  image->Canvas = QRect(0, 0, width, height);
  image->Buffer = std::make_unique<QBuffer>(&image->Bytes);
  image->Buffer->open(QIODevice::WriteOnly);
  const bool svg = std::strcmp(format, "SVG") == 0;
  QRectF printable;  // 96-dpi pixels of the page, relative to the painter's origin
  QRectF pagePixels;
  const bool screenPicture = page != nullptr && page->FitCanvas && !svg;
  if (page != nullptr && !screenPicture) {
    const QPageLayout layout = LayoutOf(*page);
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    pagePixels = QRectF(0, 0, PixelsOf(full.width()), PixelsOf(full.height()));
    printable = PrintablePixels(layout);
    if (svg) {
      image->PageMillimetres = full.size();
    } else {
      image->Pdf = std::make_unique<QPdfWriter>(image->Buffer.get());
      image->Pdf->setResolution(VectorDotsPerInch);
      image->Pdf->setPageLayout(layout);
      // The PDF painter's origin is the printable area's corner.
      printable.moveTopLeft(QPointF(0, 0));
    }
  } else if (!svg) {
    image->Pdf = std::make_unique<QPdfWriter>(image->Buffer.get());
    image->Pdf->setResolution(VectorDotsPerInch);
    image->Pdf->setPageLayout(
        screenPicture ? LayoutOf(*page)
                      : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                    QMarginsF(PdfMarginMillimetres, PdfMarginMillimetres,
                                              PdfMarginMillimetres, PdfMarginMillimetres),
                                    QPageLayout::Millimeter));
    printable = image->Pdf->pageLayout().paintRectPixels(VectorDotsPerInch);
    printable.moveTopLeft(QPointF(0, 0));
  }
  if (svg) {
    image->Svg = std::make_unique<QSvgGenerator>();
    image->Svg->setOutputDevice(image->Buffer.get());
    image->Svg->setResolution(VectorDotsPerInch);
    if (page != nullptr) {
      image->Svg->setSize(pagePixels.size().toSize());
      image->Svg->setViewBox(pagePixels);
    } else {
      image->Svg->setSize(QSize(width, height));
      image->Svg->setViewBox(QRect(0, 0, width, height));
    }
    image->Svg->setTitle(title);
    image->Painter = std::make_unique<QPainter>(image->Svg.get());
  } else {
    image->Pdf->setTitle(title);
    image->Pdf->setCreator(KernGraf::Kernel.BaseName);
    image->Painter = std::make_unique<QPainter>(image->Pdf.get());
  }
  if (!printable.isEmpty()) {
    // The canvas inside the printable area, centred: 1:1 on a page laid out for
    // it (scaled down only when it is larger), scaled to fit for a screen picture.
    qreal scale =
        std::min(printable.width() / std::max(1, width), printable.height() / std::max(1, height));
    if (page != nullptr && !screenPicture) scale = std::min<qreal>(1.0, scale);
    image->Placement.translate(printable.x() + (printable.width() - width * scale) / 2,
                               printable.y() + (printable.height() - height * scale) / 2);
    image->Placement.scale(scale, scale);
  }
  if (!image->Painter->isActive())
    throw KernGraf::TPlatformError(
        QCoreApplication::translate("Uhr", "Die Vektorausgabe %1 lässt sich nicht beginnen.")
            .arg(image->Format)
            .toStdString());
  if (image->Svg && page != nullptr) image->Painter->fillRect(pagePixels, Qt::white);
  PreparePage(*image);
  Recording = std::move(image);
  KernGraf::AttachVectorPainter(Recording->Painter.get());
}

}  // namespace

bool IsVectorFormat(const char* format) {
  return format != nullptr && (std::strcmp(format, "SVG") == 0 || std::strcmp(format, "PDF") == 0);
}

QSize PageCanvasSize(const TPageLayout& page) {
  const QRectF printable = PrintablePixels(LayoutOf(page));
  // A hair below a whole pixel counts as that pixel (the millimetres are not exact).
  return QSize(static_cast<int>(std::floor(printable.width() + 1e-6)),
               static_cast<int>(std::floor(printable.height() + 1e-6)));
}

void StartVectorImage(const char* format) { StartRecording(format, nullptr); }

void StartVectorImage(const char* format, const TPageLayout& page) {
  StartRecording(format, &page);
}

void NewVectorPage() {
  if (!Recording) throw std::logic_error("NewVectorPage: no vector image is being recorded");
  if (!Recording->Pdf) throw std::logic_error("NewVectorPage: an SVG image has one page only");
  // The drawing of this page is finished before the page ends.
  KernGraf::AttachVectorPainter(nullptr);
  if (!Recording->Pdf->newPage())
    throw KernGraf::TPlatformError(
        QCoreApplication::translate("Uhr", "Die Vektorausgabe %1 lässt sich nicht beginnen.")
            .arg(Recording->Format)
            .toStdString());
  PreparePage(*Recording);
  KernGraf::AttachVectorPainter(Recording->Painter.get());
}

void AbandonVectorImage() {
  KernGraf::AttachVectorPainter(nullptr);
  if (Recording && Recording->Painter && Recording->Painter->isActive()) Recording->Painter->end();
  Recording.reset();
}

void FinishVectorImage(const QString& fileName) {
  if (!Recording)
    Fail(fileName, QCoreApplication::translate("Uhr", "keine Vektorausgabe begonnen"));
  // Detaching draws what the kernel still holds back (a run of lines).
  KernGraf::AttachVectorPainter(nullptr);
  const bool ended = Recording->Painter->end();
  QByteArray bytes = Recording->Bytes;
  const QString format = Recording->Format;
  const bool svg = Recording->Svg != nullptr;
  const QSizeF pageMillimetres = Recording->PageMillimetres;
  Recording.reset();
  if (!ended || bytes.isEmpty())
    Fail(fileName, QCoreApplication::translate("Uhr", "das Bild lässt sich nicht als %1 kodieren")
                       .arg(format));
  if (svg) bytes = FinishedSvg(bytes, pageMillimetres);
  WriteFileBytes(bytes, fileName);
}

void WriteImageFile(const QImage& image, const QString& fileName, const char* format) {
  // Encoded in memory first: an encoder failure then touches no file at all.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, format))
      Fail(fileName, QCoreApplication::translate("Uhr", "das Bild lässt sich nicht als %1 kodieren")
                         .arg(QString::fromLatin1(format)));
  }
  WriteFileBytes(bytes, fileName);
}

void WriteFileBytes(const QByteArray& bytes, const QString& fileName) {
  // Written to a temporary file beside the target and renamed over it: a failed
  // write leaves an earlier file of that name intact.
  // Unbuffered, so that a failing write (a full disk) is seen here and not lost
  // in a flush whose failure the commit would not report. A write that stops
  // part way reports no reason; writing the rest then fails with the system's.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(fileName, file.errorString());
  for (qint64 written = 0; written < bytes.size();) {
    const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
    if (n <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      Fail(fileName, reason);
    }
    written += n;
  }
  if (!file.commit()) Fail(fileName, file.errorString());
}

void SaveScreenRect(const QString& fileName, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  QImage image = CopyRect(x1, y1, x2, y2);
  if (image.isNull())
    Fail(fileName, QCoreApplication::translate("Uhr", "ungültiger Bildausschnitt"));
  // Monochrome: every pixel that is not white becomes black (threshold at half
  // brightness, no dithering), so the white background stays white.
  if (!KernGraf::Kernel.ColorMode)
    image = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  WriteImageFile(image, fileName, "BMP");
}

int32_t HundredthsOf(int32_t milliseconds) {
  // milliseconds / 10 rounded half to even, exactly: 5 gives 0, 15 gives 2.
  int32_t q = milliseconds / 10;
  const int32_t r = milliseconds % 10;
  if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
  return q;
}

void GetClockTime(int32_t& hour, int32_t& minute, int32_t& second, int32_t& hundredths) {
  const QTime now = QTime::currentTime();
  hour = now.hour();
  minute = now.minute();
  second = now.second();
  hundredths = HundredthsOf(now.msec());
}

void GetClockDate(int32_t& day, int32_t& month, int32_t& year) {
  const QDate today = QDate::currentDate();
  day = today.day();
  month = today.month();
  year = today.year();
}

void SetPenWidth(int32_t width) { KernGraf::Kernel.PenWidth = std::max<int32_t>(1, width); }

}  // namespace Uhr
