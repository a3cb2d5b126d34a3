// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the observer's longitude and the clock zone: the zone reader, civil time
// to UT, the keyed lines of a parameter file, the clock prompt, and the table of a
// run at another site against an independent computation.
//
// The oracle: the civil time of a zone becomes UT through the C library's own
// reader of the time zone database (mktime under TZ) and ERFA's calendar
// (eraCal2jd); the samples follow every 15 minutes from there. For each sample the
// geocentric Moon and Sun come from the program's series (no other theory agrees
// with them to 1e-9), turned to the equator with ERFA's rotation matrices; the local
// sidereal time is the program's linear formula evaluated from the UT Julian date
// with the longitude; the topocentric place is the difference of the body's and the
// observer's vectors (ERFA's geodetic-to-geocentric conversion at that sidereal
// angle), the altitude ERFA's eraHd2ae. None of the program's calendar, sidereal,
// parallax or horizon routines is used.
#include "astrrout.h"
#include "batch.h"
#include "mathe.h"
#include "moon.h"
#include "parameter.h"
#include "program.h"
#include "programstate.h"
#include "sun.h"
#include "tracks.h"
#include "zeitzone.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- Running the table -----------------------------------------------------

struct TTable {
  int Status = -1;
  std::map<std::string, double> Keys;
  std::vector<std::vector<double>> Rows;  // j, jd_ut, ra_geo_h, dec_geo_deg, ra_topo_h, ...
  std::string Text;
};

TTable RunTable(const QByteArray& contents, const Parameter::TSite& commandLine) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("site.txt"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(contents);
  file.close();
  Program::State.CommandLineSite = commandLine;
  TTable table;
  FILE* out = std::tmpfile();
  table.Status = Batch::PrintTable(path, out, commandLine);
  Program::State.CommandLineSite = Parameter::TSite();
  std::rewind(out);
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    const std::string line(buffer);
    table.Text += line;
    if (line.rfind("# ", 0) == 0) {
      const auto eq = line.find('=');
      table.Keys[line.substr(2, eq - 2)] = std::strtod(line.c_str() + eq + 1, nullptr);
    } else if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
      std::vector<double> row;
      std::stringstream cells(line);
      std::string cell;
      while (std::getline(cells, cell, ',')) row.push_back(std::strtod(cell.c_str(), nullptr));
      table.Rows.push_back(row);
    }
  }
  std::fclose(out);
  return table;
}

Parameter::TSite SiteOf(std::optional<long double> longitude, const char* zone) {
  Parameter::TSite site;
  if (longitude) {
    site.HasLongitude = true;
    site.Longitude = *longitude;
  }
  if (zone != nullptr) {
    QString error;
    EXPECT_TRUE(Zeitzone::ParseZone(QString::fromLatin1(zone), site.Zone, error)) << zone;
    site.HasZone = true;
  }
  return site;
}

// ---- The oracle --------------------------------------------------------------

// Offset (seconds east) of a database zone for a civil time, from the C library.
long LibcOffset(const char* zone, int year, int month, int day, int hour, int minute) {
  const char* saved = std::getenv("TZ");
  const std::string restore = saved != nullptr ? saved : "";
  setenv("TZ", zone, 1);
  tzset();
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  std::mktime(&tm);
  const long offset = tm.tm_gmtoff;
  if (saved != nullptr)
    setenv("TZ", restore.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  return offset;
}

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180.0;

// The program's mean sidereal time formula, hours, from a UT Julian date: the days
// from 0 h UT of the MEZ calendar day (the day of JD + 1 h) and the UT hours since.
double SiderealRadians(long double jd, double longitudeRad) {
  const long double jd0 = std::floor(jd + 1.0L / 24.0L - 0.5L) + 0.5L;
  const double utHours = static_cast<double>((jd - jd0) * 24.0L);
  double theta = static_cast<double>(jd0 - 2445700.5L) * 0.0657098242 + 6.656306 +
                 longitudeRad * 12.0 / Pi + utHours * 1.0027379093;
  theta = std::fmod(theta, 24.0);
  if (theta < 0.0) theta += 24.0;
  return theta / 12.0 * Pi;
}

struct TPlace {
  double Ra, Dec;  // radians
};

// Ecliptic (radians) to equatorial by the J2000 obliquity of the program
// (23.43929111 degrees).
TPlace ToEquator(double lon, double lat) {
  double ecl[3];
  eraS2c(lon, lat, ecl);
  double r[3][3];
  eraIr(r);
  eraRx(-23.43929111 * Deg, r);
  double eq[3];
  eraRxp(r, ecl, eq);
  TPlace p;
  eraC2s(eq, &p.Ra, &p.Dec);
  return p;
}

// Topocentric place of a body at distance r (AU) for an observer at geodetic
// latitude phi at sidereal angle theta. Distances in Earth equatorial radii follow
// from the program's parallax constant: sin(pi0) / r is the sine of the
// horizontal parallax.
TPlace Topocentric(const TPlace& geo, double rAU, double phi, double theta) {
  const double distance = rAU / std::sin(static_cast<double>(AstrRout::SolarParallax));
  double body[3];
  eraS2p(geo.Ra, geo.Dec, distance, body);
  double observer[3];
  EXPECT_EQ(
      eraGd2gce(1.0, static_cast<double>(AstrRout::EarthFlattening), theta, phi, 0.0, observer), 0);
  double seen[3];
  eraPmp(body, observer, seen);
  TPlace p;
  eraC2s(seen, &p.Ra, &p.Dec);
  return p;
}

double AltitudeDeg(const TPlace& p, double phi, double theta) {
  double az = 0.0, el = 0.0;
  eraHd2ae(theta - p.Ra, p.Dec, phi, &az, &el);
  return el / Deg;
}

// Right ascensions in hours, compared modulo a turn (the topocentric value may
// leave [0, 24) near 0 h).
double HourDifference(double a, double b) {
  double d = std::fmod(a - b, 24.0);
  if (d > 12.0) d -= 24.0;
  if (d < -12.0) d += 24.0;
  return d;
}

struct TSiteCase {
  const char* Name;
  double Latitude;
  int Day, Month, Year, Hour, Minute;
  int Hours;
  std::optional<long double> Longitude;  // command line
  const char* Zone;                      // command line (nullptr: none)
  const char* LibcZone;                  // the C library's name, or nullptr for a fixed offset
  long FixedOffset;                      // seconds east, for a fixed offset
  const char* KeyedLines;                // appended to the file
};

// Every value in hours or degrees within this of the oracle; Julian dates within it
// in days. Both sides compute in at least double precision; the sample instants
// are the same long double sums, so what remains is rounding (about 1e-12).
constexpr double Tolerance = 1e-9;

void CheckAgainstOracle(const TSiteCase& c) {
  SCOPED_TRACE(c.Name);
  char text[256];
  std::snprintf(text, sizeof text, "%.4f\n%d\n%d\n%d\n%d.%02d\n%d\n%s", c.Latitude, c.Day, c.Month,
                c.Year, c.Hour, c.Minute, c.Hours, c.KeyedLines ? c.KeyedLines : "");
  const TTable table = RunTable(QByteArray(text), SiteOf(c.Longitude, c.Zone));
  ASSERT_EQ(table.Status, 0) << table.Text;
  ASSERT_EQ(table.Rows.size(), static_cast<size_t>(4 * c.Hours + 1));

  const long offset = c.LibcZone != nullptr
                          ? LibcOffset(c.LibcZone, c.Year, c.Month, c.Day, c.Hour, c.Minute)
                          : c.FixedOffset;
  double djm0 = 0.0, djm = 0.0;
  ASSERT_EQ(eraCal2jd(c.Year, c.Month, c.Day, &djm0, &djm), 0);
  const long double startJD = static_cast<long double>(djm0) + djm +
                              (c.Hour * 3600.0L + c.Minute * 60.0L - offset) / 86400.0L;

  ASSERT_TRUE(table.Keys.count("longitude_deg") && table.Keys.count("utc_offset_h"));
  // The longitude of the case: command line, else the file's keyed line, else 8.
  const double longitudeDeg = table.Keys.at("longitude_deg");
  if (c.Longitude) {
    EXPECT_EQ(longitudeDeg, static_cast<double>(*c.Longitude));
  } else if (c.KeyedLines == nullptr) {
    EXPECT_EQ(longitudeDeg, 8.0);
  }
  EXPECT_EQ(table.Keys.at("utc_offset_h"), offset / 3600.0);
  EXPECT_NEAR(table.Keys.at("start_jd"), static_cast<double>(startJD), Tolerance);

  const double phi = c.Latitude * Deg;
  const double lambda = longitudeDeg * Deg;
  double worst = 0.0;
  long double t = startJD - Tracks::SampleStep;
  for (const std::vector<double>& row : table.Rows) {
    t = t + Tracks::SampleStep;
    const long double T = (t - 2451545.0L) / 36525.0L;
    long double mLon, mLat, mDist, sLon, sLat, sDist;
    Moon::MoonPosition(T, mLon, mLat, mDist);
    Sun::SunPosition(sLon, sLat, sDist, T);
    const TPlace moon = ToEquator(static_cast<double>(mLon), static_cast<double>(mLat));
    const TPlace sun = ToEquator(static_cast<double>(sLon), static_cast<double>(sLat));
    const double theta = SiderealRadians(t, lambda);
    const TPlace moonTopo =
        Topocentric(moon, static_cast<double>(mDist / Tracks::EarthRadiiPerAU), phi, theta);
    const TPlace sunTopo = Topocentric(sun, static_cast<double>(sDist), phi, theta);
    const double expected[] = {
        static_cast<double>(t),          moon.Ra / Deg / 15.0, moon.Dec / Deg,
        moonTopo.Ra / Deg / 15.0,        moonTopo.Dec / Deg,   AltitudeDeg(moonTopo, phi, theta),
        AltitudeDeg(sunTopo, phi, theta)};
    for (int k = 0; k < 7; ++k) {
      const double got = row[k + 1];
      const double diff = (k == 1 || k == 3) ? HourDifference(got, expected[k]) : got - expected[k];
      worst = std::max(worst, std::fabs(k == 0 ? 0.0 : diff));
      EXPECT_NEAR(diff, 0.0, Tolerance) << "sample " << row[0] << " column " << k + 1;
    }
    EXPECT_NEAR(row[1], static_cast<double>(t), Tolerance);
  }
  std::printf("[ oracle   ] %-40s offset %+6ld s, largest difference %.3g\n", c.Name, offset,
              worst);
}

TEST(SiteTable, AgreesWithIndependentComputation) {
  const TSiteCase cases[] = {
      // name, latitude, day, month, year, hour, minute, hours, longitude, zone,
      // C library zone, fixed offset, keyed lines
      {"new york in summer time", 40.7128, 4, 7, 2024, 21, 30, 24, -74.006L, "America/New_York",
       "America/New_York", 0, nullptr},
      {"new york in winter", 40.7128, 15, 1, 2024, 6, 5, 12, -74.006L, "America/New_York",
       "America/New_York", 0, nullptr},
      {"sydney, southern summer", -33.8688, 15, 1, 2025, 22, 0, 48, 151.2093L, "Australia/Sydney",
       "Australia/Sydney", 0, nullptr},
      {"adelaide, half hour and summer time", -34.9285, 10, 12, 2024, 20, 15, 12, 138.6007L,
       "Australia/Adelaide", "Australia/Adelaide", 0, nullptr},
      {"kolkata, half-hour zone", 22.5726, 1, 3, 2023, 19, 45, 24, 88.3639L, "Asia/Kolkata",
       "Asia/Kolkata", 0, nullptr},
      {"fixed offset UTC-03:30", 47.5615, 1, 11, 2022, 6, 0, 24, -52.7126L, "UTC-03:30", nullptr,
       -12600, nullptr},
      {"fixed offset UTC+14", 1.87, 2, 2, 2020, 0, 10, 6, -157.4L, "UTC+14", nullptr, 50400,
       nullptr},
      {"longitude alone (MEZ)", -33.8688, 20, 6, 2021, 18, 0, 24, 151.2093L, nullptr, nullptr, 3600,
       nullptr},
      {"zone alone (8 degrees east)", 50.0, 21, 6, 2025, 23, 59, 24, std::nullopt, "Europe/Berlin",
       "Europe/Berlin", 0, nullptr},
      {"local mean time before the zone's history", 52.52, 1, 1, 1850, 20, 0, 24, 13.405L,
       "Europe/Berlin", "Europe/Berlin", 0, nullptr},
      {"keyed lines of the file (vienna, summer)", 48.2082, 21, 6, 2025, 22, 0, 24, std::nullopt,
       nullptr, "Europe/Vienna", 0, "Laenge: 16.3738 Grad Ost\nZeitzone: Europe/Vienna\n"},
      {"keyed lines with umlaut and english keys", -41.2865, 3, 3, 2024, 5, 30, 12, std::nullopt,
       nullptr, "Pacific/Auckland", 0,
       "Kommentar\nL\xc3\xa4nge: 174.7762\nzone: Pacific/Auckland\n"},
  };
  for (const TSiteCase& c : cases) CheckAgainstOracle(c);
}

// The file's keyed lines give the longitude and zone that the oracle reads back.
TEST(SiteTable, KeyedLinesGiveTheirValues) {
  const TTable table =
      RunTable("-41.2865\n3\n3\n2024\n5.30\n12\nL\xe4nge: 174.7762\nZONE: Pacific/Auckland\n",
               Parameter::TSite());
  ASSERT_EQ(table.Status, 0) << table.Text;
  EXPECT_EQ(table.Keys.at("longitude_deg"), 174.7762);
  EXPECT_EQ(table.Keys.at("utc_offset_h"), 13.0);  // NZDT
  // The command line wins over the file.
  const TTable given = RunTable("-41.2865\n3\n3\n2024\n5.30\n12\nLaenge: 174.7762\nzone: UTC\n",
                                SiteOf(170.0L, "UTC+12"));
  ASSERT_EQ(given.Status, 0) << given.Text;
  EXPECT_EQ(given.Keys.at("longitude_deg"), 170.0);
  EXPECT_EQ(given.Keys.at("utc_offset_h"), 12.0);
}

// Without a site the table is the one of the default; naming the default site (8
// degrees east, MEZ or a fixed UT + 1 h) changes no number, only adds the two lines.
TEST(SiteTable, DefaultSiteGivesTheSameNumbers) {
  const QByteArray file = "50\n5\n3\n2015\n20.00\n24\n";
  const TTable plain = RunTable(file, Parameter::TSite());
  ASSERT_EQ(plain.Status, 0);
  EXPECT_EQ(plain.Keys.count("longitude_deg"), 0u);
  EXPECT_EQ(plain.Keys.count("utc_offset_h"), 0u);
  EXPECT_EQ(plain.Text.find("longitude"), std::string::npos);
  const Parameter::TSite named[] = {SiteOf(8.0L, nullptr), SiteOf(std::nullopt, "MEZ"),
                                    SiteOf(8.0L, "UTC+1"), SiteOf(8.0L, "UTC+01:00")};
  for (const Parameter::TSite& site : named) {
    const TTable t = RunTable(file, site);
    ASSERT_EQ(t.Status, 0);
    EXPECT_EQ(t.Rows, plain.Rows);
    EXPECT_EQ(t.Keys.at("longitude_deg"), 8.0);
    EXPECT_EQ(t.Keys.at("utc_offset_h"), 1.0);
    std::map<std::string, double> keys = t.Keys;
    keys.erase("longitude_deg");
    keys.erase("utc_offset_h");
    EXPECT_EQ(keys, plain.Keys);
  }
  // The default site's longitude in radians is 8 degrees to the last bit.
  EXPECT_EQ(Run::DefaultObserverLongitude, 0.13962634015954636615L);
  EXPECT_EQ(Run::PrepareRun(Run::TRunInput()).ObserverLongitude, Run::DefaultObserverLongitude);
}

// ---- The zone reader and civil time ------------------------------------------

TEST(ZoneParse, AcceptsNamesAndOffsetsAndRefusesTheRest) {
  struct TCase {
    const char* Text;
    bool Accepted;
    int32_t Fixed;  // for fixed offsets
    const char* Name;
  };
  const TCase cases[] = {
      {"Europe/Berlin", true, 0, "Europe/Berlin"},
      {"America/Argentina/Buenos_Aires", true, 0, "America/Argentina/Buenos_Aires"},
      {"UTC", true, 0, "UTC"},
      {"UTC+1", true, 3600, "UTC+01"},
      {"utc-03:30", true, -12600, "UTC-03:30"},
      {"UTC+0545", true, 20700, "UTC+05:45"},
      {"UTC+2:05", true, 7500, "UTC+02:05"},  // minutes below ten keep their zero
      {"UTC+14", true, 50400, "UTC+14"},
      {"UTC-14:00", true, -50400, "UTC-14"},
      {"  Asia/Kolkata ", true, 0, "Asia/Kolkata"},
      {"UTC+14:30", false, 0, nullptr},
      {"UTC-15", false, 0, nullptr},
      {"UTC+1:75", false, 0, nullptr},
      {"UTC+", false, 0, nullptr},
      {"Mars/Olympus_Mons", false, 0, nullptr},
      {"europe/berlin", false, 0, nullptr},
      {"../../etc/passwd", false, 0, nullptr},
      {"/usr/share/zoneinfo/UTC", false, 0, nullptr},
      {"", false, 0, nullptr},
      {"12", false, 0, nullptr},
      {"Europe/Berlin;rm", false, 0, nullptr},
      {"Nowhere", false, 0, nullptr},  // not a rule text of the TZ variable either
      {"ABC3", false, 0, nullptr},
      {"Etc/GMT+5", true, 0, "Etc/GMT+5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    Zeitzone::TZone zone;
    QString error = QStringLiteral("unchanged");
    const bool accepted = Zeitzone::ParseZone(QString::fromLatin1(c.Text), zone, error);
    EXPECT_EQ(accepted, c.Accepted);
    if (c.Accepted) {
      EXPECT_TRUE(error.isEmpty());
      EXPECT_FALSE(zone.Default);
      EXPECT_EQ(zone.Name, QString::fromLatin1(c.Name));
      if (zone.Id.isEmpty()) {
        EXPECT_EQ(zone.Fixed, c.Fixed);
      }
    } else {
      EXPECT_TRUE(error.contains(QStringLiteral("Zeitzone"))) << error.toStdString();
      EXPECT_TRUE(zone.Default);  // left as it was
    }
  }
  Zeitzone::TZone mez;
  QString error;
  ASSERT_TRUE(Zeitzone::ParseZone(QStringLiteral("MEZ"), mez, error));
  EXPECT_TRUE(mez.Default);
}

// Civil readings as Julian dates taken as UT ("local"), with the offset the zone
// gives them: summer and winter, the hour skipped and the hour repeated, and local
// mean time before the zone's first rule.
TEST(ZoneCivil, OffsetsAtChangesAndBeforeHistory) {
  const auto local = [](int y, int m, int d, int hour, int minute) {
    double djm0 = 0, djm = 0;
    eraCal2jd(y, m, d, &djm0, &djm);
    return static_cast<long double>(djm0) + djm + (hour * 60 + minute) / 1440.0L;
  };
  Zeitzone::TZone newYork, berlin;
  QString error;
  ASSERT_TRUE(Zeitzone::ParseZone(QStringLiteral("America/New_York"), newYork, error));
  ASSERT_TRUE(Zeitzone::ParseZone(QStringLiteral("Europe/Berlin"), berlin, error));
  struct TCase {
    const char* Name;
    const Zeitzone::TZone& Zone;
    long double Local;
    int32_t Offset;
  };
  const TCase cases[] = {
      {"summer", newYork, local(2024, 7, 4, 12, 0), -4 * 3600},
      {"winter", newYork, local(2024, 1, 4, 12, 0), -5 * 3600},
      // 2024-03-10 2:30 does not occur: read with the offset before, 7:30 UT = 3:30 EDT.
      {"skipped hour", newYork, local(2024, 3, 10, 2, 30), -5 * 3600},
      {"just after the skipped hour", newYork, local(2024, 3, 10, 3, 0), -4 * 3600},
      // 2024-11-03 1:30 occurs twice: the first time, in summer time.
      {"repeated hour", newYork, local(2024, 11, 3, 1, 30), -4 * 3600},
      {"after the repeated hour", newYork, local(2024, 11, 3, 2, 0), -5 * 3600},
      {"berlin local mean time 1850", berlin, local(1850, 1, 1, 20, 0), 3208},
      {"berlin, the year -3000", berlin, local(-3000, 1, 1, 20, 0), 3208},
      {"berlin summer 3000", berlin, local(3000, 7, 1, 12, 0), 7200},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int32_t offset = Zeitzone::OffsetForCivil(c.Zone, c.Local);
    EXPECT_EQ(offset, c.Offset);
    // The offset belongs to the instant it gives, except in the skipped hour, whose
    // instant lies after the change: 7:30 UT, 3:30 summer time.
    const int32_t then = Zeitzone::OffsetAt(c.Zone, c.Local - offset / 86400.0L);
    EXPECT_EQ(then, std::string(c.Name) == "skipped hour" ? -4 * 3600 : offset);
  }
}

// Instants far beyond any calendar the program takes still have an offset: local
// mean time before the history, the current rules after it (and no overflow of the
// system clock's milliseconds).
TEST(ZoneCivil, FarInstantsKeepTheOuterOffsets) {
  Zeitzone::TZone berlin;
  QString error;
  ASSERT_TRUE(Zeitzone::ParseZone(QStringLiteral("Europe/Berlin"), berlin, error));
  EXPECT_EQ(Zeitzone::OffsetAt(berlin, -1e15L), 3208);
  EXPECT_EQ(Zeitzone::OffsetAt(berlin, std::nanl("")), 3208);
  const int32_t future = Zeitzone::OffsetAt(berlin, 1e15L);
  EXPECT_TRUE(future == 3600 || future == 7200) << future;
  const int32_t civil = Zeitzone::OffsetForCivil(berlin, 7.6e11L);
  EXPECT_TRUE(civil == 3600 || civil == 7200) << civil;
}

// The start instant of MEZ is JulianDate itself, bit for bit; of another zone it is
// the civil time minus the offset, exact to rounding.
TEST(ZoneCivil, StartInstantOfTheDefaultIsJulianDate) {
  const AstrRout::TCalDate dates[] = {{5, 3, 2015}, {1, 1, -4000}, {31, 12, 9999}, {4, 10, 1582}};
  for (const AstrRout::TCalDate& date : dates) {
    for (long double clock : {0.0L, 0.30L, 12.59L, 20.07L, 23.99L, 24.0L}) {
      int32_t offset = 0;
      const long double jd = Parameter::StartInstant(date, clock, Zeitzone::TZone(), offset);
      EXPECT_EQ(jd, AstrRout::JulianDate(date, clock));
      EXPECT_EQ(offset, Zeitzone::MezOffset);
      Zeitzone::TZone plusOne;
      QString error;
      ASSERT_TRUE(Zeitzone::ParseZone(QStringLiteral("UTC+1"), plusOne, error));
      EXPECT_EQ(Parameter::StartInstant(date, clock, plusOne, offset),
                AstrRout::JulianDate(date, clock));
      Zeitzone::TZone kolkata;
      ASSERT_TRUE(Zeitzone::ParseZone(QStringLiteral("Asia/Kolkata"), kolkata, error));
      const long double there = Parameter::StartInstant(date, clock, kolkata, offset);
      EXPECT_NEAR(static_cast<double>(there - AstrRout::JulianDate(date, clock)),
                  (3600.0 - offset) / 86400.0, 1e-12);
    }
  }
}

// ---- Parameter file keys and the prompt ---------------------------------------

TEST(SiteFile, KeyedLinesAreReadAndCheckedWithFileAndLine) {
  struct TCase {
    const char* Name;
    const char* Tail;  // after the six values
    bool Valid;
    bool HasLongitude;
    double Longitude;
    const char* Zone;     // expected zone name, nullptr: default
    const char* Message;  // part of the error
    bool Projector = false;
  };
  const TCase cases[] = {
      {"no keyed lines", "", true, false, 8.0, nullptr, nullptr},
      {"other text ignored", "Notiz: Laenge steht unten\n\nbeliebig\n", true, false, 8.0, nullptr,
       nullptr},
      {"laenge", "Laenge: -74.5\n", true, true, -74.5, nullptr, nullptr},
      {"laenge without blank", "Laenge:  12.25  Grad\n", true, true, 12.25, nullptr, nullptr},
      {"utf-8 umlaut", "L\xc3\xa4nge: 151\n", true, true, 151.0, nullptr, nullptr},
      {"latin-1 umlaut", "L\xe4nge: 151\n", true, true, 151.0, nullptr, nullptr},
      {"english, any case", "LONGITUDE: 180\nZone: UTC-03:30\n", true, true, 180.0, "UTC-03:30",
       nullptr},
      {"last line counts", "zone: UTC+1\nZeitzone: Asia/Kolkata\n", true, false, 8.0,
       "Asia/Kolkata", nullptr},
      {"zone MEZ is the default", "Zeitzone: MEZ\n", true, false, 8.0, nullptr, nullptr},
      {"longitude beyond 180", "\nLaenge: 180.5\n", false, false, 0, nullptr,
       "Zeile 8 (geographische L\u00E4nge): \"180.5\" ist keine Zahl von -180 bis 180"},
      {"longitude with comma", "Laenge: 8,5\n", false, false, 0, nullptr, "Zeile 7"},
      {"longitude as text", "Laenge: Ost\n", false, false, 0, nullptr, "\"Ost\""},
      {"key without value", "Zeitzone:\n", false, false, 0, nullptr,
       "Zeile 7 (Zeitzone): der Wert fehlt."},
      {"unknown zone", "x\nZeitzone: Europe/Atlantis\n", false, false, 0, nullptr,
       "Zeile 8 (Zeitzone): Die Zeitzone \"Europe/Atlantis\" ist unbekannt"},
      {"offset beyond 14 hours", "zone: UTC+15\n", false, false, 0, nullptr, "14 Stunden"},
      {"projector, German", "Projektor: ja\n", true, false, 8.0, nullptr, nullptr, true},
      {"projector, English, any case", "PROJECTOR: Yes   for the hall\n", true, false, 8.0, nullptr,
       nullptr, true},
      {"projector no", "projector: no\n", true, false, 8.0, nullptr, nullptr, false},
      {"projector, the last line counts", "Projektor: ja\nProjektor: nein\n", true, false, 8.0,
       nullptr, nullptr, false},
      {"projector with the site", "Laenge: 13.4\nprojektor: JA\nZeitzone: Asia/Kolkata\n", true,
       true, 13.4, "Asia/Kolkata", nullptr, true},
      {"projector neither yes nor no", "Projektor: vielleicht\n", false, false, 0, nullptr,
       "Zeile 7 (Projektor)"},
      {"projector without value", "Projektor:\n", false, false, 0, nullptr, "Zeile 7 (Projektor)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QByteArray contents = QByteArray("50\n5\n3\n2015\n20.00\n24\n") + c.Tail;
    Parameter::TRunValues values;
    QString error;
    const bool ok = Parameter::ParseParameterText(contents, QStringLiteral("p.txt"), values, error);
    ASSERT_EQ(ok, c.Valid) << error.toStdString();
    if (ok) {
      EXPECT_EQ(values.Site.HasLongitude, c.HasLongitude);
      EXPECT_EQ(static_cast<double>(values.Site.Longitude), c.Longitude);
      EXPECT_EQ(values.Site.Zone.Default, c.Zone == nullptr);
      if (c.Zone != nullptr) {
        EXPECT_EQ(values.Site.Zone.Name, QString::fromLatin1(c.Zone));
      }
      EXPECT_EQ(values.Site.Projector, c.Projector);
      EXPECT_EQ(values.Hours, 24);
    } else {
      EXPECT_TRUE(error.startsWith(QStringLiteral("Parameterdatei \"p.txt\"")))
          << error.toStdString();
      EXPECT_TRUE(error.contains(QString::fromUtf8(c.Message))) << error.toStdString();
    }
  }
}

// --projector on the command line draws for the projector whatever the file says.
TEST(SiteFile, TheCommandLinesProjectorWinsOverTheFiles) {
  Parameter::TSite commandLine, file;
  commandLine.Projector = true;
  EXPECT_TRUE(Run::ApplySite(commandLine, file).Projector);
  EXPECT_TRUE(Run::ApplySite(file, commandLine).Projector);
  EXPECT_FALSE(Run::ApplySite(file, file).Projector);
}

// The start must fit the calendar in the zone the run will use: a zone of the
// command line wins over the file's, for the window's reading as for the runs
// without one. 1.1.-4712, 0.00 is JD 0.46 in MEZ, but 14 hours before JD 0.5 at
// UT + 14 h, before JD 0.
TEST(SiteFile, TheStartIsCheckedInTheZoneTheRunUses) {
  Parameter::TSite plusFourteen;
  QString error;
  ASSERT_TRUE(Zeitzone::ParseZone(QStringLiteral("UTC+14"), plusFourteen.Zone, error));
  plusFourteen.HasZone = true;
  Parameter::TSite plusOne;
  ASSERT_TRUE(Zeitzone::ParseZone(QStringLiteral("UTC+1"), plusOne.Zone, error));
  plusOne.HasZone = true;
  const QByteArray edge("50\n1\n1\n-4712\n0.00\n24\n");
  struct TCase {
    const char* Name;
    QByteArray Contents;
    const Parameter::TSite* CommandLine;
    bool Fits;
  } const cases[] = {
      {"file in MEZ, no zone given", edge, nullptr, true},
      {"file in MEZ, UT + 14 h given", edge, &plusFourteen, false},
      {"file at UT + 14 h, no zone given", edge + "Zeitzone: UTC+14\n", nullptr, false},
      {"file at UT + 14 h, UT + 1 h given", edge + "Zeitzone: UTC+14\n", &plusOne, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Parameter::TRunValues values;
    const bool ok =
        c.CommandLine == nullptr
            ? Parameter::ParseParameterText(c.Contents, QStringLiteral("p.txt"), values, error)
            : Parameter::ParseParameterText(c.Contents, QStringLiteral("p.txt"), values, error,
                                            *c.CommandLine);
    EXPECT_EQ(ok, c.Fits) << error.toStdString();
    if (!c.Fits) {
      EXPECT_TRUE(error.contains(QStringLiteral("ab dem Jahr -4712"))) << error.toStdString();
    }
  }
}

TEST(SitePrompt, ClockPromptNamesTheZoneOfTheDate) {
  struct TCase {
    const char* Zone;  // nullptr: default
    AstrRout::TCalDate Date;
    const char* Prompt;
  };
  const TCase cases[] = {
      {nullptr, {4, 7, 2024}, " Uhrzeit (Mez in h.min): "},
      {"MEZ", {4, 7, 2024}, " Uhrzeit (Mez in h.min): "},
      {"America/New_York", {4, 7, 2024}, " Uhrzeit in EDT (h.min): "},
      {"America/New_York", {4, 1, 2024}, " Uhrzeit in EST (h.min): "},
      {"Australia/Sydney", {4, 1, 2024}, " Uhrzeit in AEDT (h.min): "},
      {"Europe/Berlin", {1, 1, 1850}, " Uhrzeit in LMT (h.min): "},
      {"UTC-03:30", {4, 1, 2024}, " Uhrzeit in UTC-03:30 (h.min): "},
  };
  for (const TCase& c : cases) {
    Program::State.CommandLineSite = c.Zone ? SiteOf(std::nullopt, c.Zone) : Parameter::TSite();
    Program::State.Input.Site = Run::ApplySite(Program::State.CommandLineSite, Parameter::TSite());
    EXPECT_EQ(Parameter::ClockTimePrompt(c.Date).toStdString(), c.Prompt);
  }
  Program::State.CommandLineSite = Parameter::TSite();
  Program::State.Input.Site = Parameter::TSite();
}

}  // namespace
