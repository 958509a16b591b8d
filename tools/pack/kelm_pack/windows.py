"""The Windows zip of a game: one folder named after its title, holding the
engine as PACKAGE.exe with the game's icon and version details, the game
data, a README.txt with Windows' line endings that ends with the game's
terms, and the licences. Nothing is installed: the player unzips and
double-clicks.
"""
import os
import zipfile

from . import pe_resources, png_icon

# Pictures and sounds are compressed already: stored, they unzip as fast
# and pack in a fraction of the time.
_STORED = (".png", ".ogg", ".dft")


def saves_folder(caption):
    """The folder under %APPDATA% the engine keeps the game's saves in, named
    after the window's caption as the engine names it: characters no Windows
    name may hold become '_', spaces and dots at the ends go, at most 64
    bytes, and a device's name or nothing left is "Kelm"."""
    name = "".join("_" if ord(c) < 0x20 or c == "\x7f" or c in '<>:"/\\|?*' else c for c in caption)
    raw = name.encode("utf-8")[:64]
    name = raw.decode("utf-8", "ignore").strip(" .")
    stem = name.split(".")[0].rstrip(" ").upper()
    device = stem in ("CON", "PRN", "AUX", "NUL") or (
        len(stem) == 4 and stem[:3] in ("COM", "LPT") and stem[3] in "123456789")
    return "Kelm" if not name or device else name


def readme(identity):
    """What the player reads first, in the words of the demo's README, with
    the game's terms at its end."""
    exe, folder, saves = f"{identity.package}.exe", identity.title, saves_folder(identity.caption)
    rows = [identity.title, "", *identity.description, "",
            "To play, extract the whole zip first (in Explorer: right-click it, then",
            f"Extract All...), then double-click {exe} in the {folder} folder it",
            "makes. Started inside the zip, the game finds none of its pictures or story.",
            "The game is played with the mouse alone; Alt+Enter or F11 puts it on the",
            "whole screen and back.", "",
            f"Your saves are kept in %APPDATA%\\{saves}\\savedata.dat (type",
            "%APPDATA% into Explorer's address bar to get there), so the game folder may be",
            "anywhere, even where you cannot write. Saves kept in savedata.dat beside",
            f"{exe} are copied there the first time the game starts, and left where they",
            f"were. Delete the {folder} folder to remove the game; delete",
            f"%APPDATA%\\{saves} too to remove the saves.", "",
            "The licences of the fonts (resource/fonts-LICENSE.txt) and of the libraries",
            f"built into {exe} (licences/) are included.", "",
            "Terms", "", *terms(identity)]
    return "\r\n".join(rows)


def terms(identity):
    return [f"{identity.title} {identity.version}", f"Copyright {identity.copyright}.", "",
            f"Licence: {identity.licence_name}", *identity.licence_terms, "",
            f"{identity.package}.exe is Kelm's engine, copyright 2026 The Kelm developers: it may be",
            "played as it is and passed on unchanged with the game it plays.", ""]


def program(kit, identity, icons):
    """The engine's bytes with the game's icon and version details."""
    path = kit.need("engines", "windows", "kelm.exe")
    with open(path, "rb") as f:
        engine = pe_resources.Program(f.read(), path)
    tree = {kind: ids for kind, ids in engine.resources().items()
            if kind not in (pe_resources.RT_ICON, pe_resources.RT_GROUP_ICON, pe_resources.RT_VERSION)}
    # 16, 32 and 48 (title bar, taskbar, Explorer) as the bitmaps every
    # Windows reads, 256 (Explorer's large views) as the PNG, as the demo's.
    tree.update(pe_resources.icon_resources(
        {size: picture if size == 256 else png_icon.bitmap_bytes(picture) for size, picture in icons.items()}))
    v = identity.version
    tree[pe_resources.RT_VERSION] = {1: {pe_resources.LANGUAGE: pe_resources.version_resource(
        identity.windows_version(),
        {"CompanyName": identity.maintainer.split(" <")[0], "FileDescription": identity.title,
         "FileVersion": v, "InternalName": identity.package, "LegalCopyright": f"Copyright {identity.copyright}",
         "OriginalFilename": f"{identity.package}.exe", "ProductName": identity.title, "ProductVersion": v})}}
    return engine.with_resources(tree)


def pack(kit, identity, game, icons, target):
    top = identity.title
    licences = kit.need("engines", "windows", "licences")
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
        def add(name, data):
            z.writestr(zipfile.ZipInfo(f"{top}/{name}", (1980, 1, 1, 0, 0, 0)), data,
                       zipfile.ZIP_STORED if name.endswith(_STORED) else zipfile.ZIP_DEFLATED)

        add(f"{identity.package}.exe", program(kit, identity, icons))
        for part, source in (("resource", os.path.join(game, "resource")), ("images", os.path.join(game, "images")),
                             ("licences", licences)):
            for folder, dirs, files in os.walk(source):
                dirs.sort()
                for name in sorted(files):
                    path = os.path.join(folder, name)
                    with open(path, "rb") as f:
                        add(f"{part}/{os.path.relpath(path, source)}".replace(os.sep, "/"), f.read())
        add("README.txt", readme(identity).encode("utf-8"))
