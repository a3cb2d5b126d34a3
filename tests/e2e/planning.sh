#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Planning a measurement from the command line, with the real executable:
#   - --stars prints its header and rows of six fields, brighter than 6.5 and
#     within 5 degrees, in the order of the closest approach; the installed or
#     built star table is found beside the executable;
#   - --window prints its header and stretches whose hours match their ends;
#   - --table with "Ort B:" keeps every column of the run without it byte for byte
#     and adds six; without planning lines the pictures stay as they were;
#   - --chart-image writes PNG, SVG and PDF, the SVG names the field's bright star;
#   - usage errors and wrong planning lines end with status 2 and one line.
# Usage: planning.sh MOONPARALLAX
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
need_tools "python3" python3
enter_work_dir
export QT_QPA_PLATFORM=offscreen

run=$'53.59\n24\n3\n2026\n19.00\n8\nLaenge: 10\nZeitzone: Europe/Berlin\n'
printf '%s' "$run" > plain.txt
printf '%sOrt B: 47.77 9.28 Europe/Berlin\nAufnahme: 2026-03-24 21:30\nBildfeld: 4.5x3\n' "$run" \
  > campaign.txt
printf '%sSterne: nein\n' "$run" > nostars.txt

"$exe" --stars campaign.txt > stars.csv || fail "--stars"
"$exe" --window campaign.txt > window.csv || fail "--window"
"$exe" --table plain.txt > plain.csv || fail "--table without Ort B"
"$exe" --table campaign.txt > campaign.csv || fail "--table with Ort B"
python3 - <<'PY' || fail "the planning tables"
import csv
rows = list(csv.reader(open("stars.csv", encoding="utf-8")))
assert rows[0] == ["name", "ra_h", "dec_deg", "mag", "closest_deg", "closest_jd_ut"], rows[0]
assert len(rows) > 5
times = [float(r[5]) for r in rows[1:]]
assert times == sorted(times)
assert all(len(r) == 6 and float(r[3]) < 6.5 and float(r[4]) <= 5.0 for r in rows[1:])
assert any(r[0] == "Elnath" for r in rows[1:])
w = list(csv.reader(open("window.csv")))
assert w[0] == ["start_jd_ut", "end_jd_ut", "start_local", "end_local", "hours"], w[0]
assert len(w) == 2 and abs((float(w[1][1]) - float(w[1][0])) * 24 - float(w[1][4])) < 0.01, w
plain = open("plain.csv").read().splitlines()
both = open("campaign.csv").read().splitlines()
assert len(plain) == len(both)
for a, b in zip(plain, both):
    if a.startswith("#"):
        assert a == b
    else:
        assert b.startswith(a + ",") and b.count(",") == a.count(",") + 6, (a, b)
assert both[[i for i, l in enumerate(both) if not l.startswith("#")][0]].endswith(
    ",baseline_perp_km,shift_arcsec")
PY

for ext in png svg pdf; do
  "$exe" --chart-image "chart.$ext" campaign.txt || fail "--chart-image .$ext"
  [[ -s "chart.$ext" ]] || fail "chart.$ext is empty"
done
grep -q Elnath chart.svg || fail "the chart does not name Elnath"
"$exe" --track-image plain.png plain.txt || fail "track image without planning lines"
"$exe" --track-image nostars.png nostars.txt || fail "track image with Sterne: nein"
cmp -s plain.png nostars.png || fail "Sterne: nein alone changed the picture"

expect_refusal() {
  local what=$1
  shift
  set +e
  "$@" > out.txt 2> err.txt
  local status=$?
  set -e
  [[ $status -eq 2 ]] || fail "$what: status $status"
  [[ $(wc -l < err.txt) -eq 1 ]] || fail "$what: not one line: $(cat err.txt)"
}
printf '%sOrt B: 47.77\n' "$run" > wrong.txt
expect_refusal "Ort B without longitude" "$exe" --stars wrong.txt
grep -q 'Zeile 9 (Ort B)' err.txt || fail "the refusal names no line: $(cat err.txt)"
expect_refusal "--stars with --table" "$exe" --stars --table campaign.txt
expect_refusal "--chart-image without exposure" "$exe" --chart-image c.png plain.txt
expect_refusal "--chart-image to a GIF" "$exe" --chart-image c.gif campaign.txt
expect_refusal "--stars without a file" "$exe" --stars
expect_refusal "--stars with --size" "$exe" --stars --size 100x100 campaign.txt
"$exe" --chart-image small.png --size 640x480 campaign.txt || fail "--chart-image with --size"
python3 -c "import struct; d=open('small.png','rb').read(24); assert struct.unpack('>II', d[16:24]) == (640, 480)" ||
  fail "the chart is not 640x480"
echo "planning: all checks passed"
