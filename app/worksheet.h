// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Worksheet: a run on paper as one PDF: page 1 the track diagram, page 2 the
// residual diagram, page 3 the parallax diagram with the Moon's distance, then the
// hourly table of the run, an exercise page and the teacher's answer page; every
// page with the run's parameters at its head (wrapped within the margins) and its
// page number at its foot, in the paper's print colours (Diagrams::TPaperScope).
#pragma once

#include "diagrams.h"
#include "measurementdiagram.h"
#include "run.h"
#include "tracks.h"
#include "uhr.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Worksheet {

// The page a vector image or a worksheet is laid out for: landscape, 10 mm
// margins, of paper.
Uhr::TPageLayout LandscapePage(Uhr::TPaper paper);

// The run's title, as a document's title and the head of the table pages:
// "Mondbahn und tägliche Parallaxe: geogr. Breite 40°, ab 14.01.2026, 18.00 Uhr
// MEZ, 24 Stunden" (with the longitude when it is not the default, the zone's
// name when it is not MEZ), in the program's language.
QString RunTitle(const Run::TRun& run);

// One row of the hourly table: a full hour from the start (sample Sample).
struct TRow {
  int32_t Sample = 0;                // index into the tables, a multiple of Tracks::SamplesPerHour
  QString Date;                      // civil date in the run's zone, "14.01.2026"
  QString Time;                      // civil clock time in the run's zone, "18:00"
  double RaGeo = 0.0, DecGeo = 0.0;  // geocentric right ascension (h), declination (deg)
  double RaTopo = 0.0, DecTopo = 0.0;            // topocentric, the same units
  double MoonAltitude = 0.0, SunAltitude = 0.0;  // degrees above the horizon
  // The residuals as the residual diagram draws them, centred: Ra[j] - CentreRa
  // (degrees of arc), Dec[j] - CentreDec (degrees).
  double ResidualRa = 0.0, ResidualDec = 0.0;
  // The parallax diagram's angle s between the topocentric and the geocentric
  // place and the topocentric zenith distance z' from the Earth's centre, degrees
  // (ParallaxDiagram::TParallax): with rho they give sin pi = sin s / (rho sin z').
  double Separation = 0.0, Zenith = 0.0;
};

// The rows for every full hour of the run (0, 1, .., Hours hours after the start),
// from its tables and the residuals the residual diagram drew (ComputeResiduals
// of the same tables). Refuses a span outside 1..120 hours or residuals of
// another span (KernGraf::TPlatformError).
std::vector<TRow> HourlyRows(const Run::TRun& run, const Tracks::TTracks& tracks,
                             const Diagrams::TResiduals& residuals);

// Lines of the head of a table page: the run's title and what the columns hold.
inline constexpr int32_t HeadLineCount = 4;

// The lines of the table pages, one list per page: the head (HeadLineCount lines,
// each wrapped within the page where it is drawn), the two column heads, the rows,
// the page number (pages firstPage.., of a document of firstPage - 1 + n + extra
// pages, extra the pages after the table). rowsPerPage >= 1.
std::vector<QStringList> TablePages(const Run::TRun& run, const std::vector<TRow>& rows,
                                    int32_t rowsPerPage, int32_t firstPage, int32_t extra = 0);

// The exercise page (questions with room for the answers, none given) and the
// answer page for the teacher, as lines (an empty line is a blank line): the
// questions ask for pi and d from the table's row of the full hour whose sin pi
// lies nearest the median, and the answers give them with the median of the run.
QStringList ExerciseLines(const Run::TRun& run, const Tracks::TTracks& tracks,
                          const std::vector<TRow>& rows);
QStringList AnswerLines(const Run::TRun& run, const Tracks::TTracks& tracks,
                        const std::vector<TRow>& rows);

// Pages a worksheet may have after the run's: the measurement diagram of
// measurements and a page of their rows, the fit and the distance with its 1
// sigma (none: nullptr), and an empty observation log for the class to fill in at
// the telescope (date, time, right ascension, declination, site, remarks).
struct TExtraPages {
  const MeasurementDiagram::TMeasurements* Measurements = nullptr;
  bool ObservationLog = false;
};

// Writes the worksheet of the run to fileName (replaced atomically, as the vector
// images are): each page drawn on a canvas of Uhr::PageCanvasSize(page) with the
// screen's drawing code in the paper look and laid out 1:1 on the page (10-point
// texts are 10 pt on paper); the document's title is RunTitle. Draws on a canvas of its own: the
// canvas attached before, its repaint hook, the font, the text, fill and pen
// state, the palette and the caption's status text are as they were afterwards,
// also when it fails. A failure raises KernGraf::TPlatformError naming the file.
// The extra pages follow the table pages and count in the page numbers.
void Write(const QString& fileName, const Run::TRun& run, const Tracks::TTracks& tracks,
           Uhr::TPageLayout page, const TExtraPages& extra = TExtraPages());

}  // namespace Worksheet
