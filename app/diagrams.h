// Diagrams: the track diagram (both tracks in right ascension against
// declination) and the residual diagram (the topocentric track minus its mean
// motion: the parallax loop).
#pragma once

#include <cstdint>

namespace Diagrams {

void SmallDot(int32_t x, int32_t y, int32_t colour);  // filled 3 x 3 square
void BigDot(int32_t x, int32_t y, int32_t colour);    // filled 5 x 5 square

// Computes the tracks, then draws; sets WaitForKey and SecondDiagram.
void DrawTrackDiagram();

// Draws the residual diagram from the last computation; clears Aborted.
void DrawResidualDiagram();

// The two extents the residual diagram prints (largest minus smallest residual),
// degrees of arc in right ascension and degrees in declination.
void ParallaxExtents(long double& raExtent, long double& decExtent);

}  // namespace Diagrams
