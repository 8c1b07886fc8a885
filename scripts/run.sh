#!/usr/bin/env bash
# Builds glimmerbox and runs it on a throw-away profile folder under the build
# folder, never on your own settings. Usage: scripts/run.sh [glimmerbox arguments]
#   no arguments: the saver (/s) on the first demo movie the build writes;
#   scripts/run.sh /c opens the settings dialog on the same profile.
# Without $DISPLAY it runs on a private Xvfb for RUN_SECONDS (default 5), saves a
# screenshot and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${GLIMMER_BUILD_DIR:-build/release}"
run_seconds="${RUN_SECONDS:-5}"

scripts/install-deps.sh
cmake --preset release -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target glimmerbox glimmer_demo_movies_files -j "$(nproc)"

program="$PWD/$build_dir/bin/glimmerbox"
profile="$PWD/$build_dir/run-profile"
settings="$profile/glimmerbox.INI"
mkdir -p "$profile"

first_demo_movie() {
  find "$PWD/$build_dir/demo" -maxdepth 1 -iname '*.swf' -type f 2>/dev/null | sort | head -n 1
}

named_movie() {
  sed -n 's/^[[:space:]]*IMAGE_FILE[[:space:]]*=[[:space:]]*//Ip' "$settings" 2>/dev/null | head -n 1
}

# A settings file the dialog has written is kept; one naming no movie is
# pointed at the first demo movie.
demo="$(first_demo_movie)"
if [ -n "$demo" ] && [ ! -f "$(named_movie)" ]; then
  printf '[SCREEN]\nFULL_SCREEN=0\nWIDTH=640\nHEIGHT=480\n\n[FILE]\nIMAGE_FILE=%s\n' "$demo" >"$settings"
fi

if [ $# -eq 0 ]; then
  if [ -f "$(named_movie)" ]; then set -- /s; else set -- /c; fi
fi

export USERPROFILE="$profile"
echo "Settings file: $settings"
echo "Running: $program $*"

if [ -n "${DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

# No display: a private X server, the program for a few seconds, a screenshot.
shots="$PWD/$build_dir/run"
mkdir -p "$shots"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$shots/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
display_file="$(mktemp)"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -f "$display_file"
  return 0
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -noreset -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$display_file")"

"$program" "$@" &
program_pid=$!
sleep "$run_seconds"

screenshot="$shots/screenshot.png"
import -window root "$screenshot"
if kill -0 "$program_pid" 2>/dev/null; then
  echo "glimmerbox was still running after ${run_seconds}s; stopped it."
else
  wait "$program_pid" && code=0 || code=$?
  program_pid=""
  echo "glimmerbox ended by itself with exit code $code."
fi
echo "Screenshot: $screenshot"
