#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later
# --fit of the real program without any display: the example measurement files
# give their key lines and one table row per measurement (status 0, nothing on
# standard error, a point as decimal separator also in a German locale); files
# that are refused (a right ascension without a unit, too few rows, an unknown
# site, the Moon below the horizon, a declination of 127°, a missing file) end
# with status 2, one line on standard error naming the file and the line, and
# no table; the reason in English with --language en.
# Usage: measurement_fit.sh MOONPARALLAX EXAMPLES_DIRECTORY
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

exe=$(readlink -f "$1")
examples=$(readlink -f "$2")
[[ -x $exe ]] || fail "no executable at $exe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR
german_texts
cp "$examples/mond-nacht.txt" night.txt
cp "$examples/mond-zwei-orte.txt" two.txt

# run EXPECTED_STATUS ARGS...: runs the program, keeps stdout and stderr.
run() {
  local expected=$1
  shift
  local status=0
  timeout 60 "$exe" "$@" >out.txt 2>err.txt || status=$?
  [[ $status == "$expected" ]] ||
    fail "moonparallax $* ended with $status, not $expected; stderr: $(cat err.txt)"
}

# key NAME: the value of "# NAME=value" in out.txt.
key() { sed -n "s/^# $1=//p" out.txt; }

# The examples: the keys of the fit, a plausible distance, a row per measurement.
check_fit() { # FILE METHOD ROWS
  run 0 --fit "$1"
  [[ ! -s err.txt ]] || fail "--fit $1 wrote to stderr: $(cat err.txt)"
  [[ $(key method) == "$2" ]] || fail "--fit $1: method $(key method), not $2"
  [[ $(key measurements) == "$3" ]] || fail "--fit $1: measurements $(key measurements), not $3"
  for k in parallax_deg parallax_sigma_deg distance_km distance_sigma_km theory_distance_km \
    rms_arcsec; do
    [[ $(key $k) =~ ^[0-9]+\.[0-9]+$ ]] || fail "--fit $1: $k is '$(key $k)'"
  done
  awk -v d="$(key distance_km)" 'BEGIN { exit !(d > 350000 && d < 410000) }' ||
    fail "--fit $1: distance $(key distance_km) km"
  head -n 20 out.txt | grep -q '^jd_ut,site,ra_h,dec_deg,theory_ra_h,theory_dec_deg,res_ra_arcsec,res_dec_arcsec' ||
    fail "--fit $1: no table header"
  local rows
  rows=$(grep -c '^[0-9]' out.txt)
  [[ $rows == "$3" ]] || fail "--fit $1: $rows table rows, not $3"
}
check_fit night.txt one-site 13
check_fit two.txt two-site 48

# A German locale keeps the decimal point (when the machine has one).
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  LC_ALL=de_DE.UTF-8 run 0 --fit night.txt
  [[ $(key distance_km) =~ ^[0-9]+\.[0-9]$ ]] || fail "German locale: distance_km=$(key distance_km)"
fi

# refused FILE LINE_TEXT: status 2, one line naming the file (and the line), no table.
refused() {
  run 2 --fit "$1"
  [[ ! -s out.txt ]] || fail "--fit $1 printed a table: $(head -n 3 out.txt)"
  [[ $(wc -l <err.txt) == 1 ]] || fail "--fit $1: not one line on stderr: $(cat err.txt)"
  grep -qF "Messdatei \"$1\"$2" err.txt || fail "--fit $1: stderr is: $(cat err.txt)"
}

# The rows of night.txt begin on line 11.
sed '13s/6h17m09.0s/6.2858/' night.txt >unitless.txt
refused unitless.txt ', Zeile 13: Die Rektaszension "6.2858" hat keine Einheit'
sed '12s/+27°29.50.1"/+127°00'"'"'00"/' night.txt >dec127.txt
refused dec127.txt ', Zeile 12: Die Deklination "+127°00'"'"'00"" liegt nicht zwischen'
head -n 13 night.txt >few.txt
refused few.txt ': Von einem Ort aus braucht die Anpassung mindestens 4 Messungen'
sed '14s/^2026-01-02  21:00:00/2026-01-02  12:00:00/' night.txt >below.txt
refused below.txt ', Zeile 14: Zu dieser Zeit steht der Mond am Ort unter dem Horizont'
sed '22s/;Muenchen$/;Bremen/' two.txt >unknown.txt
refused unknown.txt ', Zeile 22: Der Ort "Bremen" ist nicht genannt'
refused missing.txt ': Die Datei wurde nicht gefunden.'

# In English.
run 2 --language en --fit unitless.txt
grep -qF 'Measurement file "unitless.txt", line 13: The right ascension "6.2858" has no unit' err.txt ||
  fail "--language en: stderr is: $(cat err.txt)"

# --fit takes the measurement file alone.
run 2 --fit night.txt --table night.txt
grep -q -- '--fit' err.txt || fail "--fit with --table: $(cat err.txt)"
echo "measurement_fit: all checks passed"
