// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// FinderChart: the field around the Moon at the instant of an exposure
// ("Aufnahme:"), for the camera's field ("Bildfeld:", or "Brennweite:" with
// "Sensor:"): the stars of the star table to its limit with the brightest named,
// the Moon's disc as seen from each site, north up and east to the left as on the
// sky, the field's frame around each site's Moon, a scale bar of 1 degree. Built
// as a page (Page::TPage) and drawn by Page::Render.
#pragma once

#include "page.h"
#include "planning.h"
#include "run.h"
#include "starcatalogue.h"
#include "uhr.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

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

// The camera's field, degrees (width along right ascension, height along
// declination).
struct TField {
  long double Width = 0.0L, Height = 0.0L;
};

// The canvas the page is laid out for and the font of its texts.
struct TLook {
  int32_t Width = 1920, Height = 1080;  // pixels
  QString FontName = QStringLiteral("Courier");
  int32_t FontSize = 10, FontStyle = 0;
};

// The page's one frame: the chart's part of the canvas, its world the tangent
// plane at the chart's centre in degrees, x (xi) growing to the east, which is to
// the left, y (eta) to the north, up; the same scale along both.
inline constexpr int32_t ChartFrameIndex = 0;

// The chart as a page of the look's size: the run's site is A, the plan's second
// site (if any) B; the exposure's instant is jd (UT). The stars of stars (J2000,
// brightest first as the star table is) to its limit that fall inside the frame
// are discs, larger the brighter; the NamedStars brightest of them with a common
// name carry their name as a point label; each site's Moon is a circle of its
// apparent radius inside a box of the field, in red (A) and blue (B).
Page::TPage ChartPage(const Run::TRun& run, const Planning::TPlan& plan, long double jd,
                      const TField& field, const std::vector<StarCatalogue::TStar>& stars,
                      const TLook& look);

// Draws the chart onto the whole canvas attached (and the vector painter, if one
// is attached) in the kernel's font in force, with the program's star table.
// Throws KernGraf::TPlatformError when the table cannot be read.
void Draw(const Run::TRun& run, const Planning::TPlan& plan, long double jd, long double fieldWidth,
          long double fieldHeight);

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
