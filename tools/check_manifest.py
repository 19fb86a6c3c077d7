#!/usr/bin/env python3
"""Refuses, at configure time, a manifest the installer cannot install safely.

Every object's "defaultInstallPath" must be, once a leading "C:/__userAppDataDir__" or
"C:/__commonAppDataDir__" stands for its folder, an absolute local path: a drive letter, a
colon and a slash or backslash, no control characters and none of the characters Windows
forbids in names ("<>|?* and a colon after the drive), and every name one Windows keeps as
written (not "." or "..", not ending in a dot or a blank, no device name such as NUL or COM1).
An empty folder would install at a drive root; a relative one wherever the installer happens to
be started. The installer checks every folder by the same rule (engine/InstallFolderCheck);
tests/install_folder_cases.json is the table both are tested with.

(Objects without an entry in the payload are refused by tools/check_maker_inputs.py.)

usage: check_manifest.py MANIFEST.xml
       (exit 0: fine; 1: refused, the reasons on stderr)
"""
import re
import sys
import xml.etree.ElementTree as ET

PLACEHOLDERS = {
    "C:/__userAppDataDir__": "C:/Users/Default/AppData/Roaming",
    "C:/__commonAppDataDir__": "C:/ProgramData",
}
FORBIDDEN = set('"<>|?*')
DEVICES = {"CON", "PRN", "AUX", "NUL"} | {"COM%d" % n for n in range(1, 10)} | {"LPT%d" % n for n in range(1, 10)}


def resolved(path):
    for placeholder, folder in PLACEHOLDERS.items():
        if path.startswith(placeholder):
            path = path.replace(placeholder, folder)
    return path


def folder_problem(path):
    """What is wrong with an install folder, or None."""
    if path == "":
        return "is empty"
    if not re.match(r"^[A-Za-z]:[/\\]", path):
        return "is not an absolute local path (a drive letter, a colon, a slash)"
    for position, c in enumerate(path):
        if ord(c) < 32 or ord(c) == 127 or c in FORBIDDEN or (c == ":" and position != 1):
            return "holds a character that Windows does not allow in names (%r)" % c
    for name in re.split(r"[/\\]", path[3:]):
        if name in (".", ".."):
            return 'holds the name "%s", which leads elsewhere than the path reads' % name
        if name.endswith((".", " ")):
            return 'holds the name "%s", whose last dot or blank Windows drops' % name
        if name.split(".")[0].rstrip().upper() in DEVICES:
            return 'holds the name "%s", which Windows keeps for a device' % name
    return None


def problems(manifest_file):
    try:
        root = ET.parse(manifest_file).getroot()
    except (ET.ParseError, OSError) as error:
        return ["cannot be read as XML: %s" % error]
    if root.tag != "Manifest":
        return ["has the root element <%s>, not <Manifest>" % root.tag]
    found = []
    for objects in root.findall("Objects"):
        for obj in objects:
            path = obj.get("defaultInstallPath", "")
            problem = folder_problem(resolved(path))
            if problem:
                found.append('object "%s": the install folder "%s" %s'
                             % (obj.get("objectPath", ""), path, problem))
    return found


def main():
    args = sys.argv[1:]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    found = problems(args[0])
    for problem in found:
        print("%s: %s" % (args[0], problem), file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
