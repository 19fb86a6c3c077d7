#pragma once

#include "ManifestProperties.h"

namespace ZovAudio
{

/** An install folder as a manifest or the user writes it ("C:/Program Files/..."): accepted only
    as an absolute local path, that is a drive letter, a colon and a slash or backslash, with no
    control characters and none of the characters Windows forbids in names ("<>|?* and a colon
    after the drive), and with every name in it one Windows keeps as written: not "." or "..",
    not ending in a dot or a blank, no device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9,
    LPT1-9 and COM or LPT with ¹ ² ³, in any letter case, also with an extension), and nothing in
    a drive's Windows folder. Empty, relative, drive-relative ("C:x") and network (UNC) paths
    fail, and so does anything that could break out of the quotes of a command line. The path placeholders
    start with "C:/" and pass as written. tools/check_manifest.py holds the same rule for the
    configure step, with the same device names (model/FolderRules.json);
    tests/install_folder_cases.json is the table both are tested with. */
juce::Result checkInstallFolder (const juce::String& folder);

/** `name` (an object's name) as the name of a folder Windows keeps as written, so that a folder
    checkInstallFolder accepts still passes with it below: a character Windows forbids in names
    (also a slash, a backslash and a colon) becomes "_", trailing dots and blanks go, a device
    name gets "_" before it, and a name left empty is "_". */
juce::String folderNameFor (const juce::String& name);

/** The folder to offer for an object: the one it went to last time when the user may choose it
    and it is still a folder the installation accepts, else its default. */
juce::String folderToPropose (const ManifestObject& object, const juce::StringPairArray& previousFolders);

}   // namespace ZovAudio
