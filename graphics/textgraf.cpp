// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// TextGraf: the plain text file shown full-screen, the picture, and the
// information text above the prompts. Text files may be UTF-8 (as written on
// Linux) or single-byte Latin-1 (older files); both show their umlauts.
#include "textgraf.h"

#include "eingabe.h"
#include "fenstergraf.h"
#include "kerngraf.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <QStringDecoder>

#include <algorithm>
#include <initializer_list>

namespace TextGraf {

QStringList BuiltInInfoText;

namespace {

// Splits decoded text at CR LF, LF or CR; a last line without an end counts, a
// final line end does not start another line.
QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype begin = 0;
  const qsizetype size = text.size();
  qsizetype i = 0;
  while (i < size) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(begin, i - begin));
      if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n') ++i;
      ++i;
      begin = i;
    } else {
      ++i;
    }
  }
  if (begin < size) lines.append(text.mid(begin));
  return lines;
}

void NotifyCanvas(const QRect& changed) {
  if (KernGraf::Kernel.CanvasChanged != nullptr) KernGraf::Kernel.CanvasChanged(changed);
}

}  // namespace

QStringList DecodeTextLines(const QByteArray& bytes) {
  // Drops a leading byte-order mark and flags invalid input; stateless, so that a
  // sequence cut off at the end of the file counts as invalid too. A text read as
  // Latin-1 drops the mark as well (a file saved as UTF-8 whose rest is not).
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) {
    const QByteArrayView mark = Kern::Utf8ByteOrderMark;
    text = QString::fromLatin1(bytes.startsWith(mark) ? bytes.mid(mark.size()) : bytes);
  }
  return SplitLines(text);
}

QStringList ReadTextLines(const QString& fileName) {
  const auto fail = [&fileName](const QString& reason) {
    return KernGraf::TPlatformError(
        QCoreApplication::translate("TextGraf", "Die Datei konnte nicht gelesen werden: %1 (%2)")
            .arg(fileName, reason)
            .toStdString());
  };
  if (QFileInfo(fileName).isDir())
    throw fail(QCoreApplication::translate("TextGraf", "ist ein Verzeichnis"));
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) throw fail(file.errorString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) throw fail(file.errorString());
  return DecodeTextLines(bytes);
}

void ShowTextFile(const QString& fileName, int32_t size) {
  if (!KernGraf::FileExists(fileName)) return;
  // Read before drawing anything: a file that fails to read leaves the screen as it was.
  const QStringList lines = ReadTextLines(fileName);
  const KernGraf::TFontSpec saved = KernGraf::CurrentFont();

  KernGraf::SetFillStyle(255, KernGraf::White, KernGraf::White);
  // Bar's right and bottom edges are exclusive: the extents reach the last column and row.
  KernGraf::Bar(0, 0, KernGraf::GetMaxX() + 1, KernGraf::GetMaxY() + 1);

  // Fixed-pitch display font at the asked size, left and bottom justified.
  KernGraf::SetTextJustify(0, 0);
  KernGraf::SetFont(QStringLiteral("Courier"), size, saved.Style);

  // The lines start where the text cursor stands; the empty first line moves it down.
  KernGraf::WriteLnText(QString());
  for (const QString& line : lines) KernGraf::WriteLnText(line);

  // Font name and size come back; CharWidth and CharHeight keep the display font's.
  KernGraf::RestoreFont(saved);
  FensterGraf::Window.ClearOnInput = true;
}

void SetFontSize(int32_t size) {
  const KernGraf::TFontSpec font = KernGraf::CurrentFont();
  KernGraf::SetFont(font.Name, size, font.Style);
}

void ShowPicture(const QString& fileName, int32_t x, int32_t y) {
  if (!KernGraf::FileExists(fileName)) return;
  QImageReader reader(fileName);
  const QImage picture = reader.read();
  if (picture.isNull())
    throw KernGraf::TPlatformError(
        QCoreApplication::translate("TextGraf", "Das Bild konnte nicht geladen werden: %1 (%2)")
            .arg(fileName, reader.errorString())
            .toStdString());
  // The program's own picture is centred; one larger than the canvas gets negative
  // coordinates and is clipped.
  if (fileName == FensterGraf::Window.PictureFileName) {
    x = (KernGraf::GetMaxX() - picture.width()) / 2;
    y = (KernGraf::GetMaxY() - picture.height()) / 2;
  }
  if (KernGraf::Kernel.GraphCanvas == nullptr) return;
  {
    QPainter painter(KernGraf::Kernel.GraphCanvas);
    painter.drawImage(x, y, picture);
  }
  const QRect drawn = QRect(x, y, picture.width(), picture.height())
                          .intersected(KernGraf::Kernel.GraphCanvas->rect());
  if (!drawn.isEmpty()) NotifyCanvas(drawn);
}

namespace {

// Pieces of text at most room pixels wide in the current font, cut as
// FittingPieces cuts.
QStringList PiecesWithin(const QString& text, int64_t room) {
  QStringList pieces;
  QString rest = text;
  while (KernGraf::TextWidth(rest) > room) {
    // The longest piece that ends before a blank and fits; a number stays with
    // the word before it (no cut where the next word begins with a digit, so a
    // date such as " 5. 3.2015" stays whole).
    qsizetype cut = -1;
    for (qsizetype i = rest.size() - 1; i > 0; --i) {
      if (rest.at(i) != u' ' || rest.at(i - 1) == u' ') continue;
      qsizetype next = i;
      while (next < rest.size() && rest.at(next) == u' ') ++next;
      if (next < rest.size() && rest.at(next).isDigit()) continue;
      if (KernGraf::TextWidth(rest.left(i)) <= room) {
        cut = i;
        break;
      }
    }
    if (cut < 0) break;
    pieces.append(rest.left(cut));
    qsizetype next = cut;
    while (next < rest.size() && rest.at(next) == u' ') ++next;
    rest = rest.mid(next);
  }
  pieces.append(rest);
  return pieces;
}

}  // namespace

QStringList FittingPieces(const QString& text, int32_t x) {
  return PiecesWithin(text, static_cast<int64_t>(KernGraf::GetMaxX()) + 1 - x);
}

std::vector<QStringList> PagedLines(const QStringList& head, const QStringList& lines, int32_t rows,
                                    int32_t x) {
  const auto rowsOf = [x](const QString& line) {
    return static_cast<int32_t>(FittingPieces(line, x).size());
  };
  for (const QString& line : head) rows -= rowsOf(line);
  rows = std::max<int32_t>(1, rows);
  std::vector<QStringList> pages;
  QStringList page;
  int32_t taken = 0;
  for (const QString& line : lines) {
    const int32_t need = rowsOf(line);
    if (!page.isEmpty() && taken + need > rows) {
      pages.push_back(head + page);
      page.clear();
      taken = 0;
    }
    page << line;
    taken += need;
  }
  pages.push_back(head + page);
  return pages;
}

namespace {

// The body of an information text (its lines after title and subtitle) as it is
// written, one item a line, and as paragraphs (the lines up to an empty one
// joined by blanks); an empty item is an empty line.
struct TInfoBody {
  QStringList AsWritten, Paragraphs;
};

TInfoBody BodyOf(const QStringList& lines) {
  TInfoBody body;
  QString paragraph;
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    body.AsWritten.append(line);
    if (line.trimmed().isEmpty()) {
      if (!paragraph.isEmpty()) body.Paragraphs.append(paragraph);
      paragraph.clear();
      body.Paragraphs.append(QString());
    } else {
      paragraph = paragraph.isEmpty() ? line : paragraph + u' ' + line;
    }
  }
  if (!paragraph.isEmpty()) body.Paragraphs.append(paragraph);
  return body;
}

// One placing of an information text. Title and subtitle at 16 points bold,
// centred, the first one's bottom at two title lines, then the version line at 12
// points; then the body at size points from the left edge. As written (the layout
// of a file), each line cut at blanks where wider than the canvas; flowed, the
// paragraphs cut at the width of the widest written line (at most the canvas's),
// a title line wider than the canvas going on below, and each paragraph whole
// above or below the band.
// Title and version line at their sizes times scale (Eingabe::PromptSize).
TInfoLayout PlaceInfoText(const QStringList& lines, const TInfoBody& body, const QString& fontName,
                          const QString& versionLine, int32_t bandTop, int32_t bandBottom,
                          bool flow, int32_t size, double scale) {
  const int32_t titleSize = Eingabe::PromptSize(16, scale);
  const int32_t versionSize = Eingabe::PromptSize(12, scale);
  const int64_t width = static_cast<int64_t>(KernGraf::GetMaxX()) + 1;
  const int32_t centre = KernGraf::GetMaxX() / 2;
  const int32_t maxY = KernGraf::GetMaxY();
  const bool band = bandTop <= bandBottom;
  // Rows first..last meet the dialog's rows, or come closer than BandGap.
  const auto meetsBand = [&](int64_t first, int64_t last) {
    return band && last >= int64_t{bandTop} - BandGap && first <= int64_t{bandBottom} + BandGap;
  };

  TInfoLayout layout;
  layout.Fits = true;
  int32_t y = 0;  // bottom row of the line placed last
  const auto place = [&](const QString& text, int32_t pointSize, int32_t style, bool centred) {
    y = y + KernGraf::Kernel.CharHeight;
    layout.Lines.append({text, centred ? centre : 0, y, pointSize, style, centred});
    // An empty line may stand anywhere.
    if (!text.isEmpty() && (KernGraf::TextWidth(text) > width || y > maxY ||
                            meetsBand(int64_t{y} - KernGraf::Kernel.CharHeight + 1, y)))
      layout.Fits = false;
  };

  KernGraf::SetFont(fontName, titleSize, 1);
  y = KernGraf::Kernel.CharHeight;
  for (qsizetype i = 0; i < std::min<qsizetype>(2, lines.size()); ++i) {
    const QStringList pieces = flow ? PiecesWithin(lines.at(i), width) : QStringList{lines.at(i)};
    for (const QString& piece : pieces) place(piece, titleSize, 1, true);
  }
  if (lines.size() >= 2) {
    KernGraf::SetFont(fontName, versionSize, 0);
    place(versionLine, versionSize, 0, true);
  }

  KernGraf::SetFont(fontName, size, 0);
  int64_t wrap = width;
  if (flow) {
    wrap = 0;
    for (const QString& line : body.AsWritten)
      wrap = std::max<int64_t>(wrap, KernGraf::TextWidth(line));
    wrap = std::min(wrap, width);
  }
  for (const QString& item : flow ? body.Paragraphs : body.AsWritten) {
    const QStringList pieces = PiecesWithin(item, wrap);
    if (flow && !item.isEmpty()) {
      // A paragraph that would meet the dialog goes on below it, whole.
      const int64_t last = int64_t{y} + pieces.size() * int64_t{KernGraf::Kernel.CharHeight};
      if (meetsBand(int64_t{y} + 1, last)) y = bandBottom + BandGap + 1;
    }
    for (const QString& piece : pieces) place(piece, size, 0, false);
  }
  return layout;
}

void DrawInfoText(const TInfoLayout& layout, const QString& fontName, int32_t colour) {
  for (const TPlacedLine& line : layout.Lines) {
    KernGraf::SetFont(fontName, line.Size, line.Style);
    KernGraf::SetTextJustify(line.Centred ? 1 : 0, 0);
    KernGraf::OutTextXY(line.X, line.Y, line.Text, colour);
  }
}

}  // namespace

TInfoLayout LayOutBuiltInText(const QStringList& lines, const QString& fontName,
                              const QString& versionLine, int32_t bandTop, int32_t bandBottom) {
  const TInfoBody body = BodyOf(lines);
  // For a projector the sizes grow as the prompts' do: the layout a file of these
  // lines would get at the grown body size, then the paragraphs flowed at the
  // grown size and smaller, down to 12 points. It must leave the line below its
  // last on the canvas, where the prompts' error marks go.
  const double scale = Eingabe::PromptScale();
  if (scale > 1.0) {
    const auto good = [](const TInfoLayout& placed) {
      return placed.Fits && !placed.Lines.isEmpty() &&
             int64_t{placed.Lines.last().Y} + KernGraf::Kernel.CharHeight <= KernGraf::GetMaxY();
    };
    const int32_t largest = Eingabe::PromptSize(12, scale);
    TInfoLayout grown = PlaceInfoText(lines, body, fontName, versionLine, bandTop, bandBottom,
                                      false, largest, scale);
    for (int32_t size = largest; size >= 12 && !good(grown); --size)
      grown =
          PlaceInfoText(lines, body, fontName, versionLine, bandTop, bandBottom, true, size, scale);
    if (good(grown)) return grown;
  }
  // The screen's layout (also a projector's where the grown one does not fit): the
  // layout a file of these lines gets; then the paragraphs flowed, at 12 points
  // and smaller.
  TInfoLayout layout =
      PlaceInfoText(lines, body, fontName, versionLine, bandTop, bandBottom, false, 12, 1.0);
  for (const int32_t size : {12, 11, 10, 9, 8}) {
    if (layout.Fits) break;
    layout =
        PlaceInfoText(lines, body, fontName, versionLine, bandTop, bandBottom, true, size, 1.0);
  }
  return layout;
}

void ShowInfoText(const QString& fileName, const QString& fontName, const QString& version,
                  int32_t colour) {
  // A file that is there wins; only a name with no file at all gives the
  // built-in text (a file there that cannot be opened shows nothing, as ever).
  const bool builtIn = !QFileInfo::exists(fileName) && !BuiltInInfoText.isEmpty();
  if (!builtIn && !KernGraf::FileExists(fileName)) return;
  // Read first: a file that fails to read changes neither the screen nor the cursor.
  const QStringList lines = builtIn ? BuiltInInfoText : ReadTextLines(fileName);
  const QString versionLine = QCoreApplication::translate("TextGraf", "(Version: %1)").arg(version);

  if (builtIn) {
    // The program's own text keeps clear of the dialog that follows it.
    const KernGraf::TFontSpec entryFont = KernGraf::CurrentFont();
    int32_t bandTop = 0, bandBottom = 0;
    Eingabe::DialogRows(bandTop, bandBottom);
    const TInfoLayout layout = LayOutBuiltInText(lines, fontName, versionLine, bandTop, bandBottom);
    DrawInfoText(layout, fontName, colour);
    KernGraf::SetTextJustify(0, 0);
    KernGraf::SetTextCursor(0, layout.Lines.last().Y + KernGraf::Kernel.CharHeight);
    KernGraf::SetFont(entryFont.Name, entryFont.Size, entryFont.Style);
    return;
  }

  if (lines.isEmpty()) {
    // An empty file: only the cursor moves, two lines of the font in use down.
    KernGraf::SetTextCursor(0, 2 * KernGraf::Kernel.CharHeight);
    return;
  }
  // A file's lines as they are written, wherever the dialog will stand. After any
  // number of lines (a title alone too): the text font at 12 points, left and
  // bottom justification, the cursor one line below the last line.
  const TInfoLayout layout =
      PlaceInfoText(lines, BodyOf(lines), fontName, versionLine, 1, 0, false, 12, 1.0);
  DrawInfoText(layout, fontName, colour);
  KernGraf::SetFont(fontName, 12, 0);
  KernGraf::SetTextJustify(0, 0);
  KernGraf::SetTextCursor(0, layout.Lines.last().Y + KernGraf::Kernel.CharHeight);
}

}  // namespace TextGraf
