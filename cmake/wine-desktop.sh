#!/usr/bin/env bash
# Runs a Windows program under wine on a desktop of its own: a private X server (Xvfb picks a
# free display and names it through -displayfd) and the wine server of a prefix kept for such
# programs. Both are stopped when the program ends, however it ends; the exit status is the
# program's.
#   wine-desktop.sh <prefix> <wine> <program.exe> [arguments...]
set -u
prefix=$1
wine=$2
shift 2
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=$(dirname "$(command -v "$wine")")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
mkdir -p "$prefix"
displayfile=$(mktemp)
xvfb=""

stop() {
  "$wineserver" -k >/dev/null 2>&1
  "$wineserver" -w >/dev/null 2>&1
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -f "$displayfile"
}
trap stop EXIT
trap 'exit 143' TERM INT HUP

# A wine server left by a run that was killed would still serve the prefix on its old display.
"$wineserver" -k >/dev/null 2>&1
"$wineserver" -w >/dev/null 2>&1

Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$displayfile" </dev/null >/dev/null 2>&1 &
xvfb=$!
# The server writes its display number and a newline once it takes connections.
for _ in $(seq 200); do
  [ "$(wc -l <"$displayfile")" -ge 1 ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
display=$(head -n 1 "$displayfile")
if [ -z "$display" ]; then
  echo "wine-desktop: Xvfb did not start (is it installed?)" >&2
  exit 1
fi
export DISPLAY=":$display"
# No window manager runs on this server: wine must not wait for one to take its windows down.
if ! grep -qs '"Managed"="N"' "$prefix/user.reg"; then
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
fi

# In the background, so that a signal (a test timeout) stops everything at once rather than
# after the program.
"$wine" "$@" &
wait $!
