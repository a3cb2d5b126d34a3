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

// Julian dates the calendar routines hold: whole day numbers within 32 bits.
inline constexpr long double MaxJulianDate = 2147483646.0L;

// The six values of a parameter file.
struct TRunValues {
  long double Latitude = 0.0L;  // degrees, north positive
  AstrRout::TCalDate Date;
  long double ClockTime = 0.0L;  // MEZ, h.min
  int32_t Hours = 0;
};

// Parses the contents of a parameter file by the reading rules (blanks, tabs and
// empty lines skipped; the value runs to the next blank or control character; the
// rest of its line is a comment; end of file reads 0). Also checks the latitude
// (-90..90) and the span (MinHours..MaxHours). On failure returns false and sets
// error to one sentence naming the file (fileName) and the offending value.
bool ParseParameterText(const QByteArray& contents, const QString& fileName, TRunValues& values,
                        QString& error);

// True when the span of hours from the date and MEZ clock time lies within
// JD 0 .. MaxJulianDate, the instants the calendar routines can compute.
bool InstantFits(const AstrRout::TCalDate& date, long double clockTime, int32_t hours);

// Reads a parameter file (name as given) and parses it as above; a file that
// cannot be read is an error of the same kind.
bool ReadParameterValues(const QString& fileName, TRunValues& values, QString& error);

}  // namespace Parameter
