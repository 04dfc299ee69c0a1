"""Running one benchmark program for its figures: pinned to cpus, in a virtual display when it
draws and there is none, and reading what it measured."""

import json
import os
import re
import shutil
import signal
import subprocess
import time
from dataclasses import dataclass
from typing import Optional

from figures import SECONDS_PER_UNIT

# Mesa rasterizes in one thread of its own, so the game thread's CPU is the game's alone.
ENVIRONMENT = {"SDL_AUDIODRIVER": "dummy", "LP_NUM_THREADS": "1"}
# Without -noreset Xvfb refuses connections while it resets after each program's exit.
VIRTUAL_DISPLAY = ["xvfb-run", "-a", "-s", "-screen 0 800x1000x24 -noreset"]
PROGRESS_EVERY_S = 30
_MOVES_PLAYED = re.compile(r"^(\d+) moves played$", re.MULTILINE)
_CALLGRIND_TOTAL = re.compile(r"^summary:\s*(\d+)$", re.MULTILINE)


@dataclass(frozen=True)
class Measured:
    """A figure's value, or why there is none."""
    value: Optional[float] = None
    problem: str = ""


def pinned_cpus(cores):
    """The first cpus this process may run on, as many as the figure's cores, for taskset."""
    return ",".join(str(cpu) for cpu in sorted(os.sched_getaffinity(0))[:cores])


def measure_program(figures, bin_dir, out_dir, say, runs):
    """One Measured for each of the figures, which all belong to the same program, after one
    more run of it. runs holds the Google Benchmark runs of its earlier runs; this one's are
    added, and each figure is the best of them all."""
    first = figures[0]
    program = bin_dir / first.program
    if not os.access(program, os.X_OK):
        return [Measured(problem="not built")] * len(figures)
    pin = ["taskset", "-c", pinned_cpus(first.cores)]
    if first.callgrind_moves:
        return [_instructions_per_move(first, program, pin, out_dir, say)] * len(figures)
    display, problem = _display(first.window)
    if problem:
        return [Measured(problem=problem)] * len(figures)
    report = out_dir / f"{first.program}.json"
    report.unlink(missing_ok=True)
    problem = _run(display + pin + [str(program), f"--benchmark_out={report}",
                                    "--benchmark_out_format=json"],
                   out_dir / f"{first.program}.log", first.timeout_s, say, append=bool(runs))
    if problem:
        return [Measured(problem=problem)] * len(figures)
    try:
        runs.extend(json.loads(report.read_text(encoding="utf-8"))["benchmarks"])
    except (OSError, ValueError, KeyError) as error:
        return [Measured(problem=f"no benchmark JSON in {shown(report)}: {error}")] * len(figures)
    return [counter_value(runs, figure) for figure in figures]


def counter_value(runs, figure):
    """The figure's counter, the best of the benchmark's runs; real_time and cpu_time in its
    unit."""
    runs = [run for run in runs if run.get("name", "").split("/")[0] == figure.benchmark
            and run.get("run_type", "iteration") == "iteration"]
    if not runs:
        return Measured(problem=f"{figure.program} has no benchmark {figure.benchmark}")
    failed = next((run for run in runs if run.get("error_occurred")), None)
    if failed is not None:
        return Measured(problem=f"{figure.benchmark}: {failed.get('error_message', 'failed')}")
    if any(figure.counter not in run for run in runs):
        return Measured(problem=f"{figure.benchmark} has no counter {figure.counter}")
    values = [_in_unit(run, figure) for run in runs]
    # Other work on the machine only ever makes a run slower: a time is the least of them, a
    # rate the greatest. Allocations or memory do not depend on load, so the run that counts the
    # most is believed.
    return Measured(min(values) if figure.unit in SECONDS_PER_UNIT else max(values))


def _in_unit(run, figure):
    value = float(run[figure.counter])
    if figure.counter in ("real_time", "cpu_time"):
        return value * SECONDS_PER_UNIT[run["time_unit"]] / SECONDS_PER_UNIT[figure.unit]
    return value


def _instructions_per_move(figure, program, pin, out_dir, say):
    """The instructions between a short and a long run per move between them: the start of
    the program and its level count in neither."""
    if shutil.which("valgrind") is None:
        return Measured(problem="valgrind is not installed (apt-get install valgrind)")
    counts = []
    for moves in figure.callgrind_moves:
        out = out_dir / f"callgrind.{moves}.out"
        log = out_dir / f"{figure.program}.{moves}.log"
        say(f"under callgrind, {moves} moves")
        problem = _run(pin + ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                              str(program), str(moves)], log, figure.timeout_s, say)
        if problem:
            return Measured(problem=problem)
        played = _MOVES_PLAYED.search(log.read_text(encoding="utf-8", errors="replace"))
        total = _CALLGRIND_TOTAL.search(out.read_text(encoding="utf-8", errors="replace"))
        if played is None or total is None:
            return Measured(problem=f"{shown(log)} has no \"N moves played\" or "
                                   f"{shown(out)} no summary line")
        counts.append((int(played.group(1)), int(total.group(1))))
    (moves1, instructions1), (moves2, instructions2) = counts
    if moves2 <= moves1:
        return Measured(problem=f"the longer run played {moves2} moves, the shorter {moves1}")
    return Measured((instructions2 - instructions1) / (moves2 - moves1))


def _display(window):
    """The command that gives the program a display when it draws and there is none."""
    if not window or os.environ.get("DISPLAY"):
        return [], ""
    if shutil.which("xvfb-run") is None:
        return [], "no DISPLAY and no xvfb-run to make one (apt-get install xvfb)"
    return VIRTUAL_DISPLAY, ""


def _run(command, log, timeout_s, say, append=False):
    """Why the command failed, or "" when it exited with 0. Its output goes to the log."""
    started = time.monotonic()
    with open(log, "a" if append else "w", encoding="utf-8") as output:
        try:
            process = subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT,
                                       env={**os.environ, **ENVIRONMENT}, start_new_session=True)
        except OSError as error:
            return f"cannot start {command[0]}: {error}"
        while True:
            left = timeout_s - (time.monotonic() - started)
            if left <= 0:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
                return (f"stopped after {timeout_s} s (its timeout_s in figures.json); "
                        f"see {shown(log)}")
            try:
                status = process.wait(timeout=min(PROGRESS_EVERY_S, left))
                break
            except subprocess.TimeoutExpired:
                say(f"still running, {time.monotonic() - started:.0f} s")
    if status == 0:
        return ""
    if status < 0:
        # What it printed last is seldom about the crash.
        return f"killed by {signal.Signals(-status).name} (see {shown(log)})"
    return f"exited with status {status}: {_last_line(log)}"


def _last_line(log):
    lines = [line.strip() for line in log.read_text(encoding="utf-8", errors="replace").splitlines()
             if line.strip()]
    return (lines[-1][:160] if lines else "no output") + f" (see {shown(log)})"


def shown(path):
    """The path from the current folder when it is below it: shorter in the table."""
    try:
        return str(path.relative_to(os.getcwd()))
    except ValueError:
        return str(path)
