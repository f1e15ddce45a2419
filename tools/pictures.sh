#!/usr/bin/env bash
# Retakes the README's pictures in docs/: the real program on Xvfb under openbox, driven by real X
# input (the desktop test "pictures"), each picture written at half size.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/ready.sh"
zelto_ready all
cd "$root/build"
ZELTO_WM=openbox ZELTO_DOCS="$root/docs" ./tests/tst_desktop pictures
ls -l "$root/docs"/*.png
