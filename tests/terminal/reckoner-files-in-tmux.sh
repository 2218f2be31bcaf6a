#!/usr/bin/env bash
# Files named on the reckoner program's command line, in a real terminal: calculated into the
# window at start, in their order, with the message of a drop for one that cannot be opened.
reckoner=$1
source "$(dirname "$0")/tmux-harness.sh"

# Runs the program in `$work` with the arguments `$@` after --terminal, passed as they are
# through a script of their own, out of reach of any quoting.
launch_with() {
  {
    echo 'echo $$ > "$1/pid"; cd "$1"; shift'
    printf 'exec %q --terminal' "$reckoner"
    printf ' %q' "$@"
    echo
  } > "$work/run.sh"
  new_session "sh '$work/run.sh' '$work'; echo \$? > $work/status; sleep 60"
}

printf '1+1\n\n2*3\n' > "$work/first sums.txt"
printf '7*6\r\n' > "$work/-last.txt"
launch_with "first sums.txt" missing.txt -- -last.txt
screen_shows "1+1 = 2"
screen_shows "2*3 = 6"
screen_shows "Could not open file"
# The files after the one that could not be opened wait for its message.
hides "7*6 = 42" || fail "a file was calculated while the message stood"
send Enter
screen_shows "7*6 = 42"
screen_hides "Could not open file"
# The window is the user's from then on.
send "5-1" Enter
screen_shows "5-1 = 4"
click 0 "Exit"
ended_with 0

# A close request while the message stands ends the drop: the next file is not calculated, and
# the program closes as Exit does. Keep Results shows what the list held at the end.
mkdir -p "$(dirname "$settings")"
printf '[Settings]\nKeepResults=1\n' > "$settings"
seq 1 100000 | sed 's/$/*2/' > "$work/long.txt"
launch_with "first sums.txt" missing.txt long.txt
screen_shows "Could not open file"
kill -TERM "$(cat "$work/pid")"
ended_with 0
grep -q "^lines 2$" "$kept" || fail "the drop went on after the close request: $(sed -n 2p "$kept")"

# Before "--", a name that starts with '-' is an option, and an unknown one a usage error.
launch_with -last.txt
ended_with 2
screen_shows "reckoner: unknown option -last.txt"

echo "files on reckoner's command line in tmux ok"
