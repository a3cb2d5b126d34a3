#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The command line of the real program without any display (DISPLAY and
# WAYLAND_DISPLAY unset): --help and --version, the table and the images, the
# usage errors and unknown options (status 2, one line on standard error), the
# German help, options with one dash, a parameter file that
# cannot serve (status 2, naming the file and the value), and the window form
# without a display (a clear message instead of the toolkit's abort), the
# interactive program on the offscreen platform ended by SIGHUP and SIGTERM. Every run
# has a temporary directory of its own, which must be empty afterwards, and the
# program writes nothing but the files it is asked to write.
# Usage: command_line.sh MOONPARALLAX PARAMETER_FILE
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$1
params=$2
script=$(readlink -f "$0")

need_tools "imagemagick coreutils poppler-utils" identify timeout pdfinfo
[[ -x $exe ]] || fail "no executable at $exe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR
german_texts
mkdir tmp
export TMPDIR=$work/tmp
cp "$params" run.txt
printf '50,5\n5\n3\n2015\n20.00\n24\n' >comma.txt

# run EXPECTED_STATUS ARGS...: runs the program, keeps stdout and stderr.
run() {
  local expected=$1
  shift
  local status=0
  timeout 60 "$exe" "$@" >out.txt 2>err.txt || status=$?
  [[ $status == "$expected" ]] ||
    fail "moonparallax $* ended with $status, not $expected; stderr: $(cat err.txt)"
}

run 0 --help
grep -q -- '--track-image' out.txt || fail "--help does not list --track-image"
# Qt's own parts of the help in German too (qtbase_de.qm from qt6-translations-l10n).
grep -q '^Aufruf: ' out.txt || fail "--help does not begin with Aufruf: $(head -n1 out.txt)"
grep -q 'Zeigt Hilfe zu den Kommandozeilenoptionen an' out.txt ||
  fail "--help describes -h in: $(grep -- '--help' out.txt)"
if grep -qE 'Usage|Displays|Options:|Arguments:' out.txt; then
  fail "--help has English lines: $(grep -E 'Usage|Displays|Options:|Arguments:' out.txt)"
fi
run 0 --version
grep -qE '^moonparallax [0-9]+\.[0-9]+' out.txt || fail "--version printed: $(cat out.txt)"

run 0 --table run.txt
rows=$(grep -c '^[0-9]' out.txt)
[[ $rows == 97 ]] || fail "--table gave $rows sample rows for 24 hours, not 4 x 24 + 1"
grep -q '^# start_jd=2457087.29166' out.txt || fail "--table start_jd is not 19 h UT of 5 March 2015"
[[ ! -s err.txt ]] || fail "--table wrote to stderr: $(cat err.txt)"

run 0 --track-image t.png --size 800x600 run.txt
[[ $(identify -format '%w %h %m' t.png) == "800 600 PNG" ]] ||
  fail "--track-image --size 800x600 gave $(identify -format '%wx%h %m' t.png)"
run 0 --residual-image r.bmp run.txt
[[ $(identify -format "%w %h %m" r.bmp) == "1920 1080 BMP"* ]] ||
  fail "--residual-image gave $(identify -format '%wx%h %m' r.bmp) by default"

# The worksheet: seven pages for 24 hours (three diagrams, the table, the empty
# observation log, exercises, answers), also of the run proposed without a
# parameter file; letter paper.
run 0 --worksheet w.pdf run.txt
grep -Eq '^Pages: +7$' <(pdfinfo w.pdf) || fail "--worksheet gave $(pdfinfo w.pdf | grep Pages)"
pdftotext -f 5 -l 5 w.pdf - | grep -q 'Beobachtungsprotokoll' || fail "no observation log on page 5"
run 0 --worksheet proposed.pdf
grep -Eq '^Pages: +7$' <(pdfinfo proposed.pdf) ||
  fail "--worksheet without a parameter file gave $(pdfinfo proposed.pdf | grep Pages)"
run 0 --worksheet letter.pdf --paper letter run.txt
grep -Eq '^Page size: +792 x 612 pts' <(pdfinfo letter.pdf) ||
  fail "--paper letter gave $(pdfinfo letter.pdf | grep 'Page size')"
run 2 --worksheet w.png run.txt
[[ ! -e w.png ]] || fail "--worksheet w.png wrote a file"

# Usage errors: status 2, one line.
usage_cases=(
  "--worksheet x.png --table run.txt"
  "--worksheet x.png --track-image y.png run.txt"
  "--worksheet x.png --size 800x600 run.txt"
  "--worksheet x.png run.txt run.txt"
  "--worksheet= run.txt"
  "--track-image x.png --paper a5 run.txt"
  "--paper legal run.txt"
  "--bogus run.txt"
  "--table"
  "--table run.txt run.txt"
  "--table --track-image x.png run.txt"
  "--size 800x600 run.txt"
  "--track-image x.png --size 800 run.txt"
  "--track-image x.png --size 0x600 run.txt"
  "--track-image x.png --size 800x99999 run.txt"
  "--track-image x.png --size 800x600x2 run.txt"
  "--track-image x.png --size -800x600 run.txt"
  "--track-image x.png --size 16384x16384 run.txt"
  "--track-image= run.txt"
  "-frobnicate run.txt"
  "-x"
  "-x run.txt"
  "--table --longitude 180.5 run.txt"
  "--table --longitude -181 run.txt"
  "--table --longitude 8,5 run.txt"
  "--table --longitude Ost run.txt"
  "--table --longitude nan run.txt"
  "--table --longitude inf run.txt"
  "--table --longitude= run.txt"
  "--table --zone Mars/Olympus_Mons run.txt"
  "--table --zone Nowhere run.txt"
  "--table --language fr run.txt"
  "--table --zone UTC+14:30 run.txt"
  "--table --zone UTC-15 run.txt"
  "--table --zone europe/berlin run.txt"
  "--table --zone ../../etc/passwd run.txt"
  "--table --zone= run.txt"
  "--track-image x.png --zone UTC+99 run.txt"
)
for args in "${usage_cases[@]}"; do
  # shellcheck disable=SC2086  # the cases are word lists
  run 2 $args
  [[ $(wc -l <err.txt) == 1 ]] || fail "moonparallax $args: not one line on stderr: $(cat err.txt)"
  [[ ! -e x.png ]] || fail "moonparallax $args wrote an image"
done

# An unknown option is reported as such, one option for a word after one dash,
# also when the window form (which needs a display) is meant.
run 2 -frobnicate run.txt
[[ $(cat err.txt) == "moonparallax: Unbekannte Option 'frobnicate'."* ]] ||
  fail "-frobnicate said: $(cat err.txt)"
run 2 -x
grep -q "Unbekannte Option 'x'" err.txt || fail "-x without a display said: $(cat err.txt)"

# Options of this program with one dash; the toolkit's own single-dash options
# are still the toolkit's.
run 0 -table run.txt
[[ $(grep -c '^[0-9]' out.txt) == 97 ]] || fail "-table gave no table"
run 0 -platform offscreen --table run.txt
[[ $(grep -c '^[0-9]' out.txt) == 97 ]] || fail "-platform offscreen --table gave no table"

# Longitude and zone: the table names them, the zone's offset at the start moves the
# start instant (20.00 EST on 5 March 2015 is 1 h UT on 6 March).
run 0 --table --longitude -74.006 --zone America/New_York run.txt
grep -qx '# longitude_deg=-74.006000000000000' out.txt || grep -qx '# longitude_deg=-74.006' out.txt ||
  fail "--longitude -74.006 gave: $(grep longitude out.txt)"
grep -qx '# utc_offset_h=-5' out.txt || fail "--zone America/New_York gave: $(grep offset out.txt)"
grep -q '^# start_jd=2457087.54166' out.txt || fail "20.00 EST is not 1 h UT: $(grep start_jd out.txt)"
run 0 --table --zone=UTC-03:30 run.txt
grep -qx '# utc_offset_h=-3.5' out.txt || fail "--zone=UTC-03:30 gave: $(grep offset out.txt)"
printf '50\n5\n3\n2015\n20.00\n24\nZeitzone: Europe/Atlantis\n' >badzone.txt
run 2 --table badzone.txt
grep -q 'badzone.txt", Zeile 7 (Zeitzone)' err.txt || fail "a bad keyed zone said: $(cat err.txt)"

# The language: German under LANG=C, POSIX and de_DE, English under en_US;
# --language overrides. Qt's own frame of --help follows.
for lang in C POSIX de_DE.UTF-8; do
  LANG=$lang run 0 --help
  grep -q '^Aufruf:' out.txt && grep -q 'Gibt die Werte des Laufs' out.txt ||
    fail "--help under LANG=$lang is not German: $(head -3 out.txt)"
done
LANG=en_US.UTF-8 run 0 --help
grep -q '^Usage:' out.txt && grep -q "Prints the numbers of the parameter file's run" out.txt ||
  fail "--help under LANG=en_US is not English: $(head -3 out.txt)"
grep -q 'Writes the track diagram as an image (BMP, PNG,' out.txt ||
  fail "--help under LANG=en_US describes --track-image in: $(grep -A1 -- '--track-image' out.txt)"
LANG=en_US.UTF-8 run 0 --language de --help
grep -q '^Aufruf:' out.txt || fail "--language de under en_US: $(head -1 out.txt)"
LANG=C run 0 --language=en --help
grep -q '^Usage:' out.txt || fail "--language=en under LANG=C: $(head -1 out.txt)"
LANG=en_US.UTF-8 run 2 --table --zone Nowhere run.txt
grep -q 'The time zone "Nowhere" is unknown' err.txt || fail "English refusal: $(cat err.txt)"
LANG=C run 2 --table --zone Nowhere run.txt
grep -q 'Die Zeitzone "Nowhere" ist unbekannt' err.txt || fail "German refusal: $(cat err.txt)"
# The refusals of a parameter file and the window form without a display, in
# both languages (the same sentences the prompts give).
printf '50\n29\n2\n2015\n20.00\n24\n' >feb29.txt
printf '50\n5\n3\n2015\n20.00\n121\n' >hours121.txt
LANG=C run 2 --table feb29.txt
grep -q 'Den 29.2.2015 gibt es nicht: der Februar 2015 hat 28 Tage.' err.txt || fail "29.2.2015: $(cat err.txt)"
LANG=en_US.UTF-8 run 2 --table feb29.txt
grep -q '29 Feb 2015 does not exist: February 2015 has 28 days.' err.txt || fail "29.2.2015: $(cat err.txt)"
LANG=de_DE.UTF-8 run 2 --table hours121.txt
grep -q 'liegt nicht im erlaubten Bereich 1 bis 120 Stunden.' err.txt || fail "121 h: $(cat err.txt)"
LANG=C run 2 --language en --table hours121.txt
grep -q 'lies outside the allowed range 1 to 120 hours.' err.txt || fail "121 h: $(cat err.txt)"
# A short file names the first missing value and how many it holds; a byte order
# mark before the first value is skipped (the table as without it).
printf '50\n5\n3\n' >short.txt
LANG=C run 2 --table short.txt
grep -q 'Parameterdatei "short.txt" endet nach 3 Werten; es fehlt Wert 4 (Jahr).' err.txt ||
  fail "short file: $(cat err.txt)"
LANG=C run 2 --language en --table short.txt
grep -q 'Parameter file "short.txt" ends after 3 values; value 4 (year) is missing.' err.txt ||
  fail "short file in English: $(cat err.txt)"
: >empty.txt
LANG=C run 2 --table empty.txt
grep -q 'endet nach 0 Werten; es fehlt Wert 1 (geographische Breite).' err.txt ||
  fail "empty file: $(cat err.txt)"
printf '50\n' >one.txt
LANG=C run 2 --language en --table one.txt
grep -q 'ends after 1 value; value 2 (day) is missing.' err.txt || fail "one value: $(cat err.txt)"
printf '\xef\xbb\xbf50\r\n5\r\n3\r\n2015\r\n20.00\r\n24\r\n' >bom.txt
printf '50\n5\n3\n2015\n20.00\n24\n' >plain.txt
LANG=C run 0 --table bom.txt
mv out.txt bom-table.txt
LANG=C run 0 --table plain.txt
cmp -s out.txt bom-table.txt || fail "the table of a file with a byte order mark differs"
# The window form without a display: a message and status 1, not an abort.
LANG=C run 1 run.txt
grep -q '^moonparallax: kein Bildschirm' err.txt || fail "no display under LANG=C: $(cat err.txt)"
grep -q 'DISPLAY' err.txt || fail "without a display the program said: $(cat err.txt)"
LANG=en_US.UTF-8 run 1 run.txt
grep -q '^moonparallax: no display' err.txt || fail "no display under LANG=en_US: $(cat err.txt)"

# A parameter file that cannot serve: status 2, the file and the value named.
run 2 --table comma.txt
grep -q 'comma.txt' err.txt && grep -q '50,5' err.txt || fail "--table comma.txt said: $(cat err.txt)"
run 2 --track-image x.png missing.txt
grep -q 'missing.txt' err.txt || fail "--track-image missing.txt said: $(cat err.txt)"

# Ended by a signal (the session's end, kill), the interactive program removes its
# private runtime directory all the same and ends by that signal. (It runs on the
# offscreen platform, which needs no display.)
for sig in HUP TERM; do
  QT_QPA_PLATFORM=offscreen "$exe" run.txt >out.txt 2>err.txt &
  pid=$!
  for _ in $(seq 200); do [[ -n $(ls -A tmp) ]] && break; sleep 0.05; done
  [[ -n $(ls -A tmp) ]] || { kill -9 $pid; fail "the interactive program made no runtime directory"; }
  sleep 1  # the window up and waiting for a key
  kill -s $sig $pid
  status=0
  wait $pid || status=$?
  [[ $status == $((128 + $(kill -l $sig))) ]] || fail "SIG$sig ended the program with status $status"
  left=$(ls -A tmp)
  [[ -z $left ]] || fail "after SIG$sig the program left in its temporary directory: $left"
done

# Nothing left behind: the private runtime directories of the runs are gone, and
# the working directory holds only files this script names (its inputs, the
# captured output and the images it asked for).
left=$(ls -A tmp)
[[ -z $left ]] || fail "the runs left in their temporary directory: $left"
for f in * .[!.]*; do
  [[ -e $f && $f != tmp ]] || continue
  grep -qF -- "$f" "$script" || fail "the runs left a file they were not asked to write: $f"
done

echo "PASS: help (German), version, table, images, usage errors, unknown options, bad files, no display, nothing left behind (also when a signal ends the program)"
