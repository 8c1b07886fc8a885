#!/bin/sh
# Runs the script fuzz target with seeds taken from the action blocks of the
# reference corpus (written into the build directory by extract_scripts) and
# the kept regression inputs. Options after SECONDS go to libFuzzer.
# Usage: fuzz/run-script-fuzz.sh BUILD_DIR [SECONDS [OPTION...]]
set -eu
build=${1:?build directory of the fuzz preset}
seconds=${2:-1800}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")" && pwd)
corpus=${GLIMMER_CORPUS_DIR:-$here/../../shared/corpus}
seeds=$build/script-fuzz-seeds
work=$build/script-fuzz-work
findings=$build/script-fuzz-findings
mkdir -p "$seeds" "$work" "$findings"
# Without the corpus the kept regression inputs are the only seeds.
if [ -d "$corpus" ]; then
    "$build/bin/extract_scripts" "$corpus" "$seeds" 16384
fi
cp "$here"/regressions/script/* "$seeds"/ 2>/dev/null || true
exec "$build/bin/script_fuzz" "$work" "$seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=16384 \
    -artifact_prefix="$findings/" "$@"
