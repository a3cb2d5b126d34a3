// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing kernel: number formatting and conversion, palette, pixels, lines,
// bars, justified text, the text cursor, fonts, the key queue and the repaint
// hook, on a canvas without any window.
#include "kerngraf.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QStaticText>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace KernGraf;

namespace {

constexpr QRgb WhitePixel = 0xffffffffu;

// A 640 x 480 canvas attached to the kernel, "Courier" 10 pt, the full palette.
class KernelCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    StartModule(QStringLiteral("/opt/mp/moonparallax"));
    Image = QImage(640, 480, QImage::Format_RGB32);
    Image.fill(WhitePixel);
    AttachCanvas(&Image);
    SetFont(QStringLiteral("Courier"), 10, 0);
    InitPalette();
    ClearDevice();
  }
  void TearDown() override {
    KernGraf::Kernel.CanvasChanged = nullptr;
    AttachCanvas(nullptr);
  }

  // Smallest rectangle holding every pixel that differs from colour.
  QRect BoundsNot(QRgb colour) const {
    QRect bounds;
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x)
        if (Image.pixel(x, y) != colour) bounds |= QRect(x, y, 1, 1);
    return bounds;
  }
  int Count(QRgb colour, const QRect& area) const {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += Image.pixel(x, y) == colour;
    return n;
  }

  QImage Image;
};

// ---- Numbers ----------------------------------------------------------------

TEST(NumToText, FormatsByWidthAndDecimals) {
  struct Case {
    const char* name;
    long double value, format;
    const char* expected;
  };
  const Case cases[] = {
      // Worked examples of the kernel's formatting rule.
      {"integer padded to two", 5.0L, 2.0L, " 5"},
      {"four-digit year fills its field", 2015.0L, 4.0L, "2015"},
      {"two decimals in 1+2+2 characters", 7.25L, 1.2L, " 7.25"},
      {"clock time 2.2 in six characters", 9.3L, 2.2L, "  9.30"},
      {"field grows for a longer number", 123.0L, 2.0L, "123"},
      {"one decimal rounds 0.26 up", 0.26L, 1.1L, " 0.3"},
      {"fixed point never cut", 12345.678L, 1.2L, "12345.68"},
      // Rounding of the integer form: halves go to the even neighbour.
      {"half rounds down to even", 2.5L, 1.0L, "2"},
      {"half rounds up to even", 3.5L, 1.0L, "4"},
      {"negative half to even", -2.5L, 3.0L, " -2"},
      {"small negative gives plain zero", -0.4L, 2.0L, " 0"},
      {"no field for width zero", 42.0L, 0.0L, "42"},
      {"negative fixed point in 2+1+2", -0.125L, 2.1L, " -0.1"},
      // A value that rounds to zero shows no minus, in any format.
      {"tick a hair below zero, 2.2", -1.0e-17L, 2.2L, "  0.00"},
      {"tick a hair below zero, 1.1", -2.0e-18L, 1.1L, " 0.0"},
      {"negative value rounding to zero", -0.004L, 1.2L, " 0.00"},
      {"negative zero, fixed point", -0.0L, 2.1L, "  0.0"},
      {"negative zero, integer", -0.0L, 2.0L, " 0"},
      {"negative zero, many decimals", -1.0e-30L, 0.9L, "0.000000000"},
      {"small negative keeps its sign", -0.006L, 1.2L, "-0.01"},
      {"negative with zero digits before a one", -0.001L, 1.3L, "-0.001"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumToText(c.value, c.format).toStdString(), c.expected) << c.name;
}

struct TIntCase {
  const char* name;
  const char* text;
  int32_t value;     // when errorPos is 0
  int32_t errorPos;  // 1-based position of the first character that does not fit
};

TEST(TextToInt, DecimalHexAndErrorPositions) {
  const TIntCase cases[] = {
      {"leading blanks skipped", "  42", 42, 0},
      {"trailing blank fails at it", "42 ", 0, 3},
      {"empty text fails at 1", "", 0, 1},
      {"only blanks fail after them", "   ", 0, 4},
      {"lone sign fails after it", "-", 0, 2},
      {"plus sign", "+7", 7, 0},
      {"leading zeros", "00012", 12, 0},
      {"letter inside", "12a4", 0, 3},
      {"decimal point is no integer", "1.5", 0, 2},
      {"largest value", "2147483647", 2147483647, 0},
      {"one above the largest fails at its last digit", "2147483648", 0, 10},
      {"smallest value", "-2147483648", INT32_MIN, 0},
      {"one below the smallest", "-2147483649", 0, 11},
      {"far too long", "99999999999999", 0, 10},
      {"dollar hex", "$1F", 31, 0},
      {"x hex lower digits", "x1f", 31, 0},
      {"X hex", "X7fffffff", 2147483647, 0},
      {"0x hex", "0x10", 16, 0},
      {"0X hex", "0XfF", 255, 0},
      {"hex is the 32-bit pattern", "$FFFFFFFF", -1, 0},
      {"hex sign bit", "$80000000", INT32_MIN, 0},
      {"negative hex", "-$10", -16, 0},
      {"leading zeros are not significant", "$0000000012345678", 0x12345678, 0},
      {"ninth significant digit fails", "$123456789", 0, 10},
      {"bad hex digit", "$1G", 0, 3},
      {"prefix without digits", "$", 0, 2},
      {"0x without digits", "0x", 0, 3},
      {"blank after prefix", "$ 1", 0, 2},
      {"decimal zero", "0", 0, 0},
  };
  for (const TIntCase& c : cases) {
    int32_t value = -12345, errorPos = -1;
    TextToInt(QString::fromUtf8(c.text), value, errorPos);
    EXPECT_EQ(errorPos, c.errorPos) << c.name;
    if (c.errorPos == 0) {
      EXPECT_EQ(value, c.value) << c.name;
    }
  }
}

TEST(TextToInt, NonAsciiDigitsAreNoDigits) {
  int32_t value = 0, errorPos = 0;
  // Arabic-Indic digit one (U+0661) is a digit to Unicode, not to us.
  TextToInt(QString::fromUtf8("1\u0661"), value, errorPos);
  EXPECT_EQ(errorPos, 2);
}

TEST(TextToReal, AcceptedFormsAndErrorPositions) {
  struct Case {
    const char* name;
    const char* text;
    long double value;  // compiler's own conversion of the same digits
    int32_t errorPos;
  };
  const Case cases[] = {
      {"exponent", "1.5e2", 150.0L, 0},
      {"comma fails at it", "1,5", 0, 2},
      {"empty", "", 0, 1},
      {"blanks and sign", "  -0.25", -0.25L, 0},
      {"plus sign and capital E", "+2.5E-3", 2.5e-3L, 0},
      {"no fraction digits", "5.", 5.0L, 0},
      {"no integer digits", ".5", 0.5L, 0},
      {"lone point", ".", 0, 2},
      {"exponent without digits", "1e", 0, 3},
      {"exponent sign without digits", "1e+", 0, 4},
      {"exponent alone", "e5", 0, 1},
      {"trailing blank", "1.5 ", 0, 4},
      {"second point", "1.2.3", 0, 4},
      {"lone sign", "+", 0, 2},
      {"hex is no real", "$10", 0, 1},
      {"overflow is an error at the exponent", "1e5000", 0, 2},
      {"underflow gives zero", "1e-5000", 0.0L, 0},
      // Exactness: the value must be the correctly rounded 64-bit-mantissa value.
      {"one tenth", "0.1", 0.1L, 0},
      {"pi to 36 digits", "3.14159265358979323846264338327950288",
       3.14159265358979323846264338327950288L, 0},
      {"largest double", "1.7976931348623157e308", 1.7976931348623157e308L, 0},
      {"beyond double range", "1.0e1000", 1.0e1000L, 0},
      {"latitude with many digits", "50.12345678901234567", 50.12345678901234567L, 0},
  };
  for (const Case& c : cases) {
    long double value = -1.0L;
    int32_t errorPos = -1;
    TextToReal(QString::fromUtf8(c.text), value, errorPos);
    EXPECT_EQ(errorPos, c.errorPos) << c.name;
    if (c.errorPos == 0) {
      EXPECT_EQ(value, c.value) << c.name;
    }
  }
}

TEST(FileExists, ReadableFilesOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("params.txt"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("50\n");
  out.close();
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("missing.txt"))));
  EXPECT_FALSE(FileExists(QString()));
  EXPECT_FALSE(FileExists(dir.path())) << "a directory cannot be read as a file";
  // A named pipe would block the opening read until some writer appears.
  const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe.txt")));
  ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
  EXPECT_FALSE(FileExists(QFile::decodeName(pipe))) << "a named pipe is not a file to read";
}

TEST(BaseNameAndExtension, CutOnlyARealExtension) {
  struct Case {
    const char* path;
    const char* baseName;
    const char* withoutExtension;
  };
  const Case cases[] = {
      {"/opt/mp/moonparallax", "moonparallax", "/opt/mp/moonparallax"},
      {"/opt/mp/demo.exe", "demo", "/opt/mp/demo"},
      {"/opt/v1.2/prog", "prog", "/opt/v1.2/prog"},
      {"/home/u/.hidden", ".hidden", "/home/u/.hidden"},
      {"/x/a.b.c", "a.b", "/x/a.b"},
      {"demo.exe", "demo", "demo"},
      {"plain", "plain", "plain"},
  };
  for (const Case& c : cases) {
    StartModule(QString::fromUtf8(c.path));
    EXPECT_EQ(KernGraf::Kernel.BaseName.toStdString(), c.baseName) << c.path;
    EXPECT_EQ(WithoutExtension(QString::fromUtf8(c.path)).toStdString(), c.withoutExtension)
        << c.path;
  }
}

// ---- Key queue --------------------------------------------------------------

TEST(KeyQueue, OrderLimitAndRange) {
  StartModule(QStringLiteral("/opt/mp/moonparallax"));
  KernGraf::Kernel.KeyQueue.clear();
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0) << "empty queue reads 0 without waiting";
  QueueKey(112);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 112);
  EXPECT_FALSE(KeyPressed());

  QueueKey(256);
  QueueKey(-1);
  EXPECT_FALSE(KeyPressed()) << "codes outside 0..255 are dropped";

  for (int i = 0; i < 300; ++i) QueueKey(i % 256);
  ASSERT_EQ(KernGraf::Kernel.KeyQueue.size(), MaxKeyQueue);
  for (int i = 0; i < MaxKeyQueue; ++i) ASSERT_EQ(ReadKey(), i) << "code " << i;
  EXPECT_FALSE(KeyPressed());
}

// ---- Palette and colours ----------------------------------------------------

TEST_F(KernelCanvas, InitPaletteFillsAllEntriesFromTheBaseTable) {
  // 8-bit colours of the sixteen base rows (four times the 6-bit values).
  const QRgb rows[16] = {
      qRgb(0, 0, 0),       qRgb(0, 0, 160),   qRgb(0, 160, 0),    qRgb(0, 160, 160),
      qRgb(160, 28, 28),   qRgb(160, 0, 160), qRgb(160, 120, 0),  qRgb(196, 196, 196),
      qRgb(104, 104, 104), qRgb(0, 0, 252),   qRgb(36, 252, 36),  qRgb(0, 252, 252),
      qRgb(252, 40, 40),   qRgb(176, 0, 252), qRgb(252, 252, 72), qRgb(252, 252, 252),
  };
  for (int i = 0; i < 256; ++i) {
    const QRgb expected = i == 15 ? qRgb(255, 255, 255) : rows[i % 16];
    EXPECT_EQ(KernGraf::Kernel.Palette[i], expected) << "entry " << i;
  }
  EXPECT_EQ(KernGraf::Kernel.BkColor, White);
  const int32_t named[] = {Black,    Blue,         Green,    Cyan,      Red,        Magenta,
                           Brown,    LightGray,    DarkGray, LightBlue, LightGreen, LightCyan,
                           LightRed, LightMagenta, Yellow,   White};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(named[i], i);
}

TEST_F(KernelCanvas, SetPaletteEntryPaintsAndReadsBackPixelZero) {
  SetPaletteEntry(200, 4, 10, 20, 30);
  EXPECT_EQ(KernGraf::Kernel.Palette[200], qRgb(40, 80, 120));
  EXPECT_EQ(Image.pixel(0, 0), qRgb(40, 80, 120)) << "pixel (0, 0) keeps the colour";
  SetPaletteEntry(201, 4, 63, 70, 0);  // 4 x 70 = 280 is kept at 255
  EXPECT_EQ(KernGraf::Kernel.Palette[201], qRgb(252, 255, 0));
  const QRgb before = KernGraf::Kernel.Palette[0];
  SetPaletteEntry(256, 1, 1, 2, 3);
  SetPaletteEntry(-1, 1, 1, 2, 3);
  EXPECT_EQ(KernGraf::Kernel.Palette[0], before) << "an index outside 0..255 changes nothing";
}

TEST_F(KernelCanvas, SetFillStyleScalesThePaletteColour) {
  struct Case {
    const char* name;
    int32_t intensity, index, border;
    QRgb fill;
    bool frame;
  };
  // level = intensity x 1.15 rounded half to even, at most 255; each part
  // becomes part x level / 255 rounded.
  const Case cases[] = {
      {"full white, no frame", 255, White, White, qRgb(255, 255, 255), false},
      // level 115: 160 x 115 / 255 = 72.2, 28 x 115 / 255 = 12.6
      {"red at 100 with black frame", 100, Red, Black, qRgb(72, 13, 13), true},
      {"222 reproduces the colour", 222, Red, Red, qRgb(160, 28, 28), false},
      // 221 x 1.15 = 254.15 gives 254: 160 x 254 / 255 = 159.4, 28 x 254 / 255 = 27.9
      {"221 darkens a little", 221, Red, Blue, qRgb(159, 28, 28), true},
      {"10 gives level 11.5, rounded to 12", 10, White, Black, qRgb(12, 12, 12), true},
      {"30 gives level 34.5, rounded to 34", 30, White, Black, qRgb(34, 34, 34), true},
      // 50 x 1.15 = 57.5 exactly; in binary floating point it is 57.4999...
      {"50 gives level 57.5, rounded to 58", 50, White, Black, qRgb(58, 58, 58), true},
      {"0 is black", 0, Yellow, Black, qRgb(0, 0, 0), true},
      {"negative intensity is black too", -50, Yellow, Yellow, qRgb(0, 0, 0), false},
  };
  for (const Case& c : cases) {
    SetFillStyle(c.intensity, c.index, c.border);
    EXPECT_EQ(KernGraf::Kernel.FillColor, c.fill) << c.name;
    EXPECT_EQ(KernGraf::Kernel.FillBorder, c.frame) << c.name;
    EXPECT_EQ(KernGraf::Kernel.BorderColor, c.border) << c.name;
  }
}

// ---- Pixels, lines and bars ------------------------------------------------

// The rectangles the kernel reported as changed (CanvasChanged).
std::vector<QRect> Reported;
void Record(const QRect& r) { Reported.push_back(r); }

TEST_F(KernelCanvas, PutPixelClampsTheIndexAndIgnoresOutsidePoints) {
  PutPixel(5, 6, 300);
  EXPECT_EQ(Image.pixel(5, 6), KernGraf::Kernel.Palette[255]);
  PutPixel(7, 6, -5);
  EXPECT_EQ(Image.pixel(7, 6), KernGraf::Kernel.Palette[0]);
  PutPixel(-1, 0, Red);
  PutPixel(640, 0, Red);
  PutPixel(0, 480, Red);
  EXPECT_EQ(BoundsNot(WhitePixel), QRect(QPoint(5, 6), QPoint(7, 6)));
}

// A block sets exactly the pixels PutPixel sets one by one over it: the parts
// outside the canvas left out, the index clamped; the changed rectangle is the
// block's part inside.
TEST_F(KernelCanvas, PutBlockSetsThePixelsPutPixelWouldSet) {
  struct Case {
    const char* name;
    int32_t x, y, width, height, index;
  };
  const Case cases[] = {
      {"3 x 3 inside", 100, 200, 3, 3, Red},
      {"5 x 5 inside", 300, 100, 5, 5, LightGray},
      {"a wide block (copied row by row)", 10, 20, 40, 6, Blue},
      {"over the top-left corner", -2, -1, 5, 5, Green},
      {"over the bottom-right corner", 638, 478, 5, 5, Green},
      {"over the right edge only", 639, 10, 3, 3, Green},
      {"wholly outside", 640, 10, 3, 3, Green},
      {"far outside, 32-bit corners", 2147483645, -2147483647 - 1, 5, 5, Green},
      {"no width", 10, 10, 0, 3, Green},
      {"a negative height", 10, 10, 3, -3, Green},
      {"index above the palette", 20, 30, 3, 3, 300},
      {"index below the palette", 20, 30, 3, 3, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image.fill(WhitePixel);
    for (int64_t y = c.y; y < static_cast<int64_t>(c.y) + c.height; ++y)
      for (int64_t x = c.x; x < static_cast<int64_t>(c.x) + c.width; ++x)
        if (x >= -10 && y >= -10 && x < 700 && y < 500)
          PutPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), c.index);
    const QImage pixels = Image.copy();
    Image.fill(WhitePixel);
    Reported.clear();
    KernGraf::Kernel.CanvasChanged = Record;
    PutBlock(c.x, c.y, c.width, c.height, c.index);
    KernGraf::Kernel.CanvasChanged = nullptr;
    EXPECT_EQ(Image, pixels);
    QRect reported;
    for (const QRect& r : Reported) reported |= r;
    EXPECT_EQ(reported, BoundsNot(WhitePixel));
  }
}

TEST_F(KernelCanvas, ThinLinesLeaveOutTheEndPoint) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<QPoint> pixels;
  };
  const Case cases[] = {
      {"right", 10, 10, 14, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {"left", 14, 10, 10, 10, {{14, 10}, {13, 10}, {12, 10}, {11, 10}}},
      {"down", 10, 10, 10, 13, {{10, 10}, {10, 11}, {10, 12}}},
      {"diagonal", 10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}}},
      // Slope 1/2: y = 10 + i / 2 rounded half up: 10, 11 (0.5), 11, 12 (1.5).
      {"shallow", 10, 10, 14, 12, {{10, 10}, {11, 11}, {12, 11}, {13, 12}}},
      {"zero length draws nothing", 10, 10, 10, 10, {}},
  };
  for (const Case& c : cases) {
    Image.fill(WhitePixel);
    Line(c.x1, c.y1, c.x2, c.y2, Blue);
    int painted = 0;
    for (const QPoint& p : c.pixels) {
      EXPECT_EQ(Image.pixel(p), KernGraf::Kernel.Palette[Blue])
          << c.name << " at " << p.x() << "," << p.y();
      ++painted;
    }
    EXPECT_EQ(Count(KernGraf::Kernel.Palette[Blue], Image.rect()), painted)
        << c.name << ": stray pixels";
  }
}

TEST_F(KernelCanvas, ThickLinesHaveRoundCapsAndExactWidth) {
  KernGraf::Kernel.PenWidth = 3;
  Line(100, 50, 110, 50, Red);
  // Radius 1.5 around the pixel centres: rows 49..51, the caps reach one pixel
  // beyond both ends (the 3 x 3 square is the disc of diameter 3).
  EXPECT_EQ(BoundsNot(WhitePixel), QRect(QPoint(99, 49), QPoint(111, 51)));
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[Red], QRect(QPoint(99, 49), QPoint(111, 51))), 13 * 3);

  Image.fill(WhitePixel);
  Line(200, 200, 240, 240, Red);
  // Row 220 of the 45-degree line: |x - 220| / sqrt(2) <= 1.5 for x in 218..222.
  for (int x = 214; x <= 226; ++x)
    EXPECT_EQ(Image.pixel(x, 220) == KernGraf::Kernel.Palette[Red], x >= 218 && x <= 222)
        << "x " << x;

  Image.fill(WhitePixel);
  KernGraf::Kernel.PenWidth = 2;
  Line(100, 50, 110, 50, Red);
  // Even width: the line runs between pixel rows 49 and 50.
  const QRect bounds = BoundsNot(WhitePixel);
  EXPECT_EQ(bounds.height(), 2);
  EXPECT_EQ(bounds.top(), 49);
}

// Pseudo-random numbers 0..n - 1 from a xorshift state, the same on every machine.
struct TXorShift {
  uint64_t State;
  int operator()(int n) {
    State ^= State << 13;
    State ^= State >> 7;
    State ^= State << 17;
    return static_cast<int>(State % static_cast<uint64_t>(n));
  }
};

TEST_F(KernelCanvas, ThickLinesPaintExactlyThePixelsWithinHalfTheWidth) {
  // Random short and long segments of widths 2..7 (the diagrams' lines are 3
  // wide and a few pixels long): every pixel whose centre lies clearly within
  // half the width of the segment is painted, none clearly beyond it, also in the
  // rows at the ends of the segment and just outside them.
  TXorShift next{0x2545f4914f6cdd1du};
  for (int i = 0; i < 400; ++i) {
    const int width = 2 + next(6);
    const int x1 = 100 + next(400), y1 = 100 + next(250);
    const int reach = i % 2 == 0 ? 6 : 60;
    const int x2 = x1 + next(2 * reach + 1) - reach, y2 = y1 + next(2 * reach + 1) - reach;
    SCOPED_TRACE(testing::Message()
                 << "width " << width << " from " << x1 << "," << y1 << " to " << x2 << "," << y2);
    Image.fill(WhitePixel);
    KernGraf::Kernel.PenWidth = width;
    Line(x1, y1, x2, y2, Red);
    const double offset = width % 2 != 0 ? 0.5 : 0.0, r = width / 2.0;
    const double ax = x1 + offset, ay = y1 + offset, bx = x2 + offset, by = y2 + offset;
    const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
    for (int y = std::min(y1, y2) - width - 2; y <= std::max(y1, y2) + width + 2; ++y)
      for (int x = std::min(x1, x2) - width - 2; x <= std::max(x1, x2) + width + 2; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double t =
            length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
        const double distance = std::hypot(px - (ax + t * dx), py - (ay + t * dy));
        const bool painted = Image.pixel(x, y) == KernGraf::Kernel.Palette[Red];
        if (distance < r - 1e-6) {
          ASSERT_TRUE(painted) << "x " << x << " y " << y;
        }
        if (distance > r + 1e-6) {
          ASSERT_FALSE(painted) << "x " << x << " y " << y;
        }
      }
  }
}

// The rule of a thick line in exact integer arithmetic, in half pixels: the pixel
// (x, y) is painted when its centre lies within width / 2 of the segment between
// the ends (pixel centres for odd widths, pixel corners for even ones), the
// boundary included. Twice every coordinate is an integer, so no rounding can
// move a pixel in or out.
bool WithinHalfWidth(int64_t x, int64_t y, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                     int64_t width) {
  const int64_t shift = width % 2 != 0 ? 1 : 0;
  const int64_t ax = 2 * x1 + shift, ay = 2 * y1 + shift, bx = 2 * x2 + shift, by = 2 * y2 + shift;
  const int64_t px = 2 * x + 1, py = 2 * y + 1;
  const int64_t dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
  const int64_t wx = px - ax, wy = py - ay;
  const int64_t along = wx * dx + wy * dy;
  const int64_t reach2 = width * width;  // (2 r)^2
  if (length2 == 0 || along <= 0) return wx * wx + wy * wy <= reach2;
  if (along >= length2) return (px - bx) * (px - bx) + (py - by) * (py - by) <= reach2;
  const int64_t cross = wx * dy - wy * dx;
  return cross * cross <= reach2 * length2;
}

TEST_F(KernelCanvas, ThickLinesPaintThePixelsOfTheExactRuleAndNoOthers) {
  // Random segments of widths 2..6, short (the diagrams' 15-minute steps), long,
  // axis-parallel and diagonal (where pixel centres lie exactly at half the width),
  // and crossing the canvas's edges: the pixels painted are exactly those of the
  // rule, boundary pixels included, and nothing outside the canvas's rows and
  // columns is reached.
  TXorShift next{0x9e3779b97f4a7c15u};
  for (int i = 0; i < 3000; ++i) {
    const int width = 2 + next(5);
    int x1 = -20 + next(680), y1 = -20 + next(520);
    const int reach = i % 3 == 0 ? 6 : i % 3 == 1 ? 40 : 400;
    int x2 = x1 + next(2 * reach + 1) - reach, y2 = y1 + next(2 * reach + 1) - reach;
    if (i % 7 == 0) y2 = y1;                  // horizontal
    if (i % 7 == 1) x2 = x1;                  // vertical
    if (i % 7 == 2) y2 = y1 + (x2 - x1);      // diagonal
    if (i % 7 == 3) y2 = y1 - 2 * (x2 - x1);  // steep, slope -2
    if (i % 11 == 0) x2 = x1, y2 = y1;        // a dot
    SCOPED_TRACE(testing::Message()
                 << "width " << width << " from " << x1 << "," << y1 << " to " << x2 << "," << y2);
    Image.fill(WhitePixel);
    KernGraf::Kernel.PenWidth = width;
    Line(x1, y1, x2, y2, Red);
    const int top = std::max(0, std::min(y1, y2) - width - 2);
    const int bottom = std::min(479, std::max(y1, y2) + width + 2);
    const int left = std::max(0, std::min(x1, x2) - width - 2);
    const int right = std::min(639, std::max(x1, x2) + width + 2);
    int painted = 0, all = 0;
    for (int y = 0; y < Image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
      all += static_cast<int>(std::count(row, row + Image.width(), KernGraf::Kernel.Palette[Red]));
      if (y < top || y > bottom) continue;
      for (int x = left; x <= right; ++x) {
        const bool inside = WithinHalfWidth(x, y, x1, y1, x2, y2, width);
        const bool red = row[x] == KernGraf::Kernel.Palette[Red];
        painted += red;
        ASSERT_EQ(red, inside) << "x " << x << " y " << y;
      }
    }
    ASSERT_EQ(all, painted) << "no pixel beyond the segment's box";
  }
}

// Text as QPainter paints a QStaticText in the kernel's font (Liberation Mono,
// full hinting, no antialiasing) with its box's top-left corner at (left, top),
// on an image of the canvas's size and colour.
QImage PainterText(const QImage& like, const QString& text, int size, bool bold, int left, int top,
                   QRgb colour) {
  QImage image(like.size(), QImage::Format_RGB32);
  image.fill(WhitePixel);
  QFont font(QStringLiteral("Liberation Mono"));
  font.setPointSize(size);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(colour));
  painter.drawStaticText(QPoint(left, top), QStaticText(text));
  return image;
}

TEST_F(KernelCanvas, TextPaintsWhatQPainterPaintsOnEveryDrawing) {
  // The kernel paints a text with QPainter at first and keeps its pixels from its
  // second drawing on: the first, the second and every later drawing, in any
  // colour, anywhere (also cut by the canvas's edges), paints exactly the pixels
  // QPainter paints there.
  struct TCase {
    int size;
    bool bold;
    QString text;
  };
  const TCase cases[] = {
      {10, false, QStringLiteral("Parallaxe in Rekt. = 1.82\u00b0")},
      {10, false, QStringLiteral("gjpqy_|[]{} -0.8 \u00e4\u00f6\u00fc\u00df")},
      {16, true, QStringLiteral("Mondbewegung")},
      {15, false, QStringLiteral("Start 20:00")},
  };
  const QPoint places[] = {{100, 100}, {3, 7}, {-13, 50}, {600, 470}, {320, -6}, {101, 100}};
  SetBkColor(-1);
  SetTextJustify(0, 2);
  for (const TCase& c : cases) {
    SetFont(QStringLiteral("Courier"), c.size, c.bold ? 1 : 0);
    for (int round = 0; round < 2; ++round)
      for (const QPoint& at : places) {
        const int32_t colour = round == 0 ? Blue : LightRed;
        SCOPED_TRACE(testing::Message() << c.size << " pt \"" << c.text.toStdString() << "\" at "
                                        << at.x() << "," << at.y() << ", drawing " << round);
        Image.fill(WhitePixel);
        OutTextXY(at.x(), at.y(), c.text, colour);
        const QImage expected = PainterText(Image, c.text, c.size, c.bold, at.x(), at.y(),
                                            KernGraf::Kernel.Palette[colour]);
        ASSERT_EQ(Image, expected);
      }
  }
}

TEST_F(KernelCanvas, LinesToFarPointsAreClippedCheaply) {
  Line(0, 0, 2147483647, 0, Green);
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[Green], QRect(0, 0, 640, 1)), 640);
  Line(-2147483647 - 1, 479, 639, 479, Green);
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[Green], QRect(0, 479, 640, 1)), 639)
      << "end point left out";
  KernGraf::Kernel.PenWidth = 3;
  Image.fill(WhitePixel);
  Line(320, -2000000000, 320, 2000000000, Green);
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[Green], Image.rect()), 3 * 480);
}

TEST_F(KernelCanvas, BarFillsExclusiveAndFramesInclusive) {
  SetFillStyle(255, Yellow, Blue);
  Bar(10, 20, 5, 4);
  const QRect fill(10, 20, 5, 4);   // right and bottom edges exclusive
  const QRect frame(10, 20, 6, 5);  // the frame runs along x = 15 and y = 24
  EXPECT_EQ(BoundsNot(WhitePixel), frame);
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[Yellow], frame), 4 * 3) << "interior 11..14 x 21..23";
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[Blue], frame), 2 * 6 + 2 * 3) << "outline of 6 x 5";
  EXPECT_EQ(Image.pixel(15, 24), KernGraf::Kernel.Palette[Blue]) << "far corner closed";
  EXPECT_EQ(Image.pixel(12, 22), KernGraf::Kernel.Palette[Yellow]);

  Image.fill(WhitePixel);
  SetFillStyle(255, Yellow, Yellow);
  Bar(10, 20, 5, 4);
  EXPECT_EQ(BoundsNot(WhitePixel), fill) << "no frame when the indices are equal";
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[Yellow], fill), 20);

  Image.fill(WhitePixel);
  Bar(600, 470, 100, 100);  // beyond the canvas: clipped
  EXPECT_EQ(BoundsNot(WhitePixel), QRect(QPoint(600, 470), QPoint(639, 479)));
}

TEST_F(KernelCanvas, ClearDeviceWhitensAndEmptiesTheStatus) {
  SetFillStyle(255, Red, Red);
  Bar(0, 0, 640, 480);
  KernGraf::Kernel.StatusText = QStringLiteral("läuft");
  KernGraf::Kernel.Palette[15] =
      qRgb(1, 2, 3);  // ClearDevice uses the window's white, not entry 15
  ClearDevice();
  EXPECT_TRUE(KernGraf::Kernel.StatusText.isEmpty());
  EXPECT_TRUE(BoundsNot(WhitePixel).isEmpty());
}

// ---- Text -------------------------------------------------------------------

TEST_F(KernelCanvas, CourierIsLiberationMonoWithWholePixelAdvances) {
  EXPECT_EQ(ResolvedFontFamily().toStdString(), "Liberation Mono");
  // 10 pt at 96 dpi: "T" advances 8 px, lines are 15 px (ascent + descent).
  EXPECT_EQ(KernGraf::Kernel.CharWidth, 8);
  EXPECT_EQ(KernGraf::Kernel.CharHeight, 15);
  EXPECT_EQ(TextWidth(QString(80, u'T')), 80 * 8) << "advances add up without fractions";
  EXPECT_EQ(TextWidth(QStringLiteral("Grad°äöüß")), 9 * 8) << "Latin-1 letters one cell each";
  SetFont(QStringLiteral("Courier"), 12, 0);
  EXPECT_EQ(KernGraf::Kernel.CharWidth, 10);
  // Bold keeps the pitch and puts more ink on the same cell.
  auto inkOfT = [this](int32_t style) {
    SetFont(QStringLiteral("Courier"), 10, style);
    Image.fill(WhitePixel);
    SetTextJustify(0, 2);
    OutTextXY(10, 10, QStringLiteral("TTTT"), Black);
    return Count(KernGraf::Kernel.Palette[Black], Image.rect());
  };
  const int regular = inkOfT(0);
  const int bold = inkOfT(1);
  EXPECT_EQ(KernGraf::Kernel.CharWidth, 8);
  EXPECT_GT(bold, regular);
}

TEST(KernelFont, SetFontWorksBeforeAnyCanvas) {
  AttachCanvas(nullptr);
  KernGraf::Kernel.CharWidth = KernGraf::Kernel.CharHeight = 0;
  SetFont(QStringLiteral("Courier"), 10, 0);
  EXPECT_EQ(KernGraf::Kernel.CharWidth, 8);
  EXPECT_EQ(KernGraf::Kernel.CharHeight, 15);
}

TEST_F(KernelCanvas, OutTextXYJustifiesInAllNineWays) {
  // Centring halves the width and the height with a truncating division, so a
  // text of odd width stands half a pixel left of x: one pixel off either way
  // only shows with an odd width. 16 pt bold (the information text's title)
  // has 13-pixel cells.
  struct Case {
    const char* name;
    int32_t size, style;
    QString text;
    int cells;
  };
  const Case cases[] = {
      {"10 pt, even width 32", 10, 0, QStringLiteral("Test"), 4},
      {"16 pt bold, odd width 39", 16, 1, QStringLiteral("Tes"), 3},
  };
  const int x = 300, y = 200;
  SetBkColor(Yellow);
  for (const Case& c : cases) {
    SetFont(QStringLiteral("Courier"), c.size, c.style);
    const int w = c.cells * KernGraf::Kernel.CharWidth, h = KernGraf::Kernel.CharHeight;
    ASSERT_EQ(TextWidth(c.text), w) << c.name;
    for (int horizontal = 0; horizontal <= 2; ++horizontal) {
      for (int vertical = 0; vertical <= 2; ++vertical) {
        Image.fill(WhitePixel);
        SetTextJustify(horizontal, vertical);
        OutTextXY(x, y, c.text, Blue);
        const int left = x - (horizontal == 0 ? 0 : horizontal == 1 ? w / 2 : w);
        const int top = y - (vertical == 0 ? h : vertical == 1 ? h / 2 : 0);
        const QRect box(left, top, w, h);
        const std::string where = std::string(c.name) + ", justify " + std::to_string(horizontal) +
                                  "," + std::to_string(vertical);
        EXPECT_EQ(BoundsNot(WhitePixel), box) << where;
        // Only the two palette colours, both present: no blended edges.
        const int yellow = Count(KernGraf::Kernel.Palette[Yellow], box),
                  blue = Count(KernGraf::Kernel.Palette[Blue], box);
        EXPECT_GT(blue, 20) << where;
        EXPECT_EQ(yellow + blue, w * h) << where;
      }
    }
  }
}

// Every operation that takes a palette index keeps to the 256 entries: 300
// stands for 255 and -5 for 0 (a negative background is "transparent"), so a
// caller's slip never reads past the palette (the sanitizer build would stop
// at such a read).
TEST_F(KernelCanvas, EveryColourArgumentIsClampedToThePalette) {
  SetPaletteEntry(255, 1, 10, 200, 30);
  const QRgb top = KernGraf::Kernel.Palette[255], bottom = KernGraf::Kernel.Palette[0];
  struct Case {
    const char* name;
    int32_t index;
    QRgb expected;
  };
  const Case cases[] = {{"above the palette", 300, top}, {"below the palette", -5, bottom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image.fill(WhitePixel);
    Line(10, 20, 110, 20, c.index);
    EXPECT_EQ(Image.pixel(50, 20), c.expected) << "Line";
    KernGraf::Kernel.PenWidth = 3;
    Line(10, 40, 110, 40, c.index);
    KernGraf::Kernel.PenWidth = 1;
    EXPECT_EQ(Image.pixel(50, 40), c.expected) << "thick Line";

    SetBkColor(Yellow);
    SetTextJustify(0, 2);
    OutTextXY(200, 100, QStringLiteral("MMM"), c.index);
    const QRect textBox(200, 100, 3 * KernGraf::Kernel.CharWidth, KernGraf::Kernel.CharHeight);
    EXPECT_GT(Count(c.expected, textBox), 20) << "OutTextXY ink";
    EXPECT_EQ(Count(c.expected, textBox) + Count(KernGraf::Kernel.Palette[Yellow], textBox),
              textBox.width() * textBox.height())
        << "OutTextXY draws only ink and background";

    SetFillStyle(222, c.index, c.index);
    Bar(300, 300, 20, 10);
    EXPECT_EQ(Image.pixel(310, 305), c.expected) << "Bar fill";
    EXPECT_FALSE(KernGraf::Kernel.FillBorder) << "the same index for fill and frame draws no frame";
    SetFillStyle(222, White, c.index);
    Bar(400, 300, 20, 10);
    EXPECT_EQ(Image.pixel(400, 305), c.expected) << "Bar frame";
    EXPECT_EQ(Image.pixel(410, 305), KernGraf::Kernel.Palette[White]) << "Bar fill";
    EXPECT_GE(KernGraf::Kernel.BorderColor, 0);
    EXPECT_LE(KernGraf::Kernel.BorderColor, 255);
  }
  SetBkColor(300);
  EXPECT_EQ(KernGraf::Kernel.BkColor, 255);
  SetBkColor(-5);
  EXPECT_EQ(KernGraf::Kernel.BkColor, -1) << "any negative background means transparent";
  Image.fill(WhitePixel);
  OutTextXY(200, 100, QStringLiteral("T"), Black);
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[Yellow], Image.rect()), 0) << "no background box";
}

TEST_F(KernelCanvas, TransparentTextKeepsTheBackground) {
  SetFillStyle(255, LightGreen, LightGreen);
  Bar(0, 0, 640, 480);
  SetBkColor(-1);
  SetTextJustify(0, 2);
  OutTextXY(100, 100, QStringLiteral("Mond"), Black);
  const QRect box(100, 100, 4 * 8, 15);
  const int green = Count(KernGraf::Kernel.Palette[LightGreen], box),
            black = Count(KernGraf::Kernel.Palette[Black], box);
  EXPECT_GT(black, 20);
  EXPECT_EQ(green + black, box.width() * box.height());
  EXPECT_EQ(Count(KernGraf::Kernel.Palette[Black], Image.rect()), black)
      << "no ink outside the text box";
}

// With TextBackgroundKeepsInk a text over a line leaves the line where the glyphs
// leave it (the background would cut it); a text over nothing, or over itself
// drawn before, fills its background as ever (the same pixels and fills).
TEST_F(KernelCanvas, ATextsBackgroundKeepsTheInkUnderItWhenAsked) {
  SetTextJustify(0, 2);
  SetBkColor(White);
  const QRect box(100, 100, 4 * 8, 15);
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    ClearDevice();
    const bool before = SetTextBackgroundKeepsInk(keep);
    EXPECT_FALSE(before);
    KernGraf::Kernel.PenWidth = 1;
    Line(90, 107, 150, 107, Red);  // across the text box
    OutTextXY(100, 100, QStringLiteral("Mond"), Black);
    const int red = Count(KernGraf::Kernel.Palette[Red], box);
    if (keep)
      EXPECT_GT(red, 10) << "the line shows between the glyphs";
    else
      EXPECT_EQ(red, 0) << "the background covers the line";
    SetTextBackgroundKeepsInk(false);
  }
  // Over itself or over nothing: the same picture with and without.
  for (const bool keep : {false, true}) {
    ClearDevice();
    SetTextBackgroundKeepsInk(keep);
    OutTextXY(100, 100, QStringLiteral("Mond"), Black);
    OutTextXY(100, 100, QStringLiteral("Mond"), Black);
    const QImage twice = Image.copy();
    SetTextBackgroundKeepsInk(false);
    ClearDevice();
    OutTextXY(100, 100, QStringLiteral("Mond"), Black);
    EXPECT_TRUE(Image == twice) << keep;
  }
}

TEST_F(KernelCanvas, WriteTextWrapsAtTheRightEdge) {
  const int maxX = GetMaxX();
  struct Case {
    const char* name;
    int cursorX;
    bool wraps;
  };
  // "ABCD" is 32 px wide; it wraps when GetMaxX < cursor + 32.
  const Case cases[] = {
      {"fits with room", 100, false},
      {"ends on the last column", maxX - 32, false},
      {"one pixel too far", maxX - 31, true},
  };
  SetBkColor(Yellow);  // makes the text box visible
  for (const Case& c : cases) {
    Image.fill(WhitePixel);
    SetTextCursor(c.cursorX, 100);
    WriteText(QStringLiteral("ABCD"));
    const int startX = c.wraps ? KernGraf::Kernel.CharWidth : c.cursorX;
    const int startY = c.wraps ? 100 + KernGraf::Kernel.CharHeight : 100;
    EXPECT_EQ(KernGraf::Kernel.TextCursorX, startX + 32) << c.name;
    EXPECT_EQ(KernGraf::Kernel.TextCursorY, startY) << c.name;
    // With left/bottom justification the text's top-left corner is the cursor.
    EXPECT_EQ(BoundsNot(WhitePixel), QRect(startX, startY, 32, 15)) << c.name;
  }
}

TEST_F(KernelCanvas, WriteLnTextStandsAboveTheCursorAndAdvances) {
  SetBkColor(Yellow);
  SetTextCursor(50, 100);
  WriteLnText(QStringLiteral("Zeile"));
  EXPECT_EQ(BoundsNot(WhitePixel), QRect(50, 100 - 15, 5 * 8, 15));
  EXPECT_EQ(KernGraf::Kernel.TextCursorX, KernGraf::Kernel.CharWidth);
  EXPECT_EQ(KernGraf::Kernel.TextCursorY, 100 + KernGraf::Kernel.CharHeight);
  SetTextCursor(50, KernGraf::Kernel.ScreenHeight);
  WriteLnText(QString());
  EXPECT_EQ(KernGraf::Kernel.TextCursorY, KernGraf::Kernel.ScreenHeight)
      << "at the bottom the cursor keeps its line";
}

TEST_F(KernelCanvas, InitGraphSetsTheFontAndClears) {
  SetFillStyle(255, Red, Red);
  Bar(0, 0, 50, 50);
  KernGraf::Kernel.CharWidth = 0;
  InitGraph(false, false, QStringLiteral("Courier"), 12, 0);
  EXPECT_EQ(KernGraf::Kernel.CharWidth, 10);
  EXPECT_TRUE(BoundsNot(WhitePixel).isEmpty());
}

// ---- Repaint hook -----------------------------------------------------------

TEST_F(KernelCanvas, EveryDrawingOperationReportsWhatItChanged) {
  struct Case {
    const char* name;
    void (*draw)();
    QRgb before = WhitePixel;  // what the canvas holds before
  };
  const Case cases[] = {
      {"pixel", [] { PutPixel(33, 44, Red); }},
      {"block", [] { PutBlock(630, 470, 20, 20, Red); }},
      {"thin line", [] { Line(10, 300, 200, 250, Red); }},
      {"thick line",
       [] {
         KernGraf::Kernel.PenWidth = 5;
         Line(400, 10, 380, 200, Red);
       }},
      {"bar with frame",
       [] {
         SetFillStyle(100, Red, Blue);
         Bar(50, 60, 70, 80);
       }},
      {"text on its background",
       [] {
         SetTextJustify(1, 1);
         SetBkColor(Yellow);
         OutTextXY(320, 240, QStringLiteral("gjpqy Parallaxe"), Blue);
       }},
      {"palette entry", [] { SetPaletteEntry(100, 1, 9, 9, 9); }},
      {"clear", [] { ClearDevice(); }, qRgb(1, 2, 3)},
  };
  for (const Case& c : cases) {
    KernGraf::Kernel.PenWidth = 1;
    Image.fill(c.before);
    const QImage before = Image.copy();
    Reported.clear();
    KernGraf::Kernel.CanvasChanged = Record;
    c.draw();
    KernGraf::Kernel.CanvasChanged = nullptr;
    QRegion reported;
    for (const QRect& r : Reported) reported += r;
    int changed = 0;
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x)
        if (Image.pixel(x, y) != before.pixel(x, y)) {
          ++changed;
          ASSERT_TRUE(reported.contains(QPoint(x, y))) << c.name << " at " << x << "," << y;
        }
    EXPECT_GT(changed, 0) << c.name;
  }
}

}  // namespace
