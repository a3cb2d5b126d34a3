// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Program state: the application's state (the run being asked for, the current
// run and its tables, the flags of the step routine, the program's names), the
// default start and the once-only setup. The step routine is in program.h.
#pragma once

#include "astrrout.h"
#include "diagrams.h"
#include "measurementrun.h"
#include "parallaxdiagram.h"
#include "parameterfile.h"
#include "run.h"
#include "tracks.h"
#include "uhr.h"
#include "zeitzone.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Program {

// The wall clock as milliseconds since 1970-01-01 00:00 UT (leap seconds not
// counted): the system's.
int64_t SystemUniversalClock();

// The diagram on the screen, once SecondDiagram is set: the track diagram, the
// residual (loop) diagram, or the parallax diagram, which the page keys step
// through and every other key draws again (the track diagram: the residual
// diagram).
enum class TPage : int32_t { Track, Residual, Parallax, Measurement };

// The residual diagram as drawn last: its picture, sharing the canvas's pixels
// (QImage's implicit sharing) until anything draws on the canvas, which then gets
// pixels of its own; the canvas and the tables it was drawn on.
struct TLastLoop {
  QImage Picture;
  const QImage* Canvas = nullptr;
  int64_t Tables = -1;  // TablesComputed when it was drawn
};

// The program's state: the run being asked for, the current run and its tables,
// the step routine's position and flags, the program's names. One record (State)
// in one place, on the GUI thread: the step routine runs from the window's timer
// and keeps what it needs between ticks here.
struct TState {
  // Who sets and who reads each field below. "Setup" is Parameter::SetupRoutine
  // with its prompts, "the step" StepRoutine. Nothing outside app/ touches them.

  // ---- The run ----
  // The site the command line gives (a part it gives wins over the parameter file's
  // keyed lines). Set: main (--longitude, --zone). Read: FirstTimeSetup, Setup (the
  // parameter file's input).
  Parameter::TSite CommandLineSite;
  // The run being asked for: the prompts' values and defaults (Latitude in degrees,
  // StartDate and ClockTime civil in Input.Site.Zone). Set: FirstTimeSetup (today
  // and now, the command line's site, the parameter file's values), the prompts of
  // Setup. Read: the prompts, Setup (PrepareRun when the input is complete).
  Run::TRunInput Input;
  // The current run, made once by Setup from Input (Run::PrepareRun). Read: the step
  // (the tables and diagrams of this run).
  Run::TRun CurrentRun;
  // The tables of the current run. Set: the step (ComputeTables before the track
  // diagram). Read: the step (the diagrams), the readout (through
  // Classroom::Screen.Display).
  Tracks::TTracks CurrentTracks;
  // The residuals of the residual diagram drawn last. Set: the step
  // (Diagrams::ComputeResiduals before each residual page). Read: the readout
  // (through Classroom::Screen.Display).
  Diagrams::TResiduals CurrentResiduals;
  // The parallax of the current run's tables, computed once with them. Set: the step
  // (ComputeTables). Read: the step (the parallax diagram and each redraw of it),
  // the readout (through Classroom::Screen.Display).
  ParallaxDiagram::TParallax CurrentParallax;

  // How often ComputeTables ran: a diagram drawn from tables of the same count is
  // drawn from the same tables. Set: ComputeTables. Read: the step.
  int64_t TablesComputed = 0;

  // ---- Program state ----
  // Set: FirstTimeSetup from ExecutablePath. Read: FirstTimeSetup (the parameter
  // file beside the executable, ExeDirectory), ScreenshotName (ShotPrefix).
  QString ExeDirectory;  // directory of the executable, with trailing separator
  QString ShotPrefix;    // executable's name without directory and extension
  // Set: FirstTimeSetup (0), the step ("s" counts up). Read: the step.
  int32_t ScreenshotCount = 0;  // screenshots taken since start
  // Set: FirstTimeSetup (0), the step ("d" counts up). Read: the step. A count of
  // its own, so that the worksheets are numbered 01, 02, .. as the screenshots are,
  // each series without gaps.
  int32_t WorksheetCount = 0;  // worksheets written since start
  // The paper of the worksheets "d" writes. Set: main (--paper). Read: the step.
  Uhr::TPaper Paper = Uhr::TPaper::A4;
  // Set and read: the step only.
  int32_t LastKey = 0;  // key code last read by the step routine (0 none)
  // Set: FirstTimeSetup. Read: Setup (runs FirstTimeSetup while false).
  bool FirstSetupDone = false;
  // Set: FirstTimeSetup (true once the parameter file was read), Setup (false once
  // the file's run starts). Read: Setup (skips the prompts once).
  bool ParamFileRead = false;  // the parameter file was read: skip the prompts once
  // Set: the step (true on Esc, before it runs Setup; false after the residual
  // diagram), Setup (false when a run starts). Read: the step (does nothing while
  // true).
  bool Aborted = false;  // an abort is in progress
  // Set: PauseStepping and ResumeStepping (the step, "p" and the next key), Setup
  // (false). Read: the step.
  bool Paused = false;
  // Set: the step ("e" toggles; true after the track diagram). Read: the step.
  bool WaitForKey = false;
  // Set: Setup (false when a run starts), the step (true after the track diagram).
  // Read: the step (which diagram to draw).
  bool SecondDiagram = false;  // false: next redraw is the track diagram

  // The diagram on the screen, once SecondDiagram is set: the track diagram, the
  // residual (loop) diagram, or the parallax diagram, which the page keys step
  // through and every other key draws again (the track diagram: the residual
  // diagram). Set: the step (after each diagram). Read: the step.
  TPage Page = TPage::Track;

  // ---- Measurements ----
  // The measurement file of --measurements (empty: none). Set: main. Read:
  // FirstTimeSetup.
  QString MeasurementPath;
  // The measurements read and fitted from it, kept while the program runs: the
  // measurement diagram is the page before the track diagram. Set: FirstTimeSetup.
  // Read: the step (the diagram, the worksheet), the readout (through
  // Classroom::Screen.Display).
  MeasurementRun::TMeasurements Measurements;
  // The canvas pixel of each row's point in the measurement diagram drawn last.
  // Set: the step. Read: the readout.
  std::vector<QPoint> MeasurementPositions;
  // True while FirstTimeSetup solves the photos of the measurement file, or the
  // step a photo's solve picture ("f"): the window paints the progress in between,
  // and the ticks that run then do nothing. Set: FirstTimeSetup, the step. Read:
  // the step.
  bool SolvingPhotos = false;
  // The run of the measurements opens on their diagram: true from FirstTimeSetup
  // until the step has drawn it first. Set: FirstTimeSetup, the step. Read: the step.
  bool MeasurementsFirst = false;

  // The texts come in English (the program entry decides); the input dialog's caption
  // follows (KernGraf::Kernel.Language). Set: main (--language or the system's language).
  // Read: Start (KernGraf::Kernel.Language).
  bool English = false;

  // Set: main (the positional arguments). Read: FirstTimeSetup (the first names the
  // parameter file).
  QStringList Arguments;  // command-line arguments after the program name

  // Set: main (QCoreApplication::applicationFilePath), tests. Read: FirstTimeSetup,
  // Start (the module start-ups of the kernel and the window).
  QString ExecutablePath;  // full path of the running executable

  // The wall clock as milliseconds since 1970-01-01 00:00 UT (leap seconds not
  // counted); the first setup takes the default start from it. Set: tests only.
  // Read: FirstTimeSetup (DefaultStart).
  int64_t (*UniversalClock)() = SystemUniversalClock;

  // ---- The window's own ----
  // True while the site dialog opened by "o" is open: the ticks in its modal loop
  // do nothing. Set and read: the step.
  bool ChoosingSite = false;
  // True while the canvas shows a photo's solve picture ("f" on the measurement
  // diagram): the ticks leave it until the next key, which draws the diagram
  // again. Set and read: the step.
  bool PhotoShown = false;
  // The residual diagram as drawn last (TLastLoop). Set and read: the step.
  TLastLoop LastLoop;
};
extern TState State;

// The tables of the current run and their parallax (CurrentTracks,
// CurrentParallax), as the step computes them before a run's track diagram.
void ComputeTables();

// The default start for a UT instant (milliseconds since 1970-01-01 00:00 UT): the
// date and h.min clock time of a clock offsetSeconds east of UT (by default MEZ,
// UT + 1 h, whatever the machine's zone), rounded to the nearest minute (30 s and
// more up), so that the minutes never read 60; rounding past 23.59 gives 0.00 of
// the next day.
void DefaultStart(int64_t universalMs, AstrRout::TCalDate& date, long double& clockTime,
                  int32_t offsetSeconds = Zeitzone::MezOffset);

// The run the program proposes without a parameter file: latitude 50 degrees, now
// (DefaultStart from UniversalClock) in the zone of the command line's site over
// the default one, 24 hours, with the texts the prompts show. Read by
// FirstTimeSetup (the prompts' defaults) and the worksheet of --worksheet without
// a parameter file.
Run::TRunInput ProposedInput(const Parameter::TSite& commandLine);

// Once-only setup: file names, the default input from the MEZ date and time of
// UniversalClock (DefaultStart) and the command line's site, the palette, and
// last the parameter file named by the first argument
// (Parameter::ReadParameterFile; its input and ParamFileRead on success; on
// failure the values of the file that are allowed each on its own replace their
// defaults, and a KernGraf::TPlatformError with the message follows).
void FirstTimeSetup();

void PauseStepping();
void ResumeStepping();

// Screenshot file name for a count: ShotPrefix + at least two digits + ".bmp".
QString ScreenshotName(int32_t count);
// Worksheet file name for a count: ShotPrefix + at least two digits + ".pdf".
QString WorksheetName(int32_t count);

}  // namespace Program
