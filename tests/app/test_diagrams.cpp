// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the two diagrams, read back from a 1920 x 1080 canvas: range rounding,
// texts and legends in their colours at their places, full-hour dots, day and
// night colours, horizon breaks, the state the diagrams change, and the refusal
// of spans the tables cannot hold.
#include "astrrout.h"
#include "canvas_setup.h"
#include "diagramparts.h"
#include "diagrams.h"
#include "kerngraf.h"
#include "page.h"
#include "parallaxdiagram.h"
#include "parameter.h"
#include "plotframe.h"
#include "program.h"
#include "run_setup.h"
#include "textgraf.h"
#include "tracks.h"
#include "uhr.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using TRun = TestRun::TRunCase;

const TRun Example = {"50N 5.3.2015 20.00 24 h", 50.0L, 5, 3, 2015, 20.00L, 24};

// Runs that together hold day and night with the Moon above and below the
// horizon: full moon in the north and south, first quarter (Moon up in the
// afternoon), and a long run.
const TRun ColourRuns[] = {
    Example,
    {"35S 5.3.2015 20.00 24 h", -35.0L, 5, 3, 2015, 20.00L, 24},
    {"50N 27.3.2015 12.00 24 h", 50.0L, 27, 3, 2015, 12.00L, 24},
    {"10N 1.7.2022 6.00 30 h", 10.0L, 1, 7, 2022, 6.00L, 30},
};

// Program state of a run as the first setup and the setup routine leave it.
void StartRun(const TRun& run) { TestRun::Start(TestRun::Values(run)); }

// What a pixel of a text box must show: a palette index, from whether the text
// drawn alone has ink there; -1 skips the pixel (other drawing may cross the box).
using TExpected = std::function<int32_t(int32_t, int32_t, bool)>;

// Compares the text box of a text placed at (x, y) (left, bottom) in picture with
// the text drawn alone in black on white, pixel by pixel as expected says; canvas
// is attached again afterwards. Fails for a box that leaves the picture or a text
// without ink.
::testing::AssertionResult TextBoxAsAlone(QImage& canvas, const QImage& picture, int32_t x,
                                          int32_t y, const QString& text,
                                          const TExpected& expected) {
  QImage alone(picture.size(), QImage::Format_RGB32);
  alone.fill(Qt::white);
  KernGraf::AttachCanvas(&alone);
  const uint8_t h = KernGraf::Kernel.HorizJustify, v = KernGraf::Kernel.VertJustify;
  const int32_t oldBk = KernGraf::Kernel.BkColor;
  KernGraf::SetTextJustify(0, 0);
  KernGraf::SetBkColor(KernGraf::White);
  KernGraf::OutTextXY(x, y, text, KernGraf::Black);
  KernGraf::SetBkColor(oldBk);
  KernGraf::SetTextJustify(h, v);
  const int32_t width = KernGraf::TextWidth(text);
  KernGraf::AttachCanvas(&canvas);
  int64_t ink = 0;
  for (int32_t py = y - KernGraf::Kernel.CharHeight; py < y; ++py) {
    for (int32_t px = x; px < x + width; ++px) {
      if (!picture.valid(px, py))
        return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" off the canvas";
      const bool hasInk = alone.pixel(px, py) == KernGraf::Kernel.Palette[KernGraf::Black];
      ink += hasInk;
      const int32_t want = expected(px, py, hasInk);
      if (want < 0) continue;
      if (picture.pixel(px, py) != KernGraf::Kernel.Palette[want])
        return ::testing::AssertionFailure()
               << "\"" << text.toStdString() << "\" at (" << x << ", " << y << "): pixel (" << px
               << ", " << py << ") is " << std::hex << picture.pixel(px, py) << ", wanted "
               << KernGraf::Kernel.Palette[want];
    }
  }
  if (ink == 0) return ::testing::AssertionFailure() << "no ink for " << text.toStdString();
  return ::testing::AssertionSuccess();
}

class DiagramTest : public ::testing::Test {
 protected:
  QImage Canvas{1920, 1080, QImage::Format_RGB32};

  void SetUp() override { TestCanvas::Attach(Canvas, 1); }
  void TearDown() override { KernGraf::AttachCanvas(nullptr); }

  // Program state of a run as the first setup and the setup routine leave it,
  // with the parameter texts set by hand to the prompts' default forms.
  static void Prepare(const TRun& run) {
    StartRun(run);
    Program::State.Input.LatitudeText = QStringLiteral("50");
    Program::State.Input.DayText = QStringLiteral(" 5");
    Program::State.Input.MonthText = QStringLiteral(" 3");
    Program::State.Input.YearText = QStringLiteral("2015");
    Program::State.Input.TimeText = QStringLiteral(" 20.00");
    Program::State.Input.HoursText = QStringLiteral("24");
  }

  bool Is(int32_t x, int32_t y, int32_t colour) const {
    return Canvas.valid(x, y) && Canvas.pixel(x, y) == KernGraf::Kernel.Palette[colour];
  }

  // True when every pixel of the (2r + 1)-square around (x, y) has the colour.
  bool Square(int32_t x, int32_t y, int32_t r, int32_t colour) const {
    for (int32_t dy = -r; dy <= r; ++dy)
      for (int32_t dx = -r; dx <= r; ++dx)
        if (!Is(x + dx, y + dy, colour)) return false;
    return true;
  }

  // The text box of a text placed at (x, y) (left, bottom) on the canvas against
  // the text drawn alone (TextBoxAsAlone).
  ::testing::AssertionResult TextAt(int32_t x, int32_t y, const QString& text,
                                    const TExpected& expected) {
    return TextBoxAsAlone(Canvas, Canvas, x, y, text, expected);
  }

  // Ink in one colour on white.
  static TExpected All(int32_t colour) {
    return [colour](int32_t, int32_t, bool ink) { return ink ? colour : KernGraf::White; };
  }
  // Ink in one colour; the rest of the box not compared.
  static TExpected InkOnly(int32_t colour) {
    return [colour](int32_t, int32_t, bool ink) { return ink ? colour : -1; };
  }
};

// Distance from point p to the segment a..b, pixels.
double SegmentDistance(QPoint p, QPoint a, QPoint b) {
  const double vx = b.x() - a.x(), vy = b.y() - a.y();
  const double wx = p.x() - a.x(), wy = p.y() - a.y();
  const double l2 = vx * vx + vy * vy;
  const double t = l2 > 0 ? std::clamp((wx * vx + wy * vy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(wx - t * vx, wy - t * vy);
}

// Checks the curve of one pass as drawn: every segment to a sample with the
// Moon above the horizon is drawn in the sample's colour, every other one is left
// out, a sample below the horizon is a 3 x 3 dot, every fourth sample (from
// firstDot on) a 5 x 5 dot. Places where other drawing (the other curve, the
// axes, later parts of this curve) may cross are skipped; counts tells how many
// of each kind were checked.
struct TCounts {
  int DayLine = 0, NightLine = 0, Gap = 0, BigDayDot = 0, BigNightDot = 0, SmallDot = 0,
      NoBigDot = 0;
};

void CheckCurve(const QImage& canvas, const std::vector<QPoint>& pts,
                const std::vector<QPoint>& others, const std::vector<QRect>& avoid,
                int32_t firstDot, int32_t dayColour, int32_t nightColour, bool moonBreaks,
                TCounts& counts) {
  const auto colourOf = [&](size_t j) {
    return Program::State.CurrentTracks.SunAltitude[j] >= 0.0 ? dayColour : nightColour;
  };
  const auto up = [&](size_t j) {
    return !moonBreaks || Program::State.CurrentTracks.MoonAltitude[j] > 0.0;
  };
  const auto is = [&](QPoint p, int32_t colour) {
    return canvas.valid(p) && canvas.pixel(p) == KernGraf::Kernel.Palette[colour];
  };
  // Nothing else is drawn within margin pixels of p: no sample or segment of the
  // other curve, no axis, no sample of this curve but the one given (ownSample),
  // no segment of it but those with the given end samples (segFrom..segTo).
  const auto clear = [&](QPoint p, double margin, size_t segFrom, size_t segTo, size_t ownSample) {
    const int m = static_cast<int>(margin);
    for (const QRect& r : avoid)
      if (r.adjusted(-m, -m, m, m).contains(p)) return false;
    for (size_t k = 0; k < others.size(); ++k)
      if (SegmentDistance(p, others[k == 0 ? 0 : k - 1], others[k]) < margin) return false;
    for (size_t k = 0; k < pts.size(); ++k) {
      if (k != ownSample && std::hypot(p.x() - pts[k].x(), p.y() - pts[k].y()) < margin)
        return false;
      if (k >= 1 && (k < segFrom || k > segTo) && SegmentDistance(p, pts[k - 1], pts[k]) < margin)
        return false;
    }
    return true;
  };
  for (size_t j = 1; j < pts.size(); ++j) {
    const QPoint a = pts[j - 1], b = pts[j];
    if (std::hypot(b.x() - a.x(), b.y() - a.y()) < 12.0) continue;
    const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    if (!clear(mid, 5.0, j, j, pts.size())) continue;
    if (up(j)) {
      EXPECT_TRUE(is(mid, colourOf(j))) << "segment to sample " << j;
      ++(Program::State.CurrentTracks.SunAltitude[j] >= 0.0 ? counts.DayLine : counts.NightLine);
    } else {
      EXPECT_TRUE(is(mid, KernGraf::White)) << "gap before sample " << j;
      ++counts.Gap;
    }
  }
  for (size_t j = 0; j < pts.size(); ++j) {
    const QPoint p = pts[j];
    // The segment to the next sample is drawn after this sample's dot; only a
    // different colour of it would show.
    const bool nextSame = j + 1 >= pts.size() || !up(j + 1) || colourOf(j + 1) == colourOf(j);
    if (!nextSame || !clear(p, 8.0, j, j + 1, j)) continue;
    bool square = true;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) square = square && is(p + QPoint(dx, dy), colourOf(j));
    if (j % 4 == 0 && static_cast<int32_t>(j) >= firstDot) {
      EXPECT_TRUE(square) << "5 x 5 dot at sample " << j;
      ++(Program::State.CurrentTracks.SunAltitude[j] >= 0.0 ? counts.BigDayDot
                                                            : counts.BigNightDot);
    } else if (!up(j)) {
      bool small = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) small = small && is(p + QPoint(dx, dy), colourOf(j));
      EXPECT_TRUE(small) << "3 x 3 dot at sample " << j;
      ++counts.SmallDot;
      // No line reaches this sample when the next one is below the horizon too.
      if (j + 1 >= pts.size() || !up(j + 1)) {
        EXPECT_FALSE(square) << "no 5 x 5 dot at sample " << j;
        ++counts.NoBigDot;
      }
    }
  }
}

TEST(RoundExtremes, CutsToTenthsOfAnHourAndWholeDegrees) {
  // Hand values: Trunc(3.46 x 10) x 0.1 = 3.4; Trunc(5.12 x 10) x 0.1 + 0.1 = 5.2;
  // declinations move outwards to whole degrees, a lower 0 to -1, an upper 18.0 to
  // 19, an upper -0.5 to 0; a topocentric right ascension just below 0 h gives 0.
  struct TCase {
    const char* Name;
    long double In[4];  // RaMin, RaMax, DecMin, DecMax
    long double Out[4];
  };
  const TCase cases[] = {
      {"positive declinations", {3.46L, 5.12L, 12.3L, 17.2L}, {3.4L, 5.2L, 12.0L, 18.0L}},
      {"negative lower end", {3.46L, 5.12L, -3.2L, 18.0L}, {3.4L, 5.2L, -4.0L, 19.0L}},
      {"zero lower end, negative upper end", {0.0L, 0.05L, 0.0L, -0.5L}, {0.0L, 0.1L, -1.0L, 0.0L}},
      {"right ascension just below 0 h",
       {-0.002L, 23.97L, -28.6L, -20.01L},
       {0.0L, 24.0L, -29.0L, -20.0L}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const Diagrams::TAxisEnds ends = Diagrams::RoundExtremes(c.In[0], c.In[1], c.In[2], c.In[3]);
    const long double v[4] = {ends.RaMin, ends.RaMax, ends.DecMin, ends.DecMax};
    // 1e-15: a tenth times an integer is not exact in binary.
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(static_cast<double>(v[i]), static_cast<double>(c.Out[i]), 1e-15) << i;
  }
}

TEST_F(DiagramTest, DotsAreFilledSquaresOfSinglePixels) {
  struct TCase {
    const char* Name;
    void (*Dot)(int32_t, int32_t, int32_t);
    int32_t Radius;
  };
  const TCase cases[] = {{"SmallDot", Diagrams::SmallDot, 1}, {"BigDot", Diagrams::BigDot, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    KernGraf::ClearDevice();
    Uhr::SetPenWidth(3);  // dots are pixels, unaffected by the pen
    c.Dot(100, 200, KernGraf::Red);
    c.Dot(0, 0, KernGraf::Blue);  // partly outside the canvas
    int32_t coloured = 0;
    for (int32_t y = 0; y < 300; ++y)
      for (int32_t x = 0; x < 300; ++x)
        coloured += Canvas.pixel(x, y) != KernGraf::Kernel.Palette[KernGraf::White];
    const int32_t side = 2 * c.Radius + 1;
    EXPECT_TRUE(Square(100, 200, c.Radius, KernGraf::Red));
    EXPECT_TRUE(Is(0, 0, KernGraf::Blue) && Is(c.Radius, c.Radius, KernGraf::Blue));
    // The whole square around (100, 200) and its quarter inside the canvas at (0, 0).
    EXPECT_EQ(coloured, side * side + (c.Radius + 1) * (c.Radius + 1));
  }
}

TEST_F(DiagramTest, TrackDiagramHeaderAndLegend) {
  using namespace KernGraf;
  Prepare(Example);
  TestRun::Compute();  // extremes as the diagram's own computation leaves them
  const long double raMin = Program::State.CurrentTracks.RaMin,
                    raMax = Program::State.CurrentTracks.RaMax;
  const long double decMin = Program::State.CurrentTracks.DecMin,
                    decMax = Program::State.CurrentTracks.DecMax;
  TestRun::DrawTrack();
  const int32_t N = GetMaxY();
  const QString deg = QString::fromUtf8("°");

  EXPECT_TRUE(TextAt(KernGraf::Kernel.CharWidth, 2 * KernGraf::Kernel.CharHeight,
                     QString::fromUtf8("Mondbewegung ab  5. 3.2015,  20.00 Uhr, in 24 Stunden, "
                                       "geogr. Breite: 50°"),
                     All(Black)));
  // Spans from the extremes before rounding, in an independent formatting.
  EXPECT_TRUE(TextAt(0, 4 * KernGraf::Kernel.CharHeight,
                     QStringLiteral(" delta_alpha=") +
                         QString::asprintf("%5.1f", static_cast<double>((raMax - raMin) * 15.0L)) +
                         deg,
                     InkOnly(Black)));
  EXPECT_TRUE(TextAt(0, 5 * KernGraf::Kernel.CharHeight,
                     QStringLiteral(" delta_delta=") +
                         QString::asprintf("%5.1f", static_cast<double>(decMax - decMin)) + deg,
                     InkOnly(Black)));
  // The hourly motions from the tables' numbers, in an independent formatting.
  EXPECT_TRUE(TextAt(
      0, 7 * KernGraf::Kernel.CharHeight,
      QStringLiteral(" min. Winkelgeschw:") +
          QString::asprintf("%5.2f", static_cast<double>(Program::State.CurrentTracks.MinSpeed)) +
          deg + QStringLiteral("/h"),
      InkOnly(Black)));
  EXPECT_TRUE(TextAt(
      0, 8 * KernGraf::Kernel.CharHeight,
      QStringLiteral(" max. Winkelgeschw:") +
          QString::asprintf("%5.2f", static_cast<double>(Program::State.CurrentTracks.MaxSpeed)) +
          deg + QStringLiteral("/h"),
      InkOnly(Black)));

  // Legend: marks in the curve colours (blue, then red), texts in black, the
  // sun line's pieces joined character by character.
  const int32_t markRow = N - 2 * KernGraf::Kernel.CharHeight - KernGraf::Kernel.CharHeight / 2;
  EXPECT_TRUE(Square(50, markRow, 2, Blue));
  EXPECT_TRUE(Square(70, markRow, 2, Red));
  for (int32_t x = 52; x <= 98; ++x) {
    EXPECT_TRUE(Is(x, N - 4 * KernGraf::Kernel.CharHeight - KernGraf::Kernel.CharHeight / 2, Blue))
        << x;
    EXPECT_TRUE(Is(x, N - 3 * KernGraf::Kernel.CharHeight - KernGraf::Kernel.CharHeight / 2, Red))
        << x;
  }
  EXPECT_TRUE(TextAt(120, N - 4 * KernGraf::Kernel.CharHeight, QStringLiteral(" geozentrisch"),
                     All(Black)));
  // Thirteen red 3 x 3 dots inside the run of blanks, drawn over the text's
  // white box; outside them the box is the text itself.
  const int32_t dotRow = N - 3 * KernGraf::Kernel.CharHeight - KernGraf::Kernel.CharHeight / 2;
  const auto topoLine = [&](int32_t x, int32_t y, bool ink) {
    for (int32_t k = 0; k <= 12; ++k)
      if (std::abs(x - (120 + (16 + k) * KernGraf::Kernel.CharWidth)) <= 1 &&
          std::abs(y - dotRow) <= 1)
        return Red;
    return ink ? Black : White;
  };
  EXPECT_TRUE(TextAt(120, N - 3 * KernGraf::Kernel.CharHeight,
                     QStringLiteral("topozentrisch (               Mond unter Horizont)"),
                     topoLine));
  const auto sunLine = [&](int32_t x, int32_t, bool ink) {
    const int32_t column = (x - 90) / KernGraf::Kernel.CharWidth;
    if (!ink) return White;
    if (column >= 23 && column < 28) return LightGray;  // "über "
    if (column >= 33 && column < 39) return Red;        // "unter "
    return Black;
  };
  EXPECT_TRUE(TextAt(90, N - 2 * KernGraf::Kernel.CharHeight,
                     QString::fromUtf8("(volle Stunden), Sonne über bzw. unter dem Horizont "),
                     sunLine));
}

TEST_F(DiagramTest, TrackDiagramRangeHoldsBothTracksWithRightAscensionToTheLeft) {
  const TRun runs[] = {Example,
                       {"120 h", -20.0L, 1, 1, 2024, 0.00L, 120},
                       {"crossing 0 h", 50.0L, 25, 9, 2015, 20.00L, 72}};
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.Name);
    Prepare(run);
    TestRun::DrawTrack();
    const int32_t M = KernGraf::GetMaxX(), N = KernGraf::GetMaxY();
    // The rounded range lies on the viewport's edges: the largest right ascension
    // on the left, the smallest on the right; the plot begins at row 100 or, where
    // a header line would meet a track, below the header.
    const Tracks::TTracks& t = Program::State.CurrentTracks;
    const Diagrams::TDrawnTrack drawn = Diagrams::DrawnRightAscension(Program::State.CurrentRun, t);
    const Diagrams::TAxisEnds ends = Diagrams::TrackAxisEnds(drawn, t);
    EXPECT_EQ(drawn.Continued, std::string(run.Name) == "crossing 0 h");
    EXPECT_EQ(PlotFrame::WorldToScreenX(ends.RaMax), 50);
    EXPECT_EQ(PlotFrame::WorldToScreenX(ends.RaMin), M - 120);
    const int32_t top = PlotFrame::WorldToScreenY(ends.DecMax);
    EXPECT_TRUE(top == 100 || (top > 100 && top < 200)) << top;
    EXPECT_EQ(PlotFrame::WorldToScreenY(ends.DecMin), N - 170);
    int32_t left = M, right = 0;
    for (int p = 0; p < 2; ++p) {
      for (int32_t j = 0; j <= 4 * run.Hours; ++j) {
        const int32_t x = PlotFrame::WorldToScreenX(drawn.Ra[p][j]);
        // The table's value (0..24 h, as the readout maps it) lands there too.
        EXPECT_EQ(PlotFrame::WorldToScreenX(Program::State.CurrentTracks.TrackRa[p][j]), x);
        const int32_t y = PlotFrame::WorldToScreenY(Program::State.CurrentTracks.TrackDec[p][j]);
        EXPECT_TRUE(x >= 50 && x <= M - 120 && y >= top && y <= N - 170) << p << " " << j;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    // The tracks fill the range but for less than a tenth of an hour at each end.
    const long double pixelsPerTenth = (M - 170) * 0.1L / (ends.RaMax - ends.RaMin);
    EXPECT_LT(left - 50, pixelsPerTenth + 1);
    EXPECT_LT(M - 120 - right, pixelsPerTenth + 1);
    // Axis lines along the bottom and the right edge of the range (a curve may
    // cover a few of their pixels).
    int32_t bottomAxis = 0, rightAxis = 0;
    for (int32_t x = 50; x < M - 120; ++x) bottomAxis += Is(x, N - 170, KernGraf::Black);
    for (int32_t y = 100; y < N - 170; ++y) rightAxis += Is(M - 120, y, KernGraf::Black);
    EXPECT_GT(bottomAxis, (M - 170) * 9 / 10);
    EXPECT_GT(rightAxis, (N - 270) * 9 / 10);
  }
}

TEST_F(DiagramTest, TrackDiagramCurvesDotsAndColours) {
  TCounts geo, topo;
  for (const TRun& run : ColourRuns) {
    SCOPED_TRACE(run.Name);
    Prepare(run);
    TestRun::DrawTrack();
    const int32_t M = KernGraf::GetMaxX(), N = KernGraf::GetMaxY();
    std::vector<QPoint> pts[2];
    for (int p = 0; p < 2; ++p)
      for (int32_t j = 0; j <= 4 * run.Hours; ++j)
        pts[p].emplace_back(PlotFrame::WorldToScreenX(Program::State.CurrentTracks.TrackRa[p][j]),
                            PlotFrame::WorldToScreenY(Program::State.CurrentTracks.TrackDec[p][j]));
    // The axes with their ticks, labels and titles.
    const std::vector<QRect> axes = {QRect(QPoint(40, N - 175), QPoint(M - 110, N - 100)),
                                     QRect(QPoint(M - 300, 95), QPoint(M - 115, N - 165))};
    // Each curve is checked away from the other: where they cross, the second
    // hides the first, and where the second has a gap the first shows.
    CheckCurve(Canvas, pts[0], pts[1], axes, 0, KernGraf::Blue, KernGraf::Blue, false, geo);
    CheckCurve(Canvas, pts[1], pts[0], axes, 0, KernGraf::LightGray, KernGraf::Red, true, topo);
  }
  // The geocentric curve is one blue line, whatever the Sun does.
  EXPECT_GT(geo.NightLine + geo.DayLine, 0);
  EXPECT_GT(geo.BigNightDot + geo.BigDayDot, 0);
  EXPECT_GT(topo.DayLine, 0);
  EXPECT_GT(topo.NightLine, 0);
  EXPECT_GT(topo.Gap, 0);
  EXPECT_GT(topo.BigDayDot, 0);
  EXPECT_GT(topo.BigNightDot, 0);
  EXPECT_GT(topo.SmallDot, 0);
  EXPECT_GT(topo.NoBigDot, 0);
}

TEST_F(DiagramTest, ResidualDiagramCurveDotsAndColours) {
  TCounts counts;
  for (const TRun& run : ColourRuns) {
    SCOPED_TRACE(run.Name);
    Prepare(run);
    TestRun::DrawTrack();
    TestRun::DrawResidual();
    Diagrams::TResiduals r;
    Diagrams::ComputeResiduals(Program::State.CurrentRun, Program::State.CurrentTracks, r);
    const long double centreA = (r.RaLargest + r.RaSmallest) * 0.5L;
    const long double centreD = (r.DecLargest + r.DecSmallest) * 0.5L;
    std::vector<QPoint> pts;
    for (int32_t j = 0; j <= r.Last; ++j)
      pts.emplace_back(PlotFrame::WorldToScreenX(r.Ra[j] - centreA),
                       PlotFrame::WorldToScreenY(r.Dec[j] - centreD));
    const int32_t M = KernGraf::GetMaxX(), N = KernGraf::GetMaxY();
    const int32_t cx = PlotFrame::WorldToScreenX(0.0L), cy = PlotFrame::WorldToScreenY(0.0L);
    // Axes through the centre of the square, ticks and labels beside them.
    std::vector<QRect> axes = {QRect(QPoint(0, cy - 6), QPoint(M, cy + 70)),
                               QRect(QPoint(cx - 160, 0), QPoint(cx + 6, N))};
    // The start's square and the arrows (every six hours from the third) are
    // marks of their own.
    axes.emplace_back(pts[0] - QPoint(8, 8), pts[0] + QPoint(8, 8));
    for (size_t j = Diagrams::FirstArrow; j < pts.size(); j += Diagrams::ArrowEvery)
      axes.emplace_back(pts[j] - QPoint(13, 13), pts[j] + QPoint(13, 13));
    // The first sample is where the last one ends (both residuals are 0), so
    // its own dot cannot be told apart; dots are checked from sample 4 on.
    CheckCurve(Canvas, pts, {}, axes, 4, KernGraf::LightGray, KernGraf::LightRed, true, counts);
    // The start marked: the square's black corners seven pixels from sample 0.
    for (const int dx : {-7, 7})
      for (const int dy : {-7, 7})
        EXPECT_EQ(Canvas.pixel(pts[0] + QPoint(dx, dy)), KernGraf::Kernel.Palette[KernGraf::Black])
            << dx << dy;
    // The loop is centred on the crossing of the axes: its extreme screen columns
    // and rows lie symmetrically about the centre (1 pixel of rounding).
    int32_t left = M, right = 0, top = N, bottom = 0;
    for (const QPoint& p : pts) {
      left = std::min(left, p.x()), right = std::max(right, p.x());
      top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    }
    EXPECT_LE(std::abs((left + right) - 2 * cx), 1);
    EXPECT_LE(std::abs((top + bottom) - 2 * cy), 1);
  }
  EXPECT_GT(counts.DayLine, 0);
  EXPECT_GT(counts.NightLine, 0);
  EXPECT_GT(counts.Gap, 0);
  EXPECT_GT(counts.BigDayDot, 0);
  EXPECT_GT(counts.BigNightDot, 0);
  EXPECT_GT(counts.SmallDot, 0);
  EXPECT_GT(counts.NoBigDot, 0);
}

TEST_F(DiagramTest, ResidualsFromTheMeanMotionThroughBothEnds) {
  // The residuals recomputed in plain double arithmetic on the continuous
  // right ascension (a jump across 0 h taken out by whole turns): 1e-9 degree
  // covers double against extended intermediates. The daily loop at 50 degrees
  // is about twice the horizontal parallax (0.95 degree) times cos 50 degrees
  // wide in right ascension, 1.2 degrees; over several days the Moon's uneven
  // motion adds a few tenths: 1.0..2.0 degrees.
  const TRun runs[] = {Example, {"crossing 0 h", 50.0L, 25, 9, 2015, 20.00L, 72}};
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.Name);
    Prepare(run);
    TestRun::Compute();
    Diagrams::TResiduals r;
    Diagrams::ComputeResiduals(Program::State.CurrentRun, Program::State.CurrentTracks, r);
    const int32_t K = 4 * run.Hours;
    ASSERT_EQ(r.Last, K);
    std::vector<double> ra(K + 1);
    double turns = 0.0;
    for (int32_t j = 0; j <= K; ++j) {
      if (j > 0 && Program::State.CurrentTracks.TrackRa[1][j] -
                           Program::State.CurrentTracks.TrackRa[1][j - 1] <
                       -12.0)
        turns += 24.0;
      if (j > 0 && Program::State.CurrentTracks.TrackRa[1][j] -
                           Program::State.CurrentTracks.TrackRa[1][j - 1] >
                       12.0)
        turns -= 24.0;
      ra[j] = Program::State.CurrentTracks.TrackRa[1][j] + turns;
    }
    const double t0 = Program::State.CurrentTracks.SampleJD[0],
                 dt = Program::State.CurrentTracks.SampleJD[K] - t0;
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (int32_t j = 0; j <= K; ++j) {
      const double f = (Program::State.CurrentTracks.SampleJD[j] - t0) / dt;
      const double a = (ra[j] - (ra[0] + f * (ra[K] - ra[0]))) * 15.0;
      const double d = Program::State.CurrentTracks.TrackDec[1][j] -
                       (Program::State.CurrentTracks.TrackDec[1][0] +
                        f * (Program::State.CurrentTracks.TrackDec[1][K] -
                             Program::State.CurrentTracks.TrackDec[1][0]));
      EXPECT_NEAR(r.Ra[j], a, 1e-9) << j;
      EXPECT_NEAR(r.Dec[j], d, 1e-9) << j;
      lo[0] = std::min(lo[0], a), hi[0] = std::max(hi[0], a);
      lo[1] = std::min(lo[1], d), hi[1] = std::max(hi[1], d);
    }
    EXPECT_NEAR(r.Ra[0], 0.0, 1e-12);
    EXPECT_NEAR(r.Ra[K], 0.0, 1e-12);
    EXPECT_NEAR(r.Dec[K], 0.0, 1e-12);
    long double extentRa = 0, extentDec = 0;
    Diagrams::LoopExtents(Program::State.CurrentRun, Program::State.CurrentTracks, extentRa,
                          extentDec);
    EXPECT_NEAR(static_cast<double>(extentRa), hi[0] - lo[0], 1e-9);
    EXPECT_NEAR(static_cast<double>(extentDec), hi[1] - lo[1], 1e-9);
    EXPECT_GT(extentRa, 1.0L);
    EXPECT_LT(extentRa, 2.0L);
  }
}

TEST_F(DiagramTest, ResidualDiagramTexts) {
  using namespace KernGraf;
  Prepare(Example);
  TestRun::DrawTrack();
  TestRun::DrawResidual();
  long double extentRa = 0, extentDec = 0;
  Diagrams::LoopExtents(Program::State.CurrentRun, Program::State.CurrentTracks, extentRa,
                        extentDec);
  const int32_t N = GetMaxY();
  const QString deg = QString::fromUtf8("°");
  EXPECT_TRUE(TextAt(KernGraf::Kernel.CharWidth, 2 * KernGraf::Kernel.CharHeight,
                     QStringLiteral("beobachtete Mondbewegung - mittlere Mondbewegung ab  5. "
                                    "3.2015,  20.00 Uhr, in 24 Stunden"),
                     All(Black)));
  EXPECT_TRUE(TextAt(KernGraf::Kernel.CharWidth, 3 * KernGraf::Kernel.CharHeight,
                     QString::fromUtf8("geogr. Breite: 50°"), All(Black)));
  EXPECT_TRUE(TextAt(0, 5 * KernGraf::Kernel.CharHeight,
                     QStringLiteral(" Parallaxe in Rekt. =") +
                         QString::asprintf("%5.2f", static_cast<double>(extentRa)) + deg,
                     All(Black)));
  EXPECT_TRUE(TextAt(0, 6 * KernGraf::Kernel.CharHeight,
                     QStringLiteral(" Parallaxe in Dekl. =") +
                         QString::asprintf("%5.2f", static_cast<double>(extentDec)) + deg,
                     All(Black)));
  // Legend rows counted in character widths.
  const auto sunLine = [&](int32_t x, int32_t, bool ink) {
    const int32_t column = x / KernGraf::Kernel.CharWidth;
    if (!ink) return White;
    if (column >= 7 && column < 12) return LightGray;  // "über "
    if (column >= 17 && column < 23) return LightRed;  // "unter "
    return Black;
  };
  EXPECT_TRUE(TextAt(0, N - 2 * KernGraf::Kernel.CharWidth,
                     QString::fromUtf8(" Sonne über bzw. unter dem Horizont "), sunLine));
  EXPECT_TRUE(TextAt(0, N - 4 * KernGraf::Kernel.CharWidth,
                     QString::fromUtf8(" durchgezogen: Mond über, sonst unter dem Horizont"),
                     All(Black)));
}

TEST_F(DiagramTest, DiagramStateAndRepeatability) {
  Prepare(Example);
  Uhr::SetPenWidth(1);
  TestRun::DrawTrack();
  EXPECT_EQ(KernGraf::Kernel.PenWidth, 3);
  // The track diagram drawn again from the same records (PageUp) gives the same
  // picture: its axis ends are its own, the tables stay as computed.
  const QImage track = Canvas.copy();
  const Tracks::TTracks tables = Program::State.CurrentTracks;
  Diagrams::BigDot(700, 500, KernGraf::Green);
  TestRun::RedrawTrack();
  EXPECT_TRUE(Canvas == track);
  EXPECT_EQ(Program::State.CurrentTracks.RaMin, tables.RaMin);
  EXPECT_EQ(Program::State.CurrentTracks.DecMax, tables.DecMax);
  // The residual diagram draws the same picture every time ("e" redraws it on
  // every tick), whatever was on the screen before.
  TestRun::DrawResidual();
  const QImage first = Canvas.copy();
  KernGraf::SetFillStyle(255, KernGraf::White, KernGraf::White);
  Diagrams::BigDot(700, 500, KernGraf::Green);
  TestRun::DrawResidual();
  EXPECT_TRUE(Canvas == first);
  EXPECT_EQ(KernGraf::Kernel.PenWidth, 3);
}

// Each diagram is a page made without drawing: the canvas, the drawing state and
// the plot frame's mapping are untouched while it is made; rendered, it puts its
// mapping in force (the readout's places), and the same page renders the same
// picture on a canvas showing anything else; the page is the same whatever text
// justification and background were in force when it was made.
TEST_F(DiagramTest, DiagramsArePagesMadeWithoutDrawing) {
  Prepare(Example);
  TestRun::Compute();
  const Run::TRun& run = Program::State.CurrentRun;
  const Tracks::TTracks& tracks = Program::State.CurrentTracks;
  const Diagrams::TResiduals residuals = Diagrams::Residuals(run, tracks);
  const ParallaxDiagram::TParallax parallax = ParallaxDiagram::ComputeParallax(run, tracks);
  const std::function<Page::TPage()> makers[] = {
      [&] { return Diagrams::TrackPage(run, tracks); },
      [&] { return Diagrams::ResidualPage(run, tracks, residuals); },
      [&] { return ParallaxDiagram::ParallaxPage(run, tracks, parallax); }};
  for (const auto& make : makers) {
    Diagrams::BigDot(700, 500, KernGraf::Green);
    PlotFrame::SetViewport(1, 2, 3, 4);
    PlotFrame::SetWorldWindow(0.0L, 1.0L, 0.0L, 1.0L);
    const QImage before = Canvas.copy();
    const KernGraf::TDrawState state = KernGraf::DrawState();
    const Page::TPage page = make();
    EXPECT_TRUE(Canvas == before);
    EXPECT_EQ(KernGraf::DrawState(), state);
    EXPECT_EQ(PlotFrame::WorldToScreenX(1.0L), 2);
    EXPECT_EQ(page.Width, 1920);
    EXPECT_EQ(page.Height, 1080);
    ASSERT_FALSE(page.Drawing.Calls.empty());

    Page::Render(page);
    const QImage drawn = Canvas.copy();
    EXPECT_FALSE(drawn == before);
    EXPECT_EQ(PlotFrame::Mapping.ViewRight, page.Mapping.ViewRight);
    EXPECT_EQ(PlotFrame::WorldToScreenX(page.Mapping.WorldRight), page.Mapping.ViewRight);
    Diagrams::BigDot(700, 500, KernGraf::Green);
    Page::Render(page);
    EXPECT_TRUE(Canvas == drawn);
    // Made again after something left another text justification and no text
    // background in force (a worksheet's page number, the second site's key): the
    // same picture.
    KernGraf::SetTextJustify(2, 2);
    KernGraf::SetBkColor(-1);
    Page::Render(make());
    EXPECT_TRUE(Canvas == drawn);
  }
}

TEST_F(DiagramTest, RefusesSpansTheTablesCannotHold) {
  for (const int32_t hours : {0, 121, -1}) {
    SCOPED_TRACE(hours);
    Prepare(Example);
    TestRun::DrawTrack();  // a valid run first, its tables full
    Run::TRun bad = Program::State.CurrentRun;
    bad.Input.Hours = hours;
    const QImage before = Canvas.copy();
    EXPECT_THROW(TestRun::DrawTrackDiagram(bad, Program::State.CurrentTracks),
                 KernGraf::TPlatformError);
    Diagrams::TResiduals residuals;
    EXPECT_THROW(TestRun::DrawResidualDiagram(bad, Program::State.CurrentTracks, residuals),
                 KernGraf::TPlatformError);
    long double ra = 0, dec = 0;
    EXPECT_THROW(Diagrams::LoopExtents(bad, Program::State.CurrentTracks, ra, dec),
                 KernGraf::TPlatformError);
    EXPECT_TRUE(Canvas == before);
  }
}

// ---- Every screen, every run: readable texts, the loop in its square -----------

// Runs that showed faults and some of our own: long runs near the Moon's extreme
// declination, southern, across 0 h, at the pole and the equator.
const TRun ScreenRuns[] = {
    {"top label -16.00: 50N 15.6.-500 9.30 24 h", 50.0L, 15, 6, -500, 9.30L, 24},
    {"top label: 50N 1.2.2016 21.00 24 h", 50.0L, 1, 2, 2016, 21.00L, 24},
    {"tick a hair below 0: 50N 16.4.2015 8.00 6 h", 50.0L, 16, 4, 2015, 8.00L, 6},
    {"across 0 h: 50N 10.6.2015 0.00 72 h", 50.0L, 10, 6, 2015, 0.00L, 72},
    {"across 0 h, 120 h: 50N 10.6.2015 0.00 120 h", 50.0L, 10, 6, 2015, 0.00L, 120},
    {"extreme declination: 50N 4.10.1582 20.00 48 h", 50.0L, 4, 10, 1582, 20.00L, 48},
    {"high north, 120 h: 50N 7.2.2025 20.00 120 h", 50.0L, 7, 2, 2025, 20.00L, 120},
    {"southern, 120 h: 45S 20.2.2025 20.00 120 h", -45.0L, 20, 2, 2025, 20.00L, 120},
    {"southern summer: 33S 1.1.2000 12.00 120 h", -33.0L, 1, 1, 2000, 12.00L, 120},
    {"pole, 120 h: 90N 1.3.2006 0.00 120 h", 90.0L, 1, 3, 2006, 0.00L, 120},
    {"equator: 0 5.3.2015 20.00 24 h", 0.0L, 5, 3, 2015, 20.00L, 24},
    {"loop over the labels: 50N 7.2.2025 20.00 24 h", 50.0L, 7, 2, 2025, 20.00L, 24},
};

struct TScreen {
  int Width, Height;
  int32_t FontSize;  // 10 at start-up, 12 after the information text
};
const TScreen Screens[] = {{1920, 1080, 10}, {1920, 1080, 12}, {1024, 768, 12}, {800, 600, 10},
                           {800, 600, 12},   {640, 480, 10},   {640, 480, 12},  {600, 800, 10},
                           {600, 800, 12},   {480, 640, 10}};

class DiagramScreens : public ::testing::Test {
 protected:
  QImage Canvas;
  long double ResidualRange = 0.0L;  // the residual diagram's half width, degrees

  void Start(const TScreen& screen) {
    Canvas = QImage(screen.Width, screen.Height, QImage::Format_RGB32);
    KernGraf::AttachCanvas(&Canvas);
    KernGraf::SetFont(QStringLiteral("Courier"), screen.FontSize, 0);
    KernGraf::ClearDevice();
    KernGraf::InitPalette();
    KernGraf::SetTextJustify(0, 0);
  }
  void TearDown() override { KernGraf::AttachCanvas(nullptr); }

  static void Prepare(const TRun& run) { StartRun(run); }

  // True when the text box of text at (x, y) (left, bottom) on the canvas is
  // exactly the text drawn alone in black on white: every character whole.
  ::testing::AssertionResult Whole(int32_t x, int32_t y, const QString& text) {
    return Whole(Canvas, x, y, text);
  }
  ::testing::AssertionResult Whole(const QImage& picture, int32_t x, int32_t y,
                                   const QString& text) {
    return TextBoxAsAlone(Canvas, picture, x, y, text, [](int32_t, int32_t, bool ink) {
      return ink ? KernGraf::Black : KernGraf::White;
    });
  }

  // A label's usual place and, where that is not free, the places beside its tick
  // on its own axis's side that it may take: X + k Away + q Along / 4 (k 0..6,
  // q -3..3), as the plot frame tries them.
  struct TPlaced {
    int32_t X, Y;
    QString Text;
    QPoint Away, Along;
  };
  std::vector<TPlaced> TrackLabels, ResidualLabels;

  // Whether a label stands whole at its usual place or at one beside its tick on
  // its own side (left end x, bottom row y, canvas pixels).
  bool ShownBeside(const QImage& picture, const TPlaced& label) {
    for (int32_t k = 0; k <= 6; ++k)
      for (int32_t q = -3; q <= 3; ++q) {
        const QPoint at = QPoint(label.X, label.Y) + label.Away * k + label.Along * q / 4;
        if (Whole(picture, at.x(), at.y(), label.Text)) return true;
      }
    return false;
  }

  // The labels of an axis as the plot frame walks its ticks: t moved back from
  // start by whole steps while still inside, then accumulated by repeated
  // addition; every second tick counted from start is labelled (start itself
  // not), or every fourth, eighth, ... where neighbouring labels would overlap or
  // stand less than gap pixels apart.
  // extent(t, text) gives a label's box along the axis.
  template <typename TExtent>
  static std::vector<std::pair<long double, QString>> Labels(long double start, long double from,
                                                             long double to, long double step,
                                                             long double format, TExtent extent,
                                                             long double modulus = 0.0L,
                                                             int64_t gap = 0) {
    const long double dir = to > from ? 1.0L : -1.0L;
    long double t = start;
    int n = 0;
    while (dir * (t - dir * step) > dir * from) t = t - dir * step, --n;
    std::vector<std::pair<int, long double>> ticks;
    for (; dir * t < dir * to; t = dir * step + t, ++n) ticks.push_back({n, t});
    for (int stride = 2;; stride *= 2) {
      std::vector<std::pair<long double, QString>> kept;
      std::pair<int64_t, int64_t> previous{0, 0};
      bool overlap = false;
      for (const auto& [count, value] : ticks) {
        if (count == 0 || count % stride != 0) continue;
        // Read modulo a whole turn: from a hair below it (what rounds to it) on.
        const long double shown =
            modulus > 0.0L && value >= modulus - 0.005L ? value - modulus : value;
        const QString text = KernGraf::NumToText(shown, format);
        const std::pair<int64_t, int64_t> box = extent(value, text);
        if (!kept.empty() && box.first < previous.second + gap && previous.first < box.second + gap)
          overlap = true;
        previous = box;
        kept.push_back({value, text});
      }
      if (!overlap) return kept;
    }
  }

  // The labels of an x axis at world height yPosition and a y axis at world x
  // xPosition, in the world window in force (boxes centred under the tick and
  // hanging below the row; right-aligned two ticks left of the axis and centred
  // on the tick).
  static void PlaceLabels(std::vector<TPlaced>& out, long double xStart, long double xFrom,
                          long double xTo, long double yPosition, long double yStart,
                          long double yFrom, long double yTo, long double xPosition,
                          long double step, long double yStep, long double format,
                          long double modulus = 0.0L) {
    using namespace KernGraf;
    const int32_t L = PlotFrame::TickLength();
    const int32_t row = PlotFrame::WorldToScreenY(yPosition);
    const auto across = [](long double t, const QString& text) {
      const int64_t left = PlotFrame::WorldToScreenX(t) - TextWidth(text) / 2;
      return std::pair<int64_t, int64_t>{left, left + TextWidth(text)};
    };
    const auto xLabels =
        Labels(xStart, xFrom, xTo, step, format, across, modulus, KernGraf::Kernel.CharWidth / 2);
    const auto spacing = [](const auto& labels, const auto& at) {
      int64_t least = 0;
      for (size_t i = 1; i < labels.size(); ++i) {
        const int64_t apart = std::abs(at(labels[i].first) - at(labels[i - 1].first));
        least = least == 0 ? apart : std::min(least, apart);
      }
      return static_cast<int32_t>(least / 2);
    };
    const int32_t xAlong =
        spacing(xLabels, [](long double t) { return int64_t{PlotFrame::WorldToScreenX(t)}; });
    for (const auto& [t, text] : xLabels)
      out.push_back({PlotFrame::WorldToScreenX(t) - TextWidth(text) / 2,
                     row + L + 2 * KernGraf::Kernel.CharHeight, text,
                     QPoint(0, std::max(1, KernGraf::Kernel.CharHeight / 2)), QPoint(xAlong, 0)});
    const int32_t col = PlotFrame::WorldToScreenX(xPosition);
    const auto upright = [](long double t, const QString&) {
      const int64_t top = PlotFrame::WorldToScreenY(t) - KernGraf::Kernel.CharHeight / 2;
      return std::pair<int64_t, int64_t>{top, top + KernGraf::Kernel.CharHeight};
    };
    const auto yLabels = Labels(yStart, yFrom, yTo, yStep, format, upright);
    const int32_t yAlong =
        spacing(yLabels, [](long double t) { return int64_t{PlotFrame::WorldToScreenY(t)}; });
    for (const auto& [t, text] : yLabels)
      out.push_back({col - 2 * L - TextWidth(text),
                     PlotFrame::WorldToScreenY(t) - KernGraf::Kernel.CharHeight / 2 +
                         KernGraf::Kernel.CharHeight,
                     text, QPoint(-KernGraf::Kernel.CharWidth, 0), QPoint(0, yAlong)});
  }

  // Both diagrams of a run, as the program draws them one after the other, and
  // where their axis labels stand.
  void Draw(const TRun& run, QImage& track, QImage& residual) {
    Prepare(run);
    TestRun::DrawTrack();
    track = Canvas.copy();
    const Tracks::TTracks& t = Program::State.CurrentTracks;
    const Diagrams::TDrawnTrack drawn = Diagrams::DrawnRightAscension(Program::State.CurrentRun, t);
    const Diagrams::TAxisEnds ends = Diagrams::TrackAxisEnds(drawn, t);
    const long double RaMin = ends.RaMin, RaMax = ends.RaMax;
    const long double DecMin = ends.DecMin, DecMax = ends.DecMax;
    TrackLabels.clear();
    PlaceLabels(TrackLabels, RaMin, RaMax, RaMin, DecMin, DecMin, DecMin, DecMax, RaMin,
                (RaMax - RaMin) * 0.1L, (DecMax - DecMin) * 0.1L, 2.2L,
                drawn.Continued ? 24.0L : 0.0L);
    TestRun::DrawResidual();
    residual = Canvas.copy();
    const long double r =
        std::ldexp(1.0L, Diagrams::ResidualScale(Program::State.CurrentResiduals));
    ResidualRange = r;
    ResidualLabels.clear();
    PlaceLabels(ResidualLabels, 0.0L, -r, r, 0.0L, 0.0L, -0.5L * r, 0.5L * r, 0.0L, 0.1L * r,
                0.1L * r, 1.1L);
    KernGraf::InitPalette();
  }
};

TEST_F(DiagramScreens, TextsReadableAndLoopInsideItsSquareOnEveryScreen) {
  using namespace KernGraf;
  for (const TScreen& screen : Screens) {
    for (const TRun& run : ScreenRuns) {
      SCOPED_TRACE(std::string(run.Name) + " on " + std::to_string(screen.Width) + "x" +
                   std::to_string(screen.Height) + " at " + std::to_string(screen.FontSize) +
                   " pt");
      Start(screen);
      const int32_t M = GetMaxX(), N = GetMaxY();
      QImage track, residual;
      Draw(run, track, residual);

      {
        // Every axis label whole where it stands (its usual place or beside its
        // tick on its own side): no curve and no title over any character; most
        // of them so (the others stand over a curve).
        size_t shown = 0;
        for (const TPlaced& label : TrackLabels) shown += ShownBeside(track, label);
        EXPECT_GE(TrackLabels.size(), 8u);
        EXPECT_GE(shown, TrackLabels.size() - 2) << "track diagram";
        // The header never runs off the right edge: nothing but white in the
        // last column above the plot.
        for (int32_t y = 0; y < 100; ++y)
          ASSERT_EQ(track.pixel(M, y), KernGraf::Kernel.Palette[White])
              << "header cut at row " << y;
        // The legend ends inside the canvas.
        for (int32_t y = N - 5 * KernGraf::Kernel.CharHeight; y <= N; ++y)
          ASSERT_EQ(track.pixel(M, y), KernGraf::Kernel.Palette[White])
              << "legend cut at row " << y;
      }

      // Residual diagram: the square from the scale it used.
      const Diagrams::TResiduals& residuals = Program::State.CurrentResiduals;
      const long double r = ResidualRange;
      const QRect square(
          QPoint(PlotFrame::WorldToScreenX(-r), PlotFrame::WorldToScreenY(0.5L * r)),
          QPoint(PlotFrame::WorldToScreenX(r), PlotFrame::WorldToScreenY(-0.5L * r)));
      EXPECT_GE(square.left(), 0);
      EXPECT_LE(square.right(), M);
      EXPECT_GE(square.top(), 0);
      EXPECT_LE(square.bottom(), N);
      // The side comes from the shorter side of the canvas.
      EXPECT_LE(square.width(), std::min(M, N) - 99);
      EXPECT_GE(square.width(), std::min(M, N) / 2);
      size_t shown = 0;
      for (const TPlaced& label : ResidualLabels) shown += ShownBeside(residual, label);
      EXPECT_GE(ResidualLabels.size(), 8u);
      EXPECT_GE(shown, ResidualLabels.size() / 2) << "residual diagram";
      // Every sample of the loop inside the square, and every pixel of the loop
      // (lines three pixels wide, 5 x 5 dots) within two pixels of it; none in
      // the header rows or the legend rows outside it.
      const long double centreA = (residuals.RaLargest + residuals.RaSmallest) * 0.5L;
      const long double centreD = (residuals.DecLargest + residuals.DecSmallest) * 0.5L;
      for (int32_t j = 0; j <= residuals.Last; ++j) {
        const QPoint p(PlotFrame::WorldToScreenX(residuals.Ra[j] - centreA),
                       PlotFrame::WorldToScreenY(residuals.Dec[j] - centreD));
        ASSERT_TRUE(square.contains(p)) << "sample " << j;
      }
      const QRect reach = square.adjusted(-2, -2, 2, 2);
      const int32_t legendTop = N - 4 * KernGraf::Kernel.CharWidth - KernGraf::Kernel.CharHeight;
      for (int y = 0; y < legendTop; ++y)
        for (int x = 0; x <= M; ++x) {
          const QRgb c = residual.pixel(x, y);
          if (c != KernGraf::Kernel.Palette[LightGray] && c != KernGraf::Kernel.Palette[LightRed])
            continue;
          ASSERT_TRUE(reach.contains(x, y)) << "loop pixel (" << x << ", " << y << ")";
        }
    }
  }
}

TEST_F(DiagramScreens, TopLabelsSpansAndParallaxShowTheirNumbersWhole) {
  using namespace KernGraf;
  Start({1920, 1080, 10});
  const QString deg = QString::fromUtf8("°");

  // The top label of the declination axis keeps its minus, and the title stands
  // whole left of it; the top label a hair below zero reads "0.00".
  struct TTop {
    const TRun* Run;
    const char* Label;
  };
  for (const TTop& c : {TTop{&ScreenRuns[0], " -16.00"}, TTop{&ScreenRuns[2], "  0.00"}}) {
    SCOPED_TRACE(c.Run->Name);
    Prepare(*c.Run);
    TestRun::DrawTrack();
    const Tracks::TTracks& t = Program::State.CurrentTracks;
    const Diagrams::TAxisEnds ends = Diagrams::RoundExtremes(t.RaMin, t.RaMax, t.DecMin, t.DecMax);
    const int32_t col = PlotFrame::WorldToScreenX(ends.RaMin), L = PlotFrame::TickLength();
    const int32_t top = PlotFrame::WorldToScreenY(ends.DecMax);
    // The label is drawn with its padding: right-aligned, centred on the top row.
    const QString label = NumToText(ends.DecMax, 2.2L);
    EXPECT_EQ(label.trimmed().toStdString(), QString::fromLatin1(c.Label).trimmed().toStdString());
    const int32_t labelLeft = col - 2 * L - TextWidth(label);
    EXPECT_TRUE(Whole(labelLeft,
                      top - KernGraf::Kernel.CharHeight / 2 + KernGraf::Kernel.CharHeight, label));
    const QString title = QStringLiteral("delta in Grad");
    const int32_t titleRight = labelLeft - KernGraf::Kernel.CharWidth;
    EXPECT_TRUE(Whole(titleRight - TextWidth(title), top + KernGraf::Kernel.CharHeight, title));
  }

  // Across 0 h: the span is the Moon's real motion, 72 h at 0.4 to 0.8 degree
  // an hour, never a full circle; a run that does not cross keeps |RaMin - RaMax|.
  Prepare(ScreenRuns[3]);
  TestRun::Compute();
  const long double crossing =
      Diagrams::RightAscensionSpan(Program::State.CurrentRun, Program::State.CurrentTracks) * 15.0L;
  EXPECT_GT(crossing, 72 * 0.4);
  EXPECT_LT(crossing, 72 * 0.8);
  EXPECT_GT(
      std::fabs(Program::State.CurrentTracks.RaMin - Program::State.CurrentTracks.RaMax) * 15.0L,
      300.0L);  // the stored jump
  Prepare(ScreenRuns[3]);
  TestRun::DrawTrack();
  EXPECT_TRUE(Whole(0, 4 * KernGraf::Kernel.CharHeight,
                    QStringLiteral(" delta_alpha=") + NumToText(crossing, 2.1L) + deg));
  Prepare(ScreenRuns[0]);
  TestRun::Compute();
  EXPECT_EQ(Diagrams::RightAscensionSpan(Program::State.CurrentRun, Program::State.CurrentTracks),
            std::fabs(Program::State.CurrentTracks.RaMin - Program::State.CurrentTracks.RaMax));
  for (const TRun& run : ScreenRuns) {
    Prepare(run);
    TestRun::Compute();
    EXPECT_LT(
        Diagrams::RightAscensionSpan(Program::State.CurrentRun, Program::State.CurrentTracks) *
            15.0L,
        120 * 1.0L)
        << run.Name;
  }
}

TEST(ResidualScale, DoublesBothAxesToTheSmallestRangeHoldingTheLoop) {
  // Half extents against 2^k degree of arc in right ascension and 2^k / 2 degree
  // in declination; inclusive, so a loop that just fits keeps the usual scale.
  struct TCase {
    const char* Name;
    long double RaExtent, DecExtent;
    int32_t Scale;
  };
  const TCase cases[] = {
      {"fits the usual -1..1 by -0.5..0.5", 1.14L, 0.02L, 0},
      {"exactly the usual range", 2.0L, 1.0L, 0},
      {"declination 1.10 degrees needs -1..1", 1.53L, 1.10L, 1},
      {"right ascension just over 2 degrees", 2.0001L, 0.1L, 1},
      {"declination 1.84 degrees", 1.70L, 1.84L, 1},
      {"large in both", 7.9L, 4.1L, 3},
  };
  for (const TCase& c : cases) {
    Diagrams::TResiduals residuals;
    residuals.Last = 1;
    residuals.RaSmallest = -0.3L * c.RaExtent;
    residuals.RaLargest = 0.7L * c.RaExtent;
    residuals.DecSmallest = -0.6L * c.DecExtent;
    residuals.DecLargest = 0.4L * c.DecExtent;
    EXPECT_EQ(Diagrams::ResidualScale(residuals), c.Scale) << c.Name;
  }
}

TEST_F(DiagramScreens, RunsThatFitKeepTheUsualSquare) {
  // A landscape canvas with room for the header: the square of side N - 100
  // centred across it, rows 50 to N - 50, the usual -1..1 by -0.5..0.5.
  Start({1920, 1080, 10});
  QImage track, residual;
  Draw(ScreenRuns[10], track, residual);
  EXPECT_EQ(PlotFrame::WorldToScreenX(-1.0L), 420 + 50);
  EXPECT_EQ(PlotFrame::WorldToScreenX(1.0L), 420 + 1079 - 50);
  EXPECT_EQ(PlotFrame::WorldToScreenY(0.5L), 50);
  EXPECT_EQ(PlotFrame::WorldToScreenY(-0.5L), 1079 - 50);
  // The 48-hour run near the extreme declination does not fit: twice the range.
  Draw(ScreenRuns[5], track, residual);
  EXPECT_EQ(PlotFrame::WorldToScreenX(-2.0L), 470);
  EXPECT_EQ(PlotFrame::WorldToScreenY(1.0L), 50);
}

TEST_F(DiagramScreens, AfterAOneLineInformationTextAsAfterALongerOne) {
  // The information text is shown before the prompts; the diagrams that follow
  // must not depend on how many lines it had.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&dir](const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const QString oneLine = write("one.txt", "Die t\xc3\xa4gliche Parallaxe des Mondes\n");
  const QString longer =
      write("long.txt", "Die t\xc3\xa4gliche Parallaxe des Mondes\nUntertitel\nText\n");
  QImage pictures[2][2];
  int i = 0;
  for (const QString& file : {oneLine, longer}) {
    Start({1920, 1080, 10});
    KernGraf::SetTextCursor(0, 2 * KernGraf::Kernel.CharWidth);
    TextGraf::ShowInfoText(file, QStringLiteral("Courier"), QStringLiteral("23. Februar 2015"),
                           KernGraf::Black);
    Draw(ScreenRuns[10], pictures[i][0], pictures[i][1]);
    ++i;
  }
  EXPECT_TRUE(pictures[0][0] == pictures[1][0]) << "track diagram";
  EXPECT_TRUE(pictures[0][1] == pictures[1][1]) << "residual diagram";
  // And they are drawn in the 12-point text font: the header's first line
  // stands whole at (CharWidth, 2 x CharHeight) of that font.
  Canvas = pictures[0][1];
  KernGraf::AttachCanvas(&Canvas);
  EXPECT_EQ(KernGraf::CurrentFont().Size, 12);
  EXPECT_TRUE(Whole(KernGraf::Kernel.CharWidth, 2 * KernGraf::Kernel.CharHeight,
                    QStringLiteral("beobachtete Mondbewegung - mittlere Mondbewegung ab  5. "
                                   "3.2015,  20.00 Uhr, in 24 Stunden")));
}

TEST_F(DiagramScreens, ClearingReachesTheLastRowAndColumn) {
  Start({800, 600, 10});
  const int32_t M = KernGraf::GetMaxX(), N = KernGraf::GetMaxY();
  for (bool residualToo : {false, true}) {
    SCOPED_TRACE(residualToo ? "residual diagram" : "track diagram");
    Prepare(ScreenRuns[10]);
    if (residualToo) TestRun::DrawTrack();
    // A dotted line in the last row and column, as a long text file leaves.
    for (int32_t x = 0; x <= M; x += 2) KernGraf::PutPixel(x, N, KernGraf::Black);
    for (int32_t y = 0; y <= N; y += 2) KernGraf::PutPixel(M, y, KernGraf::Black);
    if (residualToo)
      TestRun::DrawResidual();
    else
      TestRun::DrawTrack();
    for (int32_t x = 0; x <= M; ++x)
      ASSERT_EQ(Canvas.pixel(x, N), KernGraf::Kernel.Palette[KernGraf::White]) << x;
    for (int32_t y = 0; y <= N; ++y)
      ASSERT_EQ(Canvas.pixel(M, y), KernGraf::Kernel.Palette[KernGraf::White]) << y;
  }
}

}  // namespace
