#!/bin/sh
# Checks what an installation of Coilix holds.
#   check_install.sh sources           the desktop entry and the metainfo validate without a
#                                      warning, name the installed program and icon, and the
#                                      newest release of the metainfo and of the changelog is
#                                      the project's version
#   check_install.sh tree BUILD_DIR    installs the build into an empty DESTDIR under /usr
#   check_install.sh deb PACKAGE.deb [BUILD_DIR]
#                                      the package's files, the stripped and hardened program
#                                      (the very program of BUILD_DIR: the same build ID), the
#                                      control fields, and lintian finds no error or warning
# A tree and a package hold exactly the program (in /usr/games), the desktop entry, the metainfo,
# the icon as SVG and as PNGs of 48, 64, 128 and 256 pixels, the gzipped manual page, which
# renders without a warning, the copyright and the gzipped changelog.
set -eu
mode=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
id=io.github.coilix.Coilix
version=$(sed -n 's/^project(coilix VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

expected_files() {
    {
        echo ./usr/games/coilix
        echo ./usr/share/applications/$id.desktop
        echo ./usr/share/metainfo/$id.metainfo.xml
        echo ./usr/share/icons/hicolor/scalable/apps/$id.svg
        for size in 48 64 128 256; do
            echo ./usr/share/icons/hicolor/${size}x$size/apps/$id.png
        done
        echo ./usr/share/man/man6/coilix.6.gz
        echo ./usr/share/doc/coilix/copyright
        echo ./usr/share/doc/coilix/changelog.gz
    } | sort
}

# check_files LISTING: the installed files (not folders), one "./usr/..." path a line.
check_files() {
    expected_files >"$tmp/expected"
    sort "$1" >"$tmp/got"
    diff -u "$tmp/expected" "$tmp/got" >&2 || fail "the installed files are not the expected ones"
}

# check_tree DIR: what the files under DIR, the root of an installation, hold.
check_tree() {
    dir=$1
    [ -x "$dir/usr/games/coilix" ] || fail "usr/games/coilix is not an executable"
    # The metainfo together with the desktop entry and the icon it names.
    if ! appstreamcli validate-tree --no-net "$dir" >"$tmp/out" 2>&1 || grep -q '^ *[EW]:' "$tmp/out"; then
        fail "appstreamcli validate-tree: $(cat "$tmp/out")"
    fi
    for pair in "applications/$id.desktop dist/$id.desktop" \
        "metainfo/$id.metainfo.xml dist/$id.metainfo.xml" \
        "icons/hicolor/scalable/apps/$id.svg assets/pictures/appicon.svg"; do
        # shellcheck disable=SC2086 # the installed path and its source, split at the space
        set -- $pair
        cmp -s "$dir/usr/share/$1" "$root/$2" || fail "usr/share/$1 is not $2"
    done
    for size in 48 64 128 256; do
        icon=$dir/usr/share/icons/hicolor/${size}x$size/apps/$id.png
        got=$(identify -format '%m %wx%h' "$icon" 2>/dev/null) || got="no picture"
        [ "$got" = "PNG ${size}x$size" ] || fail "the ${size}x$size icon is $got"
    done
    gzip -dc "$dir/usr/share/doc/coilix/changelog.gz" 2>/dev/null | cmp -s - "$root/dist/changelog" ||
        fail "usr/share/doc/coilix/changelog.gz is not dist/changelog gzipped"
    manual=$dir/usr/share/man/man6/coilix.6.gz
    if gzip -t "$manual" 2>/dev/null; then
        LC_ALL=C.UTF-8 MANWIDTH=80 MAN_DISABLE_SECCOMP=1 man --warnings -l "$manual" \
            >"$tmp/manual.txt" 2>"$tmp/manual.err" || fail "man cannot render the manual page"
        [ ! -s "$tmp/manual.err" ] || fail "the manual page renders with warnings: $(cat "$tmp/manual.err")"
        grep -q '^COILIX(6)' "$tmp/manual.txt" || fail "the manual page has no COILIX(6) header"
    else
        fail "usr/share/man/man6/coilix.6.gz is not gzipped"
    fi
}

# The GNU build ID of an ELF file, or nothing.
build_id() {
    readelf -n "$1" 2>/dev/null | sed -n 's/^ *Build ID: *//p'
}

case $mode in
sources)
    desktop=$root/dist/$id.desktop
    metainfo=$root/dist/$id.metainfo.xml
    if ! desktop-file-validate "$desktop" >"$tmp/out" 2>&1 || [ -s "$tmp/out" ]; then
        fail "desktop-file-validate: $(cat "$tmp/out")"
    fi
    # Infos and pedantic notes are allowed; warnings and errors are not.
    if ! appstreamcli validate --no-net "$metainfo" >"$tmp/out" 2>&1 || grep -q '^[EW]:' "$tmp/out"; then
        fail "appstreamcli validate: $(cat "$tmp/out")"
    fi
    [ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the desktop entry's Icon is not $id"
    [ "$(sed -n 's/^Exec=//p' "$desktop")" = coilix ] || fail "the desktop entry does not start coilix"
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
    [ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, the project's $version"
    newest=$(dpkg-parsechangelog -l "$root/dist/changelog" -S Version 2>&1) || newest="unreadable: $newest"
    [ "$newest" = "$version" ] || fail "the changelog's newest release is $newest, the project's $version"
    ;;
tree)
    dir=$tmp/root
    DESTDIR=$dir cmake --install "$2" --prefix /usr >/dev/null
    (cd "$dir" && find . ! -type d) >"$tmp/listing"
    check_files "$tmp/listing"
    check_tree "$dir"
    ;;
deb)
    deb=$2
    dpkg-deb -c "$deb" >"$tmp/contents"
    awk '$1 !~ /^d/ { print $6 }' "$tmp/contents" >"$tmp/listing"
    check_files "$tmp/listing"
    awk '$2 != "root/root" { print }' "$tmp/contents" >"$tmp/owners"
    [ ! -s "$tmp/owners" ] || fail "files not owned by root: $(cat "$tmp/owners")"
    dir=$tmp/root
    dpkg-deb -x "$deb" "$dir"
    check_tree "$dir"
    program=$dir/usr/games/coilix
    ! readelf -S --wide "$program" | grep -q '\.symtab' || fail "usr/games/coilix is not stripped"
    # The tests ran the program the package holds.
    if [ $# -ge 3 ]; then
        tested=$(build_id "$3/coilix")
        packed=$(build_id "$program")
        if [ -z "$tested" ] || [ "$tested" != "$packed" ]; then
            fail "usr/games/coilix (build ID ${packed:-none}) is not $3/coilix (${tested:-none})"
        fi
    fi
    # Lintian checks the rest of Debian's hardening (fortified functions, PIE, read-only
    # relocations bound at start), not the stack protector.
    readelf --dyn-syms --wide "$program" | grep -q ' __stack_chk_fail' ||
        fail "usr/games/coilix is not built with the stack protector"
    # The package build's flags define _FORTIFY_SOURCE; lintian sees its checked calls too.
    grep -q '^CMAKE_CXX_FLAGS:[A-Z]*=.*-D_FORTIFY_SOURCE=[23]' "$(dirname "$deb")/CMakeCache.txt" 2>/dev/null ||
        fail "the package was not built with -D_FORTIFY_SOURCE"
    # No error or warning, and none of the notes of a missing hardening flag or of sections that
    # Debian strips.
    lintian --fail-on error,warning --display-info "$deb" >"$tmp/lintian" 2>"$tmp/lintian.err" ||
        fail "lintian: $(cat "$tmp/lintian" "$tmp/lintian.err")"
    ! grep -E 'hardening-|binary-has-unneeded-section' "$tmp/lintian" >&2 ||
        fail "lintian: the program is not hardened or not stripped as Debian does"

    homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$root/dist/$id.metainfo.xml")
    for field in "Package coilix" "Version $version" "Architecture $(dpkg --print-architecture)" \
        "Section games" "Homepage $homepage"; do
        # shellcheck disable=SC2086 # the field's name and its value, split at the space
        set -- $field
        got=$(dpkg-deb -f "$deb" "$1")
        [ "$got" = "$2" ] || fail "the package's $1 is '$got', not '$2'"
    done
    # The sound theme holds the bell; the Wayland platform makes the program a native client of a
    # Wayland session.
    got=$(dpkg-deb -f "$deb" Recommends)
    [ "$got" = "sound-theme-freedesktop, qt6-wayland" ] || fail "the package's Recommends is '$got'"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package has no Maintainer"
    [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "the package has no Description"
    # The libraries with the versions dpkg-shlibdeps found, and what the program finds by name.
    dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//' >"$tmp/depends"
    for needed in "libqt6core6 (>=" "libqt6gui6 (>=" "libqt6widgets6 (>=" "libqt6network6 (>=" \
        "libcanberra0 (>=" "libssl3 (>=" "libc6 (>=" fonts-liberation fonts-dejavu-core \
        ca-certificates; do
        awk -v n="$needed" '$0 == n || index($0, n " ") == 1 { found = 1 } END { exit !found }' \
            "$tmp/depends" || fail "the package does not depend on $needed: $(dpkg-deb -f "$deb" Depends)"
    done
    ;;
*)
    echo "usage: check_install.sh sources | tree BUILD_DIR | deb PACKAGE.deb [BUILD_DIR]" >&2
    exit 2
    ;;
esac

[ "$failures" = 0 ] || exit 1
