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

QStringList FittingPieces(const QString& text, int32_t x) {
  QStringList pieces;
  QString rest = text;
  const int64_t room = static_cast<int64_t>(KernGraf::GetMaxX()) + 1 - x;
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

void ShowInfoText(const QString& fileName, const QString& fontName, const QString& version,
                  int32_t colour) {
  // A file that is there wins; only a name with no file at all gives the
  // built-in text (a file there that cannot be opened shows nothing, as ever).
  const bool builtIn = !QFileInfo::exists(fileName) && !BuiltInInfoText.isEmpty();
  if (!builtIn && !KernGraf::FileExists(fileName)) return;
  // Read first: a file that fails to read changes neither the screen nor the cursor.
  const QStringList lines = builtIn ? BuiltInInfoText : ReadTextLines(fileName);
  const KernGraf::TFontSpec entryFont = KernGraf::CurrentFont();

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
      KernGraf::OutTextXY(
          centre, y, QCoreApplication::translate("TextGraf", "(Version: %1)").arg(version), colour);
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
  // The built-in text gives the font of the diagrams back.
  if (builtIn) KernGraf::SetFont(entryFont.Name, entryFont.Size, entryFont.Style);
}

}  // namespace TextGraf
