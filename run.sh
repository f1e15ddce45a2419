#!/usr/bin/env bash
# Makes the machine ready, builds and starts Zelto full screen.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/tools/ready.sh"
exec "$root/build/zelto"
