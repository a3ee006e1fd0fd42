#!/usr/bin/env python3
"""Starts the real game in environments a player might give it by accident
or on purpose, each in an X server of its own, and expects it to play and to
end cleanly in every one:

  windows destroyed by another X client (what their close boxes do),
  SIGTERM and SIGINT in the launcher, the game and the journal (a clean exit),
  no audio device (silent play),
  a missing Sound folder and a damaged one (silence, the game goes on),
  a read-only working directory (nothing written, the game plays),
  two copies at once,
  standard input, output and error closed.

(No display at all is tests/no_display.cmake's.)

usage: hostile_environments.py GAME SOUND_DIR TOUR_SCRIPT
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

GAME, SOUNDS, TOUR = (os.path.abspath(a) for a in sys.argv[1:4])
LAUNCHER, GAME_WINDOW, JOURNAL = "Vaskar Umbrel Launcher", "Vaskar Umbrel", "The Journals"
# Client pixels of the launcher's buttons (the windows are drawn at 1x here).
PLAY, EXIT = (228, 172), (228, 332)


class Failure(Exception):
    pass


class Desktop:
    """An X server with a window manager, and the games started on it."""

    def __init__(self):
        # The server picks a free display itself and says which.
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as said:
            number = said.readline().strip()
        if not number.isdigit():
            self.xvfb.kill()
            raise Failure("Xvfb did not start")
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy", VASKAR_SCALE="1")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = None
        self.games = []
        try:
            self.until(lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env,
                                              capture_output=True).returncode == 0, "Xvfb did not start")
            # On a busy machine openbox now and then never comes up: try again.
            for attempt in range(3):
                self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                           stderr=open(os.path.join(OUT, f"openbox-{number}.log"), "a"))
                try:
                    self.until(lambda: subprocess.run(["xdotool", "get_num_desktops"], env=self.env,
                                                      capture_output=True).returncode == 0,
                               "openbox did not start", timeout=20.0)
                    break
                except Failure:
                    self.wm.kill()
                    self.wm.wait()
                    self.wm = None
                    if attempt == 2:
                        raise
        except Failure:
            self.close()
            raise

    # Generous: the machine may be busy building.
    def until(self, done, complaint, timeout=30.0):
        end = time.time() + timeout
        while time.time() < end:
            if done():
                return
            time.sleep(0.1)
        raise Failure(complaint)

    def start(self, cwd, env=None, closed_streams=False, wrap=(), program=None):
        log = None if closed_streams else open(os.path.join(OUT, f"{os.path.basename(cwd)}-{len(self.games)}.log"), "w")
        game = subprocess.Popen([*wrap, program or GAME], cwd=cwd, env=dict(self.env, **(env or {})),
                                stdin=None if closed_streams else subprocess.DEVNULL,
                                stdout=log, stderr=log,
                                preexec_fn=(lambda: [os.close(fd) for fd in (0, 1, 2)]) if closed_streams else None)
        self.games.append(game)
        return game

    def x(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True).stdout.split()

    def windows(self, caption, pid=None):
        found = self.x("search", "--onlyvisible", "--name", f"^{caption}$")
        if pid is not None:
            found = [w for w in found if self.x("getwindowpid", w) == [str(pid)]]
        return found

    def window(self, caption, game, complaint):
        found = []
        self.until(lambda: found.extend(self.windows(caption, game.pid)) or found, complaint)
        return found[0]

    def click(self, wid, point):
        # On top first; the point relative to the client area, whatever frame it has.
        self.x("windowactivate", "--sync", wid)
        self.x("mousemove", "--sync", "--window", wid, str(point[0]), str(point[1]), "click", "1")

    def key(self, wid, key):
        self.x("windowactivate", "--sync", wid)
        self.x("key", key)

    def play(self, game, label):
        """Clicks play in the game's launcher; returns the game window."""
        launcher = self.window(LAUNCHER, game, f"{label}: no launcher")
        time.sleep(0.5)
        self.click(launcher, PLAY)
        return self.window(GAME_WINDOW, game, f"{label}: no game window after play")

    def open_journal(self, game, label):
        """Plays the tour's clicks from the launcher to its first journal;
        returns the journal window."""
        windows = {"launcher": self.window(LAUNCHER, game, f"{label}: no launcher")}
        time.sleep(0.5)
        with open(TOUR) as f:
            for line in f:
                words = line.split("#")[0].split()
                if words and words[0] == "wait":
                    time.sleep(int(words[1]) / 1000 + 0.5)
                elif words and words[0] == "click":
                    if words[1] == "journal":
                        return self.window(JOURNAL, game, f"{label}: the journal did not open")
                    if words[1] not in windows:
                        windows[words[1]] = self.window(GAME_WINDOW, game, f"{label}: no game window")
                    self.click(windows[words[1]], (int(words[2]), int(words[3])))
                    time.sleep(0.3)
        raise Failure(f"{label}: the tour opens no journal")

    def leave(self, game, label):
        """Clicks exit in the launcher and expects a clean end."""
        launcher = self.window(LAUNCHER, game, f"{label}: no launcher to leave from")
        time.sleep(0.3)
        self.click(launcher, EXIT)
        ended(game, label)

    def close(self):
        for game in self.games:
            if game.poll() is None:
                game.kill()
                game.wait()
        if self.wm:
            self.wm.terminate()
            self.wm.wait()
        self.xvfb.terminate()
        self.xvfb.wait()


def ended(game, label, timeout=30):
    try:
        status = game.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"{label}: the game is still running")
    if status != 0:
        raise Failure(f"{label}: the game ended with status {status}")


def scratch(name):
    path = os.path.join(OUT, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def closed_from_outside(d):
    game = d.start(scratch("closed-launcher"))
    d.x("windowclose", d.window(LAUNCHER, game, "closed launcher: no launcher"))
    ended(game, "the launcher destroyed from outside")
    game = d.start(scratch("closed-game"))
    d.x("windowclose", d.play(game, "closed game"))
    # As the game window's close box: back to the launcher.
    d.window(LAUNCHER, game, "the game window destroyed from outside: no launcher after it")
    d.leave(game, "the game window destroyed from outside")
    game = d.start(scratch("closed-journal"))
    d.x("windowclose", d.open_journal(game, "closed journal"))
    # As the journal's close box: back to the game.
    d.key(d.window(GAME_WINDOW, game, "the journal destroyed from outside: no game after it"), "Escape")
    d.leave(game, "the journal destroyed from outside")


def signals(d):
    for sig in (signal.SIGTERM, signal.SIGINT):
        name = signal.Signals(sig).name
        game = d.start(scratch(f"{name}-launcher"))
        d.window(LAUNCHER, game, f"{name}: no launcher")
        game.send_signal(sig)
        ended(game, f"{name} in the launcher")
        game = d.start(scratch(f"{name}-game"))
        d.play(game, name)
        game.send_signal(sig)
        ended(game, f"{name} in the game")
        game = d.start(scratch(f"{name}-journal"))
        d.open_journal(game, name)
        game.send_signal(sig)
        ended(game, f"{name} in the journal")


def no_audio_device(d):
    game = d.start(scratch("no-audio"), env={"SDL_AUDIODRIVER": "no-such-audio-driver"})
    d.play(game, "no audio device")
    time.sleep(1)
    window = d.window(GAME_WINDOW, game, "no audio device: no game window")
    d.key(window, "s")
    d.key(window, "Escape")
    d.leave(game, "no audio device")


def sound_folders(d):
    # Missing: the program alone, away from the build's Sound folder.
    bare = scratch("no-sound")
    # (The program carries its pictures; its sounds lie beside it.)
    shutil.copy(GAME, os.path.join(bare, "vaskar-umbrel"))
    game = d.start(bare, program=os.path.join(bare, "vaskar-umbrel"))
    d.play(game, "no Sound folder")
    time.sleep(1)
    d.key(d.window(GAME_WINDOW, game, "no game window"), "Escape")
    d.leave(game, "no Sound folder")
    # Damaged: every sound the build made, replaced by bytes of every kind
    # in the working directory's Sound folder, which comes first.
    damaged = scratch("damaged-sound")
    os.makedirs(os.path.join(damaged, "Sound"))
    for i, name in enumerate(sorted(os.listdir(SOUNDS))):
        with open(os.path.join(damaged, "Sound", name), "wb") as f:
            kinds = [b"", b"RIFF", b"RIFF\xff\xff\xff\xffWAVEfmt ", b"ID3\x04" + bytes(range(256)) * 4,
                     bytes(4096), os.urandom(20000)]
            f.write(kinds[i % len(kinds)])
    game = d.start(damaged)
    d.play(game, "a damaged Sound folder")
    time.sleep(2)
    d.key(d.window(GAME_WINDOW, game, "no game window"), "Escape")
    d.leave(game, "a damaged Sound folder")


def read_only_directory(d):
    folder = scratch("read-only")
    if os.geteuid() == 0:
        # Root writes through permissions: a read-only mount of its own.
        wrap = ("unshare", "--mount", "--propagation", "private", "sh", "-c",
                f'mount --bind -o ro "{folder}" "{folder}" && cd "{folder}" && exec "$0"')
    else:
        os.chmod(folder, 0o555)
        wrap = ()
    try:
        game = d.start(folder, wrap=wrap)
        d.play(game, "a read-only working directory")
        d.key(d.window(GAME_WINDOW, game, "no game window"), "Escape")
        d.leave(game, "a read-only working directory")
    finally:
        os.chmod(folder, 0o755)
    if os.listdir(folder):
        raise Failure(f"a read-only working directory: the game left {os.listdir(folder)} in it")


def two_copies(d):
    first, second = d.start(scratch("first-copy")), d.start(scratch("second-copy"))
    d.play(first, "the first of two copies")
    d.window(LAUNCHER, second, "the second of two copies: no launcher")
    d.key(d.window(GAME_WINDOW, first, "no game window"), "Escape")
    d.leave(second, "the second of two copies")
    d.leave(first, "the first of two copies")


def streams_closed(d):
    game = d.start(scratch("streams-closed"), closed_streams=True)
    d.play(game, "standard streams closed")
    d.key(d.window(GAME_WINDOW, game, "no game window"), "Escape")
    d.leave(game, "standard streams closed")


CASES = [closed_from_outside, signals, no_audio_device, sound_folders, read_only_directory, two_copies,
         streams_closed]

if __name__ == "__main__":
    OUT = tempfile.mkdtemp(prefix="vaskar-hostile-")
    for tool in ("Xvfb", "openbox", "xdotool"):
        if not shutil.which(tool):
            print(f"hostile_environments: {tool} is missing (tools/build.sh installs it)", file=sys.stderr)
            sys.exit(1)
    failures = 0
    for case in CASES:
        desktop = None
        try:
            desktop = Desktop()
            case(desktop)
            print(f"{case.__name__}: ok", flush=True)
        except Failure as failure:
            failures += 1
            print(f"{case.__name__}: {failure}", file=sys.stderr, flush=True)
        finally:
            if desktop:
                desktop.close()
    if failures == 0:
        shutil.rmtree(OUT, ignore_errors=True)
    else:
        print(f"hostile_environments: the games' folders and logs are in {OUT}", file=sys.stderr)
    sys.exit(1 if failures else 0)
