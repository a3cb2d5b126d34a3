// Parameter: the setup routine, the parameter file and the per-run preparation.
#include "parameter.h"

#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "program.h"
#include "textgraf.h"
#include "tracks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace Parameter {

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
  Program::ObserverLongitude = site.Longitude * Tracks::RadPerDeg;
  Program::LongitudeText = QString::number(static_cast<double>(site.Longitude), 'g', 15);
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
  const QString name = ParameterFilePath(Program::Arguments.first());
  TRunValues values;
  QString error;
  if (!ReadParameterValues(name, values, error))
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
    try {
      TextGraf::ShowInfoText(KernGraf::BaseName + QStringLiteral(".txt"), QStringLiteral("Courier"),
                             QStringLiteral("23. Februar 2015"), KernGraf::Black);
    } catch (const KernGraf::TPlatformError& e) {
      FensterGraf::ShowError(QString::fromUtf8(e.what()));
      if (FensterGraf::Quitting) return;
    }

    // The latitude is checked in degrees, after the conversion; a rejected text
    // is shown again.
    do {
      Eingabe::AskReal(QCoreApplication::translate("Parameter", " geogr. Breite in Grad: "),
                       Program::LatitudeText, Program::Latitude);
      if (FensterGraf::Quitting) return;
    } while (!(std::fabs(Program::Latitude) <= MaxLatitude));
    // Date and clock time must give an instant the calendar can hold for the
    // longest span; otherwise the four prompts are asked again.
    do {
      Eingabe::AskInt(QCoreApplication::translate("Parameter", "   Tag: "), Program::DayText,
                      Program::StartDate.Day);
      if (FensterGraf::Quitting) return;
      Eingabe::AskInt(QCoreApplication::translate("Parameter", " Monat: "), Program::MonthText,
                      Program::StartDate.Month);
      if (FensterGraf::Quitting) return;
      Eingabe::AskInt(QCoreApplication::translate("Parameter", "  Jahr: "), Program::YearText,
                      Program::StartDate.Year);
      if (FensterGraf::Quitting) return;
      Eingabe::AskReal(ClockTimePrompt(Program::StartDate), Program::TimeText, Program::ClockTime);
      if (FensterGraf::Quitting) return;
    } while (!InstantFits(Program::StartDate, Program::ClockTime, MaxHours, Program::Site.Zone));
    // Spans outside 1..120 hours do not fit the track tables: asked again.
    do {
      Eingabe::AskInt(QCoreApplication::translate("Parameter", " Anzahl der Stunden (<=120!): "),
                      Program::HoursText, Program::Hours);
      if (FensterGraf::Quitting) return;
    } while (Program::Hours > MaxHours || Program::Hours < MinHours);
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
  Program::Latitude = Program::Latitude * 0.017453292519943295769L;
  Program::SinLatitude = std::sin(Program::Latitude);
  Program::CosLatitude = std::cos(Program::Latitude);
  AstrRout::ObserverCoordinates(Program::RhoSinPhi, Program::RhoCosPhi, Program::Latitude);
  Program::SecondDiagram = false;
}

}  // namespace Parameter
