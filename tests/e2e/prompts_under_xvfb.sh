#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The prompts of the real program in a real X server (Xvfb, 1920x1080, no window
# manager), typed through XTEST (xdotool), with the machine's clock in a zone far
# from Central Europe (TZ=Pacific/Kiritimati, UT + 14 h):
#   - an unknown option is reported as such with status 2, also with a display;
#   - a parameter file named on the command line that is found nowhere gives one
#     message before the prompts;
#   - each refused value (text that is no number, a value out of its range, a date
#     that does not exist, a clock time with 75 minutes, a span of 0 or 121 hours)
#     followed by valid entries gives exactly the picture of the valid entries
#     alone, the --track-image picture of the same values;
#   - keeping every default gives the picture of now in MEZ (UT + 1 h), whatever
#     the machine's zone;
#   - the prompt's caption follows the user's language: "Input" under
#     LANG=en_US.UTF-8, "Eingabe" under LANG=C and de_DE.UTF-8.
# Usage: prompts_under_xvfb.sh MOONPARALLAX refusals|defaults
#   (the first three points, or the last two: two tests that run side by side)
# Every tool it needs must be there: a missing one fails the test, never skips it.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
part=${2:-}
[[ $part == refusals || $part == defaults ]] || fail "usage: $0 MOONPARALLAX refusals|defaults"

need_tools "xvfb xdotool python3 coreutils" Xvfb xdotool python3 timeout date
[[ -x $exe ]] || fail "no executable at $exe"

enter_work_dir
start_xvfb
export TZ=Pacific/Kiritimati

# answer TEXT: replaces the selected proposal of the next prompt and confirms it.
answer() {
  next_prompt "no prompt open for '$1'"
  if [[ -n $1 ]]; then
    xdotool type --clearmodifiers --delay 15 -- "$1"
  else
    key BackSpace
  fi
  key Return
}


# The refusals: an unknown option, a missing parameter file, refused entries.
refusals() {
  # An unknown option with a display: reported, status 2, no window.
  status=0
  timeout 20 "$exe" -frobnicate >out.txt 2>err.txt || status=$?
  [[ $status == 2 ]] || fail "-frobnicate with a display ended with $status: $(cat err.txt)"
  grep -q "Unbekannte Option 'frobnicate'" err.txt || fail "-frobnicate said: $(cat err.txt)"

  # The valid entries as a parameter file gives their texts as the prompts show
  # them, so the titles agree: " 5", " 3", " 20.00".
  printf '50\n5\n3\n2015\n20.00\n24\n' >valid.txt
  timeout 60 "$exe" --track-image valid.bmp --size 1920x1080 valid.txt || fail "--track-image failed"

  # The pointer in a corner where no curve is: a readout beside it would be part
  # of what the window shows.
  xdotool mousemove 1915 1075

  "$exe" misspelt.txt &
  pid=$!
  waitfor 20 "the main window did not appear" find_window

  # The missing file: a message (a second window of the program's name) before any
  # prompt; Enter closes it and the prompts follow.
  # (Counted at every poll: a count taken once, as an argument, would wait for
  # nothing when the message comes after the main window.)
  message_shown() { (($(windows_named moonparallax) >= 2)); }
  waitfor 20 "no message about the missing parameter file" message_shown
  dialog_visible && fail "a prompt opened while the message is shown"
  key Return
  waitfor 20 "no prompt after the message" dialog_visible

  # Refused entries, each followed by valid ones. The sequence runs through every
  # refusal of the prompts, with a return to the day prompt for 29.2.2015 and
  # for an instant the calendar cannot hold (year -5000). The valid entries carry
  # blanks before and after them, which reach no title: the picture is that of the
  # file.
  for text in abc 95 -90.5 "50 " \
    32 0 29 13 0 " 2" 2015 \
    "5 " " 3" -5000 " 20.00" \
    "5 " " 3 " "2015 " 20:30 20.75 24.00 "20.00 " \
    "" 2015.5 0 121 " 24 "; do
    answer "$text"
  done
  waitfor 10 "after the valid entries the dialog is still open" no_dialog
  deadline=$((SECONDS + 20))
  until shows valid.bmp; do
    ((SECONDS < deadline)) ||
      fail "after refused entries the window differs from the valid entries' picture in $(shown_differing valid.bmp) pixels"
    sleep 0.1
  done
  end_program "after the refused entries"
  echo "PASS: unknown option with a display, missing parameter file, refused entries then valid ones"
}

# The defaults and the captions.
defaults() {
  # Every default kept: the picture of now in MEZ. The default is read once, at the
  # first setup, somewhere between the two clock readings; each minute in between
  # (rounded to the nearest, as the program does) is a candidate.
  before=$(date -u +%s)
  "$exe" &
  pid=$!
  waitfor 20 "the main window did not appear" find_window
  waitfor 20 "no prompt without a parameter file" dialog_visible
  after=$(date -u +%s)
  for prompt in 1 2 3 4 5 6; do
    next_prompt "prompt $prompt did not appear"
    key Return
  done
  waitfor 10 "the dialog is still open" no_dialog
  # The candidates' pictures, then the screen until it shows one of them.
  local candidates=()
  for ((m = (before + 3600 + 30) / 60; m <= (after + 3600 + 30) / 60; ++m)); do
    mez=$((m * 60))
    printf '50\n%s\n%s\n%s\n%s\n24\n' "$(date -u -d "@$mez" +%-d)" "$(date -u -d "@$mez" +%-m)" \
      "$(date -u -d "@$mez" +%Y)" "$(date -u -d "@$mez" +%-H.%M)" >"now-$m.txt"
    timeout 60 "$exe" --track-image "now-$m.bmp" --size 1920x1080 "now-$m.txt" ||
      fail "--track-image of now failed"
    candidates+=("$m")
  done
  matched=
  deadline=$((SECONDS + 20))
  while [[ -z $matched ]]; do
    for m in "${candidates[@]}"; do
      if shows "now-$m.bmp"; then matched=$(tr '\n' ' ' <"now-$m.txt"); fi
    done
    [[ -n $matched ]] && break
    ((SECONDS < deadline)) ||
      fail "the defaults under TZ=$TZ are not now in MEZ ($(shown_differing "now-$m.bmp") pixels differ from $(tr '\n' ' ' <"now-$m.txt"))"
    sleep 0.1
  done
  end_program "after the defaults"

  # The caption of the prompt in the user's language; Esc in the prompt ends the
  # program.
  for pair in en_US.UTF-8:Input C:Eingabe de_DE.UTF-8:Eingabe; do
    lang=${pair%%:*} caption=${pair#*:}
    LANG=$lang "$exe" &
    pid=$!
    waitfor 20 "no prompt captioned $caption under LANG=$lang" \
      xdotool search --onlyvisible --name "^$caption\$"
    [[ $(windows_named Eingabe) == $([[ $caption == Eingabe ]] && echo 1 || echo 0) &&
      $(windows_named Input) == $([[ $caption == Input ]] && echo 1 || echo 0) ]] ||
      fail "under LANG=$lang the prompts' captions are not only $caption"
    key Escape
    program_ends "Esc in the prompt under LANG=$lang"
  done
  echo "PASS: MEZ defaults under TZ=$TZ ($matched), captions Input and Eingabe by LANG"
}

"$part"
