#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package of the program with debian/ and dpkg-buildpackage
# (debhelper, CMake): a release build without the test suite, from a copy of the
# source tree, so the checkout stays as it is. Installs the packages the build
# needs first (scripts/install-deps.sh --deb, or --cross ARCH).
#
#   scripts/make-deb.sh [--arch ARCH] [OUTDIR]
#
# OUTDIR (default build-deb/) receives moonparallax_VERSION_ARCH.deb, its debug
# symbols (moonparallax-dbgsym_VERSION_ARCH.deb), the .buildinfo and .changes
# files and the build log; a build for this machine's architecture also the source
# package (the .dsc, the upstream tarball moonparallax_UPSTREAM.orig.tar.xz of
# the sources without debian/, and the .debian.tar.xz). --arch ARCH (arm64)
# cross-builds the package for ARCH with Debian's cross compilers (profiles cross
# and nocheck; Qt's moc, rcc and lrelease are the build machine's). The last line
# printed is the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
fail() { echo "make-deb.sh: $*" >&2; exit 1; }

build_arch=$(dpkg --print-architecture)
arch=$build_arch out=""
while (($# > 0)); do
  case $1 in
  --arch)
    [[ $# -ge 2 && $2 =~ ^[a-z0-9]+$ ]] || fail "--arch needs an architecture (arm64)"
    arch=$2
    shift 2
    ;;
  -*) fail "unknown option $1 (usage: make-deb.sh [--arch ARCH] [OUTDIR])" ;;
  *)
    [[ -z $out ]] || fail "one OUTDIR only (usage: make-deb.sh [--arch ARCH] [OUTDIR])"
    out=$1
    shift
    ;;
  esac
done
out=${out:-$root/build-deb}

if [[ $arch == "$build_arch" ]]; then
  scripts/install-deps.sh --deb >&2
else
  scripts/install-deps.sh --cross "$arch" >&2
fi

# One version: the CMake project's. debian/changelog's upstream part (before the
# Debian revision) must be the same.
project_version=$(sed -n 's/^project(moonparallax VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[[ -n $project_version ]] || fail "no project(moonparallax VERSION ...) in CMakeLists.txt"
deb_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
[[ ${deb_version%-*} == "$project_version" ]] ||
  fail "debian/changelog is at $deb_version, CMakeLists.txt at $project_version: add a changelog entry ($project_version-1)"
deb=moonparallax_${deb_version}_${arch}.deb

mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d "$out/work-XXXXXX")
trap 'rm -rf "$work"' EXIT
src=$work/moonparallax-$project_version
mkdir "$src"

# The sources as they are in the checkout (tracked and new files, not what git
# ignores: no build trees); from a tree without git, everything but build trees.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done |
    tar -C "$root" --null -T - -cf - | tar -C "$src" -xf -
else
  tar -C "$root" --exclude='./build*' --exclude='./fuzz-build*' -cf - . | tar -C "$src" -xf -
fi

# All cores unless the caller says otherwise (DEB_BUILD_OPTIONS=parallel=N).
if [[ ${DEB_BUILD_OPTIONS:-} != *parallel=* ]]; then
  export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)"
fi
# The upstream tarball of the source package: the same copy without debian/, so
# the package's sources are exactly these (3.0 (quilt), no patches).
if [[ $arch == "$build_arch" ]]; then
  tar -C "$src" --exclude=./debian --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$(dpkg-parsechangelog -l debian/changelog -S Timestamp)" \
    --transform "s,^\\.,moonparallax-$project_version," \
    -cJf "$work/moonparallax_$project_version.orig.tar.xz" .
  build=(dpkg-buildpackage -us -uc)
else
  build=(dpkg-buildpackage -b -us -uc -a "$arch" -Pcross,nocheck)
fi
log=$out/moonparallax_${deb_version}_${arch}.build.log
echo "building $deb (log: $log)" >&2
if ! (cd "$src" && "${build[@]}") >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  fail "dpkg-buildpackage failed; the whole log is $log"
fi

# Everything dpkg-buildpackage wrote beside the source copy goes to OUTDIR.
for f in "$work"/*; do
  [[ -f $f ]] && mv -f "$f" "$out/"
done
[[ -s $out/$deb ]] || fail "dpkg-buildpackage wrote no $deb"
echo "$out/$deb"
