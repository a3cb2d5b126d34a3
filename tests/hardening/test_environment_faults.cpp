// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Faults of the environment, met by the whole running program: a screenshot that
// cannot be written (working directory gone, name taken by a directory, file size
// limit, read-only and full file systems), an information text that cannot be read
// after the file test passed, parameter files that are a directory, empty, binary
// or huge, a flood of key strokes, and ticks while an error message is open.
//
// Every fault must give one clear message (what failed, with the system's reason)
// and leave a program that goes on: the main window active again, keys acted on,
// earlier files intact, nothing left behind.
//
// The faults are made so that they hold for root too (a removed working directory,
// a directory in the way, RLIMIT_FSIZE, tmpfs mounts); only the permission rows,
// which root would pass through, need an ordinary user.
#include <gtest/gtest.h>

#include "program_harness.h"

#include "batch.h"
#include "diagrams.h"
#include "parameter.h"
#include "textgraf.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace {

using Harness::Press;
using Harness::TProgram;

const QString ShotName1 = QStringLiteral("moonparallax01.bmp");
const QString ShotName2 = QStringLiteral("moonparallax02.bmp");

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDir::Name);
}

QByteArray SmallBmp() {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(qRgb(10, 20, 30));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

// A tmpfs at path (size in bytes), or false when this process may not mount.
bool MountTmpfs(const QString& path, qint64 size) {
  QDir().mkpath(path);
  const std::string options = "size=" + std::to_string(size);
  return ::mount("tmpfs", path.toLocal8Bit().constData(), "tmpfs", 0, options.c_str()) == 0;
}
bool RemountReadOnly(const QString& path) {
  return ::mount("tmpfs", path.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                 nullptr) == 0;
}
void Unmount(const QString& path) { ::umount2(path.toLocal8Bit().constData(), MNT_DETACH); }

// ---- Screenshots ------------------------------------------------------------

struct TShotFault {
  const char* Name;
  // Makes the fault; returns the directory the screenshot goes to (made the working
  // directory) or an empty text when the fault cannot be made here (reason in why).
  std::function<QString(TProgram&, std::string& why)> Make;
  // Texts of which the message must hold one (the system's reason).
  QStringList Reasons;
  bool EarlierFile;  // an earlier screenshot of that name lies there
  std::function<void(TProgram&)> Undo;
};

TEST(EnvironmentFaults, ScreenshotThatCannotBeWrittenIsReportedAndTheProgramGoesOn) {
  const QByteArray earlier = SmallBmp();
  rlimit savedLimit{};
  getrlimit(RLIMIT_FSIZE, &savedLimit);
  const TShotFault faults[] = {
      {"working directory removed",
       [](TProgram& p, std::string&) {
         const QString gone = p.Work + QStringLiteral("/gone");
         QDir().mkpath(gone);
         QDir::setCurrent(gone);
         ::rmdir(gone.toLocal8Bit().constData());  // the process still stands in it
         return gone;
       },
       // Creating a file in a removed directory fails with ENOENT, or EPERM when
       // the temporary file is made with O_TMPFILE (Linux).
       {QStringLiteral("No such file or directory"), QStringLiteral("Operation not permitted")},
       false,
       [](TProgram& p) { QDir::setCurrent(p.Work); }},
      {"name taken by a directory",
       [](TProgram& p, std::string&) {
         QDir().mkpath(p.Work + u'/' + ShotName1);
         return p.Work;
       },
       {QStringLiteral("directory"), QStringLiteral("Verzeichnis")},
       false,
       nullptr},
      {"file size limit (a full disk for this process)",
       [&](TProgram& p, std::string&) {
         p.Write(p.Work + u'/' + ShotName1, earlier);
         std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
         rlimit small = savedLimit;
         small.rlim_cur = 64 * 1024;
         setrlimit(RLIMIT_FSIZE, &small);
         return p.Work;
       },
       {QStringLiteral("File too large")},
       true,
       [&](TProgram&) { setrlimit(RLIMIT_FSIZE, &savedLimit); }},
      {"read-only file system",
       [&](TProgram& p, std::string& why) {
         const QString dir = p.Work + QStringLiteral("/ro");
         if (!MountTmpfs(dir, 1 << 20)) {
           why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
           return QString();
         }
         p.Write(dir + u'/' + ShotName1, earlier);
         RemountReadOnly(dir);
         QDir::setCurrent(dir);
         return dir;
       },
       // Qt's own wording when it finds the existing file not writable, or the system's.
       {QStringLiteral("Read-only file system"), QStringLiteral("not writable")},
       true,
       [](TProgram& p) {
         QDir::setCurrent(p.Work);
         Unmount(p.Work + QStringLiteral("/ro"));
       }},
      {"full file system",
       [&](TProgram& p, std::string& why) {
         const QString dir = p.Work + QStringLiteral("/full");
         if (!MountTmpfs(dir, 64 * 1024)) {
           why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
           return QString();
         }
         p.Write(dir + u'/' + ShotName1, earlier);
         QDir::setCurrent(dir);
         return dir;
       },
       {QStringLiteral("No space left on device")},
       true,
       [](TProgram& p) {
         QDir::setCurrent(p.Work);
         Unmount(p.Work + QStringLiteral("/full"));
       }},
      {"directory without write permission (ordinary users only)",
       [&](TProgram& p, std::string& why) {
         if (geteuid() == 0) {
           why = "root writes regardless of permissions";
           return QString();
         }
         const QString dir = p.Work + QStringLiteral("/locked");
         QDir().mkpath(dir);
         p.Write(dir + u'/' + ShotName1, earlier);
         QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         QDir::setCurrent(dir);
         return dir;
       },
       {QStringLiteral("Permission denied")},
       true,
       [](TProgram& p) {
         QFile::setPermissions(p.Work + QStringLiteral("/locked"), QFileDevice::ReadOwner |
                                                                       QFileDevice::WriteOwner |
                                                                       QFileDevice::ExeOwner);
         QDir::setCurrent(p.Work);
       }},
  };

  for (const TShotFault& fault : faults) {
    SCOPED_TRACE(fault.Name);
    TProgram program;
    program.Write(program.Exe + QStringLiteral("/run.txt"), Harness::ExampleFile);
    program.Start({QStringLiteral("run.txt")});
    ASSERT_TRUE(program.WaitForFirstDiagram());

    std::string why;
    const QString dir = fault.Make(program, why);
    if (dir.isEmpty()) {
      std::printf("[ info ] %s: not tried, %s\n", fault.Name, why.c_str());
      continue;
    }
    const QStringList before = Entries(dir);
    const QImage trackDiagram = FensterGraf::Window.Grundfenster->Canvas.copy();

    Press(Qt::Key_S, QStringLiteral("s"));
    ASSERT_TRUE(program.WaitForMessages(1));
    QTest::qWait(50);  // a second message would come at once
    ASSERT_EQ(program.User.Messages.size(), 1) << program.User.Messages.join(u'|');
    const QString message = program.User.Messages.first();
    EXPECT_TRUE(message.contains(ShotName1)) << message;
    EXPECT_TRUE(std::any_of(fault.Reasons.begin(), fault.Reasons.end(), [&](const QString& r) {
      return message.contains(r);
    })) << message;

    // Nothing lost, nothing left behind.
    EXPECT_EQ(Entries(dir), before);
    if (fault.EarlierFile) {
      QFile file(dir + u'/' + ShotName1);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), earlier) << "the earlier screenshot changed";
    }

    // The program goes on: active again, the next key draws the residual diagram.
    EXPECT_TRUE(TProgram::WaitForActive());
    EXPECT_EQ(FensterGraf::Window.Grundfenster->Canvas, trackDiagram) << "the failed tick drew";
    Press(Qt::Key_X, QStringLiteral("x"));
    EXPECT_TRUE(QTest::qWaitFor([] { return Program::State.LastKey == 'x'; }, 2000));
    EXPECT_NE(FensterGraf::Window.Grundfenster->Canvas, trackDiagram);

    // With the fault gone, the next screenshot is written and shows the screen.
    if (fault.Undo) fault.Undo(program);
    Press(Qt::Key_S, QStringLiteral("s"));
    EXPECT_TRUE(QTest::qWaitFor([] { return Program::State.LastKey == 's'; }, 2000));
    QTest::qWait(20);
    EXPECT_EQ(program.User.Messages.size(), 1) << program.User.Messages.join(u'|');
    const QImage written(QDir::current().filePath(ShotName2));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              FensterGraf::Window.Grundfenster->Canvas)
        << "after the fault the screenshot " << ShotName2.toStdString() << " is missing or wrong";
  }
  setrlimit(RLIMIT_FSIZE, &savedLimit);
}

// The same faults for the image files of the run without a window: exit status 2
// and one line on standard error with the file and the system's reason.
TEST(EnvironmentFaults, ImageFileOfTheWindowlessRunThatCannotBeWrittenNamesTheReason) {
  QTemporaryDir root;
  const QString parameters = root.path() + QStringLiteral("/run.txt");
  {
    QFile file(parameters);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Harness::ExampleFile);
  }
  rlimit savedLimit{};
  getrlimit(RLIMIT_FSIZE, &savedLimit);
  struct TCase {
    const char* Name;
    QString Dir;
    std::function<bool()> Make;  // false: cannot be made here
    std::function<void()> Undo;
    QString Reason;
  };
  const QString limited = root.path() + QStringLiteral("/limited");
  const QString full = root.path() + QStringLiteral("/full");
  QDir().mkpath(limited);
  const TCase cases[] = {
      {"file size limit", limited,
       [&] {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit small = savedLimit;
         small.rlim_cur = 64 * 1024;
         return setrlimit(RLIMIT_FSIZE, &small) == 0;
       },
       [&] { setrlimit(RLIMIT_FSIZE, &savedLimit); }, QStringLiteral("File too large")},
      {"full file system", full, [&] { return MountTmpfs(full, 64 * 1024); },
       [&] { Unmount(full); }, QStringLiteral("No space left on device")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!c.Make()) {
      std::printf("[ info ] %s: not tried here (%s)\n", c.Name, std::strerror(errno));
      continue;
    }
    const QString image = c.Dir + QStringLiteral("/bahn.bmp");
    // Standard error into a file for the duration of the run.
    const QString errPath = root.path() + QStringLiteral("/stderr.txt");
    std::fflush(stderr);
    const int saved = ::dup(2);
    FILE* capture = std::fopen(errPath.toLocal8Bit().constData(), "w");
    ::dup2(::fileno(capture), 2);
    const int status = Batch::RenderImages(parameters, image, QString(), QSize(1920, 1080));
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(capture);
    c.Undo();
    QFile err(errPath);
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    const QString message = QString::fromUtf8(err.readAll()).trimmed();
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(message.contains(image)) << message;
    EXPECT_TRUE(message.contains(c.Reason)) << message;
    EXPECT_FALSE(QFileInfo::exists(image)) << "a partial image was left behind";
    EXPECT_EQ(Entries(c.Dir), QStringList()) << "temporary files were left behind";
  }
}

// An error that is not one of the program's own (out of memory, a length error
// from the library) ends the tick like any other; its message must still say in a
// sentence what happened, not show the bare exception name.
TEST(EnvironmentFaults, UnexpectedErrorInATickIsShownAsASentenceAndTheTimerGoesOn) {
  struct TCase {
    const char* Name;
    void (*Throw)();
  };
  static int throwsLeft = 0;
  const TCase cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }},
      {"length error", [] { throw std::length_error("basic_string::_M_create"); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TProgram program;
    program.Write(program.Exe + QStringLiteral("/run.txt"), Harness::ExampleFile);
    program.Start({QStringLiteral("run.txt")});
    ASSERT_TRUE(program.WaitForFirstDiagram());
    static void (*thrower)() = nullptr;
    thrower = c.Throw;
    throwsLeft = 1;
    KernGraf::Kernel.StepProc = [] {
      if (throwsLeft > 0) {
        --throwsLeft;
        thrower();
      }
      Harness::RecordingStep();
    };
    ASSERT_TRUE(program.WaitForMessages(1));
    std::string bare;
    try {
      c.Throw();
    } catch (const std::exception& e) {
      bare = e.what();
    }
    const QString message = program.User.Messages.first();
    // A sentence around it: at least a few words more than the library's text.
    EXPECT_GT(message.size(), static_cast<qsizetype>(bare.size()) + 15)
        << "no sentence around the exception text: " << message;
    // The timer goes on: the next key is acted on.
    EXPECT_TRUE(TProgram::WaitForActive());
    Press(Qt::Key_X, QStringLiteral("x"));
    EXPECT_TRUE(QTest::qWaitFor([] { return Program::State.LastKey == 'x'; }, 2000));
  }
}

// ---- Information text -------------------------------------------------------

struct TInfoFault {
  const char* Name;
  std::function<bool(const QString& infoPath)> Make;  // false: cannot be made here
  bool Reported;  // a message naming the file is expected (else none)
};

TEST(EnvironmentFaults, InformationTextThatCannotBeReadStillLeadsToThePrompts) {
  const TInfoFault faults[] = {
      {"a directory of that name", [](const QString& p) { return QDir().mkpath(p); }, false},
      {"a file whose reading fails (link to /proc/self/mem)",
       [](const QString& p) { return QFile::link(QStringLiteral("/proc/self/mem"), p); }, true},
      {"no read permission (ordinary users only)",
       [](const QString& p) {
         if (geteuid() == 0) return false;
         QFile file(p);
         file.open(QIODevice::WriteOnly);
         file.write("Titel\n");
         file.close();
         return QFile::setPermissions(p, QFileDevice::WriteOwner);
       },
       false},
      {"a 2 MiB line with NUL bytes and invalid UTF-8",
       [](const QString& p) {
         QByteArray bytes("Titel\r\nUntertitel\r\n");
         for (int i = 0; i < (2 << 20) / 4; ++i) bytes.append("a\0\xff\xc3", 4);
         QFile file(p);
         return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
       },
       false},
  };
  for (const TInfoFault& fault : faults) {
    SCOPED_TRACE(fault.Name);
    TProgram program;
    const QString info = program.Work + QStringLiteral("/moonparallax.txt");
    if (!fault.Make(info)) {
      std::printf("[ info ] %s: not tried here\n", fault.Name);
      continue;
    }
    program.User.Answers = Harness::ExampleAnswers();
    QElapsedTimer clock;
    clock.start();
    program.Start();
    EXPECT_TRUE(program.WaitForFirstDiagram()) << program.User.Messages.size() << " messages";
    EXPECT_EQ(program.User.Prompts.size(), 6);
    if (fault.Reported) {
      EXPECT_EQ(program.User.Messages.size(), 1) << program.User.Messages.join(u'|');
      EXPECT_TRUE(!program.User.Messages.isEmpty() &&
                  program.User.Messages.first().contains(QStringLiteral("moonparallax.txt")))
          << program.User.Messages.join(u'|');
    } else {
      EXPECT_EQ(program.User.Messages.size(), 0) << program.User.Messages.join(u'|');
    }
    // No hang: the 2 MiB line takes seconds (its layout), under the sanitizers
    // longer; the bound only catches a program that never gets there (the time
    // is printed below).
    EXPECT_LT(clock.elapsed(), 20000) << "from start to the first diagram";
    std::printf("[ info ] %s: %lld ms from start to the first diagram\n", fault.Name,
                static_cast<long long>(clock.elapsed()));
  }
}

// ---- Parameter file ---------------------------------------------------------

struct TParameterFault {
  const char* Name;
  std::function<void(const QString& path)> Make;
  QString Why;  // part of the message that says why
};

TEST(EnvironmentFaults, BadParameterFileIsReportedOnceThenThePromptsCome) {
  const TParameterFault faults[] = {
      {"a directory", [](const QString& p) { QDir().mkpath(p); }, QStringLiteral("Verzeichnis")},
      {"an empty file",
       [](const QString& p) {
         QFile f(p);
         f.open(QIODevice::WriteOnly);
       },
       QStringLiteral("endet nach 0 Werten")},
      {"binary bytes",
       [](const QString& p) {
         QByteArray bytes;
         for (int i = 0; i < 4096; ++i) bytes.append(static_cast<char>((i * 151 + 7) % 256));
         QFile f(p);
         f.open(QIODevice::WriteOnly);
         f.write(bytes);
       },
       QStringLiteral("keine Zahl")},
      {"a file of 3 MiB",
       [](const QString& p) {
         QFile f(p);
         f.open(QIODevice::WriteOnly);
         f.write(QByteArray(3 << 20, '5'));
       },
       QStringLiteral("zu gro")},
  };
  for (const TParameterFault& fault : faults) {
    SCOPED_TRACE(fault.Name);
    TProgram program;
    const QString path = program.Exe + QStringLiteral("/run.txt");
    fault.Make(path);
    program.User.Answers = Harness::ExampleAnswers();
    program.Start({QStringLiteral("run.txt")});
    EXPECT_TRUE(program.WaitForFirstDiagram());
    ASSERT_EQ(program.User.Messages.size(), 1) << program.User.Messages.join(u'|');
    const QString message = program.User.Messages.first();
    EXPECT_TRUE(message.contains(path)) << message;
    EXPECT_TRUE(message.contains(fault.Why)) << message;
    // One sentence for each faulty value, each cut short: not a dump of the file.
    EXPECT_LE(message.count(u'\n'), 6) << message;
    for (const QString& line : message.split(u'\n'))
      EXPECT_LT(line.size(), 300) << "a line of the message, not a dump of the file: " << message;
    EXPECT_EQ(program.User.Prompts.size(), 6);
  }
}

// ---- Key flood --------------------------------------------------------------

// Codes the step routine takes without acting on them (no Esc, "e", "p", "s", and
// no "o", which opens the site dialog).
int32_t FloodCode(int n) {
  static const char codes[] = "abcdfghijklmnqrtuvwxyz0123456789";
  return codes[n % (sizeof codes - 1)];
}
void PressCode(int32_t code) {
  const auto c = static_cast<char>(code);
  const int key = (c >= 'a' && c <= 'z') ? Qt::Key_A + (c - 'a') : Qt::Key_0 + (c - '0');
  Press(key, QString(QChar(c)));
}

TEST(EnvironmentFaults, KeyFloodKeepsTheQueueLimitAndTheOrder) {
  constexpr int Strokes = 100000;
  TProgram program;
  program.Write(program.Exe + QStringLiteral("/run.txt"), Harness::ExampleFile);
  program.Start({QStringLiteral("run.txt")});
  ASSERT_TRUE(program.WaitForFirstDiagram());

  // Without ticks: the first 255 codes stay, in order; the rest is dropped.
  FensterGraf::Window.Grundfenster->TickTimer()->stop();
  QElapsedTimer clock;
  clock.start();
  for (int n = 0; n < Strokes; ++n) PressCode(FloodCode(n));
  const qint64 floodMs = clock.elapsed();
  ASSERT_EQ(KernGraf::Kernel.KeyQueue.size(), KernGraf::MaxKeyQueue);
  for (int n = 0; n < KernGraf::MaxKeyQueue; ++n)
    ASSERT_EQ(static_cast<uint8_t>(KernGraf::Kernel.KeyQueue[n]), FloodCode(n)) << "position " << n;
  // 100000 strokes through the handler: the bound of 10 s allows a slow
  // sanitizer build (the time is printed below).
  EXPECT_LT(floodMs, 10000);
  std::printf("[ info ] %d key strokes without ticks: %lld ms\n", Strokes,
              static_cast<long long>(floodMs));

  // With the timer running between bursts: every code the queue took is acted on,
  // in the order it came; nothing beyond the limit is ever held.
  KernGraf::Kernel.KeyQueue.clear();
  Harness::Consumed.clear();
  std::vector<int32_t> accepted;
  const int ticksBefore = Harness::StepCalls;
  FensterGraf::Window.Grundfenster->TickTimer()->start();
  clock.restart();
  for (int n = 0; n < Strokes; ++n) {
    const qsizetype before = KernGraf::Kernel.KeyQueue.size();
    PressCode(FloodCode(n));
    if (KernGraf::Kernel.KeyQueue.size() > before) accepted.push_back(FloodCode(n));
    ASSERT_LE(KernGraf::Kernel.KeyQueue.size(), KernGraf::MaxKeyQueue);
    if (n % 1000 == 999) QTest::qWait(2);  // let the timer tick
  }
  const int ticksDuringFlood = Harness::StepCalls - ticksBefore;
  EXPECT_GT(ticksDuringFlood, 0) << "the timer starved during the flood";
  EXPECT_TRUE(QTest::qWaitFor([] { return KernGraf::Kernel.KeyQueue.isEmpty(); }, 60000))
      << KernGraf::Kernel.KeyQueue.size() << " codes left";
  std::printf(
      "[ info ] %d key strokes with ticks: %lld ms until the queue was empty, %zu codes "
      "taken, %d ticks during the flood\n",
      Strokes, static_cast<long long>(clock.elapsed()), accepted.size(), ticksDuringFlood);
  EXPECT_EQ(Harness::Consumed, accepted);

  // Still responsive: "e" toggles waiting, Esc brings the prompts and a new diagram.
  const bool waiting = Program::State.WaitForKey;
  Press(Qt::Key_E, QStringLiteral("e"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Program::State.WaitForKey != waiting; }, 1000));
  program.User.Answers = Harness::ExampleAnswers();
  Press(Qt::Key_Escape, QStringLiteral("\x1b"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return program.User.Prompts.size() == 6; }, 5000));
  EXPECT_TRUE(program.WaitForFirstDiagram());
}

// ---- Ticks under an open error message --------------------------------------

// Runs while the message is open (from a timer inside its modal loop).
struct TUnderMessage {
  bool MainActive = true;
  qsizetype QueuedByBlockedKeys = -1;
  int TicksWhileOpen = -1;
  bool PromptOverMessage = false;
  bool SecondMessage = false;
  bool Done = false;
};

void ProbeUnderMessage(TProgram& program, TUnderMessage& seen) {
  QWidget* const box = QApplication::activeModalWidget();
  seen.MainActive = FensterGraf::MainWindowActive();
  // Key strokes through the window system reach no window under a modal message.
  const qsizetype queued = KernGraf::Kernel.KeyQueue.size();
  QTest::keyClick(FensterGraf::Window.Grundfenster->windowHandle(), Qt::Key_X);
  QTest::keyClick(FensterGraf::Window.Grundfenster->windowHandle(), Qt::Key_Escape);
  seen.QueuedByBlockedKeys = KernGraf::Kernel.KeyQueue.size() - queued;
  const int ticks = Harness::StepCalls;
  QTimer::singleShot(100, [&program, &seen, box, ticks] {
    seen.TicksWhileOpen = Harness::StepCalls - ticks;
    // A tick that comes anyway (a restarted timer), with Esc queued: the guards
    // keep the setup routine from opening a prompt over the message.
    const qsizetype prompts = program.User.Prompts.size();
    const qsizetype messages = program.User.Messages.size();
    KernGraf::QueueKey(27);
    FensterGraf::Window.Grundfenster->OnTimer();
    // Before the first setup nothing reads the Esc; it would end the next setup at once.
    KernGraf::Kernel.KeyQueue.clear();
    seen.PromptOverMessage =
        program.User.Prompts.size() != prompts || QApplication::activeModalWidget() != box;
    seen.SecondMessage = program.User.Messages.size() != messages;
    seen.Done = true;
    program.User.CloseMessage();
  });
}

TEST(EnvironmentFaults, TicksWhileAnErrorMessageIsOpenStayQuiet) {
  struct TCase {
    const char* Name;
    bool DuringFirstSetup;  // the message comes before the first setup has run
  };
  for (const TCase& c : {TCase{"screenshot error after the first diagram", false},
                         TCase{"parameter-file error before the first setup", true}}) {
    SCOPED_TRACE(c.Name);
    TProgram program;
    TUnderMessage seen;
    program.User.OnMessage = [&] {
      QTimer::singleShot(0, [&] { ProbeUnderMessage(program, seen); });
    };
    if (c.DuringFirstSetup) {
      program.Write(program.Exe + QStringLiteral("/run.txt"), "50,5\n5\n3\n2015\n20.00\n24\n");
      program.User.Answers = Harness::ExampleAnswers();
      program.Start({QStringLiteral("run.txt")});
    } else {
      program.Write(program.Exe + QStringLiteral("/run.txt"), Harness::ExampleFile);
      program.Start({QStringLiteral("run.txt")});
      ASSERT_TRUE(program.WaitForFirstDiagram());
      const QString gone = program.Work + QStringLiteral("/gone");
      QDir().mkpath(gone);
      QDir::setCurrent(gone);
      ::rmdir(gone.toLocal8Bit().constData());
      Press(Qt::Key_S, QStringLiteral("s"));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Done; }, 5000));
    // Closed: the main window is active again and the program carries on.
    EXPECT_TRUE(TProgram::WaitForActive());
    // The same key stroke through the window system reaches it now (the timer held,
    // so that no tick takes the code before it is seen).
    FensterGraf::Window.Grundfenster->TickTimer()->stop();
    const QByteArray queued = KernGraf::Kernel.KeyQueue;
    QTest::keyClick(FensterGraf::Window.Grundfenster->windowHandle(), Qt::Key_X);
    EXPECT_EQ(KernGraf::Kernel.KeyQueue, queued + "x")
        << "the window-system key path is not working";
    KernGraf::Kernel.KeyQueue = queued;
    FensterGraf::Window.Grundfenster->TickTimer()->start();
    if (c.DuringFirstSetup) {
      EXPECT_TRUE(program.WaitForFirstDiagram());
      EXPECT_EQ(program.User.Prompts.size(), 6);
    } else {
      QDir::setCurrent(program.Work);
      program.User.Answers = Harness::ExampleAnswers();
      Press(Qt::Key_Escape, QStringLiteral("\x1b"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return program.User.Prompts.size() == 6; }, 5000));
      EXPECT_TRUE(program.WaitForFirstDiagram());
    }
    EXPECT_EQ(program.User.Messages.size(), 1);
  }
}

}  // namespace
