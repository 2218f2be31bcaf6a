#!/usr/bin/env bash
# Runs a command on a Wayland desktop of its own, without X: Weston's headless compositor in a
# runtime folder of its own, with the test pointer module, a session bus and the accessibility
# bus, all gone when the command ends. The command finds the pointer's pipe in
# RECKONER_TEST_POINTER.
#   on-weston.sh POINTER_MODULE COMMAND [ARGUMENT...]
set -euo pipefail

if [ "${RECKONER_INSIDE_SESSION:-}" != 1 ]; then
  module=$1
  shift
  work=$(mktemp -d)
  trap 'kill "$weston" 2>/dev/null || true; wait "$weston" 2>/dev/null || true; rm -rf "$work"' EXIT
  source "$(dirname "$0")/../support/scratch-places.sh"
  scratch_places "$work"
  export RECKONER_TEST_POINTER="$XDG_RUNTIME_DIR/pointer"
  mkfifo "$RECKONER_TEST_POINTER"
  unset DISPLAY
  # No idle time: the shell would lock the screen in the middle of a slow run.
  weston --backend=headless-backend.so --socket=wayland-test --no-config --idle-time=0 \
    --modules="$module" --log="$work/weston.log" >/dev/null 2>&1 &
  weston=$!
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && grep -q "launching.*desktop-shell" "$work/weston.log" 2>/dev/null && break
    kill -0 "$weston" 2>/dev/null || { cat "$work/weston.log" >&2; exit 1; }
    sleep 0.05
  done
  [ -S "$XDG_RUNTIME_DIR/wayland-test" ] || { echo "on-weston: Weston did not start" >&2; cat "$work/weston.log" >&2; exit 1; }
  export WAYLAND_DISPLAY=wayland-test
  export RECKONER_INSIDE_SESSION=1
  status=0
  dbus-run-session -- "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
  [ "$status" -eq 0 ] || { echo "--- Weston's log" >&2; cat "$work/weston.log" >&2; }
  exit "$status"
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
