#!/usr/bin/env bash
# Reads back, as a player sees them, the windows of the Windows build under Wine: for each case,
# in English and in German, a fresh sample game folder, the program started as a double-click
# starts it (its console is Wine's own window), and a screenshot of every console window and
# message box, with its title, its text as read from the window, and the time from the start to
# what it shows. A tool for reading back by eye, not a test: nothing here passes or fails.
set -euo pipefail

usage() {
    echo "usage: $0 [OUTPUT_FOLDER] [CASE...]   (as root; the Windows build in build/windows/bin," >&2
    echo "       or PELLOX_WINDOWS_BIN; cases: $all_cases; default: all)" >&2
    exit 2
}
all_cases="install-country-file-read-only install-database-not-writable install-file-held
install-full-disk uninstall-country-file-read-only uninstall-database-not-writable
uninstall-file-held uninstall-full-disk uninstall-closed-early uninstall-closed-at-pause
uninstall-closed-early-then-at-pause installer-closed-exit-code"
all_cases=$(echo $all_cases)

[ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ] && usage
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/pellox-read-back-$(date -u +%Y%m%d-%H%M%S)}
shift || true
cases=${*:-$all_cases}
bin=$(cd "${PELLOX_WINDOWS_BIN:-$root/build/windows/bin}" 2>/dev/null && pwd) || usage
for program in pellox_06.exe Pellox-UnInstall.exe korvel.exe make_sample_game.exe \
    platform_win32_probe.exe uninstaller_window_probe.exe console_window_probe.exe \
    file_holder.exe; do
    [ -f "$bin/$program" ] || { echo "missing $bin/$program: build the windows preset" >&2; exit 2; }
done
for tool in wine wineserver Xvfb xdotool import setpriv; do
    command -v "$tool" >/dev/null || { echo "missing $tool: bash scripts/install_packages.sh --all" >&2; exit 2; }
done
[ "$(id -u)" = 0 ] || { echo "needs root: runs Wine as the user nobody, mounts a small disk" >&2; exit 2; }

mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d /tmp/pellox-read-back-work.XXXXXX)
chmod 0755 "$work"
xvfb_pid=
mount_point=
cleanup() {
    # Each prefix's server is ended by its own user: the rest of the programs end with it.
    [ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    [ -d "$work/nobody/prefix" ] && setpriv --reuid=65534 --regid=65534 --clear-groups \
        env WINEPREFIX="$work/nobody/prefix" wineserver -k 2>/dev/null || true
    sleep 1
    [ -n "$mount_point" ] && umount "$mount_point" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A virtual display of our own: Wine fixes a desktop's display when its first program starts.
display=
for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -ac >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

echo "preparing Wine prefixes (a copy of ${WINEPREFIX:-$HOME/.wine}, and one of the user nobody)"
cp -a "${WINEPREFIX:-$HOME/.wine}" "$work/prefix"
mkdir -p "$work/nobody/home"
chown -R nobody:nogroup "$work/nobody"

# "<player> <language> <folder> <command>...": a Windows program as the player, in the folder.
# player: root (the copied prefix) or nobody (its own prefix, for missing rights).
as_player() {
    local player=$1 language=$2 folder=$3
    shift 3
    local locale=C.UTF-8
    [ "$language" = de ] && locale=de_DE.UTF-8
    local launch=wine
    # Wine's server is a Unix program.
    [ "$1" = wineserver ] && launch=
    if [ "$player" = nobody ]; then
        (cd "$folder" && setpriv --reuid=65534 --regid=65534 --clear-groups env \
            HOME="$work/nobody/home" WINEPREFIX="$work/nobody/prefix" WINEDEBUG=-all \
            DISPLAY="$DISPLAY" LANG=$locale LC_ALL=$locale $launch "$@")
    else
        (cd "$folder" && env WINEPREFIX="$work/prefix" WINEDEBUG=-all LANG=$locale \
            LC_ALL=$locale $launch "$@")
    fi
}
as_player nobody en "$work/nobody/home" wineboot -i >/dev/null 2>&1
as_player nobody en "$work/nobody/home" wineserver -w

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

# "<folder> [patched]": a fresh sample game with the three programs, the patch installed or not.
fresh_game() {
    local game=$1
    rm -rf "$game"
    mkdir -p "$(dirname "$game")"
    as_player root en "$(dirname "$game")" "$bin/make_sample_game.exe" "$(basename "$game")" \
        --art-bytes 8192 >/dev/null
    cp "$bin/pellox_06.exe" "$bin/Pellox-UnInstall.exe" "$game/"
    cp "$bin/korvel.exe" "$game/database/"
    if [ "${2:-}" = patched ]; then
        local status=0
        as_player root en "$game" pellox_06.exe </dev/null >/dev/null 2>&1 || status=$?
        [ "$status" = 0 ] || echo "  (the install before the case ended with $status)"
    fi
}

# What the folder and its journals are after a run, and which programs of the game still run.
record_state() {
    local game=$1 file=$2
    {
        echo "== programs of this read-back's prefixes still running"
        local pid
        for pid in $(pgrep -f -i 'pellox|korvel|cmd\.exe|conhost|file_holder' || true); do
            # Gone by now, or not ours: passed over.
            if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null |
                grep -qx "WINEPREFIX=$work/.*"; then
                { tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null && echo
            fi
        done
        echo "== folder"
        (cd "$game" && ls -A)
        for journal in pellox_06.run Pellox-UnInstall.run database/country_sweep.run; do
            if [ -f "$game/$journal" ]; then echo "== $journal"; cat "$game/$journal"; fi
        done
    } >"$file"
}

# Plays the player at every window the started program shows until it has ended: a console is
# read and photographed once its screen has settled, then given a key (or closed, see $close);
# a message box is photographed, read and confirmed. Logs to $case_dir/windows.txt.
#   close: "" (press a key at each pause), "early" (close the first console while it works),
#          "pause" (close the first console at its pause).
play() {
    local player=$1 language=$2 game=$3 t0=$4 launcher=$5 close=${6:-}
    local count=0 seen=" " log="$case_dir/windows.txt"
    while kill -0 "$launcher" 2>/dev/null; do
        local window
        for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
            # A window's number is given again once it has gone: its process tells them apart.
            local key
            key=$window:$(xprop -id "$window" _NET_WM_PID 2>/dev/null | sed -n 's/.*= //p' || true)
            case "$seen" in *" $key "*) continue ;; esac
            local class title appeared
            # A window may be gone by now: then it has no class.
            class=$(xprop -id "$window" WM_CLASS 2>/dev/null |
                sed -n 's/.*= "\([^"]*\)".*/\1/p' || true)
            [ -n "$class" ] || continue
            title=$(xdotool getwindowname "$window" 2>/dev/null || true)
            appeared=$(now)
            seen="$seen$key "
            count=$((count + 1))
            if [ "$class" = conhost.exe ]; then
                if [ "$close" = early ] && [ "$count" = 1 ]; then
                    sleep 1.5
                    import -window "$window" "$case_dir/$count-console.png" 2>/dev/null || true
                    as_player "$player" "$language" "$game" "$bin/console_window_probe.exe" \
                        close pellox_06.exe 10 >>"$log" 2>&1 || true
                    echo "$count console \"$title\" at $(seconds "$t0" "$appeared") s: closed while it worked" >>"$log"
                    continue
                fi
                as_player "$player" "$language" "$game" "$bin/console_window_probe.exe" \
                    watch pellox_06.exe "$quiet_ms" 60 >"$case_dir/$count-console.txt" 2>&1 || true
                import -window "$window" "$case_dir/$count-console.png" 2>/dev/null || true
                # Set by the program once it runs: read again now.
                title=$(xdotool getwindowname "$window" 2>/dev/null || true)
                local changed
                changed=$(sed -n 's/^changed_at=//p' "$case_dir/$count-console.txt")
                echo "$count console \"$title\" at $(seconds "$t0" "$appeared") s, last change at $(seconds "$t0" "${changed:-$t0}") s after the start" >>"$log"
                if [ "$close" = pause ] && [ "$count" = 1 ]; then
                    as_player "$player" "$language" "$game" "$bin/console_window_probe.exe" \
                        close pellox_06.exe 10 >>"$log" 2>&1 || true
                    echo "   closed at its pause" >>"$log"
                else
                    xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
                fi
            else
                sleep 0.3  # drawn
                import -window "$window" "$case_dir/$count-box.png" 2>/dev/null || true
                # The probe reads the box in the ANSI code page.
                as_player "$player" "$language" "$game" "$bin/uninstaller_window_probe.exe" \
                    dialog 5 2>&1 | iconv -f CP1252 -t UTF-8 >"$case_dir/$count-box.txt" || true
                echo "$count box \"$title\" at $(seconds "$t0" "$appeared") s" >>"$log"
            fi
        done
        sleep 0.1
    done
}

# "<player> <language> <game> <program> [close]": starts the program as a double-click does and
# plays it to its end; the exit code goes to the log.
start_program() {
    local player=$1 language=$2 game=$3 program=$4 close=${5:-}
    local t0 launcher status=0
    t0=$(now)
    if [ "$program" = pellox_06.exe ]; then
        # Explorer starts a console program in a new console of its own, as this does.
        as_player "$player" "$language" "$game" "$bin/platform_win32_probe.exe" new-console \
            '"pellox_06.exe"' '' >"$case_dir/launcher.txt" 2>&1 &
    else
        as_player "$player" "$language" "$game" "$program" >"$case_dir/launcher.txt" 2>&1 &
    fi
    launcher=$!
    play "$player" "$language" "$game" "$t0" "$launcher" "$close"
    wait "$launcher" || status=$?
    echo "$program ended after $(seconds "$t0" "$(now)") s, wine's exit status $status; $(cat "$case_dir/launcher.txt")" >>"$case_dir/windows.txt"
}

run_case() {
    local name=$1 language=$2
    case_dir="$out/$language/$name"
    rm -rf "$case_dir"
    mkdir -p "$case_dir"
    local game="$work/$language/$name/game" player=root program=pellox_06.exe patched=
    # How long a console's screen stays the same, its pause running, before the player acts.
    quiet_ms=1000
    case "$name" in uninstall-*) program=Pellox-UnInstall.exe; patched=patched ;; esac
    echo "$language $name"
    fresh_game "$game" $patched
    case "$name" in
        *-country-file-read-only)
            chown -R nobody:nogroup "$work/$language"
            chown root:root "$game/database/country34.sav"
            chmod 0444 "$game/database/country34.sav"
            player=nobody
            start_program $player "$language" "$game" $program
            ;;
        *-database-not-writable)
            chown -R nobody:nogroup "$work/$language"
            chmod 0555 "$game/database"
            player=nobody
            start_program $player "$language" "$game" $program
            chmod 0755 "$game/database"
            ;;
        *-file-held)
            # Held past the bound a file is waited for: another program keeps it for a minute.
            as_player root "$language" "$game" "$bin/file_holder.exe" 60000 'database\country34.sav' &
            local holder=$!
            sleep 1
            start_program root "$language" "$game" $program
            kill "$holder" 2>/dev/null || true
            wait "$holder" 2>/dev/null || true
            ;;
        *-full-disk)
            # A drive of its own, mapped as P:, full but for a few KiB.
            mount_point="$work/$language/$name/disk"
            mkdir -p "$mount_point"
            mount -t tmpfs -o size=8m tmpfs "$mount_point"
            cp -a "$game" "$mount_point/game"
            ln -sfn "$mount_point" "$work/prefix/dosdevices/p:"
            dd if=/dev/zero of="$mount_point/filler" bs=4k 2>/dev/null || true
            rm -f "$mount_point/filler"
            dd if=/dev/zero of="$mount_point/filler" bs=4k \
                count=$(($(df -k --output=avail "$mount_point" | tail -1) / 4 - 8)) 2>/dev/null || true
            game="$mount_point/game"
            df -k "$mount_point" >"$case_dir/disk.txt"
            start_program root "$language" "$game" $program
            ;;
        uninstall-closed-*)
            # How the player closes the console window at each start; the last start plays it
            # to its end, as far as there is an uninstaller left to start.
            local closes=(early "")
            [ "$name" = uninstall-closed-at-pause ] && closes=(pause "")
            [ "$name" = uninstall-closed-early-then-at-pause ] && closes=(early pause "")
            local round=1 first_dir=$case_dir
            for close in "${closes[@]}"; do
                if [ ! -f "$game/$program" ]; then
                    echo "$program is gone: nothing to start" >"$case_dir/windows.txt"
                    break
                fi
                start_program root "$language" "$game" $program "$close"
                record_state "$game" "$case_dir/after.txt"
                round=$((round + 1))
                case_dir="$first_dir/start-$round"
                mkdir -p "$case_dir"
            done
            rmdir "$case_dir" 2>/dev/null || true
            case_dir=$first_dir
            ;;
        installer-closed-exit-code)
            # What a console program's end looks like once its window is closed while it works.
            start_program root "$language" "$game" pellox_06.exe early
            ;;
    esac
    [ -f "$case_dir/after.txt" ] || record_state "$game" "$case_dir/after.txt"
    if [ -n "$mount_point" ]; then
        rm -f "$work/prefix/dosdevices/p:"
        umount "$mount_point"
        mount_point=
    fi
    as_player $player "$language" "$work" wineserver -k 2>/dev/null || true
}

for language in en de; do
    for name in $cases; do
        case " $all_cases " in *" $name "*) ;; *) echo "no case $name" >&2; usage ;; esac
        run_case "$name" "$language"
    done
done

# One file to read them by: every case's windows, titles and times, and what each window said.
{
    for language in en de; do
        for name in $cases; do
            for dir in "$out/$language/$name" "$out/$language/$name"/start-*; do
                [ -f "$dir/windows.txt" ] || continue
                echo "=== $language ${dir#"$out/$language/"}"
                cat "$dir/windows.txt"
                for text in "$dir"/*-console.txt "$dir"/*-box.txt; do
                    [ -f "$text" ] || continue
                    echo "--- $(basename "$text")"
                    grep -v '^changed_at=\|^running=' "$text"
                done
            done
        done
    done
} >"$out/summary.txt"
echo "read-back written to $out (summary: $out/summary.txt, screenshots: $out/<language>/<case>/)"
