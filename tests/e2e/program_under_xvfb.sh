#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program in a real X server (Xvfb, 1920x1080, no window manager), driven
# by real key strokes (XTEST through xdotool):
#   - the window covers the screen and its caption is the executable's base name;
#   - with a parameter file the track diagram appears without a prompt, and what
#     the window shows equals the --track-image picture of the same file;
#   - "s" writes moonparallax01.bmp (1920x1080) equal to that picture; a key and
#     "s" give 02 equal to the --residual-image picture; "p" then "s" writes
#     nothing, the next "s" writes 03;
#   - Ctrl+Shift+C does not end the program;
#   - Esc brings the "Eingabe" dialog with the file's values as defaults:
#     confirming all six shows the same track diagram again;
#   - Ctrl+C ends the program with status 0;
#   - after a one-line information text, and after one so long that it reaches
#     the last row and column of the screen, both diagrams on the screen are
#     exactly the pictures drawn without a window;
#   - a run without XDG_RUNTIME_DIR leaves nothing in the temporary directory.
# Usage: program_under_xvfb.sh MOONPARALLAX PARAMETER_FILE keys|info
#   (the points up to Ctrl+C, or the last two: two tests that run side by side,
#   each in an X server of its own)
# Every tool it needs must be there: a missing one fails the test, never skips it.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
params=$2
part=${3:-}
[[ $part == keys || $part == info ]] || fail "usage: $0 MOONPARALLAX PARAMETER_FILE keys|info"

need_tools "xvfb xdotool x11-utils python3 coreutils" \
  Xvfb xdotool xwininfo xprop python3 timeout
[[ -x $exe ]] || fail "no executable at $exe"

enter_work_dir
start_xvfb
cp "$params" run-params.txt

# wait_shows SECONDS IMAGE WHAT: until the window shows the image.
wait_shows() {
  local deadline=$((SECONDS + $1))
  until shows "$2"; do
    ((SECONDS < deadline)) ||
      fail "$3: the window does not show $2 ($(shown_differing "$2") pixels differ)"
    kill -0 "$pid" 2>/dev/null || fail "$3: the program ended early"
    sleep 0.1
  done
}

# The two pictures the program draws without a window, from the same file.
timeout 60 "$exe" --track-image track.bmp --residual-image residual.bmp --size 1920x1080 \
  run-params.txt || fail "--track-image/--residual-image failed"

# The pointer in a corner where no curve is: a readout beside it would be part
# of what the window shows.
xdotool mousemove 1915 1075

# The window, the screenshots, the pause, the keys that end the program or not,
# the prompts after Esc.
keys() {
  "$exe" run-params.txt &
  pid=$!

  wid=
  waitfor 20 "the main window did not appear" find_window

  geometry=$(xwininfo -id "$wid")
  grep -q 'Absolute upper-left X: *0$' <<<"$geometry" || fail "window not at x 0: $geometry"
  grep -q 'Absolute upper-left Y: *0$' <<<"$geometry" || fail "window not at y 0: $geometry"
  grep -q 'Width: 1920$' <<<"$geometry" || fail "window not 1920 wide: $geometry"
  grep -q 'Height: 1080$' <<<"$geometry" || fail "window not 1080 high: $geometry"
  caption=$(xprop -id "$wid" WM_NAME)
  [[ $caption == 'WM_NAME(STRING) = "moonparallax"' || $caption == 'WM_NAME(UTF8_STRING) = "moonparallax"' ]] ||
    fail "caption is $caption"

  # The parameter file replaces the prompts: the track diagram, and no dialog.
  wait_shows 20 track.bmp "start with a parameter file"
  dialog_visible && fail "a prompt appeared although the parameter file was given"

  # Screenshots. The keys go to the focused window, which the program activates.
  key s
  waitfor 10 "s wrote no moonparallax01.bmp" test -f moonparallax01.bmp
  [[ $(python3 "$e2e_dir/pictures.py" size moonparallax01.bmp) == "1920 1080" ]] ||
    fail "moonparallax01.bmp is $(python3 "$e2e_dir/pictures.py" size moonparallax01.bmp)"
  [[ $(picture_differing moonparallax01.bmp track.bmp) == 0 ]] ||
    fail "moonparallax01.bmp differs from --track-image in $(picture_differing moonparallax01.bmp track.bmp) pixels"
  wait_shows 10 residual.bmp "after s"

  key x
  sleep 0.3
  wait_shows 10 residual.bmp "after a key"
  key s
  waitfor 10 "the second s wrote no moonparallax02.bmp" test -f moonparallax02.bmp
  [[ $(picture_differing moonparallax02.bmp residual.bmp) == 0 ]] ||
    fail "moonparallax02.bmp differs from --residual-image in $(picture_differing moonparallax02.bmp residual.bmp) pixels"

  key p
  sleep 0.5
  key s
  sleep 1
  [[ -e moonparallax03.bmp ]] && fail "p then s took a screenshot"
  key s
  waitfor 10 "s after the pause wrote no moonparallax03.bmp" test -f moonparallax03.bmp

  # Ctrl+Shift+C is not the emergency exit.
  key ctrl+shift+c
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "Ctrl+Shift+C ended the program"

  # Esc: the prompts, with the file's values as defaults; confirming all six
  # draws the same track diagram again (the titles show the file's values).
  key Escape
  waitfor 10 "Esc did not bring the Eingabe dialog" dialog_visible
  for prompt in 1 2 3 4 5 6; do
    next_prompt "prompt $prompt did not appear"
    key Return
  done
  waitfor 10 "after the six prompts the dialog is still open" no_dialog
  wait_shows 20 track.bmp "after the six prompts"

  # Ctrl+C ends it normally.
  end_program "the first run"
  echo "PASS: window, caption, track diagram from the file, screenshots 01-03, pause, Esc prompts, Ctrl+C"
}

# after_info_text DIRECTORY WHAT PREFIX...: the program started in DIRECTORY
# through the command PREFIX (env and its settings; DIRECTORY holds
# its moonparallax.txt) shows the track diagram and after a key the residual
# diagram exactly as drawn without a window.
after_info_text() {
  cp run-params.txt "$1/"
  (cd "$1" && exec "${@:3}" "$exe" run-params.txt) &
  pid=$!
  waitfor 20 "$2: the main window did not appear" find_window
  wait_shows 20 "$work/track.bmp" "$2: track diagram"
  key x
  wait_shows 10 "$work/residual.bmp" "$2: residual diagram"
  end_program "$2"
}

# The diagrams after an information text; no runtime directory left.
info() {
  mkdir one-line long
  printf 'Mondparallaxe\n' >one-line/moonparallax.txt
  # This run without XDG_RUNTIME_DIR, in a temporary directory of its own.
  mkdir tmp
  after_info_text one-line "after a one-line information text" env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
  left=$(ls -A tmp)
  [[ -z $left ]] || fail "a run without XDG_RUNTIME_DIR left in the temporary directory: $left"
  # 150 lines of 400 characters: past the right edge and the bottom of the screen.
  for ((i = 0; i < 150; i++)); do printf '%0400d\n' 0; done >long/moonparallax.txt
  after_info_text long "after a long information text" env
  echo "PASS: diagrams after a one-line and a long information text, no runtime directory left"
}

"$part"
