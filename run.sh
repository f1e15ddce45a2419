#!/usr/bin/env bash
# Makes the machine ready for the program alone, builds zelto and zelto-check, and starts Zelto
# full screen.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/tools/ready.sh"
zelto_ready program
exec "$root/build/zelto" "$@"
