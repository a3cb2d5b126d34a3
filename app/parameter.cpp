// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Parameter: the setup routine and its prompts.
#include "parameter.h"

#include "classroom.h"
#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "parameterfile.h"
#include "programstate.h"
#include "run.h"
#include "sitesettings.h"
#include "textgraf.h"
#include "zeitzone.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace Parameter {

namespace {

// Blanks and tabs before or after an entry are no part of it: the prompt proposes
// a text without them. Gives text, trimmed in place.
QString& WithoutBlanks(QString& text) {
  text = text.trimmed();
  return text;
}

// The text kept of an allowed entry (the next proposal, the diagram titles): with
// a format, the value's text as the defaults and a parameter file's values are
// written (day, month, year and clock time in their fixed widths, " 5", " 20.00"),
// so that typed values give the titles a file of the same values gives; without,
// the entry without blanks around it (latitude "50,5", hours "24").
template <typename T>
void KeepEntry(QString& text, T value, QString (*format)(T)) {
  if (format != nullptr)
    text = format(value);
  else
    WithoutBlanks(text);
}

// Asks with AskReal or AskInt until the value is allowed; a value outside its
// range is asked again showing the rejected text and "Erlaubt sind <range>.". The
// first asking shows firstReason when it is not empty. The text kept as KeepEntry
// says. False when the program is ending.
// refuseText, for a real, refuses a typed form with its reason before the
// conversion (Eingabe::AskReal).
template <typename T>
bool AskAllowed(const QString& prompt, QString& text, T& value, bool (*allowed)(T),
                const QString& range, QString (*format)(T) = nullptr,
                const QString& firstReason = QString(),
                QString (*refuseText)(const QString&) = nullptr) {
  // A prompt asked from inside an open one cannot be shown (the dialog answers
  // nothing), so it must not be asked until the value is allowed.
  if (Eingabe::DialogOpen()) return false;
  QString reason = firstReason;
  for (;;) {
    if constexpr (std::is_same_v<T, long double>)
      Eingabe::AskReal(prompt, WithoutBlanks(text), value, reason, refuseText);
    else
      Eingabe::AskInt(prompt, WithoutBlanks(text), value, reason);
    if (FensterGraf::Window.Quitting) return false;
    if (allowed(value)) {
      KeepEntry(text, value, format);
      return true;
    }
    reason = AllowedSentence(range);
  }
}

// The information text over the prompts: the file of the working directory or
// the built-in text, which names the site of Program::State.Input, with the program's
// version. An information text that exists but cannot be read is reported; the
// prompts follow, so the program stays usable without it. False when the program
// is ending.
bool ShowInfoScreen() {
  KernGraf::SetTextCursor(0, 2 * KernGraf::Kernel.CharWidth);
  KernGraf::SetBkColor(KernGraf::White);
  TextGraf::BuiltInInfoText = Classroom::InfoText(Program::State.Input.Site);
  try {
    TextGraf::ShowInfoText(KernGraf::Kernel.BaseName + QStringLiteral(".txt"),
                           QStringLiteral("Courier"), QCoreApplication::applicationVersion(),
                           KernGraf::Black);
  } catch (const KernGraf::TPlatformError& e) {
    FensterGraf::ShowError(QString::fromUtf8(e.what()));
    if (FensterGraf::Window.Quitting) return false;
  }
  return true;
}

}  // namespace

void ChooseSiteAtPrompt() {
  if (!SiteSettings::Choose(Program::State.Input.Site)) return;
  // The information text and the prompts that follow name the new site.
  KernGraf::ClearDevice();
  ShowInfoScreen();
}

QString ClockTimePrompt(const AstrRout::TCalDate& date) {
  const Zeitzone::TZone& zone = Program::State.Input.Site.Zone;
  if (zone.Default) return QCoreApplication::translate("Parameter", " Uhrzeit (Mez in h.min): ");
  int32_t offset = 0;
  const long double noon = StartInstant(date, 12.0L, zone, offset);
  const QString name = std::isfinite(noon) ? Zeitzone::Abbreviation(zone, noon) : zone.Name;
  return QCoreApplication::translate("Parameter", " Uhrzeit in %1 (h.min): ").arg(name);
}

void SetupRoutine() {
  if (!FensterGraf::MainWindowActive()) return;
  if (!Program::State.FirstSetupDone) Program::FirstTimeSetup();
  // The information screen, its prompts and overlays in the look of the run to come.
  FensterGraf::Window.ProjectorOverlays = Program::State.Input.Site.Projector;
  KernGraf::ClearDevice();
  if (!Program::State.ParamFileRead) {
    if (!ShowInfoScreen()) return;

    // Each value is checked as soon as it is entered and asked again, with the
    // reason in the dialog, until it is allowed; the latitude in degrees, after
    // the conversion.
    if (!AskAllowed(QCoreApplication::translate("Parameter", " geogr. Breite in Grad: "),
                    Program::State.Input.LatitudeText, Program::State.Input.Latitude,
                    LatitudeAllowed, LatitudeRange()))
      return;
    // A date that does not exist, or an instant the calendar cannot hold, sends
    // the user back to the day prompt, which says why; the texts entered stay
    // the defaults.
    QString dayReason;
    for (;;) {
      if (!AskAllowed(QCoreApplication::translate("Parameter", "   Tag: "),
                      Program::State.Input.DayText, Program::State.Input.StartDate.Day, DayAllowed,
                      DayRange(), Run::DayText, dayReason))
        return;
      if (!AskAllowed(QCoreApplication::translate("Parameter", " Monat: "),
                      Program::State.Input.MonthText, Program::State.Input.StartDate.Month,
                      MonthAllowed, MonthRange(), Run::MonthText))
        return;
      Eingabe::AskInt(QCoreApplication::translate("Parameter", "  Jahr: "),
                      WithoutBlanks(Program::State.Input.YearText),
                      Program::State.Input.StartDate.Year);
      if (FensterGraf::Window.Quitting) return;
      KeepEntry(Program::State.Input.YearText, Program::State.Input.StartDate.Year, Run::YearText);
      dayReason = MissingDateReason(Program::State.Input.StartDate);
      if (!dayReason.isEmpty()) continue;
      // One digit of minutes and a colon are refused at the prompt with the form
      // h.min; a parameter file keeps reading them as it always did.
      if (!AskAllowed(ClockTimePrompt(Program::State.Input.StartDate),
                      Program::State.Input.TimeText, Program::State.Input.ClockTime,
                      ClockTimeAllowed, ClockTimeRange(), Run::TimeText, QString(),
                      ClockTimeTextReason))
        return;
      if (InstantFits(Program::State.Input.StartDate, Program::State.Input.ClockTime, MaxHours,
                      Program::State.Input.Site.Zone))
        break;
      dayReason = OutsideCalendarReason();
    }
    static_assert(MaxHours == 120, "the hours prompt names the largest span");
    if (!AskAllowed(QCoreApplication::translate("Parameter", " Anzahl der Stunden (<=120!): "),
                    Program::State.Input.HoursText, Program::State.Input.Hours, HoursAllowed,
                    HoursRange()))
      return;
  }
  Program::State.ParamFileRead = false;
  Program::State.CurrentRun = Run::PrepareRun(Program::State.Input);
  Program::State.SecondDiagram = false;
  FensterGraf::Window.SetupDone = true;
  Program::State.Aborted = false;
  Program::State.Paused = false;
}

}  // namespace Parameter
