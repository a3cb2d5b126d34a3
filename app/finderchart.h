// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// FinderChart: the field around the Moon at the instant of an exposure
// ("Aufnahme:"), for the camera's field ("Bildfeld:", or "Brennweite:" with
// "Sensor:"): the stars of the star table to its limit with the brightest named,
// the Moon's disc as seen from each site, north up and east to the left as on the
// sky, the field's frame around each site's Moon, a scale bar of 1 degree. Drawn
// with the drawing kernel onto a canvas of its own.
#pragma once

#include "planning.h"
#include "run.h"
#include "uhr.h"

#include <QSize>
#include <QString>

namespace FinderChart {

// The chart's picture: as Batch::TImageLayout (a raster image of Size; a vector
// image a screen picture of Size when SizeGiven, else laid out for a landscape
// page of Paper).
struct TLayout {
  QSize Size = QSize(1920, 1080);
  bool SizeGiven = false;
  Uhr::TPaper Paper = Uhr::TPaper::A4;
};

// How many of the chart's brightest stars are named.
inline constexpr int NamedStars = 12;

// Draws the chart onto the canvas attached (its whole size): the run's site is A,
// the plan's second site (if any) B; the exposure's instant is jd (UT); the field
// fieldWidth x fieldHeight degrees. The names of the stars it labels are
// appended to named (when given).
void Draw(const Run::TRun& run, const Planning::TPlan& plan, long double jd, long double fieldWidth,
          long double fieldHeight, QStringList* named = nullptr);

// The exposure's instant (Julian date, UT) of the plan, its civil time read in the
// run's zone. False when the plan has no "Aufnahme:".
bool ExposureInstant(const Run::TRun& run, const Planning::TPlan& plan, long double& jd);

// Draws the chart of the plan's exposure and field and writes it to fileName
// (BMP, PNG, SVG or PDF by its extension), atomically. False with one sentence
// in error when the plan lacks the exposure or the field, the star table is
// missing, or the file cannot be written.
bool Render(const Run::TRun& run, const Planning::TPlan& plan, const QString& fileName,
            const TLayout& layout, QString& error);

}  // namespace FinderChart
