#!/usr/bin/env bash
# Installs the Debian 12 packages that building needs (with --deb also what
# building the Debian package needs, scripts/make-deb.sh; with --test what the
# test suite, the benchmarks, the fuzz targets, the install checks and the package
# build with its lintian run need), only those that are missing. Uses sudo when
# not run as root. Safe to run again.
set -euo pipefail

# Compiler, build tool, Qt 6 Widgets (with its offscreen and X11 platform plugins),
# Qt 6 SVG (the SVG pictures)
# and the fixed-pitch font that the program's "Courier" resolves to.
# lupdate and lrelease for the English texts, tzdata for the time zones, Qt's own
# texts in German and English. libxkbcommon-dev: Qt's CMake files look for it
# (an optional part of Qt6Gui) and report "Could NOT find XKB" at every configure
# without it. liberfa-dev: ERFA's IAU 2006 precession of measured positions.
packages=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n tzdata libxkbcommon-dev
          liberfa-dev)
# The Debian package (scripts/make-deb.sh): debhelper with dpkg-buildpackage,
# lintian to check the package.
deb_packages=(debhelper dpkg-dev lintian)
if [[ "${1:-}" == "--deb" ]]; then
  packages+=("${deb_packages[@]}")
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(
    "${deb_packages[@]}"        # the package build and its lintian run
    man-db                      # man --warnings: the manual pages render without a warning
    appstream                   # appstreamcli validate: the AppStream metainfo
    libgtest-dev libgmock-dev   # unit tests
    libbenchmark-dev            # moonparallax_bench
    liberfa-dev libnova-dev     # independent astronomy libraries, oracles and benchmark peers
    xvfb xauth xdotool          # end-to-end tests: a real X server and real key strokes
    x11-utils                   # xwininfo, xprop: the window's size and caption in the end-to-end tests
    imagemagick                 # compare/identify: screenshots and pictures checked pixel by pixel
    clang libclang-rt-14-dev    # libFuzzer targets
    clang-format                # the format check of the test command
    desktop-file-utils          # desktop-file-validate for the installed desktop entry
    librsvg2-bin                # rsvg-convert: the icon's PNG sizes (scripts/make-icons.sh)
    g++-aarch64-linux-gnu qemu-user  # astro/ cross-built for aarch64 and run there (scripts/cross-aarch64.sh)
    poppler-utils               # pdfinfo, pdftotext: the PDF pictures checked for their page and text
    python3                     # end-to-end scripts: the SVG parsed as XML, pixels searched in pictures
    astrometry.net astrometry-data-tycho2-10-19  # --solve: solve-field and its index (recommended to users)
    kstars-data                 # stars.dat: the catalogue the synthetic photos of the solve tests are drawn from
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Missing packages: ${missing[*]}; run this as root or install sudo." >&2; exit 1; }
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
