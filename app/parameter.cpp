// Parameter: the setup routine, the parameter file and the per-run preparation.
#include "parameter.h"

#include "classroom.h"
#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "mathe.h"
#include "program.h"
#include "textgraf.h"
#include "tracks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <type_traits>

namespace Parameter {

namespace {

// Asks with AskReal or AskInt until the value is allowed; a value outside its
// range is asked again showing the rejected text and "Erlaubt sind <range>.". The
// first asking shows firstReason when it is not empty. False when the program is
// ending.
template <typename T>
bool AskAllowed(const QString& prompt, QString& text, T& value, bool (*allowed)(T),
                const QString& range, const QString& firstReason = QString()) {
  // A prompt asked from inside an open one cannot be shown (the dialog answers
  // nothing), so it must not be asked until the value is allowed.
  if (Eingabe::DialogOpen()) return false;
  QString reason = firstReason;
  for (;;) {
    if constexpr (std::is_same_v<T, long double>)
      Eingabe::AskReal(prompt, text, value, reason);
    else
      Eingabe::AskInt(prompt, text, value, reason);
    if (FensterGraf::Quitting) return false;
    if (allowed(value)) return true;
    reason = AllowedSentence(range);
  }
}

}  // namespace

void ApplySite(const TSite& fileSite) {
  const TSite& given = Program::CommandLineSite;
  TSite site;
  if (given.HasLongitude || fileSite.HasLongitude) {
    site.HasLongitude = true;
    site.Longitude = given.HasLongitude ? given.Longitude : fileSite.Longitude;
  }
  if (given.HasZone || fileSite.HasZone) {
    site.HasZone = true;
    site.Zone = given.HasZone ? given.Zone : fileSite.Zone;
  }
  Program::Site = site;
  // 8 degrees give exactly Tracks::ObserverLongitude.
  Program::ObserverLongitude = site.Longitude * Mathe::DegToRad;
}

QString ClockTimePrompt(const AstrRout::TCalDate& date) {
  const Zeitzone::TZone& zone = Program::Site.Zone;
  if (zone.Default) return QCoreApplication::translate("Parameter", " Uhrzeit (Mez in h.min): ");
  int32_t offset = 0;
  const long double noon = StartInstant(date, 12.0L, zone, offset);
  const QString name = std::isfinite(noon) ? Zeitzone::Abbreviation(zone, noon) : zone.Name;
  return QCoreApplication::translate("Parameter", " Uhrzeit in %1 (h.min): ").arg(name);
}

void ApplyRunValues(const TRunValues& values) {
  ApplySite(values.Site);
  Program::Latitude = values.Latitude;
  Program::StartDate = values.Date;
  Program::ClockTime = values.ClockTime;
  Program::Hours = values.Hours;

  // The texts as the prompts would show them, so that the diagram titles and the
  // prompts after Esc give the values of the file. 15 significant digits give
  // back any decimal latitude a user writes ("50", "50.5", "-33.87").
  Program::LatitudeText = QString::number(static_cast<double>(values.Latitude), 'g', 15);
  Program::DayText = KernGraf::NumToText(values.Date.Day, 2.0L);
  Program::MonthText = KernGraf::NumToText(values.Date.Month, 2.0L);
  Program::YearText = KernGraf::NumToText(values.Date.Year, 4.0L);
  Program::TimeText = KernGraf::NumToText(values.ClockTime, 2.2L);
  Program::HoursText = QString::number(values.Hours);
}

QString ParameterFilePath(const QString& argument) {
  if (argument.isEmpty() || QDir::isAbsolutePath(argument)) return argument;
  const QString besideExecutable = Program::ExeDirectory + argument;
  if (QFileInfo::exists(besideExecutable)) return besideExecutable;
  if (QFileInfo::exists(argument)) return QDir::current().absoluteFilePath(argument);
  return besideExecutable;
}

void ReadParameterFile() {
  if (Program::Arguments.isEmpty()) return;
  const QString argument = Program::Arguments.first();
  const QString name = ParameterFilePath(argument);
  // A name found nowhere is most often a typing error: say where it was looked
  // for; the prompts follow.
  if (!QFileInfo::exists(name)) {
    const QString shown = QDir::toNativeSeparators(argument);
    const QString message =
        argument.isEmpty() || QDir::isAbsolutePath(argument)
            ? QCoreApplication::translate(
                  "Parameter",
                  "Parameterdatei \"%1\" wurde nicht gefunden; die Werte werden abgefragt.")
                  .arg(shown)
            : QCoreApplication::translate(
                  "Parameter",
                  "Parameterdatei \"%1\" wurde weder neben dem Programm (%2) noch im "
                  "aktuellen Verzeichnis (%3) gefunden; die Werte werden abgefragt.")
                  .arg(shown, QDir::toNativeSeparators(Program::ExeDirectory + argument),
                       QDir::toNativeSeparators(QDir::current().absoluteFilePath(argument)));
    throw KernGraf::TPlatformError(message.toStdString());
  }
  TRunValues values;
  QString error;
  if (!ReadParameterValues(name, values, error, Program::CommandLineSite))
    throw KernGraf::TPlatformError(error.toStdString());
  ApplyRunValues(values);
  Program::ParamFileRead = true;
}

void SetupRoutine() {
  if (!FensterGraf::MainWindowActive()) return;
  if (!Program::FirstSetupDone) Program::FirstTimeSetup();
  KernGraf::ClearDevice();
  if (!Program::ParamFileRead) {
    KernGraf::SetTextCursor(0, 2 * KernGraf::CharWidth);
    KernGraf::SetBkColor(KernGraf::White);
    // An information text that exists but cannot be read is reported once; the
    // prompts follow, so the program stays usable without it.
    // The built-in text, for a working directory without one, names the site.
    TextGraf::BuiltInInfoText = Classroom::InfoText();
    try {
      TextGraf::ShowInfoText(KernGraf::BaseName + QStringLiteral(".txt"), QStringLiteral("Courier"),
                             QCoreApplication::translate("Parameter", "23. Februar 2015"),
                             KernGraf::Black);
    } catch (const KernGraf::TPlatformError& e) {
      FensterGraf::ShowError(QString::fromUtf8(e.what()));
      if (FensterGraf::Quitting) return;
    }

    // Each value is checked as soon as it is entered and asked again, with the
    // reason in the dialog, until it is allowed; the latitude in degrees, after
    // the conversion.
    if (!AskAllowed(QCoreApplication::translate("Parameter", " geogr. Breite in Grad: "),
                    Program::LatitudeText, Program::Latitude, LatitudeAllowed, LatitudeRange()))
      return;
    // A date that does not exist, or an instant the calendar cannot hold, sends
    // the user back to the day prompt, which says why; the texts entered stay
    // the defaults.
    QString dayReason;
    for (;;) {
      if (!AskAllowed(QCoreApplication::translate("Parameter", "   Tag: "), Program::DayText,
                      Program::StartDate.Day, DayAllowed, DayRange(), dayReason))
        return;
      if (!AskAllowed(QCoreApplication::translate("Parameter", " Monat: "), Program::MonthText,
                      Program::StartDate.Month, MonthAllowed, MonthRange()))
        return;
      Eingabe::AskInt(QCoreApplication::translate("Parameter", "  Jahr: "), Program::YearText,
                      Program::StartDate.Year);
      if (FensterGraf::Quitting) return;
      dayReason = MissingDateReason(Program::StartDate);
      if (!dayReason.isEmpty()) continue;
      if (!AskAllowed(ClockTimePrompt(Program::StartDate), Program::TimeText, Program::ClockTime,
                      ClockTimeAllowed, ClockTimeRange()))
        return;
      if (InstantFits(Program::StartDate, Program::ClockTime, MaxHours, Program::Site.Zone)) break;
      dayReason = OutsideCalendarReason();
    }
    static_assert(MaxHours == 120, "the hours prompt names the largest span");
    if (!AskAllowed(QCoreApplication::translate("Parameter", " Anzahl der Stunden (<=120!): "),
                    Program::HoursText, Program::Hours, HoursAllowed, HoursRange()))
      return;
  }
  Program::ParamFileRead = false;
  PrepareRun();
  FensterGraf::SetupDone = true;
  Program::Aborted = false;
  Program::Paused = false;
}

void StartRun(const TRunValues& values) {
  Program::SetJ2000Obliquity();
  ApplyRunValues(values);
  PrepareRun();
}

void PrepareRun() {
  Program::StartJD = StartInstant(Program::StartDate, Program::ClockTime, Program::Site.Zone,
                                  Program::StartOffset);
  Tracks::RaMin = 1000000.0L;
  Tracks::RaMax = -1000000.0L;
  Tracks::DecMin = 1000000.0L;
  Tracks::DecMax = -1000000.0L;
  Program::Latitude = Program::Latitude * Mathe::DegToRad;
  Program::SinLatitude = std::sin(Program::Latitude);
  Program::CosLatitude = std::cos(Program::Latitude);
  AstrRout::ObserverCoordinates(Program::RhoSinPhi, Program::RhoCosPhi, Program::Latitude);
  Program::SecondDiagram = false;
}

}  // namespace Parameter
