# Shared helpers of the end-to-end tests: a private Xvfb, a throw-away profile,
# waiting with time limits, and cleanup that leaves no process behind.
set -euo pipefail

E2E_PIDS=()
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/glimmerbox-e2e.XXXXXX")

# The server is stopped gently, so it removes its lock file and socket.
cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
    done
    if [ -n "${E2E_XVFB:-}" ]; then
        kill "$E2E_XVFB" 2>/dev/null || true
    fi
    wait 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$E2E_TMP/app.log" ]; then
        echo "--- the program's output:" >&2
        cat "$E2E_TMP/app.log" >&2
    fi
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "${E2E_KEEP_DIR:-/tmp}/glimmerbox-e2e-failure.png" 2>/dev/null &&
            echo "screenshot: ${E2E_KEEP_DIR:-/tmp}/glimmerbox-e2e-failure.png" >&2
    fi
    exit 1
}

# start_x [WxH]: starts Xvfb on a display it picks itself. -noreset keeps the
# pointer position and RandR monitors when the last client leaves.
start_x() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -noreset -nolisten tcp \
        3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    wait_for 10 test -s "$E2E_TMP/display" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$(head -n1 "$E2E_TMP/display")"
    wait_for 10 xdpyinfo || fail "Xvfb on $DISPLAY does not answer"
}

# wait_for SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
    local limit=$(($1 * 10)) i
    shift
    for ((i = 0; i < limit; ++i)); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Writes the settings file the program reads for USERPROFILE=$E2E_TMP/profile.
# Each argument is one INI line.
write_settings() {
    mkdir -p "$E2E_TMP/profile"
    printf '%s\n' "$@" >"$E2E_TMP/profile/$(basename "$GLIMMERBOX").INI"
}
settings_file() { echo "$E2E_TMP/profile/$(basename "$GLIMMERBOX").INI"; }

# start_app ARGS...: runs the program in the background with the test profile.
start_app() {
    USERPROFILE="$E2E_TMP/profile" "$GLIMMERBOX" "$@" >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
}

# Running and not yet a zombie (an exited child stays visible to kill -0 until reaped).
alive() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [ "$state" != Z ]
}

# A report of the sanitizers in the program's output: under them a finding also
# ends the program with 1, which some runs expect for reasons of their own.
sanitizer_finding() { grep -qE 'ERROR: [A-Za-z]+Sanitizer|runtime error:' "$E2E_TMP/app.log"; }

# expect_exit SECONDS PID CODE WHAT: the process ends within the time with that
# code and without a sanitizer finding.
expect_exit() {
    local i rc=0
    for ((i = 0; i < $1 * 10; ++i)); do
        if ! alive "$2"; then
            wait "$2" || rc=$?
            ! sanitizer_finding || fail "$4: the sanitizers reported a fault"
            [ "$rc" = "$3" ] || fail "$4: exit code $rc, expected $3"
            return 0
        fi
        sleep 0.1
    done
    fail "$4: still running after $1 s"
}

# A visible window of the process, or of the given name.
app_window() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1; }
named_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }

window_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x "," y}'
}

# pixel FILE X Y: the colour at (X, Y) as six hex digits.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

screenshot() { import -window root "$1"; }
