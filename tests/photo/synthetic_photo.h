// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Synthetic photos of the Moon among the stars, for the tests of the plate
// solve and of the limb fit, and for developers (tests/photo/make_synthetic_photo).
//
// The stars come from a real catalogue (kstars-data's stars.dat: Hipparcos and
// Tycho, J2000, to about magnitude 9; positions at epoch 2000, as the Tycho-2
// index of the solver has them). The Moon is put by ERFA at the observer's
// topocentric place (eraMoon98, geometric, J2000/GCRS), lit from the Sun's
// direction (eraEpv00), with earthshine on its night side, overexposed, with glare
// around the lit part, sky background, noise and a radial lens distortion. The
// photo's true Moon centre is returned with it.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace SyntheticPhoto {

// One catalogue star.
struct TStar {
  double RaDeg = 0.0;   // right ascension, degrees, J2000, epoch 2000
  double DecDeg = 0.0;  // declination, degrees
  double Mag = 0.0;     // visual magnitude
};

// The catalogue's stars (stars.dat of kstars-data); empty when the file is missing.
std::vector<TStar> ReadStarsDat(const QString& path);

// Where stars.dat is installed (Debian's kstars-data).
QString DefaultStarsDat();

// The scene of one photo.
struct TScene {
  double JdUtc = 2461055.5;  // instant of the exposure, Julian date (UTC; UT1 = UTC)
  double LatDeg = 50.0;      // observer, geodetic latitude, degrees, north positive
  double LonDeg = 8.0;       // observer, longitude, degrees, east positive
  double HeightM = 100.0;    // observer, height above the ellipsoid, metres
  int Width = 3000;          // pixels
  int Height = 2000;
  double ScaleArcsec = 5.0;       // arc seconds per pixel at the centre
  double RotationDeg = 0.0;       // angle from the image's up to north, degrees, counter-clockwise
  double MoonDx = 0.0;            // the Moon's centre from the image centre, pixels (x right,
  double MoonDy = 0.0;            //   y down), before the distortion
  double Overexposure = 40.0;     // the full Moon's surface brightness in units of saturation
  double Earthshine = 0.03;       // brightness of the Moon's night side, units of saturation
  double Glare = 0.25;            // halo at the limb, units of saturation
  double Sky = 0.05;              // sky background
  double Noise = 0.008;           // noise, one sigma, units of saturation
  double StarFwhmPx = 2.6;        // star image width, pixels
  double Mag1Peak = 0.6;          // peak of a magnitude 6 star, units of saturation
  double MagLimit = 9.5;          // faintest star drawn
  double DistortionArcsec = 0.0;  // radial distortion at the image corners, arc seconds
                                  //   (positive: pincushion, points move outwards)
  unsigned Seed = 1;              // the noise's seed
};

// What was put into the photo.
struct TTruth {
  double MoonRaDeg = 0.0;  // topocentric J2000 place of the Moon's centre, degrees
  double MoonDecDeg = 0.0;
  double MoonX = 0.0;  // its pixel in the photo (0-based, pixel centres at integers)
  double MoonY = 0.0;
  double MoonRadiusArcsec = 0.0;
  double Illuminated = 0.0;  // fraction of the disc lit, 0..1
  int StarsDrawn = 0;
};

// Renders the scene as a grey RGB32 image (8 bits a channel).
QImage Render(const TScene& scene, const std::vector<TStar>& stars, TTruth& truth);

// Angle between two places, arc seconds.
double SeparationArcsec(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg);

}  // namespace SyntheticPhoto
