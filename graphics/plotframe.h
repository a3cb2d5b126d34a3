// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PlotFrame: maps a world window onto a viewport of canvas pixels and draws
// labelled axes; a current point for the marks of curves; the one placer of
// texts (TOccupancy). Draws only through the kernel.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace PlotFrame {

// The plot frame: a viewport of canvas pixels, the world window mapped onto it
// with its scales and period of x, and the current point of curves. There is one
// (Mapping), which the routines below map through and draw with: set by
// SetViewport, SetWorldWindow, SetWorldPeriodX, MoveTo and AddLineTo, read by
// WorldToScreenX and WorldToScreenY and the axes.
struct TMapping {
  int32_t CurrentX = 0, CurrentY = 0;  // current point, canvas pixels
  // Viewport in canvas pixels.
  int32_t ViewLeft = 0, ViewRight = 0, ViewTop = 0, ViewBottom = 0;
  // World window; WorldRight may be smaller than WorldLeft.
  long double WorldLeft = 0.0L, WorldRight = 1.0L, WorldBottom = 0.0L, WorldTop = 1.0L;
  // Pixels per world unit, from the viewport in force at the last SetWorldWindow.
  long double ScaleX = 1.0L, ScaleY = 1.0L;
  // Period of world x (SetWorldPeriodX); 0: none.
  long double PeriodX = 0.0L;
};
extern TMapping Mapping;

// Tick length in pixels: 10 when GetMaxX > 799, else 5.
int32_t TickLength();

// Stores the viewport (columns left..right, rows top..bottom); scales unchanged.
void SetViewport(int32_t left, int32_t right, int32_t top, int32_t bottom);

// Stores the world window and computes both scales from the viewport in force.
// worldRight may be smaller than worldLeft (x then grows to the left).
void SetWorldWindow(long double worldLeft, long double worldRight, long double worldBottom,
                    long double worldTop);

// A period of world x (24 for hours of right ascension on an axis that runs on
// through 24 h): WorldToScreenX then maps x moved by the whole periods that bring
// it nearest to the middle of the world window (a value inside a window narrower
// than half a period stays as it is). 0, which every SetWorldWindow sets, maps x
// as it is.
void SetWorldPeriodX(long double period);

// World to canvas: rounded half to even; |v| >= 2147483647 gives 2147483647.
int32_t WorldToScreenX(long double x);
int32_t WorldToScreenY(long double y);

// Sets the current point (canvas pixels).
void MoveTo(int32_t x, int32_t y);

// ---- Curves and the free places of texts ----------------------------------

// One mark of a curve, canvas pixels: a line from (X1, Y1) to (X2, Y2) drawn with
// pen width Width (pixel centres; round ends for widths above 1), or a block, the
// filled rectangle of columns X1..X2 - 1 and rows Y1..Y2 - 1. Colour is a palette
// index.
struct TMark {
  bool Block = false;
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Width = 1;
  int32_t Colour = 0;
};

// The marks of a diagram's curves in drawing order: built before anything is
// drawn, so that texts can be placed where no curve is, then drawn as they are.
using TCurves = std::vector<TMark>;

// Appends a line from the current point to (x, y) with the kernel's pen width in
// force, and makes (x, y) the current point (drawn by DrawCurves as the kernel's
// Line, end point not painted).
void AddLineTo(TCurves& curves, int32_t x, int32_t y, int32_t colour);
// Appends the block of columns x..x + width - 1 and rows y..y + height - 1.
void AddBlock(TCurves& curves, int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
// Draws the marks in their order through the kernel (Line with the pen width in
// force, PutBlock): the same pixels and vector elements as the calls one by one.
void DrawCurves(const TCurves& curves);

// What the texts of a picture keep clear of, and the one test of whether a box
// meets anything: the marks (a copy of the curves, sorted into cells of 16 x 16
// canvas pixels, so that a box is tested against the marks near it only) and the
// boxes of the texts placed so far (canvas pixels). Built by Occupancy; a text
// placed by this module adds its box (Take).
struct TOccupancy {
  TCurves Marks;
  std::vector<QRect> Texts;
  // The cells of Marks (Occupancy and SetMarks make them):
  int64_t Left = 0, Top = 0;      // canvas pixel of the first cell's top left corner
  int64_t Columns = 0, Rows = 0;  // cells across and down (0: none)
  std::vector<int32_t> Start;     // marks of cell k: Cells[Start[k] .. Start[k + 1] - 1]
  std::vector<int32_t> Cells;     // indices into Marks
  std::vector<int32_t> Always;    // marks too long or too far out for cells: tested every time
  // Of each mark in cells, by index into Marks: the pixels a box must touch to meet
  // it (Left..Right, Top..Bottom, inclusive), and its first cell (column, row): a
  // box tests a mark once, in the first of the mark's cells that it touches, and
  // only when it touches those pixels.
  struct TCellMark {
    int32_t Left = 0, Top = 0, Right = -1, Bottom = -1;
    int32_t Column = 0, Row = 0;
  };
  std::vector<TCellMark> InCells;
};

// The occupancy of marks (their cells made for the canvas in force) and of the
// boxes of texts placed before.
TOccupancy Occupancy(TCurves marks, std::vector<QRect> texts = {});
// Replaces the occupancy's marks (and their cells); its texts stay.
void SetMarks(TOccupancy& occupancy, TCurves marks);

// What Meets tests a box against: the marks, the texts, or both.
enum class TMeet { Marks, Texts, Both };

// Whether box (canvas pixels, right and bottom edges exclusive as QRect::right()
// + 1; an empty box meets nothing) meets the occupancy: a mark whose ink leaves
// less than one clear pixel to it (a line whose centre line comes within half its
// width and a pixel of it, a block within a pixel of it), or a text's box it
// overlaps. With a hint (an index into Marks, or -1), that mark is tried first,
// and a mark that meets the box is left in it: boxes tried one after the other
// near the same curve are mostly met by the same mark. The answer is the same
// with or without.
bool Meets(const TOccupancy& occupancy, const QRect& box, TMeet what = TMeet::Both,
           int32_t* hint = nullptr);
// Notes box as a placed text's.
void Take(TOccupancy& occupancy, const QRect& box);

// A point of a curve's centre line in canvas pixels, before its marks are made.
struct TPathPoint {
  long double X = 0.0L, Y = 0.0L;
};
// Whether the polyline path (each piece from one point to the next) comes within
// margin pixels of a text of the occupancy: a piece crosses the text's box grown by
// margin on every side (right and bottom edges at QRect::right() + 1 and bottom()
// + 1). Where a curve's place is chosen before its marks exist.
bool PathMeetsTexts(const TOccupancy& occupancy, const std::vector<TPathPoint>& path,
                    long double margin);

// What the texts of an axis keep clear of and how its labels read. Labels and
// titles are first tried at their usual place, which is kept unless it meets a
// mark or leaves the canvas; a label that does not keep it goes to the other
// side of its axis, or is left out when it meets a mark there too (or another
// text, or leaves the canvas); a title that does not keep it takes the nearest
// free place along its axis on either side, clear of the marks, of the texts placed
// before and inside the canvas (left out only where there is no such place).
struct TAxisText {
  long double Modulus = 0.0L;  // labels read modulo this (0: as they are)
  // What the texts keep clear of; the axis adds its texts' boxes (nullptr: nothing
  // but the axis's own texts).
  TOccupancy* Occupancy = nullptr;
  // An x axis's title at its usual place above the axis (its bottom edge one tick
  // above the row, right-aligned at the x-to end) instead of below the labels; the
  // place below the labels is then its other side.
  bool TitleAbove = false;
  // The usual places too kept clear of the texts placed before, as any other
  // place is; a label or title that would meet one moves as from a mark.
  bool UsualClearOfTexts = false;
};

// A label of a point (a sample's clock time, say), drawn in the free box nearest to
// the canvas pixel (x, y): of the boxes of the label's size whose clear distance
// from the pixel is gap..reach pixels (tried at every second pixel of distance and
// in eight directions, each side's box centred on the point or flush with it), the
// nearest that lies inside the canvas and meets nothing of occupancy, which gets
// its box; of boxes equally near the first counted
// from the right round through above. Drawn in palette index colour on the text
// background; the text justification is left as it was. Returns the box, or an
// empty one when no box is free (the label is left out).
QRect PlacePointLabel(int32_t x, int32_t y, int32_t gap, int32_t reach, const QString& label,
                      int32_t colour, TOccupancy& occupancy);

// The parts of an axis to draw: everything, only the axis line and ticks, or only
// the labels and the title. A diagram draws the lines before its curves and the
// texts after them, so that no curve runs over a label; the texts are drawn on the
// text background (BkColor) and land where they land when drawn in one go.
enum class TAxisParts { All, Lines, Texts };

// One axis of a plot: horizontal (at world height Position from world x From to
// To) or vertical (at world x Position from world y From to To), its title, the
// colours of its line and texts (palette indices), the value Start its ticks are
// counted from, the tick Step and the labels' number format (w.d, 0: none).
struct TAxis {
  bool Vertical = false;
  QString Title;
  int32_t LineColour = 0, TextColour = 0;
  long double Start = 0.0L, Position = 0.0L, From = 0.0L, To = 1.0L, Step = 0.1L, Format = 0.0L;
};

// Draws an axis, its ticks, labels and title as DrawXAxis (horizontal) and
// DrawYAxis (vertical) describe: the one routine of both.
void DrawAxis(const TAxis& axis, TAxisParts parts = TAxisParts::All,
              const TAxisText& text = TAxisText());

// Horizontal axis at world height yPosition from world x xFrom to xTo (either
// direction): the axis line, ticks of TickLength() pixels hanging down at start
// + k x step strictly inside (xFrom, xTo) (step > 0, accumulated in long double
// by repeated addition), a label NumToText(t, format) centred under every second
// tick counted from start (not at start itself; none when format is 0; every
// fourth, eighth, ... where the labels of every second tick would overlap or
// stand less than half a character apart on a small screen), and the title
// right-aligned under the xTo end (above the axis with TAxisText::TitleAbove); texts
// placed as TAxisText says. Colours are
// palette indices. Leaves the text justification as it found it. A step that is
// not positive, or too small to change t, ends the tick loops instead of running
// for ever.

void DrawXAxis(const QString& title, int32_t lineColour, int32_t textColour, long double start,
               long double yPosition, long double xFrom, long double xTo, long double step,
               long double format, TAxisParts parts = TAxisParts::All,
               const TAxisText& text = TAxisText());
// Vertical axis at world x xPosition from yFrom to yTo: the same scheme upright,
// ticks to the left of the axis, labels right-aligned two tick lengths left of it
// and centred on the tick (thinned out as on the x axis where they would
// overlap), the title right-aligned one label width (w + d + 2
// characters of the format code w.d) and one tick left of the axis, hanging from
// the yTo end. Where that place would cover a label (a tick at or next to the yTo
// end), the title moves left until one character width separates it from the
// leftmost such label.
void DrawYAxis(const QString& title, int32_t lineColour, int32_t textColour, long double xPosition,
               long double start, long double yFrom, long double yTo, long double step,
               long double format, TAxisParts parts = TAxisParts::All,
               const TAxisText& text = TAxisText());

}  // namespace PlotFrame
