// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The oracle of the placer's tests: whether a box meets marks, by the scan over
// every mark (an occupancy with all its marks outside the cells, each tested every
// time), which the cells of PlotFrame::Occupancy only shorten.
#pragma once

#include "plotframe.h"

#include <QRect>

#include <cstdint>

namespace MarksOracle {

// An occupancy of curves (and texts) without cells: every box is tested against
// every mark.
inline PlotFrame::TOccupancy ScanOnly(const PlotFrame::TCurves& curves,
                                      std::vector<QRect> texts = {}) {
  PlotFrame::TOccupancy occupancy;
  occupancy.Marks = curves;
  occupancy.Texts = std::move(texts);
  for (std::size_t i = 0; i < curves.size(); ++i)
    occupancy.Always.push_back(static_cast<int32_t>(i));
  return occupancy;
}

// Whether a mark of curves leaves less than one clear pixel to box, by the scan.
inline bool ScanMeets(const PlotFrame::TCurves& curves, const QRect& box) {
  return PlotFrame::Meets(ScanOnly(curves), box, PlotFrame::TMeet::Marks);
}

}  // namespace MarksOracle
