#!/usr/bin/env python3
"""Plays the browser build in headless Chromium, as a person would.

Serves the page (build-web/game) on 127.0.0.1 only, opens it in headless
Chromium (tests/desktop/devtools.py) at a size where the launcher and the
game are magnified twice, and plays the tour walkthrough's clicks: from the
launcher through the opening into the library, then on through every age
and journal to the end. Checks, from the page:

- both faces of the game's font are loaded by the first frame;
- the launcher's web-site button opens the home page beside the page;
- the game events the page prints on its console are the headless player's
  for the same clicks, into the library and for the whole tour;
- in the library the pointer is the hand over the next hotspot and the
  arrow off it, also in a browser window too small for twice, where the
  game is magnified once (and, with two device pixels to a CSS pixel,
  twice in device pixels); every window takes the largest whole scale that
  fits;
- a screenshot shows the library picture where the game puts it, each
  pixel a 2 x 2 square;
- music is fetched only as it is played, plays after the first click, and
  S switches it off and on;
- exit ends the program: the page says so and shows no window;
- the first load (all but the music) is at most 10 MB, and the page reports
  no console error or uncaught exception.

Prints the first frame's time and the first load's size; keeps screenshots
of the library, the conversation and the launcher after the credits in
OUTDIR.

usage: game_in_chromium.py GAME_DIR TOUR_SCRIPT TOUR_TRACE PICTURE_DIR OUTDIR
"""
import base64
import os
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from devtools import Failure, headless_chromium, served  # noqa: E402

GAME_DIR, TOUR, TRACE, PICTURES, OUTDIR = (os.path.abspath(a) for a in sys.argv[1:6])
# At 1400 x 1000 CSS pixels the launcher (440 x 400) and the game (635 x 420)
# are magnified twice.
VIEW = (1400, 1000)
SCALE = 2
TWIPS = 15
GAME_CLIENT = (635, 420)
# The launcher's web-site and exit buttons, in client pixels.
WEB_SITE, EXIT = (228, 292), (228, 332)
FIRST_LOAD_LIMIT = 10 * 1024 * 1024
PAGE_LIBRARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "web",
                            "web_system_library.js")
# The events the game's trace callback reports (the headless player's trace
# also has the backend's and the sound's lines).
GAME_EVENTS = ("node ", "frame ", "dialogue ", "journal ", "gameover", "theend", "hints ")


def tour_until_library():
    """The tour's steps up to the library, the expected game events for them,
    the tour's steps from the library on, and every game event of the tour."""
    steps = []
    for line in open(TOUR, encoding="utf-8"):
        words = line.split("#", 1)[0].split()
        if words:
            steps.append(words)
    events = [e for e in open(TRACE, encoding="utf-8").read().splitlines() if e.startswith(GAME_EVENTS)]
    library = next(i for i, e in enumerate(events) if e.endswith(" vaskarlibrary"))
    expected = events[:library + 1]
    # Each click in the game leads to the next node: the library is reached
    # after as many game clicks as nodes before it.
    taken, nodes = [], 0
    for step in steps:
        if nodes == library:
            return taken, expected, steps[len(taken):], events
        taken.append(step)
        if step[0] == "click" and step[1] == "game":
            nodes += 1
    raise Failure("the tour never reaches the library")


class Page:
    def __init__(self, devtools):
        self.devtools = devtools
        self.console, self.problems, self.requests = [], [], {}
        self.scale = SCALE  # what the windows should be magnified by now

    def pump(self, seconds):
        """Reads what the page says for a while."""
        end = time.time() + seconds
        while time.time() < end:
            self.devtools.call("Runtime.evaluate", expression="0")
            self.take_events()
            time.sleep(0.05)

    def take_events(self):
        for event in self.devtools.events:
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
                self.console.append(text)
                if params.get("type") in ("error", "assert"):
                    self.problems.append(f"console error: {text}")
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                self.problems.append(f"exception: {details.get('text')} {details.get('exception', {}).get('description', '')}")
            elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
                self.problems.append(f"console error: {params['entry'].get('text')} {params['entry'].get('url', '')}")
            elif method == "Network.requestWillBeSent":
                self.requests[params["requestId"]] = {"url": params["request"]["url"], "at": time.time(), "bytes": 0}
            elif method == "Network.loadingFinished" and params["requestId"] in self.requests:
                self.requests[params["requestId"]]["bytes"] = params.get("encodedDataLength", 0)
            elif method == "Network.loadingFailed" and not params.get("canceled"):
                url = self.requests.get(params["requestId"], {}).get("url", "?")
                self.problems.append(f"failed to load {url}: {params.get('errorText')}")
        self.devtools.events.clear()

    def trace(self):
        return [line[len("vaskar: "):] for line in self.console
                if line.startswith("vaskar: ") and line[len("vaskar: "):].startswith(GAME_EVENTS)]

    def wait_for(self, what, test, timeout=15):
        end = time.time() + timeout
        while time.time() < end:
            self.pump(0.1)
            if test():
                return
        raise Failure(f"{what} within {timeout} s; the console said:\n  " + "\n  ".join(self.console[-20:]) +
                      "\nproblems:\n  " + "\n  ".join(self.problems))

    def evaluate(self, expression):
        result = self.devtools.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def canvas(self, window):
        facts = self.evaluate(f"""(() => {{
            const c = document.querySelector('canvas[data-window="{window}"]');
            if (!c || c.style.display === 'none') return null;
            const r = c.getBoundingClientRect();
            const ratio = window.devicePixelRatio || 1;
            const fit = Math.max(1, Math.min(Math.floor(innerWidth * ratio / c.width),
                                             Math.floor(innerHeight * ratio / c.height)));
            return {{left: r.left, top: r.top, width: r.width, pixels: c.width, fit: fit,
                     pointer: c.dataset.pointer || '', cursor: c.style.cursor}};
        }})()""")
        if not facts:
            raise Failure(f"no {window} window on the page")
        return facts

    def point(self, window, x, y):
        canvas = self.canvas(window)
        scale = canvas["width"] / canvas["pixels"]
        # The game's magnification is known; every window's is the largest
        # whole number at which it fits the browser window.
        want = self.scale if window == "game" else canvas["fit"]
        if scale != want:
            raise Failure(f"the {window} window is magnified {scale} times, not {want}")
        return canvas["left"] + (x + 0.5) * scale, canvas["top"] + (y + 0.5) * scale

    def move(self, window, x, y):
        px, py = self.point(window, x, y)
        self.devtools.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)

    def click(self, window, x, y):
        px, py = self.point(window, x, y)
        self.devtools.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        for kind in ("mousePressed", "mouseReleased"):
            self.devtools.call("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left", clickCount=1)


    def play(self, step):
        """One step of a headless-player script: a click or a wait (a dump
        shows nothing here)."""
        if step[0] == "click":
            self.click(step[1], int(step[2]), int(step[3]))
        elif step[0] == "wait":
            # The time asked for, then until the game has been quiet for a
            # while longer than a sequence's frame: a busy machine may run
            # the page's timers late.
            self.pump(int(step[1]) / 1000)
            quiet_since, seen, end = time.time(), len(self.trace()), time.time() + 30
            while time.time() - quiet_since < 1.2 and time.time() < end:
                self.pump(0.1)
                if len(self.trace()) != seen:
                    quiet_since, seen = time.time(), len(self.trace())
        elif step[0] != "dump":
            raise Failure(f"this test plays clicks and waits only, not {' '.join(step)}")

    def expect_trace(self, expected):
        if self.trace() != expected:
            raise Failure("the page's trace is not the headless player's:\n--- expected:\n  " +
                          "\n  ".join(expected) + "\n--- page:\n  " + "\n  ".join(self.trace()))

    def key(self, name, code):
        for kind in ("keyDown", "keyUp"):
            self.devtools.call("Input.dispatchKeyEvent", type=kind, key=name.lower(), code=f"Key{name}",
                               windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)


def rgb(path_or_png, png=False):
    """Width, height and RGB bytes of a picture, through ImageMagick."""
    source = "png:-" if png else path_or_png + "[0]"
    data = path_or_png if png else None
    size = subprocess.run(["identify", "-format", "%w %h", source], input=data, check=True,
                          capture_output=True).stdout.split()
    pixels = subprocess.run(["convert", source, "-depth", "8", "rgb:-"], input=data, check=True,
                            capture_output=True).stdout
    return int(size[0]), int(size[1]), pixels


def check_picture(shot_png, canvas):
    """Mean difference per channel between the library picture, magnified
    twice where the game places it, and the screenshot."""
    width, height, picture = rgb(os.path.join(PICTURES, "VASKARLIBRARY.jpg"))
    shot_width, shot_height, shot = rgb(shot_png, png=True)
    # Where the game puts a scene picture: centred, 250 twips above the middle.
    left = ((GAME_CLIENT[0] - width) * TWIPS // 2) // TWIPS
    top = ((GAME_CLIENT[1] * TWIPS - height * TWIPS) // 2 - 250) // TWIPS
    origin_x, origin_y = round(canvas["left"]) + left * SCALE, round(canvas["top"]) + top * SCALE
    total = count = 0
    for y in range(0, height, 3):
        for x in range(0, width, 3):
            want = picture[(y * width + x) * 3:(y * width + x) * 3 + 3]
            for d in (0, SCALE - 1):  # both corners of the magnified pixel
                sx, sy = origin_x + x * SCALE + d, origin_y + y * SCALE + d
                if not (0 <= sx < shot_width and 0 <= sy < shot_height):
                    raise Failure("the library picture lies outside the screenshot")
                got = shot[(sy * shot_width + sx) * 3:(sy * shot_width + sx) * 3 + 3]
                total += sum(abs(a - b) for a, b in zip(want, got))
                count += 3
    return total / count


def main():
    shutil.rmtree(OUTDIR, ignore_errors=True)
    os.makedirs(OUTDIR)
    steps, expected, rest, events = tour_until_library()
    library_click = rest[0]
    with served(GAME_DIR) as root, headless_chromium(*VIEW) as devtools:
        for domain in ("Page", "Runtime", "Log", "Network"):
            devtools.call(f"{domain}.enable")
        page = Page(devtools)
        opened = time.time()
        devtools.call("Page.navigate", url=root + "index.html")
        page.wait_for("no first frame", lambda: any(c.startswith("vaskar: first frame") for c in page.console))
        first_frame = page.evaluate("window.vaskarFirstFrameMs")
        # Text is drawn in the game's own font, both faces loaded before the
        # first frame.
        faces = page.evaluate("[...document.fonts].filter(f => f.family.includes('Vaskar Sans'))"
                              ".map(f => f.weight + ' ' + f.status).sort()")
        if faces != ["bold loaded", "normal loaded"]:
            raise Failure(f"the game's font faces are not loaded: {faces}")
        page.canvas("launcher")
        first_load = sum(r["bytes"] for r in page.requests.values() if "/Sound/" not in r["url"])
        # The launcher's web-site button opens the game's home page beside
        # the page, in a new tab (window.open, seen here in place of a tab).
        page.evaluate("window.vaskarOpened = []; window.open = (...a) => { window.vaskarOpened.push(a[0]); }")
        page.click("launcher", *WEB_SITE)
        page.pump(0.3)
        opened_pages = page.evaluate("window.vaskarOpened")
        if opened_pages != ["web/index.html"] or not os.path.isfile(os.path.join(GAME_DIR, "web", "index.html")):
            raise Failure(f"the web-site button opened {opened_pages}, not the home page beside the game")
        for step in steps:
            before = len(page.trace())
            page.play(step)
            if step[:2] == ["click", "game"]:
                page.wait_for(f"no game event after clicking {step[2:]}", lambda: len(page.trace()) > before)
        page.pump(0.5)
        page.expect_trace(expected)

        # The hand over the library's next hotspot, the arrow off every one.
        page.move("game", int(library_click[2]), int(library_click[3]))
        page.pump(0.2)
        over = page.canvas("game")
        if over["pointer"] != "hand" or not over["cursor"].startswith("url("):
            raise Failure(f"over a hotspot the pointer is {over['pointer']!r} ({over['cursor'][:40]})")
        page.move("game", 1, 1)
        page.pump(0.2)
        off = page.canvas("game")
        if off["pointer"] != "arrow":
            raise Failure(f"off the hotspots the pointer is {off['pointer']!r}")

        shot = base64.b64decode(devtools.call("Page.captureScreenshot", format="png")["data"])
        page.take_events()
        with open(os.path.join(OUTDIR, "library.png"), "wb") as f:
            f.write(shot)
        difference = check_picture(shot, off)
        if difference > 2:
            raise Failure(f"the library picture differs from the screenshot by {difference:.1f} on average")

        # A browser window too small for twice the game: once, and the hand
        # still where the hotspot is.
        # With two device pixels to a CSS pixel, twice in device pixels is
        # once in CSS pixels.
        page.scale = 1
        for ratio in (1, 2):
            devtools.call("Emulation.setDeviceMetricsOverride", width=700, height=480, deviceScaleFactor=ratio,
                          mobile=False)
            page.wait_for(f"the game not {GAME_CLIENT[0]} CSS pixels wide in a small browser window ({ratio}x)",
                          lambda: page.canvas("game")["width"] == GAME_CLIENT[0])
            page.move("game", 1, 1)
            page.move("game", int(library_click[2]), int(library_click[3]))
            page.pump(0.2)
            if page.canvas("game")["pointer"] != "hand":
                raise Failure(f"in a small browser window ({ratio}x) the hand is not over the hotspot")
        devtools.call("Emulation.clearDeviceMetricsOverride")
        page.scale = SCALE
        page.wait_for("the game not magnified twice again", lambda: page.canvas("game")["width"] == GAME_CLIENT[0] * 2)

        # Music is fetched as it is played: the launcher's and the age's
        # pieces only. The click started sound: the age's music plays and the
        # link's effect was decoded and played.
        music = sorted({r["url"].rsplit("/", 1)[-1] for r in page.requests.values() if r["url"].endswith(".mp3")})
        if music != ["Launcher.mp3", "Vaskar.mp3"]:
            raise Failure(f"the pieces fetched are {music}, not the two played")
        page.wait_for("no music playing", lambda: page.evaluate("window.vaskarMusicPlaying") == "Sound/Vaskar.mp3")
        if page.evaluate("window.vaskarEffectPlayed") != "Sound/LinkSound.wav":
            raise Failure(f"the link's effect was not played: {page.evaluate('window.vaskarEffectPlayed')!r}")
        # S switches the sound off and on again.
        page.key("S", 83)
        page.wait_for("the music still playing after S", lambda: page.evaluate("window.vaskarMusicPlaying") == "")
        page.key("S", 83)
        page.wait_for("no music after S again",
                      lambda: page.evaluate("window.vaskarMusicPlaying") == "Sound/Vaskar.mp3")
        # The rest of the tour, through every age and journal to the end
        # picture and the closing conversation, as the headless player plays it.
        for step in rest:
            if step[0] == "close":
                break  # the end of the program: a page has no close box, exit is below
            page.play(step)
            page.pump(0.05)
            if not os.path.exists(os.path.join(OUTDIR, "conversation.png")) and \
                    any(e.startswith("dialogue ") for e in page.trace()):
                page.pump(0.3)
                with open(os.path.join(OUTDIR, "conversation.png"), "wb") as f:
                    f.write(base64.b64decode(devtools.call("Page.captureScreenshot", format="png")["data"]))
        page.pump(1)
        page.expect_trace(events)
        shot = base64.b64decode(devtools.call("Page.captureScreenshot", format="png")["data"])
        with open(os.path.join(OUTDIR, "end.png"), "wb") as f:
            f.write(shot)
        page.take_events()

        # The game's message box ("ERROR !", where a picture is missing from
        # the resources, which the shipped game never is) is an overlay in
        # the page: the page's own library shows it, in the page's own style,
        # over the game, with its button in focus; the button takes it away.
        with open(PAGE_LIBRARY, encoding="utf-8") as f:
            library = f.read()
        message = page.evaluate("""(() => {
          const LibraryManager = {library: {}};
          const mergeInto = (library, members) => Object.assign(library, members);
          const UTF8ToString = text => text;
          %s
          const VaskarPage = LibraryManager.library.$VaskarPage;
          LibraryManager.library.vaskar_page_message('ERROR !', 'Vaskar Umbrel');
          const box = document.querySelector('.vaskar-message');
          if (!box) return null;
          const button = box.querySelector('button');
          const seen = [box.getAttribute('role'), box.querySelector('h2').textContent,
                        box.querySelector('p').textContent, getComputedStyle(box).position,
                        document.activeElement === button, button.textContent];
          button.click();
          return seen.concat([document.querySelectorAll('.vaskar-message').length]);
        })()""" % library)
        if message != ["alertdialog", "Vaskar Umbrel", "ERROR !", "fixed", True, "OK", 0]:
            raise Failure(f"the message box is not shown and taken away as it should be: {message}")

        # Exit ends the program: the page says so and shows no window.
        page.click("launcher", *EXIT)
        page.wait_for("no end of the program after exit", lambda: page.evaluate(
            "!!document.querySelector('.vaskar-ended') && "
            "[...document.querySelectorAll('canvas')].every(c => c.style.display === 'none')"))

        if first_load > FIRST_LOAD_LIMIT:
            raise Failure(f"the first load is {first_load} bytes, more than {FIRST_LOAD_LIMIT}")
        if page.problems:
            raise Failure("the page reported problems:\n  " + "\n  ".join(page.problems))
        print(f"game_in_chromium: the tour's {len(events)} game events as the headless player's, the hand over a "
              f"hotspot, the library picture within {difference:.1f}; first frame at {first_frame:.0f} ms, "
              f"first load {first_load / 1e6:.2f} MB ({time.time() - opened:.1f} s in all)", flush=True)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"game_in_chromium: {failure}", file=sys.stderr)
        sys.exit(1)
