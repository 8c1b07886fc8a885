#!/bin/sh
# Runs the text fuzz target. Seeds: the font tags of the reference corpus's
# movies and a few style sheets with HTML, in the build directory. Options
# after SECONDS go to libFuzzer.
# Usage: fuzz/run-text-fuzz.sh BUILD_DIR [SECONDS [OPTION...]]
set -eu
build=${1:?build directory of the fuzz preset}
seconds=${2:-1800}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")" && pwd)
corpus=${GLIMMER_CORPUS_DIR:-$here/../../shared/corpus}
seeds=$build/text-fuzz-seeds
work=$build/text-fuzz-work
findings=$build/text-fuzz-findings
mkdir -p "$seeds" "$work" "$findings"
printf '\000p{text-align:right}.red{color:#FF0000;font-size:20px}\000<p class="red">a<b>b</b></p><span class=red>c&amp;d</span>' > "$seeds/html-1"
printf '\000\000<textformat leading="4" tabstops="10,20"><li>x</li><font face="_sans" size="+4" color="#00ff00">y</font></textformat><br/><a href="u">z</a>' > "$seeds/html-2"
# Without the corpus (or Python to read it) the hand-made seeds above and the
# kept regression inputs are the only ones.
if [ -d "$corpus" ] && command -v python3 >/dev/null; then
    python3 "$here/extract_fonts.py" "$corpus" "$seeds" 16384
fi
cp "$here"/regressions/text/* "$seeds"/ 2>/dev/null || true
exec "$build/bin/text_fuzz" "$work" "$seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=16384 \
    -artifact_prefix="$findings/" "$@"
