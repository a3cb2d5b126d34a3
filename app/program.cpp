// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Program: the step routine and the program entry (see program.h).
#include "program.h"

#include "classroom.h"
#include "diagrams.h"
#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "measurementrun.h"
#include "page.h"
#include "parallaxdiagram.h"
#include "parameter.h"
#include "parameterfile.h"
#include "programstate.h"
#include "run.h"
#include "sitesettings.h"
#include "solvepicture.h"
#include "tracks.h"
#include "uhr.h"
#include "worksheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QString>

#include <cstdint>

namespace Program {

namespace {

// Key codes the step routine acts on.
constexpr int32_t KeyEsc = 27;
constexpr int32_t KeyWait = 'e';
constexpr int32_t KeyPause = 'p';
constexpr int32_t KeyShot = 's';
constexpr int32_t KeyPrint = 'd';  // "drucken": the worksheet of the run shown
constexpr int32_t KeySite = 'o';   // "Ort": the site dialog
constexpr int32_t KeyPhoto = 'f';  // "Foto": the solve picture of the photo under the pointer

// True while the site dialog opened by "o" is open: the ticks in its modal loop
// do nothing.
bool ChoosingSite = false;
// True while the canvas shows a photo's solve picture ("f" on the measurement
// diagram): the ticks leave it until the next key, which draws the diagram again.
bool PhotoShown = false;
// The mapped keys that page back and on (FensterGraf::KeyDownCode).
constexpr int32_t KeyPageUp = 19;
constexpr int32_t KeyLeft = 13;
constexpr int32_t KeyPageDown = 20;
constexpr int32_t KeyRight = 14;

// The track diagram of the current run from its tables; the step waits for a key,
// and the next is for the residual diagram.
void ShowTrackDiagram() {
  Page::Render(Diagrams::TrackPage(CurrentRun, CurrentTracks));
  WaitForKey = true;
  SecondDiagram = true;
  Page = TPage::Track;
  Classroom::DiagramShown(Classroom::TShown::Track, &CurrentRun, &CurrentTracks);
}

// The residual diagram as drawn last: its picture, sharing the canvas's pixels
// (QImage's implicit sharing) until anything draws on the canvas, which then gets
// pixels of its own; the canvas and the tables it was drawn on.
struct TLastLoop {
  QImage Picture;
  const QImage* Canvas = nullptr;
  int64_t Tables = -1;  // TablesComputed when it was drawn
};
TLastLoop LastLoop;

// True when the canvas still shows the residual diagram of the current tables,
// untouched since it was drawn: drawing it again would give the same pixels.
bool LoopStillShown() {
  const QImage* canvas = KernGraf::Kernel.GraphCanvas;
  return canvas != nullptr && Page == TPage::Residual && LastLoop.Canvas == canvas &&
         LastLoop.Tables == TablesComputed && !LastLoop.Picture.isNull() &&
         canvas->constBits() == LastLoop.Picture.constBits();
}

// The residual diagram of the current run from its tables; it ends an abort.
// Drawn again from the same tables with nothing drawn since (each tick while
// waiting is off), the picture on the canvas is the one it would draw: the
// canvas is left as it is.
void ShowResidualDiagram() {
  if (!LoopStillShown()) {
    Diagrams::ComputeResiduals(CurrentRun, CurrentTracks, CurrentResiduals);
    Page::Render(Diagrams::ResidualPage(CurrentRun, CurrentTracks, CurrentResiduals));
    if (KernGraf::Kernel.GraphCanvas != nullptr)
      LastLoop = {*KernGraf::Kernel.GraphCanvas, KernGraf::Kernel.GraphCanvas, TablesComputed};
  }
  Aborted = false;
  Page = TPage::Residual;
  // Drawn again from the same tables (each tick while waiting is off): the
  // readout's positions and the overlays stand as they were. A new run passes
  // through the prompts and the track diagram first.
  if (Classroom::Display.Shown != Classroom::TShown::Residual)
    Classroom::DiagramShown(Classroom::TShown::Residual, &CurrentRun, &CurrentTracks,
                            &CurrentResiduals);
}

// The parallax diagram of the current run from its tables; it ends an abort as
// the residual diagram does.
void ShowParallaxDiagram() {
  Page::Render(ParallaxDiagram::ParallaxPage(CurrentRun, CurrentTracks, CurrentParallax));
  Aborted = false;
  Page = TPage::Parallax;
  if (Classroom::Display.Shown != Classroom::TShown::Parallax)
    Classroom::DiagramShown(Classroom::TShown::Parallax, &CurrentRun, &CurrentTracks, nullptr,
                            &CurrentParallax);
}

// The site dialog over a diagram: a new site is kept, and the run is prepared
// again for it (the same date and clock time, now in the site's zone), so that
// this tick draws its track diagram. A run the calendar cannot hold in the new
// zone keeps the diagram of the old site. True when the run was prepared again.
bool ChooseSiteOnDiagram() {
  ChoosingSite = true;
  const bool changed = SiteSettings::Choose(Input.Site);
  ChoosingSite = false;
  if (!changed || FensterGraf::Quitting) return false;
  if (!Parameter::InstantFits(Input.StartDate, Input.ClockTime, Input.Hours, Input.Site.Zone)) {
    FensterGraf::ShowError(Parameter::OutsideCalendarReason());
    return false;
  }
  CurrentRun = Run::PrepareRun(Input);
  SecondDiagram = false;
  return true;
}

// The measurement diagram of the measurements read at the start; it ends an abort
// as the residual diagram does.
void ShowMeasurementDiagram() {
  MeasurementPositions = MeasurementDiagram::Draw(Measurements, CurrentRun.Input.Site.Projector);
  WaitForKey = true;
  SecondDiagram = true;
  Aborted = false;
  Page = TPage::Measurement;
  Classroom::MeasurementShown(&Measurements.File, &Measurements.Fit, &MeasurementPositions);
}

// The first diagram of a run: the measurement diagram of the measurements read
// at the start, once, else the track diagram.
void ShowFirstDiagram() {
  if (!MeasurementsFirst) return ShowTrackDiagram();
  MeasurementsFirst = false;
  ShowMeasurementDiagram();
}

// "f" on the measurement diagram: the solve picture of the photo whose point is
// under the pointer, or a note that there is none. A photo that cannot be solved
// (moved, or the solver gone) is reported and the diagram stays.
void ShowPhotoUnderPointer() {
  Classroom::THit hit;
  const bool onPoint = Classroom::NearestSample(FensterGraf::MouseX, FensterGraf::MouseY, hit) &&
                       hit.Track == Classroom::MeasuredTrack && hit.Sample >= 0 &&
                       hit.Sample < static_cast<int32_t>(Measurements.File.Rows.size());
  if (!onPoint || Measurements.File.Rows[static_cast<std::size_t>(hit.Sample)].Photo.isEmpty()) {
    FensterGraf::ShowNote(QCoreApplication::translate(
        "Program",
        "Kein Foto unter dem Mauszeiger: f zeigt das Auswertungsbild eines Fotopunktes"));
    return;
  }
  const QString name = Measurements.File.Rows[static_cast<std::size_t>(hit.Sample)].Photo;
  FensterGraf::ShowNote(
      QCoreApplication::translate("Program", "Foto wird ausgewertet: %1").arg(name));
  // The ticks that run while the note is painted do nothing.
  SolvingPhotos = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QString error;
  const bool shown = SolvePicture::Show(Measurements.File, hit.Sample, error);
  SolvingPhotos = false;
  if (!shown) {
    FensterGraf::ShowError(error);
    return;
  }
  PhotoShown = true;
  Classroom::DiagramShown(Classroom::TShown::None);
  FensterGraf::ShowNote(
      QCoreApplication::translate("Program",
                                  "Auswertungsbild von %1: jede Taste zeigt wieder das "
                                  "Messdiagramm")
          .arg(name));
}

// The note over the diagram that names the file just written (its full path).
void NoteWritten(const QString& fileName) {
  FensterGraf::ShowNote(QCoreApplication::translate("Program", "Gespeichert: %1")
                            .arg(QDir::current().absoluteFilePath(fileName)));
}

// The diagram drawn after a key (back: PageUp or the left arrow; on: PageDown or
// the right arrow). The track diagram after new parameters. From the tables: PageUp
// and the left arrow go one diagram back (parallax, residual, track), PageDown and
// the right arrow on from the residual to the parallax diagram; every other key
// draws the residual diagram after the track diagram and again the diagram shown
// after the other two (so "e", "s" and an unfinished Esc keep the parallax
// diagram). With measurements their diagram comes first and before the track
// diagram: PageDown and the right arrow go on to the track diagram, every other
// key draws it again.
void DrawAfterKey(bool back, bool on) {
  if (!SecondDiagram) {
    ComputeTables();
    ShowFirstDiagram();
  } else if (Page == TPage::Measurement) {
    if (on)
      ShowTrackDiagram();
    else
      ShowMeasurementDiagram();
  } else if (back) {
    if (Page == TPage::Parallax)
      ShowResidualDiagram();
    else if (Page == TPage::Track && Measurements.Loaded)
      ShowMeasurementDiagram();
    else
      ShowTrackDiagram();
  } else if (Page == TPage::Parallax || (on && Page == TPage::Residual)) {
    ShowParallaxDiagram();
  } else {
    ShowResidualDiagram();
  }
}

}  // namespace

QString PauseNote() {
  return QCoreApplication::translate("Program", "Angehalten: eine Taste setzt fort");
}

QString WaitNote(bool waiting) {
  return waiting ? QCoreApplication::translate(
                       "Program", "Warten ein: jede Taste zeichnet das nächste Diagramm")
                 : QCoreApplication::translate(
                       "Program", "Warten aus: das Diagramm wird laufend neu gezeichnet (e: ein)");
}

void StepRoutine() {
  if (FensterGraf::Quitting || ChoosingSite || SolvingPhotos) return;
  if (!FensterGraf::SetupDone) {
    KernGraf::Kernel.SetupProc();
    if (FensterGraf::Quitting) return;
  }
  if (Aborted) return;
  if (!FensterGraf::SetupDone) return;
  if (KernGraf::KeyPressed() && Paused) {
    ResumeStepping();
    LastKey = KernGraf::ReadKey();  // the key that ends a pause does nothing else
  }
  if (Paused) return;
  if ((WaitForKey || PhotoShown) && !KernGraf::KeyPressed()) return;

  LastKey = KernGraf::ReadKey();
  const bool photoWasShown = PhotoShown;
  PhotoShown = false;
  bool back = false;
  bool on = false;
  switch (LastKey) {
    case KeyEsc:
      Aborted = true;
      Classroom::DiagramShown(Classroom::TShown::None);
      KernGraf::Kernel.SetupProc();
      if (FensterGraf::Quitting) return;
      break;
    case KeyWait:
      WaitForKey = !WaitForKey;
      FensterGraf::ShowNote(WaitNote(WaitForKey));
      break;
    case KeyPause:
      PauseStepping();
      FensterGraf::ShowNote(PauseNote());
      break;
    case KeyShot:
      // Saves what the screen shows now, before this tick's redraw. A failed
      // write raises KernGraf::TPlatformError and ends the tick here.
      ++ScreenshotCount;
      Uhr::SaveScreenRect(ScreenshotName(ScreenshotCount), 0, 0, KernGraf::GetMaxX(),
                          KernGraf::GetMaxY());
      NoteWritten(ScreenshotName(ScreenshotCount));
      break;
    case KeySite:
      // The same site (or the dialog cancelled) leaves the diagram as it is.
      if (!ChooseSiteOnDiagram()) return;
      break;
    case KeyPrint:
      // The worksheet of the run on the screen, as --worksheet writes it (with the
      // measurement pages, or else the empty observation log), drawn on pages of
      // its own: the screen stays as it is and nothing is drawn again. Before the first
      // diagram of a new run there is none yet to print. A failed write raises
      // KernGraf::TPlatformError and ends the tick here, as for a screenshot.
      if (!SecondDiagram) break;
      ++WorksheetCount;
      Worksheet::Write(WorksheetName(WorksheetCount), CurrentRun, CurrentTracks,
                       Worksheet::LandscapePage(Paper),
                       {Measurements.Loaded ? &Measurements : nullptr, !Measurements.Loaded});
      NoteWritten(WorksheetName(WorksheetCount));
      return;
    case KeyPhoto:
      // On the measurement diagram the photo's picture instead of a redraw; on
      // the picture and the other diagrams a key as any other.
      if (!SecondDiagram || Page != TPage::Measurement || photoWasShown) break;
      ShowPhotoUnderPointer();
      return;
    case KeyPageUp:
    case KeyLeft:
      back = true;
      break;
    case KeyPageDown:
    case KeyRight:
      on = true;
      break;
    default:
      break;
  }
  DrawAfterKey(back, on);
}

void Start() {
  KernGraf::StartModule(ExecutablePath);
  FensterGraf::StartModule(ExecutablePath);
  FirstSetupDone = false;
  FensterGraf::Grundfenster = new FensterGraf::TGrundfenster();
  Eingabe::EingabeDialog = new Eingabe::TEingabeDialog(FensterGraf::Grundfenster);
  KernGraf::InitGraph(false, false, QStringLiteral("Courier"), 10, 0);
  KernGraf::Kernel.Language = English ? 0 : 1;
  KernGraf::Kernel.SetupProc = Parameter::SetupRoutine;
  KernGraf::Kernel.StepProc = StepRoutine;
  Eingabe::OrtKeyAction = Parameter::ChooseSiteAtPrompt;
  FensterGraf::HelpLines = Classroom::HelpLines;
  FensterGraf::ReadoutLines = Classroom::ReadoutLines;
  FensterGraf::Grundfenster->showFullScreen();
  FensterGraf::Grundfenster->activateWindow();
}

}  // namespace Program
