#!/usr/bin/python3
"""The browser build played as a player plays it: the page folder served on
127.0.0.1 and driven in Debian's headless Chromium. The title, the first
line typed out after Start, the load menu after a reload and the line that
loading returns to must show the same pixels as the Linux kelm-play's shots
of the same moments; the first route is played click by click and the
page's long tasks over it (each first appearance of a sheet or an
expression decodes its pictures) are reported; a save must survive the reload, and a save the browser
refuses to store must leave the previous one and be said so; Exit must end the game
with the page saying so; the browser's console must hold no error. With Chromium's touch emulation a
finger plays too: a long press hides and shows the message window with its
sign round the finger, a swipe opens the backlog, a long press leaves the
load menu. Then the
page as a phone player meets it: a phone's screen upright and on its side
(the canvas backed by a screen pixel for each of its own, the buttons
outside the picture), a reload with the network off, a new version on the
server, the page hidden behind another tab (its sound suspended) and the
sound button, SAVE after a notice, 404s on the module and the data, and a
first visit over a throttled network, where Start waits for the rest of the
data.

usage: page_check.py PAGE_DIR LINUX_GAME_DIR [--figures]
--figures also prints the page's download size, time to the title's first
frame (also throttled, with the bytes before it), memory and CPU while the
text stands typed out (also with the page hidden)."""
import base64, gzip, os, shutil, subprocess, sys, tempfile, time

from PIL import Image, ImageChops
from selenium.webdriver.common.actions.action_builder import ActionBuilder

from browser import Quiet as Served, chromium, serve

if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["--figures"]):
    sys.exit("usage: page_check.py PAGE_DIR LINUX_GAME_DIR [--figures]")
page_dir, linux_game = map(os.path.abspath, sys.argv[1:3])
figures = "--figures" in sys.argv[3:]
work = tempfile.mkdtemp(prefix="kelm-web-check-")
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


# ---- The Linux player's shots of the same moments -------------------------
# Played in a folder of its own that links the data, so its save lands there.
linux = os.path.join(work, "linux")
os.makedirs(linux)
for name in ("resource", "images"):
    os.symlink(os.path.join(linux_game, name), os.path.join(linux, name))


def linux_shots(script):
    path = os.path.join(linux, "script.play")
    with open(path, "w") as f:
        f.write(script.replace("SHOT", linux + "/"))
    subprocess.run([os.path.join(linux_game, "kelm-play"), path], cwd=linux, check=True,
                   stdout=subprocess.DEVNULL)


# Start at (100, 400), Load at (260, 400), Exit at (500, 400) on the title;
# SAVE at (500, 460) on the game's bar; the first slot at (200, 90) in the
# save panel and at (200, 130) in the load menu. 240 frames see a line
# typed out; a click in the message window, at (100, 400), moves on to the
# next once the panel is closed.
linux_shots("frames 2\nshot SHOTtitle.png\nclick 100 400\nframes 240\nshot SHOTtyped.png\n"
            "click 500 460\nframes 5\nclick 200 90\nframes 5\n"
            "click 500 460\nframes 5\nclick 100 400\nframes 240\nshot SHOTsecond.png\n")
linux_shots("frames 2\nclick 260 400\nframes 5\nshot SHOTloadmenu.png\n"
            "click 200 130\nframes 240\nshot SHOTloaded.png\n")

# The same by touch, from the save the first play made: the window hidden by
# a long press, then the backlog a swipe opens.
linux_shots("frames 2\nclick 260 400\nframes 5\nclick 200 130\nframes 240\n"
            "touch down 320 240\nframes 31\ntouch up\nframes 5\nshot SHOThidden.png\n"
            "touch down 320 240\nframes 31\ntouch up\nframes 5\n"
            "touch down 320 400\nframes 1\ntouch move 320 300\nframes 1\ntouch move 320 200\nframes 1\n"
            "touch up\nframes 5\nshot SHOTbacklog.png\n")

# ---- The page, served here -------------------------------------------------
class Quiet(Served):
    # Files answered with a 404, files whose answer stops after its first
    # bytes, and whether the network is off: every request then ends without
    # an answer, as with no connection.
    refused = set()
    stalled = set()
    offline = False

    def do_GET(self):
        name = self.path.split("?")[0].lstrip("/")
        if Quiet.offline:
            self.close_connection = True
            return
        if name in Quiet.refused:
            self.send_error(404)
            return
        if name in Quiet.stalled:
            with open(os.path.join(self.directory, name), "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:65536])
            self.wfile.flush()
            time.sleep(20)
            self.close_connection = True
            return
        super().do_GET()


# A copy, so that the check can put a new version of the page in its place.
served = os.path.join(work, "page")
shutil.copytree(page_dir, served)
server, url = serve(served, Quiet)
driver = chromium(os.path.join(work, "profile"), console=True)
console = []
# Every task of the page's main thread over 50 ms, from the first script on.
driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
    window.kelmLongTasks = [];
    new PerformanceObserver(list => {
        for (const e of list.getEntries()) kelmLongTasks.push(Math.round(e.duration));
    }).observe({type: 'longtask'});"""})


def drain_console():
    console.extend(driver.get_log("browser"))


def canvas_picture():
    """The canvas's own pixels, as the game last put them there."""
    data = driver.execute_script("return document.getElementById('canvas').toDataURL('image/png')")
    path = os.path.join(work, "canvas.png")
    with open(path, "wb") as f:
        f.write(base64.b64decode(data.split(",", 1)[1]))
    return Image.open(path).convert("RGB")


def differing_pixels(picture, reference):
    if picture.size != reference.size:
        return picture.size[0] * picture.size[1]
    # Up to 2 per channel: SDL blends the text's anti-aliased edges with
    # x86's SSE blitters on Linux and with its plain C ones in WebAssembly,
    # which round differently; a wrong picture or place differs far more.
    bands = ImageChops.difference(picture, reference).split()
    over = [b.point(lambda v: 255 if v > 2 else 0) for b in bands]
    return ImageChops.lighter(ImageChops.lighter(over[0], over[1]), over[2]).histogram()[255]


def wait_for_picture(name, timeout=30, below=0):
    """Waits until the canvas shows the Linux shot `name`; the number of
    pixels that still differ when the time is up. With `below`, only the
    rows from there down are compared: the game's debug text at the top says
    what a failed save did, which the Linux play did not do."""
    reference = Image.open(os.path.join(linux, name)).convert("RGB")
    reference = reference.crop((0, below, reference.size[0], reference.size[1]))
    end = time.time() + timeout
    while True:
        picture = canvas_picture()
        picture = picture.crop((0, below, picture.size[0], picture.size[1]))
        n = differing_pixels(picture, reference)
        if n == 0 or time.time() > end:
            if n:
                picture.save(os.path.join(work, "browser-" + name))
            return n
        time.sleep(0.25)


def wait_for_first_frame(timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        t = driver.execute_script(
            "const m = performance.getEntriesByName('kelm-first-frame');"
            "return m.length ? m[0].startTime : null")
        if t is not None:
            return t
        time.sleep(0.05)
    return None


def page_point(x, y):
    """Where (x, y) of the game's 640x480 picture is on the page: the
    canvas's box, as the page lays it out, with the picture letterboxed into
    it as the game letterboxes it."""
    box = driver.execute_script(
        "const r = document.getElementById('canvas').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height]")
    scale = min(box[2] / 640, box[3] / 480)
    return (box[0] + (box[2] - 640 * scale) / 2 + (x + 0.5) * scale,
            box[1] + (box[3] - 480 * scale) / 2 + (y + 0.5) * scale)


def click(x, y, window=None, button=0):
    """A click at (x, y) of the game's 640x480 picture (`window` is the
    page's size, which the canvas's box already holds)."""
    px, py = page_point(x, y)
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(int(px), int(py))
    actions.pointer_action.pointer_down(button=button)
    actions.pointer_action.pause(0.05)
    actions.pointer_action.pointer_up(button=button)
    actions.perform()


def touch(kind, points):
    """One touch event of the 640x480 page: kind is start, move or end, the
    points those of the game's picture still touching."""
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": "touch" + kind.capitalize(),
        "touchPoints": [{"x": x + 0.5, "y": y + 0.5, "id": 1} for x, y in points]})


def long_press(x, y, during=None):
    """A finger held still at (x, y) for 0.7 s; `during` runs once it has been
    held for 0.6 s, while the sign of the long press is showing."""
    touch("start", [(x, y)])
    time.sleep(0.6)
    seen = during() if during else None
    time.sleep(0.1)
    touch("end", [])
    return seen


def touch_checks():
    """The game by touch alone, from the loaded line."""
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    # The sign is drawn over the picture round the finger: the canvas then
    # differs from the Linux shot there, and nowhere else.
    hidden = Image.open(os.path.join(linux, "hidden.png")).convert("RGB")
    with_sign = long_press(320, 240, canvas_picture)
    box = ImageChops.difference(with_sign, hidden).point(lambda v: 255 if v > 2 else 0).getbbox()
    check(box is not None and box[0] >= 320 - 40 and box[1] >= 240 - 40 and box[2] <= 320 + 41
          and box[3] <= 240 + 41, "a long press's sign shows round the finger and only there (%s)" % (box,))
    n = wait_for_picture("hidden.png")
    check(n == 0, "a long press hides the message window (%d pixels differ from the Linux shot)" % n)
    long_press(320, 240)
    n = wait_for_picture("loaded.png")
    check(n == 0, "another long press shows it again (%d pixels differ)" % n)
    touch("start", [(320, 400)])
    for y in (350, 300, 250, 200):
        time.sleep(0.03)
        touch("move", [(320, y)])
    touch("end", [])
    n = wait_for_picture("backlog.png")
    check(n == 0, "a swipe up opens the backlog (%d pixels differ)" % n)

    # A player who opens the load menu by touch leaves it by touch.
    driver.refresh()
    wait_for_first_frame()
    wait_for_picture("title.png", 10)
    touch("start", [(260, 400)])
    time.sleep(0.05)
    touch("end", [])
    n = wait_for_picture("loadmenu.png")
    check(n == 0, "a tap on Load opens the load menu (%d pixels differ)" % n)
    long_press(400, 300)
    n = wait_for_picture("title.png")
    check(n == 0, "a long press leaves the load menu for the title (%d pixels differ)" % n)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


def descendants(root):
    children = {}
    for d in os.listdir("/proc"):
        if d.isdigit():
            try:
                with open("/proc/%s/stat" % d) as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(ppid, []).append(int(d))
            except (OSError, IndexError, ValueError):
                pass
    out, todo = [], [root]
    while todo:
        pid = todo.pop()
        out.append(pid)
        todo.extend(children.get(pid, []))
    return out


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            pass
    return total / os.sysconf("SC_CLK_TCK")


def print_figures(first_frame_ms):
    files = [os.path.join(r, n) for r, _, ns in os.walk(page_dir) for n in ns]
    raw = sum(os.path.getsize(f) for f in files)
    packed = sum(len(gzip.compress(open(f, "rb").read(), 9)) for f in files)
    print("figure: download %d bytes raw, %d bytes gzip -9 per file" % (raw, packed))
    print("figure: navigation to the title's first frame %.0f ms" % first_frame_ms)
    steps = driver.execute_script("""
        const end = name => { const r = performance.getEntriesByType('resource')
                                .find(e => new URL(e.name).pathname.endsWith('/' + name)); return r ? r.responseEnd : null; };
        const main = performance.getEntriesByName('kelm-main');
        return [end('kelm.js'), end('kelm.wasm.gz'), end('kelm.data.gz'), main.length ? main[0].startTime : null]""")
    print("figure: of which kelm.js in at %s ms, kelm.wasm.gz at %s ms, kelm.data.gz at %s ms, main starts at %s ms"
          % tuple("%.0f" % t if t is not None else "?" for t in steps))
    memory = driver.execute_script(
        "return [Module.HEAP8.length, performance.memory.usedJSHeapSize, performance.memory.totalJSHeapSize]")
    print("figure: WebAssembly memory %d bytes, JavaScript heap %d used of %d" % tuple(memory))
    time.sleep(2)
    print_cpu("with the text typed out")


def sound_servers():
    """A desktop's sound server, when one runs: where the page's sound, and
    the desktop game's, goes to be played."""
    found = []
    for d in os.listdir("/proc"):
        try:
            with open("/proc/%s/comm" % d) as f:
                if f.read().strip() in ("pulseaudio", "pipewire", "pipewire-pulse"):
                    found.append(int(d))
        except (OSError, ValueError):
            pass
    return found


def print_cpu(what):
    browser, servers = descendants(driver.service.process.pid), sound_servers()
    start, t0 = (cpu_seconds(browser), cpu_seconds(servers)), time.time()
    time.sleep(10)
    spent = time.time() - t0
    used = (cpu_seconds(browser) - start[0], cpu_seconds(servers) - start[1])
    print("figure: CPU %s %.1f%% of one core: every Chromium process %.1f%%, the sound server %s"
          % (what, 100 * sum(used) / spent, 100 * used[0] / spent,
             "%.1f%%" % (100 * used[1] / spent) if servers else "not running"))


# Counts what wakes the game's pass up: the repaints it asks for and the
# timers it sleeps on (nothing else on the page sets either).
COUNT_WAKES = """
    window.kelmWakes = {repaints: 0, timers: 0, since: performance.now(),
                        raf: window.requestAnimationFrame, timeout: window.setTimeout};
    window.requestAnimationFrame = callback => { ++kelmWakes.repaints; return kelmWakes.raf.call(window, callback); };
    window.setTimeout = (...args) => { ++kelmWakes.timers; return kelmWakes.timeout.apply(window, args); };"""
STOP_COUNTING_WAKES = """
    window.requestAnimationFrame = kelmWakes.raf;
    window.setTimeout = kelmWakes.timeout;"""


# The save as the browser's storage holds it and as the page's file system
# holds it: {keys, bytes, memory}.
STORED_SAVE = """
    const done = arguments[arguments.length - 1];
    const path = '/home/web_user/.local/share/kelm/savedata.dat';
    let memory = null;
    try { memory = Array.from(FS.readFile(path)); } catch (e) {}
    const open = indexedDB.open('/home/web_user/.local/share');
    open.onerror = () => done(null);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const keys = store.getAllKeys();
      keys.onerror = () => done(null);
      keys.onsuccess = () => {
        const record = store.get(path);
        record.onerror = () => done(null);
        record.onsuccess = () => done({keys: keys.result, memory: memory,
          bytes: record.result ? Array.from(record.result.contents) : null});
      };
    };"""


# The page's buttons take a strip of 48 CSS pixels beside the picture: a page
# this size shows the picture at its own 640x480.
PICTURE_PAGE = (640 + 48, 480)


def set_page_size(width, height):
    """Sizes the window so the page inside it is width x height."""
    driver.set_window_size(width, height)
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])

# ---- The page on a phone, offline and failing --------------------------------
def page_sentence():
    """The page's own sentence, by its key, and whether its button shows."""
    return driver.execute_script(
        "const m = document.getElementById('message');"
        "return getComputedStyle(document.getElementById('panel')).display === 'none' ? null"
        "  : [m.dataset.word, !document.getElementById('again').hidden]")


def fresh_page():
    """The page as a first visit sees it: no saves, no offline copy, nothing
    in the browser's cache; in a tab of its own, as a new visit has. (Two
    runs of the whole check lost the page's renderer here when every visit
    shared one tab.)"""
    used = driver.current_window_handle
    driver.switch_to.new_window("tab")
    fresh = driver.current_window_handle
    driver.switch_to.window(used)
    driver.close()
    driver.switch_to.window(fresh)
    set_page_size(*PICTURE_PAGE)
    driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                           {"origin": url.rsplit("/", 1)[0], "storageTypes": "all"})
    driver.execute_cdp_cmd("Network.clearBrowserCache", {})


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_phone_page():
    """A phone's screen, upright and on its side: the canvas has a screen
    pixel for each of its own, and the buttons stand beside the picture."""
    for width, height in ((390, 844), (844, 390)):
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
        driver.get(url)
        wait_for_first_frame()
        time.sleep(0.5)
        look = driver.execute_script("""
            const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
            const box = e => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
            return {backing: [c.width, c.height], css: [r.width, r.height], ratio: devicePixelRatio,
                    picture: box(c), buttons: [...document.querySelectorAll('#tools button')]
                      .filter(b => !b.hidden).map(box)}""")
        want = [round(look["css"][0] * 3), round(look["css"][1] * 3)]
        check(look["backing"] == want and look["css"][0] >= min(width, height * 4 / 3) - 48 - 1,
              "a %dx%d phone page at pixel ratio 3 gives a %gx%g canvas backed by %s pixels (want %s)"
              % (width, height, look["css"][0], look["css"][1], look["backing"], want))
        check(look["buttons"] and all(b[2] - b[0] >= 44 and b[3] - b[1] >= 44 and not overlaps(b, look["picture"])
                                      for b in look["buttons"]),
              "on the %dx%d page the buttons are 44 pixels or more and outside the picture (%s, picture %s)"
              % (width, height, look["buttons"], look["picture"]))
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    set_page_size(*PICTURE_PAGE)


def check_save_after_notice():
    """A fresh player opens the empty load menu, whose "No Data" goes to the
    page's notice, leaves it with a right click and starts: SAVE still takes
    the click under the notice's place."""
    fresh_page()
    driver.get(url)
    wait_for_first_frame()
    wait_for_picture("title.png", 10)
    click(260, 400)
    end = time.time() + 5
    text = ""
    while time.time() < end and not text:
        time.sleep(0.2)
        text = driver.execute_script(
            "const n = document.getElementById('notice'); return n.style.display === 'block' ? n.textContent : ''")
    click(200, 130, button=2)
    wait_for_picture("title.png", 10)
    click(100, 400)
    wait_for_picture("typed.png")
    x, y = page_point(500, 460)
    on_top = driver.execute_script("return document.elementFromPoint(%f, %f).id" % (x, y))
    click(500, 460)
    time.sleep(0.5)
    click(200, 90)
    time.sleep(1.0)
    stored = driver.execute_async_script(STORED_SAVE)
    check(text and on_top == "canvas" and stored is not None and stored["bytes"],
          "after the notice %r, SAVE at its place (under %r) opens the save panel and the save is kept"
          % (text, on_top))


def check_failed_downloads():
    """A file that does not come, refused or stopped after its first bytes,
    is said in the page's words within 10 s, with a button that tries again
    and then plays."""
    for name, start, how in (("kelm.data.gz", False, "a 404"), ("kelm.wasm.gz", False, "a 404"),
                             ("kelm-story.data.gz", True, "a 404"), ("kelm.data.gz", False, "a stop")):
        fresh_page()
        (Quiet.refused if how == "a 404" else Quiet.stalled).add(name)
        driver.get(url)
        t0 = time.time()
        if start:
            wait_for_first_frame()
            wait_for_picture("title.png", 10)
            click(100, 400)
            t0 = time.time()
        seen = None
        while time.time() < t0 + 10 and (seen is None or seen[0] != "failed"):
            time.sleep(0.2)
            seen = page_sentence()
        took = time.time() - t0
        Quiet.refused, Quiet.stalled = set(), set()
        shown = False
        if seen == ["failed", True]:
            driver.find_element("id", "again").click()
            shown = wait_for_first_frame() is not None and wait_for_picture("title.png", 10) == 0
        check(seen == ["failed", True] and shown,
              "%s on %s is said in %.1f s (%s) and the button plays the title again" % (how, name, took, seen))
    drain_console()
    del console[:]


def check_offline_reload():
    """Once the page has loaded in full it plays with the network off: the
    title, and the load menu with the save made earlier."""
    driver.get(url)
    wait_for_first_frame()
    kept = driver.execute_async_script(OFFLINE_COPY)
    Quiet.offline = True
    try:
        driver.refresh()
        first = wait_for_first_frame(20)
        title = wait_for_picture("title.png", 10) if first is not None else -1
        click(260, 400)
        menu = wait_for_picture("loadmenu.png", 10) if first is not None else -1
    finally:
        Quiet.offline = False
    check(kept is not None and title == 0 and menu == 0,
          "with the network off a reload shows the title (%d pixels differ) and the saved slot (%d) "
          "from the offline copy of version %s" % (title, menu, kept))


OFFLINE_COPY = """
    const done = arguments[arguments.length - 1], started = Date.now();
    (function wait() {
      if (Module.kelmOffline) Module.kelmOffline.then(done);
      else if (Date.now() - started > 30000) done(null);
      else setTimeout(wait, 100);
    })();"""

CACHED_VERSIONS = """
    const done = arguments[arguments.length - 1];
    caches.open('kelm').then(cache => cache.keys()).then(keys => done(
      [...new Set(keys.map(k => new URL(k.url).searchParams.get('v')).filter(v => v !== null))]));"""


def check_new_version():
    """A new version of the page on the server is played on the next visit,
    and the offline copy then holds its files alone."""
    index = os.path.join(served, "index.html")
    with open(index, encoding="utf-8") as f:
        page = f.read()
    old = page.split("const version = '", 1)[1].split("'", 1)[0]
    new = "f" * len(old)
    with open(index, "w", encoding="utf-8") as f:
        f.write(page.replace(old, new))
    try:
        driver.get(url)
        wait_for_first_frame()
        playing = driver.execute_script("return version")
        kept = driver.execute_async_script(OFFLINE_COPY)
        cached = driver.execute_async_script(CACHED_VERSIONS)
    finally:
        with open(index, "w", encoding="utf-8") as f:
            f.write(page)
    check(playing == new and kept == new and cached == [new],
          "a new version on the server is played on the next visit (%s after %s) and replaces the "
          "offline copy (versions kept: %s)" % (playing, old, cached))


HIDE_AND_SHOW = """
    window.kelmSeen = [];
    document.addEventListener('visibilitychange', () => setTimeout(() => kelmSeen.push(
      [document.visibilityState, Module.SDL2.audioContext.state]), 300));"""


def check_hidden_page():
    """Another tab over the game's: its sound context is suspended, and
    running again once the game's tab is back."""
    driver.get(url)
    wait_for_first_frame()
    wait_for_picture("title.png", 10)
    click(100, 400)
    wait_for_picture("typed.png")
    before = driver.execute_script("return Module.SDL2.audioContext.state")
    driver.execute_script(HIDE_AND_SHOW)
    game = driver.current_window_handle
    driver.switch_to.new_window("tab")
    time.sleep(1.5)
    if figures:
        print_cpu("with the text typed out and the page hidden behind a blank tab")
    driver.close()
    driver.switch_to.window(game)
    time.sleep(1.0)
    seen = driver.execute_script("return kelmSeen")
    check(before == "running" and seen == [["hidden", "suspended"], ["visible", "running"]],
          "a hidden page suspends its sound and resumes it when shown (%s, then %s)" % (before, seen))
    gain = "return Module.SDL2.audio.scriptProcessorNode.kelmGain.gain.value"
    driver.find_element("id", "sound").click()
    off = driver.execute_script(gain)
    driver.find_element("id", "sound").click()
    on = driver.execute_script(gain)
    check((off, on) == (0, 1), "the sound button silences the game and brings it back (gain %s, then %s)" % (off, on))
    driver.find_element("id", "fullscreen").click()
    time.sleep(1.0)
    full = driver.execute_script(
        "const r = document.getElementById('canvas').getBoundingClientRect();"
        "return [document.fullscreenElement !== null, innerWidth, innerHeight, r.width, r.height]")
    driver.execute_script("document.exitFullscreen().catch(() => {})")
    time.sleep(0.5)
    check(full[0] and full[3] > 0 and abs(full[3] / full[4] - 4 / 3) < 0.01,
          "the full-screen button fills the screen with the picture (%s)" % full)


BYTES_BEFORE_TITLE = """
    const title = performance.getEntriesByName('kelm-first-frame')[0].startTime;
    const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
    return entries.filter(e => e.responseEnd <= title).reduce((sum, e) => sum + e.transferSize, 0)"""


def check_title_first(label, conditions):
    """A first visit over a network of `conditions` (Chromium's throttling):
    the title as soon as its files are in, and a Start pressed at once waits
    for the rest with the bar shown, then types the first line. The times
    and bytes are printed with --figures."""
    fresh_page()
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", dict(offline=False, **conditions))
    try:
        driver.get(url)
        first = wait_for_first_frame()
        title = wait_for_picture("title.png", 10) if first is not None else -1
        before = driver.execute_script(BYTES_BEFORE_TITLE) if first is not None else 0
        click(100, 400)
        waited = None
        end = time.time() + 2
        while time.time() < end and waited is None:
            waited = page_sentence()
            time.sleep(0.05)
        typed = wait_for_picture("typed.png")
    finally:
        driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    if figures:
        print("figure: %s: the title's first frame %.0f ms after navigation, %d bytes before it"
              % (label, first or -1, before))
    return first is not None and title == 0, waited, typed


def page_cases():
    # First, while the browser holds the save the main run made.
    check_offline_reload()
    check_new_version()
    check_phone_page()
    check_hidden_page()
    # These start from a first visit's empty browser.
    check_save_after_notice()
    check_failed_downloads()
    # 20 Mbit/s with a 40 ms round trip: the rest of the data takes some
    # seconds after the title, so an early Start finds it still coming.
    shown, waited, typed = check_title_first(
        "20 Mbit/s, 40 ms", {"latency": 40, "downloadThroughput": 20e6 / 8, "uploadThroughput": 20e6 / 8})
    check(shown and waited == ["story", False] and typed == 0,
          "over a slow network the title shows before the rest of the data is in, and Start waits for it "
          "with the bar (%s), then types the first line (%d pixels differ)" % (waited, typed))


try:
    driver.get("about:blank")
    set_page_size(*PICTURE_PAGE)
    driver.get(url)
    first = wait_for_first_frame()
    check(first is not None, "the title's first frame is shown (%s ms after navigation)" % first)
    size = driver.execute_script("const c = document.getElementById('canvas'); return [c.width, c.height]")
    check(size == [640, 480], "a %dx%d page gives a 640x480 canvas (%s)" % (PICTURE_PAGE + (size,)))
    # Both sides draw with SDL's software renderer from the same data, and
    # the canvas holds the game's pixels unscaled.
    n = wait_for_picture("title.png")
    check(n == 0, "the title matches the Linux player's shot (%d pixels differ)" % n)
    hidden = driver.execute_script("return getComputedStyle(document.getElementById('panel')).display")
    check(hidden == "none", "the loading panel is gone once the title shows")

    # Start is clicked in a larger page, through its letterbox: the picture
    # is drawn 1.25 times its size there with bars left and right.
    set_page_size(1000, 600)
    time.sleep(0.5)
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    click(100, 400, tuple(inner))
    time.sleep(0.5)
    set_page_size(*PICTURE_PAGE)
    n = wait_for_picture("typed.png")
    check(n == 0, "Start, clicked through the letterbox of a %dx%d page, types the first line "
          "(%d pixels differ from the Linux shot)" % (inner[0], inner[1], n))
    # Nothing on the page moves with the text typed out: a still frame
    # sleeps until two more passes are due, so the game hands the time to the
    # page (a repaint asked for, or a timer) at most 20 times a second, where
    # a repaint for every pass would be 60.
    driver.execute_script(COUNT_WAKES)
    time.sleep(2)
    wakes = driver.execute_script(
        "return [kelmWakes.repaints, kelmWakes.timers, (performance.now() - kelmWakes.since) / 1000]")
    check(wakes[0] + wakes[1] <= 40 * wakes[2],
          "with the text typed out the page is woken %d times in %.1f s (%d repaints, %d timers), "
          "no more than 40 a second" % (wakes[0] + wakes[1], wakes[2], wakes[0], wakes[1]))
    driver.execute_script(STOP_COUNTING_WAKES)
    if figures:
        print_figures(first)

    def save_to_first_slot():
        click(500, 460)
        time.sleep(0.5)
        click(200, 90)
        time.sleep(1.0)

    # A first save the browser refuses leaves no save at all, in the page's
    # file system or in the browser's storage, and is said so.
    refuse_saves = ("window.kelmRealSyncfs = FS.syncfs;"
                    "FS.syncfs = (populate, done) => populate ? kelmRealSyncfs(populate, done)"
                    "                                         : done(new Error('refused by the check'));")
    driver.execute_script(refuse_saves)
    save_to_first_slot()
    notice = driver.execute_script("return document.getElementById('notice').textContent")
    none = driver.execute_async_script(STORED_SAVE)
    check("Could not write" in notice and none is not None and none["memory"] is None and none["bytes"] is None,
          "a refused first save is said so (%r) and leaves no save file behind" % notice)
    driver.execute_script("FS.syncfs = kelmRealSyncfs; document.getElementById('notice').textContent = '';")

    # The save panel stays open after a failed save: the same slot again.
    click(200, 90)
    time.sleep(1.0)
    stored = driver.execute_async_script(STORED_SAVE)
    check(stored is not None and stored["keys"] is not None
          and any(k.endswith("/kelm/savedata.dat") for k in stored["keys"]) and stored["bytes"],
          "the save is in the browser's storage (%s)" % (stored and stored["keys"]))

    # The browser refuses the next save: the page's file and the browser's
    # storage both keep the first save, and the page says so. The panel is
    # closed and the line moved on first, so the refused save's bytes would
    # differ.
    driver.execute_script(refuse_saves)
    click(500, 460)
    time.sleep(0.5)
    click(100, 400)
    # The refused first save's line stands in the debug text, two rows at
    # the top; the rest of the picture is the next line's.
    n = wait_for_picture("second.png", below=40)
    check(n == 0, "with the save panel closed a click moves on to the next line "
          "(%d pixels differ from the Linux shot)" % n)
    save_to_first_slot()
    notice = driver.execute_script("return document.getElementById('notice').textContent")
    check("the previous file is kept" in notice, "a save the browser refuses is said so on the page (%r)" % notice)
    after = driver.execute_async_script(STORED_SAVE)
    check(after is not None and after["bytes"] == stored["bytes"] and after["memory"] == stored["bytes"],
          "a refused save leaves the first save in the page's file and in the browser's storage")
    driver.execute_script("FS.syncfs = kelmRealSyncfs;")
    drain_console()

    driver.refresh()
    check(wait_for_first_frame() is not None, "the reloaded page shows the title")
    wait_for_picture("title.png", 10)
    click(260, 400)
    n = wait_for_picture("loadmenu.png")
    check(n == 0, "after the reload the load menu shows the saved slot (%d pixels differ)" % n)
    click(200, 130)
    n = wait_for_picture("loaded.png")
    check(n == 0, "loading the slot returns to the saved line (%d pixels differ)" % n)
    touch_checks()

    # The first route, as a player clicks it: each line left once it stands
    # typed out, each choice made as the route makes it. Every sheet and
    # expression it shows is drawn for the first time in this page.
    driver.refresh()
    wait_for_first_frame()
    wait_for_picture("title.png", 10)
    driver.execute_script("kelmLongTasks.length = 0")
    click(100, 400)
    time.sleep(1.5)
    route = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "storyc", "routes", "bad.route")
    steps = [line.split("#")[0].split() for line in open(route)]
    steps = [w for w in steps if w and w[0] in ("advance", "option", "face", "item")]
    clicks, step = 0, 0
    while clicks < 48 and step < len(steps):
        w = steps[step]
        if w[0] == "advance":
            before = canvas_picture()
            click(100, 440)
            time.sleep(1.5)
            if differing_pixels(canvas_picture(), before) == 0:
                step += 1  # a choice stands: the route's next step makes it
                continue
        else:
            k = int(w[1])
            click(*{"option": (100, [350, 375, 407][min(k, 2)]), "face": (128 + 128 * k, 176),
                    "item": (128 + 128 * (k % 4), 56 + 104 * (k // 4))}[w[0]])
            time.sleep(1.5)
            step += 1
        clicks += 1
    long_tasks = driver.execute_script("return kelmLongTasks")
    # The record itself: a task of 80 ms made on purpose, in the page's own
    # event loop, is in it.
    driver.execute_script("setTimeout(() => { const t = performance.now(); while (performance.now() - t < 80) {} })")
    time.sleep(0.5)
    made = driver.execute_script("return kelmLongTasks.slice(%d)" % len(long_tasks))
    check(len(made) == 1 and made[0] >= 80, "the page's record of long tasks holds one made on purpose (%s)" % made)
    print("figure: %d clicks of the first route, %d long tasks%s" %
          (clicks, len(long_tasks), (": " + ", ".join("%d ms" % t for t in long_tasks)) if long_tasks else ""))
    check(clicks >= 40, "the first route is played in the page (%d clicks)" % clicks)

    # Back to the title: a fresh page, and its Exit.
    driver.refresh()
    wait_for_first_frame()
    wait_for_picture("title.png", 10)
    click(500, 400)
    end = time.time() + 20
    said = None
    while time.time() < end and said != "ended":
        time.sleep(0.2)
        said = driver.execute_script("return document.getElementById('message').dataset.word")
    text = driver.execute_script("return document.getElementById('message').textContent")
    check(said == "ended", "Exit ends the game and the page says so (%r)" % text)

    drain_console()
    errors = [e for e in console if e.get("level") == "SEVERE"]
    for e in errors:
        print("     console:", e.get("message"))
    check(not errors, "the browser's console holds no error (%d entries in all)" % len(console))
    page_cases()

    if figures:
        # The same moment in a browser without Web Audio: the game's sound
        # runs on its frame clock, as on a desktop without a sound device.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                               {"source": "delete window.AudioContext; delete window.webkitAudioContext;"})
        driver.get(url)
        wait_for_first_frame()
        wait_for_picture("title.png", 10)
        click(100, 400)
        wait_for_picture("typed.png")
        time.sleep(2)
        print_cpu("with the text typed out, the page without sound,")
        # The floor under the hidden page's figure: the browser with a blank
        # page and nothing else.
        driver.get("about:blank")
        time.sleep(2)
        print_cpu("with a blank page alone")
finally:
    driver.quit()
    server.shutdown()

if failures:
    print("%d checks failed; the pictures are in %s" % (len(failures), work))
    sys.exit(1)
shutil.rmtree(work, ignore_errors=True)
print("all checks passed")
