// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Diagrams: the parts the diagrams share (defined in diagrams.cpp): the look for
// the screen or a projector, the dots' day colour, the clear, the site's words in
// the titles, header lines and their boxes, the legend of day, night and the
// Moon below the horizon. For the diagram modules only.
#pragma once

#include "kerngraf.h"
#include "planning.h"
#include "plotframe.h"
#include "run.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace Diagrams {

// What a diagram's page is made with beyond its run and tables: the look
// (screen, projector, paper) and a planning run's plan. One record (Look), set
// by the scopes below and by TrackPlanning::UsePlanFile, read while a page is
// made.
struct TLook {
  // The look of the diagram being drawn: false the screen's, true a projected
  // screen's (lines and dots twice as thick, the daytime grey darker, texts 1.5
  // times as large). Set: TLookScope. Read: SmallDot, BigDot, DayColour, LineWidth.
  bool Projector = false;
  // The look of paper (the worksheet): the screen's lines and texts in the print
  // scheme, every ink at least 3:1 against white: the daytime grey darkened as on a
  // projector (140, 140, 140; 3.4:1), the loops' night colour Red instead of light
  // red (2.1:1), so that day stays lighter than night; and the plots kept half a
  // line clear of the headers. Set: TPaperScope. Read: DayColour, LoopNightColour,
  // the layouts.
  bool Paper = false;
  // The plan of the run being drawn. Set: TrackPlanning::UsePlanFile (the batch
  // images, the worksheet, the window's first setup). Read: the planning hooks
  // of the diagrams and the worksheet's planning pages.
  Planning::TPlan Plan;
  // Set from --no-stars (PlanningRun::ReadNoStars): the track diagram draws no
  // stars. Read: TrackPlanning::DrawsStars.
  bool NoStars = false;
};
extern TLook Look;

// The look of one diagram, from its run (Run::TRun::Input.Site.Projector), for as
// long as the scope lives. For a projector: the font ProjectorFontSize, the pen
// twice as wide as the diagram set it, the palette entry of ProjectorDayIndex;
// afterwards font, pen width and look as they were. For the screen it touches
// nothing, so every screen picture stays as it was.
struct TLookScope {
  explicit TLookScope(const Run::TRun& run);
  ~TLookScope();
  TLookScope(const TLookScope&) = delete;
  TLookScope& operator=(const TLookScope&) = delete;
  bool Active = false;
  bool PreviousLook = false;
  KernGraf::TFontSpec Font;
  int32_t PenWidth = 0;
};

// The paper look for as long as the scope lives (the palette entry of the darker
// grey set); afterwards the look as it was.
struct TPaperScope {
  TPaperScope();
  ~TPaperScope();
  TPaperScope(const TPaperScope&) = delete;
  TPaperScope& operator=(const TPaperScope&) = delete;
  bool Previous = false;
};

// For as long as it lives, a text's background hides nothing drawn before it
// (KernGraf::Kernel.TextBackgroundKeepsInk): each diagram draws in one.
struct TTextKeepsInk {
  TTextKeepsInk() : Previous(KernGraf::SetTextBackgroundKeepsInk(true)) {}
  ~TTextKeepsInk() { KernGraf::SetTextBackgroundKeepsInk(Previous); }
  TTextKeepsInk(const TTextKeepsInk&) = delete;
  TTextKeepsInk& operator=(const TTextKeepsInk&) = delete;
  bool Previous;
};

// The projector's font size for the screen's size (points): 1.5 times as large on a
// canvas of at least ProjectorFullWidth x ProjectorFullHeight, on a smaller one in
// proportion to it, down to the screen's own size (640 x 480 and 800 x 600 keep
// it, 1024 x 768 gets 1.2 times), so that headers and legends fit.
inline constexpr int32_t ProjectorFullWidth = 1280, ProjectorFullHeight = 720;
int32_t ProjectorFontSize(int32_t size);
// The same for a canvas of width x height pixels (a page laid out for it).
int32_t ProjectorFontSize(int32_t size, int32_t width, int32_t height);

// The marks that show where a loop starts and which way it runs, in the plot
// frame set (canvas pixels): the two strokes of an arrow head at (x, y) pointing
// along (dx, dy), 12 pixels long (LineWidth), 25 degrees either side; the arrows
// along the direction of travel at the samples FirstArrow, FirstArrow + ArrowEvery,
// .. (a run too short for one: one in its middle), each in the colour colourOf
// gives its sample; the start's open square of half side half around (x, y) in
// black.
inline constexpr int32_t ArrowEvery = 6 * 4;  // samples: six hours
inline constexpr int32_t FirstArrow = ArrowEvery / 2;
void AddArrowHead(PlotFrame::TCurves& curves, int32_t x, int32_t y, long double dx, long double dy,
                  int32_t colour);
void AddTravelArrows(PlotFrame::TCurves& curves, const std::vector<int32_t>& xs,
                     const std::vector<int32_t>& ys, int32_t last,
                     const std::function<int32_t(int32_t)>& colourOf);
void AddStartSquare(PlotFrame::TCurves& curves, int32_t x, int32_t y, int32_t half);

// "Osten" (East) at the east end (x, y, canvas pixels) of a right-ascension axis
// whose other end is at column otherEnd: in the free place nearest to the end,
// clear of the occupancy's marks and texts and of the axis line with its ticks
// (which join the occupancy's marks; the label's box joins its texts); left out
// where none is free.
void PlaceEastLabel(int32_t x, int32_t y, int32_t otherEnd, PlotFrame::TOccupancy& occupancy);

// Line widths in pixels for the look: width for the screen, twice it for a
// projector.
int32_t LineWidth(int32_t width);

// The colour of the Moon's track by day: LightGray on the screen, the darker
// grey of ProjectorDayIndex on a projector and on paper.
int32_t DayColour();

// The colour of the loops by night: LightRed on the screen; on a projector and
// on paper the track diagram's Red (160, 28, 28; 7.8:1 against white), since light red (2.1:1)
// would be fainter than the darker day grey.
int32_t LoopNightColour();

// The whole canvas white with the fill style in force (M, N the largest x and y).
void ClearCanvas(int32_t M, int32_t N);

// What the titles add for a site other than the default (longitude, zone).
QString SiteText(const Run::TRun& run);

// The end of Tracks::RequireSpan's sentence for a diagram.
QString NoDiagram();

// One line of a header: left end x, bottom edge at row x CharHeight.
struct THeaderLine {
  int32_t X, Row;
  QString Text;
};
QRect HeaderBox(const THeaderLine& line);  // its text box, canvas pixels

// Pieces of one legend line in their colours, each starting where the text before
// it ends (counted in character widths).
struct TPiece {
  QString Text;
  int32_t Colour;
};
void LegendPieces(int32_t x, int32_t y, const std::vector<TPiece>& pieces);

// The legend of the loop: the Sun's line in five pieces (day colour, night red)
// and the line that explains the curve's style; its two rows, counted in
// character widths from the bottom (ResidualLegendBoxes), and how it is drawn.
struct TResidualLegend {
  std::vector<TPiece> Sun;
  QString Line;
};
TResidualLegend ResidualLegend();
std::vector<QRect> ResidualLegendBoxes(int32_t N, const TResidualLegend& legend);
void DrawResidualLegend(int32_t N, const TResidualLegend& legend);

}  // namespace Diagrams
