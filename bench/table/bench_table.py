#!/usr/bin/env -S python3 -B
"""`make bench`: runs the benchmark programs of figures.json and prints one table,
figure | cores | runs | value | budget | verdict, also written as Markdown to
build/bench/table.md.
Exits with 1 when a figure misses its budget (or its program is missing or fails), 2 when
the figures file or the options are wrong. Progress goes to stderr."""

import argparse
import datetime
import os
import subprocess
import sys
import time
from pathlib import Path

from budget import MISS, Recorded, format_number
from figures import FiguresError, load_figures, read_recorded, write_recorded
from measure import measure_program, pinned_cpus

ROOT = Path(__file__).resolve().parents[2]


def say(text):
    print(text, file=sys.stderr, flush=True)


def parse_options(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--only", metavar="PROGRAM",
                        help="run one program, e.g. qz_bench_moves (or moves)")
    parser.add_argument("--record", action="store_true",
                        help="measure the figures kept in bench/recorded/ and keep the new ones")
    parser.add_argument("--bin-dir", type=Path, default=ROOT / "build/default/bench",
                        help="where the benchmark programs are (default: %(default)s)")
    parser.add_argument("--out-dir", type=Path, default=ROOT / "build/bench",
                        help="where the logs, the JSON and table.md go (default: %(default)s)")
    parser.add_argument("--figures", type=Path, default=Path(__file__).with_name("figures.json"),
                        help="the list of figures (default: %(default)s)")
    return parser.parse_args(argv)


def chosen_figures(figures, options):
    chosen = figures
    if options.only:
        chosen = [f for f in chosen if f.program in (options.only, f"qz_bench_{options.only}")]
        if not chosen:
            names = ", ".join(dict.fromkeys(f.program for f in figures))
            raise FiguresError(f"--only {options.only}: no figure comes from that program; "
                               f"the programs are {names}")
    if options.record:
        chosen = [f for f in chosen if f.recorded is not None]
        if not chosen:
            raise FiguresError("--record: none of the chosen figures is kept in a recorded file")
    return chosen


def measure_all(figures, options):
    """A Measured for each figure, in the order of the figures. The programs run in as many
    passes as the most repetitions; a program's runs are spread evenly over them from the pass
    of its place in the figures, so the programs that run once (the long ones) fall in
    different passes and the repeated ones run between them, at different moments of a machine
    that other work keeps busy."""
    programs = list(dict.fromkeys(f.program for f in figures))
    own = {program: [i for i, figure in enumerate(figures) if figure.program == program]
           for program in programs}
    repetitions = {program: figures[own[program][0]].repetitions for program in programs}
    passes = max(repetitions.values())
    runs = {program: [] for program in programs}
    made = dict.fromkeys(programs, 0)
    measured = {}
    for turn in range(passes):
        for place, program in enumerate(programs):
            ours = {(place + run * passes // repetitions[program]) % passes
                    for run in range(repetitions[program])}
            failed = made[program] and any(measured[i].problem for i in own[program])
            if turn not in ours or failed:  # a program that failed is not run again
                continue
            made[program] += 1
            step = f"[{place + 1}/{len(programs)}] {program}"
            if repetitions[program] > 1:
                step += f" run {made[program]} of {repetitions[program]}"
            say(f"{step} on cpu {pinned_cpus(figures[own[program][0]].cores)} ...")
            started = time.monotonic()
            results = measure_program([figures[i] for i in own[program]], options.bin_dir,
                                      options.out_dir,
                                      lambda text, step=step: say(f"{step}: {text}"),
                                      runs[program])
            problems = sorted({result.problem for result in results if result.problem})
            outcome = "; ".join(problems) if problems else "done"
            say(f"{step}: {outcome} ({time.monotonic() - started:.0f} s)")
            measured.update(zip(own[program], results))
    return [measured[index] for index in range(len(figures))]


def this_commit():
    def git(*arguments):
        return subprocess.run(["git", "-C", str(ROOT), *arguments], capture_output=True,
                              text=True, check=False).stdout.strip()
    commit = git("rev-parse", "--short", "HEAD") or "no git commit"
    return commit + (" + uncommitted changes" if git("status", "--porcelain", "-uno") else "")


def record(figures, measured, commit, date):
    for figure, result in zip(figures, measured):
        if result.problem:
            say(f"--record: {figure.figure} not recorded: {result.problem}")
            continue
        write_recorded(figure.recorded, Recorded(result.value, commit, date), figure)
        say(f"--record: {format_number(result.value)} {figure.unit} kept in {figure.recorded}")


def table_row(figure, result):
    how = [figure.figure, str(figure.cores), str(figure.repetitions)]
    try:
        recorded = read_recorded(figure.recorded) if figure.recorded else None
    except FiguresError as problem:
        return how + [str(problem), "", MISS]
    budget = figure.budget.describe(figure.unit, recorded)
    if result.problem:
        return how + [result.problem, budget, MISS]
    return how + [f"{format_number(result.value)} {figure.unit}", budget,
                  figure.budget.verdict(result.value, recorded)]


def markdown_table(rows):
    header = ["figure", "cores", "runs", "value", "budget", "verdict"]
    cells = [[cell.replace("|", "\\|") for cell in row] for row in [header] + rows]
    widths = [max(len(row[column]) for row in cells) for column in range(len(header))]

    def line(row):
        return "| " + " | ".join(cell.ljust(width) for cell, width in zip(row, widths)) + " |"

    ruler = "|" + "|".join("-" * (width + 2) for width in widths) + "|"
    return "\n".join([line(cells[0]), ruler] + [line(row) for row in cells[1:]])


def main(argv=None):
    options = parse_options(argv)
    try:
        figures = chosen_figures(load_figures(options.figures), options)
    except FiguresError as problem:
        say(f"bench_table: {problem}")
        return 2
    options.out_dir = options.out_dir.resolve()
    options.out_dir.mkdir(parents=True, exist_ok=True)
    measured = measure_all(figures, options)
    commit = this_commit()
    date = datetime.date.today().isoformat()
    if options.record:
        record(figures, measured, commit, date)
    rows = [table_row(figure, result) for figure, result in zip(figures, measured)]
    cpus = sorted(os.sched_getaffinity(0))
    caption = (f"Measured {date} at {commit}; each program pinned with taskset to the first "
               f"of the {len(cpus)} cpus allowed, as many as its cores; "
               "LP_NUM_THREADS=1; of a program's runs, a time is the least, a rate or a count "
               "the greatest.")
    table = markdown_table(rows) + "\n\n" + caption + "\n"
    print(table, end="")
    (options.out_dir / "table.md").write_text(table, encoding="utf-8")
    say(f"table written to {options.out_dir / 'table.md'}")
    return 1 if any(row[-1] == MISS for row in rows) else 0


if __name__ == "__main__":
    sys.exit(main())
