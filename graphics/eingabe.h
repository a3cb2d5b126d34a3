// Eingabe: the modal text input dialog EingabeDialog and the value prompts
// AskReal and AskInt built on it (through KernGraf::InputString).
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Eingabe {

class TEingabeDialog : public QDialog {
 public:
  explicit TEingabeDialog(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLineEdit* Edit = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* EscBtn = nullptr;

  void Naechster();    // activation: focus to Edit, all its text selected
  void EscBtnClick();  // ends the program at once (normal termination)

 protected:
  void showEvent(QShowEvent* event) override;  // Naechster on showing
  void changeEvent(QEvent* event) override;    // Naechster on every activation
  void reject() override;                      // Esc and closing the dialog act like EscBtn
};

// Width allowed per character of the edit field's text, in pixels.
inline constexpr int PixelsPerChar = 15;

// Created once after the main window and reused for every prompt.
extern TEingabeDialog* EingabeDialog;

// Asks until the text converts to a real; commas are taken as points (in a copy:
// text keeps what the user typed). Each failed attempt writes one error mark (the
// character 7 as text at the text cursor) and asks again with the rejected text.
// Returns without a value (text and value unchanged) when the program is ending
// (FensterGraf::Quitting, e.g. after the cancel button) or when called while the
// dialog is already open for another prompt.
void AskReal(const QString& prompt, QString& text, long double& value);

// The same for a 32-bit integer (decimal or hexadecimal), without the comma step.
void AskInt(const QString& prompt, QString& text, int32_t& value);

}  // namespace Eingabe
