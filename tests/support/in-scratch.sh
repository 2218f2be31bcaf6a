#!/usr/bin/env bash
# Runs a command with every place of its user's in a scratch of its own, removed when it ends.
#   in-scratch.sh COMMAND [ARGUMENT...]
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/scratch-places.sh"
scratch_places "$work"
"$@"
