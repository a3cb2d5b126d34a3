// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PlateSolve: solve-field as a child process, its WCS and matched stars read
// back, and the cache of solved photos.
#include "platesolve.h"

#include "photo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace PlateSolve {

namespace {

// Finds where a photo points on the sky by running solve-field and reading back its files. Solve
// checks for the program and its index files, starts it through RunTool, parses photo.wcs into a
// TWcs and photo.corr into stars, and has NameStars add names. Each star's residual comes from
// PixelToSky and SeparationArcsec. StoreCached writes a solution as text, and LoadCached parses it
// again and recomputes the residuals with the same functions. Pixels are counted from 0 in TStar
// and from 1 in FITS, so every reader subtracts 1 and PixelToSky adds it back.
constexpr long double Pi = 3.14159265358979323846L;
constexpr long double DegToRad = Pi / 180.0L;

// One column of a FITS binary table as reals.
struct TColumn {
  int64_t Offset = 0;  // bytes into the row
  char Type = 0;       // D, E, J, K, I
};

// Decodes one value by its FITS type letter. The caller must make sure that the 2, 4 or 8 bytes
// are there, because p carries no length.
long double TableValue(const unsigned char* p, char type) {
  const int bytes = type == 'D' || type == 'K' ? 8 : type == 'I' ? 2 : 4;
  uint64_t raw = 0;
  // FITS stores the most significant byte first; shifting builds the number the same way on any
  // host, whatever its own byte order.
  for (int i = 0; i < bytes; ++i) raw = (raw << 8) | p[i];
  if (type == 'D') {
    double v = 0.0;
    // The bits are copied, not converted: raw holds the IEEE pattern of the double, and a cast
    // would turn the pattern itself into a number.
    std::memcpy(&v, &raw, sizeof v);
    return v;
  }
  if (type == 'E') {
    // Narrowed to 32 bits first, so that the copy takes the four meaningful bytes on hosts of
    // either byte order.
    const uint32_t bits = static_cast<uint32_t>(raw);
    float v = 0.0F;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // The cast to the signed type of the column's width restores the sign: the bytes FF FE give raw
  // 65534, which becomes -2.
  if (type == 'I') return static_cast<int16_t>(raw);
  if (type == 'J') return static_cast<int32_t>(raw);
  return static_cast<int64_t>(raw);
}

// The columns named of the first binary table of a FITS file, row by row; false
// when a column is missing or the table is cut short.
bool ReadTable(const QByteArray& bytes, const std::vector<QByteArray>& names,
               std::vector<std::vector<long double>>& rows) {
  Photo::TFitsCards cards;
  int64_t offset = 0;
  if (!Photo::ReadFitsHeader(bytes, 0, cards, offset)) return false;
  // The table's header is expected right where the first header ends, so the primary part of the
  // file must carry no data.
  if (!Photo::ReadFitsHeader(bytes, offset, cards, offset)) return false;
  const int64_t rowBytes = static_cast<int64_t>(Photo::CardReal(cards, "NAXIS1", 0));
  const int64_t count = static_cast<int64_t>(Photo::CardReal(cards, "NAXIS2", 0));
  const int fields = static_cast<int>(Photo::CardReal(cards, "TFIELDS", 0));
  // Checked before any row is touched: the whole table must lie inside the bytes read, as the
  // decoding below does no check of its own.
  if (rowBytes <= 0 || count < 0 || offset + rowBytes * count > bytes.size()) return false;
  std::vector<TColumn> columns(names.size());
  std::vector<bool> found(names.size(), false);
  int64_t at = 0;
  for (int i = 1; i <= fields; ++i) {
    const QByteArray form = cards[QByteArray("TFORM") + QByteArray::number(i)];
    const QByteArray name = cards[QByteArray("TTYPE") + QByteArray::number(i)];
    // A form is an optional repeat count and a letter: 1D or D is one double of 8 bytes, and 16A
    // is a text of 16 bytes. A missing count means 1.
    int repeat = 1;
    int letter = 0;
    while (letter < form.size() && std::isdigit(static_cast<unsigned char>(form[letter]))) ++letter;
    if (letter > 0) repeat = form.left(letter).toInt();
    const char type = letter < form.size() ? form[letter] : 'A';
    const int size = type == 'D' || type == 'K'   ? 8
                     : type == 'E' || type == 'J' ? 4
                     : type == 'I'                ? 2
                                                  : 1;
    for (size_t n = 0; n < names.size(); ++n)
      if (name == names[n]) {
        columns[n] = {at, type};
        // A column counts as found only with a numeric type that TableValue can decode; a text
        // column of the right name is treated as missing.
        found[n] = std::strchr("DEJKI", type) != nullptr;
      }
    // Columns that nobody asked for must advance the offset too, or those after them would be read
    // from the wrong bytes. After 1D, 1E and 1J the next column starts at byte 16.
    at += static_cast<int64_t>(repeat) * size;
  }
  if (std::find(found.begin(), found.end(), false) != found.end()) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
  rows.assign(static_cast<size_t>(count), std::vector<long double>(names.size()));
  for (int64_t r = 0; r < count; ++r)
    for (size_t n = 0; n < names.size(); ++n)
      rows[r][n] = TableValue(data + r * rowBytes + columns[n].Offset, columns[n].Type);
  return true;
}

// The matched stars of solve-field's .corr file (field_x/field_y FITS pixels).
bool ReadMatches(const QString& path, const TWcs& wcs, std::vector<TStar>& stars) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  std::vector<std::vector<long double>> rows;
  if (!ReadTable(file.readAll(), {"field_x", "field_y", "index_ra", "index_dec"}, rows))
    return false;
  stars.clear();
  for (const auto& row : rows) {
    TStar star;
    // FITS counts pixels from 1 and TStar from 0, so field_x 1.0 becomes X 0.0. PixelToSky adds
    // the 1 again.
    star.X = row[0] - 1.0L;
    star.Y = row[1] - 1.0L;
    star.RaDeg = row[2];
    star.DecDeg = row[3];
    long double ra = 0.0L, dec = 0.0L;
    PixelToSky(wcs, star.X, star.Y, ra, dec);
    star.ResidualArcsec = SeparationArcsec(ra, dec, star.RaDeg, star.DecDeg);
    stars.push_back(star);
  }
  return true;
}

// The root of the mean squared residual in arcseconds: residuals of 3 and 4 give sqrt(25 / 2),
// about 3.54. The empty list is answered first to avoid dividing by zero.
long double Rms(const std::vector<TStar>& stars) {
  if (stars.empty()) return 0.0L;
  long double sum = 0.0L;
  for (const TStar& s : stars) sum += s.ResidualArcsec * s.ResidualArcsec;
  return std::sqrt(sum / stars.size());
}

// Runs a program of astrometry.net in dir with its arguments (no shell), in a
// process group of its own that is killed as a whole after limitSeconds. Its
// standard error in errors. False when it did not start, was stopped, or ended
// with an error status (solve-field ends with 0 also when it finds no solution).
bool RunTool(const QString& program, const QStringList& arguments, const QString& dir,
             int32_t limitSeconds, QByteArray& errors, bool& timedOut) {
  QProcess process;
  process.setWorkingDirectory(dir);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Temporary files of the tool and its children go to the working directory too, through the
  // TMPDIR they inherit.
  environment.insert(QStringLiteral("TMPDIR"), dir);
  process.setProcessEnvironment(environment);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  // Runs in the child before the program starts and makes it the leader of a new group, whose
  // number is then its process id. Without it, the negative id given to kill below would name no
  // group of the tool's own.
  process.setChildProcessModifier([] { setpgid(0, 0); });
  process.start(program, arguments);
  timedOut = false;
  if (!process.waitForStarted()) return false;
  const qint64 group = process.processId();
  if (!process.waitForFinished(limitSeconds * 1000)) {
    // waitForFinished also returns false for reasons other than the time limit, so only a process
    // still running counts as timed out. The state must be read before the kill changes it.
    timedOut = process.state() != QProcess::NotRunning;
    if (group > 0) ::kill(-static_cast<pid_t>(group), SIGKILL);
    // Gives the killed process up to 5 seconds to be collected before QProcess is destroyed.
    process.waitForFinished(5000);
    return false;
  }
  if (group > 0) ::kill(-static_cast<pid_t>(group), SIGKILL);  // children left behind
  // Filled only when the process finished; after a failed start or a stop, errors keeps what the
  // caller put in.
  errors = process.readAllStandardError();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The names of the bright stars in the field (plot-constellations -L -B -J, which
// reads the WCS and lists the catalogue's named stars with their pixels) given to
// the matched stars within 3 pixels.
void NameStars(const QString& wcsPath, const QString& dir, std::vector<TStar>& stars) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("plot-constellations"));
  if (tool.isEmpty()) return;
  QByteArray json;
  bool timedOut = false;
  // RunTool hands back standard error, so that is the stream in which the JSON is looked for. The
  // limit here is 30 seconds.
  if (!RunTool(tool,
               {QStringLiteral("-w"), wcsPath, QStringLiteral("-L"), QStringLiteral("-B"),
                QStringLiteral("-J")},
               dir, 30, json, timedOut))
    return;
  // Other messages may come before the JSON, so parsing starts at the first brace.
  const int start = json.indexOf('{');
  if (start < 0) return;
  const QJsonArray items = QJsonDocument::fromJson(json.mid(start))
                               .object()
                               .value(QStringLiteral("annotations"))
                               .toArray();
  for (const QJsonValue& item : items) {
    const QJsonObject star = item.toObject();
    if (star.value(QStringLiteral("type")).toString() != QStringLiteral("star")) continue;
    // The tool's pixels count from 1 like those of the matched stars, so the same 1 is taken off
    // before the distance is measured.
    const long double x = star.value(QStringLiteral("pixelx")).toDouble() - 1.0L;
    const long double y = star.value(QStringLiteral("pixely")).toDouble() - 1.0L;
    // Every matched star nearer than 3 pixels gets the name; where two named stars lie that close
    // to one match, the later annotation wins.
    for (TStar& s : stars)
      if (std::hypot(s.X - x, s.Y - y) < 3.0L)
        s.Name = star.value(QStringLiteral("name")).toString();
  }
}

}  // namespace

bool ParseWcs(const QByteArray& header, TWcs& wcs) {
  Photo::TFitsCards cards;
  int64_t end = 0;
  if (!Photo::ReadFitsHeader(header, 0, cards, end)) return false;
  // A prefix test, because the axis type may carry the ending -SIP, which is looked at further
  // down.
  if (!cards["CTYPE1"].startsWith("RA---TAN") || !cards["CTYPE2"].startsWith("DEC--TAN"))
    return false;
  // The diagonal terms must be present, while a missing CD1_2 or CD2_1 is read as 0, meaning no
  // rotation or shear.
  if (cards.count("CD1_1") == 0 || cards.count("CD2_2") == 0) return false;
  // Clears what an earlier use left, so that a header without SIP does not inherit old orders or
  // coefficients.
  wcs = TWcs{};
  wcs.CrPix1 = Photo::CardReal(cards, "CRPIX1", 0.0L);
  wcs.CrPix2 = Photo::CardReal(cards, "CRPIX2", 0.0L);
  wcs.CrVal1 = Photo::CardReal(cards, "CRVAL1", 0.0L);
  wcs.CrVal2 = Photo::CardReal(cards, "CRVAL2", 0.0L);
  wcs.Cd[0][0] = Photo::CardReal(cards, "CD1_1", 0.0L);
  wcs.Cd[0][1] = Photo::CardReal(cards, "CD1_2", 0.0L);
  wcs.Cd[1][0] = Photo::CardReal(cards, "CD2_1", 0.0L);
  wcs.Cd[1][1] = Photo::CardReal(cards, "CD2_2", 0.0L);
  wcs.ImageWidth = static_cast<int32_t>(Photo::CardReal(cards, "IMAGEW", 0));
  wcs.ImageHeight = static_cast<int32_t>(Photo::CardReal(cards, "IMAGEH", 0));
  if (cards["CTYPE1"].endsWith("-SIP")) {
    // The clamp keeps the order within the 0 to 9 that the loops here and in PixelToSky cover.
    wcs.AOrder = std::clamp(static_cast<int32_t>(Photo::CardReal(cards, "A_ORDER", 0)), 0, 9);
    wcs.BOrder = std::clamp(static_cast<int32_t>(Photo::CardReal(cards, "B_ORDER", 0)), 0, 9);
    for (int p = 0; p <= 9; ++p)
      for (int q = 0; p + q <= 9; ++q) {
        const QByteArray suffix = QByteArray::number(p) + '_' + QByteArray::number(q);
        wcs.A[p][q] = Photo::CardReal(cards, (QByteArray("A_") + suffix).constData(), 0.0L);
        wcs.B[p][q] = Photo::CardReal(cards, (QByteArray("B_") + suffix).constData(), 0.0L);
      }
  }
  // A zero determinant would map the whole image onto a line or a point, so such a matrix, or one
  // with a value that is not finite, is refused.
  const long double det = wcs.Cd[0][0] * wcs.Cd[1][1] - wcs.Cd[0][1] * wcs.Cd[1][0];
  return std::isfinite(det) && det != 0.0L;
}

// Undoes the tangent-plane projection for a pixel counted from 0, giving right ascension from 0 up
// to 360 degrees. At the reference pixel, without distortion, xi and eta are 0, and the result is
// CrVal1 and CrVal2 themselves.
void PixelToSky(const TWcs& wcs, long double x, long double y, long double& raDeg,
                long double& decDeg) {
  // The FITS pixel relative to the reference pixel, then the SIP distortion.
  const long double u = x + 1.0L - wcs.CrPix1, v = y + 1.0L - wcs.CrPix2;
  long double du = 0.0L, dv = 0.0L;
  for (int p = 0; p <= 9; ++p)
    for (int q = 0; p + q <= 9; ++q) {
      // Both polynomials take the undistorted u and v, so the corrections are summed apart and
      // added only afterwards. With order 0 only the constant term can count, which is 0 for a
      // header without SIP.
      const long double term = std::pow(u, p) * std::pow(v, q);
      if (p + q <= wcs.AOrder) du += wcs.A[p][q] * term;
      if (p + q <= wcs.BOrder) dv += wcs.B[p][q] * term;
    }
  // Intermediate coordinates (degrees): the tangent plane, east and north.
  const long double xi = (wcs.Cd[0][0] * (u + du) + wcs.Cd[0][1] * (v + dv)) * DegToRad;
  const long double eta = (wcs.Cd[1][0] * (u + du) + wcs.Cd[1][1] * (v + dv)) * DegToRad;
  const long double ra0 = wcs.CrVal1 * DegToRad, dec0 = wcs.CrVal2 * DegToRad;
  const long double denominator = std::cos(dec0) - eta * std::sin(dec0);
  // atan2 keeps the quadrant when the denominator turns negative, which happens for fields
  // reaching across a pole.
  long double ra = ra0 + std::atan2(xi, denominator);
  const long double dec =
      std::atan2(std::sin(dec0) + eta * std::cos(dec0), std::hypot(xi, denominator));
  // fmod keeps the sign of its argument, so -10 stays -10 and the next line lifts it to 350.
  ra = std::fmod(ra / DegToRad, 360.0L);
  raDeg = ra < 0.0L ? ra + 360.0L : ra;
  decDeg = dec / DegToRad;
}

// The root of the determinant is the side of a square with the pixel's area on the sky, so
// rotation and mirroring do not matter. With 0.001 degrees a pixel on both axes the determinant is
// 0.000001, its root 0.001, and the scale 3.6 arcseconds.
long double ScaleArcsecPerPx(const TWcs& wcs) {
  return std::sqrt(std::abs(wcs.Cd[0][0] * wcs.Cd[1][1] - wcs.Cd[0][1] * wcs.Cd[1][0])) * 3600.0L;
}

long double SeparationArcsec(long double ra1, long double dec1, long double ra2, long double dec2) {
  // The haversine form, exact for small angles.
  const long double a = std::sin((dec2 - dec1) * DegToRad / 2.0L);
  // The squared sine of half the difference makes the step from 360 to 0 degrees harmless: 359.999
  // against 0.0 counts as 0.001 degrees.
  const long double b = std::sin((ra2 - ra1) * DegToRad / 2.0L);
  const long double h = a * a + std::cos(dec1 * DegToRad) * std::cos(dec2 * DegToRad) * b * b;
  // Rounding can lift the root slightly above 1 for opposite points, where asin would give NaN;
  // min holds it at 1.
  return 2.0L * std::asin(std::min(1.0L, std::sqrt(h))) / DegToRad * 3600.0L;
}

// True as soon as one of the index directories named in the text holds an index file. An empty
// text, as Solve passes when the configuration cannot be read, falls back to the default
// directory.
bool ConfigHasIndex(const QByteArray& configText) {
  QStringList dirs;
  for (const QByteArray& raw : configText.split('\n')) {
    // simplified removes indentation and joins runs of blanks, so one prefix test is enough. A
    // commented-out line starts with # and does not match. The path begins after the 9 characters
    // of the prefix.
    const QByteArray line = raw.simplified();
    if (line.startsWith("add_path ")) dirs << QString::fromLocal8Bit(line.mid(9));
  }
  if (dirs.isEmpty()) dirs << QStringLiteral("/usr/share/astrometry");
  return std::any_of(dirs.begin(), dirs.end(), [](const QString& dir) {
    return !QDir(dir).entryList({QStringLiteral("index-*.fits")}, QDir::Files).isEmpty();
  });
}

// The failures are told apart in order: no program, no index, time over, no pattern found, and
// last an unusable result. Once the tool has run, solution is reset and carries the seconds spent,
// also on failure.
TFailure Solve(const QString& fitsPath, const QString& workDir, const THint& hint,
               int32_t tweakOrder, TSolution& solution, QString& detail, int32_t wallLimitSeconds) {
  const QString solver = QStandardPaths::findExecutable(QStringLiteral("solve-field"));
  if (solver.isEmpty()) return TFailure::NoSolver;
  QFile config(QStringLiteral("/etc/astrometry.cfg"));
  if (!ConfigHasIndex(config.open(QIODevice::ReadOnly) ? config.readAll() : QByteArray()))
    return TFailure::NoIndex;
  // The name photo after --out decides what the result files are called; photo.wcs and photo.corr
  // are opened by that name below. The value none switches off outputs that are not read here.
  QStringList arguments = {QStringLiteral("--no-plots"),    QStringLiteral("--overwrite"),
                           QStringLiteral("--dir"),         workDir,
                           QStringLiteral("--temp-dir"),    workDir,
                           QStringLiteral("--out"),         QStringLiteral("photo"),
                           QStringLiteral("--cpulimit"),    QString::number(CpuLimitSeconds),
                           QStringLiteral("--tweak-order"), QString::number(tweakOrder),
                           QStringLiteral("--new-fits"),    QStringLiteral("none"),
                           QStringLiteral("--rdls"),        QStringLiteral("none"),
                           QStringLiteral("--index-xyls"),  QStringLiteral("none"),
                           QStringLiteral("--match"),       QStringLiteral("none")};
  // The scale limits go in only when the hint has them; without them solve-field is given no
  // limits for the scale.
  if (hint.HasScale)
    arguments << QStringLiteral("--scale-units") << QStringLiteral("arcsecperpix")
              << QStringLiteral("--scale-low")
              << QString::number(double(hint.LowArcsecPerPx), 'f', 4)
              << QStringLiteral("--scale-high")
              << QString::number(double(hint.HighArcsecPerPx), 'f', 4);
  // The grey copy in the private directory (an absolute path of our own) last.
  arguments << fitsPath;
  QElapsedTimer clock;
  clock.start();
  QByteArray errors;
  bool timedOut = false;
  const bool ran = RunTool(solver, arguments, workDir, wallLimitSeconds, errors, timedOut);
  solution = TSolution{};
  solution.Seconds = clock.elapsed() / 1000.0L;
  if (timedOut) return TFailure::TimedOut;
  QFile wcsFile(QDir(workDir).filePath(QStringLiteral("photo.wcs")));
  // The exit status alone cannot tell whether a solution was found. No WCS file after a normal end
  // means that no pattern matched, while after an error it is a failure of the run. The last line
  // of standard error goes into detail.
  if (!wcsFile.open(QIODevice::ReadOnly)) {
    detail = QString::fromLocal8Bit(errors).trimmed().section(u'\n', -1);
    return ran ? TFailure::NoPattern : TFailure::Failed;
  }
  solution.WcsHeader = wcsFile.readAll();
  if (!ParseWcs(solution.WcsHeader, solution.Wcs) ||
      !ReadMatches(QDir(workDir).filePath(QStringLiteral("photo.corr")), solution.Wcs,
                   solution.Stars)) {
    detail = QCoreApplication::translate("PlateSolve", "die Lösung von solve-field ist unlesbar");
    return TFailure::Failed;
  }
  // The residuals are already in the stars from ReadMatches; names have no effect on them, so
  // NameStars can come last.
  solution.RmsArcsec = Rms(solution.Stars);
  NameStars(wcsFile.fileName(), workDir, solution.Stars);
  return TFailure::None;
}

QString CacheDirectory() {
  // A relative XDG_CACHE_HOME is ignored, as the XDG convention demands, and the home directory's
  // .cache is used instead.
  QString base = qEnvironmentVariable("XDG_CACHE_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base))
    base = QDir::homePath() + QStringLiteral("/.cache");
  return base + QStringLiteral("/moonparallax/solved");
}

// The cache file: a first line naming the format, the solve's seconds, one line
// per matched star (x y ra dec name), then the WCS header's 80-byte cards.
bool LoadCached(const QString& hash, TSolution& solution) {
  if (hash.isEmpty()) return false;
  QFile file(CacheDirectory() + u'/' + hash);
  // The size is checked before reading, so an oversized file is not loaded into memory.
  if (!file.open(QIODevice::ReadOnly) || file.size() > 16 * 1024 * 1024) return false;
  const QList<QByteArray> lines = file.readAll().split('\n');
  // The first line must match exactly, so changing the layout of the file calls for a new number
  // here and in StoreCached.
  if (lines.size() < 3 || lines[0] != "moonparallax solved 1") return false;
  TSolution s;
  s.Seconds = lines[1].toDouble();
  int i = 2;
  for (; i < lines.size() && lines[i].startsWith("star "); ++i) {
    const QList<QByteArray> f = lines[i].split(' ');
    if (f.size() < 5) return false;
    TStar star;
    star.X = f[1].toDouble();
    star.Y = f[2].toDouble();
    star.RaDeg = f[3].toDouble();
    star.DecDeg = f[4].toDouble();
    // A name may contain blanks and so spread over several fields; what follows the four numbers
    // is joined again. A star without a name leaves an empty field and an empty name.
    star.Name = QString::fromUtf8(lines[i].split(' ').mid(5).join(' '));
    s.Stars.push_back(star);
  }
  // StoreCached trims the cards, so each line is padded back to 80 bytes, the fixed card length
  // that the FITS header needs.
  for (; i < lines.size(); ++i) s.WcsHeader += lines[i].leftJustified(80, ' ', true);
  if (!ParseWcs(s.WcsHeader, s.Wcs)) return false;
  for (TStar& star : s.Stars) {
    long double ra = 0.0L, dec = 0.0L;
    PixelToSky(s.Wcs, star.X, star.Y, ra, dec);
    // Residuals are not stored but recomputed from pixel, catalogue place and WCS, as ReadMatches
    // does.
    star.ResidualArcsec = SeparationArcsec(ra, dec, star.RaDeg, star.DecDeg);
  }
  s.RmsArcsec = Rms(s.Stars);
  solution = s;
  return true;
}

// Nothing is reported on failure: the cache only saves a new solve, and a photo that is not stored
// is simply solved again.
void StoreCached(const QString& hash, const TSolution& solution) {
  if (hash.isEmpty() || !QDir().mkpath(CacheDirectory())) return;
  QByteArray text =
      "moonparallax solved 1\n" + QByteArray::number(double(solution.Seconds), 'f', 3) + '\n';
  // Nine decimals of a degree are about 0.000004 arcseconds, so rounding hardly touches the
  // recomputed residuals. simplified removes line breaks from the name, which would otherwise
  // split the star's line.
  for (const TStar& s : solution.Stars)
    text += "star " + QByteArray::number(double(s.X), 'f', 4) + ' ' +
            QByteArray::number(double(s.Y), 'f', 4) + ' ' +
            QByteArray::number(double(s.RaDeg), 'f', 9) + ' ' +
            QByteArray::number(double(s.DecDeg), 'f', 9) + ' ' + s.Name.simplified().toUtf8() +
            '\n';
  for (qsizetype at = 0; at + 80 <= solution.WcsHeader.size(); at += 80) {
    const QByteArray card = solution.WcsHeader.mid(at, 80);
    // Blank cards are dropped, and the text ends with the END card, so the padding after it in the
    // header is not stored.
    text += card.trimmed().isEmpty() ? QByteArray() : card.trimmed() + '\n';
    if (card.startsWith("END ")) break;
  }
  // QSaveFile writes to a temporary file and puts it in place on commit. After a short write there
  // is no commit, and an earlier cache file stays as it was.
  QSaveFile file(CacheDirectory() + u'/' + hash);
  if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) file.commit();
}

}  // namespace PlateSolve
