# The test product's window under Wine, on a virtual screen that the caller started: its title,
# its artwork, the product name in its header, and the licence and properties folder that
# carry the product's and the company's names. Sourced by test_installer_wine.sh after
# tests/window/screen.sh and tests/window/install_flow.sh.
# usage: check_maker_window EXE PRODUCT COMPANY ARTWORK_FOLDER ROAMING_FOLDER

roboto=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf

# Width in pixels of a text in the header's face: Roboto Bold at a 37-pixel height, which is
# an em of 37 / 1.172 pixels (Roboto's ascent plus descent is 1.172 em).
header_text_width() {
    convert -background black -fill white -font "$roboto" -pointsize 31.57 label:"$1" -trim -format "%w" info:
}

# "WIDTH LEFT" of the near-white pixels in the header band of a window picture.
header_ink() {
    convert "$1" -crop 385x37+55+80 +repage -fuzz 16% -fill black +opaque "#FDFEFE" -fill white -opaque "#FDFEFE" \
            -trim -format "%w %X" info:
}

check_maker_window() {
    local exe="$1" product="$2" company="$3" artwork="$4" roaming="$5"
    title="$product Installer"
    [ "$(basename "$exe")" = "$product Installer.exe" ] || fail "the executable is named $(basename "$exe")"

    wine "$exe" > "$work/window-out.txt" 2>&1 &
    APP_PID=$!
    wait_for_frameless_window || fail "no window titled \"$title\" appeared"
    read_geometry
    sleep 1.5   # the first frame and the fonts settle
    screenshot maker-welcome
    local shot="$SHOTS/maker-welcome-window.png"

    # The maker's background: its green shows in an empty part of the page.
    [ "$(rgb_at "$shot" 10 640)" = "$(rgb_at "$artwork/BackgroundGradient.png" 10 640)" ] \
        || fail "the page does not show the maker's background: $(rgb_at "$shot" 10 640)"

    # The header holds the product's name: its ink is as wide as that text in the header's face,
    # and measurably unlike the shipped product's name.
    local ink width left expected other
    read -r width left <<< "$(header_ink "$shot")"
    expected=$(header_text_width "$product")
    other=$(header_text_width "Quorvex Light")
    echo "header ink: $width px from x $left; \"$product\" is $expected px, \"Quorvex Light\" $other px"
    [ "$left" -le 4 ] || fail "the header text does not start at the left of its box ($left)"
    [ $((width - expected)) -le 5 ] && [ $((expected - width)) -le 5 ] \
        || fail "the header ink is $width px wide; \"$product\" is $expected px"

    # The licence: the maker's PDF, byte for byte, beside the properties file.
    local folder="$roaming/$company/$product Installer"
    click_page 120 478
    for _ in $(seq 50); do [ -s "$folder/EULA.pdf" ] && break; sleep 0.1; done
    cmp -s "$folder/EULA.pdf" "$artwork/EULA.pdf" || fail "EULA.pdf in $folder is not the maker's licence"
    [ ! -e "$roaming/Zov Audio/Quorvex Light Installer" ] || fail "the shipped product's folder was made"

    click_close
    wait_for_exit "$APP_PID" || fail "the window did not close"
    echo "window: title \"$title\", the maker's background and header, EULA.pdf in \"$company/$product Installer\""
}
