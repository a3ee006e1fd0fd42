#!/usr/bin/env python3
"""Plays the real game as a person would, in an X server of its own.

Starts Xvfb, runs vaskar-umbrel with the outline word, and drives it with
xdotool: play, the opening, the starting age's clicks up to the first
journal (taken from the tour walkthrough), the journal's pages, back to the
game, S, X, fullscreen and back, Escape, exit. After each step it takes a
screenshot of the whole screen and checks it against the pictures the build
drew: the launcher's background, the scene picture where the game places it
(at 2x, and in short runs at 1x and at 2x with SDL's software renderer,
fullscreen too), the hotspot
outlines, the journal page, the letterboxed fullscreen picture. The scene
each click should lead to is what the headless player shows for the same
clicks. Every screenshot is kept in OUTDIR.

usage: play_in_x.py GAME HEADLESS TOUR_SCRIPT PICTURE_DIR OUTDIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

GAME, HEADLESS, TOUR, PICTURES, OUTDIR = (os.path.abspath(a) for a in sys.argv[1:6])
SCREEN = (1920, 1080)
TWIPS = 15
GAME_CLIENT = (635, 420)
JOURNAL_CLIENT = (784, 540)
LAUNCHER_CLIENT = (440, 400)
OUTLINE = (255, 214, 64)
# Client pixels of the launcher's buttons and the journal's leave button.
PLAY, EXIT = (228, 172), (228, 332)
LEAVE_JOURNAL = (394, 516)


class Failure(Exception):
    pass


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


class Picture:
    """RGB pixels, row by row."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def load(path):
        size = run("identify", "-format", "%w %h", path + "[0]").split()
        data = subprocess.run(["convert", path + "[0]", "-depth", "8", "rgb:-"], check=True,
                              capture_output=True).stdout
        return Picture(int(size[0]), int(size[1]), data)

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])


def reference(name):
    for ext in ("png", "jpg", "bmp"):
        path = os.path.join(PICTURES, f"{name.upper()}.{ext}")
        if os.path.exists(path):
            return Picture.load(path)
        path = os.path.join(PICTURES, f"{name}.{ext}")
        if os.path.exists(path):
            return Picture.load(path)
    raise Failure(f"no picture {name} in {PICTURES}")


def difference(shot, picture, left, top, scale, rows=None):
    """Mean difference per channel between the picture, magnified `scale` times
    at left,top of the screenshot, and the screenshot; sampled on a grid that
    covers every magnified pixel's corners."""
    height = rows if rows else picture.height
    total = count = 0
    for y in range(0, height, 3):
        for x in range(0, picture.width, 3):
            want = picture.at(x, y)
            for dy, dx in ((0, 0), (scale - 1, scale - 1)):
                sx, sy = left + x * scale + dx, top + y * scale + dy
                if not (0 <= sx < shot.width and 0 <= sy < shot.height):
                    return 255.0
                got = shot.at(sx, sy)
                total += sum(abs(a - b) for a, b in zip(want, got))
                count += 3
    return total / count


class Session:
    def __init__(self, label, scale_env, renderer=None):
        self.label, self.step = label, 0
        self.writers = {}  # the screenshots being written as PNG, by file
        # What to add to the place xdotool reports for a window framed by the
        # window manager to reach its first client pixel (found on the
        # launcher's first screenshot).
        self.correction = (0, 0)
        # The server picks a free display itself and says which: choosing
        # one first raced the other tests that start X servers.
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                                      "-nolisten", "tcp"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as said:
            number = said.readline().strip()
        self.wm = None
        if not number.isdigit():
            self.close()
            raise Failure("Xvfb did not start")
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        self.env.pop("WAYLAND_DISPLAY", None)
        if scale_env:
            self.env["VASKAR_SCALE"] = scale_env
        else:
            self.env.pop("VASKAR_SCALE", None)
        if renderer:
            self.env["VASKAR_RENDERER"] = renderer
        else:
            self.env.pop("VASKAR_RENDERER", None)
        self.wait_for(["xdotool", "getdisplaygeometry"], "Xvfb did not start")
        # A window manager, as on a desktop: fullscreen is its to grant. On a
        # busy machine openbox now and then never comes up: try again.
        for attempt in range(3):
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if self.wait_for(["xdotool", "get_num_desktops"], "openbox did not start", give_up=attempt == 2):
                break
            self.wm.kill()
            self.wm.wait()
            self.wm = None
        self.workdir = tempfile.mkdtemp(prefix="vaskar-play-")
        self.log = os.path.join(OUTDIR, f"{label}-game.log")
        with open(self.log, "w") as log:
            self.game = subprocess.Popen([GAME, "Qzorb"], cwd=self.workdir, env=self.env,
                                         stdout=log, stderr=log)

    # Waits up to 20 s for the command to succeed; then either says so
    # (give_up=False) or ends the session and fails.
    def wait_for(self, command, complaint, give_up=True):
        end = time.time() + 20
        while time.time() < end:
            if subprocess.run(command, env=self.env, capture_output=True).returncode == 0:
                return True
            time.sleep(0.1)
        if not give_up:
            return False
        self.close()
        raise Failure(complaint)

    def close(self):
        for writer in getattr(self, "writers", {}).values():
            writer.wait()
        game = getattr(self, "game", None)
        if game and game.poll() is None:
            game.kill()
            game.wait()
        if self.wm:
            self.wm.terminate()
            self.wm.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        if hasattr(self, "workdir"):
            shutil.rmtree(self.workdir, ignore_errors=True)

    def x(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True).stdout.strip()

    def window(self, caption, timeout=10.0):
        """Id and geometry (x, y, width, height) of the shown window with that caption."""
        end = time.time() + timeout
        while time.time() < end:
            for wid in self.x("search", "--onlyvisible", "--name", f"^{caption}$").split():
                geometry = dict(line.split("=") for line in self.x("getwindowgeometry", "--shell", wid).split())
                x, y, w, h = (int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
                return wid, (x + self.correction[0], y + self.correction[1], w, h)
            time.sleep(0.1)
        raise Failure(f"{self.label}: no window '{caption}' is shown")

    def visible(self, caption):
        return bool(self.x("search", "--onlyvisible", "--name", f"^{caption}$"))

    def screenshot(self, what):
        self.step += 1
        raw = os.path.join(self.workdir, "shot.rgb")
        subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", f"rgb:{raw}"],
                       check=True, env=self.env, capture_output=True)
        with open(raw, "rb") as f:
            shot = Picture(SCREEN[0], SCREEN[1], f.read())
        # The kept copy is written while the play goes on.
        png = os.path.join(OUTDIR, f"{self.label}-{self.step:02d}-{what}.png")
        if png in self.writers:
            self.writers[png].wait()  # a retry of the step: its last try is kept
        kept = raw + f".{len(self.writers)}.{self.step}"
        os.replace(raw, kept)
        self.writers[png] = subprocess.Popen(
            ["sh", "-c", f'convert -size {SCREEN[0]}x{SCREEN[1]} -depth 8 "rgb:{kept}" "{png}" && rm "{kept}"'])
        return shot

    def expect(self, what, check, timeout=8.0):
        """Screenshots until `check(shot)` gives no complaint; keeps the last."""
        end = time.time() + timeout
        while True:
            self.step_shot = shot = self.screenshot(what)
            complaint = check(shot)
            if not complaint:
                print(f"{self.label} {self.step:02d} {what}: ok", flush=True)
                return shot
            if time.time() > end:
                raise Failure(f"{self.label} step {self.step} ({what}): {complaint}")
            self.step -= 1  # the next try overwrites this screenshot
            time.sleep(0.3)

    def click(self, geometry, scale, point):
        x, y = geometry[0] + point[0] * scale + scale // 2, geometry[1] + point[1] * scale + scale // 2
        self.x("mousemove", "--sync", str(x), str(y))
        self.x("click", "1")

    def key(self, caption, key):
        wid, _ = self.window(caption)
        self.x("windowfocus", "--sync", wid)
        self.x("key", key)


def scene_place(picture):
    """Where the game puts a scene picture in its client area, in pixels."""
    left = (GAME_CLIENT[0] * TWIPS - picture.width * TWIPS) // 2
    top = (GAME_CLIENT[1] * TWIPS - picture.height * TWIPS) // 2 - 250
    return left // TWIPS, top // TWIPS


def picture_check(picture, origin, scale, place, rows=None, limit=12.0):
    def check(shot):
        d = difference(shot, picture, origin[0] + place[0] * scale, origin[1] + place[1] * scale, scale, rows)
        return None if d <= limit else f"the picture differs from the screen by {d:.1f} on average"
    return check


def locate(shot, picture, guess, scale, reach=48):
    """Where the picture, magnified `scale` times, lies in the screenshot near
    `guess`: the offset with the least difference over a sparse sample."""
    sample = [(x, y) for y in range(4, min(picture.height, 150), 13) for x in range(4, picture.width, 17)]
    best = None
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            left, top = guess[0] + dx, guess[1] + dy
            total = 0
            for x, y in sample:
                sx, sy = left + x * scale, top + y * scale
                if not (0 <= sx < shot.width and 0 <= sy < shot.height):
                    total = None
                    break
                total += sum(abs(a - b) for a, b in zip(picture.at(x, y), shot.at(sx, sy)))
                if best and total >= best[0]:
                    break
            if total is not None and (not best or total < best[0]):
                best = (total, dx, dy)
    return best[1:] if best else (0, 0)


def launcher_check(s, scale):
    if s.correction == (0, 0):
        _, reported = s.window("Vaskar Umbrel Launcher")
        time.sleep(0.5)
        s.correction = locate(s.screenshot("framed"), reference("LAUNCHER"), reported, scale)
        s.step -= 1
    wid, geometry = s.window("Vaskar Umbrel Launcher")
    want = (LAUNCHER_CLIENT[0] * scale, LAUNCHER_CLIENT[1] * scale)
    if geometry[2:] != want:
        raise Failure(f"{s.label}: the launcher is {geometry[2:]} pixels, not {want}")
    # The title, above the buttons.
    s.expect("launcher", picture_check(reference("LAUNCHER"), geometry, scale, (0, 0), rows=150))
    return geometry


def tour_through_first_journal():
    """The tour's clicks from play through the first journal and one click
    beyond it, with the window on show and the picture in it (a scene, a
    sequence's frame, a journal page) after each, as the headless player
    plays them."""
    lines, in_journal = [], False
    with open(TOUR) as f:
        for line in f:
            line = line.split("#")[0].strip()
            if not line:
                continue
            lines.append(line)
            if line.startswith("click journal"):
                in_journal = True
            elif in_journal and line.startswith("click game"):
                break
    script = "".join(f"{line}\ndump\n" for line in lines)
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as f:
        f.write(script)
    trace = run(HEADLESS, f.name).splitlines()
    os.unlink(f.name)
    steps, window, shows = [], "launcher", {}
    for entry in trace:
        words = entry.split()
        if words[0] == "node":
            shows["game"] = words[2]
        elif words[0] == "frame":
            shows["game"] = words[3]
        elif words[0] == "journal":
            shows["journal"] = "journal" + words[1] + words[2]
        elif words[0] == "shown":
            window = words[1]
        elif words[0] == "state":
            steps.append((lines[len(steps)], window, shows.get(window)))
    if len(steps) != len(lines) or not in_journal:
        raise Failure("the tour's first journal could not be followed in the headless player")
    return steps


def full_run():
    s = Session("2x", None)
    try:
        scale = 2  # 1920 x 1080 gives the game and the launcher 2x, the journal 1x
        launcher = launcher_check(s, scale)
        game = journal = None
        steps = tour_through_first_journal()
        *walk, (last_click, _, last_scene) = steps
        for i, (line, window, scene) in enumerate(walk):
            words = line.split()
            if words[0] == "click":
                target = {"launcher": launcher, "game": game, "journal": journal}[words[1]]
                s.click(target, 1 if words[1] == "journal" else scale, (int(words[2]), int(words[3])))
            # A step that a wait follows is on its way (the opening, a
            # sequence): its picture is checked after the wait.
            if scene is None or (i + 1 < len(walk) and walk[i + 1][0].startswith("wait")):
                continue
            if window == "game":
                _, game = s.window("Vaskar Umbrel", timeout=15)
                want = (GAME_CLIENT[0] * scale, GAME_CLIENT[1] * scale)
                if game[2:] != want:
                    raise Failure(f"the game window is {game[2:]} pixels, not {want}")
                if s.visible("The Journals"):
                    raise Failure("the journal window is still shown beside the game")
                picture = reference(scene)
                s.expect(scene, picture_check(picture, game, scale, scene_place(picture)), timeout=15)
            else:
                _, journal = s.window("The Journals")
                if journal[2:] != JOURNAL_CLIENT:
                    raise Failure(f"the journal window is {journal[2:]} pixels, not {JOURNAL_CLIENT}")
                if s.visible("Vaskar Umbrel"):
                    raise Failure("the game window is still shown beside the journal")
                s.expect(scene, picture_check(reference(scene), journal, 1, (0, 0)))
        place = scene_place(picture)

        s.key("Vaskar Umbrel", "s")
        back = s.expect("sound-switched", picture_check(picture, game, scale, place))

        def outlines(shot):
            changed = outline = 0
            x0, y0, w, h = game
            for y in range(y0, y0 + h):
                row = slice((y * SCREEN[0] + x0) * 3, (y * SCREEN[0] + x0 + w) * 3)
                if shot.data[row] == back.data[row]:
                    continue  # most rows hold no outline
                for x in range(x0, x0 + w):
                    if shot.at(x, y) != back.at(x, y):
                        changed += 1
                        outline += shot.at(x, y) == OUTLINE
            if outline < 200:
                return f"only {outline} pixels of hotspot outline"
            if outline != changed:
                return f"{changed - outline} pixels changed that are no outline"
            return None
        s.key("Vaskar Umbrel", "x")
        s.expect("outlines", outlines)
        s.key("Vaskar Umbrel", "x")
        s.expect("outlines-off", picture_check(picture, game, scale, place, limit=0.5))

        # Fullscreen: the same picture, letterboxed at the largest whole scale
        # on black; a click there reaches the hotspot under it.
        s.key("Vaskar Umbrel", "F11")
        s.expect("fullscreen", letterboxed(picture, place))
        words = last_click.split()
        s.click(FULL_MARGIN, FULL_SCALE, (int(words[2]), int(words[3])))
        picture = reference(last_scene)
        place = scene_place(picture)
        s.expect(f"fullscreen-{last_scene}", letterboxed(picture, place))
        s.key("Vaskar Umbrel", "alt+Return")

        def windowed(shot):
            _, now = s.window("Vaskar Umbrel")
            if now[2:] != game[2:]:
                return f"the window is {now[2:]} pixels after fullscreen, not {game[2:]}"
            return picture_check(picture, now, scale, place)(shot)
        s.expect("windowed-again", windowed)

        s.key("Vaskar Umbrel", "Escape")
        launcher_check(s, scale)
        if s.visible("Vaskar Umbrel"):
            raise Failure("the game window is still shown after Escape")
        s.click(launcher, scale, EXIT)
        try:
            status = s.game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the game still runs after exit")
        if status != 0:
            raise Failure(f"the game ended with status {status}: {open(s.log).read()}")
        s.screenshot("after-exit")
        print("2x: exit status 0", flush=True)
    finally:
        s.close()


# The game window in fullscreen: the largest whole scale, on black.
FULL_SCALE = min(SCREEN[0] // GAME_CLIENT[0], SCREEN[1] // GAME_CLIENT[1])
FULL_MARGIN = ((SCREEN[0] - GAME_CLIENT[0] * FULL_SCALE) // 2, (SCREEN[1] - GAME_CLIENT[1] * FULL_SCALE) // 2, 0, 0)


def letterboxed(picture, place):
    def check(shot):
        complaint = picture_check(picture, FULL_MARGIN, FULL_SCALE, place)(shot)
        if complaint:
            return complaint
        if any(shot.at(x, y) != (0, 0, 0) for x in range(0, FULL_MARGIN[0], 7) for y in range(0, SCREEN[1], 7)):
            return "the margin left of the picture is not black"
        return None
    return check


def short_run(label, scale, renderer=None):
    """The launcher and the first scene, then Escape and exit; with SDL's
    software renderer also fullscreen and back, as that draws through the
    window's own surface."""
    s = Session(label, str(scale), renderer)
    try:
        launcher = launcher_check(s, scale)
        s.click(launcher, scale, PLAY)
        steps = tour_through_first_journal()
        first = next(scene for line, window, scene in steps if line.startswith("wait"))
        picture = reference(first)
        _, game = s.window("Vaskar Umbrel", timeout=15)
        if game[2:] != (GAME_CLIENT[0] * scale, GAME_CLIENT[1] * scale):
            raise Failure(f"the game window is {game[2:]} pixels at {label}")
        place = scene_place(picture)
        s.expect(first, picture_check(picture, game, scale, place), timeout=15)
        if renderer:
            s.key("Vaskar Umbrel", "F11")
            s.expect("fullscreen", letterboxed(picture, place))
            s.key("Vaskar Umbrel", "alt+Return")
            s.expect("windowed-again", picture_check(picture, game, scale, place))
        s.key("Vaskar Umbrel", "Escape")
        launcher = launcher_check(s, scale)
        s.click(launcher, scale, EXIT)
        if s.game.wait(timeout=10) != 0:
            raise Failure(f"the game ended with an error status at {label}")
    finally:
        s.close()


if __name__ == "__main__":
    shutil.rmtree(OUTDIR, ignore_errors=True)
    os.makedirs(OUTDIR)
    for tool in ("Xvfb", "openbox", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print(f"play_in_x: {tool} is missing (tools/build.sh installs it)", file=sys.stderr)
            sys.exit(1)
    try:
        short_run("1x", 1)
        short_run("2x-software", 2, "software")
        full_run()
    except Failure as failure:
        print(f"play_in_x: {failure}", file=sys.stderr)
        sys.exit(1)
