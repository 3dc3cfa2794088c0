#!/usr/bin/env bash
# Instruction counts of the text and art steps under callgrind, which are the same on every run
# however busy the machine is: a whole install on a 20 MB country database and 3 x 32 MiB art
# archives, and korvel over the same country files.
#
#   bench/callgrind_counts.sh [folder of the native programs, default build/native/bin]
set -euo pipefail
bin=$(cd "${1:-build/native/bin}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/make_sample_game" "$work/game" --database-bytes 20000000 --art-bytes 33554432 >/dev/null
cp "$bin/pellox_06.exe" "$work/game/"
cp -r "$work/game/database" "$work/korvel"
: >"$work/empty"

count() {  # name, output file, then the inclusive counts of functions matching a pattern
    local name=$1 out=$2 pattern=$3
    printf '%-8s %15s instructions in all\n' "$name" \
        "$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {print $1}')"
    callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null | grep -E "$pattern" |
        sed -E 's/^ *([0-9,]+) .*[?]{3}:([^(]*)\(.*/\1 \2/' | awk '{printf "%24s  %s\n", $1, $2}'
}

(cd "$work/game" && valgrind --tool=callgrind --callgrind-out-file="$work/install.out" \
    ./pellox_06.exe <"$work/empty" >/dev/null 2>"$work/install.log")
count install "$work/install.out" \
    ':installer::(swapArt0[123]|exchangeCountryDatabases|sweepCountryNumbers)\('

(cd "$work/korvel" && valgrind --tool=callgrind --callgrind-out-file="$work/korvel.out" \
    "$bin/korvel.exe" -run <"$work/empty" >/dev/null 2>"$work/korvel.log")
count korvel "$work/korvel.out" ':rewriter::(RewriteClubIndex|RewritePlayerIndex)\('
