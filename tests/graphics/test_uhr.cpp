// Image export, clock and pen: the saved rectangle read back pixel by pixel, the
// monochrome file, atomic replacement, the hundredths rounding, the pen width.
#include "uhr.h"

#include "kerngraf.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTime>

#include <sys/resource.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace {

constexpr QRgb WhitePixel = 0xffffffffu;

// Bits per pixel from a BMP file's information header (offset 28, 16-bit LE).
int BmpBitsPerPixel(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return -1;
  const QByteArray header = in.read(30);
  if (header.size() < 30 || !header.startsWith("BM")) return -1;
  return static_cast<uint8_t>(header[28]) | (static_cast<uint8_t>(header[29]) << 8);
}

// A 64 x 48 canvas whose every pixel has its own colour.
class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    Image = QImage(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x) Image.setPixel(x, y, qRgb(x * 4, y * 5, 200 - x));
    KernGraf::AttachCanvas(&Image);
    ASSERT_TRUE(Dir.isValid());
  }
  void TearDown() override {
    KernGraf::ColorMode = true;
    KernGraf::AttachCanvas(nullptr);
  }
  QString File(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }

  QImage Image;
  QTemporaryDir Dir;
};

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
    const QString file = File("shot.bmp");
    Uhr::SaveScreenRect(file, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(BmpBitsPerPixel(file), 24) << c.name;
    const QImage saved(file);
    ASSERT_EQ(saved.size(), QSize(c.x2 - c.x1 + 1, c.y2 - c.y1 + 1)) << c.name;
    for (int y = 0; y < saved.height(); ++y)
      for (int x = 0; x < saved.width(); ++x)
        ASSERT_EQ(saved.pixel(x, y), Image.pixel(c.x1 + x, c.y1 + y))
            << c.name << " at " << x << "," << y;
  }
}

TEST_F(Export, PartsOutsideTheCanvasComeOutWhite) {
  const QString file = File("edge.bmp");
  Uhr::SaveScreenRect(file, 60, 45, 69, 49);
  const QImage saved(file);
  ASSERT_EQ(saved.size(), QSize(10, 5));
  EXPECT_EQ(saved.pixel(0, 0), Image.pixel(60, 45));
  EXPECT_EQ(saved.pixel(3, 2), Image.pixel(63, 47));
  EXPECT_EQ(saved.pixel(4, 0), WhitePixel);
  EXPECT_EQ(saved.pixel(0, 3), WhitePixel);
}

TEST_F(Export, MonochromeFileKeepsWhiteWhite) {
  Image.fill(WhitePixel);
  KernGraf::Palette[0] = qRgb(0, 0, 0);
  KernGraf::PenWidth = 1;
  KernGraf::Line(2, 2, 30, 2, 0);
  KernGraf::Line(5, 10, 5, 40, 0);
  KernGraf::ColorMode = false;
  const QString file = File("mono.bmp");
  Uhr::SaveScreenRect(file, 0, 0, 63, 47);
  EXPECT_EQ(BmpBitsPerPixel(file), 1);
  const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(saved.size(), Image.size());
  EXPECT_EQ(saved, Image) << "black stays black, white stays white";

  // Other colours are cut at half brightness, without dither patterns: a dark
  // grey area turns wholly black, a light grey one wholly white.
  Image.fill(WhitePixel);
  KernGraf::FillBorder = false;
  KernGraf::FillColor = qRgb(104, 104, 104);
  KernGraf::Bar(0, 0, 32, 48);
  KernGraf::FillColor = qRgb(196, 196, 196);
  KernGraf::Bar(32, 0, 32, 48);
  Uhr::SaveScreenRect(file, 0, 0, 63, 47);
  const QImage grey = QImage(file).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(grey.size(), Image.size());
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
  Uhr::SaveScreenRect(file, 0, 0, 19, 14);
  EXPECT_EQ(QImage(file).size(), QSize(20, 15));
  EXPECT_EQ(Dir.path(), QFileInfo(file).absolutePath());
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("twice.bmp")})
      << "no temporary file left behind";
}

TEST_F(Export, AFailedWriteKeepsTheEarlierFileAndNamesIt) {
  const QString file = File("keep.bmp");
  Uhr::SaveScreenRect(file, 0, 0, 9, 4);
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  const QByteArray before = old.readAll();
  old.close();

  // A file size limit below the new file's size makes the write fail the way a
  // full disk does (root ignores permissions, not this limit).
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    Uhr::SaveScreenRect(file, 0, 0, 63, 47);  // about 9 KB
  } catch (const KernGraf::TPlatformError& error) {
    message = error.what();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_NE(message.find(file.toStdString()), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos)
      << "the system's reason: " << message;
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), before) << "the earlier file is intact";
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.bmp")});
}

TEST_F(Export, AnUnwritableFolderRaisesAPlatformError) {
  const QString file = File("missing-folder/shot.bmp");
  try {
    Uhr::SaveScreenRect(file, 0, 0, 9, 4);
    FAIL() << "no error raised";
  } catch (const KernGraf::TPlatformError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("missing-folder/shot.bmp"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one sentence: " << message;
  }
}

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
    QFile::remove(file);
    if (!c.writes && QFileInfo(file).dir().exists()) {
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
      const QImage read(file, c.format);
      EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), Image) << c.name;
    } else {
      EXPECT_NE(message.find(file.toStdString()), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << c.name << ": one sentence";
      QFile earlier(file);
      if (earlier.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(earlier.readAll(), QByteArray("earlier")) << c.name << ": earlier file intact";
      }
    }
  }
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files),
            (QStringList{QStringLiteral("image.bmp"), QStringLiteral("image.png")}))
      << "no temporary file left behind";
}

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
  const QTime before = QTime::currentTime();
  const QDate dayBefore = QDate::currentDate();
  int32_t hour = -1, minute = -1, second = -1, hundredths = -1;
  Uhr::GetClockTime(hour, minute, second, hundredths);
  int32_t day = 0, month = 0, year = 0;
  Uhr::GetClockDate(day, month, year);
  const QTime after = QTime::currentTime();
  const QDate dayAfter = QDate::currentDate();

  const QDate date(year, month, day);
  EXPECT_TRUE(date == dayBefore || date == dayAfter);
  ASSERT_TRUE(hundredths >= 0 && hundredths <= 100);
  // The reading lies between the two others (hundredths may round up by 5 ms).
  const int read = ((hour * 60 + minute) * 60 + second) * 1000 + hundredths * 10;
  const int from = before.msecsSinceStartOfDay(), to = after.msecsSinceStartOfDay() + 5;
  if (from <= to) {  // not across midnight
    EXPECT_GE(read, from - 5);
    EXPECT_LE(read, to);
  }
}

TEST(Pen, WidthAppliesToLinesAndBarFrames) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(WhitePixel);
  KernGraf::AttachCanvas(&image);
  KernGraf::Palette[1] = qRgb(0, 0, 255);
  auto thickness = [&image](int x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) != WhitePixel;
    return n;
  };
  struct Case {
    int32_t width, thickness;
  };
  const Case cases[] = {{3, 3}, {1, 1}, {0, 1}, {5, 5}};
  for (const Case& c : cases) {
    image.fill(WhitePixel);
    Uhr::SetPenWidth(c.width);
    KernGraf::Line(10, 50, 90, 50, 1);
    EXPECT_EQ(thickness(50), c.thickness) << "width " << c.width;
  }
  image.fill(WhitePixel);
  Uhr::SetPenWidth(3);
  KernGraf::FillColor = WhitePixel;
  KernGraf::FillBorder = true;
  KernGraf::BorderColor = 1;
  KernGraf::Bar(20, 20, 40, 40);
  EXPECT_EQ(thickness(40), 6) << "top and bottom frame lines, three pixels each";
  Uhr::SetPenWidth(1);
  KernGraf::AttachCanvas(nullptr);
}

}  // namespace
