#!/usr/bin/env python3
"""Writes the properties file a user could forge to hand an elevated installer a manifest of
their own: the given manifest as the installer's copy ("Manifest" child, every attribute a
string, as the application stores it) with one object's install folder replaced, and
NextPageToShow 1, so the elevated copy goes straight to installing.

usage: forge_properties.py OUT.properties MANIFEST.xml OBJECT_PATH FOLDER
"""
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from value_tree import tree  # noqa: E402  (the same writer the window checks use)


def as_tree(element, object_path, folder):
    props = dict(element.attrib)
    if props.get("objectPath") == object_path:
        props["defaultInstallPath"] = folder
    return tree(element.tag, props, [as_tree(child, object_path, folder) for child in element])


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    out, manifest, object_path, folder = sys.argv[1:]
    copy = as_tree(ET.parse(manifest).getroot(), object_path, folder)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(tree("AppProperties", {"NextPageToShow": 1}, [copy]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
