# shellcheck shell=bash
# shellcheck disable=SC2034  # names for the scripts that source this file, not used here
# The shipped product's names and where its installer puts things, in one place for the shell
# checks, tools/main.sh and the bench scripts. They follow resources/Manifest.xml and the
# installer's rules; a test that builds another product (tests/fixtures/test-installer) finds
# that one's names at the end. Source it: . "<tests>/lib/product.sh"   (expects bash with
# set -euo pipefail; defines names only)
# usage: "$VST3_PLUGIN" below a C: drive, "$PROPERTIES_FILE" below a roaming folder,
#        "$(uninstall_key "$TEST_UUID")" for a registry query

PRODUCT="Quorvex Light"
PRODUCT_VERSION="1.1.2"
COMPANY="Zov Audio"
INSTALLER="$PRODUCT Installer"   # the window's title, the executable's name, the properties folder

# Below a C: drive: a Wine prefix's drive_c, or the Linux twin's ZOV_DRIVES/drive_c.
COMMON_FILES="Program Files/Common Files"
VST3_FOLDER="$COMMON_FILES/VST3"
AAX_FOLDER="$COMMON_FILES/Avid/Audio/Plug-Ins"
VST3_PLUGIN="$VST3_FOLDER/$PRODUCT.vst3"
AAX_PLUGIN="$AAX_FOLDER/$PRODUCT.aaxplugin"

# Below the user's roaming folder (on the Linux twin, XDG_CONFIG_HOME).
PROPERTIES_FILE="$COMPANY/$INSTALLER/AppProperties.properties"
OPENGL_PREFERENCE="Application Support/$COMPANY/$INSTALLER/gl"

# The uninstall entries of the machine (32-bit view), and the shipped manifest's AppUuid.
UNINSTALL_KEYS='HKLM\SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
PRODUCT_UUID='{<appUuid>}'

# usage: uninstall_key APP_UUID   (prints the registry key of that product's uninstall entry)
uninstall_key() { printf '%s\\%s\n' "$UNINSTALL_KEYS" "$1"; }

# The installer as tools/build.sh builds it, relative to the source folder.
WINDOWS_EXE="build/windows/QuorvexInstaller_artefacts/Release/$INSTALLER.exe"
LINUX_EXE="build/linux/QuorvexInstaller_artefacts/Release/$INSTALLER"

# The test product (tests/fixtures/test-installer/Manifest.xml).
TEST_PRODUCT="Quorvex Test"
TEST_COMPANY="Veltra Sound"
TEST_UUID='{7D3C5E0A-1B2C-4D5E-8F90-ABCDEF012345}'
