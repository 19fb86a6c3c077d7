#!/usr/bin/env python3
"""The configure step's manifest check: the table of install folders (accepted or refused,
tests/install_folder_cases.json) run through tools/check_manifest.py, then one
real configure with a refused manifest, which must stop with the reason.

usage: manifest_check_test.py SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import quoteattr

# (what, defaultInstallPath, accepted): the one table of install folders, shared with the C++
# tests of the installer's own check (checkInstallFolder) and of the command line.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install_folder_cases.json"),
          encoding="utf-8") as cases_file:
    CASES = [tuple(case) for case in json.load(cases_file)]


def manifest(folder, missing_attribute=False):
    attribute = "" if missing_attribute else " defaultInstallPath=%s" % quoteattr(folder, {"\n": "&#10;", "\r": "&#13;", "\t": "&#9;"})
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<Manifest AppName="Q" AppVersion="1" AppUuid="u" CompanyName="Zov Audio" WebLink="">'
            '<Objects><Object objectName="A" objectPath="A.vst3" defaultInstallPath="C:/A"/>'
            '<Object objectName="Q" objectPath="Q.vst3"%s/></Objects><PostRun/></Manifest>\n' % attribute)


def uninstaller_manifest(folder):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<Manifest AppName="Q" AppVersion="1" AppUuid="7D3C5E0A" CompanyName="Zov Audio" WebLink="">'
            '<Objects><Object objectName="A" objectPath="A.vst3" defaultInstallPath="C:/A"/>'
            '<Object objectName="U" objectPath="U.exe" createUninstallBatScript="true" defaultInstallPath=%s/>'
            '</Objects><PostRun/></Manifest>\n' % quoteattr(folder))


def uninstaller_cases(source):
    """The folder table the installer's own check is tested with too."""
    with open(os.path.join(source, "tests", "fixtures", "uninstaller-folders.tsv"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    return [(what, folder, accepted == "yes") for folder, accepted, what in rows if folder]


def check(source, text, work):
    path = os.path.join(work, "Manifest.xml")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return subprocess.run([sys.executable, os.path.join(source, "tools", "check_manifest.py"), path],
                          capture_output=True, text=True)


def main():
    source = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for what, folder, accepted in CASES + [("attribute missing", None, False)]:
            result = check(source, manifest(folder or "", folder is None), work)
            if (result.returncode == 0) != accepted:
                failures.append("%s: exit %d %s" % (what, result.returncode, result.stderr.strip()))
            elif not accepted and '"Q.vst3"' not in result.stderr:
                failures.append("%s: the reason does not name the object: %s" % (what, result.stderr.strip()))

        # The uninstaller's folder: the shared table, each refusal naming the object and the rule.
        for what, folder, accepted in uninstaller_cases(source):
            result = check(source, uninstaller_manifest(folder), work)
            if (result.returncode == 0) != accepted:
                failures.append("uninstaller in %s (%s): exit %d %s" % (folder, what, result.returncode, result.stderr.strip()))
            elif not accepted and ('"U.exe" holds the uninstaller' not in result.stderr or folder not in result.stderr):
                failures.append("uninstaller in %s: the reason does not name the object and folder: %s" % (folder, result.stderr.strip()))
            elif accepted and "list of installed programs" in result.stdout:
                failures.append("uninstaller in %s: warned though it has an uninstaller and a uuid" % folder)

        # Without an uninstaller or a real uuid the product builds, with a warning saying what it lacks.
        result = check(source, manifest("C:/Q"), work)
        if result.returncode != 0 or "no object with createUninstallBatScript" not in result.stdout \
                or 'no real AppUuid ("u")' in result.stdout:
            failures.append("no warning for a manifest without an uninstaller: %s" % result.stdout)

        # The real configure step stops on a refused manifest, before anything is built.
        path = os.path.join(work, "Empty.xml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(manifest(""))
        configure = subprocess.run(["cmake", "-S", source, "-B", os.path.join(work, "build"), "-G", "Ninja",
                                    "-DZOV_BUILD_TESTS=OFF", "-DZOV_MANIFEST=" + path],
                                   capture_output=True, text=True)
        if configure.returncode == 0 or "is empty" not in configure.stderr:
            failures.append("configure accepted a manifest with an empty install folder:\n" + configure.stderr[-2000:])

    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("manifest check: %d folders and %d uninstaller folders judged as expected; configure refuses an empty folder"
              % (len(CASES) + 1, len(uninstaller_cases(source))))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
