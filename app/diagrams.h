// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Diagrams: the track diagram (both tracks in right ascension against
// declination) and the residual diagram (the topocentric track minus its mean
// motion: the parallax loop).
#pragma once

#include "page.h"
#include "run.h"
#include "tracks.h"

#include <QRect>

#include <cstdint>
#include <vector>

namespace Diagrams {

// Filled squares of single pixels (the pen width does not apply) centred on the
// canvas pixel (x, y), in a palette index; parts outside the canvas are left out.
// On a projector (Diagrams::Look.Projector) they are twice as wide.
void SmallDot(int32_t x, int32_t y, int32_t colour);  // filled 3 x 3 square (6 x 6)
void BigDot(int32_t x, int32_t y, int32_t colour);    // filled 5 x 5 square (10 x 10)
// The canvas pixels each of them fills.
QRect SmallDotBlock(int32_t x, int32_t y);
QRect BigDotBlock(int32_t x, int32_t y);

// The residuals of a run (declared below).
struct TResiduals;

// The track diagram of a run from its tables on the whole canvas in force, as a
// page (laid out, nothing drawn; Page::Render draws it): header
// with the spans and hourly motion, both tracks in right ascension (hours,
// growing to the left; DrawnRightAscension, on an axis through 24 h for a run
// across 0 h) against declination (degrees), between axis ends of their own
// (TrackAxisEnds), the legend. No text meets a track: the plot begins below a
// header line that would, and the axes' labels and titles keep clear of the
// tracks (PlotFrame::TAxisText). The same page for the same records on every
// call (PageUp draws it again so). Drawn, it leaves pen width 3 and the white fill
// style; building it leaves the plot frame set. A span outside 1..120 hours raises
// KernGraf::TPlatformError before anything is laid out.
Page::TPage TrackPage(const Run::TRun& run, const Tracks::TTracks& tracks);

// The residual diagram of a run from its tables and their residuals (Residuals
// of the same tables), as a page: the topocentric track minus its mean motion,
// centred, on a scale of -1..1 degree of arc by -0.5..0.5 degree doubled as often
// as the loop needs (ResidualScale), in the square of ResidualSquare, with the two
// extents. Every text is drawn after the loop and clear of it (the square keeps
// the loop off the header and the legend; the axes' labels and titles move off
// it or are left out, PlotFrame::TAxisText), so none hides it. Drawn with the
// fill style and pen width the track diagram's page left. The same page on every
// call. A span outside 1..120 hours raises KernGraf::TPlatformError before
// anything is laid out.
Page::TPage ResidualPage(const Run::TRun& run, const Tracks::TTracks& tracks,
                         const TResiduals& residuals);

// The loop's two extents the residual diagram prints (largest minus smallest
// residual), degrees of arc in right ascension and degrees in declination.
// Refuses a span outside 1..120 hours as ComputeResiduals does.
void LoopExtents(const Run::TRun& run, const Tracks::TTracks& tracks, long double& raExtent,
                 long double& decExtent);

// The axis ends of the track diagram (hours, degrees).
struct TAxisEnds {
  long double RaMin = 0.0L, RaMax = 0.0L, DecMin = 0.0L, DecMax = 0.0L;
};

// The axis ends for the extremes of a computation: right ascension (hours) down to
// whole tenths, the upper end raised by one tenth; declination (degrees) outwards
// to whole degrees (a lower end at or below 0 and an upper end above 0 move one
// degree further out than the cut toward zero).
TAxisEnds RoundExtremes(long double raMin, long double raMax, long double decMin,
                        long double decMax);

// The topocentric track of a run minus its mean motion, the
// straight line in time through its first and last sample. A track that crosses
// 0 h is taken as the continuous path (whole turns of 24 h added after the jump),
// so that its loop and extents are those of a run that does not cross it.
struct TResiduals {
  int32_t Last = -1;                 // index of the last sample, 4 x Hours
  double Ra[Tracks::MaxSamples];     // residual right ascension, degrees of arc
  double Dec[Tracks::MaxSamples];    // residual declination, degrees
  long double RaSmallest = 1000.0L;  // extremes of the stored residuals
  long double RaLargest = 0.0L;
  long double DecSmallest = 90.0L;
  long double DecLargest = -90.0L;
  // The residual diagram plots sample j at (Ra[j] - CentreRa, Dec[j] - CentreDec):
  // the middle of the extremes, degrees.
  long double CentreRa = 0.0L;
  long double CentreDec = 0.0L;
};

// The right ascensions at which the track diagram draws its samples, hours, and
// the ends of its right-ascension axis. For a run that neither crosses 0 h nor
// dips below it: the tables' values, and the axis ends RoundExtremes gives for
// the tables' extremes. Otherwise (Continued) both tracks followed across 0 h
// without the jump (whole turns of 24 h added after it, the topocentric track put
// within half a turn of the geocentric start), all moved on by a turn when one
// would lie below 0 h, so that the axis runs on through 24 h; its labels then
// read modulo 24, and the plot frame maps a table's right ascension by the
// period of 24 h onto the drawn one (the readout's places).
struct TDrawnTrack {
  int32_t Last = -1;                      // index of the last sample
  bool Continued = false;                 // the axis runs on through 24 h
  long double Ra[2][Tracks::MaxSamples];  // row 0 geocentric, 1 topocentric
};
TDrawnTrack DrawnRightAscension(const Run::TRun& run, const Tracks::TTracks& tracks);

// The axis ends of the track diagram for the drawn right ascensions (hours) and
// the tables' declinations (degrees), by the rounding of RoundExtremes.
TAxisEnds TrackAxisEnds(const TDrawnTrack& drawn, const Tracks::TTracks& tracks);

// The span of right ascension the Moon covers over the run, hours, over both
// tracks: a track that crosses 0 h is followed across it (as the residuals are),
// so the span is never that of the stored 0..24 h values. Without a crossing it
// is |RaMin - RaMax| of the tables.
long double RightAscensionSpan(const Run::TRun& run, const Tracks::TTracks& tracks);

// Fills residuals from the tables for the run's span (entries 0..Last; the rest of
// the arrays is left as it was). Refuses (raises KernGraf::TPlatformError) a span
// the tables cannot hold.
void ComputeResiduals(const Run::TRun& run, const Tracks::TTracks& tracks, TResiduals& residuals);
// The residuals of a run from its tables (ComputeResiduals into a new record).
TResiduals Residuals(const Run::TRun& run, const Tracks::TTracks& tracks);

// Largest doubling of a diagram's scale (2^20 degrees is far beyond any residual
// or parallax the tables can give).
inline constexpr int32_t MaxScaleDoubling = 20;
inline constexpr int32_t MaxResidualScale = MaxScaleDoubling;

// The doubling k >= 0 (up to MaxScaleDoubling) of a plot's scale: the smallest
// for which halfX <= 2^k and halfY <= aspect x 2^k (degrees; the residual
// diagram's aspect 0.5, the parallax diagram's 1). The residual and the parallax
// diagram share it.
int32_t DoublingScale(long double halfX, long double halfY, long double aspect);

// The doubling k >= 0 of the residual diagram's scale: the smallest for which
// the centred loop fits -2^k..2^k degree of arc in right ascension and
// -2^k/2..2^k/2 degree in declination (0 when it fits the usual -1..1 by
// -0.5..0.5).
int32_t ResidualScale(const TResiduals& residuals);

// A diagram's square on a canvas of largest x M and largest y N: columns
// Left..Right, rows Top..Bottom.
struct TPlotSquare {
  int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
};
using TResidualSquare = TPlotSquare;

// The largest square between the header's last row (headerBottom, canvas row) and
// the legend's top (legendTop) that keeps gap rows from both and leaves 50 pixels
// at the sides, centred in that band and across the canvas: the residual and the
// parallax diagram's.
TPlotSquare BandSquare(int32_t M, int32_t N, int32_t headerBottom, int32_t legendTop, int32_t gap);

// The square of the residual diagram for the loop of residuals at scale r. On a
// landscape canvas the square of side N - 100 centred across it, rows 50 to
// N - 50, when the y-axis title at its top stays clear of the header's texts and
// the loop's path 4 pixels clear of the header's and the legend's texts (their
// boxes, canvas pixels; PlotFrame::PathMeetsTexts); otherwise (portrait
// canvases, small ones, a loop that would run under a text) the largest square
// that leaves 50 pixels at the sides between the header and the legend, centred
// there and across the canvas.
TResidualSquare ResidualSquare(int32_t M, int32_t N, const std::vector<QRect>& header,
                               const std::vector<QRect>& legend, const TResiduals& residuals,
                               long double r);

}  // namespace Diagrams
