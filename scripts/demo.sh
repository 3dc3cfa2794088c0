#!/usr/bin/env bash
# The patch at work on a sample game folder: install, what changed, uninstall, and proof that
# the folder is back byte for byte. Run from the repository root (fresh Debian 12 is fine).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/native
bin=$build/bin
heading() { printf '\n\033[1m== %s ==\033[0m\n' "$*"; }

# The installer's console as the user sees it, except the command interpreter's "1 file(s)
# moved." after each of its ~210 moves, which is counted instead of shown.
show_console() {
    awk '{
        line = $0; sub(/\r$/, "", line)
        moved += gsub(/ *1 file\(s\) moved\./, "", line)
        if (line ~ /^\.*$/) printf "%s", line; else printf "%s\n", line
    } END {
        printf "\n[the command interpreter also said \"1 file(s) moved.\" %d times]\n", moved
    }' "$1"
}

# How often each name occurs in an archive before and after, e.g. "g41 12->9".
name_counts() {
    local archive=$1
    shift
    local name out=""
    for name in "$@"; do
        local before after
        before=$(grep -a -o -F -- "$name" "demo/pristine/$archive" | wc -l)
        after=$(grep -a -o -F -- "$name" "demo/game/$archive" | wc -l)
        out+=" $name $before->$after"
    done
    echo "$out"
}

run_installer() {
    local log=$1
    shift
    set +e
    (cd demo/game && ./pellox_06.exe "$@" </dev/null >"../$log" 2>&1)
    local status=$?
    set -e
    show_console "demo/$log"
    echo "[exit status $status]"
}

heading "Packages"
bash scripts/install_packages.sh
echo "cmake, ninja, g++ and GoogleTest are present."

heading "Build (native preset, $build)"
cmake --preset native >/dev/null
cmake --build --preset native --target pellox_06 pellox_uninstall make_sample_game editor_stub \
    -- -j2 | tail -n 1

heading "Sample game folder demo/game"
rm -rf demo
"$bin/make_sample_game" demo/game --seed 1 --art-bytes 4000000
cp -a demo/game demo/pristine
ls -l demo/game | sed 1d
echo "database/: $(ls demo/game/database | wc -l) files (the country list and 206 country files)"

heading "Install: ./pellox_06.exe in the game folder"
cp "$bin/pellox_06.exe" demo/game/
run_installer install.log
rm demo/game/pellox_06.exe

heading "What the installation changed"
echo "Country list: the entries of the Netherlands and San Marino changed places"
for name in Niederlande "San Marino"; do
    before=$(grep -n -a "^$name" demo/pristine/database/countries.sav | cut -d: -f1)
    after=$(grep -n -a "^$name" demo/game/database/countries.sav | cut -d: -f1)
    printf '  %-12s line %4s -> line %4s\n' "$name" "$before" "$after"
done
echo "Results script (before <, after >):"
diff <(tr -d '\r' <demo/pristine/script/Results.txt) <(tr -d '\r' <demo/game/script/Results.txt) |
    sed -n $'/^[<>]/{s/^/  /; s/\t/<TAB>/g; p}' || true
echo "Art archives: names found before->after, and sizes"
echo "  art_01.big:$(name_counts art_01.big country_41 country_34 country41 country34 g41 g34)"
echo "  art_02.big:$(name_counts art_02.big sanmarino. niederlande.)"
echo "  art_03.big:$(name_counts art_03.big '\41.tpi' '\34.tpi')"
for f in art_01.big art_02.big art_03.big; do
    printf '  %s: %s -> %s bytes\n' "$f" "$(stat -c %s "demo/pristine/$f")" \
        "$(stat -c %s "demo/game/$f")"
done
diff -rq demo/pristine/database demo/game/database | awk '/^Files/ {print $2}' |
    sed 's|demo/pristine/||' >demo/changed.txt || true
echo "Database: $(wc -l <demo/changed.txt) files differ, e.g. $(sed -n '1,4p' demo/changed.txt | tr '\n' ' ')"
echo "database/country34.sav now holds country 41's data, rewritten for its new number"
echo "(old country41.sav <, new country34.sav >; first lines):"
diff <(tr -d '\r' <demo/pristine/database/country41.sav) \
    <(tr -d '\r' <demo/game/database/country34.sav) | sed -n '/^[<>]/p' | sed -n '1,10s/^/  /p' ||
    true
swept=$(diff <(tr -d '\r' <demo/pristine/database/country12.sav) \
    <(tr -d '\r' <demo/game/database/country12.sav) | grep -c '^>' || true)
echo "database/country12.sav: $swept club and player lines with 34 or 41 swapped, e.g.:"
diff <(tr -d '\r' <demo/pristine/database/country12.sav) \
    <(tr -d '\r' <demo/game/database/country12.sav) | sed -n '1,4s/^/  /p' || true
echo "Added or removed by the run (the installer's marker is expected):"
diff -rq demo/pristine demo/game | sed -n '/^Only/s/^/  /p' || true

heading "Uninstall: ./pellox_06.exe /uninstall, with Pellox-UnInstall.exe present"
cp "$bin/pellox_06.exe" "$bin/Pellox-UnInstall.exe" demo/game/
run_installer uninstall.log /uninstall
rm demo/game/pellox_06.exe demo/game/Pellox-UnInstall.exe

heading "Is the game folder back as it was?"
if diff -r demo/pristine demo/game >/dev/null; then
    (cd demo/pristine && find . -type f -print0 | sort -z | xargs -0 sha256sum) >demo/before.sha256
    (cd demo/game && sha256sum --quiet -c ../before.sha256)
    echo "Yes: all $(wc -l <demo/before.sha256) files are identical byte for byte" \
        "(diff -r and sha256sum agree), and no file or folder was added or left behind."
else
    echo "No, these differ:"
    diff -rq demo/pristine demo/game | sed 's/^/  /'
    exit 1
fi
