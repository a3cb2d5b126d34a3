// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The photos of a measurement file in the window: the file's start solves them
// (a progress note per photo) before the fit, the readout of a photo's point
// names the photo, and "f" shows its solve picture from the cache until the next
// key, or a note where no photo's point is under the pointer.
#include "classroom.h"
#include "fenstergraf.h"
#include "kerngraf.h"
#include "measurementrun.h"
#include "photo_fixture.h"
#include "program.h"
#include "programstate.h"
#include "run.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// The setup routine after a measurement file's start: its run, no prompts.
void MeasurementSetup() {
  Program::State.CurrentRun = Run::PrepareRun(Program::State.Input);
  Program::State.SecondDiagram = false;
  FensterGraf::Window.SetupDone = true;
  Program::State.Aborted = false;
  Program::State.Paused = false;
}

class PhotoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PhotoFixture::Catalogue().empty())
      GTEST_SKIP() << "stars.dat missing (Debian package kstars-data)";
    if (const QString missing = PhotoFixture::SolverMissing(); !missing.isEmpty())
      GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(PhotoFixture::WriteNight(Photos.path(), 4, Night));
    KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    FensterGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
    FensterGraf::Window.EndAction = [] {};
    Window = std::make_unique<FensterGraf::TGrundfenster>();
    FensterGraf::Window.Grundfenster = Window.get();
    Window->TickTimer()->stop();
    KernGraf::InitGraph(false, false, QStringLiteral("Courier"), 10, 0);
    Program::State.ExecutablePath = QStringLiteral("/opt/mp/moonparallax");
    Program::State.Arguments.clear();
    FensterGraf::Window.ReadoutLines = Classroom::ReadoutLines;
    FensterGraf::Window.HelpLines = Classroom::HelpLines;
    KernGraf::Kernel.SetupProc = MeasurementSetup;
    KernGraf::Kernel.StepProc = Program::StepRoutine;
  }
  void TearDown() override {
    Classroom::DiagramShown(Classroom::TShown::None);
    Program::State.MeasurementPath.clear();
    Program::State.Measurements = MeasurementRun::TMeasurements();
    Program::State.MeasurementsFirst = false;
    Window.reset();
    FensterGraf::Window.Grundfenster = nullptr;
    FensterGraf::Window.ReadoutLines = nullptr;
    FensterGraf::Window.HelpLines = nullptr;
    KernGraf::Kernel.StepProc = KernGraf::DoNothing;
    KernGraf::Kernel.SetupProc = KernGraf::DoNothing;
  }

  void Key(int key, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, Window.get(), static_cast<Qt::Key>(key), text,
                        Qt::NoModifier);
  }
  void MoveTo(QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, Window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &event);
  }

  PhotoFixture::PrivateCache Cache;
  QTemporaryDir Photos;
  PhotoFixture::TNight Night;
  std::unique_ptr<FensterGraf::TGrundfenster> Window;
};

// Load solves every photo row before the fit (told before each photo), so the
// rows are fitted at the Moon's places in the photos, not at 0 h, 0 deg; the
// window's start shows each photo's progress as a note, with the ticks idle
// meanwhile, and leaves no guard set.
TEST_F(PhotoWindow, LoadSolvesThePhotosWithProgress) {
  QStringList told;
  const MeasurementRun::TMeasurements m =
      MeasurementRun::Load(Night.File, [&](int32_t done, int32_t photos, const QString& path) {
        told.append(QStringLiteral("%1/%2 %3").arg(done).arg(photos).arg(path));
      });
  ASSERT_EQ(told.size(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(told[i], QStringLiteral("%1/4 %2/%3").arg(i + 1).arg(Photos.path(), Night.Names[i]));
  ASSERT_EQ(m.Fit.Rows.size(), 4U);
  for (const Measurement::TRowFit& r : m.Fit.Rows) {
    EXPECT_LT(std::fabs(static_cast<double>(r.ResRa)), 20.0) << r.Row;
    EXPECT_LT(std::fabs(static_cast<double>(r.ResDec)), 20.0) << r.Row;
  }
  EXPECT_NEAR(static_cast<double>(m.Fit.DistanceKm), static_cast<double>(m.Fit.TheoryDistanceKm),
              0.05 * static_cast<double>(m.Fit.TheoryDistanceKm));

  // A tick that runs while the window paints a note (here the first) does
  // nothing: the setup routine is not entered from inside the file's start.
  bool tickWhileSolving = false;
  QTimer::singleShot(0, Window.get(), [&] {
    tickWhileSolving = Program::State.SolvingPhotos;
    Window->OnTimer();
  });
  Program::State.MeasurementPath = Night.File;
  Program::FirstTimeSetup();
  EXPECT_TRUE(tickWhileSolving);
  EXPECT_FALSE(FensterGraf::Window.SetupDone);
  EXPECT_FALSE(Program::State.SolvingPhotos);
  EXPECT_TRUE(Program::State.Measurements.Loaded);
  EXPECT_EQ(FensterGraf::ShownNote(),
            QStringLiteral("Foto 4 von 4 wird ausgewertet: %1").arg(Night.Names[3]));
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(Program::State.Measurements.File.Rows[i].Ra, m.File.Rows[i].Ra) << i;
}

// The readout names the photo; "f" over its point shows the solve picture (from
// the cache: no solve-field on the PATH), which stays over ticks until a key
// draws the diagram again; "f" away from any point gives a note only.
TEST_F(PhotoWindow, ReadoutNamesThePhotoAndFShowsItsSolvePicture) {
  // The window's events go on while the photos are solved (seconds each, on a
  // thread of their own), not only between two photos.
  int events = 0;
  QTimer every100ms;
  QObject::connect(&every100ms, &QTimer::timeout, [&] { ++events; });
  every100ms.start(100);
  Program::State.MeasurementPath = Night.File;
  Program::FirstTimeSetup();
  every100ms.stop();
  EXPECT_GE(events, 10);
  Window->OnTimer();  // the measurement diagram
  ASSERT_EQ(Classroom::Screen.Display.Shown, Classroom::TShown::Measurement);
  const QImage diagram = Window->Canvas.copy();
  ASSERT_EQ(Program::State.MeasurementPositions.size(), 4U);
  const QPoint at = Program::State.MeasurementPositions[1];
  MoveTo(at);
  EXPECT_TRUE(FensterGraf::ShownReadout().contains(
      QStringLiteral("Foto: %1 (f zeigt das Auswertungsbild)").arg(Night.Names[1])))
      << FensterGraf::ShownReadout().join(u'|').toStdString();
  EXPECT_TRUE(FensterGraf::Window.HelpLines().contains(
      QStringLiteral("  f                Foto: Auswertungsbild des Fotos unter dem Mauszeiger")));

  QTemporaryDir emptyPath;
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", emptyPath.path().toLocal8Bit());
  Key(Qt::Key_F, QStringLiteral("f"));
  Window->OnTimer();
  qputenv("PATH", path);
  EXPECT_EQ(FensterGraf::ShownNote(),
            QStringLiteral("Auswertungsbild von %1: jede Taste zeigt wieder das Messdiagramm")
                .arg(Night.Names[1]));
  const QImage picture = Window->Canvas.copy();
  EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
  // The photo fills the height (3:2 on 16:9) between black margins, and
  // the matched stars' yellow rings are on it.
  int rings = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = picture.pixel(x, y);
      if (qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 80) ++rings;
    }
  EXPECT_GT(rings, 100);
  EXPECT_EQ(Classroom::Screen.Display.Shown, Classroom::TShown::None);
  Program::State.WaitForKey = false;  // even redrawing all the time, the picture stays
  Window->OnTimer();
  EXPECT_EQ(Window->Canvas, picture);

  Key(Qt::Key_X, QStringLiteral("x"));
  Window->OnTimer();
  EXPECT_EQ(Window->Canvas, diagram);
  EXPECT_EQ(Classroom::Screen.Display.Shown, Classroom::TShown::Measurement);
  Program::State.WaitForKey = true;

  MoveTo(QPoint(3, 3));
  Key(Qt::Key_F, QStringLiteral("f"));
  Window->OnTimer();
  EXPECT_EQ(FensterGraf::ShownNote(),
            QStringLiteral(
                "Kein Foto unter dem Mauszeiger: f zeigt das Auswertungsbild eines Fotopunktes"));
  EXPECT_EQ(Window->Canvas, diagram);
}

// A photo that is refused refuses the file as any refused measurement file is
// (the prompts follow), naming the line and the reason, and leaves the ticks'
// guard clear.
TEST_F(PhotoWindow, ARefusedPhotoRefusesTheFile) {
  QFile text(Photos.path() + QStringLiteral("/notes.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Mond um 21.05 Uhr fotografiert\n");
  text.close();
  QFile file(Photos.path() + QStringLiteral("/refused.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Ort: 50 8\n2027-01-18 16:00:00 night-0.png\n2027-01-18 17:45:00 notes.png\n");
  file.close();
  Program::State.MeasurementPath = file.fileName();
  QString refusal;
  try {
    Program::FirstTimeSetup();
  } catch (const KernGraf::TPlatformError& e) {
    refusal = QString::fromUtf8(e.what());
  }
  EXPECT_TRUE(refusal.contains(QStringLiteral("Zeile 3"))) << refusal.toStdString();
  EXPECT_TRUE(refusal.contains(QStringLiteral("kein Bild"))) << refusal.toStdString();
  EXPECT_FALSE(Program::State.SolvingPhotos);
  EXPECT_FALSE(Program::State.Measurements.Loaded);
  EXPECT_FALSE(Program::State.ParamFileRead);
}

}  // namespace
