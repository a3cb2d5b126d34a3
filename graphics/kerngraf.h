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

// Who sets and who reads the kernel's variables: each says it below. "The
// kernel" is KernGraf's own routines (kerngraf*.cpp), "the window"
// FensterGraf::TGrundfenster, "everyone" the framework and the application.

// Set: FensterGraf::SetDefaultColors (the window's defaults), InitPalette and
// SetPaletteEntry. Read: the kernel's drawing routines (through the indices).
extern QRgb Palette[256];

// The sixteen named palette indices (variables, as the application may read
// them). Set: at program start, StartModule and InitPalette (each to its number,
// Black 0 ... White 15). Read: everyone who draws.
extern int32_t Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray, DarkGray, LightBlue,
    LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White;

// Set: StartModule. Read: FensterGraf::SetDefaultColors, Uhr (1-bit export).
extern bool ColorMode;  // true: colour; false: black-and-white defaults, 1-bit export
// Set: StartModule. Read: Eingabe::InputString (the dialog's caption).
extern uint8_t Language;  // 1: German captions

// ---- Drawing state ----------------------------------------------------------

// Set: AttachCanvas (called by the window's construction and destruction, by
// batch and by tests). Read: the kernel, TextGraf, Uhr (screenshots), batch.
extern QImage* GraphCanvas;                // target of all drawing; null until a canvas is attached
extern int32_t ScreenWidth, ScreenHeight;  // canvas size in (logical) pixels
// Set: SetFont (also through AttachCanvas and the window's construction). Read:
// everyone who lays out text (diagrams, prompts, plot frame, text display).
extern int32_t CharWidth, CharHeight;  // size of "T" in the current font
// Set: SetTextCursor, WriteText, WriteLnText, StartModule. Read: WriteText and
// WriteLnText (where the next text goes).
extern int32_t TextCursorX, TextCursorY;
// Set: SetTextJustify, StartModule. Read: OutTextXY.
extern uint8_t HorizJustify;  // 0 left, 1 centre, 2 right
extern uint8_t VertJustify;   // 0 bottom, 1 centre, 2 top
// Set: SetBkColor, StartModule, InitPalette. Read: OutTextXY, WriteText.
extern int32_t BkColor;  // background of text output; -1 transparent
// Set: SetTextBackgroundKeepsInk (the diagrams, for as long as they draw). Read:
// OutTextXY. True: a text whose box already holds any pixel other than the
// background colour is drawn without its background, so that it hides no line,
// tick or dot drawn before it; a box that is all background is filled as ever.
extern bool TextBackgroundKeepsInk;
// Set: SetFillStyle, StartModule. Read: Bar.
extern QRgb FillColor;       // colour Bar fills with
extern int32_t BorderColor;  // colour of Bar's frame
extern bool FillBorder;      // whether Bar draws its frame
// Set: Uhr::SetPenWidth, StartModule. Read: Line.
extern int32_t PenWidth;  // width of lines in pixels (SetPenWidth)

// ---- Coupling with the window and the application ---------------------------

// Set: FensterGraf::StartModule (DoNothing), Program::Start (the application's
// routines). Read: the window's timer (StepProc on every tick), the step routine
// (SetupProc while setup is not done, and on Esc).
extern TProc SetupProc;  // the application's setup routine (DoNothing at first)
extern TProc StepProc;   // the application's step routine, called on every tick
// Set: QueueKey (from the window's key events), ReadKey (removes),
// FensterGraf::StartModule (empties). Read: KeyPressed, ReadKey, the window.
extern QByteArray KeyQueue;  // one-byte key codes in arrival order, at most 255
inline constexpr int MaxKeyQueue = 255;
// Set: StartModule (BaseNameOf the executable's path). Read: the window (caption,
// error messages), Parameter::SetupRoutine (the information text's name).
extern QString BaseName;  // executable's file name without directory and extension
// Set: StartModule (empty). Read: the window's timer (the caption).
extern QString StatusText;  // shown in the caption after the base name
// Set: StartModule (empty). Read: Eingabe::InputString.
extern QString DialogHint;  // hint of the input dialog; empty

// Called after every drawing operation with the rectangle that changed, so that a
// window showing the canvas can repaint it (null when no window shows it). Set:
// the window's construction and destruction. Read: the kernel, TextGraf.
extern void (*CanvasChanged)(const QRect& changed);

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

// The font in force, and a way to put it back without recomputing CharWidth and
// CharHeight (the text display restores the font but keeps the display metrics).
struct TFontSpec {
  QString Name;
  int32_t Size = 10;
  int32_t Style = 0;
};
TFontSpec CurrentFont();
void RestoreFont(const TFontSpec& font);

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
