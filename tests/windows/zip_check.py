#!/usr/bin/env python3
"""What the Windows zip holds, as a player's Windows reads it.

    zip_check.py ZIP [PROGRAM.exe...]

Checks: README.txt ends every line with CR LF and says how to extract the
zip, where the saves are and the game's terms; kelm.exe (and each program
named after the zip) carries no symbols or debug sections; kelm.exe's icon
has the 16, 32, 48 and 256-pixel pictures Windows shows, read from the exe's
own resources with icoutils (wrestool, icotool). Prints one line per check; exits 1 on the
first that fails.
"""
import os
import re
import subprocess
import sys
import tempfile
import zipfile


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def main():
    with tempfile.TemporaryDirectory() as work, zipfile.ZipFile(sys.argv[1]) as z:
        z.extractall(work)
        (folder,) = [os.path.join(work, f) for f in os.listdir(work)]

        readme = open(os.path.join(folder, "README.txt"), "rb").read()
        bare = readme.replace(b"\r\n", b"").count(b"\n")
        if bare or b"\r\r" in readme or not readme.endswith(b"\r\n"):
            fail(f"README.txt has {bare} lines without CR LF, or a stray CR")
        text = readme.decode("utf-8")
        for said in ("extract the whole zip first", "%APPDATA%\\", "Alt+Enter", "All rights reserved"):
            if said not in text:
                fail(f"README.txt does not say {said!r}")
        print("ok: README.txt ends its lines with CR LF and says how to extract, where the saves are and the terms")

        for path in [os.path.join(folder, "kelm.exe")] + sys.argv[2:]:
            sections = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", path], capture_output=True,
                                      text=True, check=True).stdout
            symbols = subprocess.run(["x86_64-w64-mingw32-nm", path], capture_output=True, text=True)
            if ".debug" in sections or symbols.stdout.strip():
                fail(f"{path} keeps debug sections or symbols")
            print(f"ok: {os.path.basename(path)} is stripped ({os.path.getsize(path)} bytes)")

        icon = os.path.join(work, "icon.ico")
        subprocess.run(["wrestool", "--extract", "--type=group_icon", f"--output={icon}",
                        os.path.join(folder, "kelm.exe")], check=True)
        listing = subprocess.run(["icotool", "--list", icon], capture_output=True, text=True, check=True).stdout
        sizes = sorted(int(w) for w in re.findall(r"--width=(\d+)", listing))
        if sizes != [16, 32, 48, 256]:
            fail(f"kelm.exe's icon has the sizes {sizes}, not 16, 32, 48 and 256")
        print("ok: kelm.exe's icon holds 16, 32, 48 and 256-pixel pictures")


if __name__ == "__main__":
    main()
