#!/usr/bin/env bash
# What own_files_check.sh finds, in copies of engine/ with one line planted in a step: a write,
# move or delete past RunFiles fails with the file, the line and what it calls; one in RunFiles
# itself or in a comment passes, and an exception lets through only the call it names.
# usage: own_files_check_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
. "$source_dir/tests/lib/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file, line to plant before, the planted line, what the check must do, a part of its message
# (tab-separated).
rows='StagedFiles.cpp	10	    juce::File ("/tmp/planted").deleteFile();	fail	^engine/StagedFiles\.cpp:10: juce::File: juce::File \("/tmp/planted"\)\.deleteFile\(\);
Journal.cpp	12	    juce::FileOutputStream out (file);	fail	^engine/Journal\.cpp:12: JUCE writer:
Replacement.cpp	8	        target.getSiblingFile ("x")->replaceWithText ("x");	fail	^engine/Replacement\.cpp:8: juce::File:
WholeFolders.cpp	9	    Platform::get().deleteOwnFile (root, file);	fail	^engine/WholeFolders\.cpp:9: own-file call:
RecordAndEntry.cpp	11	    Disk::remove (file);	fail	^engine/RecordAndEntry\.cpp:11: Disk::remove:
StagedInstall.cpp	7	    ::unlink (path);	fail	^engine/StagedInstall\.cpp:7: system call:
EmptyFolders.cpp	8	    folder.moveFileTo (other);	fail	^engine/EmptyFolders\.cpp:8: juce::File:
Journal.cpp	20	    auto removal = &juce::File::deleteFile;	fail	^engine/Journal\.cpp:20: juce::File:
RunFiles.cpp	10	    juce::File ("/tmp/planted").deleteFile();	pass	only RunFiles changes the disk
StagedFiles.cpp	10	    // juce::File ("/tmp/planted").deleteFile();	pass	only RunFiles changes the disk
-	-	-	pass	only RunFiles changes the disk'

while IFS=$'\t' read -r file line planted expected message; do
    tree="$work/tree"
    rm -rf "$tree" && mkdir -p "$tree/tests/lib"
    cp -r "$source_dir/engine" "$tree/"
    cp "$source_dir/tests/lib/checks.sh" "$tree/tests/lib/"
    [ "$file" = - ] || PLANTED="$planted" awk -v at="$line" 'NR == at { print ENVIRON["PLANTED"] } { print }' \
        "$source_dir/engine/$file" > "$tree/engine/$file"
    result=pass
    "$source_dir/tests/own_files_check.sh" "$tree" > "$work/out.txt" 2>&1 || result=fail
    [ "$result" = "$expected" ] || { cat "$work/out.txt"; fail "$file:$line '$planted': the check did $result, expected $expected"; }
    grep -qE -- "$message" "$work/out.txt" || { cat "$work/out.txt"; fail "$file:$line: the message lacks: $message"; }
    [ "$result" = pass ] || [ "$(grep -c '^engine/' "$work/out.txt")" = 1 ] \
        || { cat "$work/out.txt"; fail "$file:$line: more than the planted line is named"; }
done <<< "$rows"
echo "own files check: a write past RunFiles fails with its file and line, RunFiles, comments and the exceptions pass ($(wc -l <<< "$rows") rows)"
