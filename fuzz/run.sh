#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UBSan) in build-fuzz and runs each
# for a bounded time on the seed corpora. Exits non-zero when any target finds a crash, a hang, a
# leak or a sanitizer report; the reproducer is then in build-fuzz/artifacts/<target>/.
#
#   bash fuzz/run.sh [seconds per target, default 300] [target ...]
#
# Targets: fuzz_text (plain-text reader), fuzz_subrip (SubRip reader and checker), fuzz_lang
# (language file), fuzz_conf (settings file). Each target's new inputs are kept in build-fuzz/corpus/<target>/ and reused by
# the next run. Leaks are looked for in a last pass over that corpus (checking at every new input
# would cost most of the run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
secs="${1:-300}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_text fuzz_subrip fuzz_lang fuzz_conf)

source "$root/tools/ready.sh"
zelto_packages "${zelto_base_packages[@]}" clang-14 libclang-rt-14-dev

# Debug, so that Qt's own range checks in inline code (QList::at and the like) count as findings.
build="$root/build-fuzz"
# The fuzz targets alone: the tests and benchmarks need packages of their own.
zelto_configure "$build" program -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DZELTO_FUZZ=ON
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions='$root/tests/lsan.supp':print_suppressions=0"

status=0
for t in "${targets[@]}"; do
    # Longest input worth mutating (seeds past it are cut): a title file or language table of a few
    # kilobytes reaches every branch; the real inputs stay far below the timeout.
    case "$t" in
        fuzz_text) maxlen=4096; seeds=("$root/fuzz/seeds/text"); dict=(-dict="$root/fuzz/text.dict") ;;
        fuzz_subrip) maxlen=8192; seeds=(); dict=(-dict="$root/fuzz/subrip.dict") ;;
        fuzz_lang) maxlen=8192; seeds=("$root/fuzz/seeds/lang"); dict=() ;;
        fuzz_conf) maxlen=8192; seeds=("$root/fuzz/seeds/conf"); dict=(-dict="$root/fuzz/conf.dict") ;;
        *) echo "unknown target $t"; exit 2 ;;
    esac
    corpus="$build/corpus/$t"
    artifacts="$build/artifacts/$t"
    mkdir -p "$corpus" "$artifacts"
    # The first folder takes the new inputs; the others (checked-in title files, earlier findings)
    # are only read.
    # (A folder that is not there would end the fuzzer at once.)
    [ -d "$root/tests/data" ] && seeds+=("$root/tests/data")
    flags=(-max_len="$maxlen" -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$artifacts/" -print_final_stats=1)
    echo "== $t: ${secs} s"
    if ! "$build/fuzz/$t" "${flags[@]}" "${dict[@]}" -detect_leaks=0 -max_total_time="$secs" "$corpus" "${seeds[@]}"; then
        echo "== $t: FINDING, see $artifacts/"
        status=1
        continue
    fi
    echo "== $t: leak pass over $(ls "$corpus" | wc -l) inputs"
    if ! "$build/fuzz/$t" "${flags[@]}" -detect_leaks=1 -runs=0 "$corpus"; then
        echo "== $t: LEAK, see $artifacts/"
        status=1
    fi
done
exit $status
