// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Page: a picture as a value. A diagram is a function of its inputs that returns
// a page: its frames (a viewport of canvas pixels, a world window and labelled
// axes), its marks (lines, dots, arrows, boxes, error bars, in the world of a
// frame or in canvas pixels), its texts with their anchors and the rule that
// places them, and the drawing state it wants (font, pen, background). Nothing is
// drawn while a page is built; Render draws it through the kernel, so the same
// page lands on the screen's canvas, in an SVG, on a PDF page or in a raster
// image, whichever the kernel has attached.
//
// Coordinates: canvas pixels are x to the right, y downwards, origin top left;
// a frame's world has y upwards (PlotFrame's mapping). Colours are palette
// indices of the kernel.
#pragma once

#include "kerngraf.h"
#include "plotframe.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace Page {

// The frame index of canvas coordinates (a mark or text not in any frame's world).
inline constexpr int32_t Canvas = -1;

enum class TMarkKind : int32_t {
  Line,      // from (X1, Y1) to (X2, Y2)
  Arrow,     // the same with a head of Size pixels at (X2, Y2)
  Dot,       // a filled square of Size x Size pixels centred on (X1, Y1)
  Box,       // the rectangle with corners (X1, Y1) and (X2, Y2), outline or Filled
  ErrorBar,  // centred on (X1, Y1): X2 either way in x, Y2 either way in y (units of
             // its frame or pixels), each end with a cap of Size pixels across
  Disc,      // a filled disc of radius Size pixels centred on (X1, Y1) (a block a row)
  Circle,    // the circle of radius Size pixels centred on (X1, Y1) (72 chords)
};

struct TMark {
  TMarkKind Kind = TMarkKind::Line;
  int32_t Frame = Canvas;  // index into TPage::Frames, or Canvas
  long double X1 = 0.0L, Y1 = 0.0L, X2 = 0.0L, Y2 = 0.0L;
  int32_t Colour = 0;
  int32_t Width = 1;  // pen width, pixels (drawn so with TPage::OwnPenWidths)
  int32_t Size = 0;   // pixels, see the kinds
  bool Filled = false;
};

// How a text finds its place. Fixed: at its anchor with its justification, as
// given (a header, a legend); the texts after it keep clear of it. PointLabel:
// the free place nearest to its anchor, Gap..Reach pixels away, clear of every
// mark, the frames' axes and the texts placed before it (PlotFrame::PlacePointLabel),
// or left out where none is free.
enum class TTextRule : int32_t { Fixed, PointLabel };

struct TText {
  QString Text;
  int32_t Frame = Canvas;  // the anchor's frame, or Canvas
  long double X = 0.0L, Y = 0.0L;
  TTextRule Rule = TTextRule::Fixed;
  int32_t Horizontal = 0,
          Vertical = 0;        // Fixed: 0 left, 1 centre, 2 right; 0 bottom, 1 centre, 2 top
  int32_t Gap = 0, Reach = 0;  // PointLabel: pixels from the anchor
  int32_t Colour = 0;
};

// One labelled axis of a frame (PlotFrame::DrawXAxis, DrawYAxis): the line at At
// (the other coordinate) from From to To, ticks at Start + k Step, labels in the
// number format Format (w.d), the title. Its labels and title keep clear of the
// marks and of the texts placed before (or move, or are left out).
struct TAxis {
  bool Shown = false;
  QString Title;
  long double At = 0.0L, From = 0.0L, To = 1.0L, Start = 0.0L, Step = 1.0L, Format = 1.1L;
  bool TitleAbove = false;  // x axis: the title above the line
};

// A frame: the viewport (canvas pixels, inclusive), the world window mapped onto
// it (Right < Left lets x grow to the left), its axes and an optional border.
struct TFrame {
  int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
  long double WorldLeft = 0.0L, WorldRight = 1.0L, WorldBottom = 0.0L, WorldTop = 1.0L;
  TAxis X, Y;
  bool Border = false;
  int32_t Colour = 0;  // of axes and border
};

struct TPage {
  int32_t Width = 0, Height = 0;  // the canvas it is laid out for, pixels
  QString FontName = QStringLiteral("Courier");
  int32_t FontSize = 10, FontStyle = 0;
  int32_t PenWidth = 1;  // of axes and border
  // Each mark drawn with its own Width; false: every mark with PenWidth (its
  // Width then counts only for what the texts keep clear of).
  bool OwnPenWidths = false;
  int32_t Background = 15;  // palette index the page is cleared to (White)
  std::vector<TFrame> Frames;
  std::vector<TMark> Marks;  // drawn in this order, after the axes' lines
  std::vector<TText> Texts;  // placed in this order, after the axes' texts
  // What is laid out already: the kernel's calls of a picture made by a routine of
  // its own (the track, loop and parallax diagrams; Record), drawn before the
  // frames, marks and texts above, in its own drawing states, leaving its final one.
  KernGraf::TDrawing Drawing;
  // The plot frame's mapping (viewport, world window, current point) the Drawing
  // ends with, for what reads the picture's places after it is drawn (the
  // readout); put in force by Render.
  PlotFrame::TMapping Mapping;
};

// A page of a picture that a routine lays out itself on the canvas in force: the
// calls draw makes, recorded (KernGraf::Record), nothing drawn, and the plot
// frame's mapping it ends with. The page's size is the canvas's. Afterwards the
// kernel's drawing state and the plot frame's mapping are as before, also when
// draw throws.
TPage Record(const std::function<void()>& draw);

// A mark of a kind from (x1, y1) to (x2, y2) in frame (or Canvas), in a palette
// colour and a width (pixels).
TMark MakeMark(TMarkKind kind, int32_t frame, long double x1, long double y1, long double x2,
               long double y2, int32_t colour, int32_t width);
// A text that stands where it is put: at (x, y) of the canvas, justified by
// horizontal (0 left, 1 centre, 2 right) and vertical (0 bottom, 1 centre, 2 top).
TText FixedText(const QString& text, int32_t x, int32_t y, int32_t horizontal, int32_t vertical,
                int32_t colour);

// The character cell of a font size on a canvas ("T" of the kernel's font, as
// KernGraf::SetFont measures it), for laying out a page before it is drawn. The
// kernel's font is as it was afterwards.
QSize CharCell(const QString& fontName, int32_t fontSize, int32_t fontStyle);

// The canvas pixel of a world point of a frame, as PlotFrame maps it (rounded half
// to even, clamped to the 32-bit range).
QPoint ToCanvas(const TFrame& frame, long double x, long double y);
// The canvas pixel of a mark's or text's anchor (x, y) in frame index frame of
// the page (Canvas: the point as it is, rounded).
QPoint AnchorOnCanvas(const TPage& page, int32_t frame, long double x, long double y);

// The text box a Fixed text takes on a canvas whose character height is
// charHeight, in the kernel's font in force (canvas pixels).
QRect FixedTextBox(const TPage& page, const TText& text, int32_t charHeight);

// What Render drew, canvas pixels: the marks as drawn and the boxes of the texts
// as they were placed (fixed texts, the axes' labels and titles, point labels;
// a text left out has none).
struct TRendered {
  PlotFrame::TCurves Marks;
  std::vector<QRect> TextBoxes;
};

// The one renderer: draws the page on the attached canvas (and the vector painter,
// if one is attached). First what is laid out already (Drawing, which leaves its
// final drawing state and the page's Mapping in force); then, when the page has any frame, mark or
// text: cleared to the background, the frames' axis lines and borders, the marks, then the texts
// (the axes' labels and titles, then the page's texts by their rules), after which the kernel's
// font, pen width, text justification, background and fill style are as they were and the plot
// frame's world window is that of the page's last frame.
TRendered Render(const TPage& page);

}  // namespace Page
