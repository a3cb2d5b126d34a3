// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// ComputeTracks over the whole input range: latitudes -90..90 (poles included),
// years -4000..6000 (the Gregorian switch included), every clock time, spans
// 1..120 hours, as fixed edge runs and a few thousand random runs from a fixed
// seed. Every run must give finite values in their ranges and leave the entries
// past the samples of its span empty; spans the tables cannot hold must be refused
// with a message and leave the tables in hand as they were.
//
// Run time: the count of 2500 random runs is chosen to stay well under a minute
// in the normal build and under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <gtest/gtest.h>

#include "astrrout.h"
#include "kerngraf.h"
#include "mathe.h"
#include "parameter.h"
#include "program.h"
#include "run_setup.h"
#include "tracks.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr int kRandomRuns = 2500;

// A value no computation produces; the current tables keep it through a refused
// computation.
constexpr double kSentinel = -7777.25;

// Bounds from the geometry, not from the code:
// - the Moon's horizontal parallax is at most about 1.03 degrees (perigee, 56 Earth
//   radii), so the topocentric declination differs from the geocentric one by at
//   most that, and the right ascension by at most that over cos(declination), with
//   |declination| below 29 degrees: 1.18 degrees = 0.079 hours;
// - the Moon moves 0.45..0.70 degrees an hour geocentrically; the observer's daily
//   circle adds or takes at most 2 pi x 1.03 degrees / 24 h = 0.27 degrees an hour.
constexpr double kMaxParallaxDec = 1.1;   // degrees
constexpr double kMaxParallaxRa = 0.1;    // hours
constexpr double kMinHourlyMotion = 0.1;  // degrees per hour
constexpr double kMaxHourlyMotion = 1.2;  // degrees per hour

struct TRun {
  std::string Name;
  long double Latitude;  // degrees
  int32_t Day, Month, Year;
  long double ClockTime;  // MEZ, h.min
  int32_t Hours;
};

std::string Describe(const TRun& r) {
  std::ostringstream s;
  s << r.Name << " (latitude " << static_cast<double>(r.Latitude) << ", " << r.Day << "." << r.Month
    << "." << r.Year << ", " << static_cast<double>(r.ClockTime) << " MEZ, " << r.Hours << " h)";
  return s.str();
}

void FillSentinels() {
  for (int p = 0; p < 2; ++p)
    for (int j = 0; j < Tracks::MaxSamples; ++j)
      Program::State.CurrentTracks.TrackRa[p][j] = Program::State.CurrentTracks.TrackDec[p][j] =
          kSentinel;
  for (int j = 0; j < Tracks::MaxSamples; ++j)
    Program::State.CurrentTracks.MoonAltitude[j] = Program::State.CurrentTracks.SunAltitude[j] =
        Program::State.CurrentTracks.SampleJD[j] = kSentinel;
}

bool IsSentinel(double v) { return std::memcmp(&v, &kSentinel, sizeof v) == 0; }

// Prepares the run as the setup routine does after its prompts.
void Prepare(const TRun& r) {
  TestRun::Start(TestRun::Values(r.Latitude, r.Day, r.Month, r.Year, r.ClockTime, r.Hours));
}

// Runs one computation and returns the first broken property, or "" when all hold.
std::string CheckRun(const TRun& r) {
  const Run::TRun run = Run::PrepareRun(
      Run::InputOf(TestRun::Values(r.Latitude, r.Day, r.Month, r.Year, r.ClockTime, r.Hours), {}));
  Tracks::TTracks t;
  try {
    t = Tracks::ComputeTracks(run);
  } catch (const KernGraf::TPlatformError& e) {
    return std::string("refused: ") + e.what();
  }
  const int last = 4 * r.Hours;
  std::ostringstream err;
  double raMin = 1e9, raMax = -1e9, decMin = 1e9, decMax = -1e9;
  for (int j = 0; j <= last; ++j) {
    const double ra0 = t.TrackRa[0][j], ra1 = t.TrackRa[1][j];
    const double dec0 = t.TrackDec[0][j], dec1 = t.TrackDec[1][j];
    const double hMoon = t.MoonAltitude[j], hSun = t.SunAltitude[j];
    const double jd = t.SampleJD[j];
    for (double v : {ra0, ra1, dec0, dec1, hMoon, hSun, jd})
      if (!std::isfinite(v)) {
        err << "sample " << j << ": value " << v << " not finite or not written";
        return err.str();
      }
    if (!(ra0 >= 0.0 && ra0 < 24.0)) err << "sample " << j << ": geocentric RA " << ra0;
    double dRa = ra1 - ra0;
    dRa -= 24.0 * std::nearbyint(dRa / 24.0);
    if (std::fabs(dRa) > kMaxParallaxRa || ra1 <= -kMaxParallaxRa || ra1 >= 24.0 + kMaxParallaxRa)
      err << "sample " << j << ": topocentric RA " << ra1 << " against " << ra0;
    if (std::fabs(dec0) > 90.0 || std::fabs(dec1) > 90.0 ||
        std::fabs(dec1 - dec0) > kMaxParallaxDec)
      err << "sample " << j << ": declinations " << dec0 << ", " << dec1;
    const double halfPi = static_cast<double>(Mathe::HalfPi);
    if (std::fabs(hMoon) > halfPi || std::fabs(hSun) > halfPi)
      err << "sample " << j << ": altitudes " << hMoon << ", " << hSun << " rad";
    // 2e-9 days: a few units in the last place of a double near JD 5e6.
    const long double wantJd = run.StartJD + j * Tracks::SampleStep;
    if (std::fabs(static_cast<long double>(jd) - wantJd) > 2e-9L)
      err << "sample " << j << ": JD " << jd << ", expected " << static_cast<double>(wantJd);
    if (!err.str().empty()) return err.str();
    raMin = std::fmin(raMin, std::fmin(ra0, ra1));
    raMax = std::fmax(raMax, std::fmax(ra0, ra1));
    decMin = std::fmin(decMin, std::fmin(dec0, dec1));
    decMax = std::fmax(decMax, std::fmax(dec0, dec1));
  }
  for (int j = last + 1; j < Tracks::MaxSamples; ++j)
    for (double v : {t.TrackRa[0][j], t.TrackRa[1][j], t.TrackDec[0][j], t.TrackDec[1][j],
                     t.MoonAltitude[j], t.SunAltitude[j], t.SampleJD[j]})
      if (v != 0.0) {
        err << "entry " << j << " beyond the span was written (" << v << ")";
        return err.str();
      }
  // The extremes enclose both tracks and are reached by one of them.
  if (static_cast<double>(t.RaMin) != raMin || static_cast<double>(t.RaMax) != raMax ||
      static_cast<double>(t.DecMin) != decMin || static_cast<double>(t.DecMax) != decMax)
    err << "extremes " << static_cast<double>(t.RaMin) << ".." << static_cast<double>(t.RaMax)
        << " h, " << static_cast<double>(t.DecMin) << ".." << static_cast<double>(t.DecMax)
        << " deg; tracks span " << raMin << ".." << raMax << " h, " << decMin << ".." << decMax
        << " deg";
  // The run keeps its start as entered: the MEZ date and clock time of its input
  // give its start Julian date back; and the calendar date of the last sample gives
  // that sample's Julian date back (1e-7 days: the clock time carries minutes as
  // decimals of an hour).
  if (!(std::fabs(AstrRout::JulianDate(run.Input.StartDate, run.Input.ClockTime) - run.StartJD) <
        1e-7L))
    err << "the run's start (" << run.Input.StartDate.Day << "." << run.Input.StartDate.Month << "."
        << run.Input.StartDate.Year << ", " << static_cast<double>(run.Input.ClockTime)
        << ") is not its start Julian date";
  AstrRout::TCalDate lastDate;
  long double lastClock = 0.0L;
  const long double lastJdStored = t.SampleJD[last];
  AstrRout::CalendarDate(lastDate, lastClock, lastJdStored);
  if (!(std::fabs(AstrRout::JulianDate(lastDate, lastClock) - lastJdStored) < 1e-7L))
    err << "the last sample's date and time (" << lastDate.Day << "." << lastDate.Month << "."
        << lastDate.Year << ", " << static_cast<double>(lastClock)
        << ") do not give its Julian date back";
  if (r.Hours >= 2) {
    const double lo = static_cast<double>(t.MinSpeed);
    const double hi = static_cast<double>(t.MaxSpeed);
    if (!(lo >= kMinHourlyMotion && lo <= hi && hi <= kMaxHourlyMotion))
      err << "hourly motion " << lo << ".." << hi << " deg/h";
  }
  return err.str();
}

int DaysInMonth(int month, int year) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return days[month - 1];
  // Julian leap years before the switch, Gregorian after (years counted continuously).
  const bool leap =
      year < 1583 ? (year % 4 == 0) : (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
  return leap ? 29 : 28;
}

TEST(TrackRange, EdgeRunsHoldEveryProperty) {
  const TRun runs[] = {
      {"north pole", 90.0L, 5, 3, 2015, 20.00L, 24},
      {"south pole", -90.0L, 5, 3, 2015, 20.00L, 24},
      {"equator", 0.0L, 21, 6, 2020, 12.00L, 24},
      {"earliest year", 50.0L, 1, 1, -4000, 0.00L, 120},
      {"latest year", -33.9L, 31, 12, 6000, 23.59L, 120},
      {"year zero and before", 45.0L, 28, 2, 0, 23.59L, 48},
      {"last Julian day into the switch", 50.0L, 4, 10, 1582, 12.00L, 120},
      {"first Gregorian day", 50.0L, 15, 10, 1582, 0.00L, 24},
      {"one hour", 50.0L, 5, 3, 2015, 20.00L, 1},
      {"two hours", 50.0L, 5, 3, 2015, 20.00L, 2},
      {"full tables", 89.99L, 29, 2, 2000, 0.01L, 120},
      {"midnight", 50.0L, 31, 12, 1999, 24.00L, 3},
  };
  for (const TRun& r : runs) EXPECT_EQ(CheckRun(r), "") << Describe(r);
}

TEST(TrackRange, RandomRunsHoldEveryProperty) {
  std::mt19937_64 rng(20150223);
  auto uniform = [&](int lo, int hi) {
    return lo + static_cast<int>(rng() % static_cast<uint64_t>(hi - lo + 1));
  };
  int failures = 0;
  for (int n = 0; n < kRandomRuns && failures < 10; ++n) {
    TRun r;
    r.Name = "random run " + std::to_string(n);
    // Latitude in hundredths of a degree, the poles reachable; now and then exactly a pole.
    const int pick = uniform(0, 49);
    r.Latitude = pick == 0 ? 90.0L : pick == 1 ? -90.0L : uniform(-9000, 9000) / 100.0L;
    r.Year = uniform(-4000, 6000);
    // One run in ten near the calendar switch of October 1582.
    if (uniform(0, 9) == 0) r.Year = 1582;
    r.Month = uniform(1, 12);
    r.Day = uniform(1, DaysInMonth(r.Month, r.Year));
    if (r.Year == 1582 && r.Month == 10 && r.Day > 4 && r.Day < 15) r.Day = uniform(0, 1) ? 4 : 15;
    const int minute = uniform(0, 24 * 60 - 1);
    r.ClockTime = minute / 60 + (minute % 60) / 100.0L;
    r.Hours = uniform(1, 120);
    const std::string problem = CheckRun(r);
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << Describe(r) << ": " << problem;
    }
  }
  std::printf("[ info ] %d random runs checked\n", kRandomRuns);
}

TEST(TrackRange, SpansTheTablesCannotHoldAreRefusedWithoutWriting) {
  // 0 and negative spans would divide by zero or read unwritten samples later; 121
  // and more would run past the 481 entries.
  const int32_t spans[] = {0,
                           -1,
                           -120,
                           121,
                           1000,
                           std::numeric_limits<int32_t>::max(),
                           std::numeric_limits<int32_t>::min()};
  for (int32_t hours : spans) {
    FillSentinels();
    Prepare({"bad span", 50.0L, 5, 3, 2015, 20.00L, hours});
    bool refused = false;
    try {
      TestRun::Compute();
    } catch (const KernGraf::TPlatformError& e) {
      refused = true;
      EXPECT_NE(std::string(e.what()).find(std::to_string(hours)), std::string::npos)
          << "the message should name the span: " << e.what();
    }
    EXPECT_TRUE(refused) << hours << " hours";
    int written = 0;
    for (int j = 0; j < Tracks::MaxSamples; ++j)
      written += !IsSentinel(Program::State.CurrentTracks.TrackRa[0][j]) +
                 !IsSentinel(Program::State.CurrentTracks.TrackRa[1][j]) +
                 !IsSentinel(Program::State.CurrentTracks.TrackDec[0][j]) +
                 !IsSentinel(Program::State.CurrentTracks.TrackDec[1][j]) +
                 !IsSentinel(Program::State.CurrentTracks.MoonAltitude[j]) +
                 !IsSentinel(Program::State.CurrentTracks.SunAltitude[j]) +
                 !IsSentinel(Program::State.CurrentTracks.SampleJD[j]);
    EXPECT_EQ(written, 0) << hours << " hours";
  }
}

}  // namespace
