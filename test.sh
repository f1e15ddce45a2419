#!/usr/bin/env bash
# Makes the machine ready, builds and runs the whole test suite: once as built normally, and once
# more in build-asan with AddressSanitizer and UndefinedBehaviorSanitizer (leaks and undefined
# behaviour fail that run). Fails when either suite fails.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/tools/ready.sh"
zelto_ready all

# Debug, so that Qt's own range checks in inline code (QList::at and the like) are on as well.
asan="$root/build-asan"
zelto_configure "$asan" all -DCMAKE_BUILD_TYPE=Debug -DZELTO_SANITIZE=ON >/dev/null
cmake --build "$asan" -j "$(nproc)"

status=0
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=1
# The outside project builds Zelto on its own, without sanitizers, and the real-desktop tests
# drive the program through the X server: the normal suite covers both.
echo "== sanitizer build (build-asan) =="
(cd "$asan" && ctest --output-on-failure -j "$(nproc)" --timeout 600 -E '^outside_project$' -LE '^desktop$') || status=1
exit $status
