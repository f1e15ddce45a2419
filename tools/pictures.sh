#!/usr/bin/env bash
# Retakes the README's pictures in docs/: the real program on Xvfb under openbox, driven by real X
# input (the desktop test "pictures"), each picture written at half size.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
zelto_want_desktop=1
source "$root/tools/ready.sh"
cd "$root/build"
ZELTO_WM=openbox ZELTO_DOCS="$root/docs" ./tests/tst_desktop pictures
ls -l "$root/docs"/*.png
