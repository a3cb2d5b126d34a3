// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Zeitzone: the clock zone of the times a user types and reads (see zeitzone.h).
#include "zeitzone.h"

#include <QChar>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLatin1Char>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtGlobal>

#include <cmath>

namespace Zeitzone {

namespace {

// The instant of a Julian date (UT) on the system's clock, milliseconds rounded
// down: offsets change on whole seconds, so the millisecond holds the side of a
// change exactly.
// Instants more than 1e11 days (270 million years) away are taken at that distance:
// the database gives the same offset there, and the milliseconds stay within 64 bits.
QDateTime InstantOf(long double jdUT) {
  constexpr long double FarDays = 1e11L;
  long double days = jdUT - UnixEpochJD;
  if (!(days > -FarDays)) days = -FarDays;  // also NaN
  if (days > FarDays) days = FarDays;
  const long double ms = std::floor(days * MsPerDay);
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms), QTimeZone::utc());
}

QTimeZone DatabaseZone(const TZone& zone) {
  return zone.Id.isEmpty() ? QTimeZone(zone.Fixed) : QTimeZone(zone.Id);
}

// "UTC", "UTC+01", "UTC-03:30": the name a fixed offset is shown by.
QString FixedName(int32_t offset) {
  if (offset == 0) return QStringLiteral("UTC");
  const int32_t magnitude = offset < 0 ? -offset : offset;
  QString name = QStringLiteral("UTC") + (offset < 0 ? u'-' : u'+') +
                 QStringLiteral("%1").arg(magnitude / 3600, 2, 10, QLatin1Char('0'));
  if (magnitude % 3600 != 0)
    name += QStringLiteral(":%1").arg(magnitude % 3600 / 60, 2, 10, QLatin1Char('0'));
  return name;
}

// A name of the time zone database: one Qt lists, or a file of the database (Qt
// leaves out aliases such as "Etc/GMT+5" and "EST5EDT"). Qt would otherwise read
// any other word as a rule text of the TZ variable ("Nowhere": UT, no summer time).
bool InDatabase(const QByteArray& id) {
  if (QTimeZone::isTimeZoneIdAvailable(id)) return true;
  QString directory = qEnvironmentVariable("TZDIR");
  if (directory.isEmpty()) directory = QStringLiteral("/usr/share/zoneinfo");
  return QFileInfo(directory + u'/' + QString::fromLatin1(id)).isFile() && QTimeZone(id).isValid();
}

}  // namespace

bool ParseZone(const QString& text, TZone& zone, QString& error) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(QStringLiteral("MEZ"), Qt::CaseInsensitive) == 0) {
    zone = TZone();
    error.clear();
    return true;
  }
  // A fixed offset: UTC, then sign, one or two digits of hours, optionally minutes
  // with or without a colon.
  static const QRegularExpression fixedForm(
      QStringLiteral("^UTC(?:([+-])([0-9]{1,2})(?::?([0-9]{2}))?)?$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch fixed = fixedForm.match(trimmed);
  if (fixed.hasMatch()) {
    const int32_t hours = fixed.captured(2).isEmpty() ? 0 : fixed.captured(2).toInt();
    const int32_t minutes = fixed.captured(3).isEmpty() ? 0 : fixed.captured(3).toInt();
    const int32_t magnitude = hours * 3600 + minutes * 60;
    if (minutes >= 60 || magnitude > MaxFixedOffset) {
      error = QCoreApplication::translate(
                  "Zeitzone",
                  "Die Zeitzone \"%1\" liegt mehr als 14 Stunden von UT entfernt "
                  "oder hat mehr als 59 Minuten.")
                  .arg(trimmed);
      return false;
    }
    TZone read;
    read.Default = false;
    read.Fixed = fixed.captured(1) == u'-' ? -magnitude : magnitude;
    read.Name = FixedName(read.Fixed);
    zone = read;
    error.clear();
    return true;
  }
  // A database name: letters, digits and "_+-" in parts joined by "/", as the
  // database spells them; nothing that could name a file outside it.
  static const QRegularExpression nameForm(
      QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(?:/[A-Za-z0-9_+-]+)*$"));
  const QByteArray id = trimmed.toLatin1();
  if (trimmed.size() <= 64 && nameForm.match(trimmed).hasMatch() && InDatabase(id)) {
    TZone read;
    read.Default = false;
    read.Id = id;
    read.Fixed = 0;
    read.Name = trimmed;
    zone = read;
    error.clear();
    return true;
  }
  error = QCoreApplication::translate(
              "Zeitzone",
              "Die Zeitzone \"%1\" ist unbekannt; erwartet wird ein Name wie "
              "Europe/Berlin oder America/New_York oder ein fester Abstand von UT "
              "wie UTC+1 oder UTC-03:30.")
              .arg(trimmed.left(64));
  return false;
}

int32_t OffsetAt(const TZone& zone, long double jdUT) {
  if (zone.Id.isEmpty()) return zone.Fixed;
  return DatabaseZone(zone).offsetFromUtc(InstantOf(jdUT));
}

int32_t OffsetForCivil(const TZone& zone, long double localJD) {
  if (zone.Id.isEmpty()) return zone.Fixed;
  const QTimeZone database = DatabaseZone(zone);
  const auto offsetAt = [&database](long double jdUT) {
    return static_cast<int32_t>(database.offsetFromUtc(InstantOf(jdUT)));
  };
  const auto fits = [&](int32_t offset) {
    return offsetAt(localJD - offset / SecondsPerDay) == offset;
  };
  // The offsets a day before and a day after: the instant lies between, since no
  // offset reaches a day.
  const int32_t before = offsetAt(localJD - 1.0L);
  const int32_t after = offsetAt(localJD + 1.0L);
  if (fits(before)) return before;
  if (fits(after)) return after;
  // Two changes within those two days: follow the offset once more.
  const int32_t again = offsetAt(localJD - before / SecondsPerDay);
  if (fits(again)) return again;
  return before;
}

QString Abbreviation(const TZone& zone, long double jdUT) {
  if (zone.Default) return QStringLiteral("Mez");
  if (zone.Id.isEmpty()) return zone.Name;
  const QString abbreviation = DatabaseZone(zone).abbreviation(InstantOf(jdUT));
  return abbreviation.isEmpty() ? zone.Name : abbreviation;
}

TClockReading ReadClock(const TZone& zone, long double jdUT) {
  constexpr long double MinutesPerDay = 1440.0L;
  TClockReading reading;
  // The instant to the nearest minute of UT (a Julian date counts from noon, so
  // jd + 0.5 counts from midnight), asked of the zone half a second into that
  // minute: the division leaves the minute a hair to either side of its true
  // instant, and offsets change on whole seconds.
  constexpr long double HalfSecond = 0.5L / SecondsPerDay;
  const long double rounded =
      std::floor((jdUT + 0.5L) * MinutesPerDay + 0.5L) / MinutesPerDay - 0.5L + HalfSecond;
  reading.Offset = OffsetAt(zone, rounded);
  reading.Abbreviation = Abbreviation(zone, rounded);
  // Minutes of the zone's clock since the midnight that begins Julian day 0 of the
  // civil reading, to the nearest (an offset of whole minutes keeps the minute of
  // UT; local mean time rounds its own).
  const long double minutes =
      std::floor((jdUT + reading.Offset / SecondsPerDay + 0.5L) * MinutesPerDay + 0.5L);
  const long double dayNumber = std::floor(minutes / MinutesPerDay);
  const auto minuteOfDay = static_cast<int32_t>(minutes - dayNumber * MinutesPerDay);
  reading.Hour = minuteOfDay / 60;
  reading.Minute = minuteOfDay % 60;
  // The calendar date of that day: its noon is the Julian date dayNumber.
  long double noon = 0.0L;
  AstrRout::CalendarDate(reading.Date, noon, dayNumber);
  return reading;
}

QString ClockText(const TClockReading& reading) {
  return QStringLiteral("%1:%2")
      .arg(reading.Hour, 2, 10, QLatin1Char('0'))
      .arg(reading.Minute, 2, 10, QLatin1Char('0'));
}

}  // namespace Zeitzone
