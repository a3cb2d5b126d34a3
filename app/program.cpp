// Program: application state, the once-only setup, the step routine and the
// program entry after the application object exists.
#include "program.h"

#include "astrrout.h"
#include "classroom.h"
#include "diagrams.h"
#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "parameter.h"
#include "textgraf.h"
#include "tracks.h"
#include "uhr.h"

#include <QDir>

#include <chrono>

namespace Program {

long double Latitude = 0.0L;
AstrRout::TCalDate StartDate;
long double ClockTime = 0.0L;
int32_t Hours = 0;

Parameter::TSite CommandLineSite;
Parameter::TSite Site;
long double ObserverLongitude = Tracks::ObserverLongitude;
int32_t StartOffset = Zeitzone::MezOffset;

QString LatitudeText, DayText, MonthText, YearText, TimeText, HoursText;

long double Epsilon = 0.0L, SinEpsilon = 0.0L, CosEpsilon = 0.0L;
long double StartJD = 0.0L;
long double SinLatitude = 0.0L, CosLatitude = 0.0L;
long double RhoSinPhi = 0.0L, RhoCosPhi = 0.0L;

QString ExeDirectory;
QString ShotPrefix;
int32_t ScreenshotCount = 0;
int32_t LastKey = 0;
bool FirstSetupDone = false;
bool ParamFileRead = false;
bool Aborted = false;
bool Paused = false;
bool WaitForKey = false;
bool SecondDiagram = false;

bool English = false;
QStringList Arguments;
QString ExecutablePath;

namespace {

// Key codes the step routine acts on.
constexpr int32_t KeyEsc = 27;
constexpr int32_t KeyWait = 'e';
constexpr int32_t KeyPause = 'p';
constexpr int32_t KeyShot = 's';
// The mapped keys that go back to the track diagram (FensterGraf::KeyDownCode).
constexpr int32_t KeyPageUp = 19;
constexpr int32_t KeyLeft = 13;

// Directory part of a path with its trailing "/", and the file name without its
// extension (KernGraf::BaseNameOf: a name without a dot, the usual case on
// Linux, keeps all of it; a leading dot, a hidden file, is no extension).
void SplitExecutablePath(const QString& path, QString& directory, QString& prefix) {
  const QString normal = QDir::fromNativeSeparators(path);
  directory = normal.left(normal.lastIndexOf(u'/') + 1);
  prefix = KernGraf::BaseNameOf(normal);
}

}  // namespace

namespace {

int64_t SystemUniversalClock() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Division rounding towards minus infinity (instants before 1970 are negative).
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t (*UniversalClock)() = SystemUniversalClock;

void DefaultStart(int64_t universalMs, AstrRout::TCalDate& date, long double& clockTime,
                  int32_t offsetSeconds) {
  constexpr int64_t MsPerMinute = 60000;
  constexpr int64_t MinutesPerDay = 1440;
  const int64_t aheadOfUtMs = int64_t{offsetSeconds} * 1000;
  // Whole minutes of the zone since 1970-01-01 00:00 of its clock, rounded half up.
  const int64_t minutes = FloorDiv(universalMs + aheadOfUtMs + MsPerMinute / 2, MsPerMinute);
  const int64_t days = FloorDiv(minutes, MinutesPerDay);
  const int64_t minuteOfDay = minutes - days * MinutesPerDay;
  // The calendar date of that day from the calendar routines (Julian before the
  // reform, as everywhere in the program): noon UT of 1970-01-01 is JD 2440588,
  // 13.00 MEZ of the same date.
  long double noon = 0.0L;
  AstrRout::CalendarDate(date, noon, 2440588.0L + static_cast<long double>(days));
  clockTime = static_cast<long double>(minuteOfDay / 60) +
              static_cast<long double>(minuteOfDay % 60) * 0.01L;
}

void SetJ2000Obliquity() {
  AstrRout::Obliquity(Epsilon, SinEpsilon, CosEpsilon, AstrRout::JulianCenturies(2451545.0L));
}

void FirstTimeSetup() {
  SplitExecutablePath(ExecutablePath, ExeDirectory, ShotPrefix);

  HoursText = QStringLiteral("24");
  LatitudeText = QStringLiteral("50");

  SetJ2000Obliquity();
  Parameter::ApplySite(Parameter::TSite());

  // The default start is now, in the clock zone of the run: MEZ like every clock
  // time the program takes, or the civil time of a zone named on the command line.
  const int64_t now = UniversalClock();
  // (The default zone is the fixed MEZ offset.)
  const int32_t offset = Zeitzone::OffsetAt(
      Site.Zone, Zeitzone::UnixEpochJD + static_cast<long double>(now) / Zeitzone::MsPerDay);
  DefaultStart(now, StartDate, ClockTime, offset);
  DayText = KernGraf::NumToText(StartDate.Day, 2.0L);
  MonthText = KernGraf::NumToText(StartDate.Month, 2.0L);
  YearText = KernGraf::NumToText(StartDate.Year, 4.0L);
  TimeText = KernGraf::NumToText(ClockTime, 2.2L);

  KernGraf::InitPalette();

  FirstSetupDone = true;
  ScreenshotCount = 0;
  ParamFileRead = false;

  // A file that is missing or cannot serve (a directory, no permission, a value
  // refused) is reported by ReadParameterFile; the prompts follow.
  if (!Arguments.isEmpty()) Parameter::ReadParameterFile();
}

QString ScreenshotName(int32_t count) {
  return ShotPrefix + QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0')) +
         QStringLiteral(".bmp");
}

void PauseStepping() { Paused = true; }
void ResumeStepping() { Paused = false; }

void StepRoutine() {
  if (FensterGraf::Quitting) return;
  if (!FensterGraf::SetupDone) {
    KernGraf::SetupProc();
    if (FensterGraf::Quitting) return;
  }
  if (Aborted) return;
  if (!FensterGraf::SetupDone) return;
  if (KernGraf::KeyPressed() && Paused) {
    ResumeStepping();
    LastKey = KernGraf::ReadKey();  // the key that ends a pause does nothing else
  }
  if (Paused) return;
  if (WaitForKey && !KernGraf::KeyPressed()) return;

  LastKey = KernGraf::ReadKey();
  bool backToTrack = false;
  switch (LastKey) {
    case KeyEsc:
      Aborted = true;
      Classroom::DiagramShown(Classroom::TShown::None);
      KernGraf::SetupProc();
      if (FensterGraf::Quitting) return;
      break;
    case KeyWait:
      WaitForKey = !WaitForKey;
      break;
    case KeyPause:
      PauseStepping();
      break;
    case KeyShot:
      // Saves what the screen shows now, before this tick's redraw. A failed
      // write raises KernGraf::TPlatformError and ends the tick here.
      ++ScreenshotCount;
      Uhr::SaveScreenRect(ScreenshotName(ScreenshotCount), 0, 0, KernGraf::GetMaxX(),
                          KernGraf::GetMaxY());
      break;
    case KeyPageUp:
    case KeyLeft:
      backToTrack = true;
      break;
    default:
      break;
  }

  // The track diagram after new parameters; PageUp and the left arrow bring it
  // back from the tables; every other key draws the residual diagram.
  if (!SecondDiagram) {
    Diagrams::DrawTrackDiagram();
    Classroom::DiagramShown(Classroom::TShown::Track);
  } else if (backToTrack) {
    Diagrams::RedrawTrackDiagram();
    Classroom::DiagramShown(Classroom::TShown::Track);
  } else {
    Diagrams::DrawResidualDiagram();
    // Drawn again from the same tables (each tick while waiting is off): the
    // readout's positions and the overlays stand as they were. A new run passes
    // through the prompts and the track diagram first.
    if (Classroom::Shown != Classroom::TShown::Residual)
      Classroom::DiagramShown(Classroom::TShown::Residual);
  }
}

void Start() {
  KernGraf::StartModule(ExecutablePath);
  FensterGraf::StartModule(ExecutablePath);
  FirstSetupDone = false;
  FensterGraf::Grundfenster = new FensterGraf::TGrundfenster();
  Eingabe::EingabeDialog = new Eingabe::TEingabeDialog(FensterGraf::Grundfenster);
  KernGraf::InitGraph(false, false, QStringLiteral("Courier"), 10, 0);
  KernGraf::Language = English ? 0 : 1;
  KernGraf::SetupProc = Parameter::SetupRoutine;
  KernGraf::StepProc = StepRoutine;
  FensterGraf::HelpLines = Classroom::HelpLines;
  FensterGraf::ReadoutLines = Classroom::ReadoutLines;
  FensterGraf::Grundfenster->showFullScreen();
  FensterGraf::Grundfenster->activateWindow();
}

}  // namespace Program
