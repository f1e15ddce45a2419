#!/usr/bin/env bash
# Makes the machine ready and builds incrementally; sourced by run.sh and test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

source "$root/tools/packages.sh"
# test.sh sets zelto_want_desktop: its suite also runs the program on a real X server and checks
# an installed tree.
zelto_packages "${zelto_base_packages[@]}" ${zelto_want_desktop:+"${zelto_install_packages[@]}" "${zelto_desktop_packages[@]}"}

build="$root/build"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)"
