// Uhr: image export, the clock and the pen width (see uhr.h).
#include "uhr.h"

#include "kerngraf.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QIODevice>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <QRgb>
#include <QSaveFile>
#include <QSize>
#include <QSvgGenerator>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace Uhr {

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
  const QString message =
      QCoreApplication::translate("Uhr", "Das Bild konnte nicht gespeichert werden: %1 (%2)")
          .arg(fileName, reason);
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
  const QImage* canvas = KernGraf::GraphCanvas;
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

// The vector image being recorded: its bytes, the device and the painter on it.
struct TVectorImage {
  QByteArray Bytes;
  std::unique_ptr<QBuffer> Buffer;
  std::unique_ptr<QSvgGenerator> Svg;
  std::unique_ptr<QPdfWriter> Pdf;
  std::unique_ptr<QPainter> Painter;
  QString Format;
};
std::unique_ptr<TVectorImage> Recording;

// The resolution of the vector devices: the canvas's 96 dpi, so that a font of
// n points has the same pixel size on the page as on the canvas.
constexpr int VectorDotsPerInch = 96;

// Margin of the PDF page on every side, millimetres.
constexpr qreal PdfMarginMillimetres = 10.0;

}  // namespace

bool IsVectorFormat(const char* format) {
  return format != nullptr && (std::strcmp(format, "SVG") == 0 || std::strcmp(format, "PDF") == 0);
}

void StartVectorImage(const char* format) {
  AbandonVectorImage();
  const int width = KernGraf::ScreenWidth, height = KernGraf::ScreenHeight;
  auto image = std::make_unique<TVectorImage>();
  image->Format = QString::fromLatin1(format);
  image->Buffer = std::make_unique<QBuffer>(&image->Bytes);
  image->Buffer->open(QIODevice::WriteOnly);
  if (std::strcmp(format, "SVG") == 0) {
    image->Svg = std::make_unique<QSvgGenerator>();
    image->Svg->setOutputDevice(image->Buffer.get());
    image->Svg->setResolution(VectorDotsPerInch);
    image->Svg->setSize(QSize(width, height));
    image->Svg->setViewBox(QRect(0, 0, width, height));
    image->Svg->setTitle(KernGraf::BaseName);
    image->Painter = std::make_unique<QPainter>(image->Svg.get());
  } else {
    image->Pdf = std::make_unique<QPdfWriter>(image->Buffer.get());
    image->Pdf->setResolution(VectorDotsPerInch);
    image->Pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                          QMarginsF(PdfMarginMillimetres, PdfMarginMillimetres,
                                                    PdfMarginMillimetres, PdfMarginMillimetres),
                                          QPageLayout::Millimeter));
    image->Pdf->setTitle(KernGraf::BaseName);
    image->Pdf->setCreator(KernGraf::BaseName);
    image->Painter = std::make_unique<QPainter>(image->Pdf.get());
    // The painter's origin is the printable area's corner: the canvas scaled to
    // fit it, keeping its proportions, and centred.
    const QRect printable = image->Pdf->pageLayout().paintRectPixels(VectorDotsPerInch);
    const qreal scale = std::min(qreal(printable.width()) / std::max(1, width),
                                 qreal(printable.height()) / std::max(1, height));
    image->Painter->translate((printable.width() - width * scale) / 2,
                              (printable.height() - height * scale) / 2);
    image->Painter->scale(scale, scale);
  }
  if (!image->Painter->isActive())
    throw KernGraf::TPlatformError(
        QCoreApplication::translate("Uhr", "Die Vektorausgabe %1 lässt sich nicht beginnen.")
            .arg(image->Format)
            .toStdString());
  image->Painter->setRenderHint(QPainter::Antialiasing, false);
  image->Painter->setClipRect(QRect(0, 0, width, height));
  image->Painter->fillRect(QRect(0, 0, width, height), Qt::white);
  Recording = std::move(image);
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
  KernGraf::AttachVectorPainter(nullptr);
  const bool ended = Recording->Painter->end();
  const QByteArray bytes = Recording->Bytes;
  const QString format = Recording->Format;
  Recording.reset();
  if (!ended || bytes.isEmpty())
    Fail(fileName, QCoreApplication::translate("Uhr", "das Bild lässt sich nicht als %1 kodieren")
                       .arg(format));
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
  if (!KernGraf::ColorMode) image = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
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

void SetPenWidth(int32_t width) { KernGraf::PenWidth = std::max<int32_t>(1, width); }

}  // namespace Uhr
