// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Program state: application state, the default start and the once-only setup.
#include "programstate.h"

#include "astrrout.h"
#include "classroom.h"
#include "diagrams.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "parallaxdiagram.h"
#include "parameterfile.h"
#include "run.h"
#include "sitesettings.h"
#include "trackplanning.h"
#include "tracks.h"
#include "uhr.h"
#include "zeitzone.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLatin1Char>
#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <thread>

namespace Program {

TState State;

int64_t SystemUniversalClock() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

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

// Division rounding towards minus infinity (instants before 1970 are negative).
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The values of a refused parameter file that are allowed each on its own replace
// the defaults of the prompts, value and text, the texts made as for a file that
// is taken; with the file's keyed lines read, its site too.
void ProposeUsable(Parameter::TUsableValues usable, const Parameter::TSite& stored) {
  usable.Values.Site = SiteSettings::Over(usable.Values.Site, stored);
  const Run::TRunInput file = Run::InputOf(usable.Values, State.CommandLineSite);
  const bool* allowed = usable.Allowed;
  if (allowed[0]) {
    State.Input.Latitude = file.Latitude;
    State.Input.LatitudeText = file.LatitudeText;
  }
  if (allowed[1]) {
    State.Input.StartDate.Day = file.StartDate.Day;
    State.Input.DayText = file.DayText;
  }
  if (allowed[2]) {
    State.Input.StartDate.Month = file.StartDate.Month;
    State.Input.MonthText = file.MonthText;
  }
  if (allowed[3]) {
    State.Input.StartDate.Year = file.StartDate.Year;
    State.Input.YearText = file.YearText;
  }
  if (allowed[4]) {
    State.Input.ClockTime = file.ClockTime;
    State.Input.TimeText = file.TimeText;
  }
  if (allowed[5]) {
    State.Input.Hours = file.Hours;
    State.Input.HoursText = file.HoursText;
  }
  State.Input.Site = file.Site;
}

// The window's progress while the photos of the measurement file are solved:
// each photo's note, painted before its solve (the key and mouse input wait
// until the file is read).
void ShowSolveProgress(int32_t done, int32_t photos, const QString& path) {
  FensterGraf::ShowNote(
      QCoreApplication::translate("Program", "Foto %1 von %2 wird ausgewertet: %3")
          .arg(done)
          .arg(photos)
          .arg(QFileInfo(path).fileName()));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A photo's solve (seconds of solve-field) on a thread of its own, while the
// window goes on painting (key and mouse input wait) and keeps the photo's note
// shown however long the solve takes.
void SolveWhilePainting(const std::function<void()>& solve) {
  QEventLoop loop;
  const QString note = FensterGraf::ShownNote();
  QTimer keepNote;
  QObject::connect(&keepNote, &QTimer::timeout, [note] {
    if (!note.isEmpty()) FensterGraf::ShowNote(note);
  });
  keepNote.start(FensterGraf::NoteMilliseconds / 2);
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      solve();
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

// The measurements of the file, their photos solved with the window's progress.
// The ticks that run while the window paints do nothing (SolvingPhotos), also
// when a photo is refused.
MeasurementRun::TMeasurements LoadMeasurements(const QString& path) {
  struct TSolving {
    TSolving() { State.SolvingPhotos = true; }
    ~TSolving() { State.SolvingPhotos = false; }
  } solving;
  return MeasurementRun::Load(path, ShowSolveProgress, SolveWhilePainting);
}

}  // namespace

void ComputeTables() {
  ++State.TablesComputed;
  State.CurrentTracks = Tracks::ComputeTracks(State.CurrentRun);
  State.CurrentParallax = ParallaxDiagram::ComputeParallax(State.CurrentRun, State.CurrentTracks);
}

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

Run::TRunInput ProposedInput(const Parameter::TSite& commandLine) {
  Run::TRunInput input;
  input.Latitude = 50.0L;
  input.Hours = 24;
  input.LatitudeText = QStringLiteral("50");
  input.HoursText = QStringLiteral("24");
  input.Site = Run::ApplySite(commandLine, Parameter::TSite());
  // The default start is now, in the clock zone of the run: MEZ like every clock
  // time the program takes (the fixed MEZ offset), or the civil time of a zone
  // named on the command line.
  const int64_t now = State.UniversalClock();
  const int32_t offset = Zeitzone::OffsetAt(
      input.Site.Zone, Zeitzone::UnixEpochJD + static_cast<long double>(now) / Zeitzone::MsPerDay);
  DefaultStart(now, input.StartDate, input.ClockTime, offset);
  input.DayText = Run::DayText(input.StartDate.Day);
  input.MonthText = Run::MonthText(input.StartDate.Month);
  input.YearText = Run::YearText(input.StartDate.Year);
  input.TimeText = Run::TimeText(input.ClockTime);
  return input;
}

void FirstTimeSetup() {
  SplitExecutablePath(State.ExecutablePath, State.ExeDirectory, State.ShotPrefix);

  Classroom::Screen.FirstScreenshotName = ScreenshotName(1);

  // The site kept from the site dialog of an earlier run, under the command line's
  // and a parameter file's.
  const Parameter::TSite stored = SiteSettings::Stored();
  State.Input = ProposedInput(SiteSettings::Over(State.CommandLineSite, stored));

  KernGraf::InitPalette();

  State.FirstSetupDone = true;
  State.ScreenshotCount = 0;
  State.WorksheetCount = 0;
  State.ParamFileRead = false;

  // The measurements of --measurements give the run (the prompts are skipped
  // once, as for a parameter file); a file that is refused is reported and the
  // prompts follow.
  if (!State.MeasurementPath.isEmpty()) {
    State.Measurements = LoadMeasurements(State.MeasurementPath);
    State.Input = MeasurementRun::RunInputOf(State.Measurements, State.CommandLineSite);
    State.ParamFileRead = true;
    State.MeasurementsFirst = true;
    Classroom::Screen.MeasurementPageFirst = true;
    return;
  }

  // A file that is missing or cannot serve (a directory, no permission, a value
  // refused) is reported by ReadParameterFile; the prompts follow, proposing the
  // values of the file that are allowed.
  if (State.Arguments.isEmpty()) return;
  Parameter::TUsableValues usable;
  try {
    Parameter::TRunValues values = Parameter::ReadParameterFile(
        State.Arguments.first(), State.ExeDirectory, State.CommandLineSite, &usable);
    values.Site = SiteSettings::Over(values.Site, stored);
    State.Input = Run::InputOf(values, State.CommandLineSite);
  } catch (const KernGraf::TPlatformError&) {
    ProposeUsable(usable, stored);
    throw;
  }
  TrackPlanning::UsePlanFile(
      Parameter::ParameterFilePath(State.Arguments.first(), State.ExeDirectory));
  State.ParamFileRead = true;
}

QString ScreenshotName(int32_t count) {
  return State.ShotPrefix + QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0')) +
         QStringLiteral(".bmp");
}

QString WorksheetName(int32_t count) {
  return State.ShotPrefix + QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0')) +
         QStringLiteral(".pdf");
}

void PauseStepping() { State.Paused = true; }
void ResumeStepping() { State.Paused = false; }

}  // namespace Program
