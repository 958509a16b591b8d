#!/usr/bin/python3
"""The browser build played as a player plays it: the page folder served on
127.0.0.1 and driven in Debian's headless Chromium. The title, the first
line typed out after Start, the load menu after a reload and the line that
loading returns to must show the same pixels as the Linux kelm-play's shots
of the same moments; the first route is played click by click and the
page's long tasks over it (each first appearance of a sheet or an
expression decodes its pictures) are reported; a save must survive the reload, and a save the browser
refuses to store must leave the previous one and be said so; Exit must end the game
with the page saying so; the browser's console must hold no error.

usage: page_check.py PAGE_DIR LINUX_GAME_DIR [--figures]
--figures also prints the page's download size, time to the title's first
frame, memory and CPU while the text stands typed out."""
import base64, functools, gzip, http.server, json, os, shutil, subprocess, sys
import tempfile, threading, time

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder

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
# save panel and at (200, 130) in the load menu. 240 frames see the first
# line typed out.
linux_shots("frames 2\nshot SHOTtitle.png\nclick 100 400\nframes 240\nshot SHOTtyped.png\n"
            "click 500 460\nframes 5\nclick 200 90\nframes 5\n")
linux_shots("frames 2\nclick 260 400\nframes 5\nshot SHOTloadmenu.png\n"
            "click 200 130\nframes 240\nshot SHOTloaded.png\n")

# ---- The page, served here -------------------------------------------------
class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=page_dir))
threading.Thread(target=server.serve_forever, daemon=True).start()
url = "http://127.0.0.1:%d/index.html" % server.server_address[1]

options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--window-size=640,480", "--user-data-dir=" + os.path.join(work, "profile")):
    options.add_argument(flag)
options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
driver = webdriver.Chrome(service=webdriver.ChromeService("/usr/bin/chromedriver"), options=options) \
    if hasattr(webdriver, "ChromeService") else \
    webdriver.Chrome(service=webdriver.chrome.service.Service("/usr/bin/chromedriver"), options=options)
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


def wait_for_picture(name, timeout=30):
    """Waits until the canvas shows the Linux shot `name`; the number of
    pixels that still differ when the time is up."""
    reference = Image.open(os.path.join(linux, name)).convert("RGB")
    end = time.time() + timeout
    while True:
        picture = canvas_picture()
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


def click(x, y, window=(640, 480)):
    """A click at (x, y) of the game's 640x480 picture, letterboxed into a
    page of `window` CSS pixels as the game letterboxes it."""
    scale = min(window[0] / 640, window[1] / 480)
    px = (window[0] - 640 * scale) / 2 + (x + 0.5) * scale
    py = (window[1] - 480 * scale) / 2 + (y + 0.5) * scale
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(int(px), int(py))
    actions.pointer_action.pointer_down()
    actions.pointer_action.pause(0.05)
    actions.pointer_action.pointer_up()
    actions.perform()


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
                                .find(e => e.name.endsWith('/' + name)); return r ? r.responseEnd : null; };
        const main = performance.getEntriesByName('kelm-main');
        return [end('kelm.js'), end('kelm.wasm'), end('kelm.data'), main.length ? main[0].startTime : null]""")
    print("figure: of which kelm.js in at %s ms, kelm.wasm at %s ms, kelm.data at %s ms, main starts at %s ms"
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


def set_page_size(width, height):
    """Sizes the window so the page inside it is width x height."""
    driver.set_window_size(width, height)
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])


try:
    driver.get("about:blank")
    set_page_size(640, 480)
    driver.get(url)
    first = wait_for_first_frame()
    check(first is not None, "the title's first frame is shown (%s ms after navigation)" % first)
    size = driver.execute_script("const c = document.getElementById('canvas'); return [c.width, c.height]")
    check(size == [640, 480], "a 640x480 page gives a 640x480 canvas (%s)" % size)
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
    set_page_size(640, 480)
    n = wait_for_picture("typed.png")
    check(n == 0, "Start, clicked through the letterbox of a %dx%d page, types the first line "
          "(%d pixels differ from the Linux shot)" % (inner[0], inner[1], n))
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
    # storage both keep the first save, and the page says so. The line is
    # moved on first, so the refused save's bytes would differ.
    driver.execute_script(refuse_saves)
    click(320, 240)
    time.sleep(1.0)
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
    text = ""
    while time.time() < end and "has ended" not in text:
        time.sleep(0.2)
        text = driver.execute_script("return document.getElementById('message').textContent")
    check("The game has ended. Reload the page to play again." in text,
          "Exit ends the game and the page says so (%r)" % text)

    drain_console()
    errors = [e for e in console if e.get("level") == "SEVERE"]
    for e in errors:
        print("     console:", e.get("message"))
    check(not errors, "the browser's console holds no error (%d entries in all)" % len(console))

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
finally:
    driver.quit()
    server.shutdown()

if failures:
    print("%d checks failed; the pictures are in %s" % (len(failures), work))
    sys.exit(1)
shutil.rmtree(work, ignore_errors=True)
print("all checks passed")
