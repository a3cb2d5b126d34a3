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
  if (KernGraf::Kernel.KeyQueue.size() < before) Consumed.push_back(Program::State.LastKey);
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
    if (modal == Eingabe::Prompts.EingabeDialog && modal->isVisible()) {
      if (BeforeAnswer) {
        const auto run = BeforeAnswer;
        BeforeAnswer = nullptr;
        run();
      }
      Prompts.append(Eingabe::Prompts.EingabeDialog->Label1->text());
      if (Answers.isEmpty()) {
        Eingabe::Prompts.EingabeDialog->EscBtn->click();  // the cancel button: ends the program
        return;
      }
      Eingabe::Prompts.EingabeDialog->Edit->setText(Answers.takeFirst());
      Eingabe::Prompts.EingabeDialog->accept();
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr || box == Open) return;
    Messages.append(box->text());
    if (Messages.size() > 20) FensterGraf::Window.StepEnabled = false;  // stop an endless series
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
  QCoreApplication::sendEvent(FensterGraf::Window.Grundfenster, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(FensterGraf::Window.Grundfenster, &release);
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
    Program::State.ExecutablePath = Exe + QStringLiteral("/moonparallax");
    Program::State.Arguments = arguments;
    Program::State.ParamFileRead = Program::State.Aborted = Program::State.Paused = false;
    Program::State.WaitForKey = Program::State.SecondDiagram = false;
    Program::State.ScreenshotCount = Program::State.LastKey = 0;
    StepCalls = 0;
    Consumed.clear();
    Program::Start();
    FensterGraf::Window.EndAction = [this] { ++EndCalls; };
    KernGraf::Kernel.StepProc = RecordingStep;
    User.Start();
  }

  void Stop() {
    User.Stop();
    User.CloseMessage();
    if (FensterGraf::Window.Grundfenster != nullptr) {
      FensterGraf::Window.Grundfenster->TickTimer()->stop();
      delete FensterGraf::Window.Grundfenster;  // the input dialog is its child
      Eingabe::Prompts.EingabeDialog = nullptr;
    }
    KernGraf::Kernel.StepProc = KernGraf::DoNothing;
    KernGraf::Kernel.SetupProc = KernGraf::DoNothing;
    FensterGraf::Window.Quitting = false;
    FensterGraf::Window.StepEnabled = true;
    QCoreApplication::processEvents();
  }

  // The first diagram is on the screen and the program waits for a key.
  static bool ShowsFirstDiagram() {
    return FensterGraf::Window.SetupDone && Program::State.SecondDiagram &&
           Program::State.WaitForKey && !Program::State.Aborted;
  }
  // Gives up early when the user stopped an endless series of messages.
  bool WaitForFirstDiagram(int ms = 10000) {
    static_cast<void>(QTest::qWaitFor(
        [] { return ShowsFirstDiagram() || !FensterGraf::Window.StepEnabled; }, ms));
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
