#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The diagrams as vector drawings from the command line: --track-image and
# --residual-image with .svg and .pdf.
#   - the SVG is well-formed XML whose text elements hold the diagram's texts;
#     its view box is the A4 landscape page without --size and the canvas with
#     --size;
#   - the PDF has exactly one page, A4 landscape (letter with --paper letter),
#     the run's title, and its text (pdftotext) holds the diagram's texts; laid
#     out for the page its words are 9 to 11 pt high (pdftotext -bbox: a word box
#     is about 1.09 times the font size) and the drawing fills at least 85 % of
#     the printable width (pdftoppm -r 72, the non-white bounding box against
#     the page width less two 10 mm margins; the residual diagram, a square,
#     its printable height);
#   - a PNG written beside a vector drawing is byte for byte the one written alone;
#   - the 120-hour runs (one across 0 h of right ascension) are drawings: each dot
#     one rectangle (none of a single pixel), each run of connected segments of
#     one colour one polyline (counted against the runs the --table's altitudes
#     give), fixed-pitch fonts named with fallbacks, each SVG at most 150 KB and
#     each PDF at most 40 KB.
# Usage: vector_images.sh MOONPARALLAX PARAMETER_FILE
# Every tool it needs must be there: a missing one fails the test, never skips it.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
params=$2
need_tools "poppler-utils python3 imagemagick" pdfinfo pdftotext pdftoppm python3 convert
enter_work_dir
export QT_QPA_PLATFORM=offscreen

"$exe" --track-image alone.png --residual-image alone-residual.png "$params" || fail "PNG run"
"$exe" --track-image track.svg --residual-image residual.pdf "$params" || fail "SVG/PDF run"
"$exe" --track-image track.pdf --residual-image residual.svg "$params" || fail "PDF/SVG run"
"$exe" --track-image beside.png --residual-image beside.svg "$params" || fail "PNG/SVG run"
cmp -s alone.png beside.png || fail "the PNG written beside an SVG differs from the one alone"
"$exe" --track-image screen.svg --size 1920x1080 "$params" || fail "SVG run with --size"
"$exe" --track-image letter.pdf --residual-image letter-residual.pdf --paper letter "$params" ||
  fail "PDF run on letter"

# SVG: well-formed, canvas pixels, the texts.
python3 - track.svg residual.svg <<'PY' || fail "the SVG files"
import sys
import xml.etree.ElementTree as ET
ns = "{http://www.w3.org/2000/svg}"
wanted = {
    "track.svg": ["Mondbewegung ab", "geozentrisch", "alpha in h", "delta in Grad",
                  "min. Winkelgeschw"],
    "residual.svg": ["beobachtete Mondbewegung - mittlere Mondbewegung ab",
                     "Parallaxe in Rekt.", "dalpha in Grad", "ddelta in Grad"],
}
for name in sys.argv[1:]:
    root = ET.parse(name).getroot()
    assert root.tag == ns + "svg", (name, root.tag)
    assert root.get("viewBox") == "0 0 1122.52 793.701", (name, root.get("viewBox"))
    assert root.get("width") == "297mm" and root.get("height") == "210mm", (name, root.attrib)
    texts = "\n".join("".join(t.itertext()) for t in root.iter(ns + "text"))
    for w in wanted[name]:
        assert w in texts, (name, w)
PY
python3 - screen.svg <<'PY' || fail "the SVG with --size"
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.get("viewBox") == "0 0 1920 1080", root.get("viewBox")
PY

# PDF: one A4 landscape page (842 x 595 points), the texts.
for pdf in track.pdf residual.pdf; do
  info=$(pdfinfo "$pdf") || fail "pdfinfo cannot read $pdf"
  grep -Eq '^Pages: +1$' <<<"$info" || fail "$pdf has not one page: $info"
  grep -Eq '^Page size: +841.89 x 595.276 pts \(A4\)|^Page size: +842 x 595 pts \(A4\)' <<<"$info" ||
    fail "$pdf is not A4 landscape: $(grep 'Page size' <<<"$info")"
done
track_text=$(pdftotext track.pdf -)
for w in "Mondbewegung ab" "geozentrisch" "alpha in h" "delta in Grad"; do
  grep -qF "$w" <<<"$track_text" || fail "track.pdf lacks the text '$w'"
done
title='Mondbahn und tägliche Parallaxe: geogr. Breite 50°, ab 05.03.2015, 20.00 Uhr MEZ, 24 Stunden'
for pdf in track.pdf residual.pdf letter.pdf; do
  grep -qF "Title:           $title" <(pdfinfo "$pdf") || fail "$pdf has not the run's title"
done
grep -Eq '^Page size: +792 x 612 pts \(letter\)' <(pdfinfo letter.pdf) ||
  fail "letter.pdf is not letter landscape: $(pdfinfo letter.pdf | grep 'Page size')"
# Laid out for the page: text heights and the drawn area.
for pdf in track.pdf residual.pdf letter.pdf letter-residual.pdf; do
  pdftotext -bbox "$pdf" "$pdf.html"
  pdftoppm -r 72 -png -singlefile "$pdf" "$pdf-page"
  python3 - "$pdf.html" "$pdf-page.png" <<'PY' || fail "$pdf: text heights or drawn area"
import re, subprocess, sys
heights = [float(b) - float(a) for a, b in
           re.findall(r'<word [^>]*yMin="([0-9.]+)"[^>]*yMax="([0-9.]+)"', open(sys.argv[1]).read())]
assert heights, "no words"
points = [h / 1.09 for h in heights]
assert 9 <= min(points) and max(points) <= 11, (min(points), max(points))
# The non-white bounding box of the page rendered at 72 dpi (1 pixel = 1 pt).
out = subprocess.run(["convert", sys.argv[2], "-fuzz", "2%", "-trim", "-format", "%w %h %W %H", "info:"],
                     capture_output=True, text=True, check=True).stdout.split()
w, h, page_w, page_h = map(int, out)
margins = 2 * 10 / 25.4 * 72
# The track diagram spans the printable width; the residual diagram is a square
# (its loop's scale is the same both ways) and spans the printable height.
square = "residual" in sys.argv[1]
drawn, printable = (h, page_h - margins) if square else (w, page_w - margins)
print(sys.argv[1], "text %.1f..%.1f pt, drawn %d x %d pt, %.0f %% of the printable %s" %
      (min(points), max(points), w, h, 100 * drawn / printable, "height" if square else "width"))
assert drawn >= 0.85 * printable, (drawn, printable)
PY
done
residual_text=$(pdftotext residual.pdf -)
for w in "Parallaxe in Rekt." "dalpha in Grad" "ddelta in Grad"; do
  grep -qF "$w" <<<"$residual_text" || fail "residual.pdf lacks the text '$w'"
done
# The 120-hour runs at the default size: structure and size.
printf '50\n5\n3\n2015\n20.00\n120\n' >long-march.txt
printf '50\n10\n6\n2015\n0.00\n120\n' >long-june.txt
for run in long-march long-june; do
  "$exe" --table "$run.txt" >"$run.table" || fail "$run: table"
  "$exe" --track-image "$run-track.svg" --residual-image "$run-residual.svg" "$run.txt" ||
    fail "$run: SVG run"
  "$exe" --track-image "$run-track.pdf" --residual-image "$run-residual.pdf" "$run.txt" ||
    fail "$run: PDF run"
  for f in "$run-track.svg" "$run-residual.svg"; do
    size=$(stat -c %s "$f")
    ((size <= 150 * 1024)) || fail "$f is $size bytes, more than 150 KB"
  done
  for f in "$run-track.pdf" "$run-residual.pdf"; do
    size=$(stat -c %s "$f")
    ((size <= 40 * 1024)) || fail "$f is $size bytes, more than 40 KB"
  done
  python3 - "$run" <<'PY' || fail "$run: the SVG drawings"
import sys
import xml.etree.ElementTree as ET
ns = "{http://www.w3.org/2000/svg}"
run = sys.argv[1]
# The palette: Blue, Red, LightGray, LightRed.
BLUE, RED, GREY, LIGHTRED = "#0000a0", "#a01c1c", "#c4c4c4", "#fc2828"

moon, sun = [], []
for line in open(run + ".table"):
    if line.startswith("#") or line.startswith("j,"):
        continue
    cells = line.split(",")
    moon.append(float(cells[6]))
    sun.append(float(cells[7]))
last = len(moon) - 1
assert last == 480, last

def elements(name):
    """(tag, own attributes, state group's attributes) in document order."""
    out = []
    def walk(node, group):
        for child in node:
            tag = child.tag[len(ns):]
            if tag == "g":
                walk(child, child.attrib)
            else:
                out.append((tag, child.attrib, group))
    walk(ET.parse(name).getroot(), {})
    return out

def runs(first, colours, drawn):
    """Maximal runs of consecutive drawn samples of one colour: one polyline each."""
    count, previous = 0, None
    for j in range(first, last + 1):
        c = colours(j) if drawn(j) else None
        if c is not None and c != previous:
            count += 1
        previous = c
    return count

def check(name, polylines, rects):
    found = elements(name)
    for tag, own, group in found:
        assert not (tag == "rect" and own.get("width") == "1" and own.get("height") == "1"), \
            (name, "a rectangle of one pixel", own)
        if tag == "text":
            families = [f.strip() for f in own["font-family"].split(",")]
            assert families == ["'Liberation Mono'", "'DejaVu Sans Mono'", "monospace"], \
                (name, families)
    for colour, wanted in polylines.items():
        n = sum(1 for t, _, g in found if t == "polyline" and g.get("stroke") == colour)
        assert n == wanted, (name, colour, "polylines", n, "wanted", wanted)
    for colour, wanted in rects.items():
        n = sum(1 for t, _, g in found if t == "rect" and g.get("fill") == colour)
        assert n == wanted, (name, colour, "rectangles", n, "wanted", wanted)

hours = sum(1 for j in range(last + 1) if j % 4 == 0)
# Residual diagram: segment j (1..last) is drawn while the Moon is up, light grey
# by day and light red by night; a 3 x 3 dot for each sample below the horizon, a
# 5 x 5 dot each full hour.
colour = lambda j: GREY if sun[j] >= 0 else LIGHTRED
below = [j for j in range(1, last + 1) if moon[j] <= 0]
residual_polylines = {
    GREY: runs(1, lambda j: GREY if sun[j] >= 0 else None, lambda j: moon[j] > 0),
    LIGHTRED: runs(1, lambda j: LIGHTRED if sun[j] < 0 else None, lambda j: moon[j] > 0),
}
residual_rects = {c: sum(1 for j in below if colour(j) == c) +
                     sum(1 for j in range(1, last + 1) if j % 4 == 0 and colour(j) == c)
                  for c in (GREY, LIGHTRED)}
# The arrows along the direction of travel, every six hours from the third, each
# two strokes in the colour of its sample, drawn after the loop.
arrows = list(range(12, last, 24))
loop_polylines = sum(residual_polylines.values())
for j in arrows:
    residual_polylines[colour(j)] += 2
check(run + "-residual.svg", residual_polylines, residual_rects)
assert loop_polylines < 40, residual_polylines

# Track diagram: the geocentric track in blue, one run, and the legend's line; the
# topocentric track from sample 0 on, light grey by day and red by night, drawn
# while the Moon is up, and the legend's red line. Dots as above, and the
# legend's: a blue and a red 5 x 5 and thirteen red 3 x 3.
topo = lambda j: GREY if sun[j] >= 0 else RED
track_polylines = {
    BLUE: 2,
    GREY: runs(0, lambda j: GREY if sun[j] >= 0 else None, lambda j: moon[j] > 0),
    RED: runs(0, lambda j: RED if sun[j] < 0 else None, lambda j: moon[j] > 0) + 1,
}
track_rects = {
    BLUE: hours + 1,
    GREY: sum((moon[j] <= 0) + (j % 4 == 0) for j in range(last + 1) if topo(j) == GREY),
    RED: sum((moon[j] <= 0) + (j % 4 == 0) for j in range(last + 1) if topo(j) == RED) + 1 + 13,
}
check(run + "-track.svg", track_polylines, track_rects)
PY
done

echo "PASS: SVG well-formed with the texts, PDF one A4 or letter landscape page with the run's title, texts 9-11 pt, drawing across the printable width, PNG unchanged; 120-hour drawings: dots, runs, fonts and sizes"
