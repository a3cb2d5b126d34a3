// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of what the program shows over its diagrams and of going back and forth:
// the F1 help panel, the readout under the pointer, PageUp/PageDown and the
// arrows, with the real step routine on a main window whose timer is stopped (so
// every tick is one the test makes), on the offscreen platform.
#include "classroom.h"
#include "run_setup.h"

#include "batch.h"
#include "diagrams.h"
#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "parallaxdiagram.h"
#include "parameter.h"
#include "plotframe.h"
#include "program.h"
#include "textgraf.h"
#include "tracks.h"
#include "uhr.h"
#include "zeitzone.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <ostream>
#include <vector>

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The run of the worked example: 50 deg north, 5 March 2015, 20.00 MEZ, 24 hours.
void TakeExampleRun() { TestRun::Start(TestRun::Values(50.0L, 5, 3, 2015, 20.0L, 24)); }

// The setup routine as after six confirmed prompts: the example run.
void ExampleSetup() {
  TakeExampleRun();
  FensterGraf::Window.SetupDone = true;
  Program::State.Aborted = false;
  Program::State.Paused = false;
}

class Classroom : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WorkDir.isValid());
    OldCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(WorkDir.path()));
    KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    FensterGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    FensterGraf::Window.EndAction = [] {};
    Window = std::make_unique<FensterGraf::TGrundfenster>();
    FensterGraf::Window.Grundfenster = Window.get();
    Window->TickTimer()->stop();
    KernGraf::InitGraph(false, false, QStringLiteral("Courier"), 10, 0);
    Program::State.ExecutablePath = QStringLiteral("/opt/mp/moonparallax");
    Program::State.Arguments.clear();
    Program::FirstTimeSetup();
    Program::State.Aborted = Program::State.Paused = Program::State.WaitForKey =
        Program::State.SecondDiagram = false;
    ::Classroom::DiagramShown(::Classroom::TShown::None);
    // The hooks as the program entry sets them.
    FensterGraf::Window.HelpLines = ::Classroom::HelpLines;
    FensterGraf::Window.ReadoutLines = ::Classroom::ReadoutLines;
    KernGraf::Kernel.SetupProc = ExampleSetup;
    KernGraf::Kernel.StepProc = Program::StepRoutine;
  }
  void TearDown() override {
    ::Classroom::DiagramShown(::Classroom::TShown::None);
    Window.reset();
    FensterGraf::Window.Grundfenster = nullptr;
    FensterGraf::Window.HelpLines = nullptr;
    FensterGraf::Window.ReadoutLines = nullptr;
    KernGraf::Kernel.StepProc = KernGraf::DoNothing;
    KernGraf::Kernel.SetupProc = KernGraf::DoNothing;
    FensterGraf::Window.Quitting = false;
    QDir::setCurrent(OldCurrent);
  }

  void Tick() { Window->OnTimer(); }
  void Key(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Press, Window.get(), static_cast<Qt::Key>(key), text, mods);
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, Window->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &event);
  }
  void MoveTo(QPoint at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
  // What the window shows: the canvas with whatever is painted over it.
  QImage Shown() const { return Window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The canvas as a screenshot of the step routine writes it.
  QImage Screenshot(const QString& name) const {
    Uhr::SaveScreenRect(name, 0, 0, KernGraf::GetMaxX(), KernGraf::GetMaxY());
    return QImage(name).convertToFormat(QImage::Format_RGB32);
  }
  // The canvas position of a sample of a track of the diagram shown, through the
  // plot frame's transform of its drawing.
  static QPoint TrackSample(int track, int j) {
    return {PlotFrame::WorldToScreenX(Program::State.CurrentTracks.TrackRa[track][j]),
            PlotFrame::WorldToScreenY(Program::State.CurrentTracks.TrackDec[track][j])};
  }

  QTemporaryDir WorkDir;
  QString OldCurrent;
  std::unique_ptr<FensterGraf::TGrundfenster> Window;
};

TEST_F(Classroom, F1ShowsTheHelpOverTheCanvasAndAnyKeyClosesItDoingNothingElse) {
  Tick();  // setup and the track diagram
  ASSERT_EQ(::Classroom::Screen.Display.Shown, ::Classroom::TShown::Track);
  const QImage track = Window->Canvas.copy();
  ASSERT_EQ(Shown(), track);

  Key(Qt::Key_F1);
  ASSERT_TRUE(FensterGraf::HelpShown());
  EXPECT_FALSE(KernGraf::KeyPressed()) << "F1 opens the help and is not queued";
  EXPECT_TRUE(Window->HelpText.first().contains(QStringLiteral("Bahndiagramm")));
  const QImage withHelp = Shown();
  EXPECT_NE(withHelp, track) << "the panel is on the screen";
  EXPECT_EQ(withHelp.copy(0, 0, 200, 200), track.copy(0, 0, 200, 200))
      << "away from the panel the screen is the diagram";
  EXPECT_EQ(Window->Canvas, track) << "the panel is never drawn into the canvas";
  EXPECT_EQ(Screenshot(QStringLiteral("meanwhile.bmp")), track);
  Tick();
  EXPECT_EQ(Window->Canvas, track) << "waiting for a key: nothing drawn";

  // Keys that close it and do nothing else, among them the screenshot key, the
  // page keys and Esc; lone modifiers leave it open.
  struct TCase {
    const char* Name;
    int Key;
    const char* Text;
  };
  const TCase closers[] = {{"s", Qt::Key_S, "s"},          {"Esc", Qt::Key_Escape, "\x1b"},
                           {"x", Qt::Key_X, "x"},          {"PageDown", Qt::Key_PageDown, ""},
                           {"F1", Qt::Key_F1, ""},         {"F5", Qt::Key_F5, ""},
                           {"Enter", Qt::Key_Return, "\r"}};
  for (const TCase& c : closers) {
    SCOPED_TRACE(c.Name);
    if (!FensterGraf::HelpShown()) Key(Qt::Key_F1);
    ASSERT_TRUE(FensterGraf::HelpShown());
    Key(Qt::Key_Shift);
    ASSERT_TRUE(FensterGraf::HelpShown()) << "a lone Shift is no key stroke";
    Key(c.Key, QString::fromLatin1(c.Text));
    EXPECT_FALSE(FensterGraf::HelpShown());
    EXPECT_FALSE(KernGraf::KeyPressed()) << "the closing key is not queued";
    Tick();
    EXPECT_EQ(Window->Canvas, track);
    EXPECT_EQ(Shown(), track) << "the screen is exactly the diagram again";
  }
  EXPECT_FALSE(QFile::exists(Program::ScreenshotName(1))) << "the s that closed it took none";
  EXPECT_FALSE(Program::State.Aborted) << "the Esc that closed it did not abort";

  // On the residual diagram F1 gives that diagram's help, the loop diagram's; on
  // the parallax diagram (PageDown) the parallax diagram's, which says how the
  // distance follows.
  Key(Qt::Key_X, QStringLiteral("x"));
  Tick();
  ASSERT_EQ(::Classroom::Screen.Display.Shown, ::Classroom::TShown::Residual);
  Key(Qt::Key_F1);
  ASSERT_TRUE(FensterGraf::HelpShown());
  EXPECT_TRUE(Window->HelpText.first().contains(QStringLiteral("Schleifendiagramm")));
  EXPECT_FALSE(Window->HelpText.first().contains(QStringLiteral("Parallaxendiagramm")));
  Key(Qt::Key_Escape);
  Key(Qt::Key_PageDown);
  Tick();
  ASSERT_EQ(::Classroom::Screen.Display.Shown, ::Classroom::TShown::Parallax);
  Key(Qt::Key_F1);
  ASSERT_TRUE(FensterGraf::HelpShown());
  EXPECT_TRUE(Window->HelpText.first().contains(QStringLiteral("Parallaxendiagramm")));
  EXPECT_TRUE(
      Window->HelpText.join(u'\n').contains(QStringLiteral("sin pi = sin s / (rho sin z')")));
  EXPECT_TRUE(
      Window->HelpText.join(u'\n').contains(QStringLiteral("zurück zum Schleifendiagramm")));
}

// On a small screen the panel's text is smaller, so that the whole panel stands
// on the screen (at 1920 x 1080 it keeps its usual size).
TEST_F(Classroom, TheHelpPanelFitsASmallScreen) {
  Tick();  // the track diagram
  ASSERT_TRUE(Window->OpenHelp());
  const int usual = Window->HelpPointSize;
  const QSize usualPanel = Window->HelpRect.size();
  Window->CloseHelp();
  for (const QSize screen : {QSize(640, 480), QSize(800, 600), QSize(600, 800)}) {
    SCOPED_TRACE(screen.width());
    Window->resize(screen);
    ASSERT_TRUE(Window->OpenHelp());
    EXPECT_TRUE(Window->rect().contains(Window->HelpRect))
        << Window->HelpRect.width() << " x " << Window->HelpRect.height();
    if (usualPanel.width() > screen.width() || usualPanel.height() > screen.height())
      EXPECT_LT(Window->HelpPointSize, usual);
    else
      EXPECT_EQ(Window->HelpPointSize, usual);
    Window->CloseHelp();
  }
}

// For a projector the overlays' texts grow as the diagrams' do: 1.5 times on
// 1280 x 720 and more, in proportion below, never below their own size; the help
// panel still fits the screen. Without it they keep their sizes.
TEST_F(Classroom, TheOverlaysGrowForAProjectorAsTheDiagramsDo) {
  Tick();  // the track diagram of the screen's look
  EXPECT_FALSE(FensterGraf::Window.ProjectorOverlays) << "the run is the screen's";
  const struct {
    QSize Canvas;
    int Help, Readout;  // points for 11 and 10
  } cases[] = {{{1920, 1080}, 17, 15},
               {{1280, 720}, 17, 15},
               {{1024, 768}, 13, 12},
               {{800, 600}, 11, 10},
               {{640, 480}, 11, 10}};
  const int32_t width = KernGraf::Kernel.ScreenWidth, height = KernGraf::Kernel.ScreenHeight;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Canvas.width());
    KernGraf::Kernel.ScreenWidth = c.Canvas.width();
    KernGraf::Kernel.ScreenHeight = c.Canvas.height();
    FensterGraf::Window.ProjectorOverlays = true;
    EXPECT_EQ(FensterGraf::OverlayPointSizeFor(11), c.Help);
    EXPECT_EQ(FensterGraf::OverlayPointSizeFor(10), c.Readout);
    FensterGraf::Window.ProjectorOverlays = false;
    EXPECT_EQ(FensterGraf::OverlayPointSizeFor(11), 11);
  }
  KernGraf::Kernel.ScreenWidth = width;
  KernGraf::Kernel.ScreenHeight = height;
  ASSERT_TRUE(Window->OpenHelp());
  const int usual = Window->HelpPointSize;
  Window->CloseHelp();
  FensterGraf::Window.ProjectorOverlays = true;
  ASSERT_TRUE(Window->OpenHelp());
  EXPECT_GT(Window->HelpPointSize, usual);
  EXPECT_TRUE(Window->rect().contains(Window->HelpRect));
  Window->CloseHelp();
  FensterGraf::Window.ProjectorOverlays = false;
}

TEST_F(Classroom, AClickClosesTheHelpAndItsReleaseDoesNothingElse) {
  Tick();
  const QImage track = Window->Canvas.copy();
  Key(Qt::Key_F1);
  ASSERT_TRUE(FensterGraf::HelpShown());
  FensterGraf::Window.ClearOnInput = true;  // a release would clear the screen
  Mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(FensterGraf::HelpShown());
  Mouse(QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(FensterGraf::Window.ClearOnInput) << "the release of the closing click did nothing";
  EXPECT_EQ(Window->Canvas, track);
  // The next click is an ordinary one again.
  Mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(FensterGraf::Window.ClearOnInput);
}

TEST_F(Classroom, F1WithoutADiagramAndTheOtherFunctionKeysKeepTheirCodes) {
  struct TCase {
    const char* Name;
    bool DiagramShown;
    int Key;
    Qt::KeyboardModifiers Mods;
    int Code;
  };
  const TCase cases[] = {
      {"F1 before any diagram", false, Qt::Key_F1, Qt::NoModifier, 1},
      {"Shift+F1 on a diagram", true, Qt::Key_F1, Qt::ShiftModifier, 28},
      {"Ctrl+F1 on a diagram (no code)", true, Qt::Key_F1, Qt::ControlModifier, -1},
      {"F2 on a diagram", true, Qt::Key_F2, Qt::NoModifier, 2},
      {"F12 on a diagram", true, Qt::Key_F12, Qt::NoModifier, 12},
      {"Shift+F2 on a diagram", true, Qt::Key_F2, Qt::ShiftModifier, 29},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ::Classroom::DiagramShown(c.DiagramShown ? ::Classroom::TShown::Track
                                             : ::Classroom::TShown::None);
    KernGraf::Kernel.KeyQueue.clear();
    Key(c.Key, QString(), c.Mods);
    EXPECT_FALSE(FensterGraf::HelpShown());
    if (c.Code < 0) {
      EXPECT_FALSE(KernGraf::KeyPressed());
    } else {
      ASSERT_TRUE(KernGraf::KeyPressed());
      EXPECT_EQ(KernGraf::ReadKey(), c.Code);
    }
  }
}

TEST_F(Classroom, PageUpAndTheLeftArrowBringBackTheTrackDiagramPageDownAndTheRestGoOn) {
  // The three pictures of the run, drawn as the windowless images are.
  TakeExampleRun();
  TestRun::DrawTrack();
  const QImage track = Window->Canvas.copy();
  TestRun::DrawResidual();
  const QImage residual = Window->Canvas.copy();
  TestRun::DrawParallaxDiagram(Program::State.CurrentRun, Program::State.CurrentTracks,
                               Program::State.CurrentParallax);
  const QImage parallax = Window->Canvas.copy();
  ASSERT_NE(parallax, residual);
  KernGraf::ClearDevice();
  Program::State.WaitForKey = Program::State.SecondDiagram = false;

  Tick();
  ASSERT_EQ(Window->Canvas, track);
  struct TCase {
    const char* Name;
    int Key;
    const char* Text;
    const QImage* Then;
  };
  const TCase steps[] = {
      {"PageDown", Qt::Key_PageDown, "", &residual},
      {"PageUp", Qt::Key_PageUp, "", &track},
      {"PageUp again", Qt::Key_PageUp, "", &track},
      {"Right", Qt::Key_Right, "", &residual},
      {"Right again", Qt::Key_Right, "", &parallax},
      {"Left", Qt::Key_Left, "", &residual},
      {"Left again", Qt::Key_Left, "", &track},
      {"a letter", Qt::Key_A, "a", &residual},
      {"Up arrow", Qt::Key_Up, "", &residual},
      {"PageDown on", Qt::Key_PageDown, "", &parallax},
      {"a letter there", Qt::Key_A, "a", &parallax},
      {"Up arrow there", Qt::Key_Up, "", &parallax},
      {"PageDown there", Qt::Key_PageDown, "", &parallax},
      {"PageUp back", Qt::Key_PageUp, "", &residual},
      {"PageUp to the track", Qt::Key_PageUp, "", &track},
  };
  for (const TCase& c : steps) {
    SCOPED_TRACE(c.Name);
    KernGraf::ClearDevice();  // a tick that drew nothing would leave it white
    Key(c.Key, QString::fromLatin1(c.Text));
    Tick();
    EXPECT_TRUE(Window->Canvas == *c.Then) << "pixel for pixel";
    EXPECT_EQ(::Classroom::Screen.Display.Shown, c.Then == &track ? ::Classroom::TShown::Track
                                                 : c.Then == &residual
                                                     ? ::Classroom::TShown::Residual
                                                     : ::Classroom::TShown::Parallax);
    EXPECT_TRUE(Program::State.WaitForKey);
  }
  // The tables were not computed again: the start instant's table entry is the
  // first computation's, and the screenshot of the track diagram equals it.
  Key(Qt::Key_PageUp);
  Tick();
  EXPECT_EQ(Screenshot(QStringLiteral("back.bmp")), track);
}

// The parallax is computed with each run's tables: a second run's parallax
// diagram is that run's, drawn from its own parallax, and the readout reads it.
TEST_F(Classroom, EachRunsParallaxDiagramIsOfItsOwnRun) {
  const auto showParallax = [this] {
    Program::State.WaitForKey = Program::State.SecondDiagram = false;
    Tick();  // the tables and the track diagram
    Key(Qt::Key_PageDown);
    Tick();  // the residual diagram
    Key(Qt::Key_PageDown);
    Tick();  // the parallax diagram
    return Window->Canvas.copy();
  };
  TakeExampleRun();
  const QImage first = showParallax();
  TestRun::Start(TestRun::Values(-33.9L, 14, 1, 2026, 18.0L, 48));
  const QImage second = showParallax();
  ASSERT_NE(second, first);
  // The second run's picture from its own tables and parallax, computed here.
  const Tracks::TTracks tracks = Tracks::ComputeTracks(Program::State.CurrentRun);
  const ParallaxDiagram::TParallax parallax =
      ParallaxDiagram::ComputeParallax(Program::State.CurrentRun, tracks);
  TestRun::DrawParallaxDiagram(Program::State.CurrentRun, tracks, parallax);
  EXPECT_TRUE(Window->Canvas == second) << "pixel for pixel";
  EXPECT_EQ(Program::State.CurrentParallax.Last, parallax.Last);
  EXPECT_EQ(Program::State.CurrentParallax.DistanceKm, parallax.DistanceKm);
  ASSERT_EQ(::Classroom::Screen.Display.Shown, ::Classroom::TShown::Parallax);
  EXPECT_EQ(::Classroom::Screen.Display.Parallax, &Program::State.CurrentParallax);
}

TEST_F(Classroom, TheReadoutShowsTheSampleUnderThePointerAndNeverEntersTheCanvas) {
  Tick();
  const QImage track = Window->Canvas.copy();
  // Sample 4 of the topocentric track: 21.00 MEZ, one hour after the start; the
  // diagram marks it with a 5 x 5 dot, so the transform is the drawing's.
  const QPoint at = TrackSample(1, 4);
  const QRgb dot = track.pixel(at);
  EXPECT_TRUE(dot == KernGraf::Kernel.Palette[KernGraf::LightGray] ||
              dot == KernGraf::Kernel.Palette[KernGraf::Red])
      << "a sample of the topocentric track lies there";
  MoveTo(at + QPoint(2, -1));
  ASSERT_TRUE(FensterGraf::ReadoutShown());
  const QStringList lines = FensterGraf::ShownReadout();
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines.at(0), QStringLiteral("05.03.2015, 21:00 Uhr MEZ"));
  EXPECT_EQ(lines.at(1), QStringLiteral("topozentrisch"));
  // Right ascension and declination of the table, in hours and minutes, degrees
  // and arc minutes, by hand from the stored values.
  const long raMinutes = std::lround(Program::State.CurrentTracks.TrackRa[1][4] * 60.0);
  EXPECT_EQ(lines.at(2), QStringLiteral("alpha = %1 h %2 min")
                             .arg(raMinutes / 60)
                             .arg(raMinutes % 60, 2, 10, QLatin1Char('0')));
  const double dec = Program::State.CurrentTracks.TrackDec[1][4];
  const long decMinutes = std::lround(std::fabs(dec) * 60.0);
  EXPECT_EQ(lines.at(3), QStringLiteral("delta = ") + (dec < 0 ? u'-' : u'+') +
                             QString::number(decMinutes / 60) + QString::fromUtf8("° ") +
                             QStringLiteral("%1").arg(decMinutes % 60, 2, 10, QLatin1Char('0')) +
                             QString::fromUtf8("\u2032"));
  EXPECT_TRUE(lines.at(4).startsWith(QString::fromUtf8("Höhe des Mondes: ")));
  EXPECT_TRUE(lines.at(5).startsWith(QString::fromUtf8("Höhe der Sonne:  ")));

  const QImage withReadout = Shown();
  EXPECT_NE(withReadout, track) << "the readout is on the screen";
  EXPECT_EQ(Window->Canvas, track) << "never in the canvas";
  Key(Qt::Key_S, QStringLiteral("s"));
  Tick();  // the screenshot, then the residual diagram
  EXPECT_EQ(QImage(Program::ScreenshotName(1)).convertToFormat(QImage::Format_RGB32), track)
      << "an s taken meanwhile equals the diagram";

  // The residual diagram's loop: the readout adds both residuals.
  ASSERT_EQ(::Classroom::Screen.Display.Shown, ::Classroom::TShown::Residual);
  Diagrams::TResiduals residuals;
  Diagrams::ComputeResiduals(Program::State.CurrentRun, Program::State.CurrentTracks, residuals);
  const QPoint loop(PlotFrame::WorldToScreenX(residuals.Ra[8] - residuals.CentreRa),
                    PlotFrame::WorldToScreenY(residuals.Dec[8] - residuals.CentreDec));
  MoveTo(loop);
  ASSERT_TRUE(FensterGraf::ReadoutShown());
  const QStringList loopLines = FensterGraf::ShownReadout();
  ASSERT_EQ(loopLines.size(), 8);
  EXPECT_EQ(loopLines.at(0), QStringLiteral("05.03.2015, 22:00 Uhr MEZ"));
  EXPECT_EQ(loopLines.at(6),
            QStringLiteral("dalpha = %1")
                    .arg(static_cast<double>(residuals.Ra[8] - residuals.CentreRa), 0, 'f', 3) +
                QString::fromUtf8("°"));

  // Far from every curve, and outside the window, there is none; the help
  // hides it.
  MoveTo({3, 1075});
  EXPECT_FALSE(FensterGraf::ReadoutShown());
  MoveTo(loop);
  ASSERT_TRUE(FensterGraf::ReadoutShown());
  Key(Qt::Key_F1);
  EXPECT_FALSE(FensterGraf::ReadoutShown());
  Key(Qt::Key_X, QStringLiteral("x"));
  EXPECT_TRUE(FensterGraf::ReadoutShown()) << "back when the help closes";
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Window.get(), &leave);
  EXPECT_FALSE(FensterGraf::ReadoutShown());
  EXPECT_EQ(Shown(), Window->Canvas);
}

TEST_F(Classroom, TheReadoutRoundsAnglesToMinutesWithTheirSigns) {
  Tick();
  // Table values set by hand, each with the text worked out by hand.
  struct TCase {
    const char* Name;
    double Ra, Dec;
    const char* RaText;
    const char* DecText;
  };
  const TCase cases[] = {
      {"small negative declination", 11.5, -0.5, "alpha = 11 h 30 min", "delta = -0° 30\u2032"},
      {"minutes round up to a degree", 0.25, 23.9999, "alpha = 0 h 15 min",
       "delta = +24° 00\u2032"},
      {"a negative zero minute has no sign", 12.0, -0.001, "alpha = 12 h 00 min",
       "delta = +0° 00\u2032"},
      {"right ascension just below 24 h", 23.9999, -28.75, "alpha = 0 h 00 min",
       "delta = -28° 45\u2032"},
      {"southern declination", 6.1, -89.99, "alpha = 6 h 06 min", "delta = -89° 59\u2032"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Program::State.CurrentTracks.TrackRa[0][2] = c.Ra;
    Program::State.CurrentTracks.TrackDec[0][2] = c.Dec;
    const QStringList lines = ::Classroom::ReadoutText({0, 2});
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(1), QStringLiteral("geozentrisch"));
    EXPECT_EQ(lines.at(2), QString::fromUtf8(c.RaText));
    EXPECT_EQ(lines.at(3), QString::fromUtf8(c.DecText));
  }
}

TEST_F(Classroom, TheNearestSampleWithinTheRadiusAndNoneBeyond) {
  Tick();
  const int last = 4 * Program::State.Input.Hours;
  // Every sample found where the diagram put it (or one at the same pixel).
  for (int track = 0; track <= 1; ++track)
    for (int j = 0; j <= last; j += 7) {
      ::Classroom::THit hit;
      const QPoint at = TrackSample(track, j);
      ASSERT_TRUE(::Classroom::NearestSample(at.x(), at.y(), hit)) << track << " " << j;
      EXPECT_EQ(TrackSample(hit.Track, hit.Sample), at) << track << " " << j;
    }
  // Just beyond the radius of a sample at the end of the track, straight out.
  const QPoint first = TrackSample(0, 0);
  const QPoint second = TrackSample(0, 1);
  const QPoint away = first - (second - first) * 100;
  ::Classroom::THit hit;
  EXPECT_FALSE(::Classroom::NearestSample(away.x(), away.y(), hit));
  EXPECT_FALSE(::Classroom::NearestSample(first.x() + ::Classroom::HoverRadius + 1, 1079, hit));
  // No diagram, no readout.
  ::Classroom::DiagramShown(::Classroom::TShown::None);
  EXPECT_FALSE(::Classroom::NearestSample(first.x(), first.y(), hit));
  EXPECT_TRUE(::Classroom::HelpLines().isEmpty());
}

// Around the first samples of both tracks every pixel finds the nearest sample by
// a scan over all of them, and where two are equally near, the earlier track and
// then the earlier sample (the tracks' samples lie a few pixels apart, so equal
// distances are common).
TEST_F(Classroom, TheNearestSampleOfEquallyNearOnesIsTheEarlierTrackAndSample) {
  Tick();
  const int last = 4 * Program::State.Input.Hours;
  const int r = ::Classroom::HoverRadius;
  int64_t ties = 0;
  for (int around = 0; around <= 8; ++around)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const QPoint at = TrackSample(1, around) + QPoint(dx, dy);
        int64_t best = -1;
        int bestTrack = -1, bestSample = -1, equal = 0;
        for (int track = 0; track <= 1; ++track)
          for (int j = 0; j <= last; ++j) {
            const QPoint d = TrackSample(track, j) - at;
            if (std::abs(d.x()) > r || std::abs(d.y()) > r) continue;
            const int64_t d2 = int64_t{d.x()} * d.x() + int64_t{d.y()} * d.y();
            if (best < 0 || d2 < best) {
              best = d2, bestTrack = track, bestSample = j, equal = 1;
            } else if (d2 == best) {
              ++equal;
            }
          }
        ::Classroom::THit hit;
        ASSERT_EQ(::Classroom::NearestSample(at.x(), at.y(), hit), best >= 0);
        if (best < 0) continue;
        EXPECT_EQ(hit.Track, bestTrack) << at.x() << "," << at.y();
        EXPECT_EQ(hit.Sample, bestSample) << at.x() << "," << at.y();
        ties += equal > 1 ? 1 : 0;
      }
  EXPECT_GT(ties, 0) << "no pixel equally near two samples";
}

// The readout against the run's --table, line by line, for every sample of both
// diagrams: the clock time of the run's zone (the sample's instant to the nearest
// minute, summer time included), both right ascensions and declinations, the
// altitudes of Moon and Sun, and in the residual diagram both residuals as the
// loop is drawn (the topocentric track less the straight line through its first
// and last sample, centred on the middle of its extent), worked out here from the
// table's numbers alone.
struct TTableRow {
  double Jd, Ra[2], Dec[2], MoonAlt, SunAlt;
};

std::vector<TTableRow> TableOf(const QString& parameterFile, const Parameter::TSite& site) {
  FILE* out = std::tmpfile();
  EXPECT_EQ(Batch::PrintTable(parameterFile, out, site), 0);
  std::rewind(out);
  std::vector<TTableRow> rows;
  char line[512];
  bool body = false;
  while (std::fgets(line, sizeof line, out) != nullptr) {
    if (line[0] == '#') continue;
    if (!body) {  // the header
      body = true;
      continue;
    }
    TTableRow row{};
    int j = 0;
    EXPECT_EQ(std::sscanf(line, "%d,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &j, &row.Jd, &row.Ra[0],
                          &row.Dec[0], &row.Ra[1], &row.Dec[1], &row.MoonAlt, &row.SunAlt),
              8);
    EXPECT_EQ(j, static_cast<int>(rows.size()));
    rows.push_back(row);
  }
  std::fclose(out);
  return rows;
}

// The number after "<name> = " in a readout line, and the rest after it.
double NumberAfter(const QString& line, const QString& name, QString* rest = nullptr) {
  EXPECT_TRUE(line.startsWith(name)) << line.toStdString();
  const QString tail = line.mid(name.size());
  qsizetype end = 0;
  while (end < tail.size() &&
         (tail[end].isDigit() || tail[end] == u'.' || tail[end] == u'-' || tail[end] == u'+'))
    ++end;
  bool ok = false;
  const double value = tail.left(end).toDouble(&ok);
  EXPECT_TRUE(ok) << line.toStdString();
  if (rest != nullptr) *rest = tail.mid(end);
  return value;
}

TEST_F(Classroom, EveryLineOfTheReadoutAgreesWithTheTable) {
  struct TCase {
    const char* Name;
    const char* File;
    const char* Zone;  // empty: MEZ
    double Longitude;  // 8: the default
  } const cases[] = {
      {"the worked example", "50\n5\n3\n2015\n20.00\n24\n", "", 8},
      {"across 0 h of right ascension", "50\n10\n6\n2015\n0.00\n72\n", "", 8},
      {"into summer time", "40.7\n7\n3\n2015\n20.00\n24\n", "America/New_York", -74},
      {"the southern sky, a half-hour zone", "-12.5\n31\n12\n2015\n20.00\n12\n", "Asia/Kolkata",
       77.2},
  };
  QTemporaryDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = dir.filePath(QStringLiteral("run.txt"));
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.File);
    }
    Parameter::TSite site;
    if (*c.Zone != '\0') {
      QString error;
      ASSERT_TRUE(Zeitzone::ParseZone(QString::fromLatin1(c.Zone), site.Zone, error));
      site.HasZone = true;
    }
    if (c.Longitude != 8) {
      site.HasLongitude = true;
      site.Longitude = c.Longitude;
    }
    const std::vector<TTableRow> table = TableOf(path, site);
    Parameter::TRunValues values;
    QString error;
    ASSERT_TRUE(Parameter::ReadParameterValues(path, values, error, site));
    const Run::TRun run = Run::PrepareRun(Run::InputOf(values, site));
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    const int last = 4 * run.Input.Hours;
    ASSERT_EQ(static_cast<int>(table.size()), last + 1);

    // The residuals from the table: right ascension followed across 0 h.
    std::vector<double> ra(table.size());
    for (size_t j = 0; j < table.size(); ++j) {
      ra[j] = table[j].Ra[1];
      if (j > 0) {
        while (ra[j] - ra[j - 1] > 12) ra[j] -= 24;
        while (ra[j] - ra[j - 1] < -12) ra[j] += 24;
      }
    }
    const double span = table[last].Jd - table[0].Jd;
    std::vector<double> dRa(table.size()), dDec(table.size());
    for (size_t j = 0; j < table.size(); ++j) {
      const double t = table[j].Jd - table[0].Jd;
      dRa[j] = (ra[j] - (ra[0] + t * (ra[last] - ra[0]) / span)) * 15;
      dDec[j] =
          table[j].Dec[1] - (table[0].Dec[1] + t * (table[last].Dec[1] - table[0].Dec[1]) / span);
    }
    const auto [raLow, raHigh] = std::minmax_element(dRa.begin(), dRa.end());
    const auto [decLow, decHigh] = std::minmax_element(dDec.begin(), dDec.end());
    const double centreRa = (*raLow + *raHigh) / 2, centreDec = (*decLow + *decHigh) / 2;

    const QTimeZone zone = *c.Zone != '\0' ? QTimeZone(QByteArray(c.Zone)) : QTimeZone(3600);
    Diagrams::TResiduals residuals;
    for (const ::Classroom::TShown shown :
         {::Classroom::TShown::Track, ::Classroom::TShown::Residual}) {
      if (shown == ::Classroom::TShown::Track) {
        TestRun::DrawTrackDiagram(run, tracks);
        ::Classroom::DiagramShown(shown, &run, &tracks);
      } else {
        TestRun::DrawResidualDiagram(run, tracks, residuals);
        ::Classroom::DiagramShown(shown, &run, &tracks, &residuals);
      }
      for (int track = shown == ::Classroom::TShown::Track ? 0 : 1; track <= 1; ++track)
        for (int j = 0; j <= last; ++j) {
          SCOPED_TRACE(testing::Message() << "track " << track << ", sample " << j);
          const TTableRow& row = table[j];
          const QStringList lines = ::Classroom::ReadoutText({track, j});
          ASSERT_EQ(lines.size(), shown == ::Classroom::TShown::Track ? 6 : 8);
          // The instant of the table to the nearest minute, in the run's zone.
          const auto minute = static_cast<qint64>(std::floor((row.Jd - 2440587.5) * 1440.0 + 0.5));
          const QDateTime civil = QDateTime::fromSecsSinceEpoch(minute * 60, zone);
          const QString name = *c.Zone != '\0' ? zone.abbreviation(civil) : QStringLiteral("MEZ");
          EXPECT_EQ(lines.at(0), civil.toString(QStringLiteral("dd.MM.yyyy, HH:mm")) +
                                     QStringLiteral(" Uhr ") + name);
          EXPECT_EQ(lines.at(1),
                    track == 0 ? QStringLiteral("geozentrisch") : QStringLiteral("topozentrisch"));
          QString rest;
          const double hours = NumberAfter(lines.at(2), QStringLiteral("alpha = "), &rest);
          const double minutes = NumberAfter(rest, QStringLiteral(" h "), &rest);
          EXPECT_EQ(rest, QStringLiteral(" min"));
          EXPECT_LE(std::fabs(std::remainder(hours * 60 + minutes - row.Ra[track] * 60, 1440)),
                    0.5 + 1e-6);
          const double degrees = NumberAfter(lines.at(3), QStringLiteral("delta = "), &rest);
          const double arcMinutes = NumberAfter(rest, QString::fromUtf8("° "), &rest);
          EXPECT_EQ(rest, QString::fromUtf8("\u2032"));
          const double signedMinutes =
              (lines.at(3).contains(u'-') ? -1 : 1) * (std::fabs(degrees) * 60 + arcMinutes);
          EXPECT_LE(std::fabs(signedMinutes - row.Dec[track] * 60), 0.5 + 1e-6);
          EXPECT_NEAR(NumberAfter(lines.at(4), QString::fromUtf8("Höhe des Mondes: ")), row.MoonAlt,
                      0.05 + 1e-9);
          EXPECT_NEAR(NumberAfter(lines.at(5), QString::fromUtf8("Höhe der Sonne:  ")), row.SunAlt,
                      0.05 + 1e-9);
          if (shown != ::Classroom::TShown::Residual) continue;
          const double shownRa = NumberAfter(lines.at(6), QStringLiteral("dalpha = "), &rest);
          EXPECT_EQ(rest, QString::fromUtf8("°"));
          const double shownDec = NumberAfter(lines.at(7), QStringLiteral("ddelta = "), &rest);
          EXPECT_EQ(rest, QString::fromUtf8("°"));
          EXPECT_NEAR(shownRa, dRa[j] - centreRa, 0.0005 + 1e-9);
          EXPECT_NEAR(shownDec, dDec[j] - centreDec, 0.0005 + 1e-9);
          EXPECT_FALSE(lines.at(6).contains(QStringLiteral("-0.000")));
          EXPECT_FALSE(lines.at(7).contains(QStringLiteral("-0.000")));
          // The values read lie where the sample is drawn (within the pixel the
          // rounding to thousandths may move it).
          const QPoint drawn(PlotFrame::WorldToScreenX(residuals.Ra[j] - residuals.CentreRa),
                             PlotFrame::WorldToScreenY(residuals.Dec[j] - residuals.CentreDec));
          EXPECT_LE(std::abs(PlotFrame::WorldToScreenX(shownRa) - drawn.x()), 1);
          EXPECT_LE(std::abs(PlotFrame::WorldToScreenY(shownDec) - drawn.y()), 1);
        }
    }
    ::Classroom::DiagramShown(::Classroom::TShown::None);
  }
}

// The pointer's reach: a sample is found from every pixel of the square of
// HoverRadius around it, corners included, and from none a pixel beyond it.
TEST_F(Classroom, ThePointerReachesASampleExactlyToTheEdgeOfItsSquare) {
  Tick();
  Key(Qt::Key_X, QStringLiteral("x"));
  Tick();  // the residual diagram
  ASSERT_EQ(::Classroom::Screen.Display.Shown, ::Classroom::TShown::Residual);
  const Diagrams::TResiduals& r = Program::State.CurrentResiduals;
  const int last = r.Last;
  const auto at = [&r](int j) {
    return QPoint(PlotFrame::WorldToScreenX(r.Ra[j] - r.CentreRa),
                  PlotFrame::WorldToScreenY(r.Dec[j] - r.CentreDec));
  };
  // A sample with no other within twice the radius and a pixel, so that nothing
  // else answers near its square.
  int lone = -1;
  for (int j = 0; j <= last && lone < 0; ++j) {
    bool alone = true;
    for (int k = 0; k <= last && alone; ++k) {
      const QPoint d = at(k) - at(j);
      if (k != j && std::abs(d.x()) <= 2 * ::Classroom::HoverRadius + 1 &&
          std::abs(d.y()) <= 2 * ::Classroom::HoverRadius + 1)
        alone = false;
    }
    if (alone) lone = j;
  }
  ASSERT_GE(lone, 0) << "the loop has a sample apart from the others";
  const QPoint centre = at(lone);
  const int R = ::Classroom::HoverRadius;
  for (int dy = -R - 1; dy <= R + 1; ++dy)
    for (int dx = -R - 1; dx <= R + 1; ++dx) {
      ::Classroom::THit hit;
      const bool inside = std::abs(dx) <= R && std::abs(dy) <= R;
      EXPECT_EQ(::Classroom::NearestSample(centre.x() + dx, centre.y() + dy, hit), inside)
          << dx << ", " << dy;
      if (inside) {
        EXPECT_EQ(hit.Sample, lone);
      }
    }
}

// The clock time of the readout is the sample's instant to the nearest minute:
// an instant a hair before the full hour (as the sum of quarter hours gives it)
// reads the full hour; half a minute rounds up, less rounds down. Worked by hand
// from 5 March 2015, 20.00 MEZ (19.00 UT, JD 2457087.2916...).
TEST_F(Classroom, TheReadoutRoundsTheInstantToTheNearestMinute) {
  TakeExampleRun();
  Tracks::TTracks tracks = Tracks::ComputeTracks(Program::State.CurrentRun);
  ::Classroom::DiagramShown(::Classroom::TShown::Track, &Program::State.CurrentRun, &tracks);
  const long double fullHour = 2457086.5L + 19.0L / 24.0L;  // 20.00 MEZ
  const long double second = 1.0L / 86400.0L;
  struct TCase {
    long double Offset;  // seconds from 20.00 MEZ
    const char* Line;
  } const cases[] = {
      {-1e-4L, "05.03.2015, 20:00 Uhr MEZ"},
      {1e-4L, "05.03.2015, 20:00 Uhr MEZ"},
      {-29.9L, "05.03.2015, 20:00 Uhr MEZ"},
      {-30.1L, "05.03.2015, 19:59 Uhr MEZ"},
      {29.9L, "05.03.2015, 20:00 Uhr MEZ"},
      {30.1L, "05.03.2015, 20:01 Uhr MEZ"},
      // Midnight of the zone's clock, approached from below: the next day.
      {4 * 3600.0L - 10, "06.03.2015, 00:00 Uhr MEZ"},
      {4 * 3600.0L - 31, "05.03.2015, 23:59 Uhr MEZ"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    tracks.SampleJD[3] = static_cast<double>(fullHour + c.Offset * second);
    const QStringList lines = ::Classroom::ReadoutText({0, 3});
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.at(0), QString::fromLatin1(c.Line));
  }
  ::Classroom::DiagramShown(::Classroom::TShown::None);
}

// The readout's clock is the run's zone: its civil time and abbreviation (summer
// time included), MEZ only for the default. Worked by hand: a run from 20.00 of
// the zone's clock; sample j lies j quarter hours later.
TEST_F(Classroom, TheReadoutGivesTheCivilTimeOfTheRunsZone) {
  struct TCase {
    const char* Zone;  // empty: the default
    AstrRout::TCalDate Date;
    int32_t Sample;
    const char* Line;
  };
  const TCase cases[] = {
      {"", {5, 3, 2015}, 4, "05.03.2015, 21:00 Uhr MEZ"},
      {"America/New_York", {5, 3, 2015}, 4, "05.03.2015, 21:00 Uhr EST"},
      // Summer time began on 8 March 2015 at 2.00 EST: eight hours after 20.00 EST
      // is 5.00 EDT.
      {"America/New_York", {7, 3, 2015}, 32, "08.03.2015, 05:00 Uhr EDT"},
      {"America/New_York", {7, 3, 2015}, 20, "08.03.2015, 01:00 Uhr EST"},
      {"Australia/Sydney", {5, 3, 2015}, 18, "06.03.2015, 00:30 Uhr AEDT"},
      {"UTC-03:30", {5, 3, 2015}, 4, "05.03.2015, 21:00 Uhr UTC-03:30"},
      {"Asia/Kolkata", {31, 12, 2015}, 16, "01.01.2016, 00:00 Uhr IST"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Zone);
    Parameter::TRunValues run;
    run.Latitude = 50.0L;
    run.Date = c.Date;
    run.ClockTime = 20.0L;
    run.Hours = 24;
    if (*c.Zone != '\0') {
      QString error;
      ASSERT_TRUE(Zeitzone::ParseZone(QString::fromLatin1(c.Zone), run.Site.Zone, error))
          << error.toStdString();
      run.Site.HasZone = true;
    }
    const Run::TRun prepared = Run::PrepareRun(Run::InputOf(run, {}));
    const Tracks::TTracks tracks = Tracks::ComputeTracks(prepared);
    ::Classroom::DiagramShown(::Classroom::TShown::Track, &prepared, &tracks);
    const QStringList lines = ::Classroom::ReadoutText({0, c.Sample});
    ::Classroom::DiagramShown(::Classroom::TShown::None);
    ASSERT_GE(lines.size(), 1);
    EXPECT_EQ(lines.at(0), QString::fromLatin1(c.Line));
  }
  TakeExampleRun();
}

// The built-in information text speaks of the run's site: the default one says
// 8 degrees east and MEZ as ever; another longitude and zone take their place in
// the same lines, so the text agrees with the clock prompt.
TEST_F(Classroom, TheInformationTextNamesTheSite) {
  const auto joined = [] { return ::Classroom::InfoText(Program::State.Input.Site).join(u'\n'); };
  TakeExampleRun();
  const QString standard = joined();
  EXPECT_TRUE(standard.contains(QString::fromUtf8("Beobachter auf 8° östlicher\nLänge aus")));
  EXPECT_TRUE(standard.contains(QStringLiteral("Uhrzeit des Beginns in MEZ (h.min")));

  struct TCase {
    long double Longitude;
    const char* Zone;
    const char* Place;  // the observer's longitude in the text
    const char* Clock;  // the clock in the text
  } const cases[] = {
      {-74.0L, "America/New_York", "auf 74° westlicher\nLänge", "in America/New_York (h.min"},
      {151.2L, "UTC+10", "auf 151.2° östlicher\nLänge", "in UTC+10 (h.min"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Zone);
    Parameter::TSite site;
    site.HasLongitude = true;
    site.Longitude = c.Longitude;
    QString error;
    ASSERT_TRUE(Zeitzone::ParseZone(QString::fromLatin1(c.Zone), site.Zone, error));
    site.HasZone = true;
    Program::State.Input.Site = Run::ApplySite(Parameter::TSite(), site);
    const QString text = joined();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Place))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Clock))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("MEZ")));
    EXPECT_EQ(text.count(u'\n'), standard.count(u'\n'));
  }
  Program::State.Input.Site = Parameter::TSite();
  EXPECT_EQ(joined(), standard);
}

// The program's English translation (the .qm the build embeds in the executable)
// installed: the help panels, readout, information text, the prompts' reasons and
// the failure messages come in English; every German line of the panels and the
// information text has an English one; without it the German texts are back.
TEST_F(Classroom, WithTheEnglishTranslationTheTextsAreEnglish) {
  Tick();  // the track diagram
  const QStringList germanHelp = ::Classroom::HelpLines();
  const QStringList germanInfo = ::Classroom::InfoText(Program::State.Input.Site);
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(MP_EN_QM_FILE))) << MP_EN_QM_FILE;
  ASSERT_TRUE(QCoreApplication::installTranslator(&english));
  const QStringList help = ::Classroom::HelpLines();
  const QStringList info = ::Classroom::InfoText(Program::State.Input.Site);
  const QStringList readout = ::Classroom::ReadoutText({1, 4});
  const QString allowed = Parameter::AllowedSentence(Parameter::HoursRange());
  const QString missing = Parameter::MissingDateReason({29, 2, 2015});
  const QString reform = Parameter::MissingDateReason({10, 10, 1582});
  const QString calendar = Parameter::OutsideCalendarReason();
  const QString clock = Parameter::AllowedSentence(Parameter::ClockTimeRange());
  const QString notInteger = Eingabe::NotAnIntegerReason();
  const QString memory = KernGraf::FailureMessage(std::make_exception_ptr(std::bad_alloc()));
  // The start as the titles write it, from a file's texts; a short file.
  const AstrRout::TCalDate march5{5, 3, 2015};
  const auto start = [&march5] {
    return Parameter::StartText(march5, QStringLiteral(" 5"), QStringLiteral(" 3"),
                                QStringLiteral("2015"), QStringLiteral(" 20.00"));
  };
  const auto refusal = [](const QByteArray& contents) {
    Parameter::TRunValues values;
    QString error;
    EXPECT_FALSE(Parameter::ParseParameterText(contents, QStringLiteral("p.txt"), values, error));
    return error;
  };
  const QString englishStart = start();
  const QString englishDate = Parameter::DateText({8, 9, 979}, QStringLiteral(" 8"),
                                                  QStringLiteral(" 9"), QStringLiteral(" 979"));
  const QString shortFile = refusal("50\n5\n3\n");
  const QString oneValue = refusal("50\n");
  const QString emptyFile = refusal("");
  Program::State.Input.Site = Parameter::TSite();
  const QString clockPrompt = Parameter::ClockTimePrompt(march5);
  QCoreApplication::removeTranslator(&english);
  EXPECT_EQ(clockPrompt, QStringLiteral(" Clock time (CET in h.min): "));
  EXPECT_EQ(englishStart, QStringLiteral("5 Mar 2015, 20.00"));
  EXPECT_EQ(englishDate, QStringLiteral("8 Sep 979"));
  EXPECT_EQ(
      shortFile,
      QStringLiteral("Parameter file \"p.txt\" ends after 3 values; value 4 (year) is missing."));
  EXPECT_EQ(
      oneValue,
      QStringLiteral("Parameter file \"p.txt\" ends after 1 value; value 2 (day) is missing."));
  EXPECT_EQ(emptyFile, QStringLiteral("Parameter file \"p.txt\" ends after 0 values; value 1 "
                                      "(latitude) is missing."));
  // German keeps the texts as they stand.
  EXPECT_EQ(start(), QStringLiteral(" 5. 3.2015,  20.00"));

  ASSERT_EQ(help.size(), germanHelp.size());
  for (qsizetype i = 0; i < help.size(); ++i) {
    if (!germanHelp.at(i).isEmpty()) {
      EXPECT_NE(help.at(i), germanHelp.at(i)) << "help line " << i;
    }
  }
  ASSERT_EQ(info.size(), germanInfo.size());
  for (qsizetype i = 0; i < info.size(); ++i) {
    if (!germanInfo.at(i).isEmpty()) {
      EXPECT_NE(info.at(i), germanInfo.at(i)) << "info line " << i;
    }
  }
  EXPECT_EQ(help.first(), QStringLiteral("Help: track diagram"));
  EXPECT_TRUE(help.contains(QStringLiteral("  s                save a screenshot (") +
                            Program::ScreenshotName(1) + QStringLiteral(", then counted on)")));
  EXPECT_EQ(info.first(), QStringLiteral("The Moon's track and the daily parallax"));
  ASSERT_GE(readout.size(), 6);
  EXPECT_EQ(readout.at(0), QStringLiteral("5 Mar 2015, 21:00 CET"));
  EXPECT_EQ(readout.at(1), QStringLiteral("topocentric"));
  EXPECT_TRUE(readout.at(4).startsWith(QStringLiteral("Moon's altitude: ")));
  EXPECT_TRUE(readout.at(5).startsWith(QStringLiteral("Sun's altitude:  ")));
  for (const QString& line : info)
    EXPECT_FALSE(line.contains(QStringLiteral("MEZ"))) << line.toStdString();
  EXPECT_TRUE(info.join(u' ').contains(QStringLiteral("in CET, UT + 1 h (h.min")));
  EXPECT_EQ(allowed, QStringLiteral("Allowed values: 1 to 120 hours."));
  EXPECT_EQ(clock, QStringLiteral("Allowed values: 0.00 to 23.59 (minutes 0 to 59)."));
  EXPECT_EQ(missing, QStringLiteral("29 Feb 2015 does not exist: February 2015 has 28 days."));
  EXPECT_EQ(reform, QStringLiteral("10 Oct 1582 does not exist: with the calendar reform, 15 "
                                   "October 1582 followed the 4th."));
  EXPECT_TRUE(calendar.startsWith(QStringLiteral("The date and time lie outside")))
      << calendar.toStdString();
  EXPECT_EQ(notInteger, QStringLiteral("Please enter a whole number."));
  EXPECT_EQ(memory, QStringLiteral("There is not enough memory for this step of the program."));

  // Without the translation: German again, byte for byte.
  EXPECT_EQ(::Classroom::HelpLines(), germanHelp);
  EXPECT_EQ(Parameter::AllowedSentence(Parameter::HoursRange()),
            QStringLiteral("Erlaubt sind 1 bis 120 Stunden."));
  EXPECT_EQ(Eingabe::NotAnIntegerReason(), QStringLiteral("Bitte eine ganze Zahl eingeben."));
}

// The program's own information text on the prompt screen, in German and in
// English, on screens from 640x480 up (portrait too): nothing of it in the rows
// the first prompt's dialog covers, nothing cut at the right or bottom edge, and
// every word of it drawn, in order. At 1920x1080 the German text keeps the layout
// a file of the same lines gets.
TEST(BuiltInInformationText, StandsWholeAndClearOfTheDialogOnEveryScreen) {
  ASSERT_EQ(FensterGraf::Window.Grundfenster, nullptr);  // the dialog centred on the canvas
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString missing = dir.filePath(QStringLiteral("moonparallax.txt"));
  const QString font = QStringLiteral("Courier");
  const auto words = [](const QStringList& lines) {
    return lines.join(u' ').split(u' ', Qt::SkipEmptyParts);
  };
  // Rows y0..y1 of column range x0..x1 of the canvas that are not white.
  const auto inked = [](const QImage& image, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(image.height() - 1, y1); ++y)
      for (int x = x0; x <= x1; ++x) n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
  };
  struct TScreen {
    int Width, Height;
  } const screens[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {800, 600}, {640, 480}, {600, 800}};

  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(MP_EN_QM_FILE))) << MP_EN_QM_FILE;
  for (const bool inEnglish : {false, true}) {
    if (inEnglish) {
      ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    }
    const QStringList text = ::Classroom::InfoText(Program::State.Input.Site);
    const QString version =
        QCoreApplication::translate("TextGraf", "(Version: %1)").arg(QStringLiteral("1"));
    QStringList drawnWords = text.mid(0, 2);
    drawnWords << version << text.mid(2);
    for (const TScreen& screen : screens) {
      SCOPED_TRACE(testing::Message()
                   << (inEnglish ? "English " : "German ") << screen.Width << "x" << screen.Height);
      QImage canvas(screen.Width, screen.Height, QImage::Format_RGB32);
      KernGraf::AttachCanvas(&canvas);
      KernGraf::InitPalette();
      KernGraf::SetFont(font, 10, 0);
      KernGraf::SetTextJustify(0, 0);
      canvas.fill(Qt::white);
      TextGraf::BuiltInInfoText = text;
      TextGraf::ShowInfoText(missing, font, QStringLiteral("1"), KernGraf::Black);
      EXPECT_EQ(KernGraf::CurrentFont().Size, 10) << "the diagrams' font comes back";

      int32_t top = 0, bottom = 0;
      Eingabe::DialogRows(top, bottom);
      EXPECT_GT(bottom - top, 100) << "the dialog's rows";
      EXPECT_GT(inked(canvas, 0, screen.Width - 1, 0, top), 2000) << "text above the dialog";
      EXPECT_EQ(inked(canvas, 0, screen.Width - 1, top, bottom), 0) << "text under the dialog";
      EXPECT_EQ(inked(canvas, screen.Width - 1, screen.Width - 1, 0, screen.Height - 1), 0)
          << "text cut at the right edge";
      EXPECT_EQ(inked(canvas, 0, screen.Width - 1, screen.Height - 1, screen.Height - 1), 0)
          << "text cut at the bottom";

      const TextGraf::TInfoLayout layout =
          TextGraf::LayOutBuiltInText(text, font, version, top, bottom);
      EXPECT_TRUE(layout.Fits);
      QStringList placed;
      for (const TextGraf::TPlacedLine& line : layout.Lines) placed << line.Text;
      EXPECT_EQ(words(placed), words(drawnWords));

      if (!inEnglish && screen.Width == 1920) {
        QFile file(dir.filePath(QStringLiteral("same.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.join(u'\n').toUtf8());
        file.close();
        const QImage builtIn = canvas.copy();
        canvas.fill(Qt::white);
        KernGraf::SetFont(font, 10, 0);
        TextGraf::ShowInfoText(file.fileName(), font, QStringLiteral("1"), KernGraf::Black);
        EXPECT_TRUE(canvas == builtIn) << "the layout of a file of the same lines";
      }
      KernGraf::AttachCanvas(nullptr);
    }
    if (inEnglish) QCoreApplication::removeTranslator(&english);
  }
  TextGraf::BuiltInInfoText.clear();
}

}  // namespace
