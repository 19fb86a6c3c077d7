#!/usr/bin/env python3
"""Writes the properties file a user-level program could plant to hand an elevated installer a
manifest of its own: the given manifest as the installer's copy ("Manifest" child, every
attribute a string, as the application stores it) with one object's install folder replaced,
and NextPageToShow 1, so that a copy that trusted it would go straight to installing.

usage: forge_properties.py OUT.properties MANIFEST.xml OBJECT_PATH FOLDER [--token=TOKEN] [--drop=OBJECT_PATH]...
       --token: the hand-over token the file claims; --drop: leave that object out, as a
       user who unticked it would
"""
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from value_tree import tree  # noqa: E402  (the same writer the window checks use)


def as_tree(element, object_path, folder, dropped):
    props = dict(element.attrib)
    if props.get("objectPath") == object_path:
        props["defaultInstallPath"] = folder
    children = [as_tree(child, object_path, folder, dropped) for child in element
                if child.get("objectPath") not in dropped]
    return tree(element.tag, props, children)


def main():
    options = [a for a in sys.argv[1:] if a.startswith("--")]
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 4 or any(not a.startswith(("--token=", "--drop=")) for a in options):
        print(__doc__, file=sys.stderr)
        return 2
    out, manifest, object_path, folder = args
    dropped = {a[len("--drop="):] for a in options if a.startswith("--drop=")}
    props = {"NextPageToShow": 1}
    for a in options:
        if a.startswith("--token="):
            props["HandOverToken"] = a[len("--token="):]
    copy = as_tree(ET.parse(manifest).getroot(), object_path, folder, dropped)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(tree("AppProperties", props, [copy]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
