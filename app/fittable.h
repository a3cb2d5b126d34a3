// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// FitTable: the distance fitted to a measurement file, printed without a window
// (--fit): "# key=value" lines, then a comma-separated table of the rows.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace FitTable {

// The text that PrintFit writes for a file and its fit: the keys method
// (one-site or two-site), measurements (rows used), pairs (two sites only),
// mean_jd_ut, parallax_deg, parallax_sigma_deg, distance_km, distance_sigma_km,
// theory_distance_km, rms_arcsec, sigma_from_scatter (1, else 0: from
// "Messfehler:"); then the header and one row per row of the file: jd_ut, site
// (its name, empty for the one unnamed site), ra_h, dec_deg (measured),
// theory_ra_h, theory_dec_deg (the program's topocentric place), res_ra_arcsec
// (as arc), res_dec_arcsec (measured minus fitted), line, fitted_ra_h,
// fitted_dec_deg, pair (index of the row's pair, -1 for none), and when any row
// names a photo a last column file (the row's photo as the file names it; the
// photos are solved first, SolvePhoto::SolveRows). Positions in the file's frame;
// numbers with a decimal point in every locale.
QByteArray FitText(const QString& measurementFile);

// Reads and fits the measurement file (name as given) and prints FitText to out.
// The exit status: 0, or 2 with the reason on standard error (one line) and
// nothing on out for a file that is refused.
int PrintFit(const QString& measurementFile, std::FILE* out);

}  // namespace FitTable
