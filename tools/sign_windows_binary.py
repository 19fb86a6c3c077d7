#!/usr/bin/env python3
"""Signs Windows binaries with Authenticode through osslsigncode.

  sign_windows_binary.py OPTIONS [--description TEXT] FILE
      signs FILE in place;
  sign_windows_binary.py OPTIONS --payload IN.zip OUT.zip
      writes OUT.zip as a copy of IN.zip in which every Windows binary is signed: entries named
      .exe .dll .vst3 .aaxplugin or .clap, also inside nested ZIP archives. Such an entry that
      is not a Windows binary stops the build, since it would ship unsigned.

OPTIONS: --osslsigncode PATH --pkcs12 FILE --password-file FILE [--timestamp URL]
The password is read by osslsigncode from its file; it never passes through this script.
"""
import argparse
import io
import os
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import folder_rules  # noqa: E402

# Programs, libraries and each plug-in format's file (model/FolderRules.json).
BINARY_ENDINGS = (".exe", ".dll") + tuple(f["bundleEnding"] for f in folder_rules.PLUG_IN_FORMATS)


class SigningError(Exception):
    pass


def sign_file(args, path, description=None):
    signed = path + ".signing"
    command = [args.osslsigncode, "sign", "-pkcs12", args.pkcs12, "-readpass", args.password_file,
               "-h", "sha256", "-in", path, "-out", signed]
    if description:
        command[2:2] = ["-n", description]
    if args.timestamp:
        command[2:2] = ["-ts", args.timestamp]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0 or not os.path.isfile(signed):
        if os.path.exists(signed):
            os.remove(signed)
        raise SigningError("%s: osslsigncode could not sign it:\n%s" % (path, result.stdout.strip()))
    os.replace(signed, path)


def sign_bytes(args, name, data, folder):
    if not data.startswith(b"MZ"):
        raise SigningError('payload entry "%s" is named as a Windows binary but is not one (no MZ header)' % name)
    path = os.path.join(folder, "entry" + os.path.splitext(name)[1])
    with open(path, "wb") as f:
        f.write(data)
    sign_file(args, path)
    with open(path, "rb") as f:
        return f.read()


def signed_zip(args, data, folder, where=""):
    """The ZIP archive `data` with its Windows binaries signed; names, dates and attributes kept."""
    out = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(data)) as source, zipfile.ZipFile(out, "w") as target:
        for info in source.infolist():
            content = source.read(info)
            lower = info.filename.lower()
            if not info.is_dir() and lower.endswith(BINARY_ENDINGS):
                content = sign_bytes(args, where + info.filename, content, folder)
                print("signed %s%s" % (where, info.filename))
            elif not info.is_dir() and lower.endswith(".zip"):
                content = signed_zip(args, content, folder, where + info.filename + " > ")
            target.writestr(info, content, compress_type=info.compress_type)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--osslsigncode", default="osslsigncode")
    parser.add_argument("--pkcs12", required=True)
    parser.add_argument("--password-file", required=True)
    parser.add_argument("--timestamp")
    parser.add_argument("--description")
    parser.add_argument("--payload")
    parser.add_argument("file")
    args = parser.parse_args()

    try:
        if args.payload:
            with open(args.payload, "rb") as f:
                data = f.read()
            with tempfile.TemporaryDirectory() as folder:
                result = signed_zip(args, data, folder)
            with open(args.file + ".part", "wb") as f:
                f.write(result)
            os.replace(args.file + ".part", args.file)
        else:
            sign_file(args, args.file, args.description)
    except (SigningError, zipfile.BadZipFile, OSError) as e:
        print("signing failed: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
