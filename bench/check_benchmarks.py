#!/usr/bin/env python3
"""Checks that the benchmark programs build and run one short pass, and that
the report writer makes a well-formed report. Times nothing.

In an Xvfb of its own: present_benchmark runs each benchmark briefly and
reports every node; walk_memory walks every node with either renderer, and
the software renderer loads no GL library; vaskar-umbrel with
VASKAR_QUIT_AFTER_FIRST_FRAME=1 and the start-up floor each say when they
showed their first frame and end by themselves with status 0; the floors
run. Then a results file of every kind of row is written as a report, which
must hold one table row per figure, each with six cells, and one note each.
Last, the idle rows made from measures in several games: the summed CPU time
over the summed wall time, with the games' own figures in the note.

usage: check_benchmarks.py BUILD_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_benchmarks  # noqa: E402

BUILD = os.path.abspath(sys.argv[1])
BENCH = os.path.join(BUILD, "bench")
failures = []


def check(condition, complaint):
    if not condition:
        failures.append(complaint)
        print("FAIL: " + complaint, file=sys.stderr)


def free_display():
    for n in range(80, 100):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise SystemExit("no free X display from :80 to :99")


display = run_benchmarks.Display(free_display())
try:
    out = subprocess.run([os.path.join(BENCH, "present_benchmark"), "--benchmark_format=json",
                          "--benchmark_min_time=0.001"], env=display.env, capture_output=True, text=True)
    check(out.returncode == 0, f"present_benchmark ended with {out.returncode}: {out.stderr[-500:]}")
    if out.returncode == 0:
        runs = {b["name"]: b for b in json.loads(out.stdout)["benchmarks"]}
        for name in ("PresentEveryNode/real_time", "DecodeWithTurboJpeg/real_time", "DecodeWithStbImage/real_time",
                     "DecodeAndShowInPlainWindow/real_time"):
            check(name in runs and "error_occurred" not in runs[name], f"present_benchmark did not run {name}")
            check(runs.get(name, {}).get("nodes", 0) > 200, f"{name} walked too few nodes")

    for renderer in ("", "software"):
        env = dict(display.env, VASKAR_RENDERER=renderer)
        out = subprocess.run([os.path.join(BENCH, "walk_memory")], env=env, capture_output=True, text=True)
        check(out.returncode == 0, f"walk_memory ({renderer or 'default'}) ended with {out.returncode}")
        fields = dict(line.split(" ", 1) for line in out.stdout.splitlines() if " " in line)
        check(int(fields.get("nodes", "0")) > 200, f"walk_memory ({renderer or 'default'}) walked too few nodes")
        check(int(fields.get("peak_rss_kib", "0")) > 0, "walk_memory reports no peak size")
        if renderer == "software":
            check(fields.get("gl_libraries", "").split()[:1] == ["0"],
                  f"the software renderer loaded GL: {fields.get('gl_libraries')}")

    env = dict(display.env, VASKAR_QUIT_AFTER_FIRST_FRAME="1")
    for command, program_env in ([os.path.join(BUILD, "vaskar-umbrel")], env), \
            ([os.path.join(BENCH, "first_frame_floor")], display.env):
        try:
            seconds = run_benchmarks.first_frame_seconds(command, program_env, cwd=BUILD)
            check(0 < seconds < 60, f"{os.path.basename(command[0])} says its first frame came after {seconds} s")
        except RuntimeError as error:
            check(False, str(error))
finally:
    display.close()

results = {"date": "2026-01-01 00:00 UTC", "commit": "abc1234", "machine": run_benchmarks.machine(), "rows": [
    {"figure": "ratio goal met", "unit": "ms", "value": 1.0, "floor": 1.0, "floor_name": "f", "goal": "≤ 1.3",
     "goal_ratio": 1.3, "how": "a"},
    {"figure": "ratio goal missed", "unit": "ms", "value": 2.0, "floor": 1.0, "floor_name": "f", "goal": "≤ 1.3",
     "goal_ratio": 1.3, "how": "b"},
    {"figure": "absolute goal", "unit": "% core", "value": 0.05, "floor": 0.01, "goal": "< 0.1", "goal_max": 0.1,
     "how": "c"},
    {"figure": "no floor", "unit": "s", "value": 130.0, "floor": None, "goal": "< 120 s", "goal_max": 120.0,
     "how": "d"},
]}
with tempfile.TemporaryDirectory() as scratch:
    source, report = os.path.join(scratch, "r.json"), os.path.join(scratch, "r.md")
    with open(source, "w") as f:
        json.dump(results, f)
    subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "run_benchmarks.py"),
                    "--write-report", source, report], check=True)
    with open(report) as f:
        text = f.read()
table = [line for line in text.splitlines() if line.startswith("| ") and not line.startswith("| figure")]
check(len(table) == 4, f"the report has {len(table)} figures, not 4:\n{text}")
for line, want in zip(table, ["yes", "no", "yes", "no"]):
    cells = [c.strip() for c in line.strip("|").split("|")]
    check(len(cells) == 6, f"a row has {len(cells)} cells: {line}")
    check(cells[-1] == want, f"'{line}' should say met: {want}")
check("| 2.00 |" in table[1], f"the missed row does not show its ratio: {table[1]}")
check(sum(1 for line in text.splitlines() if line.startswith("- **")) == 4, "a figure has no note on how it was taken")

# An idle state measured in two games: one figure from their summed CPU time
# over their summed seconds, not the mean of their own figures.
quiet = [{"game": 1e6, "floor": None, "wall": 2.0, "music": None},
         {"game": 5e6, "floor": None, "wall": 2.0, "music": None}]
row = run_benchmarks.idle_row("a sequence", "sound off", 2, quiet, 0.002)
check(abs(row["value"] - 0.15) < 1e-9, f"6 ms of CPU over 4 s is 0.15 % of a core, not {row['value']}")
check(row["floor"] == 0.002 and run_benchmarks.verdict(row) == "no",
      f"0.15 % core against the goal of under 0.1 % is not met: {row}")
check("each of 2 games" in row["how"] and "0.050 to 0.250 % core" in row["how"],
      f"the note does not give the games' spread: {row['how']}")
music = [{"game": 2e6, "floor": 1e6, "wall": 2.0, "music": "Sound/Tiaga.mp3"},
         {"game": 6e6, "floor": 2e6, "wall": 2.0, "music": "Sound/Tiaga.mp3"}]
row = run_benchmarks.idle_row("a sequence", "music", 2, music, 0.0)
check(abs(row["value"] - 0.2) < 1e-9 and abs(row["floor"] - 0.075) < 1e-9,
      f"8 ms and 3 ms over 4 s are 0.2 and 0.075 % of a core: {row['value']}, {row['floor']}")
check(run_benchmarks.ratio_text(row) == "2.67" and run_benchmarks.verdict(row) == "no",
      f"the summed ratio is 8/3, not {run_benchmarks.ratio_text(row)}")
check("(the games' ratios alone: 2.00 to 3.00)" in row["how"] and "Tiaga.mp3" in row["floor_name"],
      f"the note or floor does not name the games' ratios and the music: {row}")
row = run_benchmarks.idle_row("the launcher", "music", 10, music[:1], 0.0)
check(run_benchmarks.ratio_text(row) == "2.00" and "games" not in row["how"],
      f"one game's measure is its own figure, with no spread: {row}")
sys.exit(1 if failures else 0)
