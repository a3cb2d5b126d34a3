// SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Photo: loading photos as grey levels, EXIF, content hash, FITS copy.
#include "photo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace Photo {

namespace {

constexpr int FitsBlock = 2880;  // bytes of a FITS record
constexpr int FitsCard = 80;     // bytes of a header card

// One big-endian sample of the FITS data as a real.
long double FitsSample(const unsigned char* p, int bitpix) {
  // Shifting byte after byte puts the first byte highest whatever the machine's own byte order: 01
  // 02 gives 258.
  uint64_t raw = 0;
  const int bytes = std::abs(bitpix) / 8;
  for (int i = 0; i < bytes; ++i) raw = (raw << 8) | p[i];
  switch (bitpix) {
    case 8:
      return static_cast<long double>(raw);
    case 16:
      // The cast to a signed type restores the sign: FF FF is 65535 in raw and -1 here, while 8
      // bit samples stay unsigned.
      return static_cast<int16_t>(raw);
    case 32:
      return static_cast<int32_t>(raw);
    case -32: {
      const uint32_t bits = static_cast<uint32_t>(raw);
      float value = 0.0F;
      std::memcpy(&value, &bits, sizeof value);
      // A NaN or infinity counts as 0, because a single one would upset the range that LoadFits
      // divides by.
      return std::isfinite(value) ? value : 0.0L;
    }
    // Reached for -64, as LoadFits refuses other values of bitpix before it reads a sample; raw
    // then holds the 8 bytes of the double.
    default: {
      double value = 0.0;
      std::memcpy(&value, &raw, sizeof value);
      return std::isfinite(value) ? value : 0.0L;
    }
  }
}

// grey is written after the last check, so a refused file leaves it as it was.
bool LoadFits(const QByteArray& bytes, TGrey& grey, QString& error) {
  TFitsCards cards;
  int64_t offset = 0;
  // No text is set here; LoadGrey puts its general sentence into an empty error.
  if (!ReadFitsHeader(bytes, 0, cards, offset)) return false;
  const int bitpix = static_cast<int>(CardReal(cards, "BITPIX", 0));
  const int64_t w = static_cast<int64_t>(CardReal(cards, "NAXIS1", 0));
  const int64_t h = static_cast<int64_t>(CardReal(cards, "NAXIS2", 0));
  const bool known = bitpix == 8 || bitpix == 16 || bitpix == 32 || bitpix == -32 || bitpix == -64;
  // More than two axes are accepted: the loops below read w * h samples, which is the first plane.
  if (!known || CardReal(cards, "NAXIS", 0) < 2 || w < 1 || h < 1 || w * h > MaxPixels) {
    error = QCoreApplication::translate("Photo", "ist kein FITS-Bild mit zwei Achsen");
    return false;
  }
  const int64_t sampleBytes = std::abs(bitpix) / 8;
  // The loops go through a raw pointer without checks of their own, so the length is settled
  // first: 100 x 50 samples of 16 bits need 10000 bytes after the header.
  if (offset + w * h * sampleBytes > bytes.size()) {
    error = QCoreApplication::translate("Photo", "die FITS-Datei endet vor ihren Bilddaten");
    return false;
  }
  const long double zero = CardReal(cards, "BZERO", 0.0L);
  const long double scale = CardReal(cards, "BSCALE", 1.0L);
  // Two passes over the data: its range, then the levels (no copy of the samples).
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
  // Both start at 0, so zero stays black in data without negative values: for 100 to 4100 low is 0
  // and a sample of 100 becomes 0.024. For -50 to 950 the range is 1000 and a sample of 0 becomes
  // 0.05.
  long double low = 0.0L, high = 0.0L;
  for (int64_t i = 0; i < w * h; ++i) {
    const long double value = zero + scale * FitsSample(data + i * sampleBytes, bitpix);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  // Data of nothing but zeros have no range; dividing by 1 leaves them black instead of NaN.
  const long double range = high > low ? high - low : 1.0L;
  grey.Width = static_cast<int32_t>(w);
  grey.Height = static_cast<int32_t>(h);
  grey.Pixels.resize(static_cast<size_t>(w * h));
  for (int64_t i = 0; i < w * h; ++i)
    grey.Pixels[i] = static_cast<float>(
        (zero + scale * FitsSample(data + i * sampleBytes, bitpix) - low) / range);
  return true;
}

// EXIF is a little TIFF: byte order, then IFDs of 12-byte entries.
struct TTiff {
  const unsigned char* Data = nullptr;
  int64_t Size = 0;
  bool Little = true;
  uint32_t U(int64_t at, int bytes) const {
    // Offsets come from the file itself. A read outside the block answers 0, which the readers
    // below take as no entries, a zero denominator or no sub-IFD.
    if (at < 0 || at + bytes > Size) return 0;
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= static_cast<uint32_t>(Data[at + i]) << (8 * (Little ? i : bytes - 1 - i));
    return v;
  }
};

// The value of one IFD entry: an unsigned number, a rational, or a text.
struct TEntry {
  uint16_t Tag = 0, Type = 0;
  uint32_t Count = 0, Value = 0;  // the value field, or the offset of the value
};

// The entry's value field is the offset of two 4-byte numbers, numerator then denominator. The 0
// for a zero denominator makes ReadIfd treat the value as not given.
long double Rational(const TTiff& t, const TEntry& e) {
  const uint32_t den = t.U(e.Value + 4, 4);
  return den == 0 ? 0.0L : static_cast<long double>(t.U(e.Value, 4)) / den;
}

// A SHORT fills the first two bytes of the 4-byte field. Read as four bytes in big-endian order,
// 00 32 00 00 would be 3276800 instead of 50.
uint32_t Number(const TTiff& t, const TEntry& e, int64_t entryAt) {
  return e.Type == 3 ? t.U(entryAt + 8, 2) : e.Value;  // SHORT stands in the field
}

QString Text(const TTiff& t, const TEntry& e, int64_t entryAt) {
  // A text of up to 4 bytes stands in the entry itself, such as two digits and their closing zero;
  // a longer one lies at the offset.
  const int64_t at = e.Count <= 4 ? entryAt + 8 : e.Value;
  if (at < 0 || at + e.Count > t.Size || e.Count > 64) return {};
  return QString::fromLatin1(reinterpret_cast<const char*>(t.Data + at), static_cast<int>(e.Count))
      .section(QChar(0), 0, 0)
      .trimmed();
}

// Reads one IFD into exif; the offset of the EXIF sub-IFD when it names one.
uint32_t ReadIfd(const TTiff& t, uint32_t at, TExif& exif) {
  uint32_t subIfd = 0;
  // Resolution and unit are separate entries, so they are collected here and divided after the
  // loop, whatever their order. Without a unit entry the inch holds. A resolution of 2500 with
  // unit 3 (centimetre) gives 250 pixels per millimetre.
  long double planeUnitMm = 25.4L;
  long double planeRes = 0.0L;
  // The cap bounds the loop when the count is damaged; entries beyond the block read as zeros and
  // fall through to the default case.
  const uint32_t count = std::min<uint32_t>(t.U(at, 2), 512);
  for (uint32_t i = 0; i < count; ++i) {
    const int64_t entryAt = at + 2 + 12 * static_cast<int64_t>(i);
    const TEntry e{static_cast<uint16_t>(t.U(entryAt, 2)),
                   static_cast<uint16_t>(t.U(entryAt + 2, 2)), t.U(entryAt + 4, 4),
                   t.U(entryAt + 8, 4)};
    switch (e.Tag) {
      case 0x8769:
        subIfd = e.Value;
        break;
      case 0x920A:
        exif.FocalLengthMm = Rational(t, e);
        exif.HasFocalLength = exif.FocalLengthMm > 0.0L;
        break;
      case 0xA405:
        exif.Focal35mm = Number(t, e, entryAt);
        // A stored 0 counts as not given, so ExifScale never divides by it.
        exif.HasFocal35mm = exif.Focal35mm > 0.0L;
        break;
      case 0xA20E:
        planeRes = Rational(t, e);
        break;
      case 0xA210: {
        const uint32_t unit = Number(t, e, entryAt);
        planeUnitMm = unit == 3 ? 10.0L : unit == 4 ? 1.0L : unit == 5 ? 0.001L : 25.4L;
        break;
      }
      case 0xA002:
        exif.PixelXDimension = static_cast<int32_t>(Number(t, e, entryAt));
        break;
      case 0x9003:
        exif.DateTimeOriginal = Text(t, e, entryAt);
        break;
      case 0x9291:
        exif.SubSecTimeOriginal = Text(t, e, entryAt);
        break;
      default:
        break;
    }
  }
  if (planeRes > 0.0L) {
    exif.PixelsPerMm = planeRes / planeUnitMm;
    exif.HasFocalPlane = true;
  }
  return subIfd;
}

}  // namespace

bool ReadFitsHeader(const QByteArray& bytes, int64_t offset, TFitsCards& cards,
                    int64_t& dataOffset) {
  cards.clear();
  for (int64_t at = offset; at + FitsCard <= bytes.size(); at += FitsCard) {
    const QByteArray card = bytes.mid(at, FitsCard);
    const QByteArray key = card.left(8).trimmed();
    if (key == "END") {
      // The data start at the next record boundary after the END card, counted from offset: END at
      // byte 2800 gives 2880, END at byte 2880 gives 5760.
      dataOffset = ((at - offset) / FitsBlock + 1) * FitsBlock + offset;
      return true;
    }
    // Cards without the value indicator, such as COMMENT and HISTORY, are passed over.
    if (card.mid(8, 2) != "= ") continue;
    QByteArray value = card.mid(10);
    // Quotes are looked for before the comment's slash, since a slash inside a quoted text belongs
    // to the value. Without a closing quote the length -1 takes the rest of the card.
    if (value.trimmed().startsWith('\'')) {
      const int open = value.indexOf('\'');
      const int close = value.indexOf('\'', open + 1);
      value = value.mid(open + 1, close > open ? close - open - 1 : -1);
    } else if (const int slash = value.indexOf('/'); slash >= 0) {
      value = value.left(slash);
    }
    // A repeated keyword overwrites the earlier value.
    cards[key] = value.trimmed();
  }
  return false;
}

long double CardReal(const TFitsCards& cards, const char* key, long double fallback) {
  const auto found = cards.find(key);
  if (found == cards.end()) return fallback;
  bool ok = false;
  const double value = found->second.toDouble(&ok);
  return ok && std::isfinite(value) ? value : fallback;
}

bool LoadGrey(const QString& path, TGrey& grey, QString& error) {
  // Emptied first, so a caller that ignores the result does not see an earlier photo.
  grey = TGrey{};
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    error = QCoreApplication::translate("Photo", "lässt sich nicht lesen");
    return false;
  }
  // Tested before readAll, which would hold the whole file in memory; the limit is 400,000,000
  // bytes.
  if (file.size() > 4 * MaxPixels) {
    error = QCoreApplication::translate("Photo", "ist zu groß für ein Foto");
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (bytes.startsWith("SIMPLE  =")) {
    if (LoadFits(bytes, grey, error)) return true;
    if (error.isEmpty()) error = QCoreApplication::translate("Photo", "ist kein FITS-Bild");
    return false;
  }
  QImageReader reader(path);
  // The EXIF rotation is not applied: a quarter turn would swap width and height, and ExifScale
  // compares the width with the one the camera noted.
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  // The size is asked for before decoding, so an oversized image is refused without being
  // unpacked. A format that does not tell its size passes this test.
  if (!reader.canRead() || (size.isValid() && int64_t{size.width()} * size.height() > MaxPixels)) {
    error = reader.canRead()
                ? QCoreApplication::translate("Photo", "ist zu groß für ein Foto")
                : QCoreApplication::translate("Photo", "ist kein Bild (JPEG, PNG oder FITS)");
    return false;
  }
  const QImage image = reader.read().convertToFormat(QImage::Format_Grayscale16);
  // A damaged file can pass canRead and still fail to decode.
  if (image.isNull()) {
    error = QCoreApplication::translate("Photo", "ist kein lesbares Bild (JPEG, PNG oder FITS)");
    return false;
  }
  grey.Width = image.width();
  grey.Height = image.height();
  grey.Pixels.resize(static_cast<size_t>(grey.Width) * grey.Height);
  for (int32_t y = 0; y < grey.Height; ++y) {
    // Rows are fetched one by one because QImage pads each to a multiple of 4 bytes: an odd width
    // leaves 2 spare bytes.
    const auto* line = reinterpret_cast<const quint16*>(image.constScanLine(y));
    for (int32_t x = 0; x < grey.Width; ++x)
      grey.Pixels[static_cast<size_t>(y) * grey.Width + x] = line[x] / 65535.0F;
  }
  return true;
}

TExif ReadExif(const QByteArray& bytes) {
  TExif exif;
  const auto* d = reinterpret_cast<const unsigned char*>(bytes.constData());
  const int64_t n = bytes.size();
  if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return exif;
  // The JPEG's markers up to the start of the scan; APP1 "Exif\0\0" holds the TIFF.
  for (int64_t at = 2; at + 4 <= n && d[at] == 0xFF;) {
    const int marker = d[at + 1];
    const int64_t length = (d[at + 2] << 8) | d[at + 3];
    // Compressed data without segment lengths follow the scan marker, and a length below 2 cannot
    // be right, as it counts its own two bytes.
    if (marker == 0xDA || length < 2) break;
    if (marker == 0xE1 && length > 8 && at + 2 + length <= n &&
        std::memcmp(d + at + 4, "Exif\0\0", 6) == 0) {
      // The TIFF begins 10 bytes after the marker: 2 for the marker, 2 for the length, 6 for the
      // name. Offsets inside it count from there, and "I" marks little-endian order.
      TTiff t{d + at + 10, length - 8, d[at + 10] == 'I'};
      const uint32_t sub = ReadIfd(t, t.U(4, 4), exif);
      if (sub != 0) ReadIfd(t, sub, exif);
      break;
    }
    at += 2 + length;
  }
  return exif;
}

bool ExifScale(const TExif& exif, int32_t width, int32_t height, long double& arcsecPerPx) {
  constexpr long double ArcsecPerRadian = 206264.80624709636L;
  constexpr long double FullFrameDiagonalMm = 43.2666L;  // 36 mm x 24 mm
  if (width < 1 || height < 1) return false;
  if (exif.HasFocalLength && exif.HasFocalPlane) {
    // The resolution refers to the sensor's full width; a smaller stored image
    // has larger pixels.
    const long double shrink =
        exif.PixelXDimension > 0 ? static_cast<long double>(exif.PixelXDimension) / width : 1.0L;
    // Pixel size over focal length is the angle in radians. With 250 pixels per mm and 300 mm this
    // is 2.75 arc seconds; an image stored at half the sensor's width has shrink 2 and 5.50.
    arcsecPerPx = ArcsecPerRadian * shrink / exif.PixelsPerMm / exif.FocalLengthMm;
    return std::isfinite(arcsecPerPx) && arcsecPerPx > 0.0L;
  }
  if (exif.HasFocal35mm) {
    const long double diagonalPx = std::hypot(static_cast<long double>(width), height);
    // The stored image's own diagonal is used, so a reduced size needs no correction: 6000 x 4000
    // pixels at 450 mm equivalent give 2.75 arc seconds.
    arcsecPerPx = ArcsecPerRadian * FullFrameDiagonalMm / diagonalPx / exif.Focal35mm;
    return true;
  }
  return false;
}

QString ContentHash(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return {};
  return QString::fromLatin1(hash.result().toHex());
}

bool WriteFits(const TGrey& grey, const QString& path) {
  QByteArray header;
  auto card = [&](const QString& text) {
    // A card is exactly 80 characters: shorter text is filled with blanks, longer text cut.
    header += text.leftJustified(FitsCard, u' ', true).toLatin1();
  };
  auto number = [&](const char* key, long long value) {
    card(QStringLiteral("%1= %2").arg(QString::fromLatin1(key).leftJustified(8)).arg(value, 20));
  };
  card(QStringLiteral("SIMPLE  =                    T"));
  number("BITPIX", 16);
  number("NAXIS", 2);
  number("NAXIS1", grey.Width);
  number("NAXIS2", grey.Height);
  number("BZERO", 32768);
  number("BSCALE", 1);
  card(QStringLiteral("END"));
  // The outer remainder keeps a full record from gaining an empty one. The eight cards take 640
  // bytes, so 2240 blanks follow.
  header.append((FitsBlock - header.size() % FitsBlock) % FitsBlock, ' ');
  QByteArray data(static_cast<qsizetype>(grey.Pixels.size()) * 2, '\0');
  for (size_t i = 0; i < grey.Pixels.size(); ++i) {
    // FITS has signed 16 bit samples, so levels are stored 32768 lower and BZERO adds it back: 0.0
    // becomes -32768, 0.5 becomes 0, 1.0 becomes 32767. The high byte goes first.
    const long value = std::lround(std::clamp(grey.Pixels[i], 0.0F, 1.0F) * 65535.0F) - 32768;
    data[2 * i] = static_cast<char>((value >> 8) & 0xFF);
    data[2 * i + 1] = static_cast<char>(value & 0xFF);
  }
  data.append((FitsBlock - data.size() % FitsBlock) % FitsBlock, '\0');
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(header);
  file.write(data);
  // QSaveFile replaces the target here and not before; a failed write above makes commit answer
  // false and leaves an existing file untouched.
  return file.commit();
}

}  // namespace Photo
