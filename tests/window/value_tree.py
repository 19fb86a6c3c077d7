#!/usr/bin/env python3
"""Reads and writes the installer's properties file (juce::ValueTree::writeToStream form).

usage: value_tree.py read FILE TREE_TYPE PROPERTY
           prints the property of the first node of TREE_TYPE ("*": the root, whatever its
           type); exits 1 when the file, the node or the property is missing
       value_tree.py write-position FILE "X Y WIDTH HEIGHT" [TOKEN]
           writes a properties file as a copy without rights leaves it for the copy it starts:
           "AppProperties" with NextPageToShow 0 (and HandOverToken TOKEN) and a
           "UiPersistentProperties" child holding that windowPosition
       value_tree.py objects FILE
           prints the objectPath of every object of the file's "Manifest" child, one a line
"""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def byte(self):
        b = self.data[self.pos]
        self.pos += 1
        return b

    def compressed_int(self):
        size_byte = self.byte()
        count = size_byte & 0x7F
        value = int.from_bytes(self.data[self.pos:self.pos + count], "little")
        self.pos += count
        return -value if size_byte & 0x80 else value

    def string(self):
        end = self.data.index(b"\0", self.pos)
        text = self.data[self.pos:end].decode("utf-8")
        self.pos = end + 1
        return text

    def var(self):
        size = self.compressed_int()
        body = self.data[self.pos:self.pos + size]
        self.pos += size
        if size == 0:
            return None
        marker, rest = body[0], body[1:]
        if marker == 1:
            return struct.unpack("<i", rest[:4])[0]
        if marker == 2:
            return True
        if marker == 3:
            return False
        if marker == 4:
            return struct.unpack("<d", rest[:8])[0]
        if marker == 5:
            return rest.rstrip(b"\0").decode("utf-8")
        if marker == 6:
            return struct.unpack("<q", rest[:8])[0]
        return rest

    def tree(self):
        node_type = self.string()
        props = {}
        for _ in range(self.compressed_int()):
            name = self.string()
            props[name] = self.var()
        children = [self.tree() for _ in range(self.compressed_int())]
        return node_type, props, children


def find(node, wanted, is_root=True):
    node_type, props, children = node
    if node_type == wanted or (is_root and wanted in ("", "*")):
        return props
    for child in children:
        found = find(child, wanted, False)
        if found is not None:
            return found
    return None


def compressed_int(value):
    body = abs(value).to_bytes(4, "little").rstrip(b"\0")
    return bytes([len(body) | (0x80 if value < 0 else 0)]) + body


def var(value):
    if isinstance(value, bool):
        body = bytes([2 if value else 3])
    elif isinstance(value, int):
        body = bytes([1]) + struct.pack("<i", value)
    elif isinstance(value, float):
        body = bytes([4]) + struct.pack("<d", value)
    else:
        body = bytes([5]) + value.encode("utf-8") + b"\0"
    return compressed_int(len(body)) + body


def tree(node_type, props, children=()):
    out = node_type.encode("utf-8") + b"\0" + compressed_int(len(props))
    for name, value in props.items():
        out += name.encode("utf-8") + b"\0" + var(value)
    out += compressed_int(len(children))
    for child in children:
        out += child
    return out


def write_position(path, position, token=None):
    ui = tree("UiPersistentProperties", {"windowPosition": position, "Zoom": 1.0})
    props = {"NextPageToShow": 0}
    if token:
        props["HandOverToken"] = token
    with open(path, "wb") as f:
        f.write(tree("AppProperties", props, [ui]))
    return 0


def find_node(node, wanted):
    if node[0] == wanted:
        return node
    for child in node[2]:
        found = find_node(child, wanted)
        if found is not None:
            return found
    return None


def print_objects(path):
    with open(path, "rb") as f:
        root = Reader(f.read()).tree()
    objects = find_node(root, "Objects")
    for _, props, _ in (objects[2] if objects else []):
        print(props.get("objectPath", ""))
    return 0


def main():
    if sys.argv[1] == "write-position":
        return write_position(*sys.argv[2:5])
    if sys.argv[1] == "objects":
        return print_objects(sys.argv[2])
    path, tree_type, prop = sys.argv[2:5]
    try:
        with open(path, "rb") as f:
            root = Reader(f.read()).tree()
    except (OSError, IndexError, ValueError):
        return 1
    props = find(root, tree_type)
    if props is None or prop not in props:
        return 1
    print(props[prop])
    return 0


if __name__ == "__main__":
    sys.exit(main())
