// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// MeasurementDiagram: a class's own measurements of the Moon against the fit of
// its distance, as a page (Page::TPage). Each measured place is shown relative
// to the fitted geocentric motion: what remains is the parallax the observer's
// place on the turning Earth puts into it. One site: the points with their 1
// sigma error bars on the parallax curve of the fit (and, thin, the theory's);
// two sites: both sites' points and the shift between the two places of each
// pair. Below it the residuals (measured minus fitted) against time, and a header
// with the fitted distance and its 1 sigma beside the theory's.
#pragma once

#include "measurement.h"
#include "page.h"
#include "zeitzone.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

namespace MeasurementDiagram {

// A place relative to the geocentric place: (alpha' - alpha) cos delta and
// delta' - delta, degrees of arc (x grows with right ascension).
struct TOffset {
  long double X = 0.0L, Y = 0.0L;
};

// What the diagram plots, computed once per fit, all in the file's frame and
// relative to the fitted geocentric motion G(t) (the fit's model seen from the
// Earth's centre, Measurement::FittedPlace). Rows: one per row of the file (its
// order), the measured place less G at the row's instant. Fitted: per site
// (index into TFile::Sites), the fitted place seen from the site less G every
// CurveStepMinutes from half an hour before that site's first row to half an
// hour after its last (empty for a site without rows): the parallax curve of
// the fit, on which each row lies but for its residual. Theory: the same for the
// theory's distance (the theory's parallax). CurveJd: the curves' instants (UT).
struct TDisplacements {
  std::vector<TOffset> Rows;
  std::vector<std::vector<TOffset>> Fitted, Theory;
  std::vector<std::vector<long double>> CurveJd;
};

inline constexpr long double CurveStepMinutes = 5.0L;

// The rows' points and the curves for a file and the fit FitDistance made of it
// (its model is needed: FittedPlace raises std::invalid_argument without one).
TDisplacements ComputeDisplacements(const Measurement::TFile& file, const Measurement::TFit& fit);

// The 1 sigma of one coordinate the error bars show, arc seconds: the rms of the
// residuals where the fit took its error from their scatter, else the file's
// "Messfehler".
long double RowSigmaArcsec(const Measurement::TFile& file, const Measurement::TFit& fit);

// The zone of the file's clock times ("Zeitzone:", UT without one).
Zeitzone::TZone FileZone(const Measurement::TFile& file);

// "18:07" and "14.01.2026" of an instant (UT Julian date) in a zone: the instant
// rounded to the minute first, then the zone's offset at that rounded instant.
QString ClockText(const Zeitzone::TZone& zone, long double jdUt);
QString DateText(const Zeitzone::TZone& zone, long double jdUt);

// A 1 sigma as text: decimals places, more where that would show fewer than two
// significant digits (0.00042 with 4 decimals).
QString SigmaText(long double sigma, int decimals);

// The canvas the page is laid out for and its look: a projector's is drawn with
// lines and dots twice as thick and texts 1.5 times as large.
struct TLook {
  int32_t Width = 1920, Height = 1080;
  bool Projector = false;
};

// The page's frames: the displacement plot and the residuals against time.
inline constexpr int32_t PlotFrameIndex = 0;
inline constexpr int32_t ResidualFrameIndex = 1;

// The measurement diagram of a file and its fit as a page of the look's size.
Page::TPage MeasurementPage(const Measurement::TFile& file, const Measurement::TFit& fit,
                            const TDisplacements& displacements, const TLook& look);

// The canvas pixel of each row's point on the page (the readout's positions).
std::vector<QPoint> RowPositions(const Page::TPage& page, const TDisplacements& displacements);

// A measurement file with its fit and the points of its diagram (Loaded false:
// none), as the program keeps it (MeasurementRun::Load makes it).
struct TMeasurements {
  bool Loaded = false;
  Measurement::TFile File;
  Measurement::TFit Fit;
  TDisplacements Displacements;
};

// Draws the measurement diagram on the whole attached canvas (and the vector
// painter, if one is attached) for the screen or a projector, and returns the
// canvas pixel of each row's point (the readout's positions).
std::vector<QPoint> Draw(const TMeasurements& measurements, bool projector);

}  // namespace MeasurementDiagram
