"""The benchmark table's verdicts, and the driver run on fake benchmark programs."""

import contextlib
import io
import json
import os
import shutil
import tempfile
import unittest
from pathlib import Path
from unittest import mock

import bench_table
from budget import MISS, OK, REPORT, Budget, Recorded


def fake_program(folder, name, body):
    path = folder / name
    path.write_text("#!/usr/bin/env python3\nimport json, sys\n" + body, encoding="utf-8")
    path.chmod(0o755)


# Writes the list `runs` where --benchmark_out says.
WRITE_RUNS = ("out = next(a.split('=', 1)[1] for a in sys.argv\n"
              "           if a.startswith('--benchmark_out='))\n"
              "open(out, 'w').write(json.dumps({'benchmarks': runs}))\n")


def google_benchmark(runs):
    """A program that writes these runs where --benchmark_out says."""
    return f"runs = {runs!r}\n" + WRITE_RUNS


def repeated_benchmark(counters):
    """A program whose BM_Noisy counts counters[name][k] in its k-th run, followed by their
    spread as Google Benchmark adds it. Each run adds the program's name to the file "ran"."""
    return f"counters = {counters!r}\n" + """from pathlib import Path
ran, name = Path(sys.argv[0]).with_name('ran'), Path(sys.argv[0]).name
k = ran.read_text().split().count(name) if ran.exists() else 0
with open(ran, 'a') as names:
    names.write(name + '\\n')
runs = [{'name': 'BM_Noisy/manual_time', 'run_type': 'iteration', 'time_unit': 'ms',
         **{counter: values[k] for counter, values in counters.items()}},
        {'name': 'BM_Noisy/manual_time_stddev', 'run_type': 'aggregate', 'time_unit': 'ms',
         **{counter: 1.0 for counter in counters}}]
""" + WRITE_RUNS


# A valgrind that runs nothing: 1000 instructions to start, 500 for each move.
FAKE_VALGRIND = """out = next(a.split('=', 1)[1] for a in sys.argv
           if a.startswith('--callgrind-out-file='))
moves = int(sys.argv[-1])
open(out, 'w').write(f"summary: {1000 + 500 * moves}\\n")
print(f"{moves} moves played")
"""


class BudgetTest(unittest.TestCase):
    def test_verdicts(self):
        recorded = Recorded(100.0, "abc1234", "2025-01-01")
        cases = [
            (">= 10000", 12000, None, OK),
            (">= 10000", 9999, None, MISS),
            ("= 0", 0, None, OK),
            ("= 0", 0.000006, None, MISS),
            ("< 50", 50, None, MISS),
            ("report", 5, None, REPORT),
            ("<= 1.10 x recorded", 110, recorded, OK),
            ("<= 1.10 x recorded", 110.5, recorded, MISS),
            ("<= 1.10 x recorded", 5, None, REPORT),
        ]
        for text, value, kept, verdict in cases:
            with self.subTest(budget=text, value=value):
                self.assertEqual(Budget.parse(text).verdict(value, kept), verdict)

    def test_a_budget_without_comparison_is_refused(self):
        with self.assertRaises(ValueError):
            Budget.parse("about 4")


class DriverTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp()).resolve()
        self.addCleanup(shutil.rmtree, self.folder)
        self.bin = self.folder / "bin"
        self.bin.mkdir()
        fake_program(self.bin, "qz_fast", google_benchmark(
            [{"name": "BM_Fast", "run_type": "iteration", "speed": 12000.0, "allocs": 3.0,
              "real_time": 1500.0, "time_unit": "ms"}]))
        fake_program(self.bin, "qz_broken", google_benchmark(
            [{"name": "BM_Draw/manual_time", "run_type": "iteration", "error_occurred": True,
              "error_message": "no window"}]))
        fake_program(self.bin, "qz_crash", "print('the level file is missing')\nsys.exit(3)\n")
        fake_program(self.bin, "qz_segfault",
                     "import os, signal\nos.kill(os.getpid(), signal.SIGSEGV)\n")
        fake_program(self.bin, "valgrind", FAKE_VALGRIND)
        fake_program(self.bin, "qz_workload", "")

    def run_driver(self, figures, *options):
        path = self.folder / "figures.json"
        path.write_text(json.dumps({"figures": figures}), encoding="utf-8")
        printed = io.StringIO()
        with mock.patch.dict(os.environ, {"PATH": f"{self.bin}:{os.environ['PATH']}"}), \
                contextlib.redirect_stdout(printed), contextlib.redirect_stderr(io.StringIO()):
            status = bench_table.main(["--figures", str(path), "--bin-dir", str(self.bin),
                                       "--out-dir", str(self.folder / "out"), *options])
        written = (self.folder / "out/table.md").read_text(encoding="utf-8")
        self.assertEqual(printed.getvalue(), written)
        rows = [line.split("|")[1:-1] for line in written.splitlines()[2:] if line.startswith("|")]
        return status, [[cell.strip() for cell in row] for row in rows]

    def test_rows_of_met_missed_reported_failed_and_missing_programs(self):
        def figure(program, counter, budget, benchmark="BM_Fast"):
            return {"figure": f"{program} {counter}", "program": program, "benchmark": benchmark,
                    "counter": counter, "unit": "u", "budget": budget}
        status, rows = self.run_driver([
            figure("qz_fast", "speed", ">= 10000"),
            figure("qz_fast", "speed", ">= 20000"),
            figure("qz_fast", "allocs", "report"),
            figure("qz_fast", "real_time", "<= 2") | {"unit": "s"},
            figure("qz_fast", "frames", "= 0"),
            figure("qz_broken", "cpu_p95_ms", "<= 4", "BM_Draw"),
            figure("qz_crash", "peak_mb", "<= 150"),
            figure("qz_segfault", "cpu_us", "< 2000"),
            figure("qz_map_scroll", "cpu_p95_ms", "<= 4"),
        ])
        self.assertEqual(status, 1)
        self.assertEqual([(row[3], row[5]) for row in rows], [
            ("12,000 u", OK),
            ("12,000 u", MISS),
            ("3 u", REPORT),
            ("1.5 s", OK),
            ("BM_Fast has no counter frames", MISS),
            ("BM_Draw: no window", MISS),
            (f"exited with status 3: the level file is missing (see "
             f"{self.folder}/out/qz_crash.log)", MISS),
            (f"killed by SIGSEGV (see {self.folder}/out/qz_segfault.log)", MISS),
            ("not built", MISS),
        ])

    def test_only_one_program_that_meets_its_budget_exits_with_0(self):
        status, rows = self.run_driver([
            {"figure": "fast", "program": "qz_fast", "benchmark": "BM_Fast", "counter": "speed",
             "unit": "u", "budget": ">= 10000"},
            {"figure": "crash", "program": "qz_crash", "benchmark": "BM_Crash", "counter": "x",
             "unit": "u", "budget": ">= 1"},
        ], "--only", "qz_fast")
        self.assertEqual((status, [row[0] for row in rows]), (0, ["fast"]))

    def test_a_time_is_the_least_of_its_runs_a_rate_and_a_count_the_greatest(self):
        # Other work on the machine slows some runs down; the quickest one is judged.
        cases = [
            ("moves_per_second", "moves/s", ">= 10000", 5, [9608, 9911, 10724, 9650, 9800],
             "10,724 moves/s", OK),
            ("moves_per_second", "moves/s", ">= 10000", 5, [9608, 9911, 9990, 9650, 9800],
             "9,990 moves/s", MISS),
            ("cpu_us", "µs", "< 2000", 5, [2051, 2230, 1754, 2108, 1990], "1,754 µs", OK),
            ("cpu_us", "µs", "< 2000", 5, [2051, 2230, 2004, 2108, 2010], "2,004 µs", MISS),
            ("real_time", "s", "<= 2", 3, [2500, 1500, 3000], "1.5 s", OK),
            # Load does not make a frame allocate: one run that does is a miss.
            ("allocs_per_frame", "allocations", "= 0", 3, [0, 2, 0], "2 allocations", MISS),
            # Asked for one run, the program makes one: its quicker second is never seen.
            ("moves_per_second", "moves/s", ">= 10000", 1, [9608, 10724], "9,608 moves/s", MISS),
        ]
        for counter, unit, budget, repetitions, values, value, verdict in cases:
            with self.subTest(counter=counter, values=values):
                (self.bin / "ran").unlink(missing_ok=True)
                fake_program(self.bin, "qz_noisy", repeated_benchmark({counter: values}))
                status, rows = self.run_driver([
                    {"figure": counter, "program": "qz_noisy", "benchmark": "BM_Noisy",
                     "counter": counter, "unit": unit, "budget": budget,
                     "repetitions": repetitions}])
                runs, shown, _, judged = rows[0][2:]
                self.assertEqual((status, runs, shown, judged),
                                 (int(verdict == MISS), str(repetitions), value, verdict))

    def test_the_runs_of_a_program_fall_between_the_programs_that_run_once(self):
        for name in ("qz_noisy", "qz_long", "qz_longer"):
            fake_program(self.bin, name, repeated_benchmark({"cpu_us": [1, 2, 3]}))
        self.run_driver([
            {"figure": name, "program": name, "benchmark": "BM_Noisy", "counter": "cpu_us",
             "unit": "µs", "budget": "report", "repetitions": repetitions}
            for name, repetitions in [("qz_noisy", 3), ("qz_long", 1), ("qz_longer", 1)]])
        self.assertEqual((self.bin / "ran").read_text().split(),
                         ["qz_noisy", "qz_noisy", "qz_long", "qz_noisy", "qz_longer"])

    def test_a_program_whose_figure_fails_is_not_run_again(self):
        fake_program(self.bin, "qz_noisy", repeated_benchmark({"cpu_us": [1, 2, 3]}))
        status, rows = self.run_driver([
            {"figure": "frames", "program": "qz_noisy", "benchmark": "BM_Noisy",
             "counter": "frames", "unit": "µs", "budget": "report", "repetitions": 3}])
        self.assertEqual((status, rows[0][3], (self.bin / "ran").read_text().split()),
                         (1, "BM_Noisy has no counter frames", ["qz_noisy"]))

    def test_instructions_per_move_miss_when_more_than_a_tenth_above_the_recorded(self):
        recorded = self.folder / "recorded"
        instructions = [{"figure": "instructions per move", "program": "qz_workload",
                         "callgrind_moves": [40, 120], "unit": "instructions",
                         "budget": "<= 1.10 x recorded", "recorded": str(recorded)}]
        for kept, verdict in [(460, OK), (450, MISS)]:
            with self.subTest(recorded=kept):
                recorded.write_text(json.dumps({"value": kept, "commit": "c", "date": "d"}))
                status, rows = self.run_driver(instructions)
                self.assertEqual((rows[0][3], rows[0][5]), ("500 instructions", verdict))
        self.run_driver(instructions, "--record")
        self.assertEqual(json.loads(recorded.read_text())["value"], 500)


if __name__ == "__main__":
    unittest.main()
