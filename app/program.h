// Program: the application's spine. The state shared by the application modules
// (run parameters, parameter texts, derived values, flags), the once-only setup,
// and the step routine that the main window's timer calls on every tick.
#pragma once

#include "astrrout.h"
#include "parameterfile.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Program {

// Who sets and who reads each variable below. "Setup" is Parameter::SetupRoutine
// with its prompts, "the file" Parameter::ApplyRunValues (the parameter file and
// the windowless runs), "PrepareRun" Parameter::PrepareRun, "the step"
// StepRoutine, "the diagrams" Diagrams::DrawTrackDiagram and DrawResidualDiagram,
// "batch" the windowless runs of batch.cpp. Nothing outside app/ touches them.

// ---- Run parameters ----
// Set: FirstTimeSetup (today and now), the file, the prompts of Setup; PrepareRun
// turns Latitude into radians in place, ComputeTracks moves StartDate and
// ClockTime along with its samples (the working date). Read: Setup (the range
// checks), PrepareRun (start instant, observer), ComputeTracks.
extern long double Latitude;          // degrees as entered; radians after PrepareRun
extern AstrRout::TCalDate StartDate;  // date of the start instant (working date of ComputeTracks)
extern long double ClockTime;         // civil clock time of the start in Site.Zone, h.min
                                      // form; MEZ clock time of a sample after ComputeTracks
// Set: the file, the hours prompt (always Parameter::HoursAllowed when a run starts).
// Read: the hours prompt (HoursAllowed), ComputeTracks, the diagrams and batch (the
// last sample, Tracks::LastSample).
extern int32_t Hours;  // span in hours, Parameter::MinHours..MaxHours

// ---- The observer's site and clock zone ----
// What the command line gives (set by the program entry; a value it gives wins over
// the parameter file's keyed lines), and what the run uses.
// CommandLineSite: set by main (--longitude, --zone); read by Parameter::ApplySite.
// Site, ObserverLongitude: set by Parameter::ApplySite (from
// FirstTimeSetup with the defaults, from the file's values, from batch; with
// CommandLineSite over them); read by the setup
// (clock prompt, instant checks), PrepareRun, ComputeTracks (the longitude), the
// diagram titles and batch. StartOffset: set by PrepareRun; read by batch.
extern Parameter::TSite CommandLineSite;
extern Parameter::TSite Site;
extern long double ObserverLongitude;  // radians, east positive; 8 deg east by default
extern int32_t StartOffset;            // seconds east of UT of Site.Zone at the start

// ---- Parameter texts: prompt defaults and diagram titles ----
// Set: FirstTimeSetup (defaults), the file, each prompt (what the user typed).
// Read: the prompts (as their defaults), the diagrams (titles).
extern QString LatitudeText, DayText, MonthText, YearText, TimeText, HoursText;

// ---- Derived values ----
// Set: SetJ2000Obliquity (from FirstTimeSetup and Parameter::StartRun). Read:
// ComputeTracks (SinEpsilon and CosEpsilon: ecliptic to equatorial).
extern long double Epsilon, SinEpsilon, CosEpsilon;  // J2000 obliquity, radians
// Set: PrepareRun. Read: ComputeTracks (first sample), batch (start_jd).
extern long double StartJD;  // Julian date (UT) of the start
// Set: PrepareRun. Read: ComputeTracks (horizon coordinates and parallax).
extern long double SinLatitude, CosLatitude;
extern long double RhoSinPhi, RhoCosPhi;  // observer, Earth equatorial radii

// ---- Program state ----
// Set: FirstTimeSetup from ExecutablePath. Read: Parameter::ParameterFilePath
// (ExeDirectory), ScreenshotName (ShotPrefix).
extern QString ExeDirectory;  // directory of the executable, with trailing separator
extern QString ShotPrefix;    // executable's name without directory and extension
// Set: FirstTimeSetup (0), the step ("s" counts up). Read: the step.
extern int32_t ScreenshotCount;  // screenshots taken since start
// Set and read: the step only.
extern int32_t LastKey;  // key code last read by the step routine (0 none)
// Set: FirstTimeSetup. Read: Setup (runs FirstTimeSetup while false).
extern bool FirstSetupDone;
// Set: Parameter::ReadParameterFile (true), Setup (false once the file's run
// starts), FirstTimeSetup (false). Read: Setup (skips the prompts once).
extern bool ParamFileRead;  // the parameter file was read: skip the prompts once
// Set: the step (true on Esc, before it runs Setup), Setup (false when a run
// starts), DrawResidualDiagram (false). Read: the step (does nothing while true).
extern bool Aborted;  // an abort is in progress
// Set: PauseStepping and ResumeStepping (the step, "p" and the next key), Setup
// (false). Read: the step.
extern bool Paused;
// Set: the step ("e" toggles), DrawTrackDiagram (true). Read: the step.
extern bool WaitForKey;
// Set: PrepareRun (false), DrawTrackDiagram (true). Read: the step (which diagram
// to draw).
extern bool SecondDiagram;  // false: next redraw is the track diagram

// The texts come in English (the program entry decides); the input dialog's caption
// follows (KernGraf::Language). Set: main (--language or the system's language).
// Read: Start (KernGraf::Language).
extern bool English;

// Set: main (the positional arguments). Read: FirstTimeSetup and
// Parameter::ReadParameterFile (the first names the parameter file).
extern QStringList Arguments;  // command-line arguments after the program name

// Set: main (QCoreApplication::applicationFilePath), tests. Read: FirstTimeSetup,
// Start (the module start-ups of the kernel and the window).
extern QString ExecutablePath;  // full path of the running executable

// The wall clock as milliseconds since 1970-01-01 00:00 UT (leap seconds not
// counted); the first setup takes the default start from it. Set: tests only.
// Read: FirstTimeSetup (DefaultStart).
extern int64_t (*UniversalClock)();

// The default start for a UT instant (milliseconds since 1970-01-01 00:00 UT): the
// date and h.min clock time of a clock offsetSeconds east of UT (by default MEZ,
// UT + 1 h, whatever the machine's zone), rounded to the nearest minute (30 s and
// more up), so that the minutes never read 60; rounding past 23.59 gives 0.00 of
// the next day.
void DefaultStart(int64_t universalMs, AstrRout::TCalDate& date, long double& clockTime,
                  int32_t offsetSeconds = Zeitzone::MezOffset);

// The obliquity of J2000.0 (T = 0) into Epsilon, SinEpsilon, CosEpsilon: the
// tracks use it for every date.
void SetJ2000Obliquity();

// Once-only setup: file names, default texts from the MEZ date and time of
// UniversalClock (DefaultStart), the J2000 obliquity, the palette, the parameter
// file.
void FirstTimeSetup();

// The step routine registered in StepProc.
void StepRoutine();

void PauseStepping();
void ResumeStepping();

// Screenshot file name for a count: ShotPrefix + at least two digits + ".bmp".
QString ScreenshotName(int32_t count);

// Program entry after the application object exists: creates the two forms,
// initialises the graphics, registers the routines. The caller runs the event loop.
void Start();

}  // namespace Program
