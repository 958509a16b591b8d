#!/usr/bin/env python3
"""Wraps the game's icon (a PNG that kelm-resgen draws) into a Windows .ico.

Windows reads PNG images inside an .ico since Vista, so the picture goes in
as it is: one entry, its size taken from the PNG's header (256 is written
as 0, the format's way of saying 256).

    png_to_ico.py ICON.png OUT.ico
"""
import struct
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: png_to_ico.py ICON.png OUT.ico")
    with open(sys.argv[1], "rb") as f:
        png = f.read()
    if len(png) < 33 or png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        sys.exit(f"{sys.argv[1]}: not a PNG")
    width, height = struct.unpack(">II", png[16:24])
    if not (1 <= width <= 256 and 1 <= height <= 256):
        sys.exit(f"{sys.argv[1]}: {width}x{height}, larger than an icon may be (256 a side)")
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(sys.argv[2], "wb") as f:
        f.write(header + entry + png)


if __name__ == "__main__":
    main()
