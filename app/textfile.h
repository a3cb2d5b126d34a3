// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// TextFile: what the readers of the program's small text files (parameter file,
// measurement file) share: the reading of a file's bytes with the faults a user
// is told about, the byte order mark some editors write, and the decoding of
// text written as UTF-8 or Latin-1.
#pragma once

#include <QByteArray>
#include <QString>

#include <QtGlobal>

namespace TextFile {

// Why a file's bytes could not be read.
enum class TFault {
  None,        // read
  Missing,     // no such file
  Directory,   // a directory
  NotRegular,  // a named pipe, a device: reading would block or never end
  Unreadable,  // opening or reading failed (Reason holds the system's words)
  TooLarge,    // more than the reader's largest size
};

// The bytes of a file, or the fault that kept them (contents empty then).
struct TContents {
  TFault Fault = TFault::None;
  QString Reason;  // Unreadable: the system's description of the failure
  QByteArray Bytes;
};

// Reads the file (name as given) whole when it holds at most maxBytes; a larger
// file is not read into memory (TooLarge).
TContents ReadBytes(const QString& fileName, qint64 maxBytes);

// Length of the UTF-8 byte order mark at the start of bytes (3), else 0.
qsizetype ByteOrderMarkLength(const QByteArray& bytes);

// The text of a file's bytes: a UTF-8 byte order mark skipped, then UTF-8 when
// the bytes are valid UTF-8, else Latin-1 (one character per byte; every byte
// sequence is Latin-1), so that "\u00b0" and umlauts read right in either.
QString DecodeText(const QByteArray& bytes);

}  // namespace TextFile
