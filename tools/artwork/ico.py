"""Windows .ico: 32-bpp DIB entries, PNG for 256 px."""

import struct

from .png import encode_png


def encode_dib(size, rgba):
    """32-bpp icon DIB: header with doubled height, BGRA bottom-up, AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row_mask = bytearray(mask_stride)
        for x in range(size):
            o = (y * size + x) * 4
            r, g, b, a = rgba[o:o + 4]
            xor += bytes((b, g, r, a))
            if a == 0:
                row_mask[x >> 3] |= 0x80 >> (x & 7)
        mask += row_mask
    header = header[:20] + struct.pack("<I", len(xor) + len(mask)) + header[24:]
    return header + bytes(xor) + bytes(mask)


def encode_ico(images):
    """images: list of (size, rgba bytes). 256 px entries are stored as PNG."""
    blobs = []
    for size, rgba in images:
        blobs.append(encode_png(size, size, rgba) if size >= 256 else encode_dib(size, rgba))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for (size, _), blob in zip(images, blobs):
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)
