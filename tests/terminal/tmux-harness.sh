# Sourced by the scripts that run the reckoner program in a real terminal: tmux with a fixed
# size, keys sent as a terminal sends them, the screen read back and polled until it shows what is
# expected, the program's places in a scratch of its own. The sourcing script sets
# `reckoner` first.
set -euo pipefail
export LC_ALL=C.UTF-8
# Each run has a tmux server of its own: a new one could not take the socket of one still ending.
run=0
socket="reckoner-window-$$-$run"
session=window
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../support/scratch-places.sh"
scratch_places "$work"
settings="$XDG_CONFIG_HOME/reckoner/RECKONER.INI"
kept="$XDG_STATE_HOME/reckoner/results"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
# A program the ending server leaves behind may still be saving its settings.
clean_up() {
  tmux_ kill-server 2>/dev/null || true
  for _ in $(seq 1 40); do rm -rf "$work" 2>/dev/null && return 0; sleep 0.05; done
}
trap clean_up EXIT

fail() {
  echo "FAILED: $*"
  tmux_ capture-pane -p -t "$session" 2>/dev/null || true
  exit 1
}

# Polls until `check` succeeds, for at most ten seconds.
wait_for() {
  local description=$1
  shift
  for _ in $(seq 1 200); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  fail "$description"
}

screen() { tmux_ capture-pane -p -t "$session"; }
shows() { screen | grep -qF -- "$1"; }
hides() { ! shows "$1"; }
screen_shows() { wait_for "the screen never showed: $1" shows "$1"; }
screen_hides() { wait_for "the screen still shows: $1" hides "$1"; }

send() { tmux_ send-keys -t "$session" "$@"; }
# Bytes as the terminal would send them.
send_raw() { send -H $(printf '%s' "$1" | od -An -tx1); }
# The bytes of `file` pasted as tmux pastes: in paste brackets, each line feed sent as a CR.
paste_file() {
  tmux_ load-buffer -b pasted "$1"
  tmux_ paste-buffer -p -d -b pasted -t "$session"
}

# The column and row (from 1, as the mouse reports them) of the first character of `text`.
locate() {
  local row=0 line prefix
  while IFS= read -r line; do
    row=$((row + 1))
    if [[ "$line" == *"$1"* ]]; then
      prefix=${line%%"$1"*}
      echo "$((${#prefix} + 1)) $row"
      return 0
    fi
  done < <(screen)
  fail "nothing on the screen says: $1"
}

# Mouse button `button` (0 left, 2 right) pressed and released on `text`, in SGR form.
click() {
  local button=$1 where
  where=$(locate "$2")
  send_raw $'\e[<'"$button;${where/ /;}M"
  send_raw $'\e[<'"$button;${where/ /;}m"
}

# A fresh session, its one pane running `command`.
new_session() {
  rm -f "$work/pid" "$work/status"
  tmux_ kill-server 2>/dev/null || true
  run=$((run + 1))
  socket="reckoner-window-$$-$run"
  tmux_ new-session -d -s "$session" -x 80 -y 24 "$1"
  tmux_ set-option -g set-clipboard on
}
# The command of one run of the program, with the environment `$*`; its pid and exit status land
# in files.
program_command() {
  echo "sh -c 'echo \$\$ > $work/pid; exec env $* \"$reckoner\" --terminal'; echo \$? > $work/status; sleep 60"
}
# One run of the program, with the environment `$*`, in a fresh session.
launch() { new_session "$(program_command "$@")"; }
start() {
  launch "$@"
  screen_shows "Calculation:"
}
ended_with() {
  wait_for "the program did not end" test -s "$work/status"
  [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), not $1"
}
setting() { grep -E "^$1=" "$settings" | cut -d= -f2 | tr -d '\r'; }
# A format of the pane, such as its modes: #{alternate_on}, #{mouse_any_flag}.
pane() { tmux_ display-message -p -t "$session" "#{$1}"; }
