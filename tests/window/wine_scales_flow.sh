# shellcheck shell=bash
# The window on the screens and scales musicians use, under Wine: each screen a virtual screen of
# its size, each scale the LogPixels a user sets in HKCU\Control Panel\Desktop. The window lies
# inside the screen with its title bar, at full size where that fits, else scaled down with its
# aspect kept; a position left on the previous screen is moved inside the next. Closed with Esc.
# Sourced (bash with set -euo pipefail) by wine_window.sh, after keyboard_flow.sh.

run_scales_scenario() {
    # Drawn without OpenGL, whatever an earlier scenario left: under Wine an OpenGL window
    # shows black.
    mkdir -p "$(dirname "$GL_PREF")"
    printf 0 > "$GL_PREF"

    # screen, LogPixels (96 is 100 %), the window's size when it fits at full size (- when not)
    while read -r screen dpi full; do
        stop_wine
        stop_screen
        start_screen "$screen"
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f > /dev/null 2>&1
        local sw="${screen%x*}" sh="${screen#*x}" name="scale-$screen-$dpi"

        start_app
        wait_for_frameless_window || fail "$name: no window"

        # Drawn: not the black of a window whose first frame has not come yet (Wine starts slowly
        # on a busy machine).
        local drawn=""
        for _ in $(seq 40); do
            sleep 0.5
            screenshot "$name"
            if [ "$(convert "$SHOTS/$name-window.png" -colorspace Gray -format '%[fx:int(1000*mean)]' info:)" -ge 50 ]; then
                drawn=yes
                break
            fi
        done
        [ -n "$drawn" ] || fail "$name: the window stayed black"
        sleep 1
        read_geometry
        # On a busy machine the window may take its size for this screen's scale a little after
        # its first frame: a size it should reach is waited for, up to ten seconds.
        for _ in $(seq 20); do
            if [ "$full" = - ] || [ "$WW x $WH" = "${full/x/ x }" ]; then break; fi
            sleep 0.5
            read_geometry
        done
        screenshot "$name"
        echo "$screen at $((dpi * 100 / 96)) %: window $WW x $WH at $WX,$WY"

        [ "$WX" -ge 0 ] && [ "$WY" -ge 0 ] && [ $((WX + WW)) -le "$sw" ] && [ $((WY + WH)) -le "$sh" ] ||
            fail "$name: the window $WW x $WH at $WX,$WY is not inside the screen"
        [ $((WW * 4 - WH * 3)) -le 8 ] && [ $((WH * 3 - WW * 4)) -le 8 ] || fail "$name: the aspect changed ($WW x $WH)"
        if [ "$full" != - ]; then
            [ "$WW x $WH" = "${full/x/ x }" ] || fail "$name: $WW x $WH, expected the full size $full"
        else
            [ $((WH * 10)) -ge $((sh * 9)) ] || fail "$name: scaled further down than the screen needs ($WH of $sh)"
        fi

        keys Escape
        wait_for_exit "$APP_PID" || fail "$name: Esc did not close the installer"
        APP_PID=""
    done <<'SCREENS'
1280x720 120 -
1366x768 144 -
1920x1080 144 742x990
1920x1080 192 -
3840x2160 192 990x1320
SCREENS
    echo "screens and scales: inside the screen with the title bar, full size where it fits"
}
