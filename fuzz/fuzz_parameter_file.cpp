// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzz target: the parameter-file reader on arbitrary bytes.
//
// Always: ParseParameterText returns (no crash, no sanitizer finding); a failure
// comes with a message that names the file; a success gives a latitude in
// -90..90 degrees, a span in 1..120 hours, day 1..31, month 1..12 and a clock time
// 0 <= t < 24, and these values
// can be run: PrepareRun and ComputeTracks (over a short span, to keep the run fast)
// give finite tables.
//
// For files made only of printable characters, blanks, tabs and line ends, the
// result is also compared with a model of the reading rules: blanks, tabs and line
// ends before a value are skipped; the value runs to the next blank, tab or line
// end; the rest of its line is skipped; at the end of the file a value is 0; each
// value converts by TextToReal (latitude, clock time) or TextToInt (day, month,
// year, span); the file is valid when all six convert, latitude, day (1..31), month
// (1..12), clock time (hour 0..23, minutes below 60) and span are in range and the
// date exists, which the model asks of the calendar routines: the noon of a date
// that exists leads back to the same date. After the six values the model reads
// the keyed lines: a line whose first value is "Laenge:", "L\u00e4nge:" (UTF-8 or
// Latin-1) or "longitude:", or "Zeitzone:" or "zone:", or "Projektor:" or
// "projector:" (any case of the ASCII letters) needs a value on the same line, a
// longitude by TextToReal within -180..180, a zone that Zeitzone::ParseZone takes,
// or ja, yes, nein or no (any case); the last line of a key
// counts, other lines are ignored. (Other control characters are left to the
// reader's own choice.) The reader may in addition refuse start instants outside
// the years -4000..6000.
//
// MP_FUZZ_PARSE_ONLY=1 in the environment leaves out the track computation, so that
// a long run explores the reader alone.
#include "fuzz_support.h"

#include "astrrout.h"
#include "kerngraf.h"
#include "parameterfile.h"
#include "run.h"
#include "tracks.h"
#include "zeitzone.h"

#include <cmath>
#include <stdexcept>

namespace {

const QString kFileName = QStringLiteral("fuzzed-parameters.txt");

bool PlainFile(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    if (b < 0x20 && b != '\t' && b != '\r' && b != '\n') return false;
    if (b == 0x7F) return false;
  }
  return true;
}

bool LineEnd(uint8_t b) { return b == '\r' || b == '\n'; }

// The six value texts by the reading rules ("" for a value past the end of the file);
// end is where the reading stands after them.
void ModelTokens(const uint8_t* data, size_t size, QString tokens[6], bool present[6],
                 size_t& end) {
  // A UTF-8 byte order mark at the start is no part of the first value.
  size_t i = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
  for (int k = 0; k < 6; ++k) {
    while (i < size && (data[i] == ' ' || data[i] == '\t' || LineEnd(data[i]))) ++i;
    present[k] = i < size;
    const size_t start = i;
    while (i < size && data[i] != ' ' && data[i] != '\t' && !LineEnd(data[i])) ++i;
    tokens[k] = QString::fromLatin1(reinterpret_cast<const char*>(data + start),
                                    static_cast<qsizetype>(i - start));
    // The rest of the line: up to and including its end (CR LF, LF or CR).
    while (i < size && !LineEnd(data[i])) ++i;
    if (i < size && data[i] == '\r') ++i;
    if (i < size && data[i] == '\n') ++i;
  }
  end = i;
}

// The keyed lines from position i on, into site; false when a keyed line is bad.
bool ModelKeys(const uint8_t* data, size_t size, size_t i, Parameter::TSite& site) {
  const auto blank = [](uint8_t b) { return b == ' ' || b == '\t'; };
  while (i < size) {
    const size_t lineEnd = [&] {
      size_t e = i;
      while (e < size && !LineEnd(data[e])) ++e;
      return e;
    }();
    size_t k = i;
    while (k < lineEnd && blank(data[k])) ++k;
    const size_t keyStart = k;
    while (k < lineEnd && !blank(data[k])) ++k;
    const QByteArray key = QByteArray(reinterpret_cast<const char*>(data + keyStart),
                                      static_cast<qsizetype>(k - keyStart))
                               .toLower();
    const bool longitude =
        key == "laenge:" || key == "l\xc3\xa4nge:" || key == "l\xe4nge:" || key == "longitude:";
    const bool zone = key == "zeitzone:" || key == "zone:";
    const bool projector = key == "projektor:" || key == "projector:";
    if (longitude || zone || projector) {
      while (k < lineEnd && blank(data[k])) ++k;
      const size_t valueStart = k;
      while (k < lineEnd && !blank(data[k])) ++k;
      if (k == valueStart) return false;
      const QString value = QString::fromLatin1(reinterpret_cast<const char*>(data + valueStart),
                                                static_cast<qsizetype>(k - valueStart));
      if (projector) {
        const QString answer = value.toLower();
        if (answer == QStringLiteral("ja") || answer == QStringLiteral("yes"))
          site.Projector = true;
        else if (answer == QStringLiteral("nein") || answer == QStringLiteral("no"))
          site.Projector = false;
        else
          return false;
      } else if (longitude) {
        long double degrees = 0.0L;
        int32_t pos = 0;
        KernGraf::TextToReal(value, degrees, pos);
        if (pos != 0 || !std::isfinite(degrees) || !(std::fabs(degrees) <= 180.0L)) return false;
        site.HasLongitude = true;
        site.Longitude = degrees;
      } else {
        QString error;
        if (!Zeitzone::ParseZone(value, site.Zone, error)) return false;
        site.HasZone = true;
      }
    }
    i = lineEnd;
    if (i < size && data[i] == '\r') ++i;
    if (i < size && data[i] == '\n') ++i;
  }
  return true;
}

// A date exists when the Julian date of its noon leads back to it. Far outside the
// program's years (where the calendar's day numbers leave 32 bits) the model
// takes every date as existing; the reader may refuse those instants anyway.
bool DateExists(const AstrRout::TCalDate& date) {
  if (date.Year < -1000000 || date.Year > 1000000) return true;
  AstrRout::TCalDate back{};
  long double t = 0.0L;
  AstrRout::CalendarDate(back, t, AstrRout::JulianDate(date, 13.0L));
  return back.Day == date.Day && back.Month == date.Month && back.Year == date.Year;
}

// Expected outcome by the model; true when the file is valid.
bool ModelParse(const uint8_t* data, size_t size, Parameter::TRunValues& v) {
  QString tokens[6];
  bool present[6];
  size_t end = 0;
  ModelTokens(data, size, tokens, present, end);
  int32_t pos = 0;
  long double real = 0.0L;
  int32_t integer = 0;
  auto realAt = [&](int k, long double& out) {
    if (!present[k]) {
      out = 0.0L;
      return true;
    }
    KernGraf::TextToReal(tokens[k], real, pos);
    out = real;
    return pos == 0;
  };
  auto intAt = [&](int k, int32_t& out) {
    if (!present[k]) {
      out = 0;
      return true;
    }
    KernGraf::TextToInt(tokens[k], integer, pos);
    out = integer;
    return pos == 0;
  };
  if (!realAt(0, v.Latitude) || !intAt(1, v.Date.Day) || !intAt(2, v.Date.Month) ||
      !intAt(3, v.Date.Year) || !realAt(4, v.ClockTime) || !intAt(5, v.Hours))
    return false;
  if (!(v.Latitude >= -90.0L && v.Latitude <= 90.0L && v.Hours >= Parameter::MinHours &&
        v.Hours <= Parameter::MaxHours))
    return false;
  if (v.Date.Day < 1 || v.Date.Day > 31 || v.Date.Month < 1 || v.Date.Month > 12) return false;
  const long double hour = std::trunc(v.ClockTime);
  if (!(v.ClockTime >= 0.0L && hour <= 23.0L && (v.ClockTime - hour) * 100.0L < 60.0L - 1e-9L))
    return false;
  return DateExists(v.Date) && ModelKeys(data, size, end, v.Site);
}

// True when the start instant lies in the years -4000..6000, which the program
// must take.
bool WithinProgramYears(const Parameter::TRunValues& v) {
  const long double jd = AstrRout::JulianDate(v.Date, v.ClockTime);
  const long double first = AstrRout::JulianDate({1, 1, -4000}, 0.0L);
  const long double last = AstrRout::JulianDate({31, 12, 6000}, 24.0L);
  return std::isfinite(jd) && jd >= first && jd <= last;
}

// Runs the values through the preparation and a short track computation.
void RunValues(const Parameter::TRunValues& values) {
  Parameter::TRunValues shortRun = values;
  shortRun.Hours = 2;
  const Run::TRun run = Run::PrepareRun(Run::InputOf(shortRun, Parameter::TSite()));
  Tracks::TTracks tracks;
  try {
    tracks = Tracks::ComputeTracks(run);
  } catch (const KernGraf::TPlatformError& e) {
    // Refusing a run is allowed, with a message.
    FUZZ_CHECK(e.what()[0] != '\0', "ComputeTracks refused without a message");
    return;
  }
  for (int j = 0; j <= tracks.Last; ++j)
    for (int p = 0; p < 2; ++p)
      FUZZ_CHECK(std::isfinite(tracks.TrackRa[p][j]) && std::isfinite(tracks.TrackDec[p][j]) &&
                     std::isfinite(tracks.MoonAltitude[j]) && std::isfinite(tracks.SunAltitude[j]),
                 "non-finite track sample %d for latitude %Lg, date %d.%d.%d, time %Lg", j,
                 values.Latitude, values.Date.Day, values.Date.Month, values.Date.Year,
                 values.ClockTime);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Parameter::TRunValues values;
  QString error;
  const bool ok = Parameter::ParseParameterText(contents, kFileName, values, error);

  if (ok) {
    FUZZ_CHECK(
        std::isfinite(values.Latitude) && values.Latitude >= -90.0L && values.Latitude <= 90.0L,
        "accepted latitude %Lg", values.Latitude);
    FUZZ_CHECK(values.Hours >= Parameter::MinHours && values.Hours <= Parameter::MaxHours,
               "accepted span %d", values.Hours);
    FUZZ_CHECK(values.ClockTime >= 0.0L && values.ClockTime < 24.0L, "accepted clock time %Lg",
               values.ClockTime);
    FUZZ_CHECK(values.Date.Day >= 1 && values.Date.Day <= 31 && values.Date.Month >= 1 &&
                   values.Date.Month <= 12,
               "accepted date %d.%d.%d", values.Date.Day, values.Date.Month, values.Date.Year);
    FUZZ_CHECK(std::isfinite(values.Site.Longitude) && std::fabs(values.Site.Longitude) <= 180.0L,
               "accepted longitude %Lg", values.Site.Longitude);
    const Zeitzone::TZone& zone = values.Site.Zone;
    FUZZ_CHECK(
        zone.Default || !zone.Id.isEmpty() ||
            (zone.Fixed >= -Zeitzone::MaxFixedOffset && zone.Fixed <= Zeitzone::MaxFixedOffset),
        "accepted zone %s", zone.Name.toUtf8().constData());
  } else {
    FUZZ_CHECK(error.contains(kFileName), "error message without the file name: %s",
               error.toUtf8().constData());
  }

  if (PlainFile(data, size)) {
    Parameter::TRunValues expected;
    const bool expectOk = ModelParse(data, size, expected);
    // The reader may refuse more than the model: instants outside the years the
    // program is made for, which the calendar cannot hold at their extremes.
    const bool refusedInstant = !ok && expectOk && !WithinProgramYears(expected);
    FUZZ_CHECK(ok == expectOk || refusedInstant, "reader says %s, model says %s (message: %s)",
               ok ? "valid" : "invalid", expectOk ? "valid" : "invalid",
               error.toUtf8().constData());
    if (ok)
      FUZZ_CHECK(values.Latitude == expected.Latitude && values.Date.Day == expected.Date.Day &&
                     values.Date.Month == expected.Date.Month &&
                     values.Date.Year == expected.Date.Year &&
                     values.ClockTime == expected.ClockTime && values.Hours == expected.Hours,
                 "values differ from the model: %Lg %d %d %d %Lg %d against %Lg %d %d %d %Lg %d",
                 values.Latitude, values.Date.Day, values.Date.Month, values.Date.Year,
                 values.ClockTime, values.Hours, expected.Latitude, expected.Date.Day,
                 expected.Date.Month, expected.Date.Year, expected.ClockTime, expected.Hours);
    if (ok)
      FUZZ_CHECK(values.Site.HasLongitude == expected.Site.HasLongitude &&
                     values.Site.Longitude == expected.Site.Longitude &&
                     values.Site.HasZone == expected.Site.HasZone &&
                     values.Site.Zone.Default == expected.Site.Zone.Default &&
                     values.Site.Zone.Name == expected.Site.Zone.Name &&
                     values.Site.Projector == expected.Site.Projector,
                 "site differs from the model: %Lg %s %d against %Lg %s %d", values.Site.Longitude,
                 values.Site.Zone.Name.toUtf8().constData(), int(values.Site.Projector),
                 expected.Site.Longitude, expected.Site.Zone.Name.toUtf8().constData(),
                 int(expected.Site.Projector));
  }

  static const bool parseOnly = qEnvironmentVariableIntValue("MP_FUZZ_PARSE_ONLY") != 0;
  if (ok && !parseOnly) RunValues(values);
  return 0;
}
