// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Page: the disc and circle marks as drawn (their pixels and what texts keep
// clear of), and the pen a mark is drawn with: the page's, or the mark's own. The
// kernel's drawings: recording draws nothing and changes no state, and a recorded
// drawing draws what its calls draw, on the raster and the vector painter.
#include <gtest/gtest.h>

#include "canvas_setup.h"
#include "kerngraf.h"
#include "page.h"
#include "plotframe.h"
#include "uhr.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace {

Page::TMark Round(Page::TMarkKind kind, int32_t x, int32_t y, int32_t radius, int32_t colour) {
  Page::TMark m;
  m.Kind = kind;
  m.X1 = x;
  m.Y1 = y;
  m.Size = radius;
  m.Colour = colour;
  return m;
}

// A disc covers its radius and no more; a circle its rim but not its centre;
// both are marks the texts keep clear of.
TEST(PageMarks, DiscAndCircleArePaintedAndKeptClearOf) {
  QImage canvas(200, 100, QImage::Format_RGB32);
  TestCanvas::Attach(canvas, 1);
  Page::TPage page;
  page.Width = 200;
  page.Height = 100;
  page.Marks.push_back(Round(Page::TMarkKind::Disc, 50, 50, 6, KernGraf::Black));
  page.Marks.push_back(Round(Page::TMarkKind::Circle, 140, 50, 20, KernGraf::Red));
  const Page::TRendered drawn = Page::Render(page);
  const QRgb black = KernGraf::Kernel.Palette[KernGraf::Black],
             red = KernGraf::Kernel.Palette[KernGraf::Red];
  const QRgb white = KernGraf::Kernel.Palette[KernGraf::White];
  for (const auto& [x, y] : {std::pair{50, 50}, {56, 50}, {44, 50}, {50, 44}, {50, 56}, {54, 54}})
    EXPECT_EQ(canvas.pixel(x, y), black) << x << "," << y;
  for (const auto& [x, y] : {std::pair{57, 50}, {50, 57}, {55, 55}, {43, 50}})
    EXPECT_EQ(canvas.pixel(x, y), white) << x << "," << y;
  for (const auto& [x, y] : {std::pair{160, 50}, {120, 50}, {140, 30}, {140, 70}})
    EXPECT_EQ(canvas.pixel(x, y), red) << x << "," << y;
  EXPECT_EQ(canvas.pixel(140, 50), white);
  EXPECT_EQ(canvas.pixel(152, 38), white) << "inside the rim";
  // The placer sees the disc and the rim, not the circle's empty inside.
  const PlotFrame::TOccupancy occupancy = PlotFrame::Occupancy(drawn.Marks);
  EXPECT_TRUE(PlotFrame::Meets(occupancy, QRect(48, 48, 4, 4), PlotFrame::TMeet::Marks));
  EXPECT_TRUE(PlotFrame::Meets(occupancy, QRect(158, 48, 4, 4), PlotFrame::TMeet::Marks));
  EXPECT_FALSE(PlotFrame::Meets(occupancy, QRect(136, 46, 8, 8), PlotFrame::TMeet::Marks));
  KernGraf::AttachCanvas(nullptr);
}

// A mark of width 5 is drawn 5 pixels wide when the page draws marks with their
// own widths, else with the page's pen; the kernel's pen is as it was after both.
TEST(PageMarks, OwnPenWidthsDrawEachMarkWithItsWidth) {
  for (const bool own : {false, true}) {
    QImage canvas(100, 60, QImage::Format_RGB32);
    TestCanvas::Attach(canvas, 3);
    Page::TPage page;
    page.Width = 100;
    page.Height = 60;
    page.OwnPenWidths = own;
    Page::TMark line;
    line.X1 = 10;
    line.Y1 = 30;
    line.X2 = 90;
    line.Y2 = 30;
    line.Width = 5;
    line.Colour = KernGraf::Blue;
    page.Marks.push_back(line);
    Page::Render(page);
    const QRgb blue = KernGraf::Kernel.Palette[KernGraf::Blue];
    EXPECT_EQ(canvas.pixel(50, 30), blue) << own;
    EXPECT_EQ(canvas.pixel(50, 32) == blue, own) << own;
    EXPECT_EQ(canvas.pixel(50, 33) == blue, false) << own;
    EXPECT_EQ(KernGraf::Kernel.PenWidth, 3) << own;
    KernGraf::AttachCanvas(nullptr);
  }
}

// A scene that uses every drawing call and every part of the drawing state: a
// palette entry, the fill style and a framed bar, lines of two widths, a block, a
// pixel, texts in two fonts, justified, on a background and over ink that the
// background keeps, and the text cursor.
void Scene() {
  using namespace KernGraf;
  SetPaletteEntry(23, 4, 35, 35, 35);
  SetFillStyle(255, White, Blue);
  Bar(5, 5, 120, 60);
  Uhr::SetPenWidth(3);
  Line(10, 100, 250, 120, 23);
  Uhr::SetPenWidth(1);
  Line(10, 140, 250, 140, Red);
  PutBlock(200, 20, 6, 6, Green);
  PutPixel(210, 40, Magenta);
  SetFont(QStringLiteral("Courier"), 14, 1);
  SetTextJustify(1, 1);
  SetBkColor(Yellow);
  OutTextXY(150, 60, QStringLiteral("Mond"), Black);
  const bool kept = SetTextBackgroundKeepsInk(true);
  OutTextXY(130, 140, QStringLiteral("Osten"), Blue);
  SetTextBackgroundKeepsInk(kept);
  SetFont(QStringLiteral("Courier"), 10, 0);
  SetTextJustify(0, 2);
  SetTextCursor(20, 160);
  WriteText(QStringLiteral("Parallaxe"));
}

// The raster and vector pictures of a drawing: the canvas and an image the vector
// painter draws on, both white at first.
struct TPictures {
  QImage Raster{300, 200, QImage::Format_RGB32};
  QImage Vector{300, 200, QImage::Format_RGB32};
};

// Draws draw on fresh pictures with a vector painter attached; returns the kernel's
// drawing state afterwards.
KernGraf::TDrawState DrawOn(TPictures& pictures, const std::function<void()>& draw) {
  TestCanvas::Attach(pictures.Raster, 1);
  pictures.Vector.fill(Qt::white);
  {
    QPainter painter(&pictures.Vector);
    KernGraf::AttachVectorPainter(&painter);
    draw();
    KernGraf::AttachVectorPainter(nullptr);
  }
  const KernGraf::TDrawState after = KernGraf::DrawState();
  KernGraf::AttachCanvas(nullptr);
  return after;
}

int32_t Changes = 0;
void CountChange(const QRect& /*changed*/) { ++Changes; }

TEST(KernelDrawing, RecordingDrawsNothingAndTheDrawingDrawsWhatItsCallsDraw) {
  TPictures direct;
  const KernGraf::TDrawState afterDirect = DrawOn(direct, Scene);

  // Recording: no pixel, no vector element, no repaint, the state as before.
  TPictures recorded;
  KernGraf::TDrawing drawing;
  KernGraf::TDrawState afterRecording;
  const KernGraf::TDrawState before = DrawOn(recorded, [&] {
    const KernGraf::TDrawState start = KernGraf::DrawState();
    Changes = 0;
    KernGraf::Kernel.CanvasChanged = CountChange;
    drawing = KernGraf::Record(Scene);
    KernGraf::Kernel.CanvasChanged = nullptr;
    afterRecording = KernGraf::DrawState();
    EXPECT_EQ(afterRecording, start);
  });
  EXPECT_EQ(afterRecording, before);
  EXPECT_EQ(Changes, 0);
  EXPECT_TRUE(drawing.Recorded);
  EXPECT_EQ(drawing.Calls.size(), 9u) << "palette entry, bar, two lines, block, pixel, three texts";
  QImage white(300, 200, QImage::Format_RGB32);
  TestCanvas::Attach(white, 1);
  KernGraf::AttachCanvas(nullptr);
  EXPECT_EQ(recorded.Raster, white);
  EXPECT_EQ(recorded.Vector.pixel(150, 60), qRgb(255, 255, 255));

  // Drawn: the same raster and vector pictures, and the state the calls left.
  TPictures replayed;
  const KernGraf::TDrawState afterDrawing = DrawOn(replayed, [&] { KernGraf::Draw(drawing); });
  EXPECT_EQ(replayed.Raster, direct.Raster);
  EXPECT_EQ(replayed.Vector, direct.Vector);
  EXPECT_EQ(afterDrawing, afterDirect);
  EXPECT_NE(direct.Raster, white) << "the scene draws";
}

// A recording that fails leaves the kernel as it was, not recording.
TEST(KernelDrawing, AFailedRecordingPutsTheStateBack) {
  QImage canvas(100, 60, QImage::Format_RGB32);
  TestCanvas::Attach(canvas, 1);
  const KernGraf::TDrawState before = KernGraf::DrawState();
  EXPECT_THROW(KernGraf::Record([] {
                 KernGraf::SetFont(QStringLiteral("Courier"), 20, 1);
                 Uhr::SetPenWidth(7);
                 KernGraf::Line(0, 0, 50, 50, KernGraf::Black);
                 throw std::runtime_error("no diagram");
               }),
               std::runtime_error);
  EXPECT_EQ(KernGraf::DrawState(), before);
  EXPECT_EQ(KernGraf::Kernel.Recording, nullptr);
  KernGraf::Line(0, 0, 50, 50, KernGraf::Black);
  EXPECT_EQ(canvas.pixel(25, 25), KernGraf::Kernel.Palette[KernGraf::Black]) << "draws again";
  KernGraf::AttachCanvas(nullptr);
}

}  // namespace
