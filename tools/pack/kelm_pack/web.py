"""The browser page of a game (not yet packed by kelm-pack)."""


def pack(kit, identity, game, icons, folder, zip_path):
    raise OSError("the web pack is not in this kit yet; use ./build.sh web")
