#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the manual's pictures of the running program: docs/help-panel.png (the F1
# help over the track diagram) and docs/readout.png (the readout beside the
# pointer on a full-hour dot of the geocentric track, cut out of the screen),
# both from examples/params.txt in a real X server (Xvfb, 1920x1080).
# Usage: scripts/make-docs-screens.sh [MOONPARALLAX]  (default: build/app/moonparallax,
# as scripts/make-docs-images.sh builds it). Needs xvfb, xauth, xdotool, imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build/app/moonparallax}")
[[ -x $exe ]] || { echo "no executable at $exe" >&2; exit 1; }

if [[ -z ${MP_DOCS_IN_XVFB:-} ]]; then
  export MP_DOCS_IN_XVFB=1
  # -noreset: without it Xvfb resets whenever its last client leaves, and the
  # probes below (xdotool) would reset it under the program.
  exec xvfb-run -a -s "-noreset -screen 0 1920x1080x24 -nolisten tcp" "$0" "$exe"
fi

docs=$PWD/docs
params=$PWD/examples/params.txt
work=$(mktemp -d)
pid=
cleanup() {
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
unset QT_QPA_PLATFORM
# The manual's pictures show the German texts, whatever the caller's locale.
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"

"$exe" --track-image track.png "$params"
convert track.png -depth 8 ppm:track.ppm
# A full-hour dot of the geocentric track: a 5 x 5 square of its blue.
read -r dotx doty < <(python3 - <<'PY'
with open("track.ppm", "rb") as f:
    parts = f.read().split(maxsplit=4)
w, h, pixels = int(parts[1]), int(parts[2]), parts[4]
def px(x, y):
    i = 3 * (y * w + x)
    return pixels[i:i + 3]
blue = bytes((0, 0, 160))
for y in range(400, h - 300):
    for x in range(500, w - 500):
        if all(px(x + dx, y + dy) == blue for dy in range(-2, 3) for dx in range(-2, 3)):
            print(x, y)
            raise SystemExit
PY
)

xdotool mousemove 1915 1075
"$exe" "$params" &
pid=$!
sleep 3
xdotool key F1
sleep 1
import -window root "$docs/help-panel.png"
xdotool key x
sleep 0.5
xdotool mousemove "$dotx" "$doty"
sleep 1
# The readout with the track around it; the pointer is not in the picture
# (import leaves it out), so a cross marks where it stands.
import -window root screen.png
convert screen.png -crop "760x420+$((dotx - 280))+$((doty - 200))" +repage \
  -stroke black -strokewidth 2 \
  -draw "line 268,200 292,200" -draw "line 280,188 280,212" "$docs/readout.png"
echo "written: docs/help-panel.png docs/readout.png"
