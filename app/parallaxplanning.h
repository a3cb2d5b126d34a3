// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// ParallaxPlanning: what the parallax diagram adds for a run with a second site
// ("Ort B:", Diagrams::Look.Plan): beside the parallax of site A the
// parallax of site B (its topocentric minus the geocentric place) in magenta and
// the shift between the two sites (A minus B) in green, each where the Moon is up
// (at B; at both), with a line naming them at the top right. Every other run
// draws as before.
#pragma once

#include "plotframe.h"
#include "run.h"
#include "tracks.h"

#include <QRect>

#include <vector>

namespace ParallaxPlanning {

// Appends the two curves to the occupancy's marks, on the plot frame's viewport
// and world window of -r..r degrees on both axes (samples outside it left out).
// Nothing without a second site.
void AddSecondSite(const Run::TRun& run, const Tracks::TTracks& tracks, long double r,
                   PlotFrame::TOccupancy& occupancy);

// Draws the line naming the two curves at the top right of the canvas, unless it
// would meet a text of the occupancy (which then takes its box). Nothing without a
// second site.
void DrawKey(PlotFrame::TOccupancy& occupancy);

}  // namespace ParallaxPlanning
