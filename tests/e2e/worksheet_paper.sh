#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The worksheet on paper, as a class gets it, for sites outside Central Europe
# (Sydney, Tokyo, New York), a long run, a run for the projector (its texts as
# large on paper) and a campaign of two schools, on A4 and letter, in German and
# English, read from the PDF the program writes (--worksheet):
#   - every word (pdftotext -bbox) inside the page's 10 mm margins, no two words
#     on each other (by more than half a point: the font's box is a tenth of a
#     point taller than the row, so adjacent rows of a larger font share that);
#   - the ink, rendered without antialiasing (pdftoppm -aa no -aaVector no): at
#     most 1 % of its pixels under 3:1 against white (WCAG contrast);
#   - the pages: the three diagrams, the table, the exercises and the answers, the
#     parallax page with pi, the distance and rho, the table with s and z'.
# And the worksheets of the two example measurement files (--measurements), whose
# pages of rows keep above the page number: every word within the margins and apart.
# Usage: worksheet_paper.sh MOONPARALLAX EXAMPLES
# Every tool it needs must be there: a missing one fails the test, never skips it.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
examples=$(readlink -f "${2:-$(dirname "$0")/../../examples}")
need_tools "poppler-utils python3 coreutils" pdftotext pdftoppm pdfinfo python3 timeout
[[ -x $exe ]] || fail "no executable at $exe"
enter_work_dir
export QT_QPA_PLATFORM=offscreen

printf -- '-33.87\n15\n1\n2025\n20.00\n24\nLaenge: 151.21\nZeitzone: Australia/Sydney\n' >sydney.txt
printf '35.68\n8\n2\n2025\n20.00\n24\nLaenge: 139.69\nZeitzone: Asia/Tokyo\n' >tokyo.txt
printf '40.71\n15\n1\n2025\n19.00\n24\nLaenge: -74.01\nZeitzone: America/New_York\n' >newyork.txt
printf '50\n5\n3\n2015\n20.00\n120\n' >week.txt
printf '48\n14\n1\n2026\n18.00\n24\nProjektor: ja\n' >projector.txt
printf '53.59\n24\n3\n2026\n19.00\n8\nLaenge: 10.00\nZeitzone: Europe/Berlin\nOrt B: 47.77 9.28 Europe/Berlin\n' >campaign.txt

# words.py PDF: the words beyond the margins and the words on each other.
cat >words.py <<'PY'
import html, re, subprocess, sys
margin = 10 / 25.4 * 72 - 0.5  # 10 mm in points, half a point for the font's box
out = subprocess.run(["pdftotext", "-bbox", sys.argv[1], "-"], capture_output=True, text=True,
                     check=True).stdout
faults = []
for n, (pw, ph, body) in enumerate(
        re.findall(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', out, re.S), 1):
    pw, ph = float(pw), float(ph)
    words = [(float(a), float(b), float(c), float(d), html.unescape(w)) for a, b, c, d, w in
             re.findall(r'<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" '
                        r'yMax="([\d.-]+)">(.*?)</word>', body)]
    for x0, y0, x1, y1, w in words:
        if x0 < margin or y0 < margin or x1 > pw - margin or y1 > ph - margin:
            faults.append(f"page {n}: {w!r} beyond the margins")
    for i, a in enumerate(words):
        for b in words[i + 1:]:
            if a[0] < b[2] - 0.5 and b[0] < a[2] - 0.5 and a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5:
                faults.append(f"page {n}: {a[4]!r} on {b[4]!r}")
print("\n".join(faults[:10]))
sys.exit(1 if faults else 0)
PY

# ink.py PPM...: the share of ink (pixels not white) under 3:1 against white.
cat >ink.py <<'PY'
import collections, sys
def luminance(c):
    def channel(v):
        s = v / 255
        return s / 12.92 if s <= 0.03928 else ((s + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2])
ink = low = 0
for name in sys.argv[1:]:
    data = open(name, "rb").read()
    magic, w, h, depth, pixels = data.split(maxsplit=4)
    assert magic == b"P6" and depth == b"255"
    for colour, n in collections.Counter(pixels[i:i + 3] for i in range(0, len(pixels), 3)).items():
        if colour == b"\xff\xff\xff":
            continue
        ink += n
        if 1.05 / (luminance(colour) + 0.05) < 3.0:
            low += n
print(f"{low} of {ink} pixels of ink under 3:1")
sys.exit(0 if ink > 0 and low <= 0.01 * ink else 1)
PY

for site in sydney tokyo newyork week projector campaign; do
  for paper in a4 letter; do
    for language in de en; do
      what="$site $paper $language"
      sheet=$site-$paper-$language.pdf
      timeout 60 "$exe" --language $language --paper $paper --worksheet "$sheet" $site.txt ||
        fail "$what: --worksheet failed"
      pages=$(pdfinfo "$sheet" | sed -n 's/^Pages: *//p')
      ((pages >= 6)) || fail "$what: $pages pages, not the three diagrams, table, exercises and answers"
      faults=$(python3 words.py "$sheet") || fail "$what: $faults"
      rm -f page-*.ppm
      pdftoppm -r 96 -aa no -aaVector no "$sheet" page
      verdict=$(python3 ink.py page-*.ppm) || fail "$what: $verdict"
      parallax=$(pdftotext -f 3 -l 3 "$sheet" -)
      table=$(pdftotext -f 4 -l 4 -layout "$sheet" -)
      if [[ $language == de ]]; then
        grep -q 'Horizontalparallaxe pi = .*Median aus [0-9]* Punkten über dem Horizont' <<<"$parallax" ||
          fail "$what: the parallax page has no pi"
        grep -q 'Entfernung d = R / sin pi = .* km' <<<"$parallax" || fail "$what: no distance"
        grep -q 'rho = 0\.99[0-9]* Erdradien' <<<"$parallax" || fail "$what: no rho"
        grep -q 'Aufgaben' <<<"$(pdftotext -f $((pages - 1)) -l $((pages - 1)) "$sheet" -)" ||
          fail "$what: no exercise page"
        grep -q 'Lösungen' <<<"$(pdftotext -f "$pages" -l "$pages" "$sheet" -)" ||
          fail "$what: no answer page"
      else
        grep -q 'horizontal parallax pi = .*median of [0-9]* samples above the horizon' <<<"$parallax" ||
          fail "$what: the parallax page has no pi"
        grep -q 'distance d = R / sin pi = .* km' <<<"$parallax" || fail "$what: no distance"
      fi
      grep -Eq "^Date +Time .* s +z'\$|^Datum +Zeit .* s +z'\$" <<<"$table" ||
        fail "$what: the table has no columns s and z'"
    done
  done
done
for measurements in mond-nacht mond-zwei-orte; do
  for paper in a4 letter; do
    for language in de en; do
      what="$measurements $paper $language"
      sheet=$measurements-$paper-$language.pdf
      timeout 60 "$exe" --language $language --paper $paper --worksheet "$sheet" \
        --measurements "$examples/$measurements.txt" || fail "$what: --worksheet failed"
      faults=$(python3 words.py "$sheet") || fail "$what: $faults"
    done
  done
done
echo "worksheets on paper: every word within the margins and apart, ink at 3:1, all pages"
