// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The kernel and the main window on a high-DPI screen (offscreen, 1920 x 1080
// device pixels at more than 96 dpi, chosen by QT_QPA_PLATFORM): the layout is
// that of the logical screen, the canvas has the device pixels, pixels, thin
// lines and bars are whole blocks of them, thick lines and text are drawn at
// device resolution, screenshots and the window show the device pixels.
#include "fenstergraf.h"
#include "kerngraf.h"
#include "uhr.h"

#include <gtest/gtest.h>

#include "../support/runtime_dir.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace KernGraf;

namespace {

constexpr QRgb WhitePixel = 0xffffffffu;
const QSize DeviceScreen(1920, 1080);  // the size every screen configuration gives

// The main window on the high-DPI screen (never shown, timer stopped), and a plain
// image of the logical screen's size drawn by the same operations for comparison.
class HighDpi : public ::testing::Test {
 protected:
  void SetUp() override {
    KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    FensterGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    Window = std::make_unique<FensterGraf::TGrundfenster>();
    FensterGraf::Window.Grundfenster = Window.get();
    Window->TickTimer()->stop();
    K = CanvasScale();
    Reference =
        QImage(KernGraf::Kernel.ScreenWidth, KernGraf::Kernel.ScreenHeight, QImage::Format_RGB32);
    InitPalette();
  }
  void TearDown() override {
    KernGraf::Kernel.CanvasChanged = nullptr;
    Window.reset();
    FensterGraf::Window.Grundfenster = nullptr;
    KernGraf::Kernel.PenWidth = 1;
  }

  // Runs draw on the reference image and then on the window's canvas, both white
  // before, with the same pen and font.
  void DrawOnBoth(void (*draw)()) {
    for (QImage* canvas : {&Reference, &Window->Canvas}) {
      canvas->fill(WhitePixel);
      AttachCanvas(canvas);
      SetFont(QStringLiteral("Courier"), 10, 0);
      KernGraf::Kernel.PenWidth = 1;
      draw();
    }
  }
  // Smallest rectangle of device pixels that differ from white.
  static QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if (row[x] != WhitePixel) bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
  }
  QRect Scaled(const QRect& logical) const {
    return QRect(logical.x() * K, logical.y() * K, logical.width() * K, logical.height() * K);
  }

  std::unique_ptr<FensterGraf::TGrundfenster> Window;
  QImage Reference;
  int K = 1;
};

TEST_F(HighDpi, TheLayoutIsThatOfTheLogicalScreen) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // The rounding policy makes every ratio whole: 144 dpi (1.5) becomes 2.
  EXPECT_EQ(screen->devicePixelRatio(), static_cast<qreal>(K));
  EXPECT_GE(K, 2) << "the screen configuration is not a high-DPI one";
  EXPECT_EQ(Window->Canvas.size(), DeviceScreen) << "the canvas has the device pixels";
  EXPECT_EQ(Window->Canvas.devicePixelRatio(), static_cast<qreal>(K));
  EXPECT_EQ(KernGraf::Kernel.GraphCanvas, &Window->Canvas);
  EXPECT_EQ(GetMaxX(), DeviceScreen.width() / K - 1);
  EXPECT_EQ(GetMaxY(), DeviceScreen.height() / K - 1);
  EXPECT_EQ(QSize(KernGraf::Kernel.ScreenWidth, KernGraf::Kernel.ScreenHeight),
            screen->geometry().size());
  EXPECT_EQ(Window->geometry(), screen->geometry());

  // Font metrics are those of a plain image of the logical screen's size.
  const int32_t charWidth = KernGraf::Kernel.CharWidth, charHeight = KernGraf::Kernel.CharHeight;
  const int32_t lineWidth = TextWidth(QString(80, u'T'));
  AttachCanvas(&Reference);
  SetFont(QStringLiteral("Courier"), 10, 0);
  EXPECT_EQ(charWidth, KernGraf::Kernel.CharWidth);
  EXPECT_EQ(charHeight, KernGraf::Kernel.CharHeight);
  EXPECT_GT(KernGraf::Kernel.CharWidth, 0);
  EXPECT_EQ(lineWidth, 80 * KernGraf::Kernel.CharWidth) << "whole logical pixels per character";
  EXPECT_EQ(ResolvedFontFamily().toStdString(), "Liberation Mono");
}

TEST_F(HighDpi, PixelsThinLinesAndBarsAreWholeBlocksOfTheLogicalPixels) {
  struct Case {
    const char* name;
    void (*draw)();
    bool inks = true;  // leaves anything but white
  };
  const Case cases[] = {
      {"pixels, index clamped",
       [] {
         PutPixel(5, 6, Red);
         PutPixel(GetMaxX(), GetMaxY(), 300);
         PutPixel(-1, 3, Red);
       }},
      {"blocks, clipped at the edges, index clamped",
       [] {
         PutBlock(50, 60, 3, 3, Red);
         PutBlock(80, 60, 5, 5, 300);
         PutBlock(-2, -2, 5, 5, Green);
         PutBlock(GetMaxX() - 1, GetMaxY() - 2, 5, 5, Blue);
       }},
      {"thin lines of every slope",
       [] {
         Line(10, 10, 200, 10, Blue);
         Line(10, 20, 10, 200, Blue);
         Line(30, 30, 130, 80, Green);
         Line(300, 30, 250, 230, Magenta);
         Line(40, 250, 40, 250, Blue);
       }},
      {"lines to far points, clipped",
       [] {
         Line(0, 0, 2147483647, 1, Green);
         Line(-2147483647 - 1, GetMaxY(), GetMaxX(), GetMaxY() - 40, Green);
       }},
      {"bar with frame beyond the edge",
       [] {
         SetFillStyle(100, Red, Black);
         Bar(20, 40, 50, 30);
         Bar(GetMaxX() - 10, GetMaxY() - 10, 100, 100);
       }},
      {"clear after drawing",
       [] {
         SetFillStyle(255, Yellow, Yellow);
         Bar(0, 0, 100, 100);
         ClearDevice();
       },
       false},
      {"palette entry read back from pixel (0, 0)", [] { SetPaletteEntry(200, 4, 10, 20, 30); }},
  };
  for (const Case& c : cases) {
    DrawOnBoth(c.draw);
    const QImage& canvas = Window->Canvas;
    int differing = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        differing += canvas.pixel(x, y) != Reference.pixel(x / K, y / K);
    EXPECT_EQ(differing, 0) << c.name;
    EXPECT_EQ(!InkBounds(Reference).isEmpty(), c.inks) << c.name;
  }
  EXPECT_EQ(KernGraf::Kernel.Palette[200], qRgb(40, 80, 120));
}

TEST_F(HighDpi, ThickLinesAreDrawnAtDeviceResolution) {
  DrawOnBoth([] {
    KernGraf::Kernel.PenWidth = 3;
    Line(100, 50, 110, 50, Red);
  });
  // Logical line: rows 49..51 and the round caps one pixel beyond both ends, so
  // the 3 x 13 pixels 99..111 x 49..51 (the cap of diameter 3 is a full square).
  const QRect logical(QPoint(99, 49), QPoint(111, 51));
  ASSERT_EQ(InkBounds(Reference), logical);
  // Device line: the same extent, 3 x K pixels thick...
  EXPECT_EQ(InkBounds(Window->Canvas), Scaled(logical));
  int thickness = 0;
  for (int y = 0; y < Window->Canvas.height(); ++y)
    thickness += Window->Canvas.pixel(105 * K, y) == KernGraf::Kernel.Palette[Red];
  EXPECT_EQ(thickness, 3 * K);
  // ...with caps rounded at device resolution: the corner device pixel lies
  // outside the disc of radius 1.5 K around the end point (100.5 K, 50.5 K),
  // while the logical cap fills its corner.
  EXPECT_EQ(Reference.pixel(99, 49), KernGraf::Kernel.Palette[Red]);
  EXPECT_EQ(Window->Canvas.pixel(99 * K, 49 * K), WhitePixel);
}

TEST_F(HighDpi, TextIsRasterisedAtDeviceResolution) {
  DrawOnBoth([] {
    SetTextJustify(0, 2);
    SetBkColor(Yellow);
    OutTextXY(40, 30, QStringLiteral("Mondbewegung°"), Blue);
  });
  const QRect box(40, 30, 13 * KernGraf::Kernel.CharWidth, KernGraf::Kernel.CharHeight);
  ASSERT_EQ(InkBounds(Reference), box);
  EXPECT_EQ(InkBounds(Window->Canvas), Scaled(box)) << "the same logical text box";
  const QImage& canvas = Window->Canvas;
  int yellow = 0, blue = 0, finerThanALogicalPixel = 0;
  for (int y = box.top() * K; y < (box.bottom() + 1) * K; ++y)
    for (int x = box.left() * K; x < (box.right() + 1) * K; ++x) {
      yellow += canvas.pixel(x, y) == KernGraf::Kernel.Palette[Yellow];
      blue += canvas.pixel(x, y) == KernGraf::Kernel.Palette[Blue];
    }
  EXPECT_EQ(yellow + blue, Scaled(box).width() * Scaled(box).height())
      << "only the two palette colours, no blended edges";
  // A pixel-doubled text would give uniform K x K blocks only.
  for (int by = box.top(); by <= box.bottom(); ++by)
    for (int bx = box.left(); bx <= box.right(); ++bx) {
      const QRgb first = canvas.pixel(bx * K, by * K);
      bool uniform = true;
      for (int dy = 0; dy < K && uniform; ++dy)
        for (int dx = 0; dx < K && uniform; ++dx)
          uniform = canvas.pixel(bx * K + dx, by * K + dy) == first;
      finerThanALogicalPixel += !uniform;
    }
  EXPECT_GT(finerThanALogicalPixel, 13) << "glyph edges finer than a logical pixel";
  // The ink per logical pixel stays comparable: the same glyphs, only finer.
  const int logicalInk = [&] {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        n += Reference.pixel(x, y) == KernGraf::Kernel.Palette[Blue];
    return n;
  }();
  EXPECT_GT(blue, logicalInk * K * K / 2);
  EXPECT_LT(blue, logicalInk * K * K * 2);
}

std::vector<QRect> Reported;
void Record(const QRect& r) { Reported.push_back(r); }

TEST_F(HighDpi, RepaintRequestsAreInLogicalPixels) {
  struct Case {
    const char* name;
    void (*draw)();
  };
  const Case cases[] = {
      {"pixel at the far corner", [] { PutPixel(GetMaxX(), GetMaxY(), Red); }},
      {"block over the far corner", [] { PutBlock(GetMaxX() - 1, GetMaxY() - 1, 5, 5, Red); }},
      {"thin line", [] { Line(10, 300, 200, 250, Red); }},
      {"thick line",
       [] {
         KernGraf::Kernel.PenWidth = 5;
         Line(GetMaxX() - 20, 10, GetMaxX() + 50, 200, Red);
       }},
      {"bar with frame",
       [] {
         SetFillStyle(100, Red, Blue);
         Bar(50, 60, 70, 80);
       }},
      {"text at the bottom edge",
       [] {
         SetTextJustify(1, 1);
         SetBkColor(Yellow);
         OutTextXY(GetMaxX() / 2, GetMaxY(), QStringLiteral("gjpqy Parallaxe"), Blue);
       }},
      {"palette entry", [] { SetPaletteEntry(100, 1, 9, 9, 9); }},
  };
  const QRect logicalScreen(0, 0, KernGraf::Kernel.ScreenWidth, KernGraf::Kernel.ScreenHeight);
  for (const Case& c : cases) {
    QImage& canvas = Window->Canvas;
    canvas.fill(WhitePixel);
    const QImage before = canvas.copy();
    KernGraf::Kernel.PenWidth = 1;
    Reported.clear();
    KernGraf::Kernel.CanvasChanged = Record;
    c.draw();
    KernGraf::Kernel.CanvasChanged = nullptr;
    QRegion reported;
    for (const QRect& r : Reported) {
      EXPECT_TRUE(logicalScreen.contains(r)) << c.name << ": beyond the logical screen";
      reported += r;
    }
    int changed = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        if (canvas.pixel(x, y) != before.pixel(x, y)) {
          ++changed;
          ASSERT_TRUE(reported.contains(QPoint(x / K, y / K)))
              << c.name << " at device " << x << "," << y;
        }
    EXPECT_GT(changed, 0) << c.name;
  }
}

TEST_F(HighDpi, ScreenshotsHoldTheDevicePixels) {
  ASSERT_EQ(KernGraf::Kernel.GraphCanvas, &Window->Canvas);
  SetFillStyle(100, Red, Black);
  Bar(20, 20, 200, 100);
  KernGraf::Kernel.PenWidth = 3;
  Line(0, 0, GetMaxX(), GetMaxY(), Blue);
  SetTextJustify(0, 2);
  OutTextXY(30, 30, QStringLiteral("Parallaxe"), Black);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"whole screen", 0, 0, GetMaxX(), GetMaxY()},
      {"top-left 10 x 5", 0, 0, 9, 4},
      {"inner rectangle with text", 25, 25, 120, 60},
      {"beyond the bottom-right corner", GetMaxX() - 4, GetMaxY() - 2, GetMaxX() + 5,
       GetMaxY() + 2},
  };
  const QImage& canvas = Window->Canvas;
  for (const Case& c : cases) {
    const QString file = dir.filePath(QStringLiteral("shot.bmp"));
    Uhr::SaveScreenRect(file, c.x1, c.y1, c.x2, c.y2);
    const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), QSize((c.x2 - c.x1 + 1) * K, (c.y2 - c.y1 + 1) * K)) << c.name;
    int wrong = 0;
    for (int y = 0; y < saved.height(); ++y)
      for (int x = 0; x < saved.width(); ++x) {
        const QPoint at(c.x1 * K + x, c.y1 * K + y);
        const QRgb expected = canvas.rect().contains(at) ? canvas.pixel(at) : WhitePixel;
        wrong += saved.pixel(x, y) != expected;
      }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST_F(HighDpi, TheWindowShowsTheCanvasAtDeviceResolution) {
  SetFillStyle(255, Red, Red);
  Bar(100, 100, 50, 50);
  KernGraf::Kernel.PenWidth = 3;
  Line(10, GetMaxY() - 10, GetMaxX() - 10, 20, Blue);
  SetTextJustify(0, 2);
  OutTextXY(200, 200, QStringLiteral("Mond"), Black);
  const QPixmap grabbed = Window->grab();
  EXPECT_EQ(grabbed.devicePixelRatio(), static_cast<qreal>(K));
  const QImage shown = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), Window->Canvas.size());
  QImage canvas = Window->Canvas.copy();
  canvas.setDevicePixelRatio(shown.devicePixelRatio());
  EXPECT_EQ(shown, canvas);
}

}  // namespace

// The program's own rounding of device pixel ratios, set before the application
// exists, on the screen QT_QPA_PLATFORM names (by default the 192 dpi one).
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MP_TEST_HIDPI_SCREEN_CONFIG);
  TestSupport::UsePrivateRuntimeDir();
  ::testing::InitGoogleTest(&argc, argv);
  FensterGraf::SetScaleRounding();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
