// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// StarCatalogue: the program's star table (the Yale Bright Star Catalogue, 5th
// revised edition, as Debian's xplanet ships it, converted at build time by
// data/stars/bscconvert) and the stars' places of date in the frame of the Moon's
// tracks.
//
// The table's layout (little-endian): the 8 bytes "MPSTARS1", the number of stars
// (uint32), then per star the right ascension J2000 (int32, 1e-6 hours), the
// declination J2000 (int32, 1e-6 degrees), the V magnitude (int16, 1/100), the
// Harvard Revised number (uint16) and the name (uint8 length, UTF-8 bytes).
//
// The catalogue's copy carries no proper motions; its J2000 places are carried to
// the date by precession alone (the largest proper motion among the stars near
// the ecliptic, a few tenths of an arc second a year, moves a star by about 10"
// between 2000 and 2030).
#pragma once

#include "run.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace StarCatalogue {

// The table's file name, as the build writes it beside the executable and the
// installation puts it into the program's data directory.
inline constexpr const char* TableName = "stars.mpstars";

// Faintest magnitude the table holds (the catalogue's limit, about 8).
inline constexpr long double CatalogueLimit = 8.0L;

// One star of the table.
struct TStar {
  long double RaJ2000 = 0.0L;    // radians, ICRS (J2000), [0, 2 pi)
  long double DecJ2000 = 0.0L;   // radians
  long double Magnitude = 0.0L;  // V
  int32_t Hr = 0;                // Harvard Revised (Bright Star) number
  QString Name;                  // proper name, Bayer letter and constellation, or "HR n"
};

// A star at the date: its place in the frame of the tracks.
struct TStarPlace {
  const TStar* Star = nullptr;
  long double Ra = 0.0L;   // radians, [0, 2 pi)
  long double Dec = 0.0L;  // radians
};

// True for a star named by a proper name or a Bayer letter, the names the
// diagrams write beside a star (not for a Flamsteed number or "HR n").
bool HasCommonName(const TStar& star);

// Reads a star table (layout above). False, with one sentence naming the file in
// error, when it cannot be read or is not such a table.
bool ReadTable(const QString& path, std::vector<TStar>& stars, QString& error);

// Where the table is looked for, in this order: beside the executable (the build
// tree), in ../share/moonparallax beside its directory (an installation moved
// elsewhere), in the data directory the build installs to.
std::vector<QString> TablePaths(const QString& exeDirectory);

// The program's table, read once from the first of TablePaths that exists and kept
// for the process. False with the reason (also on later calls) when none can be
// read.
bool Stars(const std::vector<TStar>*& stars, QString& error);

// Reads the table at path as the process's table from now on (a test's or a
// developer's table). False with the reason; the table in use is then left as it is.
bool UseTable(const QString& path, QString& error);

// The place of a J2000 position at the Julian date jd (UT taken as dynamical time,
// as the lunar theory takes it): precession with frame bias (IAU 2006) onto the
// mean ecliptic and equinox of the date, then turned by the run's J2000 obliquity
// (run.SinEpsilon, run.CosEpsilon) as the Moon's ecliptic place is, so a star and
// the Moon's tracks stand in one frame. Radians in and out; ra in [0, 2 pi).
void PlaceOfDate(const Run::TRun& run, long double jd, long double raJ2000, long double decJ2000,
                 long double& ra, long double& dec);

// The places at jd of the stars up to the magnitude limit (inclusive of brighter),
// in the table's order (brightest first).
std::vector<TStarPlace> PlacesOfDate(const Run::TRun& run, long double jd,
                                     const std::vector<TStar>& stars, long double limit);

}  // namespace StarCatalogue
