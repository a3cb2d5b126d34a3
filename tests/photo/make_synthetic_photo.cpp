// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A developer's tool: writes one synthetic photo of the Moon among the catalogue
// stars and prints what was put into it as "# key=value" lines.
//   make_synthetic_photo [--jd JD] [--lat DEG] [--lon DEG] [--scale ARCSEC]
//     [--rotation DEG] [--dx PX] [--dy PX] [--distortion ARCSEC] [--size WxH]
//     [--seed N] OUT.png|OUT.jpg
#include "synthetic_photo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImageWriter>

#include <cstdio>

// Turns command-line options into a scene, renders it against a star catalogue and saves the image
// under the one positional name. Each option overwrites its own part of a default-constructed
// scene, so any subset may be given. Rendering also fills in the truth values, which go to
// standard output only once the photo has been written. An empty catalogue or a failed write ends
// with a message on standard error and exit code 1.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const char* names[] = {"jd",         "lat",  "lon",  "scale", "rotation",     "dx",    "dy",
                         "distortion", "size", "seed", "glare", "overexposure", "noise", "stars"};
  // The value name V makes each option take an argument; without a value name Qt would treat it as
  // a bare switch.
  for (const char* name : names)
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("V")));
  parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("the photo to write"));
  parser.process(app);
  // showHelp ends the process with code 2, so the code below can count on exactly one output name.
  if (parser.positionalArguments().size() != 1) parser.showHelp(2);
  SyntheticPhoto::TScene scene;
  auto real = [&](const char* name, double& value) {
    if (parser.isSet(QString::fromLatin1(name)))
      value = parser.value(QString::fromLatin1(name)).toDouble();
  };
  real("jd", scene.JdUtc);
  real("lat", scene.LatDeg);
  real("lon", scene.LonDeg);
  real("scale", scene.ScaleArcsec);
  real("rotation", scene.RotationDeg);
  real("dx", scene.MoonDx);
  real("dy", scene.MoonDy);
  real("distortion", scene.DistortionArcsec);
  real("glare", scene.Glare);
  real("overexposure", scene.Overexposure);
  real("noise", scene.Noise);
  // 2400x1600 splits into two parts and sets both sides; text that does not split into exactly two
  // leaves the default size.
  if (parser.isSet(QStringLiteral("size"))) {
    const QStringList sides = parser.value(QStringLiteral("size")).split(u'x');
    if (sides.size() == 2) {
      scene.Width = sides[0].toInt();
      scene.Height = sides[1].toInt();
    }
  }
  if (parser.isSet(QStringLiteral("seed")))
    scene.Seed = parser.value(QStringLiteral("seed")).toUInt();
  const QString catalogue = parser.isSet(QStringLiteral("stars"))
                                ? parser.value(QStringLiteral("stars"))
                                : SyntheticPhoto::DefaultStarsDat();
  const std::vector<SyntheticPhoto::TStar> stars = SyntheticPhoto::ReadStarsDat(catalogue);
  if (stars.empty()) {
    std::fprintf(stderr, "no stars read from %s\n", qPrintable(catalogue));
    return 1;
  }
  SyntheticPhoto::TTruth truth;
  const QImage photo = SyntheticPhoto::Render(scene, stars, truth);
  // No format is set, so the writer takes it from the suffix of the file name.
  QImageWriter writer(parser.positionalArguments().first());
  if (!writer.write(photo)) {
    std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
    return 1;
  }
  std::printf(
      "# moon_ra_deg=%.7f\n# moon_dec_deg=%.7f\n# moon_x=%.3f\n# moon_y=%.3f\n"
      "# moon_radius_arcsec=%.2f\n# illuminated=%.3f\n# stars_drawn=%d\n",
      truth.MoonRaDeg, truth.MoonDecDeg, truth.MoonX, truth.MoonY, truth.MoonRadiusArcsec,
      truth.Illuminated, truth.StarsDrawn);
  return 0;
}
