// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Synthetic photos of the Moon among catalogue stars (see synthetic_photo.h).
#include "synthetic_photo.h"

#include <QFile>

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace SyntheticPhoto {

namespace {

constexpr double MoonRadiusKm = 1737.4;  // mean radius of the Moon

// "hhmmss.ss" or "+ddmmss.s" of stars.dat to hours or degrees.
double Sexagesimal(const QByteArray& field) {
  QByteArray digits = field.trimmed();
  double sign = 1.0;
  if (!digits.isEmpty() && (digits[0] == '-' || digits[0] == '+')) {
    if (digits[0] == '-') sign = -1.0;
    digits = digits.mid(1);
  }
  const double whole = digits.left(2).toDouble();
  const double minutes = digits.mid(2, 2).toDouble();
  const double seconds = digits.mid(4).toDouble();
  return sign * (whole + minutes / 60.0 + seconds / 3600.0);
}

// The unit vectors east and north on the sky at a direction u (unit vector).
void EastNorth(const double u[3], double east[3], double north[3]) {
  const double ra = std::atan2(u[1], u[0]);
  const double dec = std::asin(u[2]);
  east[0] = -std::sin(ra);
  east[1] = std::cos(ra);
  east[2] = 0.0;
  north[0] = -std::sin(dec) * std::cos(ra);
  north[1] = -std::sin(dec) * std::sin(ra);
  north[2] = std::cos(dec);
}

// The geometry of a scene: the Moon's topocentric vector and the Sun's
// direction from the Moon, both J2000 (GCRS), and the image's mapping.
struct TGeometry {
  double Moon[3] = {};      // observer to Moon, au
  double MoonUnit[3] = {};  // its direction
  double SunUnit[3] = {};   // Moon to Sun, unit vector
  double East[3] = {}, North[3] = {};
  double RaDeg = 0.0, DecDeg = 0.0, RadiusArcsec = 0.0;
  double Cos = 1.0, Sin = 0.0;        // of the rotation
  double IdealX = 0.0, IdealY = 0.0;  // the Moon's pixel before the distortion
  double CentreX = 0.0, CentreY = 0.0, CornerR = 1.0, K = 0.0;
};

TGeometry MakeGeometry(const TScene& scene) {
  TGeometry g;
  double tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0;
  eraUtctai(scene.JdUtc, 0.0, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);
  double moon[2][3];
  eraMoon98(tt1, tt2, moon);
  double earthHelio[2][3], earthBary[2][3];
  eraEpv00(tt1, tt2, earthHelio, earthBary);
  // The observer in the GCRS: the terrestrial position rotated by the Earth
  // rotation angle into the intermediate frame, then by the inverse of the
  // celestial-to-intermediate matrix.
  double pvCirs[2][3];
  eraPvtob(scene.LonDeg * ERFA_DD2R, scene.LatDeg * ERFA_DD2R, scene.HeightM, 0.0, 0.0, 0.0,
           eraEra00(scene.JdUtc, 0.0), pvCirs);
  double c2i[3][3];
  eraC2i06a(tt1, tt2, c2i);
  double observer[3];
  eraTrxp(c2i, pvCirs[0], observer);
  double sunFromMoon[3];
  for (int i = 0; i < 3; ++i) {
    g.Moon[i] = moon[0][i] - observer[i] / ERFA_DAU;
    sunFromMoon[i] = -earthHelio[0][i] - moon[0][i];
  }
  double distance = 0.0, sunDistance = 0.0;
  eraPn(g.Moon, &distance, g.MoonUnit);
  eraPn(sunFromMoon, &sunDistance, g.SunUnit);
  EastNorth(g.MoonUnit, g.East, g.North);
  double ra = 0.0, dec = 0.0;
  eraC2s(g.MoonUnit, &ra, &dec);
  g.RaDeg = eraAnp(ra) * ERFA_DR2D;
  g.DecDeg = dec * ERFA_DR2D;
  g.RadiusArcsec = std::asin(MoonRadiusKm / (distance * ERFA_DAU / 1000.0)) * ERFA_DR2AS;
  g.Cos = std::cos(scene.RotationDeg * ERFA_DD2R);
  g.Sin = std::sin(scene.RotationDeg * ERFA_DD2R);
  g.CentreX = (scene.Width - 1) / 2.0;
  g.CentreY = (scene.Height - 1) / 2.0;
  g.IdealX = g.CentreX + scene.MoonDx;
  g.IdealY = g.CentreY + scene.MoonDy;
  g.CornerR = std::hypot(g.CentreX, g.CentreY);
  g.K = scene.DistortionArcsec / scene.ScaleArcsec / g.CornerR;
  return g;
}

// Ideal (undistorted) pixel to the photo's pixel: r' = r (1 + K (r / corner)^2).
void Distort(const TGeometry& g, double x, double y, double& xd, double& yd) {
  const double dx = x - g.CentreX, dy = y - g.CentreY;
  const double q = (dx * dx + dy * dy) / (g.CornerR * g.CornerR);
  xd = g.CentreX + dx * (1.0 + g.K * q);
  yd = g.CentreY + dy * (1.0 + g.K * q);
}

// The inverse of Distort, by fixed-point iteration (the distortion is small).
void Undistort(const TGeometry& g, double xd, double yd, double& x, double& y) {
  x = xd;
  y = yd;
  for (int i = 0; i < 4; ++i) {
    const double dx = x - g.CentreX, dy = y - g.CentreY;
    const double q = (dx * dx + dy * dy) / (g.CornerR * g.CornerR);
    x = g.CentreX + (xd - g.CentreX) / (1.0 + g.K * q);
    y = g.CentreY + (yd - g.CentreY) / (1.0 + g.K * q);
  }
}

// Tangent-plane offsets east and north (arc seconds) to the ideal pixel: north
// up and east left at rotation 0, turned counter-clockwise by the rotation.
void SkyToIdeal(const TGeometry& g, double scale, double east, double north, double& x, double& y) {
  const double e = east / scale, n = north / scale;
  x = g.IdealX - e * g.Cos - n * g.Sin;
  y = g.IdealY + e * g.Sin - n * g.Cos;
}

void IdealToSky(const TGeometry& g, double scale, double x, double y, double& east, double& north) {
  const double dx = x - g.IdealX, dy = y - g.IdealY;
  east = (-g.Cos * dx + g.Sin * dy) * scale;
  north = (-g.Sin * dx - g.Cos * dy) * scale;
}

// The Moon's surface brightness (units of saturation) at an ideal pixel, zero off
// the disc: Lommel-Seeliger on the day side, earthshine on the night side.
double MoonBrightness(const TScene& scene, const TGeometry& g, double x, double y) {
  double east = 0.0, north = 0.0;
  IdealToSky(g, scene.ScaleArcsec, x, y, east, north);
  const double u = east / g.RadiusArcsec, v = north / g.RadiusArcsec;
  const double rr = u * u + v * v;
  if (rr >= 1.0) return 0.0;
  const double w = std::sqrt(1.0 - rr);
  double mu0 = 0.0;
  for (int i = 0; i < 3; ++i)
    mu0 += (u * g.East[i] + v * g.North[i] - w * g.MoonUnit[i]) * g.SunUnit[i];
  if (mu0 <= 0.0) return scene.Earthshine;
  return scene.Earthshine + scene.Overexposure * 2.0 * mu0 / (mu0 + w);
}

// A separable Gaussian blur of a w x h float block.
void Blur(std::vector<double>& block, int w, int h, double sigma) {
  const int half = static_cast<int>(std::ceil(3.0 * sigma));
  std::vector<double> kernel(2 * half + 1);
  double sum = 0.0;
  for (int i = -half; i <= half; ++i)
    sum += kernel[i + half] = std::exp(-0.5 * i * i / (sigma * sigma));
  for (double& k : kernel) k /= sum;
  std::vector<double> tmp(block.size(), 0.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int i = -half; i <= half; ++i) {
        const int xs = std::clamp(x + i, 0, w - 1);
        tmp[y * w + x] += kernel[i + half] * block[y * w + xs];
      }
  std::fill(block.begin(), block.end(), 0.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int i = -half; i <= half; ++i) {
        const int ys = std::clamp(y + i, 0, h - 1);
        block[y * w + x] += kernel[i + half] * tmp[ys * w + x];
      }
}

// Adds the Moon (4x4 samples a pixel, blurred like a star) into the image.
void AddMoon(const TScene& scene, const TGeometry& g, std::vector<double>& image, TTruth& truth) {
  const double radiusPx = g.RadiusArcsec / scene.ScaleArcsec * (1.0 + std::abs(g.K)) + 12.0;
  const int x0 = std::max(0, static_cast<int>(truth.MoonX - radiusPx));
  const int x1 = std::min(scene.Width - 1, static_cast<int>(truth.MoonX + radiusPx));
  const int y0 = std::max(0, static_cast<int>(truth.MoonY - radiusPx));
  const int y1 = std::min(scene.Height - 1, static_cast<int>(truth.MoonY + radiusPx));
  if (x1 <= x0 || y1 <= y0) return;
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  std::vector<double> block(static_cast<size_t>(w) * h, 0.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double sum = 0.0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          double ix = 0.0, iy = 0.0;
          Undistort(g, x0 + x - 0.375 + 0.25 * sx, y0 + y - 0.375 + 0.25 * sy, ix, iy);
          sum += MoonBrightness(scene, g, ix, iy);
        }
      block[y * w + x] = sum / 16.0;
    }
  Blur(block, w, h, scene.StarFwhmPx / 2.3548);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image[(y0 + y) * scene.Width + x0 + x] += block[y * w + x];
}

// The glare: a halo around the lit part of the disc falling with the cube of the
// distance, strongest on the lit side.
void AddGlare(const TScene& scene, const TGeometry& g, std::vector<double>& image,
              const TTruth& truth) {
  double litEast = 0.0, litNorth = 0.0;
  for (int i = 0; i < 3; ++i) {
    litEast += g.SunUnit[i] * g.East[i];
    litNorth += g.SunUnit[i] * g.North[i];
  }
  double sx = 0.0, sy = 0.0;
  SkyToIdeal(g, scene.ScaleArcsec, 0.5 * litEast * g.RadiusArcsec, 0.5 * litNorth * g.RadiusArcsec,
             sx, sy);
  const double dxLit = sx - g.IdealX, dyLit = sy - g.IdealY;
  const double cx = truth.MoonX + dxLit, cy = truth.MoonY + dyLit;
  const double r0 = g.RadiusArcsec / scene.ScaleArcsec;
  const double amplitude = scene.Glare * std::sqrt(truth.Illuminated);
  for (int y = 0; y < scene.Height; ++y)
    for (int x = 0; x < scene.Width; ++x) {
      const double r = std::max(std::hypot(x - cx, y - cy), r0);
      const double q = r0 / r;
      image[static_cast<size_t>(y) * scene.Width + x] += amplitude * q * q * q;
    }
}

int AddStars(const TScene& scene, const TGeometry& g, const std::vector<TStar>& stars,
             std::vector<double>& image) {
  const double sigma = scene.StarFwhmPx / 2.3548;
  const int half = static_cast<int>(std::ceil(4.0 * sigma)) + 1;
  int drawn = 0;
  for (const TStar& star : stars) {
    if (star.Mag > scene.MagLimit) continue;
    double xi = 0.0, eta = 0.0;
    if (eraTpxes(star.RaDeg * ERFA_DD2R, star.DecDeg * ERFA_DD2R, g.RaDeg * ERFA_DD2R,
                 g.DecDeg * ERFA_DD2R, &xi, &eta) != 0)
      continue;
    if (std::hypot(xi, eta) > 0.2) continue;  // beyond 11 degrees from the Moon
    double ix = 0.0, iy = 0.0, x = 0.0, y = 0.0;
    SkyToIdeal(g, scene.ScaleArcsec, xi * ERFA_DR2AS, eta * ERFA_DR2AS, ix, iy);
    Distort(g, ix, iy, x, y);
    if (x < -half || y < -half || x > scene.Width + half || y > scene.Height + half) continue;
    const double peak = scene.Mag1Peak * std::pow(10.0, -0.4 * (star.Mag - 6.0));
    for (int py = static_cast<int>(y) - half; py <= static_cast<int>(y) + half; ++py)
      for (int px = static_cast<int>(x) - half; px <= static_cast<int>(x) + half; ++px) {
        if (px < 0 || py < 0 || px >= scene.Width || py >= scene.Height) continue;
        const double d2 = (px - x) * (px - x) + (py - y) * (py - y);
        image[static_cast<size_t>(py) * scene.Width + px] +=
            peak * std::exp(-0.5 * d2 / (sigma * sigma));
      }
    ++drawn;
  }
  return drawn;
}

}  // namespace

std::vector<TStar> ReadStarsDat(const QString& path) {
  std::vector<TStar> stars;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return stars;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine();
    if (line.startsWith('#') || line.size() < 51) continue;
    TStar star;
    star.RaDeg = Sexagesimal(line.mid(0, 9)) * 15.0;
    star.DecDeg = Sexagesimal(line.mid(10, 9));
    star.Mag = line.mid(46, 5).trimmed().toDouble();
    stars.push_back(star);
  }
  return stars;
}

QString DefaultStarsDat() { return QStringLiteral("/usr/share/kstars/stars.dat"); }

double SeparationArcsec(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg) {
  return eraSeps(ra1Deg * ERFA_DD2R, dec1Deg * ERFA_DD2R, ra2Deg * ERFA_DD2R, dec2Deg * ERFA_DD2R) *
         ERFA_DR2AS;
}

QImage Render(const TScene& scene, const std::vector<TStar>& stars, TTruth& truth) {
  const TGeometry g = MakeGeometry(scene);
  truth = TTruth{};
  truth.MoonRaDeg = g.RaDeg;
  truth.MoonDecDeg = g.DecDeg;
  truth.MoonRadiusArcsec = g.RadiusArcsec;
  Distort(g, g.IdealX, g.IdealY, truth.MoonX, truth.MoonY);
  double cosPhase = 0.0;  // Sun-Moon-observer angle
  for (int i = 0; i < 3; ++i) cosPhase -= g.SunUnit[i] * g.MoonUnit[i];
  truth.Illuminated = (1.0 + cosPhase) / 2.0;

  std::vector<double> image(static_cast<size_t>(scene.Width) * scene.Height, scene.Sky);
  AddGlare(scene, g, image, truth);
  truth.StarsDrawn = AddStars(scene, g, stars, image);
  AddMoon(scene, g, image, truth);
  std::mt19937 random(scene.Seed);
  std::normal_distribution<double> gauss(0.0, 1.0);
  QImage photo(scene.Width, scene.Height, QImage::Format_RGB32);
  for (int y = 0; y < scene.Height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < scene.Width; ++x) {
      const double value = image[static_cast<size_t>(y) * scene.Width + x];
      const double sigma = std::sqrt(scene.Noise * scene.Noise + 0.001 * std::min(value, 1.0));
      const double noisy = std::clamp(value + sigma * gauss(random), 0.0, 1.0);
      const int level = static_cast<int>(std::lround(noisy * 255.0));
      line[x] = qRgb(level, level, level);
    }
  }
  return photo;
}

}  // namespace SyntheticPhoto
