// Tracks: the Moon's geocentric and topocentric track every 15 minutes over the
// span, the altitudes of Moon and Sun, the extremes and the hourly motion.
#include "tracks.h"

#include "astrrout.h"
#include "kerngraf.h"
#include "mathe.h"
#include "moon.h"
#include "program.h"
#include "sun.h"

#include <QCoreApplication>
#include <QString>

#include <cassert>
#include <cmath>

namespace Tracks {

double TrackRa[2][MaxSamples];
double TrackDec[2][MaxSamples];
double MoonAltitude[MaxSamples];
double SunAltitude[MaxSamples];
double SampleJD[MaxSamples];

long double RaMin = 0.0L, RaMax = 0.0L, DecMin = 0.0L, DecMax = 0.0L;

QString MinSpeedText, MaxSpeedText;

long double MinSpeed = 0.0L, MaxSpeed = 0.0L;

namespace {

using Mathe::DegToRad;

// Degrees of arc per hour of right ascension.
constexpr long double DegPerHour = 15.0L;

// Ecliptic position (longitude, latitude radians, distance in the caller's unit)
// turned in place into right ascension in [0, 2 pi) and declination, by the J2000
// obliquity of the run.
void EclipticToEquatorial(Mathe::TPolar& position) {
  Mathe::TVector v;
  Mathe::PolarToCart(position, v);
  AstrRout::Rotate(v.Y, v.Z, Program::SinEpsilon, Program::CosEpsilon);
  Mathe::CartToPolar(v, position);
}

}  // namespace

void RequireSpan(const QString& consequence) {
  if (Parameter::HoursAllowed(Program::Hours)) return;
  throw KernGraf::TPlatformError(
      QCoreApplication::translate("Tracks",
                                  "Die Zeitspanne von %1 Stunden liegt außerhalb von %2 bis %3 "
                                  "Stunden; %4")
          .arg(Program::Hours)
          .arg(Parameter::MinHours)
          .arg(Parameter::MaxHours)
          .arg(consequence)
          .toStdString());
}

void ComputeTracks() {
  RequireSpan(QCoreApplication::translate("Tracks", "die Bahn wird nicht berechnet."));
  const int32_t last = LastSample(Program::Hours);
  assert(last < MaxSamples);

  // Start value of the smallest hourly motion: a full turn, more than any hour
  // can give.
  long double minSpeed = Mathe::TwoPi;
  long double maxSpeed = 0.0L;

  for (int p = 0; p <= 1; ++p) {
    long double t = Program::StartJD - SampleStep;
    for (int32_t j = 0; j <= last; ++j) {
      t = t + SampleStep;
      SampleJD[j] = static_cast<double>(t);
      // The working date and clock time of the run follow the sample.
      AstrRout::CalendarDate(Program::StartDate, Program::ClockTime, t);
      const long double T = AstrRout::JulianCenturies(t);

      Mathe::TPolar moon;  // Dist in Earth radii
      Moon::MoonPosition(T, moon.Lon, moon.Lat, moon.Dist);
      EclipticToEquatorial(moon);

      if (p == 1) {
        Mathe::TPolar sun;  // Dist in astronomical units
        Sun::SunPosition(sun.Lon, sun.Lat, sun.Dist, T);
        EclipticToEquatorial(sun);

        const long double theta = AstrRout::LocalSiderealTime(
            Program::StartDate, Program::ClockTime, Program::ObserverLongitude);

        AstrRout::TopocentricCorrection(moon.Lon, moon.Lat, moon.Dist / EarthRadiiPerAU,
                                        Program::RhoSinPhi, Program::RhoCosPhi, theta);
        long double azimuth = moon.Lon;
        long double altitude = moon.Lat;
        AstrRout::HorizonCoordinates(azimuth, altitude, Program::SinLatitude, Program::CosLatitude,
                                     theta);
        MoonAltitude[j] = static_cast<double>(altitude);

        AstrRout::TopocentricCorrection(sun.Lon, sun.Lat, sun.Dist, Program::RhoSinPhi,
                                        Program::RhoCosPhi, theta);
        azimuth = sun.Lon;
        altitude = sun.Lat;
        AstrRout::HorizonCoordinates(azimuth, altitude, Program::SinLatitude, Program::CosLatitude,
                                     theta);
        SunAltitude[j] = static_cast<double>(altitude);
      }

      TrackRa[p][j] = static_cast<double>(moon.Lon / DegToRad / DegPerHour);
      TrackDec[p][j] = static_cast<double>(moon.Lat / DegToRad);

      // Hourly motion from the sample an hour earlier (stored doubles) to sample
      // j (extended): the intervals 1..5, 5..9, ... of the topocentric track.
      if (p == 1 && j % SamplesPerHour == 1 && j > 1) {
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
      if (ra < RaMin) RaMin = ra;
      if (ra > RaMax) RaMax = ra;
      if (dec < DecMin) DecMin = dec;
      if (dec > DecMax) DecMax = dec;
    }
  }

  MinSpeed = minSpeed;
  MaxSpeed = maxSpeed;
  MinSpeedText = QCoreApplication::translate("Tracks", " min. Winkelgeschw:") +
                 KernGraf::NumToText(minSpeed, 1.2L) + QString::fromUtf8("°") +
                 QStringLiteral("/h");
  MaxSpeedText = QCoreApplication::translate("Tracks", " max. Winkelgeschw:") +
                 KernGraf::NumToText(maxSpeed, 1.2L) + QString::fromUtf8("°") +
                 QStringLiteral("/h");
}

}  // namespace Tracks
