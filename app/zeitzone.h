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

}  // namespace Zeitzone
