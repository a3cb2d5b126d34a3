// Parameter: the setup routine (information text and the six prompts, or once
// the parameter file), the parameter file reader and the per-run preparation.
#pragma once

#include "astrrout.h"

#include <QString>

#include <cstdint>

namespace Parameter {

inline constexpr int32_t MaxHours = 120;  // largest span accepted
inline constexpr int32_t MinHours = 1;    // smallest span accepted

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

// Sets the run parameters and the six parameter texts from values, the texts
// formatted as the prompts' defaults show them.
void ApplyRunValues(const TRunValues& values);

// Where the parameter file named on the command line is looked for: beside the
// executable, else in the current directory; an absolute name as it is.
QString ParameterFilePath(const QString& argument);

// The setup routine registered in SetupProc.
void SetupRoutine();

// Reads the parameter file named by the first argument; on success sets
// ParamFileRead, on failure raises KernGraf::TPlatformError with the message.
void ReadParameterFile();

// A run without the prompts (the windowless runs): the J2000 obliquity as the
// first setup takes it, ApplyRunValues, then PrepareRun.
void StartRun(const TRunValues& values);

// Start Julian date, latitude in radians with sine and cosine, observer
// coordinates, extremes reset, SecondDiagram false.
void PrepareRun();

}  // namespace Parameter
