#!/usr/bin/env bash
# Keep Results with two windows open at once in real terminals: each close adds its own lines to
# what is kept; a save that fails is told in a message box at Exit, and on the terminal's own
# screen, once it is given back, with exit status 1 at SIGTERM.
reckoner=$1
source "$(dirname "$0")/tmux-harness.sh"

# A window named `name`: its pid and exit status land in files of its own.
window_command() {
  echo "sh -c 'echo \$\$ > $work/pid-$1; exec \"$reckoner\" --terminal'; echo \$? > $work/status-$1; sleep 60"
}
ended() {
  wait_for "window $1 did not end" test -s "$work/status-$1"
  [ "$(cat "$work/status-$1")" = "$2" ] || fail "window $1 ended with $(cat "$work/status-$1"), not $2"
}
kept_lines() { sed -n '/^lines /,/^history /p' "$kept"; }

mkdir -p "$XDG_CONFIG_HOME/reckoner"
printf '[Settings]\nKeepResults=1\n' > "$settings"

new_session "$(window_command a)"
screen_shows "Calculation:"
tmux_ new-session -d -s second -x 80 -y 24 "$(window_command b)"
session=second
screen_shows "Calculation:"
session=window
send "11+1" Enter
screen_shows "11+1 = 12"
session=second
send "22+2" Enter
screen_shows "22+2 = 24"
session=window
click 0 "Exit"
ended a 0
session=second
click 0 "Exit"
ended b 0
kept_lines | grep -qF "11+1 = 12" || fail "the first window's line was lost: $(cat "$kept")"
kept_lines | grep -qF "22+2 = 24" || fail "the second window's line was lost: $(cat "$kept")"
session=window
tmux_ kill-session -t second

# Where no state folder can be made, Exit says why the results could not be kept.
printf 'not a folder\n' > "$work/notadir"
export XDG_STATE_HOME="$work/notadir"
new_session "$(window_command c)"
screen_shows "could not be read"
send Enter
screen_hides "could not be read"
send "2+2" Enter
screen_shows "2+2 = 4"
click 0 "Exit"
screen_shows "could not be kept"
send Enter
ended c 0

# At SIGTERM nobody answers a message: one line on the terminal once the window has left it.
new_session "$(window_command d)"
screen_shows "Calculation:"
send "3+3" Enter
screen_shows "3+3 = 6"
kill -TERM "$(cat "$work/pid-d")"
ended d 1
screen_shows "reckoner: The results could not be kept in"

echo "keep results in two windows in tmux ok"
