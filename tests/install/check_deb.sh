#!/usr/bin/env bash
# Checks the Debian package that scripts/make-deb.sh built, unpacked (not
# installed) into a temporary directory:
#   check_deb.sh SOURCE_DIR DEB
# lintian passes it without an error or a warning; its control fields (version of
# the CMake project, the run-time dependencies beside those of the shared
# libraries); Debian's documents (copyright, changelog.Debian.gz) and the
# compressed manual pages; then every check of check_install.sh on the unpacked
# files, the program included.
set -euo pipefail
source=$1 deb=$2
here=$(dirname "$0")

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in lintian dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh --test installs it)"
done
[[ -s $deb ]] || fail "no package $deb"

# Informational tags are shown too; the overrides (debian/*.lintian-overrides) say
# why each one stays.
lintian --info --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in $deb"

work=$(mktemp -d "${TMPDIR:-/tmp}/mp-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == moonparallax ]] || fail "the package is $(field Package)"
project_version=$(sed -n 's/^project(moonparallax VERSION \([0-9][0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
[[ $(field Version) == "$project_version"-* ]] ||
  fail "package version $(field Version) is not of the CMake project's $project_version"
[[ $(basename "$deb") == "moonparallax_$(field Version)_$(field Architecture).deb" ]] ||
  fail "$(basename "$deb") is not named moonparallax_VERSION_ARCH.deb"
# Run time: the font of "Courier", Qt's own texts, the time zones, the toolkit
# (its platform plugins xcb and offscreen are in libqt6gui6), Qt SVG and ERFA (the
# precession of measured positions).
depends=$(field Depends)
for needed in fonts-liberation qt6-translations-l10n tzdata libqt6gui6 libqt6widgets6 libqt6svg6 \
  liberfa1; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

doc=$root/usr/share/doc/moonparallax
for f in copyright changelog.Debian.gz; do
  [[ -s $doc/$f ]] || fail "usr/share/doc/moonparallax/$f missing"
done
for page in man1/moonparallax.1 de/man1/moonparallax.1; do
  [[ -s $root/usr/share/man/$page.gz ]] || fail "usr/share/man/$page.gz missing"
  [[ ! -e $root/usr/share/man/$page ]] || fail "usr/share/man/$page is not compressed"
done
# Nothing outside /usr (no files in /etc, /opt, /usr/local).
outside=$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -vE '^\./(usr/?)?$|^\./usr/(bin|share)/' || true)
[[ -z $outside ]] || fail "files outside /usr/bin and /usr/share: $outside"

for check in layout examples manpages metadata; do
  bash "$here/check_install.sh" "$check" "$source" --root "$root"
done
echo "package $(basename "$deb"): ok"
