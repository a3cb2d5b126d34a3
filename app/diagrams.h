// Diagrams: the track diagram (both tracks in right ascension against
// declination) and the residual diagram (the topocentric track minus its mean
// motion: the parallax loop).
#pragma once

#include "tracks.h"

#include <cstdint>

namespace Diagrams {

// Filled squares of single pixels (the pen width does not apply) centred on the
// canvas pixel (x, y), in a palette index; parts outside the canvas are left out.
void SmallDot(int32_t x, int32_t y, int32_t colour);  // filled 3 x 3 square
void BigDot(int32_t x, int32_t y, int32_t colour);    // filled 5 x 5 square

// Computes the tracks (Tracks::ComputeTracks), then draws on the whole canvas:
// header with the spans and hourly motion, both tracks in right ascension (hours,
// growing to the left) against declination (degrees), the legend. Rounds the
// extremes in place (RoundExtremes), leaves pen width 3, the white fill style and
// the plot frame set, and sets WaitForKey and SecondDiagram. A span outside
// 1..120 hours raises KernGraf::TPlatformError before anything is drawn.
void DrawTrackDiagram();

// Draws the track diagram of the last computation again from its tables, as
// DrawTrackDiagram drew it (the same pixels), without computing anything; the
// extremes are those DrawTrackDiagram found before it rounded them. Refuses a
// span outside 1..120 hours as DrawTrackDiagram does.
void RedrawTrackDiagram();

// Draws the residual diagram from the tables of the last computation: the
// topocentric track minus its mean motion (ComputeResiduals), centred, on a fixed
// scale of -1..1 degree of arc by -0.5..0.5 degree, with the two extents. Uses the
// fill style and pen width the track diagram left; clears Aborted. Draws the same
// picture on every call. A span outside 1..120 hours raises
// KernGraf::TPlatformError before anything is drawn.
void DrawResidualDiagram();

// The two extents the residual diagram prints (largest minus smallest residual),
// degrees of arc in right ascension and degrees in declination. Refuses a span
// outside 1..120 hours as ComputeResiduals does.
void ParallaxExtents(long double& raExtent, long double& decExtent);

// Cuts the extremes of a computation to the diagram's range, in place: right
// ascension (hours) down to whole tenths, the upper end raised by one tenth;
// declination (degrees) outwards to whole degrees (a lower end at or below 0 and
// an upper end above 0 move one degree further out than the cut toward zero).
void RoundExtremes(long double& raMin, long double& raMax, long double& decMin,
                   long double& decMax);

// The topocentric track of the last computation minus its mean motion, the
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

// Fills residuals from the tables for the span in Program::Hours (entries 0..Last;
// the rest of the arrays is left as it was). Refuses (raises
// KernGraf::TPlatformError) a span the tables cannot hold.
void ComputeResiduals(TResiduals& residuals);

}  // namespace Diagrams
