#!/usr/bin/env python3
"""The folder rules of model/FolderRules.json (the path placeholders, the plug-in formats, the
folders other products share, the names Windows keeps for devices), as the configure step's
checks read them (tools/check_manifest.py, user_folder.py, uninstaller_folder.py) and as the
installer's C++ reads them: run as a program, this writes the header FolderRules.h that
model/PathPlaceholders.h, model/PlugInFormats.h and the rules' own files include. One file, so
the two sides cannot disagree.

usage: folder_rules.py OUTPUT_HEADER   (exit 1 with the reason when the rules cannot be read)
"""
import json
import os
import sys

RULES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model", "FolderRules.json")


def _load():
    with open(RULES_FILE, encoding="utf-8") as f:
        return json.load(f)


RULES = _load()
PLACEHOLDERS = RULES["placeholders"]
PLUG_IN_FORMATS = RULES["plugInFormats"]
DEVICE_NAMES = RULES["reservedNames"]["devices"]
PORT_NAMES = RULES["reservedNames"]["ports"]
PORT_DIGITS = RULES["reservedNames"]["portDigits"]


def placeholder(name):
    """The text of the placeholder `name` ("userAppData" gives "C:/__userAppDataDir__")."""
    return next(p["text"] for p in PLACEHOLDERS if p["name"] == name)


def _comparable(folder):
    return folder.replace("/", "\\").lower()


def _both_views(below_drive):
    """A folder below "program files" also as 32-bit programs see it."""
    views = [below_drive]
    if below_drive.startswith("program files\\"):
        views.append("program files (x86)" + below_drive[len("program files"):])
    return views


def shared_folders():
    """The folders below a drive that many products share, lower case with "\\", in order: the
    listed ones, then each plug-in format's machine folder in both views of Program Files."""
    folders = [_comparable(f) for f in RULES["sharedFolders"]["machine"]]
    for plug_in_format in PLUG_IN_FORMATS:
        folders += _both_views(_comparable(plug_in_format["machineFolder"])[3:])
    return folders


def shared_user_folders():
    """The folders below the user's local application data that many products share, lower case
    with "\\": the listed ones, then each plug-in format's folder of the user's own."""
    stand_ins = {p["text"]: p["standIn"] for p in PLACEHOLDERS}
    local = stand_ins[placeholder("localAppData")]
    folders = [_comparable(f) for f in RULES["sharedFolders"]["user"]]
    for plug_in_format in PLUG_IN_FORMATS:
        user_folder = plug_in_format["userFolder"]
        if user_folder is None:
            continue
        for text, stand_in in stand_ins.items():
            if user_folder.startswith(text + "/"):
                user_folder = stand_in + user_folder[len(text):]
        if not user_folder.lower().startswith(local.lower() + "/"):
            raise ValueError('the %s folder of the user\'s own "%s" is not below %s'
                             % (plug_in_format["name"], plug_in_format["userFolder"], placeholder("localAppData")))
        folders.append(_comparable(user_folder[len(local) + 1:]))
    return folders


def is_device_name(stem):
    """Whether a name's stem (upper case, up to its first dot, no trailing blanks) names a device."""
    return stem in DEVICE_NAMES or any(stem[:-1] == port and stem[-1:] in PORT_DIGITS and len(stem) == len(port) + 1
                                       for port in PORT_NAMES)


def _cpp_text(text):
    return '"' + "".join(c if 32 <= ord(c) < 127 and c not in '"\\' else "\\%s" % c if c in '"\\'
                         else "\\x%02x" % ord(c) for c in text) + '"'


def header():
    """FolderRules.h: the rules as C++ constants in namespace ZovAudio."""
    lines = ["// Written by tools/folder_rules.py from model/FolderRules.json at configure: edit that file.",
             "#pragma once", "", "namespace ZovAudio", "{", "namespace FolderRules", "{", ""]
    lines.append("/** A plug-in format's row of the table (model/PlugInFormats.h reads it). */")
    lines.append("struct PlugInFormatRow")
    lines.append("{")
    lines.append("    const char* name;")
    lines.append("    const char* bundleEnding;")
    lines.append("    const char* machineFolder;")
    lines.append("    const char* userFolder; // nullptr: none")
    lines.append("    bool hostsScanUserFolder;")
    lines.append("};")
    lines.append("")
    lines.append("inline constexpr PlugInFormatRow plugInFormats[] = {")
    for f in PLUG_IN_FORMATS:
        user_folder = "nullptr" if f["userFolder"] is None else _cpp_text(f["userFolder"])
        lines.append("    { %s, %s, %s, %s, %s }," % (_cpp_text(f["name"]), _cpp_text(f["bundleEnding"]),
                                                     _cpp_text(f["machineFolder"]), user_folder,
                                                     "true" if f["hostsScanUserFolder"] else "false"))
    lines.append("};")
    lines.append("")
    for name, values in (("sharedFolders", shared_folders()), ("sharedUserFolders", shared_user_folders()),
                         ("deviceNames", DEVICE_NAMES), ("portNames", PORT_NAMES)):
        lines.append("inline constexpr const char* %s[] = { %s };" % (name, ", ".join(_cpp_text(v) for v in values)))
    lines.append("inline constexpr char32_t portDigits[] = { %s };" % ", ".join("0x%x" % ord(c) for c in PORT_DIGITS))
    lines += ["", "} // namespace FolderRules", ""]
    for p in PLACEHOLDERS:
        lines.append("/** Stands for %s at the start of an install path. */" % p["folder"])
        lines.append("inline constexpr const char* %sPlaceholder = %s;" % (p["name"], _cpp_text(p["text"])))
    lines += ["", "} // namespace ZovAudio", ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    text = header()
    # Written only when it changes, so that a new configure recompiles nothing.
    try:
        with open(sys.argv[1], encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
