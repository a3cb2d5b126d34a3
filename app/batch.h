// Batch: the program's runs without a window: the numbers as a table on
// standard output and the two diagrams as image files.
#pragma once

#include "parameterfile.h"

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

// Draws the track diagram, the residual diagram and the parallax diagram of the run
// (for a projector when the command line or the file asks for it) on an image of
// the given size (1..MaxImageSide pixels a side) with the screen's drawing code and saves
// each to its file, if named (empty: not wanted); BMP or PNG by the extension (any
// case), or a vector drawing of the same operations as SVG (canvas pixels) or
// PDF (one A4 landscape page), each file replaced atomically. The canvas attached before is
// attached again afterwards.
int RenderImages(const QString& parameterFile, const QString& trackImage,
                 const QString& residualImage, QSize size,
                 const Parameter::TSite& commandLine = Parameter::TSite(),
                 const QString& parallaxImage = QString());

}  // namespace Batch
