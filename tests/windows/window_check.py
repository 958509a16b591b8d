#!/usr/bin/env python3
"""The Windows game's real window, under Wine and Xvfb, as a player meets it.

    window_check.py ZIP LINUX_GAME_DIR WORK_DIR

Unpacks ZIP under a folder with a Japanese name (as under a Japanese user's
Desktop), starts kelm.exe from another folder, and checks in turn: a
kelm.exe copied away from its data says where it looked in a message box; the
title's pixels against the Linux kelm-play's title shot; a click on Start
starts the game and its first line types; a save from the save panel lands
in %APPDATA%\\Kelm; after a restart the load menu loads it back to the same
screen; Exit on the title ends the process with status 0. Screens are read
from Xvfb's own framebuffer file, so nothing but Xvfb, Wine and xdotool is
needed. Prints one line per check; exits 1 on the first that fails.
"""
import glob
import os
import shutil
import struct
import subprocess
import sys
import time
import zipfile
import zlib

# The title is drawn by the same code from the same pictures through SDL's
# software renderer on both systems, and matches exactly today. SDL picks its
# blending loops by what the processor offers, and the two SDLs are built by
# different compilers: where a picture is blended with alpha a channel may
# round differently by a step or two (the browser's build, without SIMD,
# differs by 2). A different picture, a shift or a wrong scale changes far
# more than this.
CHANNEL_TOLERANCE = 3
WORST_PIXEL_SHARE = 0.001  # pixels allowed past the tolerance


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what the game's shots are."""
    data = open(path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                fail(f"{path}: not an 8-bit RGB(A) PNG")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, above = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = above[i]
            c = above[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i * channels:i * channels + 3]) for i in range(width)])
        above = line
    return rows


class Screen:
    """Xvfb's framebuffer file (XWD), 32 bits a pixel."""

    def __init__(self, path):
        self.path = path

    def grab(self, x, y, w, h):
        data = open(self.path, "rb").read()
        head = struct.unpack(">25I", data[:100])
        header_size, bpp, line, ncolours, byte_order = head[0], head[11], head[12], head[19], head[7]
        if bpp != 32:
            fail(f"Xvfb screen has {bpp} bits a pixel, not 32")
        base = header_size + ncolours * 12
        rows = []
        for yy in range(y, y + h):
            row = data[base + yy * line + x * 4:base + yy * line + (x + w) * 4]
            if byte_order == 0:  # LSBFirst: B, G, R, unused
                rows.append([(row[i + 2], row[i + 1], row[i]) for i in range(0, len(row), 4)])
            else:
                rows.append([(row[i + 1], row[i + 2], row[i + 3]) for i in range(0, len(row), 4)])
        return rows


def differing(a, b):
    worst, count = 0, 0
    for ra, rb in zip(a, b):
        for pa, pb in zip(ra, rb):
            d = max(abs(pa[0] - pb[0]), abs(pa[1] - pb[1]), abs(pa[2] - pb[2]))
            worst = max(worst, d)
            if d > CHANNEL_TOLERANCE:
                count += 1
    return count, worst


class Game:
    def __init__(self, env, folder, started_in, display):
        self.env, self.display = env, display
        self.proc = subprocess.Popen(["wine", os.path.join(folder, "kelm.exe")], cwd=started_in, env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.window = None
        deadline = time.time() + 60
        while time.time() < deadline and self.window is None:
            if self.proc.poll() is not None:
                fail("kelm.exe ended before its window opened: " + self.proc.stdout.read())
            for w in self.xdotool("search", "--onlyvisible", "--name", ".").split():
                geometry = self.xdotool("getwindowgeometry", "--shell", w)
                g = dict(l.split("=") for l in geometry.split())
                if int(g["WIDTH"]) >= 640 and int(g["HEIGHT"]) >= 480:
                    self.window = w
                    self.x, self.y, self.w, self.h = (int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
            time.sleep(0.2)
        if self.window is None:
            fail("no 640x480 Kelm window within 60 s")

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True).stdout

    def click(self, x, y):
        # The window's client area is found by matching the title; clicks go
        # to that area's coordinates on the screen.
        # The pointer is moved in twice: the first move may only enter the
        # window, which Wine answers before it passes on motion.
        self.xdotool("mousemove", str(self.cx + x + 1), str(self.cy + y))
        time.sleep(0.3)
        self.xdotool("mousemove", str(self.cx + x), str(self.cy + y))
        time.sleep(0.2)
        self.xdotool("click", "1")

    def wait(self, seconds=60):
        try:
            return self.proc.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def close(self):
        """Closes the window as the title bar's close button does (WM_CLOSE);
        returns what the game printed, without Wine's own lines."""
        subprocess.run(["wine", "taskkill", "/IM", "kelm.exe"], env=self.env, capture_output=True)
        if self.wait(30) is None:
            self.proc.kill()
            fail("kelm.exe did not end after WM_CLOSE")
        # Wine's sound driver prints ALSA's lines when there is no sound card.
        return [line for line in self.proc.stdout.read().splitlines()
                if not line.startswith(("ALSA lib", "wine:")) and line.strip()]


def window_against(screen, game, shot, failure):
    """The game's 640x480 on screen against a Linux shot: fails past the
    tolerance, else gives the pixels past it and the largest step."""
    count, worst = differing(screen.grab(game.cx, game.cy, 640, 480), shot)
    if count > WORST_PIXEL_SHARE * 640 * 480:
        fail(f"{failure}: {count} pixels differ (largest channel step {worst})")
    return count, worst


def settle(screen, area, seconds=15):
    """The area once two grabs 0.5 s apart agree (the text typed out)."""
    last = screen.grab(*area)
    deadline = time.time() + seconds
    while time.time() < deadline:
        time.sleep(0.5)
        now = screen.grab(*area)
        if now == last:
            return now
        last = now
    fail(f"the screen did not settle within {seconds} s")


def start_xvfb(fb, log_path):
    """Xvfb on a display number it finds free itself (-displayfd), so that it
    never takes one another Xvfb holds (xvfb-run -a's :99, say); it writes
    the number once it accepts clients. Its own lines go to log_path and are
    shown when it does not start."""
    read, write = os.pipe()
    with open(log_path, "w") as log:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-fbdir", fb,
                                 "-nolisten", "tcp"], stdout=log, stderr=subprocess.STDOUT, pass_fds=(write,))
    os.close(write)
    with os.fdopen(read) as numbers:
        number = numbers.readline().strip()  # empty when Xvfb ended first
    if not number.isdigit():
        xvfb.kill()
        xvfb.wait()
        fail("Xvfb did not start: " + open(log_path).read().strip())
    return xvfb, ":" + number


def main():
    # WORK is emptied first: arguments shifted by a glob that matched twice
    # must not make it another folder.
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        sys.exit(2)
    zip_path, linux_game, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    desktop = os.path.join(work, "\u5c71\u7530", "Desktop")  # 山田/Desktop
    os.makedirs(desktop)
    with zipfile.ZipFile(zip_path) as z:
        z.extractall(desktop)
    folder = os.path.join(desktop, "Kelm")
    top = sorted(os.listdir(desktop))
    if top != ["Kelm"]:
        fail(f"the zip unpacks to {top}, not one folder Kelm")
    print("ok: the zip unpacks to Kelm/:", " ".join(sorted(os.listdir(folder))))

    # The Linux game's title, from its headless player.
    shot = os.path.join(work, "linux_title.png")
    subprocess.run(["./kelm-play", "-"], cwd=linux_game, input=f"frames 30\nshot {shot}\n", text=True, check=True,
                   capture_output=True)
    title = read_png(shot)
    shot = os.path.join(work, "linux_typed.png")
    subprocess.run(["./kelm-play", "-"], cwd=linux_game, input=f"frames 30\nclick 100 400\nframes 240\nshot {shot}\n",
                   text=True, check=True, capture_output=True)
    typed_out = read_png(shot)

    fb = os.path.join(work, "fb")
    os.makedirs(fb)
    xvfb, display = start_xvfb(fb, os.path.join(work, "xvfb.log"))
    try:
        env = dict(os.environ, DISPLAY=display, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        # A Wine prefix of its own: one whose desktop process was started
        # without a display (by the headless player, say) gives every later
        # window Wine's "no driver" instead of X.
        env["WINEPREFIX"] = os.path.join(work, "wine")
        screen = Screen(os.path.join(fb, "Xvfb_screen0"))
        elsewhere = os.path.join(work, "elsewhere")
        os.makedirs(elsewhere)

        # 0. kelm.exe without its data: a message box says where it looked
        # (the folder it was started in and its own, as Windows names them)
        # and what to do: a player who opened the zip in Explorer and
        # double-clicked kelm.exe there meets this,
        # and the game ends with status 1 once the player closes the box.
        lone = os.path.join(work, "\u5c71\u7530", "lone")
        os.makedirs(lone)
        shutil.copy(os.path.join(folder, "kelm.exe"), lone)
        proc = subprocess.Popen(["wine", os.path.join(lone, "kelm.exe")], cwd=elsewhere, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        box, deadline = "", time.time() + 60
        while not box and time.time() < deadline and proc.poll() is None:
            time.sleep(0.5)
            box = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kelm$"], env=env,
                                 capture_output=True, text=True).stdout.split()
        if not box:
            proc.kill()
            fail("kelm.exe without data showed no message box")
        subprocess.run(["xdotool", "key", "--window", box[0], "Return"], env=env, capture_output=True)
        try:
            status = proc.wait(30)
        except subprocess.TimeoutExpired:
            proc.kill()
            fail("kelm.exe did not end after its message box was closed")
        said = [line for line in proc.stdout.read().splitlines() if line.startswith("kelm:")]
        shown = lambda path: "Z:" + path.replace("/", "\\")
        expected = (f"kelm: no game data (resource\\) in {shown(elsewhere)} or {shown(lone)}. Extract the whole zip "
                    "first (right-click it, then Extract All), and start kelm.exe in the folder that makes.")
        if status != 1 or said != [expected]:
            fail(f"kelm.exe without data ended with status {status}, saying {said}; expected 1 and {expected!r}")
        print("ok: without its data, a message box names where kelm.exe looked, and it ends with status 1")

        # 1. The title.
        game = Game(env, folder, elsewhere, display)
        # Xvfb draws the pointer into its framebuffer: it is moved off the window.
        game.xdotool("mousemove", "0", "0")
        time.sleep(2)
        best = None
        for dy in range(0, game.h - 480 + 1):
            for dx in range(0, game.w - 640 + 1):
                probe = screen.grab(game.x + dx, game.y + dy, 640, 1)
                d = sum(1 for p, q in zip(probe[0], title[0]) if max(abs(p[i] - q[i]) for i in range(3)) > 8)
                if best is None or d < best[0]:
                    best = (d, dx, dy)
        game.cx, game.cy = game.x + best[1], game.y + best[2]
        count, worst = window_against(screen, game, title, "the title differs from Linux's")
        print(f"ok: the title matches Linux's: {count} pixels past {CHANNEL_TOLERANCE} steps a channel, "
              f"largest step {worst}")

        # 2. Start: the first line types out as on Linux. The typing takes
        # well under a second, so it is judged by where it ends, not by
        # catching it half way.
        message = (game.cx + 32, game.cy + 320, 576, 128)
        game.click(100, 400)
        game.xdotool("mousemove", "0", "0")
        time.sleep(1.0)
        settle(screen, message)
        count, worst = window_against(screen, game, typed_out, "the first line did not type out as on Linux")
        print(f"ok: Start starts the game and the first line types out as on Linux: {count} pixels past "
              f"{CHANNEL_TOLERANCE} steps a channel")

        # 3. A save from the save panel, into slot 1.
        game.click(500, 460)
        time.sleep(0.5)
        game.click(200, 96)
        time.sleep(1.0)
        saves = glob.glob(os.path.join(env["WINEPREFIX"], "drive_c/users/*/AppData/Roaming/Kelm/savedata.dat"))
        if len(saves) != 1 or os.path.exists(os.path.join(folder, "savedata.dat")):
            fail(f"the save is not in %APPDATA%\\Kelm alone: {saves}, {sorted(os.listdir(folder))}")
        print("ok: the save landed in %APPDATA%\\Kelm:", os.path.relpath(saves[0], work))
        game.click(500, 460)
        time.sleep(0.5)
        before = settle(screen, message)
        said = game.close()
        # A machine without a sound card (CI's) gets one quiet line and the
        # game plays on; with one, the game says nothing at all.
        if said and not (len(said) == 1 and said[0].startswith("no audio device (")):
            fail(f"the game printed more than a missing sound card's one line: {said}")
        print("ok: the game played, saved and closed saying", said[0] if said else "nothing")
        leftovers = sorted(set(os.listdir(folder)) - {"kelm.exe", "resource", "images", "licences", "README.txt"})
        if leftovers:
            fail(f"the game left {leftovers} behind")

        # 4. After a restart, the load menu loads it.
        game = Game(env, folder, elsewhere, display)
        game.cx, game.cy = game.x + best[1], game.y + best[2]
        time.sleep(2)
        game.click(300, 400)
        time.sleep(1.0)
        game.click(200, 130)
        time.sleep(1.0)
        after = settle(screen, message)
        count, worst = differing(after, before)
        if count:
            fail(f"the loaded game's message differs from the saved one in {count} pixels")
        print("ok: after a restart the load menu loads the save back to its line")
        game.close()

        # 5. Exit.
        game = Game(env, folder, elsewhere, display)
        game.cx, game.cy = game.x + best[1], game.y + best[2]
        time.sleep(2)
        game.click(500, 400)
        status = game.wait(30)
        if status is None:
            game.proc.kill()
            fail("Exit did not end kelm.exe within 30 s")
        if status != 0:
            fail(f"Exit ended kelm.exe with status {status}")
        print("ok: Exit ends kelm.exe with status 0")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
