#!/usr/bin/env bash
# Builds the presets and runs every test: native, native with sanitizers, the Windows build
# under Wine, and a bounded run of the clang fuzz targets. Ends with one line "N passed, M failed".
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh --all || exit 1

export WINEDEBUG=-all
# The first start of Wine sets up its prefix; parallel first starts fail, so do it once here.
# The server and Wine's own services then stay up for the whole run, with their output on
# /dev/null: started by a test instead, they would hold that test's output open, and CTest would
# wait for them. Tests that need windows start their own virtual display with a private copy of
# the prefix.
wineserver -p >/dev/null 2>&1 </dev/null || true
wineboot --init >/dev/null 2>&1 </dev/null || true

summary=$(mktemp)
# Each phase's header tells the minutes since the start, so slow phases show in CI's log.
phase() {
    echo "=== $* (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"
}
run_preset() {
    local preset=$1
    shift
    phase "$preset: configure and build"
    cmake --preset "$preset" >/dev/null || { echo "0 0 1" >>"$summary"; return; }
    cmake --build --preset "$preset" -j2 || { echo "0 0 1" >>"$summary"; return; }
    phase "$preset: tests"
    local log
    log=$(mktemp)
    "$@" ctest --preset "$preset" 2>&1 | tee "$log"
    # CTest's own summary: "NN% tests passed, F tests failed out of T".
    local line total failed
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [ -z "$line" ]; then
        echo "0 0 1" >>"$summary"
        return
    fi
    failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
    echo "$((total - failed)) $failed 0" >>"$summary"
}

run_preset native
run_preset native-asan
run_preset windows
# The fuzz targets only, each fuzzed for PELLOX_FUZZ_SECONDS (20 by default).
run_preset fuzz

phase "release package"
if cmake --build --preset windows --target package; then
    ls -l build/windows/dist/
else
    echo "0 0 1" >>"$summary"
fi

read -r passed failed broken < <(awk '{p+=$1; f+=$2; b+=$3} END {print p+0, f+0, b+0}' "$summary")
if [ "$broken" -gt 0 ]; then
    echo "$broken build or package step(s) failed"
fi
wineserver -k >/dev/null 2>&1 || true
phase "done"
echo "$passed passed, $((failed + broken)) failed"
[ "$failed" -eq 0 ] && [ "$broken" -eq 0 ]
