#!/bin/sh
# Runs every libFuzzer target of a POSTER_FUZZ build for a given time each and prints runs per second and total runs.
# Each target grows a working corpus in <build>/fuzz/<target> from its seeds in tests/fuzz/corpus/<target>. An input
# that crashes, hangs (longer than FUZZ_TIMEOUT seconds) or runs out of memory is copied to
# tests/fuzz/regressions/<target>/, which the ordinary tests replay; the target then fuzzes on for the rest of its time.
# Usage: scripts/run-fuzz.sh BUILD SECONDS [TARGET ...]
set -e
cd "$(dirname "$0")/.."
# Absolute paths: the targets work in a content folder of their own.
build=$(cd "$1" && pwd)
seconds=$2
shift 2
[ $# -gt 0 ] || set -- page_picture question_picture rtf print_params question_base_plain question_base_scrambled \
    gift_import moodle_xml_import
timeout=${FUZZ_TIMEOUT:-10}
status=0
for target in "$@"; do
    # Bases and print parameters are small text files; documents and pictures may be larger.
    case $target in
    question_base_*) max_len=8192 ;;
    print_params) max_len=4096 ;;
    *) max_len=65536 ;;
    esac
    program=$build/bin/fuzz_$target
    work=$build/fuzz/$target
    artifacts=$build/fuzz-artifacts/$target
    regressions=$PWD/tests/fuzz/regressions/$target
    mkdir -p "$work" "$artifacts"
    runs=0
    left=$seconds
    attempts=0
    found=0
    while [ "$left" -gt 0 ] && [ $attempts -lt 10 ]; do
        attempts=$((attempts + 1))
        log=$artifacts/run-$attempts.log
        start=$(date +%s)
        rc=0
        "$program" -max_total_time="$left" -timeout="$timeout" -rss_limit_mb=2048 -max_len=$max_len \
            -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$PWD/tests/fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
        left=$((left - ($(date +%s) - start)))
        n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        runs=$((runs + ${n:-0}))
        [ $rc -eq 0 ] && break
        new=0
        for input in "$artifacts"/crash-* "$artifacts"/timeout-* "$artifacts"/oom-* "$artifacts"/leak-*; do
            [ -f "$input" ] || continue
            mkdir -p "$regressions"
            mv "$input" "$regressions/"
            echo "fuzz $target: kept tests/fuzz/regressions/$target/$(basename "$input")"
            new=1
            found=$((found + 1))
        done
        if [ $new -eq 0 ]; then
            echo "fuzz $target: the fuzzer stopped without an input to keep (exit $rc); see $log" >&2
            tail -20 "$log" >&2
            status=1
            break
        fi
        grep -m1 -A12 "ERROR: \|fuzz check failed" "$log" | sed "s/^/fuzz $target:   /" || true
    done
    elapsed=$((seconds - left))
    [ $elapsed -gt 0 ] || elapsed=1
    echo "fuzz $target: $runs runs in $elapsed s, $((runs / elapsed)) runs/s, $found failing inputs kept"
    [ $found -eq 0 ] || status=1
done
exit $status
