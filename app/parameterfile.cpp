// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Parameter: the reader of parameter files (six values, one per line, each
// followed by an optional comment). A pure parser over the file's bytes: no
// widgets, no program state; the setup routine (parameter.cpp) applies what it
// reads.
#include "parameterfile.h"

#include "kern.h"
#include "textfile.h"

#include <QChar>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QStringList>

#include <cmath>

namespace Parameter {

namespace {

// Largest parameter file read; six numbers with comments need a few hundred bytes,
// so anything larger is not a parameter file (and is never read into memory whole).
constexpr qint64 MaxFileBytes = 1 << 20;

// Longest value quoted in an error message; a longer run (a binary file) is cut.
constexpr qsizetype MaxQuotedValue = 40;

// What the six values of the file are, with their names for the messages.
enum class TKind { Real, Integer };
struct TField {
  TKind Kind;
  const char* Name;
};
constexpr TField Fields[6] = {
    {TKind::Real, QT_TRANSLATE_NOOP("Parameter", "geographische Breite")},
    {TKind::Integer, QT_TRANSLATE_NOOP("Parameter", "Tag")},
    {TKind::Integer, QT_TRANSLATE_NOOP("Parameter", "Monat")},
    {TKind::Integer, QT_TRANSLATE_NOOP("Parameter", "Jahr")},
    {TKind::Real, QT_TRANSLATE_NOOP("Parameter", "Uhrzeit")},
    {TKind::Integer, QT_TRANSLATE_NOOP("Parameter", "Anzahl der Stunden")},
};
constexpr int LatitudeField = 0;
constexpr int DayField = 1;
constexpr int MonthField = 2;
constexpr int YearField = 3;
constexpr int ClockTimeField = 4;
constexpr int HoursField = 5;

// Month names for the sentences about dates that do not exist (UTF-8, translated
// when a sentence is made).
constexpr const char* MonthNames[12] = {
    QT_TRANSLATE_NOOP("Parameter", "Januar"),    QT_TRANSLATE_NOOP("Parameter", "Februar"),
    QT_TRANSLATE_NOOP("Parameter", "März"),      QT_TRANSLATE_NOOP("Parameter", "April"),
    QT_TRANSLATE_NOOP("Parameter", "Mai"),       QT_TRANSLATE_NOOP("Parameter", "Juni"),
    QT_TRANSLATE_NOOP("Parameter", "Juli"),      QT_TRANSLATE_NOOP("Parameter", "August"),
    QT_TRANSLATE_NOOP("Parameter", "September"), QT_TRANSLATE_NOOP("Parameter", "Oktober"),
    QT_TRANSLATE_NOOP("Parameter", "November"),  QT_TRANSLATE_NOOP("Parameter", "Dezember"),
};

// A date as the sentences write it: 29.2.2015 (English: 29 Feb 2015).
QString DateWord(const AstrRout::TCalDate& date) {
  return DateText(date, QString::number(date.Day), QString::number(date.Month),
                  QString::number(date.Year));
}

// A date pattern (see DateText and StartText) with its letters put in: T, M, J,
// Z the texts as they stand, d and y the day and year as numbers, MMM the month's
// English abbreviation, z the clock time text without blanks around it; every
// other character as it is.
QString FillDatePattern(const QString& pattern, const AstrRout::TCalDate& date, const QString& day,
                        const QString& month, const QString& year, const QString& time) {
  QString text;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (pattern.mid(i, 3) == QStringLiteral("MMM")) {
      text += date.Month >= 1 && date.Month <= 12
                  ? QLocale(QLocale::English).monthName(date.Month, QLocale::ShortFormat)
                  : QString::number(date.Month);
      i += 2;
    } else if (c == u'T') {
      text += day;
    } else if (c == u'M') {
      text += month;
    } else if (c == u'J') {
      text += year;
    } else if (c == u'Z') {
      text += time;
    } else if (c == u'd') {
      text += QString::number(date.Day);
    } else if (c == u'y') {
      text += QString::number(date.Year);
    } else if (c == u'z') {
      text += time.trimmed();
    } else {
      text += c;
    }
  }
  return text;
}

bool IsBlankOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A byte that ends a value: blank, tab or any control character.
bool EndsValue(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= 32 || u == 127;
}

// The value as it is quoted in a message: bytes as Latin-1 characters (one
// character per byte, as the conversion counts them), cut when very long.
QString Quoted(const QByteArray& token) {
  QString text = QString::fromLatin1(token.left(MaxQuotedValue));
  if (token.size() > MaxQuotedValue) text += QStringLiteral("...");
  return u'"' + text + u'"';
}

// Where the reading of the contents stands.
struct TReadPosition {
  const QByteArray& Bytes;
  qsizetype Pos = 0;
  int32_t Line = 1;  // 1-based line of Pos
};

bool NextIs(const TReadPosition& at, char c) {
  return at.Pos + 1 < at.Bytes.size() && at.Bytes[at.Pos + 1] == c;
}

// Skips blanks, tabs and line ends; gives the run up to the next blank, tab or
// control character and the line it stands on. At the end of the contents
// answers false (the file holds no further value).
bool NextValue(TReadPosition& at, QByteArray& token, int32_t& line) {
  while (at.Pos < at.Bytes.size() && IsBlankOrLineEnd(at.Bytes[at.Pos])) {
    if (at.Bytes[at.Pos] == '\n' || (at.Bytes[at.Pos] == '\r' && !NextIs(at, '\n'))) ++at.Line;
    ++at.Pos;
  }
  line = at.Line;
  if (at.Pos >= at.Bytes.size()) return false;
  const qsizetype start = at.Pos;
  while (at.Pos < at.Bytes.size() && !EndsValue(at.Bytes[at.Pos])) ++at.Pos;
  token = at.Bytes.mid(start, at.Pos - start);
  return true;
}

// Skips the rest of the line and its end (CR LF, LF or CR).
void SkipLine(TReadPosition& at) {
  while (at.Pos < at.Bytes.size() && at.Bytes[at.Pos] != '\n' && at.Bytes[at.Pos] != '\r') ++at.Pos;
  if (at.Pos < at.Bytes.size()) {
    if (at.Bytes[at.Pos] == '\r' && NextIs(at, '\n')) ++at.Pos;
    ++at.Pos;
    ++at.Line;
  }
}

// The beginnings of the messages: Parameterdatei "name", and with a value
// Parameterdatei "name", Zeile n (what):
QString FileWord(const QString& fileName) {
  return QCoreApplication::translate("Parameter", "Parameterdatei \"") +
         QDir::toNativeSeparators(fileName) + u'"';
}
QString FieldWord(const QString& fileName, int32_t line, int field) {
  return FileWord(fileName) + QCoreApplication::translate("Parameter", ", Zeile ") +
         QString::number(line) + QStringLiteral(" (") +
         QCoreApplication::translate("Parameter", Fields[field].Name) + QStringLiteral("): ");
}

// The keys of the lines after the six values, compared without regard to the case
// of ASCII letters; the umlaut of "L\u00e4nge" in UTF-8 or Latin-1.
enum class TKey { None, Longitude, Zone, Projector };
TKey KeyOf(const QByteArray& token) {
  const QByteArray key = token.toLower();
  if (key == "laenge:" || key == "l\xc3\xa4nge:" || key == "l\xe4nge:" || key == "longitude:")
    return TKey::Longitude;
  if (key == "zeitzone:" || key == "zone:") return TKey::Zone;
  if (key == "projektor:" || key == "projector:") return TKey::Projector;
  return TKey::None;
}

// Skips blanks and tabs within the line; gives the value that follows on the same
// line, if any.
bool ValueOnLine(TReadPosition& at, QByteArray& token) {
  while (at.Pos < at.Bytes.size() && (at.Bytes[at.Pos] == ' ' || at.Bytes[at.Pos] == '\t'))
    ++at.Pos;
  if (at.Pos >= at.Bytes.size() || EndsValue(at.Bytes[at.Pos])) return false;
  const qsizetype start = at.Pos;
  while (at.Pos < at.Bytes.size() && !EndsValue(at.Bytes[at.Pos])) ++at.Pos;
  token = at.Bytes.mid(start, at.Pos - start);
  return true;
}

QString KeyWord(const QString& fileName, int32_t line, TKey key) {
  return FileWord(fileName) + QCoreApplication::translate("Parameter", ", Zeile ") +
         QString::number(line) +
         (key == TKey::Longitude
              ? QCoreApplication::translate("Parameter", " (geographische Länge): ")
          : key == TKey::Zone ? QCoreApplication::translate("Parameter", " (Zeitzone): ")
                              : QCoreApplication::translate("Parameter", " (Projektor): "));
}

// The fault of one keyed line's value for key (empty when it is taken into site).
QString KeyedValueFault(const QByteArray& value, TKey key, TSite& site) {
  const QString text = QString::fromLatin1(value);
  if (key == TKey::Longitude) {
    if (!ParseLongitude(text, site.Longitude))
      return Quoted(value) +
             QCoreApplication::translate("Parameter",
                                         " ist keine Zahl von -180 bis 180 Grad (Ost positiv, "
                                         "Dezimalpunkt verwenden).");
    site.HasLongitude = true;
  } else if (key == TKey::Projector) {
    // Yes or no in either language, any case of the ASCII letters.
    const QByteArray answer = value.toLower();
    if (answer == "ja" || answer == "yes")
      site.Projector = true;
    else if (answer == "nein" || answer == "no")
      site.Projector = false;
    else
      return Quoted(value) +
             QCoreApplication::translate("Parameter", " ist weder ja noch nein (yes oder no).");
  } else {
    QString zoneError;
    if (!Zeitzone::ParseZone(text, site.Zone, zoneError)) return zoneError;
    site.HasZone = true;
  }
  return QString();
}

// Reads the keyed lines from the reading position to the end: the last line of a
// key counts; lines without a key are ignored. Each faulty line adds its sentence
// to errors and is skipped; false when there was one.
bool ReadKeyedLines(TReadPosition& reader, const QString& fileName, TSite& site,
                    QStringList& errors) {
  QByteArray token;
  int32_t line = 0;
  bool read = true;
  while (NextValue(reader, token, line)) {
    const TKey key = KeyOf(token);
    if (key != TKey::None) {
      QByteArray value;
      const QString fault = ValueOnLine(reader, value)
                                ? KeyedValueFault(value, key, site)
                                : QCoreApplication::translate("Parameter", "der Wert fehlt.");
      if (!fault.isEmpty()) {
        errors += KeyWord(fileName, line, key) + fault;
        read = false;
      }
    }
    SkipLine(reader);
  }
  return read;
}

// The six values of a file as read: each value's text, the line it stands on,
// whether the file holds it, whether it converted, and its number (reals for the
// real fields, integers for the others).
struct TSixValues {
  QByteArray Tokens[6];
  int32_t Lines[6] = {};
  bool Present[6] = {};
  bool Converted[6] = {};
  long double Reals[6] = {};
  int32_t Integers[6] = {};
};

// The sentence for a file that ends before its sixth value: how many it holds and
// the first that is missing.
QString EndsEarly(const QString& fileName, int found) {
  const QString missing = QCoreApplication::translate("Parameter", Fields[found].Name);
  return FileWord(fileName) +
         (found == 1 ? QCoreApplication::translate("Parameter",
                                                   " endet nach 1 Wert; es fehlt Wert 2 (%1).")
                           .arg(missing)
                     : QCoreApplication::translate("Parameter",
                                                   " endet nach %1 Werten; es fehlt Wert %2 (%3).")
                           .arg(QString::number(found), QString::number(found + 1), missing));
}

// Reads the six values from the reading position, each followed by the rest of its
// line, and converts each by its kind; the position is left after the sixth. Adds
// to errors each fault in the order of the file (a value that does not convert,
// naming the file, the line and the text; the end of the file before the sixth
// value) and answers false when there was one; the values after a fault are still
// read, so that the ones that converted can be proposed.
bool ReadSixValues(TReadPosition& reader, const QString& fileName, TSixValues& six,
                   QStringList& errors) {
  const qsizetype before = errors.size();
  for (int i = 0; i < 6; ++i) {
    six.Present[i] = NextValue(reader, six.Tokens[i], six.Lines[i]);
    if (!six.Present[i]) {
      errors += EndsEarly(fileName, i);
      return false;
    }
    // Bytes as Latin-1 characters, so that the error position counts bytes.
    const QString text = QString::fromLatin1(six.Tokens[i]);
    int32_t errorPos = 0;
    if (Fields[i].Kind == TKind::Real) {
      Kern::TextToReal(text, six.Reals[i], errorPos);
      if (errorPos == 0 && !std::isfinite(six.Reals[i])) errorPos = 1;
    } else {
      Kern::TextToInt(text, six.Integers[i], errorPos);
    }
    six.Converted[i] = errorPos == 0;
    if (!six.Converted[i])
      errors += FieldWord(fileName, six.Lines[i], i) + Quoted(six.Tokens[i]) +
                (Fields[i].Kind == TKind::Real
                     ? QCoreApplication::translate("Parameter",
                                                   " ist keine Zahl (Dezimalpunkt verwenden).")
                     : QCoreApplication::translate("Parameter", " ist keine ganze Zahl."));
    SkipLine(reader);
  }
  return errors.size() == before;
}

// The run values of the six numbers read (the site as the default).
TRunValues ValuesOf(const TSixValues& six) {
  TRunValues values;
  values.Latitude = six.Reals[LatitudeField];
  values.Date.Day = six.Integers[DayField];
  values.Date.Month = six.Integers[MonthField];
  values.Date.Year = six.Integers[YearField];
  values.ClockTime = six.Reals[ClockTimeField];
  values.Hours = six.Integers[HoursField];
  return values;
}

// The sentence for a value of field outside its range: the value's line and text.
QString OutOfRange(const TSixValues& six, const QString& fileName, int field,
                   const QString& range) {
  return FieldWord(fileName, six.Lines[field], field) + Quoted(six.Tokens[field]) +
         QCoreApplication::translate("Parameter", " liegt nicht im erlaubten Bereich ") + range +
         u'.';
}

// Which of the six values read are allowed each on its own, with the values.
TUsableValues UsableOf(const TSixValues& six, const TRunValues& values) {
  TUsableValues usable;
  usable.Values = values;
  const bool allowed[6] = {LatitudeAllowed(values.Latitude),   DayAllowed(values.Date.Day),
                           MonthAllowed(values.Date.Month),    true,
                           ClockTimeAllowed(values.ClockTime), HoursAllowed(values.Hours)};
  for (int i = 0; i < 6; ++i) usable.Allowed[i] = six.Converted[i] && allowed[i];
  return usable;
}

// The sentences for the values that converted but lie out of their range
// (latitude, day, month, the date, clock time, span, in this order), added to
// errors. A date is tested for existence only when its day and month are allowed.
void AddRangeErrors(const TSixValues& six, const TRunValues& values, const QString& fileName,
                    QStringList& errors) {
  const auto outOfRange = [&](int field, bool allowed, const QString& range) {
    if (six.Converted[field] && !allowed) errors += OutOfRange(six, fileName, field, range);
  };
  outOfRange(LatitudeField, LatitudeAllowed(values.Latitude), LatitudeRange());
  outOfRange(DayField, DayAllowed(values.Date.Day), DayRange());
  outOfRange(MonthField, MonthAllowed(values.Date.Month), MonthRange());
  // A day the month does not have: the day's line is named.
  if (six.Converted[DayField] && six.Converted[MonthField] && six.Converted[YearField] &&
      DayAllowed(values.Date.Day) && MonthAllowed(values.Date.Month))
    if (const QString reason = MissingDateReason(values.Date); !reason.isEmpty())
      errors += FieldWord(fileName, six.Lines[DayField], DayField) + Quoted(six.Tokens[DayField]) +
                QStringLiteral(": ") + reason;
  outOfRange(ClockTimeField, ClockTimeAllowed(values.ClockTime), ClockTimeRange());
  outOfRange(HoursField, HoursAllowed(values.Hours), HoursRange());
}

// One fault as its sentence; several as one message: the file and how many, then
// each fault on a line of its own without the file's name ("  Zeile 2 (Tag): ...").
QString FaultsText(const QStringList& errors, const QString& fileName) {
  if (errors.size() == 1) return errors.first();
  const QString file = FileWord(fileName);
  QString text =
      file + QCoreApplication::translate("Parameter", " hat %1 Fehler:").arg(errors.size());
  for (const QString& sentence : errors) {
    QString fault = sentence.startsWith(file) ? sentence.mid(file.size()) : sentence;
    if (fault.startsWith(QStringLiteral(", "))) fault.remove(0, 2);
    text += QStringLiteral("\n  ") + fault.trimmed();
  }
  return text;
}

}  // namespace

QString LatitudeRange() { return QCoreApplication::translate("Parameter", "-90 bis 90 Grad"); }
QString DayRange() { return QCoreApplication::translate("Parameter", "1 bis %1").arg(MaxDay); }
QString MonthRange() { return QCoreApplication::translate("Parameter", "1 bis %1").arg(MaxMonth); }
QString ClockTimeRange() {
  return QCoreApplication::translate("Parameter", "0.00 bis 23.59 Uhr (Minuten 0 bis 59)");
}
QString HoursRange() {
  return QCoreApplication::translate("Parameter", "%1 bis %2 Stunden").arg(MinHours).arg(MaxHours);
}

bool LatitudeAllowed(long double degrees) { return std::fabs(degrees) <= MaxLatitude; }
bool DayAllowed(int32_t day) { return day >= 1 && day <= MaxDay; }
bool MonthAllowed(int32_t month) { return month >= 1 && month <= MaxMonth; }
bool HoursAllowed(int32_t hours) { return hours >= MinHours && hours <= MaxHours; }

bool ClockTimeAllowed(long double clockTime) {
  if (!(clockTime >= 0.0L && clockTime < 24.0L)) return false;
  // The minutes are the fraction read as hundredths. A decimal text such as 20.60
  // converts to a binary value a hair below or above 20.6, so the minutes are
  // compared with a margin far below anything a user writes and far above the
  // conversion's rounding (about 1e-17 here).
  const long double minutes = (clockTime - std::trunc(clockTime)) * 100.0L;
  return minutes < 60.0L - 1e-9L;
}

QString ClockTimeTextReason(const QString& text) {
  const QString typed = text.trimmed();
  static const QRegularExpression oneDigit(QStringLiteral("^[+]?[0-9]+[.,][0-9]$"));
  if (oneDigit.match(typed).hasMatch())
    return QCoreApplication::translate("Parameter", "Minuten zweistellig: 20.30 ist halb neun");
  static const QRegularExpression colon(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
  if (const QRegularExpressionMatch match = colon.match(typed); match.hasMatch())
    return QCoreApplication::translate("Parameter",
                                       "Uhrzeit mit Punkt schreiben (h.min): %1 statt %2.")
        .arg(match.captured(1) + u'.' + match.captured(2), typed);
  return QString();
}

QString AllowedSentence(const QString& range) {
  return QCoreApplication::translate("Parameter", "Erlaubt sind %1.").arg(range);
}

int32_t DaysInMonth(int32_t month, int32_t year) {
  constexpr int32_t Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return Days[month - 1];
  // Years are counted continuously (the year before 1 is 0, a leap year); C++'s
  // remainder is 0 for the negative multiples too.
  const auto divides = [year](int32_t n) { return year % n == 0; };
  const bool leap = year <= 1582 ? divides(4) : divides(4) && (!divides(100) || divides(400));
  return leap ? 29 : 28;
}

QString MissingDateReason(const AstrRout::TCalDate& date) {
  const int32_t days = DaysInMonth(date.Month, date.Year);
  const QString month = QCoreApplication::translate("Parameter", MonthNames[date.Month - 1]);
  if (date.Day > days)
    return QCoreApplication::translate("Parameter", "Den %1 gibt es nicht: der %2 %3 hat %4 Tage.")
        .arg(DateWord(date), month, QString::number(date.Year), QString::number(days));
  if (date.Year == 1582 && date.Month == 10 && date.Day >= 5 && date.Day <= 14)
    return QCoreApplication::translate(
               "Parameter",
               "Den %1 gibt es nicht: auf den 4. folgte mit der Kalenderreform der 15. Oktober "
               "1582.")
        .arg(DateWord(date));
  return QString();
}

QString DateText(const AstrRout::TCalDate& date, const QString& day, const QString& month,
                 const QString& year) {
  //: The date pattern of the language: T, M, J the day, month and year as typed or
  //: read (German keeps them so, "5. 3.2015"); d, y the day and year as numbers, MMM
  //: the month's English abbreviation ("5 Mar 2015"); anything else as it is.
  return FillDatePattern(QCoreApplication::translate("Parameter", "T.M.J"), date, day, month, year,
                         QString());
}

QString StartText(const AstrRout::TCalDate& date, const QString& day, const QString& month,
                  const QString& year, const QString& clockTime) {
  //: The start of a run in the diagram titles: the date pattern (see "T.M.J") and Z
  //: the clock time as typed or read, z the clock time without blanks around it.
  return FillDatePattern(QCoreApplication::translate("Parameter", "T.M.J, Z"), date, day, month,
                         year, clockTime);
}

QString OutsideCalendarReason() {
  return QCoreApplication::translate("Parameter",
                                     "Datum und Uhrzeit liegen außerhalb des Bereichs, den der "
                                     "Kalender rechnet (ab dem Jahr -4712).");
}

bool ParseLongitude(const QString& text, long double& degrees) {
  long double value = 0.0L;
  int32_t errorPos = 0;
  Kern::TextToReal(text, value, errorPos);
  if (errorPos != 0 || !std::isfinite(value) || !(std::fabs(value) <= MaxLongitude)) return false;
  degrees = value;
  return true;
}

long double StartInstant(const AstrRout::TCalDate& date, long double clockTime,
                         const Zeitzone::TZone& zone, int32_t& offset) {
  const long double mezJD = AstrRout::JulianDate(date, clockTime);
  if (zone.Default || !std::isfinite(mezJD)) {
    offset = Zeitzone::MezOffset;
    return mezJD;
  }
  // JulianDate reads the clock as MEZ and takes one hour off; with that hour back
  // the reading is the civil one taken as UT.
  using Zeitzone::SecondsPerDay;
  offset = Zeitzone::OffsetForCivil(zone, mezJD + Zeitzone::MezOffset / SecondsPerDay);
  return mezJD + (Zeitzone::MezOffset - offset) / SecondsPerDay;
}

bool InstantFits(const AstrRout::TCalDate& date, long double clockTime, int32_t hours,
                 const Zeitzone::TZone& zone) {
  // The calendar routines count days from JD 0 (-4712 January 1) in whole numbers
  // that must stay within 32 bits; the whole span has to lie in that range.
  int32_t offset = 0;
  const long double start = StartInstant(date, clockTime, zone, offset);
  const long double end = start + hours / 24.0L;
  return std::isfinite(start) && start >= 0.0L && end < MaxJulianDate;
}

bool ParseParameterText(const QByteArray& contents, const QString& fileName, TRunValues& values,
                        QString& error, const TSite& commandLine, TUsableValues* usable) {
  // A byte order mark (UTF-8), as editors of other systems write it, is no value.
  const qsizetype start = TextFile::ByteOrderMarkLength(contents);
  TReadPosition reader{contents, start};
  TSixValues six;
  // Every fault of the file, in the order of its lines, one sentence each.
  QStringList errors;
  ReadSixValues(reader, fileName, six, errors);
  TRunValues read = ValuesOf(six);
  if (usable != nullptr) *usable = UsableOf(six, read);
  AddRangeErrors(six, read, fileName, errors);
  // The keyed lines are read even after a value is refused: the zone they name is
  // the one the clock time proposed from the file means.
  if (six.Present[HoursField] && ReadKeyedLines(reader, fileName, read.Site, errors) &&
      usable != nullptr)
    usable->Values.Site = read.Site;
  if (errors.isEmpty()) {
    const Zeitzone::TZone& zone = commandLine.HasZone ? commandLine.Zone : read.Site.Zone;
    if (!InstantFits(read.Date, read.ClockTime, read.Hours, zone))
      errors += FileWord(fileName) + QStringLiteral(": ") + OutsideCalendarReason();
  }
  if (!errors.isEmpty()) {
    error = FaultsText(errors, fileName);
    return false;
  }
  values = read;
  error.clear();
  return true;
}

bool ReadParameterValues(const QString& fileName, TRunValues& values, QString& error,
                         const TSite& commandLine, TUsableValues* usable) {
  if (usable != nullptr) *usable = TUsableValues();
  const TextFile::TContents read = TextFile::ReadBytes(fileName, MaxFileBytes);
  switch (read.Fault) {
    case TextFile::TFault::None:
      break;
    case TextFile::TFault::Missing:
      error =
          FileWord(fileName) + QCoreApplication::translate("Parameter", " wurde nicht gefunden.");
      return false;
    case TextFile::TFault::Directory:
      error = FileWord(fileName) +
              QCoreApplication::translate("Parameter", " ist ein Verzeichnis, keine Datei.");
      return false;
    // A named pipe or device would block the reading or never end.
    case TextFile::TFault::NotRegular:
      error = FileWord(fileName) +
              QCoreApplication::translate("Parameter", " ist keine gewöhnliche Datei.");
      return false;
    case TextFile::TFault::Unreadable:
      error = FileWord(fileName) +
              QCoreApplication::translate("Parameter", " kann nicht gelesen werden: ") +
              read.Reason + QStringLiteral(".");
      return false;
    case TextFile::TFault::TooLarge:
      error = FileWord(fileName) + QCoreApplication::translate("Parameter", " ist mit mehr als ") +
              QString::number(MaxFileBytes / 1024) +
              QCoreApplication::translate("Parameter", " KiB zu groß für eine Parameterdatei.");
      return false;
  }
  const QByteArray& contents = read.Bytes;
  return ParseParameterText(contents, fileName, values, error, commandLine, usable);
}

QString ParameterFilePath(const QString& argument, const QString& exeDirectory) {
  if (argument.isEmpty() || QDir::isAbsolutePath(argument)) return argument;
  const QString besideExecutable = exeDirectory + argument;
  if (QFileInfo::exists(besideExecutable)) return besideExecutable;
  if (QFileInfo::exists(argument)) return QDir::current().absoluteFilePath(argument);
  return besideExecutable;
}

TRunValues ReadParameterFile(const QString& argument, const QString& exeDirectory,
                             const TSite& commandLine, TUsableValues* usable) {
  if (usable != nullptr) *usable = TUsableValues();
  const QString name = ParameterFilePath(argument, exeDirectory);
  // A name found nowhere is most often a typing error: say where it was looked
  // for; the prompts follow.
  if (!QFileInfo::exists(name)) {
    const QString shown = QDir::toNativeSeparators(argument);
    const QString message =
        argument.isEmpty() || QDir::isAbsolutePath(argument)
            ? QCoreApplication::translate(
                  "Parameter",
                  "Parameterdatei \"%1\" wurde nicht gefunden; die Werte werden abgefragt.")
                  .arg(shown)
            : QCoreApplication::translate(
                  "Parameter",
                  "Parameterdatei \"%1\" wurde weder neben dem Programm (%2) noch im "
                  "aktuellen Verzeichnis (%3) gefunden; die Werte werden abgefragt.")
                  .arg(shown, QDir::toNativeSeparators(exeDirectory + argument),
                       QDir::toNativeSeparators(QDir::current().absoluteFilePath(argument)));
    throw Kern::TPlatformError(message.toStdString());
  }
  TRunValues values;
  QString error;
  if (!ReadParameterValues(name, values, error, commandLine, usable))
    throw Kern::TPlatformError(error.toStdString());
  return values;
}

}  // namespace Parameter
