#!/usr/bin/env python3
"""Refuses, at configure time, a manifest the installer cannot install safely.

Every object's "defaultInstallPath" must be, once a leading "C:/__userAppDataDir__" or
"C:/__commonAppDataDir__" stands for its folder, an absolute local path: a drive letter, a
colon and a slash or backslash, no control characters and none of the characters Windows
forbids in names ("<>|?* and a colon after the drive), and every name one Windows keeps as
written (not "." or "..", not ending in a dot or a blank, no device name such as NUL, COM1,
COM¹ or CONIN$).
An empty folder would install at a drive root; a relative one wherever the installer happens to
be started. The installer checks every folder by the same rule (model/InstallFolderCheck), and
both take the placeholders and the device names from model/FolderRules.json
(tools/folder_rules.py); tests/install_folder_cases.json is the table both are tested with.

The uninstaller's object (createUninstallBatScript or isUninstaller) must have a folder that
tools/uninstaller_folder.py accepts. A manifest without an uninstaller or without a real AppUuid
builds, with a warning on stdout: the product will not appear in the list of installed programs.

Every "objectPath" must name an entry below the object's folder, by the rule the installer reads
every entry name with (model/EntryNameCheck): not starting at a root ("\\x", "/x"), naming no
drive ("C:x") and holding no colon, no ".." among its parts; tests/entry_name_cases.json is the
table both are tested with. No two objects may have names or objectPaths that differ only in
letter case: Windows takes them for one file.

The uninstaller's object must be for every machine (no "architectures", or both): on a machine
it is not for, the product would install with no uninstaller, record or entry. Other objects,
mandatory ones too, may be for some machines only (an AAX bundle for x64).

(Objects without an entry in the payload, case-only twins among the payload's names, names of
the installer's own and ZIP64 entries are refused by tools/check_maker_inputs.py.)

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

import folder_rules  # noqa: E402

# Each placeholder and a folder of its kind it stands for here (model/FolderRules.json).
PLACEHOLDERS = {p["text"]: p["standIn"] for p in folder_rules.PLACEHOLDERS}
SCOPES = ("machine", "user", "both")
# The machines an object may name in "architectures" (the installer tells them apart).
ARCHITECTURES = {"x64", "arm64"}
FORBIDDEN = set('"<>|?*')


def entry_name_problem(name):
    """Why an entry's name cannot land below its folder, or None (model/EntryNameCheck.cpp)."""
    if name.startswith(("\\", "/")):
        return "starts at the root of a drive"
    if ":" in name:
        return "names a drive" if len(name) >= 2 and name[1] == ":" else "holds a colon, which Windows reads as a stream of another file"
    if ".." in re.split(r"[/\\]", name):
        return 'holds "..", which leads out of its folder'
    return None


def machines_left_out(obj):
    """The machines an object's "architectures" leaves out, sorted; none without the attribute."""
    named = set(part.strip().lower() for part in obj.get("architectures", "").split(",")) & ARCHITECTURES
    return sorted(ARCHITECTURES - named) if named else []


def case_twins(values):
    """Pairs of the values that differ only in letter case, in order."""
    seen, twins = {}, []
    for value in values:
        other = seen.setdefault(value.lower(), value)
        if other != value:
            twins.append((other, value))
    return twins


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
        if folder_rules.is_device_name(name.split(".")[0].rstrip().upper()):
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
            found.extend(object_problems(obj))
    all_objects = [obj for group in root.findall("Objects") for obj in group]
    names = [obj.get("objectName", "") for obj in all_objects]
    for first, second in case_twins(names):
        found.append('objects "%s" and "%s": their objectNames differ only in letter case, which Windows does not tell apart'
                     % (first, second))
    paths = [obj.get("objectPath", "").replace("/", "\\") for obj in all_objects]
    for first, second in case_twins(paths):
        found.append('objects "%s" and "%s": their objectPaths "%s" and "%s" differ only in letter case, which Windows does '
                     'not tell apart' % (names[paths.index(first)], names[paths.index(second)], first, second))
    return found


def object_problems(obj):
    """What no run can install of one object: its objectPath, and the machines it is for."""
    found = []
    object_path = obj.get("objectPath", "")
    name_problem = entry_name_problem(object_path)
    if name_problem:
        found.append('object "%s": the objectPath "%s" %s: it would land outside the object\'s folder'
                     % (obj.get("objectName", ""), object_path, name_problem))
    left_out = machines_left_out(obj)
    if left_out:
        only = ", ".join(sorted(ARCHITECTURES - set(left_out)))
        if is_set(obj, "createUninstallBatScript") or is_set(obj, "isUninstaller"):
            found.append('object "%s" holds the uninstaller but is for %s machines only: on %s machines the product '
                         'would install with no uninstaller, record or entry (leave "architectures" out for it)'
                         % (obj.get("objectName", ""), only, ", ".join(left_out)))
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
