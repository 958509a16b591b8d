# Sourced by the harness's scripts: `start_xvfb OUT` starts Xvfb on a free
# display number (Xvfb picks it: -displayfd), its log in OUT/xvfb.log,
# exports DISPLAY, leaves its pid in xpid (the probes watch its CPU), and
# stops it when the script exits.
xpid=""
stop_xvfb() { if [ -n "$xpid" ] && kill -0 "$xpid" 2>/dev/null; then kill "$xpid"; wait "$xpid" 2>/dev/null || true; fi; }
start_xvfb() {
  local out=$1
  trap stop_xvfb EXIT
  exec 9>"$out/xvfb.display"
  /usr/bin/Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -br -noreset >"$out/xvfb.log" 2>&1 &
  xpid=$!
  exec 9>&-
  for _ in $(seq 100); do [ -s "$out/xvfb.display" ] && break; sleep 0.05; done
  [ -s "$out/xvfb.display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$out/xvfb.display")"
}
