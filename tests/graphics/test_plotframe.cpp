// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plot frame: world-to-screen conversion (rounding, limit, reversed x), the
// current point, and the two axes read back from a canvas image: tick counts and
// columns, which ticks carry labels and with what text, titles, tick length.
#include <gtest/gtest.h>

#include "kerngraf.h"
#include "marks_oracle.h"
#include "plotframe.h"
#include "uhr.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace PlotFrame;
using MarksOracle::ScanMeets;
using MarksOracle::ScanOnly;

// A white canvas of the given size with the program's palette and font; lines one
// pixel wide so that every tick is one pixel column (or row).
class PlotCanvas : public ::testing::Test {
 protected:
  void Attach(int width, int height) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
    KernGraf::AttachCanvas(&image_);
    KernGraf::InitPalette();
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::SetTextJustify(0, 0);
    KernGraf::SetBkColor(KernGraf::White);
    Uhr::SetPenWidth(1);
    image_.fill(Qt::white);  // InitPalette paints pixel (0, 0)
  }
  void SetUp() override { Attach(1920, 1080); }
  void TearDown() override { KernGraf::AttachCanvas(nullptr); }

  // Columns x (in order) where row y holds the colour of palette index.
  std::vector<int> ColumnsOf(int y, int32_t index) const {
    std::vector<int> cols;
    for (int x = 0; x < image_.width(); ++x)
      if (image_.pixel(x, y) == KernGraf::Kernel.Palette[index]) cols.push_back(x);
    return cols;
  }
  std::vector<int> RowsOf(int x, int32_t index) const {
    std::vector<int> rows;
    for (int y = 0; y < image_.height(); ++y)
      if (image_.pixel(x, y) == KernGraf::Kernel.Palette[index]) rows.push_back(y);
    return rows;
  }
  // Pixels of the colour of index in the whole image, as a mask image.
  QImage MaskOf(const QImage& img, int32_t index) const {
    QImage mask(img.size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        mask.setPixel(
            x, y, img.pixel(x, y) == KernGraf::Kernel.Palette[index] ? 0xff000000u : 0xffffffffu);
    return mask;
  }
  // Draws the expected texts (labels and title) with the kernel on a white copy of
  // the canvas and returns it; the axis drawing must put text exactly there.
  struct TextAt {
    int x, y;
    QString text;
    int h, v;  // justification
  };
  QImage ReferenceTexts(const std::vector<TextAt>& texts, int32_t index) {
    QImage ref(image_.size(), QImage::Format_RGB32);
    ref.fill(Qt::white);
    KernGraf::AttachCanvas(&ref);
    for (const TextAt& t : texts) {
      KernGraf::SetTextJustify(t.h, t.v);
      KernGraf::OutTextXY(t.x, t.y, t.text, index);
    }
    KernGraf::SetTextJustify(0, 0);
    KernGraf::AttachCanvas(&image_);
    return ref;
  }

  QImage image_;
};

// ---- Conversions --------------------------------------------------------------

TEST_F(PlotCanvas, ConversionsRoundHalvesToEvenAndLimitBothSigns) {
  // Viewport 0..10 on world 0..10: scale 1, so v is x itself (and 10 - y for y).
  SetViewport(0, 10, 0, 10);
  SetWorldWindow(0.0L, 10.0L, 0.0L, 10.0L);
  struct Case {
    const char* name;
    long double x;
    int32_t expected;
  } cases[] = {
      {"2.5 halves down to even", 2.5L, 2},
      {"3.5 halves up to even", 3.5L, 4},
      {"-2.5 halves to even", -2.5L, -2},
      {"2.6 rounds up", 2.6L, 3},
      {"largest value below the limit", 2147483646.5L, 2147483646},
      {"exactly the limit", 2147483647.0L, 2147483647},
      {"far right", 1.0e12L, 2147483647},
      {"far left gives the positive limit", -1.0e12L, 2147483647},
      {"just above the negative limit", -2147483646.5L, -2147483646},
      {"exactly the negative limit", -2147483647.0L, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorldToScreenX(c.x), c.expected) << c.name;
    // y runs downwards from world top: v = 10 - y, so y = 10 - x gives the same v.
    EXPECT_EQ(WorldToScreenY(10.0L - c.x), c.expected) << c.name << " (y)";
  }
}

TEST_F(PlotCanvas, ConversionsRoundAsTheLibrarysNearbyintForEveryValue) {
  // Scale 1 and no offset: the converted value is x itself in x and -y in y, so
  // each conversion must give what nearbyint gives for that value (to nearest,
  // halves to even), within the limits.
  SetViewport(0, 1, 0, 1);
  SetWorldWindow(0.0L, 1.0L, -1.0L, 0.0L);
  const auto library = [](long double v) {
    return std::fabs(v) < 2147483647.0L ? static_cast<int32_t>(std::nearbyint(v)) : 2147483647;
  };
  std::vector<long double> values = {0.0L,
                                     -0.0L,
                                     0.5L,
                                     -0.5L,
                                     1.5L,
                                     -1.5L,
                                     2.5L,
                                     -2.5L,
                                     0.49999999999999999995L,
                                     1e-4000L,
                                     -1e-4000L,
                                     2147483646.5L,
                                     2147483645.5L,
                                     -2147483646.5L,
                                     2147483646.9999999999L,
                                     -2147483646.9999999999L,
                                     std::numeric_limits<long double>::denorm_min(),
                                     std::numeric_limits<long double>::quiet_NaN(),
                                     std::numeric_limits<long double>::infinity()};
  // Every half and its two neighbours, the integers' neighbours, over the range.
  for (int64_t k = -4; k <= 4; ++k)
    for (long double base : {0.0L, 1.0L, 1000.0L, 65536.0L, 1.0e9L, 2147483000.0L, -1.0e9L}) {
      for (long double at : {base + k, base + k + 0.5L}) {
        values.push_back(at);
        values.push_back(std::nextafter(at, at + 1.0L));
        values.push_back(std::nextafter(at, at - 1.0L));
      }
    }
  // Many values across the screen's range and far beyond it.
  uint64_t state = 0x9e3779b97f4a7c15u;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    const long double unit = static_cast<long double>(next() >> 11) / 9007199254740992.0L;
    const int magnitude = static_cast<int>(next() % 34);  // 2^0 .. 2^33
    const long double v = (unit - 0.5L) * std::ldexp(2.0L, magnitude);
    values.push_back(v);
    // Halves exactly: an integer plus one half.
    values.push_back(std::floor(v) + 0.5L);
  }
  for (const long double v : values) {
    ASSERT_EQ(WorldToScreenX(v), library(v)) << static_cast<double>(v);
    ASSERT_EQ(WorldToScreenY(v), library(-v)) << static_cast<double>(v) << " (y)";
  }
}

TEST_F(PlotCanvas, WorldEdgesLandOnViewportEdges) {
  // The track diagram's viewport at 1920x1080: columns 50..1799, rows 100..910.
  const int M = KernGraf::GetMaxX(), N = KernGraf::GetMaxY();
  SetViewport(50, M - 120, 100, N - 170);
  SetWorldWindow(5.2L, 3.4L, 12.0L, 18.0L);  // x grows to the left
  EXPECT_EQ(WorldToScreenX(5.2L), 50);
  EXPECT_EQ(WorldToScreenX(3.4L), M - 120);
  EXPECT_EQ(WorldToScreenY(18.0L), 100);
  EXPECT_EQ(WorldToScreenY(12.0L), N - 170);
  // Mid value: 4.3 h lies half way, 1749 / 2 = 874.5 past column 50, halves to 924.
  EXPECT_EQ(WorldToScreenX(4.3L), 924);

  // Read back from the canvas: a line along world top lies on row 100.
  MoveTo(WorldToScreenX(5.2L), WorldToScreenY(18.0L));
  TCurves line;
  AddLineTo(line, WorldToScreenX(3.4L), WorldToScreenY(18.0L), KernGraf::Blue);
  DrawCurves(line);
  EXPECT_EQ(Mapping.CurrentX, M - 120);
  EXPECT_EQ(Mapping.CurrentY, 100);
  const std::vector<int> cols = ColumnsOf(100, KernGraf::Blue);
  ASSERT_FALSE(cols.empty());
  EXPECT_EQ(cols.front(), 50);
  EXPECT_TRUE(ColumnsOf(99, KernGraf::Blue).empty());
  EXPECT_TRUE(ColumnsOf(101, KernGraf::Blue).empty());
}

TEST_F(PlotCanvas, ViewportTakesEffectAtTheNextWorldWindow) {
  SetViewport(0, 100, 0, 100);
  SetWorldWindow(0.0L, 1.0L, 0.0L, 1.0L);
  SetViewport(10, 60, 20, 70);
  // Origin moved at once, scale still 100 px per unit.
  EXPECT_EQ(WorldToScreenX(0.5L), 60);
  EXPECT_EQ(WorldToScreenY(0.5L), 70);
  SetWorldWindow(0.0L, 1.0L, 0.0L, 1.0L);
  EXPECT_EQ(WorldToScreenX(0.5L), 35);
  EXPECT_EQ(WorldToScreenY(0.5L), 45);
}

// ---- Axes ---------------------------------------------------------------------

// The residual diagram's frame at 1920x1080: a square viewport of side 980 at
// columns 470..1400, rows 50..1030; world x -1..1 (465 px per unit), y -0.5..0.5
// (980 px per unit); the axes cross at column 935, row 540.
class ResidualFrame : public PlotCanvas {
 protected:
  void SetUp() override {
    PlotCanvas::SetUp();
    SetViewport(470, 1400, 50, 1030);
    SetWorldWindow(-1.0L, 1.0L, -0.5L, 0.5L);
  }
};

TEST_F(ResidualFrame, XAxisHas19TicksAndLabelsEverySecondOne) {
  KernGraf::SetTextJustify(2, 1);  // must come back unchanged
  DrawXAxis(QStringLiteral("dalpha in Grad"), KernGraf::Blue, KernGraf::Red, 0.0L, 0.0L, -1.0L,
            1.0L, 0.1L, 1.1L);
  EXPECT_EQ(KernGraf::Kernel.HorizJustify, 2);
  EXPECT_EQ(KernGraf::Kernel.VertJustify, 1);

  // Ticks hang from row 540 for 10 px (GetMaxX 1919 > 799): row 545 shows one
  // pixel per tick, at -0.9 .. 0.9; a tick at t lies at 935 + 465 t (the odd
  // tenths fall on half pixels, so allow the neighbour).
  const std::vector<int> ticks = ColumnsOf(545, KernGraf::Blue);
  ASSERT_EQ(ticks.size(), 19u);
  for (int k = -9; k <= 9; ++k) EXPECT_NEAR(ticks[k + 9], 935.0 + 46.5 * k, 0.5) << "tick " << k;
  EXPECT_EQ(RowsOf(ticks[0], KernGraf::Blue).size(), 10u) << "tick length";
  // The axis line itself, from column 470 to 1399 (end point left out).
  EXPECT_EQ(ColumnsOf(540, KernGraf::Blue).size(), 930u);

  // Labels at -0.8 .. 0.8 except 0 (the start value), centred on the tick and
  // hanging from row 540 + 10 + CharHeight; the title right-aligned at column
  // 1400, hanging from 540 + 20 + 2 CharHeight. Even tenths fall on whole pixels
  // (935 + 93 k).
  const int H = KernGraf::Kernel.CharHeight;
  std::vector<TextAt> texts;
  for (int k : {-4, -3, -2, -1, 1, 2, 3, 4})
    texts.push_back({935 + 93 * k, 550 + H, KernGraf::NumToText(0.2L * k, 1.1L), 1, 2});
  texts.push_back({1400, 560 + 2 * H, QStringLiteral("dalpha in Grad"), 2, 2});
  const QImage ref = ReferenceTexts(texts, KernGraf::Red);
  EXPECT_EQ(MaskOf(image_, KernGraf::Red), MaskOf(ref, KernGraf::Red));
  EXPECT_EQ(KernGraf::NumToText(-0.8L, 1.1L), QStringLiteral("-0.8")) << "label text form";
}

TEST_F(ResidualFrame, YAxisHas10TicksUpToTheTopEdge) {
  DrawYAxis(QStringLiteral("ddelta in Grad"), KernGraf::Blue, KernGraf::Red, 0.0L, 0.0L, -0.5L,
            0.5L, 0.1L, 1.1L);
  EXPECT_EQ(KernGraf::Kernel.HorizJustify, 0);
  EXPECT_EQ(KernGraf::Kernel.VertJustify, 0);

  // Ticks run left from column 935 for 10 px; column 925 holds one pixel per
  // tick, at -0.4 .. 0.5, row 540 - 98 k. The accumulated value just below 0.5
  // still passes the strict test, so the top row 50 carries a tick too.
  const std::vector<int> ticks = RowsOf(925, KernGraf::Blue);
  std::vector<int> expected;
  for (int k = 5; k >= -4; --k) expected.push_back(540 - 98 * k);
  EXPECT_EQ(ticks, expected);
  // Tick length: row 50 holds the top tick alone (the axis line leaves out its
  // end point there); row 932 holds a tick and the axis pixel next to it.
  EXPECT_EQ(ColumnsOf(50, KernGraf::Blue).size(), 10u) << "tick length";
  EXPECT_EQ(ColumnsOf(932, KernGraf::Blue).size(), 11u) << "tick and axis";

  // Labels at -0.4, -0.2, 0.2, 0.4, right-aligned at column 915 and centred on
  // the tick row; the title right-aligned one label width (1 + 1 + 2 characters)
  // and one tick left of the axis, hanging from row 50.
  std::vector<TextAt> texts;
  for (int k : {-4, -2, 2, 4})
    texts.push_back({915, 540 - 98 * k, KernGraf::NumToText(0.1L * k, 1.1L), 2, 1});
  texts.push_back(
      {925 - 4 * KernGraf::Kernel.CharWidth, 50, QStringLiteral("ddelta in Grad"), 2, 2});
  const QImage ref = ReferenceTexts(texts, KernGraf::Red);
  EXPECT_EQ(MaskOf(image_, KernGraf::Red), MaskOf(ref, KernGraf::Red));
}

TEST_F(PlotCanvas, AxisLinesThenTextsDrawWhatOneCallDraws) {
  // The diagrams draw the lines before their curves and the texts after them;
  // on an empty canvas the two calls leave exactly the picture of one.
  const auto draw = [](TAxisParts first, TAxisParts second, bool twice) {
    SetViewport(50, 1799, 100, 909);
    SetWorldWindow(12.4L, 11.2L, -3.0L, 4.0L);
    for (int k = 0; k < (twice ? 2 : 1); ++k) {
      const TAxisParts parts = k == 0 ? first : second;
      DrawXAxis(QStringLiteral("alpha in h"), KernGraf::Blue, KernGraf::Red, 11.2L, -3.0L, 12.4L,
                11.2L, 0.12L, 2.2L, parts);
      DrawYAxis(QStringLiteral("delta in Grad"), KernGraf::Blue, KernGraf::Red, 11.2L, -3.0L, -3.0L,
                4.0L, 0.7L, 2.2L, parts);
    }
  };
  draw(TAxisParts::All, TAxisParts::All, false);
  const QImage whole = image_.copy();
  image_.fill(Qt::white);
  draw(TAxisParts::Lines, TAxisParts::Texts, true);
  EXPECT_TRUE(image_ == whole);
  // Each part alone draws only its own colour.
  image_.fill(Qt::white);
  draw(TAxisParts::Lines, TAxisParts::Lines, false);
  EXPECT_TRUE(MaskOf(image_, KernGraf::Red) ==
              MaskOf(QImage(image_.size(), QImage::Format_RGB32), KernGraf::Red));
  EXPECT_EQ(MaskOf(image_, KernGraf::Blue), MaskOf(whole, KernGraf::Blue));
  image_.fill(Qt::white);
  draw(TAxisParts::Texts, TAxisParts::Texts, false);
  EXPECT_EQ(MaskOf(image_, KernGraf::Red), MaskOf(whole, KernGraf::Red));
  EXPECT_TRUE(ColumnsOf(909, KernGraf::Blue).empty());
}

TEST_F(PlotCanvas, YAxisTitleStepsLeftOfATopLabel) {
  // Ticks every 0.1 from 0 (labels at 0.2, 0.4, .. 1.0) on the track diagram's
  // plot of a 1920 x 1080 canvas. With the top at 1.02 the label "1.00" stands 16
  // pixels below the top edge, where the title hanging from that edge would
  // cover its first characters: the title moves left of it, one character apart.
  // With the top at 1.05 the label is 38 pixels down and the title keeps its
  // place.
  struct TCase {
    const char* Name;
    long double Top;
    bool Moves;
  };
  for (const TCase c : {TCase{"label next to the top", 1.02L, true},
                        TCase{"label clear of the title", 1.05L, false}}) {
    SCOPED_TRACE(c.Name);
    image_.fill(Qt::white);
    SetViewport(50, 1799, 100, 909);
    SetWorldWindow(12.4L, 11.2L, 0.0L, c.Top);
    DrawYAxis(QStringLiteral("delta in Grad"), KernGraf::Blue, KernGraf::Red, 11.2L, 0.0L, 0.0L,
              c.Top, 0.1L, 2.2L);
    const int col = WorldToScreenX(11.2L), L = TickLength();
    std::vector<TextAt> texts;
    long double t = 0.0L;
    QString topLabel;
    for (int n = 1; n <= 10; ++n) {
      t = 0.1L + t;  // accumulated as the axis accumulates it
      if (n % 2 == 0) {
        topLabel = KernGraf::NumToText(t, 2.2L);
        texts.push_back({col - 2 * L, WorldToScreenY(t), topLabel, 2, 1});
      }
    }
    const int usual = col - L - 6 * KernGraf::Kernel.CharWidth;
    const int moved = col - 2 * L - KernGraf::TextWidth(topLabel) - KernGraf::Kernel.CharWidth;
    texts.push_back(
        {c.Moves ? moved : usual, WorldToScreenY(c.Top), QStringLiteral("delta in Grad"), 2, 2});
    const QImage ref = ReferenceTexts(texts, KernGraf::Red);
    EXPECT_EQ(MaskOf(image_, KernGraf::Red), MaskOf(ref, KernGraf::Red));
  }
}

TEST_F(PlotCanvas, ReversedXAxisAndFormatZero) {
  // World x 10 at column 0 down to 0 at column 100: X(t) = 100 - 10 t. From 10
  // to 0 with step 1 and start 5, the start moves up to 9 (10 is not strictly
  // inside), then ticks 9 .. 1; labels at n = -4, -2, 2, 4: 9, 7, 3, 1.
  struct Case {
    const char* name;
    long double format;
    std::vector<long double> labelled;
  } cases[] = {
      {"format 2.0 labels every second tick", 2.0L, {9.0L, 7.0L, 3.0L, 1.0L}},
      {"format 0 draws no labels", 0.0L, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image_.fill(Qt::white);
    SetViewport(0, 100, 0, 100);
    SetWorldWindow(10.0L, 0.0L, 0.0L, 1.0L);
    DrawXAxis(QStringLiteral("t"), KernGraf::Blue, KernGraf::Red, 5.0L, 0.5L, 10.0L, 0.0L, 1.0L,
              c.format);
    std::vector<int> expectedTicks;
    for (int t = 9; t >= 1; --t) expectedTicks.push_back(100 - 10 * t);
    EXPECT_EQ(ColumnsOf(55, KernGraf::Blue), expectedTicks);  // axis on row 50

    const int H = KernGraf::Kernel.CharHeight;
    std::vector<TextAt> texts;
    for (long double t : c.labelled)
      texts.push_back(
          {static_cast<int>(100 - 10 * t), 60 + H, KernGraf::NumToText(t, c.format), 1, 2});
    texts.push_back({100, 70 + 2 * H, QStringLiteral("t"), 2, 2});  // title at x-to end
    const QImage ref = ReferenceTexts(texts, KernGraf::Red);
    EXPECT_EQ(MaskOf(image_, KernGraf::Red), MaskOf(ref, KernGraf::Red));
  }
}

TEST_F(PlotCanvas, TickLengthFollowsCanvasWidth) {
  struct Case {
    const char* name;
    int width;
    int32_t length;
  } cases[] = {
      {"GetMaxX 799: short ticks", 800, 5},
      {"GetMaxX 800: long ticks", 801, 10},
      {"GetMaxX 1919: long ticks", 1920, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attach(c.width, 200);
    EXPECT_EQ(TickLength(), c.length);
    SetViewport(100, 700, 20, 180);
    SetWorldWindow(0.0L, 1.0L, 0.0L, 1.0L);
    DrawXAxis(QString(), KernGraf::Blue, KernGraf::Red, 0.5L, 0.5L, 0.0L, 1.0L, 0.25L, 0.0L);
    // Tick at 0.5: column 400, hanging from the axis row 100.
    EXPECT_EQ(RowsOf(400, KernGraf::Blue).size(), static_cast<size_t>(c.length));
    DrawYAxis(QString(), KernGraf::Blue, KernGraf::Red, 0.5L, 0.5L, 0.0L, 1.0L, 0.25L, 0.0L);
    // Tick at 0.75: row 60, left of the axis column 400, which adds one pixel.
    EXPECT_EQ(ColumnsOf(60, KernGraf::Blue).size(), static_cast<size_t>(c.length) + 1);
  }
}

TEST_F(PlotCanvas, StepThatCannotAdvanceStillReturns) {
  // A zero, negative or NaN step, or one below the resolution of the tick value,
  // would keep the tick loops going for ever; the axis line is still drawn.
  SetViewport(0, 100, 0, 100);
  SetWorldWindow(0.0L, 1.0L, 0.0L, 1.0L);
  for (long double step : {0.0L, -0.1L, static_cast<long double>(NAN), 1.0e-30L}) {
    image_.fill(Qt::white);
    DrawXAxis(QStringLiteral("x"), KernGraf::Blue, KernGraf::Red, 0.5L, 0.5L, 0.0L, 1.0L, step,
              1.1L);
    EXPECT_EQ(ColumnsOf(50, KernGraf::Blue).size(), 100u) << "axis line, step " << double(step);
    image_.fill(Qt::white);
    DrawYAxis(QStringLiteral("y"), KernGraf::Blue, KernGraf::Red, 0.5L, 0.5L, 0.0L, 1.0L, step,
              1.1L);
    EXPECT_EQ(RowsOf(50, KernGraf::Blue).size(), 100u) << "axis line, step " << double(step);
  }
}

}  // namespace

// ---- Curves and the places of texts ---------------------------------------------

namespace {

TEST(Meets, LinesWithinHalfTheirWidthAndAPixelAndAHalfBlocksWithinAPixel) {
  // A box of columns 100..139 and rows 50..64; a line 3 pixels wide inks 1.5
  // pixels on each side of its centre line (through pixel centres), and at least
  // one clear pixel must stay between ink and box.
  const QRect box(100, 50, 40, 15);
  struct TCase {
    const char* Name;
    TMark Mark;
    bool Meets;
  };
  const TCase cases[] = {
      {"line through the box", {false, 90, 57, 150, 57, 3, 0}, true},
      {"line inking rows 46..48 above the top", {false, 90, 47, 150, 47, 3, 0}, false},
      {"line inking rows 47..49 above the top", {false, 90, 48, 150, 48, 3, 0}, true},
      {"line ending with ink up to column 98", {false, 20, 57, 97, 57, 3, 0}, false},
      {"line ending with ink up to column 99", {false, 20, 57, 98, 57, 3, 0}, true},
      {"line past a corner, diagonal", {false, 90, 40, 99, 49, 3, 0}, true},
      {"thin line in the row below the bottom", {false, 90, 65, 150, 65, 1, 0}, true},
      {"thin line two rows below the bottom", {false, 90, 66, 150, 66, 1, 0}, false},
      {"block touching the right edge", {true, 140, 55, 145, 60, 1, 0}, true},
      {"block one column right of the box", {true, 141, 55, 146, 60, 1, 0}, false},
      {"block inside", {true, 110, 55, 113, 58, 1, 0}, true},
      {"line from inside the box far out", {false, 120, 57, 900, 700, 3, 0}, true},
      {"line from far out ending inside", {false, -900, -700, 139, 64, 5, 0}, true},
      {"dot of one pixel inside", {false, 110, 55, 110, 55, 1, 0}, true},
      {"dot of one pixel a pixel left of the box", {false, 99, 57, 99, 57, 1, 0}, true},
      {"dot of one pixel with one clear pixel", {false, 98, 57, 98, 57, 1, 0}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ScanMeets({c.Mark}, box), c.Meets);
  }
  EXPECT_FALSE(ScanMeets({}, box));
  // The same answers through the cells.
  for (const TCase& c : cases) EXPECT_EQ(Meets(Occupancy({c.Mark}), box), c.Meets) << c.Name;
}

// A path (a curve's centre line before its marks exist) meets a text whose box,
// grown by the margin on every side (right and bottom edges exclusive), one of
// its pieces crosses or touches; marks do not count.
TEST(PathMeetsTexts, APieceWithinTheMarginOfATextsBox) {
  // Columns 100..139 and rows 50..64: grown by 4, x 96..144, y 46..69.
  const TOccupancy occupancy =
      Occupancy({{true, 0, 0, 2000, 2000, 1, 0}}, {QRect(100, 50, 40, 15)});
  struct TCase {
    const char* Name;
    std::vector<TPathPoint> Path;
    bool Meets;
  };
  const TCase cases[] = {
      {"no path", {}, false},
      {"a piece across the box", {{50.0L, 57.0L}, {200.0L, 57.0L}}, true},
      {"a piece 4 pixels above the top", {{50.0L, 46.0L}, {200.0L, 46.0L}}, true},
      {"a piece a hair further above", {{50.0L, 45.99L}, {200.0L, 45.99L}}, false},
      {"a piece 4 pixels past the right edge", {{144.0L, 0.0L}, {144.0L, 100.0L}}, true},
      {"a piece a hair further right", {{144.01L, 0.0L}, {144.01L, 100.0L}}, false},
      {"a single point inside", {{120.0L, 57.0L}}, true},
      {"the corner cut by a diagonal", {{90.0L, 52.0L}, {102.0L, 40.0L}}, true},
      {"a diagonal past the grown corner", {{80.0L, 50.0L}, {100.0L, 30.0L}}, false},
      {"the last piece ends in it", {{0.0L, 0.0L}, {10.0L, 10.0L}, {110.0L, 60.0L}}, true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(PathMeetsTexts(occupancy, c.Path, 4.0L), c.Meets) << c.Name;
  EXPECT_FALSE(PathMeetsTexts(Occupancy({}), {{120.0L, 57.0L}}, 4.0L)) << "no texts";
}

// The clear pixel against the ink as drawn: a line of any slope and width, drawn
// by the kernel, and every small box near it whose grown-by-one-pixel outline
// holds an ink pixel (no clear pixel between ink and box) must meet the line. Lines
// that are not axis-parallel ink pixels up to half a pixel off their centre line,
// so a clearance of less than a pixel from the centre line's reach misses them.
TEST_F(PlotCanvas, EveryBoxWithoutAClearPixelToTheDrawnInkMeetsTheLine) {
  constexpr int Side = 160;
  Attach(Side, Side);
  std::mt19937 random(20270104u);
  const auto uniform = [&random](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(random);
  };
  int64_t touching = 0;
  for (const int32_t width : {1, 2, 3, 4, 5}) {
    Uhr::SetPenWidth(width);
    for (int32_t n = 0; n < 24; ++n) {
      const TMark mark{
          false, uniform(40, 120), uniform(40, 120), uniform(40, 120), uniform(40, 120),
          width, KernGraf::Black};
      image_.fill(Qt::white);
      DrawCurves({mark});
      // Ink pixels counted over the rectangle [0, x) x [0, y).
      std::vector<int32_t> sum((Side + 1) * (Side + 1), 0);
      for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
          sum[(y + 1) * (Side + 1) + x + 1] =
              sum[y * (Side + 1) + x + 1] + sum[(y + 1) * (Side + 1) + x] -
              sum[y * (Side + 1) + x] + (image_.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0);
      const auto inkIn = [&sum](int l, int t, int r, int b) {  // columns l..r, rows t..b
        l = std::max(l, 0), t = std::max(t, 0), r = std::min(r, Side - 1),
        b = std::min(b, Side - 1);
        if (l > r || t > b) return 0;
        return sum[(b + 1) * (Side + 1) + r + 1] - sum[t * (Side + 1) + r + 1] -
               sum[(b + 1) * (Side + 1) + l] + sum[t * (Side + 1) + l];
      };
      for (const QSize size : {QSize(1, 1), QSize(4, 2), QSize(12, 5)})
        for (int y = 20; y < Side - 20; ++y)
          for (int x = 20; x < Side - 20; ++x) {
            const QRect box(QPoint(x, y), size);
            if (inkIn(box.left() - 1, box.top() - 1, box.right() + 1, box.bottom() + 1) == 0)
              continue;
            if (inkIn(box.left(), box.top(), box.right(), box.bottom()) == 0) ++touching;
            ASSERT_TRUE(ScanMeets({mark}, box))
                << "width " << width << ", line " << mark.X1 << "," << mark.Y1 << " to " << mark.X2
                << "," << mark.Y2 << ", box " << x << "," << y << " " << size.width() << "x"
                << size.height();
          }
    }
  }
  // Boxes beside the ink, not on it, are what the clear pixel is about.
  EXPECT_GT(touching, 10000);
}

// The occupancy's cells of the marks must answer every box as the scan over all
// marks does: the scan is the rule, the cells only skip marks that cannot meet the
// box (also when a hinted mark is tried first).
TEST_F(PlotCanvas, OccupancyAnswersAsTheScanOverAllMarks) {
  std::mt19937 random(20261226u);
  const auto uniform = [&random](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(random);
  };
  // Coordinates near cell edges (multiples of 16 and a few pixels either side),
  // anywhere on and around the canvas, or at the ends of the pixel range.
  const auto coordinate = [&](int32_t size) {
    switch (uniform(0, 9)) {
      case 0:
        return uniform(0, 1) == 0 ? 2147483647 : -2147483647;
      case 1:
        return uniform(-5000, size + 5000);
      case 2:
      case 3:
      case 4:
        return 16 * uniform(-20, size / 16 + 20) + uniform(-3, 3);
      default:
        return uniform(-40, size + 40);
    }
  };
  const auto randomMark = [&] {
    TMark mark;
    mark.Block = uniform(0, 3) == 0;
    mark.X1 = coordinate(1920);
    mark.Y1 = coordinate(1080);
    const bool shortMark = uniform(0, 3) != 0;
    // A short mark runs up to 40 pixels from its start, kept within 32 bits (the
    // sum is taken in 64 bits: a start at the end of the range must not overflow).
    const auto near = [&](int32_t from) {
      const int64_t to = int64_t{from} + uniform(-40, 40);
      return static_cast<int32_t>(std::clamp<int64_t>(to, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    };
    mark.X2 = shortMark ? near(mark.X1) : coordinate(1920);
    mark.Y2 = shortMark ? near(mark.Y1) : coordinate(1080);
    mark.Width = mark.Block ? 1 : uniform(0, 9);
    return mark;
  };
  int64_t met = 0, missed = 0;
  for (int32_t set = 0; set < 200; ++set) {
    TCurves curves;
    const int32_t count = uniform(0, 3) == 0 ? uniform(0, 3) : uniform(10, 300);
    for (int32_t i = 0; i < count; ++i) curves.push_back(randomMark());
    const TOccupancy occupancy = Occupancy(curves);
    for (int32_t query = 0; query < 500; ++query) {
      const QRect box(coordinate(1920) % 100000, coordinate(1080) % 100000, uniform(0, 90),
                      uniform(0, 40));
      const bool scan = ScanMeets(curves, box);
      ASSERT_EQ(Meets(occupancy, box), scan)
          << "set " << set << " box " << box.x() << "," << box.y() << " " << box.width() << "x"
          << box.height();
      // With a hint, any mark or none, the same answer; a box met leaves in the hint
      // a mark that meets it.
      int32_t hint = uniform(-1, count - 1);
      ASSERT_EQ(Meets(occupancy, box, TMeet::Marks, &hint), scan) << "with a hint, set " << set;
      if (scan) {
        ASSERT_GE(hint, 0);
        EXPECT_TRUE(ScanMeets({curves[static_cast<std::size_t>(hint)]}, box));
      }
      ++(scan ? met : missed);
    }
  }
  // Both answers must have come up often for the comparison to mean anything.
  EXPECT_GT(met, 10000);
  EXPECT_GT(missed, 10000);
}

// Every small box in the neighbourhood of one mark at a cell edge: where the ink's
// reach ends, the cells and the scan agree pixel by pixel.
TEST_F(PlotCanvas, OccupancyAgreesAtTheEdgesOfThickLinesAndBlocks) {
  std::vector<TMark> marks;
  for (int32_t width = 1; width <= 7; ++width)
    for (const int32_t x : {15, 16, 17, 31, 32})
      for (const int32_t y : {15, 16, 47, 48}) {
        marks.push_back({false, x, y, x, y, width, 0});                      // a dot
        marks.push_back({false, x, y, x + 17, y, width, 0});                 // across
        marks.push_back({false, x, y, x, y + 33, width, 0});                 // down
        marks.push_back({false, x, y, x + 19, y - 13, width, 0});            // slanting
        if (width == 1) marks.push_back({true, x, y, x + 16, y + 1, 1, 0});  // blocks
        if (width == 2) marks.push_back({true, x, y, x + 1, y + 16, 1, 0});
        if (width == 3) marks.push_back({true, x, y, x, y, 1, 0});  // empty
      }
  for (const TMark& mark : marks) {
    const TCurves curves{mark};
    const TOccupancy occupancy = Occupancy(curves);
    for (int32_t h = 1; h <= 3; h += 2)
      for (int32_t w = 1; w <= 3; w += 2)
        for (int32_t top = std::min(mark.Y1, mark.Y2) - 10; top <= std::max(mark.Y1, mark.Y2) + 8;
             ++top)
          for (int32_t left = std::min(mark.X1, mark.X2) - 10;
               left <= std::max(mark.X1, mark.X2) + 8; ++left) {
            const QRect box(left, top, w, h);
            ASSERT_EQ(Meets(occupancy, box), ScanMeets(curves, box))
                << (mark.Block ? "block " : "line ") << mark.X1 << "," << mark.Y1 << " " << mark.X2
                << "," << mark.Y2 << " width " << mark.Width << " box " << left << "," << top << " "
                << w << "x" << h;
          }
  }
}

// Point labels placed through the occupancy's cells land where they land by the scan
// over all marks.
TEST_F(PlotCanvas, PointLabelsThroughTheCellsLandAsByTheScan) {
  std::mt19937 random(7u);
  const auto uniform = [&random](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(random);
  };
  TCurves curves;
  for (int32_t i = 0; i < 400; ++i) {
    const int32_t x = uniform(0, 1919), y = uniform(0, 1079);
    curves.push_back(
        {uniform(0, 4) == 0, x, y, x + uniform(-60, 60), y + uniform(-60, 60), uniform(1, 5), 0});
  }
  TOccupancy plain = ScanOnly(curves), gridded = Occupancy(curves);
  int32_t placed = 0;
  for (int32_t i = 0; i < 300; ++i) {
    const int32_t x = uniform(0, 1919), y = uniform(0, 1079);
    const QString label = QString::number(uniform(0, 99999));
    const QRect a = PlacePointLabel(x, y, 3, 60, label, KernGraf::Black, plain);
    const QRect b = PlacePointLabel(x, y, 3, 60, label, KernGraf::Black, gridded);
    ASSERT_EQ(a, b) << i;
    if (!a.isEmpty()) ++placed;
  }
  EXPECT_EQ(plain.Texts, gridded.Texts);
  EXPECT_GT(placed, 50);
}

}  // namespace

TEST_F(PlotCanvas, CurvesAsMarksDrawWhatTheCallsDraw) {
  // Marks built with AddLineTo and AddBlock, drawn by DrawCurves, give the pixels
  // of the kernel's Line and PutBlock called one by one.
  Uhr::SetPenWidth(3);
  const auto direct = [] {
    KernGraf::Line(100, 100, 300, 180, KernGraf::Blue);
    KernGraf::Line(300, 180, 420, 120, KernGraf::Red);
    KernGraf::PutBlock(418, 118, 5, 5, KernGraf::Red);
    KernGraf::Line(500, 300, 520, 330, KernGraf::Red);
  };
  direct();
  const QImage want = image_.copy();
  image_.fill(Qt::white);
  TCurves curves;
  MoveTo(100, 100);
  AddLineTo(curves, 300, 180, KernGraf::Blue);
  AddLineTo(curves, 420, 120, KernGraf::Red);
  AddBlock(curves, 418, 118, 5, 5, KernGraf::Red);
  MoveTo(500, 300);
  AddLineTo(curves, 520, 330, KernGraf::Red);
  ASSERT_EQ(curves.size(), 4u);
  EXPECT_EQ(curves[0].Width, 3);
  EXPECT_EQ(Mapping.CurrentX, 520);
  EXPECT_EQ(Mapping.CurrentY, 330);
  DrawCurves(curves);
  EXPECT_TRUE(image_ == want);
}

TEST_F(PlotCanvas, LabelsMeetingACurveMoveOutOnTheirOwnSideAndAreNeverLeftOut) {
  // The residual diagram's axes on a 1920 x 1080 canvas (square 520..1400, rows
  // 50..1030). A horizontal curve just below the x axis covers the usual places
  // of the labels left of the centre: they move further down, beside their ticks,
  // never above the axis, where they would read as y labels; a curve across both
  // sides of the y axis at its label 0.2 moves that label beside its tick, left of
  // the axis still; a curve over the y title's usual place moves it.
  SetViewport(520, 1400, 50, 1030);
  SetWorldWindow(-1.0L, 1.0L, -0.5L, 0.5L);
  const int32_t L = TickLength();
  const int32_t h = KernGraf::Kernel.CharHeight;
  const int32_t row = WorldToScreenY(0.0L), col = WorldToScreenX(0.0L);
  TCurves curves;
  MoveTo(WorldToScreenX(-0.95L), row + L + h + h / 2);
  AddLineTo(curves, col - 30, row + L + h + h / 2, KernGraf::Red);  // under the left labels
  const int32_t row02 = WorldToScreenY(0.2L);
  MoveTo(col - 120, row02);
  AddLineTo(curves, col + 120, row02, KernGraf::Red);  // through 0.2 on both sides
  const int32_t titleTop = WorldToScreenY(0.5L);
  MoveTo(col - 200, titleTop + h / 2);
  AddLineTo(curves, col - 40, titleTop + h / 2, KernGraf::Red);  // through the y title
  TOccupancy occupancy = Occupancy(curves);
  const std::vector<QRect>& taken = occupancy.Texts;
  TAxisText text;
  text.Occupancy = &occupancy;
  DrawXAxis(QStringLiteral("dalpha in Grad"), KernGraf::Black, KernGraf::Black, 0.0L, 0.0L, -1.0L,
            1.0L, 0.1L, 1.1L, TAxisParts::Texts, text);
  DrawYAxis(QStringLiteral("ddelta in Grad"), KernGraf::Black, KernGraf::Black, 0.0L, 0.0L, -0.5L,
            0.5L, 0.1L, 1.1L, TAxisParts::Texts, text);
  // Every box drawn is noted, none meets a curve, none meets another.
  ASSERT_FALSE(taken.empty());
  for (size_t i = 0; i < taken.size(); ++i) {
    EXPECT_FALSE(ScanMeets(curves, taken[i])) << i;
    for (size_t k = i + 1; k < taken.size(); ++k)
      EXPECT_FALSE(taken[i].intersects(taken[k])) << i << " " << k;
  }
  const auto at = [&](int x, int y, const QString& s) {
    return std::any_of(taken.cbegin(), taken.cend(), [&](const QRect& b) {
      return b.left() == x && b.top() == y && b.width() == KernGraf::TextWidth(s);
    });
  };
  // "-0.8" .. "-0.2" below the axis, beyond the curve, centred on their ticks;
  // "0.2" .. "0.8" below it as usual.
  for (long double v : {-0.8L, -0.6L, -0.4L, -0.2L}) {
    const QString s = KernGraf::NumToText(v, 1.1L);
    const int x = WorldToScreenX(v) - KernGraf::TextWidth(s) / 2;
    EXPECT_FALSE(at(x, row + L + h, s)) << s.toStdString();
    bool below = false;
    for (int k = 1; k <= 6; ++k) below = below || at(x, row + L + h + k * (h / 2), s);
    EXPECT_TRUE(below) << s.toStdString();
  }
  for (long double v : {0.2L, 0.4L, 0.6L, 0.8L}) {
    const QString s = KernGraf::NumToText(v, 1.1L);
    EXPECT_TRUE(at(WorldToScreenX(v) - KernGraf::TextWidth(s) / 2, row + L + h, s))
        << s.toStdString();
  }
  // The y label 0.2 left of the axis, nearer its own tick than the next ones;
  // -0.2 at its usual place.
  const QString label02 = KernGraf::NumToText(0.2L, 1.1L);
  const int spacing = WorldToScreenY(0.0L) - row02;
  bool beside = false;
  for (const QRect& b : taken)
    beside = beside || (b.width() == KernGraf::TextWidth(label02) && b.right() < col &&
                        std::abs(b.center().y() - row02) < spacing / 2);
  EXPECT_TRUE(beside);
  EXPECT_FALSE(at(col + 2 * L, row02 - h / 2, label02)) << "on the other side";
  const QString labelMinus02 = KernGraf::NumToText(-0.2L, 1.1L);
  EXPECT_TRUE(at(col - 2 * L - KernGraf::TextWidth(labelMinus02), WorldToScreenY(-0.2L) - h / 2,
                 labelMinus02));
  // 8 x labels, the 4 y labels, both titles: none left out.
  EXPECT_EQ(taken.size(), 8u + 4u + 2u);
  // The y title not at its usual place (right-aligned one label and one tick
  // left of the axis, hanging from the top).
  const QString yTitle = QStringLiteral("ddelta in Grad");
  const int titleRight = col - L - 4 * KernGraf::Kernel.CharWidth;
  EXPECT_FALSE(at(titleRight - KernGraf::TextWidth(yTitle), titleTop, yTitle));
}

TEST_F(PlotCanvas, LabelsReadModuloAWholeTurn) {
  // A right-ascension axis from 25.2 h down to 23.4 h (across 0 h): labels every
  // 0.36 h from 23.4 read 24.12 as 0.12 and so on; 23.76 stays 23.76.
  SetViewport(50, 1799, 100, 909);
  SetWorldWindow(25.2L, 23.4L, 0.0L, 10.0L);
  TOccupancy occupancy;
  TAxisText text;
  text.Modulus = 24.0L;
  text.Occupancy = &occupancy;
  DrawXAxis(QStringLiteral("alpha in h"), KernGraf::Black, KernGraf::Black, 23.4L, 0.0L, 25.2L,
            23.4L, 0.18L, 2.2L, TAxisParts::Texts, text);
  const int32_t L = TickLength();
  std::vector<TextAt> want;
  for (const auto& [value, label] : std::vector<std::pair<long double, const char*>>{
           {23.76L, " 23.76"}, {24.12L, "  0.12"}, {24.48L, "  0.48"}, {24.84L, "  0.84"}})
    want.push_back({WorldToScreenX(value), WorldToScreenY(0.0L) + L + KernGraf::Kernel.CharHeight,
                    QString::fromLatin1(label), 1, 2});
  want.push_back({WorldToScreenX(23.4L),
                  WorldToScreenY(0.0L) + 2 * L + 2 * KernGraf::Kernel.CharHeight,
                  QStringLiteral("alpha in h"), 2, 2});
  EXPECT_EQ(MaskOf(image_, KernGraf::Black),
            MaskOf(ReferenceTexts(want, KernGraf::Black), KernGraf::Black));
  // The tick at the turn (0.3 added up from 23.4) reads 0.00, not 24.00.
  image_.fill(Qt::white);
  SetWorldWindow(24.6L, 23.4L, 0.0L, 10.0L);
  DrawXAxis(QString(), KernGraf::Black, KernGraf::Black, 23.4L, 0.0L, 24.6L, 23.4L, 0.3L, 2.2L,
            TAxisParts::Texts, text);
  // The tick's value as the axis builds it, by repeated steps from the start.
  const long double tick = (23.4L + 0.3L) + 0.3L;
  ASSERT_NEAR(static_cast<double>(tick), 24.0, 1e-12);
  // (The accumulated tick two steps further lies a hair inside the left end and
  // reads 0.60.)
  const long double further = (tick + 0.3L) + 0.3L;
  const std::vector<TextAt> zero = {
      {WorldToScreenX(tick), WorldToScreenY(0.0L) + L + KernGraf::Kernel.CharHeight,
       QStringLiteral("  0.00"), 1, 2},
      {WorldToScreenX(further), WorldToScreenY(0.0L) + L + KernGraf::Kernel.CharHeight,
       QStringLiteral("  0.60"), 1, 2}};
  EXPECT_EQ(MaskOf(image_, KernGraf::Black),
            MaskOf(ReferenceTexts(zero, KernGraf::Black), KernGraf::Black));
}

TEST_F(PlotCanvas, APeriodOfWorldXMapsWholeTurnsOntoTheWindow) {
  // A window from 25.2 h (left) to 23.4 h (right): with a period of 24, 0.3 h
  // lands where 24.3 h does and 23.5 h stays; -0.1 h lands on 23.9 h. The next
  // world window forgets the period.
  SetViewport(50, 1799, 100, 909);
  SetWorldWindow(25.2L, 23.4L, 0.0L, 10.0L);
  const int32_t at243 = WorldToScreenX(24.3L);
  EXPECT_NE(WorldToScreenX(0.3L), at243);
  SetWorldPeriodX(24.0L);
  EXPECT_EQ(WorldToScreenX(0.3L), at243);
  EXPECT_EQ(WorldToScreenX(24.3L), at243);
  EXPECT_EQ(WorldToScreenX(48.3L), at243);
  EXPECT_EQ(WorldToScreenX(-0.1L), WorldToScreenX(23.9L));
  EXPECT_EQ(WorldToScreenX(23.5L), 50 + static_cast<int32_t>(std::nearbyint(
                                            (25.2L - 23.5L) * (1749.0L / (23.4L - 25.2L)) * -1)));
  SetWorldWindow(25.2L, 23.4L, 0.0L, 10.0L);
  EXPECT_NE(WorldToScreenX(0.3L), at243);
}

TEST_F(PlotCanvas, LabelsSideBySideStandHalfACharacterApart) {
  // Labels "-0.8", "-0.6", ... of four characters (32 pixels) every 32 pixels
  // touch and read as one: every fourth tick is labelled instead. At 40 pixels
  // (8 apart) every second one stays.
  struct TCase {
    int32_t Right;  // viewport right for ticks every (Right - 100) / 20 pixels
    int32_t Stride;
  };
  for (const TCase& c : {TCase{100 + 320, 4}, TCase{100 + 400, 2}}) {
    image_.fill(Qt::white);
    SetViewport(100, c.Right, 100, 500);
    SetWorldWindow(-1.0L, 1.0L, -0.5L, 0.5L);
    TOccupancy occupancy;
    TAxisText text;
    text.Occupancy = &occupancy;
    DrawXAxis(QString(), KernGraf::Black, KernGraf::Black, 0.0L, 0.0L, -1.0L, 1.0L, 0.1L, 1.1L,
              TAxisParts::Texts, text);
    EXPECT_EQ(occupancy.Texts.size(), c.Stride == 2 ? 8u : 4u) << c.Right;
  }
}
