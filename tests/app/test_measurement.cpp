// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the measurement file and the distance fit, with measurements made by
// ERFA (tests/support/measurement_oracle.h): the Moon of another theory at TT, an
// observer on the WGS84 ellipsoid, the topocentric J2000 place at UT, as a plate
// solver gives it. The truth is ERFA's geocentric distance at the rows' mean
// instant.
#include "kerngraf.h"
#include "measurement.h"
#include "measurement_oracle.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using MeasurementOracle::TSite;

// ---- Synthetic measurements and their files --------------------------------

struct TSynthRow {
  double Jd = 0.0;   // UT
  int Site = 0;      // index into the sites
  double Ra = 0.0;   // radians, J2000 (of date when the file says so)
  double Dec = 0.0;  // radians
};

// How a file is written: the forms of right ascension (0 16h34m12.345s, 1
// 16:34:12.345, 2 16.57012345h, 3 248.5512345°, 4 248.5512345d), declination (0
// -26°12'05.123", 1 -26:12:05.123, 2 -26.2014123°), date (0 2026-03-14, 1
// 14.3.2026), separator (0 blanks, 1 semicolons with decimal comma, 2 tabs with
// decimal comma), Latin-1 instead of UTF-8, a byte order mark with CRLF ends.
struct TFormat {
  const char* Name;
  int RaForm = 0, DecForm = 0, DateForm = 0, Separator = 0;
  bool Latin1 = false, BomCrlf = false;
};

// Units, minutes and seconds of |value| with the seconds to three decimals, the
// rounding carried into the minutes and units.
std::string Sexagesimal(double value, const char* unit, const char* minute, const char* second) {
  const long long milli = std::llround(std::fabs(value) * 3600000.0);
  char text[64];
  std::snprintf(text, sizeof text, "%lld%s%02lld%s%02lld.%03lld%s", milli / 3600000, unit,
                milli / 60000 % 60, minute, milli / 1000 % 60, milli % 1000, second);
  return text;
}

std::string RaText(double ra, int form) {
  const double hours = ra / ERFA_D2PI * 24.0;
  char text[64];
  switch (form) {
    case 0:
      return Sexagesimal(hours, "h", "m", "") + "s";
    case 1:
      return Sexagesimal(hours, ":", ":", "");
    case 2:
      std::snprintf(text, sizeof text, "%.8fh", hours);
      return text;
    default:
      std::snprintf(text, sizeof text, "%.7f%s", hours * 15.0, form == 3 ? "°" : "d");
      return text;
  }
}

std::string DecText(double dec, int form) {
  const double degrees = dec * ERFA_DR2D;
  const std::string sign = degrees < 0.0 ? "-" : "";
  char text[64];
  switch (form) {
    case 0:
      return sign + Sexagesimal(degrees, "°", "'", "") + "\"";
    case 1:
      return sign + Sexagesimal(degrees, ":", ":", "");
    default:
      std::snprintf(text, sizeof text, "%.7f°", degrees);
      return text;
  }
}

// Date and time of a UT instant, the time to the millisecond.
void DateTimeText(double jd, int dateForm, std::string& date, std::string& time) {
  int y = 0, m = 0, d = 0;
  double fd = 0.0;
  // The millisecond rounded first, so that 23:59:59.9996 becomes 0:00 of the next day.
  double midnight = std::floor(jd - 0.5) + 0.5;
  long long ms = std::llround((jd - midnight) * 86400000.0);
  if (ms >= 86400000) {
    midnight += 1.0;
    ms -= 86400000;
  }
  eraJd2cal(midnight, 0.0, &y, &m, &d, &fd);
  char text[64];
  if (dateForm == 0)
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  else
    std::snprintf(text, sizeof text, "%d.%d.%d", d, m, y);
  date = text;
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", ms / 3600000, ms / 60000 % 60,
                ms / 1000 % 60, ms % 1000);
  time = text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

QByteArray FileText(const std::vector<TSite>& sites, const std::vector<TSynthRow>& rows,
                    const TFormat& format = {"blanks"}, const std::string& header = "") {
  const char* separators[3] = {" ", "; ", "\t"};
  const std::string sep = separators[format.Separator];
  std::string text = "# synthetic measurements\n" + header;
  for (const TSite& site : sites) {
    char line[160];
    std::snprintf(line, sizeof line, "Ort%s%s: %.6f %.6f %.1f\n", site.Name.empty() ? "" : " ",
                  site.Name.c_str(), site.Latitude, site.Longitude, site.Height);
    text += line;
  }
  for (const TSynthRow& row : rows) {
    std::string date, time;
    DateTimeText(row.Jd, format.DateForm, date, time);
    std::string values[4] = {date, time, RaText(row.Ra, format.RaForm),
                             DecText(row.Dec, format.DecForm)};
    if (format.Separator != 0)
      for (std::string& v : values) v = Replaced(v, ".", ",");
    // The date keeps its points.
    values[0] = date;
    text += values[0] + sep + values[1] + sep + values[2] + sep + values[3];
    if (!sites[row.Site].Name.empty()) text += sep + sites[row.Site].Name;
    text += "\n";
  }
  if (format.BomCrlf) text = "\xef\xbb\xbf" + Replaced(text, "\n", "\r\n");
  QByteArray bytes = QByteArray::fromStdString(text);
  if (format.Latin1) bytes = QString::fromUtf8(bytes).toLatin1();
  return bytes;
}

// The noise of a measured coordinate: Gaussian, sigmaArcsec in each of right
// ascension (as arc) and declination.
void AddNoise(TSynthRow& row, std::mt19937_64& random, double sigmaArcsec) {
  std::normal_distribution<double> gauss(0.0, sigmaArcsec * ERFA_DAS2R);
  row.Ra = eraAnp(row.Ra + gauss(random) / std::cos(row.Dec));
  row.Dec += gauss(random);
}

// One site's rows every stepHours from jdStart where the Moon is 15° up or more.
std::vector<TSynthRow> OneSiteRows(const TSite& site, double jdStart, double stepHours, int count,
                                   bool ofDate = false) {
  std::vector<TSynthRow> rows;
  for (const double jd : MeasurementOracle::InstantsAbove(site, jdStart, stepHours, count, 15.0)) {
    const MeasurementOracle::TPlace place = MeasurementOracle::Observe(site, jd, ofDate);
    rows.push_back({jd, 0, place.Ra, place.Dec});
  }
  return rows;
}

// Two sites' rows every stepHours where the Moon is 15° up at both; B's clock
// lagSeconds behind A's.
std::vector<TSynthRow> TwoSiteRows(const TSite& a, const TSite& b, double jdStart, double stepHours,
                                   int count, double lagSeconds) {
  std::vector<TSynthRow> rows;
  for (const double jd : MeasurementOracle::InstantsAbove(a, jdStart, stepHours, count, 15.0)) {
    const double jdB = jd + lagSeconds / ERFA_DAYSEC;
    const MeasurementOracle::TPlace pa = MeasurementOracle::Observe(a, jd);
    const MeasurementOracle::TPlace pb = MeasurementOracle::Observe(b, jdB);
    if (pb.Altitude < 15.0 * ERFA_DD2R) continue;
    rows.push_back({jd, 0, pa.Ra, pa.Dec});
    rows.push_back({jdB, 1, pb.Ra, pb.Dec});
  }
  return rows;
}

double MeanJd(const std::vector<TSynthRow>& rows) {
  double sum = 0.0;
  for (const TSynthRow& row : rows) sum += row.Jd;
  return sum / static_cast<double>(rows.size());
}

Measurement::TFit Fit(const QByteArray& text) {
  return Measurement::FitDistance(
      Measurement::ParseMeasurementText(text, QStringLiteral("synthetic.txt")));
}

// The message with which a file is refused, empty when it is not.
std::string Refusal(const QByteArray& text) {
  try {
    Fit(text);
  } catch (const KernGraf::TPlatformError& error) {
    return error.what();
  }
  return std::string();
}

// ---- The sites and nights --------------------------------------------------

const TSite Hamburg{"", 53.55, 10.0, 10.0};
const TSite Sydney{"", -33.87, 151.21, 40.0};
const TSite Quito{"", -0.18, -78.47, 2850.0};

// Nights with a high Moon: 2026 January 2/3 (full Moon, far north) for the north,
// 2026 June 29/30 (full Moon, far south) for the south, 2026 March for the
// equator (from 18 h UT, 1 h steps, 14 instants).
constexpr double JanuaryNight = 2461042.5 + 16.0 / 24.0;  // 2026-01-02 16 h UT
constexpr double JuneNight = 2461220.5 + 7.0 / 24.0;      // 2026-06-29 07 h UT
constexpr double MarchNight = 2461109.5 + 23.0 / 24.0;    // 2026-03-10 23 h UT

struct TNight {
  const char* Name;
  TSite Site;
  double Start;
};
const TNight Nights[] = {
    {"north, Hamburg, January", Hamburg, JanuaryNight},
    {"south, Sydney, June", Sydney, JuneNight},
    {"equator, Quito at 2850 m, March", Quito, MarchNight},
};

// ---- One site --------------------------------------------------------------

// Noise-free: the distance within 0.5 % of ERFA's, the program's own places within
// 90" of the measurements (the theory's own error and UT as dynamical time, about
// 45" in right ascension), and the fitted places through the points.
TEST(MeasurementOneSite, NoiseFreeDistanceMatchesTheOracle) {
  for (const TNight& night : Nights) {
    SCOPED_TRACE(night.Name);
    const std::vector<TSynthRow> rows = OneSiteRows(night.Site, night.Start, 1.0, 14);
    ASSERT_GE(rows.size(), 6u);
    const Measurement::TFile file =
        Measurement::ParseMeasurementText(FileText({night.Site}, rows), QStringLiteral("f.txt"));
    const Measurement::TFit fit = Measurement::FitDistance(file);
    const double truth = MeasurementOracle::GeocentricKm(MeanJd(rows));
    std::printf("  %s: %zu rows, distance %.1f km, ERFA %.1f km, error %+.4f %%, rms %.3f\"\n",
                night.Name, rows.size(), static_cast<double>(fit.DistanceKm), truth,
                100.0 * (static_cast<double>(fit.DistanceKm) - truth) / truth,
                static_cast<double>(fit.RmsArcsec));
    EXPECT_EQ(fit.Method, Measurement::TMethod::OneSite);
    EXPECT_EQ(fit.Measurements, static_cast<int32_t>(rows.size()));
    EXPECT_NEAR(static_cast<double>(fit.MeanJdUt), MeanJd(rows), 1e-6);
    EXPECT_LT(std::fabs(static_cast<double>(fit.DistanceKm) - truth), 0.005 * truth);
    EXPECT_LT(std::fabs(static_cast<double>(fit.TheoryDistanceKm) - truth), 0.005 * truth);
    EXPECT_LT(fit.RmsArcsec, 1.0L);
    ASSERT_EQ(fit.Rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const Measurement::TRowFit& r = fit.Rows[i];
      const double dRa =
          std::remainder(static_cast<double>(r.TheoryRa) * 15.0 * ERFA_DD2R - rows[i].Ra,
                         ERFA_D2PI) *
          std::cos(rows[i].Dec);
      const double dDec = static_cast<double>(r.TheoryDec) * ERFA_DD2R - rows[i].Dec;
      EXPECT_LT(std::hypot(dRa, dDec) * ERFA_DR2AS, 90.0) << "row " << i;
      EXPECT_LT(std::hypot(static_cast<double>(r.ResRa), static_cast<double>(r.ResDec)), 2.0);
      long double ra = 0.0L, dec = 0.0L;
      Measurement::FittedPlace(file, fit, 0, file.Rows[i].JdUt, ra, dec);
      EXPECT_NEAR(static_cast<double>(ra), static_cast<double>(r.FittedRa), 1e-9);
      EXPECT_NEAR(static_cast<double>(dec), static_cast<double>(r.FittedDec), 1e-9);
    }
  }
}

// The same measurements written in every allowed way give the same distance (the
// written digits round to a few thousandths of an arc second).
TEST(MeasurementOneSite, EveryNumberFormGivesTheSameDistance) {
  const std::vector<TSynthRow> rows = OneSiteRows(Hamburg, JanuaryNight, 1.0, 14);
  const TFormat formats[] = {
      {"hms, dms, ISO date, blanks", 0, 0, 0, 0},
      {"colons, German date, semicolons with decimal comma", 1, 1, 1, 1},
      {"decimal hours, decimal degrees, tabs with decimal comma", 2, 2, 0, 2},
      {"degrees with the degree sign, Latin-1", 3, 0, 1, 0, true},
      {"degrees with d, byte order mark and CRLF", 4, 1, 0, 0, false, true},
      {"decimal hours, semicolons, Latin-1, CRLF", 2, 0, 1, 1, true, true},
  };
  const double reference = static_cast<double>(Fit(FileText({Hamburg}, rows)).DistanceKm);
  for (const TFormat& format : formats) {
    SCOPED_TRACE(format.Name);
    const Measurement::TFit fit = Fit(FileText({Hamburg}, rows, format));
    EXPECT_NEAR(static_cast<double>(fit.DistanceKm), reference, 1e-5 * reference);
  }
}

// Positions of the mean equator and equinox of the date ("Aequinoktium: Datum")
// give the distance of the same positions in J2000: the precession is applied to
// the one and not to the other.
TEST(MeasurementOneSite, PositionsOfDateAgreeWithJ2000) {
  const std::vector<TSynthRow> j2000 = OneSiteRows(Sydney, JuneNight, 1.0, 14);
  const std::vector<TSynthRow> ofDate = OneSiteRows(Sydney, JuneNight, 1.0, 14, true);
  const Measurement::TFit a = Fit(FileText({Sydney}, j2000));
  const Measurement::TFit b = Fit(FileText({Sydney}, ofDate, {"blanks"}, "Aequinoktium: Datum\n"));
  EXPECT_NEAR(static_cast<double>(b.DistanceKm), static_cast<double>(a.DistanceKm),
              1e-5 * static_cast<double>(a.DistanceKm));
  // The program's places are given in the file's frame: of date they stand a
  // few tenths of a degree from the J2000 ones (precession since 2000), each
  // within 90" of its own measurements.
  for (size_t i = 0; i < j2000.size(); ++i) {
    EXPECT_GT(std::fabs(static_cast<double>(b.Rows[i].TheoryRa - a.Rows[i].TheoryRa)) * 15.0, 0.1);
    EXPECT_NEAR(static_cast<double>(b.Rows[i].TheoryRa) * 15.0, ofDate[i].Ra * ERFA_DR2D,
                90.0 / 3600.0 / std::cos(ofDate[i].Dec));
    EXPECT_NEAR(static_cast<double>(b.Rows[i].TheoryDec), ofDate[i].Dec * ERFA_DR2D, 90.0 / 3600.0);
  }
}

// ---- Two sites -------------------------------------------------------------

struct TBaseline {
  const char* Name;
  TSite A, B;
  double Start;
};
const TBaseline Baselines[] = {
    {"north, Hamburg-Munich",
     {"Hamburg", 53.55, 10.0, 10.0},
     {"Muenchen", 48.14, 11.58, 520.0},
     JanuaryNight},
    {"north, Berlin-Madrid", {"A", 52.52, 13.40, 34.0}, {"B", 40.42, -3.70, 650.0}, JanuaryNight},
    {"south, Sydney-Perth",
     {"Sydney", -33.87, 151.21, 40.0},
     {"Perth", -31.95, 115.86, 20.0},
     JuneNight},
};

// Noise-free: each pair and the combined distance within 0.5 % of ERFA's (B's
// clock 20 s behind A's: the theory moves B's place to A's instant).
TEST(MeasurementTwoSites, NoiseFreeDistanceMatchesTheOracle) {
  for (const TBaseline& line : Baselines) {
    SCOPED_TRACE(line.Name);
    const std::vector<TSynthRow> rows = TwoSiteRows(line.A, line.B, line.Start, 0.5, 24, 20.0);
    ASSERT_GE(rows.size(), 6u);
    const Measurement::TFit fit = Fit(FileText({line.A, line.B}, rows));
    const double truth = MeasurementOracle::GeocentricKm(MeanJd(rows));
    std::printf("  %s: %zu pairs, distance %.1f km, ERFA %.1f km, error %+.4f %%\n", line.Name,
                fit.Pairs.size(), static_cast<double>(fit.DistanceKm), truth,
                100.0 * (static_cast<double>(fit.DistanceKm) - truth) / truth);
    EXPECT_EQ(fit.Method, Measurement::TMethod::TwoSite);
    EXPECT_EQ(fit.Pairs.size(), rows.size() / 2);
    EXPECT_EQ(fit.Measurements, static_cast<int32_t>(rows.size()));
    EXPECT_LT(std::fabs(static_cast<double>(fit.DistanceKm) - truth), 0.005 * truth);
    for (const Measurement::TPair& pair : fit.Pairs) {
      const double pairTruth = MeasurementOracle::GeocentricKm(rows[pair.RowA].Jd);
      EXPECT_LT(std::fabs(static_cast<double>(pair.DistanceKm) - pairTruth), 0.005 * pairTruth);
      EXPECT_GT(pair.BaselinePerpKm, 100.0L);
      EXPECT_EQ(fit.Rows[pair.RowA].Pair, fit.Rows[pair.RowB].Pair);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      const Measurement::TRowFit& r = fit.Rows[i];
      const double dRa =
          std::remainder(static_cast<double>(r.TheoryRa) * 15.0 * ERFA_DD2R - rows[i].Ra,
                         ERFA_D2PI) *
          std::cos(rows[i].Dec);
      const double dDec = static_cast<double>(r.TheoryDec) * ERFA_DD2R - rows[i].Dec;
      EXPECT_LT(std::hypot(dRa, dDec) * ERFA_DR2AS, 90.0) << "row " << i;
    }
  }
}

// ---- With noise ------------------------------------------------------------

// Ten files with 10" of noise in each coordinate (fixed seeds): the stated 1 sigma
// covers the truth about as often as a 1 sigma should (68 %; at least 4 of 10),
// and the mean stated sigma is within a factor 2 of the real spread.
void CheckCoverage(const char* what, const std::vector<double>& errors,
                   const std::vector<double>& sigmas) {
  int inside = 0;
  double squares = 0.0, sigmaSum = 0.0;
  for (size_t i = 0; i < errors.size(); ++i) {
    inside += std::fabs(errors[i]) <= sigmas[i];
    squares += errors[i] * errors[i];
    sigmaSum += sigmas[i];
  }
  const double spread = std::sqrt(squares / static_cast<double>(errors.size()));
  const double meanSigma = sigmaSum / static_cast<double>(sigmas.size());
  std::printf("  %s: %d of %zu within 1 sigma, mean sigma %.0f km, rms error %.0f km\n", what,
              inside, errors.size(), meanSigma, spread);
  EXPECT_GE(inside, 4);
  EXPECT_LT(meanSigma, 2.0 * spread);
  EXPECT_GT(meanSigma, 0.5 * spread);
}

TEST(MeasurementNoise, OneSiteSigmaCoversTheTruth) {
  const std::vector<TSynthRow> clean = OneSiteRows(Hamburg, JanuaryNight, 1.0, 14);
  const double truth = MeasurementOracle::GeocentricKm(MeanJd(clean));
  std::vector<double> errors, sigmas;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    std::mt19937_64 random(seed);
    std::vector<TSynthRow> rows = clean;
    for (TSynthRow& row : rows) AddNoise(row, random, 10.0);
    const Measurement::TFit fit = Fit(FileText({Hamburg}, rows));
    EXPECT_TRUE(fit.SigmaFromScatter);
    EXPECT_GT(fit.RmsArcsec, 5.0L);
    EXPECT_LT(fit.RmsArcsec, 15.0L);
    errors.push_back(static_cast<double>(fit.DistanceKm) - truth);
    sigmas.push_back(static_cast<double>(fit.DistanceSigmaKm));
  }
  CheckCoverage("one site, 10\"", errors, sigmas);
}

TEST(MeasurementNoise, TwoSiteSigmaCoversTheTruth) {
  const TBaseline& line = Baselines[1];
  const std::vector<TSynthRow> clean = TwoSiteRows(line.A, line.B, line.Start, 1.0, 14, 0.0);
  const double truth = MeasurementOracle::GeocentricKm(MeanJd(clean));
  std::vector<double> errors, sigmas;
  for (unsigned seed = 11; seed <= 20; ++seed) {
    std::mt19937_64 random(seed);
    std::vector<TSynthRow> rows = clean;
    for (TSynthRow& row : rows) AddNoise(row, random, 10.0);
    const Measurement::TFit fit = Fit(FileText({line.A, line.B}, rows));
    EXPECT_TRUE(fit.SigmaFromScatter);
    errors.push_back(static_cast<double>(fit.DistanceKm) - truth);
    sigmas.push_back(static_cast<double>(fit.DistanceSigmaKm));
  }
  CheckCoverage("two sites, 10\"", errors, sigmas);
}

// Two schools 25 km apart: the shift (about 15") is hardly above the noise, some
// pairs show it on the wrong side; the file is fitted all the same, with a large
// error that still holds the truth.
TEST(MeasurementNoise, ShortBaselineGivesALargeHonestError) {
  const TSite a{"Nord", 50.00, 8.00, 100.0}, b{"Sued", 49.78, 8.02, 100.0};
  std::vector<TSynthRow> rows = TwoSiteRows(a, b, JanuaryNight, 0.5, 24, 0.0);
  std::mt19937_64 random(99);
  for (TSynthRow& row : rows) AddNoise(row, random, 10.0);
  const Measurement::TFit fit = Fit(FileText({a, b}, rows));
  const double truth = MeasurementOracle::GeocentricKm(MeanJd(rows));
  int wrongSide = 0;
  for (const Measurement::TPair& pair : fit.Pairs) wrongSide += pair.DistanceKm == 0.0L;
  std::printf("  25 km baseline: %zu pairs (%d on the wrong side), %.0f +- %.0f km, ERFA %.0f\n",
              fit.Pairs.size(), wrongSide, static_cast<double>(fit.DistanceKm),
              static_cast<double>(fit.DistanceSigmaKm), truth);
  EXPECT_GT(wrongSide, 0);
  EXPECT_GT(fit.DistanceSigmaKm, 0.1L * fit.DistanceKm);
  EXPECT_LT(std::fabs(static_cast<double>(fit.DistanceKm) - truth),
            3.0 * static_cast<double>(fit.DistanceSigmaKm));
}

// Too few rows for the scatter: the 1 sigma comes from "Messfehler:", and grows
// with it; without it the file is refused.
TEST(MeasurementNoise, FewRowsTakeTheStatedError) {
  std::vector<TSynthRow> rows = OneSiteRows(Hamburg, JanuaryNight, 3.0, 4);
  ASSERT_EQ(rows.size(), 4u);
  const Measurement::TFit ten = Fit(FileText({Hamburg}, rows, {"blanks"}, "Messfehler: 10\"\n"));
  const Measurement::TFit twenty =
      Fit(FileText({Hamburg}, rows, {"blanks"}, "Messfehler: 0.333333'\n"));
  EXPECT_FALSE(ten.SigmaFromScatter);
  EXPECT_GT(ten.DistanceSigmaKm, 0.0L);
  EXPECT_NEAR(static_cast<double>(twenty.DistanceSigmaKm / ten.DistanceSigmaKm), 2.0, 1e-4);
  EXPECT_NE(Refusal(FileText({Hamburg}, rows)).find("Messfehler"), std::string::npos);
}

// ---- The examples -------------------------------------------------------------

// The example files (made with ERFA and 5" of noise, make_measurement_examples)
// fit to within 3 sigma of ERFA's distance at their mean instant, with a sigma
// below 1 %.
TEST(MeasurementExamples, FitNearTheOracle) {
  const struct {
    const char* File;
    Measurement::TMethod Method;
  } examples[] = {{"mond-nacht.txt", Measurement::TMethod::OneSite},
                  {"mond-zwei-orte.txt", Measurement::TMethod::TwoSite}};
  for (const auto& example : examples) {
    SCOPED_TRACE(example.File);
    const Measurement::TFit fit = Measurement::FitDistance(Measurement::ReadMeasurementFile(
        QStringLiteral(MP_SOURCE_DIR "/examples/") + QLatin1String(example.File)));
    const double truth = MeasurementOracle::GeocentricKm(static_cast<double>(fit.MeanJdUt));
    std::printf("  %s: %.0f +- %.0f km, ERFA %.0f km\n", example.File,
                static_cast<double>(fit.DistanceKm), static_cast<double>(fit.DistanceSigmaKm),
                truth);
    EXPECT_EQ(fit.Method, example.Method);
    EXPECT_LT(std::fabs(static_cast<double>(fit.DistanceKm) - truth),
              3.0 * static_cast<double>(fit.DistanceSigmaKm));
    EXPECT_LT(fit.DistanceSigmaKm, 0.01L * fit.DistanceKm);
  }
}

// ---- Refused files -----------------------------------------------------------

// Each refused with one sentence naming the file and, where one is to blame, the
// line.
TEST(MeasurementRefusal, BadFilesAreRefusedWithTheirLine) {
  const std::vector<TSynthRow> rows = OneSiteRows(Hamburg, JanuaryNight, 1.0, 14);
  const std::string good = FileText({Hamburg}, rows).toStdString();
  // The file's lines: 1 comment, 2 "Ort:", 3.. the rows.
  const auto withLine = [&](int line, const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = good.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(good.substr(start, end - start));
    lines[line - 1] = text;
    std::string joined;
    for (const std::string& l : lines) joined += l + "\n";
    return QByteArray::fromStdString(joined);
  };
  const TSite a{"A", 52.52, 13.40, 34.0}, b{"B", 40.42, -3.70, 650.0};
  const std::vector<TSynthRow> pairs = TwoSiteRows(a, b, JanuaryNight, 1.0, 6, 0.0);
  // The last row of B names a site C.
  std::string twoSites = FileText({a, b}, pairs).toStdString();
  const size_t lastB = twoSites.rfind(" B\n");
  twoSites.replace(lastB, 3, " C\n");
  const std::string unknownLine =
      "Zeile " + std::to_string(std::count(twoSites.begin(), twoSites.begin() + lastB, '\n') + 1);
  struct TCase {
    const char* Name;
    QByteArray Text;
    std::string Expected;  // in the message
  };
  const TCase cases[] = {
      {"right ascension without a unit", withLine(5, "2026-01-02 20:00 16.57 +20:00:00"),
       "Zeile 5: Die Rektaszension \"16.57\" hat keine Einheit"},
      {"declination of 127°", withLine(4, "2026-01-02 20:00 6h30m +127°"),
       "Zeile 4: Die Deklination \"+127°\" liegt nicht"},
      {"too few rows", FileText({Hamburg}, {rows[0], rows[1], rows[2]}),
       "mindestens 4 Messungen über mindestens 3 Stunden"},
      {"rows over less than 3 hours", FileText({Hamburg}, {rows[0], rows[1], rows[2], rows[2]}),
       "über 2.0 Stunden"},
      {"unknown site", QByteArray::fromStdString(twoSites),
       unknownLine + ": Der Ort \"C\" ist nicht"},
      {"Moon below the horizon", withLine(3, "2026-01-02 10:00 6h30m +20°"),
       "Zeile 3: Zu dieser Zeit steht der Mond am Ort unter dem Horizont"},
      {"decimal comma between blanks", withLine(6, "2026-01-02 20:00 6,5h +20°"),
       "Zeile 6: \"6,5h\": ein Dezimalkomma"},
      {"day the month does not have", withLine(7, "2026-02-30 20:00 6h +20°"),
       "Zeile 7: Den 30.2.2026 gibt es nicht"},
      {"minutes of 60", withLine(8, "2026-01-02 20:60 6h +20°"), "Zeile 8: Die Uhrzeit \"20:60\""},
      {"unknown key", withLine(2, "Breite: 52"), "Zeile 2: \"Breite:\" ist keine Angabe"},
      {"no site", withLine(2, "# no site"), "Die Angabe des Ortes fehlt"},
      {"unknown zone", withLine(1, "Zeitzone: Mars/Olympus"),
       "Zeile 1: Die Zeitzone \"Mars/Olympus\" ist unbekannt"},
      {"a site name where the one site has none", withLine(5, "2026-01-02 20:00 6h +20° 7"),
       "Zeile 5: Der Ort \"7\" ist nicht genannt: die Datei nennt einen Ort ohne Namen"},
      {"one value too many", withLine(6, "2026-01-02 20:00 6h +20° A 7"),
       "Zeile 6: Eine Messung besteht aus"},
      {"a key given twice, in both languages",
       FileText({Hamburg}, rows, {"blanks"}, "Zeitzone: UTC\nZone: UTC+1\n"),
       "Zeile 3: \"Zone:\" ist schon angegeben"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string message = Refusal(c.Text);
    EXPECT_NE(message.find("Messdatei \"synthetic.txt\""), std::string::npos) << message;
    EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
  }
}

// A file that is missing, and a directory in its place, are named with the reason.
TEST(MeasurementRefusal, MissingFileIsNamed) {
  QTemporaryDir dir;
  const struct {
    QString Path;
    const char* Expected;
  } cases[] = {
      {dir.filePath(QStringLiteral("missing.txt")),
       "missing.txt\": Die Datei wurde nicht gefunden"},
      {dir.path(), "\": Das ist ein Verzeichnis, keine Datei."},
  };
  for (const auto& c : cases) {
    try {
      Measurement::ReadMeasurementFile(c.Path);
      ADD_FAILURE() << "read " << c.Path.toStdString();
    } catch (const KernGraf::TPlatformError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
    }
  }
}

// ---- Reading -----------------------------------------------------------------

// The rows' clock times in the file's zone become UT; without a zone they are UT.
TEST(MeasurementFile, ZoneTurnsClockTimesIntoUt) {
  const char* text =
      "Ort: 52.5 13.4\n"
      "Zeitzone: Europe/Berlin\n"
      "2026-01-02 21:30 6h30m +20°\n"
      "14.7.2026 21:30:15.5 06:30:00 -20:30\n";
  const Measurement::TFile file =
      Measurement::ParseMeasurementText(QByteArray(text), QStringLiteral("zone.txt"));
  ASSERT_EQ(file.Rows.size(), 2u);
  EXPECT_NEAR(static_cast<double>(file.Rows[0].JdUt), 2461042.5 + 20.5 / 24.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(file.Rows[1].JdUt), 2461235.5 + (19.5 + 15.5 / 3600) / 24.0,
              1e-9);
  EXPECT_EQ(file.Rows[1].Line, 4);
  EXPECT_NEAR(static_cast<double>(file.Rows[1].Dec), -20.5, 1e-15);
  EXPECT_EQ(file.ZoneName, QStringLiteral("Europe/Berlin"));
  const Measurement::TFile ut = Measurement::ParseMeasurementText(
      QByteArray("Site: 52.5 13.4\n2026-01-02 21:30 6.5h 20\n"), QStringLiteral("ut.txt"));
  EXPECT_NEAR(static_cast<double>(ut.Rows[0].JdUt), 2461042.5 + 21.5 / 24.0, 1e-9);
  EXPECT_EQ(Zeitzone::OffsetAt(ut.Zone, ut.Rows[0].JdUt), 0);
}

// The keyed lines: sites with name and height, the frame, the error; a sign
// leading a sexagesimal declination applies to every part.
TEST(MeasurementFile, KeyedLinesAndSigns) {
  const char* text =
      "Ort A: 52.52 13.40 34\n"
      "Ort Sued: -33°52' 151:12:36 40m\n"
      "Aequinoktium: Datum\n"
      "Messfehler: 0.5'\n"
      "2026-01-02 21:30 6h30m -0°30' a  # a comment\n"
      "2026-01-02 21:30 6h30m -0:30:00 sued\n";
  const Measurement::TFile file =
      Measurement::ParseMeasurementText(QByteArray(text), QStringLiteral("keys.txt"));
  ASSERT_EQ(file.Sites.size(), 2u);
  EXPECT_EQ(file.Sites[1].Name, QStringLiteral("Sued"));
  EXPECT_NEAR(static_cast<double>(file.Sites[1].Latitude), -(33.0 + 52.0 / 60.0), 1e-12);
  EXPECT_NEAR(static_cast<double>(file.Sites[1].Longitude), 151.21, 1e-12);
  EXPECT_EQ(file.Sites[1].Height, 40.0L);
  EXPECT_EQ(file.Equinox, Measurement::TEquinox::OfDate);
  EXPECT_TRUE(file.HasError);
  EXPECT_EQ(file.ErrorArcsec, 30.0L);
  ASSERT_EQ(file.Rows.size(), 2u);
  EXPECT_EQ(file.Rows[0].Site, 0);
  EXPECT_EQ(file.Rows[1].Site, 1);
  EXPECT_NEAR(static_cast<double>(file.Rows[0].Dec), -0.5, 1e-15);
  EXPECT_NEAR(static_cast<double>(file.Rows[1].Dec), -0.5, 1e-15);
}

}  // namespace
