// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers shared by the fuzz targets: a check that stops the run with a message
// (libFuzzer then saves the input as crash-*), and ways of turning the fuzzer's
// bytes into texts.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Stops the run when cond is false; message and arguments as for printf.
#define FUZZ_CHECK(cond, ...)                                                         \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      std::fprintf(stderr, "%s:%d: check failed: %s\n  ", __FILE__, __LINE__, #cond); \
      std::fprintf(stderr, __VA_ARGS__);                                              \
      std::fprintf(stderr, "\n");                                                     \
      std::abort();                                                                   \
    }                                                                                 \
  } while (false)

namespace FuzzSupport {

// A text from raw bytes. The first byte picks the decoding, so that the fuzzer
// reaches every kind of character a QString can hold: 0 Latin-1 (every byte one
// character 0..255), 1 UTF-8 (invalid sequences become U+FFFD), 2 UTF-16 code
// units (lone surrogates included). No bytes give the empty text.
inline QString TextFromBytes(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  const char* rest = reinterpret_cast<const char*>(data + 1);
  const auto n = static_cast<qsizetype>(size - 1);
  switch (data[0] % 3) {
    case 0:
      return QString::fromLatin1(rest, n);
    case 1:
      return QString::fromUtf8(rest, n);
    default: {
      QString text;
      for (qsizetype i = 0; i + 1 < n; i += 2)
        text.append(QChar(static_cast<char16_t>(static_cast<uint8_t>(rest[i]) |
                                                (static_cast<uint8_t>(rest[i + 1]) << 8))));
      return text;
    }
  }
}

// A printable form of a text for messages: non-ASCII and control characters as \uXXXX.
inline QByteArray Printable(const QString& text) {
  QByteArray out;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 32 && u < 127) {
      out.append(static_cast<char>(u));
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(u));
      out.append(buffer);
    }
  }
  return out;
}

}  // namespace FuzzSupport
