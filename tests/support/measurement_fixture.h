// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Hand-made measurement files and fits for the tests of what shows them (the
// measurement diagram, its readout, the worksheet's pages): the records as the
// reader and the fit return them, made here so that those tests do not depend
// on the fit's numbers, and the diagram's points for them (a hand-made fit has
// no model for Measurement::FittedPlace: the displacement is the program's own
// theory's for the fit's parallax, plus the residuals). One site: 2.1.2026, 50 deg N 8 deg E,
// thirteen rows hourly from 17:30 to 05:30 UT (the Moon up all night), residuals of a few arc
// seconds; two sites: the same night, 50 deg N 8 deg E and 40 deg N 14 deg E at
// four common instants.
#pragma once

#include "astrrout.h"
#include "mathe.h"
#include "measurement.h"
#include "measurementdiagram.h"
#include "moon.h"
#include "tracks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace TestMeasurement {

// 2026-01-02 00:00 UT.
inline constexpr long double Jan2 = 2461042.5L;
inline constexpr long double RadiusKm = 6378.14L;

// The lunar theory's distance at an instant, km.
inline long double TheoryKm(long double jd) {
  long double lon = 0.0L, lat = 0.0L, dist = 0.0L;
  Moon::MoonPosition(AstrRout::JulianCenturies(jd), lon, lat, dist);
  return dist * RadiusKm;
}

// The fit's summary for rows around mean: the distance 1 % nearer than the
// theory's, 1.5 % of 1 sigma.
inline void SetSummary(Measurement::TFit& fit, long double mean) {
  fit.MeanJdUt = mean;
  fit.TheoryDistanceKm = TheoryKm(mean);
  fit.DistanceKm = 0.99L * fit.TheoryDistanceKm;
  fit.DistanceSigmaKm = 0.015L * fit.DistanceKm;
  fit.ParallaxDeg = std::asin(RadiusKm / fit.DistanceKm) * 180.0L / 3.14159265358979323846L;
  fit.ParallaxSigmaDeg = 0.015L * fit.ParallaxDeg;
}

// A row's fit: theory and fitted places near the measured one, residuals of a few
// arc seconds that vary from row to row.
inline Measurement::TRowFit RowFit(const Measurement::TRow& row, int32_t index) {
  Measurement::TRowFit r;
  r.Row = index;
  r.ResRa = 8.0L * std::sin(1.3L * index);
  r.ResDec = 6.0L * std::cos(1.7L * index);
  r.FittedRa = row.Ra - r.ResRa / 54000.0L / std::cos(row.Dec * 3.14159265358979323846L / 180.0L);
  r.FittedDec = row.Dec - r.ResDec / 3600.0L;
  r.TheoryRa = r.FittedRa + 0.0020L;
  r.TheoryDec = r.FittedDec - 0.010L;
  return r;
}

inline Measurement::TRow Row(int32_t line, int32_t site, long double jd, int32_t k) {
  Measurement::TRow row;
  row.Line = line;
  row.Site = site;
  row.JdUt = jd;
  row.Ra = 6.95L + 0.036L * k;  // about where the Moon stands that night, hours
  row.Dec = 27.9L - 0.05L * k;  // degrees
  return row;
}

inline void OneSite(Measurement::TFile& file, Measurement::TFit& fit) {
  file = Measurement::TFile();
  fit = Measurement::TFit();
  file.Path = QStringLiteral("eine-nacht.txt");
  file.Sites.push_back({QString(), 50.0L, 8.0L, 120.0L});
  file.HasError = true;
  file.ErrorArcsec = 10.0L;
  long double sum = 0.0L;
  for (int32_t k = 0; k < 13; ++k) {
    const long double jd = Jan2 + (17.5L + k) / 24.0L;
    file.Rows.push_back(Row(6 + k, 0, jd, k));
    fit.Rows.push_back(RowFit(file.Rows.back(), k));
    sum += jd;
  }
  fit.Method = Measurement::TMethod::OneSite;
  fit.Measurements = 13;
  SetSummary(fit, sum / 13.0L);
  fit.RmsArcsec = 7.1L;
  fit.SigmaFromScatter = true;
}

inline void TwoSites(Measurement::TFile& file, Measurement::TFit& fit) {
  file = Measurement::TFile();
  fit = Measurement::TFit();
  file.Path = QStringLiteral("zwei-orte.txt");
  file.Sites.push_back({QStringLiteral("A"), 50.0L, 8.0L, 0.0L});
  file.Sites.push_back({QStringLiteral("B"), 40.0L, 14.0L, 0.0L});
  file.ZoneName = QStringLiteral("Europe/Berlin");
  file.HasError = true;
  file.ErrorArcsec = 5.0L;
  long double sum = 0.0L;
  for (int32_t k = 0; k < 4; ++k) {
    const long double jd = Jan2 + (19.0L + 3.0L * k) / 24.0L;
    for (int32_t site = 0; site < 2; ++site) {
      const auto index = static_cast<int32_t>(file.Rows.size());
      file.Rows.push_back(Row(8 + index, site, jd, k));
      Measurement::TRowFit r = RowFit(file.Rows.back(), index);
      r.Pair = k;
      fit.Rows.push_back(r);
      sum += jd;
    }
    Measurement::TPair pair;
    pair.RowA = 2 * k;
    pair.RowB = 2 * k + 1;
    pair.ShiftArcsec = 1500.0L;
    pair.BaselinePerpKm = 1000.0L;
    pair.DistanceKm = 380000.0L;
    fit.Pairs.push_back(pair);
  }
  fit.Method = Measurement::TMethod::TwoSite;
  fit.Measurements = 8;
  SetSummary(fit, sum / 8.0L);
  fit.RmsArcsec = 4.2L;
  fit.SigmaFromScatter = false;
}

// The displacement of the Moon's place for an observer at a site at an instant
// (UT) for a horizontal parallax of parallaxDeg degrees: the program's geocentric
// Moon (J2000 obliquity) moved by the exact topocentric transformation for a
// body at R / sin pi, less the geocentric place; degrees of arc.
inline MeasurementDiagram::TOffset Displacement(const Measurement::TSite& site, long double jdUt,
                                                long double parallaxDeg) {
  constexpr long double Rad = 3.14159265358979323846L / 180.0L;
  AstrRout::TCalDate date;
  long double clockTime = 0.0L;
  AstrRout::CalendarDate(date, clockTime, jdUt);
  long double eps = 0.0L, sinEps = 0.0L, cosEps = 0.0L;
  AstrRout::Obliquity(eps, sinEps, cosEps, AstrRout::JulianCenturies(2451545.0L));
  Mathe::TPolar moon;
  Moon::MoonPosition(AstrRout::JulianCenturies(jdUt), moon.Lon, moon.Lat, moon.Dist);
  Mathe::TVector v;
  Mathe::PolarToCart(moon, v);
  AstrRout::Rotate(v.Y, v.Z, sinEps, cosEps);
  Mathe::CartToPolar(v, moon);
  long double rhoSin = 0.0L, rhoCos = 0.0L;
  AstrRout::ObserverCoordinates(rhoSin, rhoCos, site.Latitude * Rad);
  const long double theta = AstrRout::LocalSiderealTime(date, clockTime, site.Longitude * Rad);
  long double a = moon.Lon, d = moon.Lat;
  AstrRout::TopocentricCorrection(
      a, d, 1.0L / std::sin(parallaxDeg * Rad) / Tracks::EarthRadiiPerAU, rhoSin, rhoCos, theta);
  MeasurementDiagram::TOffset offset;
  offset.X = std::remainder(a - moon.Lon, 2.0L * 3.14159265358979323846L) *
             std::cos((d + moon.Lat) * 0.5L) / Rad;
  offset.Y = (d - moon.Lat) / Rad;
  return offset;
}

// The diagram's points of a hand-made fit: each row at its displacement plus its
// residual, the curves every 5 minutes from half an hour before the first row of
// a site to half an hour after its last, the theory's for the theory's distance.
inline MeasurementDiagram::TDisplacements Displacements(const Measurement::TFile& file,
                                                        const Measurement::TFit& fit) {
  MeasurementDiagram::TDisplacements d;
  d.Rows.resize(file.Rows.size());
  for (const Measurement::TRowFit& r : fit.Rows) {
    const Measurement::TRow& row = file.Rows[static_cast<std::size_t>(r.Row)];
    d.Rows[static_cast<std::size_t>(r.Row)] =
        Displacement(file.Sites[static_cast<std::size_t>(row.Site)], row.JdUt, fit.ParallaxDeg);
    d.Rows[static_cast<std::size_t>(r.Row)].X += r.ResRa / 3600.0L;
    d.Rows[static_cast<std::size_t>(r.Row)].Y += r.ResDec / 3600.0L;
  }
  const long double theoryPi =
      std::asin(RadiusKm / fit.TheoryDistanceKm) * 180.0L / 3.14159265358979323846L;
  d.Fitted.resize(file.Sites.size());
  d.Theory.resize(file.Sites.size());
  d.CurveJd.resize(file.Sites.size());
  for (std::size_t s = 0; s < file.Sites.size(); ++s) {
    long double first = 1e30L, last = -1e30L;
    for (const Measurement::TRow& row : file.Rows)
      if (row.Site == static_cast<int32_t>(s)) {
        first = std::min(first, row.JdUt);
        last = std::max(last, row.JdUt);
      }
    if (first > last) continue;
    for (long double jd = first - 0.5L / 24.0L; jd <= last + 0.5L / 24.0L + 1e-9L;
         jd += 5.0L / 1440.0L) {
      d.CurveJd[s].push_back(jd);
      d.Fitted[s].push_back(Displacement(file.Sites[s], jd, fit.ParallaxDeg));
      d.Theory[s].push_back(Displacement(file.Sites[s], jd, theoryPi));
    }
  }
  return d;
}

}  // namespace TestMeasurement
