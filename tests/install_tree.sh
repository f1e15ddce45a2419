#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR with prefix /usr, as a package would, and checks the
# installed tree the way a user's machine sees it. Leaves nothing behind and needs no network.
#   install_tree.sh <build folder> tree              program, desktop entry, metadata, icons, manual
#   install_tree.sh <build folder> checker 0|1       the installed checker (1: the build has it)
set -u
build="$1"
what="$2"
have_checker="${3:-0}"
if [ "$what" = checker ] && [ "$have_checker" != 1 ]; then
    echo "this build has no zelto-check: skipped"
    exit 77
fi

tmp=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fails=0
fail() {
    echo "FAIL: $*"
    fails=1
}

root="$tmp/root"
usr="$root/usr"
if ! DESTDIR="$root" cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
mkdir -p "$tmp/home" "$tmp/work" "$tmp/run"
chmod 700 "$tmp/run"
# Qt makes its runtime folder where this points, else in TMPDIR: inside the folder cleaned up.
export XDG_RUNTIME_DIR="$tmp/run"

# A manual page is there, compressed, and groff reads it without a warning.
check_manual() {
    local page="$usr/share/man/man1/$1.1.gz" out
    if [ ! -f "$page" ]; then
        fail "no manual page $1.1.gz"
        return
    fi
    gzip -t "$page" || fail "$1.1.gz is not a whole gzip file"
    out=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$out" ] || fail "groff warns about $1.1: $out"
    zcat "$page" | grep -q "^$1 \\\\- " || fail "$1.1 has no NAME line for $1"
}

# Width and height from a PNG file's header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

if [ "$what" = checker ]; then
    exe="$usr/bin/zelto-check"
    if [ ! -x "$exe" ]; then
        fail "no zelto-check in bin/"
    else
        # It runs without a display.
        out=$(cd "$tmp/work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$tmp/home" "$exe" --help 2>&1)
        status=$?
        [ "$status" -eq 0 ] || fail "zelto-check --help: exit status $status: $out"
    fi
    check_manual zelto-check
    [ "$fails" -eq 0 ] && echo "ok: the installed checker"
    exit $fails
fi

# The desktop entry: valid, and what it names is installed.
entry="$usr/share/applications/org.zelto.zelto.desktop"
if [ ! -f "$entry" ]; then
    fail "no desktop entry"
else
    out=$(desktop-file-validate "$entry" 2>&1)
    status=$?
    [ "$status" -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate (status $status): $out"
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -n "$exec_name" ] && [ -x "$usr/bin/$exec_name" ] || fail "the entry starts '$exec_name', which is not in bin/"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -n "$icon" ] || fail "the entry names no icon"
    # The sizes menus, panels, docks and software centres ask for, and the SVG for any other.
    for n in 16 22 24 32 48 64 128 256; do
        png="$usr/share/icons/hicolor/${n}x${n}/apps/$icon.png"
        if [ ! -f "$png" ]; then
            fail "no ${n}x${n} icon"
        else
            size=$(png_size "$png")
            [ "$size" = "${n}x${n}" ] || fail "the ${n}x${n} icon is $size"
        fi
    done
    svg="$usr/share/icons/hicolor/scalable/apps/$icon.svg"
    [ -f "$svg" ] && grep -q "<svg" "$svg" || fail "no scalable icon"
fi

# The metadata: valid together with the desktop entry it launches.
[ -n "$(ls "$usr/share/metainfo/"*.metainfo.xml 2>/dev/null)" ] || fail "no metadata in share/metainfo"
out=$(appstreamcli validate-tree --no-net "$root" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "appstreamcli validate-tree (status $status): $out"

check_manual zelto

exe="$usr/bin/zelto"
if [ ! -x "$exe" ]; then
    fail "no zelto in bin/"
else
    # Without a display it says so and ends with status 1.
    out=$(cd "$tmp/work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$tmp/home" "$exe" 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fail "without a display: exit status $status"
    grep -q "no graphical display" <<<"$out" || fail "without a display it said: $out"

    # Headless it starts, makes its settings folder and stays up until it is ended.
    (cd "$tmp/work" && exec env HOME="$tmp/home" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$exe") >"$tmp/zelto.log" 2>&1 &
    pid=$!
    sleep 3
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        pid=""
        [ -d "$tmp/home/.zelto" ] || fail "the running program made no settings folder"
    else
        wait "$pid"
        status=$?
        pid=""
        fail "the installed zelto ended within 3 s, status $status:"
        cat "$tmp/zelto.log"
    fi
fi

[ "$fails" -eq 0 ] && echo "ok: the installed tree"
exit $fails
