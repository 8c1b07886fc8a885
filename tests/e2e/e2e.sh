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

case_saver_screen() {
    start_saver
    local win
    win=$(app_window "$APP_PID")
    [ "$(window_size "$win")" = "1024x768" ] || fail "saver window is $(window_size "$win"), not the screen"
    [ "$(window_origin "$win")" = "0,0" ] || fail "saver window at $(window_origin "$win")"
    screenshot "$E2E_TMP/shot.png"
    local corner centre
    corner=$(pixel "$E2E_TMP/shot.png" 3 3)
    [ "$corner" = "000000" ] || fail "outside the movie is #$corner, not black"
    centre=$(convert "$E2E_TMP/shot.png" -crop 640x480+192+144 -format '%[fx:mean]' info:)
    awk -v m="$centre" 'BEGIN{exit !(m > 0.01)}' || fail "the movie area is black: nothing plays"
    "$XPROBE" cursor-blank || fail "the cursor is visible over the saver"
    xdotool mousemove 230 200
    sleep 0.7
    alive "$APP_PID" || fail "a 30-pixel move along X ended the saver"
    xdotool mousemove 200 230
    sleep 0.7
    alive "$APP_PID" || fail "a 30-pixel move along Y ended the saver"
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

[ $# -eq 1 ] || { echo "usage: e2e.sh CASE" >&2; exit 2; }
declare -F "case_$1" >/dev/null || { echo "no case $1" >&2; exit 2; }
start_x
"case_$1"
echo "PASS: $1"
