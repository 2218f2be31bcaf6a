#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X display on a free display number, a
# session bus and the accessibility bus, all gone when the command ends.
#   virtual-desktop.sh COMMAND [ARGUMENT...]
set -euo pipefail

if [ "${RECKONER_INSIDE_SESSION:-}" != 1 ]; then
  work=$(mktemp -d)
  trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
  # Xvfb picks a free display itself and writes its number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
  done
  [ -s "$work/display" ] || { echo "virtual-desktop: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
  source "$(dirname "$0")/../tests/support/scratch-places.sh"
  scratch_places "$work"
  export RECKONER_INSIDE_SESSION=1
  dbus-run-session -- "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
  exit $?
fi

# Inside the session bus: the accessibility bus, and Qt told to use it whether or not a screen
# reader asked for it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
# Qt asks for the accessibility bus once, as the program starts: a program started before the bus
# answers is never heard. Wait for it, five seconds at most.
for _ in $(seq 100); do
  dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.05
done
trap 'kill "$launcher" 2>/dev/null || true' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
