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

// Lines split into pages of at most rowsPerPage rows (>= 1) under the head (the
// title, the summary and the column heads), repeated on each; at least one page.
std::vector<QStringList> Pages(const MeasurementDiagram::TMeasurements& measurements,
                               int32_t rowsPerPage);

// A page of lines from the top of the cleared canvas, a worksheet table's line
// height apart, and pageText right-aligned in its last row.
void DrawLinesPage(const QStringList& lines, const QString& pageText);

// The empty observation log: a title, what to write, the fields of the site or
// sites, and a ruled table of date, time, right ascension, declination, site and
// remarks down to the foot; pageText right-aligned in the last row.
void DrawObservationLog(const QString& pageText);

}  // namespace MeasurementSheet
