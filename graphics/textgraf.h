// TextGraf: showing the program's text files: a plain text file full-screen, a
// bitmap picture and the information text above the prompts. A missing file is
// never an error: the operation does nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace TextGraf {

// Splits file contents into lines (CR LF, LF or CR end a line; a last line without
// an end counts). Valid UTF-8 is read as UTF-8 (a leading byte-order mark dropped),
// anything else as Latin-1, so both show their umlauts and degree signs.
QStringList DecodeTextLines(const QByteArray& bytes);

// Reads and decodes a text file; a file that passed FileExists but cannot be read
// raises KernGraf::TPlatformError naming the file and the reason.
QStringList ReadTextLines(const QString& fileName);

void ShowTextFile(const QString& fileName, int32_t size);
void SetFontSize(int32_t size);
void ShowPicture(const QString& fileName, int32_t x, int32_t y);
void ShowInfoText(const QString& fileName, const QString& fontName, const QString& version,
                  int32_t colour);

}  // namespace TextGraf
