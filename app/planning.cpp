// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Planning: the parameter file's planning lines (see planning.h).
#include "planning.h"

#include "kerngraf.h"
#include "parameterfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cmath>
#include <cstdio>

namespace Planning {

namespace {

constexpr qint64 MaxFileBytes = 1 << 20;  // as the parameter reader
// Counted in lines that hold something, so blank lines between the values do not shift where the
// keyed lines begin.
constexpr int ValueLines = 6;             // the run's six values come first

// None marks a line that is not for planning; ParsePlan passes over it without an error.
enum class TKey { None, SiteB, Exposure, Field, FocalLength, Sensor, Stars };

// The key of a line's words (lower case) and how many words it takes.
TKey KeyOf(const QList<QByteArray>& words, int& keyWords) {
  // The colon belongs to the word compared, so "field :" with a blank is not a key. "Ort B:" is
  // the one key of two words, and value() answers an empty word where the line is too short.
  keyWords = 1;
  const QByteArray first = words.value(0).toLower();
  if ((first == "ort" || first == "site") && words.value(1).toLower() == "b:") {
    keyWords = 2;
    return TKey::SiteB;
  }
  if (first == "aufnahme:" || first == "exposure:") return TKey::Exposure;
  if (first == "bildfeld:" || first == "field:") return TKey::Field;
  if (first == "brennweite:" || first == "focal:") return TKey::FocalLength;
  if (first == "sensor:") return TKey::Sensor;
  if (first == "sterne:" || first == "stars:") return TKey::Stars;
  return TKey::None;
}

// Stars falls to the default case. None would too, but ParsePlan has left such lines before it
// asks for a name.
QString KeyName(TKey key) {
  switch (key) {
    case TKey::SiteB:
      return QCoreApplication::translate("Planning", "Ort B");
    case TKey::Exposure:
      return QCoreApplication::translate("Planning", "Aufnahme");
    case TKey::Field:
      return QCoreApplication::translate("Planning", "Bildfeld");
    case TKey::FocalLength:
      return QCoreApplication::translate("Planning", "Brennweite");
    case TKey::Sensor:
      return QCoreApplication::translate("Planning", "Sensor");
    default:
      return QCoreApplication::translate("Planning", "Sterne");
  }
}

QString Where(const QString& fileName, int line, TKey key) {
  return QCoreApplication::translate("Planning", "Parameterdatei \"%1\", Zeile %2 (%3): ")
      .arg(QDir::toNativeSeparators(fileName))
      .arg(line)
      .arg(KeyName(key));
}

// The word counts as a number when the conversion reports no error position and the result is
// finite.
bool Number(const QByteArray& word, long double& value) {
  int32_t errorPos = 0;
  KernGraf::TextToReal(QString::fromLatin1(word), value, errorPos);
  return errorPos == 0 && std::isfinite(value);
}

// "WxH" (x, X or the multiplication sign) with two positive numbers.
bool Pair(const QByteArray& word, long double& a, long double& b) {
  QByteArray text = word;
  // The multiplication sign is two bytes in UTF-8; turned into x first, it is found by the same
  // one-byte search. For "4.5x3" cross is 3, which leaves "4.5" and "3"; cross 0 would mean an
  // empty first number.
  text.replace("\xc3\x97", "x");
  const qsizetype cross = text.toLower().indexOf('x');
  return cross > 0 && Number(text.left(cross), a) && Number(text.mid(cross + 1), b) && a > 0.0L &&
         b > 0.0L;
}

// "2026-03-14" and "21:30" (or "21.30") into a date and an h.min clock time.
bool Instant(const QByteArray& day, const QByteArray& time, AstrRout::TCalDate& date,
             long double& clock) {
  const QList<QByteArray> ymd = day.split('-');
  QByteArray hm = time;
  // With the colon made a point, "21:30" reads as the number 21.30, the h.min form in which the
  // clock time is kept.
  hm.replace(':', '.');
  bool ok[3] = {};
  // Tested before the pieces are indexed. A year with a minus sign splits into four pieces and is
  // refused here too.
  if (ymd.size() != 3) return false;
  date.Year = ymd[0].toInt(&ok[0]);
  date.Month = ymd[1].toInt(&ok[1]);
  date.Day = ymd[2].toInt(&ok[2]);
  if (!ok[0] || !ok[1] || !ok[2] || !Number(hm, clock)) return false;
  // date and clock are already filled when these tests run, so they mean something only when the
  // answer is true. MissingDateReason is reached with month and day already in their ranges; any
  // reason it gives refuses the date.
  return Parameter::MonthAllowed(date.Month) && Parameter::DayAllowed(date.Day) &&
         Parameter::MissingDateReason(date).isEmpty() && Parameter::ClockTimeAllowed(clock);
}

// One keyed line's values (words after the key) into the plan; the reason in
// error when they are wrong.
bool TakeSiteB(const QList<QByteArray>& v, TPlan& plan, QString& error) {
  // The coordinates go into locals first, so a refused pair does not touch the plan.
  long double lat = 0.0L, lon = 0.0L;
  if (v.size() < 2 || !Number(v[0], lat) || !Parameter::LatitudeAllowed(lat) ||
      !Parameter::ParseLongitude(QString::fromLatin1(v[1]), lon)) {
    error = QCoreApplication::translate(
        "Planning", "erwartet werden Breite (-90 bis 90) und Länge (-180 bis 180) in Grad.");
    return false;
  }
  plan.SiteB.Given = true;
  plan.SiteB.Latitude = lat;
  plan.SiteB.Longitude = lon;
  plan.SiteB.HasZone = v.size() >= 3;
  // Reset to the default zone, since a later line of this key replaces the earlier one and may
  // name no zone. ParseZone writes its own sentence into error when the third word is no zone.
  plan.SiteB.Zone = Zeitzone::TZone();
  return v.size() < 3 || Zeitzone::ParseZone(QString::fromUtf8(v[2]), plan.SiteB.Zone, error);
}

bool TakeLine(TKey key, const QList<QByteArray>& v, TPlan& plan, QString& error) {
  // The opening of the error sentence: the words as they were given, in quotes, or that the value
  // is missing.
  const QString wrong = v.isEmpty() ? QCoreApplication::translate("Planning", "der Wert fehlt.")
                                    : u'"' + QString::fromLatin1(v.join(' ')) + u'"';
  switch (key) {
    case TKey::SiteB:
      return TakeSiteB(v, plan, error);
    case TKey::Exposure:
      // error is filled in here and in the cases below even when the value is good. ParsePlan
      // looks at it only after a false answer.
      plan.HasExposure =
          v.size() >= 2 && Instant(v[0], v[1], plan.ExposureDate, plan.ExposureClock);
      error = wrong + QCoreApplication::translate("Planning",
                                                  " ist kein Zeitpunkt der Form 2026-03-14 21:30.");
      return plan.HasExposure;
    case TKey::Field:
      // Pair has already refused zero and negative sides, so the upper limits are what is left to
      // test.
      plan.HasField = !v.isEmpty() && Pair(v[0], plan.FieldWidth, plan.FieldHeight) &&
                      plan.FieldWidth <= 90.0L && plan.FieldHeight <= 90.0L;
      error = wrong + QCoreApplication::translate(
                          "Planning", " ist kein Bildfeld der Form 4.5x3 (Grad, bis 90).");
      return plan.HasField;
    case TKey::FocalLength:
      // The lower limit of 1 mm also keeps FieldOfView from dividing by zero.
      plan.HasFocalLength = !v.isEmpty() && Number(v[0], plan.FocalLength) &&
                            plan.FocalLength >= 1.0L && plan.FocalLength <= 100000.0L;
      error = wrong +
              QCoreApplication::translate("Planning", " ist keine Brennweite von 1 bis 100000 mm.");
      return plan.HasFocalLength;
    case TKey::Sensor:
      plan.HasSensor = !v.isEmpty() && Pair(v[0], plan.SensorWidth, plan.SensorHeight) &&
                       plan.SensorWidth <= 1000.0L && plan.SensorHeight <= 1000.0L;
      error = wrong + QCoreApplication::translate(
                          "Planning", " ist keine Sensorgröße der Form 23.5x15.6 (mm).");
      return plan.HasSensor;
    default:
      break;
  }
  const QByteArray answer = v.value(0).toLower();
  if (answer == "ja" || answer == "yes")
    plan.Stars = TStarsWish::Yes;
  else if (answer == "nein" || answer == "no")
    plan.Stars = TStarsWish::No;
  else {
    error =
        wrong + QCoreApplication::translate("Planning", " ist weder ja noch nein (yes oder no).");
    return false;
  }
  return true;
}

}  // namespace

QString LocalTimeText(const Zeitzone::TZone& zone, long double jd) {
  const long double minute = 1.0L / 1440.0L;
  // Rounding to whole minutes comes before the offset is looked up and the date taken apart, so
  // 23:59:40 moves to the next day as a whole and cannot show as minute 60.
  const long double rounded = std::nearbyint(jd / minute) * minute;
  // The calendar routines give MEZ (UT + 1 h): move by the zone's own offset.
  const long double shifted =
      rounded + (Zeitzone::OffsetAt(zone, rounded) - Zeitzone::MezOffset) / Zeitzone::SecondsPerDay;
  AstrRout::TCalDate date;
  long double hmin = 0.0L;
  // A quarter of a minute is added because the digits are cut off below, not rounded: a time just
  // short of 21:30 through rounding errors would otherwise print as 21:29.
  AstrRout::CalendarDate(date, hmin, shifted + minute / 4.0L);
  const int hours = static_cast<int>(std::trunc(hmin));
  // h.min carries the minutes as hundredths: 21.30 less 21 is 0.30, times 100 is 30. The small
  // addend catches 29.9999999.
  const int minutes = static_cast<int>(std::trunc((hmin - hours) * 100.0L + 1e-6L));
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", static_cast<int>(date.Year),
                static_cast<int>(date.Month), static_cast<int>(date.Day), hours, minutes);
  return QString::fromLatin1(text);
}

bool AsksForPlanning(const TPlan& plan) {
  // A "no" to the stars does not make a planning run. A focal length or a sensor alone does,
  // though FieldOfView needs both.
  return plan.SiteB.Given || plan.HasExposure || plan.HasField || plan.HasFocalLength ||
         plan.HasSensor || plan.Stars == TStarsWish::Yes;
}

bool FieldOfView(const TPlan& plan, long double& width, long double& height) {
  // A field given outright wins over focal length and sensor.
  if (plan.HasField) {
    width = plan.FieldWidth;
    height = plan.FieldHeight;
    return true;
  }
  if (!plan.HasFocalLength || !plan.HasSensor) return false;
  // A side of 23.5 mm at 300 mm gives 4.49 degrees, one of 15.6 mm gives 2.98.
  const auto side = [&plan](long double mm) {
    return 2.0L * std::atan(mm / (2.0L * plan.FocalLength)) * 180.0L / 3.14159265358979323846L;
  };
  width = side(plan.SensorWidth);
  height = side(plan.SensorHeight);
  return true;
}

bool ParsePlan(const QByteArray& contents, const QString& fileName, TPlan& plan, QString& error) {
  QByteArray text = contents.startsWith("\xef\xbb\xbf") ? contents.mid(3) : contents;
  // The pair is replaced before the single return; the other way round each Windows line end would
  // count as two lines and the line numbers in errors would be wrong.
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  const QList<QByteArray> lines = text.split('\n');
  // Filled apart from plan, so a wrong line leaves the caller's plan as it was.
  TPlan read;
  int values = 0;
  for (int i = 0; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    line.replace('\t', ' ');
    const QList<QByteArray> words = line.simplified().split(' ');
    if (line.simplified().isEmpty()) continue;
    if (values < ValueLines) {
      // The first six lines with content are skipped unread, even if one looks like a keyed line.
      ++values;
      continue;
    }
    int keyWords = 0;
    const TKey key = KeyOf(words, keyWords);
    if (key == TKey::None) continue;
    QString reason;
    if (!TakeLine(key, words.mid(keyWords), read, reason)) {
      // i counts from 0 and includes blank lines, so i + 1 is the line an editor shows.
      error = Where(fileName, i + 1, key) + reason;
      return false;
    }
  }
  plan = read;
  error.clear();
  return true;
}

bool ReadPlan(const QString& fileName, TPlan& plan, QString& error) {
  QFile file(fileName);
  // isFile turns away directories before the file is opened.
  if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
    error =
        QCoreApplication::translate("Planning", "Parameterdatei \"%1\" kann nicht gelesen werden.")
            .arg(QDir::toNativeSeparators(fileName));
    return false;
  }
  // Reading stops at 1,048,576 bytes; lines beyond that are not seen.
  return ParsePlan(file.read(MaxFileBytes), fileName, plan, error);
}

}  // namespace Planning
