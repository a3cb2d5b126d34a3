#!/usr/bin/env bash
# The worksheet key of the real program in a real X server (Xvfb 1920x1080, no
# window manager, real key strokes through XTEST), judged by the files it writes
# and by what the screen shows (Xvfb's frame buffer file, -fbdir):
#   - "d" on the track diagram writes moonparallax01.pdf, a worksheet of the run
#     on the screen: six pages, the run's title, the same text as --worksheet
#     of the same parameter file; a note over the diagram names the file, and
#     only the top of the screen changes for it;
#   - an "s" while the note is shown writes exactly the track diagram (the note
#     is never in a screenshot) and takes the note away;
#   - "d" on the residual diagram writes moonparallax02.pdf, the same worksheet;
#     once its note has gone the screen is exactly the residual diagram again.
# Usage: worksheet_under_xvfb.sh MOONPARALLAX PARAMETER_FILE
# Every tool it needs must be there: a missing one fails the test, never skips it.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
params=$2
need_tools "xvfb xdotool imagemagick poppler-utils coreutils" Xvfb xdotool convert compare \
  pdfinfo pdftotext timeout
[[ -x $exe ]] || fail "no executable at $exe"

enter_work_dir
mkdir fb run
cp "$params" run/params.txt
start_xvfb -fbdir "$work/fb"
screenfile=$work/fb/Xvfb_screen0

timeout 60 "$exe" --track-image track.png --residual-image residual.png run/params.txt ||
  fail "--track-image/--residual-image failed"
timeout 60 "$exe" --worksheet sheet.pdf run/params.txt || fail "--worksheet failed"
pdftotext -layout sheet.pdf sheet.txt

xdotool mousemove 1915 1075
screen() { convert "xwd:$screenfile" -fill black -draw "rectangle 1895,1055 1919,1079" "ppm:$1"; }
expect() { convert "$1" -fill black -draw "rectangle 1895,1055 1919,1079" "ppm:$2"; }
expect track.png track.ppm
expect residual.png residual.ppm
screen_is() { screen screen.ppm && [[ $(differing screen.ppm "$1") == 0 ]]; }
wait_screen() { # SECONDS PICTURE WHAT
  local deadline=$((SECONDS + $1))
  until screen_is "$2"; do
    ((SECONDS < deadline)) || fail "$3: the screen does not show $2 ($(differing screen.ppm "$2") pixels differ)"
    kill -0 "$pid" 2>/dev/null || fail "$3: the program ended early"
    sleep 0.2
  done
}
wait_file() { # FILE WHAT
  timeout 20 bash -c "until [[ -s $1 ]]; do sleep 0.1; done" || fail "$2: no $1"
}
# The note: the screen differs from PICTURE, and only in its top 100 rows.
note_over() { # PICTURE WHAT
  local deadline=$((SECONDS + 10))
  while screen_is "$1"; do
    ((SECONDS < deadline)) || fail "$2: no note over the diagram"
    sleep 0.1
  done
  convert screen.ppm -fill black -draw "rectangle 0,0 1919,99" ppm:below.ppm
  convert "$1" -fill black -draw "rectangle 0,0 1919,99" ppm:below-expected.ppm
  [[ $(differing below.ppm below-expected.ppm) == 0 ]] ||
    fail "$2: the screen changed below the note ($(differing below.ppm below-expected.ppm) pixels)"
}
# The worksheet FILE: six pages, the run's title, the text of --worksheet.
worksheet_of_run() { # FILE WHAT
  local info
  info=$(pdfinfo "$1") || fail "$2: pdfinfo cannot read $1"
  grep -Eq '^Pages: +6$' <<<"$info" || fail "$2: $1 has not six pages"
  grep -q '^Title: .*Mondbahn und tägliche Parallaxe: geogr. Breite 50°, ab 05.03.2015, 20.00 Uhr MEZ, 24 Stunden' <<<"$info" ||
    fail "$2: $1 has not the run's title: $(grep Title <<<"$info")"
  pdftotext -layout "$1" got.txt
  cmp -s got.txt sheet.txt || fail "$2: the text of $1 is not that of --worksheet: $(diff got.txt sheet.txt | head -5)"
}

(cd run && exec "$exe" params.txt) &
pid=$!
wait_screen 20 track.ppm "start with the parameter file"

key d
wait_file run/moonparallax01.pdf "d on the track diagram"
note_over track.ppm "d on the track diagram"
worksheet_of_run run/moonparallax01.pdf "d on the track diagram"

key s
wait_file run/moonparallax01.bmp "s while the note is shown"
sleep 0.3
[[ $(differing run/moonparallax01.bmp track.png) == 0 ]] ||
  fail "the screenshot taken with the note shown differs from the track diagram"
wait_screen 15 residual.ppm "the note of s goes by itself"

key d
wait_file run/moonparallax02.pdf "d on the residual diagram"
note_over residual.ppm "d on the residual diagram"
worksheet_of_run run/moonparallax02.pdf "d on the residual diagram"
wait_screen 15 residual.ppm "the note of d goes by itself"
sleep 0.5
screen_is residual.ppm || fail "the residual diagram changed after the note went"
[[ -e run/moonparallax03.pdf || -e run/moonparallax02.bmp ]] && fail "a key wrote more than one file"
end_program "after the worksheets"
echo "PASS: d writes the worksheet of the run on both diagrams, the note names it and is never in a screenshot, the screen is unchanged after it goes"
