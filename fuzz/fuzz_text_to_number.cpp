// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzz target: TextToInt and TextToReal against a model of the number grammar.
//
// The model scans the text left to right and knows, after every character,
// whether what it has read can still be completed to a valid number. So it gives
// for every text: valid or not, and the error position the kernel must report,
// which is the 1-based position of the first character after which no completion
// exists, or length + 1 when the text ends too early (empty, blanks, a lone sign,
// "1e", "$"). A valid text's value is checked against the C library's conversion
// (strtol / strtoul / strtold in the C locale) of the same characters.
//
// Grammar (blank = space or tab; digits are the ASCII digits only):
//   int  := blank* sign? ( digit+ | hexprefix hexdigit+ )
//           decimal within -2147483648..2147483647; at most eight significant hex
//           digits (leading zeros do not count), taken as a 32-bit pattern, a
//           minus sign negating that pattern modulo 2^32
//   real := blank* sign? mantissa ( [eE] sign? digit+ )?
//   mantissa := digit+ ( "." digit* )? | "." digit+
//   hexprefix := "$" | "x" | "X" | "0x" | "0X"
// A real whose value overflows the extended range is an error (any position); an
// integer out of range fails at the digit that leaves the range.
#include "fuzz_support.h"

#include "kerngraf.h"

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

struct TExpect {
  bool Valid = false;
  int32_t ErrorPos = 0;     // position the kernel must report when not valid
  bool RangeError = false;  // syntax fine, value outside the range
  std::string Ascii;        // the number's characters (sign included), when valid
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

TExpect Fail(qsizetype index) {
  TExpect e;
  e.ErrorPos = static_cast<int32_t>(index + 1);
  return e;
}

// Scans blanks and sign; returns the index of the first character after them.
qsizetype SkipBlanksAndSign(const QString& t, bool& negative, std::string& ascii) {
  qsizetype i = 0;
  while (i < t.size() && (t[i] == u' ' || t[i] == u'\t')) ++i;
  negative = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
    negative = t[i] == u'-';
    ascii.push_back(static_cast<char>(t[i].unicode()));
    ++i;
  }
  return i;
}

// Model of TextToInt; on success value holds the expected number.
TExpect ModelInt(const QString& t, int32_t& value) {
  const qsizetype n = t.size();
  bool negative = false;
  std::string ascii;
  qsizetype i = SkipBlanksAndSign(t, negative, ascii);
  if (i == n) return Fail(n);
  bool hex = false;
  if (t[i] == u'$' || t[i] == u'x' || t[i] == u'X') {
    hex = true;
    ++i;
  } else if (t[i] == u'0' && i + 1 < n && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i == n) return Fail(n);
  if (hex) {
    int significant = 0;
    uint32_t pattern = 0;
    std::string digits;
    for (; i < n; ++i) {
      const int d = HexDigit(t[i].unicode());
      if (d < 0) return Fail(i);
      if (significant > 0 || d != 0) ++significant;
      if (significant > 8) {
        TExpect e = Fail(i);
        e.RangeError = true;
        return e;
      }
      pattern = pattern * 16u + static_cast<uint32_t>(d);
      digits.push_back(static_cast<char>(t[i].unicode()));
    }
    // Reference: strtoul on the digits (fits in 32 bits: at most eight significant).
    errno = 0;
    const unsigned long ref = std::strtoul(digits.c_str(), nullptr, 16);
    FUZZ_CHECK(errno == 0 && ref == pattern, "model hex %s", digits.c_str());
    const uint32_t bits = negative ? 0u - pattern : pattern;
    value = static_cast<int32_t>(bits);
    TExpect e;
    e.Valid = true;
    e.Ascii = (negative ? "-$" : "$") + digits;
    return e;
  }
  if (!IsDigit(t[i].unicode())) return Fail(i);
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t magnitude = 0;
  for (; i < n; ++i) {
    if (!IsDigit(t[i].unicode())) return Fail(i);
    magnitude = magnitude * 10 + (t[i].unicode() - u'0');
    if (magnitude > limit) {
      TExpect e = Fail(i);
      e.RangeError = true;
      return e;
    }
    ascii.push_back(static_cast<char>(t[i].unicode()));
  }
  errno = 0;
  const long ref = std::strtol(ascii.c_str(), nullptr, 10);
  FUZZ_CHECK(errno == 0 && ref == (negative ? -magnitude : magnitude), "model dec %s",
             ascii.c_str());
  value = static_cast<int32_t>(ref);
  TExpect e;
  e.Valid = true;
  e.Ascii = ascii;
  return e;
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Model of TextToReal; on success value holds strtold's conversion.
TExpect ModelReal(const QString& t, long double& value) {
  const qsizetype n = t.size();
  bool negative = false;
  std::string ascii;
  qsizetype i = SkipBlanksAndSign(t, negative, ascii);
  if (i == n) return Fail(n);
  int intDigits = 0;
  for (; i < n && IsDigit(t[i].unicode()); ++i, ++intDigits)
    ascii.push_back(static_cast<char>(t[i].unicode()));
  int fracDigits = 0;
  if (i < n && t[i] == u'.') {
    ascii.push_back('.');
    ++i;
    for (; i < n && IsDigit(t[i].unicode()); ++i, ++fracDigits)
      ascii.push_back(static_cast<char>(t[i].unicode()));
  }
  if (intDigits == 0 && fracDigits == 0) {
    // Nothing but a point (or not even that) so far: only a digit can follow.
    return i == n ? Fail(n) : Fail(i);
  }
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    ascii.push_back('e');
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
      ascii.push_back(static_cast<char>(t[i].unicode()));
      ++i;
    }
    if (i == n) return Fail(n);
    if (!IsDigit(t[i].unicode())) return Fail(i);
    for (; i < n && IsDigit(t[i].unicode()); ++i)
      ascii.push_back(static_cast<char>(t[i].unicode()));
  }
  if (i < n) return Fail(i);
  errno = 0;
  char* end = nullptr;
  value = strtold_l(ascii.c_str(), &end, CLocale());
  FUZZ_CHECK(end == ascii.c_str() + ascii.size(), "strtold stopped early on %s", ascii.c_str());
  if (std::isinf(value)) {
    TExpect e = Fail(n);
    e.RangeError = true;
    return e;
  }
  TExpect e;
  e.Valid = true;
  e.Ascii = ascii;
  return e;
}

void CheckPosition(const char* routine, const QString& text, const TExpect& expect,
                   int32_t errorPos) {
  const QByteArray shown = FuzzSupport::Printable(text);
  const auto n = static_cast<int32_t>(text.size());
  if (expect.Valid) {
    FUZZ_CHECK(errorPos == 0, "%s(\"%s\") rejected a valid number at %d", routine, shown.data(),
               errorPos);
    return;
  }
  if (expect.RangeError) {
    FUZZ_CHECK(errorPos >= 1 && errorPos <= n + 1,
               "%s(\"%s\") out of range: error position %d, expected 1..%d", routine, shown.data(),
               errorPos, n + 1);
    return;
  }
  FUZZ_CHECK(errorPos == expect.ErrorPos, "%s(\"%s\"): error position %d, expected %d", routine,
             shown.data(), errorPos, expect.ErrorPos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = FuzzSupport::TextFromBytes(data, size);
  const QByteArray shown = FuzzSupport::Printable(text);

  int32_t expectedInt = 0;
  const TExpect intExpect = ModelInt(text, expectedInt);
  int32_t intValue = 0;
  int32_t intPos = -1;
  KernGraf::TextToInt(text, intValue, intPos);
  CheckPosition("TextToInt", text, intExpect, intPos);
  if (intExpect.Valid)
    FUZZ_CHECK(intValue == expectedInt, "TextToInt(\"%s\") = %d, expected %d (from %s)",
               shown.data(), intValue, expectedInt, intExpect.Ascii.c_str());

  long double expectedReal = 0.0L;
  const TExpect realExpect = ModelReal(text, expectedReal);
  long double realValue = 0.0L;
  int32_t realPos = -1;
  KernGraf::TextToReal(text, realValue, realPos);
  CheckPosition("TextToReal", text, realExpect, realPos);
  if (realPos == 0)
    FUZZ_CHECK(std::isfinite(realValue), "TextToReal(\"%s\") accepted a non-finite value",
               shown.data());
  if (realExpect.Valid)
    FUZZ_CHECK(realValue == expectedReal, "TextToReal(\"%s\") = %.21Lg, expected %.21Lg (%s)",
               shown.data(), realValue, expectedReal, realExpect.Ascii.c_str());
  return 0;
}
