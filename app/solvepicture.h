// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SolvePicture: the picture of what was measured in a measurement file's photo
// (SolvePhoto::WriteSolveImage: the matched stars, the fitted limb, the edge
// points), shown on the canvas in place of the measurement diagram. The photo is
// solved again through the cache of solved photos, so a photo the file's fit has
// solved costs no second run of solve-field.
#pragma once

#include "measurement.h"

#include <QString>

#include <cstdint>

namespace SolvePicture {

// The path of a row's photo: its name relative to the measurement file's
// directory (empty for a row of typed coordinates).
QString PhotoPath(const Measurement::TFile& file, const Measurement::TRow& row);

// Solves the photo of the file's row (the file's scale as the hint), writes its
// solve picture into a private temporary directory of the program (removed when
// the program ends) and draws it on the canvas, scaled to fit and centred on
// black, with a line below naming the photo and the picture's colours. False,
// with the sentence of the refusal in error, when the photo cannot be solved or
// the picture not written; the canvas is then left as it was.
bool Show(const Measurement::TFile& file, int32_t row, QString& error);

}  // namespace SolvePicture
