// FensterGraf: the main window Grundfenster (see fenstergraf.h).
#include "fenstergraf.h"

#include "kerngraf.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <new>

namespace FensterGraf {

QString TextFileName;
QString PictureFileName;
bool SetupDone = false;
bool StepEnabled = true;
bool ClearOnInput = false;
int32_t MouseX = 0, MouseY = 0;
int32_t MouseButtons = 0;
bool Quitting = false;

namespace {

void LeaveEventLoop() { QCoreApplication::exit(0); }

// Repaint requests of the kernel: the changed canvas rectangle is the changed
// window rectangle (the window sits at the screen's origin and is as large).
// Drawing keeps the timer at its fast tick.
void RequestRepaint(const QRect& changed) {
  if (Grundfenster == nullptr) return;
  Grundfenster->update(changed);
  Grundfenster->WakeTimer(false);
}

// The canvas size: the screen's geometry in logical pixels.
QSize CanvasSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {640, 480};
  return screen->geometry().size();
}

// Device pixels per logical pixel of the screen, a whole number (the rounding
// policy makes the screen's own ratio whole; a fractional one that another
// policy lets through is rounded here, and the window then scales the canvas).
int CanvasScaleOfScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 1;
  return std::max(1, qRound(screen->devicePixelRatio()));
}

}  // namespace

std::function<void()> EndAction = LeaveEventLoop;
TGrundfenster* Grundfenster = nullptr;

void StartModule(const QString& executablePath) {
  StepEnabled = true;
  KernGraf::SetupProc = KernGraf::DoNothing;
  KernGraf::StepProc = KernGraf::DoNothing;
  KernGraf::KeyQueue.clear();
  const QString stem = KernGraf::WithoutExtension(executablePath);
  TextFileName = stem + QStringLiteral(".txt");
  PictureFileName = stem + QStringLiteral(".bmp");
  SetupDone = false;
  ClearOnInput = false;
  MouseX = 0;
  MouseY = 0;
  MouseButtons = 0;
  Quitting = false;
}

int32_t KeyDownCode(int qtKey, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers set =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (qtKey == Qt::Key_C && set == Qt::ControlModifier) return QuitKey;
  switch (qtKey) {
    case Qt::Key_PageUp:
      return 19;
    case Qt::Key_PageDown:
      return 20;
    case Qt::Key_End:
      return 18;
    case Qt::Key_Home:
      return 17;
    case Qt::Key_Left:
      return 13;
    case Qt::Key_Up:
      return 15;
    case Qt::Key_Right:
      return 14;
    case Qt::Key_Down:
      return 16;
    case Qt::Key_Insert:
      return 21;
    case Qt::Key_Delete:
      return 22;
    default:
      break;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
    const int32_t number = qtKey - Qt::Key_F1;  // 0 for F1
    if (set == Qt::NoModifier) return 1 + number;
    if (set == Qt::ShiftModifier) return 28 + number;
  }
  return -1;
}

int32_t CharCode(const QString& text) {
  if (text.size() != 1) return -1;
  const char16_t c = text.at(0).unicode();
  if (c > 255) return -1;
  if (c == 13) return 23;  // Enter; 13 in the queue is the left arrow
  return c;
}

int32_t ButtonState(Qt::MouseButtons buttons) {
  const bool left = buttons.testFlag(Qt::LeftButton);
  const bool right = buttons.testFlag(Qt::RightButton);
  if (left && right) return 3;
  if (left) return 1;
  if (right) return 2;
  return 0;
}

void SetDefaultColors() {
  using namespace KernGraf;
  if (!ColorMode) {
    for (int i = 0; i <= 14; ++i) Palette[i] = qRgb(0, 0, 0);
    Palette[15] = qRgb(255, 255, 255);
    return;
  }
  struct TDefault {
    int32_t Index;
    QRgb Colour;
  };
  const TDefault defaults[] = {
      {White, qRgb(255, 255, 255)},
      {Black, qRgb(0, 0, 0)},
      {Blue, qRgb(0, 0, 255)},
      {Green, qRgb(0, 128, 0)},
      {Red, qRgb(255, 0, 0)},
      {Brown, qRgb(128, 0, 0)},
      {LightBlue, qRgb(0, 255, 255)},
      {LightGreen, qRgb(0, 255, 0)},
      {DarkGray, qRgb(128, 128, 128)},
      {Yellow, qRgb(255, 255, 0)},
      {LightMagenta, qRgb(255, 0, 255)},
      {Magenta, qRgb(128, 0, 128)},
      {LightGray, qRgb(192, 192, 192)},
      {Cyan, qRgb(0, 0, 128)},
      {LightCyan, qRgb(128, 128, 0)},
      {LightRed, qRgb(0, 128, 128)},
  };
  for (const TDefault& d : defaults)
    if (d.Index >= 0 && d.Index <= 255) Palette[d.Index] = d.Colour;
}

bool MainWindowActive() {
  return Grundfenster != nullptr && QApplication::activeModalWidget() == nullptr &&
         QApplication::activeWindow() == Grundfenster;
}

void ShowError(const QString& message) {
  QMessageBox::critical(Grundfenster, KernGraf::BaseName, message);
  // Without a window manager nothing gives the focus back after a dialog.
  if (Grundfenster != nullptr) Grundfenster->activateWindow();
}

void SetScaleRounding() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void EndProgram() {
  Quitting = true;
  if (EndAction) EndAction();
}

TGrundfenster::TGrundfenster(QWidget* parent) : QWidget(parent) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_StaticContents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  if (const QScreen* primary = QGuiApplication::primaryScreen(); primary != nullptr)
    setGeometry(primary->geometry());

  // What the window does when it is created: canvas, font metrics, caption, text
  // cursor and the default colours. On a high-DPI screen the canvas has the
  // screen's device pixels, and the kernel draws on it in logical pixels.
  const int scale = CanvasScaleOfScreen();
  Canvas = QImage(CanvasSize() * scale, QImage::Format_RGB32);
  Canvas.setDevicePixelRatio(scale);
  Canvas.fill(qRgb(255, 255, 255));
  KernGraf::AttachCanvas(&Canvas);
  KernGraf::CanvasChanged = RequestRepaint;
  const KernGraf::TFontSpec font = KernGraf::CurrentFont();
  KernGraf::SetFont(font.Name, font.Size, font.Style);
  setWindowTitle(KernGraf::BaseName);
  KernGraf::SetTextCursor(KernGraf::CharWidth, KernGraf::CharHeight);
  SetDefaultColors();

  Timer = new QTimer(this);
  Timer->setTimerType(Qt::PreciseTimer);
  Timer->setInterval(FastTickMilliseconds);
  QObject::connect(Timer, &QTimer::timeout, this, [this] { OnTimer(); });
  Timer->start();
}

TGrundfenster::~TGrundfenster() {
  if (KernGraf::GraphCanvas == &Canvas) {
    KernGraf::CanvasChanged = nullptr;
    KernGraf::AttachCanvas(nullptr);
  }
  if (Grundfenster == this) Grundfenster = nullptr;
}

QTimer* TGrundfenster::TickTimer() const { return Timer; }

void TGrundfenster::OnTimer() {
  const QString caption = KernGraf::StatusText.isEmpty()
                              ? KernGraf::BaseName
                              : KernGraf::BaseName + QStringLiteral(": ") + KernGraf::StatusText;
  if (caption != windowTitle()) setWindowTitle(caption);
  if (StepEnabled && !Quitting) {
    // An error escaping the step routine ends this tick only: it is shown, and
    // the next tick runs normally (an exception leaving a slot would abort).
    const qsizetype queued = KernGraf::KeyQueue.size();
    QString failure;
    ++TickDepth;
    try {
      KernGraf::StepProc();
    } catch (...) {
      failure = KernGraf::FailureMessage(std::current_exception());
    }
    // A shorter queue means the step routine read a key (keys that arrived
    // meanwhile have woken the timer themselves).
    if (KernGraf::KeyQueue.size() < queued || !failure.isEmpty()) Activity = true;
    if (!failure.isEmpty() && !Quitting) ShowError(failure);
    --TickDepth;
  }
  // The interval of the next tick, decided only by the outermost tick: changing
  // it restarts the timer, and a restarted timer would fire again while this
  // tick waits in a prompt's event loop.
  if (TickDepth > 0) return;
  if (Activity)
    IdleTicks = 0;
  else if (IdleTicks < IdleTicksBeforeSlowing)
    ++IdleTicks;
  Activity = false;
  SetTickInterval(IdleTicks >= IdleTicksBeforeSlowing ? SlowTickMilliseconds
                                                      : FastTickMilliseconds);
}

void TGrundfenster::WakeTimer(bool tickNow) {
  Activity = true;
  IdleTicks = 0;
  if (TickDepth > 0) return;
  if (Timer->interval() <= FastTickMilliseconds) return;
  // A zero interval runs the tick as soon as the event loop is free; that tick
  // then sets the fast interval.
  if (tickNow && Timer->isActive())
    Timer->start(0);
  else
    SetTickInterval(FastTickMilliseconds);
}

void TGrundfenster::SetTickInterval(int milliseconds) {
  if (Timer->interval() != milliseconds) Timer->setInterval(milliseconds);
}

bool TGrundfenster::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      WakeTimer(true);
      break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::WindowActivate:
      WakeTimer(false);
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TGrundfenster::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect damaged = event->rect();  // logical pixels
  // The canvas's pixels of the damaged rectangle: k x k per logical pixel.
  const int k = std::max(1, qRound(Canvas.devicePixelRatio()));
  // A fractional ratio of the window (a scale factor forced past the rounding)
  // scales the canvas; smoothly, so that no row of a text is dropped.
  if (devicePixelRatioF() != k) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(
      damaged, Canvas,
      QRect(damaged.x() * k, damaged.y() * k, damaged.width() * k, damaged.height() * k));
  // Beyond the canvas (a window larger than the screen it was made for) the
  // window shows its own colour.
  const QRect canvasRect(0, 0, Canvas.width() / k, Canvas.height() / k);
  const QRegion outside = QRegion(damaged) - QRegion(canvasRect);
  for (const QRect& r : outside) painter.fillRect(r, Qt::white);
}

void TGrundfenster::keyPressEvent(QKeyEvent* event) {
  event->accept();
  const int32_t code = KeyDownCode(event->key(), event->modifiers());
  if (code == QuitKey) {
    EndProgram();
    return;
  }
  if (code > 0) {
    // The mapped keys (arrows, page keys, Insert, Delete, function keys) carry
    // no character; X gives Delete the text DEL, which is not queued.
    KernGraf::QueueKey(code);
    return;
  }
  const QString text = event->text();
  if (text.isEmpty()) return;
  // A character that one byte cannot hold is dropped, not truncated.
  const int32_t character = CharCode(text);
  if (character >= 0) KernGraf::QueueKey(character);
  if (ClearOnInput) {
    KernGraf::ClearDevice();
    ClearOnInput = false;
  }
}

void TGrundfenster::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  MouseX = at.x();
  MouseY = at.y();
  MouseButtons = ButtonState(event->buttons());
}

void TGrundfenster::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  MouseX = at.x();
  MouseY = at.y();
  MouseButtons = ButtonState(event->buttons());
  if (ClearOnInput) {
    KernGraf::ClearDevice();
    ClearOnInput = false;
  }
}

}  // namespace FensterGraf
