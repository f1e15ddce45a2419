#!/usr/bin/env bash
# Makes the machine ready, builds and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/tools/ready.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
