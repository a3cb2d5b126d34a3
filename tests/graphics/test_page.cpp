// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Page: the disc and circle marks as drawn (their pixels and what texts keep
// clear of), and the pen a mark is drawn with: the page's, or the mark's own.
#include <gtest/gtest.h>

#include "canvas_setup.h"
#include "kerngraf.h"
#include "page.h"
#include "plotframe.h"

#include <QImage>
#include <QRect>

#include <cstdint>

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

}  // namespace
