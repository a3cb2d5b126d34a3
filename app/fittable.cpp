// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// FitTable: the fitted distance as key lines and a table on standard output.
#include "fittable.h"

#include "kerngraf.h"
#include "measurement.h"
#include "solvephoto.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace FitTable {

namespace {

constexpr int StatusOk = 0;
constexpr int StatusFailed = 2;

// QString::number ignores the locale, so the decimal point stays a point. Near a Julian date of
// 2460000 a double resolves about 5e-10 days, enough for the 8 decimals used below.
QString Fixed(long double value, int decimals) {
  return QString::number(static_cast<double>(value), 'f', decimals);
}

// A site's name as a field of the table: quoted when it holds a comma or a quote.
QString Field(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"')) return text;
  QString quoted = text;
  // Inner quotes are doubled before the outer pair goes on, or the outer pair would be doubled
  // too: Haus "A", Nord becomes "Haus ""A"", Nord".
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace

QByteArray FitText(const QString& measurementFile) {
  Measurement::TFile file = Measurement::ReadMeasurementFile(measurementFile);
  // The rows of photos: solved one by one, each with a line on standard error.
  SolvePhoto::SolveRows(file, SolvePhoto::PrintProgress);
  // One row with a photo gives the whole table the file column; rows without a photo then end in
  // an empty field, so the column count stays equal.
  const bool photos =
      std::any_of(file.Rows.begin(), file.Rows.end(),
                  [](const Measurement::TRow& row) { return !row.Photo.isEmpty(); });
  const Measurement::TFit fit = Measurement::FitDistance(file);
  QString text;
  const auto key = [&text](const char* name, const QString& value) {
    text += QStringLiteral("# ") + QLatin1String(name) + u'=' + value + u'\n';
  };
  const bool two = fit.Method == Measurement::TMethod::TwoSite;
  key("method", two ? QStringLiteral("two-site") : QStringLiteral("one-site"));
  key("measurements", QString::number(fit.Measurements));
  if (two) key("pairs", QString::number(fit.Pairs.size()));
  key("mean_jd_ut", Fixed(fit.MeanJdUt, 6));
  key("parallax_deg", Fixed(fit.ParallaxDeg, 6));
  key("parallax_sigma_deg", Fixed(fit.ParallaxSigmaDeg, 6));
  key("distance_km", Fixed(fit.DistanceKm, 1));
  key("distance_sigma_km", Fixed(fit.DistanceSigmaKm, 1));
  key("theory_distance_km", Fixed(fit.TheoryDistanceKm, 1));
  key("rms_arcsec", Fixed(fit.RmsArcsec, 3));
  key("sigma_from_scatter", fit.SigmaFromScatter ? QStringLiteral("1") : QStringLiteral("0"));
  // The header stops without a line end, since the next statement decides whether a file column
  // follows.
  text += QStringLiteral(
      "jd_ut,site,ra_h,dec_deg,theory_ra_h,theory_dec_deg,res_ra_arcsec,res_dec_arcsec,line,"
      "fitted_ra_h,fitted_dec_deg,pair");
  text += photos ? QStringLiteral(",file\n") : QStringLiteral("\n");
  for (const Measurement::TRowFit& r : fit.Rows) {
    // r.Row and row.Site are indices into this file's Rows and Sites, so the fit is only
    // meaningful together with the file it was made from.
    const Measurement::TRow& row = file.Rows[r.Row];
    // The order must match the header's twelve names. One unit in the last decimal is 0.00054
    // arcsec for right ascension (1e-8 h) and 0.00036 arcsec for declination (1e-7 degrees), finer
    // than the 0.001 of the residuals.
    const QStringList fields = {Fixed(row.JdUt, 8),        Field(file.Sites[row.Site].Name),
                                Fixed(row.Ra, 8),          Fixed(row.Dec, 7),
                                Fixed(r.TheoryRa, 8),      Fixed(r.TheoryDec, 7),
                                Fixed(r.ResRa, 3),         Fixed(r.ResDec, 3),
                                QString::number(row.Line), Fixed(r.FittedRa, 8),
                                Fixed(r.FittedDec, 7),     QString::number(r.Pair)};
    text += fields.join(u',') + (photos ? u',' + Field(row.Photo) : QString()) + u'\n';
  }
  return text.toUtf8();
}

int PrintFit(const QString& measurementFile, std::FILE* out) {
  QByteArray text;
  // The text is complete before the first byte is written, so a refused file leaves out untouched.
  // Exceptions of other types pass to the caller.
  try {
    text = FitText(measurementFile);
  } catch (const KernGraf::TPlatformError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    std::fflush(stderr);
    return StatusFailed;
  }
  // Output is buffered, so a full disk may show only at the flush; both results count.
  if (std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), out) !=
          static_cast<size_t>(text.size()) ||
      std::fflush(out) != 0) {
    std::fprintf(stderr, "%s\n",
                 QCoreApplication::translate("FitTable",
                                             "moonparallax: --fit: die Ausgabe kann nicht "
                                             "geschrieben werden.")
                     .toUtf8()
                     .constData());
    return StatusFailed;
  }
  return StatusOk;
}

}  // namespace FitTable
