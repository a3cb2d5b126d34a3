// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
// TextFile: reading small text files, their byte order mark and their encoding.
#include "textfile.h"

#include "kern.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>

namespace TextFile {

namespace {

using Kern::Utf8ByteOrderMark;

}  // namespace

TContents ReadBytes(const QString& fileName, qint64 maxBytes) {
  TContents contents;
  const QFileInfo info(fileName);
  if (!info.exists()) {
    contents.Fault = TFault::Missing;
    return contents;
  }
  if (info.isDir()) {
    contents.Fault = TFault::Directory;
    return contents;
  }
  // Kept after the directory test, since isFile() is false for a directory too and would report it
  // as NotRegular; it also has to precede open(), which can itself block on a pipe.
  if (!info.isFile()) {
    contents.Fault = TFault::NotRegular;
    return contents;
  }
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    contents.Fault = TFault::Unreadable;
    contents.Reason = file.errorString();
    return contents;
  }
  // The one byte extra tells a full file from an oversized one: with maxBytes 100, a 100-byte file
  // passes, while a longer one yields 101 bytes and is refused.
  QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes) {
    contents.Fault = TFault::TooLarge;
    return contents;
  }
  // read() returns just the bytes it got, so a failed read looks like a short or empty file until
  // error() is asked.
  if (file.error() != QFileDevice::NoError) {
    contents.Fault = TFault::Unreadable;
    contents.Reason = file.errorString();
    return contents;
  }
  contents.Bytes = std::move(bytes);
  return contents;
}

qsizetype ByteOrderMarkLength(const QByteArray& bytes) {
  return bytes.startsWith(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
}

QString DecodeText(const QByteArray& bytes) {
  const QByteArray text = bytes.mid(ByteOrderMarkLength(bytes));
  // Stateless makes a sequence cut off at the end of the text an error instead of a remainder held
  // for a further call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(text);
  if (!utf8.hasError()) return decoded;
  // One invalid byte turns the whole text to Latin-1, so a valid pair such as C3 BC elsewhere in
  // it becomes two characters.
  return QString::fromLatin1(text);
}

}  // namespace TextFile
