#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pixel comparisons for the X-server tests, without starting ImageMagick.

Reads the pictures those tests compare: the X server's screen file (XWD, as
Xvfb -fbdir writes it, 24 or 32 bits a pixel), BMP (24 or 32 bits, as the program
writes its screenshots and --track-image files) and binary PPM (P6).

  pictures.py differ A B [--mask X0,Y0,X1,Y1]...
      prints how many pixels differ between A and B (each mask rectangle, corners
      included, blacked out in both first); pictures of different sizes print the
      number of pixels of the larger one.
  pictures.py same A B [--mask ...]
      status 0 when no pixel differs, 1 otherwise (nothing printed).
  pictures.py size A
      prints "WIDTH HEIGHT".
"""
import struct
import sys


class Picture:
    """A picture as three planes (red, green, blue), one byte a pixel, rows top down."""

    def __init__(self, width, height, red, green, blue):
        self.width, self.height = width, height
        self.planes = [bytearray(red), bytearray(green), bytearray(blue)]

    def black_out(self, x0, y0, x1, y1):
        x0, x1 = max(0, min(x0, x1)), min(self.width - 1, max(x0, x1))
        y0, y1 = max(0, min(y0, y1)), min(self.height - 1, max(y0, y1))
        if x0 > x1 or y0 > y1:
            return
        zeros = bytes(x1 - x0 + 1)
        for plane in self.planes:
            for y in range(y0, y1 + 1):
                start = y * self.width + x0
                plane[start:start + len(zeros)] = zeros


def planes_of_rows(rows, width, step, offsets):
    """Planes from rows of packed pixels: step bytes a pixel, offsets of R, G, B."""
    data = b"".join(row[:width * step] for row in rows)
    return [data[o::step] for o in offsets]


def read_bmp(data):
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    compression, = struct.unpack_from("<I", data, 30)
    if bits not in (24, 32) or compression not in (0, 3):
        raise ValueError("BMP of %d bits (compression %d) not read" % (bits, compression))
    step = bits // 8
    stride = (width * step + 3) // 4 * 4
    rows = [data[offset + y * stride:offset + (y + 1) * stride] for y in range(abs(height))]
    if height > 0:  # bottom up
        rows.reverse()
    blue, green, red = planes_of_rows(rows, width, step, (0, 1, 2))
    return Picture(width, abs(height), red, green, blue)


def read_ppm(data):
    fields, i = [], 2
    while len(fields) < 3:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b"#":
            i = data.index(b"\n", i) + 1
            continue
        start = i
        while not data[i:i + 1].isspace():
            i += 1
        fields.append(int(data[start:i]))
    width, height, maximum = fields
    if maximum != 255:
        raise ValueError("PPM with maximum %d not read" % maximum)
    pixels = data[i + 1:i + 1 + width * height * 3]
    return Picture(width, height, pixels[0::3], pixels[1::3], pixels[2::3])


def read_xwd(data):
    fields = struct.unpack_from(">25I", data, 0)
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits, stride, ncolors = fields[7], fields[11], fields[12], fields[19]
    masks = fields[14:17]
    if pixmap_format != 2 or bits not in (24, 32):
        raise ValueError("XWD of format %d, %d bits not read" % (pixmap_format, bits))
    start = header_size + 12 * ncolors
    rows = [data[start + y * stride:start + (y + 1) * stride] for y in range(height)]
    step = bits // 8
    # The byte of each colour from its mask: 0xff0000 is byte 2 of a little-endian
    # pixel, byte step - 3 of a big-endian one.
    offsets = []
    for mask in masks:
        shift = (mask & -mask).bit_length() - 1
        byte = shift // 8
        offsets.append(byte if byte_order == 0 else step - 1 - byte)
    red, green, blue = planes_of_rows(rows, width, step, offsets)
    return Picture(width, height, red, green, blue)


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"BM":
        return read_bmp(data)
    if data[:2] == b"P6":
        return read_ppm(data)
    if len(data) >= 100 and struct.unpack_from(">I", data, 4)[0] == 7:
        return read_xwd(data)
    raise ValueError("%s: neither XWD, BMP nor binary PPM" % path)


def differing(a, b):
    if (a.width, a.height) != (b.width, b.height):
        return max(a.width * a.height, b.width * b.height)
    n = a.width * a.height
    if a.planes == b.planes:
        return 0
    # Pixels in which any plane differs: the planes' differences as big integers,
    # one byte a pixel, joined and counted at C speed.
    union = 0
    for pa, pb in zip(a.planes, b.planes):
        union |= int.from_bytes(pa, "big") ^ int.from_bytes(pb, "big")
    return n - union.to_bytes(n, "big").count(0)


def masked(paths, args):
    pictures = [read(p) for p in paths]
    while args:
        if args[0] != "--mask" or len(args) < 2:
            raise ValueError("expected --mask X0,Y0,X1,Y1, got %s" % " ".join(args))
        box = [int(v) for v in args[1].split(",")]
        for p in pictures:
            p.black_out(*box)
        args = args[2:]
    return pictures


def main(argv):
    if len(argv) >= 4 and argv[1] in ("differ", "same"):
        a, b = masked(argv[2:4], argv[4:])
        count = differing(a, b)
        if argv[1] == "same":
            return 0 if count == 0 else 1
        print(count)
        return 0
    if len(argv) == 3 and argv[1] == "size":
        p = read(argv[2])
        print(p.width, p.height)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (OSError, ValueError, struct.error) as error:
        sys.stderr.write("pictures.py: %s\n" % error)
        sys.exit(2)
