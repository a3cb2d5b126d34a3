// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// OrtDialog: the site dialog (see ortdialog.h).
#include "ortdialog.h"

#include "eingabe.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace OrtDialog {

namespace {

// The parts of the dialog that the routines below fill and read.
struct TParts {
  QLineEdit* Longitude = nullptr;
  QLineEdit* Zone = nullptr;
  QListWidget* Zones = nullptr;
  QLabel* Reason = nullptr;
};

// Up and Down in the zone field move the list's current entry, so that a zone is
// picked without leaving the field (Enter then takes it).
class TZoneKeys : public QObject {
 public:
  TZoneKeys(QListWidget* list, QObject* parent) : QObject(parent), List(list) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return QObject::eventFilter(watched, event);
    if (List->count() == 0) return true;
    const int row = List->currentRow() + (key == Qt::Key_Down ? 1 : -1);
    List->setCurrentRow(std::clamp(row, 0, List->count() - 1));
    return true;
  }

 private:
  QListWidget* List;
};

// Fills the list with the names that hold the zone field's text; the entry equal
// to it (or the only one) is current.
void FillList(const TParts& parts, const QStringList& names) {
  const QString typed = parts.Zone->text().trimmed();
  parts.Zones->clear();
  const QStringList matching = MatchingZones(names, typed);
  parts.Zones->addItems(matching);
  const qsizetype exact = matching.indexOf(typed);
  if (exact >= 0)
    parts.Zones->setCurrentRow(static_cast<int>(exact));
  else if (matching.size() == 1)
    parts.Zones->setCurrentRow(0);
  else
    parts.Zones->setCurrentRow(-1);
}

// For a projector the dialog's text (and with it the layout) grows as the input
// dialog's does (Eingabe::PromptScale); on the screen it keeps the application's font.
void ScaleFont(QDialog& dialog, double scale) {
  if (scale == 1.0) return;
  QFont font = dialog.font();
  if (font.pixelSize() > 0)
    font.setPixelSize(Eingabe::PromptSize(font.pixelSize(), scale));
  else
    font.setPointSizeF(std::max(font.pointSizeF(), font.pointSizeF() * scale));
  dialog.setFont(font);
}

// The dialog's widgets in their layout; parts receives the fields.
void BuildDialog(QDialog& dialog, TParts& parts, const TSiteTexts& texts) {
  const double scale = Eingabe::PromptScale();
  ScaleFont(dialog, scale);
  dialog.setObjectName(QString::fromLatin1(DialogName));
  dialog.setWindowTitle(QCoreApplication::translate("OrtDialog", "Ort des Beobachters"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  parts.Longitude = new QLineEdit(texts.Longitude, &dialog);
  parts.Longitude->setObjectName(QString::fromLatin1(LongitudeName));
  form->addRow(
      QCoreApplication::translate("OrtDialog", "Geographische Länge in Grad (Ost positiv):"),
      parts.Longitude);
  parts.Zone = new QLineEdit(texts.Zone, &dialog);
  parts.Zone->setObjectName(QString::fromLatin1(ZoneName));
  form->addRow(QCoreApplication::translate("OrtDialog", "Zeitzone (Teil des Namens tippen):"),
               parts.Zone);
  layout->addLayout(form);
  parts.Zones = new QListWidget(&dialog);
  parts.Zones->setObjectName(QString::fromLatin1(ZoneListName));
  parts.Zones->setMinimumHeight(Eingabe::PromptSize(160, scale));
  layout->addWidget(parts.Zones);
  parts.Reason = new QLabel(&dialog);
  parts.Reason->setObjectName(QString::fromLatin1(ReasonName));
  parts.Reason->setWordWrap(true);
  QPalette reasonPalette = parts.Reason->palette();
  reasonPalette.setColor(QPalette::WindowText, QColor(176, 0, 0));
  parts.Reason->setPalette(reasonPalette);
  parts.Reason->hide();
  layout->addWidget(parts.Reason);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setObjectName(QString::fromLatin1(OkName));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QCoreApplication::translate("OrtDialog", "Abbrechen"), &dialog);
  cancel->setObjectName(QString::fromLatin1(CancelName));
  cancel->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
}

// The texts the dialog holds now: the zone the list's current entry, or as typed.
TSiteTexts TextsOf(const TParts& parts) {
  const QListWidgetItem* current = parts.Zones->currentItem();
  return {parts.Longitude->text().trimmed(),
          current != nullptr ? current->text() : parts.Zone->text().trimmed()};
}

}  // namespace

QStringList MatchingZones(const QStringList& names, const QString& part) {
  QStringList matching;
  for (const QString& name : names)
    if (name.contains(part, Qt::CaseInsensitive)) matching += name;
  return matching;
}

bool AskSite(TSiteTexts& texts, const QStringList& names,
             QString (*refusal)(const TSiteTexts& texts)) {
  const QPointer<QWidget> before = QApplication::activeWindow();
  QDialog dialog(before);
  dialog.setModal(true);
  TParts parts;
  BuildDialog(dialog, parts, texts);
  FillList(parts, names);
  QObject::connect(parts.Zone, &QLineEdit::textEdited, &dialog,
                   [&parts, &names] { FillList(parts, names); });
  // Typing at once narrows the zones: the zone field has the focus, its text
  // selected, so the first letter typed replaces it.
  parts.Zone->installEventFilter(new TZoneKeys(parts.Zones, &dialog));
  parts.Zone->setFocus(Qt::OtherFocusReason);
  parts.Zone->selectAll();
  bool taken = false;
  while (dialog.exec() == QDialog::Accepted) {
    const TSiteTexts chosen = TextsOf(parts);
    const QString reason = refusal != nullptr ? refusal(chosen) : QString();
    if (reason.isEmpty()) {
      texts = chosen;
      taken = true;
      break;
    }
    parts.Reason->setText(reason);
    parts.Reason->show();
  }
  // Without a window manager nothing gives the focus back.
  if (before != nullptr) before->activateWindow();
  return taken;
}

}  // namespace OrtDialog
