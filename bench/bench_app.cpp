// Benchmarks of the application: a whole 120-hour track computation (962 Moon
// and 481 Sun positions), the track diagram with its computation, and the
// residual diagram that "e" redraws on every tick, both on a 1920 x 1080 canvas.
#include <benchmark/benchmark.h>

#include "diagrams.h"
#include "kerngraf.h"
#include "parameter.h"
#include "program.h"
#include "tracks.h"
#include "uhr.h"

#include <QImage>
#include <QString>

namespace {

// 50 degrees north, 5 March 2015, 20.00 MEZ, 120 hours: the tables filled.
void PrepareLongRun() {
  Parameter::TRunValues values;
  values.Latitude = 50.0L;
  values.Date = {5, 3, 2015};
  values.ClockTime = 20.00L;
  values.Hours = 120;
  Parameter::StartRun(values);
}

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
    // Every run starts from PrepareRun (the extremes only narrow).
    PrepareLongRun();
    Tracks::ComputeTracks();
    benchmark::DoNotOptimize(Tracks::TrackRa);
  }
}
BENCHMARK(BM_ComputeTracks120h)->Unit(benchmark::kMicrosecond);

void BM_DrawTrackDiagram(benchmark::State& state) {
  QImage& canvas = Canvas();
  for (auto _ : state) {
    PrepareLongRun();
    Diagrams::DrawTrackDiagram();
    benchmark::DoNotOptimize(canvas.constBits());
  }
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_DrawTrackDiagram)->Unit(benchmark::kMicrosecond);

void BM_DrawResidualDiagram(benchmark::State& state) {
  QImage& canvas = Canvas();
  PrepareLongRun();
  Diagrams::DrawTrackDiagram();  // the tables, fill style and pen width it leaves
  for (auto _ : state) {
    Diagrams::DrawResidualDiagram();
    benchmark::DoNotOptimize(canvas.constBits());
  }
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_DrawResidualDiagram)->Unit(benchmark::kMicrosecond);

}  // namespace
