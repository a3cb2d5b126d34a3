// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// StarCatalogue: the star table and the stars' places of date (see
// starcatalogue.h).
#include "starcatalogue.h"

#include "astrrout.h"
#include "mathe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <erfa.h>

#include <cmath>

#ifndef MP_STAR_TABLE_DIR
// The fallback if the build sets no directory of its own. It has no slash at the end, since
// TablePaths adds one.
#define MP_STAR_TABLE_DIR "/usr/share/moonparallax"
#endif

namespace StarCatalogue {

namespace {

// An upper limit of 8 MiB that keeps a wrong file from being read whole into memory.
constexpr qint64 MaxTableBytes = 8 << 20;  // the table is about 180 KB
// The eight bytes a table must start with; the number of stars follows directly after them.
const QByteArray Magic = QByteArrayLiteral("MPSTARS1");

// Little-endian integer of n bytes at pos; the caller checks the length.
int64_t IntAt(const QByteArray& bytes, qsizetype pos, int n, bool isSigned) {
  // Collected unsigned, with each byte cast to unsigned char first, so a byte of 0x80 or more does
  // not spread its sign over the higher bits.
  uint64_t value = 0;
  for (int i = 0; i < n; ++i)
    value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
  // Two's complement for n bytes: with n = 2 the bytes 9C FF read as 65436, less 65536 gives -100.
  // For signed values n must stay below 8, or the shift would be as wide as the type.
  if (isSigned && (value >> (8 * n - 1)) != 0)
    return static_cast<int64_t>(value) - (int64_t{1} << (8 * n));
  return static_cast<int64_t>(value);
}

QString NotATable(const QString& path) {
  return QCoreApplication::translate("StarCatalogue", "Die Sterntabelle \"%1\" ist beschädigt.")
      .arg(QDir::toNativeSeparators(path));
}

// The process's table once read, or the reason it could not be.
struct TLoaded {
  // Set at the first attempt, whether it succeeds or not, so a missing table is not searched for
  // at each call.
  bool Tried = false;
  bool Ok = false;
  std::vector<TStar> Stars;
  QString Error;
};
// The one table of the process, loaded at its first use (a cache: the catalogue
// never changes while the program runs).
TLoaded& Loaded() {
  static TLoaded loaded;
  return loaded;
}

}  // namespace

// False for an empty name, for one that begins with a digit and for one that begins with "HR ".
bool HasCommonName(const TStar& star) {
  return !star.Name.isEmpty() && !star.Name.at(0).isDigit() &&
         !star.Name.startsWith(QStringLiteral("HR "));
}

// Reads into a vector of its own and hands it over at the end, so stars is unchanged when the
// table is refused.
bool ReadTable(const QString& path, std::vector<TStar>& stars, QString& error) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    error = QCoreApplication::translate("StarCatalogue",
                                        "Die Sterntabelle \"%1\" kann nicht gelesen werden.")
                .arg(QDir::toNativeSeparators(path));
    return false;
  }
  // One byte more than allowed is asked for, so a file that is too large shows by its size without
  // being read to its end.
  const QByteArray bytes = file.read(MaxTableBytes + 1);
  constexpr qsizetype Head = 12;
  if (bytes.size() > MaxTableBytes || bytes.size() < Head || !bytes.startsWith(Magic)) {
    error = NotATable(path);
    return false;
  }
  const int64_t count = IntAt(bytes, 8, 4, false);
  std::vector<TStar> read;
  qsizetype pos = Head;
  for (int64_t i = 0; i < count; ++i) {
    // Four bytes each for right ascension and declination, two each for magnitude and number, one
    // for the name's length.
    constexpr qsizetype Fixed = 13;  // ra, dec, magnitude, number, name length
    // A break anywhere in this loop leaves fewer stars than count, which the check after the loop
    // turns into the refusal.
    if (pos + Fixed > bytes.size()) break;
    TStar star;
    // Stored in millionths of an hour: 6000000 is 6 h, or 90 degrees, kept in radians. The
    // declination is in millionths of a degree and the magnitude in hundredths, so -146 means
    // -1.46.
    star.RaJ2000 = IntAt(bytes, pos, 4, true) * 1e-6L * 15.0L * Mathe::DegToRad;
    star.DecJ2000 = IntAt(bytes, pos + 4, 4, true) * 1e-6L * Mathe::DegToRad;
    star.Magnitude = IntAt(bytes, pos + 8, 2, true) / 100.0L;
    star.Hr = static_cast<int32_t>(IntAt(bytes, pos + 10, 2, false));
    // The length counts UTF-8 bytes, not characters, and being one byte is at most 255.
    const qsizetype nameLength = IntAt(bytes, pos + 12, 1, false);
    pos += Fixed;
    if (pos + nameLength > bytes.size()) break;
    star.Name = QString::fromUtf8(bytes.mid(pos, nameLength));
    pos += nameLength;
    if (!(std::fabs(star.DecJ2000) <= Mathe::Pi / 2.0L) || star.RaJ2000 < 0.0L ||
        star.RaJ2000 >= Mathe::TwoPi)
      break;
    read.push_back(star);
  }
  // Both tests are needed: the first catches a table that is cut short or holds a bad position,
  // the second one with bytes left over after the last star.
  if (static_cast<int64_t>(read.size()) != count || pos != bytes.size()) {
    error = NotATable(path);
    return false;
  }
  stars = std::move(read);
  return true;
}

// The order is the order of preference. exeDirectory must end in a slash; "/usr/bin/" gives
// "/usr/share/moonparallax/" as the second place.
std::vector<QString> TablePaths(const QString& exeDirectory) {
  const QString name = QString::fromLatin1(TableName);
  return {exeDirectory + name,
          QDir::cleanPath(exeDirectory + QStringLiteral("../share/moonparallax/") + name),
          QStringLiteral(MP_STAR_TABLE_DIR "/") + name};
}

// Gives a pointer to the shared table, not a copy. On failure it points to an empty vector and
// error holds the reason, the same one at each later call.
bool Stars(const std::vector<TStar>*& stars, QString& error) {
  TLoaded& loaded = Loaded();
  if (!loaded.Tried) {
    loaded.Tried = true;
    const QString exeDirectory = QCoreApplication::applicationDirPath() + u'/';
    const std::vector<QString> paths = TablePaths(exeDirectory);
    QString found;
    // The first path that exists is taken; if that file turns out damaged, the later ones are not
    // tried.
    for (const QString& path : paths)
      if (found.isEmpty() && QFileInfo::exists(path)) found = path;
    if (found.isEmpty())
      loaded.Error = QCoreApplication::translate(
                         "StarCatalogue",
                         "Die Sterntabelle %1 wurde weder neben dem Programm noch in %2 "
                         "gefunden.")
                         .arg(QString::fromLatin1(TableName),
                              QDir::toNativeSeparators(QFileInfo(paths.back()).path()));
    else
      loaded.Ok = ReadTable(found, loaded.Stars, loaded.Error);
  }
  stars = &loaded.Stars;
  error = loaded.Error;
  return loaded.Ok;
}

namespace {

// The place of a J2000 position with the ecliptic matrix of the date (see
// PlaceOfDate).
void PlaceWith(const Run::TRun& run, double (&rm)[3][3], long double raJ2000, long double decJ2000,
               long double& ra, long double& dec) {
  // ERFA works in double, so the position is narrowed here and widened again for the rotation.
  double p[3], e[3];
  eraS2c(static_cast<double>(raJ2000), static_cast<double>(decJ2000), p);
  eraRxp(rm, p, e);
  // The ecliptic of date to the tracks' equator, by the J2000 obliquity.
  Mathe::TVector v;
  v.X = e[0];
  v.Y = e[1];
  v.Z = e[2];
  AstrRout::Rotate(v.Y, v.Z, run.SinEpsilon, run.CosEpsilon);
  Mathe::TPolar polar;
  Mathe::CartToPolar(v, polar);
  ra = polar.Lon;
  dec = polar.Lat;
  // Brings the right ascension into 0 to below a full turn.
  if (ra < 0.0L) ra += Mathe::TwoPi;
  if (ra >= Mathe::TwoPi) ra -= Mathe::TwoPi;
}

}  // namespace

// The new table is read completely before the old one is replaced, so a failure keeps the table in
// use. On success, pointers to stars of the old table are no longer valid.
bool UseTable(const QString& path, QString& error) {
  TLoaded& loaded = Loaded();
  std::vector<TStar> stars;
  if (!ReadTable(path, stars, error)) return false;
  loaded.Tried = true;
  loaded.Ok = true;
  loaded.Stars = std::move(stars);
  loaded.Error.clear();
  return true;
}

void PlaceOfDate(const Run::TRun& run, long double jd, long double raJ2000, long double decJ2000,
                 long double& ra, long double& dec) {
  // ICRS to the mean ecliptic and equinox of date (bias and IAU 2006 precession).
  double rm[3][3];
  // ERFA takes the date as a sum of two parts; here the whole date is the first and the second is
  // 0.
  eraEcm06(static_cast<double>(jd), 0.0, rm);
  PlaceWith(run, rm, raJ2000, decJ2000, ra, dec);
}

std::vector<TStarPlace> PlacesOfDate(const Run::TRun& run, long double jd,
                                     const std::vector<TStar>& stars, long double limit) {
  std::vector<TStarPlace> places;
  double rm[3][3];
  // The matrix depends on the date alone, so it is computed once for all stars and not per star as
  // repeated calls of PlaceOfDate would do.
  eraEcm06(static_cast<double>(jd), 0.0, rm);
  for (const TStar& star : stars) {
    // Larger magnitudes are fainter; a star exactly at the limit is kept.
    if (star.Magnitude > limit) continue;
    TStarPlace place;
    // Points into the caller's vector, which must outlive the places and not be changed while they
    // are used.
    place.Star = &star;
    PlaceWith(run, rm, star.RaJ2000, star.DecJ2000, place.Ra, place.Dec);
    places.push_back(place);
  }
  return places;
}

}  // namespace StarCatalogue
