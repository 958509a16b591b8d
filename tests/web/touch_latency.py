#!/usr/bin/python3
"""How long a tap and a mouse click take to answer in the page: the title's
Load button pressed in headless Chromium, by a finger (touch emulation) and
by the mouse, and the time from the finger landing, the finger lifting and
the mouse press to the first frame of the load menu on the canvas; then taps
on the story's text once it stands typed out (a still picture, which the
finger's landing does not change), from the lifting to the next line's
first frame. A timing tool, not a test: give it the page folders to
compare, and it measures them in turns within one run and prints each one's
medians.

usage: touch_latency.py PAGE_DIR [PAGE_DIR...] [--rounds N]"""
import os, statistics, sys, tempfile, time

from browser import chromium, serve

args = sys.argv[1:]
rounds = 5
if "--rounds" in args:
    i = args.index("--rounds")
    rounds = int(args[i + 1])
    del args[i:i + 2]
pages = [os.path.abspath(a) for a in args]
TAP_SECONDS = 0.08  # a quick tap's finger on the glass
PER_ROUND = 4


addresses = [serve(page)[1] for page in pages]

driver = chromium(tempfile.mkdtemp(prefix="kelm-touch-latency-"))

# The page's side: the times of the last touch and press events, and a look
# at the upper part of the canvas (the load menu's slots; the title has none
# there, and a finger's hover over Load changes nothing there) every frame
# the browser paints, until it changes.
WATCH = """
window.kelmEvents = {};
for (const name of ['touchstart', 'touchend', 'mousedown'])
  addEventListener(name, () => { kelmEvents[name] = performance.now(); }, {capture: true});
window.kelmHeight = 300;
window.kelmRegion = () => {
  const c = document.getElementById('canvas');
  return c.getContext('2d').getImageData(0, 0, 640, kelmHeight).data;
};
window.kelmWatch = (changed) => new Promise(resolve => {
  const before = kelmRegion();
  const look = () => {
    const now = kelmRegion();
    let differs = false;
    for (let i = 0; i < now.length; i += 4) if (now[i] !== before[i] || now[i + 1] !== before[i + 1]) { differs = true; break; }
    if (differs === changed) resolve(performance.now()); else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
});
"""


# Where the picture's top left corner stands in the page: the canvas is
# the picture's size on a 688x480 page, beside the page's strip of buttons.
left = top = 0


def at(x, y):
    """The page's point of the picture's point (x, y)."""
    return left + x, top + y


def set_page_size(width, height):
    """Sizes the window so the page inside it is width x height."""
    driver.set_window_size(width, height)
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])


def settle():
    time.sleep(0.4)


def wait_for_title():
    end = time.time() + 60
    while time.time() < end:
        if driver.execute_script("return performance.getEntriesByName('kelm-first-frame').length"):
            return
        time.sleep(0.05)
    raise SystemExit("the title never showed")


def cdp(command, **params):
    driver.execute_cdp_cmd(command, params)


def press_load(by_touch):
    """Presses Load; the milliseconds from the landing, the lifting (touch) or
    the press (mouse) to the load menu's first frame."""
    driver.execute_script("window.kelmShown = kelmWatch(true); kelmEvents = {};")
    x, y = at(260.5, 400.5)
    if by_touch:
        cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        time.sleep(TAP_SECONDS)
        cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    else:
        # SDL takes the cursor from the mouse's moves, not from its presses.
        cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        time.sleep(0.1)
        driver.execute_script("window.kelmShown = kelmWatch(true); kelmEvents = {};")
        cdp("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        time.sleep(TAP_SECONDS)
        cdp("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)
    shown, events = driver.execute_async_script(
        "const done = arguments[0]; kelmShown.then(t => done([t, kelmEvents]));")
    if by_touch:
        return shown - events["touchstart"], shown - events["touchend"]
    return shown - events["mousedown"], None


def tap_story():
    """Waits for the picture to stand still half a second, taps the text;
    the milliseconds from the lifting to the first changed frame."""
    driver.execute_async_script("""
        const done = arguments[0];
        let last = kelmRegion(), since = performance.now();
        const look = () => {
          const now = kelmRegion();
          if (now.some((v, i) => v !== last[i])) { last = now; since = performance.now(); }
          if (performance.now() - since > 500) done(); else requestAnimationFrame(look);
        };
        requestAnimationFrame(look);""")
    driver.execute_script("window.kelmShown = kelmWatch(true); kelmEvents = {};")
    x, y = at(320.5, 420.5)
    cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
    time.sleep(TAP_SECONDS)
    cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    shown, events = driver.execute_async_script(
        "const done = arguments[0]; kelmShown.then(t => done([t, kelmEvents]));")
    return shown - events["touchend"]


def back_to_title():
    driver.execute_script("window.kelmBack = kelmWatch(true);")
    x, y = at(400.5, 300.5)
    cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    cdp("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="right", clickCount=1)
    cdp("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="right", clickCount=1)
    driver.execute_async_script("const done = arguments[0]; kelmBack.then(done);")
    settle()


figures = {page: {"touch landing": [], "touch lifting": [], "mouse press": [], "story tap lifting": []}
           for page in pages}
try:
    driver.get("about:blank")
    set_page_size(688, 480)
    cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    for r in range(rounds):
        for page, address in zip(pages, addresses):
            driver.get(address)
            wait_for_title()
            left, top = driver.execute_script(
                "const b = document.getElementById('canvas').getBoundingClientRect(); return [b.left, b.top];")
            driver.execute_script(WATCH)
            time.sleep(1.0)
            for _ in range(PER_ROUND):
                landing, lifting = press_load(True)
                figures[page]["touch landing"].append(landing)
                figures[page]["touch lifting"].append(lifting)
                back_to_title()
                press, _ = press_load(False)
                figures[page]["mouse press"].append(press)
                back_to_title()
            # Start, and the first lines.
            x, y = at(100.5, 400.5)
            cdp("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
            cdp("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
            cdp("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)
            driver.execute_script("kelmHeight = 480;")
            for _ in range(PER_ROUND):
                figures[page]["story tap lifting"].append(tap_story())
finally:
    driver.quit()

print("tap held %.0f ms; milliseconds to the first frame of the answer, median of %d (min-max)"
      % (TAP_SECONDS * 1000, rounds * PER_ROUND))
for page in pages:
    print(page)
    for what, values in figures[page].items():
        if values:
            print("  from the %-18s %6.1f  (%.1f-%.1f)" % (what, statistics.median(values), min(values), max(values)))
