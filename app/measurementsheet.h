// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// MeasurementSheet: the worksheet's pages of a class's own measurements: the
// page of the rows, the fit and the distance with its 1 sigma (as lines of text,
// split into pages), and the empty observation log for the telescope. Drawn on
// the attached canvas (a page of the worksheet's PDF) through the kernel.
#pragma once

#include "measurementdiagram.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace MeasurementSheet {

// The lines of the page of measurements: the title, the fit's summary (method,
// rows, parallax and distance with their 1 sigma, the theory's distance, the
// rms), the column heads, one line per row (line, date, time in the file's zone,
// site, measured and theory place, residuals) and one per pair of two sites.
QStringList Lines(const MeasurementDiagram::TMeasurements& measurements);

// Lines split into pages under the head (the title, the summary and the column
// heads), repeated on each, as many lines as the canvas in force holds above the
// foot (the page number and a line above it) in the font in force, each line and
// the head counted in the rows DrawLinesPage draws them in; at least one page.
std::vector<QStringList> Pages(const MeasurementDiagram::TMeasurements& measurements);

// A page of lines from the top of the cleared canvas, a worksheet table's line
// height apart, each cut at blanks into pieces on rows of their own where it would
// run beyond the canvas, and pageText right-aligned in its last row. Returns the
// rows the lines took.
int32_t DrawLinesPage(const QStringList& lines, const QString& pageText);

// The empty observation log: a title, what to write, the fields of the site or
// sites, and a ruled table of date, time, right ascension, declination, site and
// remarks down to the foot; pageText right-aligned in the last row.
void DrawObservationLog(const QString& pageText);

}  // namespace MeasurementSheet
