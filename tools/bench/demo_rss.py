#!/usr/bin/python3
"""Peak RSS of Kelm's demo once every sprite sheet has been on stage (headless).

usage: tools/bench/demo_rss.py GAME_DIR [ROUNDS]

Copies GAME_DIR (Kelm's own demo game folder: kelm-play, resource/) to a temporary
folder and plays it with kelm-play: Start, then ROUNDS (default 1500) rounds of clicks
on a grid cell, a text option or the message area and the message area again (a
seeded pick, as the acceptance demo check does), returning to the title and starting
again whenever a route ends. kelm-play runs frames as fast as it can, with the
software renderer that kelm also uses on a machine without a GPU.

While it runs, /proc/PID/status is sampled every 20 ms. It prints VmHWM / VmRSS at
the first game frame + 2 s of wall time, the peak over the play, /usr/bin/time -v's
maximum, and which stage characters and faces of a character choice were drawn
(from the lines the play visited).
"""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SHEETS = {4: "ako", 5: "onee", 6: "oneey", 7: "bko", 8: "joshu", 9: "cko", 10: "dko"}


def status_kb(pid, key):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def main():
    game = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 1500
    work = tempfile.mkdtemp(prefix="kelm-rss-")
    try:
        for name in ("kelm-play", "resource"):
            src = os.path.join(game, name)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, os.path.join(work, name))
        rnd = random.Random(0)
        script = ["frames 1", "click 112 408", "frames 2", "table lines 0 400",
                  "table choices 0 99", "state"]
        for _ in range(rounds):
            k = rnd.randrange(3)
            script += ["click %d 150" % (100 + 128 * k), "click 100 %d" % (350 + 32 * k),
                       "click 300 440", "frames 1", "state"]
        with open(os.path.join(work, "s.txt"), "w") as f:
            f.write("\n".join(script) + "\n")
        timefile = os.path.join(work, "time.txt")
        t0 = time.monotonic()
        p = subprocess.Popen(["/usr/bin/time", "-v", "-o", timefile, "./kelm-play", "s.txt"],
                             cwd=work, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        pid = None
        while pid is None and p.poll() is None:
            try:
                with open("/proc/%d/task/%d/children" % (p.pid, p.pid)) as f:
                    kids = f.read().split()
                pid = int(kids[0]) if kids else None
            except OSError:
                break
            time.sleep(0.001)
        samples = []
        out_chunks = []
        import threading
        reader = threading.Thread(target=lambda: out_chunks.append(p.stdout.read()))
        reader.start()
        while p.poll() is None:
            samples.append((time.monotonic() - t0, status_kb(pid, "VmRSS"), status_kb(pid, "VmHWM")))
            time.sleep(0.02)
        reader.join()
        out = [json.loads(l) for l in b"".join(out_chunks).decode("utf-8", "replace").splitlines()
               if l.startswith("{")]
        maxrss = None
        with open(timefile) as f:
            for line in f:
                if "Maximum resident set size" in line:
                    maxrss = int(line.rsplit(":", 1)[1])
        lines = [r for r in out if "stageShown" in r]
        choices = [r for r in out if "targets" in r]
        states = [r for r in out if "scene" in r]
        visited = {s["line"] for s in states if s.get("scene") == "Game"}
        drawn = set()
        faces = False
        for n in visited:
            if n < len(lines):
                line = lines[n]
                if line.get("stageShown", 0) > 0:
                    drawn |= {line.get("leftCharacter"), line.get("rightCharacter")}
                c = line.get("choice", -1)
                if c is not None and 0 <= c < len(choices) and choices[c].get("kind") == 1:
                    faces = True
        titles = sum(1 for a, b in zip(states, states[1:])
                     if a.get("scene") == "Game" and b.get("scene") == "Title")
        hwm = [s[2] for s in samples if s[2]]
        print("rounds %d, frames %d, wall %.1f s, lines visited %d, routes ended %d" % (
            rounds, states[-1].get("frame", 0) if states else 0, samples[-1][0] if samples else 0,
            len(visited), titles))
        print("stage sheets drawn: %s of 7; a character choice (4 faces) shown: %s" % (
            ", ".join(SHEETS[c] for c in sorted(x for x in drawn if x in SHEETS)), faces))
        for at in (1.0, 2.0, 5.0):
            s = next((s for s in samples if s[0] >= at), None)
            if s:
                print("at %.0f s: VmRSS %.1f MiB, VmHWM %.1f MiB" % (at, s[1] / 1024, s[2] / 1024))
        if hwm:
            print("peak VmHWM sampled %.1f MiB; /usr/bin/time -v maximum RSS %.1f MiB" % (
                max(hwm) / 1024, (maxrss or 0) / 1024))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
