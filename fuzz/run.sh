#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UBSan) in build-fuzz and runs them,
# all at once, each in a process and working folder of its own, for a bounded time on the seed
# corpora. Exits non-zero when any target finds a crash, a hang, a leak, a sanitizer report or
# memory past its bound, or when a target did not fuzz for the time asked; the reproducer is then
# in build-fuzz/artifacts/<target>/ and the fuzzer's output in build-fuzz/logs/<target>.log.
#
#   bash fuzz/run.sh [seconds per target, default 300] [target ...]
#
# Targets: fuzz_text (plain-text reader), fuzz_subrip (SubRip reader and checker), fuzz_lang
# (language file), fuzz_conf (settings file), fuzz_repair (zelto-check's repair of a SubRip file).
# Each target's new inputs are kept in build-fuzz/corpus/<target>/ and reused by the next run.
# Leaks are looked for in a last pass over that corpus (checking at every new input would cost most
# of the run). The real SubRip files of ../shared/corpus/subrip are read as seeds where they lie.
#
# ZELTO_FUZZ_RSS_MB (default 2048): the memory a target may hold; past it the run is a finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
secs="${1:-300}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_text fuzz_subrip fuzz_lang fuzz_conf fuzz_repair)
rss_mb="${ZELTO_FUZZ_RSS_MB:-2048}"
shared_srt="$root/../shared/corpus/subrip"

for t in "${targets[@]}"; do
    case "$t" in
        fuzz_text | fuzz_subrip | fuzz_lang | fuzz_conf | fuzz_repair) ;;
        *) echo "unknown target $t"; exit 2 ;;
    esac
done

source "$root/tools/ready.sh"
zelto_packages "${zelto_base_packages[@]}" clang-14 libclang-rt-14-dev

# Debug, so that Qt's own range checks in inline code (QList::at and the like) count as findings.
build="$root/build-fuzz"
# The fuzz targets alone: the tests and benchmarks need packages of their own.
zelto_configure "$build" program -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DZELTO_FUZZ=ON
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# What a target holds stays flat (about 60 MB live after 5 000 inputs as after 17 000 in the
# plain-text target). Its memory as the system sees it grows with what AddressSanitizer keeps for
# itself: the quarantine of freed blocks (256 MB unless told), every distinct stack a block was
# allocated or freed from (33 MB after a minute, 66 MB after three, never given back), and the
# freed blocks its allocator keeps for reuse. An input frees some 7 MB, so 64 MB of quarantine
# still holds everything freed while this input and the one before ran: a use after free within
# an input is caught as before. (Fewer frames per stack held no target measurably lower.)
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:quarantine_size_mb=64"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions='$root/tests/lsan.supp':print_suppressions=0"

# fuzz_one TARGET: the fuzzing run, then the leak pass; its output goes to build-fuzz/logs/TARGET.log
# and its verdict, one word, to build-fuzz/logs/TARGET.verdict.
fuzz_one() {
    local t="$1" maxlen seeds=() dict=() d
    # Longest input worth mutating (seeds past it are cut): a title file or language table of a few
    # kilobytes reaches every branch; the real inputs stay far below the timeout.
    case "$t" in
        fuzz_text) maxlen=4096; seeds=("$root/fuzz/seeds/text"); dict=(-dict="$root/fuzz/text.dict") ;;
        fuzz_subrip | fuzz_repair) maxlen=8192; seeds=("$root/fuzz/seeds/subrip" "$shared_srt"); dict=(-dict="$root/fuzz/subrip.dict") ;;
        fuzz_lang) maxlen=8192; seeds=("$root/fuzz/seeds/lang") ;;
        fuzz_conf) maxlen=8192; seeds=("$root/fuzz/seeds/conf"); dict=(-dict="$root/fuzz/conf.dict") ;;
    esac
    local corpus="$build/corpus/$t" artifacts="$build/artifacts/$t" work="$build/work/$t"
    local log="$build/logs/$t.log" verdict="$build/logs/$t.verdict"
    mkdir -p "$corpus" "$artifacts" "$work"
    rm -f "$verdict"
    # The first folder takes the new inputs; the others are only read. A folder that is not there
    # would end the fuzzer at once, so only those that are go in.
    local read=()
    for d in "${seeds[@]}"; do
        [ -d "$d" ] && read+=("$d")
    done
    local flags=(-max_len="$maxlen" -timeout=10 -rss_limit_mb="$rss_mb" -malloc_limit_mb="$rss_mb"
                 -artifact_prefix="$artifacts/" -print_final_stats=1)
    # Each in a working folder of its own: whatever a target leaves there is its own.
    cd "$work"
    echo "== $t: ${secs} s, seeds: ${read[*]:-none}" >"$log"
    if ! "$build/fuzz/$t" "${flags[@]}" "${dict[@]}" -detect_leaks=0 -max_total_time="$secs" \
        "$corpus" "${read[@]}" >>"$log" 2>&1; then
        echo FINDING >"$verdict"
        return
    fi
    # A fuzzer that ends early without a finding (a seed folder it cannot read, a flag it does not
    # know) must not pass for one that fuzzed.
    local ran
    ran=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second(s)$/\1/p' "$log" | tail -n 1)
    if [ -z "$ran" ] || [ "$ran" -lt $((secs - 1)) ]; then
        echo NOTRUN >"$verdict"
        return
    fi
    echo "== $t: leak pass over $(ls "$corpus" | wc -l) inputs" >>"$log"
    if ! "$build/fuzz/$t" "${flags[@]}" -detect_leaks=1 -runs=0 "$corpus" >>"$log" 2>&1; then
        echo LEAK >"$verdict"
        return
    fi
    echo ok >"$verdict"
}

mkdir -p "$build/logs"
pids=()
for t in "${targets[@]}"; do
    echo "== $t: ${secs} s, output in $build/logs/$t.log"
    fuzz_one "$t" &
    pids+=($!)
done
for p in "${pids[@]}"; do
    wait "$p" || true
done

# One line per target: executions, seconds, the memory held once the seeds were read and at the
# end, and the verdict.
status=0
printf '%-12s %10s %6s %12s %12s  %s\n' target runs secs "rss_seeds_mb" "rss_peak_mb" verdict
for t in "${targets[@]}"; do
    log="$build/logs/$t.log"
    v=$(cat "$build/logs/$t.verdict" 2>/dev/null || echo NOTRUN)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | head -n 1)
    ran=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second(s)$/\1/p' "$log" | head -n 1)
    first=$(sed -n 's/.*INITED.* rss: \([0-9]*\)Mb.*/\1/p' "$log" | head -n 1)
    peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | head -n 1)
    printf '%-12s %10s %6s %12s %12s  %s\n' "$t" "${runs:--}" "${ran:--}" "${first:--}" "${peak:--}" "$v"
    if [ "$v" != ok ]; then
        status=1
        echo "== $t: $v, see $build/artifacts/$t/ and the end of $log:"
        tail -n 40 "$log"
    fi
done
exit $status
