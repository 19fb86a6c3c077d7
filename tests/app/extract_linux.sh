#!/usr/bin/env bash
# --extract=FOLDER on the Linux twin, started by a user without rights (ZOV_ADMIN=0): a copy of
# the sample below FOLDER, a subfolder per object, and nothing else anywhere (no registry, no
# properties file, nothing in the install folders); --components= chooses the objects; a
# subfolder already there, or a file in the folder's place, is a bad argument that leaves it as it
# is; --headless beside it is a bad argument with or without rights.
# usage: extract_linux.sh EXE
set -euo pipefail
. "$(dirname "$0")/install_checks.sh"
exe="$1"
twin_work
copies="$work/drives/drive_c/Users/me/Copies"

code=0
twin_env "$work" ZOV_ADMIN=0 "$exe" '--extract=C:\Users\me\Copies' > "$work/out.txt" 2> "$work/err.txt" || code=$?
expect_sample_extract "$copies" 'C:\Users\me\Copies' "$work/out.txt" "$code"
[ "$(cd "$work/drives" && find . -type f | sort)" = "./drive_c/Users/me/Copies/$PRODUCT.aaxplugin/$PRODUCT.aaxplugin/Contents/x64/$PRODUCT.aaxplugin
./drive_c/Users/me/Copies/$PRODUCT.vst3/$PRODUCT.vst3" ] || { (cd "$work/drives" && find . -type f); fail "files were written outside the copy"; }
[ ! -e "$work/config" ] || fail "the properties folder was made"
echo "--extract without rights: exit code 0, a subfolder per object, the AAX bundle unpacked, nothing else written"

code=0
twin_env "$work" ZOV_ADMIN=0 "$exe" '--extract=C:\Users\me\VST3 only' "--components=$PRODUCT.vst3" > "$work/out.txt" 2>&1 || code=$?
[ "$code" = 0 ] || { cat "$work/out.txt"; fail "--components=$PRODUCT.vst3: exit code $code"; }
[ "$(ls "$work/drives/drive_c/Users/me/VST3 only")" = "$PRODUCT.vst3" ] || fail "--components=$PRODUCT.vst3: not the VST3 alone"
echo "--extract with --components=: only the objects named"

# The same folder again: the subfolders are there, named, and left as they are.
before=$(cd "$copies" && find . -type f -exec md5sum {} + | sort)
code=0
twin_env "$work" ZOV_ADMIN=0 "$exe" '--extract=C:\Users\me\Copies' > "$work/out.txt" 2> "$work/err.txt" || code=$?
[ "$code" = 2 ] || { cat "$work/out.txt" "$work/err.txt"; fail "a subfolder there already: exit code $code, expected 2"; }
grep_quiet -F "C:\\Users\\me\\Copies\\$PRODUCT.vst3, C:\\Users\\me\\Copies\\$PRODUCT.aaxplugin are there already" "$work/err.txt" \
    || { cat "$work/err.txt"; fail "the refusal does not name the subfolders"; }
[ "$(cd "$copies" && find . -type f -exec md5sum {} + | sort)" = "$before" ] || fail "the subfolders there were changed"
echo "--extract into a folder that holds its subfolders: exit code 2, named, nothing changed"

# A file where the folder should be: a bad argument too, and the file stays as it is.
echo "a user's notes" > "$work/drives/drive_c/Users/me/Notes.txt"
code=0
twin_env "$work" ZOV_ADMIN=0 "$exe" '--extract=C:\Users\me\Notes.txt' > "$work/out.txt" 2> "$work/err.txt" || code=$?
[ "$code" = 2 ] || { cat "$work/out.txt" "$work/err.txt"; fail "a file in the folder's place: exit code $code, expected 2"; }
grep_quiet -F 'C:\Users\me\Notes.txt is a file, not a folder' "$work/err.txt" || { cat "$work/err.txt"; fail "the refusal does not name the file"; }
[ "$(cat "$work/drives/drive_c/Users/me/Notes.txt")" = "a user's notes" ] || fail "the file in the folder's place was changed"
echo "--extract onto a file: exit code 2, named, the file as it was"

for admin in 0 1; do
    code=0
    twin_env "$work" ZOV_ADMIN=$admin "$exe" --headless '--extract=C:\Users\me\Other' > "$work/out.txt" 2> "$work/err.txt" || code=$?
    [ "$code" = 2 ] || { cat "$work/err.txt"; fail "--headless --extract= (ZOV_ADMIN=$admin): exit code $code, expected 2"; }
    grep_quiet -F -- "--extract= writes a copy of the files without installing" "$work/err.txt" || fail "--headless --extract=: no message"
    [ ! -e "$work/drives/drive_c/Users/me/Other" ] || fail "--headless --extract=: something was written"
done
echo "--headless beside --extract=: exit code 2 with or without rights, nothing written"
