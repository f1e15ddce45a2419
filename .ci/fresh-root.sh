#!/usr/bin/env bash
# The README's two commands on a pristine Debian 12 root, as a newcomer takes them: a minbase root
# (debootstrap, kept in a cache folder outside the clone and made anew when missing) is copied,
# git is added, the project is cloned into a folder under /root whose name has a blank in it,
# with the shared folder beside it, then `bash run.sh` (no display: one line, status 1, the
# program built) and `bash test.sh` run there, each from nothing; then a user of that machine,
# without root rights, clones into a folder with a blank in it under its home folder and runs
# `bash test.sh` there too. Between the two, as root, every fuzz target runs for a minute
# (fuzz/run.sh 60). The exit status is that of the two test.sh runs and the fuzz pass.
#
#   bash .ci/fresh-root.sh     as root; the cache is $ZELTO_FRESH_CACHE, else /var/cache/zelto-fresh
#
# The packages come from the Debian mirror of this machine's own apt sources. Everything runs in
# mount and process namespaces of its own: when the run ends, whatever it started inside is gone
# and nothing it mounted is left mounted.
set -euo pipefail
clone="$(cd "$(dirname "$0")/.." && pwd)"
shared="$(cd "$clone/../shared" && pwd)"
cache="${ZELTO_FRESH_CACHE:-/var/cache/zelto-fresh}"
suite=bookworm

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-root: needs root (debootstrap, chroot, mounts)" >&2
    exit 2
fi

# The Debian sources of this machine for the release, its updates and its security updates, one
# "URI SUITE COMPONENTS" line each; both the one-line and the deb822 forms are read.
host_sources() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v s="$suite" '$1 == "deb" {
                i = 2; if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
                if ($(i+1) ~ "^" s "(-updates|-security)?$") { line = $i " " $(i+1); for (j = i+2; j <= NF; j++) line = line " " $j; print line }
            }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v s="$suite" '
            function flush(   n, u, k, t) {
                if (types ~ /(^| )deb( |$)/ && enabled != "no") {
                    n = split(uris, u, " "); k = split(suites, t, " ")
                    for (a = 1; a <= n; a++) for (b = 1; b <= k; b++)
                        if (t[b] ~ "^" s "(-updates|-security)?$") print u[a] " " t[b] " " comps
                }
                types = uris = suites = comps = enabled = ""
            }
            /^[ \t]*$/ { flush(); next }
            /^#/ { next }
            { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
              if (key == "types") types = $0; else if (key == "uris") uris = $0
              else if (key == "suites") suites = $0; else if (key == "components") comps = $0
              else if (key == "enabled") enabled = tolower($0) }
            END { flush() }' "$f"
    done
}
sources=$(host_sources | awk '!seen[$0]++')
mirror=$(awk -v s="$suite" '$2 == s { print $1; exit }' <<<"$sources")
if [ -z "$mirror" ]; then
    echo "fresh-root: no Debian $suite source in this machine's apt sources" >&2
    exit 2
fi
echo "== fresh root: mirror $mirror (from this machine's apt sources)"

source "$clone/tools/packages.sh"
zelto_packages debootstrap git

# The pristine root, made once and kept.
base="$cache/$suite-minbase"
if [ ! -f "$base/.zelto-complete" ]; then
    echo "== fresh root: debootstrap --variant=minbase $suite into $base"
    start=$SECONDS
    rm -rf "$base" "$base.part"
    mkdir -p "$cache"
    debootstrap --variant=minbase "$suite" "$base.part" "$mirror" >"$cache/debootstrap.log" 2>&1 \
        || { tail -20 "$cache/debootstrap.log"; echo "fresh-root: debootstrap failed" >&2; exit 2; }
    touch "$base.part/.zelto-complete"
    mv "$base.part" "$base"
    echo "== fresh root: made in $((SECONDS - start)) s"
fi

began=$SECONDS
# This run's copy, under a name of its own; the copies of runs that were stopped go first.
rm -rf "$cache"/run-*
run="$cache/run-$$"
trap 'rm -rf "$run"' EXIT
cp -a "$base" "$run"
rm -f "$run/.zelto-complete"
awk '{ printf "deb %s %s", $1, $2; for (i = 3; i <= NF; i++) printf " %s", $i; print "" }' <<<"$sources" \
    >"$run/etc/apt/sources.list"
cp /etc/resolv.conf "$run/etc/resolv.conf"
home="/root/title shows"
mkdir -p "$run$home/shared" "$run/mnt/origin"

# The newcomer's steps, run in the root as its root user.
cat >"$run/opt/fresh-steps.sh" <<'STEPS'
set -euo pipefail
cd /root
echo "== fresh root: apt-get install git"
apt-get -q update >/dev/null
DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends git >/dev/null
git -c safe.directory='*' clone -q /mnt/origin "$ZELTO_FRESH_HOME/zelto"
cd "$ZELTO_FRESH_HOME/zelto"
echo "== fresh root: bash run.sh in $PWD ($(git log -1 --format=%h))"
start=$SECONDS
status=0
bash run.sh >/tmp/run.log 2>&1 || status=$?
echo "== fresh root: run.sh exited $status after $((SECONDS - start)) s; its last line:"
tail -n 1 /tmp/run.log
fail=0
[ $status -eq 1 ] || { tail -40 /tmp/run.log; echo "FAIL: run.sh without a display must exit 1"; fail=1; }
tail -n 1 /tmp/run.log | grep -q "no graphical display" || { echo "FAIL: run.sh did not say there is no display"; fail=1; }
[ -x build/zelto ] && [ -x build/zelto-check ] || { echo "FAIL: run.sh did not build zelto and zelto-check"; fail=1; }
[ ! -e build/tests/tst_startup ] || { echo "FAIL: run.sh built the tests"; fail=1; }
[ $fail -eq 0 ] || exit 1
echo "== fresh root: bash test.sh"
start=$SECONDS
status=0
bash test.sh || status=$?
echo "== fresh root: test.sh exited $status after $((SECONDS - start)) s"

# Every fuzz target for a minute, all at once, as root (the script installs clang and its
# runtime): a target that no longer builds, no longer fuzzes or finds something fails CI.
echo "== fresh root: bash fuzz/run.sh 60"
start=$SECONDS
fstatus=0
bash fuzz/run.sh 60 >/tmp/fuzz.log 2>&1 || fstatus=$?
echo "== fresh root: fuzz/run.sh exited $fstatus after $((SECONDS - start)) s"
sed -n '/^target  /,$p' /tmp/fuzz.log
[ $fstatus -eq 0 ] || { tail -n 60 /tmp/fuzz.log; echo "FAIL: a fuzz target found something or did not fuzz"; }
[ $status -ne 0 ] || status=$fstatus

# A user of the machine, in a home folder of its own (mode 0700, as Debian makes it), clones
# into a folder with a blank too and runs test.sh: every package is there now, so it needs no
# root rights. The shared folder goes beside that clone, as the tests expect it.
useradd -m -K HOME_MODE=0700 -s /bin/bash newcomer
user_home=/home/newcomer
mkdir -p "$user_home/my shows"
cp -a "$ZELTO_FRESH_HOME/shared" "$user_home/my shows/shared"
chown -R newcomer:newcomer "$user_home/my shows"
echo "== fresh root: bash test.sh as the user newcomer in $user_home/my shows/zelto"
start=$SECONDS
ustatus=0
setpriv --reuid=newcomer --regid=newcomer --init-groups env -i HOME="$user_home" TERM="$TERM" CI="$CI" PATH="$PATH" \
    bash -euo pipefail -c '
        cd "$HOME/my shows"
        # The origin belongs to root; git hands no -c setting to the side that serves a clone.
        git config --global --add safe.directory /mnt/origin/.git
        git config --global --add safe.directory /mnt/origin
        git clone -q /mnt/origin zelto
        cd zelto
        bash test.sh' || ustatus=$?
echo "== fresh root: test.sh as newcomer exited $ustatus after $((SECONDS - start)) s"
[ $status -ne 0 ] || status=$ustatus
exit $status
STEPS

# Inside new mount and process namespaces: the mounts, then the steps in the root. The shared
# folder and the clone to take the project from are there read-only.
export ZELTO_FRESH_RUN="$run" ZELTO_FRESH_HOME="$home" ZELTO_FRESH_SHARED="$shared" ZELTO_FRESH_CLONE="$clone"
unshare --mount --pid --fork --propagation private bash -euo pipefail -c '
    r="$ZELTO_FRESH_RUN"
    mount -t proc proc "$r/proc"
    mount -t sysfs sysfs "$r/sys"
    mount --rbind /dev "$r/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$r/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$r/tmp"
    mount --bind "$ZELTO_FRESH_SHARED" "$r$ZELTO_FRESH_HOME/shared"
    mount -o remount,bind,ro "$r$ZELTO_FRESH_HOME/shared"
    mount --bind "$ZELTO_FRESH_CLONE" "$r/mnt/origin"
    mount -o remount,bind,ro "$r/mnt/origin"
    exec chroot "$r" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" CI="${CI:-}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ZELTO_FRESH_HOME="$ZELTO_FRESH_HOME" /bin/bash /opt/fresh-steps.sh
' || status=$?
echo "== fresh root: the whole check took $((SECONDS - began)) s, exit status ${status:-0}"
exit "${status:-0}"
