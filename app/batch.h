// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Batch: the program's runs without a window: the numbers as a table on
// standard output, the three diagrams as image files and the worksheet.
#pragma once

#include "measurementdiagram.h"
#include "parameterfile.h"
#include "run.h"
#include "uhr.h"

#include <QSize>
#include <QString>

#include <cstdio>

namespace Batch {

// Largest side of an image in pixels (16384 x 16384 in 32 bits is 1 GiB).
inline constexpr int MaxImageSide = 16384;

// Both read the parameter file (name as given) by the rules of the parameter input,
// with the site the command line gives (commandLine) over the file's, and prepare
// its run as the program's setup does. Both return the process
// exit status: 0 on success, 2 with a one-line message on standard error for a
// missing or unreadable parameter file, a value out of range, or output that
// cannot be written.

// Prints the run to out: "# key=value" lines (start_jd, the hourly motion in
// degrees, the extremes in hours and degrees before any rounding, the two
// parallax extents in degrees), then a CSV header and one row per sample with the
// stored table values, altitudes in degrees; every number as %.17g, so that it
// reads back as the same double. Draws nothing.
int PrintTable(const QString& parameterFile, std::FILE* out,
               const Parameter::TSite& commandLine = Parameter::TSite());

// How the images of RenderImages are laid out. Raster images (BMP, PNG) are
// always Size as the screen of that size shows it. Vector images (SVG, PDF) are
// that too when SizeGiven (a screen picture: an SVG of Size pixels, a PDF with the
// canvas scaled onto a landscape page of Paper); otherwise they are laid out for
// a landscape page of Paper: drawn on the canvas Uhr::PageCanvasSize of that page
// and put on it 1:1, so that the 10-point texts are 10 pt on paper.
struct TImageLayout {
  QSize Size = QSize(1920, 1080);  // 1..MaxImageSide pixels a side
  bool SizeGiven = false;
  Uhr::TPaper Paper = Uhr::TPaper::A4;
};

// Draws the track diagram, the residual diagram and the parallax diagram of the
// run (for a projector when the command line or the file asks for it) with the
// screen's drawing code and saves each to its file, if named (empty: not wanted);
// BMP or PNG by the extension (any case), or a vector drawing of the same
// operations as SVG or PDF, laid out as layout says (the title of a page's
// document is the run's title), each file replaced atomically. The canvas
// attached before is attached again afterwards.
int RenderImages(const QString& parameterFile, const QString& trackImage,
                 const QString& residualImage, const TImageLayout& layout,
                 const Parameter::TSite& commandLine = Parameter::TSite(),
                 const QString& parallaxImage = QString());

// The same with the canvas size given: every image a screen picture of size
// (vector images as TImageLayout's SizeGiven, on A4).
int RenderImages(const QString& parameterFile, const QString& trackImage,
                 const QString& residualImage, QSize size,
                 const Parameter::TSite& commandLine = Parameter::TSite(),
                 const QString& parallaxImage = QString());

// Reads and fits a measurement file (MeasurementRun::Load) and draws its
// measurement diagram (for a projector when the command line asks for it) into
// image as RenderImages draws a diagram: BMP, PNG, SVG or PDF by the extension,
// laid out as layout says. 0, or 2 with the reason on standard error for a file
// that is refused or an image that cannot be written.
int RenderMeasurementImage(const QString& measurementFile, const QString& image,
                           const TImageLayout& layout,
                           const Parameter::TSite& commandLine = Parameter::TSite());

// Writes the worksheet of the run (Worksheet::Write: the two diagrams and the
// hourly table, laid out for a landscape page of paper, and an empty observation
// log) to fileName, which must end in .pdf (any case).
int WriteWorksheet(const QString& parameterFile, const QString& fileName, Uhr::TPaper paper,
                   const Parameter::TSite& commandLine = Parameter::TSite());
// The same for a run's input given (the run the window proposes, say).
int WriteWorksheet(const Run::TRunInput& input, const QString& fileName, Uhr::TPaper paper);
// The worksheet of a measurement file: the run made from it
// (MeasurementRun::RunInputOf), then its measurement diagram and the page of its
// rows, the fit and the distance (no observation log).
int WriteMeasurementWorksheet(const QString& measurementFile, const QString& fileName,
                              Uhr::TPaper paper,
                              const Parameter::TSite& commandLine = Parameter::TSite());

}  // namespace Batch
