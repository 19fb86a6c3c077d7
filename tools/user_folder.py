#!/usr/bin/env python3
"""Where an object that goes to a folder for everyone goes for the current user alone: the same
mapping as the installer's model/UserFolders.cpp, for the configure step's scope check, from the
same placeholders and plug-in formats (model/FolderRules.json, tools/folder_rules.py). Both are
tested with tests/user_folder_cases.json.

usage: user_folder.py FOLDER   (prints the user's folder, or exits 1 when it has none)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import folder_rules  # noqa: E402

USER_PROGRAM_FILES_COMMON = folder_rules.placeholder("userProgramFilesCommon")
LOCAL_APP_DATA = folder_rules.placeholder("localAppData")
COMMON_APP_DATA = folder_rules.placeholder("commonAppData")
OWN = (folder_rules.placeholder("userAppData"), LOCAL_APP_DATA, USER_PROGRAM_FILES_COMMON)
COMMON_FILES = "C:/Program Files/Common Files"


def _below(path, prefix):
    """The rest of path after prefix (a whole folder name): "" for prefix itself, None when not below it."""
    if path.lower() == prefix.lower():
        return ""
    if path.lower().startswith(prefix.lower() + "/"):
        return path[len(prefix):]
    return None


def _is_machine_only_plug_in_folder(below_common_files):
    """Whether a folder below Common Files ("/Avid/Audio/Plug-Ins/Zov") lies in the machine folder
    of a plug-in format hosts read only machine-wide (AAX)."""
    for plug_in_format in folder_rules.PLUG_IN_FORMATS:
        own = _below(plug_in_format["machineFolder"], COMMON_FILES)
        if plug_in_format["userFolder"] is None and own is not None and _below(below_common_files, own) is not None:
            return True
    return False


def user_folder_for(folder):
    path = folder.strip().replace("\\", "/")
    while path.endswith("/") and len(path) > 3:
        path = path[:-1]
    if any(_below(path, own) is not None for own in OWN):
        return path
    for program_files in ("C:/Program Files", "C:/Program Files (x86)"):
        common = _below(path, program_files + "/Common Files")
        if common is not None:
            if _is_machine_only_plug_in_folder(common):
                return None
            return USER_PROGRAM_FILES_COMMON + common
        rest = _below(path, program_files)
        if rest:
            return LOCAL_APP_DATA + "/Programs" + rest
    for shared in (COMMON_APP_DATA, "C:/ProgramData"):
        rest = _below(path, shared)
        if rest:
            return LOCAL_APP_DATA + rest
    return None


if __name__ == "__main__":
    mapped = user_folder_for(sys.argv[1])
    if mapped is None:
        sys.exit(1)
    print(mapped)
