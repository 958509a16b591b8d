#!/usr/bin/python3
"""page_check.py PAGE_FOLDER TITLE LANGUAGE: a page kelm-pack made, served
on 127.0.0.1 and opened in headless Chromium: its <title> and language are
the game's, the title's data loads and the game draws its title screen and
keeps running (a game that cannot read its data stops, and the page says
so), and the rest of the data comes in behind the title.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "web"))
from browser import chromium, serve  # noqa: E402


def main():
    folder, title, language = sys.argv[1:4]
    server, address = serve(folder)
    driver = chromium(tempfile.mkdtemp(prefix="page-check-"))
    try:
        driver.get(address)
        failures = []
        if driver.title != title:
            failures.append(f"the page's title is {driver.title!r}, not {title!r}")
        lang = driver.execute_script("return document.documentElement.lang")
        if lang != language:
            failures.append(f"the page's language is {lang!r}, not {language!r}")
        # The loading panel goes when the game draws its first frame.
        end = time.time() + 60
        while time.time() < end and driver.execute_script(
                "return getComputedStyle(document.getElementById('panel')).display") != "none":
            time.sleep(0.2)
        time.sleep(2)
        panel = driver.execute_script("return getComputedStyle(document.getElementById('panel')).display")
        said = driver.execute_script("return document.getElementById('message').textContent")
        if panel != "none":
            failures.append(f"the game did not show its title screen; the page says {said!r}")
        drawn = driver.execute_script("""
            const c = document.getElementById('canvas');
            const copy = document.createElement('canvas');
            copy.width = c.width; copy.height = c.height;
            copy.getContext('2d').drawImage(c, 0, 0);
            const d = copy.getContext('2d').getImageData(0, 0, copy.width, copy.height).data;
            let lit = 0;
            for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 30) lit++;
            return lit;""")
        if not drawn:
            failures.append("the canvas is black: nothing of the title screen was drawn")
        end = time.time() + 60
        while time.time() < end and driver.execute_script("return Module.kelmStoryData.state") != "in":
            time.sleep(0.2)
        if driver.execute_script("return Module.kelmStoryData.state") != "in":
            failures.append("the rest of the data (kelm-story.data.gz) never came in")
        for line in failures:
            print(f"page_check: {line}", file=sys.stderr)
        if failures:
            return 1
        print(f"page_check: {title!r} ({language}) loads its data, shows its title screen and takes in the rest")
        return 0
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
