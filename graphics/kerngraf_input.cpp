// KernGraf: the input operation, the one kernel routine that uses a widget of
// its own: it sizes and centres the modal dialog of Eingabe for a prompt and a
// text, shows it and gives back the edited text.
#include "kerngraf.h"

#include "eingabe.h"
#include "fenstergraf.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>

namespace KernGraf {

namespace {

Eingabe::TEingabeDialog& Dialog() {
  using Eingabe::EingabeDialog;
  if (EingabeDialog == nullptr)
    EingabeDialog = new Eingabe::TEingabeDialog(FensterGraf::Grundfenster);
  return *EingabeDialog;
}

}  // namespace

void DialogRows(int32_t& top, int32_t& bottom) {
  Eingabe::TEingabeDialog& dialog = Dialog();
  static_cast<void>(dialog.winId());
  const int dialogHeight = dialog.frameGeometry().height();
  const int64_t canvasHeight = static_cast<int64_t>(GetMaxY()) + 1;
  // The dialog is centred on the main window's client area, which the canvas
  // fills (at device resolution on a high-density screen).
  int64_t clientHeight = canvasHeight;
  if (FensterGraf::Grundfenster != nullptr && FensterGraf::Grundfenster->height() > 0)
    clientHeight = FensterGraf::Grundfenster->height();
  const int64_t logicalTop = (clientHeight - dialogHeight) / 2;
  top = static_cast<int32_t>(logicalTop * canvasHeight / clientHeight);
  bottom = static_cast<int32_t>((logicalTop + dialogHeight) * canvasHeight / clientHeight) - 1;
  if (bottom < top) bottom = top;
}

void InputString(const QString& prompt, QString& text, const QString& reason) {
  if (FensterGraf::Quitting) return;
  // The dialog is already open for an outer prompt: leave it and text alone.
  if (Eingabe::DialogOpen()) return;
  Eingabe::TEingabeDialog& dialog = Dialog();

  // Hints of the dialog itself only when there is one to show.
  dialog.setToolTip(DialogHint);

  // Widths are outer widths (with the window frame, where there is one; the
  // platform window must exist for the frame to be known); divisions truncate.
  static_cast<void>(dialog.winId());
  const int frameWidth = dialog.frameGeometry().width() - dialog.width();
  int dialogWidth = 344;
  const int pw = QFontMetrics(dialog.Label1->font()).horizontalAdvance(prompt);
  const int ew = Eingabe::PixelsPerChar * static_cast<int>(text.size());
  if (dialogWidth - 70 < pw) dialogWidth = pw + 70;

  // Provisional edit width, from the width the last prompt left.
  int editWidth = dialog.Edit->width();
  if (ew + 70 > editWidth)
    editWidth = ew + 70;
  else if (3 * ew < editWidth)
    editWidth = 3 * ew;
  dialog.Edit->resize(editWidth, dialog.Edit->height());
  if (editWidth + 70 > dialogWidth) dialogWidth = editWidth + 70;

  // The reason of a refusal, centred in a line of its own; the dialog widens for
  // it as for the prompt. The edit width carried to the next prompt is not touched.
  if (reason.isEmpty()) {
    dialog.Reason->hide();
    dialog.Reason->clear();
  } else {
    const int rw = QFontMetrics(dialog.Reason->font()).horizontalAdvance(reason);
    if (dialogWidth - 70 < rw) dialogWidth = rw + 70;
    dialog.Reason->setText(reason);
    dialog.Reason->setGeometry((dialogWidth - rw) / 2, Eingabe::ReasonTop, rw,
                               Eingabe::ReasonHeight);
    dialog.Reason->show();
  }

  // Three equal gaps around the two buttons.
  const int okLeft = (dialogWidth - dialog.OKBtn->width() - dialog.EscBtn->width()) / 3;
  dialog.OKBtn->move(okLeft, dialog.OKBtn->y());
  dialog.EscBtn->move(2 * okLeft + dialog.OKBtn->width(), dialog.EscBtn->y());

  editWidth = ew < 150 ? 150 : ew;
  dialog.Edit->setGeometry((dialogWidth - editWidth) / 2, dialog.Edit->y(), editWidth,
                           dialog.Edit->height());

  dialog.Edit->clear();
  dialog.Edit->setText(text);
  dialog.Label1->setText(prompt);
  dialog.Label1->setGeometry((dialogWidth - pw) / 2, dialog.Label1->y(), pw,
                             dialog.Label1->height());
  dialog.Edit->setText(text);

  // Centred on the main window's client area (on the screen without one); the
  // height is never changed.
  dialog.resize(dialogWidth - frameWidth, dialog.height());
  const int dialogHeight = dialog.frameGeometry().height();
  QRect client;
  if (FensterGraf::Grundfenster != nullptr) {
    client = QRect(FensterGraf::Grundfenster->mapToGlobal(QPoint(0, 0)),
                   FensterGraf::Grundfenster->size());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    client = screen->geometry();
  }
  dialog.move(client.x() + (client.width() - dialogWidth) / 2,
              client.y() + (client.height() - dialogHeight) / 2);

  dialog.setWindowTitle(Language == 1 ? QStringLiteral("Eingabe") : QStringLiteral("Input"));

  dialog.exec();
  // Without a window manager nothing gives the main window its activation back.
  if (FensterGraf::Grundfenster != nullptr) FensterGraf::Grundfenster->activateWindow();
  if (FensterGraf::Quitting) return;
  text = dialog.Edit->text();
}

}  // namespace KernGraf
