// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Planning: the parameter file's keyed lines for planning a measurement, read
// after the six values beside the run's own keyed lines (which the parameter
// reader takes and this reader passes over):
//   "Ort B: LAT LON [ZONE]" ("site B:"): a second observer, latitude and longitude
//     in degrees (north and east positive), its clock zone as "Zeitzone:" reads it;
//   "Aufnahme: 2026-03-14 21:30" ("exposure:"): the instant of a photograph,
//     civil date and clock time (also 21.30) in the run's zone;
//   "Bildfeld: 4.5x3" ("field:"): the camera's field, width x height in degrees;
//   "Brennweite: 300" ("focal:") with "Sensor: 23.5x15.6" ("sensor:"): the field
//     from the lens's focal length and the sensor's size in millimetres;
//   "Sterne: ja|nein" ("stars: yes|no"): the stars on the track diagram.
// Keys compare without regard to the case of ASCII letters; the last line of a
// key counts; a wrong value is refused with one sentence naming file and line.
#pragma once

#include "astrrout.h"
#include "zeitzone.h"

#include <QByteArray>
#include <QString>

namespace Planning {

// The second observer.
struct TSecondSite {
  bool Given = false;
  long double Latitude = 0.0L;   // degrees, north positive, -90..90
  long double Longitude = 0.0L;  // degrees, east positive, -180..180
  bool HasZone = false;
  Zeitzone::TZone Zone;  // its clock zone (default MEZ)
};

// Whether the file asks for the stars on the track diagram.
enum class TStarsWish { Unsaid, Yes, No };

// What a parameter file says for planning.
struct TPlan {
  TSecondSite SiteB;
  bool HasExposure = false;
  AstrRout::TCalDate ExposureDate;   // civil date in the run's zone
  long double ExposureClock = 0.0L;  // civil clock time in the run's zone, h.min
  bool HasField = false;
  long double FieldWidth = 0.0L, FieldHeight = 0.0L;  // degrees, as "Bildfeld:" gives
  bool HasFocalLength = false;
  long double FocalLength = 0.0L;  // mm
  bool HasSensor = false;
  long double SensorWidth = 0.0L, SensorHeight = 0.0L;  // mm
  TStarsWish Stars = TStarsWish::Unsaid;
};

// The civil time of the zone at jd (Julian date, UT), rounded to the minute, as
// "YYYY-MM-DD hh:mm".
QString LocalTimeText(const Zeitzone::TZone& zone, long double jd);

// True when the plan holds any of the lines above: the run is a planning run.
bool AsksForPlanning(const TPlan& plan);

// The camera's field in degrees: "Bildfeld:" as given, else from the focal length
// and the sensor (2 atan(size / 2f) each side). False when the file gives neither.
bool FieldOfView(const TPlan& plan, long double& width, long double& height);

// Reads the planning lines of a parameter file's contents (the six values skipped
// by the reading rules: the first six lines that hold anything). On a wrong value
// answers false with one sentence in error naming the file (fileName) and line.
bool ParsePlan(const QByteArray& contents, const QString& fileName, TPlan& plan, QString& error);

// The same for a file by name (read as the parameter reader reads it).
bool ReadPlan(const QString& fileName, TPlan& plan, QString& error);

}  // namespace Planning
