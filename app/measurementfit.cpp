// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Measurement: the fit of the Moon's distance to a file's rows.
//
// The program's frame is its theory's: the Moon's mean ecliptic of date turned
// to the equator by the J2000 obliquity, as the tracks compute it. Measured J2000
// positions are brought into it by the IAU 2006 bias-precession matrix (ERFA),
// taken at the row's UT as dynamical time like the theory (the difference of
// Delta T is far below a millisecond of arc in the precession).
//
// The motion model (one site, and the rows of two sites around the pairs): the
// theory's geocentric place plus an offset and a drift (per day, from the rows'
// mean instant) in right ascension and in declination, and the horizontal
// parallax pi at the mean instant; the distance of each row's instant follows the
// theory's distance in proportion. The place seen from the site comes from the
// exact topocentric transformation. The offsets take up what the theory is off
// (UT used as dynamical time puts it about 45" behind); the drifts take up its
// slowly changing error and a clock that runs steadily off. A free quadratic
// motion instead would be nearly degenerate with the parallax over a night.
#include "measurement.h"

#include "astrrout.h"
#include "kerngraf.h"
#include "mathe.h"
#include "moon.h"
#include "parallaxdiagram.h"

#include <QCoreApplication>

#include <erfa.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Measurement {

namespace {

using Mathe::DegToRad;

using Mathe::ArcsecPerRad;
using Mathe::DegPerHour;
constexpr long double HoursPerDay = 24.0L;
using Zeitzone::SecondsPerDay;

// One site: at least this many rows over at least this span.
constexpr int32_t MinOneSiteRows = 4;
constexpr long double MinOneSiteSpanHours = 3.0L;
// Two sites: rows of two sites at most this far apart form a pair.
constexpr long double PairSeconds = 60.0L;
// The scatter of the residuals gives the 1 sigma when it has at least this many
// degrees of freedom (5: its own error is then about 30 %); else the file's
// "Messfehler:".
constexpr int32_t MinDegreesOfFreedom = 5;
// Rows of two sites spanning less than this fit no drift (only offsets).
constexpr long double MinDriftSpanHours = 1.0L;

// The model's parameters: offsets (radians) and drifts (radians per day) in
// right ascension and declination, pi at the mean instant (radians).
constexpr int NParams = 5;
enum { OffsetRa, DriftRa, OffsetDec, DriftDec, Parallax };
using TParams = std::array<long double, NParams>;
using TMatrix = std::array<std::array<long double, NParams>, NParams>;

[[noreturn]] void Refuse(const TFile& file, int32_t line, const QString& reason) {
  throw KernGraf::TPlatformError(RefusalSentence(file.Path, line, reason).toStdString());
}

// A direction as a unit vector and back (radians).
using TVec = std::array<long double, 3>;
TVec Direction(long double ra, long double dec) {
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}
void Angles(const TVec& v, long double& ra, long double& dec) {
  ra = std::atan2(v[1], v[0]);
  if (ra < 0.0L) ra += Mathe::TwoPi;
  dec = std::atan2(v[2], std::hypot(v[0], v[1]));
}
long double Dot(const TVec& a, const TVec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
TVec Cross(const TVec& a, const TVec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
TVec Plus(const TVec& a, const TVec& b, long double k = 1.0L) {
  return {a[0] + k * b[0], a[1] + k * b[1], a[2] + k * b[2]};
}
TVec Unit(const TVec& a) {
  const long double n = std::sqrt(Dot(a, a));
  return {a[0] / n, a[1] / n, a[2] / n};
}

// The theory's geocentric place at jdUt: right ascension, declination (radians,
// the program's frame) and distance (Earth radii), as the tracks compute it.
struct TGeocentric {
  long double Ra = 0.0L, Dec = 0.0L, Dist = 0.0L;
};
TGeocentric Geocentric(long double jdUt) {
  Mathe::TPolar moon;
  Moon::MoonPosition(AstrRout::JulianCenturies(jdUt), moon.Lon, moon.Lat, moon.Dist);
  long double eps = 0.0L, sinEps = 0.0L, cosEps = 0.0L;
  AstrRout::Obliquity(eps, sinEps, cosEps, 0.0L);
  Mathe::TVector v;
  Mathe::PolarToCart(moon, v);
  AstrRout::Rotate(v.Y, v.Z, sinEps, cosEps);
  Mathe::CartToPolar(v, moon);
  return {moon.Lon, moon.Lat, moon.Dist};
}

// A site at an instant: rho sin phi', rho cos phi' (Earth equatorial radii, with
// the height), the local sidereal time (radians) and the sine and cosine of the
// geodetic latitude.
struct TObserver {
  long double RhoSin = 0.0L, RhoCos = 0.0L, Theta = 0.0L, SinLat = 0.0L, CosLat = 0.0L;
};
TObserver Observer(const TSite& site, long double jdUt) {
  TObserver o;
  const long double phi = site.Latitude * DegToRad;
  AstrRout::ObserverCoordinates(o.RhoSin, o.RhoCos, phi);
  o.SinLat = std::sin(phi);
  o.CosLat = std::cos(phi);
  const long double h = site.Height / 1000.0L / ParallaxDiagram::EquatorialRadiusKm;
  o.RhoSin += h * o.SinLat;
  o.RhoCos += h * o.CosLat;
  AstrRout::TCalDate date;
  long double clockTime = 0.0L;
  AstrRout::CalendarDate(date, clockTime, jdUt);
  o.Theta = AstrRout::LocalSiderealTime(date, clockTime, site.Longitude * DegToRad);
  return o;
}

// The observer's place in the frame (Earth equatorial radii from the centre).
TVec ObserverVector(const TObserver& o) {
  return {o.RhoCos * std::cos(o.Theta), o.RhoCos * std::sin(o.Theta), o.RhoSin};
}

// The place seen from the observer of a body at ra, dec (radians) with the
// horizontal parallax whose sine is sinPi: the program's exact transformation.
void Topocentric(const TObserver& o, long double sinPi, long double& ra, long double& dec) {
  AstrRout::TopocentricCorrection(ra, dec, std::sin(AstrRout::SolarParallax) / sinPi, o.RhoSin,
                                  o.RhoCos, o.Theta);
}

// One row prepared for the fit: everything that does not depend on the
// parameters.
struct TPrepared {
  long double Tau = 0.0L;  // days from the mean instant
  TGeocentric Geo;
  TObserver Obs;
  long double Ra = 0.0L, Dec = 0.0L;  // measured, radians, the program's frame
  double Rbp[3][3] = {};              // the file's frame to the program's
};

// The rotation from the file's frame to the program's at the instant.
void FrameMatrix(const TFile& file, long double jdUt, double rbp[3][3]) {
  if (file.Equinox == TEquinox::J2000) {
    eraPmat06(static_cast<double>(std::floor(jdUt)), static_cast<double>(jdUt - std::floor(jdUt)),
              rbp);
  } else {
    eraIr(rbp);
  }
}
TVec Rotated(const double m[3][3], const TVec& v, bool transposed) {
  TVec r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i] += (transposed ? m[j][i] : m[i][j]) * v[j];
  return r;
}

// The model's place (radians, the program's frame) seen from a row's site.
void ModelPlace(const TPrepared& p, const TParams& q, long double distMean, long double& ra,
                long double& dec) {
  ra = p.Geo.Ra + q[OffsetRa] + q[DriftRa] * p.Tau;
  dec = p.Geo.Dec + q[OffsetDec] + q[DriftDec] * p.Tau;
  Topocentric(p.Obs, std::sin(q[Parallax]) * distMean / p.Geo.Dist, ra, dec);
}

// Measured minus model, right ascension as arc, radians.
void Residual(const TPrepared& p, long double ra, long double dec, long double& dRa,
              long double& dDec) {
  dRa = std::remainder(p.Ra - ra, Mathe::TwoPi) * std::cos(p.Dec);
  dDec = p.Dec - dec;
}

// All residuals (right ascension and declination of each row in turn).
std::vector<long double> Residuals(const std::vector<TPrepared>& rows, const TParams& q,
                                   long double distMean) {
  std::vector<long double> r(2 * rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    long double ra = 0.0L, dec = 0.0L;
    ModelPlace(rows[i], q, distMean, ra, dec);
    Residual(rows[i], ra, dec, r[2 * i], r[2 * i + 1]);
  }
  return r;
}

// Inverts the free part of a symmetric positive definite matrix in place
// (Gauss-Jordan, the largest remaining diagonal element as the pivot); false when
// it is singular.
bool Invert(TMatrix& a, const std::array<bool, NParams>& free) {
  TMatrix inv{};
  for (int i = 0; i < NParams; ++i) inv[i][i] = 1.0L;
  std::array<int, NParams> order{};
  int n = 0;
  for (int i = 0; i < NParams; ++i)
    if (free[i]) order[n++] = i;
  for (int c = 0; c < n; ++c) {
    int best = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(a[order[r]][order[r]]) > std::fabs(a[order[best]][order[best]])) best = r;
    std::swap(order[c], order[best]);
    const long double pivot = a[order[c]][order[c]];
    if (!(std::fabs(pivot) > 1e-30L)) return false;
    for (int k = 0; k < NParams; ++k) {
      a[order[c]][k] /= pivot;
      inv[order[c]][k] /= pivot;
    }
    for (int r = 0; r < n; ++r) {
      if (r == c) continue;
      const long double f = a[order[r]][order[c]];
      for (int k = 0; k < NParams; ++k) {
        a[order[r]][k] -= f * a[order[c]][k];
        inv[order[r]][k] -= f * inv[order[c]][k];
      }
    }
  }
  a = inv;
  return true;
}

// The least-squares fit of the free parameters (Gauss-Newton, derivatives by
// central differences): q on return, with the inverse normal matrix (JtJ)^-1 of
// the free parameters in covariance and the sum of the squared residuals.
bool LeastSquares(const std::vector<TPrepared>& rows, long double distMean, TParams& q,
                  const std::array<bool, NParams>& free, TMatrix& covariance, long double& ssr) {
  // Steps of the differences: 1e-6 rad (0.2"), per day for the drifts.
  constexpr long double Step = 1e-6L;
  for (int iteration = 0; iteration < 30; ++iteration) {
    const std::vector<long double> r = Residuals(rows, q, distMean);
    std::vector<std::vector<long double>> jacobian(NParams);
    for (int k = 0; k < NParams; ++k) {
      if (!free[k]) continue;
      TParams up = q, down = q;
      up[k] += Step;
      down[k] -= Step;
      const std::vector<long double> ru = Residuals(rows, up, distMean);
      const std::vector<long double> rd = Residuals(rows, down, distMean);
      jacobian[k].resize(r.size());
      for (size_t i = 0; i < r.size(); ++i) jacobian[k][i] = (ru[i] - rd[i]) / (2.0L * Step);
    }
    TMatrix normal{};
    std::array<long double, NParams> gradient{};
    for (int a = 0; a < NParams; ++a) {
      if (!free[a]) continue;
      for (size_t i = 0; i < r.size(); ++i) gradient[a] += jacobian[a][i] * r[i];
      for (int b = 0; b < NParams; ++b)
        if (free[b])
          for (size_t i = 0; i < r.size(); ++i) normal[a][b] += jacobian[a][i] * jacobian[b][i];
    }
    if (!Invert(normal, free)) return false;
    long double largest = 0.0L;
    for (int a = 0; a < NParams; ++a) {
      long double step = 0.0L;
      for (int b = 0; b < NParams; ++b) step -= normal[a][b] * gradient[b];
      if (!free[a]) continue;
      q[a] += step;
      largest = std::max(largest, std::fabs(step));
    }
    covariance = normal;
    if (!std::isfinite(largest)) return false;
    if (largest < 1e-14L) break;
  }
  ssr = 0.0L;
  for (const long double e : Residuals(rows, q, distMean)) ssr += e * e;
  return std::isfinite(ssr);
}

// The rows prepared: the theory at each instant, the site, the measured place in
// the program's frame; tau from meanJd. Refuses a row with the Moon below its
// site's horizon.
std::vector<TPrepared> Prepare(const TFile& file, long double meanJd) {
  std::vector<TPrepared> prepared(file.Rows.size());
  for (size_t i = 0; i < file.Rows.size(); ++i) {
    const TRow& row = file.Rows[i];
    TPrepared& p = prepared[i];
    p.Tau = row.JdUt - meanJd;
    p.Geo = Geocentric(row.JdUt);
    p.Obs = Observer(file.Sites[row.Site], row.JdUt);
    FrameMatrix(file, row.JdUt, p.Rbp);
    Angles(Rotated(p.Rbp, Direction(row.Ra * DegPerHour * DegToRad, row.Dec * DegToRad), false),
           p.Ra, p.Dec);
    long double azimuth = p.Geo.Ra, altitude = p.Geo.Dec;
    Topocentric(p.Obs, 1.0L / p.Geo.Dist, azimuth, altitude);
    AstrRout::HorizonCoordinates(azimuth, altitude, p.Obs.SinLat, p.Obs.CosLat, p.Obs.Theta);
    if (altitude < 0.0L)
      Refuse(file, row.Line,
             QCoreApplication::translate(
                 "Measurement",
                 "Zu dieser Zeit steht der Mond am Ort unter dem Horizont (Höhe %1°); die Messung "
                 "kann nicht stimmen (Datum, Uhrzeit, Zeitzone und Ort prüfen).")
                 .arg(QString::number(static_cast<double>(altitude / DegToRad), 'f', 1)));
  }
  return prepared;
}

// A place of the program's frame (radians) in the file's frame, hours and degrees.
void InFileFrame(const TPrepared& p, long double ra, long double dec, long double& raHours,
                 long double& decDegrees) {
  Angles(Rotated(p.Rbp, Direction(ra, dec), true), ra, dec);
  raHours = ra / DegToRad / DegPerHour;
  decDegrees = dec / DegToRad;
}

// Each row's theory and fitted places and residuals, in the file's frame.
void DescribeRows(const TFile& file, const std::vector<TPrepared>& prepared, const TParams& q,
                  long double distMean, TFit& fit) {
  fit.Rows.resize(file.Rows.size());
  for (size_t i = 0; i < file.Rows.size(); ++i) {
    const TPrepared& p = prepared[i];
    TRowFit& out = fit.Rows[i];
    out.Row = static_cast<int32_t>(i);
    long double ra = p.Geo.Ra, dec = p.Geo.Dec;
    Topocentric(p.Obs, 1.0L / p.Geo.Dist, ra, dec);
    InFileFrame(p, ra, dec, out.TheoryRa, out.TheoryDec);
    ModelPlace(p, q, distMean, ra, dec);
    InFileFrame(p, ra, dec, out.FittedRa, out.FittedDec);
    const TRow& row = file.Rows[i];
    out.ResRa = std::remainder((row.Ra - out.FittedRa) * DegPerHour, 360.0L) * 3600.0L *
                std::cos(row.Dec * DegToRad);
    out.ResDec = (row.Dec - out.FittedDec) * 3600.0L;
  }
}

// The distance and its 1 sigma from pi and its sigma (radians).
void SetDistance(TFit& fit, long double pi, long double sigmaPi) {
  const long double R = ParallaxDiagram::EquatorialRadiusKm;
  fit.ParallaxDeg = pi / DegToRad;
  fit.ParallaxSigmaDeg = sigmaPi / DegToRad;
  fit.DistanceKm = R / std::sin(pi);
  fit.DistanceSigmaKm = R * std::cos(pi) / (std::sin(pi) * std::sin(pi)) * sigmaPi;
}

// The 1 sigma of one coordinate (radians): from the scatter with enough degrees
// of freedom, else the file's error; refuses a file that gives neither.
long double CoordinateSigma(const TFile& file, long double ssr, int32_t dof, TFit& fit) {
  fit.SigmaFromScatter = dof >= MinDegreesOfFreedom;
  if (fit.SigmaFromScatter) return std::sqrt(ssr / dof);
  if (file.HasError) return file.ErrorArcsec / ArcsecPerRad;
  Refuse(file, 0,
         QCoreApplication::translate(
             "Measurement",
             "Die Messungen sind zu wenige, um ihren Fehler aus der Streuung zu schätzen; "
             "\"Messfehler:\" (etwa Messfehler: 10\") gibt ihn an."));
}

long double MeanInstant(const TFile& file, const std::vector<int32_t>& used) {
  long double sum = 0.0L;
  for (const int32_t i : used) sum += file.Rows[i].JdUt;
  return sum / static_cast<long double>(used.size());
}

TFit FitOneSite(const TFile& file) {
  const int32_t n = static_cast<int32_t>(file.Rows.size());
  long double first = 0.0L, last = 0.0L;
  for (int32_t i = 0; i < n; ++i) {
    const long double t = file.Rows[i].JdUt;
    first = i == 0 ? t : std::min(first, t);
    last = i == 0 ? t : std::max(last, t);
  }
  const long double spanHours = (last - first) * HoursPerDay;
  if (n < MinOneSiteRows || spanHours < MinOneSiteSpanHours)
    Refuse(file, 0,
           QCoreApplication::translate(
               "Measurement",
               "Von einem Ort aus braucht die Anpassung mindestens %1 Messungen über mindestens "
               "%2 Stunden; die Datei hat %3 über %4 Stunden.")
               .arg(MinOneSiteRows)
               .arg(static_cast<double>(MinOneSiteSpanHours))
               .arg(n)
               .arg(QString::number(static_cast<double>(spanHours), 'f', 1)));
  TFit fit;
  fit.Method = TMethod::OneSite;
  fit.Measurements = n;
  std::vector<int32_t> all(n);
  for (int32_t i = 0; i < n; ++i) all[i] = i;
  fit.MeanJdUt = MeanInstant(file, all);
  const std::vector<TPrepared> prepared = Prepare(file, fit.MeanJdUt);
  const long double distMean = Geocentric(fit.MeanJdUt).Dist;
  TParams q{};
  q[Parallax] = std::asin(1.0L / distMean);
  TMatrix covariance{};
  long double ssr = 0.0L;
  if (!LeastSquares(prepared, distMean, q, {true, true, true, true, true}, covariance, ssr) ||
      !(q[Parallax] > 0.0L && q[Parallax] < Mathe::HalfPi))
    Refuse(file, 0,
           QCoreApplication::translate(
               "Measurement",
               "Die Messungen trennen die Parallaxe nicht von der Bewegung des Mondes; es fehlen "
               "Messungen über einen größeren Teil der Nacht."));
  const long double sigma = CoordinateSigma(file, ssr, 2 * n - NParams, fit);
  SetDistance(fit, q[Parallax], sigma * std::sqrt(covariance[Parallax][Parallax]));
  fit.TheoryDistanceKm = distMean * ParallaxDiagram::EquatorialRadiusKm;
  fit.RmsArcsec = std::sqrt(ssr / (2 * n)) * ArcsecPerRad;
  fit.Model = {q[0], q[1], q[2], q[3], q[4], distMean};
  DescribeRows(file, prepared, q, distMean, fit);
  return fit;
}

// Pairs of rows of two different sites at most PairSeconds apart, the nearest
// first; each row in one pair at most. The row of the site named first is RowA.
std::vector<TPair> FindPairs(const TFile& file) {
  struct TCandidate {
    long double Gap;
    int32_t A, B;
  };
  std::vector<TCandidate> candidates;
  const int32_t n = static_cast<int32_t>(file.Rows.size());
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) {
      const TRow &a = file.Rows[i], &b = file.Rows[j];
      const long double gap = std::fabs(a.JdUt - b.JdUt) * SecondsPerDay;
      if (a.Site < b.Site && gap <= PairSeconds) candidates.push_back({gap, i, j});
    }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TCandidate& x, const TCandidate& y) { return x.Gap < y.Gap; });
  std::vector<bool> taken(n, false);
  std::vector<TPair> pairs;
  for (const TCandidate& c : candidates) {
    if (taken[c.A] || taken[c.B]) continue;
    taken[c.A] = taken[c.B] = true;
    TPair pair;
    pair.RowA = c.A;
    pair.RowB = c.B;
    pairs.push_back(pair);
  }
  std::sort(pairs.begin(), pairs.end(), [&](const TPair& x, const TPair& y) {
    return file.Rows[x.RowA].JdUt < file.Rows[y.RowA].JdUt;
  });
  return pairs;
}

// What one pair gives: the shift along the baseline across the line of sight and
// the one across it (radians; the second is only the measurements' error), the
// baseline across the line of sight (Earth radii), the midpoint's distance along
// the line of sight and its square distance from the centre (Earth radii,
// squared), the theory's distance at the pair's instant over that at the mean
// instant, and the pair's own distance from the Earth's centre (Earth radii; 0
// when the shift is not on the side the parallax gives it).
struct TPairGeometry {
  long double Shift = 0.0L, Across = 0.0L, Baseline = 0.0L;
  long double MiddleAlong = 0.0L, MiddleSquare = 0.0L, Scale = 1.0L, Distance = 0.0L;
};

// The distance from the baseline's midpoint along the line of sight of a Moon at
// distance d from the Earth's centre (Earth radii).
long double FromMiddle(const TPairGeometry& g, long double d) {
  return -g.MiddleAlong + std::sqrt(g.MiddleAlong * g.MiddleAlong - g.MiddleSquare + d * d);
}

// Site B's measured place is moved to the instant of A's row by the theory's
// topocentric motion for B; the baseline B - A at A's instant is projected across
// the line of sight from its midpoint, and D = b / theta along that line.
TPairGeometry PairGeometry(const TFile& file, const std::vector<TPrepared>& rows, const TPair& pair,
                           long double distMean) {
  const TPrepared &a = rows[pair.RowA], &b = rows[pair.RowB];
  const TRow& rowA = file.Rows[pair.RowA];
  const TSite& siteB = file.Sites[file.Rows[pair.RowB].Site];
  const auto theoryPlace = [](const TGeocentric& geo, const TObserver& obs) {
    long double ra = geo.Ra, dec = geo.Dec;
    Topocentric(obs, 1.0L / geo.Dist, ra, dec);
    return Direction(ra, dec);
  };
  const TObserver bAtA = Observer(siteB, rowA.JdUt);
  const TVec motion = Plus(theoryPlace(a.Geo, bAtA), theoryPlace(b.Geo, b.Obs), -1.0L);
  const TVec uA = Direction(a.Ra, a.Dec);
  const TVec uB = Unit(Plus(Direction(b.Ra, b.Dec), motion));
  const TVec sA = ObserverVector(a.Obs), sB = ObserverVector(bAtA);
  const TVec baseline = Plus(sB, sA, -1.0L);
  const TVec middle = Plus(sA, baseline, 0.5L);
  const TVec sight = Unit(Plus(uA, uB));
  const TVec across = Plus(baseline, sight, -Dot(baseline, sight));
  TPairGeometry g;
  g.Baseline = std::sqrt(Dot(across, across));
  g.MiddleAlong = Dot(middle, sight);
  g.MiddleSquare = Dot(middle, middle);
  g.Scale = a.Geo.Dist / distMean;
  if (!(g.Baseline > 0.0L)) return g;
  const TVec along = Unit(across);
  const TVec shift = Plus(uA, uB, -1.0L);
  g.Shift = Dot(shift, along);
  g.Across = Dot(shift, Cross(sight, along));
  if (g.Shift > 0.0L) {
    const TVec moon = Plus(middle, sight, g.Baseline / g.Shift);
    g.Distance = std::sqrt(Dot(moon, moon));
  }
  return g;
}

// The pairs' combined distance at the mean instant, d: least squares of the
// measured shifts against b / D(d s), D the distance from each baseline's midpoint
// for a Moon at d s from the centre (s the theory's change of distance to the
// pair's instant); a pair whose shift came out on the wrong side by the error
// counts as it is. The shift's error from the scatter (the residuals along the
// baseline and the shifts across it) or from the file's error (sqrt 2 times that
// of one coordinate).
void CombinePairs(const TFile& file, const std::vector<TPairGeometry>& geometry,
                  long double distMean, TFit& fit) {
  long double weights = 0.0L;
  for (const TPairGeometry& g : geometry) weights += g.Baseline * g.Baseline;
  if (!(weights > 0.0L))
    Refuse(file, 0,
           QCoreApplication::translate(
               "Measurement", "Die Orte liegen, vom Mond aus gesehen, nicht nebeneinander."));
  long double d = distMean, normal = 0.0L, ssr = 0.0L;
  for (int iteration = 0; iteration < 20; ++iteration) {
    long double gradient = 0.0L;
    normal = ssr = 0.0L;
    for (const TPairGeometry& g : geometry) {
      const long double x = d * g.Scale, D = FromMiddle(g, x);
      // d theta / d d of theta = b / D(x), x = d s.
      const long double slope = -g.Baseline / (D * D) * x / (D + g.MiddleAlong) * g.Scale;
      const long double residual = g.Shift - g.Baseline / D;
      gradient += slope * residual;
      normal += slope * slope;
      ssr += residual * residual + g.Across * g.Across;
    }
    const long double step = gradient / normal;
    d += step;
    if (!std::isfinite(d) || d <= 1.0L || std::fabs(step) < 1e-9L * d) break;
  }
  if (!(std::isfinite(d) && d > 1.0L))
    Refuse(file, 0,
           QCoreApplication::translate("Measurement",
                                       "Die Verschiebung zwischen den Orten ergibt keine "
                                       "Entfernung (Namen der Orte und Zeilen prüfen)."));
  const int32_t pairs = static_cast<int32_t>(geometry.size());
  long double sigmaShift = 0.0L;
  if (2 * pairs - 1 >= MinDegreesOfFreedom) {
    fit.SigmaFromScatter = true;
    sigmaShift = std::sqrt(ssr / (2 * pairs - 1));
  } else {
    sigmaShift = std::sqrt(2.0L) * CoordinateSigma(file, 0.0L, 0, fit);
  }
  // sin pi = R / d, d in Earth radii.
  const long double pi = std::asin(1.0L / d);
  SetDistance(fit, pi, sigmaShift / std::sqrt(normal) / (d * d * std::cos(pi)));
}

// The rows of the pairs, the motion model around them with pi fixed: their
// offsets (and drifts, over an hour or more) fitted, for the residuals and the
// fitted places.
TParams FitPairedRows(const TFile& file, const std::vector<TPrepared>& prepared,
                      const std::vector<int32_t>& used, long double distMean, TFit& fit) {
  std::vector<TPrepared> rows;
  long double first = 0.0L, last = 0.0L;
  for (const int32_t i : used) {
    rows.push_back(prepared[i]);
    first = rows.size() == 1 ? prepared[i].Tau : std::min(first, prepared[i].Tau);
    last = rows.size() == 1 ? prepared[i].Tau : std::max(last, prepared[i].Tau);
  }
  const bool drifts = (last - first) * HoursPerDay >= MinDriftSpanHours;
  TParams q{};
  q[Parallax] = fit.ParallaxDeg * DegToRad;
  TMatrix covariance{};
  long double ssr = 0.0L;
  if (!LeastSquares(rows, distMean, q, {true, drifts, true, drifts, false}, covariance, ssr))
    Refuse(file, 0,
           QCoreApplication::translate(
               "Measurement", "Die Anpassung der Bewegung an die Messungen gelingt nicht."));
  fit.RmsArcsec = std::sqrt(ssr / (2.0L * static_cast<long double>(rows.size()))) * ArcsecPerRad;
  return q;
}

TFit FitTwoSites(const TFile& file) {
  TFit fit;
  fit.Method = TMethod::TwoSite;
  fit.Pairs = FindPairs(file);
  if (fit.Pairs.empty())
    Refuse(file, 0,
           QCoreApplication::translate(
               "Measurement",
               "Von zwei Orten aus braucht die Anpassung mindestens ein Paar von Messungen beider "
               "Orte, die höchstens %1 Sekunden auseinanderliegen; die Datei hat keines.")
               .arg(static_cast<double>(PairSeconds)));
  std::vector<int32_t> used;
  for (const TPair& pair : fit.Pairs) {
    used.push_back(pair.RowA);
    used.push_back(pair.RowB);
  }
  fit.Measurements = static_cast<int32_t>(used.size());
  fit.MeanJdUt = MeanInstant(file, used);
  const std::vector<TPrepared> prepared = Prepare(file, fit.MeanJdUt);
  const long double distMean = Geocentric(fit.MeanJdUt).Dist;
  std::vector<TPairGeometry> geometry;
  for (TPair& pair : fit.Pairs) {
    const TPairGeometry g = PairGeometry(file, prepared, pair, distMean);
    pair.ShiftArcsec = g.Shift * ArcsecPerRad;
    pair.BaselinePerpKm = g.Baseline * ParallaxDiagram::EquatorialRadiusKm;
    pair.DistanceKm = g.Distance * ParallaxDiagram::EquatorialRadiusKm;
    geometry.push_back(g);
  }
  CombinePairs(file, geometry, distMean, fit);
  fit.TheoryDistanceKm = distMean * ParallaxDiagram::EquatorialRadiusKm;
  const TParams q = FitPairedRows(file, prepared, used, distMean, fit);
  fit.Model = {q[0], q[1], q[2], q[3], q[4], distMean};
  DescribeRows(file, prepared, q, distMean, fit);
  for (size_t p = 0; p < fit.Pairs.size(); ++p) {
    fit.Rows[fit.Pairs[p].RowA].Pair = static_cast<int32_t>(p);
    fit.Rows[fit.Pairs[p].RowB].Pair = static_cast<int32_t>(p);
  }
  return fit;
}

}  // namespace

TFit FitDistance(const TFile& file) {
  return file.Sites.size() >= 2 ? FitTwoSites(file) : FitOneSite(file);
}

void FittedPlace(const TFile& file, const TFit& fit, int32_t site, long double jdUt,
                 long double& ra, long double& dec) {
  // Only a fit that FitDistance made has its model.
  if (fit.Model.size() != NParams + 1)
    throw std::invalid_argument("Measurement::FittedPlace: the fit has no model");
  TPrepared p;
  p.Tau = jdUt - fit.MeanJdUt;
  p.Geo = Geocentric(jdUt);
  p.Obs = Observer(file.Sites.at(site), jdUt);
  FrameMatrix(file, jdUt, p.Rbp);
  TParams q{};
  std::copy_n(fit.Model.begin(), NParams, q.begin());
  long double r = 0.0L, d = 0.0L;
  ModelPlace(p, q, fit.Model.at(NParams), r, d);
  InFileFrame(p, r, d, ra, dec);
}

}  // namespace Measurement
