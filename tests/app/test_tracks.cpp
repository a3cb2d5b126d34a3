// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the track computation: sampling, the stored rows, the extremes, the
// hourly motion, the working date and the refusal of spans the tables cannot hold.
#include "astrrout.h"
#include "kerngraf.h"
#include "parameter.h"
#include "program.h"
#include "run_setup.h"
#include "tracks.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr long double Deg = 0.017453292519943295769L;  // radians per degree

using TRun = TestRun::TRunCase;

// Sets the program state for a run as the first setup and the setup routine do.
void Prepare(const TRun& run) { TestRun::Start(TestRun::Values(run)); }

// The run of a case, prepared as the setup routine prepares it (default site).
Run::TRun Prepared(const TRun& run) {
  return Run::PrepareRun(Run::InputOf(TestRun::Values(run), {}));
}

// True when every table holds sample j (none of its entries is the zero a fresh
// table record starts with: no sample of these runs lies at 0 h, 0 deg or on the
// horizon exactly).
bool SampleWritten(const Tracks::TTracks& tracks, int32_t j) {
  return tracks.TrackRa[0][j] != 0.0 && tracks.TrackRa[1][j] != 0.0 &&
         tracks.TrackDec[0][j] != 0.0 && tracks.TrackDec[1][j] != 0.0 &&
         tracks.MoonAltitude[j] != 0.0 && tracks.SunAltitude[j] != 0.0 && tracks.SampleJD[j] != 0.0;
}

// True when no table holds sample j: every entry is still the fresh record's zero.
bool SampleEmpty(const Tracks::TTracks& tracks, int32_t j) {
  return tracks.TrackRa[0][j] == 0.0 && tracks.TrackRa[1][j] == 0.0 &&
         tracks.TrackDec[0][j] == 0.0 && tracks.TrackDec[1][j] == 0.0 &&
         tracks.MoonAltitude[j] == 0.0 && tracks.SunAltitude[j] == 0.0 && tracks.SampleJD[j] == 0.0;
}

// Angle between two positions (hours, degrees) in degrees, from the cross and dot
// products of the unit vectors: a formula independent of the library's.
double Separation(double ra1, double dec1, double ra2, double dec2) {
  const double a1 = ra1 * 15.0 * M_PI / 180.0, d1 = dec1 * M_PI / 180.0;
  const double a2 = ra2 * 15.0 * M_PI / 180.0, d2 = dec2 * M_PI / 180.0;
  const double x1 = std::cos(d1) * std::cos(a1), y1 = std::cos(d1) * std::sin(a1),
               z1 = std::sin(d1);
  const double x2 = std::cos(d2) * std::cos(a2), y2 = std::cos(d2) * std::sin(a2),
               z2 = std::sin(d2);
  const double cx = y1 * z2 - z1 * y2, cy = z1 * x2 - x1 * z2, cz = x1 * y2 - y1 * x2;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), x1 * x2 + y1 * y2 + z1 * z2) * 180.0 /
         M_PI;
}

const TRun Example = {"50N 5.3.2015 20.00", 50.0L, 5, 3, 2015, 20.00L, 24};

TEST(ComputeTracks, SamplesEveryQuarterHourOverTheSpanAndNoFurther) {
  // j / 96 day after the start; the start JD is a double-rounded sum of quarter
  // hours in extended precision, so 1e-9 day (0.1 ms) covers the storage rounding.
  const TRun runs[] = {{"1 hour", 50.0L, 5, 3, 2015, 20.00L, 1},
                       {"24 hours", 50.0L, 5, 3, 2015, 20.00L, 24},
                       {"120 hours, the full tables", -33.9L, 20, 6, 2020, 6.45L, 120}};
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.Name);
    const Run::TRun prepared = Prepared(run);
    const Tracks::TTracks tracks = Tracks::ComputeTracks(prepared);
    const int32_t last = 4 * run.Hours;
    EXPECT_EQ(tracks.Last, last);
    for (int32_t j = 0; j <= last; ++j) {
      ASSERT_TRUE(SampleWritten(tracks, j)) << "sample " << j;
      EXPECT_NEAR(tracks.SampleJD[j], static_cast<double>(prepared.StartJD + j / 96.0L), 1e-9) << j;
    }
    for (int32_t j = last + 1; j < Tracks::MaxSamples; ++j)
      ASSERT_TRUE(SampleEmpty(tracks, j)) << "sample " << j;
  }
}

TEST(ComputeTracks, HourlyMotionOverTheIntervalsFromSampleOneOn) {
  // The intervals are 1..5, 5..9, ..., (4h - 7)..(4h - 3): h - 1 values for h hours;
  // a run of one hour has none of them and measures its own hour, 0..4.
  // Expected extremes from the stored doubles with an independent separation
  // formula; 1e-9 degree covers the current position being taken in extended.
  struct TCase {
    const char* Name;
    int32_t Hours;
    int32_t Values;
  };
  const TCase cases[] = {{"1 hour: its own hour", 1, 1},
                         {"2 hours: one interval", 2, 1},
                         {"24 hours", 24, 23},
                         {"120 hours", 120, 119}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRun run = Example;
    run.Hours = c.Hours;
    Prepare(run);
    TestRun::Compute();
    std::vector<double> motions;
    for (int32_t j = c.Hours == 1 ? 4 : 5; j <= 4 * c.Hours; j += 4)
      motions.push_back(Separation(Program::State.CurrentTracks.TrackRa[1][j - 4],
                                   Program::State.CurrentTracks.TrackDec[1][j - 4],
                                   Program::State.CurrentTracks.TrackRa[1][j],
                                   Program::State.CurrentTracks.TrackDec[1][j]));
    ASSERT_EQ(static_cast<int32_t>(motions.size()), c.Values);
    // Never the search's start values (a full turn and zero).
    EXPECT_LT(Program::State.CurrentTracks.MinSpeed, 6.0L);
    EXPECT_GT(Program::State.CurrentTracks.MaxSpeed, 0.0L);
    const double lo = *std::min_element(motions.begin(), motions.end());
    const double hi = *std::max_element(motions.begin(), motions.end());
    EXPECT_NEAR(static_cast<double>(Program::State.CurrentTracks.MinSpeed), lo, 1e-9);
    EXPECT_NEAR(static_cast<double>(Program::State.CurrentTracks.MaxSpeed), hi, 1e-9);
  }
}

TEST(ComputeTracks, GeocentricRowDoesNotDependOnTheLatitude) {
  TRun north = Example, south = Example;
  south.Latitude = -35.0L;
  Prepare(north);
  TestRun::Compute();
  const int32_t n = 4 * Example.Hours + 1;
  const std::vector<double> ra0(Program::State.CurrentTracks.TrackRa[0],
                                Program::State.CurrentTracks.TrackRa[0] + n);
  const std::vector<double> dec0(Program::State.CurrentTracks.TrackDec[0],
                                 Program::State.CurrentTracks.TrackDec[0] + n);
  const std::vector<double> dec1(Program::State.CurrentTracks.TrackDec[1],
                                 Program::State.CurrentTracks.TrackDec[1] + n);
  const std::vector<double> moonAlt(Program::State.CurrentTracks.MoonAltitude,
                                    Program::State.CurrentTracks.MoonAltitude + n);
  Prepare(south);
  TestRun::Compute();
  double topoShift = 0.0, altShift = 0.0;
  for (int32_t j = 0; j < n; ++j) {
    EXPECT_EQ(Program::State.CurrentTracks.TrackRa[0][j], ra0[j]) << j;
    EXPECT_EQ(Program::State.CurrentTracks.TrackDec[0][j], dec0[j]) << j;
    topoShift =
        std::max(topoShift, std::fabs(Program::State.CurrentTracks.TrackDec[1][j] - dec1[j]));
    altShift =
        std::max(altShift, std::fabs(Program::State.CurrentTracks.MoonAltitude[j] - moonAlt[j]));
  }
  // 85 degrees of latitude apart, the topocentric rows and altitudes must differ
  // clearly (parallax of about 0.9 degrees, altitudes by tens of degrees).
  EXPECT_GT(topoShift, 0.3);
  EXPECT_GT(altShift, 10.0 * Deg);
}

TEST(ComputeTracks, ExtremesCoverBothTracks) {
  // The parallax pulls the Moon toward the observer's horizon: north of the
  // tropics the lowest declination is topocentric, south of them the highest.
  struct TCase {
    TRun Run;
    bool LowestIsTopocentric;
  };
  const TCase cases[] = {{{"north", 50.0L, 5, 3, 2015, 20.00L, 24}, true},
                         {{"south", -35.0L, 5, 3, 2015, 20.00L, 24}, false},
                         {{"north, 120 hours", 52.5L, 12, 11, 2023, 0.00L, 120}, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Run.Name);
    Prepare(c.Run);
    TestRun::Compute();
    double raMin = 1e6, raMax = -1e6, decMin[2] = {1e6, 1e6}, decMax[2] = {-1e6, -1e6};
    for (int p = 0; p < 2; ++p) {
      for (int32_t j = 0; j <= 4 * c.Run.Hours; ++j) {
        raMin = std::min(raMin, Program::State.CurrentTracks.TrackRa[p][j]);
        raMax = std::max(raMax, Program::State.CurrentTracks.TrackRa[p][j]);
        decMin[p] = std::min(decMin[p], Program::State.CurrentTracks.TrackDec[p][j]);
        decMax[p] = std::max(decMax[p], Program::State.CurrentTracks.TrackDec[p][j]);
      }
    }
    EXPECT_EQ(static_cast<double>(Program::State.CurrentTracks.RaMin), raMin);
    EXPECT_EQ(static_cast<double>(Program::State.CurrentTracks.RaMax), raMax);
    EXPECT_EQ(static_cast<double>(Program::State.CurrentTracks.DecMin),
              std::min(decMin[0], decMin[1]));
    EXPECT_EQ(static_cast<double>(Program::State.CurrentTracks.DecMax),
              std::max(decMax[0], decMax[1]));
    if (c.LowestIsTopocentric) {
      EXPECT_LT(Program::State.CurrentTracks.DecMin, decMin[0]);
    } else {
      EXPECT_GT(Program::State.CurrentTracks.DecMax, decMax[0]);
    }
  }
}

TEST(ComputeTracks, TrackCrossingZeroHoursIsNotUnwrapped) {
  // Full moon of 28 September 2015 stood at about 0.4 h right ascension, so the
  // three days before it cross 0 h; the table then spans nearly 0..24 h.
  Prepare({"crossing 0 h", 50.0L, 25, 9, 2015, 20.00L, 72});
  TestRun::Compute();
  EXPECT_LT(Program::State.CurrentTracks.RaMin, 0.5L);
  EXPECT_GT(Program::State.CurrentTracks.RaMax, 23.5L);
}

TEST(ComputeTracks, AltitudesAndParallaxInTheirUnits) {
  Prepare(Example);
  TestRun::Compute();
  const int32_t last = 4 * Example.Hours;
  // At a meridian transit the altitude is 90 deg - latitude + declination; the
  // highest sample lies within 7.5 minutes of it (at most 0.05 deg lower).
  int32_t top = 0;
  for (int32_t j = 0; j <= last; ++j)
    if (Program::State.CurrentTracks.MoonAltitude[j] >
        Program::State.CurrentTracks.MoonAltitude[top])
      top = j;
  EXPECT_NEAR(Program::State.CurrentTracks.MoonAltitude[top] / Deg,
              90.0 - 50.0 + Program::State.CurrentTracks.TrackDec[1][top], 0.1);
  // Sun: below the horizon at 20.00 MEZ in March; at 13.00 MEZ on 6 March (sample
  // 68) near its noon altitude 90 - 50 + (-5.5) = 34.5 deg, 1.5 deg allowed for the
  // hour angle (about 5 deg) and the declination read from a chart.
  EXPECT_LT(Program::State.CurrentTracks.SunAltitude[0], -10.0 * Deg);
  EXPECT_NEAR(Program::State.CurrentTracks.SunAltitude[68] / Deg, 34.5, 1.5);
  // Topocentric minus geocentric: at most the horizontal parallax (0.90..1.01 deg
  // for 57..64 Earth radii), reached near the horizon, which the Moon crosses.
  double largest = 0.0;
  for (int32_t j = 0; j <= last; ++j)
    largest = std::max(largest, Separation(Program::State.CurrentTracks.TrackRa[0][j],
                                           Program::State.CurrentTracks.TrackDec[0][j],
                                           Program::State.CurrentTracks.TrackRa[1][j],
                                           Program::State.CurrentTracks.TrackDec[1][j]));
  EXPECT_GT(largest, 0.8);
  EXPECT_LT(largest, 1.02);
}

TEST(ComputeTracks, TheLastSampleIsTheEndOfTheSpanAndTheRunKeepsItsStart) {
  // The last sample's MEZ date and clock time are those of the start plus the
  // span; the run record still holds the start as entered.
  struct TCase {
    const char* Name;
    int32_t Hours;
    AstrRout::TCalDate Date;  // of the last sample
    long double Clock;        // MEZ, h.min
  };
  const TCase cases[] = {{"1 hour", 1, {5, 3, 2015}, 21.00L},
                         {"24 hours", 24, {6, 3, 2015}, 20.00L},
                         {"120 hours", 120, {10, 3, 2015}, 20.00L}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRun run = Example;
    run.Hours = c.Hours;
    const Run::TRun prepared = Prepared(run);
    const Tracks::TTracks tracks = Tracks::ComputeTracks(prepared);
    AstrRout::TCalDate date;
    long double clock = 0.0L;
    AstrRout::CalendarDate(date, clock, tracks.SampleJD[tracks.Last]);
    EXPECT_EQ(date.Day, c.Date.Day);
    EXPECT_EQ(date.Month, c.Date.Month);
    EXPECT_EQ(date.Year, c.Date.Year);
    // A sum of quarter days may land a hair before the full minute (19.5999.. in
    // h.min form): compared in decimal hours, 1e-6 h (4 ms) covers it.
    EXPECT_NEAR(static_cast<double>(AstrRout::HMinToHours(clock)),
                static_cast<double>(AstrRout::HMinToHours(c.Clock)), 1e-6);
    EXPECT_EQ(prepared.Input.StartDate.Day, Example.Day);
    EXPECT_EQ(prepared.Input.StartDate.Month, Example.Month);
    EXPECT_EQ(prepared.Input.ClockTime, Example.Clock);
  }
}

TEST(ComputeTracks, RefusesSpansTheTablesCannotHold) {
  struct TFit {
    int32_t Hours;
    bool Fits;
  };
  const TFit fits[] = {{1, true},
                       {120, true},
                       {0, false},
                       {121, false},
                       {-1, false},
                       {std::numeric_limits<int32_t>::max(), false},
                       {std::numeric_limits<int32_t>::min(), false}};
  for (const TFit& f : fits) EXPECT_EQ(Parameter::HoursAllowed(f.Hours), f.Fits) << f.Hours;

  for (const int32_t hours : {0, 121, -4, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(hours);
    TRun run = Example;
    run.Hours = hours;
    try {
      (void)Tracks::ComputeTracks(Prepared(run));
      ADD_FAILURE() << "span accepted";
    } catch (const KernGraf::TPlatformError& error) {
      EXPECT_NE(std::string(error.what()).find(std::to_string(hours)), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
