// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the application: a whole 120-hour track computation (962 Moon
// and 481 Sun positions) and the parallax that is computed with it, the track
// diagram with its computation, and the residual diagram that "e" redraws on every
// tick, the parallax diagram (which "e" redraws so too; budget 3 plain canvas
// fills, BM_Ref_ClearCanvas, for both, with the ratio measured alongside as the
// counter "fills"), all on a 1920 x 1080 canvas, and the readout's search for the
// sample under the pointer (budget 20 us).
#include <benchmark/benchmark.h>

#include "canvas_setup.h"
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
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>

namespace {

// 50 degrees north, 5 March 2015, 20.00 MEZ, 120 hours: the tables filled.
void PrepareLongRun() { TestRun::Start(TestRun::Values(50.0L, 5, 3, 2015, 20.00L, 120)); }

// The canvas as the program's graphics initialisation leaves it.
QImage& Canvas() {
  static QImage canvas(1920, 1080, QImage::Format_RGB32);
  TestCanvas::Attach(canvas, KernGraf::Kernel.PenWidth);
  return canvas;
}

// The budget of a diagram, in plain fills of a 1920 x 1080 canvas (what
// BM_Ref_ClearCanvas measures).
constexpr double BudgetInFills = 3.0;

// Runs draw once per iteration and, just before it, one plain fill of the canvas
// it draws on (which the drawing clears again), each timed on its own: the
// benchmark's time is the drawing's, and the counter "fills" is the drawing's
// time in plain fills, taken from the same iterations on the same memory, so that
// a load on the machine that comes and goes slows both alike and the ratio holds
// better than two benchmarks run one after the other. "budget" is the most it may
// be. A figure, not a check: a busy machine can still move it.
template <typename TDraw>
void TimeAgainstFills(benchmark::State& state, QImage& reference, TDraw draw) {
  uint32_t shade = 0;
  int64_t fillNs = 0, drawNs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    reference.fill(qRgb(255, 255, static_cast<int>(shade++ & 0xff)));
    benchmark::DoNotOptimize(reference.constBits());
    const int64_t filled = clock.nsecsElapsed();
    draw();
    const int64_t drawn = clock.nsecsElapsed() - filled;
    fillNs += filled;
    drawNs += drawn;
    state.SetIterationTime(static_cast<double>(drawn) * 1e-9);
  }
  if (fillNs > 0)
    state.counters["fills"] = static_cast<double>(drawNs) / static_cast<double>(fillNs);
  state.counters["budget"] = BudgetInFills;
}

void BM_ComputeTracks120h(benchmark::State& state) {
  for (auto _ : state) {
    // The run prepared and its tables computed, as the setup and the step do.
    PrepareLongRun();
    TestRun::Compute();
    benchmark::DoNotOptimize(Program::State.CurrentTracks.TrackRa);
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
  TimeAgainstFills(state, canvas, [&canvas] {
    TestRun::DrawResidual();
    benchmark::DoNotOptimize(canvas.constBits());
  });
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_DrawResidualDiagram)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The parallax diagram of the 120-hour run drawn again from its tables and their
// parallax, as "e" redraws it on every tick (the parallax is computed once with
// the tables: BM_ComputeParallax).
void BM_DrawParallaxDiagram(benchmark::State& state) {
  QImage& canvas = Canvas();
  PrepareLongRun();
  TestRun::DrawTrack();
  TimeAgainstFills(state, canvas, [&canvas] {
    TestRun::DrawParallaxDiagram(Program::State.CurrentRun, Program::State.CurrentTracks,
                                 Program::State.CurrentParallax);
    benchmark::DoNotOptimize(canvas.constBits());
  });
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_DrawParallaxDiagram)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The parallax of the 120-hour run's 481 samples, their horizontal parallax and
// its median: once per run, when its tables are computed.
void BM_ComputeParallax(benchmark::State& state) {
  PrepareLongRun();
  TestRun::Compute();
  for (auto _ : state) {
    const ParallaxDiagram::TParallax parallax =
        ParallaxDiagram::ComputeParallax(Program::State.CurrentRun, Program::State.CurrentTracks);
    benchmark::DoNotOptimize(parallax.DistanceKm);
  }
}
BENCHMARK(BM_ComputeParallax)->Unit(benchmark::kMicrosecond);

// The nearest sample to the pointer on the track diagram of a 120-hour run (962
// samples on two tracks), as every pointer move asks it: the pointer on one
// sample of the topocentric track, and in an empty corner where nothing is near.
void BM_HoverLookup(benchmark::State& state) {
  Canvas();
  PrepareLongRun();
  TestRun::DrawTrack();
  Classroom::DiagramShown(Classroom::TShown::Track, &Program::State.CurrentRun,
                          &Program::State.CurrentTracks);
  const int32_t sample = 4 * 60;
  const int32_t x = state.range(0) != 0
                        ? PlotFrame::WorldToScreenX(Program::State.CurrentTracks.TrackRa[1][sample])
                        : 3;
  const int32_t y =
      state.range(0) != 0
          ? PlotFrame::WorldToScreenY(Program::State.CurrentTracks.TrackDec[1][sample])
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
    Classroom::DiagramShown(Classroom::TShown::Track, &Program::State.CurrentRun,
                            &Program::State.CurrentTracks);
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
