// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Photos of the Moon among the stars, rendered from kstars-data's catalogue with
// the Moon put by ERFA at the observer's topocentric place: the limb fit finds
// the Moon's centre in the photo, the plate solve (solve-field) its place on the
// sky within 5 arc seconds of where it was put, and the command line's --solve
// refuses bad photos with status 2, draws its picture and caches its solutions.
// The tests that need solve-field and its index skip, saying so, without them.
#include "limbfit.h"
#include "photo.h"
#include "photo_fixture.h"
#include "platesolve.h"
#include "solvephoto.h"
#include "synthetic_photo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <map>

namespace {

using PhotoFixture::Catalogue;
using PhotoFixture::PrivateCache;
using PhotoFixture::SolverMissing;

// A scene of the table: the instant (the phase follows from it), the site, the
// field (its long side 3000 pixels) and where the Moon stands in it.
struct TPhotoCase {
  const char* Name;
  double JdUtc;
  double Lat, Lon;
  double Scale;           // arc seconds per pixel: 2.4 gives a field of 2 degrees, 12 of 10
  double Rotation;        // degrees
  double Dx, Dy;          // the Moon from the image centre, pixels
  double Distortion;      // at the corners, arc seconds
  double MinLit, MaxLit;  // the lit fraction the instant must give (the phase of the name)
};

// Dates of January 2027 (eraMoon98 and eraEpv00 give the phases): full Moon on the
// 22nd, first quarter on the 15th; the Moon stands north of the equator in the
// first week after the 15th, south of it in the week after the 22nd.
const TPhotoCase Cases[] = {
    {"full 10 deg north", 2461427.45, 50.0, 8.0, 12.0, 10.0, -400, 200, 56.0, 0.98, 1.0},
    {"gibbous 4 deg distorted", 2461424.6, 50.0, 8.0, 5.0, 20.0, 300, -150, 56.0, 0.75, 0.9},
    {"crescent 6 deg", 2461418.3, 50.0, 8.0, 7.0, -30.0, 200, 100, 0.0, 0.15, 0.3},
    {"south gibbous 7 deg", 2461433.5, -33.9, 18.4, 8.5, 170.0, 500, -300, 56.0, 0.55, 0.75},
    {"south crescent 4 deg", 2461436.65, -33.9, 18.4, 5.0, 200.0, -300, 200, 0.0, 0.25, 0.45},
    // Two degrees hold few stars of the catalogue: beside the Pleiades, seen from
    // North America on the 18th at 8.53 UT.
    {"gibbous 2 deg Pleiades", 2461423.87, 40.0, -100.0, 2.4, 0.0, 900, 100, 0.0, 0.7, 0.8},
};

// A case by its name in the test's messages.
void PrintTo(const TPhotoCase& c, std::ostream* os) { *os << c.Name; }

SyntheticPhoto::TScene SceneOf(const TPhotoCase& c) {
  SyntheticPhoto::TScene scene;
  scene.JdUtc = c.JdUtc;
  scene.LatDeg = c.Lat;
  scene.LonDeg = c.Lon;
  scene.ScaleArcsec = c.Scale;
  scene.RotationDeg = c.Rotation;
  scene.MoonDx = c.Dx;
  scene.MoonDy = c.Dy;
  scene.DistortionArcsec = c.Distortion;
  return scene;
}

std::string TestName(const testing::TestParamInfo<TPhotoCase>& info) {
  std::string name = info.param.Name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
}

Photo::TGrey GreyOf(const QImage& image) {
  Photo::TGrey g;
  g.Width = image.width();
  g.Height = image.height();
  g.Pixels.resize(static_cast<size_t>(g.Width) * g.Height);
  for (int y = 0; y < g.Height; ++y)
    for (int x = 0; x < g.Width; ++x)
      g.Pixels[static_cast<size_t>(y) * g.Width + x] = qGray(image.pixel(x, y)) / 255.0F;
  return g;
}

class RenderedPhoto : public testing::TestWithParam<TPhotoCase> {
 protected:
  void SetUp() override {
    if (Catalogue().empty()) GTEST_SKIP() << "stars.dat missing (Debian package kstars-data)";
  }
};

TEST_P(RenderedPhoto, LimbFitFindsTheMoonsCentre) {
  const TPhotoCase& c = GetParam();
  SyntheticPhoto::TTruth truth;
  const QImage photo = SyntheticPhoto::Render(SceneOf(c), Catalogue(), truth);
  EXPECT_GE(truth.Illuminated, c.MinLit) << c.Name;
  EXPECT_LE(truth.Illuminated, c.MaxLit) << c.Name;
  const LimbFit::TLimb limb = LimbFit::FindMoon(GreyOf(photo));
  ASSERT_EQ(limb.Outcome, LimbFit::TOutcome::Found) << c.Name;
  // Within 3 arc seconds (of the 5 the whole measurement may miss by): the limb
  // of a nearly full Moon, with the terminator just inside it, and the darker
  // limb near the cusps of the others leave a bias of a fraction of a pixel.
  const double off = std::hypot(static_cast<double>(limb.X) - truth.MoonX,
                                static_cast<double>(limb.Y) - truth.MoonY);
  EXPECT_LE(off * c.Scale, 3.0) << c.Name << ": " << off << " px";
}

INSTANTIATE_TEST_SUITE_P(Scenes, RenderedPhoto, testing::ValuesIn(Cases), TestName);

class SolvedPhoto : public RenderedPhoto {
 protected:
  void SetUp() override {
    RenderedPhoto::SetUp();
    if (IsSkipped()) return;
    if (const QString missing = SolverMissing(); !missing.isEmpty())
      GTEST_SKIP() << missing.toStdString();
  }
};

// The whole measurement: the photo as a PNG file, solved with its scale as the
// hint (as --scale or a measurement file's scale line gives it, +-10 %).
TEST_P(SolvedPhoto, MoonWithin5ArcsecOfWhereItWasPut) {
  const TPhotoCase& c = GetParam();
  PrivateCache cache;
  SyntheticPhoto::TTruth truth;
  const QString path = cache.Path() + QStringLiteral("/photo.png");
  ASSERT_TRUE(SyntheticPhoto::Render(SceneOf(c), Catalogue(), truth).save(path));
  SolvePhoto::TOptions options;
  options.HasScale = true;
  options.ScaleArcsecPerPx = c.Scale * 1.04;  // a hint a little off
  SolvePhoto::TResult result;
  QString error;
  ASSERT_TRUE(SolvePhoto::Solve(path, options, result, error)) << error.toStdString();
  const double miss = SyntheticPhoto::SeparationArcsec(static_cast<double>(result.MoonRaDeg),
                                                       static_cast<double>(result.MoonDecDeg),
                                                       truth.MoonRaDeg, truth.MoonDecDeg);
  std::printf("%s: centre %.2f\" off, %zu stars, rms %.2f\", %.1f s\n", c.Name, miss,
              result.Solution.Stars.size(), static_cast<double>(result.Solution.RmsArcsec),
              static_cast<double>(result.SolveSeconds));
  EXPECT_LE(miss, 5.0) << c.Name;
  // The scale at the solution's reference pixel: the distortion's polynomial takes
  // a part of it.
  EXPECT_NEAR(static_cast<double>(result.ScaleArcsecPerPx), c.Scale, 0.005 * c.Scale) << c.Name;
  EXPECT_GE(result.Solution.Stars.size(), 6U) << c.Name;
  // The radius at half brightness of an overexposed Moon lies a few pixels outside.
  EXPECT_NEAR(static_cast<double>(result.RadiusArcsec), truth.MoonRadiusArcsec, 4.0 * c.Scale)
      << c.Name;
}

// A handful of the scenes: each solve takes a few seconds.
INSTANTIATE_TEST_SUITE_P(Scenes, SolvedPhoto, testing::ValuesIn(Cases), TestName);

// The same photo as a FITS file (16 bits, as a camera's software or a telescope
// writes it) gives the Moon's place as well: its rows are the pixel rows.
TEST(SolvedFits, MoonWithin5ArcsecOfWhereItWasPut) {
  if (Catalogue().empty()) GTEST_SKIP() << "stars.dat missing (Debian package kstars-data)";
  if (const QString missing = SolverMissing(); !missing.isEmpty())
    GTEST_SKIP() << missing.toStdString();
  PrivateCache cache;
  const TPhotoCase& c = Cases[4];
  SyntheticPhoto::TTruth truth;
  const QString path = cache.Path() + QStringLiteral("/photo.fits");
  ASSERT_TRUE(
      Photo::WriteFits(GreyOf(SyntheticPhoto::Render(SceneOf(c), Catalogue(), truth)), path));
  SolvePhoto::TOptions options;
  options.HasScale = true;
  options.ScaleArcsecPerPx = c.Scale;
  SolvePhoto::TResult result;
  QString error;
  ASSERT_TRUE(SolvePhoto::Solve(path, options, result, error)) << error.toStdString();
  EXPECT_NEAR(static_cast<double>(result.Limb.X), truth.MoonX, 0.5);
  EXPECT_NEAR(static_cast<double>(result.Limb.Y), truth.MoonY, 0.5);
  EXPECT_LE(SyntheticPhoto::SeparationArcsec(static_cast<double>(result.MoonRaDeg),
                                             static_cast<double>(result.MoonDecDeg),
                                             truth.MoonRaDeg, truth.MoonDecDeg),
            5.0);
}

// The program's --solve, run as a user runs it: the status, standard output and
// standard error, with the environment given.
struct TRun {
  int Status = -1;
  QString Out, Err;
};

TRun RunProgram(const QStringList& arguments, const QProcessEnvironment& environment,
                const QString& workDir) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(workDir);
  process.start(QStringLiteral(MP_PROGRAM), arguments);
  TRun run;
  if (!process.waitForFinished(240000)) return run;
  run.Status = process.exitCode();
  run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.Err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

std::map<QString, double> KeyValues(const QString& out) {
  std::map<QString, double> values;
  for (const QString& line : out.split(u'\n')) {
    if (!line.startsWith(QStringLiteral("# ")) || !line.contains(u'=')) continue;
    values[line.mid(2).section(u'=', 0, 0)] = line.section(u'=', 1).toDouble();
  }
  return values;
}

// A directory for the photos, one for the cache, one as the temporary directory
// and one as the working directory, each private to the test.
struct TSolveDirs {
  QTemporaryDir Photos, Cache, Temp, Work;
  QProcessEnvironment Environment() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("XDG_CACHE_HOME"), Cache.path());
    e.insert(QStringLiteral("TMPDIR"), Temp.path());
    e.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    e.remove(QStringLiteral("LANGUAGE"));
    return e;
  }
};

QString RenderTo(const TSolveDirs& dirs, const char* name, const SyntheticPhoto::TScene& scene,
                 const std::vector<SyntheticPhoto::TStar>& stars) {
  SyntheticPhoto::TTruth truth;
  const QString path = dirs.Photos.path() + u'/' + QString::fromLatin1(name);
  SyntheticPhoto::Render(scene, stars, truth).save(path);
  return path;
}

TEST(SolveCommand, RefusesBadPhotosWithStatus2AndAReason) {
  if (Catalogue().empty()) GTEST_SKIP() << "stars.dat missing (Debian package kstars-data)";
  TSolveDirs dirs;
  SyntheticPhoto::TScene small = SceneOf(Cases[2]);
  small.Width = 1500;
  small.Height = 1000;
  SyntheticPhoto::TScene noMoon = small;
  noMoon.Overexposure = 0.0;
  noMoon.Earthshine = 0.0;
  noMoon.Glare = 0.0;
  SyntheticPhoto::TScene cut = small;
  cut.MoonDx = 700.0;
  QFile text(dirs.Photos.path() + QStringLiteral("/notes.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Mond um 21.05 Uhr fotografiert\n");
  text.close();
  struct TBad {
    const char* Name;
    QString Path;
    const char* Reason;
    bool NeedsSolver;
  } const bad[] = {
      {"a text file", text.fileName(), "kein Bild", false},
      {"no Moon", RenderTo(dirs, "nomoon.png", noMoon, Catalogue()), "kein Mond", false},
      {"Moon cut by the edge", RenderTo(dirs, "cut.png", cut, Catalogue()), "angeschnitten", false},
      {"no stars", RenderTo(dirs, "nostars.png", small, {}), "kein Sternmuster", true},
      {"missing file", dirs.Photos.path() + QStringLiteral("/none.jpg"), "lässt sich nicht lesen",
       false},
  };
  const bool solver = SolverMissing().isEmpty();
  for (const TBad& b : bad) {
    if (b.NeedsSolver && !solver) continue;
    const TRun run = RunProgram(
        {QStringLiteral("--solve"), b.Path, QStringLiteral("--scale"), QStringLiteral("7")},
        dirs.Environment(), dirs.Work.path());
    EXPECT_EQ(run.Status, 2) << b.Name;
    EXPECT_TRUE(run.Out.isEmpty()) << b.Name;
    EXPECT_TRUE(run.Err.contains(QString::fromUtf8(b.Reason)))
        << b.Name << ": " << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(b.Path)) << b.Name;
  }
  // Nothing was left behind in the working or the temporary directory.
  EXPECT_TRUE(QDir(dirs.Work.path()).isEmpty());
  EXPECT_TRUE(QDir(dirs.Temp.path()).isEmpty());
}

// Usage errors of --solve and its options: status 2 and the reason.
TEST(SolveCommand, UsageErrors) {
  TSolveDirs dirs;
  struct TUsage {
    QStringList Arguments;
    const char* Reason;
  } const usages[] = {
      {{QStringLiteral("--scale"), QStringLiteral("3")}, "gelten nur mit --solve"},
      {{QStringLiteral("--solve-image"), QStringLiteral("a.png")}, "gelten nur mit --solve"},
      {{QStringLiteral("--solve"), QStringLiteral("a.png"), QStringLiteral("--scale"),
        QStringLiteral("drei")},
       "--scale erwartet"},
      {{QStringLiteral("--solve"), QStringLiteral("a.png"), QStringLiteral("--scale"),
        QStringLiteral("0")},
       "--scale erwartet"},
      {{QStringLiteral("--solve"), QStringLiteral("a.png"), QStringLiteral("--table")},
       "schließt die anderen Ausgaben"},
      {{QStringLiteral("--solve"), QStringLiteral("a.png"), QStringLiteral("params.txt")},
       "schließt die anderen Ausgaben"},
      {{QStringLiteral("--solve"), QString()}, "leerer Name eines Fotos"},
  };
  for (const TUsage& u : usages) {
    const TRun run = RunProgram(u.Arguments, dirs.Environment(), dirs.Work.path());
    EXPECT_EQ(run.Status, 2) << u.Arguments.join(u' ').toStdString();
    EXPECT_TRUE(run.Err.contains(QString::fromUtf8(u.Reason))) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());
  }
}

TEST(SolveCommand, MissingSolverNamesTheDebianPackages) {
  if (Catalogue().empty()) GTEST_SKIP() << "stars.dat missing (Debian package kstars-data)";
  TSolveDirs dirs;
  const QString photo = RenderTo(dirs, "photo.png", SceneOf(Cases[2]), Catalogue());
  QProcessEnvironment environment = dirs.Environment();
  environment.insert(QStringLiteral("PATH"), dirs.Work.path());  // no solve-field on it
  const TRun run = RunProgram({QStringLiteral("--solve"), photo}, environment, dirs.Work.path());
  EXPECT_EQ(run.Status, 2);
  EXPECT_TRUE(run.Err.contains(QStringLiteral("solve-field"))) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(QStringLiteral("astrometry.net"))) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(QStringLiteral("astrometry-data-tycho2-10-19")));
}

// The first solve writes the picture and fills the cache; the second finds the
// solution there and runs nothing (solve-field is off the PATH for it).
TEST(SolveCommand, SolveImageAndASecondSolveFromTheCache) {
  if (Catalogue().empty()) GTEST_SKIP() << "stars.dat missing (Debian package kstars-data)";
  if (const QString missing = SolverMissing(); !missing.isEmpty())
    GTEST_SKIP() << missing.toStdString();
  TSolveDirs dirs;
  const QString photo = RenderTo(dirs, "photo.png", SceneOf(Cases[1]), Catalogue());
  const QString picture = dirs.Photos.path() + QStringLiteral("/solved.png");
  const TRun first = RunProgram({QStringLiteral("--solve"), photo, QStringLiteral("--scale"),
                                 QStringLiteral("5"), QStringLiteral("--solve-image"), picture},
                                dirs.Environment(), dirs.Work.path());
  ASSERT_EQ(first.Status, 0) << first.Err.toStdString();
  const std::map<QString, double> values = KeyValues(first.Out);
  for (const char* key :
       {"moon_ra_h", "moon_dec_deg", "moon_radius_arcsec", "moon_x", "moon_y",
        "scale_arcsec_per_px", "stars_matched", "solve_rms_arcsec", "solve_seconds"})
    EXPECT_EQ(values.count(QString::fromLatin1(key)), 1U) << key;
  EXPECT_GT(values.at(QStringLiteral("solve_seconds")), 0.0);
  EXPECT_EQ(QDir(dirs.Cache.path() + QStringLiteral("/moonparallax/solved"))
                .entryList(QDir::Files)
                .size(),
            1);
  EXPECT_TRUE(QDir(dirs.Work.path()).isEmpty());
  EXPECT_TRUE(QDir(dirs.Temp.path()).isEmpty());

  // The picture: the limb circle's colour on the fitted circle, a star's ring.
  const QImage image(picture);
  ASSERT_FALSE(image.isNull());
  const double x = values.at(QStringLiteral("moon_x")), y = values.at(QStringLiteral("moon_y"));
  const double r = values.at(QStringLiteral("moon_radius_arcsec")) /
                   values.at(QStringLiteral("scale_arcsec_per_px"));
  int onCircle = 0, rings = 0;
  for (int i = 0; i < 360; ++i) {
    const double a = i * 3.14159265358979 / 180.0;
    const QRgb c = image.pixel(static_cast<int>(std::lround(x + r * std::cos(a))),
                               static_cast<int>(std::lround(y + r * std::sin(a))));
    if (qBlue(c) > 200 && qRed(c) < 120) ++onCircle;
  }
  for (int py = 0; py < image.height(); ++py)
    for (int px = 0; px < image.width(); ++px) {
      const QRgb c = image.pixel(px, py);
      if (qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 80) ++rings;
    }
  EXPECT_GT(onCircle, 90);  // where neither the kept nor the left-out points cover it
  EXPECT_GT(rings, 200);

  QProcessEnvironment noSolver = dirs.Environment();
  noSolver.insert(QStringLiteral("PATH"), dirs.Work.path());
  const TRun second = RunProgram({QStringLiteral("--solve"), photo}, noSolver, dirs.Work.path());
  ASSERT_EQ(second.Status, 0) << second.Err.toStdString();
  const std::map<QString, double> again = KeyValues(second.Out);
  EXPECT_EQ(again.at(QStringLiteral("solve_seconds")), 0.0);
  for (const char* key : {"moon_ra_h", "moon_dec_deg", "stars_matched", "solve_rms_arcsec"})
    EXPECT_DOUBLE_EQ(again.at(QString::fromLatin1(key)), values.at(QString::fromLatin1(key)))
        << key;
}

// A night's photos in a measurement file: --fit solves each (a progress line per
// photo on standard error), names the photo in each row of its table, and fits a
// distance within 3 % of ERFA's. Two of them are JPEGs whose time is the camera's
// ("exif"): its clock in CET and 3.4 s ahead.
TEST(SolveCommand, FitOfANightsPhotos) {
  if (Catalogue().empty()) GTEST_SKIP() << "stars.dat missing (Debian package kstars-data)";
  if (const QString missing = SolverMissing(); !missing.isEmpty())
    GTEST_SKIP() << missing.toStdString();
  TSolveDirs dirs;
  const int photos = 5;
  PhotoFixture::TNight night;
  ASSERT_TRUE(PhotoFixture::WriteNight(dirs.Photos.path(), photos, night));
  const double start = night.StartJd;
  QFile file(night.File);
  const TRun run =
      RunProgram({QStringLiteral("--fit"), file.fileName()}, dirs.Environment(), dirs.Work.path());
  ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Err.count(QStringLiteral("Foto ")), photos) << run.Err.toStdString();
  const std::map<QString, double> values = KeyValues(run.Out);
  double moon[2][3];
  eraMoon98(values.at(QStringLiteral("mean_jd_ut")), 69.2 / 86400.0, moon);
  const double erfaKm =
      std::sqrt(moon[0][0] * moon[0][0] + moon[0][1] * moon[0][1] + moon[0][2] * moon[0][2]) *
      ERFA_DAU / 1000.0;
  const double fitted = values.at(QStringLiteral("distance_km"));
  std::printf("fitted %.0f km, ERFA %.0f km (%.2f %%)\n", fitted, erfaKm,
              100.0 * (fitted - erfaKm) / erfaKm);
  EXPECT_NEAR(fitted, erfaKm, 0.03 * erfaKm);
  const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
  const int header =
      static_cast<int>(lines.indexOf(QRegularExpression(QStringLiteral("^jd_ut,.*"))));
  ASSERT_GE(header, 0);
  EXPECT_TRUE(lines[header].endsWith(QStringLiteral(",file")));
  ASSERT_EQ(lines.size(), header + 1 + photos);
  for (int i = 0; i < photos; ++i) {
    const QStringList row = lines[header + 1 + i].split(u',');
    EXPECT_EQ(row.last(), night.Names[i]);
    // The instant: the camera's time less its zone and its 3.4 s come to the
    // exposure's own to the millisecond.
    EXPECT_NEAR(row.first().toDouble(), start + i * night.StepDays, 0.001 / 86400.0) << i;
  }
  // The runs without a window that read the file solve its photos too (now from
  // the cache), with the same progress lines.
  const QString picture = dirs.Photos.path() + QStringLiteral("/diagram.png");
  const TRun image = RunProgram({QStringLiteral("--measurement-image"), picture, file.fileName()},
                                dirs.Environment(), dirs.Work.path());
  ASSERT_EQ(image.Status, 0) << image.Err.toStdString();
  EXPECT_EQ(image.Err.split(u'\n', Qt::SkipEmptyParts), run.Err.split(u'\n', Qt::SkipEmptyParts));
  EXPECT_FALSE(QImage(picture).isNull());
}

// A row whose time is "exif" needs the photo's own time: a PNG has none, and the
// fit is refused before anything is solved, naming the file, the line and why.
TEST(SolveCommand, FitRefusesAnExifTimeThePhotoDoesNotHold) {
  if (Catalogue().empty()) GTEST_SKIP() << "stars.dat missing (Debian package kstars-data)";
  TSolveDirs dirs;
  SyntheticPhoto::TScene scene = SceneOf(Cases[2]);
  scene.Width = 600;
  scene.Height = 400;
  scene.ScaleArcsec = 30.0;
  RenderTo(dirs, "ohne-zeit.png", scene, Catalogue());
  QFile file(dirs.Photos.path() + QStringLiteral("/nacht.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Ort: 50 8\nKamerazeit: Europe/Berlin\n\nexif exif ohne-zeit.png\n");
  file.close();
  const TRun run =
      RunProgram({QStringLiteral("--fit"), file.fileName()}, dirs.Environment(), dirs.Work.path());
  EXPECT_EQ(run.Status, 2);
  EXPECT_TRUE(run.Out.isEmpty());
  EXPECT_TRUE(run.Err.contains(QStringLiteral("Zeile 4"))) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(QStringLiteral("keine Aufnahmezeit"))) << run.Err.toStdString();
}

}  // namespace
