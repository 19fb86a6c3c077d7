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
    grep -qF "$message" "$work/out$n.txt" || { cat "$work/out$n.txt"; fail "the message lacks: $message"; }
    echo "refused: $message"
done <<CASES
-DZOV_RESOURCES_DIR="$work/small"|$work/small/BackgroundGradient.png: wrong pixel size: 495 x 600, must be 495 x 660
-DZOV_RESOURCES_DIR="$work/notpng"|$work/notpng/Installer_Icon_1024.png: not a PNG image
-DZOV_RESOURCES_DIR="$work/notpdf"|$work/notpdf/EULA.pdf: not a PDF document
-DZOV_MANIFEST="$work/broken.xml"|$work/broken.xml: manifest not well-formed XML
-DZOV_MANIFEST="$work/empty.xml"|$work/empty.xml: the manifest lists no objects to install
-DZOV_PAYLOAD_ZIP="$work/payload.zip"|$work/payload.zip: the objectPath "$PRODUCT.aaxplugin.zip" of object "$PRODUCT.aaxplugin" is missing from the payload
-DZOV_RESOURCES_DIR="$work/missing"|ZOV_RESOURCES_DIR: $work/missing is not a folder
-DZOV_SIGN_PKCS12="$work/cert.p12" -DZOV_SIGN_PASSWORD_FILE="$work/wrong.txt"|cannot be opened with the password in ZOV_SIGN_PASSWORD_FILE
-DZOV_SIGN_PAYLOAD=ON|ZOV_SIGN_PAYLOAD needs a certificate
CASES

# The password file's content never reaches the output.
! grep -rqx "wrong" "$work"/out*.txt || fail "a password reached the output"
echo "configure: $n bad inputs refused, each with its file and problem named"
