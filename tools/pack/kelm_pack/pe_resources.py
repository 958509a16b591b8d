"""The resources of a Windows program, written without a compiler.

The kit's kelm.exe is linked once with Kelm's own icon, version details and
manifest. A packed game's exe is the same program with another resource
section: the game's icon at every size and its name and version, the
manifest kept as it was. The new section is added after the program's last
one and the resource entry of the header points at it; the old section stays
in the file unused, as moving the sections after it would mean rewriting the
addresses the program's code holds.
"""
import struct

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
LANGUAGE = 0x0409  # the language the version details are given in: US English, as Explorer expects
_RESOURCE_ENTRY = 2
_SECURITY_ENTRY = 4


class ProgramError(Exception):
    pass


def _align(n, to):
    return (n + to - 1) // to * to


class Program:
    """The parts of a PE32+ file's headers the resource section touches."""

    def __init__(self, data, path):
        self.data, self.path = bytearray(data), path
        try:
            self._read()
        except struct.error:
            raise ProgramError(f"{path}: ends inside its headers; not a Windows program")

    def _read(self):
        d = self.data
        if d[:2] != b"MZ":
            raise ProgramError(f"{self.path}: not a Windows program")
        self.pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[self.pe:self.pe + 4] != b"PE\0\0":
            raise ProgramError(f"{self.path}: not a Windows program")
        coff = self.pe + 4
        self.sections_count, = struct.unpack_from("<H", d, coff + 2)
        optional_size, = struct.unpack_from("<H", d, coff + 16)
        self.optional = coff + 20
        if struct.unpack_from("<H", d, self.optional)[0] != 0x20B:
            raise ProgramError(f"{self.path}: not a 64-bit Windows program")
        self.section_alignment, self.file_alignment = struct.unpack_from("<II", d, self.optional + 32)
        self.headers_size, = struct.unpack_from("<I", d, self.optional + 60)
        directories, = struct.unpack_from("<I", d, self.optional + 108)
        if directories <= _SECURITY_ENTRY:
            raise ProgramError(f"{self.path}: has no resource entry in its header")
        self.directories = self.optional + 112
        if struct.unpack_from("<II", d, self.directories + 8 * _SECURITY_ENTRY)[1]:
            raise ProgramError(f"{self.path}: is signed; a new resource section would break the signature")
        self.table = self.optional + optional_size
        self.sections = []
        for i in range(self.sections_count):
            at = self.table + 40 * i
            name = bytes(d[at:at + 8]).rstrip(b"\0")
            vsize, va, raw_size, raw_at = struct.unpack_from("<IIII", d, at + 8)
            self.sections.append((name, vsize, va, raw_size, raw_at))
        if self.table + 40 * self.sections_count > len(d):
            raise ProgramError(f"{self.path}: its section table runs past the file")

    def _file_offset(self, rva):
        for _, vsize, va, raw_size, raw_at in self.sections:
            if va <= rva < va + max(vsize, raw_size):
                return raw_at + rva - va
        raise ProgramError(f"{self.path}: its resources point outside its sections")

    def resources(self):
        """{type: {id: {language: bytes}}} of the program's resources."""
        rva, size = struct.unpack_from("<II", self.data, self.directories + 8 * _RESOURCE_ENTRY)
        if not size:
            return {}
        base = self._file_offset(rva)
        d = self.data

        def directory(offset, depth):
            if depth > 2 or base + offset + 16 > len(d):
                raise ProgramError(f"{self.path}: its resource tree is damaged")
            named, numbered = struct.unpack_from("<HH", d, base + offset + 12)
            out = {}
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", d, base + offset + 16 + 8 * i)
                if key & 0x80000000:
                    raise ProgramError(f"{self.path}: has resources named by text, which the packer keeps out")
                if target & 0x80000000:
                    out[key] = directory(target & 0x7FFFFFFF, depth + 1)
                else:
                    data_rva, data_size = struct.unpack_from("<II", d, base + target)
                    at = self._file_offset(data_rva)
                    if at + data_size > len(d):
                        raise ProgramError(f"{self.path}: a resource runs past the end of the file")
                    out[key] = bytes(d[at:at + data_size])
            return out

        return directory(0, 0)

    def with_resources(self, tree):
        """The program's bytes with TREE as its resources, in a section of its own."""
        d = bytearray(self.data)
        table_end = self.table + 40 * (self.sections_count + 1)
        first_raw = min((s[4] for s in self.sections if s[3]), default=len(d))
        if table_end > min(self.headers_size, first_raw):
            raise ProgramError(f"{self.path}: has no room in its header for another section")
        va = _align(max(s[2] + max(s[1], s[3]) for s in self.sections), self.section_alignment)
        raw_at = _align(len(d), self.file_alignment)
        body = _section_bytes(tree, va)
        raw_size = _align(len(body), self.file_alignment)
        d += b"\0" * (raw_at - len(d)) + body + b"\0" * (raw_size - len(body))
        struct.pack_into("<8sIIIIIIHHI", d, self.table + 40 * self.sections_count, b".rsrc", len(body), va,
                         raw_size, raw_at, 0, 0, 0, 0, 0x40000040)  # initialised data, readable
        # The old section keeps its bytes under a name that says it is unused.
        for i, section in enumerate(self.sections):
            if section[0] == b".rsrc":
                struct.pack_into("<8s", d, self.table + 40 * i, b".rsrc0")
        struct.pack_into("<H", d, self.pe + 6, self.sections_count + 1)
        struct.pack_into("<I", d, self.optional + 56, _align(va + len(body), self.section_alignment))
        struct.pack_into("<II", d, self.directories + 8 * _RESOURCE_ENTRY, va, len(body))
        struct.pack_into("<I", d, self.optional + 64, 0)
        struct.pack_into("<I", d, self.optional + 64, _checksum(d))
        return bytes(d)


def _checksum(d):
    total = 0
    for (word,) in struct.iter_unpack("<H", d[:len(d) // 2 * 2]):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    if len(d) % 2:
        total += d[-1]
        total = (total & 0xFFFF) + (total >> 16)
    return ((total & 0xFFFF) + (total >> 16) + len(d)) & 0xFFFFFFFF


def _section_bytes(tree, va):
    """The resource tree laid out as Windows reads it: the directories, then
    the entries that point at each resource, then the resources."""
    entries, blobs = [], bytearray()
    layout = []  # (offset of a directory, its entries as (key, target))

    def size_of(node, depth):
        return 16 + 8 * len(node) + (sum(size_of(v, depth + 1) for v in node.values()) if depth < 2 else 0)

    total_directories = size_of(tree, 0)
    entry_base = total_directories
    blob_base = entry_base + 16 * sum(len(langs) for ids in tree.values() for langs in ids.values())
    next_directory = [0]
    leaves = []

    def place(node, depth):
        at = next_directory[0]
        next_directory[0] += 16 + 8 * len(node)
        items = sorted(node.items())
        children = []
        for key, value in items:
            if depth < 2:
                children.append((key, place(value, depth + 1) | 0x80000000))
            else:
                leaves.append(value)
                children.append((key, entry_base + 16 * (len(leaves) - 1)))
        layout.append((at, children))
        return at

    place(tree, 0)
    directories = bytearray(total_directories)
    for at, children in layout:
        struct.pack_into("<IIHHHH", directories, at, 0, 0, 0, 0, 0, len(children))
        for i, (key, target) in enumerate(children):
            struct.pack_into("<II", directories, at + 16 + 8 * i, key, target)
    offset = blob_base
    for blob in leaves:
        offset = _align(offset, 8)
        entries.append(struct.pack("<IIII", va + offset, len(blob), 0, 0))
        offset += len(blob)
    for blob in leaves:
        blobs += b"\0" * (_align(blob_base + len(blobs), 8) - blob_base - len(blobs)) + blob
    return bytes(directories) + b"".join(entries) + bytes(blobs)


def icon_resources(pictures):
    """RT_ICON and RT_GROUP_ICON entries for PICTURES ({size: PNG or bitmap}):
    the group is icon 1, which Explorer and the window show."""
    sizes = sorted(pictures)
    group = struct.pack("<HHH", 0, 1, len(sizes))
    icons = {}
    for n, size in enumerate(sizes, 1):
        group += struct.pack("<BBBBHHIH", size % 256, size % 256, 0, 0, 1, 32, len(pictures[size]), n)
        icons[n] = {LANGUAGE: pictures[size]}
    return {RT_ICON: icons, RT_GROUP_ICON: {1: {LANGUAGE: group}}}


def _node(key, value=b"", text=False, children=()):
    name = (key + "\0").encode("utf-16-le")
    body = bytearray(struct.pack("<HHH", 0, len(value) // 2 if text else len(value), 1 if text else 0) + name)
    body += b"\0" * (_align(len(body), 4) - len(body))
    body += value
    for child in children:
        body += b"\0" * (_align(len(body), 4) - len(body))
        body += child
    struct.pack_into("<H", body, 0, len(body))
    return bytes(body)


def version_resource(numbers, strings):
    """VS_VERSIONINFO for NUMBERS (four) and STRINGS ({name: text}), in US
    English and UTF-16, which Explorer shows in the program's properties."""
    ms, ls = numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]
    fixed = struct.pack("<13I", 0xFEEF04BD, 0x00010000, ms, ls, ms, ls, 0x3F, 0, 0x00040004, 1, 0, 0, 0)
    table = _node("040904B0", text=True, children=[
        _node(k, (v + "\0").encode("utf-16-le"), text=True) for k, v in strings.items()])
    string_info = _node("StringFileInfo", text=True, children=[table])
    var_info = _node("VarFileInfo", text=True, children=[_node("Translation", struct.pack("<HH", LANGUAGE, 1200))])
    info = _node("VS_VERSION_INFO", fixed, children=[string_info, var_info])
    # The root's type is binary (0), its value the fixed part.
    return info
