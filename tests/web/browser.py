"""What the page's checks and timings share: a page folder served on
127.0.0.1 from a thread of the script, and Debian's headless Chromium
driven through Selenium, with a profile of its own and nothing of its own
on the network."""
import functools
import http.server
import threading

from selenium import webdriver


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Each file with the type a browser wants of a page's module, scripts
    and manifest, and no log line a request."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


def serve(folder, handler=Quiet):
    """Serves FOLDER with HANDLER; returns the server and its page's address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/index.html" % server.server_address[1]


def chromium(profile, console=False):
    """Headless Chromium in a 640x480 window, its profile in the folder
    PROFILE; with CONSOLE, the page's console kept for get_log("browser")."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--window-size=640,480", "--user-data-dir=" + profile):
        options.add_argument(flag)
    if console:
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # Selenium 4.10 and later name the service at the top of the package.
    service = webdriver.ChromeService if hasattr(webdriver, "ChromeService") else webdriver.chrome.service.Service
    return webdriver.Chrome(service=service("/usr/bin/chromedriver"), options=options)
