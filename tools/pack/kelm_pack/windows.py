"""The Windows zip of a game: one folder named after its title, holding the
engine as PACKAGE.exe with the game's icon and version details, the game
data, a README.txt with Windows' line endings, the licences and the game's
own terms. Nothing is installed: the player unzips and double-clicks.
"""
import os
import zipfile

from . import pe_resources

# Pictures and sounds are compressed already: stored, they unzip as fast
# and pack in a fraction of the time.
_STORED = (".png", ".ogg", ".dft")


def readme(identity):
    exe = f"{identity.package}.exe"
    rows = [identity.title, "", *identity.description, "",
            f"Double-click {exe} to play. The game is played with the mouse alone.", "",
            f"Your saves are kept in savedata.dat, in this folder, beside the game: copy",
            f"the whole {identity.title} folder to keep them, delete it to remove the game.", "",
            "The game's terms are in TERMS.txt. The licences of the fonts",
            f"(resource/fonts-LICENSE.txt) and of the libraries built into {exe}",
            "(licences/) are included.", ""]
    return "\r\n".join(rows)


def terms(identity):
    rows = [f"{identity.title} {identity.version}", f"Copyright {identity.copyright}", "",
            f"Licence: {identity.licence_name}", *identity.licence_terms, "",
            f"{identity.package}.exe is Kelm's engine, copyright 2026 The Kelm developers: it may be",
            "played as it is and passed on unchanged with the game it plays.", ""]
    return "\r\n".join(rows)


def program(kit, identity, icons):
    """The engine's bytes with the game's icon and version details."""
    path = kit.need("engines", "windows", "kelm.exe")
    with open(path, "rb") as f:
        engine = pe_resources.Program(f.read(), path)
    tree = {kind: ids for kind, ids in engine.resources().items()
            if kind not in (pe_resources.RT_ICON, pe_resources.RT_GROUP_ICON, pe_resources.RT_VERSION)}
    tree.update(pe_resources.icon_resources(icons))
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
        add("TERMS.txt", terms(identity).encode("utf-8"))
