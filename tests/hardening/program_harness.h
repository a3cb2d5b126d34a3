// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program running inside a test process on the offscreen platform: its
// real main window, 1 ms timer, key handling, step and setup routines, prompts and
// error messages. A simulated user (TUser) answers the prompts and closes or holds
// the error messages from a timer of its own, which keeps firing inside the
// program's modal loops.
#pragma once

#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "program.h"
#include "programstate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>
#include <vector>

// Texts in failure messages and assertions.
inline std::ostream& operator<<(std::ostream& os, const QString& text) {
  return os << text.toStdString();
}
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text << '"'; }

namespace Harness {

// Ticks of the step routine (through the window's timer or a direct OnTimer), and
// the codes the step routine took from the queue, in order.
inline int StepCalls = 0;
inline std::vector<int32_t> Consumed;

// The step routine as registered, counted and with the codes it reads recorded
// (each tick reads one code unless it ends a pause).
inline void RecordingStep() {
  const qsizetype before = KernGraf::Kernel.KeyQueue.size();
  ++StepCalls;
  Program::StepRoutine();
  if (KernGraf::Kernel.KeyQueue.size() < before) Consumed.push_back(Program::LastKey);
}

// The simulated user.
struct TUser {
  QStringList Answers;   // typed into the prompts in order; none left: cancel
  QStringList Prompts;   // every prompt seen
  QStringList Messages;  // every error message seen
  // When set, an error message stays open and this runs once (from the timer,
  // inside the message's modal loop); CloseMessage() then closes it.
  std::function<void()> OnMessage;
  // When set, runs once at the next prompt seen, before it is answered (from the
  // timer, inside the prompt's modal loop).
  std::function<void()> BeforeAnswer;
  QPointer<QMessageBox> Open;
  QTimer Timer;

  void Start() {
    QObject::connect(&Timer, &QTimer::timeout, [this] { Look(); });
    Timer.start(2);
  }
  void Stop() {
    Timer.stop();
    QObject::disconnect(&Timer, nullptr, nullptr, nullptr);
  }
  void CloseMessage() {
    if (Open == nullptr) return;
    if (QAbstractButton* ok = Open->button(QMessageBox::Ok))
      ok->click();
    else
      Open->reject();
    Open = nullptr;
  }

  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (modal == Eingabe::EingabeDialog && modal->isVisible()) {
      if (BeforeAnswer) {
        const auto run = BeforeAnswer;
        BeforeAnswer = nullptr;
        run();
      }
      Prompts.append(Eingabe::EingabeDialog->Label1->text());
      if (Answers.isEmpty()) {
        Eingabe::EingabeDialog->EscBtn->click();  // the cancel button: ends the program
        return;
      }
      Eingabe::EingabeDialog->Edit->setText(Answers.takeFirst());
      Eingabe::EingabeDialog->accept();
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr || box == Open) return;
    Messages.append(box->text());
    if (Messages.size() > 20) FensterGraf::StepEnabled = false;  // stop an endless series
    Open = box;
    if (OnMessage) {
      const auto run = OnMessage;
      OnMessage = nullptr;
      run();
    } else {
      CloseMessage();
    }
  }
};

// The six answers of the worked example run: 50 degrees, 5 March 2015, 20.00, 24 h.
inline QStringList ExampleAnswers() {
  return {QStringLiteral("50"),   QStringLiteral("5"),     QStringLiteral("3"),
          QStringLiteral("2015"), QStringLiteral("20.00"), QStringLiteral("24")};
}
inline const char* ExampleFile = "50\n5\n3\n2015\n20.00\n24\n";

// A key stroke as the window receives it: press (key-down and character) and release.
inline void Press(int key, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(FensterGraf::Grundfenster, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(FensterGraf::Grundfenster, &release);
}

// A program run in a fresh executable directory (Exe) and working directory (Work).
struct TProgram {
  TProgram()
      : Exe(Root.path() + QStringLiteral("/bin")), Work(Root.path() + QStringLiteral("/work")) {
    QDir().mkpath(Exe);
    QDir().mkpath(Work);
    OldDirectory = QDir::currentPath();
    QDir::setCurrent(Work);
  }
  ~TProgram() {
    Stop();
    QDir::setCurrent(OldDirectory);
  }
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  QTemporaryDir Root;
  const QString Exe, Work;
  TUser User;
  int EndCalls = 0;

  QString Write(const QString& path, const QByteArray& bytes) const {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
    return path;
  }

  // Starts the program as its entry does, with these command-line arguments.
  void Start(const QStringList& arguments = {}) {
    Program::ExecutablePath = Exe + QStringLiteral("/moonparallax");
    Program::Arguments = arguments;
    Program::ParamFileRead = Program::Aborted = Program::Paused = false;
    Program::WaitForKey = Program::SecondDiagram = false;
    Program::ScreenshotCount = Program::LastKey = 0;
    StepCalls = 0;
    Consumed.clear();
    Program::Start();
    FensterGraf::EndAction = [this] { ++EndCalls; };
    KernGraf::Kernel.StepProc = RecordingStep;
    User.Start();
  }

  void Stop() {
    User.Stop();
    User.CloseMessage();
    if (FensterGraf::Grundfenster != nullptr) {
      FensterGraf::Grundfenster->TickTimer()->stop();
      delete FensterGraf::Grundfenster;  // the input dialog is its child
      Eingabe::EingabeDialog = nullptr;
    }
    KernGraf::Kernel.StepProc = KernGraf::DoNothing;
    KernGraf::Kernel.SetupProc = KernGraf::DoNothing;
    FensterGraf::Quitting = false;
    FensterGraf::StepEnabled = true;
    QCoreApplication::processEvents();
  }

  // The first diagram is on the screen and the program waits for a key.
  static bool ShowsFirstDiagram() {
    return FensterGraf::SetupDone && Program::SecondDiagram && Program::WaitForKey &&
           !Program::Aborted;
  }
  // Gives up early when the user stopped an endless series of messages.
  bool WaitForFirstDiagram(int ms = 10000) {
    static_cast<void>(
        QTest::qWaitFor([] { return ShowsFirstDiagram() || !FensterGraf::StepEnabled; }, ms));
    return ShowsFirstDiagram();
  }
  bool WaitForMessages(qsizetype n, int ms = 5000) {
    return QTest::qWaitFor([&] { return User.Messages.size() >= n; }, ms);
  }
  static bool WaitForActive(int ms = 2000) {
    return QTest::qWaitFor([] { return FensterGraf::MainWindowActive(); }, ms);
  }

  QString OldDirectory;  // the working directory before, restored at the end
};

}  // namespace Harness
