#!/usr/bin/env bash
# Makes the machine ready and builds incrementally; sourced by run.sh (zelto_ready program) and
# test.sh (zelto_ready all). Sourcing it only defines the functions.
#
#   program  the packages the program needs; builds zelto and zelto-check
#   all      also those of the tests (a real X server, window managers, the installed tree's
#            checkers); builds everything, the tests and benchmarks included
#
# A configure that failed, or that was stopped, is done again by the next run: the build folder
# holds the stamp zelto-configured only after a configure went through.
zelto_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$zelto_root/tools/packages.sh"

# zelto_configure BUILD MODE [CMAKE ARGS]: configures BUILD for MODE (program or all) unless a
# configure that went through left it ready for that; the arguments go after the defaults, so they
# may set the build type. A build folder that was never configured whole starts anew: a first
# configure that failed may have cached what it could not find (a compiler, say), which a second
# configure would read instead of looking again.
zelto_configure() {
    local build="$1" mode="$2" stamp="$1/zelto-configured" on
    shift 2
    if [ -f "$stamp" ]; then
        # A build for the tests serves the program too; one for the program alone must be
        # configured again for the tests.
        if [ "$mode" = program ] || [ "$(cat "$stamp")" = all ]; then
            return 0
        fi
    fi
    rm -f "$stamp"
    if [ ! -f "$build/Makefile" ]; then
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    if [ "$mode" = all ]; then on=ON; else on=OFF; fi
    if ! cmake -S "$zelto_root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZELTO_BUILD_TESTS=$on -DZELTO_BUILD_BENCH=$on "$@"; then
        echo "The configure step failed (see above); the next run of the script configures again." >&2
        return 1
    fi
    echo "$mode" >"$stamp"
}

# zelto_ready MODE: installs what MODE needs, configures build/ and builds.
zelto_ready() {
    local mode="$1" build="$zelto_root/build"
    if [ "$mode" = all ]; then
        zelto_packages "${zelto_base_packages[@]}" "${zelto_install_packages[@]}" "${zelto_desktop_packages[@]}"
    else
        zelto_packages "${zelto_base_packages[@]}"
    fi
    zelto_configure "$build" "$mode"
    if [ "$mode" = all ]; then
        cmake --build "$build" -j "$(nproc)"
    else
        cmake --build "$build" -j "$(nproc)" --target zelto zelto-check
    fi
}
