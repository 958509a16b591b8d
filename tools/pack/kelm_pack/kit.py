"""Where the kit's parts are, seen from kelm-pack itself, and the compiler run.

The kit is laid out as

    bin/           kelm-storyc, kelm-preview, kelm-play, kelm-play.exe, kelm-pack
    engines/linux/    kelm, and `depends`: the Debian packages it needs
    engines/windows/  kelm.exe, and licences/ of what is built into it
    engines/web/      kelm.js, kelm.wasm (linked without a game), the page's
                      index.html, kelm-offline.js, kelm.webmanifest and
                      title_files.txt, and licences/
    share/builtin/    the built-in pictures, sounds, fonts and game.txt
    share/template/   the template story folder
    share/packaging/  copyright: the fonts' terms, for the packages' copyright files
    lib/kelm-pack/    this program's modules

and the build lays out build/kit/ the same way, so the tests pack as an
author does.
"""
import os
import subprocess
import sys


class KitError(Exception):
    pass


class Kit:
    def __init__(self, root):
        self.root = root

    @classmethod
    def of_program(cls, program):
        return cls(os.path.dirname(os.path.dirname(os.path.realpath(program))))

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def need(self, *parts):
        path = self.path(*parts)
        if not os.path.exists(path):
            raise KitError(f"the kit has no {os.path.join(*parts)} (looked in {self.root}); "
                           "unpack the whole kit again")
        return path

    def compile(self, story, game):
        """Runs kelm-storyc STORY GAME; False when it found errors, which it
        has printed in the author's file:line form."""
        storyc = self.need("bin", "kelm-storyc")
        command = [storyc, "--builtin", self.need("share", "builtin"), story, game]
        result = subprocess.run(command, stdout=sys.stderr)
        return result.returncode == 0
