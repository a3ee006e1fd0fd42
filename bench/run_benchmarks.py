#!/usr/bin/env python3
"""Runs every benchmark of the game against its floor and writes a short
markdown report. The figures are reports, never pass or fail: on a busy or
slow machine they grow, and the ratios to floors measured in the same run
are what to read.

usage: run_benchmarks.py BUILD_DIR [--out REPORT.md] [--display N] [--quick]
                         [--clean-build] [--web PAGE_DIR]
       run_benchmarks.py --write-report RESULTS.json REPORT.md

BUILD_DIR is a built tree (vaskar-umbrel, vaskar-headless and the programs of
bench/). It starts its own Xvfb on display :N (default 42) and ends it.
--quick runs each measurement briefly (for checking that it all works);
--clean-build also times a clean build of the code in a scratch tree (it
takes minutes). The browser build's page (build-web/game, or --web) is
measured in headless Chromium when it is built. --write-report only formats
a results file.
"""
import argparse
import datetime
import json
import os
import platform
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN = (1920, 1080)


# ----------------------------------------------------------------- report

def ratio_text(row):
    if row.get("floor") in (None, 0) or row.get("value") is None:
        return "–"
    return f"{row['value'] / row['floor']:.2f}"


def verdict(row):
    value, floor = row.get("value"), row.get("floor")
    if value is None:
        return "not measured"
    if row.get("goal_ratio") is not None and floor:
        return "yes" if value / floor <= row["goal_ratio"] else "no"
    if row.get("goal_max") is not None:
        return "yes" if value < row["goal_max"] else "no"
    return ""


def number(value, unit):
    if value is None:
        return "–"
    digits = 3 if abs(value) < 1 else 2 if abs(value) < 100 else 0
    return f"{value:.{digits}f} {unit}".strip()


def render_report(results):
    machine = results["machine"]
    lines = [
        "# Benchmark report",
        "",
        f"Taken {results['date']} at commit `{results['commit']}` on {machine['cpu']}, "
        f"{machine['cores']} cores, {machine['ram_gib']:.1f} GiB RAM ({machine['system']}).",
        "",
        "| figure | game | floor | ratio | goal | met |",
        "|---|---|---|---|---|---|",
    ]
    for row in results["rows"]:
        lines.append(
            f"| {row['figure']} | {number(row.get('value'), row['unit'])} | "
            f"{number(row.get('floor'), row['unit'])} {('(' + row['floor_name'] + ')') if row.get('floor_name') else ''} | "
            f"{ratio_text(row)} | {row.get('goal', '')} | {verdict(row)} |")
    lines += ["", "How each figure was taken:", ""]
    for row in results["rows"]:
        lines.append(f"- **{row['figure']}**: {row['how']}")
    return "\n".join(lines) + "\n"


def write_report(results, path):
    with open(path, "w") as f:
        f.write(render_report(results))


# ------------------------------------------------------------ measurement

def machine():
    cpu = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as f:
        ram_kib = int(f.readline().split()[1])
    return {"cpu": cpu, "cores": os.cpu_count(), "ram_gib": ram_kib / 1024 / 1024,
            "system": f"{platform.system()} {platform.release()}"}


def cpu_ns(pid):
    """CPU time of every thread of the process, in nanoseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def cpu_times(pids, seconds):
    """The CPU nanoseconds each process uses over the same `seconds` of wall time, and those seconds as
    measured."""
    start_cpu, start = [cpu_ns(pid) for pid in pids], time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - start
    return [cpu_ns(pid) - used for pid, used in zip(pids, start_cpu)], wall


def cpu_shares(pids, seconds):
    """The share of one core each process uses over the same `seconds` of wall time, in %."""
    used, wall = cpu_times(pids, seconds)
    return [100.0 * ns / (wall * 1e9) for ns in used]


def cpu_share(pid, seconds):
    """The share of one core the process uses over `seconds` of wall time, in %."""
    return cpu_shares([pid], seconds)[0]


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def run_timed(command, env, cwd=None):
    """Wall seconds and peak resident KiB of one run."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise RuntimeError(f"{command[0]} ended with status {process.returncode}")
    return wall, usage.ru_maxrss


class Display:
    def __init__(self, number):
        self.name = f":{number}"
        self.xvfb = subprocess.Popen(["Xvfb", self.name, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                                      "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy")
        for name in ("WAYLAND_DISPLAY", "VASKAR_SCALE", "VASKAR_RENDERER", "SDL_RENDER_DRIVER",
                     "SDL_FRAMEBUFFER_ACCELERATION", "SDL_VIDEODRIVER"):
            self.env.pop(name, None)
        for _ in range(100):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env, capture_output=True).returncode == 0:
                return
            time.sleep(0.1)
        self.close()
        raise RuntimeError(f"Xvfb did not start on {self.name}")

    def with_env(self, **extra):
        return dict(self.env, **extra)

    def x(self, env, *args):
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout.strip()

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait()


RENDERERS = [("default renderer", {}), ("software renderer", {"VASKAR_RENDERER": "software"})]
# What VASKAR_RENDERER=software sets in the game, for the floors' plain SDL.
FLOOR_HINTS = {"VASKAR_RENDERER": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}}


def floor_env(display, extra):
    return display.with_env(**(FLOOR_HINTS["VASKAR_RENDERER"] if extra else {}))


# Presenting is bound by memory and by the X server, which other work on the
# machine slows now and then: each benchmark is taken several times over and
# its median reported.
PRESENT_REPETITIONS = 5


def bench_present(build, display, quick, rows):
    repetitions = 1 if quick else PRESENT_REPETITIONS
    for label, extra in RENDERERS:
        out = subprocess.run([os.path.join(build, "bench", "present_benchmark"), "--benchmark_format=json",
                              f"--benchmark_min_time={0.01 if quick else 2}",
                              f"--benchmark_repetitions={repetitions}",
                              # The repetitions of the four benchmarks take
                              # turns, so that the machine's slow moments
                              # fall on the game and its floors alike.
                              "--benchmark_enable_random_interleaving=true"],
                             env=display.with_env(**extra), capture_output=True, text=True, check=True).stdout
        # One run each, or the median of the repetitions, by the benchmark's own name.
        taken = [b for b in json.loads(out)["benchmarks"]
                 if (b.get("aggregate_name") == "median") == (repetitions > 1)]
        named = {b["run_name"]: b for b in taken}
        per_node = {name: b["real_time"] / b["nodes"] for name, b in named.items()}
        own_cpu = {name: b["cpu_time"] / b["nodes"] for name, b in named.items()}
        nodes = int(taken[0]["nodes"])
        present = per_node["PresentEveryNode/real_time"]
        rows.append({
            "figure": f"Present a node, {label}", "unit": "ms", "value": present,
            "floor": per_node["DecodeWithTurboJpeg/real_time"], "floor_name": "libjpeg-turbo decode",
            "goal": "≤ 1.3 × floor", "goal_ratio": 1.3,
            "how": f"`present_benchmark`: the mean wall time per node of presenting all {nodes} nodes of every age "
                   "in the real game window (resource lookup, decode, texture upload, hotspots, one present) "
                   "under Xvfb at the scale the game chooses for the screen, against decoding the same JPEG bytes "
                   f"from memory with libjpeg-turbo alone; each the median of {repetitions} runs of at least 2 s. "
                   "Of it, the game's own thread used "
                   f"{own_cpu['PresentEveryNode/real_time']:.3f} ms of CPU time; the rest "
                   f"({present - own_cpu['PresentEveryNode/real_time']:.3f} ms) it waited for the display server "
                   "to take the picture."})
        plain = per_node["DecodeAndShowInPlainWindow/real_time"]
        rows.append({
            "figure": f"Present a node, {label}, against a plain window", "unit": "ms", "value": present,
            "floor": plain, "floor_name": "libjpeg-turbo decode shown in a plain SDL window",
            "goal": "(the display's share in the floor too)",
            "how": "`present_benchmark`: the same figure against the least any program spends showing the same "
                   "pictures on this display: each decoded by libjpeg-turbo in the window's byte order straight "
                   "into a plain SDL window's surface (through a buffer magnified by the same copy above 1x) at "
                   "the game window's scale, and that part handed to the display; the median of "
                   f"{repetitions} runs, taking turns with the game's. Of it, {own_cpu['DecodeAndShowInPlainWindow/real_time']:.3f} ms "
                   "was its own CPU time."})
        if not extra:
            rows.append({
                "figure": "Decode a scene with stb_image", "unit": "ms",
                "value": per_node["DecodeWithStbImage/real_time"],
                "floor": per_node["DecodeWithTurboJpeg/real_time"], "floor_name": "libjpeg-turbo decode",
                "goal": "(for the choice of decoder)",
                "how": "`present_benchmark`: stb_image decoding the same bytes, to show why the game decodes "
                       "JPEG with libjpeg-turbo."})


def first_frame_seconds(command, env, cwd=None):
    """Seconds from just before the program is started to the first frame it says it presented."""
    start = time.time()
    process = subprocess.run(command, env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True)
    shown = [line for line in process.stdout.splitlines() if line.startswith("first frame at ")]
    if process.returncode != 0 or not shown:
        raise RuntimeError(f"{command[0]} ended with status {process.returncode} without a first frame")
    return int(shown[0].split()[-1]) / 1e6 - start


def bench_startup(build, display, quick, rows):
    runs = 2 if quick else 10
    game, floor = os.path.join(build, "vaskar-umbrel"), os.path.join(build, "bench", "first_frame_floor")
    for label, extra in RENDERERS:
        env = display.with_env(VASKAR_QUIT_AFTER_FIRST_FRAME="1", **extra)
        times, floors = [], []
        for _ in range(runs):
            times.append(first_frame_seconds([game], env, cwd=build))
            floors.append(first_frame_seconds([floor], floor_env(display, extra)))
        rows.append({
            "figure": f"Start-up to the launcher's first frame, {label}", "unit": "ms",
            "value": 1000 * statistics.median(times), "floor": 1000 * statistics.median(floors),
            "floor_name": "one SDL window, one frame", "goal": "≤ 1.5 × floor", "goal_ratio": 1.5,
            "how": f"median wall time of {runs} runs from just before the start of `vaskar-umbrel` with "
                   "VASKAR_QUIT_AFTER_FIRST_FRAME=1 to the moment it says it presented the launcher's first "
                   "frame (the system clock's time, printed; it then ends), "
                   "alternating with `first_frame_floor` (SDL opens a window and presents one frame, "
                   "with the same renderer hints), "
                   "both under Xvfb with SDL's dummy audio driver."})


def bench_web(web_game, quick, rows):
    """The browser build's first frame and first load, when it is built."""
    if not os.path.isfile(os.path.join(web_game, "index.html")):
        print(f"run_benchmarks: no browser build in {web_game}; its figures are left out", file=sys.stderr)
        return
    import web_first_frame
    runs = 2 if quick else 10
    value, floor, loaded = web_first_frame.measure(web_game, runs)
    rows.append({
        "figure": "First frame in the browser", "unit": "ms", "value": value, "floor": floor,
        "floor_name": "a page of one canvas drawn once", "goal": "< 2000 ms", "goal_max": 2000,
        "how": f"median of {runs} loads of the browser build's page (build-web/game, served on 127.0.0.1) in "
               "headless Chromium with the cache off, from the start of the navigation to the launcher's first "
               "frame as the page notes it, alternating with the floor page served the same way."})
    rows.append({
        "figure": "First load of the browser page", "unit": "MiB", "value": loaded / 2**20, "floor": None,
        "goal": "< 10 MiB", "goal_max": 10,
        "how": "bytes Chromium received for the page by its first frame (the program with its pictures, the "
               "page and its font; the music is fetched only when it plays)."})


def headless_music(build, lines):
    """The music file the game plays after the script's lines, as the headless player says."""
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as f:
        f.write("".join(line + "\n" for line in lines))
    trace = subprocess.run([os.path.join(build, "vaskar-headless"), f.name], capture_output=True, text=True).stdout
    os.unlink(f.name)
    music = [line.split()[1] for line in trace.splitlines() if line.startswith("music ")]
    return music[-1] if music else None


def tour_lines():
    """The tour walkthrough's lines up to and including its first journal's opening click."""
    lines = []
    with open(os.path.join(SOURCE, "tests", "scripts", "walkthrough_tour.script")) as f:
        for line in f:
            line = line.split("#")[0].strip()
            if not line:
                continue
            if line.startswith("click journal"):
                break
            lines.append(line)
    return lines


class IdleGame:
    """The real game under Xvfb, driven with xdotool through the tour's clicks."""
    CAPTIONS = {"launcher": "Vaskar Umbrel Launcher", "game": "Vaskar Umbrel", "journal": "The Journals"}

    def __init__(self, build, display, env):
        self.display, self.env = display, env
        self.process = subprocess.Popen([os.path.join(build, "vaskar-umbrel")], cwd=build, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.window("launcher")
        except RuntimeError:
            self.close()
            raise

    def window(self, which, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            for wid in self.display.x(self.env, "search", "--onlyvisible", "--name",
                                      f"^{self.CAPTIONS[which]}$").split():
                g = dict(l.split("=") for l in self.display.x(self.env, "getwindowgeometry", "--shell", wid).split())
                return wid, int(g["X"]), int(g["Y"])
            time.sleep(0.1)
        raise RuntimeError(f"no {which} window is shown")

    def click(self, which, x, y):
        _, left, top = self.window(which)
        at = dict(l.split("=") for l in self.display.x(self.env, "getmouselocation", "--shell").split())
        # --sync waits for the pointer to move, which it never does when it is
        # there already (the tour clicks one spot several times running).
        if (int(at["X"]), int(at["Y"])) != (left + x, top + y):
            self.display.x(self.env, "mousemove", "--sync", str(left + x), str(top + y))
        self.display.x(self.env, "click", "1")

    def key(self, which, key):
        wid, _, _ = self.window(which)
        self.display.x(self.env, "windowfocus", "--sync", wid)
        self.display.x(self.env, "key", key)

    def play(self, line):
        words = line.split()
        if words[0] == "click":
            self.click(words[1], int(words[2]), int(words[3]))
            time.sleep(0.3)
        elif words[0] == "wait":
            time.sleep(int(words[1]) / 1000 + 0.5)

    def close(self):
        stop(self.process)


# The opening's wait (about 4 s) and a sequence (about 1.7 s) are short by
# nature: one look at either is a few milliseconds of CPU time, and moved by
# whatever else the machine does. They are measured in IDLE_GAMES games, each
# started afresh and driven there again, and reported as one figure. One look
# of 10 s at a long state moved as much from run to run, so the first
# IDLE_LONG_GAMES of those games measure the long states too, for
# IDLE_LONG_SECONDS each.
IDLE_GAMES = 5
IDLE_LONG_GAMES = 4
IDLE_LONG_SECONDS = 4.0


def idle_row(label, sound, length, turns, idle_floor_share):
    """The report's row for one state from its measures in one or more games, each a dict of the game's CPU
    nanoseconds, the music floor's (None with sound off) and the wall seconds they were taken over. The
    figure is the summed CPU time over the summed wall time; the games' own figures show the spread."""
    wall_ns = sum(t["wall"] for t in turns) * 1e9
    share = 100.0 * sum(t["game"] for t in turns) / wall_ns
    row = {"figure": f"Idle, {label}, {sound}", "unit": "% core", "value": share}
    how = f"CPU time of every thread of `vaskar-umbrel` (from /proc) over {length:g} s of wall time"
    if len(turns) > 1:
        how += (f" in each of {len(turns)} games started afresh one after another, the figure being their summed "
                "CPU time over their summed wall time")
    if sound == "sound off":
        row.update(floor=idle_floor_share, floor_name="SDL window waiting for events", goal="< 0.1 % core",
                   goal_max=0.1)
        if len(turns) > 1:
            alone = [100.0 * t["game"] / (t["wall"] * 1e9) for t in turns]
            how += f" (the games alone: {min(alone):.3f} to {max(alone):.3f} % core)"
        how += ", S pressed in the launcher, against `first_frame_floor --idle`"
    else:
        music = turns[0]["music"]
        row.update(floor=100.0 * sum(t["floor"] for t in turns) / wall_ns,
                   floor_name=f"`mp3_floor` {os.path.basename(music)}", goal="≤ 1.5 × floor", goal_ratio=1.5)
        how += f", music playing ({music}), against `mp3_floor` playing the same file beside it, " \
               "measured over the same seconds"
        alone = [t["game"] / t["floor"] for t in turns if t["floor"]]
        if len(turns) > 1 and alone:
            how += f" (the games' ratios alone: {min(alone):.2f} to {max(alone):.2f})"
    row["how"] = how + "; reached with the tour walkthrough's clicks under Xvfb (no window manager, " \
                       "VASKAR_SCALE=1, SDL's dummy audio driver)."
    return row


def idle_game(build, display, sound, states, music_of):
    """Starts the game afresh, drives it through `states` in turn (label, the tour's lines that lead there,
    seconds to measure, seconds to let it settle first) and returns each state's measure by its label."""
    game = IdleGame(build, display, display.with_env(VASKAR_SCALE="1"))
    # With music, its floor plays the same file beside the game and is
    # measured over the same seconds, so both see the machine alike.
    floor, floor_music, music = None, None, None
    measures, line = {}, "the start"
    try:
        if sound == "sound off":
            game.key("launcher", "s")
        time.sleep(1.0)  # the launcher settles before any state is reached from it
        done = 0
        for label, lines, length, settle in states:
            if sound == "music":
                if label not in music_of:
                    music_of[label] = headless_music(build, lines) or "Sound/Launcher.mp3"
                music = music_of[label]
                if music != floor_music:
                    if floor:
                        stop(floor)
                    floor = subprocess.Popen([os.path.join(build, "bench", "mp3_floor"),
                                              os.path.join(build, music)], env=display.env)
                    floor_music = music
                    time.sleep(1.0)
            for line in lines[done:]:
                game.play(line)
            done = len(lines)
            time.sleep(settle)
            used, wall = cpu_times([game.process.pid] + ([floor.pid] if floor else []), length)
            measures[label] = {"game": used[0], "floor": used[1] if floor else None, "wall": wall, "music": music}
    except RuntimeError as error:
        status = game.process.poll()
        raise RuntimeError(f"{error} after '{line}' ({sound}; the game "
                           f"{'still runs' if status is None else f'ended with status {status}'})") from error
    finally:
        if floor:
            stop(floor)
        game.close()
    return measures


def bench_idle(build, display, quick, rows):
    """The game's CPU share in five states, with sound off and with music, each measured in several games
    (one of each with `quick`), sound off and music taking turns so that both meet the machine's moments
    alike."""
    seconds = 1.0 if quick else IDLE_LONG_SECONDS
    games = 1 if quick else IDLE_GAMES
    long_games = 1 if quick else min(IDLE_LONG_GAMES, IDLE_GAMES)
    tour = tour_lines()
    play_index = next(i for i, l in enumerate(tour) if l.startswith("click launcher"))
    sequence_index = max(i for i, l in enumerate(tour) if l.startswith("wait")) - 1  # the click that starts it
    # Each state: the tour's lines that lead there, how long it lasts and
    # whether it is short by nature.
    states = [("the launcher", tour[:0], seconds, False),
              ("the opening's wait", tour[:play_index + 1], min(seconds, 4.0), True),
              ("a node on show", tour[:play_index + 2], seconds, False),
              ("a sequence", tour[:sequence_index + 1], min(seconds, 1.7), True),
              ("the journal", tour, seconds, False)]
    sounds = ("sound off", "music")
    idle_floor = subprocess.Popen([os.path.join(build, "bench", "first_frame_floor"), "--idle"], env=display.env,
                                  stdout=subprocess.DEVNULL)
    time.sleep(1.0)
    floor_share = cpu_share(idle_floor.pid, 1.0 if quick else 10.0)
    stop(idle_floor)
    measures = {(label, sound): [] for sound in sounds for label, _, _, _ in states}
    music_of = {}
    for game in range(games):
        for sound in sounds:
            wanted = [(label, lines, length, 0.2 if short else 1.0)
                      for label, lines, length, short in states if game < long_games or short]
            # A game that loses its way through the tour is started again
            # once, and what it measured is left out.
            for attempt in (1, 2):
                try:
                    got = idle_game(build, display, sound, wanted, music_of)
                    break
                except RuntimeError as error:
                    if attempt == 2:
                        raise
                    print(f"run_benchmarks: {error}; that game is played again", file=sys.stderr)
            for label, measure in got.items():
                measures[label, sound].append(measure)
    for sound in sounds:
        for label, _, length, _ in states:
            rows.append(idle_row(label, sound, length, measures[label, sound], floor_share))


def bench_memory(build, display, rows):
    walker = os.path.join(build, "bench", "walk_memory")
    for label, extra in RENDERERS:
        _, floor_kib = run_timed([os.path.join(build, "bench", "first_frame_floor")], floor_env(display, extra))
        out = subprocess.run([walker], env=display.with_env(**extra), capture_output=True, text=True,
                             check=True).stdout
        fields = dict(line.split(" ", 1) for line in out.splitlines())
        gl = fields["gl_libraries"].split()
        rows.append({
            "figure": f"Peak memory after every node, {label}", "unit": "MB",
            "value": int(fields["peak_rss_kib"]) / 1024, "floor": floor_kib / 1024,
            "floor_name": "one SDL window, one frame",
            "goal": "< 40 MB" if extra else "(best picture)", "goal_max": 40 if extra else None,
            "how": f"`walk_memory`: peak resident size (VmHWM) after presenting all {fields['nodes']} nodes with the "
                   f"game's own windows and sound output; GL libraries loaded: "
                   f"{', '.join(gl[1:]) if int(gl[0]) else 'none'}. Floor: peak resident size of `first_frame_floor` with the same renderer hints."})
    exe = os.path.join(build, "vaskar-umbrel")
    archive = os.path.join(build, "resources", "vaskar-resources.zip")
    rows.append({
        "figure": "Size of vaskar-umbrel", "unit": "MB", "value": os.path.getsize(exe) / 1e6,
        "floor": os.path.getsize(archive) / 1e6 if os.path.exists(archive) else None,
        "floor_name": "its embedded resource archive", "goal": "",
        "how": "the executable's file size (with debug information, as built) against the size of the resource "
               "archive linked into it."})


def bench_build(build, clean_build, rows):
    env = dict(os.environ)
    subprocess.run(["cmake", "--build", build, "-j2"], env=env, capture_output=True, check=True)
    start = time.monotonic()
    subprocess.run(["cmake", "--build", build, "-j2"], env=env, capture_output=True, check=True)
    noop = time.monotonic() - start
    with tempfile.TemporaryDirectory(prefix="vaskar-noop-") as scratch:
        with open(os.path.join(scratch, "CMakeLists.txt"), "w") as f:
            f.write("cmake_minimum_required(VERSION 3.25)\nproject(floor C)\n"
                    "file(WRITE ${CMAKE_BINARY_DIR}/main.c \"int main(void){return 0;}\")\n"
                    "add_executable(floor ${CMAKE_BINARY_DIR}/main.c)\n")
        subprocess.run(["cmake", "-S", scratch, "-B", os.path.join(scratch, "b")], capture_output=True, check=True)
        subprocess.run(["cmake", "--build", os.path.join(scratch, "b")], capture_output=True, check=True)
        start = time.monotonic()
        subprocess.run(["cmake", "--build", os.path.join(scratch, "b")], capture_output=True, check=True)
        noop_floor = time.monotonic() - start
    rows.append({
        "figure": "Rebuild with nothing changed", "unit": "s", "value": noop, "floor": noop_floor,
        "floor_name": "CMake project of one file", "goal": "< 3 s", "goal_max": 3.0,
        "how": "wall time of `cmake --build BUILD -j2` right after a build, against the same for a CMake project "
               "of one C file."})
    if clean_build:
        targets = ["vaskar_app", "vaskar_sdl", "vaskar_contact_sheet", "vaskar_bench_walk", "picgen", "scenegen",
                   "tonegen", "packres"]
        with tempfile.TemporaryDirectory(prefix="vaskar-clean-") as scratch:
            start = time.monotonic()
            subprocess.run(["cmake", "-S", SOURCE, "-B", scratch, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                           capture_output=True, check=True)
            subprocess.run(["nice", "-n", "10", "cmake", "--build", scratch, "-j2", "--target", *targets],
                           capture_output=True, check=True)
            clean = time.monotonic() - start
        rows.append({
            "figure": "Clean build of the code", "unit": "s", "value": clean, "floor": None, "floor_name": "",
            "goal": "< 120 s", "goal_max": 120.0,
            "how": "wall time of configuring a scratch tree and building the game's libraries and the generators "
                   f"({', '.join(targets)}) with -j2 under nice -n 10; the pictures and sounds are not made."})
        bench_clean_assets(rows)
        bench_fresh_clone(rows)


def timed_build(commands, env=None, cwd=None):
    """Wall seconds and the CPU seconds of every process the commands ran, run one after another."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    for command in commands:
        subprocess.run(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def bench_clean_assets(rows):
    """Every picture, render, piece of music and effect made in a scratch tree, with no render cached."""
    cores = os.cpu_count() or 1
    with tempfile.TemporaryDirectory(prefix="vaskar-assets-") as scratch:
        tree = os.path.join(scratch, "build")
        wall, cpu = timed_build([
            ["cmake", "-S", SOURCE, "-B", tree, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
             f"-DVASKAR_RENDER_CACHE={os.path.join(scratch, 'renders')}"],
            ["cmake", "--build", tree, f"-j{cores}", "--target", "resource_archive", "sounds"]])
    rows.append({
        "figure": "Clean build of the assets", "unit": "s", "value": wall, "floor": None, "floor_name": "",
        "goal": "(reported)",
        "how": f"wall time of configuring a scratch tree with an empty render cache and building `resource_archive` "
               f"and `sounds` with -j{cores} (the generators, the 2D pictures, every scene render with its ID "
               f"render, the music and the effects, and the archive): {cpu:.0f} CPU-seconds in all. With nothing "
               "changed, the rebuild above covers every target, the assets' too."})


def bench_fresh_clone(rows):
    """The README's build command in a fresh clone of the last commit, with the game's caches empty."""
    with tempfile.TemporaryDirectory(prefix="vaskar-clone-") as scratch:
        clone = os.path.join(scratch, "game")
        subprocess.run(["git", "clone", "-q", SOURCE, clone], check=True)
        env = dict(os.environ, XDG_CACHE_HOME=os.path.join(scratch, "cache"))
        wall, cpu = timed_build([["bash", "tools/build.sh"]], env=env, cwd=clone)
    rows.append({
        "figure": "Set-up and build of a fresh clone", "unit": "s", "value": wall, "floor": None, "floor_name": "",
        "goal": "(reported)",
        "how": "wall time of `bash tools/build.sh` (the README's first step) in a fresh clone of the last commit, "
               "with the render cache and the browser libraries' cache empty: the package check (nothing to "
               "install here; on a fresh machine apt-get's download and install come on top), the desktop game "
               f"with every asset, and the browser build; {cpu:.0f} CPU-seconds in all."})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?")
    parser.add_argument("--out")
    parser.add_argument("--display", type=int, default=42)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--clean-build", action="store_true")
    parser.add_argument("--web", help="the browser build's page folder (default: build-web/game of the tree)")
    parser.add_argument("--write-report", nargs=2, metavar=("RESULTS", "REPORT"))
    args = parser.parse_args()
    if args.write_report:
        with open(args.write_report[0]) as f:
            write_report(json.load(f), args.write_report[1])
        return 0
    if not args.build:
        parser.error("BUILD_DIR is needed")
    build = os.path.abspath(args.build)
    out = args.out or os.path.join(build, "bench-report.md")
    commit = subprocess.run(["git", "-C", SOURCE, "describe", "--always", "--dirty"], capture_output=True,
                            text=True).stdout.strip() or "unknown"
    results = {"date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
               "commit": commit, "machine": machine(), "rows": []}
    rows = results["rows"]
    display = Display(args.display)
    try:
        bench_present(build, display, args.quick, rows)
        bench_startup(build, display, args.quick, rows)
        bench_memory(build, display, rows)
        bench_idle(build, display, args.quick, rows)
    finally:
        display.close()
    bench_web(os.path.abspath(args.web or os.path.join(SOURCE, "build-web", "game")), args.quick, rows)
    bench_build(build, args.clean_build, rows)
    with open(os.path.splitext(out)[0] + ".json", "w") as f:
        json.dump(results, f, indent=1)
    write_report(results, out)
    sys.stdout.write(render_report(results))
    return 0


if __name__ == "__main__":
    sys.exit(main())
