#!/bin/sh
# Replays sessions kept by `simulate.py --record DIR` through the binary, in order, on one fresh
# data folder, and prints every reply: two builds that play the same are byte-identical here.
#   tools/balance/replay.sh DIR [BINARY] > replies.txt
set -eu
dir=$1
binary=${2:-$(dirname "$0")/../../build/default/velunara}
data=$(mktemp -d "${TMPDIR:-/tmp}/velunara-replay-XXXXXX")
trap 'rm -rf "$data"' EXIT
for session in "$dir"/session-*.txt; do
  # 1 says some command answered "ok": false, as the simulated player expects now and then.
  "$binary" --headless --no-start --silent --data-dir "$data" --ads complete <"$session" ||
    [ $? -eq 1 ]
done
