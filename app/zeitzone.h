// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Zeitzone: the clock zone of the times a user types and reads. The default is
// Central European Time (MEZ), a fixed UT + 1 h all year; otherwise a zone of the
// system's time zone database (an IANA name such as "America/New_York", with its
// summer time) or a fixed offset from UT ("UTC+1", "UTC-03:30").
//
// Instants are Julian dates on the UT scale (days). Offsets are whole seconds east
// of Greenwich (UT + offset = civil time). Before a zone's recorded history the
// database gives its earliest offset, the local mean time of the place (Berlin
// +0:53:28 before 1893); after its last rule the current rules go on.
#pragma once

#include "astrrout.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Zeitzone {

// Offset of MEZ, the clock of the calendar routines: UT + 1 h.
inline constexpr int32_t MezOffset = 3600;

// Julian date of 1970 January 1, 0 h UT, the origin of the system's clock; the
// lengths of a day in seconds and milliseconds.
inline constexpr long double UnixEpochJD = 2440587.5L;
inline constexpr long double SecondsPerDay = 86400.0L;
inline constexpr long double MsPerDay = 86400000.0L;

// Largest offset from UT accepted for a fixed zone: 14 h (the largest in use).
inline constexpr int32_t MaxFixedOffset = 14 * 3600;

struct TZone {
  bool Default = true;                   // MEZ, the fixed UT + 1 h
  QByteArray Id;                         // database name; empty for MEZ and a fixed offset
  int32_t Fixed = MezOffset;             // offset of a fixed zone, seconds east of UT
  QString Name = QStringLiteral("MEZ");  // as titles show it: "Australia/Sydney", "UTC-03:30"
};

// Reads a zone from its text: "MEZ" (the default), a database name, or "UTC"
// followed by a sign, hours and optionally minutes ("UTC+1", "UTC+05:45",
// "UTC-0330"), at most 14 h. On failure returns false and sets error to one sentence
// (German, or its translation) saying what is accepted.
bool ParseZone(const QString& text, TZone& zone, QString& error);

// Offset of the zone from UT at the instant jdUT, seconds east.
int32_t OffsetAt(const TZone& zone, long double jdUT);

// Offset of the zone for a civil reading: localJD is the Julian date the civil date
// and time would have if they were UT. Returns o with UT = localJD - o / 86400 and
// the zone's offset at that UT equal to o. A reading that occurs twice (the hour
// repeated when summer time ends) is taken the first time, in summer time; one that
// does not occur (the hour skipped when it begins) is read with the offset before
// the change, so 2.30 becomes 3.30 summer time.
int32_t OffsetForCivil(const TZone& zone, long double localJD);

// Short name of the zone at the instant, as the clock prompt names it ("EDT",
// "AEDT", "IST", "LMT", "UTC-03:30"); "Mez" for the default.
QString Abbreviation(const TZone& zone, long double jdUT);

// The clock of the zone at an instant, to the minute, as every clock time the
// program prints reads it (the readout, the worksheet's rows, the parallax
// diagram's labels, the zone named in the titles).
struct TClockReading {
  AstrRout::TCalDate Date;     // civil date of the program's calendar (Julian before 1582)
  int32_t Hour = 0;            // 0..23
  int32_t Minute = 0;          // 0..59
  int32_t Offset = MezOffset;  // the zone's offset, seconds east of UT
  QString Abbreviation;        // as Abbreviation gives it ("CEST", "Mez" for the default)
};

// The reading of the zone's clock at the instant jdUT (a Julian date, UT): the
// instant is rounded to the nearest minute first (half a minute up; a sample
// stored as a double lies a fraction of a second to either side of its minute),
// and the zone's offset and abbreviation are those of that rounded instant, so a
// sample at a change of summer time reads the new clock (30.3.2025, 1.00 UT is
// "03:00 CEST" in Europe/Berlin, never the 02:00 that did not exist). The civil
// time is rounded to the nearest minute as well (local mean time has offsets of
// odd seconds).
TClockReading ReadClock(const TZone& zone, long double jdUT);

// "18:07": the hour and minute of a reading, two digits each.
QString ClockText(const TClockReading& reading);

}  // namespace Zeitzone
