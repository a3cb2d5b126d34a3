// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text display: decoding of text files (UTF-8 or Latin-1, three kinds of line
// ends), read errors, the information text's layout, the full-screen text file,
// the font size and the picture, read back from a canvas image.
#include <gtest/gtest.h>

#include "fenstergraf.h"
#include "kerngraf.h"
#include "textgraf.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// ---- Decoding -------------------------------------------------------------------

TEST(DecodeTextLines, LineEndsAndEncodings) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"empty file has no lines", QByteArray(), {}},
      {"CR LF", QByteArray("ab\r\ncd\r\n"), {"ab", "cd"}},
      {"LF, last line without an end", QByteArray("ab\ncd"), {"ab", "cd"}},
      {"CR alone", QByteArray("ab\rcd\r"), {"ab", "cd"}},
      {"empty lines kept", QByteArray("a\r\n\r\n\nb"), {"a", "", "", "b"}},
      {"CR CR LF is an empty line", QByteArray("a\r\r\nb"), {"a", "", "b"}},
      {"UTF-8 umlauts and degree",
       QByteArray("\xc3\x9c"
                  "ber 5\xc2\xb0"),
       {U("Über 5°")}},
      {"UTF-8 byte-order mark dropped", QByteArray("\xef\xbb\xbfTitel\r\n"), {"Titel"}},
      {"byte-order mark before Latin-1 text dropped too",
       QByteArray("\xef\xbb\xbf"
                  "\xdc"
                  "ber\r\n"),
       {U("Über")}},
      {"a byte-order mark elsewhere is text", QByteArray("a\n\xef\xbb\xbf\xdc"), {"a", U("ï»¿Ü")}},
      {"Latin-1 umlauts and degree",
       QByteArray("\xdc"
                  "ber 5\xb0"),
       {U("Über 5°")}},
      {"lone UTF-8 lead byte read as Latin-1", QByteArray("Gr\xc3"), {U("GrÃ")}},
      {"Latin-1 file with line ends", QByteArray("\xe4\r\n\xf6\n"), {U("ä"), U("ö")}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextGraf::DecodeTextLines(c.bytes), c.lines) << c.name;

  // NUL bytes stay characters of their line; one very long line stays one line.
  const QStringList nul = TextGraf::DecodeTextLines(QByteArray("a\0b\nc", 5));
  ASSERT_EQ(nul.size(), 2);
  EXPECT_EQ(nul[0].size(), 3);
  EXPECT_EQ(nul[0].at(1), QChar(0));
  const QStringList longLine = TextGraf::DecodeTextLines(QByteArray(1 << 20, 'x'));
  ASSERT_EQ(longLine.size(), 1);
  EXPECT_EQ(longLine[0].size(), 1 << 20);
}

// ---- Files on a canvas ------------------------------------------------------------

class TextCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    image_ = QImage(1920, 1080, QImage::Format_RGB32);
    KernGraf::AttachCanvas(&image_);
    KernGraf::InitPalette();
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::SetTextJustify(0, 0);
    KernGraf::SetBkColor(KernGraf::White);
    image_.fill(Qt::white);
    FensterGraf::Window.ClearOnInput = false;
  }
  void TearDown() override { KernGraf::AttachCanvas(nullptr); }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }

  // Draws texts on a fresh white canvas with the kernel and returns it: the
  // picture the routine under test must leave.
  struct Step {
    int size, style;  // font (Courier)
    int h, v;         // justification
    int x, y;
    QString text;
  };
  QImage Reference(const std::vector<Step>& steps) {
    QImage ref(image_.size(), QImage::Format_RGB32);
    ref.fill(Qt::white);
    KernGraf::AttachCanvas(&ref);
    for (const Step& s : steps) {
      KernGraf::SetFont(QStringLiteral("Courier"), s.size, s.style);
      KernGraf::SetTextJustify(s.h, s.v);
      KernGraf::OutTextXY(s.x, s.y, s.text, KernGraf::Black);
    }
    KernGraf::AttachCanvas(&image_);
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::SetTextJustify(0, 0);
    return ref;
  }

  // Line heights of Courier at 16 points bold and at 12 points normal.
  static int HeightOf(int size, int style) {
    const KernGraf::TFontSpec saved = KernGraf::CurrentFont();
    const int32_t w = KernGraf::Kernel.CharWidth, h = KernGraf::Kernel.CharHeight;
    KernGraf::SetFont(QStringLiteral("Courier"), size, style);
    const int result = KernGraf::Kernel.CharHeight;
    KernGraf::RestoreFont(saved);
    KernGraf::Kernel.CharWidth = w;
    KernGraf::Kernel.CharHeight = h;
    return result;
  }

  // Bounding box of the non-white pixels between rows top and bottom (exclusive).
  QRect Ink(int top, int bottom) const {
    QRect box;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (image_.pixel(x, y) != 0xffffffffu) box |= QRect(x, y, 1, 1);
    return box;
  }

  QTemporaryDir dir_;
  QImage image_;
};

TEST_F(TextCanvas, InfoTextLayout) {
  const int H16 = HeightOf(16, 1), H12 = HeightOf(12, 0);
  const int M = KernGraf::GetMaxX();
  const QString version = QStringLiteral("(Version: 23. Februar 2015)");
  // Bottom rows: title 2 H16, subtitle 3 H16, version 3 H16 + H12, then body lines
  // one 12-point line each.
  const int yVersion = 3 * H16 + H12;
  struct Case {
    const char* name;
    QByteArray file;
    std::vector<Step> drawn;
    KernGraf::TFontSpec font;
    int h, v;
    int cursorY;
  } cases[] = {
      // A title alone leaves what a longer text leaves, so that the diagrams
      // after it are drawn in the 12-point text font, left and bottom justified.
      {"one line: title only, then the text font and justification of a longer one",
       "Mondparallaxe\r\n",
       {{16, 1, 1, 0, M / 2, 2 * H16, "Mondparallaxe"}},
       {"Courier", 12, 0},
       0,
       0,
       2 * H16 + H12},
      {"two lines: title, subtitle, version; cursor below the version line",
       "Mondparallaxe\r\nDie Bahn des Mondes\r\n",
       {{16, 1, 1, 0, M / 2, 2 * H16, "Mondparallaxe"},
        {16, 1, 1, 0, M / 2, 3 * H16, "Die Bahn des Mondes"},
        {12, 0, 1, 0, M / 2, yVersion, version}},
       {"Courier", 12, 0},
       0,
       0,
       yVersion + H12},
      {"body lines left at x 0, however short",
       "T\nU\nb\nzweite Zeile\n",
       {{16, 1, 1, 0, M / 2, 2 * H16, "T"},
        {16, 1, 1, 0, M / 2, 3 * H16, "U"},
        {12, 0, 1, 0, M / 2, yVersion, version},
        {12, 0, 0, 0, 0, yVersion + H12, "b"},
        {12, 0, 0, 0, 0, yVersion + 2 * H12, "zweite Zeile"}},
       {"Courier", 12, 0},
       0,
       0,
       yVersion + 3 * H12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image_.fill(Qt::white);
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::SetTextJustify(0, 0);
    KernGraf::SetTextCursor(7, 9);
    const QString path = Write(QStringLiteral("info.txt"), c.file);
    TextGraf::ShowInfoText(path, QStringLiteral("Courier"), QStringLiteral("23. Februar 2015"),
                           KernGraf::Black);
    const KernGraf::TFontSpec font = KernGraf::CurrentFont();
    const int h = KernGraf::Kernel.HorizJustify, v = KernGraf::Kernel.VertJustify;
    const int cursorX = KernGraf::Kernel.TextCursorX, cursorY = KernGraf::Kernel.TextCursorY;
    EXPECT_EQ(font.Size, c.font.Size);
    EXPECT_EQ(font.Style, c.font.Style);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(v, c.v);
    EXPECT_EQ(cursorX, 0);
    EXPECT_EQ(cursorY, c.cursorY);
    EXPECT_TRUE(image_ == Reference(c.drawn)) << "drawn texts differ";
  }
  // The short body line "b" really starts at the left edge (not centred).
  const QRect body = Ink(yVersion + 1, yVersion + H12);
  ASSERT_FALSE(body.isEmpty());
  EXPECT_LT(body.left(), KernGraf::Kernel.CharWidth);
  EXPECT_LT(body.right(), M / 4);
}

// For a projector the built-in text over the prompts grows as the prompts do
// (title 16 to 24 points, the body from 18 down to what fits at 1920 x 1080); at
// 640 x 480, where the projector's factor is 1, it is laid out as on the screen.
TEST_F(TextCanvas, BuiltInInfoTextGrowsForAProjector) {
  QStringList lines{QStringLiteral("Mondbahn"),
                    QStringLiteral("Der Mond"),
                    QString(),
                    QStringLiteral("Nach den Eingaben zeichnet das Programm die Bahn."),
                    QString(),
                    QStringLiteral("In den Diagrammen: F1 Hilfe.")};
  const QString version = QStringLiteral("(Version: 1)");
  const auto layOut = [&](const QSize& canvas, bool projector) {
    image_ = QImage(canvas, QImage::Format_RGB32);
    KernGraf::AttachCanvas(&image_);
    FensterGraf::Window.ProjectorOverlays = projector;
    const TextGraf::TInfoLayout layout =
        TextGraf::LayOutBuiltInText(lines, QStringLiteral("Courier"), version,
                                    canvas.height() / 2 - 80, canvas.height() / 2 + 80);
    FensterGraf::Window.ProjectorOverlays = false;
    return layout;
  };
  const TextGraf::TInfoLayout screen = layOut({1920, 1080}, false);
  const TextGraf::TInfoLayout projector = layOut({1920, 1080}, true);
  ASSERT_TRUE(screen.Fits);
  ASSERT_TRUE(projector.Fits);
  ASSERT_EQ(screen.Lines.size(), projector.Lines.size());
  EXPECT_EQ(screen.Lines.first().Size, 16);
  EXPECT_EQ(projector.Lines.first().Size, 24);
  EXPECT_EQ(screen.Lines.last().Size, 12);
  EXPECT_EQ(projector.Lines.last().Size, 18);
  EXPECT_GT(projector.Lines.last().Y, screen.Lines.last().Y);

  const auto expectSame = [](const TextGraf::TInfoLayout& a, const TextGraf::TInfoLayout& b) {
    ASSERT_EQ(a.Lines.size(), b.Lines.size());
    for (qsizetype i = 0; i < a.Lines.size(); ++i) {
      SCOPED_TRACE(a.Lines[i].Text.toStdString());
      EXPECT_EQ(b.Lines[i].Text, a.Lines[i].Text);
      EXPECT_EQ(b.Lines[i].Size, a.Lines[i].Size);
      EXPECT_EQ(b.Lines[i].X, a.Lines[i].X);
      EXPECT_EQ(b.Lines[i].Y, a.Lines[i].Y);
    }
  };
  {
    SCOPED_TRACE("640 x 480");
    expectSame(layOut({640, 480}, false), layOut({640, 480}, true));
  }

  // A text that fits the grown title only with a body below 12 points (at 1280 x
  // 720, factor 1.5) keeps the screen's layout: never a body smaller than there.
  for (int i = 0; i < 12; ++i) lines << QString() << QStringLiteral("Absatz %1").arg(i);
  const TextGraf::TInfoLayout crowded = layOut({1280, 720}, false);
  ASSERT_LT(crowded.Lines.last().Size, 12) << "the case must crowd the screen's layout";
  SCOPED_TRACE("1280 x 720, crowded");
  expectSame(crowded, layOut({1280, 720}, true));
}

TEST_F(TextCanvas, InfoTextBodyLineWiderThanTheCanvasGoesOnBelow) {
  // On a canvas 200 pixels wide (20 characters at 12 points) a body line of 63
  // characters is cut at the last blank that fits, but never before a number
  // ("alle" goes with "15"); a line that fits is drawn as it is.
  image_ = QImage(200, 300, QImage::Format_RGB32);
  image_.fill(Qt::white);
  KernGraf::AttachCanvas(&image_);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  const int H16 = HeightOf(16, 1), H12 = HeightOf(12, 0);
  const int M = KernGraf::GetMaxX();
  const int yVersion = 3 * H16 + H12;
  const QString path =
      Write(QStringLiteral("info.txt"),
            "T\nU\nDie Bahn wird alle 15 Minuten berechnet, vom Erdmittelpunkt aus\nkurz\n");
  TextGraf::ShowInfoText(path, QStringLiteral("Courier"), QStringLiteral("23. Februar 2015"),
                         KernGraf::Black);
  EXPECT_EQ(KernGraf::Kernel.TextCursorY, yVersion + 6 * H12);
  const QImage ref =
      Reference({{16, 1, 1, 0, M / 2, 2 * H16, "T"},
                 {16, 1, 1, 0, M / 2, 3 * H16, "U"},
                 {12, 0, 1, 0, M / 2, yVersion, QStringLiteral("(Version: 23. Februar 2015)")},
                 {12, 0, 0, 0, 0, yVersion + H12, "Die Bahn wird"},
                 {12, 0, 0, 0, 0, yVersion + 2 * H12, "alle 15 Minuten"},
                 {12, 0, 0, 0, 0, yVersion + 3 * H12, "berechnet, vom"},
                 {12, 0, 0, 0, 0, yVersion + 4 * H12, "Erdmittelpunkt aus"},
                 {12, 0, 0, 0, 0, yVersion + 5 * H12, "kurz"}});
  EXPECT_TRUE(image_ == ref);
}

TEST_F(TextCanvas, ShippedInfoTextFitsA1024PixelScreen) {
  // Every line the program draws of its shipped information text at 12 points
  // ends inside a 1024-pixel canvas, and the pieces hold the whole text.
  QFile file(QStringLiteral(MP_SOURCE_DIR "/examples/moonparallax.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = TextGraf::DecodeTextLines(file.readAll());
  ASSERT_GE(lines.size(), 3);
  image_ = QImage(1024, 768, QImage::Format_RGB32);
  KernGraf::AttachCanvas(&image_);
  KernGraf::SetFont(QStringLiteral("Courier"), 12, 0);
  bool someCut = false;
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList pieces = TextGraf::FittingPieces(lines.at(i), 0);
    someCut = someCut || pieces.size() > 1;
    for (const QString& piece : pieces)
      EXPECT_LE(KernGraf::TextWidth(piece), 1024) << piece.toStdString();
    EXPECT_EQ(pieces.join(u' '), lines.at(i).simplified());
  }
  EXPECT_TRUE(someCut) << "the shipped text has lines wider than 1024 pixels at 12 points";
}

TEST_F(TextCanvas, MissingInfoTextChangesNothing) {
  KernGraf::SetTextCursor(3, 4);
  const QImage before = image_;
  TextGraf::ShowInfoText(dir_.filePath(QStringLiteral("fehlt.txt")), QStringLiteral("Courier"),
                         QStringLiteral("1"), KernGraf::Black);
  EXPECT_EQ(KernGraf::Kernel.TextCursorX, 3);
  EXPECT_EQ(KernGraf::Kernel.TextCursorY, 4);
  EXPECT_EQ(KernGraf::CurrentFont().Size, 10);
  EXPECT_TRUE(image_ == before);
}

TEST_F(TextCanvas, BuiltInInfoTextStandsInForAMissingFileInTheSameLayout) {
  const QStringList builtIn{QStringLiteral("Titel"), QString::fromUtf8("Untertitel mit Ä"),
                            QString(), QString::fromUtf8("Körper, Zeile 2")};
  // The layout a file of the same lines gets.
  const QString file = Write(QStringLiteral("same.txt"), builtIn.join(u'\n').toUtf8());
  TextGraf::ShowInfoText(file, QStringLiteral("Courier"), QStringLiteral("1"), KernGraf::Black);
  const QImage fromFile = image_.copy();
  const int32_t cursorY = KernGraf::Kernel.TextCursorY;
  image_.fill(Qt::white);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::SetTextJustify(0, 0);
  const int32_t charWidth = KernGraf::Kernel.CharWidth, charHeight = KernGraf::Kernel.CharHeight;

  TextGraf::BuiltInInfoText = builtIn;
  TextGraf::ShowInfoText(dir_.filePath(QStringLiteral("fehlt.txt")), QStringLiteral("Courier"),
                         QStringLiteral("1"), KernGraf::Black);
  EXPECT_TRUE(image_ == fromFile) << "the built-in text is laid out as a file";
  EXPECT_EQ(KernGraf::Kernel.TextCursorY, cursorY);
  EXPECT_EQ(KernGraf::CurrentFont().Size, 10) << "the diagrams' font comes back";
  EXPECT_EQ(KernGraf::CurrentFont().Style, 0);
  EXPECT_EQ(KernGraf::Kernel.CharWidth, charWidth);
  EXPECT_EQ(KernGraf::Kernel.CharHeight, charHeight);

  // A file that is there wins over the built-in text.
  image_.fill(Qt::white);
  const QString other = Write(QStringLiteral("other.txt"), "Anderer Titel\nZweite\nDritte\n");
  TextGraf::ShowInfoText(other, QStringLiteral("Courier"), QStringLiteral("1"), KernGraf::Black);
  const QImage withFile = image_.copy();
  TextGraf::BuiltInInfoText.clear();
  image_.fill(Qt::white);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::SetTextJustify(0, 0);
  TextGraf::ShowInfoText(other, QStringLiteral("Courier"), QStringLiteral("1"), KernGraf::Black);
  EXPECT_TRUE(image_ == withFile);
  EXPECT_FALSE(image_ == fromFile);
}

TEST_F(TextCanvas, Latin1AndUtf8FilesShowTheSameUmlauts) {
  const QString title = U("Über die Mondbahn");
  const QString sub = U("Größe 5° äöü ÄÖÜ ß");
  const QString body = U("Zeile drei: Öl");
  const QString lines = title + "\r\n" + sub + "\r\n" + body + "\r\n";
  QImage shown[2];
  const QByteArray files[2] = {lines.toUtf8(), lines.toLatin1()};
  for (int i = 0; i < 2; ++i) {
    image_.fill(Qt::white);
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::SetTextJustify(0, 0);
    TextGraf::ShowInfoText(Write(QStringLiteral("info%1.txt").arg(i), files[i]),
                           QStringLiteral("Courier"), QStringLiteral("1"), KernGraf::Black);
    shown[i] = image_;
  }
  EXPECT_NE(files[0], files[1]);
  EXPECT_TRUE(shown[0] == shown[1]) << "UTF-8 and Latin-1 files drawn differently";

  // And what they show is the umlaut, not a replacement: drawing the same lines
  // without umlauts gives another picture.
  image_.fill(Qt::white);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::SetTextJustify(0, 0);
  const QString plain = QString(lines).replace(U("Ü"), "U").replace(U("ö"), "o");
  TextGraf::ShowInfoText(Write(QStringLiteral("plain.txt"), plain.toLatin1()),
                         QStringLiteral("Courier"), QStringLiteral("1"), KernGraf::Black);
  EXPECT_FALSE(image_ == shown[0]);
}

TEST_F(TextCanvas, UnusualContentDoesNotBreakTheDisplay) {
  // NUL bytes, control characters and a line far wider than the screen.
  QByteArray bytes("Ti\0tel\r\n", 8);
  bytes += QByteArray(200000, 'W') + "\r\n\x01\x1b\x7f\r\n";
  TextGraf::ShowInfoText(Write(QStringLiteral("odd.txt"), bytes), QStringLiteral("Courier"),
                         QStringLiteral("1"), KernGraf::Black);
  EXPECT_EQ(KernGraf::Kernel.TextCursorX, 0);
  EXPECT_FALSE(Ink(0, 1080).isEmpty());
}

TEST(ReadTextLines, UnreadableFileRaisesErrorNamingIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    QString path;
  } cases[] = {
      // A directory of that name cannot be opened as a file.
      {"directory", dir.path()},
      // Opens, but reading from offset 0 fails (nothing is mapped there).
      {"file that opens but fails to read", QStringLiteral("/proc/self/mem")},
  };
  for (const Case& c : cases) {
    try {
      TextGraf::ReadTextLines(c.path);
      ADD_FAILURE() << c.name << ": no error raised";
    } catch (const KernGraf::TPlatformError& e) {
      const QString message = QString::fromUtf8(e.what());
      EXPECT_TRUE(message.contains(c.path)) << c.name << ": " << e.what();
      // The system's reason follows in parentheses and is not empty.
      EXPECT_TRUE(message.endsWith(u')') && !message.endsWith(QStringLiteral("()")))
          << c.name << ": " << e.what();
    }
  }
}

TEST_F(TextCanvas, ShowTextFileFromTheCursorAndClearOnInput) {
  const int W12 = [] {
    KernGraf::SetFont(QStringLiteral("Courier"), 12, 0);
    const int w = KernGraf::Kernel.CharWidth;
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    return w;
  }();
  const int H12 = HeightOf(12, 0);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::SetTextCursor(40, 100);
  KernGraf::SetTextJustify(1, 2);
  // Something on the screen that the white fill must cover.
  image_.fill(Qt::black);

  TextGraf::ShowTextFile(Write(QStringLiteral("text.txt"), "Zeile 1\r\nZeile 2\r\n"), 12);

  EXPECT_TRUE(FensterGraf::Window.ClearOnInput);
  // Font name and size restored, metrics of the display font kept.
  EXPECT_EQ(KernGraf::CurrentFont().Name, QStringLiteral("Courier"));
  EXPECT_EQ(KernGraf::CurrentFont().Size, 10);
  EXPECT_EQ(KernGraf::Kernel.CharHeight, H12);
  EXPECT_EQ(KernGraf::Kernel.CharWidth, W12);
  // The empty first line moves the cursor one line down; each file line stands
  // one line lower at x = CharWidth, left and bottom justified.
  EXPECT_EQ(KernGraf::Kernel.TextCursorY, 100 + 3 * H12);
  EXPECT_EQ(KernGraf::Kernel.HorizJustify, 0);
  EXPECT_EQ(KernGraf::Kernel.VertJustify, 0);
  QImage ref = Reference(
      {{12, 0, 0, 0, W12, 100 + H12, "Zeile 1"}, {12, 0, 0, 0, W12, 100 + 2 * H12, "Zeile 2"}});
  // The white fill reaches every pixel, the last column and row too.
  EXPECT_TRUE(image_ == ref);

  // A missing file changes nothing.
  FensterGraf::Window.ClearOnInput = false;
  TextGraf::ShowTextFile(dir_.filePath(QStringLiteral("fehlt.txt")), 12);
  EXPECT_FALSE(FensterGraf::Window.ClearOnInput);
}

TEST_F(TextCanvas, ShowTextFileKeepsDrawingOnTheLastLine) {
  // A canvas 60 rows high and 20 lines: once the cursor reaches the screen height
  // it stays, and the surplus lines are drawn over the last one.
  QImage small(300, 60, QImage::Format_RGB32);
  KernGraf::AttachCanvas(&small);
  KernGraf::SetTextCursor(0, 0);
  QByteArray lines;
  for (int i = 0; i < 20; ++i) lines += "Zeile\r\n";
  TextGraf::ShowTextFile(Write(QStringLiteral("lang.txt"), lines), 10);
  const int H = KernGraf::Kernel.CharHeight;
  ASSERT_GT(H, 0);
  const int stop = ((60 + H - 1) / H) * H;  // first multiple of H at or past 60
  EXPECT_EQ(KernGraf::Kernel.TextCursorY, stop);
  KernGraf::AttachCanvas(&image_);
}

TEST_F(TextCanvas, SetFontSizeKeepsNameAndStyle) {
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 1);
  TextGraf::SetFontSize(16);
  EXPECT_EQ(KernGraf::CurrentFont().Size, 16);
  EXPECT_EQ(KernGraf::CurrentFont().Style, 1);
  EXPECT_EQ(KernGraf::Kernel.CharHeight, HeightOf(16, 1));
  EXPECT_GT(KernGraf::Kernel.CharHeight, HeightOf(10, 1));
}

TEST_F(TextCanvas, ShowPicturePlacesOrCentres) {
  // A 4 x 3 picture: red with a blue top-left pixel.
  QImage pic(4, 3, QImage::Format_RGB32);
  pic.fill(qRgb(200, 0, 0));
  pic.setPixel(0, 0, qRgb(0, 0, 200));
  const QString path = dir_.filePath(QStringLiteral("bild.bmp"));
  ASSERT_TRUE(pic.save(path, "BMP"));
  const QString saved = FensterGraf::Window.PictureFileName;

  struct Case {
    const char* name;
    QString pictureFileName;
    int x, y;       // arguments
    int left, top;  // where the top-left pixel must land
  } cases[] = {
      {"other file at the given point", QStringLiteral("anderes.bmp"), 10, 20, 10, 20},
      // (1919 - 4) / 2 = 957, (1079 - 3) / 2 = 538
      {"the program's picture is centred", path, 10, 20, 957, 538},
      {"sticking out at the right edge", QStringLiteral("anderes.bmp"), 1918, 5, 1918, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image_.fill(Qt::white);
    FensterGraf::Window.PictureFileName = c.pictureFileName;
    TextGraf::ShowPicture(path, c.x, c.y);
    EXPECT_EQ(image_.pixel(c.left, c.top), qRgb(0, 0, 200));
    EXPECT_EQ(image_.pixel(c.left + 1, c.top + 1), qRgb(200, 0, 0));
    if (c.left > 0) {
      EXPECT_EQ(image_.pixel(c.left - 1, c.top), qRgb(255, 255, 255));
    }
  }
  FensterGraf::Window.PictureFileName = saved;

  // A missing file draws nothing; a file that is no image raises an error naming it.
  image_.fill(Qt::white);
  const QImage before = image_;
  TextGraf::ShowPicture(dir_.filePath(QStringLiteral("fehlt.bmp")), 0, 0);
  EXPECT_TRUE(image_ == before);
  const QString bad = Write(QStringLiteral("kaputt.bmp"), "kein Bild");
  try {
    TextGraf::ShowPicture(bad, 0, 0);
    ADD_FAILURE() << "no error for an invalid picture";
  } catch (const KernGraf::TPlatformError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(bad)) << e.what();
  }
}

}  // namespace
