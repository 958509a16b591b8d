#!/usr/bin/env python3
"""The Windows game's saves, with kelm-play.exe under Wine, as a player meets them.

    save_check.py WINDOWS_GAME_DIR WORK_DIR

Copies the game folder under a folder with a Japanese name and a space, makes
it read-only as under C:\\Program Files, and checks: saves go to
%APPDATA%\\Kelm, not beside the exe, and load back after a restart; a
savedata.dat an older game left beside the exe is copied there once and
loads, and is never copied over a newer save; a save that cannot be written
(its path is a folder, which binds root too) is said in the debug text and
its slot shows what the file holds; a damaged file is said at the load menu.
The Wine prefix's own %APPDATA%\\Kelm is put aside meanwhile and back at the
end. Prints one line per check; exits 1 on the first that fails.
"""
import json
import os
import shutil
import stat
import subprocess
import sys

SLOT_AT_LINE_FIVE = "1,5," + ",".join(["0"] * 28) + ",0"
EMPTY_SLOT = ",".join(["0"] * 31)
NEW_GAME_SAVE = "frames 30\nclick 100 400\nframes 30\nclick 500 460\nframes 5\nclick 200 96\nframes 5\nstate\n"
LOAD_SLOT_ZERO = "frames 30\nclick 300 400\nframes 5\nstate\nclick 200 130\nframes 5\nstate\n"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def save_file(first_slot):
    return "\r\n".join([first_slot] + [EMPTY_SLOT] * 7).encode()


def play(game, script):
    """The state lines of one play of kelm-play.exe started in `game`."""
    r = subprocess.run(["wine", os.path.join(game, "kelm-play.exe"), "-"], cwd=game, input=script,
                       capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        fail(f"kelm-play.exe ended with status {r.returncode}: {r.stderr}")
    return [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]


def appdata_folder(game):
    r = subprocess.run(["wine", "cmd", "/c", "echo", "%APPDATA%"], cwd=game, capture_output=True, text=True)
    windows = r.stdout.strip().splitlines()[-1].strip()
    unix = subprocess.run(["winepath", "-u", windows], capture_output=True, text=True).stdout.strip()
    if not unix:
        fail(f"Wine names no folder for %APPDATA% ({windows!r})")
    return unix


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main():
    source, work = (os.path.abspath(a) for a in sys.argv[1:3])
    shutil.rmtree(work, ignore_errors=True)
    game = os.path.join(work, "\u5c71\u7530 Program Files", "Kelm")  # 山田 Program Files/Kelm
    os.makedirs(os.path.dirname(game))
    shutil.copytree(source, game, ignore=shutil.ignore_patterns("CMakeFiles", "Makefile", "*.cmake", "savedata*"))
    beside = os.path.join(game, "savedata.dat")
    roaming = appdata_folder(game)
    own = os.path.join(roaming, "Kelm")
    kept = own + ".before-save-check"
    if os.path.exists(own):
        shutil.rmtree(kept, ignore_errors=True)
        os.rename(own, kept)
    try:
        # 1. A read-only game folder: the save is the user's, in %APPDATA%.
        # (Root writes into a read-only folder all the same, so where the
        # save lands is what is checked.)
        os.chmod(game, stat.S_IRUSR | stat.S_IXUSR)
        states = play(game, NEW_GAME_SAVE)
        os.chmod(game, stat.S_IRWXU)
        if states[-1]["debug"]:
            fail(f"a save into %APPDATA% said {states[-1]['debug']}")
        if os.path.exists(beside) or not os.path.isfile(os.path.join(own, "savedata.dat")):
            fail(f"the save is not in {own} alone: {os.listdir(game)}")
        saved = states[-1]["slots"][0]
        states = play(game, LOAD_SLOT_ZERO)
        if states[0]["slots"][0] != saved or states[-1]["scene"] != "Game" or states[-1]["line"] != saved["line"]:
            fail(f"after a restart slot 0 is {states[0]['slots'][0]}, not {saved}, or did not load")
        print("ok: with the game folder read-only the save is in %APPDATA%\\Kelm and loads after a restart")

        # 2. An old save beside the exe: copied once, left where it was.
        shutil.rmtree(own)
        write(beside, save_file(SLOT_AT_LINE_FIVE))
        states = play(game, LOAD_SLOT_ZERO)
        if states[-1]["scene"] != "Game" or states[-1]["line"] != 5:
            fail(f"the old save did not load at line 5: {states[-1]['scene']}, line {states[-1]['line']}")
        if read(os.path.join(own, "savedata.dat")) != save_file(SLOT_AT_LINE_FIVE) or \
                read(beside) != save_file(SLOT_AT_LINE_FIVE):
            fail("the old save was not copied to %APPDATA%\\Kelm, or was changed beside the exe")
        states = play(game, NEW_GAME_SAVE)
        newer = read(os.path.join(own, "savedata.dat"))
        play(game, "frames 5\n")
        if read(os.path.join(own, "savedata.dat")) != newer or newer == save_file(SLOT_AT_LINE_FIVE):
            fail("the old save beside the exe was copied over a newer one")
        print("ok: an old savedata.dat beside kelm.exe is copied to %APPDATA%\\Kelm once, loads, and stays beside it")
        os.remove(beside)

        # 3. A save that cannot be written: said, and the slot as the file has it.
        for what, arrange, slot in (
                ("the save's path is a folder", lambda: os.makedirs(os.path.join(own, "savedata.dat")),
                 {"used": 0, "line": 0}),
                ("the temporary name is a folder",
                 lambda: (write(os.path.join(own, "savedata.dat"), save_file(SLOT_AT_LINE_FIVE)),
                          os.makedirs(os.path.join(own, "savedata.dat.tmp"))),
                 {"used": 1, "line": 5})):
            shutil.rmtree(own, ignore_errors=True)
            os.makedirs(own)
            arrange()
            last = play(game, NEW_GAME_SAVE)[-1]
            said = [line for line in last["debug"] if line.startswith("Could not write ")]
            if len(said) != 1 or "savedata.dat" not in said[0] or "the previous file is kept." not in said[0]:
                fail(f"{what}: the debug text says {last['debug']}")
            if {k: last["slots"][0][k] for k in slot} != slot:
                fail(f"{what}: slot 0 shows {last['slots'][0]}, not what the file holds ({slot})")
            print(f"ok: {what}: the debug text says {said[0]!r} and slot 0 shows what the file holds")

        # 4. A damaged file is said at the load menu.
        shutil.rmtree(own)
        os.makedirs(own)
        write(os.path.join(own, "savedata.dat"), b"1,5,0,0\r\n1,x,0\r\n")
        first = play(game, LOAD_SLOT_ZERO)[0]
        if first["scene"] != "Load" or not any(line.startswith("savedata.dat is damaged") for line in first["debug"]):
            fail(f"a damaged save file is not said at the load menu: {first['scene']}, {first['debug']}")
        print("ok: a damaged save file is said at the load menu:", first["debug"][0])
    finally:
        shutil.rmtree(own, ignore_errors=True)
        if os.path.exists(kept):
            os.rename(kept, own)
        if os.path.exists(game):
            os.chmod(game, stat.S_IRWXU)


if __name__ == "__main__":
    main()
