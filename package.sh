#!/usr/bin/env bash
# Makes the machine ready, builds a Release in build-deb/ and makes the Debian package
# build-deb/zelto_<version>_<arch>.deb from the install rules; then checks it with lintian.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"

source "$root/tools/ready.sh"
zelto_packages "${zelto_base_packages[@]}" "${zelto_package_packages[@]}"

build="$root/build-deb"
# Debian's own compiler and linker flags, hardening included; CMake takes them at the first configure.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# The program alone (the tests and benchmarks are not packaged, and need packages of their own);
# cpack installs without building everything first.
zelto_configure "$build" program -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$build" -j "$(nproc)" --target zelto_installed
rm -f "$build"/zelto_*.deb
(cd "$build" && cpack -G DEB)

deb=$(ls "$build"/zelto_*.deb)
echo "== lintian $deb =="
lintian --fail-on error "$deb"
echo "Package: $deb"
