// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// TextGraf: showing the program's text files: a plain text file full-screen, a
// bitmap picture and the information text above the prompts. A missing file is
// never an error: the operation does nothing.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QByteArray;

namespace TextGraf {

// Splits file contents into lines (CR LF, LF or CR end a line; a last line without
// an end counts). Valid UTF-8 is read as UTF-8 (a leading byte-order mark dropped),
// anything else as Latin-1, so both show their umlauts and degree signs.
QStringList DecodeTextLines(const QByteArray& bytes);

// Reads and decodes a text file; a file that passed FileExists but cannot be read
// raises KernGraf::TPlatformError naming the file and the reason.
QStringList ReadTextLines(const QString& fileName);

// Shows a text file full-screen: white screen, the lines in "Courier" at size
// points from the text cursor down (one line each, x = CharWidth, the last line
// overdrawn once the cursor reaches the screen height), then the font name and
// size come back while CharWidth and CharHeight keep the display font's; sets
// FensterGraf::Window.ClearOnInput. Nothing for a missing file.
void ShowTextFile(const QString& fileName, int32_t size);

// Sets the font size in points (name and style kept) and CharWidth, CharHeight.
void SetFontSize(int32_t size);

// Draws an image file with its top-left corner at canvas pixel (x, y), or centred
// when fileName equals FensterGraf::Window.PictureFileName; clipped to the canvas.
// Nothing for a missing file; a file that is no image raises
// KernGraf::TPlatformError naming it.
void ShowPicture(const QString& fileName, int32_t x, int32_t y);

// A text to be drawn from column x in the current font, cut at blanks into
// pieces that each end by the canvas's last column (GetMaxX). No cut falls
// before a word that begins with a digit (dates, times, values stay with the word
// before them). A text that fits, or a piece without a blank to cut at, stays
// whole; the blanks at a cut are left out.
QStringList FittingPieces(const QString& text, int32_t x);

// Lines on pages under a head repeated on each: as many lines on a page as take,
// with the head, at most rows rows in the pieces FittingPieces cuts them into from
// column x (one line at least); a line that alone takes more stands on a page of
// its own. At least one page (the head alone when there are no lines).
std::vector<QStringList> PagedLines(const QStringList& head, const QStringList& lines, int32_t rows,
                                    int32_t x);

// Shows the information text in palette index colour: line 1 as title (fontName
// 16 points bold, centred on GetMaxX / 2, bottom at two title lines), line 2 as
// subtitle one title line lower, then "(Version: " + version + ")" at 12 points
// one line lower, then body lines at x = 0 one 12-point line each; a body line
// wider than the canvas goes on in the following lines, cut at blanks
// (FittingPieces). Leaves fontName at 12 points, normal, justification left and
// bottom, and the text cursor one line below the last line drawn, whatever the
// number of lines (after a title alone too). A missing file gives BuiltInInfoText
// in its place, in the same layout (the font in force at entry is then put
// back); when that is empty too, nothing, not even the cursor.
void ShowInfoText(const QString& fileName, const QString& fontName, const QString& version,
                  int32_t colour);

// The application's own information text (title, subtitle, body lines), shown by
// ShowInfoText when its file does not exist; empty at start (nothing shown).
extern QStringList BuiltInInfoText;

// One line of the built-in information text as ShowInfoText draws it: the text
// in fontName at Size points (Style 1 bold), its centre (Centred) or left end at
// column X, its bottom at row Y.
struct TPlacedLine {
  QString Text;
  int32_t X = 0, Y = 0;
  int32_t Size = 12, Style = 0;
  bool Centred = false;
};

struct TInfoLayout {
  QList<TPlacedLine> Lines;
  bool Fits = false;  // every line whole on the canvas and clear of the band
};

// Rows kept free above and below the dialog's band: before the dialog is first
// shown its frame is not known, and half of a window manager's title bar (up to
// about 40 pixels) may lie above the band's top.
constexpr int32_t BandGap = 20;

// Where ShowInfoText puts the built-in text (lines as BuiltInInfoText, the version
// line already made) on the current canvas when the input dialog will cover the
// rows bandTop..bandBottom (none when bandTop > bandBottom). A text that fits in
// the layout of a file keeps that layout (ShowInfoText above). Otherwise the body's
// paragraphs (lines up to an empty one) are flowed at the width of its widest
// line, at most the canvas's, and each stands whole above or below the band; the
// body's size is the largest of 12, 11, 10, 9, 8 points at which the whole text
// fits, and 8 when none does (Fits false); a title line wider than the canvas goes
// on centred in the next line. For a projector (Eingabe::PromptScale above 1) the
// title and the version line grow by that factor, and the body takes the largest
// size from 12 points times the factor down to 12 at which the whole text fits
// with the line below its last (the error marks' line) on the canvas; where none
// does, the screen's layout. Changes the current font.
TInfoLayout LayOutBuiltInText(const QStringList& lines, const QString& fontName,
                              const QString& versionLine, int32_t bandTop, int32_t bandBottom);

}  // namespace TextGraf
