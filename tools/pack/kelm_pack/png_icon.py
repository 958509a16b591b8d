"""The game's icon at the sizes the desktops ask for, from one 256x256 PNG.

The kit carries no picture library, and an icon is small: the PNG is
decoded here (8-bit RGB or RGBA, the forms a paint program saves), each
smaller size is the average of the pixels it covers, and each is written
back as an RGBA PNG.
"""
import struct
import zlib

SIZES = (16, 32, 48, 256)
_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class IconError(Exception):
    pass


def _chunks(data, path):
    if data[:8] != _SIGNATURE:
        raise IconError(f"{path}: not a PNG file")
    at = 8
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if at + 12 + length > len(data):
            break
        yield kind, data[at + 8:at + 8 + length]
        if kind == b"IEND":
            return
        at += 12 + length
    raise IconError(f"{path}: the PNG ends before its last chunk (a damaged file)")


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_rgba(path):
    """(width, height, rows of RGBA bytes) of the PNG at PATH."""
    try:
        with open(path, "rb") as f:
            data = f.read(8 << 20)
    except OSError as e:
        raise IconError(f"{path}: cannot be read: {e.strerror}")
    return decode(data, path)


def decode(data, path):
    """(width, height, rows of RGBA bytes) of the PNG DATA, read from PATH."""
    header, compressed = None, []
    for kind, body in _chunks(data, path):
        if kind == b"IHDR" and len(body) == 13:
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
    if header is None:
        raise IconError(f"{path}: the PNG has no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise IconError(f"{path}: the icon must be an 8-bit RGB or RGBA PNG without interlacing")
    if not (1 <= width <= 4096 and 1 <= height <= 4096):
        raise IconError(f"{path}: {width}x{height} is no icon")
    channels = 4 if colour == 6 else 3
    stride = width * channels
    try:
        raw = zlib.decompressobj().decompress(b"".join(compressed), (stride + 1) * height)
    except zlib.error:
        raise IconError(f"{path}: the PNG's pixels are damaged")
    if len(raw) < (stride + 1) * height:
        raise IconError(f"{path}: the PNG's pixels end early (a damaged file)")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind > 4:
            raise IconError(f"{path}: the PNG's row {y} has an unknown filter")
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + ((left + up) >> 1)) & 255
            elif kind == 4:
                line[x] = (line[x] + _paeth(left, up, corner)) & 255
        if channels == 3:
            rgba = bytearray(width * 4)
            rgba[0::4], rgba[1::4], rgba[2::4] = line[0::3], line[1::3], line[2::3]
            rgba[3::4] = b"\xff" * width
            line = rgba
        rows.append(bytes(line))
        previous = line if channels == 4 else bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    return width, height, rows


def scaled(size, rows, width):
    """ROWS (a square picture WIDTH a side) averaged down to SIZE a side;
    colour is weighted by alpha so a transparent edge does not darken it."""
    if size == width:
        return rows
    step = width / size
    out = []
    for y in range(size):
        y0, y1 = int(y * step), max(int(y * step) + 1, int((y + 1) * step))
        line = bytearray(size * 4)
        for x in range(size):
            x0, x1 = int(x * step), max(int(x * step) + 1, int((x + 1) * step))
            r = g = b = a = 0
            for row in rows[y0:y1]:
                for px in range(x0, x1):
                    alpha = row[px * 4 + 3]
                    r += row[px * 4] * alpha
                    g += row[px * 4 + 1] * alpha
                    b += row[px * 4 + 2] * alpha
                    a += alpha
            count = (y1 - y0) * (x1 - x0)
            if a:
                line[x * 4:x * 4 + 4] = bytes((r // a, g // a, b // a, (a + count // 2) // count))
        out.append(bytes(line))
    return out


def png_bytes(rows):
    size = len(rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in rows)
    return (_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]) // 4, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon_sizes(path):
    """{size: PNG bytes} for every size of SIZES, from the 256x256 PNG at PATH."""
    width, height, rows = read_rgba(path)
    if (width, height) != (256, 256):
        raise IconError(f"{path}: the icon is {width}x{height}; it must be 256x256, "
                        "the largest size Windows and the desktops show")
    with open(path, "rb") as f:
        original = f.read()
    return {size: original if size == 256 else png_bytes(scaled(size, rows, width)) for size in SIZES}


def bitmap_bytes(png):
    """The icon's picture as the 32-bit bitmap an .ico holds: every Windows
    reads it, where a PNG inside an icon is read only since Vista. Rows go
    bottom up, followed by the mask of the transparent pixels."""
    width, height, rows = decode(png, "icon")
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, width * height * 4, 0, 0, 0, 0)
    pixels = bytearray()
    mask_stride = (width + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bgra = bytearray(row)
        bgra[0::4], bgra[2::4] = row[2::4], row[0::4]
        pixels += bgra
        bits = bytearray(mask_stride)
        for x in range(width):
            if row[x * 4 + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(pixels) + bytes(mask)


def ico_bytes(pictures):
    """A Windows .ico holding each PNG of PICTURES ({size: PNG bytes})."""
    sizes = sorted(pictures)
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size in sizes:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(pictures[size]), offset)
        offset += len(pictures[size])
    return out + b"".join(pictures[size] for size in sizes)
