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
#include "uhr.h"

#include <QDir>
#include <QFileInfo>

namespace Program {

long double Latitude = 0.0L;
AstrRout::TCalDate StartDate;
long double ClockTime = 0.0L;
int32_t Hours = 0;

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
// extension. A name without a dot (the usual case on Linux) keeps all of it; a
// leading dot (a hidden file) is not an extension.
void SplitExecutablePath(const QString& path, QString& directory, QString& prefix) {
  const QString normal = QDir::fromNativeSeparators(path);
  const qsizetype slash = normal.lastIndexOf(u'/');
  directory = normal.left(slash + 1);
  const QString name = normal.mid(slash + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  prefix = dot > 0 ? name.left(dot) : name;
}

}  // namespace

void SetJ2000Obliquity() {
  AstrRout::Obliquity(Epsilon, SinEpsilon, CosEpsilon, AstrRout::JulianCenturies(2451545.0L));
}

void FirstTimeSetup() {
  SplitExecutablePath(ExecutablePath, ExeDirectory, ShotPrefix);

  HoursText = QStringLiteral("24");
  LatitudeText = QStringLiteral("50");

  SetJ2000Obliquity();

  Uhr::GetClockDate(StartDate.Day, StartDate.Month, StartDate.Year);
  DayText = KernGraf::NumToText(StartDate.Day, 2.0L);
  MonthText = KernGraf::NumToText(StartDate.Month, 2.0L);
  YearText = KernGraf::NumToText(StartDate.Year, 4.0L);

  int32_t hour = 0, minute = 0, second = 0, hundredths = 0;
  Uhr::GetClockTime(hour, minute, second, hundredths);
  ClockTime = hour + (minute + (second + hundredths * 0.01L) / 60.0L) * 0.01L;
  TimeText = KernGraf::NumToText(ClockTime, 2.2L);

  KernGraf::InitPalette();

  FirstSetupDone = true;
  ScreenshotCount = 0;
  ParamFileRead = false;

  // A file that does not exist is ignored; one that exists but cannot be read
  // (a directory, no permission) is reported by ReadParameterFile.
  if (!Arguments.isEmpty() && QFileInfo::exists(Parameter::ParameterFilePath(Arguments.first())))
    Parameter::ReadParameterFile();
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
      KernGraf::SaveScreenRect(ScreenshotName(ScreenshotCount), 0, 0, KernGraf::GetMaxX(),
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
  KernGraf::SetupProc = Parameter::SetupRoutine;
  KernGraf::StepProc = StepRoutine;
  FensterGraf::HelpLines = Classroom::HelpLines;
  FensterGraf::ReadoutLines = Classroom::ReadoutLines;
  TextGraf::BuiltInInfoText = Classroom::InfoText();
  FensterGraf::Grundfenster->showFullScreen();
  FensterGraf::Grundfenster->activateWindow();
}

}  // namespace Program
