#!/usr/bin/python3
"""kelm-pack, run as an author runs it: from a kit laid out as the build's
build/kit/, on a copy of the template.

    pack_test.py KIT_DIR SOURCE_DIR [unittest arguments]

The kit's Windows engine here is a small Windows program made by the test
(the build has no Windows compiler); what the packer writes into it is read
back with icoutils' wrestool, which shares no code with the packer.
"""
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

KIT = SOURCE = None


def tiny_windows_program():
    """A PE32+ program with a code section and an empty resource section."""
    dos = bytearray(64)
    dos[:2] = b"MZ"
    struct.pack_into("<I", dos, 0x3C, 64)
    coff = struct.pack("<HHIIIHH", 0x8664, 2, 0, 0, 0, 240, 0x22)
    optional = struct.pack("<HBBIIIII", 0x20B, 2, 40, 0x200, 0x200, 0, 0x1000, 0x1000)
    optional += struct.pack("<QIIHHHHHHIIIIHHQQQQII", 0x140000000, 0x1000, 0x200, 6, 0, 0, 0, 6, 0, 0,
                            0x3000, 0x400, 0, 2, 0, 0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    directories = bytearray(16 * 8)
    struct.pack_into("<II", directories, 8 * 2, 0x2000, 16)
    sections = struct.pack("<8sIIIIIIHHI", b".text", 1, 0x1000, 0x200, 0x400, 0, 0, 0, 0, 0x60000020)
    sections += struct.pack("<8sIIIIIIHHI", b".rsrc", 16, 0x2000, 0x200, 0x600, 0, 0, 0, 0, 0x40000040)
    headers = bytes(dos) + b"PE\0\0" + coff + optional + bytes(directories) + sections
    text = b"\xc3".ljust(0x200, b"\0")  # ret
    resources = bytes(16).ljust(0x200, b"\0")  # a resource directory with no entries
    return headers.ljust(0x400, b"\0") + text + resources


class Pack(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="pack-test-")
        self.kit = os.path.join(self.work, "kit")
        os.makedirs(os.path.join(self.kit, "engines"))
        # kelm-pack finds the kit from its own real path: it and its modules
        # are copied, the rest linked.
        shutil.copytree(os.path.join(KIT, "bin"), os.path.join(self.kit, "bin"), symlinks=True)
        os.remove(os.path.join(self.kit, "bin", "kelm-pack"))
        shutil.copy(os.path.join(KIT, "bin", "kelm-pack"), os.path.join(self.kit, "bin"))
        shutil.copytree(os.path.join(KIT, "lib"), os.path.join(self.kit, "lib"))
        for part in ("share", os.path.join("engines", "linux")):
            os.symlink(os.path.join(KIT, part), os.path.join(self.kit, part))
        windows = os.path.join(self.kit, "engines", "windows")
        os.makedirs(os.path.join(windows, "licences"))
        with open(os.path.join(windows, "kelm.exe"), "wb") as f:
            f.write(tiny_windows_program())
        with open(os.path.join(windows, "licences", "SDL2.txt"), "w") as f:
            f.write("zlib licence\n")
        web = os.path.join(self.kit, "engines", "web")
        os.makedirs(os.path.join(web, "licences"))
        for name in ("index.html", "kelm-offline.js", "kelm.webmanifest", "title_files.txt"):
            shutil.copy(os.path.join(SOURCE, "install", "web", name), web)
        for name, text in (("kelm.js", "// the engine\n"), ("kelm.wasm", "\0asm"), ("licences/SDL2.txt", "zlib\n")):
            with open(os.path.join(web, name), "w") as f:
                f.write(text)
        self.story = self.story_copy("story")
        self.out = os.path.join(self.work, "out")

    def tearDown(self):
        shutil.rmtree(self.work)

    def story_copy(self, name, **fields):
        """A copy of the template whose game.txt has FIELDS replaced."""
        folder = os.path.join(self.work, name)
        shutil.copytree(os.path.join(SOURCE, "story", "template"), folder)
        path = os.path.join(folder, "game.txt")
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for key, value in fields.items():
            lines = [line for line in lines if not line.startswith(key + ":")] + [f"{key}: {value}"]
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        return folder

    def pack(self, system, story=None, out=None):
        return subprocess.run([os.path.join(self.kit, "bin", "kelm-pack"), system, story or self.story,
                               out or self.out], capture_output=True, text=True)

    def packed(self, system, story=None):
        result = self.pack(system, story)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.split("\n")[:-1]

    def listing(self):
        return sorted(os.listdir(self.out)) if os.path.isdir(self.out) else []

    def test_DebianPackageIsNamedAndDescribedAfterItsGame(self):
        deb, = self.packed("deb")
        self.assertEqual(os.path.basename(deb), "my-mystery_1.0.0_amd64.deb")
        fields = subprocess.run(["dpkg-deb", "-f", deb], capture_output=True, text=True).stdout
        for want in ("Package: my-mystery", "Version: 1.0.0", "Maintainer: Ann Author <ann@example.org>",
                     "Description: short mystery visual novel", " one choice, one item and two endings."):
            self.assertIn(want, fields)
        # What the engine links, as dpkg-shlibdeps found it when the kit was made.
        self.assertRegex(fields, r"\nDepends: .*\blibc6 \(>= [^)]*\).*\blibsdl2-2\.0-0\b")
        tree = os.path.join(self.work, "tree")
        subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
        usr = os.path.join(tree, "usr")
        for path in ("games/my-mystery", "share/games/my-mystery/resource/game.dat",
                     "share/games/my-mystery/resource/text/lines_test.dat", "share/man/man6/my-mystery.6.gz",
                     "share/metainfo/my-mystery.metainfo.xml", "share/doc/my-mystery/changelog.gz",
                     *(f"share/icons/hicolor/{s}x{s}/apps/my-mystery.png" for s in (16, 32, 48, 256))):
            self.assertTrue(os.path.isfile(os.path.join(usr, path)), path)
        with open(os.path.join(usr, "share/applications/my-mystery.desktop"), encoding="utf-8") as f:
            desktop = f.read().splitlines()
        for want in ("Name=My Mystery", "Name[ja]=私のミステリー", "Exec=my-mystery", "Icon=my-mystery"):
            self.assertIn(want, desktop)
        with open(os.path.join(usr, "share/doc/my-mystery/copyright"), encoding="utf-8") as f:
            terms = f.read()
        # The story and art are the author's; the engine's and fonts' terms stay.
        self.assertIn("Files: *\nCopyright: 2027 Ann Author\nLicense: proprietary\n", terms)
        self.assertIn("Files: usr/games/my-mystery\nCopyright: 2026 The Kelm developers", terms)
        self.assertIn("License: OFL-1.1\n -----", terms)
        self.assertNotIn("潮見荘", terms)
        changes = subprocess.run(["zcat", os.path.join(usr, "share/doc/my-mystery/changelog.gz")],
                                 capture_output=True, text=True).stdout
        self.assertTrue(changes.startswith("my-mystery (1.0.0) "), changes)
        self.assertIn(" -- Ann Author <ann@example.org>  ", changes)

    def test_TwoGamesAndTheDemoInstallSideBySide(self):
        other = self.story_copy("other", package="other-mystery", title="Other Mystery")
        debs = self.packed("deb") + self.packed("deb", other) + self.packed("deb", os.path.join(SOURCE, "story/demo"))
        self.assertEqual(sorted(map(os.path.basename, debs)),
                         ["kelm_1.0.0_amd64.deb", "my-mystery_1.0.0_amd64.deb", "other-mystery_1.0.0_amd64.deb"])
        files = {}
        for deb in debs:
            listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True, check=True).stdout
            for line in listing.splitlines():
                if not line.startswith("d"):
                    path = line.split(None, 5)[5]
                    self.assertNotIn(path, files, f"{deb} and {files.get(path)} both hold {path}")
                    files[path] = deb
        tree = os.path.join(self.work, "tree")
        for deb in debs:
            subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
        # The demo keeps the id desktops have known it by; a game without one
        # is known by its package's name.
        self.assertEqual(sorted(os.listdir(os.path.join(tree, "usr/share/applications"))),
                         ["my-mystery.desktop", "org.kelm.Kelm.desktop", "other-mystery.desktop"])
        # Each packed program finds its own data in the shared tree: still
        # running when stopped, where a game without data exits with 1 at
        # once. (kelm itself looks where the build was configured to put it,
        # which only the kit's build makes /usr/share/games/kelm.)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", HOME=self.work)
        for name in ("my-mystery", "other-mystery"):
            game = subprocess.Popen([os.path.join(tree, "usr/games", name)], env=env, cwd=self.work,
                                    stderr=subprocess.DEVNULL)
            with self.assertRaises(subprocess.TimeoutExpired, msg=name):
                game.wait(timeout=2)
            game.kill()
            game.wait()

    def test_AnIdNamesTheGameToTheDesktopAndItsPageTakesItsLanguagesTitle(self):
        story = self.story_copy("named", id="org.example.MyMystery", language="ja",
                                description="A first mystery,\ndescription: in two rows.\ndescription:\n"
                                            "description: A second paragraph.",
                                **{"summary[ja]": "短いミステリー"})
        # Without an id the package's name stands in, which AppStream warns of.
        self.assertIn("warning: no 'id: ...' line", self.pack("deb").stderr)
        result = self.pack("deb", story)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("warning: no 'id:", result.stderr)
        deb = os.path.join(self.out, "my-mystery_1.0.0_amd64.deb")
        tree = os.path.join(self.work, "tree")
        subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
        share = os.path.join(tree, "usr", "share")
        self.assertEqual(os.listdir(os.path.join(share, "applications")), ["org.example.MyMystery.desktop"])
        path = os.path.join(share, "metainfo", "org.example.MyMystery.metainfo.xml")
        with open(path, encoding="utf-8") as f:
            metainfo = f.read()
        if shutil.which("appstreamcli"):
            check = subprocess.run(["appstreamcli", "validate", "--no-net", path], capture_output=True, text=True)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        self.assertIn("<id>org.example.MyMystery</id>", metainfo)
        self.assertIn('<launchable type="desktop-id">org.example.MyMystery.desktop</launchable>', metainfo)
        self.assertIn("<p>A first mystery, in two rows.</p>\n    <p>A second paragraph.</p>", metainfo)
        # The program, its data and icon keep the package's name.
        self.assertTrue(os.path.isfile(os.path.join(tree, "usr", "games", "my-mystery")))
        fields = subprocess.run(["dpkg-deb", "-f", deb, "Description"], capture_output=True, text=True).stdout
        self.assertEqual(fields, "short mystery visual novel, written from Kelm's template\n"
                                 " A first mystery,\n in two rows.\n .\n A second paragraph.\n")
        folder, _ = self.packed("web", story)
        with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
            page = f.read()
        self.assertIn('<html lang="ja">', page)
        self.assertIn("<title>My Mystery — 私のミステリー</title>", page)
        # A phone's home screen shows the name in the page's language.
        with open(os.path.join(folder, "kelm.webmanifest"), encoding="utf-8") as f:
            manifest = json.load(f)
        self.assertEqual((manifest["name"], manifest["description"]), ("私のミステリー", "短いミステリー"))

    def test_WindowsZipHoldsOneFolderNamedAfterTheTitle(self):
        zip_path, = self.packed("windows")
        self.assertEqual(os.path.basename(zip_path), "My Mystery-1.0.0-windows-x64.zip")
        with zipfile.ZipFile(zip_path) as z:
            names = z.namelist()
            self.assertEqual({n.split("/")[0] for n in names}, {"My Mystery"})
            for want in ("My Mystery/my-mystery.exe", "My Mystery/resource/game.dat",
                         "My Mystery/resource/fonts-LICENSE.txt", "My Mystery/licences/SDL2.txt",
                         "My Mystery/README.txt"):
                self.assertIn(want, names)
            readme = z.read("My Mystery/README.txt").decode("utf-8")
            self.assertEqual(readme.count("\n"), readme.count("\r\n"), "README.txt's lines end in CRLF")
            self.assertTrue(readme.startswith("My Mystery\r\n\r\nA first mystery"), readme)
            self.assertIn("double-click my-mystery.exe", readme)
            # Where the engine keeps the saves: named after the caption.
            self.assertIn("%APPDATA%\\My Mystery\\savedata.dat", readme)
            self.assertIn("Copyright 2027 Ann Author.", readme[readme.index("\r\nTerms\r\n"):])
            exe = os.path.join(self.work, "my-mystery.exe")
            with open(exe, "wb") as f:
                f.write(z.read("My Mystery/my-mystery.exe"))
        ico = os.path.join(self.work, "game.ico")
        with open(ico, "wb") as f:
            f.write(subprocess.run(["wrestool", "-x", "-t14", exe], capture_output=True, check=True).stdout)
        sizes = subprocess.run(["icotool", "-l", ico], capture_output=True, text=True, check=True).stdout
        for size in (16, 32, 48, 256):
            self.assertIn(f"--width={size} --height={size}", sizes)
        # The small sizes are bitmaps, which every Windows reads, the large
        # one the PNG; icoutils reads each back to a picture of its size.
        for index, form in ((1, b"(\0\0\0"), (2, b"(\0\0\0"), (3, b"(\0\0\0"), (4, b"\x89PNG")):
            entry = subprocess.run(["wrestool", "-x", "-R", "-t3", f"-n{index}", exe], capture_output=True,
                                   check=True).stdout
            self.assertEqual(entry[:4], form, index)
        pictures = os.path.join(self.work, "pictures")
        os.makedirs(pictures)
        subprocess.run(["icotool", "-x", "-o", pictures, ico], check=True)
        self.assertEqual(sorted(os.listdir(pictures)), ["game_1_16x16x32.png", "game_2_32x32x32.png",
                                                        "game_3_48x48x32.png", "game_4_256x256x32.png"])
        version = subprocess.run(["wrestool", "-x", "-R", "-t16", exe], capture_output=True, check=True).stdout
        # The strings are UTF-16, each name and value ended by a zero and
        # padded to four bytes.
        text = version.decode("utf-16-le", errors="replace")
        for name, value in (("ProductName", "My Mystery"), ("FileVersion", "1.0.0"),
                            ("OriginalFilename", "my-mystery.exe")):
            self.assertRegex(text, re.escape(name) + "\0+" + re.escape(value) + "\0")

    def test_PageIsTitledAfterTheGameAndCarriesItsData(self):
        folder, zip_path = self.packed("web")
        self.assertEqual(os.path.basename(folder), "My Mystery-1.0.0-web")
        self.assertEqual(os.path.basename(zip_path), "My Mystery-1.0.0-web.zip")
        self.assertEqual(sorted(os.listdir(folder)),
                         ["index.html", "kelm-offline.js", "kelm-story.data.gz", "kelm-story.js", "kelm.data.gz",
                          "kelm.js", "kelm.png", "kelm.wasm.gz", "kelm.webmanifest", "licences"])
        with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
            page = f.read()
        self.assertIn('<html lang="en">', page)
        self.assertIn("<title>My Mystery</title>", page)
        self.assertNotIn("潮見荘", page)
        self.assertRegex(page, r"const version = '[0-9a-f]{16}';")
        with open(os.path.join(folder, "kelm.webmanifest"), encoding="utf-8") as f:
            manifest = json.load(f)
        self.assertEqual((manifest["name"], manifest["short_name"], manifest["lang"]),
                         ("My Mystery", "My Mystery", "en"))
        with open(os.path.join(folder, "kelm.wasm.gz"), "rb") as f:
            self.assertEqual(gzip.decompress(f.read()), b"\0asm")
        # Every file of the compiled game is in exactly one of the two
        # packages where its script says, byte for byte, under the folder
        # the engine reads; the title's script runs before the engine.
        game = os.path.join(self.work, "game")
        subprocess.run([os.path.join(self.kit, "bin", "kelm-storyc"), self.story, game], check=True,
                       capture_output=True)
        placed = {}
        for script, data_name in (("kelm.js", "kelm.data.gz"), ("kelm-story.js", "kelm-story.data.gz")):
            with open(os.path.join(folder, script), encoding="utf-8") as f:
                loader = f.read()
            self.assertIn("var name = \"%s\"" % data_name[:-3], loader)
            files = json.loads(re.search(r"var files = (\[.*?\]);\n", loader, re.S).group(1))
            with open(os.path.join(folder, data_name), "rb") as f:
                data = gzip.decompress(f.read())
            self.assertEqual(files[-1][2] if files else 0, len(data))
            for path, start, end in files:
                self.assertNotIn(path, placed)
                placed[path] = data[start:end]
            if script == "kelm.js":
                self.assertTrue(loader.endswith("// the engine\n"))
                self.assertIn("/kelm/share/kelm/resource/default.dft", [p for p, _, _ in files])
                self.assertNotIn("/kelm/share/kelm/resource/img/bg/", "".join(p for p, _, _ in files))
        expected = sorted(os.path.relpath(os.path.join(r, n), game) for part in ("resource", "images")
                          for r, _, names in os.walk(os.path.join(game, part)) for n in names)
        self.assertEqual(sorted(p[len("/kelm/share/kelm/"):] for p in placed), expected)
        for path, body in placed.items():
            with open(os.path.join(game, path[len("/kelm/share/kelm/"):]), "rb") as f:
                self.assertEqual(body, f.read(), path)
        with zipfile.ZipFile(zip_path) as z:
            with open(os.path.join(folder, "kelm.data.gz"), "rb") as f:
                self.assertEqual(z.read("My Mystery-1.0.0-web/kelm.data.gz"), f.read())
            self.assertEqual({n.split("/")[0] for n in z.namelist()}, {"My Mystery-1.0.0-web"})
        # Packed again, the same game keeps its version (and the players'
        # offline copies); a new engine gives a new one.
        shutil.rmtree(self.out)
        self.packed("web")
        with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
            self.assertEqual(f.read(), page)
        with open(os.path.join(self.kit, "engines", "web", "kelm.js"), "a") as f:
            f.write("// the next build\n")
        shutil.rmtree(self.out)
        self.packed("web")
        with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
            self.assertNotEqual(f.read(), page)

    def test_StoryWithErrorsPacksNothing(self):
        with open(os.path.join(self.story, "01_start.story"), "a", encoding="utf-8") as f:
            f.write("\n@goto nowhere\n")
        result = self.pack("all")
        self.assertEqual(result.returncode, 1)
        self.assertIn("01_start.story:", result.stderr)
        self.assertIn("nothing was packed", result.stderr)
        self.assertEqual(self.listing(), [])

    def test_NamesNoSystemCouldCarryAreRefusedWithTheirRule(self):
        cases = [
            ({"package": "con"}, "package 'con' names con.exe on Windows", "device"),
            ({"package": "kelm-mystery"}, "package 'kelm-mystery'", "Kelm's own programs"),
            ({"title": "Why?"}, "title 'Why?'", "cannot hold"),
            ({"title": "Trailing."}, "title 'Trailing.'", "end with '.'"),
            ({"title": "x" * 250}, "title 'xxx", "255 bytes"),
            ({"version": "1.0-2"}, "version '1.0-2'", "Debian's rule"),
            ({"maintainer": "Ann Author"}, "maintainer 'Ann Author'", "'Name <address>'"),
            ({"summary": "A mystery"}, "summary 'A mystery'", "article"),
            ({"language": "Japanese"}, "language 'Japanese'", "code"),
            ({"icon": "../icon.png"}, "icon '../icon.png'", "without '..'"),
            ({"id": "MyMystery"}, "id 'MyMystery'", "reverse domain name"),
            ({"id": "org.9lives.Game"}, "id 'org.9lives.Game'", "none starting with a digit"),
        ]
        for n, (fields, what, rule) in enumerate(cases):
            with self.subTest(fields=fields):
                result = self.pack("all", self.story_copy(f"bad{n}", **fields))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("game.txt:", result.stderr)
                self.assertIn(what, result.stderr)
                self.assertIn(rule, result.stderr)
                self.assertEqual(self.listing(), [])
        # A key the packages need, missing.
        story = self.story_copy("nolicence")
        path = os.path.join(story, "game.txt")
        with open(path, encoding="utf-8") as f:
            kept = [line for line in f if not line.startswith("licence:")]
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(kept)
        result = self.pack("deb", story)
        self.assertEqual(result.returncode, 1)
        self.assertIn("no 'licence: ...' line", result.stderr)

    def test_OldOutputIsKeptUntilTheNewPackIsWhole(self):
        os.makedirs(self.out)
        old = os.path.join(self.out, "My Mystery-1.0.0-windows-x64.zip")
        with open(old, "w") as f:
            f.write("the last good pack")
        with open(os.path.join(self.kit, "engines", "windows", "kelm.exe"), "wb") as f:
            f.write(b"MZ damaged")
        result = self.pack("all")
        self.assertEqual(result.returncode, 1)
        self.assertIn("kelm.exe", result.stderr)
        # The deb packed before the zip failed is not put out either.
        self.assertEqual(self.listing(), ["My Mystery-1.0.0-windows-x64.zip"])
        with open(old) as f:
            self.assertEqual(f.read(), "the last good pack")
        # Whole, the new pack replaces it.
        with open(os.path.join(self.kit, "engines", "windows", "kelm.exe"), "wb") as f:
            f.write(tiny_windows_program())
        self.packed("windows")
        self.assertTrue(zipfile.is_zipfile(old))
        self.assertEqual(self.listing(), ["My Mystery-1.0.0-windows-x64.zip"])


if __name__ == "__main__":
    KIT, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
