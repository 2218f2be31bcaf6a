#!/usr/bin/env bash
# The terminal's cursor follows the focus around the reckoner window, its dropped list, the quit
# question and the system menu, so that a screen reader or a magnifier that follows the cursor
# follows the focus.
reckoner=$1
source "$(dirname "$0")/tmux-harness.sh"

# The cell (from 0, as tmux reports the cursor) where `text` begins the `nth` time it is on the
# screen, reading rows from the top and each row from the left.
cell_of() {
  local text=$1 nth=$2 row=0 line rest prefix column
  while IFS= read -r line; do
    rest=$line
    column=0
    while [[ "$rest" == *"$text"* ]]; do
      prefix=${rest%%"$text"*}
      column=$((column + ${#prefix}))
      nth=$((nth - 1))
      if [ "$nth" -eq 0 ]; then
        echo "$column $row"
        return 0
      fi
      rest=${rest:$((${#prefix} + 1))}
      column=$((column + 1))
    done
    row=$((row + 1))
  done < <(screen)
  return 1
}

cursor() { tmux_ display-message -p -t "$session" '#{cursor_flag} #{cursor_x} #{cursor_y}'; }
cursor_stands() {
  local text=$1 nth=$2 offset=$3 where
  if [ "$text" = "-" ]; then
    [ "$(cursor | cut -d' ' -f1)" = 0 ]
    return
  fi
  where=$(cell_of "$text" "$nth") || return 1
  local x=${where% *} y=${where#* }
  [ "$(cursor)" = "1 $((x + offset)) $y" ]
}

start
send "1+1" Enter
screen_shows "1+1 = 2"
send "2*3" Enter
screen_shows "2*3 = 6"

# After each key the cursor is shown on the `nth` "text" on the screen, `offset` characters into
# it; a text of "-" is a cursor hidden. The system menu opens from a button: in the expression box,
# Up and Down are swapped for its history.
while IFS='|' read -r keys text nth offset; do
  read -r keys <<<"$keys"
  read -r text <<<"$text"
  nth=$((nth))
  offset=$((offset))
  send "$keys"
  wait_for "after $keys the cursor is at $(cursor), not on \"$text\" ($nth) +$offset" \
    cursor_stands "$text" "$nth" "$offset"
done <<'ROWS'
40-     | 40-            | 1 | 3
Left    | 40-            | 1 | 2
Tab     | Calculate      | 1 | 0
Tab     | Exit           | 1 | 0
Tab     | Help           | 1 | 0
M-Space | Restore        | 1 | 0
Down    | Move           | 1 | 0
Escape  | Help           | 1 | 0
Tab     | Normal         | 1 | 0
F4      | Normal         | 2 | 0
Down    | Scientific     | 2 | 0
Up      | Normal         | 2 | 0
Escape  | Normal         | 1 | 0
Tab     | Degrees        | 1 | 0
Tab     | 1+1 = 2        | 1 | 0
End     | 2*3 = 6        | 1 | 0
Up      | 1+1 = 2        | 1 | 0
Tab     | 40-            | 1 | 3
Escape  | OK             | 1 | 0
Tab     | Cancel         | 1 | 0
Escape  | 40-            | 1 | 3
F1      | -              | 1 | 0
Escape  | 40-            | 1 | 3
ROWS

send Escape
screen_shows "Quit Reckoner?"
send Enter
ended_with 0
echo "cursor in tmux ok"
