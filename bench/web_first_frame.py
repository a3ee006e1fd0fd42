"""The browser build's first frame and first load, measured in the page.

The page (build-web/game) is served on 127.0.0.1 and opened in headless
Chromium with the cache off, again and again; each time the page notes the
moment its first frame is drawn (window.vaskarFirstFrameMs, from the start
of the navigation) and DevTools counts the bytes loaded by then. The floor
is a page of one canvas that draws one frame once its script has loaded,
served and measured the same way.
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from devtools import Failure, headless_chromium, served  # noqa: E402

FLOOR_PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>floor</title><link rel="icon" href="data:,"></head>
<body><canvas id="c" width="440" height="400"></canvas>
<script>
const context = document.getElementById('c').getContext('2d', {alpha: false});
context.fillStyle = 'rgb(40,40,40)';
context.fillRect(0, 0, 440, 400);
window.vaskarFirstFrameMs = performance.now();
</script></body></html>
"""


def first_frames(devtools, address, runs):
    """The first frame's time (ms) of each run, and the bytes loaded by then
    in the last run."""
    times, loaded = [], 0
    for _ in range(runs):
        devtools.events.clear()
        devtools.call("Page.navigate", url="about:blank")
        devtools.call("Page.navigate", url=address)
        end = time.time() + 30
        value = None
        while value is None and time.time() < end:
            result = devtools.call("Runtime.evaluate", expression="window.vaskarFirstFrameMs", returnByValue=True)
            value = result["result"].get("value")
            if value is None:
                time.sleep(0.02)
        if value is None:
            raise Failure(f"{address} drew no first frame within 30 s")
        times.append(value)
        loaded = sum(e["params"].get("encodedDataLength", 0) for e in devtools.events
                     if e.get("method") == "Network.loadingFinished")
    return times, loaded


def measure(game_dir, runs):
    """Median first frame of the game's page and of the floor page (ms), and
    the bytes the game's page loaded by its first frame."""
    with tempfile.TemporaryDirectory(prefix="vaskar-floor-page-") as floor_dir:
        with open(os.path.join(floor_dir, "index.html"), "w") as f:
            f.write(FLOOR_PAGE)
        with served(game_dir) as game, served(floor_dir) as floor, headless_chromium(1400, 1000) as devtools:
            for domain in ("Page", "Runtime", "Network"):
                devtools.call(f"{domain}.enable")
            devtools.call("Network.setCacheDisabled", cacheDisabled=True)
            game_times, floor_times = [], []
            loaded = 0
            for _ in range(runs):  # alternating, so that both see the same machine
                times, loaded = first_frames(devtools, game + "index.html", 1)
                game_times += times
                floor_times += first_frames(devtools, floor + "index.html", 1)[0]
    return statistics.median(game_times), statistics.median(floor_times), loaded
