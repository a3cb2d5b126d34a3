// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Batch: the program's runs without a window: the numbers as a table on
// standard output, the three diagrams as image files and the worksheet.
#include "batch.h"

#include "diagrams.h"
#include "kerngraf.h"
#include "mathe.h"
#include "measurementdiagram.h"
#include "measurementrun.h"
#include "page.h"
#include "parallaxdiagram.h"
#include "parameterfile.h"
#include "run.h"
#include "secondsite.h"
#include "trackplanning.h"
#include "tracks.h"
#include "uhr.h"
#include "worksheet.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <memory>

namespace Batch {

namespace {

constexpr int StatusOk = 0;
constexpr int StatusFailed = 2;

void PrintError(const QString& message) {
  const QByteArray text = message.toUtf8();
  std::fprintf(stderr, "%s\n", text.constData());
  std::fflush(stderr);
}

// Reads the parameter file and prepares its run as the setup routine does: the
// file's input with the command line's site over it, then Run::PrepareRun. On
// failure prints the reason and returns false.
bool SetUpRun(const QString& parameterFile, const Parameter::TSite& commandLine, Run::TRun& run) {
  Parameter::TRunValues values;
  QString error;
  if (!Parameter::ReadParameterValues(parameterFile, values, error, commandLine)) {
    PrintError(error);
    return false;
  }
  run = Run::PrepareRun(Run::InputOf(values, commandLine));
  return true;
}

// The image format for a file name by its extension ("BMP", "PNG", "SVG" or
// "PDF", any case); empty for any other.
QByteArray ImageFormat(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QStringLiteral("bmp")) return QByteArrayLiteral("BMP");
  if (suffix == QStringLiteral("png")) return QByteArrayLiteral("PNG");
  if (suffix == QStringLiteral("svg")) return QByteArrayLiteral("SVG");
  if (suffix == QStringLiteral("pdf")) return QByteArrayLiteral("PDF");
  return {};
}

// Starts recording the drawing that follows as a vector image when the file
// wants one (SVG, PDF): a screen picture without a page, else laid out for the
// page; nothing for a raster file or none.
void StartImage(const QString& fileName, const Uhr::TPageLayout* page) {
  const QByteArray format = ImageFormat(fileName);
  if (fileName.isEmpty() || !Uhr::IsVectorFormat(format.constData())) return;
  // An SVG screen picture keeps the canvas's own size whatever the paper.
  if (page != nullptr && !(page->FitCanvas && format == QByteArrayLiteral("SVG")))
    Uhr::StartVectorImage(format.constData(), *page);
  else
    Uhr::StartVectorImage(format.constData());
}

// Writes the image atomically: an earlier file of that name stays intact when any
// step fails. Prints the reason and returns false on failure.
bool SaveImage(const QImage& image, const QString& fileName) {
  try {
    const QByteArray format = ImageFormat(fileName);
    if (Uhr::IsVectorFormat(format.constData()))
      Uhr::FinishVectorImage(fileName);
    else
      Uhr::WriteImageFile(image, fileName, format.constData());
  } catch (const KernGraf::TPlatformError& error) {
    PrintError(QString::fromUtf8(error.what()));
    return false;
  }
  return true;
}

// Keeps the canvas attached for the lifetime of one batch run and puts the
// previous canvas back afterwards, also when drawing raises an error.
struct TCanvasGuard {
  QImage* Previous;
  explicit TCanvasGuard(QImage* image) : Previous(KernGraf::Kernel.GraphCanvas) {
    KernGraf::AttachCanvas(image);
  }
  ~TCanvasGuard() { KernGraf::AttachCanvas(Previous); }
  TCanvasGuard(const TCanvasGuard&) = delete;
  TCanvasGuard& operator=(const TCanvasGuard&) = delete;
};

}  // namespace

int PrintTable(const QString& parameterFile, std::FILE* out, const Parameter::TSite& commandLine) {
  Run::TRun run;
  if (!SetUpRun(parameterFile, commandLine, run)) return StatusFailed;
  long double parallaxRa = 0.0L;
  long double parallaxDec = 0.0L;
  Tracks::TTracks tracks;
  try {
    tracks = Tracks::ComputeTracks(run);
    Diagrams::LoopExtents(run, tracks, parallaxRa, parallaxDec);
  } catch (const KernGraf::TPlatformError& error) {
    PrintError(QString::fromUtf8(error.what()));
    return StatusFailed;
  }
  // A second site ("Ort B:") adds its columns; other runs print as before.
  std::unique_ptr<SecondSite::TTables> siteB;
  if (!SecondSite::ForTable(parameterFile, run, tracks, siteB)) return StatusFailed;

  const auto key = [out](const char* name, long double value) {
    std::fprintf(out, "# %s=%.17g\n", name, static_cast<double>(value));
  };
  key("start_jd", run.StartJD);
  key("min_speed_deg_per_h", tracks.MinSpeed);
  key("max_speed_deg_per_h", tracks.MaxSpeed);
  key("ra_min_h", tracks.RaMin);
  key("ra_max_h", tracks.RaMax);
  key("dec_min_deg", tracks.DecMin);
  key("dec_max_deg", tracks.DecMax);
  key("parallax_ra_deg", parallaxRa);
  key("parallax_dec_deg", parallaxDec);
  // The site, when the command line or the file names one: the longitude in degrees
  // (east positive) and the zone's offset from UT at the start in hours.
  const Parameter::TSite& site = run.Input.Site;
  if (site.HasLongitude || site.HasZone) {
    key("longitude_deg", site.Longitude);
    key("utc_offset_h", run.StartOffset / 3600.0L);
  }

  std::fprintf(out,
               "j,jd_ut,ra_geo_h,dec_geo_deg,ra_topo_h,dec_topo_deg,moon_alt_deg,sun_alt_deg%s\n",
               SecondSite::HeaderColumns(siteB));
  const int32_t last = Tracks::LastSample(run.Input.Hours);
  for (int32_t j = 0; j <= last; ++j) {
    const double moonAlt =
        static_cast<double>(static_cast<long double>(tracks.MoonAltitude[j]) / Mathe::DegToRad);
    const double sunAlt =
        static_cast<double>(static_cast<long double>(tracks.SunAltitude[j]) / Mathe::DegToRad);
    std::fprintf(out, "%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g%s\n", static_cast<int>(j),
                 tracks.SampleJD[j], tracks.TrackRa[0][j], tracks.TrackDec[0][j],
                 tracks.TrackRa[1][j], tracks.TrackDec[1][j], moonAlt, sunAlt,
                 SecondSite::RowColumns(siteB, j).constData());
  }
  // A table that did not reach its reader (closed pipe, full disk) is a failure.
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    const int reason = errno;
    PrintError(QCoreApplication::translate(
                   "Batch", "Die Tabelle zu %1 konnte nicht vollständig ausgegeben werden: %2.")
                   .arg(parameterFile, QString::fromLocal8Bit(std::strerror(reason))));
    return StatusFailed;
  }
  return StatusOk;
}

namespace {

// One canvas of RenderImages: its size and, for vector images on it, the page
// they are laid out for (null: a screen picture, StartVectorImage(format)); the
// files drawn on it (empty: not on this canvas).
struct TCanvasPass {
  QSize Size;
  const Uhr::TPageLayout* Page = nullptr;
  QString Track, Residual, Parallax;
};

// Draws the track diagram of the run on a canvas of the pass's size, then the
// residual and the parallax diagram when the pass names either, and saves the
// pass's files. False (the reason printed) on failure.
bool DrawPass(const Run::TRun& run, const TCanvasPass& pass) {
  QImage image(pass.Size, QImage::Format_RGB32);
  if (image.isNull()) {
    PrintError(QCoreApplication::translate(
                   "Batch", "Für ein Bild von %1x%2 Pixeln reicht der Speicher nicht.")
                   .arg(pass.Size.width())
                   .arg(pass.Size.height()));
    return false;
  }
  try {
    const TCanvasGuard canvas(&image);
    // The graphics initialisation of the program, then its palette.
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::ClearDevice();
    KernGraf::InitPalette();
    // A vector image records the same drawing as the raster canvas.
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    StartImage(pass.Track, pass.Page);
    Page::Render(Diagrams::TrackPage(run, tracks));
    if (!pass.Track.isEmpty() && !SaveImage(image, pass.Track)) return false;
    if (pass.Residual.isEmpty() && pass.Parallax.isEmpty()) return true;
    StartImage(pass.Residual, pass.Page);
    Page::Render(Diagrams::ResidualPage(run, tracks, Diagrams::Residuals(run, tracks)));
    if (!pass.Residual.isEmpty() && !SaveImage(image, pass.Residual)) return false;
    if (!pass.Parallax.isEmpty()) {
      StartImage(pass.Parallax, pass.Page);
      Page::Render(ParallaxDiagram::ParallaxPage(run, tracks,
                                                 ParallaxDiagram::ComputeParallax(run, tracks)));
      if (!SaveImage(image, pass.Parallax)) return false;
    }
  } catch (...) {
    Uhr::AbandonVectorImage();
    PrintError(KernGraf::FailureMessage(std::current_exception()));
    return false;
  }
  return true;
}

bool WantsPage(const QString& fileName, const TImageLayout& layout) {
  return !layout.SizeGiven && !fileName.isEmpty() &&
         Uhr::IsVectorFormat(ImageFormat(fileName).constData());
}

}  // namespace

int RenderImages(const QString& parameterFile, const QString& trackImage,
                 const QString& residualImage, const TImageLayout& layout,
                 const Parameter::TSite& commandLine, const QString& parallaxImage) {
  const QSize size = layout.Size;
  for (const QString& name : {trackImage, residualImage, parallaxImage}) {
    if (!name.isEmpty() && ImageFormat(name).isEmpty()) {
      PrintError(QCoreApplication::translate(
                     "Batch", "Das Bild %1 hat keine der Endungen .bmp, .png, .svg oder .pdf.")
                     .arg(name));
      return StatusFailed;
    }
  }
  if (size.width() < 1 || size.height() < 1 || size.width() > MaxImageSide ||
      size.height() > MaxImageSide) {
    PrintError(QCoreApplication::translate(
                   "Batch", "Die Bildgröße %1x%2 liegt nicht zwischen 1 und %3 Pixeln je Seite.")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(MaxImageSide));
    return StatusFailed;
  }
  Run::TRun run;
  if (!SetUpRun(parameterFile, commandLine, run)) return StatusFailed;
  if (!TrackPlanning::UsePlanFileOrSay(parameterFile)) return StatusFailed;

  // The screen pictures on the canvas of the size, the images laid out for a
  // page on the page's canvas: one drawing for each canvas that has a file.
  Uhr::TPageLayout page = Worksheet::LandscapePage(layout.Paper);
  page.Title = Worksheet::RunTitle(run);
  Uhr::TPageLayout screenPage = page;
  screenPage.FitCanvas = true;
  TCanvasPass screen{size, layout.Paper == Uhr::TPaper::A4 ? nullptr : &screenPage, {}, {}, {}};
  TCanvasPass paper{Uhr::PageCanvasSize(page), &page, {}, {}, {}};
  (WantsPage(trackImage, layout) ? paper : screen).Track = trackImage;
  (WantsPage(residualImage, layout) ? paper : screen).Residual = residualImage;
  (WantsPage(parallaxImage, layout) ? paper : screen).Parallax = parallaxImage;
  for (const TCanvasPass* pass : {&screen, &paper}) {
    if (pass->Track.isEmpty() && pass->Residual.isEmpty() && pass->Parallax.isEmpty()) continue;
    if (!DrawPass(run, *pass)) return StatusFailed;
  }
  return StatusOk;
}

int RenderImages(const QString& parameterFile, const QString& trackImage,
                 const QString& residualImage, QSize size, const Parameter::TSite& commandLine,
                 const QString& parallaxImage) {
  TImageLayout layout;
  layout.Size = size;
  layout.SizeGiven = true;
  return RenderImages(parameterFile, trackImage, residualImage, layout, commandLine, parallaxImage);
}

namespace {

bool IsPdfName(const QString& fileName) {
  if (ImageFormat(fileName) == QByteArrayLiteral("PDF")) return true;
  PrintError(QCoreApplication::translate("Batch", "Das Arbeitsblatt %1 hat nicht die Endung .pdf.")
                 .arg(fileName));
  return false;
}

int WriteRunWorksheet(const Run::TRun& run, const QString& fileName, Uhr::TPaper paper,
                      const Worksheet::TExtraPages& extra) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  try {
    // The palette of the program; the worksheet draws on canvases of its own.
    const TCanvasGuard canvas(&scratch);
    KernGraf::InitPalette();
    const Tracks::TTracks tracks = Tracks::ComputeTracks(run);
    Worksheet::Write(fileName, run, tracks, Worksheet::LandscapePage(paper), extra);
  } catch (...) {
    PrintError(KernGraf::FailureMessage(std::current_exception()));
    return StatusFailed;
  }
  return StatusOk;
}

}  // namespace

int WriteWorksheet(const QString& parameterFile, const QString& fileName, Uhr::TPaper paper,
                   const Parameter::TSite& commandLine) {
  if (!IsPdfName(fileName)) return StatusFailed;
  Run::TRun run;
  if (!SetUpRun(parameterFile, commandLine, run)) return StatusFailed;
  if (!TrackPlanning::UsePlanFileOrSay(parameterFile)) return StatusFailed;
  return WriteRunWorksheet(run, fileName, paper, {nullptr, true});
}

int WriteWorksheet(const Run::TRunInput& input, const QString& fileName, Uhr::TPaper paper) {
  if (!IsPdfName(fileName)) return StatusFailed;
  return WriteRunWorksheet(Run::PrepareRun(input), fileName, paper, {nullptr, true});
}

namespace {

// The measurements of a file, or false with the reason printed.
bool LoadMeasurements(const QString& measurementFile, MeasurementDiagram::TMeasurements& m) {
  try {
    m = MeasurementRun::Load(measurementFile);
  } catch (...) {
    PrintError(KernGraf::FailureMessage(std::current_exception()));
    return false;
  }
  return true;
}

}  // namespace

int WriteMeasurementWorksheet(const QString& measurementFile, const QString& fileName,
                              Uhr::TPaper paper, const Parameter::TSite& commandLine) {
  if (!IsPdfName(fileName)) return StatusFailed;
  MeasurementDiagram::TMeasurements m;
  if (!LoadMeasurements(measurementFile, m)) return StatusFailed;
  const Run::TRun run = Run::PrepareRun(MeasurementRun::RunInputOf(m, commandLine));
  return WriteRunWorksheet(run, fileName, paper, {&m, false});
}

int RenderMeasurementImage(const QString& measurementFile, const QString& image,
                           const TImageLayout& layout, const Parameter::TSite& commandLine) {
  if (ImageFormat(image).isEmpty()) {
    PrintError(QCoreApplication::translate(
                   "Batch", "Das Bild %1 hat keine der Endungen .bmp, .png, .svg oder .pdf.")
                   .arg(image));
    return StatusFailed;
  }
  MeasurementDiagram::TMeasurements m;
  if (!LoadMeasurements(measurementFile, m)) return StatusFailed;
  // A screen picture of the size, or a vector image laid out for the page.
  Uhr::TPageLayout page = Worksheet::LandscapePage(layout.Paper);
  page.Title =
      QCoreApplication::translate("Batch", "Messung der Mondentfernung: %1").arg(measurementFile);
  Uhr::TPageLayout screenPage = page;
  screenPage.FitCanvas = true;
  const bool onPage = WantsPage(image, layout);
  const QSize size = onPage ? Uhr::PageCanvasSize(page) : layout.Size;
  QImage canvasImage(size, QImage::Format_RGB32);
  if (canvasImage.isNull()) {
    PrintError(QCoreApplication::translate(
                   "Batch", "Für ein Bild von %1x%2 Pixeln reicht der Speicher nicht.")
                   .arg(size.width())
                   .arg(size.height()));
    return StatusFailed;
  }
  try {
    const TCanvasGuard canvas(&canvasImage);
    KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
    KernGraf::ClearDevice();
    KernGraf::InitPalette();
    StartImage(image, onPage ? &page : (layout.Paper == Uhr::TPaper::A4 ? nullptr : &screenPage));
    MeasurementDiagram::Draw(m, commandLine.Projector);
    if (!SaveImage(canvasImage, image)) return StatusFailed;
  } catch (...) {
    Uhr::AbandonVectorImage();
    PrintError(KernGraf::FailureMessage(std::current_exception()));
    return StatusFailed;
  }
  return StatusOk;
}

}  // namespace Batch
