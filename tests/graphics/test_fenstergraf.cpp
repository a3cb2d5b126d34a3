// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Main window: key mapping and key events, mouse state, clear-on-input, the
// caption and the timer's error handling, default colours, the module start-up,
// the window's shape and its repaint from the canvas.
#include "fenstergraf.h"
#include "kerngraf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace FensterGraf;

namespace {

// QImage::pixel() reports the pixels of an RGB32 image with an opaque alpha byte, so the constant
// needs the leading ff to compare equal.
constexpr QRgb WhitePixel = 0xffffffffu;

// Counts the calls of the EndAction that SetUp installs. It outlives the fixture, so SetUp and the
// key stroke test set it back to zero before they rely on it.
int EndCalls = 0;

// A main window that is never shown, its timer stopped so that every tick is one
// the test makes; the end of the program only counted.
class MainWindow : public ::testing::Test {
 public:
  // The globals are put to their start values first, then the window is created and made known
  // through the global. Inside the fixture the plain name Window means the member below and hides
  // the global FensterGraf::Window, which is why the global is always written with its namespace.
  void SetUp() override {
    KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    StartModule(QStringLiteral("/opt/mp/moonparallax"));
    EndCalls = 0;
    // Replaces the real end of the program, so a test that sends Ctrl+C can go on and check how
    // often the end was asked for.
    FensterGraf::Window.EndAction = [] { ++EndCalls; };
    Window = std::make_unique<TGrundfenster>();
    FensterGraf::Window.Grundfenster = Window.get();
    // Several tests run an event loop. With a running timer these loops would add ticks of their
    // own, and the tests that count ticks would no longer get fixed numbers.
    Window->TickTimer()->stop();
    KernGraf::InitPalette();
    // Comes after the window is created because drawing goes to Kernel.GraphCanvas, which points
    // at the canvas inside the window.
    KernGraf::ClearDevice();
  }
  void TearDown() override {
    Window.reset();
    FensterGraf::Window.Grundfenster = nullptr;
    // StepProc and Quitting are globals that outlive the window. The step routines of some tests
    // throw or use a window that is gone by now, so none of them may stay installed.
    KernGraf::Kernel.StepProc = KernGraf::DoNothing;
    FensterGraf::Window.Quitting = false;
  }

  // Sends only the press, straight to the window and without needing the keyboard focus. The event
  // has been handled when the call returns, so a test can check the queue at once.
  void Key(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Press, Window.get(), static_cast<Qt::Key>(key), text, mods);
  }
  // The position is in window coordinates. As Qt defines it, held is the set of buttons down after
  // the event: a release names the released button in button and leaves it out of held.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, Window->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &event);
  }
  // Looks at every seventh pixel in both directions to stay quick on a full screen. Anything
  // smaller than 7 by 7 pixels can fall between the samples, so a test that relies on a false
  // result must draw a larger patch.
  bool CanvasIsWhite() const {
    const QImage& c = Window->Canvas;
    for (int y = 0; y < c.height(); y += 7)
      for (int x = 0; x < c.width(); x += 7)
        if (c.pixel(x, y) != WhitePixel) return false;
    return true;
  }
  // The bar covers x and y from 100 to 149. The sampled multiples of seven in that range are 105
  // to 147, so CanvasIsWhite meets it at 7 by 7 points.
  void DrawSomething() {
    KernGraf::SetFillStyle(255, KernGraf::Red, KernGraf::Red);
    KernGraf::Bar(100, 100, 50, 50);
  }

  std::unique_ptr<TGrundfenster> Window;
};

// Three rules are pinned here. Arrow and paging keys keep their code in each modifier case listed.
// Function keys take either no modifier, giving 1 to 12, or Shift alone, giving 27 plus the key's
// number: Shift F5 is 27 + 5 = 32. Ctrl C must be exactly Ctrl, apart from the keypad modifier,
// which does not count. The result -1 means that the key has no code.
TEST(KeyDownCode, MapsKeysWithExactModifierSets) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    int32_t code;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                              ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
  const Case cases[] = {
      {"page up", Qt::Key_PageUp, none, 19},
      {"page down with ctrl", Qt::Key_PageDown, ctrl, 20},
      {"end", Qt::Key_End, none, 18},
      {"home with alt", Qt::Key_Home, alt, 17},
      {"left", Qt::Key_Left, none, 13},
      {"shift left", Qt::Key_Left, shift, 13},
      {"keypad left", Qt::Key_Left, Qt::KeypadModifier, 13},
      {"up", Qt::Key_Up, none, 15},
      {"right", Qt::Key_Right, none, 14},
      {"down", Qt::Key_Down, ctrl | shift, 16},
      {"insert", Qt::Key_Insert, none, 21},
      {"delete", Qt::Key_Delete, none, 22},
      {"F1", Qt::Key_F1, none, 1},
      {"F5", Qt::Key_F5, none, 5},
      {"F12", Qt::Key_F12, none, 12},
      {"shift F1", Qt::Key_F1, shift, 28},
      {"shift F5", Qt::Key_F5, shift, 32},
      {"shift F12", Qt::Key_F12, shift, 39},
      {"ctrl F5", Qt::Key_F5, ctrl, -1},
      {"alt F5", Qt::Key_F5, alt, -1},
      {"ctrl shift F5", Qt::Key_F5, ctrl | shift, -1},
      {"meta F5", Qt::Key_F5, Qt::MetaModifier, -1},
      {"F13 has no code", Qt::Key_F13, none, -1},
      {"ctrl C quits", Qt::Key_C, ctrl, QuitKey},
      {"ctrl C on the keypad modifier still quits", Qt::Key_C, ctrl | Qt::KeypadModifier, QuitKey},
      {"ctrl shift C does not quit", Qt::Key_C, ctrl | shift, -1},
      {"ctrl alt C does not quit", Qt::Key_C, ctrl | alt, -1},
      {"plain C", Qt::Key_C, none, -1},
      {"lone shift", Qt::Key_Shift, shift, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyDownCode(c.key, c.mods), c.code) << c.name;
}

// The code is the character's Unicode value if the text is one character of at most 255. The
// carriage return is the exception: its value 13 is also the code of the left arrow, and it
// becomes 23. Cutting larger values to a byte would produce false keys: č is U+010D, and its low
// byte 0x0d would read as the left arrow.
TEST(CharCode, OneByteCharactersOnly) {
  struct Case {
    const char* name;
    QString text;
    int32_t code;
  };
  const Case cases[] = {
      {"p", QStringLiteral("p"), 112},
      {"enter becomes 23", QStringLiteral("\r"), 23},
      {"escape", QStringLiteral("\x1b"), 27},
      {"backspace", QStringLiteral("\b"), 8},
      {"degree sign", QStringLiteral("°"), 0xb0},
      {"y with diaeresis is the last byte", QStringLiteral("ÿ"), 255},
      {"euro sign is dropped", QStringLiteral("€"), -1},
      {"c with caron is dropped, not truncated", QStringLiteral("č"), -1},
      {"empty text", QString(), -1},
      {"two characters", QStringLiteral("ab"), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CharCode(c.text), c.code) << c.name;
}

// Follows a whole key press through both mappings. A key with a code from KeyDownCode queues that
// code and its text is ignored, so Delete gives 0x16 and no 0x7f besides. Only a key without a
// code goes on to CharCode, which is how Ctrl Shift C ends up as the character 3 while plain Ctrl
// C queues nothing and ends the program.
TEST_F(MainWindow, KeyStrokesFillTheQueue) {
  struct Case {
    const char* name;
    int key;
    QString text;  // what X delivers for the stroke
    Qt::KeyboardModifiers mods;
    QByteArray queued;
    // Expected number of EndAction calls. The same number tells whether Quitting must be set
    // afterwards.
    int ends;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                              ctrl = Qt::ControlModifier;
  const Case cases[] = {
      {"p from the character only", Qt::Key_P, QStringLiteral("p"), none, "p", 0},
      {"shift p", Qt::Key_P, QStringLiteral("P"), shift, "P", 0},
      {"enter", Qt::Key_Return, QStringLiteral("\r"), none, "\x17", 0},
      {"keypad enter", Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier, "\x17", 0},
      {"escape", Qt::Key_Escape, QStringLiteral("\x1b"), none, "\x1b", 0},
      {"left arrow", Qt::Key_Left, QString(), none, "\x0d", 0},
      {"F5", Qt::Key_F5, QString(), none, "\x05", 0},
      {"shift F5", Qt::Key_F5, QString(), shift, "\x20", 0},
      {"ctrl F5", Qt::Key_F5, QString(), ctrl, "", 0},
      {"delete without its DEL character", Qt::Key_Delete, QStringLiteral("\x7f"), none, "\x16", 0},
      {"a umlaut", Qt::Key_Adiaeresis, QStringLiteral("ä"), none, "\xe4", 0},
      {"euro sign dropped", Qt::Key_unknown, QStringLiteral("€"), none, "", 0},
      {"lone shift", Qt::Key_Shift, QString(), shift, "", 0},
      {"ctrl C ends the program", Qt::Key_C, QStringLiteral("\x03"), ctrl, "", 1},
      {"ctrl shift C is a control character", Qt::Key_C, QStringLiteral("\x03"), ctrl | shift,
       "\x03", 0},
  };
  for (const Case& c : cases) {
    // Each case starts from a clean state. Without this the Ctrl C case would leave Quitting set
    // and its call counted for the case that follows it.
    KernGraf::Kernel.KeyQueue.clear();
    EndCalls = 0;
    FensterGraf::Window.Quitting = false;
    Key(c.key, c.text, c.mods);
    // Compared as hex text because most of the queued bytes are control characters; a failure then
    // prints 17 instead of an unprintable byte.
    EXPECT_EQ(KernGraf::Kernel.KeyQueue.toHex().toStdString(), c.queued.toHex().toStdString())
        << c.name;
    EXPECT_EQ(EndCalls, c.ends) << c.name;
    EXPECT_EQ(FensterGraf::Window.Quitting, c.ends > 0) << c.name;
  }
}

// The queue holds 255 keys. Of 300 presses the last 45 are dropped, and so is the F1 after them: a
// full queue keeps its old keys and refuses new ones, whether they come from a character or from a
// key code.
TEST_F(MainWindow, FullQueueDropsFurtherKeys) {
  KernGraf::Kernel.KeyQueue.clear();
  for (int i = 0; i < 300; ++i) Key(Qt::Key_A, QStringLiteral("a"));
  Key(Qt::Key_F1, QString());
  EXPECT_EQ(KernGraf::Kernel.KeyQueue, QByteArray(255, 'a'));
  EXPECT_EQ(KernGraf::ReadKey(), 'a');
  // The read above took one key, so 254 are left and this press fits in as the last one.
  Key(Qt::Key_F1, QString());
  EXPECT_EQ(KernGraf::Kernel.KeyQueue.back(), '\x01') << "room again after one read";
}

// Runs each input twice, with the flag set and with it off. A clearing input also resets the flag,
// so one request clears the canvas once; an input that does not clear leaves the request standing
// for a later one.
TEST_F(MainWindow, ClearOnInputClearsOnceForCharactersAndReleases) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so they get the fixture as
    // an argument instead of capturing it.
    void (*input)(MainWindow&);
    bool clears;
  };
  const Case cases[] = {
      {"character key", [](MainWindow& w) { w.Key(Qt::Key_X, QStringLiteral("x")); }, true},
      {"arrow key", [](MainWindow& w) { w.Key(Qt::Key_Up, QString()); }, false},
      {"mouse release",
       [](MainWindow& w) {
         w.Mouse(QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
       },
       true},
      {"mouse move",
       [](MainWindow& w) {
         w.Mouse(QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
       },
       false},
  };
  for (const Case& c : cases) {
    // Red has to be on the canvas before each input, otherwise a white canvas would say nothing
    // about whether the input cleared it.
    DrawSomething();
    FensterGraf::Window.ClearOnInput = true;
    c.input(*this);
    EXPECT_EQ(CanvasIsWhite(), c.clears) << c.name;
    EXPECT_EQ(FensterGraf::Window.ClearOnInput, !c.clears) << c.name;
    DrawSomething();
    FensterGraf::Window.ClearOnInput = false;
    c.input(*this);
    EXPECT_FALSE(CanvasIsWhite()) << c.name << ": cleared although the flag was off";
  }
  KernGraf::Kernel.KeyQueue.clear();
  FensterGraf::Window.ClearOnInput = true;
  Key(Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(KernGraf::Kernel.KeyQueue, QByteArray("x")) << "the clearing key is still queued";
}

TEST_F(MainWindow, MouseStateFollowsMovesAndReleases) {
  // The left button counts 1 and the right button 2, so both together give 3. The middle button
  // adds nothing.
  EXPECT_EQ(ButtonState(Qt::LeftButton | Qt::RightButton), 3);
  EXPECT_EQ(ButtonState(Qt::LeftButton | Qt::MiddleButton), 1);
  EXPECT_EQ(ButtonState(Qt::RightButton), 2);
  EXPECT_EQ(ButtonState(Qt::MiddleButton), 0);

  struct Case {
    const char* name;
    QEvent::Type type;
    QPoint at;
    Qt::MouseButton button;
    Qt::MouseButtons held;  // after the event
    int32_t state;
  };
  const Case cases[] = {
      {"move without buttons", QEvent::MouseMove, {17, 23}, Qt::NoButton, Qt::NoButton, 0},
      {"drag with both",
       QEvent::MouseMove,
       {30, 40},
       Qt::NoButton,
       Qt::LeftButton | Qt::RightButton,
       3},
      {"right released, left held",
       QEvent::MouseButtonRelease,
       {31, 41},
       Qt::RightButton,
       Qt::LeftButton,
       1},
      {"last button released",
       QEvent::MouseButtonRelease,
       {32, 42},
       Qt::LeftButton,
       Qt::NoButton,
       0},
  };
  for (const Case& c : cases) {
    // The state is expected to follow the buttons still held and not the button that caused the
    // event: releasing the right one with the left still down leaves 1.
    Mouse(c.type, c.at, c.button, c.held);
    EXPECT_EQ(FensterGraf::Window.MouseX, c.at.x()) << c.name;
    EXPECT_EQ(FensterGraf::Window.MouseY, c.at.y()) << c.name;
    EXPECT_EQ(FensterGraf::Window.MouseButtons, c.state) << c.name;
  }
}

// The caption is brought up to date by the tick and not by setting the status text, so each check
// needs an OnTimer call first.
TEST_F(MainWindow, CaptionShowsBaseNameAndStatus) {
  Window->OnTimer();
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("moonparallax"));
  KernGraf::Kernel.StatusText = QStringLiteral("Bahn wird berechnet");
  Window->OnTimer();
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("moonparallax: Bahn wird berechnet"));
  // Clearing the picture also takes the status out of the caption, which the next tick shows.
  KernGraf::ClearDevice();
  Window->OnTimer();
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("moonparallax"));
}

// Counts the calls of the step routines below. Each test that uses it sets it to zero first.
int Steps = 0;
int Throws = 0;
void CountingStep() { ++Steps; }
// Throws as long as Throws is above zero before the call. Set to 1, the first call throws and
// leaves 0; the second finds 0, does not throw and leaves -1.
void FailingOnceStep() {
  ++Steps;
  if (Throws-- > 0)
    throw KernGraf::TPlatformError("Das Bild konnte nicht gespeichert werden: x.bmp (voll)");
}
// Stands for a standard exception that is not one of the program's own. Its what() text must turn
// up inside the sentence shown to the user.
void FailingStdStep() {
  ++Steps;
  throw std::length_error("basic_string::_M_create");
}
// bad_alloc is a standard exception too, but it must get its own message, without the what() text.
// The handling in OnTimer therefore has to tell it apart from the general case.
void FailingAllocStep() {
  ++Steps;
  throw std::bad_alloc();
}
// An int is not derived from std::exception, so only a handler for everything can stop it.
void FailingOtherStep() {
  ++Steps;
  throw 42;
}

// Of the three ticks only the first may reach the step routine. The second has stepping switched
// off, the third finds the program ending.
TEST_F(MainWindow, TimerCallsTheStepRoutineOnlyWhileEnabled) {
  Steps = 0;
  KernGraf::Kernel.StepProc = CountingStep;
  Window->OnTimer();
  FensterGraf::Window.StepEnabled = false;
  Window->OnTimer();
  FensterGraf::Window.StepEnabled = true;
  FensterGraf::Window.Quitting = true;
  Window->OnTimer();
  FensterGraf::Window.Quitting = false;
  EXPECT_EQ(Steps, 1);
}

TEST_F(MainWindow, AnErrorInATickIsShownAndTheNextTickRuns) {
  struct Case {
    const char* name;
    KernGraf::TProc step;
    const char* message;
  };
  const Case cases[] = {
      {"platform error", FailingOnceStep, "Das Bild konnte nicht gespeichert werden: x.bmp (voll)"},
      // Errors not of the program's own are put into a sentence.
      {"library error", FailingStdStep,
       "Ein unerwarteter Fehler hat diesen Programmschritt beendet: basic_string::_M_create."},
      {"out of memory", FailingAllocStep,
       "Der Arbeitsspeicher reicht für diesen Programmschritt nicht aus."},
      {"not an exception class", FailingOtherStep,
       "Ein unbekannter Fehler hat diesen Programmschritt beendet."},
  };
  for (const Case& c : cases) {
    Steps = 0;
    // Matters for FailingOnceStep only; the other step routines throw on every call. The counter
    // has to be set again for each case because the routine uses it up.
    Throws = 1;
    KernGraf::Kernel.StepProc = c.step;
    QString shown;
    int boxes = 0;
    // Reads and closes the message box from inside its own event loop.
    QTimer closer;
    // OnTimer does not return before the message box is closed, so the test cannot close it from
    // the next statement. This timer fires in the box's own event loop, notes the text and accepts
    // the box. Until a box is open there is no active modal widget and the callback does nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        ++boxes;
        box->accept();
      }
    });
    // Has to run before OnTimer, or nothing would close the box and the test would hang.
    closer.start(5);
    Window->OnTimer();
    closer.stop();
    EXPECT_EQ(boxes, 1) << c.name;
    EXPECT_EQ(shown, QString::fromUtf8(c.message)) << c.name;
    // The second tick gets a routine that does not throw. Steps then reaches 2, one call from the
    // failing routine and one from this one, which shows that the error did not block later ticks.
    KernGraf::Kernel.StepProc = CountingStep;
    Window->OnTimer();
    EXPECT_EQ(Steps, 2) << c.name << ": the tick after the error runs";
  }
}

// Only an extension of the file name itself is replaced. In /opt/v1.2/prog the dot belongs to the
// directory, so the name just gets .txt and .bmp added.
TEST(WindowModule, StartModuleNamesTheFilesBesideTheExecutable) {
  struct Case {
    const char* path;
    const char* text;
    const char* picture;
  };
  const Case cases[] = {
      {"/opt/mp/moonparallax", "/opt/mp/moonparallax.txt", "/opt/mp/moonparallax.bmp"},
      {"/opt/mp/demo.exe", "/opt/mp/demo.txt", "/opt/mp/demo.bmp"},
      {"/opt/v1.2/prog", "/opt/v1.2/prog.txt", "/opt/v1.2/prog.bmp"},
  };
  for (const Case& c : cases) {
    // Each of these values is the opposite of what is expected after the call, so a field that
    // StartModule forgot to reset would fail the test.
    FensterGraf::Window.SetupDone = true;
    FensterGraf::Window.StepEnabled = false;
    FensterGraf::Window.ClearOnInput = true;
    KernGraf::Kernel.KeyQueue = "abc";
    KernGraf::Kernel.StepProc = nullptr;
    StartModule(QString::fromUtf8(c.path));
    EXPECT_EQ(FensterGraf::Window.TextFileName.toStdString(), c.text);
    EXPECT_EQ(FensterGraf::Window.PictureFileName.toStdString(), c.picture);
    EXPECT_FALSE(FensterGraf::Window.SetupDone);
    EXPECT_TRUE(FensterGraf::Window.StepEnabled);
    EXPECT_FALSE(FensterGraf::Window.ClearOnInput);
    EXPECT_TRUE(KernGraf::Kernel.KeyQueue.isEmpty());
    // The routines are set to a function that does nothing and not to null, so they can be called
    // at any time.
    EXPECT_EQ(KernGraf::Kernel.StepProc, &KernGraf::DoNothing);
    EXPECT_EQ(KernGraf::Kernel.SetupProc, &KernGraf::DoNothing);
  }
}

TEST(WindowModule, DefaultColorsInBothModes) {
  using namespace KernGraf;
  // The namespace is needed here: both using directives are in force and both namespaces have a
  // StartModule.
  FensterGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
  // A colour that is in neither default table marks the entries, so those SetDefaultColors leaves
  // alone can be told from those it writes.
  for (QRgb& entry : KernGraf::Kernel.Palette) entry = qRgb(1, 2, 3);
  KernGraf::Kernel.ColorMode = true;
  SetDefaultColors();
  const QRgb colour[16] = {
      qRgb(0, 0, 0),       qRgb(0, 0, 255),   qRgb(0, 128, 0),   qRgb(0, 0, 128),
      qRgb(255, 0, 0),     qRgb(128, 0, 128), qRgb(128, 0, 0),   qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(0, 255, 255), qRgb(0, 255, 0),   qRgb(128, 128, 0),
      qRgb(0, 128, 128),   qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
  };
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(KernGraf::Kernel.Palette[i], colour[i]) << "colour entry " << i;
  EXPECT_EQ(KernGraf::Kernel.Palette[16], qRgb(1, 2, 3)) << "no other entry touched";
  KernGraf::Kernel.ColorMode = false;
  SetDefaultColors();
  // In monochrome mode entries 0 to 14 all become black and only 15 is white. Entries from 16 on
  // keep the marker colour, as in colour mode.
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(KernGraf::Kernel.Palette[i], qRgb(0, 0, 0)) << "monochrome entry " << i;
  EXPECT_EQ(KernGraf::Kernel.Palette[15], qRgb(255, 255, 255));
  EXPECT_EQ(KernGraf::Kernel.Palette[255], qRgb(1, 2, 3));
  // The mode is global state and is put back for the tests that run later.
  KernGraf::Kernel.ColorMode = true;
}

// The sizes hold for a test screen of 1920 by 1080 pixels; on any other screen this test fails.
// The largest coordinates are one less than the size, 1919 and 1079, because counting starts at 0.
TEST_F(MainWindow, CreatedAsABorderlessWhiteScreenWithTheCanvas) {
  EXPECT_TRUE(Window->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(Window->cursor().shape(), Qt::CrossCursor);
  EXPECT_TRUE(Window->hasMouseTracking());
  EXPECT_EQ(Window->geometry(), QRect(0, 0, 1920, 1080)) << "the test screen";
  EXPECT_EQ(Window->Canvas.size(), QSize(1920, 1080));
  // The drawing routines write straight into the window's own image, so drawing needs a living
  // window.
  EXPECT_EQ(KernGraf::Kernel.GraphCanvas, &Window->Canvas);
  EXPECT_EQ(KernGraf::GetMaxX(), 1919);
  EXPECT_EQ(KernGraf::GetMaxY(), 1079);
  EXPECT_EQ(KernGraf::Kernel.CharWidth, 8);
  EXPECT_EQ(KernGraf::Kernel.CharHeight, 15);
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("moonparallax"));
  EXPECT_TRUE(CanvasIsWhite());
}

TEST_F(MainWindow, PaintsWhatTheCanvasHolds) {
  DrawSomething();
  KernGraf::Kernel.PenWidth = 3;
  KernGraf::Line(10, 1000, 1900, 20, KernGraf::Blue);
  KernGraf::OutTextXY(500, 500, QStringLiteral("Mond"), KernGraf::Black);
  // grab() renders the widget through its paint event without showing it. QImage compares the
  // pixel format as well as the pixels, so the result is converted before it is compared with the
  // canvas.
  const QImage shown = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), Window->Canvas.size());
  EXPECT_EQ(shown, Window->Canvas);
}

// The note belongs to the window's painting and is not drawn into the canvas. That is why removing
// it needs no saved background: painting the canvas again is enough.
TEST_F(MainWindow, TheNoteIsPaintedOverTheCanvasAndGoesAtTheNextKeyStroke) {
  DrawSomething();
  const QImage canvas = Window->Canvas.copy();
  ShowNote(QStringLiteral("Gespeichert: /tmp/moonparallax01.pdf"));
  ASSERT_TRUE(NoteShown());
  EXPECT_EQ(ShownNote(), QStringLiteral("Gespeichert: /tmp/moonparallax01.pdf"));
  // At the top of the screen, centred; the canvas keeps every pixel.
  const QRect box = Window->NoteRect;
  EXPECT_LT(box.bottom(), 100);
  // One pixel of tolerance for whole-number rounding. A box 400 wide placed at 760 ends at 1159,
  // and QRect gives its centre as 959, while half the window width is 960.
  EXPECT_LE(std::abs(box.center().x() - Window->width() / 2), 1);
  EXPECT_EQ(Window->Canvas, canvas);
  const QImage shown = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(shown.copy(box), canvas.copy(box)) << "the note is not on the screen";
  // Working copies in which the box is blackened on both sides. Whatever still differs afterwards
  // must lie outside the note.
  QImage maskedShown = shown.copy(), maskedCanvas = canvas.copy();
  // bottom() and right() of a QRect are the last row and column inside it, hence the <= in both
  // loops.
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      maskedShown.setPixel(x, y, 0);
      maskedCanvas.setPixel(x, y, 0);
    }
  EXPECT_EQ(maskedShown, maskedCanvas) << "the note changed the screen outside its box";
  // It goes by itself after NoteMilliseconds.
  EXPECT_TRUE(Window->NoteTimer->isActive());
  EXPECT_EQ(Window->NoteTimer->interval(), NoteMilliseconds);
  // A new note replaces it; a lone modifier leaves it; the next key stroke takes
  // it away and is queued as always.
  ShowNote(QStringLiteral("Gespeichert: /tmp/moonparallax01.bmp"));
  EXPECT_EQ(ShownNote(), QStringLiteral("Gespeichert: /tmp/moonparallax01.bmp"));
  KernGraf::Kernel.KeyQueue.clear();
  Key(Qt::Key_Shift, QString());
  EXPECT_TRUE(NoteShown());
  Key(Qt::Key_X, QStringLiteral("x"));
  EXPECT_FALSE(NoteShown());
  EXPECT_FALSE(Window->NoteTimer->isActive());
  EXPECT_EQ(KernGraf::Kernel.KeyQueue, QByteArray("x"));
  const QImage after = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(after, Window->Canvas) << "the screen after the note is the canvas again";
}

TEST_F(MainWindow, TheNoteGoesByItself) {
  // The note's time shortened as the X-server tests shorten it.
  qputenv("MOONPARALLAX_NOTE_MS", "50");
  // The environment is read while the note is being shown. The variable can go right afterwards,
  // and the timer keeps its 50 ms.
  ShowNote(QStringLiteral("Gespeichert: moonparallax01.bmp"));
  qunsetenv("MOONPARALLAX_NOTE_MS");
  ASSERT_TRUE(NoteShown());
  EXPECT_EQ(Window->NoteTimer->interval(), 50);
  // The note's own timer, waited for by the event loop (generous for a busy machine).
  QTRY_VERIFY_WITH_TIMEOUT(!NoteShown(), 60000);
  EXPECT_TRUE(ShownNote().isEmpty());
}

// The note's time from the environment: a whole number of milliseconds up to the
// usual time; anything else leaves the usual time.
TEST(NoteDuration, TakesTheTestsSettingWithinItsRange) {
  // The limits are written as plain 4000 and 4001 while the unset case uses NoteMilliseconds, so a
  // change of that constant means changing the table too. The long row of nines does not fit a
  // 32-bit integer and must give the usual time like other unusable text.
  const struct {
    const char* Value;  // null: not set
    int Expected;
  } cases[] = {{nullptr, NoteMilliseconds},
               {"250", 250},
               {"1", 1},
               {"4000", 4000},
               {"0", 4000},
               {"-5", 4000},
               {"4001", 4000},
               {"abc", 4000},
               {"", 4000},
               {"99999999999", 4000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value == nullptr ? "unset" : c.Value);
    if (c.Value == nullptr)
      qunsetenv("MOONPARALLAX_NOTE_MS");
    else
      qputenv("MOONPARALLAX_NOTE_MS", c.Value);
    EXPECT_EQ(NoteDuration(), c.Expected);
  }
  // The variable belongs to the whole process; left set, it would shorten the notes of later
  // tests.
  qunsetenv("MOONPARALLAX_NOTE_MS");
}

// Records the rectangles of the paint events a widget receives.
struct TPaintRecorder : QObject {
  QRegion Painted;
  // Only watches: the base class returns false, so the event goes on to the window and is painted
  // as usual. The cast is valid because a Paint event is always a QPaintEvent.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }
};

TEST_F(MainWindow, DrawingRepaintsTheWindowEvenUnderAModalDialog) {
  Window->show();
  // A hidden widget gets no paint events, so the window has to be on the screen before anything
  // can be recorded.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  TPaintRecorder recorder;
  Window->installEventFilter(&recorder);
  struct Case {
    const char* name;
    bool underDialog;
    QRect drawn;
  };
  const Case cases[] = {
      {"plain", false, QRect(200, 300, 40, 20)},
      {"while a message box runs its own loop", true, QRect(900, 600, 30, 30)},
  };
  for (const Case& c : cases) {
    // Drops what was painted earlier, including the first painting of the whole window, which
    // would otherwise cover any rectangle.
    recorder.Painted = QRegion();
    auto draw = [&] {
      KernGraf::SetFillStyle(255, KernGraf::Blue, KernGraf::Blue);
      KernGraf::Bar(c.drawn.x(), c.drawn.y(), c.drawn.width(), c.drawn.height());
    };
    if (c.underDialog) {
      QMessageBox box(Window.get());
      // exec() blocks until the box is closed, so the drawing is put off into the box's event
      // loop: it happens at 10 ms, and the box closes at 200 ms, which leaves time for the
      // repaint.
      QTimer::singleShot(10, draw);
      QTimer::singleShot(200, &box, &QMessageBox::accept);
      box.exec();
    } else {
      draw();
      // The repaint arrives through the event loop and not inside the drawing call.
      QTest::qWait(50);
    }
    // Nothing of the drawn rectangle may be left after taking away what was painted. A repaint
    // larger than needed passes.
    EXPECT_TRUE((QRegion(c.drawn) - recorder.Painted).isEmpty()) << c.name;
  }
  Window->removeEventFilter(&recorder);
}

TEST_F(MainWindow, ActiveOnlyWithoutAModalDialog) {
  EXPECT_FALSE(MainWindowActive()) << "not shown";
  Window->show();
  Window->activateWindow();
  // Activation is granted by the window system some time after the request, so the test waits for
  // it before each check that depends on it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  EXPECT_TRUE(MainWindowActive());
  // A modal box counts at once, before it has become the active window.
  QMessageBox box(Window.get());
  // show() alone would open the box without modality. exec() would make it modal but block the
  // test before the check that follows.
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  EXPECT_FALSE(MainWindowActive()) << "modal box just opened";
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  EXPECT_FALSE(MainWindowActive()) << "modal box active";
  box.close();
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  EXPECT_TRUE(MainWindowActive()) << "after the box";
}

// ---- Adaptive tick ------------------------------------------------------------

void IdleStep() {}
int32_t KeysRead = 0;
// Reads at most one key per tick, and only when one is waiting.
void KeyReadingStep() {
  if (KernGraf::KeyPressed()) {
    KernGraf::ReadKey();
    ++KeysRead;
  }
}
void KeyTestingStep() { (void)KernGraf::KeyPressed(); }          // waits for a key, reads none
void DrawingStep() { KernGraf::PutPixel(1, 1, KernGraf::Red); }  // redraws on every tick

// Drives the ticks by hand (the timer stays stopped) until the window slows.
int TicksUntilSlow(TGrundfenster& window, int limit) {
  // The result is the number of the tick that switched to the slow interval, or -1 if that did not
  // happen within the limit. The interval can be read although the timer is stopped. A window that
  // is already slow gives 1 if its first tick is idle.
  for (int n = 1; n <= limit; ++n) {
    window.OnTimer();
    if (window.TickTimer()->interval() == SlowTickMilliseconds) return n;
  }
  return -1;
}

TEST_F(MainWindow, TheTimerSlowsOnlyAfterARunOfIdleTicks) {
  struct Case {
    const char* name;
    KernGraf::TProc step;
    int idleTicksBefore;  // ticks after which the interval is expected slow; -1 never
  };
  const Case cases[] = {
      {"waiting without keys", KeyTestingStep, IdleTicksBeforeSlowing},
      {"nothing to do", IdleStep, IdleTicksBeforeSlowing},
      {"redrawing on every tick stays fast", DrawingStep, -1},
  };
  for (const Case& c : cases) {
    // A new window starts with the fast interval and no idle ticks counted, so the cases do not
    // affect each other. The assignment destroys the old window, so the global pointer has to be
    // set again, and the new timer has to be stopped like the first one.
    Window = std::make_unique<TGrundfenster>();
    FensterGraf::Window.Grundfenster = Window.get();
    Window->TickTimer()->stop();
    KernGraf::Kernel.StepProc = c.step;
    EXPECT_EQ(Window->TickTimer()->interval(), FastTickMilliseconds) << c.name;
    EXPECT_EQ(TicksUntilSlow(*Window, 5 * IdleTicksBeforeSlowing), c.idleTicksBefore) << c.name;
    EXPECT_FALSE(Window->TickTimer()->isActive()) << c.name << ": a stopped timer stays stopped";
  }

  // Disabled stepping and a program that ends count as idle too.
  Window = std::make_unique<TGrundfenster>();
  FensterGraf::Window.Grundfenster = Window.get();
  Window->TickTimer()->stop();
  KernGraf::Kernel.StepProc = DrawingStep;
  // DrawingStep would keep the timer fast if it were called. That the window slows after the usual
  // number of ticks shows that it is not.
  FensterGraf::Window.StepEnabled = false;
  EXPECT_EQ(TicksUntilSlow(*Window, 5 * IdleTicksBeforeSlowing), IdleTicksBeforeSlowing);
  FensterGraf::Window.StepEnabled = true;
}

TEST_F(MainWindow, ActivityRestartsTheRunOfIdleTicks) {
  KernGraf::Kernel.StepProc = KeyReadingStep;
  KernGraf::Kernel.KeyQueue.clear();
  const int half = IdleTicksBeforeSlowing / 2;
  // Stops one tick short of slowing, so one more idle tick would be enough.
  for (int i = 0; i < IdleTicksBeforeSlowing - 1; ++i) Window->OnTimer();
  KernGraf::QueueKey('x');  // queued without an event: only the read counts
  KeysRead = 0;
  Window->OnTimer();
  EXPECT_EQ(KeysRead, 1);
  for (int i = 0; i < half; ++i) Window->OnTimer();
  EXPECT_EQ(Window->TickTimer()->interval(), FastTickMilliseconds)
      << "a key read in the step routine starts the run of idle ticks again";
  // The half run after the key read still counts. If the limit were 10, there would be 9 idle
  // ticks, the reading tick, 5 idle ticks and then 5 more until the window slows.
  EXPECT_EQ(TicksUntilSlow(*Window, IdleTicksBeforeSlowing), IdleTicksBeforeSlowing - half);
}

TEST_F(MainWindow, InputActivationAndDrawingBringTheFastTickBackAtOnce) {
  struct Case {
    const char* name;
    void (*wake)(MainWindow&);
  };
  const Case cases[] = {
      {"character key", [](MainWindow& w) { w.Key(Qt::Key_X, QStringLiteral("x")); }},
      {"key without a code",
       [](MainWindow& w) { w.Key(Qt::Key_Shift, QString(), Qt::ShiftModifier); }},
      {"mouse move",
       [](MainWindow& w) {
         w.Mouse(QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
       }},
      {"mouse press",
       [](MainWindow& w) {
         w.Mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
       }},
      {"mouse release",
       [](MainWindow& w) {
         w.Mouse(QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
       }},
      {"window activation",
       [](MainWindow& w) {
         QEvent activate(QEvent::WindowActivate);
         QApplication::sendEvent(w.Window.get(), &activate);
       }},
      {"drawing between ticks", [](MainWindow&) { KernGraf::PutPixel(3, 3, KernGraf::Blue); }},
  };
  KernGraf::Kernel.StepProc = IdleStep;
  for (const Case& c : cases) {
    // Each case must start slow, otherwise a fast interval after the wake would prove nothing.
    ASSERT_GT(TicksUntilSlow(*Window, 2 * IdleTicksBeforeSlowing), 0) << c.name;
    c.wake(*this);
    EXPECT_EQ(Window->TickTimer()->interval(), FastTickMilliseconds) << c.name;
    EXPECT_FALSE(Window->TickTimer()->isActive()) << c.name << ": a stopped timer stays stopped";
    // A wake must also start the count of idle ticks again. If it changed only the interval, this
    // idle tick would find the run already full and slow the timer at once.
    Window->OnTimer();
    EXPECT_EQ(Window->TickTimer()->interval(), FastTickMilliseconds)
        << c.name << ": the tick after the wake stays fast";
  }
  KernGraf::Kernel.KeyQueue.clear();
}

// With the timer running and slow, a key stroke is acted on in the very next
// round of the event loop, not one slow interval later.
TEST_F(MainWindow, AKeyWhileSlowRunsATickAtOnce) {
  KernGraf::Kernel.StepProc = KeyReadingStep;
  KernGraf::Kernel.KeyQueue.clear();
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_GT(TicksUntilSlow(*Window, 2 * IdleTicksBeforeSlowing), 0);
    // Setting the slow interval restarted the timer: its tick is 16 ms away.
    Window->TickTimer()->start();
    ASSERT_EQ(Window->TickTimer()->interval(), SlowTickMilliseconds);
    // Set to zero only now, because the ticks that slowed the window may have read a key left over
    // from a stalled attempt.
    KeysRead = 0;
    QElapsedTimer clock;
    clock.start();
    Key(Qt::Key_X, QStringLiteral("x"));
    // One round of the event loop is enough only if the wake makes the tick due immediately.
    QCoreApplication::processEvents();
    const qint64 elapsed = clock.elapsed();
    Window->TickTimer()->stop();
    // A stall of the machine longer than the slow interval makes this attempt
    // say nothing either way; try again.
    if (elapsed >= SlowTickMilliseconds) continue;
    EXPECT_EQ(KeysRead, 1) << "the key was read within " << elapsed << " ms";
    EXPECT_EQ(Window->TickTimer()->interval(), FastTickMilliseconds);
    // The first attempt that was quick enough decides the test; only a stalled one is repeated.
    return;
  }
  GTEST_SKIP() << "the machine stalled longer than the slow interval three times";
}

// A prompt opened inside a tick runs its own event loop. Input and drawing in it
// must not restart the timer: a restarted timer would call the step routine
// again from inside the prompt.
int OuterSteps = 0, NestedSteps = 0;
// The step routine takes no arguments, so the test hands it the window through this pointer. It is
// valid only while that test runs.
TGrundfenster* PromptWindow = nullptr;
// The first call plays the tick that opens a prompt. Every later call counts as nested and returns
// at once, so a failure shows up as a number and does not open prompts inside prompts.
void PromptStep() {
  if (OuterSteps > 0) {
    ++NestedSteps;
    return;
  }
  ++OuterSteps;
  QTest::sendKeyEvent(QTest::Press, PromptWindow, Qt::Key_X, QStringLiteral("x"), Qt::NoModifier);
  KernGraf::PutPixel(2, 2, KernGraf::Red);
  QEventLoop prompt;
  // Keeps the prompt open for three slow intervals, long enough for a restarted timer to fire even
  // at the slow rate.
  QTimer::singleShot(3 * SlowTickMilliseconds, &prompt, &QEventLoop::quit);
  prompt.exec();
}

TEST_F(MainWindow, WakingInsideAPromptDoesNotReenterTheTick) {
  KernGraf::Kernel.StepProc = IdleStep;
  // The window has to be slow first, so that the key and the drawing inside the prompt have a wake
  // to cause.
  ASSERT_GT(TicksUntilSlow(*Window, 2 * IdleTicksBeforeSlowing), 0);
  OuterSteps = NestedSteps = 0;
  PromptWindow = Window.get();
  KernGraf::Kernel.StepProc = PromptStep;
  // The tick has to come from the real timer here, because the test is about whether that timer
  // fires again during its own tick.
  Window->TickTimer()->start();
  QElapsedTimer clock;
  clock.start();
  while (OuterSteps == 0 && clock.elapsed() < 2000) QTest::qWait(1);
  Window->TickTimer()->stop();
  ASSERT_EQ(OuterSteps, 1) << "the timer ran the step routine";
  EXPECT_EQ(NestedSteps, 0) << "the step routine was entered again from inside the prompt";
  EXPECT_EQ(Window->TickTimer()->interval(), FastTickMilliseconds)
      << "the tick's end applied the wake";
  KernGraf::Kernel.KeyQueue.clear();
}

// The default end of the program leaves every running event loop with status 0.
// Run in a child process: a quitting application stays quitting.
TEST(EndProgram, DefaultActionLeavesTheEventLoopsWithStatusZero) {
  // In this style the child starts the test program anew and runs only this test. The counting
  // EndAction that the fixture installs in the parent is therefore not in force there, and the
  // default one is tested.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QEventLoop outer;
        int inner = -1;
        QTimer::singleShot(0, [&] {
          // A loop inside a loop, as with a dialog opened from the main loop. Ending the program
          // must leave both with status 0; inner starts at -1 so that a nested loop that never
          // returned is noticed too.
          QEventLoop nested;
          QTimer::singleShot(0, [] { EndProgram(); });
          // A way out in case EndProgram does not end the loops: status 7 here and 9 for the outer
          // loop make the child exit with 1 and not hang.
          QTimer::singleShot(2000, [&] { nested.exit(7); });
          inner = nested.exec();
        });
        QTimer::singleShot(3000, [&] { outer.exit(9); });
        const int status = outer.exec();
        std::exit(FensterGraf::Window.Quitting && inner == 0 && status == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
