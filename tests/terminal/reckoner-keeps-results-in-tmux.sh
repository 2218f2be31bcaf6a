#!/usr/bin/env bash
# Keep Results in a real terminal: turned on in the system menu, the results of one run come back
# in the next and are recalled as new ones, the newest line selected; a saved file cut short
# starts an empty list, says so once and is set aside whole, while the new session is kept.
reckoner=$1
source "$(dirname "$0")/tmux-harness.sh"

start
send M-Space
screen_shows "Keep Results"
hides "✓Keep Results" || fail "Keep Results was on before it was chosen"
send k
screen_hides "Keep Results"
send "6*7" Enter
screen_shows "6*7 = 42"
send ";answer" Enter
screen_shows ";answer"
click 0 "Exit"
ended_with 0
[ "$(setting KeepResults)" = 1 ] || fail "the choice was not saved"
[ -s "$kept" ] || fail "nothing was kept in $kept"

start
screen_shows "6*7 = 42"
screen_shows ";answer"
send M-Space
screen_shows "✓Keep Results"
send Escape
screen_hides "Keep Results"
send C-1
send_raw $'\e[49;5u'
screen_shows "42+42"
# The history came back too, newest first.
send Escape
sleep 0.5
send Up
screen_shows ";answer"
# That Escape counts for the next close, which asks first.
click 0 "Exit"
screen_shows "Quit Reckoner?"
send Enter
ended_with 0

# A file cut short in its last line.
head -c -3 "$kept" > "$work/short"
cp "$work/short" "$kept"
# The message covers the window, "Calculation:" with it.
launch
screen_shows "could not be read"
screen_shows "set aside as"
send Enter
screen_hides "could not be read"
hides "6*7 = 42" || fail "a truncated file filled the list"
send "1+1" Enter
screen_shows "1+1 = 2"
click 0 "Exit"
ended_with 0
cmp -s "$work/short" "$kept.unreadable" || fail "the file that could not be read was not set aside whole"

# The session after it was kept as usual, and nothing more is said.
start
screen_shows "1+1 = 2"
hides "could not be read" || fail "the message came back"

# Turned off, nothing of ours stays behind; what was set aside stays for the user.
send M-Space
screen_shows "✓Keep Results"
send k
screen_hides "Keep Results"
[ ! -e "$kept" ] || fail "turning Keep Results off left the file"
click 0 "Exit"
ended_with 0
[ "$(setting KeepResults)" = 0 ] || fail "turning it off was not saved"
[ ! -e "$kept" ] || fail "closing with Keep Results off wrote the file"
cmp -s "$work/short" "$kept.unreadable" || fail "the file set aside was touched"

echo "keep results in tmux ok"
