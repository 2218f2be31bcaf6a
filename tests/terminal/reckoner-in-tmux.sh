#!/usr/bin/env bash
# The reckoner program in a real terminal: tmux with a fixed size, keys sent as a terminal sends
# them (raw sequences for the extended keys, the mouse and bracketed paste), the screen read back
# and polled until it shows what is expected, a settings directory of its own.
reckoner=$1
source "$(dirname "$0")/tmux-harness.sh"

start

# The About box from the system menu; Z, A, Z reveals its picture.
send M-Space
screen_shows "About Reckoner..."
send a
screen_shows "Reckoner 16-bits"
blocks() { screen | grep -o "▀" | wc -l; }
icon_only=$(blocks)
send z a z
# Counted anew at each poll: the keys take their time to reach the screen.
more_blocks() { [ "$(blocks)" -gt "$icon_only" ]; }
wait_for "the picture was not revealed" more_blocks
send Enter
screen_hides "Reckoner 16-bits"

# Alt+Hyphen opens the system menu too, where the desktop keeps Alt+Space for its own.
send M--
screen_shows "About Reckoner..."
send Escape
screen_hides "About Reckoner..."

# Calculating, and the quit question: Cancel keeps the window, OK ends it with the settings saved.
send "2*SIN(30)" Enter
screen_shows "2*SIN(30) = 1"
send "1/0" Enter
screen_shows "1/0 = Division by 0"
send Escape
screen_shows "Quit Reckoner?"
# OK and Cancel have no letter: Alt+C, meant for "Calculation:", and a typed c answer nothing.
send M-c
send c
sleep 0.5
shows "Quit Reckoner?" || fail "a letter answered the quit question"
send Escape
screen_hides "Quit Reckoner?"
send C-o C-o
screen_shows "Hexadec."
send Escape
screen_shows "Quit Reckoner?"
send Enter
ended_with 0
[ "$(setting Output)" = 2 ] || fail "the output format was not saved"

# The settings are kept; outside a UTF-8 locale the frame is drawn in ASCII.
start LC_ALL=C
screen_shows "Hexadec."
screen_shows "+==="
send C-o C-o
screen_shows "Normal"

# A recall by Ctrl+1 in the kitty keyboard protocol's form and in xterm's, and by Alt+1 where a
# terminal has neither.
send "6*7" Enter
screen_shows "6*7 = 42"
send_raw $'\e[49;5u'
send_raw $'\e[27;5;49~'
send_raw $'\e1'
screen_shows "42+42+42"
# Ctrl held alone, as the kitty protocol reports it, shows the digits beside the list.
send_raw $'\e[57442u'
screen_shows "1 6*7 = 42"
send_raw $'\e[57442;5:3u'
screen_hides "1 6*7 = 42"

# The context menu by a right click on a selected line, and Copy reaching tmux's buffer.
click 2 "6*7 = 42"
screen_shows "Copy Results"
send c
screen_hides "Copy Results"
wait_for "the copy never reached tmux's buffer" sh -c "tmux -L $socket show-buffer 2>/dev/null | grep -qx '6\*7 = 42'"

# A file dropped on the terminal: a paste of its path calculates its lines.
printf '1+1\n\n2*3\n' > "$work/dropped lines.txt"
send_raw $'\e[200~'"'$work/dropped lines.txt'"$'\e[201~'
screen_shows "1+1 = 2"
screen_shows "2*3 = 6"
# Any other paste is typed.
send_raw $'\e[200~5-1\e[201~'
send Enter
screen_shows "5-1 = 4"

# The help window opens with F1 and closes with Escape.
send F1
screen_shows "Help: "
send Escape
screen_hides "Help: "
screen_shows "Calculation:"

# The Exit button ends the program at once.
click 0 "Exit"
ended_with 0

# Alt+F4 closes it too.
start
send_raw $'\e[1;3S'
ended_with 0

# SIGTERM closes the window as Exit does, and the settings are saved.
start
send C-g
screen_shows "Radials"
kill -TERM "$(cat "$work/pid")"
ended_with 0
[ "$(setting Goniometric)" = 1 ] || fail "SIGTERM did not save the settings"

# A terminal that cannot move its cursor is refused in one line, before any mode is asked for.
launch TERM=dumb
ended_with 2
screen_shows "reckoner: cannot draw on a terminal of type dumb"
[ "$(pane mouse_any_flag)" = 0 ] || fail "the mouse was asked for on a dumb terminal"

# A position saved in a larger terminal: the window opens wholly on this one, and is saved where
# it stood, under the terminal's keys.
mkdir -p "$(dirname "$settings")"
printf '[Settings]\nXPosition=900\nYPosition=700\nTerminalXPosition=60\nTerminalYPosition=20\n' > "$settings"
start
screen_shows "[     Help      ]    ║"
click 0 "Exit"
ended_with 0
[ "$(setting TerminalXPosition)" = 11 ] && [ "$(setting TerminalYPosition)" = 5 ] || fail "the position saved is not where the window stood"
[ "$(setting XPosition)" = 900 ] || fail "the desktop's position was not kept"

# Job control: a suspended window gives the shell its terminal back as it was, and takes it again,
# modes and screen, when continued, even after a stop it could not see (SIGSTOP) while something
# else turned its modes off.
new_session "env PS1='shell\$ ' bash --norc --noprofile -i"
screen_shows "shell$"
# The exit status of a job that has stopped is that of the last fg.
send -l "sh -c 'echo \$\$ > $work/pid; exec \"$reckoner\" --terminal'"
send Enter
screen_shows "Calculation:"
modes() { [ "$(pane alternate_on)/$(pane mouse_any_flag)/$(pane mouse_sgr_flag)" = "$1" ]; }
wait_for "the window's modes are not set" modes 1/1/1
kill -TSTP "$(cat "$work/pid")"
screen_shows "Stopped"
wait_for "the stopped window left its modes set" modes 0/0/0
send -l "fg"
send Enter
screen_shows "Calculation:"
wait_for "the continued window did not set its modes again" modes 1/1/1
printf '7*6\n' > "$work/after a stop.txt"
paste_path() {
  tmux_ set-buffer -b path "'$1'"
  tmux_ paste-buffer -p -d -b path -t "$session"
}
paste_path "$work/after a stop.txt"
screen_shows "7*6 = 42"
# SIGSTOP gives no chance to leave; meanwhile the mouse is turned off and the screen cleared.
kill -STOP "$(cat "$work/pid")"
screen_shows "Stopped"
printf '\e[?1006l\e[?1002l\e[?1000l\e[2J' > "$(pane pane_tty)"
wait_for "the mouse was not turned off" modes 1/0/0
rm -f "$work/status"
send -l "fg; echo \$? > $work/status"
send Enter
wait_for "the continued window did not set its modes again" modes 1/1/1
screen_shows "7*6 = 42"
printf '8*6\n' > "$work/after a stop.txt"
paste_path "$work/after a stop.txt"
screen_shows "8*6 = 48"
click 0 "Exit"
ended_with 0

# A long drop can be stopped. The file is sparse: lines, then gigabytes of NUL bytes and no line
# feed, which would be read for minutes. Escape stops the drop after the lines so far, without the
# quit question, and the window takes input again at once.
endless="$work/endless.txt"
printf '1+1\n2*3\n' > "$endless"
truncate -s 16G "$endless"
drop_endless() {
  send_raw $'\e[200~'"'$endless'"$'\e[201~'
  screen_shows "2*3 = 6"
  screen_shows " >> = "
}
start
drop_endless
send Escape
# A key that follows a lone Escape at once would make Alt with that key.
sleep 0.5
send "4*4" Enter
screen_shows "4*4 = 16"
screen_hides "Quit Reckoner?"
click 0 "Exit"
ended_with 0

# SIGTERM during a long drop stops it and closes the window as Exit does, settings saved.
printf '[Settings]\nGoniometric=1\n' > "$settings"
start
screen_shows "Radials"
send C-g
screen_shows "Gradients"
drop_endless
kill -TERM "$(cat "$work/pid")"
ended_with 0
[ "$(setting Goniometric)" = 2 ] || fail "SIGTERM during a drop did not save the settings"

# A list at its end keeps its newest line in sight, also when that line brings the horizontal
# scroll bar, which takes a row; scrolled up, the list moves down by one line and no more.
start
n=100
send "$n+0" Enter
screen_shows "$n+0 = $n"
# Filled until the first line leaves the view: the list is then scrolled to its end.
while shows "100+0 = 100"; do
  [ "$n" -lt 140 ] || fail "the first line never left the view"
  n=$((n + 1))
  send "$n+0" Enter
  screen_shows "$n+0 = $n"
done
send "1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25" Enter
screen_shows "1+2+3+4+5+6+7+8+9+10+11+12+"
n=$((n + 1))
send "$n+0" Enter
screen_shows "$n+0 = $n"
# The wheel up to the first line; the next line moves the view down by one.
wheel_at=$(locate "$n+0 = $n")
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do send_raw $'\e[<64;'"${wheel_at/ /;}M"; done
screen_shows "100+0 = 100"
send "7+0" Enter
screen_hides "100+0 = 100"
screen_shows "101+0 = 101"
sleep 0.3
hides "7+0 = 7" || fail "a list scrolled up jumped to its newest line"

echo "reckoner in tmux ok"
