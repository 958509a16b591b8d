#!/usr/bin/python3
"""Play the demo's routes, the title, the load menu and every panel with
kelm-play, keeping its state output and shots, so that a change meant to keep
behaviour can be checked byte for byte: record before, record after, then
`diff -r BEFORE AFTER`.
usage: record_play.py ROUTES_DIR GAME_DIR OUT_DIR [PLAYER]   (e.g. tests/storyc/routes build/game /tmp/before)
PLAYER is the command that runs the player in GAME_DIR, "./kelm-play" unless
given: "wine kelm-play.exe" plays the Windows build under Wine.
compare: diff -r -x "*.play" BEFORE AFTER
Exits 1 naming every play whose player did not end with status 0 or left
out a shot it was asked for: a player that fails the same way before and
after would otherwise compare equal."""
import os, shlex, subprocess, sys
routes, game, out = map(os.path.abspath, sys.argv[1:4])
player = shlex.split(sys.argv[4]) if len(sys.argv) > 4 else ["./kelm-play"]
os.makedirs(out, exist_ok=True)
failed = []
def run(name, lines):
    d = os.path.join(out, name); os.makedirs(d, exist_ok=True)
    n = [0]
    script = []
    for l in lines:
        if l == "SHOT":
            n[0] += 1; script.append("shot %s/%04d.png" % (d, n[0]))
        else:
            script.append(l)
    p = os.path.join(out, name + ".play")
    open(p, "w").write("\n".join(script) + "\n")
    r = subprocess.run(player + [p], cwd=game, capture_output=True, text=True)
    open(os.path.join(out, name + ".state"), "w").write(r.stdout)
    open(os.path.join(out, name + ".err"), "w").write(r.stderr + "rc %d\n" % r.returncode)
    missing = [i for i in range(1, n[0] + 1) if not os.path.isfile("%s/%04d.png" % (d, i))]
    if r.returncode != 0 or missing or n[0] == 0:
        failed.append("%s: the player ended with status %d, %d of its %d shots missing; it said: %s"
                      % (name, r.returncode, len(missing), n[0], r.stderr.strip()[-300:] or "nothing"))
def click(x, y): return ["click %d %d" % (x, y), "state"]
for f in sorted(os.listdir(routes)):
    if not f.endswith(".route"): continue
    lines = ["frames 2", "SHOT"]
    for raw in open(os.path.join(routes, f)):
        w = raw.split("#")[0].split()
        if not w: continue
        if w[0] == "start": lines += ["click 100 400", "frames 2", "state", "SHOT"]
        elif w[0] == "advance":
            for i in range(100):
                lines += click(100, 440)
                if i % 4 == 0: lines += ["frames 3", "SHOT"]
        elif w[0] == "option": lines += click(100, [350, 375, 407][int(w[1])]) + ["SHOT"]
        elif w[0] == "face": lines += click(128 + 128 * int(w[1]), 176) + ["SHOT"]
        elif w[0] == "item":
            k = int(w[1]); lines += click(128 + 128 * (k % 4), 56 + 104 * (k // 4)) + ["SHOT"]
    run(f[:-6], lines)
# title hover, the load menu from the title, and every panel of the game bar
lines = ["frames 2", "SHOT", "move 100 400", "frames 1", "SHOT", "move 300 400", "frames 1", "SHOT",
         "move 500 400", "frames 1", "SHOT", "move 5 5", "frames 1", "click 260 400", "frames 5", "SHOT", "state",
         "rclick 300 300", "frames 5", "SHOT", "state", "click 100 400", "frames 2", "SHOT"]
for i in range(6): lines += ["frames 7", "SHOT"]
for x in (350, 428, 500, 572):
    lines += ["move %d 460" % x, "frames 1", "SHOT"] + click(x, 460) + ["frames 5", "SHOT", "move 300 200", "frames 1", "SHOT"]
    lines += ["rclick 300 300", "frames 5", "SHOT", "state"]
    lines += click(x, 460) + ["frames 5", "SHOT"] + ["rclick 300 300", "frames 5", "SHOT", "state"]
run("panels", lines)
for f in failed:
    print(f, file=sys.stderr)
sys.exit(1 if failed else 0)
