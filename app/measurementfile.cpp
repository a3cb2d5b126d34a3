// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Measurement: the reader of measurement files. A pure parser over the file's
// text: each line is a comment, a keyed line (site, zone, frame, error) or a row
// of one measured position; whatever cannot be read is refused with its line.
#include "measurement.h"

#include "astrrout.h"
#include "kerngraf.h"
#include "parameterfile.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <set>

namespace Measurement {

namespace {

// Largest measurement file read: a night of rows every minute is about 60 KB.
constexpr qint64 MaxFileBytes = 1 << 20;

// Longest text quoted in a message; a longer run is cut.
constexpr qsizetype MaxQuoted = 40;

// Minutes and seconds per degree or hour.
constexpr long double PerSixty = 60.0L;

// A refusal inside the reading: the line to blame (0: the file as a whole) and
// the reason, one sentence without the file's name.
struct TRefusal {
  int32_t Line = 0;
  QString Reason;
};

QString Quoted(const QString& text) {
  return u'"' + (text.size() > MaxQuoted ? text.left(MaxQuoted) + QStringLiteral("...") : text) +
         u'"';
}

[[noreturn]] void Refuse(int32_t line, const QString& reason) { throw TRefusal{line, reason}; }

// The token with the signs a keyboard or a word processor gives written the one
// way the patterns read them: degree, minute and second signs, the minus sign,
// two apostrophes for the second sign; with decimalComma the comma as a point.
QString Normalized(const QString& token, bool decimalComma) {
  QString text = token;
  text.replace(QChar(0x2212), u'-');   // minus sign
  text.replace(QChar(0x2032), u'\'');  // prime
  text.replace(QChar(0x2033), u'"');   // double prime
  text.replace(QStringLiteral("''"), QStringLiteral("\""));
  if (decimalComma) text.replace(u',', u'.');
  return text;
}

// A decimal number of the digits matched (a point as the decimal separator).
long double Number(const QString& digits) {
  long double value = 0.0L;
  int32_t errorPos = 0;
  KernGraf::TextToReal(digits, value, errorPos);
  return errorPos == 0 && std::isfinite(value) ? value : NAN;
}

// Whole units, minutes and seconds (minutes and seconds below 60, absent ones 0)
// as units; NaN when a minute or second part is 60 or more.
long double Sexagesimal(const QString& units, const QString& minutes, const QString& seconds) {
  const long double m = minutes.isEmpty() ? 0.0L : Number(minutes);
  const long double s = seconds.isEmpty() ? 0.0L : Number(seconds);
  if (!(m < PerSixty) || !(s < PerSixty)) return NAN;
  return Number(units) + m / PerSixty + s / (PerSixty * PerSixty);
}

const QString Real = QStringLiteral("(\\d+(?:\\.\\d+)?)");
const QString Whole = QStringLiteral("(\\d+)");

// Matches text against the pattern (the whole text); captured parts into parts.
bool Matches(const QString& pattern, const QString& text, QStringList& parts) {
  // Each pattern is compiled once (a file of a hundred rows asks some thousand
  // times).
  thread_local QHash<QString, QRegularExpression> compiled;
  auto found = compiled.find(pattern);
  if (found == compiled.end())
    found = compiled.insert(pattern,
                            QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                                               QRegularExpression::CaseInsensitiveOption));
  const QRegularExpressionMatch match = found->match(text);
  if (!match.hasMatch()) return false;
  parts = match.capturedTexts();
  parts.removeFirst();
  while (parts.size() < 3) parts.append(QString());
  return true;
}

// An unsigned angle in degrees written with degree, minute and second signs
// ("26°12'05.3\"", "26d12m05s", "26.2°") or with colons ("26:12:05",
// "26:12.5"); with unitOptional also a plain number of degrees. NaN when the text
// is none of these.
long double UnsignedDegrees(const QString& text, bool unitOptional) {
  QStringList p;
  if (Matches(Real + QStringLiteral("[°d]"), text, p)) return Number(p[0]);
  if (unitOptional && Matches(Real, text, p)) return Number(p[0]);
  if (Matches(Whole + QStringLiteral("[°d]") + Real + QStringLiteral("['m]"), text, p))
    return Sexagesimal(p[0], p[1], QString());
  if (Matches(Whole + QStringLiteral("[°d]") + Whole + QStringLiteral("['m]") + Real +
                  QStringLiteral("[\"s]?"),
              text, p))
    return Sexagesimal(p[0], p[1], p[2]);
  if (Matches(Whole + QStringLiteral(":") + Real, text, p))
    return Sexagesimal(p[0], p[1], QString());
  if (Matches(Whole + QStringLiteral(":") + Whole + QStringLiteral(":") + Real, text, p))
    return Sexagesimal(p[0], p[1], p[2]);
  return NAN;
}

// A signed angle in degrees (declination, latitude, longitude): a leading sign
// applies to every part ("-0:30" is half a degree south).
long double SignedDegrees(const QString& text) {
  if (text.startsWith(u'-')) return -UnsignedDegrees(text.mid(1), true);
  if (text.startsWith(u'+')) return UnsignedDegrees(text.mid(1), true);
  return UnsignedDegrees(text, true);
}

// A right ascension in hours: "16h34m12.3s", "16h34.2m", "16.5701h", "16:34:12.3",
// "16:34.2", or in degrees "248.551°", "248.551d" (also with minutes and
// seconds of arc). A plain number is refused: hours and degrees look alike.
long double RightAscension(const QString& text, int32_t line) {
  QStringList p;
  long double hours = NAN;
  if (Matches(Real + QStringLiteral("h"), text, p))
    hours = Number(p[0]);
  else if (Matches(Whole + QStringLiteral("h") + Real + QStringLiteral("m"), text, p))
    hours = Sexagesimal(p[0], p[1], QString());
  else if (Matches(Whole + QStringLiteral("h") + Whole + QStringLiteral("m") + Real +
                       QStringLiteral("s?"),
                   text, p))
    hours = Sexagesimal(p[0], p[1], p[2]);
  else if (Matches(Whole + QStringLiteral(":") + Real, text, p))
    hours = Sexagesimal(p[0], p[1], QString());
  else if (Matches(Whole + QStringLiteral(":") + Whole + QStringLiteral(":") + Real, text, p))
    hours = Sexagesimal(p[0], p[1], p[2]);
  else if (Matches(QStringLiteral("[+-]?") + Real, text, p))
    Refuse(line, QCoreApplication::translate(
                     "Measurement",
                     "Die Rektaszension %1 hat keine Einheit: Stunden und Grad sind nicht zu "
                     "unterscheiden (16h34m12.3s, 16:34:12.3 oder 16.5701h; 248.551° oder "
                     "248.551d).")
                     .arg(Quoted(text)));
  else
    hours = UnsignedDegrees(text, false) / 15.0L;
  if (std::isnan(hours))
    Refuse(line, QCoreApplication::translate(
                     "Measurement",
                     "%1 ist keine Rektaszension (16h34m12.3s, 16:34:12.3, 16.5701h, 248.551° "
                     "oder 248.551d).")
                     .arg(Quoted(text)));
  if (!(hours < 24.0L))
    Refuse(line, QCoreApplication::translate(
                     "Measurement", "Die Rektaszension %1 liegt nicht unter 24 Stunden (360°).")
                     .arg(Quoted(text)));
  return hours;
}

long double Declination(const QString& text, int32_t line) {
  const long double degrees = SignedDegrees(text);
  if (std::isnan(degrees))
    Refuse(line,
           QCoreApplication::translate(
               "Measurement", "%1 ist keine Deklination (-26°12'05\", -26:12:05 oder -26.2014°).")
               .arg(Quoted(text)));
  if (!(std::fabs(degrees) <= 90.0L))
    Refuse(line, QCoreApplication::translate(
                     "Measurement", "Die Deklination %1 liegt nicht zwischen -90° und 90°.")
                     .arg(Quoted(text)));
  return degrees;
}

// The Julian date (UT scale) of 0 h of a date written "2026-03-14" or "14.3.2026".
long double Date(const QString& text, int32_t line) {
  QStringList p;
  AstrRout::TCalDate date;
  if (Matches(QStringLiteral("(\\d{4})-(\\d{1,2})-(\\d{1,2})"), text, p))
    date = {p[2].toInt(), p[1].toInt(), p[0].toInt()};
  else if (Matches(QStringLiteral("(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})"), text, p))
    date = {p[0].toInt(), p[1].toInt(), p[2].toInt()};
  else
    Refuse(line, QCoreApplication::translate("Measurement",
                                             "%1 ist kein Datum (2026-03-14 oder 14.3.2026).")
                     .arg(Quoted(text)));
  if (date.Month < 1 || date.Month > 12 || date.Day < 1)
    Refuse(line, QCoreApplication::translate("Measurement", "Das Datum %1 gibt es nicht.")
                     .arg(Quoted(text)));
  if (const QString reason = Parameter::MissingDateReason(date); !reason.isEmpty())
    Refuse(line, reason);
  // 1.00 MEZ is 0 h UT of the date.
  return AstrRout::JulianDate(date, 1.0L);
}

// The fraction of a day of a clock time "HH:MM", "HH:MM:SS" or "HH:MM:SS.s".
long double TimeOfDay(const QString& text, int32_t line) {
  QStringList p;
  if (!Matches(QStringLiteral("(\\d{1,2}):(\\d{2})(?::(\\d{2}(?:\\.\\d+)?))?"), text, p))
    Refuse(line, QCoreApplication::translate(
                     "Measurement", "%1 ist keine Uhrzeit (HH:MM, HH:MM:SS oder HH:MM:SS.s).")
                     .arg(Quoted(text)));
  const long double hours = Sexagesimal(p[0], p[1], p[2]);
  if (!(hours < 24.0L))
    Refuse(line, QCoreApplication::translate("Measurement", "Die Uhrzeit %1 gibt es nicht.")
                     .arg(Quoted(text)));
  return hours / 24.0L;
}

// What a file gives while it is read: rows with the civil instant (as if UT) and
// the site's name as written.
struct TReadRow {
  TRow Row;
  long double CivilJd = 0.0L;
  QString SiteName;
  bool Named = false;
};

struct TReading {
  TFile File;
  std::vector<TReadRow> Rows;
  bool Unnamed = false;  // "Ort:" given
  std::set<int> Keys;    // the zone, frame and error keys given (TKey), in either language
};

// The fields of a line: runs of blanks, tabs and semicolons separate them.
QStringList Fields(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[ \\t;]+"));
  return text.split(separators, Qt::SkipEmptyParts);
}

void ReadSite(TReading& reading, const QString& name, const QStringList& values, int32_t line,
              bool decimalComma) {
  if (values.size() < 2 || values.size() > 3)
    Refuse(line, QCoreApplication::translate(
                     "Measurement",
                     "Ein Ort braucht Breite und Länge in Grad und wahlweise die Höhe in Metern "
                     "(Ort: 52.52 13.40 34)."));
  TSite site;
  site.Name = name;
  site.Latitude = SignedDegrees(Normalized(values[0], decimalComma));
  if (!(std::fabs(site.Latitude) <= 90.0L))
    Refuse(line, QCoreApplication::translate("Measurement", "%1 ist keine Breite von -90° bis 90°.")
                     .arg(Quoted(values[0])));
  site.Longitude = SignedDegrees(Normalized(values[1], decimalComma));
  if (!(std::fabs(site.Longitude) <= 180.0L))
    Refuse(line,
           QCoreApplication::translate("Measurement", "%1 ist keine Länge von -180° bis 180°.")
               .arg(Quoted(values[1])));
  if (values.size() == 3) {
    QStringList p;
    const QString height = Normalized(values[2], decimalComma);
    if (!Matches(QStringLiteral("([+-]?\\d+(?:\\.\\d+)?)m?"), height, p) ||
        !(std::fabs(site.Height = Number(p[0])) <= 10000.0L))
      Refuse(line, QCoreApplication::translate("Measurement",
                                               "%1 ist keine Höhe in Metern (-10000 bis 10000).")
                       .arg(Quoted(values[2])));
  }
  if (name.isEmpty() ? !reading.File.Sites.empty() : reading.Unnamed)
    Refuse(line, QCoreApplication::translate(
                     "Measurement",
                     "Ein Ort ohne Namen (\"Ort:\") und benannte Orte (\"Ort A:\") schließen "
                     "einander aus."));
  for (const TSite& other : reading.File.Sites)
    if (other.Name.compare(name, Qt::CaseInsensitive) == 0)
      Refuse(line, QCoreApplication::translate("Measurement", "Der Ort %1 ist schon genannt.")
                       .arg(Quoted(name)));
  reading.Unnamed = name.isEmpty();
  reading.File.Sites.push_back(site);
}

// The error of one coordinate: a number above 0 with the sign of its unit
// (10", 0.2', 0.01°), arc seconds.
long double ErrorArcsec(const QString& text, int32_t line) {
  QStringList p;
  long double arcsec = NAN;
  if (Matches(Real + QStringLiteral("\""), text, p)) arcsec = Number(p[0]);
  if (Matches(Real + QStringLiteral("'"), text, p)) arcsec = Number(p[0]) * PerSixty;
  if (Matches(Real + QStringLiteral("°"), text, p)) arcsec = Number(p[0]) * PerSixty * PerSixty;
  if (!(arcsec > 0.0L))
    Refuse(line, QCoreApplication::translate(
                     "Measurement",
                     "%1 ist kein Messfehler: eine Zahl über 0 mit ihrer Einheit, etwa 10\" "
                     "oder 0.2'.")
                     .arg(Quoted(text)));
  return arcsec;
}

// The key word of a keyed line, lower case: the site, zone, frame and error keys
// in German (umlaut or its spelling out) and English.
enum class TKey { None, Site, Zone, Equinox, Error, CameraZone, ClockCorrection, Scale };
TKey KeyOf(const QString& word) {
  const QString w = word.toLower();
  if (w == QStringLiteral("ort") || w == QStringLiteral("site")) return TKey::Site;
  if (w == QStringLiteral("zeitzone") || w == QStringLiteral("zone")) return TKey::Zone;
  if (w == QStringLiteral("aequinoktium") || w == QStringLiteral("äquinoktium") ||
      w == QStringLiteral("equinox"))
    return TKey::Equinox;
  if (w == QStringLiteral("messfehler") || w == QStringLiteral("error")) return TKey::Error;
  if (w == QStringLiteral("kamerazeit") || w == QStringLiteral("camerazone"))
    return TKey::CameraZone;
  if (w == QStringLiteral("uhrkorrektur") || w == QStringLiteral("clockcorrection"))
    return TKey::ClockCorrection;
  if (w == QStringLiteral("bildmassstab") || w == QStringLiteral("bildmaßstab") ||
      w == QStringLiteral("scale"))
    return TKey::Scale;
  return TKey::None;
}

// The keyed lines of the photos: the camera clock's zone, its error in seconds
// ("+12.5": the camera's clock is ahead), the photos' scale in arc seconds a pixel.
void ReadPhotoKey(TFile& file, TKey key, const QString& value, int32_t line) {
  QStringList p;
  if (key == TKey::CameraZone) {
    QString error;
    if (!Zeitzone::ParseZone(value, file.CameraZone, error)) Refuse(line, error);
    file.CameraZoneName = value;
  } else if (key == TKey::ClockCorrection) {
    if (!Matches(QStringLiteral("([+-]?\\d+(?:\\.\\d+)?)\\s*s?"), value, p) ||
        !(std::fabs(file.ClockCorrectionSeconds = Number(p[0])) <= 86400.0L))
      Refuse(line, QCoreApplication::translate(
                       "Measurement",
                       "%1 ist keine Uhrkorrektur in Sekunden (Kamerauhr minus richtige Zeit, "
                       "etwa +12.5).")
                       .arg(Quoted(value)));
  } else if (!Matches(Real + QStringLiteral("(?:\"|''|arcsec)?(?:/px|/Pixel)?"), value, p) ||
             !((file.ScaleArcsecPerPx = Number(p[0])) >= 0.1L) || file.ScaleArcsecPerPx > 1000.0L) {
    Refuse(line,
           QCoreApplication::translate(
               "Measurement", "%1 ist kein Bildmaßstab in Bogensekunden je Pixel (0.1 bis 1000).")
               .arg(Quoted(value)));
  } else {
    file.HasScale = true;
  }
}

void ReadKeyedLine(TReading& reading, const QString& text, int32_t line, bool decimalComma) {
  const qsizetype colon = text.indexOf(u':');
  const QStringList words =
      colon < 0 ? QStringList() : text.left(colon).simplified().split(u' ', Qt::SkipEmptyParts);
  const TKey key = words.isEmpty() ? TKey::None : KeyOf(words[0]);
  if (key == TKey::None || (words.size() > 1 && key != TKey::Site) || words.size() > 2)
    Refuse(line, QCoreApplication::translate(
                     "Measurement",
                     "%1 ist keine Angabe dieser Datei (Ort:, Zeitzone:, Aequinoktium:, "
                     "Messfehler:).")
                     .arg(Quoted(colon < 0 ? text : text.left(colon + 1))));
  const QString value = text.mid(colon + 1).trimmed();
  if (key != TKey::Site && !reading.Keys.insert(static_cast<int>(key)).second)
    Refuse(line, QCoreApplication::translate("Measurement", "%1 ist schon angegeben.")
                     .arg(Quoted(text.left(colon + 1).simplified())));
  if (key == TKey::Site) {
    ReadSite(reading, words.size() == 2 ? words[1] : QString(), Fields(value), line, decimalComma);
  } else if (key == TKey::Zone) {
    QString error;
    if (!Zeitzone::ParseZone(value, reading.File.Zone, error)) Refuse(line, error);
    reading.File.ZoneName = value;
  } else if (key == TKey::Equinox) {
    const QString frame = value.toLower();
    if (frame == QStringLiteral("j2000") || frame == QStringLiteral("j2000.0"))
      reading.File.Equinox = TEquinox::J2000;
    else if (frame == QStringLiteral("datum") || frame == QStringLiteral("date"))
      reading.File.Equinox = TEquinox::OfDate;
    else
      Refuse(line, QCoreApplication::translate("Measurement",
                                               "%1 ist kein Äquinoktium (J2000 oder Datum).")
                       .arg(Quoted(value)));
  } else if (key == TKey::Error) {
    reading.File.ErrorArcsec = ErrorArcsec(Normalized(value, decimalComma), line);
    reading.File.HasError = true;
  } else {
    ReadPhotoKey(reading.File, key, Normalized(value, decimalComma), line);
  }
}

// True for the name of a photo in a row: a JPEG, PNG or FITS file.
bool IsPhotoName(const QString& field) {
  static const QRegularExpression photo(QStringLiteral("\\.(jpe?g|png|fits?|fts)$"),
                                        QRegularExpression::CaseInsensitiveOption);
  return photo.match(field).hasMatch();
}

// A row of a photo: date, time (or "exif": the photo's own, date and time), the
// photo's file and, with several sites, the site's name.
void ReadPhotoRow(TReading& reading, const QStringList& fields, int32_t line, bool decimalComma) {
  TReadRow row;
  row.Row.Line = line;
  row.Row.Photo = fields[2];
  row.Row.TimeFromExif = fields[1].compare(QStringLiteral("exif"), Qt::CaseInsensitive) == 0;
  if (!row.Row.TimeFromExif)
    row.CivilJd = Date(fields[0], line) + TimeOfDay(Normalized(fields[1], decimalComma), line);
  else if (fields[0].compare(QStringLiteral("exif"), Qt::CaseInsensitive) != 0)
    Date(fields[0], line);  // checked; the photo's own date counts
  row.Named = fields.size() == 4;
  if (row.Named) row.SiteName = fields[3];
  reading.Rows.push_back(row);
}

void ReadRow(TReading& reading, const QString& text, int32_t line, bool decimalComma) {
  const QStringList fields = Fields(text);
  if ((fields.size() == 3 || fields.size() == 4) && IsPhotoName(fields[2]))
    return ReadPhotoRow(reading, fields, line, decimalComma);
  if (fields.size() < 4 || fields.size() > 5)
    Refuse(line, QCoreApplication::translate(
                     "Measurement",
                     "Eine Messung besteht aus Datum, Uhrzeit, Rektaszension und Deklination "
                     "und, bei mehreren Orten, dem Namen des Ortes; die Zeile hat %1 Werte.")
                     .arg(fields.size()));
  for (int i = 0; i < 4; ++i)
    if (!decimalComma && fields[i].contains(u','))
      Refuse(line, QCoreApplication::translate(
                       "Measurement",
                       "%1: ein Dezimalkomma gilt nur, wenn Semikolons oder Tabulatoren die Werte "
                       "trennen; sonst ist der Dezimalpunkt zu verwenden.")
                       .arg(Quoted(fields[i])));
  TReadRow row;
  row.Row.Line = line;
  row.CivilJd = Date(fields[0], line) + TimeOfDay(Normalized(fields[1], decimalComma), line);
  row.Row.Ra = RightAscension(Normalized(fields[2], decimalComma), line);
  row.Row.Dec = Declination(Normalized(fields[3], decimalComma), line);
  row.Named = fields.size() == 5;
  if (row.Named) row.SiteName = fields[4];
  reading.Rows.push_back(row);
}

void ReadLine(TReading& reading, QString text, int32_t line) {
  // "#" begins a comment, on a line of its own or after the values.
  if (const qsizetype hash = text.indexOf(u'#'); hash >= 0) text.truncate(hash);
  text = text.trimmed();
  if (text.isEmpty()) return;
  // A spreadsheet's export separates by semicolons or tabs and writes the
  // decimal comma.
  const bool decimalComma = text.contains(u';') || text.contains(u'\t');
  // A photo's row may begin with the word "exif" instead of its date.
  const QStringList fields = Fields(text);
  const bool photo = (fields.size() == 3 || fields.size() == 4) && IsPhotoName(fields[2]) &&
                     !fields[0].contains(u':');
  if (text.front().isLetter() && !photo)
    ReadKeyedLine(reading, text, line, decimalComma);
  else if (text.front().isDigit() || photo)
    ReadRow(reading, text, line, decimalComma);
  else
    Refuse(line, QCoreApplication::translate(
                     "Measurement",
                     "Die Zeile %1 ist weder eine Angabe (\"Ort: 52.52 13.40\") noch eine Messung "
                     "(Datum, Uhrzeit, Rektaszension, Deklination).")
                     .arg(Quoted(text)));
}

// Each row's site by its name, and its instant in UT.
void Finish(TReading& reading) {
  TFile& file = reading.File;
  if (file.Sites.empty())
    Refuse(0, QCoreApplication::translate(
                  "Measurement",
                  "Die Angabe des Ortes fehlt (\"Ort: BREITE LÄNGE [HÖHE]\", bei zwei Orten "
                  "\"Ort A: ...\" und \"Ort B: ...\")."));
  QStringList names;
  for (const TSite& site : file.Sites) names.append(site.Name);
  for (TReadRow& read : reading.Rows) {
    int32_t index = -1;
    if (!read.Named && file.Sites.size() == 1) index = 0;
    for (size_t s = 0; read.Named && s < file.Sites.size(); ++s)
      if (file.Sites[s].Name.compare(read.SiteName, Qt::CaseInsensitive) == 0)
        index = static_cast<int32_t>(s);
    if (index < 0 && !read.Named)
      Refuse(read.Row.Line,
             QCoreApplication::translate("Measurement",
                                         "Der Name des Ortes fehlt; die Datei nennt die Orte %1.")
                 .arg(names.join(QStringLiteral(", "))));
    if (index < 0)
      Refuse(read.Row.Line,
             reading.Unnamed
                 ? QCoreApplication::translate(
                       "Measurement",
                       "Der Ort %1 ist nicht genannt: die Datei nennt einen Ort ohne Namen.")
                       .arg(Quoted(read.SiteName))
                 : QCoreApplication::translate(
                       "Measurement", "Der Ort %1 ist nicht genannt; die Datei nennt die Orte %2.")
                       .arg(Quoted(read.SiteName), names.join(QStringLiteral(", "))));
    read.Row.Site = index;
    // The civil reading in the file's zone to UT (no zone: the rows are UT).
    const int32_t offset = file.ZoneName.isEmpty() || read.Row.TimeFromExif
                               ? 0
                               : Zeitzone::OffsetForCivil(file.Zone, read.CivilJd);
    if (!read.Row.TimeFromExif) read.Row.JdUt = read.CivilJd - offset / Zeitzone::SecondsPerDay;
    file.Rows.push_back(read.Row);
  }
}

}  // namespace

QString RefusalSentence(const QString& path, int32_t line, const QString& reason) {
  const QString file = QDir::toNativeSeparators(path);
  if (line <= 0)
    return QCoreApplication::translate("Measurement", "Messdatei \"%1\": %2").arg(file, reason);
  return QCoreApplication::translate("Measurement", "Messdatei \"%1\", Zeile %2: %3")
      .arg(file, QString::number(line), reason);
}

TFile ParseMeasurementText(const QByteArray& bytes, const QString& path) {
  TReading reading;
  reading.File.Path = path;
  QString error;
  Zeitzone::ParseZone(QStringLiteral("UTC"), reading.File.Zone, error);
  Zeitzone::ParseZone(QStringLiteral("UTC"), reading.File.CameraZone, error);
  const QString text = TextFile::DecodeText(bytes);
  static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
  const QStringList lines = text.split(lineEnd);
  try {
    for (qsizetype i = 0; i < lines.size(); ++i)
      ReadLine(reading, lines[i], static_cast<int32_t>(i + 1));
    Finish(reading);
  } catch (const TRefusal& refusal) {
    throw KernGraf::TPlatformError(
        RefusalSentence(path, refusal.Line, refusal.Reason).toStdString());
  }
  return reading.File;
}

TFile ReadMeasurementFile(const QString& path) {
  const TextFile::TContents read = TextFile::ReadBytes(path, MaxFileBytes);
  QString reason;
  switch (read.Fault) {
    case TextFile::TFault::None:
      return ParseMeasurementText(read.Bytes, path);
    case TextFile::TFault::Missing:
      reason = QCoreApplication::translate("Measurement", "Die Datei wurde nicht gefunden.");
      break;
    case TextFile::TFault::Directory:
      reason = QCoreApplication::translate("Measurement", "Das ist ein Verzeichnis, keine Datei.");
      break;
    case TextFile::TFault::NotRegular:
      reason = QCoreApplication::translate("Measurement", "Das ist keine gewöhnliche Datei.");
      break;
    case TextFile::TFault::Unreadable:
      reason =
          QCoreApplication::translate("Measurement", "Die Datei kann nicht gelesen werden: %1.")
              .arg(read.Reason);
      break;
    case TextFile::TFault::TooLarge:
      reason = QCoreApplication::translate(
                   "Measurement", "Die Datei ist mit mehr als %1 KiB zu groß für eine Messdatei.")
                   .arg(MaxFileBytes / 1024);
      break;
  }
  throw KernGraf::TPlatformError(RefusalSentence(path, 0, reason).toStdString());
}

}  // namespace Measurement
