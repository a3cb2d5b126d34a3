// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// ParallaxDiagram: the parallax itself, the topocentric minus the geocentric
// position of every sample, drawn on a fixed scale with equal degrees on both
// axes, and the Moon's horizontal parallax and distance that follow from it.
#pragma once

#include "page.h"
#include "run.h"
#include "tracks.h"

#include <cstdint>

namespace ParallaxDiagram {

// The Earth's equatorial radius, km: the unit of the lunar theory's distances.
inline constexpr long double EquatorialRadiusKm = 6378.14L;

// Samples whose topocentric zenith distance z' has sin z' above this give the
// parallax (near the zenith the displacement vanishes and says nothing); only
// samples with the Moon above the horizon count, as only those can be observed.
inline constexpr long double MinSinZenith = 0.5L;

// The parallax of a run, sample by sample, and what follows from it.
struct TParallax {
  int32_t Last = -1;               // index of the last sample, 4 x Hours
  double Ra[Tracks::MaxSamples];   // (alpha' - alpha) cos delta, degrees of arc
  double Dec[Tracks::MaxSamples];  // delta' - delta, degrees
  // The angle s between the geocentric and the topocentric place, degrees, and
  // the topocentric zenith distance z' from the geocentric zenith (the direction
  // of the observer's radius from the Earth's centre, geocentric latitude), degrees
  // 0..180: the triangle of the Earth's centre, the observer and the Moon has the
  // angle 180 deg - z' at the observer and s at the Moon.
  double Separation[Tracks::MaxSamples];
  double Zenith[Tracks::MaxSamples];
  // The observer's distance from the Earth's centre, equatorial radii.
  long double Rho = 0.0L;
  // The horizontal parallax pi at the run's middle (sample Last / 2): each sample
  // gives sin pi = sin s / (rho sin z') at its own instant, carried to the middle
  // by the lunar theory's change of distance (sin pi x d_j / d_middle, the tables'
  // MoonDistance; up to 1.3 % a day, so that a night whose visible hours lie off
  // the middle still gives the middle's distance); the median of these over the
  // samples with the Moon above the horizon (topocentric altitude above 0) and
  // sin z' > MinSinZenith (none: the sample above the horizon of the largest
  // sin z'; the Moon never above the horizon: Used 0 and pi, d zero). Used counts
  // the samples of the median.
  long double SinParallax = 0.0L;
  long double ParallaxDegrees = 0.0L;
  long double DistanceRadii = 0.0L;  // d = 1 / sin pi, equatorial radii
  long double DistanceKm = 0.0L;     // d x EquatorialRadiusKm
  int32_t Used = 0;
  // The sample of the median (for an even count the upper of the middle two; the
  // sample taken when none has sin z' > MinSinZenith); -1 when Used is 0.
  int32_t MedianSample = -1;
};

// Whether sample j of the parallax takes part in the median: the Moon above the
// horizon (altitude of the tables, radians) and sin z' > MinSinZenith.
bool UsedForMedian(const TParallax& parallax, const Tracks::TTracks& tracks, int32_t j);

// The parallax of the run from its tables (entries 0..Last), computed once per set
// of tables: every drawing of the diagram reads it. Right ascension differences
// are taken modulo 24 h into -12..12 h, so a run across 0 h has no jump. Refuses
// (raises KernGraf::TPlatformError) a span the tables cannot hold.
TParallax ComputeParallax(const Run::TRun& run, const Tracks::TTracks& tracks);

// The doubling k >= 0 of the scale: the smallest for which every sample lies within
// -2^k..2^k degrees on both axes (0: the usual -1..1 degree; Diagrams::DoublingScale).
int32_t ParallaxScale(const TParallax& parallax);

// The window of the diagram: -R..R degrees about (CentreRa, CentreDec) on both
// axes, R = 2^Doubling. As a rule centred on the geocentric place with Doubling
// ParallaxScale. A figure that fills less than an eighth of that window across
// (near the poles the whole figure fits inside the start's square) is Enlarged:
// the window centred on the figure (its centre on a whole tick, a tenth of the
// side) and halved as often as the figure still fits 0.8 R, down to
// MinDoubling; its axes then run along the window's bottom and east edge, and
// the header says so. Decimals is the labels' number of decimals.
inline constexpr int32_t MinDoubling = -6;
struct TView {
  int32_t Doubling = 0;
  long double R = 1.0L, CentreRa = 0.0L, CentreDec = 0.0L;
  bool Enlarged = false;
  int32_t Decimals = 1;
};
TView ParallaxView(const TParallax& parallax);

// The parallax diagram of a run on the whole canvas in force, as a page (laid out,
// nothing drawn; Page::Render draws it), from its tables and their
// parallax (ComputeParallax of the same tables): header with pi and the distance (each line cut at
// blanks where it would leave the canvas), the axes crossing at the geocentric
// place, the samples in the residual diagram's colours and dotting, the start
// marked, arrows along the direction of travel, the clock time at every sixth full
// hour of the first day (later days repeat its clock times), the legend. On paper
// (Diagrams::Look.Paper) the header also names rho and the sample of the median with its s and z',
// so that the formula can be followed. The curves (samples, dots, arrows and the start's square)
// are drawn first and no text meets them: the square keeps them off the header and the legend, the
// axes' labels and titles move off them or are left out (PlotFrame::TAxisText), and the start's and
// the clock times' labels take the free place nearest to their sample, clear of the axes and the
// other texts too, or are left out (PlotFrame::PlacePointLabel). The same page on every call. A
// span outside 1..120 hours raises KernGraf::TPlatformError before anything is
// laid out.
Page::TPage ParallaxPage(const Run::TRun& run, const Tracks::TTracks& tracks,
                         const TParallax& parallax);

}  // namespace ParallaxDiagram
