// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Classroom: what the program offers beyond its diagrams while they are on the
// screen, and all of its texts (German, translated when shown): the help panel of
// each diagram, the readout of the curve's sample under the pointer, and the
// program's own information text for a working directory without one. The window draws the
// panel and the readout over the canvas (FensterGraf::Window.HelpLines, ReadoutLines).
#pragma once

#include "diagrams.h"
#include "measurement.h"
#include "parallaxdiagram.h"
#include "parameterfile.h"
#include "run.h"
#include "tracks.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Classroom {

// Which diagram the screen shows: none (prompts, start), the track diagram, the
// residual diagram (the loop diagram), the parallax diagram or the measurement
// diagram.
enum class TShown : int32_t { None = 0, Track = 1, Residual = 2, Parallax = 3, Measurement = 4 };

// What the screen shows: which diagram, and the records it was drawn from (the
// caller keeps them while the diagram is shown; null while none is). Set:
// DiagramShown. Read: NearestSample, ReadoutText, HelpLines.
struct TDisplay {
  TShown Shown = TShown::None;
  const Run::TRun* Run = nullptr;
  const Tracks::TTracks* Tracks = nullptr;
  const Diagrams::TResiduals* Residuals = nullptr;       // the residual diagram's
  const ParallaxDiagram::TParallax* Parallax = nullptr;  // the parallax diagram's
  // The measurement diagram's file, fit and the canvas pixel of each row's point.
  const Measurement::TFile* File = nullptr;
  const Measurement::TFit* Fit = nullptr;
  const std::vector<QPoint>* Positions = nullptr;
};

// A diagram has been drawn from the records given (or the screen left the
// diagrams, TShown::None, with no records): the sample positions for the readout
// are taken for it (for the residual diagram from the residuals it was drawn
// with, for the parallax diagram from its parallax), and the window's overlays
// are asked again.
void DiagramShown(TShown shown, const Run::TRun* run = nullptr,
                  const Tracks::TTracks* tracks = nullptr,
                  const Diagrams::TResiduals* residuals = nullptr,
                  const ParallaxDiagram::TParallax* parallax = nullptr);

// The measurement diagram has been drawn from a file and its fit, its rows'
// points at the canvas pixels given (one per row of the file; the caller keeps
// all three while it is shown).
void MeasurementShown(const Measurement::TFile* file, const Measurement::TFit* fit,
                      const std::vector<QPoint>* positions);

// The track of a hit on the measurement diagram: Sample is then the row's index
// into the file's rows.
inline constexpr int32_t MeasuredTrack = 2;

// The sample of a curve the readout stands for: Track 0 the geocentric track, 1
// the topocentric one (the loops of the residual and the parallax diagram are
// the topocentric track);
// Sample the index into the tables (0..4 x Hours).
struct THit {
  int32_t Track = -1;
  int32_t Sample = -1;
};

// The screen's readout and help as the classroom keeps them: one record (Screen)
// on the GUI thread.
struct TScreen {
  // What the screen shows (TDisplay). Set: DiagramShown. Read: the readout, the help.
  TDisplay Display;
  // A measurement diagram stands before the track diagram (the program was started
  // with measurements): the track diagram's panel says that PageUp leads to it.
  // Set: Program::FirstTimeSetup. Read: HelpLines.
  bool MeasurementPageFirst = false;
  // The name of the first screenshot, which the help panels name. Set:
  // Program::FirstTimeSetup. Read: HelpLines.
  QString FirstScreenshotName;
  // Canvas positions of the samples of the diagram shown, row 0 the geocentric,
  // row 1 the topocentric track (the residual diagram: row 1 only), taken through
  // the plot frame's transform when the diagram is shown (a conversion costs about
  // 50 ns, far too much to repeat for each pointer move).
  int32_t PositionX[2][Tracks::MaxSamples] = {};
  int32_t PositionY[2][Tracks::MaxSamples] = {};
  int32_t PositionsLast = -1;  // last sample with a position; -1: none taken yet
  // The readout of the sample hit last, kept while the pointer stays near it (many
  // pointer moves; a named zone's date and abbreviation ask the time zone database)
  // and until a diagram is shown.
  THit KeptHit;
  QStringList KeptReadout;
};
extern TScreen Screen;

// Largest distance in canvas pixels (each direction, a square around the
// pointer) from the pointer to a sample that the readout still shows.
inline constexpr int32_t HoverRadius = 6;

// The sample nearest to canvas pixel (x, y) on the curves of the diagram shown,
// at most HoverRadius pixels away (ties: the earlier track, the earlier sample).
// Positions come from the plot frame's world-to-canvas transform in force, which
// is that of the diagram drawn last, taken by DiagramShown (or at the first
// query, where it could not take them) and kept until the next. False when no sample is that near
// or no diagram is shown.
bool NearestSample(int32_t x, int32_t y, THit& hit);

// The readout's lines for a sample: date and clock time, the sample's instant
// rounded to the nearest minute (MEZ; for a run in another zone its civil time and
// abbreviation, "06.03.2015, 00:30 Uhr AEDT"), the track, right ascension (h min),
// declination (degrees and arc minutes), the altitudes of Moon and Sun, in the
// residual diagram both residuals as the loop is drawn, centred (degrees, three
// decimals), and in the parallax diagram both differences topocentric minus
// geocentric (degrees). On the measurement diagram (Track MeasuredTrack): the
// row's line in the file, its date and clock time in the file's zone, its site
// (two sites), the measured place and the theory's (right ascension to a tenth
// of a second of time, declination to the arc second) and the residuals (arc
// seconds).
QStringList ReadoutText(const THit& hit);

// The hooks the window calls: the readout at canvas pixel (x, y) (empty: none),
// and the help panel of the diagram shown (empty while none is shown).
QStringList ReadoutLines(int32_t x, int32_t y);
QStringList HelpLines();

// The program's own information text for a site, in the layout of an information
// text file: title, subtitle, body lines.
QStringList InfoText(const Parameter::TSite& site);

}  // namespace Classroom
