#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the result.
#   check_install.sh layout   CMAKE BUILD_DIR
#     every installed file in its GNUInstallDirs place, icons of the size their
#     folder names, a desktop entry that desktop-file-validate accepts and whose
#     Exec and Icon resolve to installed files;
#   check_install.sh examples CMAKE BUILD_DIR
#     the installed program, without a display, renders the installed example
#     parameter files into the diagrams, pixel for pixel equal to the installed
#     pictures of the manual.
set -euo pipefail
check=$1 cmake=$2 build=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate identify compare; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh --test installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/mp-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install into $prefix failed"; }

doc=$prefix/share/doc/moonparallax
case $check in
layout)
  [[ -x $prefix/bin/moonparallax ]] || fail "bin/moonparallax missing or not executable"
  for f in share/applications/moonparallax.desktop \
           share/icons/hicolor/scalable/apps/moonparallax.svg \
           share/doc/moonparallax/README.md \
           share/doc/moonparallax/docs/track-diagram.png \
           share/doc/moonparallax/docs/residual-diagram.png \
           share/doc/moonparallax/docs/residual-loop.png \
           share/doc/moonparallax/examples/params.txt \
           share/doc/moonparallax/examples/loop.txt \
           share/doc/moonparallax/examples/sydney.txt \
           share/doc/moonparallax/examples/moonparallax.txt; do
    [[ -s $prefix/$f ]] || fail "$f missing or empty"
  done

  # Every picture the manual shows is installed beside it.
  while read -r pic; do
    [[ -s $doc/$pic ]] || fail "README.md shows $pic, which is not installed"
  done < <(grep -o '(docs/[^)]*\.png)' "$doc/README.md" | tr -d '()')

  # Each PNG icon has the size its folder names, and all theme sizes are there.
  for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/moonparallax.png
    [[ -s $icon ]] || fail "icon ${size}x${size} missing"
    got=$(identify -format '%wx%h' "$icon")
    [[ $got == "${size}x${size}" ]] || fail "icon in ${size}x${size} is $got"
  done

  entry=$prefix/share/applications/moonparallax.desktop
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  key() { sed -n "s/^$1=//p" "$entry"; }
  exec_name=$(key Exec | cut -d' ' -f1)
  [[ -x $prefix/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed program"
  icon_name=$(key Icon)
  [[ -s $prefix/share/icons/hicolor/scalable/apps/$icon_name.svg ]] ||
    fail "Icon=$icon_name has no installed icon"
  for k in Name 'Name\[de\]' Comment 'Comment\[de\]'; do
    [[ -n $(key "$k") ]] || fail "desktop entry has no $k"
  done
  [[ $(key Categories) == *Education* && $(key Categories) == *Science* ]] ||
    fail "desktop entry is not in Education and Science"
  ;;
examples)
  # No display: the image options must not need one.
  mkdir "$work/run"
  render() {
    (cd "$work/run" &&
      env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/moonparallax" "$@") ||
      fail "installed moonparallax $* failed (status $?)"
  }
  # Says how a rendered diagram differs from the manual's picture: sizes, or the
  # number of differing pixels and the box around them.
  regen="scripts/make-docs-images.sh regenerates the pictures, but only for an intended change of the diagrams; otherwise the program draws differently and that is the fault to find"
  picture_differs() {
    local got=$1 want=$2 gsize wsize diff box
    gsize=$(identify -format '%wx%h' "$got") wsize=$(identify -format '%wx%h' "$want")
    # compare would search a smaller picture inside a larger one: sizes first.
    [[ $gsize == "$wsize" ]] ||
      fail "${got##*/} is $gsize, docs/${want##*/} is $wsize. $regen"
    # compare prints the number of differing pixels; 0 means identical.
    diff=$(compare -metric AE "$got" "$want" null: 2>&1) || true
    [[ $diff == 0 ]] && return 0
    # The smallest box holding every differing pixel: WxH+X+Y, from the top left.
    box=$(convert "$got" "$want" -compose difference -composite -colorspace gray \
      -threshold 0 -format '%@' info: 2>/dev/null) || box="unknown"
    fail "${got##*/} differs from docs/${want##*/} in $diff of $wsize pixels, all within the box $box (width x height + x + y). $regen"
  }
  render --track-image track.png --residual-image residual.png "$doc/examples/params.txt"
  render --residual-image loop.png "$doc/examples/loop.txt"
  for pair in track:track-diagram residual:residual-diagram loop:residual-loop; do
    got=$work/run/${pair%%:*}.png want=$doc/docs/${pair#*:}.png
    [[ -s $got ]] || fail "no ${got##*/} written"
    picture_differs "$got" "$want"
  done
  ;;
*) fail "unknown check $check" ;;
esac
echo "install.$check: ok"
