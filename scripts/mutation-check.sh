#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Mutation check of the test suite: applies one-line faults (mutants) of the kind a
# typo or a slip makes, one at a time, to a scratch copy of the working tree,
# builds it and runs the whole suite. Every mutant must make at least one test
# fail. A developer tool; scripts/test.sh and CI do not run it (a campaign takes
# about half a minute per mutant).
#
#   scripts/mutation-check.sh                 every mutant
#   scripts/mutation-check.sh NAME...         only these mutants
#   scripts/mutation-check.sh --list          the table, nothing is built
#   scripts/mutation-check.sh --work DIR ...  keep the scratch copy and its build
#                                             in DIR (later runs build incrementally)
#   scripts/mutation-check.sh --no-baseline   skip the run of the unchanged tree
#
# MP_MUTATION_JOBS sets the build and test jobs (default 6). In the table "<NL>" in
# a text stands for a line end.
#
# The copy holds the tracked files as they are in the working tree (uncommitted
# changes included). Each mutant replaces one unique text of one file; the file is
# written back after the run. Output: one line per mutant, "caught by" and the
# failing tests, or MISSED; then a summary. Exit status 1 when a mutant is missed,
# does not apply (its text is not found exactly once) or the unchanged tree fails.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
jobs=${MP_MUTATION_JOBS:-6}

# name @@ file @@ original text @@ replacement @@ what the slip is
read -r -d '' MUTANTS <<'EOF' || true
moon-lon-3D @@ astro/moon.cpp @@ {  0,  0,  0,  3,     0.403L, @@ {  0,  0,  0,  3,     0.903L, @@ Moon longitude term 3D off by 0.5"
moon-planet-6 @@ astro/moon.cpp @@ {1.14L,  0.148L, 1331.2898L} @@ {0.14L,  0.148L, 1331.2898L} @@ Moon planetary term 6 off by 1"
moon-lat-l-F-4D @@ astro/moon.cpp @@ {  1,  0, 1, -4,     -6.0L} @@ {  1,  0, 1, -4,     -5.0L} @@ Moon latitude term l+F-4D off by 1"
moon-S-l-D @@ astro/moon.cpp @@ -8.466L,   -13.51L, @@ -8.466L,   -18.51L, @@ Moon argument-of-latitude term l-D off by 5" (a 3 typed as 8)
moon-G-2l-2D @@ astro/moon.cpp @@ 5.679L @@ 4.679L @@ Moon latitude amplitude term 2l-2D off by 1"
moon-fac @@ astro/moon.cpp @@ const long double FAC = 1.000002708L + 139.978L * dGamma; @@ const long double FAC = 1.000002708L + 130.978L * dGamma; @@ a digit of the latitude factor's node coefficient
moon-gamma @@ astro/moon.cpp @@ -3.332e-6L * SinRev @@ -3.432e-6L * SinRev @@ a digit of the node term of the latitude factor
moon-par-l+2D @@ astro/moon.cpp @@ 3.0861L @@ 3.5861L @@ Moon parallax term l+2D off by 0.5"
sun-venus-2-2 @@ astro/sun.cpp @@ {  2, -2, 0, -4.70L, @@ {  2, -2, 0, -3.70L, @@ Sun Venus term 2M3-2M2 off by 1"
sun-mars-2-2 @@ astro/sun.cpp @@ {  2, -2, 0,  1.96L,  0.57L, @@ {  2, -2, 0,  0.96L,  0.57L, @@ Sun Mars term 2M3-2M4 off by 1"
sun-jupiter-1-1 @@ astro/sun.cpp @@ {  1, -1, 0, -7.21L, @@ {  1, -1, 0, -6.21L, @@ Sun Jupiter term M3-M5 off by 1"
sun-saturn-0-1 @@ astro/sun.cpp @@ {  0, -1, 0,   0.0L,  0.32L, @@ {  0, -1, 0,   0.0L,  1.32L, @@ Sun Saturn term M6 off by 1"
sun-moon-D @@ astro/sun.cpp @@ 6.45L * sD @@ 5.45L * sD @@ Sun lunar term D off by 1"
sid-rate @@ astro/astrrout.cpp @@ 0.0657098242L @@ 0.0657098252L @@ a digit of the daily sidereal gain
sid-epoch @@ astro/astrrout.cpp @@ 6.656306L @@ 6.656316L @@ a digit of the sidereal time at the epoch (0.036 s)
sid-negative @@ astro/astrrout.cpp @@ if (theta < 0.0L) theta = theta + 24.0L; @@ if (theta < -24.0L) theta = theta + 24.0L; @@ negative hours left unreduced
sid-longitude @@ astro/astrrout.cpp @@ + lambda * 12.0L / Mathe::Pi @@ - lambda * 12.0L / Mathe::Pi @@ sign of the longitude in the local sidereal time
obliquity @@ astro/astrrout.cpp @@ 46.815L @@ 46.825L @@ a digit of the obliquity's rate
topo-dec-sign @@ astro/astrrout.cpp @@ (sinDelta - rhoSinPhi * p) @@ (sinDelta + rhoSinPhi * p) @@ sign of rho sin phi in the topocentric declination
solar-parallax @@ astro/astrrout.h @@ 4.2634515116772593e-05L @@ 4.2635515116772593e-05L @@ a digit of the solar parallax
observer-sin @@ astro/astrrout.cpp @@ rhoSinPhi = sinPhi * (1.0L - e * e) / N; @@ rhoSinPhi = sinPhi / N; @@ rho sin phi without the flattening factor
flattening @@ astro/astrrout.cpp @@ 0.0067056263557938285L @@ 0.0066056263557938285L @@ a digit of 2f of the Earth ellipsoid
cal-gregorian-key @@ astro/astrrout.cpp @@ GregorianStartKey = 15821015.0L @@ GregorianStartKey = 15821016.0L @@ Gregorian switch of the Julian date one day late
cal-julian-day @@ astro/astrrout.cpp @@ LastJulianDayNumber = 2299160 @@ LastJulianDayNumber = 2299170 @@ Gregorian switch of the calendar date ten days late
cal-leap-400 @@ app/parameterfile.cpp @@ divides(4) && (!divides(100) || divides(400)) @@ divides(4) && !divides(100) @@ Gregorian leap rule without the 400-year exception
cal-leap-julian @@ app/parameterfile.cpp @@ year <= 1582 ? @@ year <= 1400 ? @@ Julian leap rule switched off before 1582
cal-reform-gap @@ app/parameterfile.cpp @@ date.Day >= 5 && date.Day <= 14 @@ date.Day >= 5 && date.Day <= 13 @@ reform gap one day short
speed-pass @@ app/tracks.cpp @@ if (p == 1 && ((j % SamplesPerHour == 1 && j > 1) || oneHourRun)) { @@ if (p == 0 && ((j % SamplesPerHour == 1 && j > 1) || oneHourRun)) { @@ hourly motion of the geocentric track
speed-min-start @@ app/tracks.cpp @@ long double minSpeed = Mathe::TwoPi; @@ long double minSpeed = 0.0L; @@ start value of the smallest hourly motion
speed-max-text @@ app/diagrams.cpp @@ NumToText(tracks.MaxSpeed, 1.2L) @@ NumToText(tracks.MaxSpeed, 1.3L) @@ precision of the max. hourly motion text
colour-red @@ graphics/kerngraf.cpp @@ {40, 7, 7},    // Red @@ {40, 7, 8},    // Red @@ palette Red's blue channel
colour-lightblue @@ graphics/kerngraf.cpp @@ {0, 0, 63},    // LightBlue @@ {0, 0, 62},    // LightBlue @@ palette LightBlue's blue channel
colour-window-green @@ graphics/fenstergraf.cpp @@ {Green, qRgb(0, 128, 0)}, @@ {Green, qRgb(0, 127, 0)}, @@ window default Green
key-esc @@ app/program.cpp @@ KeyEsc = 27; @@ KeyEsc = 28; @@ Esc key code
key-wait @@ app/program.cpp @@ KeyWait = 'e'; @@ KeyWait = 'w'; @@ wait key 'e'
key-pause @@ app/program.cpp @@ KeyPause = 'p'; @@ KeyPause = 'q'; @@ pause key 'p'
key-shot @@ app/program.cpp @@ KeyShot = 's'; @@ KeyShot = 'S'; @@ screenshot key 's'
key-f1 @@ graphics/fenstergraf.cpp @@ if (set == Qt::NoModifier) return 1 + number; @@ if (set == Qt::NoModifier) return 2 + number; @@ F-key codes one off
key-enter @@ graphics/fenstergraf.cpp @@ if (c == 13) return 23; @@ if (c == 13) return 13; @@ Enter queued as the left arrow
fmt-field @@ core/kern_number.cpp @@ const int field = width + static_cast<int>(decimals) + 2; @@ const int field = width + static_cast<int>(decimals) + 1; @@ field width of a number with decimals
fmt-round @@ core/kern_number.cpp @@ long double rounded = std::nearbyint(value); @@ long double rounded = std::trunc(value); @@ whole numbers truncated instead of rounded
fmt-table @@ app/batch.cpp @@ "# %s=%.17g\n" @@ "# %s=%.16g\n" @@ digits of the table's header values
prompt-latitude @@ app/parameter.cpp @@ " geogr. Breite in Grad: " @@ " geogr. Breite in Grad:" @@ latitude prompt text
prompt-hours @@ app/parameter.cpp @@ " Anzahl der Stunden (<=120!): " @@ " Anzahl der Stunden (<=100!): " @@ hours prompt text
range-min-hours @@ app/parameterfile.h @@ MinHours = 1; @@ MinHours = 2; @@ smallest span
range-latitude @@ app/parameterfile.h @@ MaxLatitude = 90.0L; @@ MaxLatitude = 89.0L; @@ largest latitude
shot-width @@ app/programstate.cpp @@ arg(count, 2, 10, QLatin1Char('0')) +<NL>         QStringLiteral(".bmp") @@ arg(count, 3, 10, QLatin1Char('0')) +<NL>         QStringLiteral(".bmp") @@ screenshot number with three digits
zone-longitude @@ app/run.cpp @@ run.ObserverLongitude = input.Site.Longitude * Mathe::DegToRad; @@ run.ObserverLongitude = -input.Site.Longitude * Mathe::DegToRad; @@ sign of the observer's longitude
zone-offset @@ app/parameterfile.cpp @@ return mezJD + (Zeitzone::MezOffset - offset) / SecondsPerDay; @@ return mezJD + (offset - Zeitzone::MezOffset) / SecondsPerDay; @@ zone offset applied the wrong way
zone-name @@ app/zeitzone.cpp @@ name += QStringLiteral(":%1").arg(magnitude % 3600 / 60, 2, 10, QLatin1Char('0')); @@ name += QStringLiteral(":%1").arg(magnitude % 3600 / 60, 1, 10, QLatin1Char('0')); @@ minutes of a fixed zone's name with one digit
residual-dec-half @@ app/diagrams.cpp @@ return DoublingScale(halfRa, halfDec, 0.5L); @@ return DoublingScale(halfRa, halfDec, 1.0L); @@ residual scale ignores the half height in declination
justify-centre @@ graphics/kerngraf_text.cpp @@ if (Kernel.HorizJustify == 1) left -= w / 2; @@ if (Kernel.HorizJustify == 1) left -= (w + 1) / 2; @@ centred text one pixel left for odd widths
palette-clamp @@ graphics/kerngraf_internal.h @@ return std::clamp<int32_t>(index, 0, 255); @@ return std::clamp<int32_t>(index, 0, 254); @@ palette index clamp one short
clock-rounded-minute @@ app/zeitzone.cpp @@ HalfSecond = 0.5L / SecondsPerDay; @@ HalfSecond = 0.0L / SecondsPerDay; @@ the zone asked at the rounded minute as computed, a hair before a change
placer-clearance @@ graphics/plotframe.cpp @@ std::max(1, mark.Width) * 0.5 + 1.0; @@ std::max(1, mark.Width) * 0.5 + 0.5; @@ half a clear pixel between a line's ink and a text instead of one
placer-cells-first @@ graphics/plotframe.cpp @@ if (std::max<int64_t>(near.Column, c0) != c || std::max<int64_t>(near.Row, r0) != row) @@ if (near.Column != c || near.Row != row) @@ a mark met only in its own first cell, missed by a box that starts past it
placer-take-texts @@ graphics/plotframe.cpp @@ return what != TMeet::Marks && @@ return what == TMeet::Texts && @@ placed texts ignored where both marks and texts are asked
placer-path-margin @@ graphics/plotframe.cpp @@ const long double bt = box.top() - margin, bb = box.bottom() + 1 + margin; @@ const long double bt = box.top(), bb = box.bottom() + 1 + margin; @@ the loop's path let up to a text's top edge
placer-block-clear @@ graphics/plotframe.cpp @@ return mark.X1 - 1 <= box.right() && box.left() <= mark.X2 @@ return mark.X1 <= box.right() && box.left() <= mark.X2 @@ no clear pixel left of a block
record-line @@ graphics/kerngraf.cpp @@ if (Kernel.Recording != nullptr) return Record(TCall{TCallKind::Line, x1, y1, x2, y2, index}); @@ if (Kernel.Recording != nullptr) Record(TCall{TCallKind::Line, x1, y1, x2, y2, index}); @@ a line of a page being made drawn at once as well
draw-states @@ graphics/kerngraf.cpp @@ if (call.State != inForce) { @@ if (call.State != inForce && inForce < 0) { @@ a drawing's calls all drawn in its first state
draw-final @@ graphics/kerngraf.cpp @@ UseDrawState(drawing.Final);<NL>} @@ (void)drawing.Final;<NL>} @@ a drawing leaves the state of its last call, not its final one
page-mapping @@ graphics/page.cpp @@ if (page.Drawing.Recorded) PlotFrame::Mapping = page.Mapping; @@ (void)page.Mapping; @@ a page rendered leaves the plot frame's mapping as it was
parallax-cos-dec @@ app/parallaxdiagram.cpp @@ static_cast<double>(da * DegPerHour * cosDec); @@ static_cast<double>(da * DegPerHour); @@ parallax in right ascension as hours of angle, not arc
parallax-median @@ app/parallaxdiagram.cpp @@ return (lower + upper) * 0.5L; @@ return upper; @@ median of an even count without its lower middle
parallax-label-every @@ app/parallaxdiagram.cpp @@ LabelEvery = Diagrams::ArrowEvery; @@ LabelEvery = Diagrams::ArrowEvery - 4; @@ clock labels every fifth hour
worksheet-residual @@ app/worksheet.cpp @@ row.ResidualRa = static_cast<double>(residuals.Ra[j] - residuals.CentreRa); @@ row.ResidualRa = static_cast<double>(residuals.Ra[j]); @@ worksheet residual not centred as drawn
worksheet-date @@ app/worksheet.cpp @@ .arg(TwoDigits(clock.Date.Day), TwoDigits(clock.Date.Month), @@ .arg(TwoDigits(clock.Date.Month), TwoDigits(clock.Date.Month), @@ worksheet date with the month for the day
readout-minute @@ app/classroom.cpp @@ twoDigits(clock.Hour), twoDigits(clock.Minute), zoneName); @@ twoDigits(clock.Hour), twoDigits(clock.Hour), zoneName); @@ readout's minute shows the hour
readout-nearest @@ app/classroom.cpp @@ if (d < best) { @@ if (d <= best) { @@ readout takes the last of equally near samples
EOF

usage() { sed -n '/^# Mutation check/,/^set -euo pipefail/{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; }

work=""
baseline=1
list=0
wanted=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --work) work=$2; shift 2 ;;
    --no-baseline) baseline=0; shift ;;
    --list) list=1; shift ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "unknown option $1" >&2; usage >&2; exit 2 ;;
    *) wanted+=("$1"); shift ;;
  esac
done

# The table as arrays.
names=(); files=(); originals=(); replacements=(); descriptions=()
while IFS= read -r line; do
  [[ -z "$line" ]] && continue
  mapfile -t field < <(python3 - "$line" <<'PY'
import sys
parts = [p.strip() for p in sys.argv[1].split("@@")]
if len(parts) != 5:
    sys.exit("bad table line: " + sys.argv[1])
print("\n".join(parts))
PY
)
  names+=("${field[0]}"); files+=("${field[1]}"); originals+=("${field[2]}")
  replacements+=("${field[3]}"); descriptions+=("${field[4]}")
done <<<"$MUTANTS"

if [[ $list -eq 1 ]]; then
  for i in "${!names[@]}"; do printf '%-20s %-30s %s\n' "${names[i]}" "${files[i]}" "${descriptions[i]}"; done
  exit 0
fi

selected=()
if [[ ${#wanted[@]} -eq 0 ]]; then
  selected=("${!names[@]}")
else
  for w in "${wanted[@]}"; do
    found=0
    for i in "${!names[@]}"; do [[ "${names[i]}" == "$w" ]] && { selected+=("$i"); found=1; }; done
    [[ $found -eq 1 ]] || { echo "no mutant named $w (--list shows them)" >&2; exit 2; }
  done
fi

# The scratch copy: a temporary directory removed at the end, or --work DIR kept.
if [[ -n "$work" ]]; then
  mkdir -p "$work"
  work=$(cd "$work" && pwd)
  temporary=0
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/mutation-check.XXXXXX")
  temporary=1
fi
# One campaign at a time in a copy: a second one would write into the same files.
exec 9>"$work/lock"
flock -n 9 || { echo "another mutation check runs in $work" >&2; exit 2; }
src="$work/src"
build="$work/build"
logs="$work/logs"
mkdir -p "$src" "$build" "$logs"
current_file=""
current_text=""
cleanup() {
  # A mutant interrupted half-way is written back in a kept copy.
  if [[ -n "$current_file" && $temporary -eq 0 ]]; then printf '%s' "$current_text" >"$src/$current_file"; fi
  if [[ $temporary -eq 1 ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Copies the tracked files of the working tree whose contents differ from the copy
# (a rewritten file gets a new time stamp, so the build picks it up).
(cd "$repo" && git ls-files -z) | python3 -c '
import os, shutil, sys
repo, src = sys.argv[1], sys.argv[2]
for name in sys.stdin.buffer.read().decode().split("\0"):
    if not name:
        continue
    a, b = os.path.join(repo, name), os.path.join(src, name)
    if not os.path.isfile(a):
        continue
    with open(a, "rb") as f:
        data = f.read()
    if os.path.isfile(b):
        with open(b, "rb") as f:
            if f.read() == data:
                continue
    os.makedirs(os.path.dirname(b), exist_ok=True)
    with open(b, "wb") as f:
        f.write(data)
    shutil.copymode(a, b)
' "$repo" "$src"

echo "scratch copy in $work; configuring and building"
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMP_BUILD_TESTS=ON \
  -DMP_ORACLE_TESTS=ON -DMP_BUILD_BENCH=ON >"$logs/configure.log" 2>&1 ||
  { cat "$logs/configure.log"; exit 1; }

# Builds and runs the suite; sets $failed to the failing tests (one line), returns
# 0 when all pass, 1 when tests fail, 2 when the build fails.
run_suite() {
  local log=$1
  failed=""
  if ! cmake --build "$build" -j"$jobs" >"$log.build" 2>&1; then return 2; fi
  (cd "$build" && ctest -j"$jobs" --timeout 300 >"$log" 2>&1) && return 0
  failed=$(sed -n '/The following tests FAILED:/,$p' "$log" |
    sed -n 's/^[[:space:]]*[0-9]\+ - \(.*\) (\(.*\))$/\1 (\2)/p' | paste -sd ',' | sed 's/,/, /g')
  [[ -n "$failed" ]] || failed="(see $log)"
  return 1
}

if [[ $baseline -eq 1 ]]; then
  start=$(date +%s)
  if run_suite "$logs/baseline.log"; then
    echo "unchanged tree: all tests pass ($(($(date +%s) - start)) s with the build)"
  else
    echo "unchanged tree fails: ${failed:-build error, see $logs/baseline.log.build}" >&2
    [[ $temporary -eq 1 ]] && cat "$logs/baseline.log.build" "$logs/baseline.log" >&2 2>/dev/null
    exit 1
  fi
else
  cmake --build "$build" -j"$jobs" >"$logs/build.log" 2>&1 || { cat "$logs/build.log"; exit 1; }
fi

caught=0; missed=0; unapplied=0
missed_names=()
for i in "${selected[@]}"; do
  name=${names[i]}; file=${files[i]}
  target="$src/$file"
  if [[ ! -f "$target" ]]; then
    printf '%-20s NOT APPLIED (no file %s)\n' "$name" "$file"; unapplied=$((unapplied + 1)); continue
  fi
  current_text=$(cat "$target"; printf x); current_text=${current_text%x}
  if ! python3 - "$target" "${originals[i]}" "${replacements[i]}" <<'PY'; then
import sys
path, old, new = (a.replace("<NL>", "\n") for a in sys.argv[1:4])
text = open(path, encoding="utf-8").read()
if text.count(old) != 1:
    sys.exit(1)
open(path, "w", encoding="utf-8").write(text.replace(old, new))
PY
    printf '%-20s NOT APPLIED (text not found exactly once in %s)\n' "$name" "$file"
    unapplied=$((unapplied + 1)); continue
  fi
  current_file=$file
  start=$(date +%s)
  status=0
  run_suite "$logs/$name.log" || status=$?
  # Back to the original text, with a new time stamp: the next build recompiles it.
  printf '%s' "$current_text" >"$target"
  current_file=""
  took=$(($(date +%s) - start))
  case $status in
    0) printf '%-20s MISSED      (%s; %d s)\n' "$name" "${descriptions[i]}" "$took"
       missed=$((missed + 1)); missed_names+=("$name") ;;
    1) printf '%-20s caught by   %s (%d s)\n' "$name" "$failed" "$took"; caught=$((caught + 1)) ;;
    2) printf '%-20s caught by   the build (%d s)\n' "$name" "$took"; caught=$((caught + 1)) ;;
  esac
done

echo "${#selected[@]} mutants: $caught caught, $missed missed, $unapplied not applied${missed_names:+ (missed: ${missed_names[*]})}"
[[ $missed -eq 0 && $unapplied -eq 0 ]]
