"""Where an installer's uninstaller may live: its script and install record run and are read
with an administrator's rights, so they must sit where only administrators can write, in a folder
of the product's own, under a name the command interpreter keeps whole. The installer applies the
same rule (engine/UninstallerFolderCheck.cpp), with the shared folders of the same file
(model/FolderRules.json); tests/fixtures/uninstaller-folders.tsv holds the cases both are tested with.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import folder_rules  # noqa: E402

USER_PLACEHOLDER = folder_rules.placeholder("userAppData")
COMMON_PLACEHOLDER = folder_rules.placeholder("commonAppData")
# Folders below a drive that many products share, each plug-in format's among them.
SHARED = set(folder_rules.shared_folders())


def _comparable(folder):
    if folder.startswith(COMMON_PLACEHOLDER):
        folder = "C:/ProgramData" + folder[len(COMMON_PLACEHOLDER):]
    text = folder.replace("/", "\\").lower()
    while text.endswith("\\") and len(text) > 3:
        text = text[:-1]
    return text


def problem(folder):
    """Why `folder` (as a manifest or a user writes it) cannot hold the uninstaller, or None."""
    text = _comparable(folder)
    shown = '"%s"' % folder
    if folder.startswith(USER_PLACEHOLDER) or re.match(r"^[a-z]:\\users\\", text):
        return (shown + " can be changed by users; the uninstaller must be in a folder of the product's own that only"
                " administrators can write, such as C:/Program Files/<company>/<product>")
    if 2 <= len(text) <= 3 and text[1] == ":":
        return shown + " is a drive root; the uninstaller needs a folder of the product's own"
    if re.match(r"^[a-z]:\\", text) and text[3:] in SHARED:
        return shown + " is shared with other products; the uninstaller needs a folder of the product's own"
    if not (text.startswith("c:\\program files\\") or text.startswith("c:\\program files (x86)\\")):
        return (shown + " is not below C:/Program Files, where only administrators can write; the uninstaller must be"
                " in a folder of the product's own there, such as C:/Program Files/<company>/<product>")
    if re.search(r"%[^%]+%", folder):
        return shown + " holds a %NAME% pair, which the command interpreter would replace; the uninstaller needs another folder name"
    return None
