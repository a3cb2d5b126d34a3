// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzz target: the text-file readers on arbitrary bytes (invalid UTF-8, NUL bytes,
// very long lines, no final line end, any mix of CR, LF and CR LF).
//
// DecodeTextLines must give exactly the lines a model gives: the bytes (without a
// leading byte-order mark when they are valid UTF-8) split at CR LF, LF and CR,
// a last line without an end counted when it is not empty; each line decoded as
// UTF-8 when the whole input is valid UTF-8, else byte for byte as Latin-1. So the
// line count is the number of line ends plus one for an unterminated rest, no line
// holds CR or LF, and re-encoding the lines gives the input's bytes back.
//
// ReadTextLines on a file of these bytes gives the same lines, and the two display
// routines draw it into a small canvas without fault (inputs up to 4 KiB: laying
// out a line of many kilobytes costs milliseconds and would starve the search; the
// hardening tests draw such lines once).
#include "fuzz_support.h"

#include "fenstergraf.h"
#include "kerngraf.h"
#include "textgraf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QStringDecoder>
#include <QStringList>

#include <unistd.h>
#include <cstdlib>

namespace {

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool ValidUtf8(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    const uint8_t b = s[i];
    size_t extra = 0;
    uint32_t cp = 0;
    uint32_t min = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (i + extra >= n) return false;  // sequence cut off by the end
    for (size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

QStringList ModelLines(const uint8_t* data, size_t size) {
  const bool utf8 = ValidUtf8(data, size);
  size_t i = 0;
  // A leading byte-order mark is dropped, also before a text read as Latin-1 (a
  // file saved as UTF-8 whose rest is not).
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) i = 3;
  QStringList lines;
  size_t start = i;
  auto take = [&](size_t end) {
    const char* p = reinterpret_cast<const char*>(data + start);
    const auto len = static_cast<qsizetype>(end - start);
    if (!utf8) {
      lines.append(QString::fromLatin1(p, len));
      return;
    }
    // A U+FEFF inside the text is a character like any other (only the one that
    // starts the file is a byte-order mark); fromUtf8 would drop it at a line start.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    lines.append(decoder.decode(QByteArrayView(p, len)));
  };
  while (i < size) {
    if (data[i] == '\r' || data[i] == '\n') {
      take(i);
      if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
      start = i + 1;
    }
    ++i;
  }
  if (start < size) take(size);
  return lines;
}

QGuiApplication* App = nullptr;
QImage* Canvas = nullptr;
QString FilePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Drawing text needs a GUI application; the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: the process ends with libFuzzer's exit.
  App = new QGuiApplication(*argc, *argv);
  Canvas = new QImage(640, 480, QImage::Format_RGB32);
  KernGraf::StartModule(QStringLiteral("/nonexistent/fuzz_text_lines"));
  FensterGraf::StartModule(QStringLiteral("/nonexistent/fuzz_text_lines"));
  KernGraf::AttachCanvas(Canvas);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  FilePath = QDir::tempPath() + QStringLiteral("/fuzz_text_lines-%1.txt").arg(getpid());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList lines = TextGraf::DecodeTextLines(bytes);
  const QStringList expected = ModelLines(data, size);

  FUZZ_CHECK(lines.size() == expected.size(), "%lld lines, expected %lld",
             static_cast<long long>(lines.size()), static_cast<long long>(expected.size()));
  for (qsizetype k = 0; k < lines.size(); ++k) {
    FUZZ_CHECK(!lines[k].contains(u'\r') && !lines[k].contains(u'\n'), "line %lld holds a line end",
               static_cast<long long>(k + 1));
    FUZZ_CHECK(lines[k] == expected[k], "line %lld is \"%s\", expected \"%s\"",
               static_cast<long long>(k + 1), FuzzSupport::Printable(lines[k].left(200)).data(),
               FuzzSupport::Printable(expected[k].left(200)).data());
  }

  // The file readers and the display of the same bytes.
  {
    QFile file(FilePath);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write %s",
               qPrintable(FilePath));
    FUZZ_CHECK(file.write(bytes) == bytes.size(), "short write to %s", qPrintable(FilePath));
  }
  FUZZ_CHECK(TextGraf::ReadTextLines(FilePath) == lines, "ReadTextLines differs from decoding");

  if (size > 4096) return 0;
  KernGraf::SetTextCursor(0, 0);
  TextGraf::ShowInfoText(FilePath, QStringLiteral("Courier"), QStringLiteral("fuzz"),
                         KernGraf::Black);
  KernGraf::SetFont(QStringLiteral("Courier"), 10, 0);
  KernGraf::SetTextJustify(0, 0);
  KernGraf::SetTextCursor(0, 0);
  TextGraf::ShowTextFile(FilePath, 10);
  FUZZ_CHECK(FensterGraf::Window.ClearOnInput, "ShowTextFile did not set ClearOnInput");
  FensterGraf::Window.ClearOnInput = false;
  return 0;
}
