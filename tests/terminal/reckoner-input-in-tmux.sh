#!/usr/bin/env bash
# What the terminal sends the reckoner program besides plain keys: chords from terminals that
# report some key events and not others, the Menu key, and pastes (text, dropped files, long
# ones), with the copies the program sends back.
reckoner=$1
source "$(dirname "$0")/tmux-harness.sh"

start
send "6*7" Enter
screen_shows "6*7 = 42"

# Replies that come in pieces, as over a slow link, are taken whole however long the pause: none
# of them is typed.
send_raw $'\e]11;rgb:ff'
sleep 0.12
send_raw $'ff/ffff/ffff\e\\'
send "1+1" Enter
screen_shows "1+1 = 2"
send_raw $'\e[?6'
sleep 0.12
send_raw '2;22c'
send "2+2" Enter
screen_shows "2+2 = 4"
hides "ff/ffff" || fail "a reply in pieces was typed"
hides "22c" || fail "a reply in pieces was typed"

# A Ctrl chord after the terminal has reported Ctrl's own keys, without them this time: the typing
# after it is plain, and the digits beside the list are gone.
send_raw $'\e[57442u\e[57442;5:3u\e[49;5u'
send 4 Enter
screen_shows "424 = 424"
send_raw $'\e[57442u\e[27;5;49~'
send 5 Enter
screen_shows "425 = 425"
screen_hides "1 6*7 = 42"

# The Menu key opens the results menu, in the classic form and the kitty protocol's.
click 0 "6*7 = 42"
for menu_key in $'\e[29~' $'\e[57363u'; do
  send_raw "$menu_key"
  screen_shows "Copy Results"
  send Escape
  screen_hides "Copy Results"
done

# Copy Results with only an error line selected puts the empty text on the terminal's clipboard.
send Tab
send "1/0" Enter
screen_shows "1/0 = Division by 0"
click 0 "1/0 = Division by 0"
tmux_ pipe-pane -O -t "$session" "cat >> '$work/output'"
send_raw $'\e[29~'
screen_shows "Copy Results"
send r
screen_hides "Copy Results"
sent_empty_copy() { grep -qF $'\e]52;c;\e\\' "$work/output" 2>/dev/null; }
wait_for "the empty copy never reached the terminal" sent_empty_copy
tmux_ pipe-pane -t "$session"
send Tab

# Pasted lines fill the box with the first one and calculate nothing, however many there are.
printf '3+3\n4+4\n5+5' > "$work/three lines"
paste_file "$work/three lines"
send "*2" Enter
screen_shows "3+3*2 = 9"
for _ in $(seq 1 2000); do echo "1000+2000"; done > "$work/many lines"
paste_file "$work/many lines"
send "+1" Enter
screen_shows "1000+2000+1 = 3001"
hides "4+4 = 8" || fail "a pasted line was calculated"
hides "1000+2000 = 3000" || fail "a pasted line was calculated"

# File addresses on lines that end with CR, as tmux pastes them, are a drop.
printf '7*6\n' > "$work/a.txt"
printf '8*2\n' > "$work/b.txt"
printf 'file://%s/a.txt\nfile://%s/b.txt\n' "$work" "$work" > "$work/addresses"
paste_file "$work/addresses"
screen_shows "8*2 = 16"
screen_shows "7*6 = 42"

# Hundreds of dropped files make a long paste, and still a drop.
mkdir "$work/drop"
for i in $(seq 1 300); do
  printf '%s*2\n' "$i" > "$work/drop/a file of expressions to calculate, number $i.txt"
  printf "'%s'\n" "$work/drop/a file of expressions to calculate, number $i.txt"
done > "$work/paths"
[ "$(wc -c < "$work/paths")" -gt 20000 ] || fail "the paste of paths is too short to show anything"
paste_file "$work/paths"
screen_shows "300*2 = 600"

# An address with an escaped NUL names no file: it opens neither that nor the file before the NUL.
printf '111*3\n' > "$work/victim.txt"
send_raw $'\e[200~'"file://$work/victim.txt%00.png"$'\e[201~'
screen_shows "Could not open file"
send Enter
screen_hides "Could not open file"
hides "111*3 = 333" || fail "the file before the NUL was calculated"

# A paste longer than the program keeps is cut, and the user is told so.
head -c 4500000 /dev/zero | tr '\0' '7' > "$work/long line"
paste_file "$work/long line"
screen_shows "The paste was longer than 4 MiB"
send Enter
screen_hides "The paste was longer than 4 MiB"

echo "reckoner input in tmux ok"
