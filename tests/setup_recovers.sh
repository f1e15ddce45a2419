#!/usr/bin/env bash
# The set-up scripts' configure step, run into a build folder of its own: a configure that failed
# is done again by the next run, which then succeeds once what was missing is there. Each case
# fails the first configure the way a machine without a package (or without a compiler) would,
# then runs it again on the real machine and builds a target of the folder's Makefile.
set -u
source "$1/tools/ready.sh"
set +e

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
no() { echo "FAIL: $*"; fail=1; }

# Every pkg-config module of this machine but the X test extension, as on a machine where only
# the program's packages are installed (the tests need libxtst-dev).
mkdir "$work/pc-no-xtst" "$work/pc-none"
for d in $(pkg-config --variable pc_path pkg-config | tr : ' '); do
    for f in "$d"/*.pc; do
        [ -e "$f" ] && [ "$(basename "$f")" != xtst.pc ] && ln -sf "$f" "$work/pc-no-xtst/"
    done
done

# zelto_configure run with a fault, then without; $1 the case, $2 the mode, $3 the fault as
# VAR=value, $4 set when a good configure of the program alone goes first.
check() {
    local name="$1" mode="$2" fault="$3" before="${4:-}" b="$work/build-$1" out
    echo "== $name"
    if [ -n "$before" ]; then
        zelto_configure "$b" program >/dev/null 2>&1 || no "$name: the first configure of the program failed"
    fi
    out=$(env "$fault" bash -c 'source "$1/tools/ready.sh"; zelto_configure "$2" "$3"' _ "$zelto_root" "$b" "$mode" 2>&1)
    if [ $? -eq 0 ]; then
        no "$name: the configure with $fault went through"
    fi
    grep -q "the next run of the script configures again" <<<"$out" || no "$name: no word that the next run configures again"
    [ ! -e "$b/zelto-configured" ] || no "$name: a failed configure left the stamp"
    out=$(zelto_configure "$b" "$mode" 2>&1) || { echo "$out" | tail -20; no "$name: the second configure failed"; return; }
    [ "$(cat "$b/zelto-configured" 2>/dev/null)" = "$mode" ] || no "$name: no stamp '$mode' after the second configure"
    out=$(cmake --build "$b" --target help 2>&1) || { echo "$out" | tail -5; no "$name: the Makefile does not build"; return; }
    if [ "$mode" = all ]; then
        grep -q "tst_startup" <<<"$out" || no "$name: the tests are not in the build"
    else
        grep -q "tst_startup" <<<"$out" && no "$name: the program's build has the tests"
        grep -q "zelto-check" <<<"$out" || no "$name: the program's build has no zelto-check"
    fi
}

check no-xtst-first all PKG_CONFIG_LIBDIR="$work/pc-no-xtst"
check no-xtst-after-program all PKG_CONFIG_LIBDIR="$work/pc-no-xtst" program-before
check no-xcb-first program PKG_CONFIG_LIBDIR="$work/pc-none"
check no-compiler-first program CXX=/nonexistent/c++

# A folder ready for the tests serves the program as it is, without a configure.
b="$work/build-no-xtst-first"
touch -d '2000-01-01' "$b/CMakeCache.txt"
zelto_configure "$b" program >/dev/null 2>&1 || no "a folder ready for the tests: the program's configure failed"
[ "$(stat -c %Y "$b/CMakeCache.txt")" = "$(date -d 2000-01-01 +%s)" ] || no "a folder ready for the tests was configured again"

[ $fail -eq 0 ] && echo ok
exit $fail
