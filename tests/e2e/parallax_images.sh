#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The parallax diagram as the command line writes it, judged from outside the
# program:
#   - for runs north and south, on the equator, at the pole, across 0 h of right
#     ascension, of 1 and 120 hours: the header's horizontal parallax and distance
#     agree to 1 % with those computed here from --table alone (sin pi = sin s /
#     (rho sin z'), the median over the samples with sin z' > 0.5); in the SVG
#     every sample lies inside the frame, both axes are equally long (equal
#     scales), and the start is marked (its word and a closed square);
#   - every format and size: BMP, PNG, SVG and PDF, a small and a portrait size;
#   - --projector and the keyed line "Projektor: ja": the same pictures; lines
#     twice as wide, the day grey 3:1 against white and lighter than the night
#     colour, the texts 1.5 times as large; "projector: no" and no line at all
#     give the screen's pictures.
# Usage: parallax_images.sh MOONPARALLAX
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
need_tools "python3 imagemagick poppler-utils coreutils" python3 identify pdfinfo timeout
[[ -x $exe ]] || fail "no executable at $exe"
enter_work_dir
export QT_QPA_PLATFORM=offscreen

runs=("40 14 1 2026 18.00 24" "-35 5 3 2015 20.00 24" "0 1 7 2022 6.00 30"
  "90 5 3 2015 20.00 48" "50 19 3 2026 0.00 24" "50 5 3 2015 20.00 1"
  "50 5 3 2015 20.00 120" "-52 20 6 2024 3.30 72")
n=0
for run in "${runs[@]}"; do
  n=$((n + 1))
  printf '%s\n' $run >"run$n.txt"
  timeout 60 "$exe" --table "run$n.txt" >"run$n.table" || fail "--table of run $n ($run)"
  timeout 60 "$exe" --parallax-image "run$n.svg" "run$n.txt" || fail "--parallax-image of run $n"
  python3 - "run$n.table" "run$n.svg" "$run" <<'PY' || fail "run $n ($run)"
import math, re, statistics, sys
import xml.etree.ElementTree as ET

table, svg, run = sys.argv[1:4]
latitude = float(run.split()[0])

# The observer's distance from the Earth's centre in equatorial radii (flattening
# 1/298.257, sea level).
f = 1 / 298.257
u = math.atan((1 - f) * math.tan(math.radians(latitude)))
rho = math.hypot((1 - f) * math.sin(u), math.cos(u))

rows = [line.split(",") for line in open(table) if line[0].isdigit()]
sines = []
for r in rows:
    a0, d0, a1, d1 = (math.radians(float(r[i]) * (15 if i in (2, 4) else 1)) for i in (2, 3, 4, 5))
    h = math.sin((d1 - d0) / 2) ** 2 + math.cos(d0) * math.cos(d1) * math.sin((a1 - a0) / 2) ** 2
    s = 2 * math.asin(math.sqrt(h))
    sin_z = math.cos(math.radians(float(r[6])))
    if sin_z > 0.5:
        sines.append(math.sin(s) / (rho * sin_z))
assert sines, "no sample with sin z' > 0.5"
sin_pi = statistics.median(sines)
pi_deg = math.degrees(math.asin(sin_pi))
distance = 6378.14 / sin_pi

ns = {"s": "http://www.w3.org/2000/svg"}
root = ET.parse(svg).getroot()
texts = ["".join(t.itertext()) for t in root.iter("{http://www.w3.org/2000/svg}text")]
header_pi = header_d = None
for t in texts:
    m = re.search(r"pi = ([0-9.]+)°", t)
    if m and "Horizontal" in t:
        header_pi = float(m.group(1))
    m = re.search(r"= ([0-9]+) km", t)
    if m:
        header_d = float(m.group(1))
assert header_pi is not None and header_d is not None, f"no pi or distance in {texts}"
assert abs(header_pi - pi_deg) <= 0.01 * pi_deg, f"pi {header_pi} against {pi_deg:.5f}"
assert abs(header_d - distance) <= 0.01 * distance, f"distance {header_d} against {distance:.0f}"
assert any(t.startswith("Start") for t in texts), "no start word"

# Geometry by colour: the black lines (the frame's axes, the start square) and
# the samples' dots and lines in the day and night colours.
def points(el):
    if el.tag.endswith("polyline"):
        return [tuple(map(float, p.split(","))) for p in el.get("points").split()]
    if el.tag.endswith("rect"):
        x, y, w, h = (float(el.get(k)) for k in ("x", "y", "width", "height"))
        return [(x, y), (x + w, y + h)]
    return []
black, samples = [], []
for g in root.iter("{http://www.w3.org/2000/svg}g"):
    colour = g.get("stroke") if g.get("stroke") not in (None, "none") else g.get("fill")
    for el in g:
        pts = points(el)
        if not pts:
            continue
        if colour == "#000000" and el.tag.endswith("polyline"):
            black.append(pts)
        elif colour in ("#c4c4c4", "#fc2828"):
            samples.extend(pts)
lines = [p for p in black if len(p) == 2]
horizontal = max((p for p in lines if p[0][1] == p[1][1]), key=lambda p: abs(p[1][0] - p[0][0]))
vertical = max((p for p in lines if p[0][0] == p[1][0]), key=lambda p: abs(p[1][1] - p[0][1]))
left, right = sorted((horizontal[0][0], horizontal[1][0]))
top, bottom = sorted((vertical[0][1], vertical[1][1]))
assert abs((right - left) - (bottom - top)) <= 1, f"axes {right - left} and {bottom - top} long"
assert samples, "no samples"
for x, y in samples:
    assert left - 3 <= x <= right + 3 and top - 3 <= y <= bottom + 3, f"sample at {x},{y} outside"
squares = [p for p in black if len(p) == 5 and p[0] == p[4]
           and abs(abs(p[1][0] - p[0][0]) + abs(p[1][1] - p[0][1]) - 14) < 0.5]
assert squares, "no closed start square"
print(f"run {run}: pi {header_pi} (table {pi_deg:.5f}), d {header_d:.0f} km (table {distance:.0f})")
PY
done

# Every format, every size.
for size in 800x600 600x900 1920x1080; do
  for ext in bmp png svg pdf; do
    timeout 60 "$exe" --parallax-image "p-$size.$ext" --size "$size" run1.txt ||
      fail "--parallax-image p-$size.$ext"
    [[ -s p-$size.$ext ]] || fail "p-$size.$ext is empty"
  done
  [[ $(identify -format '%wx%h' "p-$size.png") == "$size" ]] || fail "p-$size.png is not $size"
  [[ $(identify -format '%wx%h' "p-$size.bmp") == "$size" ]] || fail "p-$size.bmp is not $size"
  pdfinfo "p-$size.pdf" | grep -q '^Pages: *1$' || fail "p-$size.pdf is not one page"
done

# The projector: from the option and from the keyed line alike.
cp run1.txt yes.txt && echo "Projektor: ja" >>yes.txt
cp run1.txt no.txt && echo "projector: no" >>no.txt
timeout 60 "$exe" --projector --track-image pt.png --residual-image pr.png --parallax-image pp.png \
  run1.txt || fail "--projector"
timeout 60 "$exe" --track-image ft.png --residual-image fr.png --parallax-image fp.png yes.txt ||
  fail "Projektor: ja"
timeout 60 "$exe" --track-image st.png --residual-image sr.png --parallax-image sp.png run1.txt ||
  fail "the screen's pictures"
timeout 60 "$exe" --track-image nt.png --residual-image nr.png --parallax-image np.png no.txt ||
  fail "projector: no"
for d in t r p; do
  same_image "p$d.png" "f$d.png" || fail "--projector and 'Projektor: ja' differ ($d)"
  same_image "s$d.png" "n$d.png" || fail "'projector: no' is not the screen's picture ($d)"
  same_image "s$d.png" "p$d.png" && fail "--projector changed nothing ($d)"
done
timeout 60 "$exe" --projector --size 1920x1080 --parallax-image pp.svg run1.txt || fail "--projector SVG"
timeout 60 "$exe" --size 1920x1080 --parallax-image sp.svg run1.txt || fail "SVG"
python3 - <<'PY' || fail "the projector's widths, colours and texts"
import re

def look(name):
    svg = open(name).read()
    widths = {}
    for colour, width in re.findall(r'stroke="(#[0-9a-f]{6})"[^>]*stroke-width="([0-9.]+)"', svg):
        widths.setdefault(colour, set()).add(float(width))
    sizes = [float(s) for s in re.findall(r'<text [^>]*font-size="([0-9.]+)"', svg)]
    return widths, max(sizes)

def luminance(rgb):
    def channel(v):
        s = v / 255
        return s / 12.92 if s <= 0.03928 else ((s + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)

def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))

screen, screen_text = look("sp.svg")
projector, projector_text = look("pp.svg")
day, night = "#8c8c8c", "#a01c1c"
assert "#c4c4c4" in screen and "#fc2828" in screen, screen
assert day in projector and night in projector, projector
assert "#c4c4c4" not in projector and "#fc2828" not in projector, projector
assert max(screen["#c4c4c4"]) == 3.0 and max(projector[day]) == 6.0, (screen, projector)
assert max(screen["#fc2828"]) == 3.0 and max(projector[night]) == 6.0, (screen, projector)
contrast = 1.05 / (luminance(rgb(day)) + 0.05)
assert contrast >= 3.0, f"day grey {contrast:.2f}:1"
assert luminance(rgb(day)) > 2 * luminance(rgb(night)), "the day grey is not clearly lighter"
assert abs(projector_text / screen_text - 1.5) < 0.01, (projector_text, screen_text)
print(f"projector: day grey {contrast:.2f}:1, lines 6 px, texts x{projector_text / screen_text:.2f}")
PY
echo "PASS: pi and distance from --table (1 %), samples in the frame, equal scales, start marked, every format and size, the projector's look"
