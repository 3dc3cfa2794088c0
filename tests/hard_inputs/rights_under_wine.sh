#!/bin/sh
# The rights refusals of the Windows programs under Wine, met as a player whose user may not
# change a folder or a file of the game. Wine gives a folder or a file the security its Unix
# permissions say, for the Unix user that runs Wine; root passes every permission, so the
# programs run as the user "nobody", in a Wine prefix of that user's own. Each refusal must come
# before the run's first step, with the rights advice, and change nothing.
# Arguments: the folder of the Windows programs, a scratch folder. Exits 77 when it cannot run.
set -eu
bin=$1
work=$2

if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
    echo "needs root and setpriv (util-linux) to run Wine as another user"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/home"
game="$work/game"
(cd "$work" && WINEDEBUG=-all wine "$bin/make_sample_game.exe" game --art-bytes 8192 >/dev/null)
cp "$bin/pellox_06.exe" "$game/"
cp "$bin/korvel.exe" "$game/database/"
chown -R nobody:nogroup "$work"

failures=0
fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}

# Runs a program of the game as the player: "<folder> <program> [argument]"; leaves its exit
# status, standard output and standard error in $status, $work/out and $work/err.
run_as_player() {
    status=0
    (cd "$1" && setpriv --reuid=65534 --regid=65534 --clear-groups \
        env HOME="$work/home" WINEPREFIX="$work/home/prefix" WINEDEBUG=-all \
        wine "$2" ${3:+"$3"} <"$work/home/empty" >"$work/out" 2>"$work/err") || status=$?
}
: >"$work/home/empty"

# "<what> <status> <text on standard error>...": the run was refused as it should be.
expect_refused() {
    what=$1
    expected=$2
    shift 2
    [ "$status" = "$expected" ] || fail "$what: exit status $status, expected $expected"
    # Our texts are wrapped within the console's width: searched for with their lines joined.
    said=$(sed 's/\r$//' "$work/err" | tr '\n' ' ')
    for text in "$@"; do
        printf '%s' "$said" | grep -qF -- "$text" || fail "$what: standard error lacks: $text"
    done
    # The installer's first step begins with this line; korvel's first copy with a file's name.
    ! grep -qF "Please wait" "$work/out" || fail "$what: a step began"
    ! grep -qF ".sav ..." "$work/out" || fail "$what: a copy began"
    [ "$(snapshot)" = "$before" ] || fail "$what: the game folder changed"
    cat "$work/err"
}

snapshot() {
    (cd "$game" && find . -print | sort && find . -type f -exec md5sum {} + | sort)
}

advice_installer="Nothing was changed. Give your user the right to change the game folder, or start the program as administrator, then start pellox_06.exe again."
advice_korvel="Give your user the right to change the game folder, or start the program as administrator, then start korvel.exe again."

chmod 0555 "$game/database"
before=$(snapshot)
run_as_player "$game" pellox_06.exe
expect_refused "installer, database folder without rights" 3 \
    "database: your user may not make, rename or delete files in this folder: Access denied." \
    "$advice_installer"
run_as_player "$game/database" korvel.exe -run
expect_refused "korvel, database folder without rights" 1 \
    "country_files.lock could not be made: Access denied. Nothing was changed." \
    "$advice_korvel"
chmod 0755 "$game/database"

chown root:root "$game/database/country34.sav"
chmod 0444 "$game/database/country34.sav"
before=$(snapshot)
run_as_player "$game" pellox_06.exe
expect_refused "installer, read-only country file of another user" 3 \
    "database\\country34.sav: your user may not replace this file: Access denied." \
    "$advice_installer"
run_as_player "$game/database" korvel.exe -run
expect_refused "korvel, read-only country file of another user" 1 \
    "country34.sav: cannot be replaced: Access denied. No country file was changed." \
    "$advice_korvel"

# Only this prefix's server: whatever the runs left there ends with it.
setpriv --reuid=65534 --regid=65534 --clear-groups env WINEPREFIX="$work/home/prefix" \
    wineserver -k 2>/dev/null || true
chmod -R u+w "$work"
rm -rf "$work"
if [ "$failures" != 0 ]; then
    exit 1
fi
echo "all refused before the first step"
