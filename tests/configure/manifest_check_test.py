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
        print("manifest check: %d folders judged as expected; configure refuses an empty folder" % (len(CASES) + 1))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
