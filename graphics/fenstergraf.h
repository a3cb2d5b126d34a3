// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// FensterGraf: the borderless full-screen main window Grundfenster. It shows the
// kernel's canvas (and repaints it from there, so nothing drawn is lost to an
// expose), turns keys and mouse input into the kernel's key queue and mouse state,
// and drives the application through a timer that calls StepProc every millisecond
// while anything happens, and slows down while the program only waits.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QPaintEvent;
class QTimer;

namespace FensterGraf {

class TGrundfenster;
void LeaveEventLoop();  // leaves the event loop with status 0

// The window module's state: one record (Window), set and read on the GUI thread.
struct TWindow {
  QString TextFileName;            // executable's path with its extension replaced by "txt"
  QString PictureFileName;         // the same with "bmp"
  bool SetupDone = false;          // the application's setup routine has run
  bool StepEnabled = true;         // while true the timer calls StepProc
  bool ClearOnInput = false;       // the next key press or mouse release clears the screen
  int32_t MouseX = 0, MouseY = 0;  // last mouse position, canvas pixels
  int32_t MouseButtons = 0;        // 0 none, 1 left, 2 right, 3 left and right
  // The overlays (help panel, readout, notes) for a projector: their texts scaled
  // as the diagrams' are, 1.5 times on a canvas of 1280 x 720 and more, in
  // proportion below, never smaller than their own size. Set: Classroom::DiagramShown
  // from the run's look, Parameter::SetupRoutine from the look of the run it asks
  // for. Read: the overlays, and the prompts (Eingabe::PromptScale).
  bool ProjectorOverlays = false;
  // Set by EndProgram; every loop that waits for input checks it.
  bool Quitting = false;
  // What EndProgram runs after setting Quitting.
  std::function<void()> EndAction = LeaveEventLoop;
  // The help panel: F1 without modifiers asks HelpLines for its lines (the first
  // is the title) and shows them in a box in the middle of the screen. Without a
  // hook, or when it gives no lines (no diagram on the screen), F1 is the mapped
  // key it always was (code 1). While the panel is open, the next key press or
  // mouse button closes it and does nothing else: nothing is queued, and the
  // release of that button is not seen either. Lone modifier presses and
  // autorepeats do not close it.
  QStringList (*HelpLines)();
  // The readout: on every pointer move ReadoutLines is asked for the lines to show
  // at the pointer (canvas pixels); an empty list shows nothing. The box stands
  // beside the pointer, inside the screen, and goes when the pointer leaves the
  // window or the help panel opens.
  QStringList (*ReadoutLines)(int32_t x, int32_t y);
  // The main window (null while there is none).
  TGrundfenster* Grundfenster = nullptr;
};
extern TWindow Window;

// The point size of an overlay text of the given size in the look in force.
int OverlayPointSizeFor(int pointSize);

// Module start-up of the window module (after the kernel's): StepEnabled, both
// slots DoNothing, empty key queue, TextFileName and PictureFileName beside the
// executable (extension replaced where there is one, else appended), flags false.
void StartModule(const QString& executablePath);

// Result of KeyDownCode for Ctrl+C.
inline constexpr int32_t QuitKey = -2;

// Key-down mapping: a Qt key and its modifier set (Shift, Control, Alt, Meta; the
// set is compared as a whole) give a queue code 1..39, QuitKey for exactly Ctrl+C,
// or -1 for no code.
int32_t KeyDownCode(int qtKey, Qt::KeyboardModifiers modifiers);

// Character mapping: the text a key stroke delivers gives its queue code (Enter's
// carriage return becomes 23), or -1 when there is no single character in 0..255.
int32_t CharCode(const QString& text);

// Mouse button state from the buttons held: 3 left and right, 1 left, 2 right, 0.
int32_t ButtonState(Qt::MouseButtons buttons);

// Colour mode: the sixteen named entries get the window's default colours;
// monochrome: entries 0..14 black, 15 white.
void SetDefaultColors();

// True while the main window is the application's active window and no modal
// dialog or message is open over it.
bool MainWindowActive();

// Shows a modal error message over the main window and makes the main window
// active again afterwards.
void ShowError(const QString& message);

// High-DPI screens, before the application object exists: the device pixel ratio
// of a screen is rounded to a whole number (1.5 gives 2, 1.25 gives 1), so that a
// logical pixel of the canvas is always a whole k x k block of device pixels and
// lines keep even widths; layouts are those of the screen's logical size.
void SetScaleRounding();

// The adaptive tick. While the program draws, receives input or reads keys the
// timer runs every FastTickMilliseconds; after IdleTicksBeforeSlowing ticks in a
// row in which nothing was drawn, no key or mouse event arrived and the step
// routine read no key (about 200 ms of waiting), it runs every
// SlowTickMilliseconds, which wakes the process at most about 60 instead of up to
// 1000 times a second. Any key or mouse event, window activation or drawing brings the fast
// tick back at once; a key stroke while slow also runs a tick at once, so a key
// is acted on as fast as with the plain 1 ms timer.
// ---- What the window shows over the canvas, never in it ----
// Two overlays, painted by the window on top of the canvas: a screenshot (which
// copies the canvas) never holds them, and they leave the canvas untouched: the
// help panel and the readout, whose hooks are FensterGraf::Window.HelpLines and
// FensterGraf::Window.ReadoutLines (see TWindow).
// Normal termination of the whole program (Ctrl+C, the dialog's cancel button).
// Sets FensterGraf::Window.Quitting, then runs FensterGraf::Window.EndAction (by default: leave the
// event loop with status 0). Every loop that waits for input checks FensterGraf::Window.Quitting.
void EndProgram();
// What the screen shows changed (another diagram, the prompts): the readout is
// asked again at the last pointer position, and the help panel closes when
// HelpLines now gives none.
void RefreshOverlays();
// The note: one line (which file was written) in a box at the top of the screen,
// centred. It goes by itself NoteDuration() milliseconds after it was shown, or at
// the next key press, which then does what it always does; a new note replaces it.
void ShowNote(const QString& text);
inline constexpr int NoteMilliseconds = 4000;
// The note's time, milliseconds: NoteMilliseconds, or for tests that wait for the
// note to go the value of the environment variable MOONPARALLAX_NOTE_MS (a whole
// number, taken within 1..NoteMilliseconds; anything else is ignored).
int NoteDuration();
bool NoteShown();
QString ShownNote();  // the note's text shown now (empty: none)
bool HelpShown();
bool ReadoutShown();
QStringList ShownReadout();  // the lines of the readout shown now (empty: none)

inline constexpr int FastTickMilliseconds = 1;
inline constexpr int SlowTickMilliseconds = 16;
inline constexpr int IdleTicksBeforeSlowing = 200;

class TGrundfenster : public QWidget {
 public:
  explicit TGrundfenster(QWidget* parent = nullptr);
  ~TGrundfenster() override;

  QImage Canvas;  // the backing store: everything is drawn here

  void OnTimer();  // one tick: caption, then StepProc, then the interval for the next

  // The timer that calls OnTimer; it runs from construction on. Tests and
  // benchmarks stop it to drive OnTimer themselves (the interval still follows
  // the ticks, and a stopped timer is never started again by the window).
  QTimer* TickTimer() const;

  // Something happened that the application may react to (drawing, input,
  // activation): the fast tick comes back at once. With tickNow (a key stroke)
  // and the timer slow and running, the next tick also runs at once. Inside a
  // tick only noted; the tick's end sets the interval.
  void WakeTimer(bool tickNow);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 public:
  // The overlays' state (see HelpLines and ReadoutLines above).
  bool OpenHelp();  // false when there is no help to show
  void CloseHelp();
  void UpdateReadout(bool pointerInside);
  void OpenNote(const QString& text);
  void CloseNote();
  bool HelpOpen = false;
  QString NoteText;  // empty: no note shown
  QRect NoteRect;    // window pixels; empty when not shown
  QTimer* NoteTimer = nullptr;
  QStringList HelpText, ReadoutText;
  QRect HelpRect, ReadoutRect;  // window pixels; empty when not shown
  int HelpPointSize = 0;        // the help panel's text: 11 points, less on a small screen
  bool PointerInside = false;   // the pointer is over the window (moved in, not left)

 private:
  void PaintOverlays(QPainter& painter, const QRect& damaged);
  bool SwallowRelease = false;  // the press that closed the help: its release does nothing

  // Sets the interval for the next tick, when it changes.
  void SetTickInterval(int milliseconds);

  QTimer* Timer = nullptr;
  int TickDepth = 0;      // OnTimer calls on the stack (a modal prompt nests them)
  bool Activity = false;  // drawing, input or a key read since the last tick ended
  int IdleTicks = 0;      // ticks in a row without any activity
};

}  // namespace FensterGraf
