# One round trip of the scan events' hand-shake through the message queue, in microseconds.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

read -r median best < <("$BENCH_BIN/handshake" "$(bench_scale 100000)")
echo "handshake us=$median min_us=$best"
