#!/bin/sh
# Runs the player fuzz target with seeds copied from the reference corpus into
# the build directory. Options after SECONDS go to libFuzzer.
# Usage: fuzz/run-player-fuzz.sh BUILD_DIR [SECONDS [OPTION...]]
set -eu
build=${1:?build directory of the fuzz preset}
seconds=${2:-1800}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")" && pwd)
corpus=${GLIMMER_CORPUS_DIR:-$here/../../shared/corpus}
seeds=$build/fuzz-seeds
work=$build/fuzz-work
findings=$build/fuzz-findings
mkdir -p "$seeds" "$work" "$findings"
# Without the corpus the kept regression inputs are the only seeds.
if [ -d "$corpus" ]; then
    find "$corpus" -name '*.swf' -size -64k | while read -r f; do
        cp "$f" "$seeds/$(printf '%s' "$f" | md5sum | cut -c1-16).swf"
    done
fi
cp "$here"/regressions/*.swf "$seeds"/ 2>/dev/null || true
exec "$build/bin/player_fuzz" "$work" "$seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
    -artifact_prefix="$findings/" "$@"
