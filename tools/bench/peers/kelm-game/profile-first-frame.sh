#!/usr/bin/env bash
# Where Kelm's CPU goes from spawn to the first scene frame: `perf record` (cpu-clock,
# 4 kHz, timestamps in CLOCK_MONOTONIC) of run-kelm.sh under Xvfb, stopped by
# lib/xprobe.py as soon as the anchor scene is on screen (--startup-only). The samples
# of the kelm process (all its threads) are split at the clicker's title_frame stamp
# and summed over RUNS runs by thread, library and symbol.
#
# usage: anchors/kelm-game/profile-first-frame.sh GAME_DIR [RUNS]    (env OUT=dir)
# Extra environment (e.g. SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
# is passed on to kelm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(cd "${1:?usage: $0 GAME_DIR [RUNS]}" && pwd)
RUNS=${2:-5}
PY=/usr/bin/python3
OUT=${OUT:-$(mktemp -d /tmp/kelm-profile.XXXX)}
mkdir -p "$OUT"

. "$here/../lib/xvfb.sh"
start_xvfb "$OUT"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER-dummy}

for r in warmup $(seq 1 "$RUNS"); do
  ( cd "$here/../assets" && timeout -k 5 60 $PY "$here/../lib/xprobe.py" --name kelm-perf \
      --timefile "$OUT/perf.$r.time" --stampfile "$OUT/stamps.$r.txt" --xserver-pid "$xpid" \
      --startup-only --first-frame-timeout 30 -- \
      perf record -q -k CLOCK_MONOTONIC -e cpu-clock -F 4000 -o "$OUT/perf.$r.data" -- \
      "$here/run-kelm.sh" "$game" "$OUT/stamps.$r.txt" map ) >"$OUT/perf.$r.json" || true
  sleep 1
done

$PY - "$OUT" "$RUNS" <<'EOF' | tee "$OUT/profile.txt"
import collections, json, subprocess, sys
out, runs = sys.argv[1], int(sys.argv[2])
PERIOD_MS = 0.25                     # 4 kHz cpu-clock
phases = ("spawn->title", "title->scene")
by = {k: collections.Counter() for k in ("thread", "dso", "sym", "phase")}
by_phase_dso = {p: collections.Counter() for p in phases}
by_phase_thread = collections.Counter()
n_ok, totals = 0, []
for r in range(1, runs + 1):
    try:
        d = json.load(open("%s/perf.%d.json" % (out, r)))
        stamps = dict(l.split() for l in open("%s/stamps.%d.txt" % (out, r)))
    except Exception as ex:
        print("run %d: no data (%s)" % (r, ex)); continue
    rel = d.get("engine_stamps_s") or {}
    if d.get("t_frame_s") is None or "title_frame" not in rel:
        print("run %d: no first frame / title stamp" % r); continue
    t0 = float(stamps["title_frame"]) - rel["title_frame"]
    t_title, t_frame = float(stamps["title_frame"]), t0 + d["t_frame_s"]
    txt = subprocess.run(["perf", "script", "-i", "%s/perf.%d.data" % (out, r), "-F",
                          "comm,pid,tid,time,ip,sym,dso"], capture_output=True, text=True).stdout
    rows = []
    for line in txt.splitlines():
        # "    comm PID/TID  TIME:  IP SYM (DSO)"  (comm may hold spaces)
        try:
            head, rest = line.split(": ", 1)
            parts = head.split()
            t = float(parts[-1]); pid, tid = parts[-2].split("/"); comm = " ".join(parts[:-2])
            rest = rest.strip().split(None, 1)[1] if " " in rest.strip() else ""
            dso = rest[rest.rindex("(") + 1:-1] if rest.endswith(")") else "?"
            sym = rest[:rest.rindex("(")].strip() if "(" in rest else rest
            rows.append((comm, int(pid), int(tid), t, sym, dso))
        except (ValueError, IndexError):
            continue
    kelm_pid = next((p for c, p, *_ in rows if c == "kelm"), None)
    mine = [x for x in rows if x[1] == kelm_pid and x[3] <= t_frame]
    n_ok += 1
    totals.append((len(mine) * PERIOD_MS, d["t_frame_s"] * 1000, (t_title - t0) * 1000))
    for comm, pid, tid, t, sym, dso in mine:
        phase = phases[0] if t <= t_title else phases[1]
        dso = dso.rsplit("/", 1)[-1]
        if sym.startswith("[unknown]") or not sym:
            sym = "[unknown]"
        thread = "kelm (main)" if tid == pid else comm
        by["thread"][thread] += 1
        by_phase_thread["%s, %s" % (phase, thread)] += 1
        by["dso"][dso] += 1
        by["sym"]["%s  [%s]" % (sym, dso)] += 1
        by["phase"][phase] += 1
        by_phase_dso[phase][dso] += 1
print("runs with a first frame: %d of %d" % (n_ok, runs))
for cpu, tf, tt in totals:
    print("  run: spawn->title %.0f ms, spawn->scene %.0f ms, kelm CPU sampled to scene %.0f ms"
          " (all under perf, so slower than unprofiled runs)" % (tt, tf, cpu))
total = sum(by["phase"].values()) or 1
def show(title, counter, n):
    print("\n%s (share of kelm's samples to the first scene frame, all runs)" % title)
    for k, v in counter.most_common(n):
        print("  %5.1f %%  %7.1f ms/run  %s" % (100.0 * v / total, v * PERIOD_MS / max(n_ok, 1), k))
show("by phase", by["phase"], 5)
show("by thread", by["thread"], 10)
show("by phase and thread", by_phase_thread, 10)
show("by library", by["dso"], 12)
for p in phases:
    show("by library, %s only" % p, by_phase_dso[p], 8)
show("by symbol", by["sym"], 25)
EOF
echo "results: $OUT"
