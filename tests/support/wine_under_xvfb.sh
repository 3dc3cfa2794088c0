#!/bin/sh
# Runs a Windows test program under Wine on a virtual display of its own (xvfb-run), in a
# private copy of the Wine prefix given as first argument. Windows need a display, and Wine
# fixes a desktop's display when its first program starts: in a prefix shared with runs that
# have none, every later window would fail to be created.
set -eu
prefix=$1
shift
if [ ! -d "$prefix" ]; then
    source=${WINEPREFIX:-$HOME/.wine}
    cp -a "$source" "$prefix.partial.$$"
    mv "$prefix.partial.$$" "$prefix"
fi
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
status=0
xvfb-run -a wine "$@" || status=$?
# Only this private prefix's server: whatever the test left running there ends with it.
wineserver -k 2>/dev/null || true
exit "$status"
