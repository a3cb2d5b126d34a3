// TextGraf: the plain text file shown full-screen, the picture, and the
// information text above the prompts. Text files may be UTF-8 (as written on
// Linux) or single-byte Latin-1 (older files); both show their umlauts.
#include "textgraf.h"

#include "fenstergraf.h"
#include "kerngraf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>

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
  if (KernGraf::CanvasChanged != nullptr) KernGraf::CanvasChanged(changed);
}

}  // namespace

QStringList DecodeTextLines(const QByteArray& bytes) {
  // Drops a leading byte-order mark and flags invalid input; stateless, so that a
  // sequence cut off at the end of the file counts as invalid too.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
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
  FensterGraf::ClearOnInput = true;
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
  if (fileName == FensterGraf::PictureFileName) {
    x = (KernGraf::GetMaxX() - picture.width()) / 2;
    y = (KernGraf::GetMaxY() - picture.height()) / 2;
  }
  if (KernGraf::GraphCanvas == nullptr) return;
  {
    QPainter painter(KernGraf::GraphCanvas);
    painter.drawImage(x, y, picture);
  }
  const QRect drawn =
      QRect(x, y, picture.width(), picture.height()).intersected(KernGraf::GraphCanvas->rect());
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

TInfoLayout LayOutBuiltInText(const QStringList& lines, const QString& fontName,
                              const QString& versionLine, int32_t bandTop, int32_t bandBottom) {
  const int64_t width = static_cast<int64_t>(KernGraf::GetMaxX()) + 1;
  const int32_t centre = KernGraf::GetMaxX() / 2;
  const int32_t maxY = KernGraf::GetMaxY();
  const bool band = bandTop <= bandBottom;
  // Rows first..last meet the dialog's rows, or come closer than BandGap.
  const auto meetsBand = [&](int64_t first, int64_t last) {
    return band && last >= int64_t{bandTop} - BandGap && first <= int64_t{bandBottom} + BandGap;
  };

  // The body as it is written (one item a line) and as paragraphs (the lines up
  // to an empty one joined by blanks); an empty item is an empty line.
  QStringList asWritten, paragraphs;
  QString paragraph;
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    asWritten.append(line);
    if (line.trimmed().isEmpty()) {
      if (!paragraph.isEmpty()) paragraphs.append(paragraph);
      paragraph.clear();
      paragraphs.append(QString());
    } else {
      paragraph = paragraph.isEmpty() ? line : paragraph + u' ' + line;
    }
  }
  if (!paragraph.isEmpty()) paragraphs.append(paragraph);

  // Attempt 0 is the layout a file of these lines gets. The others flow the
  // paragraphs at the width of the widest written line (at most the canvas's),
  // each paragraph whole above or below the dialog, at 12 points and smaller.
  constexpr int32_t FlowSizes[] = {12, 11, 10, 9, 8};
  TInfoLayout layout;
  for (int attempt = 0; attempt <= static_cast<int>(std::size(FlowSizes)); ++attempt) {
    const bool asFile = attempt == 0;
    const int32_t size = asFile ? 12 : FlowSizes[attempt - 1];
    layout = TInfoLayout{};
    layout.Fits = true;
    int32_t y = 0;  // bottom row of the line placed last
    const auto place = [&](const QString& text, int32_t pointSize, int32_t style, bool centred) {
      y = y + KernGraf::CharHeight;
      layout.Lines.append({text, centred ? centre : 0, y, pointSize, style, centred});
      // An empty line may stand anywhere.
      if (!text.isEmpty() && (KernGraf::TextWidth(text) > width || y > maxY ||
                              meetsBand(int64_t{y} - KernGraf::CharHeight + 1, y)))
        layout.Fits = false;
    };

    // Title and subtitle at 16 points bold, centred, the first one's bottom at
    // two title lines; flowed, a line wider than the canvas goes on below.
    KernGraf::SetFont(fontName, 16, 1);
    y = KernGraf::CharHeight;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, lines.size()); ++i) {
      const QStringList pieces =
          asFile ? QStringList{lines.at(i)} : PiecesWithin(lines.at(i), width);
      for (const QString& piece : pieces) place(piece, 16, 1, true);
    }
    if (lines.size() >= 2) {
      KernGraf::SetFont(fontName, 12, 0);
      place(versionLine, 12, 0, true);
    }

    KernGraf::SetFont(fontName, size, 0);
    int64_t wrap = 0;
    for (const QString& line : asWritten) wrap = std::max<int64_t>(wrap, KernGraf::TextWidth(line));
    wrap = asFile ? width : std::min(wrap, width);
    for (const QString& item : asFile ? asWritten : paragraphs) {
      const QStringList pieces = PiecesWithin(item, wrap);
      if (!asFile && !item.isEmpty()) {
        // A paragraph that would meet the dialog goes on below it, whole.
        const int64_t last = int64_t{y} + pieces.size() * int64_t{KernGraf::CharHeight};
        if (meetsBand(int64_t{y} + 1, last)) y = bandBottom + BandGap + 1;
      }
      for (const QString& piece : pieces) place(piece, size, 0, false);
    }
    if (layout.Fits) break;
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
  const KernGraf::TFontSpec entryFont = KernGraf::CurrentFont();
  const QString versionLine = QCoreApplication::translate("TextGraf", "(Version: %1)").arg(version);

  if (builtIn) {
    // The program's own text keeps clear of the dialog that follows it.
    int32_t bandTop = 0, bandBottom = 0;
    KernGraf::DialogRows(bandTop, bandBottom);
    const TInfoLayout layout = LayOutBuiltInText(lines, fontName, versionLine, bandTop, bandBottom);
    for (const TPlacedLine& line : layout.Lines) {
      KernGraf::SetFont(fontName, line.Size, line.Style);
      KernGraf::SetTextJustify(line.Centred ? 1 : 0, 0);
      KernGraf::OutTextXY(line.X, line.Y, line.Text, colour);
    }
    KernGraf::SetTextJustify(0, 0);
    if (!layout.Lines.isEmpty())
      KernGraf::SetTextCursor(0, layout.Lines.last().Y + KernGraf::CharHeight);
    KernGraf::SetFont(entryFont.Name, entryFont.Size, entryFont.Style);
    return;
  }

  // Line height of the font in use at entry.
  KernGraf::SetTextCursor(0, 2 * KernGraf::CharHeight);
  int32_t y = 0;  // bottom row of the line drawn last
  const int32_t centre = KernGraf::GetMaxX() / 2;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (i == 0) {
      // Title: 16 points bold, centred, bottom edge at two title lines.
      KernGraf::SetFont(fontName, 16, 1);
      KernGraf::SetTextJustify(1, 0);
      y = 2 * KernGraf::CharHeight;
      KernGraf::OutTextXY(centre, y, line, colour);
    } else if (i == 1) {
      // Subtitle one title line lower, then the version line at 12 points.
      y = y + KernGraf::CharHeight;
      KernGraf::OutTextXY(centre, y, line, colour);
      KernGraf::SetFont(fontName, 12, 0);
      y = y + KernGraf::CharHeight;
      KernGraf::OutTextXY(centre, y, versionLine, colour);
      KernGraf::SetTextCursor(0, y + KernGraf::CharHeight);
      KernGraf::SetTextJustify(0, 0);
    } else {
      // Body lines at the left edge, never centred; one wider than the canvas
      // goes on in the next lines.
      for (const QString& piece : FittingPieces(line, 0)) {
        y = y + KernGraf::CharHeight;
        KernGraf::OutTextXY(0, y, piece, colour);
        KernGraf::SetTextCursor(0, y + KernGraf::CharHeight);
      }
    }
  }
  if (lines.size() == 1) {
    // A title alone leaves the state a longer text leaves: the text font at 12
    // points, left and bottom justification, the cursor one line below the title.
    KernGraf::SetFont(fontName, 12, 0);
    KernGraf::SetTextCursor(0, y + KernGraf::CharHeight);
    KernGraf::SetTextJustify(0, 0);
  }
}

}  // namespace TextGraf
