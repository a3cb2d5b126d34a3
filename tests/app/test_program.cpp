// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the program spine: the step routine's state table driven tick by tick
// with queued keys, the screenshots it writes, their names, and the once-only setup.
#include "program.h"
#include "run_setup.h"

#include "astrrout.h"
#include "diagrams.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "measurement_fixture.h"
#include "measurementdiagram.h"
#include "parameter.h"
#include "zeitzone.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTime>
#include <QTimeZone>

#include <time.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// Failure messages show texts as texts.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The run of the worked example: 50 deg north, 5 March 2015, 20.00 MEZ, 24 hours.
Parameter::TRunValues ExampleRun() { return TestRun::Values(50.0L, 5, 3, 2015, 20.0L, 24); }

void PrepareExampleRun() { TestRun::Start(ExampleRun()); }

// A colour no diagram uses: the canvas is filled with it before every tick, so a
// tick that draws nothing leaves it.
constexpr QRgb Untouched = 0xFF010203u;

enum class TDrawn { Nothing, Track, Residual, Other };

const char* DrawnName(TDrawn drawn) {
  switch (drawn) {
    case TDrawn::Nothing:
      return "nothing";
    case TDrawn::Track:
      return "track diagram";
    case TDrawn::Residual:
      return "residual diagram";
    case TDrawn::Other:
      return "something else";
  }
  return "?";
}

// What the fake setup routine does when the step routine calls it.
enum class TSetupMode {
  Inactive,  // as the real one while the main window is not active: nothing
  NewRun,    // takes the example run again, as after six confirmed prompts
};

TSetupMode SetupMode = TSetupMode::Inactive;
int SetupCalls = 0;
bool AbortedDuringSetup = false;

void FakeSetup() {
  ++SetupCalls;
  AbortedDuringSetup = Program::State.Aborted;
  if (SetupMode == TSetupMode::NewRun) {
    PrepareExampleRun();
    Program::State.SecondDiagram = false;
    FensterGraf::Window.SetupDone = true;
    Program::State.Aborted = false;
    Program::State.Paused = false;
  }
}

class StepRoutine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Canvas = new QImage(1920, 1080, QImage::Format_RGB32);
    KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    FensterGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    KernGraf::AttachCanvas(Canvas);
    KernGraf::InitGraph(false, false, QStringLiteral("Courier"), 10, 0);
    Program::State.ExecutablePath = QStringLiteral("/opt/mp/moonparallax");
    Program::State.Arguments.clear();
    Program::FirstTimeSetup();

    // The two pictures the step routine must produce for the example run, drawn
    // by calling the diagrams directly in the order the program does.
    PrepareExampleRun();
    TestRun::DrawTrack();
    TrackPicture = Canvas->copy();
    TestRun::DrawResidual();
    ResidualPicture = Canvas->copy();
  }

  static void TearDownTestSuite() {
    KernGraf::AttachCanvas(nullptr);
    delete Canvas;
    Canvas = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(WorkDir.isValid());
    OldCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(WorkDir.path()));
    Reset();
  }

  void TearDown() override {
    QDir::setCurrent(OldCurrent);
    KernGraf::Kernel.KeyQueue.clear();
    FensterGraf::Window.Quitting = false;
  }

  // State right after a completed setup: a new run, nothing drawn yet, no
  // screenshot taken and none in the working directory.
  static void Reset() {
    for (const QString& file : Screenshots()) QFile::remove(file);
    PrepareExampleRun();
    Program::State.SecondDiagram = false;
    FensterGraf::Window.SetupDone = true;
    FensterGraf::Window.Quitting = false;
    Program::State.Aborted = false;
    Program::State.Paused = false;
    Program::State.WaitForKey = false;
    Program::State.ScreenshotCount = 0;
    Program::State.LastKey = 0;
    KernGraf::Kernel.KeyQueue.clear();
    KernGraf::Kernel.SetupProc = FakeSetup;
    KernGraf::Kernel.StepProc = Program::StepRoutine;
    SetupMode = TSetupMode::Inactive;
    SetupCalls = 0;
    AbortedDuringSetup = false;
    FensterGraf::Window.Quitting = false;
  }

  // One tick with the given keys queued first: what the canvas shows afterwards.
  static TDrawn Tick(const std::string& keys) {
    for (const char c : keys) KernGraf::QueueKey(static_cast<unsigned char>(c));
    Canvas->fill(Untouched);
    Program::StepRoutine();
    // The diagrams paint their white background up to, not including, the last
    // column and row (the screen's right and bottom edges), so those are left out.
    const QImage drawn = Canvas->copy(0, 0, 1919, 1079);
    if (drawn == TrackPicture.copy(0, 0, 1919, 1079)) return TDrawn::Track;
    if (drawn == ResidualPicture.copy(0, 0, 1919, 1079)) return TDrawn::Residual;
    if (Canvas->pixel(0, 0) == Untouched && Canvas->pixel(1919, 1079) == Untouched)
      return TDrawn::Nothing;
    return TDrawn::Other;
  }

  static QStringList Screenshots() {
    return QDir::current().entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
  }

  static QImage* Canvas;
  static QImage TrackPicture, ResidualPicture;
  QTemporaryDir WorkDir;
  QString OldCurrent;
};

QImage* StepRoutine::Canvas = nullptr;
QImage StepRoutine::TrackPicture;
QImage StepRoutine::ResidualPicture;

TEST_F(StepRoutine, ReferencePicturesDiffer) {
  // The state-table cases below tell the diagrams apart by these pictures.
  ASSERT_NE(TrackPicture, ResidualPicture);
  ASSERT_NE(TrackPicture.pixel(0, 0), Untouched);
}

// One tick of a sequence: keys queued before it, the picture after it, the
// screenshot files that exist after it and how often the setup routine was called.
struct TTick {
  std::string Keys;
  TDrawn Drawn;
  QStringList Files;
  int SetupCalls = 0;
};

// The state before the first tick of a sequence.
struct TStart {
  bool SetupDone;
  bool Aborted;
  bool Quitting;
  TSetupMode Mode;  // what the setup routine does when called
};
constexpr TStart SetUpInactive{true, false, false, TSetupMode::Inactive};
constexpr TStart SetUpNewRun{true, false, false, TSetupMode::NewRun};
constexpr TStart NotSetUpInactive{false, false, false, TSetupMode::Inactive};
constexpr TStart NotSetUpNewRun{false, false, false, TSetupMode::NewRun};
constexpr TStart AbortInProgress{true, true, false, TSetupMode::NewRun};
constexpr TStart Ending{false, false, true, TSetupMode::NewRun};

struct TSequence {
  const char* Name;
  TStart Start;
  std::vector<TTick> Ticks;
};

const QStringList None;
const QStringList One{QStringLiteral("moonparallax01.bmp")};
const QStringList Two{QStringLiteral("moonparallax01.bmp"), QStringLiteral("moonparallax02.bmp")};
constexpr TDrawn N = TDrawn::Nothing, T = TDrawn::Track, R = TDrawn::Residual;

// clang-format off
const TSequence Sequences[] = {
    {"first tick after the setup draws the track diagram, then waits", SetUpInactive,
     {{"", T, None}, {"", N, None}, {"", N, None}}},
    {"every key after the track diagram draws the residual diagram", SetUpInactive,
     {{"", T, None}, {"x", R, None}, {"", N, None}, {"q", R, None}}},
    {"one key per tick", SetUpInactive,
     {{"", T, None}, {"xy", R, None}, {"", R, None}, {"", N, None}}},
    {"e redraws on every tick until e again", SetUpInactive,
     {{"", T, None}, {"e", R, None}, {"", R, None}, {"", R, None}, {"e", R, None}, {"", N, None}}},
    {"p pauses; the key that resumes is discarded, so p then s takes no screenshot", SetUpInactive,
     {{"", T, None}, {"p", R, None}, {"", N, None}, {"s", N, None}, {"", N, None}, {"x", R, None}}},
    {"paused while running: the resuming key is discarded and running goes on", SetUpInactive,
     {{"", T, None}, {"e", R, None}, {"p", R, None}, {"", N, None}, {"e", R, None}, {"", R, None}}},
    {"s saves the screen before the redraw, 01 then 02", SetUpInactive,
     {{"", T, None}, {"s", R, One}, {"s", R, Two}, {"", N, Two}}},
    {"upper-case letters only redraw", SetUpInactive,
     {{"", T, None}, {"S", R, None}, {"E", R, None}, {"", N, None}, {"P", R, None}, {"x", R, None}}},
    {"Esc with new parameters draws the track diagram in the same tick", SetUpNewRun,
     {{"", T, None}, {"x", R, None}, {"\x1b", T, None, 1}, {"", N, None, 1}, {"x", R, None, 1}}},
    {"Esc while the setup cannot run: residual diagram again, stepping goes on", SetUpInactive,
     {{"", T, None}, {"\x1b", R, None, 1}, {"", N, None, 1}, {"x", R, None, 1}}},
    {"Esc that ends a pause is only discarded", SetUpNewRun,
     {{"", T, None}, {"p", R, None}, {"\x1b", N, None, 0}}},
    {"not set up: the setup routine is called on every tick, nothing else", NotSetUpInactive,
     {{"x", N, None, 1}, {"", N, None, 2}, {"s", N, None, 3}}},
    {"not set up: the first diagram follows in the tick that completes the setup", NotSetUpNewRun,
     {{"", T, None, 1}, {"", N, None, 1}}},
    {"nested tick during an abort does nothing", AbortInProgress,
     {{"s", N, None}, {"x", N, None}}},
    {"nothing at all while the program ends", Ending,
     {{"s", N, None}, {"x", N, None}}},
};
// clang-format on

TEST_F(StepRoutine, StateTable) {
  for (const TSequence& sequence : Sequences) {
    SCOPED_TRACE(sequence.Name);
    Reset();
    FensterGraf::Window.SetupDone = sequence.Start.SetupDone;
    Program::State.Aborted = sequence.Start.Aborted;
    FensterGraf::Window.Quitting = sequence.Start.Quitting;
    SetupMode = sequence.Start.Mode;
    for (size_t i = 0; i < sequence.Ticks.size(); ++i) {
      const TTick& tick = sequence.Ticks[i];
      SCOPED_TRACE("tick " + std::to_string(i + 1));
      const TDrawn drawn = Tick(tick.Keys);
      EXPECT_EQ(drawn, tick.Drawn) << DrawnName(drawn) << " instead of " << DrawnName(tick.Drawn);
      EXPECT_EQ(Screenshots(), tick.Files);
      EXPECT_EQ(SetupCalls, tick.SetupCalls);
    }
  }
}

// With waiting off the residual diagram is drawn on every tick; while nothing has
// drawn on the canvas since, the canvas already holds that picture and is left
// untouched (not a pixel written). Anything drawn on it, or new tables, and the
// diagram is drawn again.
TEST_F(StepRoutine, WithWaitingOffTheSamePictureIsNotDrawnAgain) {
  EXPECT_EQ(Tick(""), TDrawn::Track);
  EXPECT_EQ(Tick("e"), TDrawn::Residual);
  ASSERT_FALSE(Program::State.WaitForKey);
  // A second image sharing the canvas's pixels: any write to the canvas gives the
  // canvas pixels of its own.
  const QImage probe = *Canvas;
  for (int i = 0; i < 3; ++i) Program::StepRoutine();
  EXPECT_EQ(Canvas->constBits(), probe.constBits()) << "the canvas was written to";
  EXPECT_TRUE(Canvas->copy(0, 0, 1919, 1079) == ResidualPicture.copy(0, 0, 1919, 1079));
  // A pixel drawn over it: the next tick draws the diagram again.
  Canvas->setPixel(100, 100, Untouched);
  Program::StepRoutine();
  EXPECT_TRUE(Canvas->copy(0, 0, 1919, 1079) == ResidualPicture.copy(0, 0, 1919, 1079));
  // The parallax diagram and back: drawn again from the tables.
  KernGraf::QueueKey(20);  // page down
  Program::StepRoutine();
  EXPECT_EQ(Program::State.Page, Program::TPage::Parallax);
  EXPECT_EQ(Tick(std::string(1, '\x13')), TDrawn::Residual);  // page up
  // New tables of the same run (a new setup): the track diagram, then the
  // residual diagram drawn over it.
  Program::State.SecondDiagram = false;
  KernGraf::QueueKey('x');
  Program::StepRoutine();
  EXPECT_EQ(Program::State.Page, Program::TPage::Track);
  KernGraf::QueueKey('x');
  Program::StepRoutine();
  EXPECT_TRUE(Canvas->copy(0, 0, 1919, 1079) == ResidualPicture.copy(0, 0, 1919, 1079));
}

TEST_F(StepRoutine, EscCallsSetupWithAbortSetAndClearsItAfterwards) {
  // Table cases show what is drawn; this one shows the flag the nested ticks see.
  for (const TSetupMode mode : {TSetupMode::Inactive, TSetupMode::NewRun}) {
    SCOPED_TRACE(mode == TSetupMode::Inactive ? "inactive" : "new run");
    Reset();
    SetupMode = mode;
    Tick("");
    Tick("\x1b");
    EXPECT_EQ(SetupCalls, 1);
    EXPECT_TRUE(AbortedDuringSetup);
    EXPECT_FALSE(Program::State.Aborted);
    EXPECT_EQ(Program::State.LastKey, 27);
  }
}

TEST_F(StepRoutine, ScreenshotsHoldWhatWasShown) {
  // The file holds the whole canvas as it was before the tick's redraw.
  EXPECT_EQ(Tick(""), TDrawn::Track);
  for (const char* name : {"moonparallax01.bmp", "moonparallax02.bmp"}) {
    SCOPED_TRACE(name);
    const QImage shown = Canvas->copy();
    KernGraf::QueueKey('s');
    Program::StepRoutine();
    const QImage file{QString::fromUtf8(name)};
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(file.size(), QSize(1920, 1080));
    EXPECT_TRUE(file.convertToFormat(QImage::Format_RGB32) == shown);
    EXPECT_TRUE(Canvas->copy(0, 0, 1919, 1079) == ResidualPicture.copy(0, 0, 1919, 1079));
  }
  EXPECT_EQ(Program::State.ScreenshotCount, 2);
}

TEST_F(StepRoutine, FailedScreenshotEndsTheTickAndTheCountGoesOn) {
  // A directory in the way of the first name makes its write fail.
  ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("moonparallax01.bmp")));
  EXPECT_EQ(Tick(""), TDrawn::Track);
  KernGraf::QueueKey('s');
  Canvas->fill(Untouched);
  EXPECT_THROW(Program::StepRoutine(), KernGraf::TPlatformError);
  EXPECT_EQ(Canvas->pixel(0, 0), Untouched) << "the tick must end before the redraw";
  EXPECT_TRUE(QFileInfo(QStringLiteral("moonparallax01.bmp")).isDir());
  // The next tick works normally; the failed number is not used again.
  EXPECT_EQ(Tick("s"), TDrawn::Residual);
  EXPECT_TRUE(QFileInfo(QStringLiteral("moonparallax02.bmp")).isFile());
}

// The worksheets "d" wrote into the working directory.
QStringList Worksheets() {
  return QDir::current().entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

TEST_F(StepRoutine, DWritesTheWorksheetOfTheRunShownAndDrawsNothing) {
  Program::State.WorksheetCount = 0;
  for (const QString& file : Worksheets()) QFile::remove(file);
  // On the track diagram: the worksheet, its own count, the canvas untouched; the
  // next key draws the residual diagram as it would have without the d.
  EXPECT_EQ(Tick(""), TDrawn::Track);
  EXPECT_EQ(Tick("d"), TDrawn::Nothing);
  EXPECT_EQ(Canvas->copy(0, 0, 1919, 1079), [] {
    QImage untouched(1919, 1079, QImage::Format_RGB32);
    untouched.fill(Untouched);
    return untouched;
  }()) << "the worksheet was drawn on the screen's canvas";
  EXPECT_EQ(Worksheets(), QStringList{QStringLiteral("moonparallax01.pdf")});
  EXPECT_EQ(Tick("x"), TDrawn::Residual);
  // On the residual diagram, after a screenshot: the second worksheet is 02, the
  // screenshot 01 (each series counts by itself).
  EXPECT_EQ(Tick("s"), TDrawn::Residual);
  EXPECT_EQ(Tick("d"), TDrawn::Nothing);
  EXPECT_EQ(Worksheets(), (QStringList{QStringLiteral("moonparallax01.pdf"),
                                       QStringLiteral("moonparallax02.pdf")}));
  EXPECT_EQ(Screenshots(), QStringList{QStringLiteral("moonparallax01.bmp")});
  EXPECT_EQ(Tick("x"), TDrawn::Residual);
  // Seven pages: the three diagrams, the table of the 24 hours, exercises,
  // answers and the empty observation log, as --worksheet writes them.
  QFile file(QStringLiteral("moonparallax02.pdf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().count("/Type /Page\n"), 7);
  EXPECT_EQ(Program::State.WorksheetCount, 2);
  EXPECT_EQ(Program::State.ScreenshotCount, 1);
}

// With measurements the first diagram is theirs: every key but PageDown and the
// right arrow draws it again, PageDown leads to the track diagram and PageUp there
// back to it; d writes the worksheet with the measurement pages instead of the
// empty log.
TEST_F(StepRoutine, MeasurementsOpenOnTheirDiagramBeforeTheTrackDiagram) {
  constexpr int32_t PageUp = 19, PageDown = 20, Right = 14;
  MeasurementDiagram::TMeasurements& m = Program::State.Measurements;
  TestMeasurement::OneSite(m.File, m.Fit);
  m.Displacements = TestMeasurement::Displacements(m.File, m.Fit);
  m.Loaded = true;
  MeasurementDiagram::Draw(m, false);
  const QImage picture = Canvas->copy(0, 0, 1919, 1079);
  const auto shows = [&](const std::string& keys) {
    return Tick(keys) == TDrawn::Other && Canvas->copy(0, 0, 1919, 1079) == picture &&
           Program::State.Page == Program::TPage::Measurement;
  };
  Program::State.MeasurementsFirst = true;
  Program::State.WorksheetCount = 0;
  EXPECT_TRUE(shows(""));
  EXPECT_FALSE(Program::State.MeasurementsFirst);
  EXPECT_TRUE(shows("x"));
  EXPECT_TRUE(shows(std::string(1, static_cast<char>(PageUp))));
  EXPECT_EQ(Tick(std::string(1, static_cast<char>(PageDown))), TDrawn::Track);
  EXPECT_TRUE(shows(std::string(1, static_cast<char>(PageUp))));
  EXPECT_EQ(Tick(std::string(1, static_cast<char>(Right))), TDrawn::Track);
  EXPECT_EQ(Tick("x"), TDrawn::Residual);
  EXPECT_EQ(Tick("d"), TDrawn::Nothing);
  QFile file(QStringLiteral("moonparallax01.pdf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The three diagrams, the table, the exercises, the answers, the measurement
  // diagram and the page of its rows.
  EXPECT_EQ(file.readAll().count("/Type /Page\n"), 8);
  // A new run (Esc and the prompts) begins with its track diagram.
  Reset();
  EXPECT_EQ(Tick(""), TDrawn::Track);
  Program::State.Measurements = MeasurementDiagram::TMeasurements();
}

TEST_F(StepRoutine, FailedWorksheetEndsTheTickAndTheCountGoesOn) {
  Program::State.WorksheetCount = 0;
  ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("moonparallax01.pdf")));
  EXPECT_EQ(Tick(""), TDrawn::Track);
  KernGraf::QueueKey('d');
  Canvas->fill(Untouched);
  EXPECT_THROW(Program::StepRoutine(), KernGraf::TPlatformError);
  EXPECT_EQ(Canvas->pixel(0, 0), Untouched);
  EXPECT_TRUE(QFileInfo(QStringLiteral("moonparallax01.pdf")).isDir());
  EXPECT_EQ(KernGraf::Kernel.GraphCanvas, Canvas) << "the screen's canvas is attached again";
  // The next key draws the residual diagram exactly; the next worksheet is 02.
  EXPECT_EQ(Tick("x"), TDrawn::Residual);
  EXPECT_EQ(Tick("d"), TDrawn::Nothing);
  EXPECT_TRUE(QFileInfo(QStringLiteral("moonparallax02.pdf")).isFile());
  QDir::current().rmdir(QStringLiteral("moonparallax01.pdf"));
}

TEST(WorksheetName, CountsGrowWithoutLimit) {
  Program::State.ShotPrefix = QStringLiteral("moonparallax");
  const struct {
    int32_t Count;
    const char* Name;
  } cases[] = {{1, "moonparallax01.pdf"},
               {9, "moonparallax09.pdf"},
               {99, "moonparallax99.pdf"},
               {100, "moonparallax100.pdf"}};
  for (const auto& c : cases) EXPECT_EQ(Program::WorksheetName(c.Count), QString::fromUtf8(c.Name));
}

TEST(ScreenshotName, CountsGrowWithoutLimit) {
  Program::State.ShotPrefix = QStringLiteral("moonparallax");
  const struct {
    int32_t Count;
    const char* Name;
  } cases[] = {
      {1, "moonparallax01.bmp"},  {9, "moonparallax09.bmp"},    {10, "moonparallax10.bmp"},
      {99, "moonparallax99.bmp"}, {100, "moonparallax100.bmp"}, {1234, "moonparallax1234.bmp"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Program::ScreenshotName(c.Count), QString::fromUtf8(c.Name));
}

TEST(FirstTimeSetup, DirectoryAndPrefixFromTheExecutablePath) {
  const struct {
    const char* Path;
    const char* Directory;
    const char* Prefix;
  } cases[] = {
      {"/usr/bin/moonparallax", "/usr/bin/", "moonparallax"},
      {"/opt/mp/moonparallax.exe", "/opt/mp/", "moonparallax"},
      {"/home/a.b/moonparallax", "/home/a.b/", "moonparallax"},  // dot in a directory name
      {"/srv/my.prog.bin", "/srv/", "my.prog"},
      {"/srv/.hidden", "/srv/", ".hidden"},
  };
  Program::State.Arguments.clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    Program::State.ExecutablePath = QString::fromUtf8(c.Path);
    Program::FirstTimeSetup();
    EXPECT_EQ(Program::State.ExeDirectory, QString::fromUtf8(c.Directory));
    EXPECT_EQ(Program::State.ShotPrefix, QString::fromUtf8(c.Prefix));
  }
}

// UT instants given as calendar date and time of day, converted by Qt's own
// calendar (proleptic Gregorian, fine for these years).
int64_t UtMs(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc())
      .toMSecsSinceEpoch();
}

TEST(DefaultStart, MezWholeMinutesWhateverTheHour) {
  const struct {
    const char* Name;
    int64_t Ut;
    const char* Date;  // day.month.year
    const char* Time;  // TimeText
  } cases[] = {
      {"worked example: 19 h UT is 20.00 MEZ", UtMs(2015, 3, 5, 19, 0, 0), "5.3.2015", " 20.00"},
      {"04:59:36 MEZ rounds into the next hour", UtMs(2015, 3, 5, 3, 59, 36), "5.3.2015", "  5.00"},
      {"04:59:29.999 MEZ stays in its minute", UtMs(2015, 3, 5, 3, 59, 29, 999), "5.3.2015",
       "  4.59"},
      {"half a minute before midnight rolls the date and the year", UtMs(2014, 12, 31, 22, 59, 30),
       "1.1.2015", "  0.00"},
      {"into a leap day", UtMs(2016, 2, 28, 22, 59, 45), "29.2.2016", "  0.00"},
      {"23 h UT is midnight MEZ of the next day", UtMs(2015, 6, 30, 23, 0, 0), "1.7.2015",
       "  0.00"},
      {"summer: MEZ, not summer time", UtMs(2015, 7, 1, 12, 0, 0), "1.7.2015", " 13.00"},
      {"before 1970", UtMs(1969, 12, 31, 22, 59, 29), "31.12.1969", " 23.59"},
      {"before 1970, rounded into 1970", UtMs(1969, 12, 31, 22, 59, 31), "1.1.1970", "  0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    AstrRout::TCalDate date{};
    long double clock = -1.0L;
    Program::DefaultStart(c.Ut, date, clock);
    EXPECT_EQ(QStringLiteral("%1.%2.%3").arg(date.Day).arg(date.Month).arg(date.Year),
              QString::fromUtf8(c.Date));
    EXPECT_EQ(KernGraf::NumToText(clock, 2.2L), QString::fromUtf8(c.Time));
    // The value is the text's: whole minutes, below 60.
    const long double minutes = (clock - std::trunc(clock)) * 100.0L;
    EXPECT_NEAR(static_cast<double>(minutes), std::round(static_cast<double>(minutes)), 1e-9);
    EXPECT_LT(minutes, 59.5L);
  }
}

// The machine's zone plays no part: a clock 14 hours ahead of UT (and one behind
// it) gives the same MEZ default.
TEST(FirstTimeSetup, DefaultsInMezFromTheClockAndTheJ2000Obliquity) {
  const QByteArray savedTz = qgetenv("TZ");
  static int64_t now = 0;
  now = UtMs(2015, 3, 5, 3, 59, 36);  // 04:59:36 MEZ
  const auto savedClock = Program::State.UniversalClock;
  Program::State.UniversalClock = [] { return now; };
  for (const char* zone : {"Pacific/Kiritimati", "America/New_York", "Europe/Berlin", "UTC"}) {
    SCOPED_TRACE(zone);
    qputenv("TZ", zone);
    tzset();
    Program::State.ExecutablePath = QStringLiteral("/opt/mp/moonparallax");
    Program::State.Arguments.clear();
    Program::State.ScreenshotCount = 7;
    Program::State.ParamFileRead = true;
    Program::FirstTimeSetup();

    EXPECT_TRUE(Program::State.FirstSetupDone);
    EXPECT_EQ(Program::State.ScreenshotCount, 0);
    EXPECT_FALSE(Program::State.ParamFileRead);
    EXPECT_EQ(Program::State.Input.HoursText, QStringLiteral("24"));
    EXPECT_EQ(Program::State.Input.LatitudeText, QStringLiteral("50"));
    EXPECT_EQ(Program::State.Input.StartDate.Day, 5);
    EXPECT_EQ(Program::State.Input.StartDate.Month, 3);
    EXPECT_EQ(Program::State.Input.StartDate.Year, 2015);
    EXPECT_EQ(Program::State.Input.DayText, QStringLiteral(" 5"));
    EXPECT_EQ(Program::State.Input.MonthText, QStringLiteral(" 3"));
    EXPECT_EQ(Program::State.Input.YearText, QStringLiteral("2015"));
    EXPECT_EQ(Program::State.Input.TimeText, QStringLiteral("  5.00"));
    EXPECT_EQ(Program::State.Input.ClockTime, 5.0L);
  }
  Program::State.UniversalClock = savedClock;
  if (savedTz.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", savedTz);
  tzset();

  // The run of the default input turns ecliptic to equatorial by 23.43929111
  // degrees (the J2000 value, to the digits it is quoted with), and so does a run
  // of any other date: the obliquity is not evaluated for the run's date.
  const long double expected = 23.43929111L * 3.14159265358979323846L / 180.0L;
  Run::TRunInput far = Program::State.Input;
  far.StartDate = {1, 1, 1600};
  for (const Run::TRun& run : {Run::PrepareRun(Program::State.Input), Run::PrepareRun(far)}) {
    EXPECT_NEAR(static_cast<double>(run.Epsilon), static_cast<double>(expected), 1e-9);
    EXPECT_NEAR(static_cast<double>(run.SinEpsilon), std::sin(static_cast<double>(expected)), 1e-9);
    EXPECT_NEAR(static_cast<double>(run.CosEpsilon), std::cos(static_cast<double>(expected)), 1e-9);
  }
}

// A clock zone named on the command line: the default is the civil time of that
// zone at the clock's instant, summer time and half hours included, whatever the
// machine's own zone. 03:59:36 UT on 1 July 2015 is 23:59:36 EDT of 30 June
// (UT - 4 h), rounded to 0.00 of 1 July; it is 09:29:36 IST in Kolkata (UT + 5:30),
// rounded to 9.30.
TEST(FirstTimeSetup, DefaultsInTheNamedZone) {
  static int64_t now = 0;
  now = UtMs(2015, 7, 1, 3, 59, 36);
  const auto savedClock = Program::State.UniversalClock;
  const Parameter::TSite savedSite = Program::State.CommandLineSite;
  Program::State.UniversalClock = [] { return now; };
  const struct {
    const char* Zone;
    const char* Date;
    const char* Time;
  } cases[] = {
      {"America/New_York", "1.7.2015", "  0.00"},
      {"Asia/Kolkata", "1.7.2015", "  9.30"},
      {"UTC-03:30", "1.7.2015", "  0.30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Zone);
    Parameter::TSite site;
    QString error;
    ASSERT_TRUE(Zeitzone::ParseZone(QString::fromUtf8(c.Zone), site.Zone, error))
        << error.toStdString();
    site.HasZone = true;
    Program::State.CommandLineSite = site;
    Program::State.ExecutablePath = QStringLiteral("/opt/mp/moonparallax");
    Program::State.Arguments.clear();
    Program::FirstTimeSetup();
    EXPECT_EQ(QStringLiteral("%1.%2.%3")
                  .arg(Program::State.Input.StartDate.Day)
                  .arg(Program::State.Input.StartDate.Month)
                  .arg(Program::State.Input.StartDate.Year),
              QString::fromUtf8(c.Date));
    EXPECT_EQ(Program::State.Input.TimeText, QString::fromUtf8(c.Time));
  }
  Program::State.CommandLineSite = savedSite;
  Program::State.UniversalClock = savedClock;
  Program::FirstTimeSetup();
}

// The real clock: the default is within a minute of the system's UT plus one hour.
TEST(FirstTimeSetup, RealClockGivesMezNow) {
  Program::State.ExecutablePath = QStringLiteral("/opt/mp/moonparallax");
  Program::State.Arguments.clear();
  const QDateTime before = QDateTime::currentDateTimeUtc();
  Program::FirstTimeSetup();
  const QDateTime after = QDateTime::currentDateTimeUtc();
  const long double hours = AstrRout::HMinToHours(Program::State.Input.ClockTime);
  const QDateTime shown(
      QDate(Program::State.Input.StartDate.Year, Program::State.Input.StartDate.Month,
            Program::State.Input.StartDate.Day),
      QTime(0, 0), QTimeZone::utc());
  const QDateTime shownUt = shown.addSecs(std::llround(static_cast<double>(hours) * 3600.0) - 3600);
  EXPECT_GE(shownUt, before.addSecs(-31)) << shownUt.toString(Qt::ISODate).toStdString();
  EXPECT_LE(shownUt, after.addSecs(31)) << shownUt.toString(Qt::ISODate).toStdString();
}

// The parameter file at the first setup: read when it is there, ignored when it
// is missing, reported (with the prompts to follow) when it cannot be used.
TEST(FirstTimeSetup, ParameterFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString exe = dir.filePath(QStringLiteral("moonparallax"));
  auto write = [&](const char* name, const QByteArray& contents) {
    QFile file(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
  };
  write("good.txt", "-33.5 Sydney\n14\n7\n2021\n6.30\n48\n");
  write("comma.txt", "50,5\n5\n3\n2015\n20.00\n24\n");
  write("empty.txt", "");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));

  const struct {
    const char* Argument;
    bool Raises;
    bool Read;
  } cases[] = {
      {"good.txt", false, true},  {"missing.txt", true, false}, {"comma.txt", true, false},
      {"empty.txt", true, false}, {"folder", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Argument);
    Program::State.ExecutablePath = exe;
    Program::State.Arguments = QStringList{QString::fromUtf8(c.Argument)};
    Program::State.FirstSetupDone = false;
    bool raised = false;
    try {
      Program::FirstTimeSetup();
    } catch (const KernGraf::TPlatformError& error) {
      raised = true;
      EXPECT_NE(QString::fromUtf8(error.what()).indexOf(QString::fromUtf8(c.Argument)), -1)
          << error.what();
    }
    EXPECT_EQ(raised, c.Raises);
    EXPECT_EQ(Program::State.ParamFileRead, c.Read);
    EXPECT_TRUE(Program::State.FirstSetupDone) << "the prompts must follow on the next tick";
    if (c.Read) {
      // Decimal texts converted to extended: within a few units of the last place.
      EXPECT_NEAR(static_cast<double>(Program::State.Input.Latitude), -33.5, 1e-15);
      EXPECT_EQ(Program::State.Input.StartDate.Day, 14);
      EXPECT_EQ(Program::State.Input.StartDate.Month, 7);
      EXPECT_EQ(Program::State.Input.StartDate.Year, 2021);
      EXPECT_NEAR(static_cast<double>(Program::State.Input.ClockTime), 6.3, 1e-15);
      EXPECT_EQ(Program::State.Input.Hours, 48);
      EXPECT_EQ(Program::State.Input.LatitudeText, QStringLiteral("-33.5"));
    }
  }

  // A name found nowhere: one message that names it and both places looked in.
  Program::State.Arguments = QStringList{QStringLiteral("misspelt.txt")};
  Program::State.FirstSetupDone = false;
  try {
    Program::FirstTimeSetup();
    ADD_FAILURE() << "a missing parameter file was not reported";
  } catch (const KernGraf::TPlatformError& error) {
    const QString message = QString::fromUtf8(error.what());
    EXPECT_NE(message.indexOf(QStringLiteral("\"misspelt.txt\"")), -1) << error.what();
    EXPECT_NE(message.indexOf(dir.filePath(QStringLiteral("misspelt.txt"))), -1) << error.what();
    EXPECT_NE(message.indexOf(QDir::current().absoluteFilePath(QStringLiteral("misspelt.txt"))), -1)
        << error.what();
    EXPECT_EQ(message.count(u'\n'), 0) << "one line";
  }
  Program::State.Arguments.clear();
}

}  // namespace
