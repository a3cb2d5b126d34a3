// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// ParallaxPlanning: the second site in the parallax diagram (see
// parallaxplanning.h).
#include "parallaxplanning.h"

#include "diagramparts.h"
#include "kerngraf.h"
#include "mathe.h"
#include "secondsite.h"
#include "trackplanning.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ParallaxPlanning {

namespace {

using Mathe::DegToRad;

// Right ascension a - b in hours taken into -12..12 h, as degrees of arc on the
// sky at declination dec (degrees).
long double RaArc(long double a, long double b, long double dec) {
  // fmod keeps the sign of a - b and leaves it within -24..24 h, so a single step of 24 h is
  // enough: a = 0.2 h, b = 23.9 h gives -23.7, then 0.3 h, which is 4.5 degrees before the cosine.
  long double d = std::fmod(a - b, 24.0L);
  if (d > 12.0L) d -= 24.0L;
  if (d < -12.0L) d += 24.0L;
  return d * 15.0L * std::cos(dec * DegToRad);
}

// One curve of (x, y) degrees per sample where up[j], as lines of the colour.
void AddCurve(const std::vector<long double>& x, const std::vector<long double>& y,
              const std::vector<bool>& up, long double r, int32_t colour,
              PlotFrame::TCurves& curves) {
  // Whether the previous sample was inside: after a gap the curve starts anew with MoveTo, so no
  // line bridges the samples left out; a lone sample between two gaps leaves no line.
  bool drawing = false;
  for (std::size_t j = 0; j < x.size(); ++j) {
    const bool inside = up[j] && std::fabs(x[j]) <= r && std::fabs(y[j]) <= r;
    const int32_t sx = PlotFrame::WorldToScreenX(x[j]), sy = PlotFrame::WorldToScreenY(y[j]);
    if (inside && drawing) PlotFrame::AddLineTo(curves, sx, sy, colour);
    if (inside && !drawing) PlotFrame::MoveTo(sx, sy);
    drawing = inside;
  }
}

}  // namespace

// Both sites' tables are read at the same index, so entry j must mean the same instant in both.
void AddSecondSite(const Run::TRun& run, const Tracks::TTracks& tracks, long double r,
                   PlotFrame::TOccupancy& occupancy) {
  const Planning::TSecondSite& site = Diagrams::Look.Plan.SiteB;
  if (!site.Given) return;
  const Tracks::TTracks* b = &SecondSite::TablesOf(run, tracks, site).Tracks;
  const std::size_t n = static_cast<std::size_t>(tracks.Last + 1);
  std::vector<long double> bx(n), by(n), sx(n), sy(n);
  std::vector<bool> upB(n), upBoth(n);
  for (std::size_t j = 0; j < n; ++j) {
    // The geocentric place does not depend on the site, so A's tables supply it for B too; using
    // its declination in both curves makes green equal A's parallax minus B's: -0.5 and 0.2
    // degrees give -0.7.
    const long double dec = tracks.TrackDec[0][j];
    bx[j] = RaArc(b->TrackRa[1][j], tracks.TrackRa[0][j], dec);
    by[j] = b->TrackDec[1][j] - dec;
    sx[j] = RaArc(tracks.TrackRa[1][j], b->TrackRa[1][j], dec);
    sy[j] = tracks.TrackDec[1][j] - b->TrackDec[1][j];
    upB[j] = b->MoonAltitude[j] > 0.0;
    upBoth[j] = upB[j] && tracks.MoonAltitude[j] > 0.0;
  }
  // Moved out to be extended, not replaced: the marks already there stay, and the occupancy must
  // not be queried until SetMarks has put them back.
  PlotFrame::TCurves curves = std::move(occupancy.Marks);
  AddCurve(bx, by, upB, r, KernGraf::Magenta, curves);
  AddCurve(sx, sy, upBoth, r, KernGraf::Green, curves);
  PlotFrame::SetMarks(occupancy, std::move(curves));
}

void DrawKey(PlotFrame::TOccupancy& occupancy) {
  if (!Diagrams::Look.Plan.SiteB.Given) return;
  const QString parts[2] = {
      QCoreApplication::translate("ParallaxPlanning", "Parallaxe von Ort B"),
      QCoreApplication::translate("ParallaxPlanning",
                                  "Verschiebung A - B (wo beide den Mond sehen)")};
  const int32_t colours[2] = {KernGraf::Magenta, KernGraf::Green};
  for (int i = 0; i < 2; ++i) {
    const int32_t w = KernGraf::TextWidth(parts[i]);
    // Right-aligned with one character width to spare; the second line keeps its row even when the
    // first is left out.
    const QRect box(KernGraf::GetMaxX() - w - KernGraf::Kernel.CharWidth,
                    i * KernGraf::Kernel.CharHeight + 2, w, KernGraf::Kernel.CharHeight);
    // Each line is tested on its own, so one may appear without the other.
    if (PlotFrame::Meets(occupancy, box, PlotFrame::TMeet::Texts)) continue;
    KernGraf::SetTextJustify(0, 2);
    KernGraf::OutTextXY(box.left(), box.top(), parts[i], colours[i]);
    PlotFrame::Take(occupancy, box);
  }
}

}  // namespace ParallaxPlanning
