#!/usr/bin/env bash
# Signing a maker's payload before it is embedded (ZOV_SIGN_PAYLOAD): every Windows binary in
# the ZIP, nested ZIPs included, comes out signed with names kept; a damaged payload or an entry
# named as a binary that is not one stops the build with a message naming it.
# usage: payload_signing.sh SOURCE_DIR
set -euo pipefail
src="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../lib/checks.sh"

x86_64-w64-mingw32-gcc -O2 -shared -o "$work/plugin.dll" "$src/tests/fixtures/test-installer/plugin_stub.c" || fail "no test DLL"
(umask 077; openssl rand -hex 16 > "$work/password.txt")
openssl req -x509 -newkey rsa:2048 -nodes -days 30 -keyout "$work/key.pem" -out "$work/cert.pem" \
    -subj "/CN=Payload signing test" -addext extendedKeyUsage=codeSigning > /dev/null 2>&1 || fail "no certificate"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.p12" -passout "file:$work/password.txt"

python3 - "$work" <<'PY'
import io, sys, zipfile
work = sys.argv[1]
plugin = open(work + "/plugin.dll", "rb").read()
nested = io.BytesIO()
with zipfile.ZipFile(nested, "w") as z:
    z.writestr("Quorvex.aaxplugin\\Contents\\x64\\Quorvex.aaxplugin", plugin)
with zipfile.ZipFile(work + "/payload.zip", "w") as z:
    z.writestr("Quorvex.vst3", plugin)
    z.writestr("Quorvex.aaxplugin.zip", nested.getvalue())
    z.writestr("Readme.txt", "not a binary")
with zipfile.ZipFile(work + "/fake.zip", "w") as z:
    z.writestr("Fake.dll", "text, not a binary")
PY

sign() { python3 "$src/tools/sign_windows_binary.py" --pkcs12 "$work/cert.p12" --password-file "$work/password.txt" --payload "$1" "$2"; }
sign "$work/payload.zip" "$work/signed.zip" > "$work/sign.txt" 2>&1 || { cat "$work/sign.txt"; fail "signing the payload failed"; }
! grep -q "$(cat "$work/password.txt")" "$work/sign.txt" || fail "the password appeared in the output"

mkdir "$work/out"
cd "$work/out"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(".")' "$work/signed.zip"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall("nested")' "Quorvex.aaxplugin.zip"
for binary in Quorvex.vst3 "nested/Quorvex.aaxplugin\\Contents\\x64\\Quorvex.aaxplugin"; do
    osslsigncode verify -CAfile "$work/cert.pem" -in "$binary" > /dev/null 2>&1 || fail "$binary is not signed"
done
[ "$(cat Readme.txt)" = "not a binary" ] || fail "a file that is no binary changed"

sign "$work/fake.zip" "$work/fake-signed.zip" > "$work/fake.txt" 2>&1 && fail "an entry named as a binary that is none was accepted"
grep -q 'Fake.dll' "$work/fake.txt" || { cat "$work/fake.txt"; fail "the refusal does not name the entry"; }
echo "payload signing: binaries signed (nested too), other files kept, a fake binary refused by name"
