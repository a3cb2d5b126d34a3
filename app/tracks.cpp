// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tracks: the Moon's geocentric and topocentric track every 15 minutes over the
// span, the altitudes of Moon and Sun, the extremes and the hourly motion.
#include "tracks.h"

#include "astrrout.h"
#include "kern.h"
#include "mathe.h"
#include "moon.h"
#include "run.h"
#include "sun.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cassert>
#include <cmath>

namespace Tracks {

namespace {

using Mathe::DegToRad;

// Degrees of arc per hour of right ascension.
using Mathe::DegPerHour;

// Ecliptic position (longitude, latitude radians, distance in the caller's unit)
// turned in place into right ascension in [0, 2 pi) and declination, by the J2000
// obliquity of the run.
void EclipticToEquatorial(const Run::TRun& run, Mathe::TPolar& position) {
  Mathe::TVector v;
  Mathe::PolarToCart(position, v);
  AstrRout::Rotate(v.Y, v.Z, run.SinEpsilon, run.CosEpsilon);
  Mathe::CartToPolar(v, position);
}

}  // namespace

void RequireSpan(int32_t hours, const QString& consequence) {
  if (Parameter::HoursAllowed(hours)) return;
  throw Kern::TPlatformError(
      QCoreApplication::translate("Tracks",
                                  "Die Zeitspanne von %1 Stunden liegt außerhalb von %2 bis %3 "
                                  "Stunden; %4")
          .arg(hours)
          .arg(Parameter::MinHours)
          .arg(Parameter::MaxHours)
          .arg(consequence)
          .toStdString());
}

TTracks ComputeTracks(const Run::TRun& run) {
  RequireSpan(run.Input.Hours,
              QCoreApplication::translate("Tracks", "die Bahn wird nicht berechnet."));
  TTracks tracks;
  const int32_t last = LastSample(run.Input.Hours);
  assert(last < MaxSamples);
  tracks.Last = last;
  double(&TrackRa)[2][MaxSamples] = tracks.TrackRa;
  double(&TrackDec)[2][MaxSamples] = tracks.TrackDec;

  // Start value of the smallest hourly motion: a full turn, more than any hour
  // can give (every span has at least one hour to measure).
  long double minSpeed = Mathe::TwoPi;
  long double maxSpeed = 0.0L;

  // The geocentric Moon of each sample (right ascension, declination radians,
  // distance in Earth radii), computed once in the first pass and corrected for
  // the observer in the second: both passes take the same instants.
  std::array<Mathe::TPolar, MaxSamples> geocentric;
  for (int p = 0; p <= 1; ++p) {
    // The instants as the x87 extended format accumulates them, on every platform.
    const long double step = Mathe::ToExtended(SampleStep);
    long double t = Mathe::ToExtended(run.StartJD - step);
    for (int32_t j = 0; j <= last; ++j) {
      t = Mathe::ToExtended(t + step);
      tracks.SampleJD[j] = static_cast<double>(t);
      const long double T = AstrRout::JulianCenturies(t);
      if (p == 0) {
        Moon::MoonPosition(T, geocentric[j].Lon, geocentric[j].Lat, geocentric[j].Dist);
        EclipticToEquatorial(run, geocentric[j]);
        tracks.MoonDistance[j] = static_cast<double>(geocentric[j].Dist);
      }
      Mathe::TPolar moon = geocentric[j];

      if (p == 1) {
        // The sample's date and MEZ clock time (the calendar routines count in MEZ).
        AstrRout::TCalDate date;
        long double clockTime = 0.0L;
        AstrRout::CalendarDate(date, clockTime, t);
        Mathe::TPolar sun;  // Dist in astronomical units
        Sun::SunPosition(sun.Lon, sun.Lat, sun.Dist, T);
        EclipticToEquatorial(run, sun);

        const long double theta =
            AstrRout::LocalSiderealTime(date, clockTime, run.ObserverLongitude);

        AstrRout::TopocentricCorrection(moon.Lon, moon.Lat, moon.Dist / EarthRadiiPerAU,
                                        run.RhoSinPhi, run.RhoCosPhi, theta);
        long double azimuth = moon.Lon;
        long double altitude = moon.Lat;
        AstrRout::HorizonCoordinates(azimuth, altitude, run.SinLatitude, run.CosLatitude, theta);
        tracks.MoonAltitude[j] = static_cast<double>(altitude);

        AstrRout::TopocentricCorrection(sun.Lon, sun.Lat, sun.Dist, run.RhoSinPhi, run.RhoCosPhi,
                                        theta);
        azimuth = sun.Lon;
        altitude = sun.Lat;
        AstrRout::HorizonCoordinates(azimuth, altitude, run.SinLatitude, run.CosLatitude, theta);
        tracks.SunAltitude[j] = static_cast<double>(altitude);
      }

      TrackRa[p][j] = static_cast<double>(moon.Lon / DegToRad / DegPerHour);
      TrackDec[p][j] = static_cast<double>(moon.Lat / DegToRad);

      // Hourly motion from the sample an hour earlier (stored doubles) to sample
      // j (extended): the intervals 1..5, 5..9, ... of the topocentric track; a
      // run of one hour has none of them and takes its own hour, 0..4.
      const bool oneHourRun = last == SamplesPerHour && j == last;
      if (p == 1 && ((j % SamplesPerHour == 1 && j > 1) || oneHourRun)) {
        const int32_t hourEarlier = j - SamplesPerHour;
        const long double D =
            std::fabs(AstrRout::AngularDistance(
                static_cast<long double>(TrackRa[1][hourEarlier]) * DegPerHour * DegToRad,
                static_cast<long double>(TrackDec[1][hourEarlier]) * DegToRad, moon.Lon,
                moon.Lat)) /
            DegToRad;
        if (D < minSpeed) minSpeed = D;
        if (D > maxSpeed) maxSpeed = D;
      }

      const long double ra = TrackRa[p][j];
      const long double dec = TrackDec[p][j];
      if (ra < tracks.RaMin) tracks.RaMin = ra;
      if (ra > tracks.RaMax) tracks.RaMax = ra;
      if (dec < tracks.DecMin) tracks.DecMin = dec;
      if (dec > tracks.DecMax) tracks.DecMax = dec;
    }
  }

  tracks.MinSpeed = minSpeed;
  tracks.MaxSpeed = maxSpeed;
  return tracks;
}

}  // namespace Tracks
