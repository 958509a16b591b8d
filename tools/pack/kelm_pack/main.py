"""kelm-pack deb|windows|web|all STORY_FOLDER [OUT]

Compiles STORY_FOLDER with the kit's kelm-storyc and packs the game beside
the kit's prebuilt engines, into OUT (the working directory by default):

  deb      PACKAGE_VERSION_amd64.deb
  windows  TITLE-VERSION-windows-x64.zip
  web      TITLE-VERSION-web/ and TITLE-VERSION-web.zip
  all      the three

Nothing is written when the folder has errors or game.txt names something
no package could carry; an existing output is replaced only once its new
pack is whole.
"""
import os
import sys
import tempfile

from . import deb, identity as identities, kit as kits, output, png_icon, web, windows

SYSTEMS = ("deb", "windows", "web")


def fail(message):
    print(f"kelm-pack: {message}", file=sys.stderr)
    return 1


def run(argv, program):
    if len(argv) not in (2, 3) or argv[0] not in SYSTEMS + ("all",):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    systems = SYSTEMS if argv[0] == "all" else (argv[0],)
    story = argv[1]
    out = argv[2] if len(argv) == 3 else "."
    if not os.path.isdir(story):
        return fail(f"{story}: no such story folder")
    kit = kits.Kit.of_program(program)
    try:
        own = os.path.join(story, "game.txt")
        game_txt = own if os.path.isfile(own) else kit.need("share", "builtin", "game.txt")
        with tempfile.TemporaryDirectory(prefix="kelm-pack-") as work:
            game = os.path.join(work, "game")
            if not kit.compile(story, game):
                return fail(f"{story} has errors (above); nothing was packed")
            try:
                who = identities.read(game_txt)
            except identities.IdentityError as e:
                for line in e.lines:
                    print(line, file=sys.stderr)
                return fail("game.txt cannot name the packages (above); nothing was packed")
            if "deb" in systems and not who.id:
                print(f"{game_txt}: warning: no 'id: ...' line; the desktop and the software centre know "
                      f"the game as '{who.package}', where AppStream wants a reverse domain name such as "
                      "org.example.MyMystery", file=sys.stderr)
            if who.icon:
                icons = png_icon.icon_sizes(os.path.join(story, who.icon))
            else:
                icons = png_icon.icon_sizes(os.path.join(game, "icon", "kelm.png"))
                # The built-in icon is drawn at each size, sharper than a scaled one.
                for size in icons:
                    drawn = os.path.join(game, "icon", f"kelm-{size}.png")
                    if size != 256 and os.path.isfile(drawn):
                        with open(drawn, "rb") as f:
                            icons[size] = f.read()
            staging = output.Staging(out)
            try:
                for system in systems:
                    if system == "deb":
                        name = f"{who.package}_{who.version}_amd64.deb"
                        deb.pack(kit, who, game, icons, staging.path(name))
                        staging.done(name)
                    elif system == "windows":
                        name = who.zip_stem("windows-x64") + ".zip"
                        windows.pack(kit, who, game, icons, staging.path(name))
                        staging.done(name)
                    else:
                        folder = who.zip_stem("web")
                        web.pack(kit, who, game, icons, staging.path(folder), staging.path(folder + ".zip"))
                        staging.done(folder)
                        staging.done(folder + ".zip")
                for path in staging.commit():
                    print(path)
            finally:
                staging.discard()
    except (kits.KitError, png_icon.IconError, OSError) as e:
        return fail(str(e))
    return 0
