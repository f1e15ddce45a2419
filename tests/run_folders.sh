#!/usr/bin/env bash
# Every test program makes its folders (HOME, working folder) in a temporary folder of its own and
# must remove it when the run ends, passed or failed. Each case runs one program with TMPDIR set to
# a fresh folder and looks whether that folder is empty afterwards.
#   run_folders.sh <harness program leaves_files> <a test program of the suite>
set -u
leaves="$1"
suite="$2"
fails=0

# name | expected exit status (0, or "fail" for any other) | program (leaves or suite) | argument
cases=(
    "a test program of the suite|0|suite|"
    "files in every folder|0|leaves|fills"
    "files in every folder, the test fails|fail|leaves|fillsAndFails"
    "Qt Test ends the run with exit() (an unknown option)|fail|suite|-noSuchOption"
)

for c in "${cases[@]}"; do
    IFS='|' read -r name want prog arg <<<"$c"
    # The programs' paths may hold blanks (a clone in "my shows/zelto").
    cmd=("${!prog}")
    [ -z "$arg" ] || cmd+=("$arg")
    tmp=$(mktemp -d)
    out=$(TMPDIR="$tmp" "${cmd[@]}" 2>&1)
    status=$?
    left=$(cd "$tmp" && find . -mindepth 1 -maxdepth 2 | sort)
    rm -rf "$tmp"
    if [ "$want" = 0 ] && [ "$status" -ne 0 ]; then
        echo "FAIL: $name: exit status $status"
        echo "$out" | tail -n 20
        fails=1
    elif [ "$want" = fail ] && [ "$status" -eq 0 ]; then
        echo "FAIL: $name: exit status 0"
        fails=1
    fi
    if [ -n "$left" ]; then
        echo "FAIL: $name: left behind in TMPDIR:"
        echo "$left"
        fails=1
    else
        echo "ok: $name (exit status $status, TMPDIR empty)"
    fi
done
exit $fails
