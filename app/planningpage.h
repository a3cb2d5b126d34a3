// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// PlanningPage: the worksheet's pages for a planning run (Diagrams::Look.Plan
// asks for planning): the observing window hour by hour, with the altitudes of
// the Moon and the Sun at each site, the expected shift between the two sites
// (or, for one site, the expected parallax displacement, topocentric minus
// geocentric place), what one second of clock difference costs in per cent, and
// the stars of the field; then, with "Aufnahme:" and a field, the finder chart.
// Other runs have none of them.
#pragma once

#include "run.h"
#include "tracks.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace PlanningPage {

// The lines of the planning table pages: each page's lines (head, column heads,
// rows), rowsPerPage rows a page at most; empty for a run that is no planning run.
std::vector<QStringList> TableLines(const Run::TRun& run, const Tracks::TTracks& tracks,
                                    int32_t rowsPerPage);

// How many pages the worksheet gains for the run (0 for other runs).
int32_t PageCount(const Run::TRun& run, const Tracks::TTracks& tracks);

// Draws the run's planning pages into the PDF being recorded, each on a new page
// (Uhr::NewVectorPage), numbered from first on of pages.
void DrawPages(const Run::TRun& run, const Tracks::TTracks& tracks, int32_t first, int32_t pages);

}  // namespace PlanningPage
