#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian 12 packages that building needs (with --deb also what
# building the Debian package needs, scripts/make-deb.sh; with --test what the
# test suite, the benchmarks, the fuzz targets, the install checks and the package
# build with its lintian run need), only those that are missing. Uses sudo when
# not run as root. Safe to run again.
#
#   scripts/install-deps.sh [--deb | --test]
#   scripts/install-deps.sh --cross ARCH   what cross-building the package for
#                                          ARCH (arm64) and running it under qemu
#                                          needs, beside the --deb packages
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Compiler, build tool, Qt 6 Widgets (with its offscreen and X11 platform plugins),
# Qt 6 SVG (the SVG pictures)
# and the fixed-pitch font that the program's "Courier" resolves to.
# lupdate and lrelease for the English texts, tzdata for the time zones, Qt's own
# texts in German and English. libxkbcommon-dev: Qt's CMake files look for it
# (an optional part of Qt6Gui) and report "Could NOT find XKB" at every configure
# without it. liberfa-dev: ERFA's IAU 2006 precession of measured positions and of
# the stars' places; xplanet: its copy of the Yale Bright Star Catalogue, converted
# into the program's star table.
packages=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n tzdata libxkbcommon-dev
          liberfa-dev xplanet)
# pandoc: the installed manual, HTML made from docs/manual.md at build time.
packages+=(pandoc)
# The Debian package (scripts/make-deb.sh): debhelper with dpkg-buildpackage,
# lintian to check the package.
deb_packages=(debhelper dpkg-dev lintian)
if [[ "${1:-}" == "--deb" ]]; then
  packages+=("${deb_packages[@]}")
fi
# Cross-building (scripts/make-deb.sh --arch ARCH): Debian's cross compilers and
# qemu to run the result. The ARCH libraries of the build come from debian/control's
# Build-Depends below, so a build dependency is added in one place.
cross=""
if [[ "${1:-}" == "--cross" ]]; then
  cross=${2:-}
  [[ $cross =~ ^[a-z0-9]+$ ]] || { echo "install-deps.sh: --cross needs an architecture (arm64)" >&2; exit 1; }
  packages+=("${deb_packages[@]}" "crossbuild-essential-$cross" qemu-user)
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
    reuse                       # reuse lint: every file carries its licence and copyright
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
# The ARCH build dependencies, as dpkg-buildpackage -a ARCH -P cross,nocheck
# resolves them (tools that run on the build machine stay amd64).
cross_missing=0
if [[ -n $cross ]]; then
  if ! dpkg --print-foreign-architectures | grep -qx "$cross" ||
    ! (cd "$root" && dpkg-checkbuilddeps -a "$cross" -P cross,nocheck) >/dev/null 2>&1; then
    cross_missing=1
  fi
fi
[[ ${#missing[@]} -eq 0 && $cross_missing -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Missing packages: ${missing[*]}; run this as root or install sudo." >&2; exit 1; }
  sudo=(sudo)
fi
# Another install holding the dpkg lock is waited for, not broken.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
if ((cross_missing)) && ! dpkg --print-foreign-architectures | grep -qx "$cross"; then
  echo "Adding the architecture $cross (multiarch)"
  "${sudo[@]}" dpkg --add-architecture "$cross"
fi
"${apt[@]}" update -qq
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
if ((cross_missing)); then
  echo "Installing the $cross build dependencies of debian/control"
  "${apt[@]}" build-dep -y -qq --no-install-recommends -a "$cross" -P cross,nocheck "$root"
fi
