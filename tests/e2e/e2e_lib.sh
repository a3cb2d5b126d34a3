# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the end-to-end scripts share; each sources it right after its
# `set -euo pipefail`:
#   source "$(dirname "$0")/e2e_lib.sh"
# The program under test is started by the script itself, its process id kept in
# `pid` (and the script's own X server's in `xpid`): the work directory's cleanup
# ends both.

# The directory of these scripts (pictures.py lies beside them).
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# fail MESSAGE...: the test fails with the message.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# need_tools PACKAGES TOOL...: every tool must be there; a missing one fails the
# test, never skips it. PACKAGES names the Debian packages that hold them.
need_tools() {
  local packages=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "the tool '$tool' is missing (Debian: $packages)"
  done
}

# start_xvfb [XVFB_OPTIONS...]: an X server of the script's own (1920x1080, no
# window manager), DISPLAY set to it, ended by the work directory's cleanup; after
# enter_work_dir. What the screen shows is also in the file $screenfile (XWD,
# -fbdir), which the comparisons read directly. The server takes a free display number and reports it
# (-displayfd), so scripts started side by side never race for one number, as
# xvfb-run -a can under load ("could not connect to display"). -noreset: Xvfb
# would otherwise reset itself whenever its last client disconnects, and a probe
# (xdotool) that comes and goes before the program has connected would reset the
# server under the program.
start_xvfb() {
  local displayfd number
  mkdir -p "$work/fb"
  screenfile=$work/fb/Xvfb_screen0
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -noreset -screen 0 1920x1080x24 -nolisten tcp -fbdir "$work/fb" \
    "$@" >"$work/xvfb.log" 2>&1 &
  xpid=$!
  read -r -t 20 -u "$displayfd" number || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  exec {displayfd}>&-
  export DISPLAY=:$number
}

# german_texts: the program's texts in German whatever the caller's locale (a run
# that checks another language sets LANG for itself).
german_texts() {
  unset LC_ALL LC_MESSAGES LANGUAGE
  export LANG=C
}

# enter_work_dir: a temporary directory, made the current one and removed at exit
# (after ending the program and the X server the script started); a private
# runtime directory and an empty config directory (no kept settings) inside it; no platform, no Wayland display and no language
# from the caller (german_texts).
pid=
xpid=
enter_work_dir() {
  work=$(mktemp -d)
  trap cleanup EXIT
  cd "$work"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  german_texts
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  export XDG_CONFIG_HOME=$work/config
}
cleanup() {
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  if [[ -n $xpid ]] && kill -0 "$xpid" 2>/dev/null; then kill "$xpid" 2>/dev/null || true; fi
  rm -rf "$work"
}

# waitfor SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# fails when the time is up or the program has ended.
waitfor() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "$what (waited ${seconds} s)"
    kill -0 "$pid" 2>/dev/null || fail "$what: the program ended early"
    sleep 0.1
  done
}

# Pixels in which two images differ (ImageMagick prints the count on stderr).
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
same_image() { [[ $(differing "$1" "$2") == 0 ]]; }

# picture_differing A B [--mask X0,Y0,X1,Y1]...: the same count for the screen
# file of Xvfb (XWD), BMP and binary PPM pictures, in one Python process instead
# of ImageMagick's (pictures.py beside this file), with the mask rectangles left
# out of both; an unreadable picture prints its error and counts as differing.
picture_differing() { python3 "$e2e_dir/pictures.py" differ "$@" 2>&1 || true; }

# Key strokes to the focused window, through XTEST.
key() { xdotool key --clearmodifiers "$@"; }

# The program's windows: the main window (its id into `wid`), the prompt dialog,
# and how many visible windows bear a name.
find_window() { wid=$(xdotool search --onlyvisible --name '^moonparallax$' | head -n1) && [[ -n $wid ]]; }
dialog_visible() { xdotool search --onlyvisible --name '^Eingabe$'; }
no_dialog() { ! dialog_visible >/dev/null; }
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }

# next_prompt WHAT: waits (10 s) for the next prompt, its window id into `dialog`.
# Closing the dialog destroys its X window and each prompt opens a new one, so
# the next prompt is a visible "Eingabe" window other than the last one answered.
# It is ready for keys once it has the input focus: the program gives it the
# focus after showing it, and the keys sent after that reach it.
dialog=
next_prompt() { waitfor 10 "$1" new_prompt "$dialog"; }
new_prompt() { # LAST_ID
  local id
  id=$(dialog_visible | head -n1) && [[ -n $id && $id != "$1" ]] &&
    [[ $(xdotool getwindowfocus) == "$id" ]] && dialog=$id
}

# shows IMAGE: what the screen shows now (a copy of the frame buffer, shown.xwd of
# the work directory) equals the image, but for a box of 41 x 41 pixels around the
# pointer (Xvfb draws the pointer into its frame buffer). The main window covers
# the screen. shown_differing IMAGE: how many pixels differ.
shown_differing() {
  local x y
  read -r x y < <(xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/')
  cp "$screenfile" "$work/shown.xwd"
  picture_differing "$work/shown.xwd" "$1" --mask "$((x - 20)),$((y - 20)),$((x + 20)),$((y + 20))"
}
shows() { [[ $(shown_differing "$1") == 0 ]]; }

# program_ends WHAT: the program ends within 10 s, with status 0. (Not a
# waitfor: that fails as soon as the program is gone.)
program_ends() {
  local deadline=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "$1: the program did not end"
    sleep 0.1
  done
  local status=0
  wait "$pid" || status=$?
  pid=
  [[ $status == 0 ]] || fail "$1: the program ended with status $status"
}

# end_program WHAT: Ctrl+C ends the program, with status 0, within 10 s.
end_program() {
  key ctrl+c
  program_ends "$1: Ctrl+C"
}
