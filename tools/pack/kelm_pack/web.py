"""The browser page of a game: the kit's page and engine, the game's data in
one file beside them with the script that puts it in the page's file
system before the game starts, the page's title, language and icon from
game.txt; a folder and a zip of it, both named after the game.
"""
import html
import json
import os
import re
import shutil
import zipfile

# Where the engine looks for an installed game's data in the page
# (its program is /kelm/bin/kelm there).
_DATA_ROOT = "/kelm/share/kelm"

# Fetched with the page's progress bar (its setStatus reads "(done/total)"),
# then written into the file system; the game starts once it is in.
_LOADER = """// Made by kelm-pack: puts kelm.data's files in the page's file system
// before the game starts.
'use strict';
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const files = %s;
  addRunDependency('kelm-data');
  fetch('kelm.data').then(response => {
    if (!response.ok) throw new Error('kelm.data: ' + response.status + ' ' + response.statusText);
    const total = %d;
    const reader = response.body.getReader();
    const data = new Uint8Array(total);
    let done = 0;
    const pump = () => reader.read().then(({value, done: end}) => {
      if (end) return data;
      data.set(value.subarray(0, Math.max(0, Math.min(value.length, total - done))), done);
      done += value.length;
      if (Module.setStatus) Module.setStatus('Downloading data... (' + done + '/' + total + ')');
      return pump();
    });
    return pump();
  }).then(data => {
    for (const [path, start, end] of files) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, data.subarray(start, end));
    }
    removeRunDependency('kelm-data');
  }).catch(error => {
    if (Module.onAbort) Module.onAbort('the game data did not load (' + error.message + ')');
  });
});
"""


def page(template, identity):
    """The kit's page with the game's title and language, loading its data."""
    text = re.sub(r'<html lang="[^"]*">', f'<html lang="{html.escape(identity.language)}">', template, count=1)
    text = re.sub(r"<title>.*?</title>", f"<title>{html.escape(identity.title)}</title>", text, count=1, flags=re.S)
    if '<script async src="kelm.js"></script>' not in text:
        raise OSError("the kit's page has no <script async src=\"kelm.js\"> to load the game after its data")
    return text.replace('<script async src="kelm.js"></script>',
                        '<script src="kelm-data.js"></script>\n<script async src="kelm.js"></script>', 1)


def pack(kit, identity, game, icons, folder, zip_path):
    engine = kit.need("engines", "web")
    os.makedirs(folder)
    for name in ("kelm.js", "kelm.wasm"):
        shutil.copyfile(kit.need("engines", "web", name), os.path.join(folder, name))
    shutil.copytree(os.path.join(engine, "licences"), os.path.join(folder, "licences"))
    with open(kit.need("engines", "web", "index.html"), encoding="utf-8") as f:
        template = f.read()
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(page(template, identity))
    with open(os.path.join(folder, "kelm.png"), "wb") as f:
        f.write(icons[256])
    files, offset = [], 0
    with open(os.path.join(folder, "kelm.data"), "wb") as data:
        for part in ("resource", "images"):
            for root, dirs, names in os.walk(os.path.join(game, part)):
                dirs.sort()
                for name in sorted(names):
                    path = os.path.join(root, name)
                    with open(path, "rb") as f:
                        body = f.read()
                    data.write(body)
                    relative = os.path.relpath(path, game).replace(os.sep, "/")
                    files.append([f"{_DATA_ROOT}/{relative}", offset, offset + len(body)])
                    offset += len(body)
    with open(os.path.join(folder, "kelm-data.js"), "w", encoding="utf-8") as f:
        f.write(_LOADER % (json.dumps(files, ensure_ascii=False), offset))
    top = os.path.basename(folder)
    with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
        for root, dirs, names in os.walk(folder):
            dirs.sort()
            for name in sorted(names):
                path = os.path.join(root, name)
                info = zipfile.ZipInfo(f"{top}/{os.path.relpath(path, folder)}".replace(os.sep, "/"),
                                       (1980, 1, 1, 0, 0, 0))
                with open(path, "rb") as f:
                    z.writestr(info, f.read(), zipfile.ZIP_STORED if name.endswith((".data", ".png"))
                               else zipfile.ZIP_DEFLATED)
