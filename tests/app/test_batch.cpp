// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the runs without a window: the table on an output stream and the two
// diagrams as image files, with their error handling.
#include "astrrout.h"
#include "batch.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "parallaxdiagram.h"
#include "parameter.h"
#include "program.h"
#include "run_setup.h"
#include "tracks.h"
#include "uhr.h"
#include "worksheet.h"
#include "zeitzone.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The shared input of most tests here: six lines in the order latitude, day, month, year, clock
// time, span in hours, the number first on its line and a label after it. The expected results
// further down hang on these numbers: 24 hours give 4 x 24 + 1 = 97 samples, and the diagram texts
// looked for, such as the title with " 5. 3.2015" or the parallax 1.14, are those of this run.
// Changing a value here means working those results out anew.
const char* const ExampleFile =
    "50      geographische Breite\n"
    "5       Tag\n"
    "3       Monat\n"
    "2015    Jahr\n"
    "20.00   Uhrzeit MEZ\n"
    "24      Stunden\n";

// Gives the full path of the new file, or an empty string when it cannot be opened. The QFile is
// closed as the function returns, which puts the contents on disk before the caller hands the path
// to the code under test.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(contents);
  return path;
}

// Everything a call writes to standard error, and its result.
template <typename F>
int CaptureStderr(std::string& captured, F call) {
  // Whatever stderr still buffers belongs to the time before the call; flushed here, it goes to
  // the real stream and not into the capture.
  std::fflush(stderr);
  FILE* sink = std::tmpfile();
  // The redirection works on the file descriptor, not on the FILE object, so text written directly
  // to the descriptor is caught as well. The duplicate kept in saved is what leads back to the
  // real stderr.
  const int saved = dup(fileno(stderr));
  dup2(fileno(sink), fileno(stderr));
  const int status = call();
  // This flush has to come before the descriptor is switched back, or text still in the buffer
  // would land on the real stderr and be missing from the capture.
  std::fflush(stderr);
  dup2(saved, fileno(stderr));
  close(saved);
  // The duplicated descriptor shares its file offset with sink, so after the call the offset
  // stands behind the captured text. Rewinding makes the reading start at its first byte.
  std::rewind(sink);
  // Emptied first because callers reuse one string for several captures, and an older message must
  // not satisfy a later check.
  captured.clear();
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, sink)) > 0) captured.append(buffer, n);
  std::fclose(sink);
  return status;
}

// Reads from the start wherever the stream stands. The rewind is also what C requires between
// writing to a stream and reading from it, and it flushes pending output. The file stays open;
// closing it is left to the caller.
std::string ReadAll(FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

// Empty pieces are kept, and the text after the last separator counts as a piece even when there
// is none: "a,b," gives "a", "b" and "", and an empty text gives one empty piece. A table that
// ends in a line end therefore yields one empty line more than it has lines, which the line count
// of the table test allows for.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the last character, so that the end of the text closes the final piece just
  // as a separator would. The size test comes first in the condition, before text[i] is looked at.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Reads a number printed by the table; the whole field must be the number.
double Number(const std::string& field) {
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  // strtod leaves end at the first character it could not use, so "12.5x" stops at the x and fails
  // here. The check is an EXPECT because the ASSERT macros return without a value and cannot stand
  // in a function that returns a double.
  EXPECT_EQ(*end, '\0') << field;
  return value;
}

// The printed text is checked against the program's own records: the table is printed and split
// into lines, then the same file goes through reading, preparing and computing once more, and both
// sets of numbers are compared. Most comparisons are exact, which holds only if the table prints
// enough digits for strtod to find the same double again.
TEST(PrintTable, KeysThenOneRowPerSampleThatReadBackAsTheStoredDoubles) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  FILE* out = std::tmpfile();
  ASSERT_EQ(Batch::PrintTable(params, out), 0);
  const std::vector<std::string> lines = Split(ReadAll(out), '\n');
  std::fclose(out);

  // The order matters twice: line k of the output must carry keys[k], and value[k] is later
  // addressed by position, 0 to 2 for the start and the speeds, 3 to 6 for the extremes, 7 and 8
  // for the parallaxes.
  const char* const keys[] = {
      "start_jd",    "min_speed_deg_per_h", "max_speed_deg_per_h", "ra_min_h",        "ra_max_h",
      "dec_min_deg", "dec_max_deg",         "parallax_ra_deg",     "parallax_dec_deg"};
  const size_t keyCount = std::size(keys);
  // Keys, header, 4 x 24 + 1 rows and the empty rest after the last line end.
  ASSERT_EQ(lines.size(), keyCount + 1 + 97 + 1);
  EXPECT_EQ(lines.back(), "");
  double value[std::size(keys)];
  for (size_t k = 0; k < keyCount; ++k) {
    const std::string prefix = std::string("# ") + keys[k] + "=";
    // Comparing just the first prefix.size() characters ties the key to its line; the rest of the
    // line must then be a number from end to end, as Number checks.
    ASSERT_EQ(lines[k].compare(0, prefix.size(), prefix), 0) << lines[k];
    value[k] = Number(lines[k].substr(prefix.size()));
  }
  EXPECT_EQ(lines[keyCount],
            "j,jd_ut,ra_geo_h,dec_geo_deg,ra_topo_h,dec_topo_deg,moon_alt_deg,sun_alt_deg");

  // The same run through the program's own records: the file's values, the run
  // prepared from them, its tables.
  Parameter::TRunValues values;
  QString error;
  ASSERT_TRUE(Parameter::ReadParameterValues(params, values, error)) << error.toStdString();
  const Run::TRun run = Run::PrepareRun(Run::InputOf(values, {}));
  const Tracks::TTracks tracks = Tracks::ComputeTracks(run);

  // 5 March 2015, 20.00 MEZ is 19 h UT: JD 2457086.5 + 19/24.
  EXPECT_NEAR(value[0], 2457087.2916666667, 1e-8);
  // The exact counterpart of the check above: that one fixes the instant independently of the
  // program to 1e-8 day, about a millisecond, while this one demands that the printed digits lose
  // nothing of the run's own value.
  EXPECT_EQ(value[0], static_cast<double>(run.StartJD));
  EXPECT_EQ(value[1], static_cast<double>(tracks.MinSpeed));
  EXPECT_EQ(value[2], static_cast<double>(tracks.MaxSpeed));
  // The extents are computed as long double but read back as double, so the comparisons below
  // first narrow them; otherwise digits the text cannot give back would make them differ.
  long double parallaxRa = 0, parallaxDec = 0;
  Diagrams::LoopExtents(run, tracks, parallaxRa, parallaxDec);
  EXPECT_EQ(value[7], static_cast<double>(parallaxRa));
  EXPECT_EQ(value[8], static_cast<double>(parallaxDec));

  // Each row holds the stored doubles bit for bit; the extremes are those of the
  // printed rows (not yet rounded by a diagram).
  double raMin = 1e9, raMax = -1e9, decMin = 1e9, decMax = -1e9;
  // The span of 24 hours at four samples an hour, both ends included: j = 0 is the start and j =
  // 96 the end, 24 hours later. The row of sample j stands behind the keys and the header, at
  // keyCount + 1 + j.
  for (int32_t j = 0; j <= 96; ++j) {
    const std::vector<std::string> f = Split(lines[keyCount + 1 + j], ',');
    ASSERT_EQ(f.size(), 8u) << j;
    EXPECT_EQ(f[0], std::to_string(j));
    EXPECT_EQ(Number(f[1]), tracks.SampleJD[j]);
    // Index 0 of the track arrays is the geocentric place and index 1 the topocentric one,
    // matching the ra_geo and ra_topo columns of the header.
    EXPECT_EQ(Number(f[2]), tracks.TrackRa[0][j]);
    EXPECT_EQ(Number(f[3]), tracks.TrackDec[0][j]);
    EXPECT_EQ(Number(f[4]), tracks.TrackRa[1][j]);
    EXPECT_EQ(Number(f[5]), tracks.TrackDec[1][j]);
    // Radians to degrees; 1e-12 degree allows the conversion's last bits.
    EXPECT_NEAR(Number(f[6]), tracks.MoonAltitude[j] * 180.0 / M_PI, 1e-12);
    EXPECT_NEAR(Number(f[7]), tracks.SunAltitude[j] * 180.0 / M_PI, 1e-12);
    // Columns 2 and 4 are the two right ascensions, 3 and 5 the two declinations. The extremes in
    // the table's head thus span both tracks together, not the geocentric one alone.
    for (int c : {2, 4})
      raMin = std::min(raMin, Number(f[c])), raMax = std::max(raMax, Number(f[c]));
    for (int c : {3, 5})
      decMin = std::min(decMin, Number(f[c])), decMax = std::max(decMax, Number(f[c]));
  }
  EXPECT_EQ(value[3], raMin);
  EXPECT_EQ(value[4], raMax);
  EXPECT_EQ(value[5], decMin);
  EXPECT_EQ(value[6], decMax);
}

// The cases run from a file that does not exist to values outside their range. For each of them
// the routine must return 2, print nothing on the output stream and write a single line to stderr
// that names the file and the offending text.
TEST(PrintTable, ErrorsGiveOneLineNamingTheFileAndStatusTwo) {
  QTemporaryDir dir;
  struct TCase {
    const char* Name;
    const char* File;      // file name in the temporary directory
    const char* Contents;  // nullptr: no such file
    const char* Quoted;    // what the message must name besides the file
  };
  const TCase cases[] = {
      {"missing file", "absent.txt", nullptr, "absent.txt"},
      {"decimal comma", "comma.txt", "50,5\n5\n3\n2015\n20.00\n24\n", "50,5"},
      {"span above 120 hours", "long.txt", "50\n5\n3\n2015\n20.00\n121\n", "121"},
      {"span of 0 hours", "zero.txt", "50\n5\n3\n2015\n20.00\n0\n", "0"},
      {"empty file", "empty.txt", "", "empty.txt"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A null Contents leaves the file uncreated and passes just its path, while an empty string
    // creates a file of zero bytes; the two cases test different failures.
    const QString path = c.Contents != nullptr
                             ? WriteFile(dir, QString::fromUtf8(c.File), c.Contents)
                             : dir.filePath(QString::fromUtf8(c.File));
    FILE* out = std::tmpfile();
    std::string message;
    EXPECT_EQ(CaptureStderr(message, [&] { return Batch::PrintTable(path, out); }), 2);
    // An empty output means the fault was found before the first line of the table was printed, so
    // that a reader of the output does not receive half a table.
    EXPECT_EQ(ReadAll(out), "");
    std::fclose(out);
    // This must precede the line check below: for an empty message find gives npos and size() - 1
    // wraps round to the same value, so the comparison would hold without any message at all.
    ASSERT_FALSE(message.empty());
    // The first line end is also the last character, which makes the message exactly one complete
    // line.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    EXPECT_NE(message.find(c.File), std::string::npos) << message;
    EXPECT_NE(message.find(c.Quoted), std::string::npos) << message;
  }
}

// Without a window too every faulty line of the file is named, in one message.
TEST(PrintTable, EveryFaultOfTheFileIsNamed) {
  QTemporaryDir dir;
  // Two of the six values are out of range, the latitude 95 and the day 32. A reader that stopped
  // at the first fault would report one and fail the count of 2 checked below.
  const QString path = WriteFile(dir, QStringLiteral("two.txt"), "95\n32\n3\n2015\n20.00\n24\n");
  FILE* out = std::tmpfile();
  std::string message;
  EXPECT_EQ(CaptureStderr(message, [&] { return Batch::PrintTable(path, out); }), 2);
  EXPECT_EQ(ReadAll(out), "");
  std::fclose(out);
  EXPECT_NE(message.find("two.txt\" hat 2 Fehler:\n"), std::string::npos) << message;
  EXPECT_NE(message.find("\n  Zeile 1 (geographische Breite): \"95\""), std::string::npos)
      << message;
  EXPECT_NE(message.find("\n  Zeile 2 (Tag): \"32\""), std::string::npos) << message;
}

TEST(PrintTable, OutputThatCannotBeWrittenIsAFailure) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  // Opening /dev/full succeeds, but writes to it fail for lack of space. Since stdio buffers, a
  // failure may show only when the buffer is flushed, so the routine has to look at the state of
  // the stream as well and not just at single print calls.
  FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::string message;
  EXPECT_EQ(CaptureStderr(message, [&] { return Batch::PrintTable(params, full); }), 2);
  std::fclose(full);
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
}

// Two properties are tested together. The run without a window must put back the canvas that was
// attached before, and its files must hold pixel for pixel what the program's drawing routines put
// on a canvas of the same size.
TEST(RenderImages, BothDiagramsAtTheRequestedSizeAsTheCanvasShowsThem) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  // The extension in capitals must be recognised like the small one; the reader's format below
  // shows that a PNG was really written.
  const QString track = dir.filePath(QStringLiteral("track.PNG"));
  const QString residual = dir.filePath(QStringLiteral("residual.bmp"));
  // Its size differs from the 1000 x 700 asked for, so a canvas or screen width that was not put
  // back would show in the two checks after the call.
  QImage screen(1280, 720, QImage::Format_RGB32);
  KernGraf::AttachCanvas(&screen);
  ASSERT_EQ(Batch::RenderImages(params, track, residual, QSize(1000, 700)), 0);
  // The canvas attached before is attached again.
  EXPECT_EQ(KernGraf::Kernel.GraphCanvas, &screen);
  EXPECT_EQ(KernGraf::Kernel.ScreenWidth, 1280);

  QImageReader trackReader(track), residualReader(residual);
  // The format is asked for before read(): once the image has been read the reader has nothing
  // left to identify and gives an empty format.
  EXPECT_EQ(trackReader.format(), QByteArray("png"));
  EXPECT_EQ(residualReader.format(), QByteArray("bmp"));
  // Two QImages are equal only if their pixel formats agree too. The conversion brings the files,
  // whose readers choose a format of their own, to the format of the canvas they are compared
  // with.
  const QImage trackImage = trackReader.read().convertToFormat(QImage::Format_RGB32);
  const QImage residualImage = residualReader.read().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(trackImage.size(), QSize(1000, 700));
  ASSERT_EQ(residualImage.size(), QSize(1000, 700));

  // The screen's drawing of the same run, set up as the program does it.
  QImage canvas(1000, 700, QImage::Format_RGB32);
  KernGraf::AttachCanvas(&canvas);
  // Font, cleared canvas and palette are set before the run starts, because the comparison is
  // exact: a different character size or colour would shift or change pixels.
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::ClearDevice();
  KernGraf::InitPalette();
  Parameter::TRunValues values;
  QString error;
  ASSERT_TRUE(Parameter::ReadParameterValues(params, values, error));
  TestRun::Start(values);
  TestRun::DrawTrack();
  // Compared before the residual diagram is drawn, since both diagrams use the same canvas one
  // after the other.
  EXPECT_TRUE(canvas == trackImage);
  TestRun::DrawResidual();
  EXPECT_TRUE(canvas == residualImage);
  // Both canvases are locals of this test, so the kernel must let go of them before they are
  // destroyed.
  KernGraf::AttachCanvas(nullptr);
}

TEST(RenderImages, OnlyTheWantedFilesAreWritten) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  const QString residual = dir.filePath(QStringLiteral("loop.png"));
  // An empty path stands for a diagram that is not wanted. The directory listing below then shows
  // that no track image was written under some other name.
  ASSERT_EQ(Batch::RenderImages(params, QString(), residual, QSize(640, 480)), 0);
  EXPECT_EQ(QImage(residual).size(), QSize(640, 480));
  QStringList written = QDir(dir.path()).entryList(QDir::Files);
  written.sort();
  EXPECT_EQ(written, QStringList({QStringLiteral("loop.png"), QStringLiteral("params.txt")}));
}

// The faults lie in different places: in the file name, the directory, the target itself, the size
// or the parameter file. All of them must end in the same way, with status 2 and one line that
// names the culprit.
TEST(RenderImages, ErrorsGiveOneLineAndStatusTwo) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  struct TCase {
    const char* Name;
    QString Params, Track, Residual;
    QSize Size;
    const char* Named;  // what the message must name
  };
  // An empty string in the place of a track or residual path means that this diagram is not asked
  // for, so each case has one target and the message can concern no other. The sizes test both
  // ends: 0 pixels of width, and 16385 as the first height beyond the limit.
  const TCase cases[] = {
      {"unknown extension", params, dir.filePath(QStringLiteral("track.jpg")), QString(),
       QSize(640, 480), "track.jpg"},
      {"no extension", params, QString(), dir.filePath(QStringLiteral("residual")), QSize(640, 480),
       "residual"},
      {"vector image, directory missing", params, QString(),
       dir.filePath(QStringLiteral("no/such/loop.svg")), QSize(640, 480), "loop.svg"},
      {"vector image, target is a directory", params, dir.path() + QStringLiteral("/sub.pdf"),
       QString(), QSize(640, 480), "sub.pdf"},
      {"directory missing", params, dir.filePath(QStringLiteral("no/such/track.png")), QString(),
       QSize(640, 480), "track.png"},
      {"target is a directory", params, dir.path() + QStringLiteral("/sub.png"), QString(),
       QSize(640, 480), "sub.png"},
      {"size without pixels", params, dir.filePath(QStringLiteral("t.png")), QString(),
       QSize(0, 480), "0x480"},
      {"size beyond 16384 pixels", params, dir.filePath(QStringLiteral("t.png")), QString(),
       QSize(640, 16385), "640x16385"},
      {"missing parameter file", dir.filePath(QStringLiteral("absent.txt")),
       dir.filePath(QStringLiteral("t.png")), QString(), QSize(640, 480), "absent.txt"},
  };
  // Directories bearing a valid image extension: the name passes any check of the extension, and
  // the failure comes from the target that cannot be replaced by a file.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.png")));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.pdf")));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string message;
    EXPECT_EQ(
        CaptureStderr(message,
                      [&] { return Batch::RenderImages(c.Params, c.Track, c.Residual, c.Size); }),
        2);
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    EXPECT_NE(message.find(c.Named), std::string::npos) << message;
  }
  // Neither an image nor a temporary file may remain after the failures. The two directories made
  // above do not appear, as the filter lists files alone.
  QStringList left = QDir(dir.path()).entryList(QDir::Files);
  EXPECT_EQ(left, QStringList({QStringLiteral("params.txt")}));
}

// A file that cannot be opened gives empty bytes, so the checks for a certain beginning or content
// fail for a missing file without a test of their own.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of an SVG file's <text> elements, joined by newlines; the root's view
// box in viewBox. Fails the test when the file is no well-formed XML.
QString SvgTexts(const QString& path, QString& viewBox) {
  QXmlStreamReader xml(ReadAll(path));
  QString texts;
  bool root = true;
  while (!xml.atEnd()) {
    // Skips everything but opening tags. The first of them is the root element, from which the
    // view box is taken.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (root) {
      EXPECT_EQ(xml.name(), QStringLiteral("svg")) << path.toStdString();
      viewBox = xml.attributes().value(QStringLiteral("viewBox")).toString();
      root = false;
    }
    // Text in nested elements is included, so a label that is divided into several child elements
    // still comes out as one line.
    if (xml.name() == QStringLiteral("text"))
      texts += xml.readElementText(QXmlStreamReader::IncludeChildElements) + u'\n';
  }
  // The loop ends at an error as well as at the end of the document, since atEnd() is true for
  // both; only this check tells the two apart.
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return texts;
}

// Raster and vector files are mixed in one run on purpose. The first run provides reference PNGs,
// the next ones combine an SVG with a PNG and a PNG with a PDF, and the raster bytes must not
// change. After that the texts, the lines and the page count of the vector files are examined.
TEST(RenderImages, SvgAndPdfHoldTheDiagramsTextsAndTheRasterImagesStayAsTheyWere) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  const QSize size(1000, 700);
  const QString trackPng = dir.filePath(QStringLiteral("track.png"));
  const QString residualPng = dir.filePath(QStringLiteral("residual.png"));
  ASSERT_EQ(Batch::RenderImages(params, trackPng, residualPng, size), 0);
  // Kept in memory because the later runs overwrite these same two files.
  const QByteArray trackBytes = ReadAll(trackPng), residualBytes = ReadAll(residualPng);

  // Each kind of file beside each other: the raster files keep every byte.
  const QString trackSvg = dir.filePath(QStringLiteral("track.SVG"));
  const QString residualPdf = dir.filePath(QStringLiteral("residual.pdf"));
  ASSERT_EQ(Batch::RenderImages(params, trackSvg, residualPng, size), 0);
  EXPECT_EQ(ReadAll(residualPng), residualBytes) << "a PNG drawn while an SVG was recorded";
  ASSERT_EQ(Batch::RenderImages(params, trackPng, residualPdf, size), 0);
  EXPECT_EQ(ReadAll(trackPng), trackBytes) << "a PNG drawn after a PDF was recorded";
  const QString residualSvg = dir.filePath(QStringLiteral("residual.svg"));
  const QString trackPdf = dir.filePath(QStringLiteral("track.pdf"));
  ASSERT_EQ(Batch::RenderImages(params, trackPdf, residualSvg, size), 0);

  QString viewBox;
  const QString track = SvgTexts(trackSvg, viewBox);
  EXPECT_EQ(viewBox, QStringLiteral("0 0 1000 700")) << "coordinates are canvas pixels";
  for (const char* wanted :
       {"Mondbewegung ab  5. 3.2015,  20.00 Uhr, in 24 Stunden", " geozentrisch", "alpha in h",
        "delta in Grad", "(volle Stunden), Sonne ", "11.72"})
    EXPECT_TRUE(track.contains(QString::fromUtf8(wanted))) << wanted << " in\n"
                                                           << track.toStdString();
  // Fills viewBox anew, so the track's view box had to be checked before this call.
  const QString residual = SvgTexts(residualSvg, viewBox);
  for (const char* wanted : {"beobachtete Mondbewegung - mittlere Mondbewegung ab",
                             " Parallaxe in Rekt. = 1.14", "dalpha in Grad", "ddelta in Grad"})
    EXPECT_TRUE(residual.contains(QString::fromUtf8(wanted))) << wanted << " in\n"
                                                              << residual.toStdString();
  // Lines are lines: the diagram's curves are not a picture of pixels.
  EXPECT_TRUE(ReadAll(trackSvg).contains("<polyline") || ReadAll(trackSvg).contains("<path") ||
              ReadAll(trackSvg).contains("<line"));
  // An embedded picture would hold pixels in place of drawing elements and lose its sharpness when
  // enlarged.
  EXPECT_FALSE(ReadAll(trackSvg).contains("<image"));
  for (const QString& pdf : {residualPdf, trackPdf}) {
    const QByteArray bytes = ReadAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-")) << pdf.toStdString();
    // The line end after "/Type /Page" belongs to the search: without it the entry "/Type /Pages"
    // of the page tree would be counted as a page too. Both kinds of line end are accepted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1)
        << pdf.toStdString() << ": one page";
  }
}

TEST(RenderImages, AFailedVectorWriteKeepsTheEarlierFile) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  for (const char* name : {"track.svg", "track.pdf"}) {
    SCOPED_TRACE(name);
    const QString file = dir.filePath(QString::fromLatin1(name));
    // A small image is written first and serves as the earlier file. Its size also sets the limit
    // under which the second, larger image has to fail.
    ASSERT_EQ(Batch::RenderImages(params, file, QString(), QSize(200, 150)), 0);
    const QByteArray before = ReadAll(file);
    ASSERT_FALSE(before.isEmpty());

    // A file size limit below the new file's size fails the write as a full disk
    // does (root ignores permissions, not this limit). The larger image needs more.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Beyond the size limit the system sends SIGXFSZ, which by default ends the process. With the
    // signal ignored the write returns the error EFBIG, and the program's own error path is what
    // gets tested.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards without special rights. The 16 bytes leave a little room above the earlier
    // file's size.
    small.rlim_cur = static_cast<rlim_t>(before.size()) + 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    const int status = CaptureStderr(
        message, [&] { return Batch::RenderImages(params, file, QString(), QSize(1920, 1080)); });
    // Limit and signal handler are restored before any check, so that a failing one cannot leave
    // the tests that follow under the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(status, 2);
    EXPECT_NE(message.find(name), std::string::npos) << message;
    // The message must carry the system's own reason and not merely say that the image was not
    // saved.
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_EQ(ReadAll(file), before) << "the earlier file is intact";
  }
  QStringList left = QDir(dir.path()).entryList(QDir::Files);
  left.sort();
  EXPECT_EQ(left, QStringList({QStringLiteral("params.txt"), QStringLiteral("track.pdf"),
                               QStringLiteral("track.svg")}));
}

}  // namespace

namespace {

// The rows of --table for a run file: one vector of the eight fields per sample.
std::vector<std::vector<std::string>> TableRows(const QString& params,
                                                const Parameter::TSite& site = {}) {
  FILE* out = std::tmpfile();
  EXPECT_EQ(Batch::PrintTable(params, out, site), 0);
  std::vector<std::vector<std::string>> rows;
  // Leaves the data rows alone: keys begin with '#', the column header with 'j', and the piece
  // after the last line end is empty, while a data row begins with the digits of its sample
  // number.
  for (const std::string& line : Split(ReadAll(out), '\n'))
    if (!line.empty() && line[0] != '#' && line[0] != 'j') rows.push_back(Split(line, ','));
  std::fclose(out);
  return rows;
}

// The run of a parameter file with a site, as the batch routines prepare it.
Run::TRun RunOf(const QString& params, const Parameter::TSite& site = {}) {
  // The site is used twice, while the values are read and again when the input is formed, because
  // a time zone given by the caller belongs to both steps. An EXPECT reports a faulty file, as the
  // function has to return a run in any case.
  Parameter::TRunValues values;
  QString error;
  EXPECT_TRUE(Parameter::ReadParameterValues(params, values, error, site)) << error.toStdString();
  return Run::PrepareRun(Run::InputOf(values, site));
}

// Relies on the page dictionaries standing in the file as plain text; the line end in the pattern
// keeps the page tree's own entry out of the count.
int PdfPages(const QByteArray& bytes) {
  return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"));
}

// Expects a time as "hh:mm" with two digits for the hour: "23:30" gives 23 x 60 + 30 = 1410.
int Minutes(const QString& time) { return time.left(2).toInt() * 60 + time.mid(3, 2).toInt(); }

}  // namespace

// The worksheet's rows are compared with the printed table of the same run, which has four lines
// an hour, and with the residuals computed from the same tracks. The cases cover the shortest
// span, a change of year at midnight and the longest span with a clock change inside it.
TEST(Worksheet, OneRowPerFullHourWithTheTablesValuesAndTheResidualsAsDrawn) {
  const struct {
    const char* Name;
    const char* File;
    const char* Zone;  // empty: MEZ
    const char* FirstDate;
    const char* FirstTime;
  } cases[] = {
      {"one hour", "50\n5\n3\n2015\n20.00\n1\n", "", "05.03.2015", "20:00"},
      {"a day from 23.30, across midnight", "-33.9\n31\n12\n2025\n23.30\n24\n", "", "31.12.2025",
       "23:30"},
      {"120 hours in New York across the summer time change", "40.7\n6\n3\n2026\n20.07\n120\n",
       "America/New_York", "06.03.2026", "20:07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir dir;
    const QString params = WriteFile(dir, QStringLiteral("params.txt"), c.File);
    Parameter::TSite site;
    if (*c.Zone != '\0') {
      QString error;
      ASSERT_TRUE(Zeitzone::ParseZone(QString::fromUtf8(c.Zone), site.Zone, error));
      // Parsing fills in the zone, but the flag says that the site has one; without it the case
      // would pass a zone marked as not given.
      site.HasZone = true;
    }
    const Run::TRun run = RunOf(params, site);
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    Diagrams::TResiduals residuals;
    Diagrams::ComputeResiduals(run, tracks, residuals);
    const std::vector<Worksheet::TRow> rows = Worksheet::HourlyRows(run, tracks, residuals);
    const auto table = TableRows(params, site);
    // Both ends of the span have a row: 120 hours give 121 rows here and 4 x 120 + 1 = 481 lines
    // in the table.
    ASSERT_EQ(rows.size(), static_cast<size_t>(run.Input.Hours) + 1);
    ASSERT_EQ(table.size(), static_cast<size_t>(4 * run.Input.Hours) + 1);
    EXPECT_EQ(rows.front().Date, QString::fromUtf8(c.FirstDate));
    EXPECT_EQ(rows.front().Time, QString::fromUtf8(c.FirstTime));
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      const Worksheet::TRow& row = rows[i];
      // Four samples to the hour, so row 24 belongs to sample 96.
      const int32_t j = static_cast<int32_t>(4 * i);
      ASSERT_EQ(row.Sample, j);
      const std::vector<std::string>& f = table[static_cast<size_t>(j)];
      EXPECT_EQ(row.RaGeo, Number(f[2]));
      EXPECT_EQ(row.DecGeo, Number(f[3]));
      EXPECT_EQ(row.RaTopo, Number(f[4]));
      EXPECT_EQ(row.DecTopo, Number(f[5]));
      EXPECT_NEAR(row.MoonAltitude, Number(f[6]), 1e-12);
      EXPECT_NEAR(row.SunAltitude, Number(f[7]), 1e-12);
      // The residuals as the diagram plots them: centred on the loop's middle.
      EXPECT_EQ(row.ResidualRa, static_cast<double>(residuals.Ra[j] - residuals.CentreRa));
      EXPECT_EQ(row.ResidualDec, static_cast<double>(residuals.Dec[j] - residuals.CentreDec));
      if (i == 0) continue;
      // An hour later by the zone's clock: 60 minutes, or 120 where summer time
      // begins; the date turns at midnight.
      const int step = (Minutes(row.Time) - Minutes(rows[i - 1].Time) + 1440) % 1440;
      EXPECT_TRUE(step == 60 || (*c.Zone != '\0' && step == 120)) << step;
      // Holds in both directions: the date changes when the clock time falls below that of the row
      // before, and at no other row.
      EXPECT_EQ(row.Date != rows[i - 1].Date, Minutes(row.Time) < Minutes(rows[i - 1].Time));
    }
  }
}

// The table's s and z' are the parallax diagram's, and the answer page's pi and d
// follow from the row the exercise names as a student computes them from the
// printed values: within 0.3 % of the run's median distance (a single hour
// against the median of a night); the exercise page gives no answer.
TEST(Worksheet, TheExerciseAsksForARowAndTheAnswerComputesDFromIt) {
  const struct {
    const char* Name;
    const char* File;
  } cases[] = {
      {"50N a day", "50\n5\n3\n2015\n20.00\n24\n"},
      {"35S a day", "-35\n14\n1\n2026\n18.00\n24\n"},
      {"0 three days", "0\n1\n7\n2022\n6.00\n72\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir dir;
    const Run::TRun run = RunOf(WriteFile(dir, QStringLiteral("params.txt"), c.File));
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    Diagrams::TResiduals residuals;
    Diagrams::ComputeResiduals(run, tracks, residuals);
    const std::vector<Worksheet::TRow> rows = Worksheet::HourlyRows(run, tracks, residuals);
    const ParallaxDiagram::TParallax parallax = ParallaxDiagram::ComputeParallax(run, tracks);
    for (const Worksheet::TRow& row : rows) {
      // Looked up by the row's sample number and not by its position in the table, because the
      // parallax arrays hold all the quarter-hour samples.
      EXPECT_EQ(row.Separation, parallax.Separation[row.Sample]);
      EXPECT_EQ(row.Zenith, parallax.Zenith[row.Sample]);
    }
    const QStringList exercise = Worksheet::ExerciseLines(run, tracks, rows);
    const QStringList answers = Worksheet::AnswerLines(run, tracks, rows);
    // The answer's distance in km, "3. d = 1 / sin pi = 60.91 Erdradien = 388505 km."
    const QStringList kmLine = answers.filter(QStringLiteral("3. d = 1 / sin pi"));
    ASSERT_EQ(kmLine.size(), 1);
    // Cut at the equals signs, the sample line above has " 388505 km." as its part number 3,
    // counted from 0. That part starts with a space, so its section 1 between spaces is the bare
    // number 388505.
    const QString km = kmLine.first().section(u'=', 3).section(u' ', 1, 1);
    // The tolerance is a share of the distance itself: at 388505 km, 0.3 % is about 1166 km.
    EXPECT_NEAR(km.toDouble(), static_cast<double>(parallax.DistanceKm),
                0.003 * static_cast<double>(parallax.DistanceKm))
        << kmLine.first().toStdString();
    // The exercise names the row's hour and gives no result.
    const QStringList asked = exercise.filter(QStringLiteral("2. Lies in der Tabelle die Zeile"));
    ASSERT_EQ(asked.size(), 1);
    // Taking the text up to the second colon keeps a clock time with its own colon whole, and
    // mid(3) drops the leading "2. ". What remains must reappear in the question, so both pages
    // speak of the same row.
    const QString hour = answers.filter(QStringLiteral("2. ")).first().section(u':', 0, 1).mid(3);
    EXPECT_TRUE(asked.first().contains(hour)) << hour.toStdString();
    // The lines are joined first, so the number is searched for in the whole exercise page and not
    // just in one of its lines.
    EXPECT_FALSE(exercise.join(u' ').contains(km));
  }
}

TEST(Worksheet, ResidualsOfAnotherSpanAreRefused) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  const Run::TRun run = RunOf(params);
  const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
  // Left as constructed, so its contents do not fit the run's 24 hours; the rows must be refused
  // with an exception and not filled from arrays of another length.
  Diagrams::TResiduals residuals;  // none computed
  EXPECT_THROW(Worksheet::HourlyRows(run, tracks, residuals), KernGraf::TPlatformError);
}

TEST(Worksheet, TablePagesHoldEveryRowOnceUnderTheRunsHeadWithPageNumbers) {
  QTemporaryDir dir;
  const QString params =
      WriteFile(dir, QStringLiteral("params.txt"), "50\n5\n3\n2015\n20.00\n120\n");
  const Run::TRun run = RunOf(params);
  const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
  Diagrams::TResiduals residuals;
  Diagrams::ComputeResiduals(run, tracks, residuals);
  const std::vector<Worksheet::TRow> rows = Worksheet::HourlyRows(run, tracks, residuals);
  // The page sizes cover one row a page, a last page that is partly filled, a table that fits
  // exactly and a page larger than the table. For the 121 rows that makes 121, 5, 1 and 1 pages.
  for (const int32_t perPage : {1, 27, 121, 500}) {
    SCOPED_TRACE(perPage);
    // The last two arguments are the number of the first table page and the count of pages that
    // follow the table. With 4 and 2 there are three pages before it, hence the total of
    // pages.size() + 5 in the footer.
    const std::vector<QStringList> pages = Worksheet::TablePages(run, rows, perPage, 4, 2);
    // Division rounded up: (121 + 27 - 1) / 27 = 5, where four full pages hold 108 rows and the
    // fifth the remaining 13.
    const size_t expected = (rows.size() + perPage - 1) / perPage;
    ASSERT_EQ(pages.size(), expected);
    // Runs on across the pages and is not reset, so a row that is repeated, left out or moved at a
    // page break shows as a mismatch with rows[next].
    size_t next = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      const QStringList& lines = pages[p];
      ASSERT_GE(lines.size(), 7);
      EXPECT_EQ(lines.first(), Worksheet::RunTitle(run));
      EXPECT_EQ(lines.last(), QStringLiteral("Seite %1 von %2").arg(p + 4).arg(pages.size() + 5));
      // Head, two column heads, the rows, the page number.
      for (qsizetype i = Worksheet::HeadLineCount + 2; i + 1 < lines.size(); ++i, ++next) {
        ASSERT_LT(next, rows.size());
        EXPECT_TRUE(
            lines.at(i).startsWith(rows[next].Date + QStringLiteral("  ") + rows[next].Time))
            << lines.at(i).toStdString();
      }
    }
    EXPECT_EQ(next, rows.size()) << "every row once";
  }
  EXPECT_EQ(Worksheet::RunTitle(run),
            QString::fromUtf8("Mondbahn und tägliche Parallaxe: geogr. Breite 50°, ab 05.03.2015, "
                              "20.00 Uhr MEZ, 120 Stunden"));
}

TEST(Worksheet, TheTextsComeInEnglishWithTheTranslation) {
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(MP_EN_QM_FILE)));
  QCoreApplication::installTranslator(&english);
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  const Run::TRun run = RunOf(params);
  const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
  Diagrams::TResiduals residuals;
  Diagrams::ComputeResiduals(run, tracks, residuals);
  const std::vector<QStringList> pages =
      Worksheet::TablePages(run, Worksheet::HourlyRows(run, tracks, residuals), 100, 4, 2);
  // Taken out once the texts exist and before the first ASSERT after them, which might leave the
  // test early; later tests expect the German texts again.
  QCoreApplication::removeTranslator(&english);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(
      pages[0].first(),
      QString::fromUtf8("The Moon's track and the daily parallax: latitude 50°, from 5 Mar 2015, "
                        "20.00 CET, 24 hours"));
  EXPECT_TRUE(pages[0].at(Worksheet::HeadLineCount).startsWith(QStringLiteral("Date")))
      << pages[0].at(Worksheet::HeadLineCount).toStdString();
  EXPECT_EQ(pages[0].last(), QStringLiteral("Page 4 of 6"));
}

// The words of every diagram (their SVG texts) and of the worksheet's title, in
// both languages, for a one-hour and a longer run in January: the date in the
// language's convention (English "15 Jan 2025", never a German date or a month as
// a number), the singular of one hour, no German word or zone name in English,
// one word for the unit of every axis title, no comma before "Uhr".
TEST(Wording, TheDiagramsAndTheWorksheetTitleSpeakTheLanguageOfTheTexts) {
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(MP_EN_QM_FILE)));
  const struct {
    bool English;
    int Hours;
    const char* Date;  // as the titles write 15 January 2025
    const char* Span;  // as the titles write the span
  } cases[] = {
      {false, 1, "15. 1.2025", "in 1 Stunde"},
      {false, 24, "15. 1.2025", "in 24 Stunden"},
      {true, 1, "15 Jan 2025", "for 1 hour"},
      {true, 24, "15 Jan 2025", "for 24 hours"},
  };
  // Matches both German spellings in use, "15. 1.2025" of the diagram titles and "15.01.2025" of
  // the worksheet.
  const QRegularExpression germanDate(QStringLiteral("\\b\\d{1,2}\\. ?\\d{1,2}\\.\\d{4}"));
  // Finds day, month and year as bare numbers, such as "15/1/2025". The German "15. 1.2025"
  // escapes it through the full stop after the day, so the check can run for both languages.
  const QRegularExpression numberMonth(QStringLiteral("\\b\\d{1,2}[ /-]\\d{1,2}[ /-]\\d{4}\\b"));
  // The word boundaries keep short entries such as "ab" from matching inside longer English words.
  const QRegularExpression germanWord(
      QStringLiteral("\\b(Uhr|Stunde|Stunden|MEZ|Grad|ab|Breite|Parallaxe)\\b"));
  // Takes the last word of a line that ends in " in " and one word. "delta in Grad" gives "Grad",
  // while a title ending in "in 24 Stunden" does not match because two words follow.
  const QRegularExpression axisUnit(QStringLiteral("^.* in (\\S+)$"),
                                    QRegularExpression::MultilineOption);
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.English ? "English, " : "German, ") + std::to_string(c.Hours) +
                 " h");
    if (c.English) QCoreApplication::installTranslator(&english);
    const QString params =
        WriteFile(dir, QStringLiteral("january.txt"),
                  QByteArray("50\n15\n1\n2025\n20.00\n") + QByteArray::number(c.Hours) + '\n');
    QString texts;
    // The files of the case before are removed, so that a failed rendering cannot pass with the
    // texts of the other language or span.
    for (const char* name : {"track.svg", "residual.svg", "parallax.svg"})
      QFile::remove(dir.filePath(QString::fromLatin1(name)));
    const int status =
        Batch::RenderImages(params, dir.filePath(QStringLiteral("track.svg")),
                            dir.filePath(QStringLiteral("residual.svg")), Batch::TImageLayout(),
                            Parameter::TSite(), dir.filePath(QStringLiteral("parallax.svg")));
    QString viewBox;
    for (const char* name : {"track.svg", "residual.svg", "parallax.svg"})
      texts += SvgTexts(dir.filePath(QString::fromLatin1(name)), viewBox);
    const QString title = Worksheet::RunTitle(RunOf(params));
    // The first row of the worksheet's hourly table: German 15.01.2025, English in
    // ISO 8601 (no German date in English).
    const Run::TRun run = RunOf(params);
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    Diagrams::TResiduals residuals;
    Diagrams::ComputeResiduals(run, tracks, residuals);
    const QString firstRow = Worksheet::HourlyRows(run, tracks, residuals).front().Date;
    // The rendering status was put aside and is asserted only after this line, so a failure cannot
    // leave the English texts installed for other tests.
    if (c.English) QCoreApplication::removeTranslator(&english);
    ASSERT_EQ(status, 0);
    const std::string all = texts.toStdString();
    // Each diagram's title names the start and the span once.
    EXPECT_EQ(texts.count(QString::fromUtf8(c.Date)), 3) << all;
    EXPECT_EQ(texts.count(QString::fromUtf8(c.Span)), 3) << all;
    // Without its first word the span reads "24 Stunden" or "24 hours", the form in which the
    // worksheet's title ends.
    EXPECT_TRUE(title.endsWith(QString::fromUtf8(c.Span).section(u' ', 1))) << title.toStdString();
    EXPECT_EQ(firstRow, QString::fromLatin1(c.English ? "2025-01-15" : "15.01.2025"));
    // Checked for English alone, because the German worksheet title writes 15.01.2025 with leading
    // zeros, unlike the diagrams' "15. 1.2025".
    if (c.English) {
      EXPECT_TRUE(title.contains(QString::fromUtf8(c.Date))) << title.toStdString();
    }
    texts += title + u'\n';
    EXPECT_FALSE(texts.contains(QStringLiteral(", Uhr"))) << all;
    // The count of "in 1 Stunde" above would accept "in 1 Stunden" as well, since the one contains
    // the other; this check catches the wrong plural.
    EXPECT_FALSE(texts.contains(QStringLiteral(" 1 Stunden")) ||
                 texts.contains(QStringLiteral(" 1 hours")))
        << all;
    if (c.English) {
      EXPECT_FALSE(germanDate.match(texts).hasMatch())
          << germanDate.match(texts).captured().toStdString();
      EXPECT_FALSE(germanWord.match(texts).hasMatch())
          << germanWord.match(texts).captured().toStdString();
      EXPECT_TRUE(texts.contains(QStringLiteral("CET"))) << all;
    }
    EXPECT_FALSE(numberMonth.match(texts).hasMatch())
        << numberMonth.match(texts).captured().toStdString();
    // The axis titles ("delta in Grad", "dalpha cos delta in deg"; not "alpha in
    // h") name their degrees with one word.
    QStringList units;
    for (auto it = axisUnit.globalMatch(texts); it.hasNext();) {
      const QString unit = it.next().captured(1);
      if (unit != QStringLiteral("h")) units += unit;
    }
    // With the repeats gone, one entry must remain. A second spelling of the unit would add
    // another, and no match at all would leave the list empty; both fail.
    units.removeDuplicates();
    EXPECT_EQ(units, QStringList{QString::fromLatin1(c.English ? "deg" : "Grad")}) << all;
  }
}

TEST(WriteWorksheet, PagesAndPaperOfTheDocument) {
  QTemporaryDir dir;
  const QString day = WriteFile(dir, QStringLiteral("day.txt"), ExampleFile);
  const QString hour = WriteFile(dir, QStringLiteral("hour.txt"), "50\n5\n3\n2015\n20.00\n1\n");
  const QString week = WriteFile(dir, QStringLiteral("week.txt"), "50\n5\n3\n2015\n20.00\n120\n");
  // The media boxes are the landscape papers in points of 1/72 inch: A4 with 297 x 210 mm is about
  // 842 x 595, letter with 11 x 8.5 inches exactly 792 x 612. The page counts follow from six
  // pages besides the table, so the 9 to 12 pages of the long run mean three to six table pages.
  const struct {
    QString Params;
    Uhr::TPaper Paper;
    const char* MediaBox;
    int MinPages, MaxPages;
  } cases[] = {
      // Three diagrams, the table, the exercises, the answers and the empty
      // observation log.
      {hour, Uhr::TPaper::A4, "/MediaBox [0 0 842.000000 595.000000]", 7, 7},
      {day, Uhr::TPaper::A4, "/MediaBox [0 0 842.000000 595.000000]", 7, 7},
      {day, Uhr::TPaper::Letter, "/MediaBox [0 0 792.000000 612.000000]", 7, 7},
      // 121 rows: more than one table page, never one page a row.
      {week, Uhr::TPaper::A4, "/MediaBox [0 0 842.000000 595.000000]", 9, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Params.toStdString() + " " + c.MediaBox);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_EQ(Batch::WriteWorksheet(c.Params, pdf, c.Paper), 0);
    const QByteArray bytes = ReadAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    const int pages = PdfPages(bytes);
    EXPECT_GE(pages, c.MinPages);
    EXPECT_LE(pages, c.MaxPages);
    // As many boxes of this size as pages: a page in portrait or on other paper would make the
    // count fall short.
    EXPECT_EQ(bytes.count(c.MediaBox), pages);
  }
  std::string error;
  // Two refusals follow, a file name without the PDF extension and a directory that does not
  // exist. Each must return 2 and name the file.
  EXPECT_EQ(CaptureStderr(error,
                          [&] {
                            return Batch::WriteWorksheet(
                                day, dir.filePath(QStringLiteral("sheet.png")), Uhr::TPaper::A4);
                          }),
            2);
  EXPECT_NE(error.find("sheet.png"), std::string::npos) << error;
  EXPECT_EQ(CaptureStderr(error,
                          [&] {
                            return Batch::WriteWorksheet(
                                day, dir.filePath(QStringLiteral("no/such/sheet.pdf")),
                                Uhr::TPaper::A4);
                          }),
            2);
  EXPECT_NE(error.find("sheet.pdf"), std::string::npos) << error;
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("sheet.png"))));
}

// Writing a worksheet draws the diagrams on a canvas of its own between two drawings on the
// screen. The test compares the screen's pixels and the kernel's settings before and after, for a
// worksheet that succeeds and for one that fails, and finally draws the next diagram to see
// whether it still comes out the same.
TEST(WriteWorksheet, TheCanvasAndTheDrawingStateStayAsTheyWere) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  const Run::TRun run = RunOf(params);
  QImage screen(1280, 720, QImage::Format_RGB32);
  // Remembered so that the last line can attach it again; the screen image is a local and must not
  // stay attached beyond the test.
  QImage* const before = KernGraf::Kernel.GraphCanvas;
  KernGraf::AttachCanvas(&screen);
  KernGraf::SetFont(QStringLiteral("Courier"), 12, 0);
  KernGraf::InitPalette();
  const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
  // The residual diagram as it follows the track diagram on the screen.
  TestRun::DrawTrackDiagram(run, tracks);
  const QImage track = screen.copy();
  Diagrams::TResiduals residuals;
  TestRun::DrawResidualDiagram(run, tracks, residuals);
  const QImage residual = screen.copy();

  // Drawn again to return to the state in which the reference for the residual diagram was made,
  // directly after the track diagram.
  TestRun::DrawTrackDiagram(run, tracks);
  const int32_t width = KernGraf::Kernel.ScreenWidth, charWidth = KernGraf::Kernel.CharWidth,
                charHeight = KernGraf::Kernel.CharHeight, pen = KernGraf::Kernel.PenWidth;
  const QRgb fill = KernGraf::Kernel.FillColor;
  // The second name lies in a missing directory, so there the exception leaves the writing routine
  // and the canvas and settings have to be restored on that path too.
  for (const char* name : {"sheet.pdf", "no/such/sheet.pdf"}) {
    SCOPED_TRACE(name);
    const QString file = dir.filePath(QString::fromUtf8(name));
    if (std::strcmp(name, "sheet.pdf") == 0)
      EXPECT_NO_THROW(
          Worksheet::Write(file, run, tracks, Worksheet::LandscapePage(Uhr::TPaper::A4)));
    else
      EXPECT_THROW(Worksheet::Write(file, run, tracks, Worksheet::LandscapePage(Uhr::TPaper::A4)),
                   KernGraf::TPlatformError);
    EXPECT_EQ(KernGraf::Kernel.GraphCanvas, &screen);
    EXPECT_TRUE(screen == track) << "the worksheet drew on the screen's canvas";
    EXPECT_EQ(KernGraf::Kernel.ScreenWidth, width);
    EXPECT_EQ(KernGraf::Kernel.CharWidth, charWidth);
    EXPECT_EQ(KernGraf::Kernel.CharHeight, charHeight);
    EXPECT_EQ(KernGraf::Kernel.PenWidth, pen);
    EXPECT_EQ(KernGraf::Kernel.FillColor, fill);
  }
  // The fields compared above are a selection. Drawing the next diagram and comparing all its
  // pixels also catches a changed setting that is not among them, such as the font or the palette.
  TestRun::DrawResidualDiagram(run, tracks, residuals);
  EXPECT_TRUE(screen == residual) << "the residual diagram after a worksheet differs";
  KernGraf::AttachCanvas(before);
}

// Every PDF page the program writes is landscape on its paper: a screen picture of
// a given size (landscape or portrait canvas) as well as the images laid out for
// the page and the worksheet, on A4 and letter.
TEST(RenderImages, EveryPdfPageIsLandscapeOnItsPaper) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  const struct {
    Uhr::TPaper Paper;
    const char* MediaBox;
  } papers[] = {{Uhr::TPaper::A4, "/MediaBox [0 0 842.000000 595.000000]"},
                {Uhr::TPaper::Letter, "/MediaBox [0 0 792.000000 612.000000]"}};
  for (const auto& paper : papers) {
    SCOPED_TRACE(paper.MediaBox);
    // The invalid QSize() stands for no size given, which lays the image out for the page. The 480
    // x 640 canvas is taller than wide and must still come out on a landscape page.
    for (const QSize size : {QSize(), QSize(1920, 1080), QSize(480, 640), QSize(800, 600)}) {
      SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
      Batch::TImageLayout layout;
      layout.Paper = paper.Paper;
      layout.SizeGiven = size.isValid();
      if (size.isValid()) layout.Size = size;
      const QString track = dir.filePath(QStringLiteral("track.pdf"));
      const QString residual = dir.filePath(QStringLiteral("residual.pdf"));
      ASSERT_EQ(Batch::RenderImages(params, track, residual, layout), 0);
      for (const QString& file : {track, residual}) {
        const QByteArray bytes = ReadAll(file);
        EXPECT_EQ(PdfPages(bytes), 1);
        EXPECT_EQ(bytes.count(paper.MediaBox), 1) << file.toStdString();
      }
    }
    const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_EQ(Batch::WriteWorksheet(params, sheet, paper.Paper), 0);
    const QByteArray bytes = ReadAll(sheet);
    // The worksheet has several pages, so the number of matching boxes is compared with its page
    // count and not with 1.
    EXPECT_EQ(bytes.count(paper.MediaBox), PdfPages(bytes));
  }
}

TEST(RenderImages, VectorImagesWithoutASizeAreLaidOutForThePageAndRasterImagesKeepTheirSize) {
  QTemporaryDir dir;
  const QString params = WriteFile(dir, QStringLiteral("params.txt"), ExampleFile);
  const QString alone = dir.filePath(QStringLiteral("alone.png"));
  // The reference for the raster checks below: an image with no vector image beside it, at 1920 x
  // 1080, the size a raster image is expected to have when the layout gives none.
  ASSERT_EQ(Batch::RenderImages(params, QString(), alone, QSize(1920, 1080)), 0);
  const struct {
    Uhr::TPaper Paper;
    const char* Width;
    const char* MediaBox;
  } cases[] = {
      {Uhr::TPaper::A4, "width=\"297mm\" height=\"210mm\"",
       "/MediaBox [0 0 842.000000 595.000000]"},
      {Uhr::TPaper::Letter, "width=\"279.4mm\" height=\"215.9mm\"",
       "/MediaBox [0 0 792.000000 612.000000]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    Batch::TImageLayout layout;
    layout.Paper = c.Paper;
    const QString svg = dir.filePath(QStringLiteral("track.svg"));
    const QString pdf = dir.filePath(QStringLiteral("residual.pdf"));
    const QString png = dir.filePath(QStringLiteral("residual.png"));
    ASSERT_EQ(Batch::RenderImages(params, svg, pdf, layout), 0);
    EXPECT_TRUE(ReadAll(svg).contains(c.Width)) << ReadAll(svg).left(400).toStdString();
    EXPECT_EQ(ReadAll(pdf).count(c.MediaBox), 1);
    // A raster image beside a page's vector image: the screen's size, every byte.
    ASSERT_EQ(Batch::RenderImages(params, svg, png, layout), 0);
    EXPECT_EQ(ReadAll(png), ReadAll(alone));
    // With the size given the SVG is the screen picture of that size.
    layout.SizeGiven = true;
    layout.Size = QSize(800, 600);
    ASSERT_EQ(Batch::RenderImages(params, svg, QString(), layout), 0);
    EXPECT_TRUE(ReadAll(svg).contains("viewBox=\"0 0 800 600\""))
        << ReadAll(svg).left(400).toStdString();
  }
}
