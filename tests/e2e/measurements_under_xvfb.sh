#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The measurement diagram of the real program: part "files" without any display,
# part "window" in a real X server (Xvfb 1920x1080, real keys and pointer),
# judged by what the screen shows (Xvfb's frame buffer file, a box around the
# pointer left out) against the images the program writes without a window.
#   files: --measurement-image in PNG, BMP, SVG and PDF, the default and a given
#     size, the file named by --measurements or as the argument, a projector's
#     picture that differs; a refused file (missing, a right ascension without a
#     unit) is status 2 with the reason and writes no image; --worksheet
#     --measurements has the measurement pages (the diagram, the rows, the fit and
#     the distance with its 1 sigma), --worksheet alone the empty observation log.
#   window: --measurements opens on exactly the measurement diagram; PageDown
#     shows exactly the track diagram of the run made from the measurements,
#     PageUp the measurement diagram again; F1 puts the help panel over it; the
#     pointer on a point brings the readout near it.
# Usage: measurements_under_xvfb.sh MOONPARALLAX MEASUREMENT_FILE files|window
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
measurements=$2
part=${3:-}
[[ $part == files || $part == window ]] || fail "usage: $0 MOONPARALLAX MEASUREMENT_FILE files|window"
need_tools "xvfb xdotool imagemagick poppler-utils python3 coreutils" Xvfb xdotool convert \
  compare identify pdfinfo pdftotext python3 timeout
[[ -x $exe ]] || fail "no executable at $exe"

enter_work_dir
mkdir run
cp "$measurements" run/night.txt
# The run the measurements make: 50 deg N 8 deg E, UT, from 18:00 on 2.1.2026
# (the full hour before the first row) to 06:00 (the full hour after the last).
printf '50\n2\n1\n2026\n18.00\n12\nLaenge: 8\nZeitzone: UTC\n' >run/params.txt

# run EXPECTED_STATUS ARGS...: the program without a display.
run() {
  local expected=$1
  shift
  local status=0
  (unset DISPLAY && QT_QPA_PLATFORM= timeout 60 "$exe" "$@" >out.txt 2>err.txt) || status=$?
  [[ $status == "$expected" ]] ||
    fail "moonparallax $* ended with $status, not $expected; stderr: $(cat err.txt)"
}

files() {
  run 0 --measurement-image m.png run/night.txt
  [[ $(identify -format '%w %h %m' m.png) == "1920 1080 PNG" ]] ||
    fail "--measurement-image gave $(identify -format '%wx%h %m' m.png)"
  run 0 --measurement-image m.bmp --measurements run/night.txt
  [[ $(differing m.png m.bmp) == 0 ]] || fail "the BMP and the PNG differ"
  run 0 --measurement-image small.png --size 800x600 run/night.txt
  [[ $(identify -format '%w %h' small.png) == "800 600" ]] ||
    fail "--size 800x600 gave $(identify -format '%wx%h' small.png)"
  run 0 --measurement-image p.png --projector run/night.txt
  [[ $(differing m.png p.png) -gt 1000 ]] || fail "the projector's picture is the screen's"
  run 0 --measurement-image m.svg run/night.txt
  grep -q 'Entfernung d = [0-9]* ± [0-9]* km' m.svg || fail "the SVG has no distance in its texts"
  run 0 --measurement-image m.pdf run/night.txt
  grep -Eq '^Pages: +1$' <(pdfinfo m.pdf) || fail "the PDF image is not one page"
  pdftotext m.pdf - | grep -q 'nach der Theorie' || fail "the PDF image has no theory's distance"

  run 2 --measurement-image missing.png run/none.txt
  grep -q 'none.txt' err.txt || fail "a missing file is not named: $(cat err.txt)"
  [[ ! -e missing.png ]] || fail "a missing measurement file wrote an image"
  printf 'Ort: 50 8\n2026-01-02 18:00 16.57 +27.5\n' >run/bad.txt
  run 2 --measurement-image bad.png run/bad.txt
  grep -q 'Zeile 2' err.txt || fail "the refused line is not named: $(cat err.txt)"
  [[ ! -e bad.png ]] || fail "a refused file wrote an image"

  run 0 --worksheet w.pdf --measurements run/night.txt
  grep -Eq '^Pages: +8$' <(pdfinfo w.pdf) || fail "the worksheet has $(pdfinfo w.pdf | grep Pages)"
  pdftotext -f 5 -l 5 w.pdf - | grep -q 'Entfernung d = ' || fail "page 5 is not the diagram"
  pdftotext -layout -f 6 -l 6 w.pdf page6.txt
  grep -q 'Entfernung d = R / sin pi = [0-9]* ± [0-9]* km (1 sigma)' page6.txt ||
    fail "page 6 has no distance with its 1 sigma: $(head -n 6 page6.txt)"
  grep -Eq '02\.01\.2026 +18:00 ' page6.txt || fail "page 6 has no row of 18:00"
  grep -q 'Beobachtungsprotokoll' <(pdftotext w.pdf -) &&
    fail "the worksheet of measurements has the empty log"
  run 0 --worksheet log.pdf run/params.txt
  pdftotext -f 5 -l 5 -layout log.pdf log.txt
  for word in Beobachtungsprotokoll Datum Uhrzeit Rektaszension Deklination Ort Bemerkungen; do
    grep -q "$word" log.txt || fail "the observation log has no '$word'"
  done
  echo "PASS: --measurement-image in every format and size, refusals, the worksheet's pages"
}

window() {
  mkdir fb
  start_xvfb -fbdir "$work/fb"
  screenfile=$work/fb/Xvfb_screen0
  (unset DISPLAY && timeout 60 "$exe" --measurement-image measurement.png run/night.txt &&
    timeout 60 "$exe" --track-image track.png run/params.txt) || fail "the images failed"
  pointer() { xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'; }
  masked() { # SOURCE TARGET X Y
    convert "$1" -fill black -draw "rectangle $(($3 - 20)),$(($4 - 20)) $(($3 + 20)),$(($4 + 20))" \
      "ppm:$2"
  }
  grab() {
    local x y
    read -r x y < <(pointer)
    masked "xwd:$screenfile" screen.ppm "$x" "$y"
    masked "$1" expected.ppm "$x" "$y"
  }
  screen_is() { grab "$1" && [[ $(differing screen.ppm expected.ppm) == 0 ]]; }
  wait_screen() { # SECONDS PICTURE WHAT
    local deadline=$((SECONDS + $1))
    until screen_is "$2"; do
      ((SECONDS < deadline)) ||
        fail "$3: the screen does not show $2 ($(differing screen.ppm expected.ppm) pixels differ)"
      kill -0 "$pid" 2>/dev/null || fail "$3: the program ended early"
      sleep 0.2
    done
  }
  wait_changed() { # SECONDS PICTURE WHAT
    local deadline=$((SECONDS + $1))
    while screen_is "$2"; do
      ((SECONDS < deadline)) || fail "$3: the screen still shows $2 unchanged"
      sleep 0.2
    done
  }
  xdotool mousemove 1915 1075
  (cd run && exec "$exe" --measurements night.txt) &
  pid=$!
  wait_screen 20 measurement.png "start with --measurements"
  key Next
  wait_screen 10 track.png "PageDown on the measurement diagram"
  key Prior
  wait_screen 10 measurement.png "PageUp on the track diagram"
  key F1
  wait_changed 10 measurement.png "F1"
  key x
  wait_screen 10 measurement.png "the key that closes the help"

  # The pointer on a point: the first 7 x 7 black square of the picture.
  convert measurement.png -depth 8 ppm:measurement.ppm
  read -r dotx doty < <(python3 - <<'PY'
with open("measurement.ppm", "rb") as f:
    data = f.read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pixels = parts[4]
def black(x, y):
    i = 3 * (y * w + x)
    return pixels[i:i + 3] == b"\0\0\0"
for y in range(100, h - 300):
    for x in range(200, w - 100):
        if all(black(x + dx, y + dy) for dy in range(-3, 4) for dx in range(-3, 4)):
            print(x, y)
            raise SystemExit
PY
  )
  [[ -n ${dotx:-} ]] || fail "no point in measurement.png"
  xdotool mousemove "$dotx" "$doty"
  wait_changed 10 measurement.png "the pointer on the point at $dotx,$doty"
  local far="rectangle $((dotx - 900)),$((doty - 300)) $((dotx + 900)),$((doty + 300))"
  convert screen.ppm -fill black -draw "$far" ppm:far-screen.ppm
  convert expected.ppm -fill black -draw "$far" ppm:far-expected.ppm
  [[ $(differing far-screen.ppm far-expected.ppm) == 0 ]] ||
    fail "the readout changed the screen far from the pointer"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo "PASS: the window opens on the measurement diagram, pages to the track diagram and back, help, readout"
}

case $part in
  files) files ;;
  window) window ;;
esac
