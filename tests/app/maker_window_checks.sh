# shellcheck shell=bash
# shellcheck disable=SC2154  # work: test_installer_wine.sh's, which sources this file
# The test product's window under Wine, on a virtual screen that the caller started: its title,
# its artwork, the product name in its header, and the licence and properties folder that
# carry the product's and the company's names. Sourced (bash with set -euo pipefail) by
# test_installer_wine.sh after tests/window/screen.sh and tests/window/install_flow.sh.
# usage: check_maker_window EXE PRODUCT COMPANY ARTWORK_FOLDER ROAMING_FOLDER

roboto=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf

# The header's text as the page draws it: Roboto Bold, 37 pixels high, which under Wine's GDI
# is an em of 28.6 pixels. Writes the picture, trimmed to its ink, to the given file.
render_header_text() {
    convert -background black -fill white -font "$roboto" -pointsize 28.6 label:"$1" -trim +repage -colorspace Gray "$2"
}

# The header band of a window picture, trimmed to its ink (the artwork around it is plain).
crop_header_ink() {
    convert "$1" -crop 385x37+55+80 +repage -colorspace Gray -trim +repage "$2"
}

# How unlike two pictures are (0 alike .. 1), the second scaled to the first's size.
unlikeness() {
    convert "$2" -resize "$(identify -format '%wx%h' "$1")!" "$work/scaled.png"
    { compare -metric RMSE "$1" "$work/scaled.png" null: 2>&1 || true; } | sed 's/.*(\(.*\)).*/\1/'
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
    # and looks more like it than like the shipped product's name.
    crop_header_ink "$shot" "$work/ink.png"
    render_header_text "$product" "$work/own.png"
    render_header_text "$PRODUCT" "$work/shipped.png"
    local width expected own shipped
    width=$(identify -format '%w' "$work/ink.png")
    expected=$(identify -format '%w' "$work/own.png")
    own=$(unlikeness "$work/ink.png" "$work/own.png")
    shipped=$(unlikeness "$work/ink.png" "$work/shipped.png")
    echo "header ink: $width px wide; \"$product\" is $expected px; unlike it $own, unlike \"$PRODUCT\" $shipped"
    [ $((width - expected)) -le 4 ] && [ $((expected - width)) -le 4 ] \
        || fail "the header ink is $width px wide; \"$product\" is $expected px"
    awk -v a="$own" -v b="$shipped" 'BEGIN { exit !(a + 0.05 < b) }' \
        || fail "the header does not look like \"$product\" ($own) more than like \"$PRODUCT\" ($shipped)"

    # The licence: the maker's PDF, byte for byte, beside the properties file.
    local folder="$roaming/$company/$product Installer"
    click_page 120 478
    for _ in $(seq 50); do [ -s "$folder/EULA.pdf" ] && break; sleep 0.1; done
    cmp -s "$folder/EULA.pdf" "$artwork/EULA.pdf" || fail "EULA.pdf in $folder is not the maker's licence"
    [ ! -e "$roaming/$COMPANY/$INSTALLER" ] || fail "the shipped product's folder was made"

    click_close
    wait_for_exit "$APP_PID" || fail "the window did not close"
    echo "window: title \"$title\", the maker's background and header, EULA.pdf in \"$company/$product Installer\""
}
