// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// SecondSite: the second observer (see secondsite.h).
#include "secondsite.h"

#include "astrrout.h"
#include "mathe.h"
#include "moon.h"

#include <cmath>
#include <cstdio>

namespace SecondSite {

namespace {

using Mathe::DegToRad;

// The Earth's equatorial radius, km: the unit of the lunar theory's distances and
// of the observers' places (the parallax diagram's distance takes it too).
constexpr long double EquatorialRadiusKm = 6378.14L;

struct TVec {
  long double X = 0.0L, Y = 0.0L, Z = 0.0L;
};
TVec Minus(const TVec& a, const TVec& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
long double Dot(const TVec& a, const TVec& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
long double Norm(const TVec& a) { return std::sqrt(Dot(a, a)); }

// The observer of a run at jd, in Earth equatorial radii, in the tracks' equatorial
// frame: on the ellipsoid at sea level, turned by the local sidereal time.
TVec Observer(const Run::TRun& run, long double jd) {
  AstrRout::TCalDate date;
  long double clockTime = 0.0L;
  AstrRout::CalendarDate(date, clockTime, jd);
  const long double theta = AstrRout::LocalSiderealTime(date, clockTime, run.ObserverLongitude);
  return {run.RhoCosPhi * std::cos(theta), run.RhoCosPhi * std::sin(theta), run.RhoSinPhi};
}

// The Moon's geocentric place at jd in Earth equatorial radii, in the same frame,
// at the distance the topocentric correction takes (sin of the horizontal
// parallax sin(pi0) x 23454.78 / distance).
TVec MoonAt(const Run::TRun& run, long double jd) {
  Mathe::TPolar moon;
  Moon::MoonPosition(AstrRout::JulianCenturies(jd), moon.Lon, moon.Lat, moon.Dist);
  Mathe::TVector v;
  Mathe::PolarToCart(moon, v);
  AstrRout::Rotate(v.Y, v.Z, run.SinEpsilon, run.CosEpsilon);
  const long double scale = 1.0L / (std::sin(AstrRout::SolarParallax) * Tracks::EarthRadiiPerAU);
  return {v.X * scale, v.Y * scale, v.Z * scale};
}

// The angle between two directions, radians (accurate for small angles too).
long double Angle(const TVec& a, const TVec& b) {
  const TVec c{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
  return std::atan2(Norm(c), Dot(a, b));
}

using Mathe::ArcsecPerRad;

// The tables of the last run and site asked for (TablesOf), with what they were
// made from.
struct TLastTables {
  bool Made = false;
  long double StartJD = 0.0L, Latitude = 0.0L, Longitude = 0.0L;
  int32_t Hours = 0, Last = -1;
  long double LatitudeB = 0.0L, LongitudeB = 0.0L;
  std::unique_ptr<TTables> Tables;
};
// The tables last made (a cache: every drawing of the same run reads them again).
TLastTables& LastTables() {
  static TLastTables last;
  return last;
}

}  // namespace

Run::TRun RunOfSite(const Run::TRun& run, const Planning::TSecondSite& site) {
  Run::TRunInput input = run.Input;
  input.Latitude = site.Latitude;
  input.Site.HasLongitude = true;
  input.Site.Longitude = site.Longitude;
  return Run::PrepareRun(input);
}

void Geometry(const Run::TRun& a, const Run::TRun& b, long double jd, long double& perpKm,
              long double& shiftArcsec) {
  const TVec moon = MoonAt(a, jd);
  const TVec ra = Observer(a, jd), rb = Observer(b, jd);
  const TVec middle{(ra.X + rb.X) / 2.0L, (ra.Y + rb.Y) / 2.0L, (ra.Z + rb.Z) / 2.0L};
  const TVec line = Minus(moon, middle);
  const long double length = Norm(line);
  const TVec u{line.X / length, line.Y / length, line.Z / length};
  const TVec base = Minus(ra, rb);
  const long double along = Dot(base, u);
  const TVec perp{base.X - along * u.X, base.Y - along * u.Y, base.Z - along * u.Z};
  perpKm = Norm(perp) * EquatorialRadiusKm;
  shiftArcsec = Angle(Minus(moon, ra), Minus(moon, rb)) * ArcsecPerRad;
}

void TopocentricMoon(const Run::TRun& run, long double jd, long double& ra, long double& dec,
                     long double& distance) {
  const TVec v = Minus(MoonAt(run, jd), Observer(run, jd));
  distance = Norm(v);
  ra = std::atan2(v.Y, v.X);
  if (ra < 0.0L) ra += Mathe::TwoPi;
  dec = std::asin(v.Z / distance);
}

TTables Compute(const Run::TRun& run, const Tracks::TTracks& tracksA,
                const Planning::TSecondSite& site) {
  TTables tables;
  tables.RunB = RunOfSite(run, site);
  tables.Tracks = Tracks::ComputeTracks(tables.RunB);
  for (int32_t j = 0; j <= tracksA.Last; ++j) {
    long double perp = 0.0L, shift = 0.0L;
    Geometry(run, tables.RunB, tracksA.SampleJD[j], perp, shift);
    tables.BaselinePerpKm[j] = static_cast<double>(perp);
    tables.ShiftArcsec[j] = static_cast<double>(shift);
  }
  const TVec ra = Observer(run, run.StartJD), rb = Observer(tables.RunB, run.StartJD);
  tables.BaselineKm = Norm(Minus(ra, rb)) * EquatorialRadiusKm;
  return tables;
}

const TTables& TablesOf(const Run::TRun& run, const Tracks::TTracks& tracksA,
                        const Planning::TSecondSite& site) {
  TLastTables& last = LastTables();
  const bool same = last.Made && last.StartJD == run.StartJD &&
                    last.Latitude == run.Input.Latitude &&
                    last.Longitude == run.ObserverLongitude && last.Hours == run.Input.Hours &&
                    last.Last == tracksA.Last && last.LatitudeB == site.Latitude &&
                    last.LongitudeB == site.Longitude;
  if (!same) {
    last.Tables = std::make_unique<TTables>(Compute(run, tracksA, site));
    last.Made = true;
    last.StartJD = run.StartJD;
    last.Latitude = run.Input.Latitude;
    last.Longitude = run.ObserverLongitude;
    last.Hours = run.Input.Hours;
    last.Last = tracksA.Last;
    last.LatitudeB = site.Latitude;
    last.LongitudeB = site.Longitude;
  }
  return *last.Tables;
}

bool ForTable(const QString& parameterFile, const Run::TRun& run, const Tracks::TTracks& tracks,
              std::unique_ptr<TTables>& tables) {
  Planning::TPlan plan;
  QString error;
  if (!Planning::ReadPlan(parameterFile, plan, error)) {
    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    return false;
  }
  if (plan.SiteB.Given) tables = std::make_unique<TTables>(Compute(run, tracks, plan.SiteB));
  return true;
}

const char* HeaderColumns(const std::unique_ptr<TTables>& tables) {
  return tables ? ",ra_topo_b_h,dec_topo_b_deg,moon_alt_b_deg,sun_alt_b_deg,baseline_perp_km,"
                  "shift_arcsec"
                : "";
}

QByteArray RowColumns(const std::unique_ptr<TTables>& tables, int j) {
  if (!tables) return QByteArray();
  const Tracks::TTracks& b = tables->Tracks;
  const auto degrees = [](double radians) {
    return static_cast<double>(static_cast<long double>(radians) / DegToRad);
  };
  char text[256];
  std::snprintf(text, sizeof text, ",%.17g,%.17g,%.17g,%.17g,%.17g,%.17g", b.TrackRa[1][j],
                b.TrackDec[1][j], degrees(b.MoonAltitude[j]), degrees(b.SunAltitude[j]),
                tables->BaselinePerpKm[j], tables->ShiftArcsec[j]);
  return QByteArray(text);
}

}  // namespace SecondSite
