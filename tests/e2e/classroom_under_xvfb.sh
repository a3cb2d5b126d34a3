#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The help panel, the readout and the page keys of the real program in a real X
# server (Xvfb 1920x1080, no window manager, real key strokes and pointer moves
# through XTEST), judged by what the screen really shows: Xvfb's own frame
# buffer file (-fbdir), compared with the pictures the program draws without a
# window from the same parameter file. Xvfb draws the pointer into that file, so
# a box around the pointer is left out of every comparison.
#   - F1 puts the help panel on the screen; a key takes it away and the screen is
#     exactly the track diagram again (and that key took no screenshot);
#   - the pointer on a full-hour dot of the geocentric track brings a readout near
#     it; an "s" meanwhile writes exactly the track diagram;
#   - PageUp after the residual diagram shows exactly the track diagram, PageDown
#     the residual diagram again, and so do the left and right arrows; PageDown
#     and the right arrow on the residual diagram show exactly the parallax
#     diagram of --parallax-image (a BMP), other keys draw it again, PageUp and
#     the left arrow go back to exactly the residual diagram, then the track
#     diagram;
#   - started with --projector, the window shows exactly the projector's pictures
#     of the same run, the track diagram and after PageDown twice the parallax
#     diagram;
#   - started in an empty directory without arguments, the prompt screen shows
#     the program's own information text.
# Usage: classroom_under_xvfb.sh MOONPARALLAX PARAMETER_FILE help|pages
#   (the first two points, or the last two: two tests that run side by side,
#   each in an X server of its own)
# Every tool it needs must be there: a missing one fails the test, never skips it.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
params=$2
part=${3:-}
[[ $part == help || $part == pages ]] || fail "usage: $0 MOONPARALLAX PARAMETER_FILE help|pages"

need_tools "xvfb xdotool python3 coreutils" Xvfb xdotool python3 timeout
[[ -x $exe ]] || fail "no executable at $exe"

enter_work_dir
mkdir fb run empty
cp "$params" run/params.txt

# Our own X server, its screen also in a file.
start_xvfb

# The pictures the program draws without a window, from the same file.
timeout 60 "$exe" --track-image track.bmp --residual-image residual.bmp \
  --parallax-image parallax.bmp run/params.txt ||
  fail "--track-image/--residual-image/--parallax-image failed"
timeout 60 "$exe" --projector --track-image projector-track.bmp \
  --parallax-image projector-parallax.bmp run/params.txt || fail "--projector images failed"

# How many pixels the screen (a copy of Xvfb's frame buffer, screen.xwd) differs
# from a picture in, a box of 41 x 41 pixels around the pointer left out (Xvfb
# draws the pointer into its frame buffer), and any further --mask boxes.
pointer() { xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'; }
screen_differs() { # PICTURE [--mask X0,Y0,X1,Y1]...
  local x y
  read -r x y < <(pointer)
  cp "$screenfile" screen.xwd
  picture_differing screen.xwd "$1" --mask "$((x - 20)),$((y - 20)),$((x + 20)),$((y + 20))" "${@:2}"
}
screen_is() { [[ $(screen_differs "$1") == 0 ]]; }
wait_screen() { # SECONDS PICTURE WHAT
  local deadline=$((SECONDS + $1))
  until screen_is "$2"; do
    ((SECONDS < deadline)) ||
      fail "$3: the screen does not show $2 ($(screen_differs "$2") pixels differ)"
    kill -0 "$pid" 2>/dev/null || fail "$3: the program ended early"
    sleep 0.1
  done
}
wait_changed() { # SECONDS PICTURE WHAT
  local deadline=$((SECONDS + $1))
  while screen_is "$2"; do
    ((SECONDS < deadline)) || fail "$3: the screen still shows $2 unchanged"
    sleep 0.1
  done
}

# The pointer out of the way first: a corner where no curve and no text is.
xdotool mousemove 1915 1075

# start: the program with the parameter file, until the screen shows the track
# diagram.
start() {
  (cd run && exec "$exe" params.txt) &
  pid=$!
  wait_screen 20 track.bmp "start with the parameter file"
}

# The help panel and the readout.
help_and_readout() {
  start

  # F1: the panel over the diagram; any key takes it away and does nothing else.
  key F1
  wait_changed 10 track.bmp "F1"
  local changed
  changed=$(screen_differs track.bmp)
  ((changed > 20000)) || fail "F1: only $changed pixels changed, no panel"
  key s
  wait_screen 10 track.bmp "the key that closes the help"
  # Nothing else follows the key: the screen stays the track diagram a moment longer.
  sleep 0.5
  screen_is track.bmp || fail "the key that closed the help went on to another diagram"
  [[ -e run/moonparallax01.bmp ]] && fail "the s that closed the help took a screenshot"

  # The pointer on a full-hour dot of the geocentric track: the 5 x 5 square of its
  # blue, found in the picture itself (read by pictures.py).
  read -r dotx doty < <(E2E_DIR=$e2e_dir python3 - <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
import pictures
picture = pictures.read("track.bmp")
w, h = picture.width, picture.height
red, green, blue_plane = picture.planes
def px(x, y):
    i = y * w + x
    return bytes((red[i], green[i], blue_plane[i]))
blue = bytes((0, 0, 160))
for y in range(300, h - 300):
    for x in range(300, w - 300):
        if px(x, y) == blue and all(px(x + dx, y + dy) == blue
                                    for dy in range(-2, 3) for dx in range(-2, 3)):
            print(x, y)
            raise SystemExit
PY
  )
  [[ -n ${dotx:-} ]] || fail "no full-hour dot of the geocentric track in track.bmp"
  xdotool mousemove "$dotx" "$doty"
  wait_changed 10 track.bmp "the pointer on the dot at $dotx,$doty"
  # The change is near the pointer: the screen is the diagram outside a box
  # around it (the readout stands beside the pointer).
  local far
  far=$(screen_differs track.bmp --mask "$((dotx - 500)),$((doty - 300)),$((dotx + 500)),$((doty + 300))")
  [[ $far == 0 ]] || fail "the readout changed the screen far from the pointer ($far pixels)"
  key s
  # The screenshot is written whole under its name (an atomic replace).
  timeout 10 bash -c 'until [[ -e run/moonparallax01.bmp ]]; do sleep 0.1; done' ||
    fail "s over the readout wrote no moonparallax01.bmp"
  local shot
  shot=$(picture_differing run/moonparallax01.bmp track.bmp)
  [[ $shot == 0 ]] ||
    fail "the screenshot taken with the readout shown differs from the track diagram in $shot pixels"

  # The residual diagram followed the s; the pointer to the corner again.
  xdotool mousemove 1915 1075
  wait_screen 10 residual.bmp "after s"
  echo "PASS: help panel over the diagram and closed by a key, readout near the pointer and not in screenshots"
}

# The page keys and the built-in information text.
pages_and_text() {
  # The residual diagram, reached as in the other part: s after the track diagram.
  start
  key s
  wait_screen 10 residual.bmp "after s"
  for step in "Prior track.bmp" "Next residual.bmp" "Prior track.bmp" "Prior track.bmp" \
    "Left track.bmp" "Right residual.bmp" "Left track.bmp" "x residual.bmp" "Next parallax.bmp" \
    "x parallax.bmp" "Next parallax.bmp" "Right parallax.bmp" "Prior residual.bmp" \
    "Prior track.bmp" "Next residual.bmp" "Right parallax.bmp" "Left residual.bmp" \
    "Left track.bmp"; do
    read -r name picture <<<"$step"
    key "$name"
    wait_screen 10 "$picture" "after $name"
  done

  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=

  # For a projector: the window draws what the images draw.
  (cd run && exec "$exe" --projector params.txt) &
  pid=$!
  wait_screen 20 projector-track.bmp "start with --projector"
  key Next
  key Next
  wait_screen 10 projector-parallax.bmp "PageDown twice with --projector"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=

  # Started in an empty directory without arguments: the prompt screen has text.
  (cd empty && exec "$exe") &
  pid=$!
  deadline=$((SECONDS + 20))
  # Some pixel of the top 200 rows is not white.
  until cp "$screenfile" screen.xwd && E2E_DIR=$e2e_dir python3 - <<'PY'; do
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
import pictures
p = pictures.read("screen.xwd")
top = 200 * p.width
sys.exit(0 if any(plane[:top].count(255) < top for plane in p.planes) else 1)
PY
    ((SECONDS < deadline)) || fail "the prompt screen of an empty directory shows no text"
    sleep 0.2
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo "PASS: PageUp/PageDown/arrows through the three diagrams, the projector's window, built-in information text"
}

case $part in
  help) help_and_readout ;;
  pages) pages_and_text ;;
esac
