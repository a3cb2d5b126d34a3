// Eingabe: the modal input dialog and the value prompts (the kernel's
// InputString, in kerngraf_input.cpp, sizes, centres and shows the dialog).
#include "eingabe.h"

#include "fenstergraf.h"
#include "kerngraf.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

namespace Eingabe {

TEingabeDialog* EingabeDialog = nullptr;

namespace {

// The dialog's fonts: a sans family that is installed here, bold, at fixed pixel
// sizes (11 px for the dialog and its controls, 15 px for the prompt line).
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
  setFont(DialogFont(11));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  resize(336, 167);

  Label1 = new QLabel(QStringLiteral("String-Eingabe"), this);
  Label1->setGeometry(0, 24, 104, 16);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(DialogFont(15));

  // Shown only while a refused text is asked again; dark red on white.
  Reason = new QLabel(this);
  Reason->setAlignment(Qt::AlignCenter);
  QPalette reasonPalette = Reason->palette();
  reasonPalette.setColor(QPalette::WindowText, QColor(176, 0, 0));
  Reason->setPalette(reasonPalette);
  Reason->hide();

  Edit = new QLineEdit(QStringLiteral("Eingabestring"), this);
  Edit->setGeometry(108, 65, 121, 21);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setGeometry(56, 108, 81, 29);
  OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  OKBtn->setIconSize(QSize(18, 18));
  OKBtn->setDefault(true);

  EscBtn = new QPushButton(QCoreApplication::translate("Eingabe", "Abbruch"), this);
  EscBtn->setGeometry(208, 108, 89, 29);
  EscBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  EscBtn->setIconSize(QSize(16, 16));
  EscBtn->setToolTip(QCoreApplication::translate("Eingabe", "Abbruch des Programmes"));
  EscBtn->setAutoDefault(false);

  setTabOrder(Edit, OKBtn);
  setTabOrder(OKBtn, EscBtn);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(EscBtn, &QPushButton::clicked, this, [this] { EscBtnClick(); });
}

TEingabeDialog::~TEingabeDialog() {
  if (EingabeDialog == this) EingabeDialog = nullptr;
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

void TEingabeDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Naechster();
}

void TEingabeDialog::reject() { EscBtnClick(); }

// A prompt asked while the dialog is already open (a re-entered caller) cannot
// be shown; asking again and again would never end.
bool DialogOpen() { return EingabeDialog != nullptr && EingabeDialog->isVisible(); }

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

void WriteErrorMark() { KernGraf::WriteText(QString(QChar(7))); }  // drawn as text

}  // namespace

namespace {

// The prompt loop of AskReal and AskInt: asks until convert (the text without its
// trailing blanks; gives the error position, 0 when it converted) takes the text,
// a refusal leaving an error mark and refusal() as the reason.
template <typename TConvert>
void AskUntilConverted(const QString& prompt, QString& text, const QString& reason,
                       QString (*refusal)(), TConvert convert) {
  if (DialogOpen()) return;
  QString why = reason;
  if (!why.isEmpty()) WriteErrorMark();
  for (;;) {
    KernGraf::InputString(prompt, text, why);
    if (FensterGraf::Quitting) return;
    if (convert(WithoutTrailingBlanks(text)) == 0) return;
    WriteErrorMark();
    why = refusal();
  }
}

}  // namespace

void AskReal(const QString& prompt, QString& text, long double& value, const QString& reason) {
  AskUntilConverted(prompt, text, reason, NotARealReason, [&value](QString copy) {
    // The decimal comma is accepted; text keeps what the user typed.
    copy.replace(u',', u'.');
    int32_t errorPos = 0;
    KernGraf::TextToReal(copy, value, errorPos);
    return errorPos;
  });
}

void AskInt(const QString& prompt, QString& text, int32_t& value, const QString& reason) {
  AskUntilConverted(prompt, text, reason, NotAnIntegerReason, [&value](const QString& copy) {
    int32_t errorPos = 0;
    KernGraf::TextToInt(copy, value, errorPos);
    return errorPos;
  });
}

}  // namespace Eingabe
