// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Eingabe: the modal text input dialog EingabeDialog, InputString, which shows it
// for a prompt and a text, and the value prompts AskReal and AskInt built on it.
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
  // A dialog that goes (with the main window, its parent) is no longer EingabeDialog.
  ~TEingabeDialog() override;

  QLabel* Label1 = nullptr;
  QLabel* Reason = nullptr;  // why the last text was refused; hidden while there is none
  QLineEdit* Edit = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* EscBtn = nullptr;

  void Naechster();    // activation: focus to Edit, all its text selected
  void EscBtnClick();  // ends the program at once (normal termination)

  // Fonts, height and the controls' places and sizes for the given factor of the
  // prompts' look (PromptScale): the sizes below at 1, each times the factor
  // (rounded) above it. The edit field starts again from its first width when
  // the factor changes; at the same factor nothing is touched.
  void ApplyScale(double scale);
  double Scale = 1.0;  // the factor the dialog is laid out for

 protected:
  void showEvent(QShowEvent* event) override;  // Naechster on showing
  void changeEvent(QEvent* event) override;    // Naechster on every activation
  void reject() override;                      // Esc and closing the dialog act like EscBtn
  bool eventFilter(QObject* watched, QEvent* event) override;  // "o" in Edit: OrtKeyAction
};

// Width allowed per character of the edit field's text, in pixels (at the
// screen's look; times PromptScale for a projector).
inline constexpr int PixelsPerChar = 15;

// The factor of the prompts' text and sizes (the input dialog's and the site
// dialog's): 1 without FensterGraf::Window.ProjectorOverlays; with it as the overlays'
// and the diagrams' texts grow, 1.5 on a canvas of 1280 x 720 and more, in
// proportion to the narrower of the two ratios below, never below 1.
double PromptScale();
// A size (pixels or points) of the prompts at that factor: size itself at 1,
// else size x factor rounded, never below size.
int PromptSize(int size, double scale);

// The prompts' state: one record (Prompts), on the GUI thread.
struct TPrompts {
  // Created once after the main window and reused for every prompt.
  TEingabeDialog* EingabeDialog = nullptr;
  // Run when "o" (without Ctrl or Alt) is typed into the edit field while a prompt
  // is open, instead of typing it (no value the prompts take holds an "o"); the
  // prompt stays open with its text. Null: "o" is typed as any letter. Set by the
  // program entry.
  void (*OrtKeyAction)() = nullptr;
};
extern TPrompts Prompts;

// True while the dialog is open for a prompt (a prompt asked then returns at once).
bool DialogOpen();

// Position and height of the reason line, between the prompt line and the edit
// field, in pixels of the dialog's client area (at the screen's look).
inline constexpr int ReasonTop = 44;
inline constexpr int ReasonHeight = 16;

// The modal input dialog: shows prompt and text, returns the edited text. A
// non-empty reason (why the text was refused) is shown in a line of its own
// between the prompt and the edit field, and the dialog widens to hold it; without
// one the dialog is laid out for prompt and text alone. Its text and sizes follow
// PromptScale (taken at each prompt). The dialog is centred on
// the main window's client area (on the screen without a main window); its
// caption follows KernGraf::Kernel.Language, its hint KernGraf::DialogHint. Returns with
// text unchanged when the program is ending (FensterGraf::Window.Quitting) or when the
// dialog is already open for an outer prompt. Makes the dialog if there is none
// yet (a child of the main window).
void InputString(const QString& prompt, QString& text, const QString& reason = QString());

// The rows of the canvas that the input dialog covers when InputString centres
// it (its outer height, with the frame where the window system has already told
// it; in canvas pixels, which may be device pixels), top <= bottom. Makes the
// dialog if there is none yet.
void DialogRows(int32_t& top, int32_t& bottom);

// Sentences shown when a text does not convert, in the language of the texts
// ("Bitte eine Zahl eingeben.", "Bitte eine ganze Zahl eingeben.").
QString NotARealReason();
QString NotAnIntegerReason();

// Asks until the text converts to a real; commas are taken as points and blanks
// and tabs after the number are ignored (in a copy: text keeps what the user
// typed). Each failed attempt writes one error mark (the character 7 as text at
// the text cursor) and asks again with the rejected text and the reason in the
// dialog. A non-empty reason (why the caller refused the value the text gave
// before) is shown at the first asking and, like any refusal, leaves one mark.
// Returns without a value (text and value unchanged) when the program is ending
// (FensterGraf::Window.Quitting, e.g. after the cancel button) or when called while the
// dialog is already open for another prompt.
// refuseText, when given, is asked first about each text typed (without its
// blanks at the end): a non-empty answer refuses the text with that reason before
// it is converted (a form the caller does not take, though it may convert).
void AskReal(const QString& prompt, QString& text, long double& value,
             const QString& reason = QString(), QString (*refuseText)(const QString&) = nullptr);

// The same for a 32-bit integer (decimal or hexadecimal), without the comma step.
void AskInt(const QString& prompt, QString& text, int32_t& value,
            const QString& reason = QString());

}  // namespace Eingabe
