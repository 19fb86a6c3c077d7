#!/usr/bin/env python3
"""Refuses, at configure time, a manifest the installer cannot install safely.

Every object's "defaultInstallPath" must be, once a leading "C:/__userAppDataDir__" or
"C:/__commonAppDataDir__" stands for its folder, an absolute local path: a drive letter, a
colon and a slash or backslash, no control characters and none of the characters Windows
forbids in names ("<>|?* and a colon after the drive), and every name one Windows keeps as
written (not "." or "..", not ending in a dot or a blank, no device name such as NUL, COM1,
COM¹ or CONIN$).
An empty folder would install at a drive root; a relative one wherever the installer happens to
be started. The installer checks every folder by the same rule (engine/InstallFolderCheck);
tests/install_folder_cases.json is the table both are tested with.

The uninstaller's object (createUninstallBatScript or isUninstaller) must have a folder that
tools/uninstaller_folder.py accepts. A manifest without an uninstaller or without a real AppUuid
builds, with a warning on stdout: the product will not appear in the list of installed programs.

(Objects without an entry in the payload are refused by tools/check_maker_inputs.py.)

With --scope user or both (the build option ZOV_INSTALL_SCOPE), objects must also have a
folder of the user's own where an install for the current user alone needs one (see
scope_findings).

usage: check_manifest.py MANIFEST.xml [--scope machine|user|both]
       (exit 0: fine; 1: refused, the reasons on stderr)
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uninstaller_folder  # noqa: E402
import user_folder  # noqa: E402

PLACEHOLDERS = {
    "C:/__userAppDataDir__": "C:/Users/Default/AppData/Roaming",
    "C:/__commonAppDataDir__": "C:/ProgramData",
    "C:/__localAppDataDir__": "C:/Users/Default/AppData/Local",
    "C:/__userProgramFilesCommonDir__": "C:/Users/Default/AppData/Local/Programs/Common",
}
SCOPES = ("machine", "user", "both")
# The machines an object may name in "architectures" (the installer tells them apart).
ARCHITECTURES = {"x64", "arm64"}
FORBIDDEN = set('"<>|?*')
# Names Windows keeps for devices in every folder, in any letter case and with any extension.
PORT_DIGITS = "123456789\u00b9\u00b2\u00b3"
DEVICES = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"} | {port + digit for port in ("COM", "LPT") for digit in PORT_DIGITS}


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
    if re.split(r"[/\\]", path[3:])[0].lower() == "windows":
        return "lies in the Windows folder, which holds the system's own files"
    return None


def is_set(obj, name):
    return obj.get(name, "").strip().lower() in ("1", "true")


def warnings(manifest_file):
    """What a maker should know about a manifest that builds."""
    root = ET.parse(manifest_file).getroot()
    objects = [obj for group in root.findall("Objects") for obj in group]
    uuid = root.get("AppUuid", "").strip()
    missing = []
    if not any(is_set(obj, "createUninstallBatScript") or is_set(obj, "isUninstaller") for obj in objects):
        missing.append("no object with createUninstallBatScript")
    if uuid in ("", "<appUuid>") or "<" in uuid:
        missing.append('no real AppUuid ("%s")' % uuid)
    if not missing:
        return []
    return ["the manifest has %s: the product will not appear in the list of installed programs "
            "and cannot be updated or uninstalled from there" % " and ".join(missing)]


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
            unknown = [name for name in (part.strip().lower() for part in obj.get("architectures", "").split(","))
                       if name and name not in ARCHITECTURES]
            if unknown:
                found.append('object "%s": architectures names "%s", which is none of %s: the object would install on no machine'
                             % (obj.get("objectPath", ""), unknown[0], ", ".join(sorted(ARCHITECTURES))))
            elif problem:
                found.append('object "%s": the install folder "%s" %s'
                             % (obj.get("objectPath", ""), path, problem))
            elif is_set(obj, "createUninstallBatScript") or is_set(obj, "isUninstaller"):
                refused = uninstaller_folder.problem(path)
                if refused:
                    found.append('object "%s" holds the uninstaller: its folder %s'
                                 % (obj.get("objectPath", ""), refused))
    return found


def scope_findings(manifest_file, scope):
    """(problems, warnings) of installing for the current user alone, which `scope` allows unless
    it is "machine": each object goes to the user's own folder (tools/user_folder.py). An object
    without one is left out of such an install; a mandatory one or the uninstaller's makes a
    "user" build impossible, and the uninstaller's a "both" build too (its entry needs it)."""
    if scope == "machine":
        return [], []
    root = ET.parse(manifest_file).getroot()
    found, warned = [], []
    for obj in (obj for group in root.findall("Objects") for obj in group):
        path = obj.get("defaultInstallPath", "")
        if user_folder.user_folder_for(path) is not None:
            continue
        name = obj.get("objectName") or obj.get("objectPath", "")
        holds_uninstaller = is_set(obj, "createUninstallBatScript") or is_set(obj, "isUninstaller")
        mandatory = not is_set(obj, "installationOptional")
        reason = ('object "%s" goes to "%s", which has no folder of the user\'s own (only folders below '
                  'Program Files, ProgramData or the user\'s profile have one; the AAX folder has none)' % (name, path))
        if holds_uninstaller:
            found.append(reason + ": it holds the uninstaller, which an install for the current user needs")
        elif mandatory and scope == "user":
            found.append(reason + ": it is mandatory, and ZOV_INSTALL_SCOPE=user installs for the current user alone")
        else:
            warned.append(reason + ": an install for the current user alone leaves it out")
    return found, warned


def main():
    args = sys.argv[1:]
    scope = "machine"
    if len(args) == 3 and args[1] == "--scope":
        scope = args[2]
        args = args[:1]
    if len(args) != 1 or scope not in SCOPES:
        print(__doc__, file=sys.stderr)
        return 2
    found, scope_warnings = problems(args[0]), []
    if not found:
        found, scope_warnings = scope_findings(args[0], scope)
    for problem in found:
        print("%s: %s" % (args[0], problem), file=sys.stderr)
    if found:
        return 1
    for warning in warnings(args[0]) + scope_warnings:
        print("%s: %s" % (args[0], warning))
    return 0


if __name__ == "__main__":
    sys.exit(main())
