#!/usr/bin/env python3
"""Checks the winget manifest example against winget's singleton schema 1.6.0 as documented (the
fields this installer needs, their allowed values) and against the installer itself: the exit
codes and their responses equal the exit-code table of docs/unattended-installs.md, the switches
are the installer's options, and the Apps & Features entry has the shipped manifest's name,
publisher and version.

usage: winget_manifest.py SOURCE_DIR
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

import yaml

# The page whose exit-code table the manifest's return codes must equal.
EXIT_CODES_PAGE = "docs/unattended-installs.md"

RETURN_RESPONSES = {
    "packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse", "missingDependency",
    "diskFull", "insufficientMemory", "invalidParameter", "noNetwork", "contactSupport",
    "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated", "cancelledByUser",
    "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported", "custom"}
REQUIRED = ("PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
            "License", "ShortDescription", "Installers", "ManifestType", "ManifestVersion")


def documented_codes(page):
    """exit code -> winget response, from the page's exit-code table."""
    codes = {}
    for line in page.splitlines():
        row = re.match(r"^\| (\d+) \|.*\| (?:`(\w+)`|\(success\)) \|$", line)
        if row:
            codes[int(row.group(1))] = row.group(2)
    return codes


def main():
    source = pathlib.Path(sys.argv[1])
    manifest = yaml.safe_load((source / "packaging/winget/ZovAudio.QuorvexLight.yaml").read_text())
    product = ElementTree.parse(source / "resources/Manifest.xml").getroot()
    problems = []

    def expect(condition, what):
        if not condition:
            problems.append(what)

    for field in REQUIRED:
        expect(manifest.get(field), f"{field} is missing")
    expect(manifest.get("ManifestType") == "singleton" and manifest.get("ManifestVersion") == "1.6.0",
           "not a singleton manifest of schema 1.6.0")
    expect(re.fullmatch(r"[^.\s\\/:*?\"<>|]{1,32}(\.[^.\s\\/:*?\"<>|]{1,32}){1,7}", manifest["PackageIdentifier"]),
           "PackageIdentifier does not have the form Publisher.Package")
    expect(manifest.get("InstallerType") == "exe", "InstallerType is not exe")
    expect(manifest.get("Scope") == "machine", "Scope is not machine")
    expect(manifest.get("ElevationRequirement") == "elevationRequired",
           "ElevationRequirement: a headless run needs administrator rights and does not elevate itself")
    switches = manifest.get("InstallerSwitches", {})
    expect(switches.get("Silent") == "--headless" and switches.get("SilentWithProgress") == "--headless",
           "the silent switches are not --headless")
    expect(switches.get("Log") == "--log=<LOGPATH>", "the log switch is not --log=<LOGPATH>")

    # The exit codes: every non-zero code of the page's table, with its response, and no other.
    table = documented_codes((source / EXIT_CODES_PAGE).read_text())
    expect(0 in table and len(table) >= 5, f"the exit-code table of {EXIT_CODES_PAGE} was not found (rows: {table})")
    documented = {code: response for code, response in table.items() if code != 0}
    codes = {item["InstallerReturnCode"]: item["ReturnResponse"] for item in manifest.get("ExpectedReturnCodes", [])}
    expect(codes == documented, f"ExpectedReturnCodes {codes} differ from the table of {EXIT_CODES_PAGE} {documented}")
    for code, response in codes.items():
        expect(response in RETURN_RESPONSES, f"{code}: {response} is no ReturnResponse of the schema")

    installers = manifest["Installers"]
    expect(len(installers) == 1, "one installer expected")
    installer = installers[0]
    expect(installer.get("Architecture") in {"x86", "x64", "arm", "arm64", "neutral"}, "Architecture is not one of the schema's")
    expect(re.fullmatch(r"[Hh][Tt][Tt][Pp][Ss]?://.+", installer.get("InstallerUrl", "")), "InstallerUrl is no http(s) address")
    expect(re.fullmatch(r"[A-Fa-f0-9]{64}", installer.get("InstallerSha256", "")), "InstallerSha256 is not 64 hex digits")

    # What winget compares with the list of installed programs: the entry this installer writes.
    entries = installer.get("AppsAndFeaturesEntries", [])
    expect(len(entries) == 1, "one Apps & Features entry expected")
    entry = entries[0] if entries else {}
    expect(entry.get("DisplayName") == product.get("AppName"), "DisplayName is not the manifest's AppName")
    expect(entry.get("Publisher") == product.get("CompanyName"), "Publisher is not the manifest's CompanyName")
    expect(str(entry.get("DisplayVersion")) == product.get("AppVersion"), "DisplayVersion is not the manifest's AppVersion")
    expect(str(manifest["PackageVersion"]) == product.get("AppVersion"), "PackageVersion is not the manifest's AppVersion")
    expect(entry.get("ProductCode") == "{" + product.get("AppUuid") + "}", "ProductCode is not the manifest's AppUuid in braces")

    # The example for a build that installs for either: one installer node per scope, each with
    # its switch, its rights and its marked entry; the rest as the singleton says.
    both = source / "packaging/winget/both-scopes"
    version = yaml.safe_load((both / "ZovAudio.QuorvexLight.yaml").read_text())
    locale = yaml.safe_load((both / "ZovAudio.QuorvexLight.locale.en-US.yaml").read_text())
    installer_file = yaml.safe_load((both / "ZovAudio.QuorvexLight.installer.yaml").read_text())
    for part, kind in ((version, "version"), (locale, "defaultLocale"), (installer_file, "installer")):
        expect(part.get("ManifestType") == kind and part.get("ManifestVersion") == "1.6.0", f"both scopes: the {kind} file's type or schema")
        expect(part.get("PackageIdentifier") == manifest["PackageIdentifier"]
               and str(part.get("PackageVersion")) == str(manifest["PackageVersion"]), f"both scopes: the {kind} file's package")
    expect(version.get("DefaultLocale") == locale.get("PackageLocale"), "both scopes: DefaultLocale is not the locale file's")
    for field in ("Publisher", "PackageName", "License", "ShortDescription"):
        expect(locale.get(field) == manifest.get(field), f"both scopes: {field} differs from the singleton's")
    expect(installer_file.get("InstallerSwitches") == switches, "both scopes: the switches differ from the singleton's")
    both_codes = {item["InstallerReturnCode"]: item["ReturnResponse"] for item in installer_file.get("ExpectedReturnCodes", [])}
    expect(both_codes == documented, "both scopes: ExpectedReturnCodes differ from the table")
    nodes = {node.get("Scope"): node for node in installer_file.get("Installers", [])}
    expect(sorted(nodes) == ["machine", "user"], f"both scopes: one node per scope expected, found {sorted(nodes)}")
    for scope, rights, marked in (("machine", "elevationRequired", "all users"), ("user", "elevationProhibited", "current user")):
        node = nodes.get(scope, {})
        expect(node.get("InstallerSwitches", {}).get("Custom") == "--scope=" + scope, f"both scopes: the {scope} node's switch is not --scope={scope}")
        expect(node.get("ElevationRequirement") == rights, f"both scopes: the {scope} node's ElevationRequirement is not {rights}")
        node_entries = node.get("AppsAndFeaturesEntries", [{}])
        expect(node_entries[0].get("DisplayName") == f"{product.get('AppName')} ({marked})",
               f"both scopes: the {scope} node's DisplayName is not marked ({marked})")
        expect(node_entries[0].get("ProductCode") == entry.get("ProductCode"), f"both scopes: the {scope} node's ProductCode")

    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print(f"winget manifest: schema fields, switches, {len(codes)} return codes as in {EXIT_CODES_PAGE}, the entry of {entry['DisplayName']} {entry['DisplayVersion']}; "
              "for both scopes one node each, with its switch, rights and marked entry")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
