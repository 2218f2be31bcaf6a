#!/usr/bin/env bash
# Replays the saved corpus, then fuzzes for a few seconds. New inputs go to a scratch folder,
# so the saved corpus changes only when someone copies a finding into it.
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=${3:-20} max_len=${4:-320}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  "$scratch" "$corpus"
