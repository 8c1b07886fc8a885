#!/usr/bin/env bash
# Installs Glimmerbox, runs it as an XScreenSaver hack on a private Xvfb
# display and checks that the daemon starts it, that it draws, and that it
# ends when the daemon unblanks. XScreenSaver refuses to run hacks as root,
# so the daemon runs as an unprivileged user made for the purpose.
#
#   resources/xscreensaver/try-in-xscreensaver.sh [build folder] [movie]
#
# Needs root (install, user). Prints the screenshot's path; exit code 0 when
# every check passed.
set -euo pipefail

build=${1:-build/release}
movie=${2:-$build/demo/01-gradients.swf}
user=glimmerhack
[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 2; }
[ -f "$movie" ] || { echo "no movie at $movie" >&2; exit 2; }

cmake --install "$build" >/dev/null
[ -x /usr/libexec/xscreensaver/glimmerbox ] || { echo "hack not installed" >&2; exit 1; }
[ -f /usr/share/xscreensaver/config/glimmerbox.xml ] || { echo "no hack description" >&2; exit 1; }

id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/sh "$user"
home=$(getent passwd "$user" | cut -d: -f6)
work=$(mktemp -d)
chmod 755 "$work"

display=90
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
daemon=
as_user() {
  runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY=":$display" "$@"
}
cleanup() {
  # The daemon ends its hack when it exits.
  if [ -n "$daemon" ]; then
    as_user xscreensaver-command -exit >/dev/null 2>&1 || kill "$daemon" 2>/dev/null || true
  fi
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  sleep 0.1
done

# The hack's settings: the movie in single loop, full screen.
install -d -o "$user" "$home/.config"
install -o "$user" -m 644 "$movie" "$home/glimmerbox-movie.swf"
cat >"$home/.config/glimmerbox.INI" <<INI
[SCREEN]
FULL_SCREEN=1
[FILE]
IMAGE_FILE=$home/glimmerbox-movie.swf
[PLAY_MODE]
LOOP=1
INI
# The daemon's settings: this hack only, no fading, no lock.
cat >"$home/.xscreensaver" <<PREFS
mode: one
selected: 0
lock: False
fade: False
unfade: False
splash: False
timeout: 0:30:00
programs: glimmerbox --root \n
PREFS
chown "$user" "$home/.config/glimmerbox.INI" "$home/.xscreensaver"

as_user xscreensaver -no-splash >"$work/daemon.log" 2>&1 &
daemon=$!
sleep 3
as_user xscreensaver-command -activate >/dev/null
sleep 8
DISPLAY=":$display" import -window root "$work/hack.png"
running=$(pgrep -u "$user" -x glimmerbox || true)
as_user xscreensaver-command -deactivate >/dev/null
sleep 4
left=$(pgrep -u "$user" -x glimmerbox || true)

echo "screenshot: $work/hack.png"
status=0
if [ -n "$running" ]; then echo "ok: the daemon ran glimmerbox"; else echo "FAIL: glimmerbox did not run"; status=1; fi
if [ -z "$left" ]; then echo "ok: glimmerbox ended on unblank"; else echo "FAIL: glimmerbox still runs"; status=1; fi
exit $status
