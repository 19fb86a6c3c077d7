#!/usr/bin/env python3
"""Where an object that goes to a folder for everyone goes for the current user alone: the same
mapping as the installer's model/UserFolders.cpp, for the configure step's scope check. Both are
tested with tests/user_folder_cases.json.

usage: user_folder.py FOLDER   (prints the user's folder, or exits 1 when it has none)
"""
import sys

USER_PROGRAM_FILES_COMMON = "C:/__userProgramFilesCommonDir__"
LOCAL_APP_DATA = "C:/__localAppDataDir__"
OWN = ("C:/__userAppDataDir__", LOCAL_APP_DATA, USER_PROGRAM_FILES_COMMON)


def _below(path, prefix):
    """The rest of path after prefix (a whole folder name): "" for prefix itself, None when not below it."""
    if path.lower() == prefix.lower():
        return ""
    if path.lower().startswith(prefix.lower() + "/"):
        return path[len(prefix):]
    return None


def user_folder_for(folder):
    path = folder.strip().replace("\\", "/")
    while path.endswith("/") and len(path) > 3:
        path = path[:-1]
    if any(_below(path, own) is not None for own in OWN):
        return path
    for program_files in ("C:/Program Files", "C:/Program Files (x86)"):
        common = _below(path, program_files + "/Common Files")
        if common is not None:
            if _below(path, program_files + "/Common Files/Avid/Audio/Plug-Ins") is not None:
                return None
            return USER_PROGRAM_FILES_COMMON + common
        rest = _below(path, program_files)
        if rest:
            return LOCAL_APP_DATA + "/Programs" + rest
    for shared in ("C:/__commonAppDataDir__", "C:/ProgramData"):
        rest = _below(path, shared)
        if rest:
            return LOCAL_APP_DATA + rest
    return None


if __name__ == "__main__":
    mapped = user_folder_for(sys.argv[1])
    if mapped is None:
        sys.exit(1)
    print(mapped)
