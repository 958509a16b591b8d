"""The Debian package of a game: the engine as /usr/games/PACKAGE, the game
folder as /usr/share/games/PACKAGE, and what a desktop and Debian want of a
game (menu entry, icon, AppStream metainfo, manual page, changelog and
copyright), all from game.txt. The engine finds the data and keeps the
saves under its own name, so packed games install beside each other and
beside Kelm's demo.
"""
import gzip
import hashlib
import os
import shutil
import subprocess
import time
from xml.sax.saxutils import escape

FONTS_STANZA = "Files: resource/azuki.dft resource/default.dft"


def _write(path, data, mode=0o644):
    os.makedirs(os.path.dirname(path), mode=0o755, exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)
    os.chmod(path, mode)


def _copy_tree(source, target):
    for folder, dirs, files in os.walk(source):
        dirs.sort()
        into = os.path.join(target, os.path.relpath(folder, source))
        os.makedirs(into, mode=0o755, exist_ok=True)
        for name in sorted(files):
            shutil.copyfile(os.path.join(folder, name), os.path.join(into, name))
            os.chmod(os.path.join(into, name), 0o644)


def _gzip(text):
    # No name or time in the header: the same game packs to the same bytes.
    return gzip.compress(text.encode("utf-8"), 9, mtime=0)


def _release_time():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    return int(epoch) if epoch and epoch.isdigit() else int(time.time())


def _man_text(text):
    """TEXT as a line of a manual page: a leading '.' or "'" would be a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def _sentence(summary):
    """Debian's summary starts in lower case; a desktop's shows it as a sentence."""
    return summary[:1].upper() + summary[1:]


def desktop_entry(identity):
    lines = ["[Desktop Entry]", "Type=Application", f"Name={identity.title}"]
    lines += [f"Name[{lang}]={name}" for lang, name in sorted(identity.titles.items())]
    lines += [f"Comment={_sentence(identity.summary)}"]
    lines += [f"Comment[{lang}]={text}" for lang, text in sorted(identity.summaries.items())]
    lines += [f"Exec={identity.package}", f"Icon={identity.package}", "Terminal=false",
              "Categories=Game;AdventureGame;", "Keywords=visual novel;"]
    return "\n".join(lines) + "\n"


def metainfo(identity, released):
    p = identity.app_id
    names = "".join(f'\n  <name xml:lang="{escape(lang)}">{escape(t)}</name>'
                    for lang, t in sorted(identity.titles.items()))
    summaries = "".join(f'\n  <summary xml:lang="{escape(lang)}">{escape(t)}</summary>'
                        for lang, t in sorted(identity.summaries.items()))
    description = "\n".join(f"    <p>{escape(text)}</p>" for text in identity.paragraphs())
    developer = escape(identity.maintainer.split(" <")[0])
    licence = "LicenseRef-proprietary" if identity.licence_name == "proprietary" else escape(identity.licence_name)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<component type="desktop-application">
  <id>{escape(p)}</id>
  <metadata_license>CC0-1.0</metadata_license>
  <project_license>{licence}</project_license>
  <name>{escape(identity.title)}</name>{names}
  <summary>{escape(_sentence(identity.summary))}</summary>{summaries}
  <description>
{description}
  </description>
  <developer_name>{developer}</developer_name>
  <launchable type="desktop-id">{escape(p)}.desktop</launchable>
  <categories>
    <category>Game</category>
    <category>AdventureGame</category>
  </categories>
  <supports>
    <control>pointing</control>
  </supports>
  <content_rating type="oars-1.1"/>
  <releases>
    <release version="{escape(identity.version)}" date="{time.strftime('%Y-%m-%d', time.gmtime(released))}"/>
  </releases>
</component>
"""


def manual_page(identity, released):
    p = identity.package
    description = "\n".join(_man_text(row) if row else ".PP" for row in identity.description)
    day = time.strftime("%Y-%m-%d", time.gmtime(released))
    title, name, summary = _man_text(identity.title), _man_text(p), _man_text(identity.summary)
    return f""".TH {p.upper()} 6 "{day}" "{title} {identity.version}" "Games"
.SH NAME
{name} \\- {summary}
.SH SYNOPSIS
.B {name}
.SH DESCRIPTION
{description}
.PP
The game is played with the mouse alone.
The left button advances the text and picks options, faces and items;
the bar at the bottom of the screen opens the items, the backlog and the
save and load panels, which the right button closes again.
.PP
.B {name}
takes no options.
.SH FILES
.TP
.I /usr/share/games/{name}
The game's data: its story files, pictures, sounds and fonts.
.TP
.I $XDG_DATA_HOME/{name}/savedata.dat
The eight save slots, made on the first save
.RI ( ~/.local/share/{name}/savedata.dat
when
.B XDG_DATA_HOME
is unset).
.SH EXIT STATUS
0 when the window is closed; 1 when no game data is found, after naming the
folders looked in on standard error and in a message box.
"""


def changelog(identity, released):
    return (f"{identity.package} ({identity.version}) unstable; urgency=medium\n\n"
            f"  * {identity.title} {identity.version}: {identity.summary}.\n\n"
            f" -- {identity.maintainer}  {time.strftime('%a, %d %b %Y %H:%M:%S +0000', time.gmtime(released))}\n")


def copyright_file(identity, fonts):
    """The game's stanza is its author's, the engine's Kelm's, the fonts'
    (FONTS, from the kit) their makers'."""
    terms = identity.licence_terms or [f"The terms of the {identity.licence_name} licence."]
    licence_text = "\n".join(f" {row}" if row else " ." for row in terms)
    return f"""Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: {identity.title}
Upstream-Contact: {identity.maintainer}
Comment: The story, its pictures and its sounds are the game's own. The
 program that plays them is Kelm's engine; the two fonts of the game
 (resource/azuki.dft and resource/default.dft in its data folder) are bitmaps
 baked from Noto Sans CJK JP, whose licence travels beside them as
 resource/fonts-LICENSE.txt.

Files: *
Copyright: {identity.copyright}
License: {identity.licence_name}
{licence_text}

Files: usr/games/{identity.package}
Copyright: 2026 The Kelm developers
License: Kelm-engine
 All rights reserved by the Kelm developers. The program may be played as
 it is and passed on unchanged with the game it plays.

{fonts}"""


def control(identity, depends, installed_kib):
    description = "\n".join(f" {row}" if row else " ." for row in identity.description)
    return (f"Package: {identity.package}\nVersion: {identity.version}\nArchitecture: amd64\n"
            f"Maintainer: {identity.maintainer}\nInstalled-Size: {installed_kib}\n"
            f"Depends: {depends}\nSection: games\nPriority: optional\n"
            f"Description: {identity.summary}\n{description}\n")


def pack(kit, identity, game, icons, target):
    """Writes the package to TARGET from the compiled GAME folder."""
    p = identity.package
    tree = target + ".tree"
    released = _release_time()
    engine = kit.need("engines", "linux", "kelm")
    with open(kit.need("engines", "linux", "depends"), encoding="utf-8") as f:
        depends = f.read().strip()
    with open(kit.need("share", "packaging", "copyright"), encoding="utf-8") as f:
        fonts = f.read()
    if not fonts.startswith(FONTS_STANZA):
        raise OSError("the kit's share/packaging/copyright does not start with the fonts' stanza; "
                      "unpack the whole kit again")
    usr = os.path.join(tree, "usr")
    os.makedirs(os.path.join(usr, "games"), mode=0o755)
    shutil.copyfile(engine, os.path.join(usr, "games", p))
    os.chmod(os.path.join(usr, "games", p), 0o755)
    data = os.path.join(usr, "share", "games", p)
    for part in ("resource", "images"):
        _copy_tree(os.path.join(game, part), os.path.join(data, part))
    share = os.path.join(usr, "share")
    _write(os.path.join(share, "applications", f"{identity.app_id}.desktop"), desktop_entry(identity))
    _write(os.path.join(share, "metainfo", f"{identity.app_id}.metainfo.xml"), metainfo(identity, released))
    for size, picture in icons.items():
        _write(os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", f"{p}.png"), picture)
    _write(os.path.join(share, "man", "man6", f"{p}.6.gz"), _gzip(manual_page(identity, released)))
    _write(os.path.join(share, "doc", p, "changelog.gz"), _gzip(changelog(identity, released)))
    _write(os.path.join(share, "doc", p, "copyright"), copyright_file(identity, fonts))
    # The story files and the game's description are Shift-JIS by design: the game draws their bytes
    # with its own Shift-JIS font.
    _write(os.path.join(share, "lintian", "overrides", p),
           f"{p}: national-encoding [usr/share/games/{p}/resource/text/*]\n"
           f"{p}: national-encoding [usr/share/games/{p}/resource/game.dat]\n")
    sums, kib = [], 0
    for folder, dirs, files in os.walk(usr):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                sums.append(f"{hashlib.md5(f.read()).hexdigest()}  {os.path.relpath(path, tree)}\n")
            kib += (os.path.getsize(path) + 1023) // 1024
        kib += len(dirs)
    for folder, _, _ in os.walk(tree):
        os.chmod(folder, 0o755)
    _write(os.path.join(tree, "DEBIAN", "control"), control(identity, depends, kib))
    _write(os.path.join(tree, "DEBIAN", "md5sums"), "".join(sums))
    result = subprocess.run(["dpkg-deb", "--root-owner-group", "-Zxz", "--build", tree, target],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    shutil.rmtree(tree)
    if result.returncode != 0:
        raise OSError(f"dpkg-deb could not pack {p}: {result.stderr.strip()}")
