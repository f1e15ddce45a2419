#!/usr/bin/env bash
# zelto_packages PKG...: installs the Debian packages that are missing (apt-get update once first,
# through sudo when not root); nothing at all when every one is there. Sourced by the scripts.
zelto_packages() {
    local missing=() p sudo=""
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing Debian packages, and no sudo to install them. Run as root:" >&2
            echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
            return 1
        fi
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

zelto_base_packages=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core
                     libxcb1-dev libxcb-xinerama0-dev libuchardet-dev)
# What the installation test checks the installed tree with: the desktop entry, the metadata and
# the manual pages.
zelto_install_packages=(desktop-file-utils appstream groff-base)
# What package.sh needs: dpkg-shlibdeps and file (for CPack's dependency search), lintian.
zelto_package_packages=(dpkg-dev file lintian)
# What the tests on a real X server drive: the server, three window managers, XTest input, and
# Composite to see whether a compositing manager keeps a picture of a window.
zelto_desktop_packages=(xvfb xserver-xephyr xauth openbox xfwm4 mutter dbus dbus-x11 libx11-dev libxtst-dev
                        libxcomposite-dev x11-xserver-utils)
