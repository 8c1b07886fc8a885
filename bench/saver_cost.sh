#!/usr/bin/env bash
# What the saver costs as people meet it: every demo movie played by the
# saver (/s) full screen on a private Xvfb of 1920x1080 for SECONDS (default
# 20) after a settling second or two. Prints per movie the share of one core
# the saver used, the X server's share, the saver's resident memory, and the
# time from the movie being set to its first frame painted (flash_playback).
#
#   bench/saver_cost.sh [SECONDS [MOVIE...]]      (after a release build)
# MOVIE...: other movies instead of the demos.
set -euo pipefail

seconds="${1:-20}"
shift || true
build="${BUILD_DIR:-build/release}"
saver="$PWD/$build/bin/glimmerbox"
playback="$PWD/$build/bin/flash_playback"
work="$(mktemp -d)"
trap 'kill "${xvfb_pid:-}" "${saver_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

"$PWD/$build/bin/glimmerbox-demo" "$work/demo"
ticks="$(getconf CLK_TCK)"

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
resident_mib() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

printf '%-18s %8s %8s %9s %12s\n' movie saver xserver "rss MiB" "first frame"
[ $# -gt 0 ] || set -- "$work"/demo/*.swf
for movie in "$@"; do
  movie="$(realpath "$movie")"
  profile="$work/profile"
  mkdir -p "$profile"
  printf '[SCREEN]\nFULL_SCREEN=1\n\n[FILE]\nIMAGE_FILE=%s\n' "$movie" >"$profile/glimmerbox.INI"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=":$(cat "$work/display")"
  DISPLAY="$display" USERPROFILE="$profile" XDG_RUNTIME_DIR="$work" "$saver" /s &
  saver_pid=$!
  sleep 2
  saver0="$(cpu_ticks "$saver_pid")"
  x0="$(cpu_ticks "$xvfb_pid")"
  sleep "$seconds"
  saver1="$(cpu_ticks "$saver_pid")"
  x1="$(cpu_ticks "$xvfb_pid")"
  rss="$(resident_mib "$saver_pid")"
  kill "$saver_pid" 2>/dev/null || true
  wait "$saver_pid" 2>/dev/null || true
  first="$(DISPLAY="$display" "$playback" "$movie" 1 2>/dev/null |
    sed -n 's/^first frame painted \([0-9.]*\) ms.*/\1 ms/p')"
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$work/display"
  share() { awk -v d="$1" -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f%%", 100 * d / t / s }'; }
  printf '%-18s %8s %8s %9s %12s\n' "$(basename "$movie")" "$(share $((saver1 - saver0)))" \
    "$(share $((x1 - x0)))" "$rss" "${first:-?}"
done
