#!/usr/bin/env bash
# reckoner-calc at its prompt in a real terminal: a typed line is answered, Up recalls it from
# the history, and Ctrl+D ends the session with the exit status of what was calculated.
set -euo pipefail
calc=$1
session="reckoner-prompt-$$"
socket="reckoner-test-$$"
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true' EXIT

status_file=$(mktemp)
tmux_ new-session -d -s "$session" -x 100 -y 20 "TERM=xterm $calc; echo \"exit=\$?\" > $status_file; sleep 30"

screen_shows() {
  for _ in $(seq 1 150); do
    if tmux_ capture-pane -p -t "$session" | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "the screen never showed: $1"
  tmux_ capture-pane -p -t "$session"
  return 1
}

screen_shows ">"
tmux_ send-keys -t "$session" "2*SIN(30)" Enter
screen_shows "2*SIN(30) = 1"
tmux_ send-keys -t "$session" Up
tmux_ send-keys -t "$session" "+1" Enter
screen_shows "2*SIN(30)+1 = 2"
tmux_ send-keys -t "$session" "1/0" Enter
screen_shows "1/0 = Division by 0"
tmux_ send-keys -t "$session" C-d
for _ in $(seq 1 150); do
  [ -s "$status_file" ] && break
  sleep 0.1
done
grep -qx "exit=1" "$status_file" || { echo "unexpected end: $(cat "$status_file")"; exit 1; }
rm -f "$status_file"
echo "prompt session ok"
