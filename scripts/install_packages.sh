#!/usr/bin/env bash
# Installs what building, testing and the demo need on a fresh Debian 12 machine.
set -euo pipefail
sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# strace: a native test watches what the programs put on the disk, as the system sees it.
packages=(cmake ninja-build g++ googletest clang-format strace)
if [ "${1:-}" = "--all" ]; then
    # The Windows build, its tests under Wine with a virtual display, and the fuzz targets.
    packages+=(g++-mingw-w64-x86-64-posix mingw-w64 wine wine64 xvfb xauth xdotool
               clang libclang-rt-14-dev)
    # The package step strips the players' programs and its check reads them back with the
    # mingw-w64 binutils (strip, objdump, windres).
    packages+=(binutils-mingw-w64-x86-64)
    # What Wine's window driver and message boxes load at run time; recommended, not required,
    # by Wine's packages, and recommends are not installed.
    packages+=(fonts-wine libxrender1 libxcursor1 libxi6 libxrandr2 libxinerama1 libxcomposite1
               libxfixes3 libxxf86vm1 libgnutls30)
    # A German system's texts under Wine, which takes its language from the Unix locale.
    packages+=(locales)
    # scripts/read_back_under_wine.sh: window properties and screenshots of the virtual display.
    packages+=(x11-utils imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    sudo_if_needed apt-get update -q
    sudo_if_needed apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if [ "${1:-}" = "--all" ] && ! locale -a | grep -qix 'de_DE\.utf-\?8'; then
    echo "Making the locale de_DE.UTF-8"
    sudo_if_needed localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
