#!/usr/bin/env python3
"""The Windows game's window at 200 % display scaling, under Wine and Xvfb.

    window_size_check.py ZIP WORK_DIR

Unpacks ZIP, sets Wine's display scaling to 200 % (LogPixels 192) in a Wine
prefix of its own, and starts kelm.exe on a 2560x1600 screen: its drawing
area must be 1280x960 (the window is that plus Wine's frame); Alt+Enter must
put it on the whole screen, where a click on the letterboxed title's Start
still starts the game, and Alt+Enter again (then F11 twice) bring back the
1280x960 window. Prints one line per check; exits 1 on the first that fails.
"""
import os
import shutil
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_check import Game, Screen, fail  # noqa: E402

SCREEN_W, SCREEN_H = 2560, 1600
# Wine draws the frame of a window no window manager frames: a border, and
# at 200 % a caption about twice as tall as at 100 %.
MOST_FRAME_W, MOST_FRAME_H = 40, 120


def geometry(game):
    g = dict(l.split("=") for l in game.xdotool("getwindowgeometry", "--shell", game.window).split())
    return tuple(int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def wait_for(game, test, what, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        g = geometry(game)
        if test(g):
            return g
        time.sleep(0.3)
    fail(f"{what}: the window is at {geometry(game)}")


def windowed(g):
    return 1280 <= g[2] <= 1280 + MOST_FRAME_W and 960 <= g[3] <= 960 + MOST_FRAME_H


def whole_screen(g):
    return g == (0, 0, SCREEN_W, SCREEN_H)


def key(game, keys):
    game.xdotool("windowfocus", "--sync", game.window)
    game.xdotool("key", keys)


def main():
    zip_path, work = (os.path.abspath(a) for a in sys.argv[1:3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with zipfile.ZipFile(zip_path) as z:
        z.extractall(work)
    (folder,) = [os.path.join(work, f) for f in os.listdir(work)]

    display = ":%d" % (190 + os.getpid() % 100)
    fb = os.path.join(work, "fb")
    os.makedirs(fb)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24", "-fbdir", fb,
                             "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                   WINEPREFIX=os.path.join(work, "wine"))
        subprocess.run(["wineboot", "-i"], env=env, capture_output=True)
        subprocess.run(["wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", "192", "/f"], env=env, capture_output=True, check=True)
        # The system's scale is read when Wine's session starts.
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=env, capture_output=True)
        screen = Screen(os.path.join(fb, "Xvfb_screen0"))

        game = Game(env, folder, work, display)
        g = wait_for(game, windowed, "at 200 % the drawing area is not 1280x960")
        print(f"ok: with LogPixels 192 the window is 1280x960 and its frame: {g[2]}x{g[3]}")

        key(game, "alt+Return")
        wait_for(game, whole_screen, "Alt+Enter did not put the window on the whole screen")
        time.sleep(1)
        # 2560x1600 letterboxes 640x480 at 10/3, 213 pixels of black each side.
        scale, left = SCREEN_H / 480, (SCREEN_W - 640 * SCREEN_H / 480) / 2
        message = (int(left + 32 * scale), int(320 * scale), int(576 * scale), int(128 * scale))
        title = screen.grab(*message)
        if screen.grab(0, 0, int(left) - 1, 1) != [[(0, 0, 0)] * (int(left) - 1)]:
            fail("the whole screen has no black bar left of the picture")
        game.cx, game.cy = int(left), 0
        game.click(int(100 * scale), int(400 * scale))
        game.xdotool("mousemove", "0", "0")
        time.sleep(2)
        if screen.grab(*message) == title:
            fail("a click on Start on the whole screen did not start the game")
        print("ok: Alt+Enter puts the game on the whole screen, letterboxed, and a click on Start starts it")

        key(game, "alt+Return")
        wait_for(game, windowed, "Alt+Enter again did not bring the 1280x960 window back")
        key(game, "F11")
        wait_for(game, whole_screen, "F11 did not put the window on the whole screen")
        key(game, "F11")
        g = wait_for(game, windowed, "F11 again did not bring the 1280x960 window back")
        print(f"ok: Alt+Enter and F11 again bring back the window: {g[2]}x{g[3]}")
        game.close()
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
