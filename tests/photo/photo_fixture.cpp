// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The photo tests' shared fixture (see photo_fixture.h).
#include "photo_fixture.h"

#include "platesolve.h"

#include <QBuffer>
#include <QChar>
#include <QFile>
#include <QStandardPaths>

#include <cmath>

namespace PhotoFixture {

// Supplies the photo tests with stars, a check for the solver, a redirected cache and rendered
// nights whose times are known. WriteNight renders each scene with the shared catalogue, saves odd
// photos through SaveJpegWithTime and even ones as PNG, and gathers one text row per photo. The
// measurement file is written last, after every image has been saved.
const std::vector<SyntheticPhoto::TStar>& Catalogue() {
  // Read once, on the first call; an empty result is kept too, so later calls do not try again.
  static const std::vector<SyntheticPhoto::TStar> stars =
      SyntheticPhoto::ReadStarsDat(SyntheticPhoto::DefaultStarsDat());
  return stars;
}

QString SolverMissing() {
  if (QStandardPaths::findExecutable(QStringLiteral("solve-field")).isEmpty())
    return QStringLiteral("solve-field missing (Debian package astrometry.net)");
  QFile config(QStringLiteral("/etc/astrometry.cfg"));
  if (!PlateSolve::ConfigHasIndex(config.open(QIODevice::ReadOnly) ? config.readAll()
                                                                   : QByteArray()))
    return QStringLiteral("index missing (Debian package astrometry-data-tycho2-10-19)");
  return {};
}

// The old value is saved before the body replaces it. The variable belongs to the whole process,
// so nested instances must end in reverse order.
PrivateCache::PrivateCache() : previous_(qgetenv("XDG_CACHE_HOME")) {
  qputenv("XDG_CACHE_HOME", dir_.path().toLocal8Bit());
}

PrivateCache::~PrivateCache() { qputenv("XDG_CACHE_HOME", previous_); }

bool SaveJpegWithTime(const QImage& image, const QString& path, const QByteArray& dateTime,
                      const QByteArray& subSeconds) {
  // A little-endian TIFF: IFD0 at 8 pointing to the EXIF IFD at 26, its time at 56.
  QByteArray tiff("II*\0\x08\0\0\0", 8);
  auto u16 = [&](int v) { tiff.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  auto u32 = [&](quint32 v) {
    for (int i = 0; i < 4; ++i) tiff.append(char((v >> (8 * i)) & 0xFF));
  };
  u16(1);
  u16(0x8769), u16(4), u32(1), u32(26), u32(0);
  u16(2);
  u16(0x9003), u16(2), u32(20), u32(56);
  // Three bytes, two digits and a NUL, fit the entry's four-byte value field, so they stand there
  // directly instead of behind an offset: "40" becomes 4, 0, NUL, NUL. The last u32 says that no
  // further IFD follows.
  u16(0x9291), u16(2), u32(3), tiff.append(subSeconds.left(2).leftJustified(4, '\0')), u32(0);
  // Padded or cut to 19 characters, so that with the NUL it matches the count of 20 declared
  // above.
  tiff.append(dateTime.leftJustified(19, ' ', true)).append('\0');
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", 95)) return false;
  // The segment length counts its own two bytes and the Exif header but not the marker: 2 + 6 + 76
  // = 84. It is stored high byte first, unlike the TIFF fields.
  const int length = 2 + 6 + static_cast<int>(tiff.size());
  QByteArray app1("\xFF\xE1", 2);
  app1.append(char(length >> 8)).append(char(length & 0xFF)).append("Exif\0\0", 6).append(tiff);
  QFile file(path);
  // The segment goes right after the two-byte start marker, ahead of everything the encoder wrote.
  return file.open(QIODevice::WriteOnly) && file.write(jpeg.left(2) + app1 + jpeg.mid(2)) > 0;
}

bool WriteNight(const QString& dir, int photos, TNight& night) {
  QString text = QStringLiteral(
      "Ort: 50 8 100\nBildmassstab: 7\nMessfehler: 3\"\nKamerazeit: Europe/Berlin\n"
      "Uhrkorrektur: +3.4\n");
  night = TNight{};
  night.StartJd = 2461423.5 + 16.0 / 24.0;  // 18 January 2027, 16 h UT
  night.StepDays = 1.75 / 24.0;
  for (int i = 0; i < photos; ++i) {
    // Site and height stay at the TScene defaults, which the Ort line must match, as the scale of
    // 7 must match Bildmassstab.
    SyntheticPhoto::TScene scene;
    scene.JdUtc = night.StartJd + i * night.StepDays;
    scene.Width = 2400;
    scene.Height = 1600;
    scene.ScaleArcsec = 7.0;
    scene.RotationDeg = 15.0 * i;
    scene.MoonDx = 100.0 * i - 200.0;
    scene.Seed = 10 + i;
    // 105 minutes is StepDays again: photo 1 is at 17:45 UT, 18:45:03.40 on the camera. The date
    // text is fixed, so the times stay within the day for up to five photos.
    const int minutes = 16 * 60 + static_cast<int>(std::lround(i * 105.0));
    const bool exif = i % 2 == 1;
    const QString name = QStringLiteral("night-%1.%2").arg(i).arg(exif ? "jpg" : "png");
    SyntheticPhoto::TTruth truth;
    const QImage image = SyntheticPhoto::Render(scene, Catalogue(), truth);
    if (exif) {
      const QString camera = QStringLiteral("2027:01:18 %1:%2:03")
                                 .arg(minutes / 60 + 1, 2, 10, QChar(u'0'))
                                 .arg(minutes % 60, 2, 10, QChar(u'0'));
      if (!SaveJpegWithTime(image, dir + u'/' + name, camera.toLatin1(), "40")) return false;
      text += QStringLiteral("exif exif %1\n").arg(name);
    } else {
      if (!image.save(dir + u'/' + name)) return false;
      text += QStringLiteral("2027-01-18 %1:%2:00 %3\n")
                  .arg(minutes / 60, 2, 10, QChar(u'0'))
                  .arg(minutes % 60, 2, 10, QChar(u'0'))
                  .arg(name);
    }
    night.Names.append(name);
  }
  night.File = dir + QStringLiteral("/night.txt");
  QFile file(night.File);
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace PhotoFixture
