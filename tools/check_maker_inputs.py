#!/usr/bin/env python3
"""Checks what a plug-in maker feeds into the installer build, before anything is compiled,
and hands the product's identity from the manifest to CMake.

Each problem is reported on standard error as "FILE: what is wrong"; the exit code is 1 when
there was any. With --cmake-out the manifest's AppName, CompanyName and AppVersion are written
as CMake variables (ZOV_MANIFEST_APP_NAME, ZOV_MANIFEST_COMPANY_NAME, ZOV_MANIFEST_APP_VERSION),
with AppVersion as the executable's version resource and application manifest can hold it
(ZOV_MANIFEST_RESOURCE_VERSION), or empty and why not (ZOV_MANIFEST_RESOURCE_VERSION_PROBLEM).

usage: check_maker_inputs.py --manifest FILE [--payload ZIP] [--cmake-out FILE] [RESOURCE_FILE ...]

A resource file is checked by its name: PNG artwork for its pixel size, EULA.pdf for being a
PDF, registry.ico for being a Windows icon, SVG files for being well-formed XML.
"""
import argparse
import io
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import folder_rules  # noqa: E402

PNG_SIZES = {
    "BackgroundGradient.png": (495, 660),
    "Installer_Icon_1024.png": (1025, 1025),
}

# The installer's name and company become file and folder names on Windows.
NOT_IN_FILE_NAMES = '\\/:*?"<>|'


def check_png(path, data, size):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR" or len(data) < 24:
        return "not a PNG image"
    width, height = struct.unpack(">II", data[16:24])
    if (width, height) != size:
        return "wrong pixel size: %d x %d, must be %d x %d" % (width, height, *size)
    return None


def check_pdf(path, data, _):
    if not data.startswith(b"%PDF-"):
        return "not a PDF document (it does not start with %PDF-)"
    if b"%%EOF" not in data[-1024:]:
        return "not a complete PDF document (no %%EOF at its end)"
    return None


def check_ico(path, data, _):
    if len(data) < 6 or data[:4] != b"\x00\x00\x01\x00":
        return "not a Windows icon (.ico)"
    count = struct.unpack("<H", data[4:6])[0]
    if count == 0 or len(data) < 6 + 16 * count:
        return "a Windows icon without images"
    for i in range(count):
        size, offset = struct.unpack("<II", data[6 + 16 * i + 8:6 + 16 * i + 16])
        if offset + size > len(data):
            return "a Windows icon whose image %d lies outside the file" % (i + 1)
    return None


def check_svg(path, data, _):
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as e:
        return "SVG not well-formed: %s" % e
    if not root.tag.endswith("svg"):
        return "not an SVG image (the root element is <%s>)" % root.tag
    return None


def checker_for(name):
    if name in PNG_SIZES:
        return check_png, PNG_SIZES[name]
    if name == "EULA.pdf":
        return check_pdf, None
    if name == "registry.ico":
        return check_ico, None
    if name.endswith(".svg"):
        return check_svg, None
    return None, None


def check_resource(path, problems):
    if not os.path.isfile(path):
        problems.append("%s: missing" % path)
        return
    check, arg = checker_for(os.path.basename(path))
    if check is None:
        return
    with open(path, "rb") as f:
        problem = check(path, f.read(), arg)
    if problem:
        problems.append("%s: %s" % (path, problem))


def read_manifest(path, problems):
    if not os.path.isfile(path):
        problems.append("%s: missing" % path)
        return None
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as e:
        problems.append("%s: manifest not well-formed XML: %s" % (path, e))
        return None
    if root.tag != "Manifest":
        problems.append("%s: the root element is <%s>, must be <Manifest>" % (path, root.tag))
        return None
    for attribute in ("AppName", "AppVersion", "CompanyName"):
        value = root.get(attribute, "")
        if not value.strip():
            problems.append("%s: the manifest has no %s" % (path, attribute))
        elif attribute != "AppVersion" and any(c in NOT_IN_FILE_NAMES for c in value):
            problems.append('%s: %s "%s" holds a character that Windows file names cannot ( %s )'
                            % (path, attribute, value, " ".join(NOT_IN_FILE_NAMES)))
    # An installer with nothing to install could only end in an error.
    if not list(root.iter("Object")):
        problems.append("%s: the manifest lists no objects to install" % path)
    return root


def entry_name(info):
    """An entry's name as the installer reads it (engine/ZipDirectory.cpp): UTF-8 when flag bit 11
    says so or the bytes are valid UTF-8, code page 437 otherwise. Python reads every unflagged
    name as code page 437, which gives its bytes back unchanged."""
    if info.flag_bits & 0x800:
        return info.filename
    raw = info.filename.encode("cp437")
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return info.filename


# A VST3 bundle's binaries by machine (the VST 3 bundle layout): the host picks its folder.
X64_BINARIES = "x86_64-win"
ARM64_BINARIES = ("arm64x-win", "arm64ec-win")


def bundle_folders(entry, names):
    """The folders below Contents of the bundle `entry` among the entry names."""
    prefix = entry + "\\Contents\\"
    return set(name.replace("/", "\\")[len(prefix):].split("\\")[0]
               for name in names if name.replace("/", "\\").startswith(prefix))


def half_built_vst3_bundles(root, names, nested_names):
    """Warnings for the .vst3 bundles of the payload (as they are, or in a nested ".vst3.zip",
    whose entry names `nested_names` gives) built for one kind of machine only: with an ARM64
    folder but no x86_64-win one, or the reverse."""
    warnings = []
    ending = next(f["bundleEnding"] for f in folder_rules.PLUG_IN_FORMATS if f["name"] == "VST3")
    for obj in root.iter("Object"):
        entry = obj.get("objectPath", "").replace("/", "\\").rstrip("\\")
        if entry.lower().endswith(ending + ".zip"):
            bundle = entry[:-4]
            folders = bundle_folders(bundle.split("\\")[-1], nested_names(entry))
        elif entry.lower().endswith(ending):
            bundle = entry
            folders = bundle_folders(entry, names)
        else:
            continue
        arm64 = sorted(folders.intersection(ARM64_BINARIES))
        if arm64 and X64_BINARIES not in folders:
            warnings.append('the VST3 bundle "%s" has %s but no %s: x64 hosts find no plug-in in it'
                            % (bundle, " and ".join(arm64), X64_BINARIES))
        elif X64_BINARIES in folders and not arm64:
            warnings.append('the VST3 bundle "%s" has %s but no %s: ARM64 hosts find no plug-in in it'
                            % (bundle, X64_BINARIES, " or ".join(ARM64_BINARIES)))
    return warnings


def nested_infos(z, entry):
    """The entries of the nested archive `entry` of the open payload `z`, none when it is not one."""
    for info in z.infolist():
        if entry_name(info) == entry:
            try:
                with zipfile.ZipFile(io.BytesIO(z.read(info))) as nested:
                    return nested.infolist()
            except zipfile.BadZipFile:
                return []
    return []


def nested_names(z, entry):
    """The entry names of the nested archive `entry` of the open payload `z`, none when it is not one."""
    return [entry_name(inner) for inner in nested_infos(z, entry)]


def nested_archives(root, names):
    """The payload entries that objects install as nested archives (an objectPath ending in ".zip")."""
    entries = [obj.get("objectPath", "").replace("/", "\\") for obj in root.iter("Object")]
    return [entry for entry in entries if entry.lower().endswith(".zip") and entry in names]


# The installer's own names beside a file it writes, moves aside or marks (engine/StagedFiles,
# engine/HeldFilesAside): "<name>.zov-new", "<name>.zov-old", "<name>.zov-held", ".zov-whole" and
# the like. A payload file of such a name would be taken for a run's own and removed.
OWN_NAME_MARK = ".zov-"
# Sizes and offsets in a ZIP without its ZIP64 extension end below 4 GiB; the installer reads
# no ZIP64 entry.
ZIP64_LIMIT = 0xFFFFFFFF
ZIP64_EXTRA_ID = 0x0001


def is_zip64(info):
    if max(info.file_size, info.compress_size, info.header_offset) >= ZIP64_LIMIT:
        return True
    extra = info.extra
    while len(extra) >= 4:
        kind, size = struct.unpack("<HH", extra[:4])
        if kind == ZIP64_EXTRA_ID:
            return True
        extra = extra[4 + size:]
    return False


def case_twins(names):
    """Pairs of the names that differ only in letter case, in order."""
    seen, twins = {}, []
    for name in names:
        other = seen.setdefault(name.replace("/", "\\").lower(), name)
        if other != name:
            twins.append((other, name))
    return twins


def entry_problems(infos, where):
    """What no run can install among the entries `infos` of one archive (`where` says which:
    "" for the payload itself, else ' in the nested archive "X"')."""
    found = []
    names = [entry_name(info) for info in infos]
    for first, second in case_twins(names):
        found.append('the entries "%s" and "%s"%s differ only in letter case, which Windows does not tell apart'
                     % (first, second, where))
    for info, name in zip(infos, names):
        own = [part for part in re.split(r"[/\\]", name) if OWN_NAME_MARK in part.lower()]
        if own:
            found.append('the entry "%s"%s is named like a file of the installer\'s own ("%s": names with "%s", such as '
                         '<name>.zov-new, <name>.zov-old, <name>.zov-held and .zov-whole, are the run\'s own)'
                         % (name, where, own[0], OWN_NAME_MARK))
        if is_zip64(info):
            found.append('the entry "%s"%s is a ZIP64 entry (%d bytes): the installer reads entries and archives below '
                         'the 4 GiB limit only' % (name, where, info.file_size))
    return found


def check_payload(manifest_path, root, payload, problems, warnings=None):
    if not os.path.isfile(payload):
        problems.append("%s: missing" % payload)
        return
    try:
        with zipfile.ZipFile(payload) as z:
            names = set(entry_name(info) for info in z.infolist())
            check_objects(manifest_path, root, payload, names, problems)
            problems.extend("%s: %s" % (payload, problem) for problem in entry_problems(z.infolist(), ""))
            for entry in nested_archives(root, names):
                problems.extend("%s: %s" % (payload, problem)
                                for problem in entry_problems(nested_infos(z, entry), ' in the nested archive "%s"' % entry))
            if warnings is not None:
                warnings.extend("%s: %s" % (payload, warning)
                                for warning in half_built_vst3_bundles(root, names, lambda entry: nested_names(z, entry)))
    except zipfile.BadZipFile:
        problems.append("%s: not a ZIP archive" % payload)


def check_objects(manifest_path, root, payload, names, problems):
    for obj in root.iter("Object"):
        object_path = obj.get("objectPath", "")
        # The installer looks an object up by its objectPath with Windows separators.
        entry = object_path.replace("/", "\\")
        if not object_path:
            problems.append('%s: object "%s" has no objectPath' % (manifest_path, obj.get("objectName", "")))
        elif entry not in names:
            hint = " (the ZIP spells it with / separators; it needs \\)" if object_path in names and entry != object_path else ""
            problems.append('%s: the objectPath "%s" of object "%s" is missing from the payload%s'
                            % (payload, object_path, obj.get("objectName", ""), hint))


# Windows' version resource and the application manifest's assemblyIdentity hold a version as up
# to four numbers of 16 bits; the loader refuses to start an executable whose manifest has more.
LARGEST_VERSION_PART = 65535


def resource_version(app_version):
    """AppVersion as the version resource and the application manifest take it (its numbers
    without leading zeros) and None, or None and why it cannot be."""
    if not re.fullmatch(r"[0-9]+(\.[0-9]+){0,3}", app_version):
        return None, "is not up to four numbers separated by dots"
    numbers = [int(part) for part in app_version.split(".")]
    for number in numbers:
        if number > LARGEST_VERSION_PART:
            return None, "has the number %d, above %d" % (number, LARGEST_VERSION_PART)
    return ".".join(str(number) for number in numbers), None


def bracket(value):
    return "[==[" + value + "]==]"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--payload")
    parser.add_argument("--cmake-out")
    parser.add_argument("resources", nargs="*")
    args = parser.parse_args()

    problems, warnings = [], []
    root = read_manifest(args.manifest, problems)
    if root is not None and args.payload:
        check_payload(args.manifest, root, args.payload, problems, warnings)
    for path in args.resources:
        check_resource(path, problems)

    if problems:
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1

    if args.cmake_out:
        with open(args.cmake_out, "w", encoding="utf-8") as out:
            out.write("set(ZOV_MANIFEST_APP_NAME %s)\n" % bracket(root.get("AppName")))
            out.write("set(ZOV_MANIFEST_COMPANY_NAME %s)\n" % bracket(root.get("CompanyName")))
            out.write("set(ZOV_MANIFEST_APP_VERSION %s)\n" % bracket(root.get("AppVersion")))
            version, problem = resource_version(root.get("AppVersion"))
            out.write("set(ZOV_MANIFEST_RESOURCE_VERSION %s)\n" % bracket(version or ""))
            out.write("set(ZOV_MANIFEST_RESOURCE_VERSION_PROBLEM %s)\n" % bracket(problem or ""))
            # Shown at every configure; the build goes on: the maker may mean it.
            for warning in warnings:
                out.write("message(WARNING %s)\n" % bracket(warning))
    return 0


if __name__ == "__main__":
    sys.exit(main())
