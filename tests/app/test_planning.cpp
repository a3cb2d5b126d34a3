// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Planning a measurement: the star table, the stars near the Moon's track, the
// second site's columns and the planning lines, against ERFA (the Moon of
// eraMoon98, observers on the WGS84 ellipsoid, the stars of xplanet's catalogue
// read here on their own).
#include "batch.h"
#include "canvas_setup.h"
#include "diagramparts.h"
#include "finderchart.h"
#include "kerngraf.h"
#include "marks_oracle.h"
#include "page.h"
#include "planning.h"
#include "planningpage.h"
#include "planningrun.h"
#include "plotframe.h"
#include "run.h"
#include "run_setup.h"
#include "secondsite.h"
#include "starcatalogue.h"
#include "starsnear.h"
#include "trackplanning.h"
#include "tracks.h"

#include <QFile>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double Deg = ERFA_DD2R;
// The lag of taking UT as dynamical time, about 69 s in 2026: the oracle's
// Moon is computed at TT.
constexpr double DeltaT = 69.2 / 86400.0;

QString TablePath() { return QStringLiteral(MP_STAR_TABLE_FILE); }

void UseBuiltTable() {
  QString error;
  ASSERT_TRUE(StarCatalogue::UseTable(TablePath(), error)) << error.toStdString();
}

// A star of xplanet's catalogue as the oracle reads it: J2000 unit vector.
struct TOracleStar {
  int Hr = 0;
  double Ra = 0.0, Dec = 0.0, Mag = 0.0;  // radians, V
  double P[3] = {};
};

std::vector<TOracleStar> OracleStars() {
  std::vector<TOracleStar> stars;
  std::ifstream in(MP_BSC_FILE);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find('"') == std::string::npos || line[0] == '#') continue;
    TOracleStar s;
    double dec = 0.0, ra = 0.0;
    std::istringstream(line) >> dec >> ra >> s.Mag;
    std::istringstream(line.substr(line.rfind('"') + 1)) >> s.Hr;
    s.Ra = ra * 15.0 * Deg;
    s.Dec = dec * Deg;
    eraS2c(s.Ra, s.Dec, s.P);
    stars.push_back(s);
  }
  return stars;
}

// The Moon's topocentric direction (GCRS) and vector (au) from an observer at
// sea level on WGS84 at UT jd.
void OracleMoon(double jd, double latDeg, double lonDeg, double dir[3], double* vec = nullptr) {
  double pv[2][3];
  eraMoon98(jd + DeltaT, 0.0, pv);
  double itrs[3];
  eraGd2gc(ERFA_WGS84, lonDeg * Deg, latDeg * Deg, 0.0, itrs);
  double rc2t[3][3];
  eraC2t06a(jd + DeltaT, 0.0, jd, 0.0, 0.0, 0.0, rc2t);
  double gcrs[3];
  eraTrxp(rc2t, itrs, gcrs);
  double seen[3];
  for (int i = 0; i < 3; ++i) seen[i] = pv[0][i] - gcrs[i] / ERFA_DAU;
  if (vec != nullptr)
    for (int i = 0; i < 3; ++i) vec[i] = seen[i];
  double modulus = 0.0;
  eraPn(seen, &modulus, dir);
}

double AngleDeg(const double a[3], const double b[3]) {
  double x[3] = {a[0], a[1], a[2]}, y[3] = {b[0], b[1], b[2]};
  return eraSepp(x, y) / Deg;
}

struct TOracleApproach {
  double Closest = 1e9;  // degrees
  double When = 0.0;     // JD UT
};

// Closest approach of the Moon to each star brighter than mag within limit
// degrees, sampled every minute of the run.
std::map<int, TOracleApproach> OracleApproaches(const std::vector<TOracleStar>& stars, double start,
                                                int hours, double lat, double lon, double mag,
                                                double limit) {
  std::map<int, TOracleApproach> found;
  for (int m = 0; m <= hours * 60; ++m) {
    const double jd = start + m / 1440.0;
    double moon[3];
    OracleMoon(jd, lat, lon, moon);
    for (const TOracleStar& s : stars) {
      if (s.Mag >= mag) continue;
      const double d = AngleDeg(moon, s.P);
      if (d > limit + 0.5) continue;
      TOracleApproach& a = found[s.Hr];
      if (d < a.Closest) a = {d, jd};
    }
  }
  for (auto it = found.begin(); it != found.end();)
    it = it->second.Closest <= limit ? std::next(it) : found.erase(it);
  return found;
}

// Runs whose Moon passes bright fields: the Hyades and Pleiades, Regulus, Spica,
// Antares, a southern site.
const TestRun::TRunCase Runs[] = {
    {"Taurus, 50 N", 50.0L, 24, 3, 2026, 18.00L, 24},
    {"Pleiades, 48 N", 48.0L, 20, 1, 2026, 18.00L, 24},
    {"Leo, 40 N", 40.0L, 26, 4, 2026, 20.00L, 24},
    {"Scorpius, 34 S", -33.9L, 7, 7, 2026, 20.00L, 24},
};

TEST(StarTable, HoldsTheWholeCatalogueWithNamesAndRefusesADamagedFile) {
  std::vector<StarCatalogue::TStar> stars;
  QString error;
  ASSERT_TRUE(StarCatalogue::ReadTable(TablePath(), stars, error)) << error.toStdString();
  const std::vector<TOracleStar> oracle = OracleStars();
  ASSERT_EQ(stars.size(), oracle.size());
  EXPECT_EQ(stars.size(), 9096u);
  std::map<int, const TOracleStar*> byHr;
  for (const TOracleStar& s : oracle) byHr[s.Hr] = &s;
  for (const StarCatalogue::TStar& s : stars) {
    const TOracleStar& o = *byHr.at(s.Hr);
    ASSERT_NEAR(static_cast<double>(s.RaJ2000), o.Ra, 1e-9) << s.Hr;
    ASSERT_NEAR(static_cast<double>(s.DecJ2000), o.Dec, 1e-9) << s.Hr;
    ASSERT_NEAR(static_cast<double>(s.Magnitude), o.Mag, 1e-9) << s.Hr;
  }
  // Proper names, Bayer letters with their index, Flamsteed numbers, HR numbers.
  std::map<int, QString> names;
  for (const StarCatalogue::TStar& s : stars) names[s.Hr] = s.Name;
  EXPECT_EQ(names[2491], QStringLiteral("Sirius"));
  EXPECT_EQ(names[1791], QStringLiteral("Elnath"));
  EXPECT_EQ(names[5460], QString::fromUtf8("α² Cen"));
  EXPECT_EQ(names[1457], QStringLiteral("Aldebaran"));
  EXPECT_EQ(names[2990], QStringLiteral("Pollux"));

  QTemporaryDir dir;
  QFile whole(TablePath());
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  for (const QByteArray& damaged : {bytes.left(bytes.size() - 3), bytes + QByteArray("x"),
                                    QByteArray("MPSTARS1"), QByteArray("not a table at all")}) {
    const QString path = dir.filePath(QStringLiteral("damaged.mpstars"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
    file.close();
    EXPECT_FALSE(StarCatalogue::ReadTable(path, stars, error)) << damaged.size();
    EXPECT_TRUE(error.contains(QStringLiteral("damaged.mpstars")));
  }
  EXPECT_FALSE(StarCatalogue::ReadTable(dir.filePath(QStringLiteral("none")), stars, error));
}

// The places of date against ERFA's bias-precession to the mean equator of date:
// the tracks' frame turns the ecliptic of date by the J2000 obliquity, which
// differs from the mean equator of date by the obliquity's change (about 12" in
// 2026), well inside the 60" a place may be off.
TEST(StarTable, PlacesOfDateAgreeWithErfaPrecession) {
  const std::vector<TOracleStar> oracle = OracleStars();
  for (const TestRun::TRunCase& c : Runs) {
    const Run::TRun run = Run::PrepareRun(Run::InputOf(TestRun::Values(c), Parameter::TSite()));
    double rbp[3][3];
    eraPmat06(static_cast<double>(run.StartJD), 0.0, rbp);
    double worst = 0.0;
    for (size_t i = 0; i < oracle.size(); i += 7) {
      long double ra = 0.0L, dec = 0.0L;
      StarCatalogue::PlaceOfDate(run, run.StartJD, oracle[i].Ra, oracle[i].Dec, ra, dec);
      double p[3], mine[3];
      double star[3] = {oracle[i].P[0], oracle[i].P[1], oracle[i].P[2]};
      eraRxp(rbp, star, p);
      eraS2c(static_cast<double>(ra), static_cast<double>(dec), mine);
      worst = std::max(worst, AngleDeg(p, mine) * 3600.0);
    }
    EXPECT_LT(worst, 20.0) << c.Name;
    EXPECT_GT(worst, 1.0) << c.Name << ": the obliquity's change shows";
  }
}

// The stars brighter than 5 within 3 degrees of the track: the same set as ERFA's
// (stars within 0.05 degrees of the limit aside), closest approaches within 0.05
// degrees, the positions of date within 60".
TEST(StarsNear, TheBrightStarsNearTheTrackAreErfasWithTheirClosestApproach) {
  UseBuiltTable();
  const std::vector<StarCatalogue::TStar>* table = nullptr;
  QString error;
  ASSERT_TRUE(StarCatalogue::Stars(table, error));
  const std::vector<TOracleStar> oracle = OracleStars();
  for (const TestRun::TRunCase& c : Runs) {
    const Run::TRun run = Run::PrepareRun(Run::InputOf(TestRun::Values(c), Parameter::TSite()));
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    const std::vector<StarsNear::TApproach> mine =
        StarsNear::Approaches(run, tracks, *table, 5.0L, 3.0L);
    const std::map<int, TOracleApproach> theirs =
        OracleApproaches(oracle, static_cast<double>(run.StartJD), c.Hours,
                         static_cast<double>(c.Latitude), 8.0, 5.0, 3.05);
    std::set<int> mineHr;
    double worstClosest = 0.0, worstPlace = 0.0;
    double rbp[3][3];
    eraPmat06(static_cast<double>(run.StartJD) + c.Hours / 48.0, 0.0, rbp);
    for (const StarsNear::TApproach& a : mine) {
      mineHr.insert(a.Place.Star->Hr);
      const auto t = theirs.find(a.Place.Star->Hr);
      ASSERT_NE(t, theirs.end()) << c.Name << ": " << a.Place.Star->Name.toStdString();
      worstClosest = std::max(worstClosest,
                              std::fabs(static_cast<double>(a.ClosestDegrees) - t->second.Closest));
      EXPECT_NEAR(static_cast<double>(a.ClosestDegrees), t->second.Closest, 0.05)
          << c.Name << ": " << a.Place.Star->Name.toStdString();
      double of[3], p[3];
      eraS2c(static_cast<double>(a.Place.Star->RaJ2000),
             static_cast<double>(a.Place.Star->DecJ2000), of);
      eraRxp(rbp, of, p);
      double place[3];
      eraS2c(static_cast<double>(a.Place.Ra), static_cast<double>(a.Place.Dec), place);
      worstPlace = std::max(worstPlace, AngleDeg(p, place) * 3600.0);
      EXPECT_LT(AngleDeg(p, place) * 3600.0, 60.0) << c.Name;
    }
    std::printf(
        "%s: %zu stars (ERFA %zu), closest approaches within %.4f deg, places within %.1f\"\n",
        c.Name, mine.size(), theirs.size(), worstClosest, worstPlace);
    for (const auto& [hr, approach] : theirs) {
      if (approach.Closest < 2.95) {
        EXPECT_TRUE(mineHr.count(hr)) << c.Name << ": HR " << hr << " at " << approach.Closest;
      }
    }
    EXPECT_FALSE(mine.empty()) << c.Name;
  }
}

// --stars: the header, one row per star brighter than 6.5 within 5 degrees, in the
// order of the closest approach; the names as the table gives them.
TEST(StarsNear, PrintStarsListsTheFieldAsCsv) {
  UseBuiltTable();
  QTemporaryDir dir;
  const QString params = dir.filePath(QStringLiteral("p.txt"));
  QFile file(params);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("50\n24\n3\n2026\n18.00\n24\n");
  file.close();
  std::FILE* out = std::tmpfile();
  ASSERT_EQ(PlanningRun::PrintStars(params, out), 0);
  std::rewind(out);
  std::vector<std::string> rows;
  char line[512];
  while (std::fgets(line, sizeof line, out) != nullptr) rows.emplace_back(line);
  std::fclose(out);
  ASSERT_GT(rows.size(), 10u);
  EXPECT_EQ(rows[0], "name,ra_h,dec_deg,mag,closest_deg,closest_jd_ut\n");
  double previous = 0.0;
  bool elnath = false;
  for (size_t i = 1; i < rows.size(); ++i) {
    std::vector<std::string> f;
    std::stringstream row(rows[i]);
    for (std::string part; std::getline(row, part, ',');) f.push_back(part);
    ASSERT_EQ(f.size(), 6u) << rows[i];
    EXPECT_LT(std::stod(f[3]), 6.5);
    EXPECT_LE(std::stod(f[4]), 5.0);
    EXPECT_GE(std::stod(f[5]), previous);
    previous = std::stod(f[5]);
    elnath = elnath || f[0] == "Elnath";
  }
  EXPECT_TRUE(elnath);
}

// The second site against ERFA: the shift between the two topocentric
// directions and the baseline perpendicular to the line of sight from the
// baseline's midpoint, within 1 % wherever the Moon is up at both sites.
struct TPairCase {
  const char* Name;
  double LatA, LonA, LatB, LonB;
};
const TPairCase Pairs[] = {
    {"north-south, Hamburg and Naples", 53.55, 10.0, 40.85, 14.27},
    {"east-west, Brest and Warsaw", 48.39, -4.49, 52.23, 21.01},
    {"far apart, Madrid and Helsinki", 40.42, -3.70, 60.17, 24.94},
};

TEST(SecondSite, ShiftAndPerpendicularBaselineAgreeWithErfa) {
  for (const TPairCase& c : Pairs) {
    Parameter::TSite siteA;
    siteA.HasLongitude = true;
    siteA.Longitude = c.LonA;
    Parameter::TRunValues values = TestRun::Values(c.LatA, 24, 3, 2026, 18.00L, 24);
    const Run::TRun run = Run::PrepareRun(Run::InputOf(values, siteA));
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    Planning::TSecondSite b;
    b.Given = true;
    b.Latitude = c.LatB;
    b.Longitude = c.LonB;
    const auto second = std::make_unique<SecondSite::TTables>(SecondSite::Compute(run, tracks, b));
    int compared = 0;
    double worstShift = 0.0, worstPerp = 0.0;
    for (int j = 0; j <= tracks.Last; ++j) {
      if (tracks.MoonAltitude[j] <= 0.0 || second->Tracks.MoonAltitude[j] <= 0.0) continue;
      const double jd = tracks.SampleJD[j];
      double da[3], db[3], va[3], vb[3];
      OracleMoon(jd, c.LatA, c.LonA, da, va);
      OracleMoon(jd, c.LatB, c.LonB, db, vb);
      const double shift = AngleDeg(da, db) * 3600.0;
      // Baseline A - B = vb - va (Moon minus observer); direction from the middle.
      double base[3], middle[3], u[3];
      for (int i = 0; i < 3; ++i) {
        base[i] = (vb[i] - va[i]) * ERFA_DAU / 1000.0;
        middle[i] = (va[i] + vb[i]) / 2.0;
      }
      double modulus = 0.0;
      eraPn(middle, &modulus, u);
      const double along = eraPdp(base, u);
      double perp[3];
      for (int i = 0; i < 3; ++i) perp[i] = base[i] - along * u[i];
      const double perpKm = eraPm(perp);
      worstShift = std::max(worstShift, std::fabs(second->ShiftArcsec[j] / shift - 1.0));
      worstPerp = std::max(worstPerp, std::fabs(second->BaselinePerpKm[j] / perpKm - 1.0));
      EXPECT_NEAR(second->ShiftArcsec[j], shift, 0.01 * shift) << c.Name << " j=" << j;
      EXPECT_NEAR(second->BaselinePerpKm[j], perpKm, 0.01 * perpKm) << c.Name << " j=" << j;
      ++compared;
    }
    EXPECT_GT(compared, 10) << c.Name;
    std::printf("%s: %d samples, shift within %.3f %%, baseline_perp within %.3f %%\n", c.Name,
                compared, 100.0 * worstShift, 100.0 * worstPerp);
  }
}

// --table with "Ort B:": the six columns after the others, which stay as they were
// byte for byte; without it the table has no new column.
TEST(SecondSite, TableAddsTheSixColumnsAndKeepsTheOthers) {
  QTemporaryDir dir;
  const auto table = [&dir](const QByteArray& contents) {
    const QString params = dir.filePath(QStringLiteral("p.txt"));
    QFile file(params);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(Batch::PrintTable(params, out), 0);
    std::rewind(out);
    std::vector<std::string> rows;
    char line[1024];
    while (std::fgets(line, sizeof line, out) != nullptr) rows.emplace_back(line);
    std::fclose(out);
    return rows;
  };
  const QByteArray run = "53.55\n24\n3\n2026\n18.00\n12\nLänge: 10\n";
  const std::vector<std::string> plain = table(run);
  const std::vector<std::string> withB = table(run + "Ort B: 40.85 14.27 Europe/Rome\n");
  const std::vector<std::string> english = table(run + "site b: 40.85 14.27\n");
  ASSERT_EQ(plain.size(), withB.size());
  EXPECT_EQ(withB, english);
  bool header = false;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i][0] == '#') {
      EXPECT_EQ(plain[i], withB[i]);
      continue;
    }
    const std::string stem = plain[i].substr(0, plain[i].size() - 1);
    ASSERT_EQ(withB[i].compare(0, stem.size(), stem), 0) << withB[i];
    const std::string extra = withB[i].substr(stem.size());
    EXPECT_EQ(std::count(extra.begin(), extra.end(), ','), 6) << extra;
    if (!header) {
      EXPECT_EQ(extra,
                ",ra_topo_b_h,dec_topo_b_deg,moon_alt_b_deg,sun_alt_b_deg,"
                "baseline_perp_km,shift_arcsec\n");
      header = true;
    }
  }
  EXPECT_EQ(plain.back().find("shift"), std::string::npos);
}

// The planning lines: what each takes, and one sentence naming file, line and
// value for what it refuses.
struct TPlanCase {
  const char* Name;
  const char* Lines;  // after the six values
  bool Accepted;
  const char* InError;  // part of the error, when refused
};
const TPlanCase PlanCases[] = {
    {"site B with zone", "Ort B: 40.4 -3.7 Europe/Madrid\n", true, ""},
    {"site B in English, any case", "SITE b: -33.9 151.2\n", true, ""},
    {"site B without longitude", "Ort B: 40.4\n", false, "Zeile 7 (Ort B)"},
    {"site B beyond the pole", "Ort B: 91 0\n", false, "Zeile 7 (Ort B)"},
    {"site B with an unknown zone", "Ort B: 40 3 Mars/Olympus\n", false, "Zeile 7 (Ort B)"},
    {"exposure and field", "Aufnahme: 2026-03-14 21:30\nBildfeld: 4.5x3\n", true, ""},
    {"exposure on a day that does not exist", "Aufnahme: 2026-02-30 21:30\n", false,
     "2026-02-30 21:30"},
    {"exposure at 24:00", "exposure: 2026-03-14 24:00\n", false, "(Aufnahme)"},
    {"field without its height", "Bildfeld: 4.5\n", false, "(Bildfeld)"},
    {"focal length and sensor", "Brennweite: 300\nSensor: 23.5x15.6\n", true, ""},
    {"focal length of nothing", "Brennweite: 0\n", false, "(Brennweite)"},
    {"stars no", "Sterne: nein\n", true, ""},
    {"stars maybe", "\n\nSterne: vielleicht\n", false, "Zeile 9 (Sterne)"},
};

TEST(Planning, TheKeyedLinesAreTakenOrRefusedWithTheirLine) {
  for (const TPlanCase& c : PlanCases) {
    Planning::TPlan plan;
    QString error;
    const QByteArray contents = QByteArray("50\n14\n3\n2026\n18.00\n24\n") + c.Lines;
    EXPECT_EQ(Planning::ParsePlan(contents, QStringLiteral("p.txt"), plan, error), c.Accepted)
        << c.Name << ": " << error.toStdString();
    if (!c.Accepted) {
      EXPECT_TRUE(error.startsWith(QStringLiteral("Parameterdatei \"p.txt\""))) << c.Name;
      EXPECT_TRUE(error.contains(QString::fromUtf8(c.InError)))
          << c.Name << ": " << error.toStdString();
    }
  }
  // The values: a keyed line among the six values is a value, not a key.
  Planning::TPlan plan;
  QString error;
  ASSERT_TRUE(
      Planning::ParsePlan("50\nOrt B: 1 2\n3\n2026\n18.00\n24\nBrennweite: 300\n"
                          "Sensor: 23.5x15.6\nSterne: ja\n",
                          QStringLiteral("p.txt"), plan, error));
  EXPECT_FALSE(plan.SiteB.Given);
  EXPECT_EQ(plan.Stars, Planning::TStarsWish::Yes);
  EXPECT_TRUE(Planning::AsksForPlanning(plan));
  long double w = 0.0L, h = 0.0L;
  ASSERT_TRUE(Planning::FieldOfView(plan, w, h));
  EXPECT_NEAR(static_cast<double>(w), 4.486, 0.002);  // 2 atan(11.75 / 300)
  EXPECT_NEAR(static_cast<double>(h), 2.979, 0.002);
  ASSERT_TRUE(
      Planning::ParsePlan("50\n14\n3\n2026\n18.00\n24\n", QStringLiteral("p"), plan, error));
  EXPECT_FALSE(Planning::AsksForPlanning(plan));
}

// The observing window: the stretches where every site has the Moon at least 20
// degrees high and the Sun at least 6 degrees down.
TEST(StarsNear, ObservingWindowNeedsEverySite) {
  Tracks::TTracks a, b;
  a.Last = b.Last = 7;
  const double moon[8] = {10, 25, 30, 30, 30, 10, 30, 30};
  const double sun[8] = {-10, -10, -10, -5, -10, -10, -10, -10};
  for (int j = 0; j <= 7; ++j) {
    a.MoonAltitude[j] = b.MoonAltitude[j] = moon[j] * Deg;
    a.SunAltitude[j] = b.SunAltitude[j] = sun[j] * Deg;
  }
  b.MoonAltitude[7] = 19.9 * Deg;
  const std::vector<StarsNear::TWindow> one = StarsNear::ObservingWindow(a);
  ASSERT_EQ(one.size(), 3u);
  EXPECT_EQ(one[0].First, 1);
  EXPECT_EQ(one[0].Last, 2);
  EXPECT_EQ(one[1].First, 4);
  EXPECT_EQ(one[2].First, 6);
  EXPECT_EQ(one[2].Last, 7);
  const std::vector<StarsNear::TWindow> two = StarsNear::ObservingWindow(a, &b);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two[2].Last, 6);
}

// The finder chart: every format, the field's bright stars named in the SVG,
// refusals without the exposure or the field.
TEST(FinderChart, WritesTheFieldWithTheNamesOfItsBrightStars) {
  UseBuiltTable();
  const Run::TRun run = Run::PrepareRun(
      Run::InputOf(TestRun::Values(50.0L, 24, 3, 2026, 18.00L, 24), Parameter::TSite()));
  Planning::TPlan plan;
  QString error;
  ASSERT_TRUE(
      Planning::ParsePlan("50\n24\n3\n2026\n18.00\n24\nAufnahme: 2026-03-25 06:00\n"
                          "Bildfeld: 6x4\nOrt B: 40.4 -3.7\n",
                          QStringLiteral("p.txt"), plan, error));
  QTemporaryDir dir;
  for (const char* name : {"chart.svg", "chart.png", "chart.pdf", "chart.bmp"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(FinderChart::Render(run, plan, path, FinderChart::TLayout(), error))
        << name << error.toStdString();
    EXPECT_GT(QFile(path).size(), 1000) << name;
  }
  QFile svg(dir.filePath(QStringLiteral("chart.svg")));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  EXPECT_TRUE(text.contains("Elnath")) << "the Moon stands 1 degree from Elnath then";
  EXPECT_TRUE(text.contains("1\xc2\xb0"));
  Planning::TPlan bare;
  EXPECT_FALSE(FinderChart::Render(run, bare, dir.filePath(QStringLiteral("x.png")),
                                   FinderChart::TLayout(), error));
  EXPECT_TRUE(error.contains(QStringLiteral("Aufnahme:")));
  EXPECT_FALSE(FinderChart::Render(run, plan, dir.filePath(QStringLiteral("x.gif")),
                                   FinderChart::TLayout(), error));
}

// A star of the chart's fixture: offsets from the Moon's place of date in degrees
// (east along right ascension, north), carried back to J2000 by the offset of
// the precession at the Moon's place.
StarCatalogue::TStar FixtureStar(const Run::TRun& run, long double jd, long double ra,
                                 long double dec, long double east, long double north,
                                 long double mag, const char* name) {
  long double raDate = 0.0L, decDate = 0.0L;
  StarCatalogue::PlaceOfDate(run, jd, ra, dec, raDate, decDate);
  StarCatalogue::TStar star;
  star.RaJ2000 = ra - (raDate - ra) + east * Deg / std::cos(dec);
  star.DecJ2000 = dec - (decDate - dec) + north * Deg;
  star.Magnitude = mag;
  star.Name = QString::fromLatin1(name);
  return star;
}

// The chart's page for a fixture of stars around the Moon: the stars inside the
// field are discs, larger the brighter (none for the one far off or the one
// beyond the limit), north up and east to the left; the brightest with a common
// name carry their name (not "HR n") and, drawn, clear of every mark; each site's
// Moon is a circle of its apparent radius in a box of the field; the scale bar
// spans 1 degree.
TEST(FinderChart, PageShowsTheFieldNorthUpAndEastLeft) {
  const Run::TRun run = Run::PrepareRun(
      Run::InputOf(TestRun::Values(50.0L, 24, 3, 2026, 18.00L, 24), Parameter::TSite()));
  Planning::TPlan plan;
  QString error;
  ASSERT_TRUE(
      Planning::ParsePlan("50\n24\n3\n2026\n18.00\n24\nAufnahme: 2026-03-25 06:00\n"
                          "Bildfeld: 6x4\nOrt B: 40.4 -3.7\n",
                          QStringLiteral("p.txt"), plan, error));
  long double jd = 0.0L;
  ASSERT_TRUE(FinderChart::ExposureInstant(run, plan, jd));
  long double ra = 0.0L, dec = 0.0L, distance = 0.0L;
  SecondSite::TopocentricMoon(run, jd, ra, dec, distance);
  const std::vector<StarCatalogue::TStar> stars = {
      FixtureStar(run, jd, ra, dec, 1.2L, 0.3L, 1.0L, "Alpha"),
      FixtureStar(run, jd, ra, dec, 30.0L, 0.0L, 1.5L, "Far"),
      FixtureStar(run, jd, ra, dec, -1.2L, -0.3L, 2.0L, "Beta"),
      FixtureStar(run, jd, ra, dec, 0.0L, 1.0L, 3.0L, "HR 99"),
      FixtureStar(run, jd, ra, dec, 0.5L, -0.5L, 8.5L, "Faint")};
  const FinderChart::TLook look;
  const Page::TPage page = FinderChart::ChartPage(run, plan, jd, {6.0L, 4.0L}, stars, look);
  ASSERT_EQ(page.Frames.size(), 1u);
  const Page::TFrame& frame = page.Frames[FinderChart::ChartFrameIndex];
  const long double scale = (frame.Right - frame.Left) / (frame.WorldLeft - frame.WorldRight);
  EXPECT_NEAR(scale, (frame.Bottom - frame.Top) / (frame.WorldTop - frame.WorldBottom), 1e-9L);

  std::vector<Page::TMark> discs, circles, boxes;
  for (const Page::TMark& m : page.Marks) {
    if (m.Kind == Page::TMarkKind::Disc) discs.push_back(m);
    if (m.Kind == Page::TMarkKind::Circle) circles.push_back(m);
    if (m.Kind == Page::TMarkKind::Box) boxes.push_back(m);
  }
  ASSERT_EQ(discs.size(), 3u) << "Alpha, Beta and HR 99; not Far nor Faint";
  const QPoint alpha = Page::AnchorOnCanvas(page, discs[0].Frame, discs[0].X1, discs[0].Y1);
  const QPoint beta = Page::AnchorOnCanvas(page, discs[1].Frame, discs[1].X1, discs[1].Y1);
  const QPoint north = Page::AnchorOnCanvas(page, discs[2].Frame, discs[2].X1, discs[2].Y1);
  EXPECT_GT(discs[0].Size, discs[1].Size);
  EXPECT_GT(discs[1].Size, discs[2].Size);
  EXPECT_LT(alpha.x(), beta.x()) << "the star of larger right ascension lies to the left";
  EXPECT_LT(alpha.y(), beta.y()) << "the star further north lies higher";
  EXPECT_NEAR(beta.x() - alpha.x(), 2.4L * scale, 0.02L * scale);

  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0].Colour, KernGraf::Red);
  EXPECT_EQ(circles[1].Colour, KernGraf::Blue);
  const long double radius = std::asin(0.2724L / distance) / Deg * scale;
  EXPECT_NEAR(circles[0].Size, radius, 1.0L);
  const QPoint moon = Page::AnchorOnCanvas(page, circles[0].Frame, circles[0].X1, circles[0].Y1);
  EXPECT_LT(north.y(), moon.y());
  EXPECT_NEAR(north.x(), moon.x(), 0.05L * scale);
  ASSERT_EQ(boxes.size(), 2u);
  for (const Page::TMark& box : boxes) {
    EXPECT_NEAR(std::fabs(box.X2 - box.X1), 6.0L, 1e-9L);
    EXPECT_NEAR(std::fabs(box.Y2 - box.Y1), 4.0L, 1e-9L);
  }

  QStringList labels, fixed;
  for (const Page::TText& t : page.Texts)
    (t.Rule == Page::TTextRule::PointLabel ? labels : fixed) << t.Text;
  EXPECT_EQ(labels, QStringList({QStringLiteral("Alpha"), QStringLiteral("Beta")}));
  EXPECT_TRUE(fixed.contains(QString::fromUtf8("1°")));
  EXPECT_TRUE(fixed.filter(QStringLiteral("Aufsuchkarte der Aufnahme am 25.3.2026")).size() == 1);
  EXPECT_TRUE(fixed.filter(QStringLiteral("Ort B: Breite 40.40°")).size() == 1);
  const auto bar = std::find_if(page.Marks.cbegin(), page.Marks.cend(), [](const Page::TMark& m) {
    return m.Kind == Page::TMarkKind::Line && m.Frame == Page::Canvas && m.Y1 == m.Y2;
  });
  ASSERT_NE(bar, page.Marks.cend());
  EXPECT_NEAR(std::fabs(bar->X2 - bar->X1), scale, 0.5L) << "the bar spans 1 degree";

  QImage canvas(look.Width, look.Height, QImage::Format_RGB32);
  TestCanvas::Attach(canvas, 1);
  const Page::TRendered drawn = Page::Render(page);
  EXPECT_EQ(canvas.pixel(alpha), KernGraf::Kernel.Palette[KernGraf::Black]);
  EXPECT_EQ(canvas.pixel(moon.x() + static_cast<int>(circles[0].Size), moon.y()),
            KernGraf::Kernel.Palette[KernGraf::Red]);
  // The name's box lies within its reach of the disc, clear of every mark.
  for (const QPoint star : {alpha, beta}) {
    const int32_t reach = 5 * KernGraf::Kernel.CharWidth + 3 * KernGraf::Kernel.CharHeight;
    const QRect near(star.x() - reach, star.y() - reach, 2 * reach, 2 * reach);
    int32_t names = 0;
    for (const QRect& box : drawn.TextBoxes) {
      if (!near.contains(box)) continue;
      ++names;
      EXPECT_FALSE(MarksOracle::ScanMeets(drawn.Marks, box))
          << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }
    EXPECT_EQ(names, 1) << star.x() << "," << star.y();
  }
  KernGraf::AttachCanvas(nullptr);
}

}  // namespace

namespace {

// The track diagram of a parameter file's run as an SVG (the batch images).
QByteArray TrackSvg(QTemporaryDir& dir, const QByteArray& contents) {
  const QString params = dir.filePath(QStringLiteral("track.txt"));
  QFile file(params);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(contents);
  file.close();
  const QString svg = dir.filePath(QStringLiteral("track.svg"));
  EXPECT_EQ(Batch::RenderImages(params, svg, QString(), QSize(1920, 1080)), 0);
  QFile out(svg);
  EXPECT_TRUE(out.open(QIODevice::ReadOnly));
  return out.readAll();
}

// The track diagram of a planning run: the stars with the brightest named, the
// observing window's band and the second site's track and lines; "Sterne: nein"
// and --no-stars take the stars away; a run without planning lines draws as
// before.
TEST(TrackPlanning, StarsBandAndSecondTrackOnlyForPlanningRuns) {
  UseBuiltTable();
  QTemporaryDir dir;
  const QByteArray run = "50\n24\n3\n2026\n18.00\n24\nZeitzone: Europe/Berlin\n";
  const QByteArray plain = TrackSvg(dir, run);
  const QByteArray planned = TrackSvg(dir, run + "Ort B: 40.4 -3.7\n");
  const QByteArray noStars = TrackSvg(dir, run + "Ort B: 40.4 -3.7\nSterne: nein\n");
  const QByteArray starsOnly = TrackSvg(dir, run + "Sterne: ja\n");
  Diagrams::Look.NoStars = true;
  const QByteArray optionOff = TrackSvg(dir, run + "Sterne: ja\n");
  Diagrams::Look.NoStars = false;
  EXPECT_EQ(TrackSvg(dir, run + "Sterne: nein\n"), plain);
  EXPECT_FALSE(plain.contains("Elnath"));
  EXPECT_TRUE(planned.contains("Elnath"));
  EXPECT_TRUE(planned.contains("Basislinie"));
  EXPECT_TRUE(planned.contains("Beobachtungsfenster"));
  EXPECT_FALSE(noStars.contains("Elnath"));
  EXPECT_TRUE(noStars.contains("Basislinie"));
  EXPECT_TRUE(starsOnly.contains("Elnath"));
  EXPECT_FALSE(starsOnly.contains("Basislinie"));
  EXPECT_FALSE(optionOff.contains("Elnath"));
  EXPECT_TRUE(optionOff.contains("Beobachtungsfenster"));
}

}  // namespace

namespace {

// The worksheet's planning pages: one row per full hour of the observing window
// with the shift (two sites) or the parallax (one site) and the cost of one second
// of clock difference, which is the Moon's motion against the stars over the
// angle; a chart page when the exposure and the field are given; none for other
// runs.
TEST(PlanningPage, HourlyRowsOfTheWindowAndTheChartPage) {
  UseBuiltTable();
  const Run::TRun run = Run::PrepareRun(
      Run::InputOf(TestRun::Values(50.0L, 24, 3, 2026, 18.00L, 24), Parameter::TSite()));
  const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
  // The worksheet's A4 page canvas, on which the pages are counted.
  QImage page(1046, 718, QImage::Format_RGB32);
  QImage* previous = KernGraf::Kernel.GraphCanvas;
  KernGraf::AttachCanvas(&page);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  QString error;
  Diagrams::Look.Plan = Planning::TPlan();
  EXPECT_TRUE(PlanningPage::TableLines(run, tracks, 30).empty());
  EXPECT_EQ(PlanningPage::PageCount(run, tracks), 0);

  ASSERT_TRUE(Planning::ParsePlan("50\n24\n3\n2026\n18.00\n24\nOrt B: 40.4 -3.7\nBildfeld: 6x4\n",
                                  QStringLiteral("p"), Diagrams::Look.Plan, error));
  const std::vector<QStringList> two = PlanningPage::TableLines(run, tracks, 30);
  ASSERT_EQ(two.size(), 1u);
  const auto b = std::make_unique<SecondSite::TTables>(
      SecondSite::Compute(run, tracks, Diagrams::Look.Plan.SiteB));
  const std::vector<StarsNear::TWindow> window = StarsNear::ObservingWindow(tracks, &b->Tracks);
  int hours = 0;
  for (const StarsNear::TWindow& w : window)
    for (int j = w.First; j <= w.Last; ++j) hours += Tracks::OnFullHour(j) ? 1 : 0;
  ASSERT_GT(hours, 2);
  ASSERT_EQ(two[0].size(), 4 + hours);
  EXPECT_TRUE(two[0][3].contains(QStringLiteral("Verschiebung")));
  // The first row: its hour's shift, rounded to the arc second.
  int32_t first = window[0].First;
  while (!Tracks::OnFullHour(first)) ++first;
  const QString shift = QString::number(std::lround(b->ShiftArcsec[first])) + u'"';
  EXPECT_TRUE(two[0][4].contains(shift)) << two[0][4].toStdString() << " " << shift.toStdString();
  EXPECT_TRUE(two[0][4].contains(QStringLiteral("Elnath"))) << two[0][4].toStdString();
  EXPECT_EQ(PlanningPage::PageCount(run, tracks), 1);

  ASSERT_TRUE(Planning::ParsePlan(
      "50\n24\n3\n2026\n18.00\n24\nAufnahme: 2026-03-24 22:30\nBrennweite: 200\nSensor: 36x24\n",
      QStringLiteral("p"), Diagrams::Look.Plan, error));
  const std::vector<QStringList> one = PlanningPage::TableLines(run, tracks, 2);
  ASSERT_GE(one.size(), 2u) << "two rows a page";
  EXPECT_TRUE(one[0][3].contains(QStringLiteral("Parallaxe")));
  EXPECT_EQ(one[0].size(), 6);
  EXPECT_GE(PlanningPage::PageCount(run, tracks), 2);
  Diagrams::Look.Plan = Planning::TPlan();
  KernGraf::AttachCanvas(previous);
}

}  // namespace

namespace {

// The parallax diagram of a run with "Ort B:": the second site's parallax and the
// shift A - B named beside the run's own; without it as before.
TEST(ParallaxPlanning, TheSecondSitesParallaxAndTheShiftOnlyWithASecondSite) {
  QTemporaryDir dir;
  const auto svg = [&dir](const QByteArray& contents) {
    const QString params = dir.filePath(QStringLiteral("parallax.txt"));
    QFile file(params);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    const QString image = dir.filePath(QStringLiteral("parallax.svg"));
    EXPECT_EQ(Batch::RenderImages(params, QString(), QString(), QSize(1920, 1080),
                                  Parameter::TSite(), image),
              0);
    QFile out(image);
    EXPECT_TRUE(out.open(QIODevice::ReadOnly));
    return out.readAll();
  };
  const QByteArray run = "53.59\n24\n3\n2026\n19.00\n8\n";
  const QByteArray plain = svg(run);
  const QByteArray two = svg(run + "Ort B: 47.77 9.28\n");
  EXPECT_EQ(svg(run + "Bildfeld: 4.5x3\n"), plain);
  EXPECT_FALSE(plain.contains("Ort B"));
  EXPECT_TRUE(two.contains("Parallaxe von Ort B"));
  EXPECT_TRUE(two.contains("Verschiebung A - B"));
  EXPECT_GT(two.count("<polyline"), plain.count("<polyline"));
}

}  // namespace
