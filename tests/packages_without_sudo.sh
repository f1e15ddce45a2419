#!/usr/bin/env bash
# The package step of the set-up scripts, run by a user who is not root and has no sudo, for a
# package that is not installed: it must print the apt-get line to run as root and fail.
set -u
packages="$1"
script="source '$packages'; zelto_packages zelto-no-such-package-for-this-test"
if [ "$(id -u)" -eq 0 ]; then
    # As an unprivileged user, with a PATH that holds no sudo. The script goes beside the PATH's
    # commands: that user may not read the clone (under /root, or a home folder of mode 0700).
    bin=$(mktemp -d)
    chmod 755 "$bin"
    for c in bash dpkg-query grep id; do ln -s "$(command -v "$c")" "$bin/$c"; done
    cp "$packages" "$bin/packages.sh"
    chmod 644 "$bin/packages.sh"
    script="source '$bin/packages.sh'; zelto_packages zelto-no-such-package-for-this-test"
    out=$(cd / && setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH="$bin" bash -c "$script" 2>&1)
    status=$?
    rm -rf "$bin"
elif command -v sudo >/dev/null 2>&1; then
    echo "this user has sudo: nothing to check here"
    exit 77
else
    out=$(bash -c "$script" 2>&1)
    status=$?
fi
echo "$out"
[ "$status" -ne 0 ] || { echo "FAIL: exit status 0"; exit 1; }
grep -q "Run as root:" <<<"$out" || { echo "FAIL: no word of root"; exit 1; }
grep -q "apt-get install -y --no-install-recommends zelto-no-such-package-for-this-test" <<<"$out" \
    || { echo "FAIL: no apt-get line"; exit 1; }
grep -qi "sudo: command not found" <<<"$out" && { echo "FAIL: tried sudo"; exit 1; }
echo "ok"
