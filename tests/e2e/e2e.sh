#!/usr/bin/env bash
# End-to-end tests that drive the real program under Xvfb with xdotool.
# Usage: e2e.sh CASE   (GLIMMERBOX, XPROBE, DEMO_DIR and RENDER_TOOL in the environment)
source "$(dirname "$0")/lib.sh"

first_demo() { find "$DEMO_DIR" -maxdepth 1 -name '*.swf' | sort | head -n1; }

windowed_settings() {
    write_settings "[SCREEN]" "FULL_SCREEN=0" "WIDTH=640" "HEIGHT=480" \
        "[FILE]" "IMAGE_FILE=$(first_demo)" "[PLAY_MODE]" "LOOP=1"
}

# Starts the saver with the pointer parked at (200, 200) and waits until it
# covers the screen and holds the pointer.
start_saver() {
    windowed_settings
    xdotool mousemove 200 200
    start_app /s
    wait_for 15 app_window "$APP_PID" || fail "the saver showed no window"
    sleep 1.5
}

# movie_in SHOT WxH+X+Y: the area is not black, so something plays there.
movie_in() {
    local mean
    mean=$(convert "$1" -crop "$2" -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN{exit !(m > 0.01)}'
}

# move_keeps_saver X Y WHAT: the pointer moves there and the saver goes on.
move_keeps_saver() {
    xdotool mousemove "$1" "$2"
    sleep 0.7
    alive "$APP_PID" || fail "$3 ended the saver"
}

case_saver_screen() {
    start_saver
    local win
    win=$(app_window "$APP_PID")
    [ "$(window_size "$win")" = "1024x768" ] || fail "saver window is $(window_size "$win"), not the screen"
    [ "$(window_origin "$win")" = "0,0" ] || fail "saver window at $(window_origin "$win")"
    screenshot "$E2E_TMP/shot.png"
    local corner
    corner=$(pixel "$E2E_TMP/shot.png" 3 3)
    [ "$corner" = "000000" ] || fail "outside the movie is #$corner, not black"
    movie_in "$E2E_TMP/shot.png" 640x480+192+144 || fail "the movie area is black: nothing plays"
    "$XPROBE" cursor-blank || fail "the cursor is visible over the saver"
    move_keeps_saver 230 200 "a 30-pixel move along X"
    move_keeps_saver 200 230 "a 30-pixel move along Y"
    xdotool mousemove 231 200
    expect_exit 5 "$APP_PID" 0 "exit code after a 31-pixel move"
}

case_saver_key() {
    start_saver
    xdotool key x
    expect_exit 5 "$APP_PID" 0 "exit code after a key"
}

case_saver_click() {
    start_saver
    xdotool click 1
    expect_exit 5 "$APP_PID" 0 "exit code after a click"
}

child_of() { xwininfo -children -id "$1" | awk '/^ +0x[0-9a-f]+ /{print $1; exit}'; }

case_preview() {
    windowed_settings
    "$XPROBE" host 320 240 >"$E2E_TMP/host.id" &
    E2E_PIDS+=($!)
    wait_for 10 test -s "$E2E_TMP/host.id" || fail "no host window"
    local host child
    host=$(head -n1 "$E2E_TMP/host.id")
    start_app /p "$host"
    wait_for 15 child_of "$host" || fail "the saver's window did not become a child of $host"
    wait_for 5 bash -c "[ \"\$(xwininfo -children -id $host | grep -c '^ \+0x')\" -ge 1 ]"
    child=$(child_of "$host")
    wait_for 5 bash -c "xwininfo -id $child | grep -q 'Width: 320' && xwininfo -id $child | grep -q 'Height: 240'" ||
        fail "the preview window is $(window_size "$child"), not 320x240"
    xdotool windowsize "$host" 400 300
    wait_for 5 bash -c "xwininfo -id $child | grep -q 'Width: 400' && xwininfo -id $child | grep -q 'Height: 300'" ||
        fail "the preview window did not follow the resize: $(window_size "$child")"
    xdotool key x
    xdotool mousemove 10 10 click 1
    sleep 0.5
    alive "$APP_PID" || fail "input ended the preview"
    xdotool windowkill "$host"
    expect_exit 5 "$APP_PID" 0 "exit code after the host window went"
}

# dismiss_box TITLE: presses Return in the message box of that title.
dismiss_box() {
    wait_for 15 named_window "$1" || fail "no \"$1\" box"
    local win
    win=$(named_window "$1")
    xdotool windowfocus "$win" 2>/dev/null || true
    sleep 0.3
    xdotool key Return
}

case_config() {
    write_settings "; kept by hand" "[EXTRA]" "FOREIGN=stays" "[SCREEN]" "WIDTH=0x280"
    start_app /c
    # No movie named: the dialog reports "File:  Not Exist" while it is created.
    dismiss_box Error
    wait_for 15 named_window Setup || fail "no \"Setup\" window"
    local win
    win=$(named_window Setup)
    xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
    sleep 0.3
    xdotool key alt+F4
    expect_exit 5 "$APP_PID" 0 "exit code after Alt+F4"
    local file key
    file=$(settings_file)
    for key in FULL_SCREEN=0 WIDTH=640 HEIGHT=480 IMAGE_FILE= HIGH_QUALITY=1 LOOP=1 SEQUENTIAL=0 RANDOM=0 TIME_OUT=300; do
        grep -qx "$key.*" "$file" || fail "key $key missing after Alt+F4: $(cat "$file")"
    done
    grep -qx "FOREIGN=stays" "$file" || fail "a foreign line was lost"
    grep -qx "; kept by hand" "$file" || fail "a comment was lost"
}

case_no_profile() {
    # The sanitizers' settings stay: they are not a profile folder.
    env -i DISPLAY="$DISPLAY" PATH="$PATH" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        "$GLIMMERBOX" /s >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    dismiss_box "INI File Load Error"
    expect_exit 5 "$APP_PID" 1 "exit code without a profile folder"
}

case_bad_arguments() {
    windowed_settings
    start_app /p:1234
    dismiss_box Glimmerbox
    expect_exit 5 "$APP_PID" 0 "exit code after the conversion error"
    start_app /a
    expect_exit 5 "$APP_PID" 0 "/a did not end at once with 0"
}

# A preview for window 0 has nowhere to show: it ends at once with 0, in
# each way of naming the window.
case_preview_window_zero() {
    windowed_settings
    local arguments
    for arguments in "/p 0" "-window-id 0" "-window-id 0x0"; do
        # shellcheck disable=SC2086
        start_app $arguments
        expect_exit 5 "$APP_PID" 0 "$arguments did not end at once with 0"
    done
}

# The dialog over a settings file it may not replace: a file without write
# permission, or a folder in its place.
start_unwritable_config() {
    windowed_settings
    local file
    file=$(settings_file)
    if [ "$1" = folder ]; then
        rm -f "$file"
        mkdir "$file"
    else
        chmod a-w "$file"
    fi
    start_app /c
    # A folder reads as a missing file: no movie named, which the dialog reports first.
    [ "$1" = folder ] && dismiss_box Error
    wait_for 15 named_window Setup || fail "no \"Setup\" window"
}

box_count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# Each close brings up one "Unable to write" box, and the refused save keeps
# the dialog open.
case_unwritable_close() {
    local kind close win
    for kind in file folder; do
        for close in alt+F4 ok; do
            start_unwritable_config "$kind"
            win=$(named_window Setup)
            xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
            sleep 0.3
            if [ "$close" = ok ]; then
                xdotool key space
            else
                xdotool key alt+F4
            fi
            wait_for 5 named_window Glimmerbox || fail "$kind, $close: no box about the failed save"
            sleep 1
            [ "$(box_count '^Glimmerbox$')" = 1 ] ||
                fail "$kind, $close: $(box_count '^Glimmerbox$') boxes instead of one"
            xdotool key Return
            sleep 0.5
            [ "$(box_count '^Glimmerbox$')" = 0 ] || fail "$kind, $close: a second box followed the first"
            alive "$APP_PID" || fail "$kind, $close: the refused save closed the dialog"
            named_window Setup >/dev/null || fail "$kind, $close: the dialog is gone"
            kill -9 "$APP_PID"
            wait "$APP_PID" 2>/dev/null || true
            chmod -R u+w "$E2E_TMP/profile"
            rm -rf "$E2E_TMP/profile"
        done
    done
}

# A signal ends the program whatever the save does, reporting the failed save
# on standard error and in no box.
case_unwritable_signal() {
    local kind signal
    for kind in file folder; do
        for signal in TERM INT HUP; do
            start_unwritable_config "$kind"
            sleep 0.5
            kill -"$signal" "$APP_PID"
            expect_exit 5 "$APP_PID" 0 "$kind, SIG$signal"
            grep -q "Unable to write" "$E2E_TMP/app.log" ||
                fail "$kind, SIG$signal: the failed save was not reported on standard error"
            chmod -R u+w "$E2E_TMP/profile"
            rm -rf "$E2E_TMP/profile"
        done
    done
}

# The strongest channel of a mean colour read as "R G B" (0 to 1) from standard
# input: 0 red, 1 green, 2 blue; -1 for grey or black, as between two movies.
dominant_channel() {
    awk '{m = 0; if ($2 > $(m + 1)) m = 1; if ($3 > $(m + 1)) m = 2
          low = $1; if ($2 < low) low = $2; if ($3 < low) low = $3
          print ($(m + 1) - low < 0.03 ? -1 : m)}'
}
image_mean_colour() { convert "$1" -resize 1x1\! -format '%[fx:r] %[fx:g] %[fx:b]' info:; }

# Three demo movies in sequential mode with a time-out of 2: each shows for
# about four seconds, in name order, and keeps to its own hue. The screen is
# read until four movies were seen, with one X request per look: a look slower
# than a movie's time (as an image tool's on a busy machine) would miss movies
# and see them out of order.
case_sequential() {
    mkdir -p "$E2E_TMP/movies"
    local movies=() m i
    while IFS= read -r m; do movies+=("$m"); done < <(find "$DEMO_DIR" -maxdepth 1 -name '*.swf' | sort | head -n3)
    [ ${#movies[@]} -eq 3 ] || fail "expected three demo movies in $DEMO_DIR"
    local colours=()
    for i in 0 1 2; do
        cp "${movies[$i]}" "$E2E_TMP/movies/"
        "$RENDER_TOOL" "${movies[$i]}" "$E2E_TMP/ref$i.png" --size 1024x768 >/dev/null
        colours+=("$(image_mean_colour "$E2E_TMP/ref$i.png" | dominant_channel)")
    done
    [ "${colours[0]}" != "${colours[1]}" ] && [ "${colours[1]}" != "${colours[2]}" ] &&
        [ "${colours[0]}" != "${colours[2]}" ] || fail "demo movies do not keep to distinct hues: ${colours[*]}"
    write_settings "[SCREEN]" "FULL_SCREEN=1" "[FILE]" "IMAGE_FILE=$E2E_TMP/movies/$(basename "${movies[0]}")" \
        "[PLAY_MODE]" "LOOP=0" "SEQUENTIAL=1" "RANDOM=0" "[TIMER]" "TIME_OUT=2"
    xdotool mousemove 200 200
    start_app /s
    wait_for 15 app_window "$APP_PID" || fail "the saver showed no window"
    local seen=() colour last=-1 deadline=$((SECONDS + 45))
    while [ ${#seen[@]} -lt 4 ] && [ "$SECONDS" -lt "$deadline" ]; do
        colour=$("$XPROBE" mean-colour | dominant_channel) || fail "the screen cannot be read"
        for i in 0 1 2; do
            if [ "$colour" = "${colours[$i]}" ] && [ "$i" != "$last" ]; then
                seen+=("$i")
                last=$i
            fi
        done
        sleep 0.1
    done
    echo "movies seen in order: ${seen[*]}"
    [ ${#seen[@]} -ge 3 ] || fail "fewer than three movie changes seen: ${seen[*]}"
    for ((i = 1; i < ${#seen[@]}; ++i)); do
        [ "${seen[$i]}" = "$(((seen[i - 1] + 1) % 3))" ] || fail "movies out of name order: ${seen[*]}"
    done
    xdotool key x
    expect_exit 5 "$APP_PID" 0 "exit code"
}

# Two monitors side by side, the primary one on the right and not at the
# origin, as a laptop with a screen on its left: the saver covers both in
# black, plays on the primary one, hides the cursor everywhere and ends on a
# move over the other one.
case_saver_monitors() {
    xrandr --setmonitor left 1280/340x1024/270+0+0 none >/dev/null
    xrandr --setmonitor '*main' 1024/270x768/200+1280+0 screen >/dev/null
    xrandr --listmonitors | grep -q '\*main' || fail "the X server took no RandR monitors"
    windowed_settings
    xdotool mousemove 600 400
    start_app /s
    wait_for 15 app_window "$APP_PID" || fail "the saver showed no window"
    sleep 1.5
    local win found=0
    for win in $(xdotool search --onlyvisible --pid "$APP_PID"); do
        if [ "$(window_origin "$win")" = "1280,0" ] && [ "$(window_size "$win")" = "1024x768" ]; then
            found=1
        fi
    done
    [ "$found" = 1 ] || fail "no saver window covers the primary monitor at 1280,0"
    screenshot "$E2E_TMP/shot.png"
    local at
    for at in "3 3" "1276 1020" "640 512" "1283 3" "2300 764"; do
        # shellcheck disable=SC2086
        [ "$(pixel "$E2E_TMP/shot.png" $at)" = "000000" ] || fail "($at) is not black"
    done
    movie_in "$E2E_TMP/shot.png" 640x480+1472+144 || fail "no movie in the primary monitor's centre"
    "$XPROBE" cursor-blank || fail "the cursor shows over the other monitor"
    move_keeps_saver 630 400 "a 30-pixel move over the other monitor"
    xdotool mousemove 631 400
    expect_exit 5 "$APP_PID" 0 "exit code after a 31-pixel move over the other monitor"
}

# A screen of twice the density: the movie gets a pixel of its own for each
# device pixel instead of being drawn at half the size and doubled.
case_saver_dense() {
    write_settings "[SCREEN]" "FULL_SCREEN=0" "WIDTH=320" "HEIGHT=240" \
        "[FILE]" "IMAGE_FILE=$(first_demo)" "[PLAY_MODE]" "LOOP=1"
    xdotool mousemove 200 200
    export QT_SCALE_FACTOR=2
    start_app /s
    unset QT_SCALE_FACTOR
    wait_for 15 app_window "$APP_PID" || fail "the saver showed no window"
    sleep 1.5
    screenshot "$E2E_TMP/shot.png"
    convert "$E2E_TMP/shot.png" -crop 640x480+192+144 +repage "$E2E_TMP/movie.png"
    convert "$E2E_TMP/movie.png" -sample 50% -sample 200% "$E2E_TMP/doubled.png"
    local differing
    differing=$(compare -metric AE "$E2E_TMP/movie.png" "$E2E_TMP/doubled.png" null: 2>&1 || true)
    echo "pixels that differ from their 2x2 block's first: $differing"
    awk -v n="$differing" 'BEGIN{exit !(n > 500)}' || fail "the movie is drawn at half resolution and doubled"
    xdotool key x
    expect_exit 5 "$APP_PID" 0 "exit code after a key"
}

# Sizes far beyond the screen: only what shows is drawn, memory stays small,
# and a key ends the saver at once.
case_saver_huge() {
    write_settings "[SCREEN]" "FULL_SCREEN=0" "WIDTH=100000" "HEIGHT=100000" \
        "[FILE]" "IMAGE_FILE=$(first_demo)" "[PLAY_MODE]" "LOOP=1"
    xdotool mousemove 200 200
    start_app /s
    wait_for 15 app_window "$APP_PID" || fail "the saver showed no window"
    sleep 2
    alive "$APP_PID" || fail "the saver ended by itself"
    local peak
    peak=$(awk '/^VmHWM:/{print $2}' "/proc/$APP_PID/status")
    echo "peak resident memory: $peak kB"
    [ "$peak" -lt 1048576 ] || fail "the saver took $peak kB for a movie bigger than the screen"
    xdotool key x
    expect_exit 3 "$APP_PID" 0 "exit code after a key"
}

# The hue of the centre 640x480 of what the desktop shows.
desktop_hue() {
    screenshot "$E2E_TMP/root.png" 2>/dev/null || return 0
    convert "$E2E_TMP/root.png" -crop 640x480+192+144 +repage "$E2E_TMP/centre.png"
    image_mean_colour "$E2E_TMP/centre.png" | dominant_channel
}

# -root without XScreenSaver's window: the movie is drawn on the desktop's own
# window, no window of ours takes the screen or its input, SIGTERM or SIGINT
# ends the hack, and the desktop gets its background back.
case_root_desktop() {
    unset XSCREENSAVER_WINDOW
    windowed_settings
    "$RENDER_TOOL" "$(first_demo)" "$E2E_TMP/ref.png" --size 640x480 >/dev/null
    local hue signal deadline
    hue=$(image_mean_colour "$E2E_TMP/ref.png" | dominant_channel)
    [ "$hue" != -1 ] || fail "the demo movie has no hue of its own"
    [ "$(desktop_hue)" != "$hue" ] || fail "the bare desktop already has the movie's hue"
    for signal in TERM INT; do
        start_app -root
        deadline=$((SECONDS + 15))
        until [ "$(desktop_hue)" = "$hue" ]; do
            [ "$SECONDS" -lt "$deadline" ] || fail "the movie did not show on the desktop"
            sleep 0.3
        done
        [ -z "$(app_window "$APP_PID")" ] || fail "-root opened a window of its own"
        xdotool key x
        xdotool mousemove 500 400 click 1
        sleep 0.7
        alive "$APP_PID" || fail "a key or a click ended the hack"
        kill -"$signal" "$APP_PID"
        expect_exit 5 "$APP_PID" 0 "exit code after SIG$signal"
        [ "$(desktop_hue)" != "$hue" ] || fail "the movie stayed on the desktop after SIG$signal"
    done
}

[ $# -eq 1 ] || { echo "usage: e2e.sh CASE" >&2; exit 2; }
declare -F "case_$1" >/dev/null || { echo "no case $1" >&2; exit 2; }
case $1 in
saver_monitors) start_x 2304x1024 ;;
*) start_x ;;
esac
"case_$1"
echo "PASS: $1"
