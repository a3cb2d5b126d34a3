// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Parameter: the reader of parameter files and the ranges of the six run values.
// A parameter file holds six values, one per line, each optionally followed by a
// comment: latitude (degrees, north positive), day, month, year, clock time (h.min,
// MEZ unless the file or the command line names another zone) and the span in
// hours. After them keyed lines may name the observer's longitude ("Laenge:",
// "L\u00e4nge:" or "longitude:" and degrees, east positive) and the clock zone
// ("Zeitzone:" or "zone:" and a zone as Zeitzone::ParseZone reads it), and the
// pictures for a projected screen ("Projektor:" or "projector:" and "ja", "yes",
// "nein" or "no"); any other text after the six values is ignored.
#pragma once

#include "astrrout.h"
#include "zeitzone.h"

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

inline constexpr long double DefaultLongitude = 8.0L;  // degrees east, the default site
inline constexpr long double MaxLongitude = 180.0L;    // largest |longitude| accepted, degrees

// The observer's longitude and the clock zone, each given or left at its default;
// beside them, as the command line and the keyed lines give it too, whether the
// diagrams are drawn for a projected screen (Diagrams::TLook).
struct TSite {
  bool HasLongitude = false;
  long double Longitude = DefaultLongitude;  // degrees, east positive, -180..180
  bool HasZone = false;
  Zeitzone::TZone Zone;    // default: MEZ
  bool Projector = false;  // --projector, "Projektor: ja"
};

// The six values of a parameter file, with the site of its keyed lines.
struct TRunValues {
  long double Latitude = 0.0L;  // degrees, north positive
  AstrRout::TCalDate Date;
  long double ClockTime = 0.0L;  // civil time of Site.Zone, h.min
  int32_t Hours = 0;
  TSite Site;
};

// What a parameter file gives even when it is refused: which of its six values
// (latitude, day, month, year, clock time, span, in this order) converted and are
// allowed each on its own (Allowed[i]; a value the file does not hold is not), so
// that the prompts can propose them; Values holds them (the others as read or 0)
// and the site of the file's keyed lines when they were read.
struct TUsableValues {
  bool Allowed[6] = {};
  TRunValues Values;
};

// The allowed values of the run parameters. Each ...Range gives the allowed range
// as it is named in messages, in the language of the texts ("1 bis 120 Stunden",
// "1 to 120 hours"); each ...Allowed tests a value.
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
// Why a clock time typed at the prompt is refused though it may convert, as one
// sentence in the language of the texts; empty when its form is h.min. One digit
// of minutes ("20.5", "20,5"), which h.min would read as 20.50, is refused with
// "Minuten zweistellig: 20.30 ist halb neun"; hour and minutes joined by a colon
// ("20:00") with the same time written in h.min ("20.00"). A parameter file keeps
// reading 20.5 as 20.50: files written so rely on it.
QString ClockTimeTextReason(const QString& text);
// Hours: MinHours..MaxHours, the one test of the span, made by the file reader,
// the hours prompt, the tracks and the diagrams (the track tables hold no more).
bool HoursAllowed(int32_t hours);

// "Erlaubt sind <range>." (translated): the reason a prompt gives for a value
// outside it.
QString AllowedSentence(const QString& range);

// Days of a month (1..12) in a year: Julian leap years (every fourth, also before
// year 1) up to 1582, Gregorian ones from 1583 on, as the calendar routines count.
int32_t DaysInMonth(int32_t month, int32_t year);

// Why a date with day 1..31 and month 1..12 does not exist, as one sentence in
// the language of the texts: a day beyond its month, or one of 5..14 October 1582, which the
// calendar reform left out (4 October was followed by 15 October). Empty when the
// date exists.
QString MissingDateReason(const AstrRout::TCalDate& date);

// A date as the texts write it, in the convention of their language, from its
// value and its three texts as they stand (typed, read or formatted; they may hold
// the blanks of a fixed width): German joins the texts with points ("5. 3.2015",
// "05.03.2015"); English writes the day, the month's abbreviation and the year
// ("5 Mar 2015").
QString DateText(const AstrRout::TCalDate& date, const QString& day, const QString& month,
                 const QString& year);

// The start of a run as the diagram titles write it: the date as DateText, a comma
// and the clock time text (German as it stands, " 5. 3.2015,  20.00"; English
// without the blanks around it, "5 Mar 2015, 20.00").
QString StartText(const AstrRout::TCalDate& date, const QString& day, const QString& month,
                  const QString& year, const QString& clockTime);

// The sentence given when date and clock time lie outside the instants the
// calendar routines hold (see InstantFits).
QString OutsideCalendarReason();

// Reads a longitude in degrees by the rules of TextToReal (a point as decimal
// separator); false for text that does not convert or lies beyond -180..180.
bool ParseLongitude(const QString& text, long double& degrees);

// The start instant (Julian date, UT) of a civil date and clock time (h.min) of the
// zone, and the zone's offset from UT then (seconds east). For MEZ this is exactly
// AstrRout::JulianDate(date, clockTime); for another zone that Julian date moved
// by the difference of the offsets, so the calendar routines, which count in MEZ,
// go on from the right instant.
long double StartInstant(const AstrRout::TCalDate& date, long double clockTime,
                         const Zeitzone::TZone& zone, int32_t& offset);

// Parses the contents of a parameter file by the reading rules (a UTF-8 byte
// order mark at the start skipped; blanks, tabs and empty lines skipped; the value
// runs to the next blank or control character; the rest of its line is a comment),
// then the keyed lines after them. A file that ends before its sixth value is
// refused, naming how many it holds and the first that is missing. Also checks each value against
// its range, that the date exists and that the span fits the calendar in the zone the run will use
// (commandLine's, the site the command line gives, where it names one, as ApplySite takes it; else
// the file's), the longitude (-180..180) and the zone. On failure returns false and sets error to
// every fault of the file, in the order of its lines, each one sentence on a line of its own naming
// the file (fileName), the line and the offending value (the calendar's range is tested only when
// nothing else is at fault). When usable is given
// it receives the values that are allowed each on its own, whether the file is taken or refused.
bool ParseParameterText(const QByteArray& contents, const QString& fileName, TRunValues& values,
                        QString& error, const TSite& commandLine = TSite(),
                        TUsableValues* usable = nullptr);

// True when the span of hours from the date and clock time of the zone lies within
// JD 0 .. MaxJulianDate, the instants the calendar routines can compute.
bool InstantFits(const AstrRout::TCalDate& date, long double clockTime, int32_t hours,
                 const Zeitzone::TZone& zone);

// Reads a parameter file (name as given) and parses it as above; a file that
// cannot be read is an error of the same kind (and gives no usable values).
bool ReadParameterValues(const QString& fileName, TRunValues& values, QString& error,
                         const TSite& commandLine = TSite(), TUsableValues* usable = nullptr);

// Where the parameter file named on the command line (argument) is looked for:
// beside the executable (exeDirectory, with its trailing separator), else in the
// current directory; an absolute name as it is.
QString ParameterFilePath(const QString& argument, const QString& exeDirectory);

// Reads the parameter file named by argument, looked for as ParameterFilePath
// says, with the command line's site as ParseParameterText takes it; on failure
// raises Kern::TPlatformError with the message. A name found neither beside
// the executable nor in the current directory is such a failure, and its message
// names both places. usable, when given, receives what ReadParameterValues gives
// (before the error is raised).
TRunValues ReadParameterFile(const QString& argument, const QString& exeDirectory,
                             const TSite& commandLine, TUsableValues* usable = nullptr);

}  // namespace Parameter
