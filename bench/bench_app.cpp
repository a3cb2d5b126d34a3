// Benchmarks of the application: a whole 120-hour track computation (962 Moon
// and 481 Sun positions), the track diagram with its computation, and the
// residual diagram that "e" redraws on every tick, the parallax diagram (which "e"
// redraws so too; budget 3 plain canvas fills, BM_Ref_ClearCanvas), all on a
// 1920 x 1080 canvas, and the readout's search for the sample under the pointer (budget 20 us).
#include <benchmark/benchmark.h>

#include "classroom.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "parallaxdiagram.h"
#include "parameter.h"
#include "plotframe.h"
#include "program.h"
#include "run_setup.h"
#include "tracks.h"
#include "uhr.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

namespace {

// 50 degrees north, 5 March 2015, 20.00 MEZ, 120 hours: the tables filled.
void PrepareLongRun() { TestRun::Start(TestRun::Values(50.0L, 5, 3, 2015, 20.00L, 120)); }

// The canvas as the program's graphics initialisation leaves it.
QImage& Canvas() {
  static QImage canvas(1920, 1080, QImage::Format_RGB32);
  KernGraf::AttachCanvas(&canvas);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::ClearDevice();
  KernGraf::InitPalette();
  KernGraf::SetTextJustify(0, 0);
  return canvas;
}

void BM_ComputeTracks120h(benchmark::State& state) {
  for (auto _ : state) {
    // The run prepared and its tables computed, as the setup and the step do.
    PrepareLongRun();
    TestRun::Compute();
    benchmark::DoNotOptimize(Program::CurrentTracks.TrackRa);
  }
}
BENCHMARK(BM_ComputeTracks120h)->Unit(benchmark::kMicrosecond);

void BM_DrawTrackDiagram(benchmark::State& state) {
  QImage& canvas = Canvas();
  for (auto _ : state) {
    PrepareLongRun();
    TestRun::DrawTrack();
    benchmark::DoNotOptimize(canvas.constBits());
  }
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_DrawTrackDiagram)->Unit(benchmark::kMicrosecond);

void BM_DrawResidualDiagram(benchmark::State& state) {
  QImage& canvas = Canvas();
  PrepareLongRun();
  TestRun::DrawTrack();  // the tables, fill style and pen width it leaves
  for (auto _ : state) {
    TestRun::DrawResidual();
    benchmark::DoNotOptimize(canvas.constBits());
  }
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_DrawResidualDiagram)->Unit(benchmark::kMicrosecond);

// The parallax diagram of the 120-hour run from its tables: the parallax and the
// median of 481 samples, the drawing.
void BM_DrawParallaxDiagram(benchmark::State& state) {
  QImage& canvas = Canvas();
  PrepareLongRun();
  TestRun::DrawTrack();
  for (auto _ : state) {
    ParallaxDiagram::DrawParallaxDiagram(Program::CurrentRun, Program::CurrentTracks,
                                         Program::CurrentParallax);
    benchmark::DoNotOptimize(canvas.constBits());
  }
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_DrawParallaxDiagram)->Unit(benchmark::kMicrosecond);

// The nearest sample to the pointer on the track diagram of a 120-hour run (962
// samples on two tracks), as every pointer move asks it: the pointer on one
// sample of the topocentric track, and in an empty corner where nothing is near.
void BM_HoverLookup(benchmark::State& state) {
  Canvas();
  PrepareLongRun();
  TestRun::DrawTrack();
  Classroom::DiagramShown(Classroom::TShown::Track, &Program::CurrentRun, &Program::CurrentTracks);
  const int32_t sample = 4 * 60;
  const int32_t x = state.range(0) != 0
                        ? PlotFrame::WorldToScreenX(Program::CurrentTracks.TrackRa[1][sample])
                        : 3;
  const int32_t y = state.range(0) != 0
                        ? PlotFrame::WorldToScreenY(Program::CurrentTracks.TrackDec[1][sample])
                        : 3;
  Classroom::THit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Classroom::NearestSample(x, y, hit));
    benchmark::DoNotOptimize(hit);
  }
  if (state.range(0) != 0 && hit.Sample < 0) state.SkipWithError("no sample under the pointer");
  Classroom::DiagramShown(Classroom::TShown::None);
  KernGraf::AttachCanvas(nullptr);
}
// Argument: pointer on a sample (1) or in a corner (0). The samples' pixel
// positions are taken once when the diagram is shown (BM_HoverPositions), so a
// pointer move only searches them.
BENCHMARK(BM_HoverLookup)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Taking the pixel positions of every sample of a 120-hour track diagram, once per
// drawing of a diagram.
void BM_HoverPositions(benchmark::State& state) {
  Canvas();
  PrepareLongRun();
  TestRun::DrawTrack();
  for (auto _ : state)
    Classroom::DiagramShown(Classroom::TShown::Track, &Program::CurrentRun,
                            &Program::CurrentTracks);
  Classroom::DiagramShown(Classroom::TShown::None);
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_HoverPositions)->Unit(benchmark::kMicrosecond);

// The track diagram of a 120-hour run (computed once) written as a vector
// drawing: recording while drawing, encoding, and the atomic write of the file.
void BM_WriteTrackDiagramVector(benchmark::State& state) {
  const char* format = state.range(0) == 0 ? "SVG" : "PDF";
  const QString file =
      QDir::temp().filePath(QStringLiteral("moonparallax-bench.") + QString::fromLatin1(format));
  Canvas();
  PrepareLongRun();
  TestRun::DrawTrack();
  for (auto _ : state) {
    Uhr::StartVectorImage(format);
    TestRun::RedrawTrack();
    Uhr::FinishVectorImage(file);
  }
  state.SetLabel(format);
  state.counters["bytes"] = static_cast<double>(QFile(file).size());
  QFile::remove(file);
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_WriteTrackDiagramVector)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
