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

// The mapped keys that page back and on (FensterGraf::KeyDownCode).
constexpr int32_t KeyPageUp = 19;
constexpr int32_t KeyLeft = 13;
constexpr int32_t KeyPageDown = 20;
constexpr int32_t KeyRight = 14;

// The track diagram of the current run from its tables; the step waits for a key,
// and the next is for the residual diagram.
void ShowTrackDiagram() {
  Page::Render(Diagrams::TrackPage(State.CurrentRun, State.CurrentTracks));
  State.WaitForKey = true;
  State.SecondDiagram = true;
  State.Page = TPage::Track;
  Classroom::DiagramShown(Classroom::TShown::Track, &State.CurrentRun, &State.CurrentTracks);
}

// True when the canvas still shows the residual diagram of the current tables,
// untouched since it was drawn: drawing it again would give the same pixels.
bool LoopStillShown() {
  const QImage* canvas = KernGraf::Kernel.GraphCanvas;
  return canvas != nullptr && State.Page == TPage::Residual && State.LastLoop.Canvas == canvas &&
         State.LastLoop.Tables == State.TablesComputed && !State.LastLoop.Picture.isNull() &&
         canvas->constBits() == State.LastLoop.Picture.constBits();
}

// The residual diagram of the current run from its tables; it ends an abort.
// Drawn again from the same tables with nothing drawn since (each tick while
// waiting is off), the picture on the canvas is the one it would draw: the
// canvas is left as it is.
void ShowResidualDiagram() {
  if (!LoopStillShown()) {
    Diagrams::ComputeResiduals(State.CurrentRun, State.CurrentTracks, State.CurrentResiduals);
    Page::Render(
        Diagrams::ResidualPage(State.CurrentRun, State.CurrentTracks, State.CurrentResiduals));
    if (KernGraf::Kernel.GraphCanvas != nullptr)
      State.LastLoop = {*KernGraf::Kernel.GraphCanvas, KernGraf::Kernel.GraphCanvas,
                        State.TablesComputed};
  }
  State.Aborted = false;
  State.Page = TPage::Residual;
  // Drawn again from the same tables (each tick while waiting is off): the
  // readout's positions and the overlays stand as they were. A new run passes
  // through the prompts and the track diagram first.
  if (Classroom::Screen.Display.Shown != Classroom::TShown::Residual)
    Classroom::DiagramShown(Classroom::TShown::Residual, &State.CurrentRun, &State.CurrentTracks,
                            &State.CurrentResiduals);
}

// The parallax diagram of the current run from its tables; it ends an abort as
// the residual diagram does.
void ShowParallaxDiagram() {
  Page::Render(
      ParallaxDiagram::ParallaxPage(State.CurrentRun, State.CurrentTracks, State.CurrentParallax));
  State.Aborted = false;
  State.Page = TPage::Parallax;
  if (Classroom::Screen.Display.Shown != Classroom::TShown::Parallax)
    Classroom::DiagramShown(Classroom::TShown::Parallax, &State.CurrentRun, &State.CurrentTracks,
                            nullptr, &State.CurrentParallax);
}

// The site dialog over a diagram: a new site is kept, and the run is prepared
// again for it (the same date and clock time, now in the site's zone), so that
// this tick draws its track diagram. A run the calendar cannot hold in the new
// zone keeps the diagram of the old site. True when the run was prepared again.
bool ChooseSiteOnDiagram() {
  State.ChoosingSite = true;
  const bool changed = SiteSettings::Choose(State.Input.Site);
  State.ChoosingSite = false;
  if (!changed || FensterGraf::Window.Quitting) return false;
  if (!Parameter::InstantFits(State.Input.StartDate, State.Input.ClockTime, State.Input.Hours,
                              State.Input.Site.Zone)) {
    FensterGraf::ShowError(Parameter::OutsideCalendarReason());
    return false;
  }
  State.CurrentRun = Run::PrepareRun(State.Input);
  State.SecondDiagram = false;
  return true;
}

// The measurement diagram of the measurements read at the start; it ends an abort
// as the residual diagram does.
void ShowMeasurementDiagram() {
  State.MeasurementPositions =
      MeasurementDiagram::Draw(State.Measurements, State.CurrentRun.Input.Site.Projector);
  State.WaitForKey = true;
  State.SecondDiagram = true;
  State.Aborted = false;
  State.Page = TPage::Measurement;
  Classroom::MeasurementShown(&State.Measurements.File, &State.Measurements.Fit,
                              &State.MeasurementPositions);
}

// The first diagram of a run: the measurement diagram of the measurements read
// at the start, once, else the track diagram.
void ShowFirstDiagram() {
  if (!State.MeasurementsFirst) return ShowTrackDiagram();
  State.MeasurementsFirst = false;
  ShowMeasurementDiagram();
}

// "f" on the measurement diagram: the solve picture of the photo whose point is
// under the pointer, or a note that there is none. A photo that cannot be solved
// (moved, or the solver gone) is reported and the diagram stays.
void ShowPhotoUnderPointer() {
  Classroom::THit hit;
  const bool onPoint =
      Classroom::NearestSample(FensterGraf::Window.MouseX, FensterGraf::Window.MouseY, hit) &&
      hit.Track == Classroom::MeasuredTrack && hit.Sample >= 0 &&
      hit.Sample < static_cast<int32_t>(State.Measurements.File.Rows.size());
  if (!onPoint ||
      State.Measurements.File.Rows[static_cast<std::size_t>(hit.Sample)].Photo.isEmpty()) {
    FensterGraf::ShowNote(QCoreApplication::translate(
        "Program",
        "Kein Foto unter dem Mauszeiger: f zeigt das Auswertungsbild eines Fotopunktes"));
    return;
  }
  const QString name = State.Measurements.File.Rows[static_cast<std::size_t>(hit.Sample)].Photo;
  FensterGraf::ShowNote(
      QCoreApplication::translate("Program", "Foto wird ausgewertet: %1").arg(name));
  // The ticks that run while the note is painted do nothing.
  State.SolvingPhotos = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QString error;
  const bool shown = SolvePicture::Show(State.Measurements.File, hit.Sample, error);
  State.SolvingPhotos = false;
  if (!shown) {
    FensterGraf::ShowError(error);
    return;
  }
  State.PhotoShown = true;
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
  if (!State.SecondDiagram) {
    ComputeTables();
    ShowFirstDiagram();
  } else if (State.Page == TPage::Measurement) {
    if (on)
      ShowTrackDiagram();
    else
      ShowMeasurementDiagram();
  } else if (back) {
    if (State.Page == TPage::Parallax)
      ShowResidualDiagram();
    else if (State.Page == TPage::Track && State.Measurements.Loaded)
      ShowMeasurementDiagram();
    else
      ShowTrackDiagram();
  } else if (State.Page == TPage::Parallax || (on && State.Page == TPage::Residual)) {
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
  if (FensterGraf::Window.Quitting || State.ChoosingSite || State.SolvingPhotos) return;
  if (!FensterGraf::Window.SetupDone) {
    KernGraf::Kernel.SetupProc();
    if (FensterGraf::Window.Quitting) return;
  }
  if (State.Aborted) return;
  if (!FensterGraf::Window.SetupDone) return;
  if (KernGraf::KeyPressed() && State.Paused) {
    ResumeStepping();
    State.LastKey = KernGraf::ReadKey();  // the key that ends a pause does nothing else
  }
  if (State.Paused) return;
  if ((State.WaitForKey || State.PhotoShown) && !KernGraf::KeyPressed()) return;

  State.LastKey = KernGraf::ReadKey();
  const bool photoWasShown = State.PhotoShown;
  State.PhotoShown = false;
  bool back = false;
  bool on = false;
  switch (State.LastKey) {
    case KeyEsc:
      State.Aborted = true;
      Classroom::DiagramShown(Classroom::TShown::None);
      KernGraf::Kernel.SetupProc();
      if (FensterGraf::Window.Quitting) return;
      break;
    case KeyWait:
      State.WaitForKey = !State.WaitForKey;
      FensterGraf::ShowNote(WaitNote(State.WaitForKey));
      break;
    case KeyPause:
      PauseStepping();
      FensterGraf::ShowNote(PauseNote());
      break;
    case KeyShot:
      // Saves what the screen shows now, before this tick's redraw. A failed
      // write raises KernGraf::TPlatformError and ends the tick here.
      ++State.ScreenshotCount;
      Uhr::SaveScreenRect(ScreenshotName(State.ScreenshotCount), 0, 0, KernGraf::GetMaxX(),
                          KernGraf::GetMaxY());
      NoteWritten(ScreenshotName(State.ScreenshotCount));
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
      if (!State.SecondDiagram) break;
      ++State.WorksheetCount;
      Worksheet::Write(
          WorksheetName(State.WorksheetCount), State.CurrentRun, State.CurrentTracks,
          Worksheet::LandscapePage(State.Paper),
          {State.Measurements.Loaded ? &State.Measurements : nullptr, !State.Measurements.Loaded});
      NoteWritten(WorksheetName(State.WorksheetCount));
      return;
    case KeyPhoto:
      // On the measurement diagram the photo's picture instead of a redraw; on
      // the picture and the other diagrams a key as any other.
      if (!State.SecondDiagram || State.Page != TPage::Measurement || photoWasShown) break;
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
  KernGraf::StartModule(State.ExecutablePath);
  FensterGraf::StartModule(State.ExecutablePath);
  State.FirstSetupDone = false;
  FensterGraf::Window.Grundfenster = new FensterGraf::TGrundfenster();
  Eingabe::Prompts.EingabeDialog = new Eingabe::TEingabeDialog(FensterGraf::Window.Grundfenster);
  KernGraf::InitGraph(false, false, QStringLiteral("Courier"), 10, 0);
  KernGraf::Kernel.Language = State.English ? 0 : 1;
  KernGraf::Kernel.SetupProc = Parameter::SetupRoutine;
  KernGraf::Kernel.StepProc = StepRoutine;
  Eingabe::Prompts.OrtKeyAction = Parameter::ChooseSiteAtPrompt;
  FensterGraf::Window.HelpLines = Classroom::HelpLines;
  FensterGraf::Window.ReadoutLines = Classroom::ReadoutLines;
  FensterGraf::Window.Grundfenster->showFullScreen();
  FensterGraf::Window.Grundfenster->activateWindow();
}

}  // namespace Program
