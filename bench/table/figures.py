"""The figures file: what each row of the table measures, and the figures recorded earlier."""

import json
from dataclasses import dataclass
from pathlib import Path
from typing import Optional, Tuple

from budget import Budget, Recorded


SECONDS_PER_UNIT = {"ns": 1e-9, "µs": 1e-6, "us": 1e-6, "ms": 1e-3, "s": 1.0}


class FiguresError(Exception):
    """The figures file or a recorded figure cannot be used as it stands."""


@dataclass(frozen=True)
class Figure:
    figure: str  # what it measures, in words
    program: str
    unit: str
    budget: Budget
    benchmark: str = ""
    counter: str = ""
    cores: int = 1
    window: bool = False
    timeout_s: int = 600
    repetitions: int = 1
    callgrind_moves: Tuple[int, ...] = ()
    recorded: Optional[Path] = None


_REQUIRED = ("figure", "program", "unit", "budget")
_OPTIONAL = ("benchmark", "counter", "cores", "window", "timeout_s", "repetitions",
             "callgrind_moves", "recorded")


def load_figures(path):
    path = Path(path)
    try:
        entries = json.loads(path.read_text(encoding="utf-8"))["figures"]
    except (OSError, ValueError, KeyError, TypeError) as problem:
        raise FiguresError(f"{path}: cannot read its \"figures\" list: {problem}") from problem
    figures = [_figure(entry, path, number) for number, entry in enumerate(entries, 1)]
    _check_programs_agree(figures, path)
    return figures


def _figure(entry, path, number):
    where = f"{path}: figure {number} ({entry.get('figure', 'without a name')})"
    missing = [key for key in _REQUIRED if key not in entry]
    unknown = [key for key in entry if key not in _REQUIRED + _OPTIONAL]
    if missing or unknown:
        raise FiguresError(f"{where}: missing keys {missing}, unknown keys {unknown}; "
                           f"the keys are {list(_REQUIRED + _OPTIONAL)}")
    fields = dict(entry)
    try:
        fields["budget"] = Budget.parse(entry["budget"])
    except ValueError as problem:
        raise FiguresError(f"{where}: {problem}") from problem
    fields["callgrind_moves"] = tuple(entry.get("callgrind_moves", ()))
    if "recorded" in entry:
        fields["recorded"] = (path.parent / entry["recorded"]).resolve()
    figure = Figure(**fields)
    if not isinstance(figure.repetitions, int) or figure.repetitions < 1:
        raise FiguresError(f"{where}: repetitions must be a whole number, 1 or more")
    moves = figure.callgrind_moves
    if moves:
        if len(moves) != 2 or moves[0] >= moves[1]:
            raise FiguresError(f"{where}: callgrind_moves must be two move counts, the smaller "
                               "first")
        if figure.repetitions != 1:
            raise FiguresError(f"{where}: callgrind counts the same instructions each time; "
                               "give it no repetitions")
    elif not figure.benchmark or not figure.counter:
        raise FiguresError(f"{where}: a Google Benchmark figure names its benchmark and counter")
    if figure.counter in ("real_time", "cpu_time") and figure.unit not in SECONDS_PER_UNIT:
        raise FiguresError(f"{where}: {figure.counter} is a time; its unit is one of "
                           f"{list(SECONDS_PER_UNIT)}")
    if figure.budget.of_recorded and figure.recorded is None:
        raise FiguresError(f"{where}: a budget of the recorded figure needs \"recorded\": a file")
    return figure


def _check_programs_agree(figures, path):
    """Each run of a program gives all its figures, so they must say the same about how."""
    first = {}
    for figure in figures:
        how = (figure.cores, figure.window, figure.timeout_s, figure.repetitions,
               figure.callgrind_moves)
        if first.setdefault(figure.program, how) != how:
            raise FiguresError(f"{path}: the figures of {figure.program} differ in cores, window, "
                               "timeout_s, repetitions or callgrind_moves; give them all the same")


def read_recorded(path):
    """None when nothing has been recorded yet."""
    if not path.exists():
        return None
    try:
        kept = json.loads(path.read_text(encoding="utf-8"))
        return Recorded(float(kept["value"]), str(kept["commit"]), str(kept["date"]))
    except (OSError, ValueError, KeyError, TypeError) as problem:
        raise FiguresError(f"{path}: not a recorded figure ({problem}); record it again with "
                           "--record") from problem


def write_recorded(path, recorded, figure):
    kept = {"figure": figure.figure, "unit": figure.unit, "value": round(recorded.value),
            "commit": recorded.commit, "date": recorded.date}
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(kept, indent=2) + "\n", encoding="utf-8")
