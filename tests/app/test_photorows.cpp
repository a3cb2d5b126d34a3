// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The photos of a measurement file before they are solved: the rows that name a
// photo and the keyed lines of the camera, the EXIF data a camera writes into a
// JPEG (the time of the exposure, the focal length and the sensor), and the
// instant and scale that follow from them.
#include "measurement.h"
#include "photo.h"
#include "platesolve.h"
#include "solvephoto.h"

#include "kerngraf.h"
#include "zeitzone.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cmath>

namespace {

Measurement::TFile Parse(const char* text) {
  return Measurement::ParseMeasurementText(QByteArray(text), QStringLiteral("nacht.txt"));
}

TEST(PhotoRows, RowsNamingAPhotoAndTheCameraLines) {
  const Measurement::TFile file = Parse(
      "Ort: 50 8 100\n"
      "Zeitzone: UTC+1\n"
      "Kamerazeit: Europe/Berlin\n"
      "Uhrkorrektur: +12.5\n"
      "Bildmassstab: 7.2\n"
      "2027-01-18 18:00:00 fotos/a.jpg\n"
      "exif exif b.JPG\n"
      "18.1.2027 exif c.fits\n"
      "2027-01-18 21:00 16h00m00s +20°00'00\"\n");
  ASSERT_EQ(file.Rows.size(), 4U);
  EXPECT_EQ(file.Rows[0].Photo, QStringLiteral("fotos/a.jpg"));
  EXPECT_FALSE(file.Rows[0].TimeFromExif);
  // 18.00 in UTC+1 is 17 h UT of 18 January 2027 (JD 2461423.5 at 0 h).
  EXPECT_NEAR(static_cast<double>(file.Rows[0].JdUt), 2461423.5 + 17.0 / 24.0, 1e-9);
  EXPECT_EQ(file.Rows[1].Photo, QStringLiteral("b.JPG"));
  EXPECT_TRUE(file.Rows[1].TimeFromExif);
  EXPECT_TRUE(file.Rows[2].TimeFromExif);
  EXPECT_TRUE(file.Rows[3].Photo.isEmpty());
  EXPECT_EQ(file.CameraZoneName, QStringLiteral("Europe/Berlin"));
  EXPECT_EQ(static_cast<double>(file.ClockCorrectionSeconds), 12.5);
  ASSERT_TRUE(file.HasScale);
  EXPECT_EQ(static_cast<double>(file.ScaleArcsecPerPx), 7.2);
}

TEST(PhotoRows, RefusesCameraLinesThatCannotBeRead) {
  struct TBad {
    const char* Name;
    const char* Text;
  } const bad[] = {
      {"clock correction not a number", "Ort: 50 8\nUhrkorrektur: schnell\n"},
      {"scale of zero", "Ort: 50 8\nBildmassstab: 0\n"},
      {"unknown camera zone", "Ort: 50 8\nKamerazeit: Mars/Olympus\n"},
      {"clock correction twice", "Ort: 50 8\nUhrkorrektur: 1\nUhrkorrektur: 2\n"},
      {"a photo row with a bad date", "Ort: 50 8\n2027-13-01 exif a.jpg\n"},
  };
  for (const TBad& b : bad) EXPECT_THROW(Parse(b.Text), KernGraf::TPlatformError) << b.Name;
}

// A JPEG with an EXIF block (little-endian TIFF) as a camera writes it: the time
// of the exposure with its hundredths, the focal length, the focal plane
// resolution of the full sensor width.
QByteArray JpegWithExif(int width) {
  QByteArray tiff("II*\0\x08\0\0\0", 8);
  auto u16 = [&](int v) { tiff.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  auto u32 = [&](quint32 v) {
    for (int i = 0; i < 4; ++i) tiff.append(char((v >> (8 * i)) & 0xFF));
  };
  auto entry = [&](int tag, int type, quint32 count, quint32 value) {
    u16(tag);
    u16(type);
    u32(count);
    u32(value);
  };
  u16(1);  // IFD0 at 8: the pointer to the EXIF IFD at 26
  entry(0x8769, 4, 1, 26);
  u32(0);
  u16(6);                           // the EXIF IFD, its values from 104
  entry(0x9003, 2, 20, 104);        // DateTimeOriginal
  entry(0x9291, 2, 3, 0x00003532);  // SubSecTimeOriginal "25"
  entry(0x920A, 5, 1, 124);         // FocalLength 200/1 mm
  entry(0xA002, 4, 1, 4000);        // PixelXDimension of the sensor
  entry(0xA20E, 5, 1, 132);         // FocalPlaneXResolution 400000/223 per cm
  entry(0xA210, 3, 1, 3);           // its unit: centimetres
  u32(0);
  tiff.append("2027:01:18 17:45:30", 20);
  u32(200);
  u32(1);
  u32(400000);
  u32(223);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImage(width, width * 2 / 3, QImage::Format_RGB32).save(&buffer, "JPEG");
  QByteArray app1("\xFF\xE1", 2);
  const int length = 2 + 6 + tiff.size();
  app1.append(char(length >> 8)).append(char(length & 0xFF)).append("Exif\0\0", 6).append(tiff);
  return jpeg.left(2) + app1 + jpeg.mid(2);
}

TEST(PhotoExif, TimeFocalLengthAndSensorOfAJpeg) {
  const Photo::TExif exif = Photo::ReadExif(JpegWithExif(400));
  EXPECT_EQ(exif.DateTimeOriginal, QStringLiteral("2027:01:18 17:45:30"));
  EXPECT_EQ(exif.SubSecTimeOriginal, QStringLiteral("25"));
  ASSERT_TRUE(exif.HasFocalLength);
  EXPECT_EQ(static_cast<double>(exif.FocalLengthMm), 200.0);
  // 4000 pixels on a 22.3 mm wide sensor, stored 400 pixels wide: pixels of
  // 55.75 micrometres behind 200 mm, 206264.8 * 0.05575 / 200 = 57.497".
  long double scale = 0.0L;
  ASSERT_TRUE(Photo::ExifScale(exif, 400, 266, scale));
  EXPECT_NEAR(static_cast<double>(scale), 57.497, 0.002);
  // Without the sensor, the 35 mm equivalent gives it from the frame's diagonal.
  Photo::TExif equivalent;
  equivalent.HasFocal35mm = true;
  equivalent.Focal35mm = 300.0L;
  ASSERT_TRUE(Photo::ExifScale(equivalent, 6000, 4000, scale));
  EXPECT_NEAR(static_cast<double>(scale), 206264.8 * 43.2666 / std::hypot(6000.0, 4000.0) / 300.0,
              1e-3);
  EXPECT_FALSE(Photo::ExifScale(Photo::TExif{}, 6000, 4000, scale));
  EXPECT_TRUE(Photo::ReadExif(QByteArray("not a jpeg")).DateTimeOriginal.isEmpty());
}

TEST(PhotoExif, InstantOfTheExposureInTheCameraZoneLessTheClockError) {
  Photo::TExif exif;
  exif.DateTimeOriginal = QStringLiteral("2027:01:18 17:45:30");
  exif.SubSecTimeOriginal = QStringLiteral("25");
  Zeitzone::TZone berlin;
  QString error;
  ASSERT_TRUE(Zeitzone::ParseZone(QStringLiteral("Europe/Berlin"), berlin, error));
  long double jd = 0.0L;
  ASSERT_TRUE(SolvePhoto::ExifInstant(exif, berlin, 12.5L, jd));
  // 17:45:30.25 CET is 16:45:30.25 UT; the camera 12.5 s ahead: 16:45:17.75 UT.
  const double expected = 2461423.5 + (16.0 * 3600.0 + 45.0 * 60.0 + 17.75) / 86400.0;
  EXPECT_NEAR(static_cast<double>(jd), expected, 1e-3 / 86400.0);
  exif.DateTimeOriginal = QStringLiteral("2027:02:30 17:45:30");
  EXPECT_FALSE(SolvePhoto::ExifInstant(exif, berlin, 0.0L, jd));
  exif.DateTimeOriginal.clear();
  EXPECT_FALSE(SolvePhoto::ExifInstant(exif, berlin, 0.0L, jd));
}

// The grey copy the solver reads, and a FITS photo: 16 bits with BZERO, rows in
// the image's order; a FITS file cut short and a text are refused with a reason.
TEST(PhotoFits, GreyCopyReadsBackAndBrokenFilesAreRefused) {
  QTemporaryDir dir;
  Photo::TGrey grey;
  grey.Width = 5;
  grey.Height = 3;
  for (int i = 0; i < 15; ++i) grey.Pixels.push_back(i / 14.0F);
  const QString path = dir.filePath(QStringLiteral("copy.fits"));
  ASSERT_TRUE(Photo::WriteFits(grey, path));
  EXPECT_EQ(QFile(path).size() % 2880, 0);
  Photo::TGrey back;
  QString error;
  ASSERT_TRUE(Photo::LoadGrey(path, back, error)) << error.toStdString();
  ASSERT_EQ(back.Width, 5);
  ASSERT_EQ(back.Height, 3);
  // The largest value of the data reads as 1; the rest in proportion.
  for (int i = 0; i < 15; ++i) EXPECT_NEAR(back.Pixels[i], i / 14.0F, 1e-4F) << i;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  QFile cut(dir.filePath(QStringLiteral("cut.fits")));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(bytes.left(2880 + 10));
  cut.close();
  EXPECT_FALSE(Photo::LoadGrey(cut.fileName(), back, error));
  EXPECT_TRUE(error.contains(QStringLiteral("FITS"))) << error.toStdString();
  QFile text(dir.filePath(QStringLiteral("text.jpg")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("SIMPLE text, no image\n");
  text.close();
  EXPECT_FALSE(Photo::LoadGrey(text.fileName(), back, error));
}

// True while a process of that id exists and is not a zombie.
bool Alive(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close > 0 && text.mid(close + 2, 1) != "Z";
}

// A solve-field that never ends (it starts a child and waits for it) is stopped
// at the time limit, with the child it started, and the failure says so.
TEST(PlateSolveLimit, AHangingSolverIsStoppedWithItsChildren) {
  QFile config(QStringLiteral("/etc/astrometry.cfg"));
  if (!PlateSolve::ConfigHasIndex(config.open(QIODevice::ReadOnly) ? config.readAll()
                                                                   : QByteArray()))
    GTEST_SKIP() << "index missing (Debian package astrometry-data-tycho2-10-19)";
  QTemporaryDir bin, work;
  QFile fake(bin.filePath(QStringLiteral("solve-field")));
  ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
  fake.write("#!/bin/sh\n/bin/sleep 600 &\necho $! > \"$TMPDIR/child\"\nwait\n");
  fake.close();
  fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit());
  PlateSolve::TSolution solution;
  QString detail;
  QElapsedTimer clock;
  clock.start();
  const PlateSolve::TFailure failure = PlateSolve::Solve(
      work.filePath(QStringLiteral("photo.fits")), work.path(), {}, 3, solution, detail, 2);
  qputenv("PATH", path);
  EXPECT_EQ(failure, PlateSolve::TFailure::TimedOut);
  EXPECT_GE(clock.elapsed(), 1900);
  QFile child(work.filePath(QStringLiteral("child")));
  ASSERT_TRUE(child.open(QIODevice::ReadOnly));
  const qint64 pid = child.readAll().trimmed().toLongLong();
  ASSERT_GT(pid, 0);
  // The child was killed with the group; wait for the kernel to finish it.
  for (int i = 0; i < 500 && Alive(pid); ++i) QThread::msleep(10);
  EXPECT_FALSE(Alive(pid));
  if (Alive(pid)) ::kill(static_cast<pid_t>(pid), SIGKILL);
}

// A solve-field that fails (an error status and a message) is a failure that
// names the message, not "no star pattern".
TEST(PlateSolveLimit, ASolverThatFailsIsReportedWithItsMessage) {
  QFile config(QStringLiteral("/etc/astrometry.cfg"));
  if (!PlateSolve::ConfigHasIndex(config.open(QIODevice::ReadOnly) ? config.readAll()
                                                                   : QByteArray()))
    GTEST_SKIP() << "index missing (Debian package astrometry-data-tycho2-10-19)";
  QTemporaryDir bin, work;
  QFile fake(bin.filePath(QStringLiteral("solve-field")));
  ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
  fake.write("#!/bin/sh\necho 'cannot read the image' >&2\nexit 1\n");
  fake.close();
  fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit());
  PlateSolve::TSolution solution;
  QString detail;
  const PlateSolve::TFailure failure = PlateSolve::Solve(
      work.filePath(QStringLiteral("photo.fits")), work.path(), {}, 3, solution, detail);
  qputenv("PATH", path);
  EXPECT_EQ(failure, PlateSolve::TFailure::Failed);
  EXPECT_EQ(detail, QStringLiteral("cannot read the image"));
}

// A TAN-SIP header as solve-field writes one (a field near the pole, to make the
// projection's curvature count, and second-order distortion).
QByteArray SipHeader() {
  const char* cards[] = {"SIMPLE  =                    T", "BITPIX  =                    8",
                         "NAXIS   =                    0", "CTYPE1  = 'RA---TAN-SIP'",
                         "CTYPE2  = 'DEC--TAN-SIP'",       "CRVAL1  =        245.123456789",
                         "CRVAL2  =         78.987654321", "CRPIX1  =        1543.57258606",
                         "CRPIX2  =        568.427624385", "CD1_1   =    -0.00130190612201",
                         "CD1_2   =    0.000473671926515", "CD2_1   =   -0.000470260458447",
                         "CD2_2   =    -0.00130277893605", "A_ORDER =                    2",
                         "A_0_2   =    2.48958036219E-06", "A_1_1   =    6.83280703913E-07",
                         "A_2_0   =    1.04888615543E-06", "B_ORDER =                    2",
                         "B_0_2   =    5.95939677235E-07", "B_1_1   =    2.14848710083E-06",
                         "B_2_0   =    2.84203973305E-07", "END"};
  QByteArray header;
  for (const char* card : cards) header += QByteArray(card).leftJustified(80, ' ');
  return header.leftJustified(2880, ' ');
}

// The WCS read back against astrometry.net's own wcs-xy2rd: the pixel (0, 0) of
// the photo is the FITS pixel (1, 1).
TEST(PlateSolveWcs, PixelToSkyAgreesWithWcsXy2rd) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("wcs-xy2rd"));
  if (tool.isEmpty()) GTEST_SKIP() << "wcs-xy2rd missing (Debian package astrometry.net)";
  PlateSolve::TWcs wcs;
  ASSERT_TRUE(PlateSolve::ParseWcs(SipHeader(), wcs));
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("photo.wcs")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(SipHeader());
  file.close();
  const double pixels[][2] = {{0, 0}, {2999, 1999}, {1542.57, 567.43}, {100.25, 1800.75}};
  for (const auto& p : pixels) {
    QProcess process;
    process.start(tool, {QStringLiteral("-w"), file.fileName(), QStringLiteral("-x"),
                         QString::number(p[0] + 1.0, 'f', 4), QStringLiteral("-y"),
                         QString::number(p[1] + 1.0, 'f', 4)});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString out = QString::fromLatin1(process.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("RA,Dec \\(([-0-9.]+), ([-0-9.]+)\\)")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    long double ra = 0.0L, dec = 0.0L;
    PlateSolve::PixelToSky(wcs, p[0], p[1], ra, dec);
    const long double off =
        PlateSolve::SeparationArcsec(ra, dec, m.captured(1).toDouble(), m.captured(2).toDouble());
    EXPECT_LT(static_cast<double>(off), 0.001) << p[0] << " " << p[1];
  }
  EXPECT_NEAR(static_cast<double>(PlateSolve::ScaleArcsecPerPx(wcs)), 4.9868, 1e-3);
  EXPECT_FALSE(PlateSolve::ParseWcs(QByteArray("SIMPLE  =  T").leftJustified(2880), wcs));
}

}  // namespace
