#!/usr/bin/env bash
# The diagrams as vector drawings from the command line: --track-image and
# --residual-image with .svg and .pdf.
#   - the SVG is well-formed XML whose view box is the canvas and whose text
#     elements hold the diagram's texts;
#   - the PDF has exactly one page, A4 landscape, and its text (pdftotext) holds
#     the diagram's texts;
#   - a PNG written beside a vector drawing is byte for byte the one written alone.
# Usage: vector_images.sh MOONPARALLAX PARAMETER_FILE
# Every tool it needs must be there: a missing one fails the test, never skips it.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
params=$2
need_tools "poppler-utils python3" pdfinfo pdftotext python3
enter_work_dir
export QT_QPA_PLATFORM=offscreen

"$exe" --track-image alone.png --residual-image alone-residual.png "$params" || fail "PNG run"
"$exe" --track-image track.svg --residual-image residual.pdf "$params" || fail "SVG/PDF run"
"$exe" --track-image track.pdf --residual-image residual.svg "$params" || fail "PDF/SVG run"
"$exe" --track-image beside.png --residual-image beside.svg "$params" || fail "PNG/SVG run"
cmp -s alone.png beside.png || fail "the PNG written beside an SVG differs from the one alone"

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
    assert root.get("viewBox") == "0 0 1920 1080", (name, root.get("viewBox"))
    texts = "\n".join("".join(t.itertext()) for t in root.iter(ns + "text"))
    for w in wanted[name]:
        assert w in texts, (name, w)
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
residual_text=$(pdftotext residual.pdf -)
for w in "Parallaxe in Rekt." "dalpha in Grad" "ddelta in Grad"; do
  grep -qF "$w" <<<"$residual_text" || fail "residual.pdf lacks the text '$w'"
done
echo "PASS: SVG well-formed with the texts, PDF one A4 landscape page with the texts, PNG unchanged"
