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

// ---- Run parameters ----
extern long double Latitude;          // degrees as entered; radians after PrepareRun
extern AstrRout::TCalDate StartDate;  // date of the start instant (working date of ComputeTracks)
extern long double ClockTime;         // civil clock time of the start in Site.Zone, h.min
                                      // form; MEZ clock time of a sample after ComputeTracks
extern int32_t Hours;                 // span in hours, 1..120

// ---- The observer's site and clock zone ----
// What the command line gives (set by the program entry; a value it gives wins over
// the parameter file's keyed lines), and what the run uses.
extern Parameter::TSite CommandLineSite;
extern Parameter::TSite Site;
extern long double ObserverLongitude;  // radians, east positive; 8 deg east by default
extern QString LongitudeText;          // degrees of Site.Longitude, as the titles show it
extern int32_t StartOffset;            // seconds east of UT of Site.Zone at the start

// ---- Parameter texts: prompt defaults and diagram titles ----
extern QString LatitudeText, DayText, MonthText, YearText, TimeText, HoursText;

// ---- Derived values ----
extern long double Epsilon, SinEpsilon, CosEpsilon;  // J2000 obliquity, radians
extern long double StartJD;                          // Julian date (UT) of the start
extern long double SinLatitude, CosLatitude;
extern long double RhoSinPhi, RhoCosPhi;  // observer, Earth equatorial radii

// ---- Program state ----
extern QString ExeDirectory;     // directory of the executable, with trailing separator
extern QString ShotPrefix;       // executable's name without directory and extension
extern int32_t ScreenshotCount;  // screenshots taken since start
extern int32_t LastKey;          // key code last read by the step routine (0 none)
extern bool FirstSetupDone;
extern bool ParamFileRead;  // the parameter file was read: skip the prompts once
extern bool Aborted;        // an abort is in progress
extern bool Paused;
extern bool WaitForKey;
extern bool SecondDiagram;  // false: next redraw is the track diagram

// The texts come in English (the program entry decides); the input dialog's caption
// follows (KernGraf::Language).
extern bool English;

// Command-line arguments after the program name (the first names the parameter file).
extern QStringList Arguments;

// Full path of the running executable (set by the program entry; tests may set it).
extern QString ExecutablePath;

// The wall clock as milliseconds since 1970-01-01 00:00 UT (leap seconds not
// counted); the first setup takes the default start from it. Tests may replace it.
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
