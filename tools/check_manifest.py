#!/usr/bin/env python3
"""Refuses, at configure time, a manifest the installer cannot install safely.

Every object's "defaultInstallPath" must be, once a leading "C:/__userAppDataDir__" or
"C:/__commonAppDataDir__" stands for its folder, an absolute local path: a drive letter, a
colon and a slash or backslash, no control characters and none of the characters Windows
forbids in names ("<>|?* and a colon after the drive). An empty folder would install at a
drive root; a relative one wherever the installer happens to be started.

With --payload, every object's "objectPath" (with "/" as a backslash) should name an entry of
that ZIP; an object without one is only warned about: the installer reports it as an error for
that object when it runs.

usage: check_manifest.py MANIFEST.xml [--payload PAYLOAD.zip]
       (exit 0: fine, warnings on stdout; 1: refused, the reasons on stderr)
"""
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

PLACEHOLDERS = {
    "C:/__userAppDataDir__": "C:/Users/Default/AppData/Roaming",
    "C:/__commonAppDataDir__": "C:/ProgramData",
}
FORBIDDEN = set('"<>|?*')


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


def missing_entries(manifest_file, payload_file):
    with zipfile.ZipFile(payload_file) as payload:
        names = set(payload.namelist())
    root = ET.parse(manifest_file).getroot()
    return ['object "%s" has no entry in the payload %s' % (obj.get("objectPath", ""), payload_file)
            for objects in root.findall("Objects") for obj in objects
            if obj.get("objectPath", "").replace("/", "\\") not in names]


def main():
    args = sys.argv[1:]
    if len(args) not in (1, 3) or (len(args) == 3 and args[1] != "--payload"):
        print(__doc__, file=sys.stderr)
        return 2
    found = problems(args[0])
    for problem in found:
        print("%s: %s" % (args[0], problem), file=sys.stderr)
    if found:
        return 1
    if len(args) == 3:
        for warning in missing_entries(args[0], args[2]):
            print("%s: %s" % (args[0], warning))
    return 0


if __name__ == "__main__":
    sys.exit(main())
