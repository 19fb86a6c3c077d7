#!/usr/bin/env bash
# A configure with one bad input of a plug-in maker stops, and its message names the file and
# what is wrong. One case a row, all in one throw-away build tree of the Linux twin (the compiler
# checks run once); each row sets every input back to its default before spoiling one.
# usage: maker_inputs_configure.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
. "$(dirname "$0")/../lib/checks.sh"
. "$(dirname "$0")/../lib/product.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One spoilt input per case.
python3 "$src/tests/fixtures/test-installer/make_test_artwork.py" "$work/small" --background-size 495x600
mkdir -p "$work/notpng" "$work/notpdf"
echo "a text file" > "$work/notpng/Installer_Icon_1024.png"
echo "a text file" > "$work/notpdf/EULA.pdf"
sed 's|<Objects>|<Objects|' "$src/resources/Manifest.xml" > "$work/broken.xml"
sed '/<Object /d' "$src/resources/Manifest.xml" > "$work/empty.xml"
python3 - "$work/payload.zip" "$PRODUCT.vst3" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr(sys.argv[2], b"plug-in")
PY
# What no run can install: an uninstaller for arm64 machines only, an objectPath naming a drive,
# and payloads with names that differ only in letter case, a name of the run's own or a ZIP64
# entry (its sizes at their largest in the central directory, as for 4 GiB or more).
sed "s|</Objects>|<Object objectName=\"Uninstaller\" objectPath=\"Uninstall.exe\" createUninstallBatScript=\"true\" architectures=\"arm64\" defaultInstallPath=\"C:/Program Files/Zov Audio/Quorvex Light\"/></Objects>|" \
    "$src/resources/Manifest.xml" > "$work/arm64-uninstaller.xml"
sed "s|objectPath=\"$PRODUCT.vst3\"|objectPath=\"C:$PRODUCT.vst3\"|" "$src/resources/Manifest.xml" > "$work/drive.xml"
python3 - "$work" "$PRODUCT" <<'PY'
import struct, sys, zipfile
work, product = sys.argv[1], sys.argv[2]
def payload(name, extra):
    with zipfile.ZipFile("%s/%s.zip" % (work, name), "w") as z:
        z.writestr(product + ".vst3", b"plug-in")
        z.writestr(product + ".aaxplugin.zip", b"")
        for entry, data in extra:
            info = zipfile.ZipInfo(entry)
            if name == "zip64":
                info.extra = struct.pack("<HHQQ", 1, 16, len(data), len(data))
            z.writestr(info, data)
payload("twins", [(product.upper() + ".VST3", b"x")])
payload("own", [(product + ".vst3.zov-old", b"x")])
payload("zip64", [("Big.dll", b"big")])
with open(work + "/zip64.zip", "rb") as f:
    data = bytearray(f.read())
at = data.index(b"PK\x01\x02")
while data[at + 46:at + 53] != b"Big.dll":
    at = data.index(b"PK\x01\x02", at + 4)
data[at + 20:at + 28] = b"\xff" * 8
with open(work + "/zip64.zip", "wb") as f:
    f.write(data)
PY
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout "$work/key.pem" -out "$work/cert.pem" -subj "/CN=t" > /dev/null 2>&1
echo right > "$work/right.txt"; echo wrong > "$work/wrong.txt"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.p12" -passout "file:$work/right.txt"

n=0
while IFS='|' read -r options message; do
    n=$((n + 1))
    eval "set -- $options"
    if cmake -S "$src" -B "$work/build" -G Ninja -DZOV_BUILD_TESTS=OFF -DZOV_MANIFEST="$src/resources/Manifest.xml" \
            -DZOV_PAYLOAD_ZIP= -DZOV_RESOURCES_DIR= -DZOV_SIGN_PKCS12= -DZOV_SIGN_PASSWORD_FILE= -DZOV_SIGN_PAYLOAD=OFF \
            "$@" > "$work/out$n.txt" 2>&1; then
        fail "configure with $options succeeded"
    fi
    # CMake wraps a long message at its blanks.
    tr -s ' \n' '  ' < "$work/out$n.txt" | grep -qF "$message" || { cat "$work/out$n.txt"; fail "the message lacks: $message"; }
    echo "refused: $message"
done <<CASES
-DZOV_RESOURCES_DIR="$work/small"|$work/small/BackgroundGradient.png: wrong pixel size: 495 x 600, must be 495 x 660
-DZOV_RESOURCES_DIR="$work/notpng"|$work/notpng/Installer_Icon_1024.png: not a PNG image
-DZOV_RESOURCES_DIR="$work/notpdf"|$work/notpdf/EULA.pdf: not a PDF document
-DZOV_MANIFEST="$work/broken.xml"|$work/broken.xml: manifest not well-formed XML
-DZOV_MANIFEST="$work/empty.xml"|$work/empty.xml: the manifest lists no objects to install
-DZOV_PAYLOAD_ZIP="$work/payload.zip"|$work/payload.zip: the objectPath "$PRODUCT.aaxplugin.zip" of object "$PRODUCT.aaxplugin" is missing from the payload
-DZOV_MANIFEST="$work/arm64-uninstaller.xml"|object "Uninstaller" holds the uninstaller but is for arm64 machines only: on x64 machines the product would install with no uninstaller
-DZOV_MANIFEST="$work/drive.xml"|object "$PRODUCT.vst3": the objectPath "C:$PRODUCT.vst3" names a drive
-DZOV_PAYLOAD_ZIP="$work/twins.zip"|$work/twins.zip: the entries "$PRODUCT.vst3" and "${PRODUCT^^}.VST3" differ only in letter case
-DZOV_PAYLOAD_ZIP="$work/own.zip"|$work/own.zip: the entry "$PRODUCT.vst3.zov-old" is named like a file of the installer's own
-DZOV_PAYLOAD_ZIP="$work/zip64.zip"|$work/zip64.zip: the entry "Big.dll" is a ZIP64 entry (3 bytes): the installer reads entries and archives below the 4 GiB limit only
-DZOV_RESOURCES_DIR="$work/missing"|ZOV_RESOURCES_DIR: $work/missing is not a folder
-DZOV_SIGN_PKCS12="$work/cert.p12" -DZOV_SIGN_PASSWORD_FILE="$work/wrong.txt"|cannot be opened with the password in ZOV_SIGN_PASSWORD_FILE
-DZOV_SIGN_PAYLOAD=ON|ZOV_SIGN_PAYLOAD needs a certificate
CASES

# The password file's content never reaches the output.
! grep -rqx "wrong" "$work"/out*.txt || fail "a password reached the output"
echo "configure: $n bad inputs refused, each with its file and problem named"
