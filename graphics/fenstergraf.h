// FensterGraf: the borderless full-screen main window Grundfenster. It shows the
// kernel's canvas (and repaints it from there, so nothing drawn is lost to an
// expose), turns keys and mouse input into the kernel's key queue and mouse state,
// and drives the application through a 1 ms timer that calls StepProc.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QTimer;

namespace FensterGraf {

extern QString TextFileName;     // executable's path with its extension replaced by "txt"
extern QString PictureFileName;  // the same with "bmp"
extern bool SetupDone;           // the application's setup routine has run
extern bool StepEnabled;         // while true the timer calls StepProc
extern bool ClearOnInput;        // the next key press or mouse release clears the screen
extern int32_t MouseX, MouseY;   // last mouse position, canvas pixels
extern int32_t MouseButtons;     // 0 none, 1 left, 2 right, 3 left and right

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

// Normal termination of the whole program (Ctrl+C, the dialog's cancel button).
// Sets Quitting, then runs EndAction (by default: leave the event loop with
// status 0). Every loop that waits for input checks Quitting.
extern bool Quitting;
extern std::function<void()> EndAction;
void EndProgram();

class TGrundfenster : public QWidget {
 public:
  explicit TGrundfenster(QWidget* parent = nullptr);
  ~TGrundfenster() override;

  QImage Canvas;  // the backing store: everything is drawn here

  void OnTimer();  // one tick: caption, then StepProc

  // The 1 ms timer that calls OnTimer; it runs from construction on. Tests and
  // benchmarks stop it to drive OnTimer themselves.
  QTimer* TickTimer() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QTimer* Timer = nullptr;
};

extern TGrundfenster* Grundfenster;

}  // namespace FensterGraf
