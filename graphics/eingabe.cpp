// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Eingabe: the modal input dialog, InputString, which sizes, centres and shows it
// for a prompt and a text, and the value prompts built on InputString.
#include "eingabe.h"

#include "fenstergraf.h"
#include "kerngraf.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Eingabe {

TPrompts Prompts;

double PromptScale() {
  if (!FensterGraf::Window.ProjectorOverlays) return 1.0;
  // As the overlays' and the diagrams' projector texts: 1.5 times on 1280 x 720
  // and more.
  const double ratio =
      std::min(KernGraf::Kernel.ScreenWidth / 1280.0, KernGraf::Kernel.ScreenHeight / 720.0);
  return std::clamp(1.5 * ratio, 1.0, 1.5);
}

int PromptSize(int size, double scale) {
  if (scale == 1.0) return size;
  return std::max(size, static_cast<int>(std::lround(size * scale)));
}

namespace {

// The dialog's fonts: a sans family that is installed here, bold, at a fixed pixel
// size.
QFont DialogFont(int pixelSize) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(true);
  return font;
}

}  // namespace

TEingabeDialog::TEingabeDialog(QWidget* parent) : QDialog(parent) {
  // Dialog border without border icons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setWindowTitle(QStringLiteral("Eingabe"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  Label1 = new QLabel(QStringLiteral("String-Eingabe"), this);
  Label1->setAlignment(Qt::AlignCenter);

  // Shown only while a refused text is asked again; dark red on white.
  Reason = new QLabel(this);
  Reason->setAlignment(Qt::AlignCenter);
  QPalette reasonPalette = Reason->palette();
  reasonPalette.setColor(QPalette::WindowText, QColor(176, 0, 0));
  Reason->setPalette(reasonPalette);
  Reason->hide();

  Edit = new QLineEdit(QStringLiteral("Eingabestring"), this);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  OKBtn->setDefault(true);

  EscBtn = new QPushButton(QCoreApplication::translate("Eingabe", "Abbruch"), this);
  EscBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  EscBtn->setToolTip(QCoreApplication::translate("Eingabe", "Abbruch des Programmes"));
  EscBtn->setAutoDefault(false);

  Scale = 0.0;  // nothing laid out yet
  ApplyScale(1.0);

  setTabOrder(Edit, OKBtn);
  setTabOrder(OKBtn, EscBtn);

  Edit->installEventFilter(this);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(EscBtn, &QPushButton::clicked, this, [this] { EscBtnClick(); });
}

void TEingabeDialog::ApplyScale(double scale) {
  if (scale == Scale) return;
  Scale = scale;
  const auto at = [scale](int size) { return PromptSize(size, scale); };
  // 11 px for the dialog and its controls, 15 px for the prompt line.
  setFont(DialogFont(at(11)));
  Label1->setFont(DialogFont(at(15)));
  resize(at(336), at(167));
  Label1->setGeometry(0, at(24), at(104), at(16));
  Edit->setGeometry(at(108), at(65), at(121), at(21));
  OKBtn->setGeometry(at(56), at(108), at(81), at(29));
  OKBtn->setIconSize(QSize(at(18), at(18)));
  EscBtn->setGeometry(at(208), at(108), at(89), at(29));
  EscBtn->setIconSize(QSize(at(16), at(16)));
}

TEingabeDialog::~TEingabeDialog() {
  if (Prompts.EingabeDialog == this) Prompts.EingabeDialog = nullptr;
}

void TEingabeDialog::Naechster() {
  Edit->setFocus(Qt::OtherFocusReason);
  Edit->selectAll();
}

void TEingabeDialog::EscBtnClick() {
  FensterGraf::EndProgram();
  // Leave the modal loop too: the prompt sees Quitting and stops asking, also
  // when the end action does not leave the event loops itself.
  QDialog::reject();
}

void TEingabeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Naechster();
}

bool TEingabeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit && event->type() == QEvent::KeyPress && Prompts.OrtKeyAction != nullptr) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() == QStringLiteral("o") &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      Prompts.OrtKeyAction();
      // The prompt is the active window again, its text as it was.
      activateWindow();
      Naechster();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TEingabeDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Naechster();
}

void TEingabeDialog::reject() { EscBtnClick(); }

// A prompt asked while the dialog is already open (a re-entered caller) cannot
// be shown; asking again and again would never end.
bool DialogOpen() { return Prompts.EingabeDialog != nullptr && Prompts.EingabeDialog->isVisible(); }

namespace {

// The dialog, laid out for the look in force.
TEingabeDialog& Dialog() {
  if (Prompts.EingabeDialog == nullptr)
    Prompts.EingabeDialog = new TEingabeDialog(FensterGraf::Window.Grundfenster);
  Prompts.EingabeDialog->ApplyScale(PromptScale());
  return *Prompts.EingabeDialog;
}

}  // namespace

void DialogRows(int32_t& top, int32_t& bottom) {
  TEingabeDialog& dialog = Dialog();
  static_cast<void>(dialog.winId());
  const int dialogHeight = dialog.frameGeometry().height();
  const int64_t canvasHeight = static_cast<int64_t>(KernGraf::GetMaxY()) + 1;
  // The dialog is centred on the main window's client area, which the canvas
  // fills (at device resolution on a high-density screen).
  int64_t clientHeight = canvasHeight;
  if (FensterGraf::Window.Grundfenster != nullptr && FensterGraf::Window.Grundfenster->height() > 0)
    clientHeight = FensterGraf::Window.Grundfenster->height();
  const int64_t logicalTop = (clientHeight - dialogHeight) / 2;
  top = static_cast<int32_t>(logicalTop * canvasHeight / clientHeight);
  bottom = static_cast<int32_t>((logicalTop + dialogHeight) * canvasHeight / clientHeight) - 1;
  if (bottom < top) bottom = top;
}

void InputString(const QString& prompt, QString& text, const QString& reason) {
  if (FensterGraf::Window.Quitting) return;
  // The dialog is already open for an outer prompt: leave it and text alone.
  if (DialogOpen()) return;
  TEingabeDialog& dialog = Dialog();

  // Hints of the dialog itself only when there is one to show.
  dialog.setToolTip(KernGraf::Kernel.DialogHint);

  // Widths are outer widths (with the window frame, where there is one; the
  // platform window must exist for the frame to be known); divisions truncate.
  static_cast<void>(dialog.winId());
  const int frameWidth = dialog.frameGeometry().width() - dialog.width();
  // The sizes of the screen's look, times the dialog's factor for a projector.
  const int margin = PromptSize(70, dialog.Scale);
  int dialogWidth = PromptSize(344, dialog.Scale);
  const int pw = QFontMetrics(dialog.Label1->font()).horizontalAdvance(prompt);
  const int ew = PromptSize(PixelsPerChar, dialog.Scale) * static_cast<int>(text.size());
  if (dialogWidth - margin < pw) dialogWidth = pw + margin;

  // Provisional edit width, from the width the last prompt left.
  int editWidth = dialog.Edit->width();
  if (ew + margin > editWidth)
    editWidth = ew + margin;
  else if (3 * ew < editWidth)
    editWidth = 3 * ew;
  dialog.Edit->resize(editWidth, dialog.Edit->height());
  if (editWidth + margin > dialogWidth) dialogWidth = editWidth + margin;

  // The reason of a refusal, centred in a line of its own; the dialog widens for
  // it as for the prompt. The edit width carried to the next prompt is not touched.
  if (reason.isEmpty()) {
    dialog.Reason->hide();
    dialog.Reason->clear();
  } else {
    const int rw = QFontMetrics(dialog.Reason->font()).horizontalAdvance(reason);
    if (dialogWidth - margin < rw) dialogWidth = rw + margin;
    dialog.Reason->setText(reason);
    dialog.Reason->setGeometry((dialogWidth - rw) / 2, PromptSize(ReasonTop, dialog.Scale), rw,
                               PromptSize(ReasonHeight, dialog.Scale));
    dialog.Reason->show();
  }

  // Three equal gaps around the two buttons.
  const int okLeft = (dialogWidth - dialog.OKBtn->width() - dialog.EscBtn->width()) / 3;
  dialog.OKBtn->move(okLeft, dialog.OKBtn->y());
  dialog.EscBtn->move(2 * okLeft + dialog.OKBtn->width(), dialog.EscBtn->y());

  const int minEditWidth = PromptSize(150, dialog.Scale);
  editWidth = ew < minEditWidth ? minEditWidth : ew;
  dialog.Edit->setGeometry((dialogWidth - editWidth) / 2, dialog.Edit->y(), editWidth,
                           dialog.Edit->height());

  dialog.Edit->clear();
  dialog.Edit->setText(text);
  dialog.Label1->setText(prompt);
  dialog.Label1->setGeometry((dialogWidth - pw) / 2, dialog.Label1->y(), pw,
                             dialog.Label1->height());
  dialog.Edit->setText(text);

  // Centred on the main window's client area (on the screen without one); the
  // height is the look's (ApplyScale), never changed by a prompt.
  dialog.resize(dialogWidth - frameWidth, dialog.height());
  const int dialogHeight = dialog.frameGeometry().height();
  QRect client;
  if (FensterGraf::Window.Grundfenster != nullptr) {
    client = QRect(FensterGraf::Window.Grundfenster->mapToGlobal(QPoint(0, 0)),
                   FensterGraf::Window.Grundfenster->size());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    client = screen->geometry();
  }
  dialog.move(client.x() + (client.width() - dialogWidth) / 2,
              client.y() + (client.height() - dialogHeight) / 2);

  dialog.setWindowTitle(KernGraf::Kernel.Language == 1 ? QStringLiteral("Eingabe")
                                                       : QStringLiteral("Input"));

  dialog.exec();
  // Without a window manager nothing gives the main window its activation back.
  if (FensterGraf::Window.Grundfenster != nullptr)
    FensterGraf::Window.Grundfenster->activateWindow();
  if (FensterGraf::Window.Quitting) return;
  text = dialog.Edit->text();
}

QString NotARealReason() {
  return QCoreApplication::translate("Eingabe", "Bitte eine Zahl eingeben.");
}
QString NotAnIntegerReason() {
  return QCoreApplication::translate("Eingabe", "Bitte eine ganze Zahl eingeben.");
}

namespace {

// The text to convert: blanks and tabs after the number are ignored, as the
// conversion ignores them before it.
QString WithoutTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  return text.left(end);
}

// The error mark: the character with code 7 of the character sets of the time, a
// small filled bullet in the middle of its cell (in an 8 x 16 cell the rows 2, 4,
// 4, 2 pixels wide), drawn in black on the text background at the text cursor. It
// takes one character cell (CharWidth x CharHeight) and moves the cursor on, as
// WriteText moves it for one character, wrapping to the next line at the edge.
void WriteErrorMark() {
  using namespace KernGraf;
  const int32_t w = KernGraf::Kernel.CharWidth;
  const int32_t h = KernGraf::Kernel.CharHeight;
  if (GetMaxX() < static_cast<int64_t>(KernGraf::Kernel.TextCursorX) + w) {
    KernGraf::Kernel.TextCursorX = KernGraf::Kernel.CharWidth;
    KernGraf::Kernel.TextCursorY += KernGraf::Kernel.CharHeight;
  }
  // The cell of a character WriteText would draw there (its point is the text
  // cursor one line down, taken with the justification in force).
  int32_t left = KernGraf::Kernel.TextCursorX;
  int32_t top = KernGraf::Kernel.TextCursorY + h;
  if (KernGraf::Kernel.HorizJustify == 1) left -= w / 2;
  if (KernGraf::Kernel.HorizJustify == 2) left -= w;
  if (KernGraf::Kernel.VertJustify == 0) top -= h;
  if (KernGraf::Kernel.VertJustify == 1) top -= h / 2;
  if (KernGraf::Kernel.BkColor >= 0) PutBlock(left, top, w, h, KernGraf::Kernel.BkColor);
  // A disc of half the cell's width across, its centre on the pixel corner at the
  // middle of the cell; a pixel belongs to it when its centre lies within.
  const long double radius = std::max(1.5L, w / 4.0L);
  const long double cx = left + w / 2.0L;
  const long double cy = top + h / 2;
  for (int32_t row = top; row < top + h; ++row) {
    const long double dy = row + 0.5L - cy;
    const long double reach = radius * radius - dy * dy;
    if (reach < 0.0L) continue;
    const long double half = std::sqrt(reach);
    // Columns whose centres lie within cx - half .. cx + half.
    const auto first = static_cast<int32_t>(std::ceil(cx - half - 0.5L));
    const auto last = static_cast<int32_t>(std::floor(cx + half - 0.5L));
    if (last >= first) PutBlock(first, row, last - first + 1, 1, Black);
  }
  KernGraf::Kernel.TextCursorX += w;
}

}  // namespace

namespace {

// The prompt loop of AskReal and AskInt: asks until convert (the text without its
// trailing blanks; gives the error position, 0 when it converted) takes the text,
// a refusal leaving an error mark and refusal() as the reason.
// refuseText, when given, may refuse a text with its own reason before it is
// converted.
template <typename TConvert>
void AskUntilConverted(const QString& prompt, QString& text, const QString& reason,
                       QString (*refusal)(), TConvert convert,
                       QString (*refuseText)(const QString&) = nullptr) {
  if (DialogOpen()) return;
  QString why = reason;
  if (!why.isEmpty()) WriteErrorMark();
  for (;;) {
    InputString(prompt, text, why);
    if (FensterGraf::Window.Quitting) return;
    const QString typed = WithoutTrailingBlanks(text);
    why = refuseText != nullptr ? refuseText(typed) : QString();
    if (why.isEmpty()) {
      if (convert(typed) == 0) return;
      why = refusal();
    }
    WriteErrorMark();
  }
}

}  // namespace

void AskReal(const QString& prompt, QString& text, long double& value, const QString& reason,
             QString (*refuseText)(const QString&)) {
  AskUntilConverted(
      prompt, text, reason, NotARealReason,
      [&value](QString copy) {
        // The decimal comma is accepted; text keeps what the user typed.
        copy.replace(u',', u'.');
        int32_t errorPos = 0;
        KernGraf::TextToReal(copy, value, errorPos);
        return errorPos;
      },
      refuseText);
}

void AskInt(const QString& prompt, QString& text, int32_t& value, const QString& reason) {
  AskUntilConverted(prompt, text, reason, NotAnIntegerReason, [&value](const QString& copy) {
    int32_t errorPos = 0;
    KernGraf::TextToInt(copy, value, errorPos);
    return errorPos;
  });
}

}  // namespace Eingabe
