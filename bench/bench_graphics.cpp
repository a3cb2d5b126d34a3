// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the graphics framework: an idle timer tick, the time from a key
// stroke to the step routine reading it (with the timer slowed by waiting and at
// its fast tick), the reference cost of one plain fill of a 1920 x 1080 canvas,
// and a redraw with the primitives and counts of the residual diagram (to hold
// against a few plain fills).
#include <benchmark/benchmark.h>

#include "fenstergraf.h"
#include "kerngraf.h"
#include "uhr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QString>
#include <QTimer>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// State of a step routine that waits for a key (set up, not paused, waiting).
bool IdleAborted = false;
bool IdlePaused = false;
bool IdleWaitForKey = true;

// What the step routine does on a tick with nothing to do: flag tests and one
// queue-length test.
void IdleStep() {
  if (!FensterGraf::Window.SetupDone) return;
  if (IdleAborted) return;
  if (KernGraf::KeyPressed() && IdlePaused) IdlePaused = false;
  if (IdlePaused) return;
  if (IdleWaitForKey && !KernGraf::KeyPressed()) return;
}

void BM_IdleTick(benchmark::State& state) {
  KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
  FensterGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
  auto window = std::make_unique<FensterGraf::TGrundfenster>();
  FensterGraf::Window.Grundfenster = window.get();
  window->TickTimer()->stop();
  FensterGraf::Window.SetupDone = true;
  KernGraf::Kernel.StepProc = IdleStep;
  for (auto _ : state) window->OnTimer();
  KernGraf::Kernel.StepProc = KernGraf::DoNothing;
  FensterGraf::Window.Grundfenster = nullptr;
}
BENCHMARK(BM_IdleTick);

bool KeyRead = false;
void KeyReadingStep() {
  if (KernGraf::KeyPressed()) {
    KernGraf::ReadKey();
    KeyRead = true;
  }
}

// Runs the event loop for the given time.
void RunEventLoop(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
}

// Wall time from a key event to the step routine reading the key, with the
// window's own timer running. Argument 1: the program has waited long enough
// for the timer to slow down; 0: the timer is at its fast tick (a key came just
// before). The key arrives 5 ms into the wait, just after a tick has run: for the
// fast timer the worst phase, one whole interval to the next tick.
void BM_KeyToStep(benchmark::State& state) {
  const bool slow = state.range(0) != 0;
  KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
  FensterGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
  auto window = std::make_unique<FensterGraf::TGrundfenster>();
  FensterGraf::Window.Grundfenster = window.get();
  KernGraf::Kernel.StepProc = KeyReadingStep;
  QTimer* timer = window->TickTimer();
  for (auto _ : state) {
    timer->stop();
    if (slow)
      for (int i = 0; i < FensterGraf::IdleTicksBeforeSlowing; ++i) window->OnTimer();
    else
      window->WakeTimer(false);
    timer->start();
    RunEventLoop(5);
    KeyRead = false;
    QElapsedTimer clock;
    clock.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(window.get(), &press);
    while (!KeyRead) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
  }
  KernGraf::Kernel.StepProc = KernGraf::DoNothing;
  FensterGraf::Window.Grundfenster = nullptr;
}
BENCHMARK(BM_KeyToStep)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_Ref_ClearCanvas(benchmark::State& state) {
  QImage canvas(1920, 1080, QImage::Format_RGB32);
  uint32_t shade = 0;
  for (auto _ : state) {
    canvas.fill(qRgb(255, 255, static_cast<int>(shade++ & 0xff)));
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
BENCHMARK(BM_Ref_ClearCanvas);

// One residual-diagram-like redraw on a 1920 x 1080 canvas: a full white Bar,
// 480 connected lines of width 3 along a loop, a 5 x 5 dot of PutPixel every
// fourth sample, two axes with ticks and twenty labels, four header texts.
// Drawn without a window (no repaint requests), like a batch image.
void BM_KernelRedrawResidualLike(benchmark::State& state) {
  KernGraf::StartModule(QStringLiteral("/opt/mp/moonparallax"));
  QImage image(1920, 1080, QImage::Format_RGB32);
  KernGraf::AttachCanvas(&image);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::InitPalette();
  std::vector<QPoint> path;
  for (int j = 0; j <= 480; ++j) {
    const double t = j / 480.0 * 5.0 * 2.0 * M_PI;
    path.emplace_back(960 + static_cast<int>(300 * std::cos(t) + 0.2 * j),
                      540 + static_cast<int>(150 * std::sin(t)));
  }
  const int32_t m = KernGraf::GetMaxX(), n = KernGraf::GetMaxY();
  for (auto _ : state) {
    KernGraf::SetFillStyle(255, KernGraf::White, KernGraf::White);
    KernGraf::Bar(0, 0, m, n);
    Uhr::SetPenWidth(3);
    KernGraf::SetTextJustify(0, 0);
    KernGraf::OutTextXY(8, 30,
                        QStringLiteral("beobachtete Mondbewegung - mittlere Mondbewegung "
                                       "ab 12.05.2024, 20.07 Uhr, in 24 Stunden"),
                        KernGraf::Black);
    KernGraf::OutTextXY(8, 45, QStringLiteral("geogr. Breite: 50°"), KernGraf::Black);
    KernGraf::OutTextXY(0, 75, QStringLiteral(" Parallaxe in Rekt. = 0.95°"), KernGraf::Black);
    KernGraf::OutTextXY(0, 90, QStringLiteral(" Parallaxe in Dekl. = 0.61°"), KernGraf::Black);
    KernGraf::Line(470, 540, 1450, 540, KernGraf::Black);
    KernGraf::Line(960, 1030, 960, 50, KernGraf::Black);
    for (int k = -10; k <= 10; ++k) {
      KernGraf::Line(960 + k * 49, 540, 960 + k * 49, 550, KernGraf::Black);
      if (k % 2 == 0 && k != 0)
        KernGraf::OutTextXY(960 + k * 49, 565, KernGraf::NumToText(k / 10.0L, 1.1L),
                            KernGraf::Black);
    }
    for (int k = -5; k <= 5; ++k) {
      KernGraf::Line(950, 540 - k * 98, 960, 540 - k * 98, KernGraf::Black);
      if (k % 2 == 0 && k != 0)
        KernGraf::OutTextXY(940, 540 - k * 98, KernGraf::NumToText(k / 10.0L, 1.1L),
                            KernGraf::Black);
    }
    for (std::size_t j = 1; j < path.size(); ++j) {
      const int32_t colour = (j / 40) % 2 == 0 ? KernGraf::LightGray : KernGraf::LightRed;
      KernGraf::Line(path[j - 1].x(), path[j - 1].y(), path[j].x(), path[j].y(), colour);
      if (j % 4 == 0)
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx)
            KernGraf::PutPixel(path[j].x() + dx, path[j].y() + dy, colour);
    }
    benchmark::DoNotOptimize(KernGraf::Kernel.GraphCanvas->constBits());
  }
  Uhr::SetPenWidth(1);
  KernGraf::AttachCanvas(nullptr);
}
BENCHMARK(BM_KernelRedrawResidualLike)->Unit(benchmark::kMicrosecond);

}  // namespace
