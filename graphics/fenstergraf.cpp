// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// FensterGraf: the main window Grundfenster (see fenstergraf.h).
#include "fenstergraf.h"

#include "kerngraf.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QPointF>
#include <QRegion>
#include <QRgb>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>

namespace FensterGraf {

void LeaveEventLoop() { QCoreApplication::exit(0); }

TWindow Window;

namespace {

// How the overlays look: window pixels, colours of the window (not the palette).
constexpr int OverlayPadding = 12;      // between a box's frame and its text
constexpr int ReadoutOffset = 18;       // from the pointer to the readout's corner
constexpr int OverlayPointSize = 11;    // help panel text
constexpr int MinOverlayPointSize = 6;  // help panel text on a screen too small for 11
constexpr int ReadoutPointSize = 10;    // readout text
const QColor OverlayBackground(255, 252, 228);
const QColor OverlayFrame(90, 90, 90);
const QColor OverlayInk(0, 0, 0);

// The overlay fonts of one point size, plain and bold, with their metrics.
struct TOverlayFonts {
  QFont Plain, Bold;
  QFontMetrics PlainMetrics, BoldMetrics;
  qreal Dpi;  // the primary screen's logical dots per inch they were made at
};

// The logical dots per inch of the primary screen (0 without one): a font made
// without a paint device takes its metrics' resolution from it when it is made.
qreal PrimaryScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchY() : 0.0;
}

// The overlay fonts of a point size, made at its first use (the readout asks for
// them on every pointer move) and again when the primary screen's resolution has
// changed since.
const TOverlayFonts& OverlayFonts(int pointSize) {
  static std::map<int, TOverlayFonts> made;
  const qreal dpi = PrimaryScreenDpi();
  auto found = made.find(pointSize);
  if (found != made.end() && found->second.Dpi == dpi) return found->second;
  if (found != made.end()) made.erase(found);
  auto make = [pointSize](bool bold) {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
  };
  const QFont plain = make(false), bold = make(true);
  return made
      .try_emplace(pointSize,
                   TOverlayFonts{plain, bold, QFontMetrics(plain), QFontMetrics(bold), dpi})
      .first->second;
}

// The box that holds lines in a font (the first in bold when titled), window
// pixels, of its size only (at the origin).
QSize BoxSize(const QStringList& lines, int pointSize, bool titled) {
  const TOverlayFonts& fonts = OverlayFonts(pointSize);
  int width = 0;
  for (qsizetype i = 0; i < lines.size(); ++i)
    width = std::max(
        width,
        (titled && i == 0 ? fonts.BoldMetrics : fonts.PlainMetrics).horizontalAdvance(lines.at(i)));
  return {width + 2 * OverlayPadding,
          int(lines.size()) * fonts.PlainMetrics.lineSpacing() + 2 * OverlayPadding};
}

void PaintBox(QPainter& painter, const QRect& box, const QStringList& lines, int pointSize,
              bool titled) {
  painter.setPen(OverlayFrame);
  painter.setBrush(OverlayBackground);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  const TOverlayFonts& fonts = OverlayFonts(pointSize);
  int baseline = box.top() + OverlayPadding + fonts.PlainMetrics.ascent();
  painter.setPen(OverlayInk);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // The title's bold font for the first line, the plain one from the next on.
    if (i == 0 || (titled && i == 1)) painter.setFont(titled && i == 0 ? fonts.Bold : fonts.Plain);
    painter.drawText(box.left() + OverlayPadding, baseline, lines.at(i));
    baseline += fonts.PlainMetrics.lineSpacing();
  }
}

// Keys that only modify others: pressed alone they are no key stroke.
bool ModifierOnly(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

// Repaint requests of the kernel: the changed canvas rectangle is the changed
// window rectangle (the window sits at the screen's origin and is as large).
// Drawing keeps the timer at its fast tick.
void RequestRepaint(const QRect& changed) {
  if (Window.Grundfenster == nullptr) return;
  Window.Grundfenster->update(changed);
  Window.Grundfenster->WakeTimer(false);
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

void StartModule(const QString& executablePath) {
  Window.StepEnabled = true;
  KernGraf::Kernel.SetupProc = KernGraf::DoNothing;
  KernGraf::Kernel.StepProc = KernGraf::DoNothing;
  KernGraf::Kernel.KeyQueue.clear();
  const QString stem = KernGraf::WithoutExtension(executablePath);
  Window.TextFileName = stem + QStringLiteral(".txt");
  Window.PictureFileName = stem + QStringLiteral(".bmp");
  Window.SetupDone = false;
  Window.ClearOnInput = false;
  Window.MouseX = 0;
  Window.MouseY = 0;
  Window.MouseButtons = 0;
  Window.Quitting = false;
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

// The window's default colours, in the order of the platform's table. Several
// look swapped against their names (Cyan 0, 0, 128 is navy, LightCyan 128, 128, 0
// olive, LightRed 0, 128, 128 teal, LightBlue 0, 255, 255 aqua, Brown 128, 0, 0
// maroon), and they are never seen: the program and the runs without a window
// call KernGraf::InitPalette before their first drawing, which replaces all 256
// entries with the kernel's base colours (the diagrams' real colours).
void SetDefaultColors() {
  using namespace KernGraf;
  if (!KernGraf::Kernel.ColorMode) {
    for (int i = 0; i <= 14; ++i) KernGraf::Kernel.Palette[i] = qRgb(0, 0, 0);
    KernGraf::Kernel.Palette[15] = qRgb(255, 255, 255);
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
    if (d.Index >= 0 && d.Index <= 255) KernGraf::Kernel.Palette[d.Index] = d.Colour;
}

bool MainWindowActive() {
  return Window.Grundfenster != nullptr && QApplication::activeModalWidget() == nullptr &&
         QApplication::activeWindow() == Window.Grundfenster;
}

void ShowError(const QString& message) {
  QMessageBox::critical(Window.Grundfenster, KernGraf::Kernel.BaseName, message);
  // Without a window manager nothing gives the focus back after a dialog.
  if (Window.Grundfenster != nullptr) Window.Grundfenster->activateWindow();
}

void SetScaleRounding() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void EndProgram() {
  Window.Quitting = true;
  if (Window.EndAction) Window.EndAction();
}

void RefreshOverlays() {
  if (Window.Grundfenster == nullptr) return;
  if (Window.Grundfenster->HelpOpen &&
      (Window.HelpLines == nullptr || Window.HelpLines().isEmpty()))
    Window.Grundfenster->CloseHelp();
  Window.Grundfenster->UpdateReadout(Window.Grundfenster->PointerInside);
}

void ShowNote(const QString& text) {
  if (Window.Grundfenster != nullptr) Window.Grundfenster->OpenNote(text);
}

int NoteDuration() {
  bool number = false;
  const int wanted = qEnvironmentVariableIntValue("MOONPARALLAX_NOTE_MS", &number);
  return number && wanted >= 1 && wanted <= NoteMilliseconds ? wanted : NoteMilliseconds;
}

bool NoteShown() {
  return Window.Grundfenster != nullptr && !Window.Grundfenster->NoteRect.isEmpty();
}

QString ShownNote() { return NoteShown() ? Window.Grundfenster->NoteText : QString(); }

bool HelpShown() { return Window.Grundfenster != nullptr && Window.Grundfenster->HelpOpen; }

bool ReadoutShown() {
  return Window.Grundfenster != nullptr && !Window.Grundfenster->ReadoutRect.isEmpty();
}

QStringList ShownReadout() {
  return ReadoutShown() ? Window.Grundfenster->ReadoutText : QStringList();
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
  KernGraf::Kernel.CanvasChanged = RequestRepaint;
  const KernGraf::TFontSpec font = KernGraf::CurrentFont();
  KernGraf::SetFont(font.Name, font.Size, font.Style);
  setWindowTitle(KernGraf::Kernel.BaseName);
  KernGraf::SetTextCursor(KernGraf::Kernel.CharWidth, KernGraf::Kernel.CharHeight);
  SetDefaultColors();

  NoteTimer = new QTimer(this);
  NoteTimer->setSingleShot(true);
  QObject::connect(NoteTimer, &QTimer::timeout, this, [this] { CloseNote(); });

  Timer = new QTimer(this);
  Timer->setTimerType(Qt::PreciseTimer);
  Timer->setInterval(FastTickMilliseconds);
  QObject::connect(Timer, &QTimer::timeout, this, [this] { OnTimer(); });
  Timer->start();
}

TGrundfenster::~TGrundfenster() {
  if (KernGraf::Kernel.GraphCanvas == &Canvas) {
    KernGraf::Kernel.CanvasChanged = nullptr;
    KernGraf::AttachCanvas(nullptr);
  }
  if (Window.Grundfenster == this) Window.Grundfenster = nullptr;
}

QTimer* TGrundfenster::TickTimer() const { return Timer; }

void TGrundfenster::OnTimer() {
  const QString caption =
      KernGraf::Kernel.StatusText.isEmpty()
          ? KernGraf::Kernel.BaseName
          : KernGraf::Kernel.BaseName + QStringLiteral(": ") + KernGraf::Kernel.StatusText;
  if (caption != windowTitle()) setWindowTitle(caption);
  if (Window.StepEnabled && !Window.Quitting) {
    // An error escaping the step routine ends this tick only: it is shown, and
    // the next tick runs normally (an exception leaving a slot would abort).
    const qsizetype queued = KernGraf::Kernel.KeyQueue.size();
    QString failure;
    ++TickDepth;
    try {
      KernGraf::Kernel.StepProc();
    } catch (...) {
      failure = KernGraf::FailureMessage(std::current_exception());
    }
    // A shorter queue means the step routine read a key (keys that arrived
    // meanwhile have woken the timer themselves).
    if (KernGraf::Kernel.KeyQueue.size() < queued || !failure.isEmpty()) Activity = true;
    if (!failure.isEmpty() && !Window.Quitting) ShowError(failure);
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
  PaintOverlays(painter, damaged);
}

void TGrundfenster::PaintOverlays(QPainter& painter, const QRect& damaged) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  if (!ReadoutRect.isEmpty() && damaged.intersects(ReadoutRect))
    PaintBox(painter, ReadoutRect, ReadoutText, OverlayPointSizeFor(ReadoutPointSize), false);
  if (!NoteRect.isEmpty() && damaged.intersects(NoteRect))
    PaintBox(painter, NoteRect, QStringList{NoteText}, OverlayPointSizeFor(ReadoutPointSize),
             false);
  if (HelpOpen && damaged.intersects(HelpRect))
    PaintBox(painter, HelpRect, HelpText, HelpPointSize, true);
}

void TGrundfenster::OpenNote(const QString& text) {
  CloseNote();
  if (text.isEmpty()) return;
  const QSize size = BoxSize(QStringList{text}, OverlayPointSizeFor(ReadoutPointSize), false);
  NoteText = text;
  NoteRect = QRect(QPoint(std::max(0, (width() - size.width()) / 2), OverlayPadding), size);
  update(NoteRect);
  NoteTimer->start(NoteDuration());
}

void TGrundfenster::CloseNote() {
  NoteTimer->stop();
  if (NoteRect.isEmpty()) return;
  update(NoteRect);
  NoteRect = QRect();
  NoteText.clear();
}

int OverlayPointSizeFor(int pointSize) {
  if (!Window.ProjectorOverlays) return pointSize;
  // As the diagrams' projector font: 1.5 times on 1280 x 720 and more.
  const double ratio =
      std::min(KernGraf::Kernel.ScreenWidth / 1280.0, KernGraf::Kernel.ScreenHeight / 720.0);
  const double factor = std::clamp(1.5 * ratio, 1.0, 1.5);
  return std::max(pointSize, static_cast<int>(std::lround(pointSize * factor)));
}

bool TGrundfenster::OpenHelp() {
  if (Window.HelpLines == nullptr) return false;
  const QStringList lines = Window.HelpLines();
  if (lines.isEmpty()) return false;
  HelpText = lines;
  // The usual size, or on a small screen the largest smaller one that fits it.
  HelpPointSize = OverlayPointSizeFor(OverlayPointSize);
  QSize size = BoxSize(lines, HelpPointSize, true);
  while (HelpPointSize > MinOverlayPointSize &&
         (size.width() > width() || size.height() > height()))
    size = BoxSize(lines, --HelpPointSize, true);
  HelpRect = QRect(QPoint(std::max(0, (width() - size.width()) / 2),
                          std::max(0, (height() - size.height()) / 2)),
                   size);
  HelpOpen = true;
  UpdateReadout(false);
  update(HelpRect);
  return true;
}

void TGrundfenster::CloseHelp() {
  if (!HelpOpen) return;
  HelpOpen = false;
  update(HelpRect);
  HelpRect = QRect();
  UpdateReadout(PointerInside);
}

void TGrundfenster::UpdateReadout(bool pointerInside) {
  QStringList lines;
  if (pointerInside && !HelpOpen && Window.ReadoutLines != nullptr)
    lines = Window.ReadoutLines(Window.MouseX, Window.MouseY);
  QRect box;
  if (!lines.isEmpty()) {
    const QSize size = BoxSize(lines, OverlayPointSizeFor(ReadoutPointSize), false);
    // Right of and below the pointer, or on the other side where the screen ends.
    int left = Window.MouseX + ReadoutOffset, top = Window.MouseY + ReadoutOffset;
    if (left + size.width() > width()) left = Window.MouseX - ReadoutOffset - size.width();
    if (top + size.height() > height()) top = Window.MouseY - ReadoutOffset - size.height();
    box = QRect(QPoint(std::max(0, left), std::max(0, top)), size);
  }
  if (box == ReadoutRect && lines == ReadoutText) return;
  if (!ReadoutRect.isEmpty()) update(ReadoutRect);
  ReadoutRect = box;
  ReadoutText = lines;
  if (!box.isEmpty()) update(box);
}

void TGrundfenster::keyPressEvent(QKeyEvent* event) {
  event->accept();
  // The note goes at the next key stroke, which still counts.
  if (!ModifierOnly(event->key()) && !event->isAutoRepeat()) CloseNote();
  if (HelpOpen) {
    // The key that closes the help does nothing else.
    if (!ModifierOnly(event->key()) && !event->isAutoRepeat()) CloseHelp();
    return;
  }
  const Qt::KeyboardModifiers set = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                          Qt::AltModifier | Qt::MetaModifier);
  if (event->key() == Qt::Key_F1 && set == Qt::NoModifier && OpenHelp()) return;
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
  if (Window.ClearOnInput) {
    KernGraf::ClearDevice();
    Window.ClearOnInput = false;
  }
}

void TGrundfenster::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Window.MouseX = at.x();
  Window.MouseY = at.y();
  Window.MouseButtons = ButtonState(event->buttons());
  PointerInside = true;
  UpdateReadout(true);
}

void TGrundfenster::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (HelpOpen) {
    SwallowRelease = true;
    CloseHelp();
  }
}

void TGrundfenster::leaveEvent(QEvent* event) {
  PointerInside = false;
  UpdateReadout(false);
  QWidget::leaveEvent(event);
}

void TGrundfenster::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Window.MouseX = at.x();
  Window.MouseY = at.y();
  Window.MouseButtons = ButtonState(event->buttons());
  if (SwallowRelease) {
    // The release of the click that closed the help.
    SwallowRelease = event->buttons() != Qt::NoButton;
    return;
  }
  if (Window.ClearOnInput) {
    KernGraf::ClearDevice();
    Window.ClearOnInput = false;
  }
}

}  // namespace FensterGraf
