#!/usr/bin/env python3
"""The configure step's manifest check: the table of install folders (accepted or refused,
tests/install_folder_cases.json) run through tools/check_manifest.py, then one
real configure with a refused manifest, which must stop with the reason. Also the version the
executable's version resource and application manifest take from AppVersion: a table through
tools/check_maker_inputs.py, and a real configure with a version Windows cannot hold there.

usage: manifest_check_test.py SOURCE_DIR
"""
import io
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile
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


# (AppVersion, what the version resource and the application manifest take: None for the project's
# own version). Windows holds up to four numbers of at most 65535 there and refuses to start an
# executable whose manifest has a larger one.
VERSIONS = [
    ("2.0.1", "2.0.1"),
    ("0", "0"),
    ("1.2.3.4", "1.2.3.4"),
    ("65535.65535.65535.65535", "65535.65535.65535.65535"),
    ("01.002", "1.2"),
    ("70000.1.2", None),
    ("1.65536", None),
    ("99999999999999999999", None),
    ("1.2.3.4.5", None),
    ("1.2.0-beta", None),
    ("1..2", None),
    (" 1.2", None),
]


# (the folders below a VST3 bundle's Contents, the warning the configure step gives or None).
BUNDLES = [
    (["x86_64-win", "arm64x-win", "Resources"], None),
    (["x86_64-win", "arm64ec-win"], None),
    (["Resources"], None),
    (["arm64x-win"], 'has arm64x-win but no x86_64-win: x64 hosts find no plug-in in it'),
    (["arm64ec-win", "arm64x-win"], 'has arm64ec-win and arm64x-win but no x86_64-win'),
    (["x86_64-win"], 'has x86_64-win but no arm64x-win or arm64ec-win: ARM64 hosts find no plug-in in it'),
]


def bundle_warnings(source, folders, work):
    """The warnings check_maker_inputs.py hands the configure step for a payload whose VST3 bundle
    has these folders below Contents."""
    manifest_path, payload, out = (os.path.join(work, name) for name in ("Bundle.xml", "bundle.zip", "bundle.cmake"))
    with open(manifest_path, "w", encoding="utf-8") as f:
        f.write('<Manifest AppName="Q" AppVersion="1" CompanyName="Zov Audio"><Objects>'
                '<Object objectName="Q.vst3" objectPath="Q.vst3.zip" defaultInstallPath="C:/A"/></Objects></Manifest>\n')
    # The bundle travels as a nested archive, as bundles do in a payload.
    bundle = io.BytesIO()
    with zipfile.ZipFile(bundle, "w") as z:
        for folder in folders:
            z.writestr("Q.vst3/Contents/%s/Q.vst3" % folder, b"binary")
    with zipfile.ZipFile(payload, "w") as z:
        z.writestr("Q.vst3.zip", bundle.getvalue())
    subprocess.run([sys.executable, os.path.join(source, "tools", "check_maker_inputs.py"), "--manifest", manifest_path,
                    "--payload", payload, "--cmake-out", out], check=True)
    with open(out, encoding="utf-8") as f:
        return "".join(line for line in f if line.startswith("message(WARNING"))


# (what, the objects' attributes, the words of the refusal or None): what no run can install,
# each refused naming its object.
OBJECT_CASES = [
    ("an uninstaller for every machine", [{"objectName": "U", "isUninstaller": "1"}], None),
    ("an uninstaller for both machines by name", [{"objectName": "U", "isUninstaller": "1", "architectures": "x64,arm64"}], None),
    ("an uninstaller for arm64 machines only", [{"objectName": "U", "createUninstallBatScript": "true", "architectures": "arm64"}],
     'object "U" holds the uninstaller but is for arm64 machines only: on x64 machines'),
    ("an uninstaller for x64 machines only", [{"objectName": "U", "isUninstaller": "1", "architectures": "x64"}],
     'object "U" holds the uninstaller but is for x64 machines only'),
    ("a mandatory object for x64 machines only (an AAX bundle)", [{"objectName": "C", "architectures": "x64"}], None),
    ("an optional object for arm64 machines only", [{"objectName": "C", "architectures": "arm64", "installationOptional": "1"}], None),
    ("names differing only in letter case", [{"objectName": "Synth"}, {"objectName": "SYNTH"}],
     'objects "Synth" and "SYNTH": their objectNames differ only in letter case'),
    ("objectPaths differing only in letter case", [{"objectName": "A", "objectPath": "x64/Synth.clap"},
                                                   {"objectName": "B", "objectPath": "X64\\synth.clap"}],
     'objects "A" and "B": their objectPaths "x64\\Synth.clap" and "X64\\synth.clap" differ only in letter case'),
]


def objects_manifest(objects):
    attributes = []
    for number, obj in enumerate(objects):
        obj = dict({"objectPath": "O%d.dll" % number, "defaultInstallPath": "C:/Program Files/Zov Audio/Q"}, **obj)
        attributes.append("<Object %s/>" % " ".join("%s=%s" % (key, quoteattr(value)) for key, value in obj.items()))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<Manifest AppName="Q" AppVersion="1" AppUuid="u" CompanyName="Zov Audio" '
            'WebLink=""><Objects>%s</Objects><PostRun/></Manifest>\n' % "".join(attributes))


def entry_name_cases(source):
    """The table of entry names the installer's own rule is tested with."""
    with open(os.path.join(source, "tests", "entry_name_cases.json"), encoding="utf-8") as f:
        return [tuple(case) for case in json.load(f)]


def zip64_entry(data, name):
    """`data`, a ZIP, with the entry `name` made a ZIP64 one as archivers write an entry of 4 GiB
    or more: its sizes in the central directory at their largest, the real ones in a ZIP64 field."""
    data = bytearray(data)
    at = data.index(b"PK\x01\x02")
    while data[at + 46:at + 46 + len(name)] != name.encode():
        at = data.index(b"PK\x01\x02", at + 4)
    data[at + 20:at + 28] = b"\xff" * 8
    return bytes(data)


def zip_of(entries, zip64=None):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for name, content in entries:
            info = zipfile.ZipInfo(name)
            if name == zip64:
                info.extra = struct.pack("<HHQQ", 1, 16, len(content), len(content))
            z.writestr(info, content)
    return zip64_entry(buffer.getvalue(), zip64) if zip64 else buffer.getvalue()


# (what, the payload's entries beside the object's "Q.vst3" and the nested "N.zip" (its entries),
# the ZIP64 entry if any, the words of the refusal or None). The object's files and the nested
# archive's are both looked at.
PAYLOAD_CASES = [
    ("a payload the installer reads", [("Notes/Read me.txt", b"x")], [("N\\A.txt", b"a")], None, None),
    ("payload names differing only in letter case", [("q.VST3", b"x")], [], None,
     'the entries "Q.vst3" and "q.VST3" differ only in letter case'),
    ("nested names differing only in letter case", [], [("N\\Kick.wav", b"a"), ("n\\kick.WAV", b"b")], None,
     'the entries "N\\Kick.wav" and "n\\kick.WAV" in the nested archive "N.zip" differ only in letter case'),
    ("a staged name of the run's", [("Q.vst3.zov-new", b"x")], [], None,
     'the entry "Q.vst3.zov-new" is named like a file of the installer\'s own'),
    ("a name set aside by the run", [("Old.dll.ZOV-OLD", b"x")], [], None, 'the entry "Old.dll.ZOV-OLD" is named like'),
    ("a held file's name", [], [("N\\Q.dll.zov-held", b"a")], None,
     'the entry "N\\Q.dll.zov-held" in the nested archive "N.zip" is named like a file of the installer\'s own'),
    ("the mark of a folder written whole", [], [("N\\.zov-whole", b"")], None, '".zov-whole"'),
    ("a ZIP64 entry", [("Big.dll", b"big")], [], "Big.dll",
     'the entry "Big.dll" is a ZIP64 entry (3 bytes): the installer reads entries and archives below the 4 GiB limit only'),
    ("a ZIP64 entry in a nested archive", [], [("N\\Big.wav", b"big")], "N\\Big.wav",
     'the entry "N\\Big.wav" in the nested archive "N.zip" is a ZIP64 entry'),
]


def payload_problems(source, entries, nested, zip64, work):
    manifest_path, payload = os.path.join(work, "Payload.xml"), os.path.join(work, "payload.zip")
    with open(manifest_path, "w", encoding="utf-8") as f:
        f.write('<Manifest AppName="Q" AppVersion="1" CompanyName="Zov Audio"><Objects>'
                '<Object objectName="Q.vst3" objectPath="Q.vst3" defaultInstallPath="C:/A"/>'
                '<Object objectName="N" objectPath="N.zip" defaultInstallPath="C:/A"/></Objects></Manifest>\n')
    nested_zip = zip_of(nested, zip64 if any(name == zip64 for name, _ in nested) else None)
    outer = [("Q.vst3", b"plug-in"), ("N.zip", nested_zip)] + entries
    with open(payload, "wb") as f:
        f.write(zip_of(outer, zip64 if any(name == zip64 for name, _ in entries) else None))
    return subprocess.run([sys.executable, os.path.join(source, "tools", "check_maker_inputs.py"), "--manifest", manifest_path,
                           "--payload", payload], capture_output=True, text=True)


def version_manifest(version):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<Manifest AppName="Q" AppVersion=%s AppUuid="u" CompanyName="Zov Audio" WebLink="">'
            '<Objects><Object objectName="A" objectPath="A.vst3" defaultInstallPath="%s"/></Objects>'
            '<PostRun/></Manifest>\n' % (quoteattr(version), "C:/A"))


def resource_version(source, version, work):
    """The version the configure step hands the version resource, from check_maker_inputs.py's CMake
    variables: the numbers, or None with the reason it gives."""
    path, out = os.path.join(work, "Version.xml"), os.path.join(work, "version.cmake")
    with open(path, "w", encoding="utf-8") as f:
        f.write(version_manifest(version))
    subprocess.run([sys.executable, os.path.join(source, "tools", "check_maker_inputs.py"), "--manifest", path,
                    "--cmake-out", out], check=True)
    with open(out, encoding="utf-8") as f:
        values = dict(re.findall(r"set\((\w+) \[==\[(.*?)\]==\]\)", f.read()))
    return values["ZOV_MANIFEST_RESOURCE_VERSION"] or None, values["ZOV_MANIFEST_RESOURCE_VERSION_PROBLEM"]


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
            # A folder the install folder rule refuses already (the Windows folder) is named by that rule.
            elif not accepted and ('"U.exe"' not in result.stderr or folder not in result.stderr):
                failures.append("uninstaller in %s: the reason does not name the object and folder: %s" % (folder, result.stderr.strip()))
            elif accepted and "list of installed programs" in result.stdout:
                failures.append("uninstaller in %s: warned though it has an uninstaller and a uuid" % folder)

        # Without an uninstaller or a real uuid the product builds, with a warning saying what it lacks.
        result = check(source, manifest("C:/Q"), work)
        if result.returncode != 0 or "no object with createUninstallBatScript" not in result.stdout \
                or 'no real AppUuid ("u")' in result.stdout:
            failures.append("no warning for a manifest without an uninstaller: %s" % result.stdout)

        # The machines an object names: known ones build, any other is refused with its name.
        for names, accepted in (("x64", True), ("X64, arm64", True), ("", True), ("amd64", False), ("x64,arm", False)):
            text = ('<?xml version="1.0" encoding="UTF-8"?>\n<Manifest AppName="Q" AppVersion="1" AppUuid="u" '
                    'CompanyName="Zov Audio" WebLink=""><Objects><Object objectName="Q" objectPath="Q.clap" '
                    'architectures="%s" defaultInstallPath="C:/Program Files/Common Files/CLAP"/></Objects>'
                    '<PostRun/></Manifest>\n' % names)
            result = check(source, text, work)
            if (result.returncode == 0) != accepted or (not accepted and "install on no machine" not in result.stderr):
                failures.append("architectures %r: exit %d %s" % (names, result.returncode, result.stderr.strip()))

        # Entry names as objectPaths: the table the installer's own rule is tested with, each refusal
        # naming its object.
        for what, name, accepted in entry_name_cases(source):
            result = check(source, objects_manifest([{"objectName": "E", "objectPath": name}]), work)
            if (result.returncode == 0) != accepted:
                failures.append("objectPath %r (%s): exit %d %s" % (name, what, result.returncode, result.stderr.strip()))
            elif not accepted and ('object "E": the objectPath' not in result.stderr or "outside the object's folder" not in result.stderr):
                failures.append("objectPath %r (%s): the reason does not name the object: %s" % (name, what, result.stderr.strip()))

        # What no run can install, each refusal naming its object.
        for what, objects, refusal in OBJECT_CASES:
            result = check(source, objects_manifest(objects), work)
            if (result.returncode == 0) != (refusal is None) or (refusal is not None and refusal not in result.stderr):
                failures.append("%s: exit %d, expected %s: %s" % (what, result.returncode, refusal or "none", result.stderr.strip()))

        # The payload's names and entries, and those of the nested archive an object installs.
        for what, entries, nested, zip64, refusal in PAYLOAD_CASES:
            result = payload_problems(source, entries, nested, zip64, work)
            if (result.returncode == 0) != (refusal is None) or (refusal is not None and refusal not in result.stderr):
                failures.append("%s: exit %d, expected %s: %s" % (what, result.returncode, refusal or "none", result.stderr.strip()))

        # The user's own folders: the table the installer's model is tested with, through the script.
        sys.path.insert(0, os.path.join(source, "tools"))
        import user_folder
        with open(os.path.join(source, "tests", "user_folder_cases.json"), encoding="utf-8") as cases_file:
            for what, folder, expected in json.load(cases_file):
                if user_folder.user_folder_for(folder) != expected:
                    failures.append("the user's folder for %s (%s): %r, expected %r"
                                    % (folder, what, user_folder.user_folder_for(folder), expected))

        # Each scope against a manifest with an optional and a mandatory AAX bundle (no folder of
        # the user's own): refused for "user" when mandatory, warned about otherwise; the machine
        # scope says nothing of it.
        for scope, mandatory, refused, warned in [("machine", True, False, False), ("user", True, True, False),
                                                   ("user", False, False, True), ("both", True, False, True)]:
            text = ('<?xml version="1.0" encoding="UTF-8"?>\n<Manifest AppName="Q" AppVersion="1" AppUuid="u" '
                    'CompanyName="Zov Audio" WebLink=""><Objects>'
                    '<Object objectName="Q.vst3" objectPath="Q.vst3" defaultInstallPath="C:/Program Files/Common Files/VST3"/>'
                    '<Object objectName="Q.aaxplugin" objectPath="Q.aaxplugin.zip" installationOptional="%d" '
                    'defaultInstallPath="C:/Program Files/Common Files/Avid/Audio/Plug-Ins"/>'
                    '<Object objectName="U" objectPath="U.exe" isUninstaller="1" defaultInstallPath="C:/Program Files/Zov Audio/Q"/>'
                    '</Objects><PostRun/></Manifest>\n' % (0 if mandatory else 1))
            path = os.path.join(work, "Scope.xml")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            result = subprocess.run([sys.executable, os.path.join(source, "tools", "check_manifest.py"), path, "--scope", scope],
                                    capture_output=True, text=True)
            named = '"Q.aaxplugin"' in result.stderr + result.stdout and "no folder of the user's own" in result.stderr + result.stdout
            if (result.returncode != 0) != refused or (refused or warned) != named:
                failures.append("scope %s, AAX %s: exit %d, %s %s" % (scope, "mandatory" if mandatory else "optional",
                                                                      result.returncode, result.stdout, result.stderr))

        # The real configure step stops on a refused manifest, before anything is built.
        path = os.path.join(work, "Empty.xml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(manifest(""))
        configure = subprocess.run(["cmake", "-S", source, "-B", os.path.join(work, "build"), "-G", "Ninja",
                                    "-DZOV_BUILD_TESTS=OFF", "-DZOV_MANIFEST=" + path],
                                   capture_output=True, text=True)
        if configure.returncode == 0 or "is empty" not in configure.stderr:
            failures.append("configure accepted a manifest with an empty install folder:\n" + configure.stderr[-2000:])

        # AppVersion as the version resource and the application manifest take it, or the reason why not.
        for version, expected in VERSIONS:
            taken, problem = resource_version(source, version, work)
            if taken != expected or (expected is None) != bool(problem):
                failures.append("AppVersion %r: the version resource takes %r (%r), expected %r" % (version, taken, problem, expected))

        # A configure with a number above 65535 keeps building with the project's version and says why.
        path = os.path.join(work, "Large.xml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(version_manifest("70000.1.2"))
        configure = subprocess.run(["cmake", "-S", source, "-B", os.path.join(work, "build"), "-G", "Ninja",
                                    "-DZOV_BUILD_TESTS=OFF", "-DZOV_MANIFEST=" + path],
                                   capture_output=True, text=True)
        project_version = re.search(r"project\(\w+ VERSION ([0-9.]+)", open(os.path.join(source, "CMakeLists.txt")).read()).group(1)
        said = " ".join(configure.stderr.split())
        if configure.returncode != 0 or 'AppVersion "70000.1.2" has the number 70000, above 65535' not in said \
                or "take version %s instead" % project_version not in said \
                or "version %s\n" % project_version not in configure.stdout:
            failures.append("configure with AppVersion 70000.1.2 did not fall back to %s and say why:\n%s\n%s"
                            % (project_version, configure.stdout[-2000:], configure.stderr[-2000:]))

        # Half-built VST3 bundles: the configure step warns and goes on.
        for layout, warned in BUNDLES:
            out = bundle_warnings(source, layout, work)
            if (warned is None) != (out == "") or (warned is not None and warned not in out):
                failures.append("a VST3 bundle with %s: the configure step said %r, expected %r" % (layout, out, warned))

    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("manifest check: %d folders and %d uninstaller folders judged as expected; configure refuses an empty folder; "
              "%d AppVersions taken for the version resource or not as expected, and configure says why; "
              "%d VST3 bundle layouts warned of or not; %d objectPaths, %d object and %d payload cases judged as expected"
              % (len(CASES) + 1, len(uninstaller_cases(source)), len(VERSIONS), len(BUNDLES), len(entry_name_cases(source)),
                 len(OBJECT_CASES), len(PAYLOAD_CASES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
