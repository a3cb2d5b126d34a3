// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// SecondSite: a second observer ("Ort B:") at the same instants as the run: its
// topocentric track and altitudes, the baseline between the two observers
// projected perpendicular to the line of sight, and the shift between the two
// topocentric places of the Moon, which measures the Moon's distance
// (D = b_perp / shift).
#pragma once

#include "planning.h"
#include "run.h"
#include "tracks.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace SecondSite {

// The tables of the second site for one run, samples 0..Tracks.Last.
struct TTables {
  Run::TRun RunB;          // the run with the second observer's latitude and longitude
  Tracks::TTracks Tracks;  // its tables: row 1 the topocentric track from site B
  // The baseline A - B projected perpendicular to the direction of the Moon seen
  // from the baseline's midpoint, km.
  double BaselinePerpKm[Tracks::MaxSamples] = {};
  // The angle between the Moon's topocentric directions from A and from B, arc
  // seconds.
  double ShiftArcsec[Tracks::MaxSamples] = {};
  long double BaselineKm = 0.0L;  // the chord between the two observers, km
};

// The run of the second site: the run's input with the second observer's latitude
// and longitude (the zone of the run kept, so its instants are the run's).
Run::TRun RunOfSite(const Run::TRun& run, const Planning::TSecondSite& site);

// The second site's tables for the run and its tables (tracksA).
TTables Compute(const Run::TRun& run, const Tracks::TTracks& tracksA,
                const Planning::TSecondSite& site);

// The same tables, computed once for a run and a site and read again after that:
// the diagrams are drawn again on every tick while waiting is off, and the second
// observer's tables do not change between those drawings. The reference holds
// until the next call for another run or site.
const TTables& TablesOf(const Run::TRun& run, const Tracks::TTracks& tracksA,
                        const Planning::TSecondSite& site);

// The baseline perpendicular (km) and the shift (arc seconds) at one instant
// (Julian date, UT) for two runs that differ only in the observer, from the Moon's
// place of the lunar theory and the observers on the Earth's ellipsoid at sea
// level as the tracks take them.
void Geometry(const Run::TRun& a, const Run::TRun& b, long double jd, long double& perpKm,
              long double& shiftArcsec);

// The Moon's topocentric place from the run's observer at jd (Julian date, UT):
// right ascension and declination (radians, the tracks' frame) and the distance
// (Earth equatorial radii), from the vectors the geometry above uses.
void TopocentricMoon(const Run::TRun& run, long double jd, long double& ra, long double& dec,
                     long double& distance);

// For --table: reads the planning lines of the parameter file; for a run with a
// second site fills tables (else leaves it empty). False, with the reason on
// standard error, when the planning lines are wrong.
bool ForTable(const QString& parameterFile, const Run::TRun& run, const Tracks::TTracks& tracks,
              std::unique_ptr<TTables>& tables);

// The table's extra header columns for a run with a second site (",ra_topo_b_h,..."),
// else empty.
const char* HeaderColumns(const std::unique_ptr<TTables>& tables);

// The extra columns of sample j (",v1,...,v6", every number as %.17g), else empty.
QByteArray RowColumns(const std::unique_ptr<TTables>& tables, int j);

}  // namespace SecondSite
