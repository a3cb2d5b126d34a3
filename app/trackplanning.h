// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// TrackPlanning: what the track diagram adds for a planning run, one whose
// parameter file has a planning line (Planning::AsksForPlanning: "Ort B:",
// "Aufnahme:", "Bildfeld:", "Brennweite:", "Sensor:" or "Sterne: ja"): the stars
// to magnitude 6 inside the plot as dots sized by magnitude under the tracks, the
// brightest with a proper name or Bayer letter named clear of the curves (not
// with "Sterne: nein" or --no-stars); the observing window as a band under the topocentric track;
// the second site's topocentric track in its own colour with the baseline, its part perpendicular
// to the line of sight at mid-run and the expected shift. Every other run draws
// as before, pixel for pixel.
#pragma once

#include "planning.h"
#include "plotframe.h"
#include "run.h"
#include "tracks.h"

#include <QRect>
#include <QString>

#include <vector>

namespace TrackPlanning {

// Faintest star drawn on the track diagram, and how many of the brightest are
// named.
inline constexpr long double DiagramMagnitude = 6.0L;
inline constexpr int NamedStars = 10;

// Reads the planning lines of the parameter file (as found) into Diagrams::Look.Plan; on a
// wrong line raises KernGraf::TPlatformError with the sentence.
void UsePlanFile(const QString& fileName);

// The same for the runs without a window: false, with the sentence on standard
// error, on a wrong line.
bool UsePlanFileOrSay(const QString& fileName);

// Whether the track diagram draws stars for the plan (and --no-stars).
bool DrawsStars(const Planning::TPlan& plan);

// Appends the second site's topocentric track to the curves, with the plot
// frame's viewport and world window set for the diagram: drawnRa the drawn right
// ascensions of the run's topocentric track (hours, continued through 24 h as the
// axis runs); the samples outside the world window raLeft..raRight (hours),
// decBottom..decTop (degrees) are left out. Nothing without a second site.
void AddSecondTrack(const Run::TRun& run, const Tracks::TTracks& tracks,
                    const long double (&drawnRa)[Tracks::MaxSamples], long double raLeft,
                    long double raRight, long double decBottom, long double decTop,
                    PlotFrame::TCurves& curves);

// The planning run's lines of the track diagram's legend, as they stand on the
// canvas (canvas pixels, the texts left and bottom justified at X, Bottom): the
// observing window's line with a piece of its band (Band), and the second site's
// two lines. Beside the run's legend in its rows, from the middle of the canvas,
// where each line fits there whole; otherwise above the legend's rows from column
// 50, each line broken at blanks into pieces that fit the canvas, the plot ending
// Raise rows of pixels higher to make room. None (Raise 0) for a run that is no
// planning run.
struct TLegendRow {
  QString Text;
  int32_t X = 0, Bottom = 0;
  int32_t Colour = 0;
  bool Band = false;  // the band's piece stands left of the text
  bool Site = false;  // a line of the second site's (drawn after the stars)
};
struct TLegend {
  std::vector<TLegendRow> Rows;
  int32_t Raise = 0;
};
// The legend's place on a canvas of largest x M and largest y N, in the font in
// force, beside the run's legend whose lines end at column legendRight.
TLegend PlaceLegend(const Run::TRun& run, const Tracks::TTracks& tracks, int32_t M, int32_t N,
                    int32_t legendRight);
// The boxes the legend's rows take (canvas pixels), band pieces included.
std::vector<QRect> LegendBoxes(const TLegend& legend);

// Draws, before the curves, the observing window's band and the stars inside the
// world window raLeft..raRight (hours, the drawn axis), decBottom..decTop
// (degrees), their names placed clear of the occupancy's marks and texts (the
// names' boxes join its texts), and the legend's rows where PlaceLegend put them.
// Nothing for a run that is no planning run.
void DrawUnderTracks(const Run::TRun& run, const Tracks::TTracks& tracks,
                     const long double (&drawnRa)[Tracks::MaxSamples], long double raLeft,
                     long double raRight, long double decBottom, long double decTop,
                     const TLegend& legend, PlotFrame::TOccupancy& occupancy);

}  // namespace TrackPlanning
