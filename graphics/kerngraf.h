// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// KernGraf: the drawing kernel. A small procedural graphics library over one
// in-memory canvas (a QImage of the screen's size, which the main window shows):
// a 256-entry palette with sixteen named indices, pixels, lines, bars, justified
// text, a text cursor, fonts, the key queue, a file test and the graphics
// initialisation, and under its own name the core's error type and number
// routines (core/kern.h). The bottom layer of the framework: it includes none of
// the framework's other modules (the window, the input dialog, the text display,
// the clock and export build on it), only the core below it.
//
// Coordinates are canvas pixels, x to the right, y downwards, origin top left (on
// the canvas of a high-DPI window: logical pixels, see AttachCanvas).
// Every colour argument is a palette index. Everything runs on the GUI thread.
#pragma once

#include "kern.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QImage;
class QPainter;
class QRect;

namespace KernGraf {

using TProc = void (*)();

// The error shown to the user, its sentence and the number routines are the
// core's (core/kern.h); the kernel offers them under its own name, as the
// framework and the application have always called them.
using Kern::FailureMessage;
using Kern::NumToText;
using Kern::TextToInt;
using Kern::TextToReal;
using Kern::TPlatformError;

// ---- Colour model -----------------------------------------------------------

// The sixteen named palette indices: entry k of the base colours (Black 0,
// Blue 1, ... White 15). Read: everyone who draws.
inline constexpr int32_t Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
                         LightGray = 7, DarkGray = 8, LightBlue = 9, LightGreen = 10,
                         LightCyan = 11, LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;

inline constexpr int MaxKeyQueue = 255;

// The font in force, and a way to put it back without recomputing CharWidth and
// CharHeight (the text display restores the font but keeps the display metrics).
struct TFontSpec {
  QString Name;
  int32_t Size = 10;
  int32_t Style = 0;
  bool operator==(const TFontSpec&) const = default;
};

struct TDrawing;
void DoNothing();

// The kernel: the one canvas all drawing goes to, its palette and drawing state,
// and its coupling with the window and the application. There is one (Kernel):
// the kernel's routines are the procedural interface of that one canvas, called
// on the GUI thread only. Who sets and who reads each field says it below. "The
// kernel" is KernGraf's own routines (kerngraf*.cpp), "the window"
// FensterGraf::TGrundfenster, "everyone" the framework and the application.
struct TKernel {
  // Set: FensterGraf::SetDefaultColors (the window's defaults), InitPalette and
  // SetPaletteEntry. Read: the kernel's drawing routines (through the indices).
  QRgb Palette[256] = {};
  // Set: StartModule. Read: FensterGraf::SetDefaultColors, Uhr (1-bit export).
  bool ColorMode = true;  // true: colour; false: black-and-white defaults, 1-bit export
  // Set: StartModule. Read: Eingabe::InputString (the dialog's caption).
  uint8_t Language = 1;  // 1: German captions

  // ---- Drawing state ----
  // Set: AttachCanvas (called by the window's construction and destruction, by
  // batch and by tests). Read: the kernel, TextGraf, Uhr (screenshots), batch.
  QImage* GraphCanvas = nullptr;  // target of all drawing; null until a canvas is attached
  int32_t ScreenWidth = 0, ScreenHeight = 0;  // canvas size in (logical) pixels
  // Set: SetFont (also through AttachCanvas and the window's construction). Read:
  // everyone who lays out text (diagrams, prompts, plot frame, text display).
  int32_t CharWidth = 0, CharHeight = 0;  // size of "T" in the current font
  // Set: SetTextCursor, WriteText, WriteLnText, StartModule. Read: WriteText and
  // WriteLnText (where the next text goes).
  int32_t TextCursorX = 0, TextCursorY = 0;
  // Set: SetTextJustify, StartModule. Read: OutTextXY.
  uint8_t HorizJustify = 0;  // 0 left, 1 centre, 2 right
  uint8_t VertJustify = 0;   // 0 bottom, 1 centre, 2 top
  // Set: SetBkColor, StartModule, InitPalette. Read: OutTextXY, WriteText.
  int32_t BkColor = 15;  // background of text output; -1 transparent
  // Set: SetTextBackgroundKeepsInk (the diagrams, for as long as they draw). Read:
  // OutTextXY. True: a text whose box already holds any pixel other than the
  // background colour is drawn without its background, so that it hides no line,
  // tick or dot drawn before it; a box that is all background is filled as ever.
  bool TextBackgroundKeepsInk = false;
  // Set: SetFillStyle, StartModule. Read: Bar.
  QRgb FillColor = 0xffffffffu;  // colour Bar fills with
  int32_t BorderColor = 15;      // colour of Bar's frame
  bool FillBorder = true;        // whether Bar draws its frame
  // Set: Uhr::SetPenWidth, StartModule. Read: Line.
  int32_t PenWidth = 1;  // width of lines in pixels (SetPenWidth)
  // Set: RecordInto (a page being laid out). While it is set, the drawing
  // routines append their calls to it instead of drawing (see TDrawing).
  TDrawing* Recording = nullptr;

  // ---- Coupling with the window and the application ----
  // Set: FensterGraf::StartModule (DoNothing), Program::Start (the application's
  // routines). Read: the window's timer (StepProc on every tick), the step routine
  // (SetupProc while setup is not done, and on Esc).
  TProc SetupProc = DoNothing;  // the application's setup routine (DoNothing at first)
  TProc StepProc = DoNothing;   // the application's step routine, called on every tick
  // Set: QueueKey (from the window's key events), ReadKey (removes),
  // FensterGraf::StartModule (empties). Read: KeyPressed, ReadKey, the window.
  QByteArray KeyQueue;  // one-byte key codes in arrival order, at most MaxKeyQueue
  // Set: StartModule (BaseNameOf the executable's path). Read: the window (caption,
  // error messages), Parameter::SetupRoutine (the information text's name).
  QString BaseName;  // executable's file name without directory and extension
  // Set: StartModule (empty). Read: the window's timer (the caption).
  QString StatusText;  // shown in the caption after the base name
  // Set: StartModule (empty). Read: Eingabe::InputString.
  QString DialogHint;  // hint of the input dialog; empty
  // Called after every drawing operation with the rectangle that changed, so that a
  // window showing the canvas can repaint it (null when no window shows it). Set:
  // the window's construction and destruction. Read: the kernel, TextGraf.
  void (*CanvasChanged)(const QRect& changed) = nullptr;
};
extern TKernel Kernel;

// Makes image the canvas of all drawing (the window's, or an image drawn without
// any window): sets GraphCanvas, ScreenWidth and ScreenHeight. The image must stay
// alive while it is attached; nullptr detaches.
// An image whose devicePixelRatio is k > 1 (rounded to a whole number; the window's
// canvas on a high-DPI screen) holds k x k device pixels per logical pixel: every
// coordinate, size and font metric of the kernel stays in logical pixels, and
// ScreenWidth, ScreenHeight are the image's size divided by k. An image of ratio 1
// (batch images, tests) is drawn pixel for pixel.
void AttachCanvas(QImage* image);

// Device pixels per logical pixel of the attached canvas, k >= 1 (1 without one).
int32_t CanvasScale();

// Vector output: while a painter is attached (an SVG or PDF page), ClearDevice,
// PutPixel, PutBlock, Line, Bar and OutTextXY also draw on it, in canvas pixel
// coordinates (the painter's transform maps them to its page); the raster canvas
// is drawn exactly as without one. The drawing is made of drawing elements, not
// of pixels: a block (a dot) is one rectangle, connected lines of one colour and
// width are one polyline (drawn when something else follows, or at the latest
// when the painter is detached), text is text, and a pen, brush or font is set
// only when it changes (each change is a new state group of an SVG). The painter
// must stay alive while it is attached; nullptr detaches, and attaching any
// painter first finishes what waits for the one before.
void AttachVectorPainter(QPainter* painter);

// Module start-up of the kernel: defaults of the drawing state, the named indices,
// BaseName from the executable's path (extension removed only where there is one).
void StartModule(const QString& executablePath);

// ---- Operations -------------------------------------------------------------

// True when the name is not empty and the file can be opened for reading.
bool FileExists(const QString& name);

int32_t ReadKey();  // removes and returns the first queued code; 0 when empty
bool KeyPressed();  // a code is queued
// Appends a code (0..255) when fewer than 255 are queued; anything else is dropped.
void QueueKey(int32_t code);

void ClearDevice();
int32_t GetMaxX();                                   // canvas width - 1
int32_t GetMaxY();                                   // canvas height - 1
void PutPixel(int32_t x, int32_t y, int32_t index);  // index clamped to 0..255
// Sets every pixel of the block [x, x + width) x [y, y + height) to Palette[index]
// (the index clamped to 0..255), exactly the pixels PutPixel would set one by one:
// the parts outside the canvas are left out; nothing for a width or height below 1.
// Logical pixels. On a vector painter the block is one filled rectangle.
void PutBlock(int32_t x, int32_t y, int32_t width, int32_t height, int32_t index);
void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t index);
void SetTextJustify(int32_t horizontal, int32_t vertical);
void SetBkColor(int32_t index);
// Sets TextBackgroundKeepsInk and returns the value it had.
bool SetTextBackgroundKeepsInk(bool keep);
void OutTextXY(int32_t x, int32_t y, const QString& text, int32_t index);
void SetFillStyle(int32_t intensity, int32_t index, int32_t borderIndex);
void Bar(int32_t left, int32_t top, int32_t width, int32_t height);
void DoNothing();
// Style 1 is bold, any other value normal. Sets CharWidth, CharHeight from "T".
// "Courier" is always the same fixed-pitch font with whole-pixel advances.
void SetFont(const QString& name, int32_t size, int32_t style);
void SetTextCursor(int32_t x, int32_t y);
void WriteText(const QString& text);
void WriteLnText(const QString& text);
void SetPaletteEntry(int32_t index, int32_t factor, int32_t red, int32_t green, int32_t blue);
void InitPalette();
// The graphics initialisation: SetFont(fontName, fontSize, fontStyle), then
// ClearDevice. showTextFile and showPicture are the switches of the text file and
// the picture at start; the program passes false for both, and the kernel, which
// sits below the text display, shows neither: a caller that wants them calls
// TextGraf::ShowTextFile and ShowPicture after InitGraph.
void InitGraph(bool showTextFile, bool showPicture, const QString& fontName, int32_t fontSize,
               int32_t fontStyle);

TFontSpec CurrentFont();
void RestoreFont(const TFontSpec& font);

// ---- Drawings: the kernel's calls as values ---------------------------------

// The drawing state a call is drawn with: the font (and the character cell
// SetFont measured for it), the pen, the text's justification and background, the
// fill style.
struct TDrawState {
  TFontSpec Font;
  int32_t CharWidth = 0, CharHeight = 0;
  int32_t PenWidth = 1;
  uint8_t HorizJustify = 0, VertJustify = 0;
  int32_t BkColor = 15;
  bool TextBackgroundKeepsInk = false;
  QRgb FillColor = 0xffffffffu;
  int32_t BorderColor = 15;
  bool FillBorder = true;
  bool operator==(const TDrawState&) const = default;
};

// The drawing state in force.
TDrawState DrawState();
// Puts a drawing state in force (the font is set again only when it differs).
void UseDrawState(const TDrawState& state);

// One drawing call: what it draws and the drawing state it is drawn with.
enum class TCallKind : int32_t {
  ClearDevice,   // -
  PutPixel,      // (A, B) in Colour
  PutBlock,      // x A, y B, width C, height D in Colour
  Line,          // (A, B) to (C, D) in Colour
  Bar,           // left A, top B, width C, height D
  OutText,       // Text at (A, B) in Colour
  PaletteEntry,  // SetPaletteEntry(Colour, A, B, C, D)
};
struct TCall {
  TCallKind Kind = TCallKind::Line;
  int32_t A = 0, B = 0, C = 0, D = 0;
  int32_t Colour = 0;  // palette index
  QString Text;
  int32_t State = 0;  // index into TDrawing::States
};

// A drawing: the kernel's calls in order, each with its drawing state, and the
// state it leaves. Made by Record without anything being drawn, drawn by Draw on
// whatever canvas (and vector painter) is attached then: the same pixels and
// vector elements as the calls made one by one.
struct TDrawing {
  std::vector<TDrawState> States;  // the states the calls use, in order of first use
  std::vector<TCall> Calls;
  TDrawState Final;       // the drawing state when recording ended
  bool Recorded = false;  // made by Record (an empty drawing draws nothing, leaves all)
};

// Runs draw with the kernel recording instead of drawing: the drawing routines
// (ClearDevice, PutPixel, PutBlock, Line, Bar, OutTextXY, WriteText, SetPaletteEntry)
// append their calls to the drawing and leave the canvas, the window and the vector
// painter alone; everything else (the canvas's size, fonts and metrics, the state
// setters) works as ever, and a palette entry takes its colour at once. Afterwards
// the drawing state is as before, also when draw throws. Records nest: a drawing
// drawn while recording is recorded.
TDrawing Record(const std::function<void()>& draw);
// Draws a recorded drawing's calls in order, each in its state, and leaves its
// Final state (a drawing not recorded: nothing).
void Draw(const TDrawing& drawing);

// Width of a text in pixels in the current font, measured as OutTextXY draws it.
int32_t TextWidth(const QString& text);

// The path without the extension of its file name ("/opt/demo.bin" gives
// "/opt/demo"); a name without one, or a name that only begins with a dot
// (".hidden"), comes back unchanged. Directories are separated by "/".
QString WithoutExtension(const QString& path);

// The file name of a path without its directory and its extension, by the rule
// of WithoutExtension ("/opt/demo.bin" gives "demo", "/srv/.hidden" ".hidden"):
// BaseName, and the prefix of the screenshot names.
QString BaseNameOf(const QString& path);

// The family the font renderer really uses for the current font (a machine
// without Liberation Mono would substitute another one for "Courier").
QString ResolvedFontFamily();

}  // namespace KernGraf
