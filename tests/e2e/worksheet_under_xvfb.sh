#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The worksheet key of the real program in a real X server (Xvfb 1920x1080, no
# window manager, real key strokes through XTEST), judged by the files it writes
# and by what the screen shows (Xvfb's frame buffer file, -fbdir):
#   - "d" on the track diagram writes moonparallax01.pdf, a worksheet of the run
#     on the screen: seven pages (the fifth the empty observation log), the run's
#     title, the same text as --worksheet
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
need_tools "xvfb xdotool poppler-utils python3 coreutils" Xvfb xdotool pdfinfo pdftotext \
  python3 timeout
[[ -x $exe ]] || fail "no executable at $exe"

enter_work_dir
mkdir fb run
cp "$params" run/params.txt
start_xvfb

timeout 60 "$exe" --track-image track.bmp --residual-image residual.bmp run/params.txt ||
  fail "--track-image/--residual-image failed"
timeout 60 "$exe" --worksheet sheet.pdf run/params.txt || fail "--worksheet failed"
pdftotext -layout sheet.pdf sheet.txt

# The screen (Xvfb's frame buffer) against a picture, without the pointer's corner.
xdotool mousemove 1915 1075
pointer=(--mask 1895,1055,1919,1079)
screen_differs() { picture_differing "$screenfile" "$1" "${pointer[@]}" "${@:2}"; }
screen_is() { [[ $(screen_differs "$1") == 0 ]]; }
wait_screen() { # SECONDS PICTURE WHAT
  local deadline=$((SECONDS + $1))
  until screen_is "$2"; do
    ((SECONDS < deadline)) || fail "$3: the screen does not show $2 ($(screen_differs "$2") pixels differ)"
    kill -0 "$pid" 2>/dev/null || fail "$3: the program ended early"
    sleep 0.1
  done
}
wait_file() { # FILE WHAT
  timeout 20 bash -c "until [[ -s $1 ]]; do sleep 0.1; done" || fail "$2: no $1"
}
# The note: the screen differs from PICTURE, and only in its top 100 rows. The
# screen is read once for both checks (a copy), so the note cannot go between them.
note_over() { # PICTURE WHAT
  local deadline=$((SECONDS + 10))
  until cp "$screenfile" shown.xwd && [[ $(picture_differing shown.xwd "$1" "${pointer[@]}") != 0 ]]; do
    ((SECONDS < deadline)) || fail "$2: no note over the diagram"
    kill -0 "$pid" 2>/dev/null || fail "$2: the program ended early"
  done
  local below
  below=$(picture_differing shown.xwd "$1" "${pointer[@]}" --mask 0,0,1919,99)
  [[ $below == 0 ]] || fail "$2: the screen changed below the note ($below pixels)"
}
# The worksheet FILE: seven pages, the run's title, the text of --worksheet.
worksheet_of_run() { # FILE WHAT
  local info
  info=$(pdfinfo "$1") || fail "$2: pdfinfo cannot read $1"
  grep -Eq '^Pages: +7$' <<<"$info" || fail "$2: $1 has not seven pages"
  grep -q '^Title: .*Mondbahn und tägliche Parallaxe: geogr. Breite 50°, ab 05.03.2015, 20.00 Uhr MEZ, 24 Stunden' <<<"$info" ||
    fail "$2: $1 has not the run's title: $(grep Title <<<"$info")"
  pdftotext -layout "$1" got.txt
  cmp -s got.txt sheet.txt || fail "$2: the text of $1 is not that of --worksheet: $(diff got.txt sheet.txt | head -5)"
}

# The note goes by itself after 2 s instead of 4: time enough to see it, and the
# test waits for it to go.
(cd run && MOONPARALLAX_NOTE_MS=2000 exec "$exe" params.txt) &
pid=$!
wait_screen 20 track.bmp "start with the parameter file"

key d
wait_file run/moonparallax01.pdf "d on the track diagram"
note_over track.bmp "d on the track diagram"
worksheet_of_run run/moonparallax01.pdf "d on the track diagram"

key s
wait_file run/moonparallax01.bmp "s while the note is shown"
[[ $(picture_differing run/moonparallax01.bmp track.bmp) == 0 ]] ||
  fail "the screenshot taken with the note shown differs from the track diagram"
wait_screen 15 residual.bmp "the note of s goes by itself"

key d
wait_file run/moonparallax02.pdf "d on the residual diagram"
note_over residual.bmp "d on the residual diagram"
worksheet_of_run run/moonparallax02.pdf "d on the residual diagram"
wait_screen 15 residual.bmp "the note of d goes by itself"
# Nothing else follows: the screen stays the residual diagram a moment longer.
sleep 0.5
screen_is residual.bmp || fail "the residual diagram changed after the note went"
[[ -e run/moonparallax03.pdf || -e run/moonparallax02.bmp ]] && fail "a key wrote more than one file"
end_program "after the worksheets"
echo "PASS: d writes the worksheet of the run on both diagrams, the note names it and is never in a screenshot, the screen is unchanged after it goes"
