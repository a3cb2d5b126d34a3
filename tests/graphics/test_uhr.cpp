// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Image export, clock and pen: the saved rectangle read back pixel by pixel, the
// monochrome file, atomic replacement, the hundredths rounding, the pen width;
// vector images as drawings (their elements read back from the SVG, the PDF's
// pages, sizes and text boxes through poppler's pdfinfo and pdftotext).
#include "uhr.h"

#include "kerngraf.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTime>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

// Fully opaque, because QImage::pixel() returns alpha 0xff for an RGB32 image, so a comparison
// with 0x00ffffff would never match.
constexpr QRgb WhitePixel = 0xffffffffu;

// Bits per pixel from a BMP file's information header (offset 28, 16-bit LE).
int BmpBitsPerPixel(const QString& file) {
  // Returns -1 for a file that cannot be opened, is shorter than 30 bytes or lacks the "BM"
  // signature; no expected depth equals -1, so the caller's comparison fails.
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return -1;
  const QByteArray header = in.read(30);
  if (header.size() < 30 || !header.startsWith("BM")) return -1;
  // The casts to uint8_t stop a byte of 0x80 or more from being sign-extended where char is
  // signed. For a 24-bit file the bytes are 18 and 00 in hexadecimal, which give 0x18 | 0 = 24.
  return static_cast<uint8_t>(header[28]) | (static_cast<uint8_t>(header[29]) << 8);
}

// A 64 x 48 canvas whose every pixel has its own colour.
class Export : public ::testing::Test {
 protected:
  // The kernel is global state, so each test starts the module and attaches its own canvas again.
  // The canvas is filled before a test changes it, and a test that needs another picture
  // overwrites Image.
  void SetUp() override {
    KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    Image = QImage(64, 48, QImage::Format_RGB32);
    // Red gives the column and green the row, so a shifted, mirrored or transposed export cannot
    // match by chance. All channels stay in 0 to 255: red reaches 63 * 4 = 252, green 47 * 5 =
    // 235, and blue falls to 137. Pixel (3, 2) is (12, 10, 197).
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x) Image.setPixel(x, y, qRgb(x * 4, y * 5, 200 - x));
    // The kernel is given the address of the member, so what a test later draws through the kernel
    // or fills into Image is what gets exported.
    KernGraf::AttachCanvas(&Image);
    ASSERT_TRUE(Dir.isValid());
  }
  // ColorMode outlives the test in the global kernel; without the reset, the tests after the
  // monochrome one would export one bit per pixel. The canvas is detached here, before the fixture
  // destroys Image.
  void TearDown() override {
    KernGraf::Kernel.ColorMode = true;
    KernGraf::AttachCanvas(nullptr);
  }
  QString File(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }

  QImage Image;
  QTemporaryDir Dir;
};

// Both corners belong to the rectangle, so a side is x2 - x1 + 1 pixels: 3 to 7 gives 5, and equal
// corners give 1. The widths 10, 5 and 1 also exercise the padding of BMP rows to four bytes, as
// 10 * 3 = 30 bytes are stored as 32.
TEST_F(Export, RectanglesIncludeBothCornersAndMatchTheCanvas) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"top-left 10 x 5", 0, 0, 9, 4},
      {"inner rectangle", 3, 2, 7, 6},
      {"single pixel", 63, 47, 63, 47},
      {"whole canvas", 0, 0, 63, 47},
  };
  for (const Case& c : cases) {
    // All cases use one file name, so each save also has to replace the picture of the case before
    // it.
    const QString file = File("shot.bmp");
    Uhr::SaveScreenRect(file, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(BmpBitsPerPixel(file), 24) << c.name;
    const QImage saved(file);
    // An unreadable file loads as a null image of size 0 x 0 and stops here, before the loops
    // below ask for pixels that do not exist.
    ASSERT_EQ(saved.size(), QSize(c.x2 - c.x1 + 1, c.y2 - c.y1 + 1)) << c.name;
    for (int y = 0; y < saved.height(); ++y)
      for (int x = 0; x < saved.width(); ++x)
        ASSERT_EQ(saved.pixel(x, y), Image.pixel(c.x1 + x, c.y1 + y))
            << c.name << " at " << x << "," << y;
  }
}

// The canvas ends at (63, 47), so of the 10 x 5 pixels only columns 0 to 3 and rows 0 to 2 have a
// source. The file keeps the requested size instead of being cropped.
TEST_F(Export, PartsOutsideTheCanvasComeOutWhite) {
  const QString file = File("edge.bmp");
  Uhr::SaveScreenRect(file, 60, 45, 69, 49);
  const QImage saved(file);
  ASSERT_EQ(saved.size(), QSize(10, 5));
  EXPECT_EQ(saved.pixel(0, 0), Image.pixel(60, 45));
  EXPECT_EQ(saved.pixel(3, 2), Image.pixel(63, 47));
  // The first column and the first row beyond the canvas: x = 60 + 4 = 64 here, y = 45 + 3 = 48 on
  // the next line.
  EXPECT_EQ(saved.pixel(4, 0), WhitePixel);
  EXPECT_EQ(saved.pixel(0, 3), WhitePixel);
}

TEST_F(Export, MonochromeFileKeepsWhiteWhite) {
  Image.fill(WhitePixel);
  // Line takes a palette index as its colour, so entry 0 has to be black for the two lines to be
  // black.
  KernGraf::Kernel.Palette[0] = qRgb(0, 0, 0);
  KernGraf::Kernel.PenWidth = 1;
  KernGraf::Line(2, 2, 30, 2, 0);
  KernGraf::Line(5, 10, 5, 40, 0);
  // Switched only after drawing: the canvas itself stays RGB32, and the mode decides the depth of
  // the file that SaveScreenRect writes.
  KernGraf::Kernel.ColorMode = false;
  const QString file = File("mono.bmp");
  Uhr::SaveScreenRect(file, 0, 0, 63, 47);
  EXPECT_EQ(BmpBitsPerPixel(file), 1);
  // The one-bit file loads as an indexed image, and QImage's comparison also looks at the format,
  // so it is converted to the canvas's format first. An exchanged colour table would show as an
  // inverted picture.
  const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(saved.size(), Image.size());
  EXPECT_EQ(saved, Image) << "black stays black, white stays white";

  // Other colours are cut at half brightness, without dither patterns: a dark
  // grey area turns wholly black, a light grey one wholly white.
  Image.fill(WhitePixel);
  // Without a frame the bars consist of fill alone, so no border pixels disturb the counts.
  KernGraf::Kernel.FillBorder = false;
  KernGraf::Kernel.FillColor = qRgb(104, 104, 104);
  // The last two arguments are width and height, not a second corner: this bar covers columns 0 to
  // 31, the next one 32 to 63.
  KernGraf::Bar(0, 0, 32, 48);
  KernGraf::Kernel.FillColor = qRgb(196, 196, 196);
  KernGraf::Bar(32, 0, 32, 48);
  Uhr::SaveScreenRect(file, 0, 0, 63, 47);
  const QImage grey = QImage(file).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(grey.size(), Image.size());
  // Each colour is counted only in its own half, so both counts must reach the full 32 * 48 =
  // 1536. A dither pattern would leave white dots in the dark half and black ones in the light
  // half and lower both.
  int black = 0, white = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      black += x < 32 && grey.pixel(x, y) == qRgb(0, 0, 0);
      white += x >= 32 && grey.pixel(x, y) == WhitePixel;
    }
  EXPECT_EQ(black, 32 * 48);
  EXPECT_EQ(white, 32 * 48);
}

TEST_F(Export, SavingAgainReplacesTheFile) {
  const QString file = File("twice.bmp");
  Uhr::SaveScreenRect(file, 0, 0, 9, 4);
  // The second picture is larger than the first, so its size of 20 x 15 tells which of the two
  // saves the file holds.
  Uhr::SaveScreenRect(file, 0, 0, 19, 14);
  EXPECT_EQ(QImage(file).size(), QSize(20, 15));
  EXPECT_EQ(Dir.path(), QFileInfo(file).absolutePath());
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("twice.bmp")})
      << "no temporary file left behind";
}

TEST_F(Export, AFailedWriteKeepsTheEarlierFileAndNamesIt) {
  const QString file = File("keep.bmp");
  // This file has 54 header bytes and five rows of 32 bytes, 214 in all, so it differs in size and
  // content from the one attempted later.
  Uhr::SaveScreenRect(file, 0, 0, 9, 4);
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  const QByteArray before = old.readAll();
  old.close();

  // A file size limit below the new file's size makes the write fail the way a
  // full disk does (root ignores permissions, not this limit).
  rlimit saved{};
  // The limits are saved first because they hold for the whole process, including whatever the
  // test program itself writes.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with EFBIG, the error looked for below.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, because a process without privileges
  // could not raise it again afterwards. The new file needs 54 + 64 * 48 * 3 = 9270 bytes, well
  // over 1024.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // Stays empty if nothing is thrown, and the searches below then fail, so a missing exception is
  // noticed without a separate check.
  std::string message;
  try {
    Uhr::SaveScreenRect(file, 0, 0, 63, 47);  // about 9 KB
  } catch (const KernGraf::TPlatformError& error) {
    message = error.what();
  }
  // The limit and the signal handler are put back before the expectations, so that reporting a
  // failure is not itself subject to the limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_NE(message.find(file.toStdString()), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos)
      << "the system's reason: " << message;
  // The same QFile object opens the path anew, so it reads whatever file now stands under that
  // name, not the one it held before.
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), before) << "the earlier file is intact";
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.bmp")});
}

// A file that cannot be written names its whole directory and why: a directory
// that does not exist, a file in its place, one the program may not write to (a
// case only a user other than root can see). A name without a directory, as the
// screenshots are written, is named in the current directory.
TEST_F(Export, AnUnwritableDirectoryIsNamedWithTheReason) {
  // An ordinary empty file, used below as if it were a directory.
  QFile blocker(File("a-file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("locked")));
  // Without write permission no file can be created inside, but the execute permission still lets
  // the program make it the current directory.
  QFile::setPermissions(File("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QString dir = Dir.path();
  const struct {
    const char* Name;
    QString File;  // as given to SaveScreenRect
    QString Path;  // as the message names it
    QString Why;
    // False for the cases that rest on permissions, which root bypasses.
    bool RootSees;
  } cases[] = {
      {"missing directory", File("missing-folder/shot.bmp"), dir + "/missing-folder/shot.bmp",
       "das Verzeichnis " + dir + "/missing-folder gibt es nicht", true},
      {"a file in its place", File("a-file/shot.bmp"), dir + "/a-file/shot.bmp",
       dir + "/a-file ist kein Verzeichnis", true},
      {"read-only directory", File("locked/shot.bmp"), dir + "/locked/shot.bmp",
       "in das Verzeichnis " + dir + "/locked darf nicht geschrieben werden", false},
      {"relative name in a read-only current directory", QStringLiteral("shot.bmp"),
       dir + "/locked/shot.bmp",
       "in das Verzeichnis " + dir + "/locked darf nicht geschrieben werden", false},
  };
  // The current directory belongs to the whole process, so it is remembered here and restored
  // after each attempt.
  const QString before = QDir::currentPath();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!c.RootSees && geteuid() == 0) continue;  // root writes into any directory
    // Set for all cases, though only the relative name depends on it; the absolute paths must be
    // reported unchanged.
    QDir::setCurrent(File("locked"));
    std::string message;
    try {
      Uhr::SaveScreenRect(c.File, 0, 0, 9, 4);
    } catch (const KernGraf::TPlatformError& error) {
      message = error.what();
    }
    QDir::setCurrent(before);
    // The closing bracket is left out of the wanted text, so the message may add details after the
    // reason. If nothing was thrown, the message is empty and the search fails.
    EXPECT_NE(message.find("Das Bild konnte nicht gespeichert werden: " + c.Path.toStdString() +
                           " (" + c.Why.toStdString()),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one sentence: " << message;
  }
  // Write permission comes back so that the directory, with anything that may stand in it, can be
  // removed together with the temporary one.
  QFile::setPermissions(File("locked"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // A current directory removed under the program: the name, and why, not a path
  // the system makes up.
  ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("gone")));
  // The order matters: the directory is entered first and removed then, which leaves the process
  // in a directory that no longer has a path. A relative name can then not be completed to a whole
  // one.
  QDir::setCurrent(File("gone"));
  ASSERT_TRUE(QDir(dir).rmdir(QStringLiteral("gone")));
  std::string message;
  try {
    Uhr::SaveScreenRect(QStringLiteral("shot.bmp"), 0, 0, 9, 4);
  } catch (const KernGraf::TPlatformError& error) {
    message = error.what();
  }
  // Back to a directory that exists, since later relative paths in the same process would
  // otherwise fail as well.
  QDir::setCurrent(before);
  // The text is checked up to the colon; what follows it is left open.
  EXPECT_NE(message.find("Das Bild konnte nicht gespeichert werden: shot.bmp (das aktuelle "
                         "Verzeichnis gibt es nicht mehr: "),
            std::string::npos)
      << message;
}

// The first case leaves a real image.bmp behind, and the third one uses the same name with an
// unknown format. A failing case therefore has an earlier file to protect, except where its folder
// is missing.
TEST_F(Export, WriteImageFileWritesEveryFormatOrKeepsTheEarlierFile) {
  struct Case {
    const char* name;
    const char* file;
    const char* format;
    bool writes;
    const char* reason;  // part of the message when it fails
  };
  const Case cases[] = {
      {"bitmap", "image.bmp", "BMP", true, ""},
      {"portable network graphics", "image.png", "PNG", true, ""},
      {"format no writer knows", "image.bmp", "XYZ", false, "XYZ"},
      {"folder that does not exist", "missing/image.png", "PNG", false, "missing/image.png"},
  };
  for (const Case& c : cases) {
    const QString file = File(c.file);
    // Clears what an earlier case wrote, so a successful case cannot pass by reading an old
    // picture.
    QFile::remove(file);
    // In the missing folder no earlier file can be created, so that case only checks the message.
    if (!c.writes && QFileInfo(file).dir().exists()) {
      // The QFile goes out of scope at the end of this block, which flushes and closes it before
      // WriteImageFile touches the same path.
      QFile earlier(file);
      ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
      earlier.write("earlier");
    }
    std::string message;
    try {
      Uhr::WriteImageFile(Image, file, c.format);
    } catch (const KernGraf::TPlatformError& error) {
      message = error.what();
    }
    if (c.writes) {
      EXPECT_TRUE(message.empty()) << c.name << ": " << message;
      // Naming the format makes the reader accept only that one; a PNG stored under the name
      // image.bmp would load as a null image and fail the comparison.
      const QImage read(file, c.format);
      EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), Image) << c.name;
    } else {
      EXPECT_NE(message.find(file.toStdString()), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << c.name << ": one sentence";
      QFile earlier(file);
      // Opening fails in the missing folder, where there is no content to compare.
      if (earlier.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(earlier.readAll(), QByteArray("earlier")) << c.name << ": earlier file intact";
      }
    }
  }
  // The expected list is in name order, the default of entryList. image.bmp is the "earlier" file
  // of the third case, image.png the picture of the second; a leftover temporary file would appear
  // as a further name.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files),
            (QStringList{QStringLiteral("image.bmp"), QStringLiteral("image.png")}))
      << "no temporary file left behind";
}

// Ties tell this rule from rounding half up: 25 ms is 2.5 and goes to 2, while 15 ms is 1.5 and 35
// ms is 3.5, which go to 2 and 4. From 995 ms on the result is 100, not 99 and not 0, so callers
// must expect a three-digit value.
TEST(Clock, HundredthsRoundHalfToEven) {
  struct Case {
    int32_t milliseconds, hundredths;
  };
  // milliseconds / 10 with exact halves going to the even neighbour.
  const Case cases[] = {{0, 0},  {4, 0},    {5, 0},     {6, 1},     {15, 2},   {25, 2},
                        {35, 4}, {994, 99}, {995, 100}, {996, 100}, {999, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(Uhr::HundredthsOf(c.milliseconds), c.hundredths) << c.milliseconds << " ms";
}

TEST(Clock, TimeAndDateAreTheLocalOnes) {
  // The clock is read before and after the calls under test, so their result can be checked
  // against an interval instead of an exact moment.
  const QTime before = QTime::currentTime();
  const QDate dayBefore = QDate::currentDate();
  // The start values lie outside the valid ranges, so an output that is never set is noticed:
  // hundredths of -1 fail the range check, and a day of 0 makes an invalid date.
  int32_t hour = -1, minute = -1, second = -1, hundredths = -1;
  Uhr::GetClockTime(hour, minute, second, hundredths);
  int32_t day = 0, month = 0, year = 0;
  Uhr::GetClockDate(day, month, year);
  const QTime after = QTime::currentTime();
  const QDate dayAfter = QDate::currentDate();

  const QDate date(year, month, day);
  // Both days are accepted because midnight may pass between the readings.
  EXPECT_TRUE(date == dayBefore || date == dayAfter);
  // 100 is allowed, since the last five milliseconds of a second round up to it without a carry
  // into the seconds.
  ASSERT_TRUE(hundredths >= 0 && hundredths <= 100);
  // The reading lies between the two others (hundredths may round up by 5 ms).
  const int read = ((hour * 60 + minute) * 60 + second) * 1000 + hundredths * 10;
  const int from = before.msecsSinceStartOfDay(), to = after.msecsSinceStartOfDay() + 5;
  // When midnight passes between the two readings, the later one is the smaller number, and the
  // comparison is skipped.
  if (from <= to) {  // not across midnight
    // Rounding may also lower the reading by up to 5 ms: 125 ms become 12 hundredths, that is 120
    // ms.
    EXPECT_GE(read, from - 5);
    EXPECT_LE(read, to);
  }
}

TEST(Pen, WidthAppliesToLinesAndBarFrames) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(WhitePixel);
  KernGraf::AttachCanvas(&image);
  KernGraf::Kernel.Palette[1] = qRgb(0, 0, 255);
  // Counts the pixels that are not white in one column, which is the thickness of a horizontal
  // line there. Captured by reference, so it sees the image as it is at each call.
  auto thickness = [&image](int x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) != WhitePixel;
    return n;
  };
  struct Case {
    int32_t width, thickness;
  };
  // Width 0 still draws a line one pixel thick; it does not make the line vanish.
  const Case cases[] = {{3, 3}, {1, 1}, {0, 1}, {5, 5}};
  for (const Case& c : cases) {
    image.fill(WhitePixel);
    Uhr::SetPenWidth(c.width);
    KernGraf::Line(10, 50, 90, 50, 1);
    // Column 50 is the middle of the line from 10 to 90, far from its ends, so the shape of the
    // ends does not affect the count.
    EXPECT_EQ(thickness(50), c.thickness) << "width " << c.width;
  }
  image.fill(WhitePixel);
  Uhr::SetPenWidth(3);
  // FillColor holds an RGB value, while BorderColor below is a palette index. With a white fill
  // only the frame counts as drawn.
  KernGraf::Kernel.FillColor = WhitePixel;
  KernGraf::Kernel.FillBorder = true;
  KernGraf::Kernel.BorderColor = 1;
  KernGraf::Bar(20, 20, 40, 40);
  // Column 40 is halfway between the sides at about 20 and 60, so it meets only the two horizontal
  // frame lines: 2 * 3 = 6.
  EXPECT_EQ(thickness(40), 6) << "top and bottom frame lines, three pixels each";
  // The pen width is kept in the global kernel and would carry over into later tests. The canvas
  // is detached next because the image is local to this test.
  Uhr::SetPenWidth(1);
  KernGraf::AttachCanvas(nullptr);
}

// ---- Vector images ----------------------------------------------------------

// One drawing element of an SVG (rect, polyline, text, ...) with its own
// attributes, those of the state group it stands in, and its text.
struct TSvgElement {
  QString Name;
  // Kept apart because the fill of a block and the stroke of a line are read from the group, while
  // sizes, points and a text's colour are read from the element itself.
  QXmlStreamAttributes Own, Group;
  QString Text;
  int GroupIndex = -1;  // the how-manieth <g> it stands in
};
// Groups counts every <g>, also one without a drawing element, so it can exceed the number of
// different GroupIndex values. WellFormed starts as false, so a file that could not be opened
// counts as broken.
struct TSvg {
  QXmlStreamAttributes Root;
  std::vector<TSvgElement> Elements;
  QString Title;
  int Groups = 0;
  bool WellFormed = false;
};

TSvg ReadSvg(const QString& path) {
  QFile file(path);
  TSvg svg;
  if (!file.open(QIODevice::ReadOnly)) return svg;
  QXmlStreamReader xml(&file);
  // A stack of the open groups, each with its running number. An element gets the innermost one;
  // attributes of groups further out are not merged in.
  std::vector<std::pair<QXmlStreamAttributes, int>> groups;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    // The end tag is handled before the filter below lets only start tags through. Popping needs
    // no check for an empty stack, because the reader reports an unmatched end tag as an error,
    // not as an end element.
    if (token == QXmlStreamReader::EndElement && xml.name() == QStringLiteral("g"))
      groups.pop_back();
    if (token != QXmlStreamReader::StartElement) continue;
    const QString name = xml.name().toString();
    if (name == QStringLiteral("svg")) {
      svg.Root = xml.attributes();
    } else if (name == QStringLiteral("g")) {
      groups.emplace_back(xml.attributes(), svg.Groups++);
    } else if (name == QStringLiteral("title")) {
      // readElementText also consumes the end tag, so the loop continues after the title.
      svg.Title = xml.readElementText();
    } else if (name != QStringLiteral("desc") && name != QStringLiteral("defs")) {
      TSvgElement element{name, xml.attributes(), {}, {}, -1};
      if (!groups.empty()) std::tie(element.Group, element.GroupIndex) = groups.back();
      // Text may be wrapped in child elements; without this option the reader would treat a child
      // as an error and the whole file as malformed.
      if (name == QStringLiteral("text"))
        element.Text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      svg.Elements.push_back(element);
    }
  }
  // The loop also ends on an error, for example a file cut off in the middle, so only this check
  // tells a complete document from a broken one.
  svg.WellFormed = !xml.hasError();
  return svg;
}

// Gives the lower-case form #rrggbb without alpha, the spelling the attribute values are compared
// with.
QString Colour(QRgb rgb) { return QColor::fromRgb(rgb).name(); }

// The drawing elements in document order as a short signature, the state
// group's colour with each: "rect #00ff00 3x3", "polyline #0000ff 3 points",
// "text #000000 Probe".
QStringList Signature(const TSvg& svg) {
  QStringList out;
  for (const TSvgElement& e : svg.Elements) {
    if (e.Name == QStringLiteral("rect")) {
      out << QStringLiteral("rect %1 %2x%3")
                 .arg(e.Group.value(QStringLiteral("fill")).toString(),
                      e.Own.value(QStringLiteral("width")).toString(),
                      e.Own.value(QStringLiteral("height")).toString());
    } else if (e.Name == QStringLiteral("polyline")) {
      // Points are separated by spaces and the two coordinates by a comma, so each part is one
      // point; empty parts from a trailing space are not counted.
      const QStringList points =
          e.Own.value(QStringLiteral("points")).toString().split(u' ', Qt::SkipEmptyParts);
      out << QStringLiteral("polyline %1 %2 points")
                 .arg(e.Group.value(QStringLiteral("stroke")).toString())
                 .arg(points.size());
    } else {
      // Text and anything unexpected lands here. An element of another kind therefore shows up in
      // the signature and fails the comparison instead of being passed over.
      out << e.Name + u' ' + e.Own.value(QStringLiteral("fill")).toString() + u' ' + e.Text;
    }
  }
  return out;
}

// A 400 x 300 canvas with the program's palette and font, recorded as a vector
// image; the elements of the page's white (the page and the clear) are left out
// of what the tests compare.
class VectorImage : public ::testing::Test {
 protected:
  // Font, palette and pen width live in the global kernel, so they are set anew for each test. The
  // canvas is attached before ClearDevice, which paints on it.
  void SetUp() override {
    KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    Canvas = QImage(400, 300, QImage::Format_RGB32);
    KernGraf::AttachCanvas(&Canvas);
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::ClearDevice();
    KernGraf::InitPalette();
    Uhr::SetPenWidth(1);
    ASSERT_TRUE(Dir.isValid());
  }
  void TearDown() override {
    // Ends a recording that a test left open, for instance after a failed assertion, so the next
    // test can start its own.
    Uhr::AbandonVectorImage();
    Uhr::SetPenWidth(1);
    KernGraf::AttachCanvas(nullptr);
  }
  QString File(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }

  // Records draw() as an SVG and returns its elements but the white ones.
  QStringList Drawn(const std::function<void()>& draw) {
    // The recording spans exactly the call of draw(); pen width and text background set before it
    // are still in force.
    Uhr::StartVectorImage("SVG");
    draw();
    Uhr::FinishVectorImage(File("drawn.svg"));
    const TSvg svg = ReadSvg(File("drawn.svg"));
    EXPECT_TRUE(svg.WellFormed);
    QStringList out = Signature(svg);
    // White blocks are recognised by colour alone, so a case must not draw a white block of its
    // own: it would be dropped here too.
    out.removeIf([](const QString& e) { return e.startsWith(QStringLiteral("rect #ffffff")); });
    return out;
  }

  QImage Canvas;
  QTemporaryDir Dir;
};

TEST_F(VectorImage, EachBlockIsOneRectangleAndEachRunOfLinesOnePolyline) {
  using namespace KernGraf;
  // Read from the palette that SetUp has initialised, so the cases do not depend on particular
  // colour values.
  const QString green = Colour(KernGraf::Kernel.Palette[Green]),
                blue = Colour(KernGraf::Kernel.Palette[Blue]);
  const QString red = Colour(KernGraf::Kernel.Palette[Red]);
  struct Case {
    const char* Name;
    std::function<void()> Draw;
    QStringList Wanted;
  };
  const Case cases[] = {
      {"blocks of 3 x 3 and 5 x 5",
       [] {
         PutBlock(10, 10, 3, 3, Green);
         PutBlock(50, 50, 5, 5, Green);
       },
       {"rect " + green + " 3x3", "rect " + green + " 5x5"}},
      {"a block at the canvas edge is its part inside",
       [] {
         // On the 400 x 300 canvas this block spans x from -1 to 1 and y from 298 to 300, of which
         // 0 to 1 and 298 to 299 remain: 2 x 2. The next one keeps x from 398 to 399 and y from 0
         // to 2: 2 x 3.
         PutBlock(-1, 298, 3, 3, Green);
         PutBlock(398, -2, 5, 5, Green);
       },
       {"rect " + green + " 2x2", "rect " + green + " 2x3"}},
      {"a block wholly outside draws nothing", [] { PutBlock(400, 10, 3, 3, Green); }, {}},
      {"connected lines of one pen",
       [] {
         // Each line starts where the one before it ended, and a shared end is stored once, so
         // three lines make four points.
         Line(10, 10, 50, 20, Blue);
         Line(50, 20, 90, 10, Blue);
         Line(90, 10, 130, 40, Blue);
       },
       {"polyline " + blue + " 4 points"}},
      {"another colour starts a new run",
       [] {
         Line(10, 10, 50, 20, Blue);
         Line(50, 20, 90, 10, Red);
         Line(90, 10, 130, 40, Red);
       },
       {"polyline " + blue + " 2 points", "polyline " + red + " 3 points"}},
      {"a gap starts a new run",
       [] {
         // The second line starts one pixel beside the end of the first, which is enough to
         // separate them.
         Line(10, 10, 50, 20, Blue);
         Line(51, 20, 90, 10, Blue);
       },
       {"polyline " + blue + " 2 points", "polyline " + blue + " 2 points"}},
      {"another width starts a new run",
       [] {
         Line(10, 10, 50, 20, Blue);
         Uhr::SetPenWidth(3);
         Line(50, 20, 90, 10, Blue);
       },
       {"polyline " + blue + " 2 points", "polyline " + blue + " 2 points"}},
      {"a dot of the run's colour waits with it, drawn over it",
       [] {
         // The dot must not split the run, so it is held back until the polyline is written. Both
         // have the same colour, so the changed order cannot be seen.
         Line(10, 10, 50, 20, Blue);
         PutBlock(48, 18, 5, 5, Blue);
         Line(50, 20, 90, 10, Blue);
       },
       {"polyline " + blue + " 3 points", "rect " + blue + " 5x5"}},
      {"a dot of another colour ends the run, in its place",
       [] {
         // Here the order is visible: the red dot covers the end of the first line and is itself
         // crossed by the second, so the run has to be written out before it.
         Line(10, 10, 50, 20, Blue);
         PutBlock(48, 18, 5, 5, Red);
         Line(50, 20, 90, 10, Blue);
       },
       {"polyline " + blue + " 2 points", "rect " + red + " 5x5",
        "polyline " + blue + " 2 points"}},
      {"text ends the run, in its place",
       [] {
         SetBkColor(-1);
         Line(10, 10, 50, 20, Blue);
         OutTextXY(100, 100, QStringLiteral("Probe"), Black);
         Line(50, 20, 90, 10, Blue);
       },
       {"polyline " + blue + " 2 points",
        "text " + Colour(KernGraf::Kernel.Palette[Black]) + " Probe",
        "polyline " + blue + " 2 points"}},
      {"a one-pixel line of no length draws nothing and keeps the run",
       [] {
         // The second line starts and ends at (50, 20), adds no point and leaves the end of the
         // run where it was, so the third line still connects.
         Line(10, 10, 50, 20, Blue);
         Line(50, 20, 50, 20, Blue);
         Line(50, 20, 90, 10, Blue);
       },
       {"polyline " + blue + " 3 points"}},
      {"a bar's frame is one closed run after its fill",
       [] {
         // The frame has five points because the first corner is repeated at the end to close it.
         SetFillStyle(255, Green, Red);
         Bar(100, 100, 50, 30);
       },
       {"rect " + green + " 50x30", "polyline " + red + " 5 points"}},
      {"a single pixel stays one pixel", [] { PutPixel(5, 5, Red); }, {"rect " + red + " 1x1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Pen width and text background are reset for each case, since one case leaves width 3 and
    // another the background -1.
    Uhr::SetPenWidth(1);
    KernGraf::SetBkColor(KernGraf::White);
    EXPECT_EQ(Drawn(c.Draw), c.Wanted);
  }
}

TEST_F(VectorImage, TheCanvasIsTheSameWithAndWithoutARecording) {
  using namespace KernGraf;
  // One drawing for both passes: a zigzag whose segments join, with changes of colour, dots on its
  // corners, blocks cut by the lower edge and text. This takes the recorder through held-back runs
  // and dots, which must not alter the canvas.
  const auto draw = [] {
    Uhr::SetPenWidth(3);
    for (int j = 0; j < 40; ++j) {
      const int32_t colour = j % 7 < 3 ? Red : LightGray;
      Line(20 + 9 * j, 150 + (j % 5) * 7, 29 + 9 * j, 150 + ((j + 1) % 5) * 7, colour);
      // The 5 x 5 block is centred on the end of the segment: it covers 27 + 9 * j to 31 + 9 * j
      // around x = 29 + 9 * j.
      if (j % 4 == 0) PutBlock(27 + 9 * j, 148 + ((j + 1) % 5) * 7, 5, 5, colour);
      if (j % 6 == 1) PutBlock(-1 + j, 298, 3, 3, colour);
    }
    OutTextXY(10, 40, QStringLiteral("Probe 0.5°"), Black);
  };
  KernGraf::ClearDevice();
  draw();
  // An own copy, because the same canvas is cleared and drawn again for the second pass.
  const QImage alone = Canvas.copy();
  KernGraf::ClearDevice();
  Uhr::StartVectorImage("PDF");
  draw();
  Uhr::FinishVectorImage(File("with.pdf"));
  EXPECT_EQ(Canvas, alone);
}

TEST_F(VectorImage, StateGroupsChangeOnlyWithTheState) {
  using namespace KernGraf;
  Uhr::StartVectorImage("SVG");
  for (int k = 0; k < 30; ++k) PutBlock(10 + 10 * k, 20, 3, 3, Red);          // one state: 1 group
  // The lines do not touch, so they become ten polylines, but with the same pen they still share
  // one group.
  for (int k = 0; k < 10; ++k) Line(10 + 30 * k, 60, 25 + 30 * k, 70, Blue);  // 1 group
  for (int k = 0; k < 30; ++k) PutBlock(10 + 10 * k, 100, 5, 5, Red);         // 1 group
  Uhr::FinishVectorImage(File("groups.svg"));
  const TSvg svg = ReadSvg(File("groups.svg"));
  std::vector<int> groups;
  // Adds a group only when it differs from the one of the element before, so the list shows how
  // often the state changes in document order.
  for (const TSvgElement& e : svg.Elements)
    if (groups.empty() || groups.back() != e.GroupIndex) groups.push_back(e.GroupIndex);
  // The page's white and the clear (one group), then the three states.
  EXPECT_EQ(groups.size(), 4u) << svg.Groups << " groups";
  // Leaves room for two groups that contain no drawing element, which the list above cannot show.
  EXPECT_LE(svg.Groups, 6);
}

TEST_F(VectorImage, TextIsTextInAFixedPitchFontWithFallbacks) {
  // Drawn before the recording starts, so it must not reach the file; the count of one at the end
  // would otherwise be two.
  KernGraf::OutTextXY(20, 50, QStringLiteral("geogr. Breite: 50°"), KernGraf::Black);
  Uhr::StartVectorImage("SVG");
  KernGraf::SetBkColor(-1);
  KernGraf::OutTextXY(20, 50, QStringLiteral("geogr. Breite: 50°"), KernGraf::Black);
  Uhr::FinishVectorImage(File("text.svg"));
  const TSvg svg = ReadSvg(File("text.svg"));
  ASSERT_TRUE(svg.WellFormed);
  int texts = 0;
  for (const TSvgElement& e : svg.Elements) {
    if (e.Name != QStringLiteral("text")) continue;
    ++texts;
    EXPECT_EQ(e.Text, QStringLiteral("geogr. Breite: 50°"));
    // A CSS family list: the kernel's font first, then the fallbacks, a generic
    // fixed-pitch family last.
    const QStringList families = e.Own.value(QStringLiteral("font-family"))
                                     .toString()
                                     .split(QRegularExpression(QStringLiteral(",\\s*")));
    ASSERT_EQ(families.size(), 3)
        << e.Own.value(QStringLiteral("font-family")).toString().toStdString();
    EXPECT_EQ(families.at(0), u'\'' + KernGraf::ResolvedFontFamily() + u'\'');
    EXPECT_EQ(families.at(1), QStringLiteral("'DejaVu Sans Mono'"));
    EXPECT_EQ(families.at(2), QStringLiteral("monospace"));
    // 10 points at 96 dpi.
    EXPECT_NEAR(e.Own.value(QStringLiteral("font-size")).toDouble(), 10.0 * 96 / 72, 0.01);
  }
  // Also makes sure that the checks in the loop ran at all.
  EXPECT_EQ(texts, 1);
}

TEST_F(VectorImage, AScreenPictureKeepsTheCanvasAt96Dpi) {
  Uhr::StartVectorImage("SVG");
  Uhr::FinishVectorImage(File("screen.svg"));
  const TSvg svg = ReadSvg(File("screen.svg"));
  // The view box is in canvas pixels while width is in millimetres; together they fix the scale at
  // 96 pixels per inch.
  EXPECT_EQ(svg.Root.value(QStringLiteral("viewBox")).toString(), QStringLiteral("0 0 400 300"));
  // 400 pixels at 96 dpi are 105.83 mm.
  EXPECT_NEAR(svg.Root.value(QStringLiteral("width")).toString().chopped(2).toDouble(),
              400 * 25.4 / 96, 0.001);
  EXPECT_TRUE(svg.Root.value(QStringLiteral("width")).endsWith(QStringLiteral("mm")));
}

// pdfinfo or pdftotext (poppler-utils, which scripts/install-deps.sh installs).
QString Poppler(const char* tool) {
  return QStandardPaths::findExecutable(QString::fromLatin1(tool));
}
QString RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  // A tool that does not start, runs longer than 30 seconds or reports an error gives an empty
  // text, so the caller's search in it finds nothing and the test fails.
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A word's box on a PDF page from pdftotext -bbox, points from the page's top left.
struct TWordBox {
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  bool Found = false;
};
// Limits pdftotext to the one page and lets it write to standard output ("-"). The pattern
// requires the whole word between the tags, so a longer word containing it does not match; if the
// word occurs more than once, the first box is returned.
TWordBox WordBox(const QString& pdf, const QString& word, int page) {
  const QString html =
      RunTool(Poppler("pdftotext"),
              {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
               QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
  const QRegularExpression box(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                              "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">%1</word>")
                                   .arg(QRegularExpression::escape(word)));
  const QRegularExpressionMatch m = box.match(html);
  if (!m.hasMatch()) return {};
  return {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
          m.captured(4).toDouble(), true};
}

// The page laid out for paper: the canvas is the printable area at 96 dpi, put
// 1:1 on the page (0.75 pt per canvas pixel), centred inside the margins.
TEST_F(VectorImage, APageLayoutPutsTheCanvasOneToOneOnThePaper) {
  if (Poppler("pdfinfo").isEmpty() || Poppler("pdftotext").isEmpty())
    GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
  struct Case {
    const char* Name;
    Uhr::TPaper Paper;
    bool Landscape;
    double WidthPt, HeightPt;  // the paper: A4 297 x 210 mm, letter 11 x 8.5 in
    QSize Canvas;              // (paper - 2 x 10 mm) / 25.4 mm x 96, rounded down
  };
  const Case cases[] = {
      {"A4 landscape", Uhr::TPaper::A4, true, 841.89, 595.28, QSize(1046, 718)},
      {"A4 portrait", Uhr::TPaper::A4, false, 595.28, 841.89, QSize(718, 1046)},
      {"letter landscape", Uhr::TPaper::Letter, true, 792, 612, QSize(980, 740)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Uhr::TPageLayout page;
    page.Paper = c.Paper;
    page.Landscape = c.Landscape;
    page.Title = QStringLiteral("Mondbewegung ab 5.3.2015");
    // For A4 landscape (297 - 20) / 25.4 * 96 = 1046.9 and (210 - 20) / 25.4 * 96 = 718.1, rounded
    // down to 1046 x 718.
    const QSize size = Uhr::PageCanvasSize(page);
    EXPECT_EQ(size, c.Canvas);
    // The recording expects a canvas of just this size, so it is created and attached before
    // StartVectorImage.
    QImage canvas(size, QImage::Format_RGB32);
    KernGraf::AttachCanvas(&canvas);
    KernGraf::ClearDevice();
    const QString pdf = File("page.pdf");
    Uhr::StartVectorImage("PDF", page);
    // With this setting y = 200 is the upper edge of the text, which is what the check of YMin
    // further down relies on. It is global and is set back after the recording.
    KernGraf::SetTextJustify(0, 2);
    KernGraf::OutTextXY(100, 200, QStringLiteral("Links"), KernGraf::Black);
    KernGraf::OutTextXY(600, 200, QStringLiteral("Rechts"), KernGraf::Black);
    Uhr::FinishVectorImage(pdf);
    KernGraf::SetTextJustify(0, 0);

    const QString info = RunTool(Poppler("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Title:\\s+Mondbewegung ab 5.3.2015\\n"))))
        << info.toStdString();
    const QRegularExpressionMatch pageSize =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(pageSize.hasMatch()) << info.toStdString();
    EXPECT_NEAR(pageSize.captured(1).toDouble(), c.WidthPt, 0.5);
    EXPECT_NEAR(pageSize.captured(2).toDouble(), c.HeightPt, 0.5);

    const TWordBox left = WordBox(pdf, QStringLiteral("Links"), 1);
    const TWordBox right = WordBox(pdf, QStringLiteral("Rechts"), 1);
    ASSERT_TRUE(left.Found && right.Found);
    // 500 canvas pixels apart are 375 pt; the 10-point font is 10 pt high on
    // paper (poppler's word boxes are about 1.09 times the font size high).
    EXPECT_NEAR(right.XMin - left.XMin, 500 * 0.75, 0.5);
    EXPECT_NEAR((left.YMax - left.YMin) / 1.09, 10.0, 0.5);
    // The canvas's corner: the 10 mm margin (28.35 pt) and half of what the
    // whole pixels leave of the printable area; the glyph's side bearing is less
    // than a point.
    const double printableWidthPt = c.WidthPt - 2 * 28.3465;
    const double cornerX = 28.3465 + (printableWidthPt - size.width() * 0.75) / 2;
    EXPECT_NEAR(left.XMin, cornerX + 100 * 0.75, 1.0);
    const double printableHeightPt = c.HeightPt - 2 * 28.3465;
    const double cornerY = 28.3465 + (printableHeightPt - size.height() * 0.75) / 2;
    EXPECT_NEAR(left.YMin, cornerY + 200 * 0.75, 1.5);
    // The local canvas ends with this pass of the loop, so the kernel gets the fixture's canvas
    // back first.
    KernGraf::AttachCanvas(&Canvas);
  }
}

TEST_F(VectorImage, APdfHasAsManyPagesAsAreStarted) {
  if (Poppler("pdfinfo").isEmpty() || Poppler("pdftotext").isEmpty())
    GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
  const Uhr::TPageLayout page;
  QImage canvas(Uhr::PageCanvasSize(page), QImage::Format_RGB32);
  KernGraf::AttachCanvas(&canvas);
  const QString pdf = File("pages.pdf");
  Uhr::StartVectorImage("PDF", page);
  const QStringList words{QStringLiteral("Bahn"), QStringLiteral("Schleife"),
                          QStringLiteral("Tabelle")};
  for (qsizetype k = 0; k < words.size(); ++k) {
    // StartVectorImage has already opened the first page, so three pages need only two calls.
    if (k > 0) Uhr::NewVectorPage();
    KernGraf::ClearDevice();
    // A run of lines waiting at the end of a page belongs to that page.
    KernGraf::Line(10, 10, 300, 10, KernGraf::Blue);
    KernGraf::OutTextXY(100, 200, words.at(k), KernGraf::Black);
    // These two lines join and nothing is drawn after them, so the run is still open when the next
    // page starts or the recording ends.
    KernGraf::Line(10, 400, 300, 400, KernGraf::Blue);
    KernGraf::Line(300, 400, 300, 500, KernGraf::Blue);
  }
  Uhr::FinishVectorImage(pdf);
  const QString info = RunTool(Poppler("pdfinfo"), {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
      << info.toStdString();
  // The layout has no title here, so the last part of the path given to StartModule in SetUp is
  // used.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+moonparallax\\n"))))
      << "the base name";
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k + 1);
    const TWordBox box = WordBox(pdf, words.at(k), k + 1);
    ASSERT_TRUE(box.Found);
    // Every page has the same layout.
    EXPECT_NEAR(box.XMin, WordBox(pdf, words.at(0), 1).XMin, 0.01);
    // Another word must be absent from the page, for example "Schleife" from page 1; otherwise
    // drawings of different pages would have been mixed.
    EXPECT_FALSE(WordBox(pdf, words.at((k + 1) % 3), k + 1).Found);
  }
  KernGraf::AttachCanvas(&Canvas);
}

TEST_F(VectorImage, AnSvgLaidOutForAPageHasThePagesSize) {
  // Paper and orientation keep their defaults, which the sizes checked below show to be A4
  // landscape.
  Uhr::TPageLayout page;
  page.Title = QStringLiteral("Titel des Laufs");
  QImage canvas(Uhr::PageCanvasSize(page), QImage::Format_RGB32);
  KernGraf::AttachCanvas(&canvas);
  Uhr::StartVectorImage("SVG", page);
  // Placed at the canvas origin, so the translation of its group is directly the position of the
  // canvas on the page.
  KernGraf::PutBlock(0, 0, 5, 5, KernGraf::Red);
  // The refused page must not end the recording: FinishVectorImage still writes a complete file
  // afterwards.
  EXPECT_THROW(Uhr::NewVectorPage(), std::logic_error) << "an SVG has one page";
  Uhr::FinishVectorImage(File("page.svg"));
  EXPECT_THROW(Uhr::NewVectorPage(), std::logic_error) << "nothing is being recorded";
  const TSvg svg = ReadSvg(File("page.svg"));
  ASSERT_TRUE(svg.WellFormed);
  EXPECT_EQ(svg.Root.value(QStringLiteral("width")).toString(), QStringLiteral("297mm"));
  EXPECT_EQ(svg.Root.value(QStringLiteral("height")).toString(), QStringLiteral("210mm"));
  const QStringList viewBox =
      svg.Root.value(QStringLiteral("viewBox")).toString().split(u' ', Qt::SkipEmptyParts);
  ASSERT_EQ(viewBox.size(), 4);
  // Unlike for a screen picture, the view box covers the whole paper including the margins:
  // 1122.52 x 793.70 pixels.
  EXPECT_NEAR(viewBox.at(2).toDouble(), 297 / 25.4 * 96, 0.01);
  EXPECT_NEAR(viewBox.at(3).toDouble(), 210 / 25.4 * 96, 0.01);
  // The red block at the canvas's corner stands at the margin (10 mm = 37.8
  // pixels) plus half the part of a pixel the canvas leaves, at scale 1.
  bool found = false;
  for (const TSvgElement& e : svg.Elements) {
    if (e.Name != QStringLiteral("rect") ||
        e.Group.value(QStringLiteral("fill")) != Colour(KernGraf::Kernel.Palette[KernGraf::Red]))
      continue;
    found = true;
    // The pattern accepts only a matrix with scale 1 and no rotation, so a canvas fitted to the
    // page by scaling fails here.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("matrix\\(1,0,0,1,([0-9.]+),([0-9.]+)\\)"))
            .match(e.Group.value(QStringLiteral("transform")).toString());
    ASSERT_TRUE(m.hasMatch())
        << e.Group.value(QStringLiteral("transform")).toString().toStdString();
    // (1046.93 - 1046) / 2 = 0.46 makes x about 38.26; for y (718.11 - 718) / 2 = 0.06 makes about
    // 37.85.
    EXPECT_NEAR(m.captured(1).toDouble(), 37.795 + (277 / 25.4 * 96 - 1046) / 2, 0.01);
    EXPECT_NEAR(m.captured(2).toDouble(), 37.795 + (190 / 25.4 * 96 - 718) / 2, 0.01);
  }
  // Without this, a file lacking the red block would pass, because the loop would have checked
  // nothing.
  EXPECT_TRUE(found);
  EXPECT_EQ(svg.Title, QStringLiteral("Titel des Laufs"));
  KernGraf::AttachCanvas(&Canvas);
}

}  // namespace
