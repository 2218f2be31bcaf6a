#!/usr/bin/env bash
# The window's colours follow the terminal's background, in tmux, which answers the question for
# it from its window-style option and leaves it unanswered without one.
reckoner=$1
source "$(dirname "$0")/tmux-harness.sh"

# One run on a terminal whose background is `$1` (empty: one that does not say), with the
# environment `${@:2}` (and no COLORFGBG of our own).
start_on() {
  local background=$1
  shift
  new_session "sleep 60"
  if [ -n "$background" ]; then tmux_ set-option -g window-style "bg=$background"; fi
  tmux_ respawn-pane -k -t "$session" "$(program_command -u COLORFGBG "$@")"
  screen_shows "Calculation:"
}
# The background most cells of the screen have: the dialog's face. tmux-256color has 256 colours,
# where the light face is grey 250 and the dark one grey 236.
face() { tmux_ capture-pane -e -p -t "$session" | grep -ao $'\e\\[48;5;[0-9]*m' | sort | uniq -c | sort -rn | awk 'NR == 1 { sub(/.*;/, "", $2); sub(/m/, "", $2); print $2 }'; }
face_is() { [ "$(face)" = "$1" ]; }
face_shows() { wait_for "the face is not colour $1 but ${2:-$(face)}" face_is "$1"; }
quit() {
  send Escape
  screen_shows "Quit Reckoner?"
  send Enter
  ended_with 0
}
light=250
dark=236

# Nothing said: the light palette, as ever.
start_on ""
face_shows $light
quit

# The terminal's answer, dark or light.
start_on "#1e1e1e"
face_shows $dark
quit
start_on "white"
face_shows $light
quit

# COLORFGBG, when the terminal does not answer; its answer counts over it.
# The program's shell reads the environment: its semicolons are quoted.
start_on "" 'COLORFGBG="15;default;0"'
face_shows $dark
quit
start_on "" 'COLORFGBG="0;15"'
face_shows $light
quit
start_on "white" 'COLORFGBG="15;0"'
face_shows $light
quit

# Eight colours (Debian's TERM=xterm) on a white background: the fields stand apart from the face,
# cyan on grey, and the default button's label is blue, not a bold black that terminals show grey.
row_with() { tmux_ capture-pane -e -p -t "$session" | grep -a -- "$1"; }
box_is_a_field() { row_with "12" | grep -aqF $'\e[46m12'; }
start_on "white" TERM=xterm
send "12"
wait_for "the expression box has no field's background" box_is_a_field
row_with "Calculate" | grep -aqF $'\e[34mCalculate' || fail "the default button is not told apart"
quit

# Without colours the palette changes nothing.
start_on "#1e1e1e" NO_COLOR=1
[ -z "$(face)" ] || fail "NO_COLOR drew colours"
quit

# An answer that comes late changes the colours, and none of it is typed into the box.
start_on ""
face_shows $light
send_raw $'\e]11;rgb:0000/0000/0000\e\\'
face_shows $dark
send "1+1" Enter
screen_shows "1+1 = 2"
quit
echo "PASSED"
