// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the parameter input: the parameter-file reader, the texts and values it
// sets, where the file is looked for, the per-run preparation, and the setup
// routine with its prompts driven through the real dialog.
#include "parameter.h"
#include "run_setup.h"

#include "astrrout.h"
#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "program.h"
#include "tracks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Failure messages show texts as texts.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The L suffix keeps the literal in extended precision. Without it the digits would first be
// rounded to double, and the angle built from it in the PrepareRun test would carry that error.
constexpr long double Pi = 3.141592653589793238462643383279502884L;

// Takes the six values in the order of a parameter file's lines, so a table row reads like the
// file it stands for. The clock time is in the form h.min, not decimal hours: 23.59L is one minute
// before midnight and 23.595L half a minute later.
Parameter::TRunValues Values(long double latitude, int32_t day, int32_t month, int32_t year,
                             long double clock, int32_t hours) {
  Parameter::TRunValues run;
  run.Latitude = latitude;
  run.Date = {day, month, year};
  run.ClockTime = clock;
  run.Hours = hours;
  return run;
}

// Six lines of a parameter file.
QByteArray Lines(const char* latitude, const char* day, const char* month, const char* year,
                 const char* clock, const char* hours) {
  // The texts go in unchecked, so a case can pass something malformed such as "50,5" or "5a". The
  // result ends with a line end, which lets a caller append further lines, as the keyed lines of
  // the fault table are.
  return QByteArray(latitude) + '\n' + day + '\n' + month + '\n' + year + '\n' + clock + '\n' +
         hours + '\n';
}

// Going through std::string keeps zero bytes: built with an explicit length, it carries them into
// the QByteArray, whereas a plain char pointer would end at the first one. The binary case needs
// this for its nine bytes, the last two of which are zero.
QByteArray Bytes(const std::string& bytes) { return QByteArray::fromStdString(bytes); }

// One row of the parser table. The mentions are separate substrings looked up in any order, so a
// message may be reworded around them as long as the line, the quoted value and the range stay in
// it.
struct TParseCase {
  const char* Name;
  QByteArray Contents;
  bool Ok;
  Parameter::TRunValues Expected;          // when Ok
  std::vector<const char*> ErrorMentions;  // when not Ok (the file name always)
};

// The empty mention list is never consulted, since the loop looks at the error's wording only for
// refused contents.
TParseCase Accepts(const char* name, const QByteArray& contents, Parameter::TRunValues run) {
  return {name, contents, true, run, {}};
}
// Expected is left at its initial values here. The loop does not compare it for a refused row; it
// checks instead that the caller's values were not touched.
TParseCase Rejects(const char* name, const QByteArray& contents,
                   std::vector<const char*> mentions) {
  return {name, contents, false, {}, std::move(mentions)};
}

// Shared by the rows that vary nothing but the layout: blank lines, line ends, comments, a byte
// order mark. If one of them fails, the fault lies in the splitting into lines and values and not
// in a conversion or a range.
const Parameter::TRunValues Example = Values(50.0L, 5, 3, 2015, 20.0L, 24);

// Each row runs through the parser alone, without a file on disk. Accepted rows are compared value
// by value; refused rows must name the file, contain their mentions and leave the output values
// alone.
TEST(ParseParameterText, ReadingRulesConversionsAndRanges) {
  // Some rows need their numbers explained. "$1F", "0x7DF" and "$18" are hexadecimal for 31, 2015
  // and 24, and "-5E1" is -50. 4294967320 is 2^32 + 24, so a conversion that wrapped at 32 bits
  // would pass it off as an allowed span of 24. The high bytes FF FE are expected back as the
  // characters U+00FF and U+00FE, one per byte. Literals are split after an escape such as \xbf
  // because a following "5" would otherwise be taken as another hex digit of it.
  const TParseCase cases[] = {
      Accepts("worked example with comments",
              "50 geogr. Breite\n5 Tag\n3 Monat\n2015 Jahr\n20.00 Uhrzeit (MEZ)\n24 Stunden\n",
              Example),
      Accepts("empty and blank-only lines are skipped wherever they stand; no final line end",
              "\n   \n\t\n50\n\n5\n \t \n3\n2015\n\n\n20.00\n24", Example),
      Accepts("CR LF and lone CR end lines", "50 a\r\n5 b\r\n3\r2015\r\n20.00\r24\r\n", Example),
      Accepts("blanks before the value; tab and control character end it",
              "   50\tBreite\n\t5\x01Rest\n3\x7f\n2015\n20.00\n24\n", Example),
      Accepts("integer and real forms of the conversions: hex, sign, exponent",
              Lines("-5E1", "$1F", "+3", "0x7DF", "2.0e1", "$18"),
              Values(-50, 31, 3, 2015, 20, 24)),
      Accepts("last day and minute of a year", Lines("0", "31", "12", "-4000", "23.59", "1"),
              Values(0, 31, 12, -4000, 23.59L, 1)),
      Accepts("first minute of a day", Lines("0", "1", "1", "2015", "0.00", "1"),
              Values(0, 1, 1, 2015, 0, 1)),
      Accepts("half a minute after 23.59", Lines("0", "1", "1", "2015", "23.595", "1"),
              Values(0, 1, 1, 2015, 23.595L, 1)),
      Accepts("29 February of a Gregorian leap year", Lines("50", "29", "2", "2016", "20.00", "24"),
              Values(50, 29, 2, 2016, 20, 24)),
      Accepts("29 February of a Julian leap year that is no Gregorian one",
              Lines("50", "29", "2", "1500", "20.00", "24"), Values(50, 29, 2, 1500, 20, 24)),
      Accepts("the last Julian and the first Gregorian day",
              Lines("50", "4", "10", "1582", "20.00", "24"), Values(50, 4, 10, 1582, 20, 24)),
      Accepts("15 October 1582", Lines("50", "15", "10", "1582", "0.00", "24"),
              Values(50, 15, 10, 1582, 0, 24)),
      Rejects("day 32", Lines("50", "32", "3", "2015", "20.00", "24"),
              {"Zeile 2", "(Tag)", "\"32\"", "1 bis 31"}),
      Rejects("day 0", Lines("50", "0", "3", "2015", "20.00", "24"),
              {"Zeile 2", "\"0\"", "1 bis 31"}),
      Rejects("month 13", Lines("50", "5", "13", "2015", "20.00", "24"),
              {"Zeile 3", "(Monat)", "\"13\"", "1 bis 12"}),
      Rejects("month 0", Lines("50", "5", "0", "2015", "20.00", "24"),
              {"Zeile 3", "\"0\"", "1 bis 12"}),
      Rejects("75 minutes", Lines("50", "5", "3", "2015", "20.75", "24"),
              {"Zeile 5", "(Uhrzeit)", "\"20.75\"", "0.00 bis 23.59", "Minuten 0 bis 59"}),
      Rejects("60 minutes", Lines("50", "5", "3", "2015", "20.60", "24"), {"Zeile 5", "\"20.60\""}),
      Rejects("24.00", Lines("50", "5", "3", "2015", "24.00", "24"), {"Zeile 5", "\"24.00\""}),
      Rejects("a negative clock time", Lines("50", "5", "3", "2015", "-0.30", "24"),
              {"Zeile 5", "\"-0.30\""}),
      Rejects("29 February of a common year", Lines("50", "29", "2", "2015", "20.00", "24"),
              {"Zeile 2", "\"29\"", "29.2.2015 gibt es nicht", "Februar 2015 hat 28 Tage"}),
      Rejects("29 February 1900, no Gregorian leap year",
              Lines("50", "29", "2", "1900", "20.00", "24"), {"Zeile 2", "28 Tage"}),
      Rejects("31 April", Lines("50", "31", "4", "2015", "20.00", "24"),
              {"Zeile 2", "\"31\"", "April 2015 hat 30 Tage"}),
      Rejects("a day the calendar reform left out", Lines("50", "10", "10", "1582", "20.00", "24"),
              {"Zeile 2", "\"10\"", "10.10.1582 gibt es nicht", "15. Oktober 1582"}),
      Accepts("limits of span and latitude", Lines("90", "5", "3", "2015", "20.00", "120"),
              Values(90, 5, 3, 2015, 20, 120)),
      Accepts("southern limit and one hour", Lines("-90.0", "5", "3", "2015", "20.00", "1"),
              Values(-90, 5, 3, 2015, 20, 1)),
      Rejects("decimal comma", Lines("50,5", "5", "3", "2015", "20.00", "24"),
              {"Zeile 1", "\"50,5\""}),
      Rejects("letter directly after the number", Lines("50", "5a", "3", "2015", "20.00", "24"),
              {"Zeile 2", "\"5a\"", "ganze Zahl"}),
      Rejects("line numbers count the skipped lines", "\n\n50\n\n5\n3\n20l5\n20.00\n24\n",
              {"Zeile 7", "\"20l5\""}),
      Rejects("comment without a blank", Lines("50", "5", "3", "2015", "20.00", "24Stunden"),
              {"Zeile 6", "\"24Stunden\""}),
      Rejects("a comment-only line is read as a value", "# Berlin\n52.5\n5\n3\n2015\n20.00\n24\n",
              {"Zeile 1", "\"#\""}),
      Rejects("integer beyond 32 bits", Lines("50", "5", "3", "2015", "20.00", "4294967320"),
              {"Zeile 6", "\"4294967320\""}),
      Rejects("a file that ends after three values: the first missing one is named", "50\n5\n3\n",
              {"Parameterdatei \"params.txt\" endet nach 3 Werten; es fehlt Wert 4 (Jahr)."}),
      Rejects("an empty file", "",
              {"\"params.txt\" endet nach 0 Werten; es fehlt Wert 1 (geographische Breite)."}),
      Rejects("a file of blank lines only", "\n  \n\t\n",
              {"endet nach 0 Werten; es fehlt Wert 1 (geographische Breite)."}),
      Rejects("one value: the singular", "50 Breite\n",
              {"endet nach 1 Wert; es fehlt Wert 2 (Tag)."}),
      Rejects("five values, with comments", "50 a\n5 b\n3 c\n2015 d\n20.00 e\n",
              {"endet nach 5 Werten; es fehlt Wert 6 (Anzahl der Stunden)."}),
      Rejects("a value that does not convert comes before the end of the file", "50\n5x\n",
              {"Zeile 2", "\"5x\"", "ganze Zahl"}),
      Accepts("a UTF-8 byte order mark before the first value",
              "\xef\xbb\xbf"
              "50\n5\n3\n2015\n20.00\n24\n",
              Example),
      Accepts("a byte order mark, then an empty line and CR LF line ends",
              "\xef\xbb\xbf\r\n50\r\n5\r\n3\r\n2015\r\n20.00\r\n24\r\n", Example),
      Rejects("a byte order mark anywhere else is part of a value",
              "50\n\xef\xbb\xbf"
              "5\n3\n2015\n20.00\n24\n",
              {"Zeile 2", "(Tag)"}),
      Rejects("the lines are counted from the byte order mark on",
              "\xef\xbb\xbf\n50\n5\n3\n2015\n20.75\n24\n", {"Zeile 6", "\"20.75\""}),
      Rejects("binary contents",
              Bytes(std::string("\x7f"
                                "ELF\x02\x01\x01\x00\x00",
                                9)),
              {"Zeile 1", "\"\""}),
      Rejects("high bytes in the value",
              Bytes("\xff\xfe"
                    "50\n5\n3\n2015\n20.00\n24\n"),
              {"Zeile 1",
               "\"\xc3\xbf\xc3\xbe"
               "50\""}),
      Rejects("span 121", Lines("50", "5", "3", "2015", "20.00", "121"),
              {"Zeile 6", "\"121\"", "1 bis 120"}),
      Rejects("span 0", Lines("50", "5", "3", "2015", "20.00", "0"), {"\"0\"", "1 bis 120"}),
      Rejects("negative span", Lines("50", "5", "3", "2015", "20.00", "-24"),
              {"\"-24\"", "1 bis 120"}),
      Rejects("latitude beyond the north pole", Lines("90.5", "5", "3", "2015", "20.00", "24"),
              {"Zeile 1", "\"90.5\"", "-90 bis 90"}),
      Rejects("latitude beyond the south pole", Lines("-91", "5", "3", "2015", "20.00", "24"),
              {"\"-91\"", "-90 bis 90"}),
      Rejects("latitude that overflows", Lines("1e99999", "5", "3", "2015", "20.00", "24"),
              {"Zeile 1", "\"1e99999\""}),
  };
  // The ASSERT inside the loop returns from the whole test, so after a wrong verdict the later
  // rows are not run; a wrong value or mention lets the loop go on.
  for (const TParseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Seven is expected by none of the accepted rows, so a value the parser forgot to write shows
    // up as a mismatch. For refused rows the same sevens prove that nothing was written.
    Parameter::TRunValues values = Values(7, 7, 7, 7, 7, 7);
    // A non-empty start text makes the later isEmpty check meaningful: on success the parser has
    // to clear the error itself, not merely leave it alone.
    QString error = QStringLiteral("untouched");
    const bool ok =
        Parameter::ParseParameterText(c.Contents, QStringLiteral("params.txt"), values, error);
    ASSERT_EQ(ok, c.Ok) << error.toStdString();
    if (ok) {
      // Decimal texts converted to extended: equal to the nearest double.
      EXPECT_EQ(static_cast<double>(values.Latitude), static_cast<double>(c.Expected.Latitude));
      EXPECT_EQ(values.Date.Day, c.Expected.Date.Day);
      EXPECT_EQ(values.Date.Month, c.Expected.Date.Month);
      EXPECT_EQ(values.Date.Year, c.Expected.Date.Year);
      EXPECT_EQ(static_cast<double>(values.ClockTime), static_cast<double>(c.Expected.ClockTime));
      EXPECT_EQ(values.Hours, c.Expected.Hours);
      EXPECT_TRUE(error.isEmpty());
    } else {
      // The file name is required for each refused row here, which is why the rows need not list
      // it among their mentions.
      EXPECT_NE(error.indexOf(QStringLiteral("\"params.txt\"")), -1) << error.toStdString();
      for (const char* mention : c.ErrorMentions)
        EXPECT_NE(error.indexOf(QString::fromUtf8(mention)), -1)
            << "\"" << mention << "\" not in: " << error.toStdString();
      // Several faults: the file and their number first, then one line each.
      if (error.contains(u'\n')) {
        // Rows with more than one fault come here as well. In the "# Berlin" row the comment takes
        // the place of the latitude and shifts the rest, so 52.5 lands on the day, which has to be
        // an integer, and further values may fall out of range.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Parameterdatei \"params.txt\" hat ")))
            << error.toStdString();
      }
      // Hours is the last of the six values, and in most refused rows it is a valid 24. If the
      // parser stored values as it went along, a fault in the latitude would still leave 24 here
      // instead of 7.
      EXPECT_EQ(values.Hours, 7) << "nothing is half applied";
    }
  }
}

// Every fault of a file in one message, in the order of its lines: values that do
// not convert, values out of range, a date that does not exist, keyed lines; the
// values that are allowed each on their own are still usable.
TEST(ParseParameterText, EveryFaultOfTheFileIsNamedInOneMessage) {
  // The faults are the beginnings of the message's lines, so a row may stop before the part that
  // explains the fault, as "Zeile 7 (Zeitzone): " does. Their order and number are binding.
  const struct {
    const char* Name;
    QByteArray Contents;
    QStringList Faults;  // the lines after the head, in this order
  } cases[] = {
      {"lines 1 and 2",
       Lines("95", "32", "3", "2015", "20.00", "24"),
       {QString::fromUtf8("Zeile 1 (geographische Breite): \"95\" liegt nicht im erlaubten "
                          "Bereich -90 bis 90 Grad."),
        QString::fromUtf8("Zeile 2 (Tag): \"32\" liegt nicht im erlaubten Bereich 1 bis 31.")}},
      {"a conversion, a range and a keyed line",
       Lines("50,5", "5", "13", "2015", "20.00", "24") + "Zone: Mars/Olympus\nLänge: 999\n",
       {QString::fromUtf8("Zeile 1 (geographische Breite): \"50,5\" ist keine Zahl "
                          "(Dezimalpunkt verwenden)."),
        QString::fromUtf8("Zeile 3 (Monat): \"13\" liegt nicht im erlaubten Bereich 1 bis 12."),
        QString::fromUtf8("Zeile 7 (Zeitzone): "),
        QString::fromUtf8("Zeile 8 (geographische "
                          "Länge): \"999\"")}},
      {"a date that does not exist and a clock time",
       Lines("50", "31", "4", "2015", "20.75", "0"),
       {QString::fromUtf8("Zeile 2 (Tag): \"31\": Den 31.4.2015 gibt es nicht"),
        QString::fromUtf8("Zeile 5 (Uhrzeit): \"20.75\""),
        QString::fromUtf8("Zeile 6 (Anzahl der Stunden): \"0\"")}},
      {"a fault, then the end of the file",
       "50\n5x\n",
       {QString::fromUtf8("Zeile 2 (Tag): \"5x\" ist keine ganze Zahl."),
        QString::fromUtf8("endet nach 2 Werten; es fehlt Wert 3 (Monat).")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Parameter::TRunValues values;
    Parameter::TUsableValues usable;
    QString error;
    // A default site and a pointer for the usable values are passed in addition to what the
    // simpler tests give. The return value stays false however many of the values are usable.
    ASSERT_FALSE(Parameter::ParseParameterText(c.Contents, QStringLiteral("p.txt"), values, error,
                                               Parameter::TSite(), &usable));
    const QStringList lines = error.split(u'\n');
    // One line for the head and one for each fault, so four faults make five lines. Being an
    // ASSERT, it also keeps the indexing below within the list.
    ASSERT_EQ(lines.size(), c.Faults.size() + 1) << error.toStdString();
    EXPECT_EQ(lines.first(),
              QStringLiteral("Parameterdatei \"p.txt\" hat %1 Fehler:").arg(c.Faults.size()));
    // Each fault line is indented by two blanks under the head, and that indentation is part of
    // what is compared.
    for (qsizetype i = 0; i < c.Faults.size(); ++i)
      EXPECT_TRUE(lines.at(i + 1).startsWith(QStringLiteral("  ") + c.Faults.at(i)))
          << lines.at(i + 1).toStdString();
  }
  // The allowed values of the first file stay usable beside the two refused ones.
  Parameter::TRunValues values;
  // Filled even though the parse fails. The setup prompts rely on the same knowledge when they
  // propose the good values of a refused file.
  Parameter::TUsableValues usable;
  QString error;
  Parameter::ParseParameterText(Lines("95", "32", "3", "2015", "20.00", "24"),
                                QStringLiteral("p.txt"), values, error, Parameter::TSite(),
                                &usable);
  // In file order: latitude and day are refused because of 95 and 32, while month, year, clock
  // time and span pass on their own.
  const bool allowed[6] = {false, false, true, true, true, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(usable.Allowed[i], allowed[i]) << i;
}

// Which dates exist, against the calendar routines themselves: a date exists when
// the Julian date of its noon leads back to the same date (a day beyond its month
// comes back as a day of the next month, a day of 5..14 October 1582 ten days
// later). Every day 1..31 of every month of the years -4000..6000.
TEST(MissingDateReason, AgreesWithTheCalendarRoutinesEveryDayOfTenThousandYears) {
  // Counts the refused dates for the total at the end. Agreement date by date would not reveal an
  // error that both sides share; a count worked out independently would.
  int64_t missing = 0;
  for (int32_t year = -4000; year <= 6000; ++year)
    for (int32_t month = 1; month <= 12; ++month)
      for (int32_t day = 1; day <= 31; ++day) {
        const AstrRout::TCalDate date{day, month, year};
        AstrRout::TCalDate back{};
        long double t = 0.0L;
        // An instant in the middle of the day is far from both date boundaries, so rounding in the
        // Julian date cannot tip the result into a neighbouring day.
        AstrRout::CalendarDate(back, t, AstrRout::JulianDate(date, 13.0L));
        // All three parts have to match. The 30th of February 2015 comes back as 2 March, which
        // differs in day and month, and is therefore taken as missing.
        const bool exists = back.Day == day && back.Month == month && back.Year == year;
        const bool accepted = Parameter::MissingDateReason(date).isEmpty();
        if (exists != accepted) {
          // The first disagreement ends the test. The loops cover 10001 x 12 x 31 = 3720372
          // combinations, and a systematic error would otherwise report a large share of them.
          ADD_FAILURE() << day << "." << month << "." << year << ": the calendar says "
                        << (exists ? "exists" : "does not exist");
          return;
        }
        if (!accepted) ++missing;
      }
  // Per year 12 x 31 - 365 (or 366) days are missing, and 10 days of 1582. Julian
  // leap years -4000..1582: 1396; Gregorian 1583..6000: 1072 (1105 fourth years
  // less 45 centuries plus 12 fourth centuries).
  const int64_t years = 10001, leapYears = 1396 + 1072;
  // In numbers: a common year lacks 372 - 365 = 7 of the combinations and a leap year 6, which
  // gives 70007 - 2468 = 67539, and the ten days of October 1582 bring it to 67549.
  EXPECT_EQ(missing, years * (12 * 31 - 365) - leapYears + 10);
}

// The wording is compared in full, since the same sentence appears in the file's error message and
// as the reason in the prompt. 5 and 14 October 1582 are the first and the last day of the gap,
// and the last rows expect an empty reason, which stands for a date that exists.
TEST(MissingDateReason, SaysWhy) {
  const struct {
    AstrRout::TCalDate Date;
    const char* Reason;
  } cases[] = {
      {{29, 2, 2015}, "Den 29.2.2015 gibt es nicht: der Februar 2015 hat 28 Tage."},
      {{31, 4, 2015}, "Den 31.4.2015 gibt es nicht: der April 2015 hat 30 Tage."},
      {{30, 2, 2016}, "Den 30.2.2016 gibt es nicht: der Februar 2016 hat 29 Tage."},
      {{29, 2, -1}, "Den 29.2.-1 gibt es nicht: der Februar -1 hat 28 Tage."},
      {{5, 10, 1582},
       "Den 5.10.1582 gibt es nicht: auf den 4. folgte mit der Kalenderreform der 15. Oktober "
       "1582."},
      {{14, 10, 1582},
       "Den 14.10.1582 gibt es nicht: auf den 4. folgte mit der Kalenderreform der 15. Oktober "
       "1582."},
      {{29, 2, 0}, ""},  // year 0 is a Julian leap year
      {{29, 2, 2000}, ""},
      {{31, 3, 2015}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Reason);
    EXPECT_EQ(Parameter::MissingDateReason(c.Date), QString::fromUtf8(c.Reason));
  }
}

// The digits after the point count as minutes in hundredths: 23.9 means 90 minutes and is refused,
// while 12.599 is 59.9 minutes and 0.5999999 just under 60, and both pass. The values just below
// the limit guard against a check that rounds up to 60.
TEST(ClockTimeAllowed, HourAndMinuteRanges) {
  const struct {
    const char* Text;
    bool Allowed;
  } cases[] = {
      {"0", true},      {"0.00", true},   {"9.30", true},   {"23.59", true},     {"23.595", true},
      {"12.599", true}, {"20.60", false}, {"20.75", false}, {"24.00", false},    {"23.9", false},
      {"-0.01", false}, {"-1", false},    {"1e30", false},  {"0.5999999", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    long double value = 0.0L;
    // Starts at -1 so that the zero checked below must have come from the conversion.
    int32_t errorPos = -1;
    // The value is taken from text rather than from a literal, so it carries the rounding of a
    // real entry. 23.59 has no exact binary form, and the minute check has to cope with that.
    KernGraf::TextToReal(QString::fromUtf8(c.Text), value, errorPos);
    ASSERT_EQ(errorPos, 0);
    EXPECT_EQ(Parameter::ClockTimeAllowed(value), c.Allowed);
  }
}

// The prompt refuses the forms of a clock time that h.min would misread or not
// read, naming the form it takes; the others pass to the conversion and range.
TEST(ClockTimeTextReason, OneDigitOfMinutesAndColonsAreRefusedWithTheForm) {
  // This reason is a fixed sentence, the same for "20.5", "20,5" and "0.0". The reason for a
  // colon, by contrast, repeats the typed time in its corrected form.
  const QString twoDigits = QStringLiteral("Minuten zweistellig: 20.30 ist halb neun");
  const struct {
    const char* Typed;
    QString Reason;
  } cases[] = {
      {"20.5", twoDigits},
      {" 20,5 ", twoDigits},
      {"0.0", twoDigits},
      {"20:00", QStringLiteral("Uhrzeit mit Punkt schreiben (h.min): 20.00 statt 20:00.")},
      {"7:05", QStringLiteral("Uhrzeit mit Punkt schreiben (h.min): 7.05 statt 7:05.")},
      {"20.50", QString()},
      {"20,05", QString()},
      {"20", QString()},
      {"20.", QString()},
      {"23.595", QString()},  // a fraction of a minute
      {"abc", QString()},     // left to the conversion
  };
  // An empty expected reason does not mean that the entry is valid. "abc" gets none here because
  // it is the conversion that has to refuse it, and "20.75" would likewise be a matter for the
  // range check.
  for (const auto& c : cases)
    EXPECT_EQ(Parameter::ClockTimeTextReason(QString::fromLatin1(c.Typed)), c.Reason) << c.Typed;
  // A parameter file keeps reading one digit of minutes as h.min: 20.5 is 20.50.
  Parameter::TRunValues values;
  QString error;
  // The prompt's stricter rule must not leak into the file reader, or existing files with one
  // digit of minutes would stop working.
  ASSERT_TRUE(Parameter::ParseParameterText("50\n5\n3\n2015\n20.5\n24\n", QStringLiteral("f"),
                                            values, error))
      << error.toStdString();
  // 20.5 is exact in binary, so the comparison needs no tolerance.
  EXPECT_EQ(values.ClockTime, 20.5L);
}

TEST(ParseParameterText, LongGarbageIsCutInTheMessage) {
  // One single line without a blank or a line end, so the whole of it counts as the first value.
  const QByteArray contents = QByteArray(100000, 'x');
  Parameter::TRunValues values;
  QString error;
  ASSERT_FALSE(Parameter::ParseParameterText(contents, QStringLiteral("p"), values, error));
  // The limit covers the whole message, including the head and the line about the missing values,
  // so the quoted value has to be cut to a small part of its 100000 characters.
  EXPECT_LT(error.size(), 200) << error.toStdString();
}

// Gives each test an empty directory of its own, which QTemporaryDir removes again when the
// fixture goes. The aliases below reuse it under the name of the function being tested, so that
// name shows as the suite in the test output.
class TempFiles : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test works with an invalid
  // path.
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
  // that returns a string. The file is closed by its destructor on return, so the contents are on
  // disk by the time the caller uses the path.
  QString Write(const QString& name, const QByteArray& contents) {
    const QString path = Dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return path;
  }
  QTemporaryDir Dir;
};

using ReadParameterValues = TempFiles;

// Covers what is decided about the path before the contents matter: missing, a directory, too
// large, not a regular file. The good file shows that the reader works in the same directory.
TEST_F(ReadParameterValues, FilesThatCannotServe) {
  const QString good =
      Write(QStringLiteral("good.txt"), Lines("50", "5", "3", "2015", "20.00", "24"));
  // 2 << 20 is 2097152 line ends followed by a valid set. Blank lines are skipped by the parser,
  // so apart from its size nothing would speak against this file.
  const QString huge =
      Write(QStringLiteral("huge.txt"),
            QByteArray(2 << 20, '\n') + Lines("50", "5", "3", "2015", "20.00", "24"));
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("folder")));
  // A named pipe without a writer would block a reader for ever.
  const QString pipe = Dir.filePath(QStringLiteral("pipe.txt"));
  // The mode lets the owner read and write, so the refusal must come from the kind of file and not
  // from missing permission. If the reader opened the pipe and waited, the test would hang here
  // rather than fail.
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const struct {
    QString Path;
    bool Ok;
    // Pieces of the expected message; "zu gro" and "keine gew" match whatever letters follow them.
    const char* Mentions;
  } cases[] = {
      {good, true, ""},
      {Dir.filePath(QStringLiteral("missing.txt")), false, "nicht gefunden"},
      {Dir.filePath(QStringLiteral("folder")), false, "Verzeichnis"},
      {huge, false, "zu gro"},
      {pipe, false, "keine gew"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    Parameter::TRunValues values;
    QString error;
    EXPECT_EQ(Parameter::ReadParameterValues(c.Path, values, error), c.Ok) << error.toStdString();
    if (c.Ok) {
      EXPECT_EQ(values.Hours, 24);
    } else {
      // The full path is expected, not just the file name, so a user can see which of the searched
      // places was meant.
      EXPECT_NE(error.indexOf(c.Path), -1) << error.toStdString();
      EXPECT_NE(error.indexOf(QString::fromUtf8(c.Mentions)), -1) << error.toStdString();
    }
  }
}

// Day and month are padded with blanks to two characters and the clock time to six with two digits
// of minutes: 6.3 becomes "  6.30" and 0.05 becomes "  0.05". Latitude, year and hours carry no
// padding. The titles print these texts, so a changed width shifts their layout.
TEST(InputOf, TextsAsThePromptsShowThem) {
  const struct {
    Parameter::TRunValues Values;
    const char* Texts[6];  // latitude, day, month, year, time, hours
  } cases[] = {
      {Values(50, 5, 3, 2015, 20.0L, 24), {"50", " 5", " 3", "2015", " 20.00", "24"}},
      {Values(50.5L, 14, 12, 1999, 6.3L, 120), {"50.5", "14", "12", "1999", "  6.30", "120"}},
      {Values(-33.87L, 1, 1, -500, 23.59L, 1), {"-33.87", " 1", " 1", "-500", " 23.59", "1"}},
      {Values(0.125L, 31, 10, 12345, 0.05L, 7), {"0.125", "31", "10", "12345", "  0.05", "7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Texts[0]);
    // The site is a default one, so the row's six values are the whole of the given input.
    Program::State.Input = Run::InputOf(c.Values, Parameter::TSite());
    EXPECT_EQ(Program::State.Input.LatitudeText, QString::fromUtf8(c.Texts[0]));
    EXPECT_EQ(Program::State.Input.DayText, QString::fromUtf8(c.Texts[1]));
    EXPECT_EQ(Program::State.Input.MonthText, QString::fromUtf8(c.Texts[2]));
    EXPECT_EQ(Program::State.Input.YearText, QString::fromUtf8(c.Texts[3]));
    EXPECT_EQ(Program::State.Input.TimeText, QString::fromUtf8(c.Texts[4]));
    EXPECT_EQ(Program::State.Input.HoursText, QString::fromUtf8(c.Texts[5]));
    // Compared exactly in extended precision: the input has to carry the value itself and not one
    // read back from its text.
    EXPECT_EQ(Program::State.Input.Latitude, c.Values.Latitude);
    EXPECT_EQ(Program::State.Input.StartDate.Day, c.Values.Date.Day);
    EXPECT_EQ(Program::State.Input.ClockTime, c.Values.ClockTime);
    EXPECT_EQ(Program::State.Input.Hours, c.Values.Hours);
    // What the prompts would convert the latitude text back to is the value.
    long double back = 0;
    int32_t errorPos = -1;
    KernGraf::TextToReal(Program::State.Input.LatitudeText, back, errorPos);
    EXPECT_EQ(errorPos, 0);
    // Compared as doubles, because a decimal fraction such as -33.87 converted at run time may
    // differ from the compiler's literal in the last bits of extended precision.
    EXPECT_EQ(static_cast<double>(back), static_cast<double>(c.Values.Latitude));
  }
}

// Follows one set of values along the whole path: file text, parsed values, input with texts,
// prepared run. The expected numbers are worked out here independently of the program.
TEST(PrepareRun, WorkedExampleStartsAt19hUT) {
  Parameter::TRunValues values;
  QString error;
  ASSERT_TRUE(
      Parameter::ParseParameterText("50 Breite\n5 Tag\n3 Monat\n2015 Jahr\n20.00 MEZ\n24 Stunden\n",
                                    QStringLiteral("p"), values, error));
  // With the default site the clock time counts as MEZ, one hour ahead of UT, which is where the
  // 19 hours in the expected Julian date come from.
  Program::State.CurrentRun = Run::PrepareRun(Run::InputOf(values, Parameter::TSite()));

  // 2015 March 5.0 UT is JD 2457086.5 (MJD 57086); 20.00 MEZ is 19 h UT.
  // Tolerance: well below a second (1e-6 day), far above extended rounding.
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.StartJD), 2457086.5 + 19.0 / 24.0,
              1e-6);

  // The tolerance of 1e-15 in the checks below leaves room for the rounding of the double
  // functions used as the reference, and for hardly anything more.
  const long double phi = 50.0L * Pi / 180.0L;
  EXPECT_EQ(Program::State.CurrentRun.Input.Latitude, 50.0L);  // the degrees stay as read
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.LatitudeRadians),
              static_cast<double>(phi), 1e-15);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.SinLatitude),
              std::sin(static_cast<double>(phi)), 1e-15);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.CosLatitude),
              std::cos(static_cast<double>(phi)), 1e-15);
  // Observer on the ellipsoid of flattening 1/298.257: rho cos phi' = cos phi / N,
  // rho sin phi' = (1 - e^2) sin phi / N with N = sqrt(1 - e^2 sin^2 phi).
  const double f = 1.0 / 298.257, e2 = 2 * f - f * f, s = std::sin(50.0 * M_PI / 180.0);
  // For 50 degrees the flattening gives e^2 of about 0.0066944 and N of about 0.9980339. The two
  // products expected below are therefore about 0.6441 and 0.7624, against 0.6428 and 0.7660 on a
  // sphere, far outside the tolerance of 1e-12.
  const double n = std::sqrt(1 - e2 * s * s);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.RhoCosPhi),
              std::cos(50.0 * M_PI / 180.0) / n, 1e-12);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.RhoSinPhi), (1 - e2) * s / n, 1e-12);
}

using ParameterFilePath = TempFiles;

// A bare or relative name is looked up beside the executable first and in the current directory
// second. If neither has it, the answer is the path beside the executable, so the later error
// message can name a definite place. Absolute paths come back unchanged whether or not they exist.
TEST_F(ParameterFilePath, BesideTheExecutableThenTheCurrentDirectory) {
  QTemporaryDir cwd;
  ASSERT_TRUE(cwd.isValid());
  // The current directory belongs to the whole process, so it is saved here and put back at the
  // end for the tests that follow.
  const QString old = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(cwd.path()));
  Write(QStringLiteral("both.txt"), "exe");
  // Opening for writing is enough to create the files, because the search looks for existence and
  // not for contents. both.txt now stands in both directories and cwdonly.txt in the current one
  // alone.
  for (const char* name : {"both.txt", "cwdonly.txt"}) {
    QFile file(QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir::current().mkpath(QStringLiteral("sub")));
  // There is no "sub" directory beside the executable, so a name with a directory part also has to
  // fall through to the current directory.
  QFile(QStringLiteral("sub/p.txt")).open(QIODevice::WriteOnly);
  Program::State.ExeDirectory = Dir.path() + u'/';
  // Asked from QDir rather than taken from the temporary directory, since the system may report
  // the current directory with symbolic links resolved and the two spellings would then differ.
  const QString here = QDir::current().absolutePath() + u'/';
  const struct {
    QString Argument;
    QString Expected;
  } cases[] = {
      {QStringLiteral("both.txt"), Dir.filePath(QStringLiteral("both.txt"))},
      {QStringLiteral("cwdonly.txt"), here + QStringLiteral("cwdonly.txt")},
      {QStringLiteral("sub/p.txt"), here + QStringLiteral("sub/p.txt")},
      {QStringLiteral("nowhere.txt"), Dir.filePath(QStringLiteral("nowhere.txt"))},
      {here + QStringLiteral("both.txt"), here + QStringLiteral("both.txt")},
      {QStringLiteral("/no/such/file"), QStringLiteral("/no/such/file")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Argument.toStdString());
    EXPECT_EQ(Parameter::ParameterFilePath(c.Argument, Program::State.ExeDirectory), c.Expected);
  }
  // This has to happen before the temporary directory is removed on return, so that the process
  // does not stay in a deleted directory.
  QDir::setCurrent(old);
}

// ---- The setup routine with the real window and dialog -----------------------

// Answers the prompts of the input dialog (and closes error messages) from a
// timer, as a user would: records each prompt with the text it shows, types the
// next answer and presses OK; without answers left it presses the cancel button.
struct TPromptSeen {
  // Compared with its leading blanks, which are part of the prompt.
  QString Prompt;
  // What the field held before the answer was typed: a default, or the text just refused.
  QString Shown;
  QString Reason = {};  // the reason line, empty when hidden
  // Lets a whole sequence of prompts be compared with one EXPECT_EQ, reasons included. A row that
  // gives no reason then demands that none was visible.
  bool operator==(const TPromptSeen&) const = default;
};

// Found by GoogleTest through the namespace of its argument, so it has to stay in the same
// namespace as the struct.
void PrintTo(const TPromptSeen& seen, std::ostream* os) {
  *os << "{\"" << seen.Prompt.toStdString() << "\", \"" << seen.Shown.toStdString() << "\", \""
      << seen.Reason.toStdString() << "\"}";
}

// The setup routine blocks its caller while a prompt is open, but the dialog runs an event loop of
// its own, and in that loop the timer keeps firing. An object of this class therefore has to be
// created before the routine is called and must outlive the call.
class TUser {
 public:
  // The timer is also the context object of the connection, so the lambda, which holds a pointer
  // to this object, is disconnected when the timer member is destroyed. The clock starts here too,
  // so the give-up time covers the user's whole life and not a single prompt.
  explicit TUser(QStringList answers) : Answers(std::move(answers)) {
    QObject::connect(&Timer, &QTimer::timeout, &Timer, [this] { Poll(); });
    Timer.start(2);
    Clock.start();
  }

  // One entry for each prompt that was answered or cancelled. A value that is asked again adds
  // another entry, so the size is also the number of prompts.
  std::vector<TPromptSeen> Seen;
  QStringList Messages;
  // Switched off by the test that opens a message box of its own and needs it to stay open.
  bool CloseMessages = true;
  std::function<void()> WhilePromptOpen;  // run once, inside the first prompt

 private:
  // Handles at most one window per tick and then returns to the event loop, so the program can
  // react before the next look.
  void Poll() {
    // With nested windows this is the one that takes input, so a message lying over the prompt is
    // dealt with first.
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && CloseMessages) {
      Messages << box->text();
      box->accept();
      return;
    }
    Eingabe::TEingabeDialog* dialog = Eingabe::Prompts.EingabeDialog;
    // Between two prompts the dialog object still exists but is hidden, or another window is
    // modal; such ticks are skipped without recording anything.
    if (modal == nullptr || modal != dialog || !dialog->isVisible()) return;
    if (Clock.elapsed() > GiveUpMs) {
      // A prompt that neither OK nor cancel closes: fail, and leave it so that
      // the test ends instead of hanging.
      ADD_FAILURE() << "a prompt is still open after " << GiveUpMs << " ms";
      // Without this flag the setup could simply ask again after the rejected dialog. TearDown
      // clears it for the next test.
      FensterGraf::Window.Quitting = true;
      dialog->done(QDialog::Rejected);
      return;
    }
    // Has to be read before the answer is set, because setText overwrites the shown text. The
    // reason counts only while it is visible, as its label may still hold an older text.
    Seen.push_back({dialog->Label1->text(), dialog->Edit->text(),
                    dialog->Reason->isVisible() ? dialog->Reason->text() : QString()});
    if (WhilePromptOpen) {
      // The hook is moved out and the member cleared before the call, so a tick that arrives while
      // the hook runs cannot start it a second time. The explicit nullptr is needed because a
      // moved-from std::function is left in an unspecified state.
      const std::function<void()> hook = std::move(WhilePromptOpen);
      WhilePromptOpen = nullptr;
      hook();
    }
    if (Next < Answers.size()) {
      // The index advances before the click, so a tick that runs during the click would already
      // take the following answer.
      dialog->Edit->setText(Answers[Next++]);
      dialog->OKBtn->click();
    } else {
      dialog->EscBtn->click();
    }
  }

  // Shorter than the 60 seconds the tests wait for a finished setup, so a stuck prompt is reported
  // as such before that wait runs out.
  static constexpr qint64 GiveUpMs = 30000;
  QStringList Answers;
  qsizetype Next = 0;
  QTimer Timer;
  QElapsedTimer Clock;
};

// The prompts are compared character by character, leading and trailing blanks included.
const QString LatitudePrompt = QStringLiteral(" geogr. Breite in Grad: ");
const QString DayPrompt = QStringLiteral("   Tag: ");
const QString MonthPrompt = QStringLiteral(" Monat: ");
const QString YearPrompt = QStringLiteral("  Jahr: ");
const QString TimePrompt = QStringLiteral(" Uhrzeit (Mez in h.min): ");
const QString HoursPrompt = QStringLiteral(" Anzahl der Stunden (<=120!): ");

// Counts calls of the window's end action, which the fixture replaces so that a cancel does not
// end the test program. SetUp sets it back to zero.
int Ends = 0;

// The main window, the dialog and the state are global and are created once for the suite. Each
// test therefore starts by putting the flags it depends on back to their values at program start.
class SetupRoutine : public ::testing::Test {
 protected:
  // Runs once before the first test. The executable path and the current directory both lead to
  // the same temporary directory, so a parameter file written there is found by its bare name.
  // They have to be set before Program::Start, which reads the program's state.
  static void SetUpTestSuite() {
    Work = new QTemporaryDir;
    ASSERT_TRUE(Work->isValid());
    QDir::setCurrent(Work->path());
    Program::State.ExecutablePath = Work->filePath(QStringLiteral("moonparallax"));
    Program::State.Arguments.clear();
    Program::Start();
  }

  static void TearDownTestSuite() {
    // The process leaves the directory before deleting it.
    QDir::setCurrent(QDir::tempPath());
    delete Work;
    Work = nullptr;
  }

  // Ticks are switched off first, so the timer cannot begin a setup between the following lines.
  // Emptying the key queue keeps a key left by an earlier test from being read in this one.
  void SetUp() override {
    FensterGraf::Window.StepEnabled = false;  // the tests call the routines themselves
    FensterGraf::Window.Quitting = false;
    FensterGraf::Window.EndAction = [] { ++Ends; };
    Ends = 0;
    FensterGraf::Window.SetupDone = false;
    Program::State.FirstSetupDone = false;
    // The flags as at program start.
    Program::State.Aborted = Program::State.Paused = Program::State.WaitForKey =
        Program::State.SecondDiagram = false;
    Program::State.Arguments.clear();
    KernGraf::Kernel.KeyQueue.clear();
    FensterGraf::Window.Grundfenster->activateWindow();
    // The setup routine does nothing while the main window is inactive, and activation arrives
    // through the event loop. Without this wait a direct call could return at once and the test
    // would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitFor([] { return FensterGraf::MainWindowActive(); }, 5000));
  }

  // Also runs after a failed ASSERT, so a test that stopped halfway does not leave the ticks
  // running or the quit flag set.
  void TearDown() override {
    FensterGraf::Window.StepEnabled = false;
    FensterGraf::Window.Quitting = false;
  }

  // Uses one fixed name, and opening for writing empties the file, so each call replaces the
  // contents of the one before.
  static QString WriteParameterFile(const QByteArray& contents) {
    const QString path = Work->filePath(QStringLiteral("run.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return QStringLiteral("run.txt");  // relative: found beside the executable
  }

  static QTemporaryDir* Work;
};

QTemporaryDir* SetupRoutine::Work = nullptr;

// The expected geometry presumes that the platform the tests run on offers a screen of 1920 x
// 1080. The two procedures are checked as the plain function pointers through which the kernel
// calls them.
TEST_F(SetupRoutine, StartShowsTheWindowOverTheScreenAndRegistersTheRoutines) {
  EXPECT_EQ(KernGraf::Kernel.SetupProc, &Parameter::SetupRoutine);
  EXPECT_EQ(KernGraf::Kernel.StepProc, &Program::StepRoutine);
  EXPECT_EQ(FensterGraf::Window.Grundfenster->geometry(), QRect(0, 0, 1920, 1080));
  EXPECT_TRUE(FensterGraf::Window.Grundfenster->isVisible());
  EXPECT_EQ(FensterGraf::Window.Grundfenster->windowTitle(), QStringLiteral("moonparallax"));
  ASSERT_NE(Eingabe::Prompts.EingabeDialog, nullptr);
  EXPECT_EQ(Eingabe::Prompts.EingabeDialog->parentWidget(), FensterGraf::Window.Grundfenster);
}

TEST_F(SetupRoutine, DoesNothingWhileTheMainWindowIsNotActive) {
  // A modal message over the main window makes it inactive; the setup routine,
  // called from inside that message's loop, must neither set up nor prompt.
  // Should a prompt open all the same, the user cancels it, so the test ends.
  TUser user({});
  user.CloseMessages = false;
  QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("t"),
                  QMessageBox::Ok, FensterGraf::Window.Grundfenster);
  // Starts as true, so the check below also fails if the timer shot never ran.
  bool wasActive = true;
  // Fires inside the event loop of the box opened below, and its accept is what makes that box
  // return.
  QTimer::singleShot(20, [&] {
    wasActive = FensterGraf::MainWindowActive();
    Parameter::SetupRoutine();
    box.accept();
  });
  box.exec();
  EXPECT_FALSE(wasActive);
  EXPECT_FALSE(Program::State.FirstSetupDone);
  EXPECT_FALSE(FensterGraf::Window.SetupDone);
  EXPECT_TRUE(user.Seen.empty());
}

TEST_F(SetupRoutine, FirstSetupFromTheTimerWithNestedTicksIdle) {
  // The timer calls the step routine; the setup routine's prompts open inside
  // that tick. A tick entered while a prompt is open (here: called from inside
  // it, with a key queued) must do nothing. The track diagram must follow in the
  // tick in which the last prompt is confirmed.
  static int depth = 0, deepest = 0, callsThatSetUp = 0, setUpWithoutDiagram = 0;
  // Statics keep their values when the test is repeated in the same process, so they are cleared
  // on each run.
  depth = deepest = callsThatSetUp = setUpWithoutDiagram = 0;
  // Wraps the real step routine to measure two things: how deeply ticks nest, and whether the tick
  // that completes the setup also leaves the second diagram shown and the program waiting for a
  // key. In the nested tick SetupDone is false before and after, so only the outer one is counted.
  KernGraf::Kernel.StepProc = [] {
    ++depth;
    deepest = std::max(deepest, depth);
    const bool before = FensterGraf::Window.SetupDone;
    Program::StepRoutine();
    if (!before && FensterGraf::Window.SetupDone) {
      ++callsThatSetUp;
      if (!Program::State.SecondDiagram || !Program::State.WaitForKey) ++setUpWithoutDiagram;
    }
    --depth;
  };
  TUser user({QStringLiteral("50"), QStringLiteral("5"), QStringLiteral("3"),
              QStringLiteral("2015"), QStringLiteral("20.00"), QStringLiteral("24")});
  bool nestedReturned = false;
  qsizetype queuedAfterNested = -1;
  // Runs inside the first prompt, while the outer tick is still on the stack. The queued key is
  // the probe: a step routine that did any work here would take it out of the queue.
  user.WhilePromptOpen = [&] {
    KernGraf::QueueKey('x');
    KernGraf::Kernel.StepProc();
    nestedReturned = true;
    queuedAfterNested = KernGraf::Kernel.KeyQueue.size();
    // Removed again, or the key would be read once the diagram waits for one.
    KernGraf::Kernel.KeyQueue.clear();
  };
  FensterGraf::Window.StepEnabled = true;
  // Waits for both conditions, because SetupDone alone could be seen before the diagram of the
  // same tick is drawn.
  ASSERT_TRUE(QTest::qWaitFor(
      [] { return FensterGraf::Window.SetupDone && Program::State.SecondDiagram; }, 60000));
  FensterGraf::Window.StepEnabled = false;
  // The wrapper is taken out before the checks, so a failing ASSERT below does not leave it in
  // place for other tests.
  KernGraf::Kernel.StepProc = Program::StepRoutine;

  EXPECT_TRUE(nestedReturned);
  EXPECT_EQ(queuedAfterNested, 1) << "the nested tick must not read keys";
  EXPECT_EQ(deepest, 2) << "only the nested call made from inside the prompt";
  EXPECT_EQ(callsThatSetUp, 1);
  EXPECT_EQ(setUpWithoutDiagram, 0);
  ASSERT_EQ(user.Seen.size(), 6u);
  const QString prompts[] = {LatitudePrompt, DayPrompt,  MonthPrompt,
                             YearPrompt,     TimePrompt, HoursPrompt};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(user.Seen[i].Prompt, prompts[i]);
  EXPECT_EQ(user.Seen[0].Shown, QStringLiteral("50"));
  EXPECT_EQ(user.Seen[5].Shown, QStringLiteral("24"));
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.StartJD), 2457086.5 + 19.0 / 24.0,
              1e-6);
  EXPECT_TRUE(Program::State.WaitForKey);
}

// The first and last values are used because their defaults, 50 and 24, do not depend on the date.
// "50,5" also shows that the prompt takes a decimal comma, which the parameter file refuses.
TEST_F(SetupRoutine, OutOfRangeAnswersAreAskedAgainShowingTheRejectedText) {
  TUser user({QStringLiteral("95"), QStringLiteral("-90.5"), QStringLiteral("50,5"),
              QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2015"),
              QStringLiteral("20.00"), QStringLiteral("121"), QStringLiteral("0"),
              QStringLiteral("-3"), QStringLiteral("120")});
  // Both flags are raised beforehand to see that a completed setup clears them.
  Program::State.Aborted = true;
  Program::State.Paused = true;
  Parameter::SetupRoutine();
  const std::vector<TPromptSeen> expected = {
      {LatitudePrompt, QStringLiteral("50")},
      {LatitudePrompt, QStringLiteral("95")},
      {LatitudePrompt, QStringLiteral("-90.5")},
      {DayPrompt, {}},
      {MonthPrompt, {}},
      {YearPrompt, {}},
      {TimePrompt, {}},
      {HoursPrompt, QStringLiteral("24")},
      {HoursPrompt, QStringLiteral("121")},
      {HoursPrompt, QStringLiteral("0")},
      {HoursPrompt, QStringLiteral("-3")},
  };
  // Day to time show today's defaults (tested with FirstTimeSetup): by name only.
  ASSERT_EQ(user.Seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(user.Seen[i].Prompt, expected[i].Prompt);
    // Entries 3 to 6 are day, month, year and clock time, whose defaults come from the clock.
    if (i < 3 || i > 6) {
      EXPECT_EQ(user.Seen[i].Shown, expected[i].Shown);
    }
  }
  EXPECT_EQ(Program::State.Input.Hours, 120);
  EXPECT_EQ(Program::State.Input.LatitudeText, QStringLiteral("50,5"));
  // The input keeps the degrees as entered; the run holds them in radians.
  EXPECT_EQ(Program::State.Input.Latitude, 50.5L);
  EXPECT_EQ(Program::State.CurrentRun.Input.Latitude, 50.5L);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.LatitudeRadians), 50.5 * M_PI / 180.0,
              1e-15);
  EXPECT_TRUE(FensterGraf::Window.SetupDone);
  EXPECT_FALSE(Program::State.Aborted);
  EXPECT_FALSE(Program::State.Paused);
  EXPECT_FALSE(Program::State.SecondDiagram);
}

// Follows one long session through the kinds of refusal. A value out of its own range is asked
// again at once. A date that does not exist is noticed after the year and leads back to the day,
// and an instant the calendar cannot hold is noticed after the clock time and leads back to the
// day as well.
TEST_F(SetupRoutine, RefusedValuesAreAskedAgainWithTheirReason) {
  const QString notInteger = QStringLiteral("Bitte eine ganze Zahl eingeben.");
  const QString notReal = QStringLiteral("Bitte eine Zahl eingeben.");
  // The day prompt allows up to 31 whatever the month, as month and year are not known yet. This
  // is why "29" is taken at first and refused only once February 2015 is complete.
  const QString days = QStringLiteral("Erlaubt sind 1 bis 31.");
  const QString months = QStringLiteral("Erlaubt sind 1 bis 12.");
  const QString clock = QStringLiteral("Erlaubt sind 0.00 bis 23.59 Uhr (Minuten 0 bis 59).");
  const QString noFeb29 =
      QStringLiteral("Den 29.2.2015 gibt es nicht: der Februar 2015 hat 28 Tage.");
  const QString reform = QStringLiteral(
      "Den 10.10.1582 gibt es nicht: auf den 4. folgte mit der Kalenderreform der 15. Oktober "
      "1582.");
  const QString calendar = QStringLiteral(
      "Datum und Uhrzeit liegen au\u00DFerhalb des Bereichs, den der Kalender rechnet (ab dem "
      "Jahr -4712).");
  // Thirty answers for thirty expected prompts. One too few would press cancel, and one too many
  // would go unnoticed, so both lists have to change together.
  TUser user({// latitude: text, then out of range, then valid
              "abc", "95", "50",
              // day and month out of range, asked again at once
              "32", "0", "29", "13", "0", "2",
              // 29.2.2015: back to the day prompt, the entries kept as defaults
              "2015",
              // 10.10.1582: back again
              "10", "10", "1582",
              // a year the calendar cannot hold: back after the time prompt
              "5", "3", "-5000", "20.00",
              // the valid set, with a refused clock time on the way
              "5 ", "3", "2015", "20:30", "20.5", "20,5", "20.75", "24.00", "20.00",
              // span
              "", "0", "121", "24"});
  Parameter::SetupRoutine();
  const QString latitudes = QStringLiteral("Erlaubt sind -90 bis 90 Grad.");
  const QString spans = QStringLiteral("Erlaubt sind 1 bis 120 Stunden.");
  const QString colonTime =
      QStringLiteral("Uhrzeit mit Punkt schreiben (h.min): 20.30 statt 20:30.");
  const QString twoDigits = QStringLiteral("Minuten zweistellig: 20.30 ist halb neun");
  // An empty placeholder, not an expected text; the entries that use it are left out of the
  // comparison below.
  const QString today;  // a default from the clock, tested with FirstTimeSetup
  const std::vector<TPromptSeen> expected = {
      {LatitudePrompt, "50"},
      {LatitudePrompt, "abc", notReal},
      {LatitudePrompt, "95", latitudes},
      {DayPrompt, today},
      {DayPrompt, "32", days},
      {DayPrompt, "0", days},
      {MonthPrompt, today},
      {MonthPrompt, "13", months},
      {MonthPrompt, "0", months},
      {YearPrompt, today},
      {DayPrompt, "29", noFeb29},
      {MonthPrompt, "2"},
      {YearPrompt, "2015"},
      {DayPrompt, "10", reform},
      {MonthPrompt, "10"},
      {YearPrompt, "1582"},
      {TimePrompt, today},
      {DayPrompt, "5", calendar},
      {MonthPrompt, "3"},
      {YearPrompt, "-5000"},
      {TimePrompt, "20.00"},
      {TimePrompt, "20:30", colonTime},
      {TimePrompt, "20.5", twoDigits},
      {TimePrompt, "20,5", twoDigits},
      {TimePrompt, "20.75", clock},
      {TimePrompt, "24.00", clock},
      {HoursPrompt, "24"},
      {HoursPrompt, "", notInteger},
      {HoursPrompt, "0", spans},
      {HoursPrompt, "121", spans},
  };
  ASSERT_EQ(user.Seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(user.Seen[i].Prompt, expected[i].Prompt);
    // Checked for each entry, so it also proves that a reason disappears again when the next
    // prompt opens without a refusal.
    EXPECT_EQ(user.Seen[i].Reason, expected[i].Reason);
    // The positions of the four defaults taken from the clock: the first day, month, year and
    // clock time. If rows are added to the list above, these indices move with them.
    if (i != 3 && i != 6 && i != 9 && i != 16) {
      EXPECT_EQ(user.Seen[i].Shown, expected[i].Shown);
    }
  }
  // The run is that of the valid entries alone; the day typed "5 " is kept as a
  // file's day is written.
  EXPECT_TRUE(FensterGraf::Window.SetupDone);
  EXPECT_EQ(Program::State.Input.DayText, QStringLiteral(" 5"));
  EXPECT_EQ(Program::State.Input.StartDate.Day, 5);
  EXPECT_EQ(Program::State.Input.StartDate.Month, 3);
  EXPECT_EQ(Program::State.Input.StartDate.Year, 2015);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.StartJD), 2457086.5 + 19.0 / 24.0,
              1e-6);
  EXPECT_EQ(Program::State.Input.Hours, 24);
  // The input keeps the degrees as entered; the run holds them in radians.
  EXPECT_EQ(Program::State.Input.Latitude, 50.0L);
  EXPECT_EQ(Program::State.CurrentRun.Input.Latitude, 50.0L);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.LatitudeRadians), 50.0 * M_PI / 180.0,
              1e-15);
}

// The file counts for the first setup alone. The second one prompts although the argument still
// names the file, and it starts from the values the first one left in the state.
TEST_F(SetupRoutine, ParameterFileOnceThenPromptsWithItsValuesInDegrees) {
  Program::State.Arguments = {WriteParameterFile("50.5 Breite\n5\n3\n2015\n20.00\n24\n")};
  {
    // In a block of its own so that this user is gone before the next one is created; otherwise
    // both would poll the same dialog.
    TUser user({});
    Parameter::SetupRoutine();
    EXPECT_TRUE(user.Seen.empty()) << "no prompt after a parameter file";
  }
  EXPECT_TRUE(FensterGraf::Window.SetupDone);
  EXPECT_FALSE(Program::State.ParamFileRead);
  // The input keeps the degrees as entered; the run holds them in radians.
  EXPECT_EQ(Program::State.Input.Latitude, 50.5L);
  EXPECT_EQ(Program::State.CurrentRun.Input.Latitude, 50.5L);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.LatitudeRadians), 50.5 * M_PI / 180.0,
              1e-15);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.StartJD), 2457086.5 + 19.0 / 24.0,
              1e-6);

  // Esc: the prompts come back with the file's values as defaults, the latitude
  // in degrees; accepting them all gives the same run again.
  // The proposals carry no blanks around them.
  const Run::TRunInput fromFile = Program::State.Input;
  TUser user({QStringLiteral("50.5"), QStringLiteral("5"), QStringLiteral("3"),
              QStringLiteral("2015"), QStringLiteral("20.00"), QStringLiteral("24")});
  // Stands for the Esc key, which sends the program back to the setup.
  Program::State.Aborted = true;
  Parameter::SetupRoutine();
  const std::vector<TPromptSeen> expected = {
      {LatitudePrompt, QStringLiteral("50.5")}, {DayPrompt, QStringLiteral("5")},
      {MonthPrompt, QStringLiteral("3")},       {YearPrompt, QStringLiteral("2015")},
      {TimePrompt, QStringLiteral("20.00")},    {HoursPrompt, QStringLiteral("24")},
  };
  // Compares prompts, proposals and the absence of reasons at once.
  EXPECT_EQ(user.Seen, expected);
  // The texts, which the titles print, are those of the file again.
  EXPECT_EQ(Program::State.Input.LatitudeText, fromFile.LatitudeText);
  EXPECT_EQ(Program::State.Input.DayText, fromFile.DayText);
  EXPECT_EQ(Program::State.Input.MonthText, fromFile.MonthText);
  EXPECT_EQ(Program::State.Input.YearText, fromFile.YearText);
  EXPECT_EQ(Program::State.Input.TimeText, fromFile.TimeText);
  EXPECT_EQ(Program::State.Input.HoursText, fromFile.HoursText);
  // The input keeps the degrees as entered; the run holds them in radians.
  EXPECT_EQ(Program::State.Input.Latitude, 50.5L);
  EXPECT_EQ(Program::State.CurrentRun.Input.Latitude, 50.5L);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.LatitudeRadians), 50.5 * M_PI / 180.0,
              1e-15);
  EXPECT_NEAR(static_cast<double>(Program::State.CurrentRun.StartJD), 2457086.5 + 19.0 / 24.0,
              1e-6);
  EXPECT_FALSE(Program::State.Aborted);
}

// A file with faults in two lines: one message names both, and the prompts
// propose the file's allowed values (month, year, clock time, span) beside the
// defaults of the two refused ones.
TEST_F(SetupRoutine, EveryFaultOfAFileInOneMessageThenThePromptsProposeTheRest) {
  // Latitude 95 and day 32 are refused, while the other four values differ from the usual example,
  // so a proposal of 2016 or 6.45 can have come from nowhere but the file.
  Program::State.Arguments = {WriteParameterFile(Lines("95", "32", "4", "2016", "6.45", "12"))};
  TUser user({QStringLiteral("50"), QStringLiteral("5"), QStringLiteral("4"),
              QStringLiteral("2016"), QStringLiteral("6.45"), QStringLiteral("12")});
  // Driven by the timer and not by a direct call, so the error takes the route it has in the
  // running program: through the message box and on to the prompts in later ticks.
  FensterGraf::Window.StepEnabled = true;
  ASSERT_TRUE(QTest::qWaitFor(
      [] { return FensterGraf::Window.SetupDone && Program::State.SecondDiagram; }, 60000));
  FensterGraf::Window.StepEnabled = false;
  ASSERT_EQ(user.Messages.size(), 1) << user.Messages.join(u'|').toStdString();
  const QString& message = user.Messages.first();
  EXPECT_TRUE(message.contains(QStringLiteral("Zeile 1 (geographische Breite): \"95\"")))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Zeile 2 (Tag): \"32\""))) << message.toStdString();
  ASSERT_EQ(user.Seen.size(), 6u);
  EXPECT_EQ(user.Seen[0].Shown, QStringLiteral("50"));
  const QString proposed[4] = {QStringLiteral("4"), QStringLiteral("2016"), QStringLiteral("6.45"),
                               QStringLiteral("12")};
  // The offset of two skips latitude and day. The day's default is today's and is not compared
  // here.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(user.Seen[2 + i].Shown, proposed[i]) << i;
}

// The simplest refusal: one value out of range. The message has to name the file and the value,
// and the span must end up as the 24 typed at the prompt.
TEST_F(SetupRoutine, BadParameterFileIsReportedThenThePromptsFollow) {
  Program::State.Arguments = {WriteParameterFile(Lines("50", "5", "3", "2015", "20.00", "121"))};
  TUser user({QStringLiteral("50"), QStringLiteral("5"), QStringLiteral("3"),
              QStringLiteral("2015"), QStringLiteral("20.00"), QStringLiteral("24")});
  FensterGraf::Window.StepEnabled = true;
  ASSERT_TRUE(QTest::qWaitFor(
      [] { return FensterGraf::Window.SetupDone && Program::State.SecondDiagram; }, 60000));
  FensterGraf::Window.StepEnabled = false;
  ASSERT_EQ(user.Messages.size(), 1);
  EXPECT_NE(user.Messages[0].indexOf(QStringLiteral("run.txt")), -1);
  EXPECT_NE(user.Messages[0].indexOf(QStringLiteral("\"121\"")), -1);
  EXPECT_EQ(user.Seen.size(), 6u);
  EXPECT_EQ(Program::State.Input.Hours, 24);
}

// Blanks typed before or after an entry reach neither the texts the titles print
// nor the next proposals: the entries "50 ", "5 ", " 3", "2015 ", " 20.00 ", "24 "
// keep the texts of a file with the same values, and after Esc the prompts
// propose them without blanks.
TEST_F(SetupRoutine, TypedBlanksReachNeitherTheTitlesNorTheProposals) {
  {
    // Each entry carries a blank before or after it, except none is left bare; the order is that
    // of the prompts.
    TUser user({QStringLiteral("50 "), QStringLiteral("5 "), QStringLiteral(" 3"),
                QStringLiteral("2015 "), QStringLiteral(" 20.00 "), QStringLiteral("24 ")});
    Parameter::SetupRoutine();
    ASSERT_EQ(user.Seen.size(), 6u);
  }
  ASSERT_TRUE(FensterGraf::Window.SetupDone);
  Parameter::TRunValues values;
  QString error;
  ASSERT_TRUE(Parameter::ParseParameterText(Lines("50", "5", "3", "2015", "20.00", "24"),
                                            QStringLiteral("p.txt"), values, error));
  // The input a file with the same values would give, used as the reference for the texts. The
  // day, for instance, has to be " 5" with the padding of the titles and not the typed "5 ".
  const Run::TRunInput file = Run::InputOf(values, {});
  EXPECT_EQ(Program::State.Input.LatitudeText, QStringLiteral("50"));
  EXPECT_EQ(Program::State.Input.LatitudeText, file.LatitudeText);
  EXPECT_EQ(Program::State.Input.DayText, file.DayText);
  EXPECT_EQ(Program::State.Input.MonthText, file.MonthText);
  EXPECT_EQ(Program::State.Input.YearText, file.YearText);
  EXPECT_EQ(Program::State.Input.TimeText, file.TimeText);
  EXPECT_EQ(Program::State.Input.HoursText, QStringLiteral("24"));
  EXPECT_EQ(Program::State.Input.HoursText, file.HoursText);

  // Other forms of the same value are kept as a file's value is written; the
  // latitude and the span as typed, without the blanks.
  ASSERT_TRUE(QTest::qWaitFor([] { return FensterGraf::MainWindowActive(); }, 5000));
  // "05" and "+3" end up as " 5" and " 3", and "20,30" as " 20.30", all rewritten from the value.
  // "50,5" keeps its comma and loses no more than the tab and the blank around it.
  TUser again({QStringLiteral("\t50,5 "), QStringLiteral("05"), QStringLiteral("+3"),
               QStringLiteral("2015"), QStringLiteral("20,30"), QStringLiteral(" 6")});
  Program::State.Aborted = true;
  Parameter::SetupRoutine();
  ASSERT_EQ(again.Seen.size(), 6u);
  const QString proposals[6] = {QStringLiteral("50"),    QStringLiteral("5"),
                                QStringLiteral("3"),     QStringLiteral("2015"),
                                QStringLiteral("20.00"), QStringLiteral("24")};
  // These are the values of the first round, without the blanks typed then and without the padding
  // of the stored texts.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(again.Seen[i].Shown, proposals[i]) << i;
  EXPECT_EQ(Program::State.Input.LatitudeText, QStringLiteral("50,5"));
  EXPECT_EQ(Program::State.Input.DayText, file.DayText);
  EXPECT_EQ(Program::State.Input.MonthText, file.MonthText);
  EXPECT_EQ(Program::State.Input.TimeText, QStringLiteral(" 20.30"));
  EXPECT_EQ(Program::State.Input.HoursText, QStringLiteral("6"));
}

// A refused parameter file: the prompts propose each value of the file that is
// allowed on its own, and the defaults (50, today, now, 24) only for the rest.
TEST_F(SetupRoutine, ARefusedFileProposesItsAllowedValues) {
  struct TCase {
    const char* Name;
    QByteArray Contents;
    const char* Proposed[6];  // nullptr: the default
  } const cases[] = {
      {"a span beyond 120 hours",
       Lines("40", "7", "4", "2016", "21.30", "121"),
       {"40", "7", "4", "2016", "21.30", nullptr}},
      {"a file that ends after three values",
       "-33.5\n12\n11\n",
       {"-33.5", "12", "11", nullptr, nullptr, nullptr}},
      {"a day that does not convert, the rest allowed",
       Lines("40", "7x", "4", "2016", "21.30", "6"),
       {"40", nullptr, "4", "2016", "21.30", "6"}},
      {"a latitude and a clock time out of range",
       Lines("95", "7", "4", "2016", "24.00", "6"),
       {nullptr, "7", "4", "2016", nullptr, "6"}},
      {"a date that does not exist: each part allowed on its own",
       Lines("40", "31", "4", "2016", "21.30", "6"),
       {"40", "31", "4", "2016", "21.30", "6"}},
  };
  // A fixed wall clock, so that both setups below take the same defaults.
  const auto clock = Program::State.UniversalClock;
  Program::State.UniversalClock = [] { return int64_t{1767225600000}; };  // 2026-01-01 00:00 UT
  // Without an argument FirstTimeSetup leaves the plain defaults, which are then the reference for
  // the values marked nullptr.
  Program::State.Arguments.clear();
  Program::FirstTimeSetup();
  const Run::TRunInput defaults = Program::State.Input;
  const QString defaultTexts[6] = {defaults.LatitudeText, defaults.DayText,  defaults.MonthText,
                                   defaults.YearText,     defaults.TimeText, defaults.HoursText};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Program::State.Arguments = {WriteParameterFile(c.Contents)};
    // The error is thrown after the usable values have been stored, which is why the state can be
    // inspected straight after it.
    EXPECT_THROW(Program::FirstTimeSetup(), KernGraf::TPlatformError);
    // A refused file must not count as read, or the setup would go on without prompting.
    EXPECT_FALSE(Program::State.ParamFileRead);
    const QString texts[6] = {Program::State.Input.LatitudeText, Program::State.Input.DayText,
                              Program::State.Input.MonthText,    Program::State.Input.YearText,
                              Program::State.Input.TimeText,     Program::State.Input.HoursText};
    for (int i = 0; i < 6; ++i) {
      const QString expected =
          c.Proposed[i] != nullptr ? QString::fromLatin1(c.Proposed[i]) : defaultTexts[i];
      // Trimmed on both sides, since day, month and clock time are stored with padding: " 7" has
      // to match "7".
      EXPECT_EQ(texts[i].trimmed(), expected.trimmed()) << "value " << i + 1;
    }
  }
  Program::State.UniversalClock = clock;

  // The prompts after the first case's message show them.
  Program::State.FirstSetupDone = false;
  Program::State.Arguments = {WriteParameterFile(cases[0].Contents)};
  TUser user({QStringLiteral("40"), QStringLiteral("7"), QStringLiteral("4"),
              QStringLiteral("2016"), QStringLiteral("21.30"), QStringLiteral("6")});
  FensterGraf::Window.StepEnabled = true;
  ASSERT_TRUE(QTest::qWaitFor(
      [] { return FensterGraf::Window.SetupDone && Program::State.SecondDiagram; }, 60000));
  FensterGraf::Window.StepEnabled = false;
  ASSERT_EQ(user.Messages.size(), 1);
  ASSERT_EQ(user.Seen.size(), 6u);
  // The last one is the default 24 in place of the refused 121; the other five are the file's own.
  const char* const shown[6] = {"40", "7", "4", "2016", "21.30", "24"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(user.Seen[i].Shown, QString::fromLatin1(shown[i])) << i;
}

// One answer and then the cancel button: two prompts are seen, the end action runs once and the
// setup stays unfinished.
TEST_F(SetupRoutine, CancelInAPromptEndsTheProgramAndStopsTheSetup) {
  TUser user({QStringLiteral("50")});  // then the cancel button
  Parameter::SetupRoutine();
  EXPECT_EQ(Ends, 1);
  EXPECT_TRUE(FensterGraf::Window.Quitting);
  EXPECT_EQ(user.Seen.size(), 2u) << "no prompt after the cancel";
  EXPECT_FALSE(FensterGraf::Window.SetupDone);
  // A tick after the end request does nothing.
  KernGraf::QueueKey('x');
  // The key queued before this call is still there afterwards, which shows that the step routine
  // returns before reading keys once the program is quitting.
  Program::StepRoutine();
  EXPECT_EQ(KernGraf::Kernel.KeyQueue.size(), 1);
}

}  // namespace
