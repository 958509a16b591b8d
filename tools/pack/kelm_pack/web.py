"""The browser page of a game, as the build makes the demo's: the kit's page,
engine, offline worker and manifest, and the game's data in two packages,
what the title needs (title_files.txt), which the page waits for, and the
rest, fetched behind the title. Each package is the packager's format: the
files' bytes one after another in NAME.data and a script NAME.js that puts
them in the page's file system; the title's script goes before the engine
in kelm.js, where the build's link puts it. The module and the packages are
gzip-packed, and the page carries a version made from their digests. The
page's title, language, name and icon come from game.txt; a folder and a
zip of it, both named after the game.
"""
import gzip
import hashlib
import html
import json
import os
import re
import shutil
import zipfile

# Where the engine looks for an installed game's data in the page
# (its program is /kelm/bin/kelm there).
_DATA_ROOT = "/kelm/share/kelm"

# The page hands each package's bytes to its script (getPreloadedPackage);
# fetched here only when it does not. The files are written once the file
# system is up: at once when the engine already runs (the rest of the
# story), else before main starts (the title's).
_LOADER = """// Made by kelm-pack: puts %(name)s's files in the page's file system.
var Module = typeof Module !== 'undefined' ? Module : {};
(function() {
  var name = %(name_js)s, size = %(size)d;
  var files = %(files)s;
  var bytes = Module['getPreloadedPackage'] ? Module['getPreloadedPackage'](name, size) : null;
  var whenIn = null;
  if (!bytes) fetch(name).then(function(response) {
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return response.arrayBuffer();
  }).then(function(data) {
    if (whenIn) whenIn(data); else bytes = data;
  }, function(error) {
    if (Module['onAbort']) Module['onAbort']('the game data did not load (' + error.message + ')');
  });
  function put(data) {
    var all = new Uint8Array(data);
    for (var i = 0; i < files.length; ++i) {
      var path = files[i][0], cut = path.lastIndexOf('/');
      Module['FS_createPath']('/', path.substring(1, cut), true, true);
      Module['FS_createDataFile'](path, null, all.subarray(files[i][1], files[i][2]), true, true, true);
    }
    Module['removeRunDependency']('datafile_' + name);
  }
  function runWithFS() {
    Module['addRunDependency']('datafile_' + name);
    if (bytes) { put(bytes); bytes = null; } else whenIn = put;
  }
  if (Module['calledRun']) runWithFS();
  else (Module['preRun'] = Module['preRun'] || []).push(runWithFS);
})();
"""

_PACKED = ("kelm.js", "kelm.wasm.gz", "kelm.data.gz", "kelm-story.js", "kelm-story.data.gz")


def title_patterns(path):
    """title_files.txt's patterns as expressions over a file's path in the game."""
    with open(path, encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    return [re.compile("^" + re.escape(line).replace(r"\*", "[^/]+") + "$") for line in lines]


def game_files(game):
    """Every file of the compiled game, by its path in the game folder."""
    found = []
    for part in ("resource", "images"):
        for root, dirs, names in os.walk(os.path.join(game, part)):
            dirs.sort()
            found += [os.path.relpath(os.path.join(root, n), game).replace(os.sep, "/") for n in sorted(names)]
    return found


def package(game, names, script_name):
    """The package's bytes and its script."""
    data, files = bytearray(), []
    for relative in names:
        with open(os.path.join(game, relative), "rb") as f:
            body = f.read()
        files.append([f"{_DATA_ROOT}/{relative}", len(data), len(data) + len(body)])
        data += body
    name = script_name[:-len(".js")] + ".data"
    script = _LOADER % {"name": name, "name_js": json.dumps(name), "size": len(data),
                        "files": json.dumps(files, ensure_ascii=False)}
    return bytes(data), script


def page(template, identity, version):
    """The kit's page with the game's title, language and version."""
    text = re.sub(r'<html lang="[^"]*">', f'<html lang="{html.escape(identity.language)}">', template, count=1)
    text = re.sub(r"<title>.*?</title>", f"<title>{html.escape(identity.page_title())}</title>", text, count=1, flags=re.S)
    if "@KELM_PAGE_VERSION@" not in text:
        raise OSError("the kit's page has no @KELM_PAGE_VERSION@ for the version of its files")
    return text.replace("@KELM_PAGE_VERSION@", version)


def manifest(template, identity):
    """The kit's manifest, named and described in the page's language (a
    phone's home screen shows the name), as the game.txt gives them."""
    fields = json.loads(template)
    name = identity.titles.get(identity.language, identity.title)
    fields.update(name=name, short_name=name,
                  description=identity.summaries.get(identity.language, identity.summary),
                  lang=identity.language)
    return json.dumps(fields, ensure_ascii=False, indent=2) + "\n"


def _write(path, body):
    with open(path, "wb") as f:
        f.write(body)


def _gzip(body):
    # No name or time in the header, so the same bytes give the same file.
    return gzip.compress(body, compresslevel=9, mtime=0)


def pack(kit, identity, game, icons, folder, zip_path):
    engine = kit.need("engines", "web")
    os.makedirs(folder)
    patterns = title_patterns(kit.need("engines", "web", "title_files.txt"))
    every = game_files(game)
    title = [n for n in every if any(p.match(n) for p in patterns)]
    story = [n for n in every if n not in set(title)]
    title_data, title_script = package(game, title, "kelm.js")
    story_data, story_script = package(game, story, "kelm-story.js")
    with open(kit.need("engines", "web", "kelm.js"), "rb") as f:
        engine_js = f.read()
    _write(os.path.join(folder, "kelm.js"), title_script.encode("utf-8") + engine_js)
    _write(os.path.join(folder, "kelm-story.js"), story_script.encode("utf-8"))
    _write(os.path.join(folder, "kelm.data.gz"), _gzip(title_data))
    _write(os.path.join(folder, "kelm-story.data.gz"), _gzip(story_data))
    with open(kit.need("engines", "web", "kelm.wasm"), "rb") as f:
        _write(os.path.join(folder, "kelm.wasm.gz"), _gzip(f.read()))
    with open(kit.need("engines", "web", "index.html"), encoding="utf-8") as f:
        template = f.read()
    # A digest of the files and the page, as the build makes it: the same
    # game packed again keeps its version, and any change gives a new one.
    digests = ""
    for name in _PACKED:
        with open(os.path.join(folder, name), "rb") as f:
            digests += hashlib.sha256(f.read()).hexdigest()
    digests += hashlib.sha256(template.encode("utf-8")).hexdigest()
    version = hashlib.sha256(digests.encode("ascii")).hexdigest()[:16]
    _write(os.path.join(folder, "index.html"), page(template, identity, version).encode("utf-8"))
    with open(kit.need("engines", "web", "kelm.webmanifest"), encoding="utf-8") as f:
        _write(os.path.join(folder, "kelm.webmanifest"), manifest(f.read(), identity).encode("utf-8"))
    shutil.copyfile(kit.need("engines", "web", "kelm-offline.js"), os.path.join(folder, "kelm-offline.js"))
    shutil.copytree(os.path.join(engine, "licences"), os.path.join(folder, "licences"))
    _write(os.path.join(folder, "kelm.png"), icons[256])
    top = os.path.basename(folder)
    with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
        for root, dirs, names in os.walk(folder):
            dirs.sort()
            for name in sorted(names):
                path = os.path.join(root, name)
                info = zipfile.ZipInfo(f"{top}/{os.path.relpath(path, folder)}".replace(os.sep, "/"),
                                       (1980, 1, 1, 0, 0, 0))
                with open(path, "rb") as f:
                    z.writestr(info, f.read(), zipfile.ZIP_STORED if name.endswith((".gz", ".png"))
                               else zipfile.ZIP_DEFLATED)
