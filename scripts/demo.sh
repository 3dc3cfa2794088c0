#!/usr/bin/env bash
# The patch at work on a sample game folder: install, what changed, uninstall, and proof that
# the folder is back byte for byte. Run from the repository root (fresh Debian 12 is fine).
set -euo pipefail
cd "$(dirname "$0")/.."

heading() { printf '\n\033[1m== %s ==\033[0m\n' "$*"; }

heading "Packages"
bash scripts/install_packages.sh
echo "cmake, ninja, g++ and GoogleTest are present."

heading "Build (native preset)"
cmake --preset native >/dev/null
cmake --build --preset native --target pellox_06 pellox_uninstall make_sample_game editor_stub \
    -- -j2 | tail -n 1
bin=build/native/bin

heading "Sample game folder"
rm -rf demo
"$bin/make_sample_game" demo/game --seed 1 --art-bytes 4000000
cp -a demo/game demo/pristine
(cd demo/game && find . -type f | sort | sed -n '1,8p' && echo "... $(find . -type f | wc -l) files")

heading "Install: pellox_06.exe in the game folder"
cp "$bin/pellox_06.exe" demo/game/
set +e
(cd demo/game && ./pellox_06.exe </dev/null)
status=$?
set -e
printf '\n(exit status %d)\n' "$status"
rm demo/game/pellox_06.exe

heading "What the installation changed"
echo "Country list: the entries of the Netherlands and San Marino changed places"
for name in Niederlande "San Marino"; do
    before=$(grep -n -a "^$name" demo/pristine/database/countries.sav | cut -d: -f1)
    after=$(grep -n -a "^$name" demo/game/database/countries.sav | cut -d: -f1)
    printf '  %-12s line %4s -> line %4s\n' "$name" "$before" "$after"
done
echo "Results script:"
diff <(tr -d '\r' <demo/pristine/script/Results.txt) <(tr -d '\r' <demo/game/script/Results.txt) |
    grep '^[<>]' | sed $'s/^/  /; s/\t/<TAB>/g' || true
echo "Art archives (bytes that differ, and sizes):"
for f in art_01.big art_02.big art_03.big; do
    differing=$(cmp -l "demo/pristine/$f" "demo/game/$f" 2>/dev/null | wc -l || true)
    printf '  %s: %s bytes differ, size %s -> %s\n' "$f" "$differing" \
        "$(stat -c %s "demo/pristine/$f")" "$(stat -c %s "demo/game/$f")"
done
changed=$(diff -rq demo/pristine/database demo/game/database | grep -c '^Files' || true)
echo "Database: $changed files differ, among them:"
diff -rq demo/pristine/database demo/game/database | grep '^Files' | head -n 5 |
    awk '{print "  " $2}' | sed 's|demo/pristine/||'
echo "A few changed lines of country34.sav (before < > after):"
diff <(tr -d '\r' <demo/pristine/database/country34.sav) \
    <(tr -d '\r' <demo/game/database/country34.sav) | grep '^[<>]' | head -n 8 | sed 's/^/  /'
echo "Files and folders added or removed by the run (the installer's marker is expected):"
diff -rq demo/pristine demo/game | grep -v '^Files' | sed 's/^/  /' || echo "  nothing"

heading "Uninstall: pellox_06.exe /uninstall (Pellox-UnInstall.exe present)"
cp "$bin/pellox_06.exe" "$bin/Pellox-UnInstall.exe" demo/game/
set +e
(cd demo/game && ./pellox_06.exe /uninstall </dev/null)
status=$?
set -e
printf '\n(exit status %d)\n' "$status"
rm demo/game/pellox_06.exe demo/game/Pellox-UnInstall.exe

heading "Is the folder back as it was?"
if diff -r demo/pristine demo/game >/dev/null; then
    (cd demo/pristine && find . -type f -print0 | sort -z | xargs -0 sha256sum) >demo/before.sha256
    (cd demo/game && sha256sum --quiet -c ../before.sha256)
    echo "Yes: all $(wc -l <demo/before.sha256) files are identical byte for byte" \
        "(diff -r and sha256sum agree)."
else
    echo "No, these differ:"
    diff -rq demo/pristine demo/game | sed 's/^/  /'
    exit 1
fi
