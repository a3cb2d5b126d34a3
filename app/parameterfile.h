// Parameter: the reader of parameter files and the ranges of the six run values.
// A parameter file holds six values, one per line, each optionally followed by a
// comment: latitude (degrees, north positive), day, month, year, clock time (MEZ,
// h.min) and the span in hours.
#pragma once

#include "astrrout.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Parameter {

inline constexpr int32_t MaxHours = 120;           // largest span accepted
inline constexpr int32_t MinHours = 1;             // smallest span accepted
inline constexpr long double MaxLatitude = 90.0L;  // largest |latitude| accepted, degrees
inline constexpr int32_t MaxDay = 31;              // days 1..31, then checked against the month
inline constexpr int32_t MaxMonth = 12;            // months 1..12

// Julian dates the calendar routines hold: whole day numbers within 32 bits.
inline constexpr long double MaxJulianDate = 2147483646.0L;

// The six values of a parameter file.
struct TRunValues {
  long double Latitude = 0.0L;  // degrees, north positive
  AstrRout::TCalDate Date;
  long double ClockTime = 0.0L;  // MEZ, h.min
  int32_t Hours = 0;
};

// The allowed values of the run parameters. Each ...Range gives the allowed range
// as it is named in messages ("1 bis 120 Stunden"); each ...Allowed tests a value.
QString LatitudeRange();   // -90 .. 90 degrees
QString DayRange();        // 1 .. 31
QString MonthRange();      // 1 .. 12
QString ClockTimeRange();  // MEZ 0.00 .. 23.59, minutes 0 .. 59
QString HoursRange();      // MinHours .. MaxHours
bool LatitudeAllowed(long double degrees);
bool DayAllowed(int32_t day);
bool MonthAllowed(int32_t month);
// h.min: hour 0..23 and minutes below 60 (further decimals are fractions of a
// minute, so 23.595 is allowed; 20.60 and 24.00 are not).
bool ClockTimeAllowed(long double clockTime);
bool HoursAllowed(int32_t hours);

// "Erlaubt sind " + range + ".": the reason a prompt gives for a value outside it.
QString AllowedSentence(const QString& range);

// Days of a month (1..12) in a year: Julian leap years (every fourth, also before
// year 1) up to 1582, Gregorian ones from 1583 on, as the calendar routines count.
int32_t DaysInMonth(int32_t month, int32_t year);

// Why a date with day 1..31 and month 1..12 does not exist, as one German
// sentence: a day beyond its month, or one of 5..14 October 1582, which the
// calendar reform left out (4 October was followed by 15 October). Empty when the
// date exists.
QString MissingDateReason(const AstrRout::TCalDate& date);

// The sentence given when date and clock time lie outside the instants the
// calendar routines hold (see InstantFits).
QString OutsideCalendarReason();

// Parses the contents of a parameter file by the reading rules (blanks, tabs and
// empty lines skipped; the value runs to the next blank or control character; the
// rest of its line is a comment; end of file reads 0). Also checks each value
// against its range, that the date exists and that the span fits the calendar.
// On failure returns false and sets error to one sentence naming the file
// (fileName), the line and the offending value.
bool ParseParameterText(const QByteArray& contents, const QString& fileName, TRunValues& values,
                        QString& error);

// True when the span of hours from the date and MEZ clock time lies within
// JD 0 .. MaxJulianDate, the instants the calendar routines can compute.
bool InstantFits(const AstrRout::TCalDate& date, long double clockTime, int32_t hours);

// Reads a parameter file (name as given) and parses it as above; a file that
// cannot be read is an error of the same kind.
bool ReadParameterValues(const QString& fileName, TRunValues& values, QString& error);

}  // namespace Parameter
