// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program in its window with the keys that change its state without a
// new picture of their own, and the site dialog:
//   - "p" and "e" show a note over the diagram, as "d" does;
//   - "o" on a diagram and at a prompt opens the site dialog; the zone is found by
//     typing part of its name, a longitude out of range is refused in the dialog;
//     the chosen site is drawn at once, kept in the settings under
//     XDG_CONFIG_HOME (private to the test process) and used by later runs, under
//     a parameter file's keyed lines and the command line.
#include <gtest/gtest.h>

#include "program_harness.h"

#include "fenstergraf.h"
#include "ortdialog.h"
#include "parameter.h"
#include "programstate.h"
#include "sitesettings.h"
#include "textgraf.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Harness::Press;
using Harness::TProgram;

// The settings file the program keeps the site in, below the test's private
// XDG_CONFIG_HOME.
QString SettingsFile() {
  return qEnvironmentVariable("XDG_CONFIG_HOME") +
         QStringLiteral("/moonparallax/moonparallax.conf");
}

void ForgetSettings() {
  QFile::remove(SettingsFile());
  ASSERT_FALSE(SiteSettings::Stored().HasZone);
}

// Answers the site dialog once it is open: types into the fields as a user does
// and presses OK; records what the dialog showed. While Steps are left, each one
// runs on the open dialog.
struct TSiteUser {
  std::vector<std::function<void(QDialog&)>> Steps;
  QStringList ListsSeen;  // the zone list after each step, joined by "|"
  QStringList Reasons;    // the reason line before each step, when shown
  QTimer Timer;

  TSiteUser() {
    QObject::connect(&Timer, &QTimer::timeout, [this] { Look(); });
    Timer.start(3);
  }
  void Look() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->objectName() != QLatin1String(OrtDialog::DialogName)) return;
    if (Steps.empty()) return;
    // The reason of the OK before, then this step's typing and the list it gives.
    auto* reason = dialog->findChild<QLabel*>(QString::fromLatin1(OrtDialog::ReasonName));
    if (reason->isVisible()) Reasons += reason->text();
    const auto step = Steps.front();
    Steps.erase(Steps.begin());
    step(*dialog);
    QStringList names;
    auto* list = dialog->findChild<QListWidget*>(QString::fromLatin1(OrtDialog::ZoneListName));
    for (int i = 0; i < list->count() && i < 5; ++i) names += list->item(i)->text();
    ListsSeen += names.join(u'|');
  }
};

QLineEdit* Field(QDialog& dialog, const char* name) {
  return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Replaces a field's text by typing, so that the dialog sees the edits.
void Type(QDialog& dialog, const char* name, const QString& text) {
  QLineEdit* field = Field(dialog, name);
  field->selectAll();
  field->del();
  QTest::keyClicks(field, text);
}

void Ok(QDialog& dialog) {
  dialog.findChild<QPushButton*>(QString::fromLatin1(OrtDialog::OkName))->click();
}

TEST(KeyNotes, PauseAndWaitingSayWhatTheyDid) {
  TProgram program;
  program.Write(program.Exe + QStringLiteral("/run.txt"), Harness::ExampleFile);
  program.Start({QStringLiteral("run.txt")});
  ASSERT_TRUE(program.WaitForFirstDiagram());
  Press(Qt::Key_P, QStringLiteral("p"));
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return Program::State.Paused && FensterGraf::ShownNote() == Program::PauseNote(); },
      5000))
      << FensterGraf::ShownNote();
  EXPECT_TRUE(FensterGraf::ShownNote().contains(QStringLiteral("Angehalten")));
  // The key that ends the pause closes the note.
  Press(Qt::Key_X, QStringLiteral("x"));
  EXPECT_TRUE(
      QTest::qWaitFor([] { return !Program::State.Paused && !FensterGraf::NoteShown(); }, 5000));
  Press(Qt::Key_E, QStringLiteral("e"));
  EXPECT_TRUE(QTest::qWaitFor(
      [] {
        return !Program::State.WaitForKey && FensterGraf::ShownNote() == Program::WaitNote(false);
      },
      5000))
      << FensterGraf::ShownNote();
  EXPECT_TRUE(FensterGraf::ShownNote().contains(QStringLiteral("Warten aus")));
  Press(Qt::Key_E, QStringLiteral("e"));
  EXPECT_TRUE(QTest::qWaitFor(
      [] {
        return Program::State.WaitForKey && FensterGraf::ShownNote() == Program::WaitNote(true);
      },
      5000))
      << FensterGraf::ShownNote();
}

TEST(SiteDialog, OnADiagramTheChosenSiteIsDrawnKeptAndUsedByLaterRuns) {
  ForgetSettings();
  {
    TProgram program;
    program.Write(program.Exe + QStringLiteral("/run.txt"), Harness::ExampleFile);
    program.Start({QStringLiteral("run.txt")});
    ASSERT_TRUE(program.WaitForFirstDiagram());
    Press(Qt::Key_Right, QString());  // to the loop diagram
    ASSERT_TRUE(
        QTest::qWaitFor([] { return Program::State.Page == Program::TPage::Residual; }, 5000));
    TSiteUser user;
    user.Steps = {
        [](QDialog& d) {
          EXPECT_EQ(Field(d, OrtDialog::LongitudeName)->text(), QStringLiteral("8"));
          EXPECT_EQ(Field(d, OrtDialog::ZoneName)->text(), QStringLiteral("MEZ"));
          Type(d, OrtDialog::ZoneName, QStringLiteral("sydn"));
          Type(d, OrtDialog::LongitudeName, QStringLiteral("200"));
          Ok(d);  // refused: the dialog stays with the reason
        },
        [](QDialog& d) {
          Type(d, OrtDialog::LongitudeName, QStringLiteral("151.2"));
          Ok(d);
        },
    };
    Press(Qt::Key_O, QStringLiteral("o"));
    // A new run of the same date and clock time in the new zone: its track diagram.
    ASSERT_TRUE(QTest::qWaitFor(
        [&user] {
          return user.Steps.empty() && Program::State.SecondDiagram &&
                 Program::State.Page == Program::TPage::Track &&
                 Program::State.CurrentRun.Input.Site.Zone.Name ==
                     QStringLiteral("Australia/Sydney");
        },
        10000));
    EXPECT_EQ(user.ListsSeen.value(0), QStringLiteral("Australia/Sydney"));
    ASSERT_EQ(user.Reasons.size(), 1);
    EXPECT_TRUE(user.Reasons.at(0).contains(QStringLiteral("\"200\""))) << user.Reasons.at(0);
    EXPECT_EQ(Program::State.CurrentRun.Input.Site.Longitude, 151.2L);
    EXPECT_TRUE(FensterGraf::MainWindowActive() || Harness::TProgram::WaitForActive());
  }
  // Kept in the settings under the XDG config directory.
  ASSERT_TRUE(QFileInfo::exists(SettingsFile())) << SettingsFile();
  QSettings kept(SettingsFile(), QSettings::IniFormat);
  EXPECT_EQ(kept.value(QStringLiteral("site/zone")).toString(), QStringLiteral("Australia/Sydney"));
  EXPECT_EQ(kept.value(QStringLiteral("site/longitude")).toString(), QStringLiteral("151.2"));

  // A later run without a file: the information text and the clock prompt name it.
  {
    TProgram program;
    program.User.Answers = Harness::ExampleAnswers();
    program.Start();
    ASSERT_TRUE(program.WaitForFirstDiagram());
    EXPECT_TRUE(program.User.Prompts.contains(QStringLiteral(" Uhrzeit in AEDT (h.min): ")))
        << program.User.Prompts.join(u'|');
    const QString info = TextGraf::BuiltInInfoText.join(u' ');
    EXPECT_TRUE(info.contains(QString::fromUtf8("151.2° östlicher"))) << info;
    EXPECT_TRUE(info.contains(QStringLiteral("in Australia/Sydney"))) << info;
    EXPECT_EQ(Program::State.CurrentRun.Input.Site.Longitude, 151.2L);
  }
  // A parameter file's zone and the command line's longitude win over the kept site.
  {
    TProgram program;
    program.Write(program.Exe + QStringLiteral("/run.txt"),
                  QByteArray(Harness::ExampleFile) + "Zeitzone: Asia/Tokyo\n");
    Program::State.CommandLineSite = Parameter::TSite();
    Program::State.CommandLineSite.HasLongitude = true;
    Program::State.CommandLineSite.Longitude = 10.0L;
    program.Start({QStringLiteral("run.txt")});
    const bool drawn = program.WaitForFirstDiagram();
    Program::State.CommandLineSite = Parameter::TSite();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Program::State.CurrentRun.Input.Site.Zone.Name, QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(Program::State.CurrentRun.Input.Site.Longitude, 10.0L);
  }
  // Under the file alone, the kept longitude fills what the file does not give.
  {
    TProgram program;
    program.Write(program.Exe + QStringLiteral("/run.txt"),
                  QByteArray(Harness::ExampleFile) + "Zeitzone: Asia/Tokyo\n");
    program.Start({QStringLiteral("run.txt")});
    ASSERT_TRUE(program.WaitForFirstDiagram());
    EXPECT_EQ(Program::State.CurrentRun.Input.Site.Zone.Name, QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(Program::State.CurrentRun.Input.Site.Longitude, 151.2L);
  }
  ForgetSettings();
}

TEST(SiteDialog, AtAPromptTheSiteChangesTheInformationTextAndTheClockPrompt) {
  ForgetSettings();
  TProgram program;
  program.User.Answers = Harness::ExampleAnswers();
  TSiteUser user;
  // Down in the zone field picks from the list; then a fixed offset, which
  // matches no name of the list, is taken as typed.
  user.Steps = {[](QDialog& d) {
    Type(d, OrtDialog::ZoneName, QStringLiteral("europe/"));
    auto* list = d.findChild<QListWidget*>(QString::fromLatin1(OrtDialog::ZoneListName));
    EXPECT_EQ(list->currentRow(), -1) << "many names hold the text, none is taken yet";
    QTest::keyClick(Field(d, OrtDialog::ZoneName), Qt::Key_Down);
    QTest::keyClick(Field(d, OrtDialog::ZoneName), Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(list->currentItem()->text().startsWith(QStringLiteral("Europe/")));
    Type(d, OrtDialog::ZoneName, QStringLiteral("UTC+0530"));
    Type(d, OrtDialog::LongitudeName, QStringLiteral("-3.5"));
    Ok(d);
  }};
  program.User.BeforeAnswer = [] {
    // "o" in the latitude prompt's field opens the dialog; the prompt stays.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
    QCoreApplication::sendEvent(Eingabe::Prompts.EingabeDialog->Edit, &key);
  };
  program.Start();
  ASSERT_TRUE(program.WaitForFirstDiagram());
  EXPECT_TRUE(user.Steps.empty());
  EXPECT_EQ(user.ListsSeen.value(0), QString()) << "no name holds UTC+0530";
  ASSERT_EQ(program.User.Prompts.size(), 6) << program.User.Prompts.join(u'|');
  EXPECT_EQ(program.User.Prompts.at(4), QStringLiteral(" Uhrzeit in UTC+05:30 (h.min): "));
  const QString info = TextGraf::BuiltInInfoText.join(u' ');
  EXPECT_TRUE(info.contains(QString::fromUtf8("3.5° westlicher"))) << info;
  EXPECT_TRUE(info.contains(QStringLiteral("in UTC+05:30"))) << info;
  EXPECT_EQ(Program::State.CurrentRun.Input.Site.Longitude, -3.5L);
  EXPECT_EQ(SiteSettings::Stored().Zone.Name, QStringLiteral("UTC+05:30"));
  ForgetSettings();
}

// The zone list holds the names that contain what is typed, in any case.
TEST(SiteDialog, MatchingZonesHoldThePartInAnyCase) {
  const QStringList names = SiteSettings::ZoneNames();
  EXPECT_EQ(names.first(), QStringLiteral("MEZ"));
  EXPECT_TRUE(names.contains(QStringLiteral("America/New_York")));
  EXPECT_EQ(OrtDialog::MatchingZones(names, QStringLiteral("new_y")),
            QStringList{QStringLiteral("America/New_York")});
  const QStringList berlin = OrtDialog::MatchingZones(names, QStringLiteral("BERL"));
  EXPECT_EQ(berlin, QStringList{QStringLiteral("Europe/Berlin")});
  EXPECT_EQ(OrtDialog::MatchingZones(names, QString()).size(), names.size());
}

}  // namespace
