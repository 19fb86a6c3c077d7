#!/usr/bin/env bash
# In engine/, what a run writes, moves or deletes goes through RunFiles (engine/RunFiles.*, over
# the platform's checked calls in Disk and OwnFiles), which refuses a link or junction planted in
# a name's place rather than follow it. This fails on any other engine file that changes the disk
# through juce::File or JUCE's writing classes, the platform's own-file and folder calls, or the
# system's raw file calls, naming the file, the line and what it calls. Platform::createFile is
# the one write every step may make itself: it only makes a new file, and fails on a name that is
# taken, whatever has it. Comments are not read.
# usage: own_files_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
. tests/lib/checks.sh

# What counts as a change to the disk: a name, then an extended regular expression (tab-separated).
calls='juce::File	(\.|->)(deleteFile|deleteRecursively|moveFileTo|renameTo|copyFileTo|copyDirectoryTo|replaceFileIn|replaceWithData|replaceWithText|appendData|appendText|create|createDirectory|createSymbolicLink|setReadOnly|setExecutePermission|setLastModificationTime|setLastAccessTime|setCreationTime|moveToTrash|createOutputStream|uncompressTo|uncompressEntry) *\(|\bFile::(deleteFile|deleteRecursively|moveFileTo|renameTo|copyFileTo|copyDirectoryTo|replaceFileIn|replaceWithData|replaceWithText|appendData|appendText|create|createDirectory|createSymbolicLink|setReadOnly|setExecutePermission|setLastModificationTime|setLastAccessTime|setCreationTime|moveToTrash|createOutputStream|uncompressTo|uncompressEntry)\b
JUCE writer	\b(FileOutputStream|TemporaryFile|PropertiesFile)\b
own-file call	\b(writeOwnFile|deleteOwnFile|moveOwnFile|moveOwnFolder|OwnFiles::)
Disk::remove	\bDisk::remove *\(
Disk::makeFolder	\bDisk::makeFolder *\(
setHiddenAndReadOnly	\bsetHiddenAndReadOnly *\(
deleteAtNextRestart	\bdeleteAtNextRestart *\(
system call	(\b(DeleteFile|MoveFile|MoveFileEx|CopyFile|CreateFile|CreateDirectory|RemoveDirectory|SetFileAttributes|ReplaceFile)[AW]? *\(|\bstd::filesystem\b|\b_?w?fopen *\(|\bstd::w?o?fstream\b|(^|[^[:alnum:]_:])::(unlink|rmdir|mkdir|rename|remove|creat|symlink|truncate) *\()'

# The exceptions: a file, the name of what it may call, and why (tab-separated). Keep it short.
allowed='engine/EmptyFolders.cpp	Disk::remove	a folder only, when it is empty and no link; RunFiles::removeFolder ends with it
engine/UninstallRegistryEntry.cpp	setHiddenAndReadOnly	attributes only, of the icon RunFiles has just written'

found=""
while IFS=$'\t' read -r name pattern; do
    for file in engine/*.cpp engine/*.h; do
        case "$file" in engine/RunFiles.*) continue ;; esac
        grep -qF "$file	$name	" <<< "$allowed" && continue
        # Line comments and the lines of block comments are blanked, keeping the line numbers.
        hits=$(sed -E 's#//.*$##; s#^[[:space:]]*(/\*|\*).*$##' "$file" | grep -nE -- "$pattern" \
                   | sed -E "s#^([0-9]+):[[:space:]]*#$file:\1: $name: #" || true)
        [ -z "$hits" ] || found+="$hits"$'\n'
    done
done <<< "$calls"

[ -z "$found" ] || { printf '%s' "$found"; fail "engine files that change the disk past RunFiles (above: file:line: what): go through engine/RunFiles, or add the file to this check's exceptions with its reason"; }
echo "own files: only RunFiles changes the disk in engine/ ($(wc -l <<< "$allowed") exceptions, each with its reason)"
