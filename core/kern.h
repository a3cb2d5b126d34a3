// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Kern: what the program's modules share below the drawing: the error shown to
// the user and its sentence, numbers as text and text as numbers (both in the
// "C" locale whatever locale the application set, so a decimal point is always a
// point), and the byte order mark of UTF-8 files. Qt Core only (QString), no
// drawing, no state. The drawing kernel (KernGraf) offers the same names, so
// KernGraf::NumToText and Kern::NumToText are one routine, KernGraf::TPlatformError
// and Kern::TPlatformError one type.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <exception>
#include <stdexcept>

namespace Kern {

// The failure of one step, told to the user: what() is one German sentence for
// the user, UTF-8. Raised for errors of the platform (a file that cannot be
// written or read: screenshots, images, the information text) and equally for
// the program's own refusals (a parameter file whose values cannot serve, a span
// the track tables cannot hold). The window's timer ends the tick, shows the
// sentence in a modal message and goes on; the runs without a window print it
// and end with a failure status. The name is the platform's because that is
// where it began; read it as "error shown to the user".
struct TPlatformError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The sentence a user is shown for an error that ended a step: the platform's own
// errors carry it; anything else (out of memory, a library error, a foreign
// throw) is put into one.
QString FailureMessage(std::exception_ptr failure);

// The byte order mark of UTF-8, which some editors write at the start of a file
// (three bytes; no value of a parameter file, no character of a text).
inline constexpr QByteArrayView Utf8ByteOrderMark("\xef\xbb\xbf");

// Formats value by the format code w.d (w = trunc(format), d = round((format - w) x 10)):
// d >= 1 gives fixed point with d decimals right-aligned in w + d + 2 characters;
// otherwise the value rounded (halves to even) right-aligned in w characters.
// A longer number is never cut. A value that rounds to zero shows no sign.
QString NumToText(long double value, long double format);

// Decimal (32-bit range) or hexadecimal ("$", "x", "X", "0x", "0X", up to eight
// digits, the 32-bit pattern) integer. Leading blanks skipped, optional sign, the
// whole rest must be the number. errorPos 0 on success, else the 1-based position
// of the first character that does not fit; value is then meaningless.
void TextToInt(const QString& text, int32_t& value, int32_t& errorPos);

// Real number: digits, optional "." and fraction, optional exponent. Same rules of
// blanks, sign and error position as TextToInt.
void TextToReal(const QString& text, long double& value, int32_t& errorPos);

}  // namespace Kern
