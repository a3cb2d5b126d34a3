#!/usr/bin/env bash
# Installs the build into a temporary prefix, or takes an unpacked package, and
# checks the result.
#   check_install.sh CHECK SOURCE_DIR CMAKE BUILD_DIR   install BUILD_DIR first
#   check_install.sh CHECK SOURCE_DIR --root ROOT       the files under ROOT/usr
# CHECK is one of
#   layout    every installed file in its GNUInstallDirs place, icons of the size
#             their folder names, a desktop entry that desktop-file-validate passes
#             without a word and whose Exec and Icon resolve to installed files, the
#             user manual with every picture it shows and none of the developers'
#             documents;
#   examples  the installed program, without a display, renders the installed
#             example parameter files into the diagrams, pixel for pixel equal to
#             the installed pictures of the manual, and fits the installed
#             example measurement files (--fit) to a distance;
#   manpages  both manual pages render without a warning, and the options each
#             names are those of the installed program's --help in its language;
#   metadata  appstreamcli validates the AppStream metainfo without an error or a
#             warning; it launches the installed desktop entry; its release, both
#             manual pages and debian/changelog carry the version of --version; it
#             and debian/control name the same homepage.
set -euo pipefail
check=$1 source=$2
shift 2

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate identify compare man appstreamcli python3 dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh --test installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/mp-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
if [[ $1 == --root ]]; then
  prefix=$2/usr
else
  cmake=$1 build=$2
  prefix=$work/prefix
  "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install into $prefix failed"; }
fi
program=$prefix/bin/moonparallax
# The program's own output, whatever the caller's environment.
run_program() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

# The one desktop entry and the one metainfo file (named by the application's id).
entries=("$prefix"/share/applications/*.desktop)
[[ ${#entries[@]} == 1 && -s ${entries[0]} ]] || fail "not exactly one desktop entry: ${entries[*]}"
entry=${entries[0]} app_id=$(basename "${entries[0]}" .desktop)
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
# A manual page as installed: by cmake uncompressed, by the package gzip-compressed.
man_page() {
  local page=$prefix/share/man/$1/moonparallax.1
  [[ -s $page.gz ]] && page=$page.gz
  [[ -s $page ]] || fail "manual page ${page#"$prefix"/} missing"
  echo "$page"
}
page_text() { if [[ $1 == *.gz ]]; then zcat "$1"; else cat "$1"; fi; }
doc=$prefix/share/doc/moonparallax
case $check in
layout)
  [[ -x $program ]] || fail "bin/moonparallax missing or not executable"
  [[ $app_id == *.moonparallax ]] || fail "desktop entry $app_id.desktop is not named by the reverse-DNS id"
  for f in share/metainfo/$app_id.metainfo.xml \
           share/icons/hicolor/scalable/apps/moonparallax.svg \
           share/doc/moonparallax/manual.md \
           share/doc/moonparallax/track-diagram.png \
           share/doc/moonparallax/residual-diagram.png \
           share/doc/moonparallax/residual-loop.png \
           share/doc/moonparallax/examples/params.txt \
           share/doc/moonparallax/examples/loop.txt \
           share/doc/moonparallax/examples/sydney.txt \
           share/doc/moonparallax/examples/moonparallax.txt \
           share/doc/moonparallax/examples/mond-nacht.txt \
           share/doc/moonparallax/examples/mond-zwei-orte.txt; do
    [[ -s $prefix/$f ]] || fail "$f missing or empty"
  done
  man_page man1 >/dev/null
  man_page de/man1 >/dev/null

  # Every picture the manual shows is installed beside it; the developers'
  # documents (building, tests, layout) are not installed.
  pictures=$(grep -o '](\([^)]*\.png\))' "$doc/manual.md" | sed 's/^](//; s/)$//')
  [[ -n $pictures ]] || fail "the manual shows no picture"
  for pic in $pictures; do
    [[ -s $doc/$pic ]] || fail "manual.md shows $pic, which is not installed"
  done
  for developers in README.md architecture.md docs; do
    [[ ! -e $doc/$developers ]] || fail "the developers' $developers is installed in $doc"
  done
  ! grep -nE 'scripts/|docs/architecture|ctest|build-test' "$doc/manual.md" ||
    fail "the installed manual speaks of the developers' tools (lines above)"

  # Each PNG icon has the size its folder names, and all theme sizes are there.
  for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/moonparallax.png
    [[ -s $icon ]] || fail "icon ${size}x${size} missing"
    got=$(identify -format '%wx%h' "$icon")
    [[ $got == "${size}x${size}" ]] || fail "icon in ${size}x${size} is $got"
  done

  # Not even a hint: that would be shown to every administrator who checks it.
  said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects $entry: $said"
  [[ -z $said ]] || fail "desktop-file-validate on $entry says: $said"
  key() { sed -n "s/^$1=//p" "$entry"; }
  exec_name=$(key Exec | cut -d' ' -f1)
  [[ -x $prefix/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed program"
  icon_name=$(key Icon)
  [[ -s $prefix/share/icons/hicolor/scalable/apps/$icon_name.svg ]] ||
    fail "Icon=$icon_name has no installed icon"
  for k in Name 'Name\[de\]' Comment 'Comment\[de\]'; do
    [[ -n $(key "$k") ]] || fail "desktop entry has no $k"
  done
  [[ $(key Categories) == *Education* && $(key Categories) == *Astronomy* ]] ||
    fail "desktop entry is not in Education and Astronomy"
  ;;
examples)
  # No display: the image options must not need one.
  mkdir "$work/run"
  render() {
    (cd "$work/run" && run_program "$@") || fail "installed moonparallax $* failed (status $?)"
  }
  # Says how a rendered diagram differs from the manual's picture: sizes, or the
  # number of differing pixels and the box around them.
  regen="scripts/make-docs-images.sh regenerates the pictures, but only for an intended change of the diagrams; otherwise the program draws differently and that is the fault to find"
  picture_differs() {
    local got=$1 want=$2 gsize wsize diff box
    gsize=$(identify -format '%wx%h' "$got") wsize=$(identify -format '%wx%h' "$want")
    # compare would search a smaller picture inside a larger one: sizes first.
    [[ $gsize == "$wsize" ]] ||
      fail "${got##*/} is $gsize, the manual's ${want##*/} is $wsize. $regen"
    # compare prints the number of differing pixels; 0 means identical.
    diff=$(compare -metric AE "$got" "$want" null: 2>&1) || true
    [[ $diff == 0 ]] && return 0
    # The smallest box holding every differing pixel: WxH+X+Y, from the top left.
    box=$(convert "$got" "$want" -compose difference -composite -colorspace gray \
      -threshold 0 -format '%@' info: 2>/dev/null) || box="unknown"
    fail "${got##*/} differs from the manual's ${want##*/} in $diff of $wsize pixels, all within the box $box (width x height + x + y). $regen"
  }
  render --track-image track.png --residual-image residual.png "$doc/examples/params.txt"
  render --residual-image loop.png "$doc/examples/loop.txt"
  for pair in track:track-diagram residual:residual-diagram loop:residual-loop; do
    got=$work/run/${pair%%:*}.png want=$doc/${pair#*:}.png
    [[ -s $got ]] || fail "no ${got##*/} written"
    picture_differs "$got" "$want"
  done
  # The installed measurement examples fit to a distance.
  for example in mond-nacht mond-zwei-orte; do
    (cd "$work/run" && run_program --fit "$doc/examples/$example.txt" >"$example.csv") ||
      fail "installed moonparallax --fit $example.txt failed (status $?)"
    grep -q '^# distance_km=3[0-9][0-9][0-9][0-9][0-9]\.' "$work/run/$example.csv" ||
      fail "--fit $example.txt gave no distance: $(head -n 8 "$work/run/$example.csv")"
  done
  ;;
manpages)
  for lang_dir in en:man1 de:de/man1; do
    lang=${lang_dir%%:*}
    page=$(man_page "${lang_dir#*:}")
    # man's own check: groff's warnings, for the page as man shows it.
    said=$(page_text "$page" | LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z - 2>&1 >/dev/null) ||
      fail "man cannot render ${page#"$prefix"/}: $said"
    [[ -z $said ]] || fail "man warns about ${page#"$prefix"/}: $said"
    run_program --help --language "$lang" >"$work/help.$lang" ||
      fail "moonparallax --help --language $lang failed"
    python3 "$(dirname "$0")/manpage_options.py" "$page" "$work/help.$lang" ||
      fail "${page#"$prefix"/} and --help --language $lang name different options"
  done
  ;;
metadata)
  said=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
    fail "appstreamcli rejects ${metainfo#"$prefix"/}: $said"
  ! grep -E '^[EW]:' <<<"$said" || fail "appstreamcli warns about ${metainfo#"$prefix"/}"
  # The XML's values, read with Python's parser (not by pattern).
  xml() {
    python3 -c 'import sys, xml.etree.ElementTree as T
r = T.parse(sys.argv[1]).getroot()
e = r.find(sys.argv[2])
print("" if e is None else (e.text if sys.argv[3] == "" else e.get(sys.argv[3])) or "")' \
      "$metainfo" "$1" "${2:-}"
  }
  [[ $(xml id) == "$app_id" ]] || fail "metainfo id $(xml id) is not the desktop entry's $app_id"
  [[ $(xml "launchable[@type='desktop-id']") == "$app_id.desktop" ]] ||
    fail "metainfo launches $(xml "launchable[@type='desktop-id']"), not $app_id.desktop"
  version=$(run_program --version | sed -n 's/^moonparallax //p')
  [[ -n $version ]] || fail "moonparallax --version names no version"
  [[ $(xml releases/release version) == "$version" ]] ||
    fail "metainfo release $(xml releases/release version) is not --version's $version"
  for sub in man1 de/man1; do
    page=$(man_page $sub)
    th=$(page_text "$page" | sed -n 's/^\.TH .*"moonparallax \([^"]*\)".*/\1/p')
    [[ $th == "$version" ]] || fail "man/$sub/moonparallax.1 is of version '$th', --version is $version"
  done
  changelog=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
  [[ ${changelog%-*} == "$version" ]] ||
    fail "debian/changelog is at $changelog, the program at $version: they must agree (a new version needs a changelog entry $version-1)"
  homepage=$(sed -n 's/^Homepage: //p' "$source/debian/control")
  [[ $(xml "url[@type='homepage']") == "$homepage" ]] ||
    fail "metainfo's homepage $(xml "url[@type='homepage']") is not debian/control's $homepage"
  ;;
*) fail "unknown check $check" ;;
esac
echo "install.$check: ok"
