"""An output replaced only when the new one is whole.

Each pack is made under a hidden name in the output folder (the same file
system, so the last step is a rename) and moved over the old output only
once it is complete; a pack that fails leaves the old one as it was.
"""
import os
import shutil
import tempfile


class Staging:
    """The packs made by one run: each is a hidden path until commit()."""

    def __init__(self, out):
        self.out = out
        os.makedirs(out, exist_ok=True)
        self.folder = tempfile.mkdtemp(prefix=".kelm-pack-", dir=out)
        self.ready = []  # (hidden path, final name)

    def path(self, name):
        """Where the pack called NAME is made."""
        return os.path.join(self.folder, name)

    def done(self, name):
        self.ready.append((self.path(name), os.path.join(self.out, name)))

    def commit(self):
        """Moves every pack into place, each replacing its old one."""
        for hidden, final in self.ready:
            if os.path.isdir(final) and not os.path.islink(final):
                old = hidden + ".old"
                os.rename(final, old)
                os.rename(hidden, final)
                shutil.rmtree(old)
            else:
                os.replace(hidden, final)
        return [final for _, final in self.ready]

    def discard(self):
        shutil.rmtree(self.folder, ignore_errors=True)
