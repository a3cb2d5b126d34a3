// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Kern: numbers as text and text as numbers. Both directions use the "C"
// locale whatever locale the application set, so that a decimal point is always
// a point.
#include "kern.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace Kern {

namespace {

// Skips blanks (spaces and tabs) and an optional sign; returns the index of the
// first character after them and whether the sign was a minus.
qsizetype SkipBlanksAndSign(const QString& text, bool& negative) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  return i;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int HexValue(QChar c) {
  if (IsDigit(c)) return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

}  // namespace

QString NumToText(long double value, long double format) {
  const long double whole = std::trunc(format);
  const long double decimals = std::nearbyint((format - whole) * 10.0L);
  const int width = static_cast<int>(std::clamp<long double>(whole, -1.0L, 4096.0L));
  std::array<char, 8192>
      buffer;  // snprintf writes the text and its end; only length chars are read
  int length = 0;
  if (decimals >= 1.0L) {
    // "%.*Lf" in the "C" locale, whatever locale the application set.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(cLocale);
    length =
        std::snprintf(buffer.data(), buffer.size(), "%.*Lf", static_cast<int>(decimals), value);
    uselocale(previous);
    length = std::clamp<int>(length, 0, static_cast<int>(buffer.size()) - 1);
    const int field = width + static_cast<int>(decimals) + 2;
    QString text = QString::fromLatin1(buffer.data(), std::max(0, length));
    // A value that rounds to zero (a tick a hair below 0, or -0 itself) shows no
    // sign: "-0.00" is "0.00".
    if (text.startsWith(u'-') &&
        std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
      text.remove(0, 1);
    return text.size() < field ? QString(field - text.size(), u' ') + text : text;
  }
  long double rounded = std::nearbyint(value);
  if (rounded == 0.0L) rounded = 0.0L;  // no "-0"
  length = std::snprintf(buffer.data(), buffer.size(), "%.0Lf", rounded);
  length = std::clamp<int>(length, 0, static_cast<int>(buffer.size()) - 1);
  QString text = QString::fromLatin1(buffer.data(), std::max(0, length));
  return text.size() < width ? QString(width - text.size(), u' ') + text : text;
}

void TextToInt(const QString& text, int32_t& value, int32_t& errorPos) {
  value = 0;
  bool negative = false;
  qsizetype i = SkipBlanksAndSign(text, negative);
  const qsizetype n = text.size();
  auto fail = [&](qsizetype index) { errorPos = static_cast<int32_t>(index + 1); };
  bool hex = false;
  if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i >= n) return fail(i);
  if (hex) {
    uint32_t pattern = 0;
    int significant = 0;
    for (; i < n; ++i) {
      const int digit = HexValue(text[i]);
      if (digit < 0) return fail(i);
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 8) return fail(i);
      pattern = (pattern << 4) | static_cast<uint32_t>(digit);
    }
    if (negative) pattern = 0u - pattern;
    value = static_cast<int32_t>(pattern);
    errorPos = 0;
    return;
  }
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t magnitude = 0;
  for (; i < n; ++i) {
    if (!IsDigit(text[i])) return fail(i);
    magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    if (magnitude > limit) return fail(i);
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  errorPos = 0;
}

void TextToReal(const QString& text, long double& value, int32_t& errorPos) {
  value = 0.0L;
  bool negative = false;
  const qsizetype start = SkipBlanksAndSign(text, negative);
  const qsizetype n = text.size();
  auto fail = [&](qsizetype index) { errorPos = static_cast<int32_t>(index + 1); };
  qsizetype i = start;
  qsizetype mantissaDigits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++mantissaDigits;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return fail(i);
  qsizetype exponentMark = -1;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    exponentMark = i++;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    const qsizetype digitsStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    if (i == digitsStart) return fail(i);
  }
  if (i < n) return fail(i);
  // The scanner has accepted only digits, ".", "e", "E" and signs, so the C
  // library's conversion in the "C" locale gives the correctly rounded value.
  const std::string number = text.mid(start, n - start).toStdString();
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const long double magnitude = strtold_l(number.c_str(), nullptr, cLocale);
  if (std::isinf(magnitude)) return fail(exponentMark >= 0 ? exponentMark : n - 1);
  value = negative ? -magnitude : magnitude;
  errorPos = 0;
}

}  // namespace Kern
