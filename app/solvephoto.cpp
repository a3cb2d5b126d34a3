// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SolvePhoto: one photo to the Moon's right ascension and declination.
#include "solvephoto.h"

#include "kerngraf.h"

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace SolvePhoto {

namespace {

// The sentence of a refusal: the file, then the reason.
QString About(const QString& path, const QString& reason) {
  // The two-argument form of arg fills both places in one pass, so a path that itself contains
  // "%2" is not taken for a placeholder.
  return QStringLiteral("%1: %2").arg(path, reason);
}

// Solve calls this only for an outcome other than Found. Outcomes without a case of their own end
// in the default, which speaks of a limb that gives no circle.
QString LimbReason(LimbFit::TOutcome outcome) {
  switch (outcome) {
    case LimbFit::TOutcome::NoMoon:
      return QCoreApplication::translate(
          "SolvePhoto", "kein Mond im Foto (keine helle Fläche von mindestens 8 Pixeln Radius)");
    case LimbFit::TOutcome::CutByEdge:
      return QCoreApplication::translate(
          "SolvePhoto",
          "der Mond ist vom Bildrand angeschnitten; sein Mittelpunkt lässt sich so nicht "
          "sicher bestimmen");
    default:
      return QCoreApplication::translate(
          "SolvePhoto",
          "der Rand des Mondes ergibt keinen Kreis (unscharf, verwackelt oder kein Mond?)");
  }
}

// Turns the solver's failure into the sentence shown to the user. The detail text is used only in
// the default case, in brackets and only if it is not empty; the other failures have a fixed cause
// that their sentence names.
QString SolveReason(PlateSolve::TFailure failure, const QString& detail) {
  switch (failure) {
    case PlateSolve::TFailure::NoSolver:
      return QCoreApplication::translate(
          "SolvePhoto",
          "solve-field fehlt; bitte die Debian-Pakete astrometry.net und "
          "astrometry-data-tycho2-10-19 installieren");
    case PlateSolve::TFailure::NoIndex:
      return QCoreApplication::translate(
          "SolvePhoto",
          "die Indexdateien von astrometry.net fehlen; bitte das Debian-Paket "
          "astrometry-data-tycho2-10-19 installieren");
    case PlateSolve::TFailure::NoPattern:
      return QCoreApplication::translate(
          "SolvePhoto",
          "kein Sternmuster gefunden (zu wenige oder unscharfe Sterne, oder ein falscher "
          "Bildmaßstab)");
    case PlateSolve::TFailure::TimedOut:
      return QCoreApplication::translate("SolvePhoto", "solve-field fand in %1 s keine Lösung")
          .arg(PlateSolve::WallLimitSeconds);
    default:
      return QCoreApplication::translate("SolvePhoto", "solve-field lief nicht durch") +
             (detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
  }
}

// The scale hint: the given scale, else the EXIF data's, else none.
PlateSolve::THint Hint(const QString& path, const TOptions& options, const Photo::TGrey& grey) {
  PlateSolve::THint hint;
  // The range starts as the one for a given scale and is widened below only when the scale comes
  // from EXIF data.
  long double scale = 0.0L, range = GivenScaleRange;
  if (options.HasScale) {
    scale = options.ScaleArcsecPerPx;
  } else {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return hint;
    // Reads at most the first 1 MiB (1 << 20 bytes), so a large photo is not loaded a second time
    // just for its EXIF data.
    const Photo::TExif exif = Photo::ReadExif(file.read(1 << 20));
    if (!Photo::ExifScale(exif, grey.Width, grey.Height, scale)) return hint;
    range = ExifScaleRange;
  }
  // A scale of zero or below leaves the hint switched off, whatever the bounds hold. With 10 arc
  // seconds per pixel the bounds are 9 to 11 for a given scale and 8 to 12 for one from EXIF data.
  hint.HasScale = scale > 0.0L;
  hint.LowArcsecPerPx = scale * (1.0L - range);
  hint.HighArcsecPerPx = scale * (1.0L + range);
  return hint;
}

// The grey copy the solver sees: the Moon and a margin around it set to the sky's
// level, so that its limb and glare give no false stars.
Photo::TGrey MaskMoon(const Photo::TGrey& grey, const LimbFit::TLimb& limb) {
  Photo::TGrey copy = grey;
  std::vector<float> sample;
  // Every 16th pixel is enough for a stable median and keeps the sample small.
  for (size_t i = 0; i < grey.Pixels.size(); i += 16) sample.push_back(grey.Pixels[i]);
  // nth_element only puts the middle value in its place, which is cheaper than a full sort. The
  // median stands for the sky as long as the Moon and other bright parts fill less than half of
  // the frame. The sample must not be empty; the Moon found beforehand implies an image with
  // pixels.
  std::nth_element(sample.begin(), sample.begin() + sample.size() / 2, sample.end());
  const float sky = sample[sample.size() / 2];
  // The mask grows with the Moon and has a fixed part for small ones: a radius of 100 pixels gives
  // 125, one of 20 gives 33.
  const long double r = 1.15L * limb.Radius + 10.0L;
  // The box around the disc is clamped to the image, so the loop cannot write outside the pixels
  // when the margin reaches over an edge. The distance test inside the loop keeps the box's
  // corners, and any stars there, as they are.
  const int32_t y0 = std::max<int32_t>(0, static_cast<int32_t>(limb.Y - r));
  const int32_t y1 = std::min<int32_t>(grey.Height - 1, static_cast<int32_t>(limb.Y + r));
  const int32_t x0 = std::max<int32_t>(0, static_cast<int32_t>(limb.X - r));
  const int32_t x1 = std::min<int32_t>(grey.Width - 1, static_cast<int32_t>(limb.X + r));
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x)
      if (std::hypot(x - limb.X, y - limb.Y) <= r)
        copy.Pixels[static_cast<size_t>(y) * grey.Width + x] = sky;
  return copy;
}

// The order of the solver's distortion polynomial. On synthetic photos of 2 to 10
// degrees with 10 to 25 matched stars and 56 arc seconds of distortion at the
// corners, order 3 put the Moon 0.7" to 3.8" from the truth, order 2 up to 11"
// and order 1 up to 8".
constexpr int32_t TweakOrder = 3;

// Fills result.Solution from the cache or by a run of the solver. It needs result.Limb to be set
// already, because the Moon is masked by it.
bool SolveStars(const QString& path, const TOptions& options, const Photo::TGrey& grey,
                TResult& result, QString& error) {
  const QString hash = Photo::ContentHash(path);
  // A hit returns before any directory or copy is made, and leaves SolveSeconds at the 0 that
  // Solve set, since this call spent no time in the solver.
  if (PlateSolve::LoadCached(hash, result.Solution)) {
    result.FromCache = true;
    return true;
  }
  // The directory and all that the solver leaves in it are removed when work goes out of scope, on
  // every return below.
  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/moonparallax-solve-XXXXXX"));
  if (!work.isValid()) {
    error = About(path, QCoreApplication::translate("SolvePhoto",
                                                    "kein temporäres Verzeichnis für solve-field"));
    return false;
  }
  const QString copy = work.filePath(QStringLiteral("photo.fits"));
  // The masked copy keeps the size and pixel grid of the grey image, so the solution found on it
  // also holds for the limb's coordinates.
  if (!Photo::WriteFits(MaskMoon(grey, result.Limb), copy)) {
    error = About(path, QCoreApplication::translate(
                            "SolvePhoto", "die Kopie für solve-field ließ sich nicht schreiben"));
    return false;
  }
  QString detail;
  const PlateSolve::TFailure failure = PlateSolve::Solve(
      copy, work.path(), Hint(path, options, grey), TweakOrder, result.Solution, detail);
  // Taken over before the failure is looked at, so result carries the time of an unsuccessful run
  // too.
  result.SolveSeconds = result.Solution.Seconds;
  if (failure != PlateSolve::TFailure::None) {
    error = About(path, SolveReason(failure, detail));
    return false;
  }
  // Only a successful solution gets here, so a photo that failed is given to the solver again at
  // the next call.
  PlateSolve::StoreCached(hash, result.Solution);
  return true;
}

// Draws over the photo in its own pixel coordinates; the image must therefore have the size of the
// one that was measured.
void DrawMeasured(QImage& image, const TResult& result) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const int side = std::max(image.width(), image.height());
  // Marks grow with the longer side so that they stay visible when a large photo is scaled down. A
  // side of 6000 pixels gives rings of radius 24, lines of 4 and text of 66 pixels; at 1500 the
  // lower limits give a ring of 8 and a line of 1.5.
  const qreal ring = std::max(8.0, side / 250.0);
  const qreal line = std::max(1.5, side / 1500.0);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(std::max(12, side / 90));
  painter.setFont(font);
  painter.setPen(QPen(QColor(255, 210, 0), line));
  for (const PlateSolve::TStar& star : result.Solution.Stars) {
    const QPointF at(double(star.X), double(star.Y));
    painter.drawEllipse(at, ring, ring);
    if (!star.Name.isEmpty()) painter.drawText(at + QPointF(ring * 1.3, -ring * 0.3), star.Name);
  }
  const LimbFit::TLimb& limb = result.Limb;
  const QPointF centre(double(limb.X), double(limb.Y));
  painter.setPen(QPen(QColor(0, 200, 255), line));
  painter.drawEllipse(centre, double(limb.Radius), double(limb.Radius));
  painter.drawLine(centre - QPointF(ring, 0), centre + QPointF(ring, 0));
  painter.drawLine(centre - QPointF(0, ring), centre + QPointF(0, ring));
  // Without a pen the edge points become plain filled dots. The points left out are drawn last and
  // twice as large, so they show above the kept ones.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 220, 0));
  for (const LimbFit::TPoint& p : limb.Kept)
    painter.drawEllipse(QPointF(double(p.X), double(p.Y)), line, line);
  painter.setBrush(QColor(255, 40, 40));
  for (const LimbFit::TPoint& p : limb.LeftOut)
    painter.drawEllipse(QPointF(double(p.X), double(p.Y)), 2 * line, 2 * line);
}

}  // namespace

// Runs the steps from cheap to costly: load, find the Moon, solve the stars, then turn pixels into
// angles. Each step needs the one before it, and the first failure ends the call with its sentence
// in error.
bool Solve(const QString& path, const TOptions& options, TResult& result, QString& error) {
  // Clears what an earlier call left in result; FromCache and SolveSeconds rely on starting at
  // false and 0.
  result = TResult{};
  Photo::TGrey grey;
  QString reason;
  if (!Photo::LoadGrey(path, grey, reason)) {
    error = About(path, reason);
    return false;
  }
  result.Limb = LimbFit::FindMoon(grey);
  // A photo without a usable Moon is refused here, before the solver is started for it.
  if (result.Limb.Outcome != LimbFit::TOutcome::Found) {
    error = About(path, LimbReason(result.Limb.Outcome));
    return false;
  }
  if (!SolveStars(path, options, grey, result, error)) return false;
  const PlateSolve::TWcs& wcs = result.Solution.Wcs;
  PlateSolve::PixelToSky(wcs, result.Limb.X, result.Limb.Y, result.MoonRaDeg, result.MoonDecDeg);
  // The radius as the angle from the centre to a point of the limb.
  long double ra = 0.0L, dec = 0.0L;
  // The limb point lies one radius from the centre along x. Measuring the angle between two sky
  // positions uses the solution itself at the Moon's place, rather than the scale at the reference
  // pixel.
  PlateSolve::PixelToSky(wcs, result.Limb.X + result.Limb.Radius, result.Limb.Y, ra, dec);
  result.RadiusArcsec = PlateSolve::SeparationArcsec(result.MoonRaDeg, result.MoonDecDeg, ra, dec);
  result.ScaleArcsecPerPx = PlateSolve::ScaleArcsecPerPx(wcs);
  return true;
}

// Draws on the photo as read again from disk; result must come from a successful Solve of the same
// photo.
bool WriteSolveImage(const QString& photoPath, const TResult& result, const QString& outPath,
                     QString& error) {
  QImageReader reader(photoPath);
  // No rotation from the EXIF orientation is applied, so the picture keeps the pixel order stored
  // in the file.
  reader.setAutoTransform(false);
  QImage image = reader.read();
  if (image.isNull()) {
    // A FITS photo: its grey levels.
    Photo::TGrey grey;
    // The reason from LoadGrey is dropped, as a general sentence about the unreadable photo is
    // given instead.
    QString ignored;
    if (!Photo::LoadGrey(photoPath, grey, ignored)) {
      error = About(photoPath, QCoreApplication::translate("SolvePhoto", "lässt sich nicht lesen"));
      return false;
    }
    image = QImage(grey.Width, grey.Height, QImage::Format_RGB32);
    for (int32_t y = 0; y < grey.Height; ++y)
      for (int32_t x = 0; x < grey.Width; ++x) {
        // Adding 0.5 before the cast rounds to the nearest level, so 0.5 becomes 128. The clamp
        // keeps values outside 0 to 1 from spilling into a wrong level.
        const int level = std::clamp(static_cast<int>(grey.At(x, y) * 255.0F + 0.5F), 0, 255);
        image.setPixel(x, y, qRgb(level, level, level));
      }
  }
  // QPainter cannot draw on palette images, and the coloured marks need a colour format.
  image = image.convertToFormat(QImage::Format_RGB32);
  DrawMeasured(image, result);
  QSaveFile file(outPath);
  // The text after the last dot, in lower case, picks the format: "a.JPG" is written as JPEG, and
  // any ending other than jpg or jpeg gives PNG.
  const QByteArray format = outPath.section(u'.', -1).toLower().toLatin1();
  // QSaveFile writes to a temporary file and puts it in place only at commit, so a failed save
  // leaves an existing picture untouched.
  if (!file.open(QIODevice::WriteOnly) ||
      !image.save(&file, format == "jpg" || format == "jpeg" ? "JPEG" : "PNG") || !file.commit()) {
    error = About(outPath,
                  QCoreApplication::translate("SolvePhoto", "das Bild ließ sich nicht schreiben"));
    return false;
  }
  return true;
}

// The picture is written before anything is printed, so a failure of either step leaves out
// without a partial result.
int RunSolve(const QString& path, const TOptions& options, FILE* out) {
  TResult r;
  QString error;
  if (!Solve(path, options, r, error) ||
      (!options.ImageOut.isEmpty() && !WriteSolveImage(path, r, options.ImageOut, error))) {
    std::fprintf(stderr, "moonparallax: %s\n", error.toLocal8Bit().constData());
    return 2;
  }
  // Right ascension is kept in degrees and printed in hours, 15 degrees to the hour: 187.5 becomes
  // 12.5. The Lf formats need long double arguments, and the star count is cast to match %d.
  std::fprintf(out,
               "# moon_ra_h=%.7Lf\n# moon_dec_deg=%.6Lf\n# moon_radius_arcsec=%.1Lf\n"
               "# moon_x=%.2Lf\n# moon_y=%.2Lf\n# scale_arcsec_per_px=%.4Lf\n"
               "# stars_matched=%d\n# solve_rms_arcsec=%.2Lf\n# solve_seconds=%.1Lf\n",
               r.MoonRaDeg / 15.0L, r.MoonDecDeg, r.RadiusArcsec, r.Limb.X, r.Limb.Y,
               r.ScaleArcsecPerPx, static_cast<int>(r.Solution.Stars.size()), r.Solution.RmsArcsec,
               r.SolveSeconds);
  return 0;
}

bool ExifInstant(const Photo::TExif& exif, const Zeitzone::TZone& cameraZone,
                 long double clockCorrectionSeconds, long double& jdUt) {
  // Static, so the expression is built once and used again for each photo.
  static const QRegularExpression form(
      QStringLiteral("^(\\d{4}):(\\d{2}):(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
  const QRegularExpressionMatch m = form.match(exif.DateTimeOriginal);
  if (!m.hasMatch()) return false;
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  const int h = m.captured(4).toInt(), min = m.captured(5).toInt(), sec = m.captured(6).toInt();
  // The pattern only checks the digits; this rejects dates such as 30 February and the all-zero
  // date. A second of 60 is let through for a leap second.
  if (!date.isValid() || h > 23 || min > 59 || sec > 60) return false;
  long double fraction = 0.0L;
  // The fraction counts only if it is not empty and consists of digits alone; otherwise it stays 0
  // and the whole second is used. Leading zeros matter: "25" gives 0.25 s and "05" gives 0.05 s.
  bool digits = !exif.SubSecTimeOriginal.isEmpty();
  for (const QChar c : exif.SubSecTimeOriginal) digits = digits && c.isDigit();
  if (digits) fraction = (QStringLiteral("0.") + exif.SubSecTimeOriginal).toDouble();
  // 0 h of the civil date is the Julian day number less half a day.
  const long double civil = date.toJulianDay() - 0.5L +
                            ((h * 60.0L + min) * 60.0L + sec + fraction) / Zeitzone::SecondsPerDay;
  // Both corrections are in seconds and are subtracted as parts of a day. A camera one hour ahead
  // of UT whose clock runs 30 s fast turns 18:00:00 into 16:59:30 UT. jdUt is written only on
  // success.
  jdUt = civil - Zeitzone::OffsetForCivil(cameraZone, civil) / Zeitzone::SecondsPerDay -
         clockCorrectionSeconds / Zeitzone::SecondsPerDay;
  return true;
}

// The path is filled in last, so a percent sign in it cannot be taken for a placeholder by a later
// arg.
void PrintProgress(int32_t done, int32_t photos, const QString& path) {
  std::fprintf(stderr, "%s\n",
               QCoreApplication::translate("SolvePhoto", "moonparallax: Foto %1 von %2: %3")
                   .arg(done)
                   .arg(photos)
                   .arg(QDir::toNativeSeparators(path))
                   .toLocal8Bit()
                   .constData());
  std::fflush(stderr);
}

// Changes the rows in place and reports failure only by throwing. Rows finished before the refusal
// keep their new values.
void SolveRows(Measurement::TFile& file, const TProgress& progress, const TRunner& runner) {
  int32_t photos = 0, done = 0;
  // Counted ahead of the loop, because progress is told the total from the first photo on.
  for (const Measurement::TRow& row : file.Rows) photos += row.Photo.isEmpty() ? 0 : 1;
  const QDir dir = QFileInfo(file.Path).dir();
  const auto refuse = [&](int32_t line, const QString& reason) {
    throw KernGraf::TPlatformError(
        Measurement::RefusalSentence(file.Path, line, reason).toStdString());
  };
  for (Measurement::TRow& row : file.Rows) {
    if (row.Photo.isEmpty()) continue;
    // Checked per photo row, so a file of the date's frame with typed coordinates only passes.
    if (file.Equinox == Measurement::TEquinox::OfDate)
      refuse(row.Line, QCoreApplication::translate(
                           "SolvePhoto",
                           "Fotos geben J2000-Orte; die Datei misst im Äquinoktium des Datums."));
    const QString path = dir.filePath(row.Photo);
    if (progress) progress(++done, photos, path);
    // The time is read before the solve, so a photo without one is refused without waiting for the
    // solver.
    if (row.TimeFromExif) {
      QFile photo(path);
      const Photo::TExif exif =
          Photo::ReadExif(photo.open(QIODevice::ReadOnly) ? photo.read(1 << 20) : QByteArray());
      // The camera's zone applies if the file names one, else the file's own zone.
      const Zeitzone::TZone& zone = file.CameraZoneName.isEmpty() ? file.Zone : file.CameraZone;
      if (!ExifInstant(exif, zone, file.ClockCorrectionSeconds, row.JdUt))
        refuse(row.Line, QCoreApplication::translate(
                             "SolvePhoto", "%1 enthält keine Aufnahmezeit (EXIF DateTimeOriginal).")
                             .arg(row.Photo));
    }
    TOptions options;
    options.HasScale = file.HasScale;
    options.ScaleArcsecPerPx = file.ScaleArcsecPerPx;
    TResult result;
    QString error;
    bool solved = false;
    // The lambda refers to locals of this round, and solved is read right after the runner
    // returns. A runner must therefore finish the solve before it returns; one that never calls it
    // leaves solved false and the row is refused.
    const auto solve = [&] { solved = Solve(path, options, result, error); };
    if (runner)
      runner(solve);
    else
      solve();
    if (!solved) refuse(row.Line, error);
    // Rows hold right ascension in hours and declination in degrees.
    row.Ra = result.MoonRaDeg / 15.0L;
    row.Dec = result.MoonDecDeg;
  }
}

}  // namespace SolvePhoto
