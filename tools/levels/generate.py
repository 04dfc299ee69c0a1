#!/usr/bin/env python3
"""Writes the 120-level campaign, each level's moves and stars calibrated with the simulator.

    tools/levels/generate.py --seed 7 --out Resources/levels/levels.json

Each level is played 200 times by the greedy bot (games from seed 0 on, as `report` plays
them); its moves (seconds on a timed level) are the fewest that reach the level's aimed win
rate. Stars: one at the lowest winning score, two and three at the 50th and 85th percentiles
of the winning scores.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import campaign

RUNS = 200
STAR_PERCENTILES = (50, 85)


class Simulator:
    def __init__(self, program, jobs):
        # A private copy, so that a rebuild of the simulator meanwhile does not stop the run.
        self.program = os.path.join(tempfile.mkdtemp(), "quenzel-sim")
        shutil.copy2(program, self.program)
        self.jobs = jobs

    def play(self, level, runs=RUNS, seed=0, jobs=None):
        """(win rate, score, stuck) of `runs` games of one level."""
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as file:
            json.dump({"levels": [level]}, file)
        try:
            done = subprocess.run(
                [self.program, "play", "--levels", file.name, "--level", "1", "--seed",
                 str(seed), "--runs", str(runs), "--bot", "greedy", "--jobs",
                 str(jobs or self.jobs), "--json"], capture_output=True, text=True, check=True)
        finally:
            os.unlink(file.name)
        summary = json.loads(done.stdout)
        return summary["win_rate"], summary["score_mean"], "stopped before" in done.stderr

    def winning_scores(self, level, pool):
        games = pool.map(lambda seed: self.play(level, runs=1, seed=seed, jobs=1), range(RUNS))
        return sorted(int(score) for won, score, _ in games if won > 0)


def with_limit(board, features, limit):
    timed = "timed" in features
    turns = limit // 4 if timed else limit
    for row in board.candies:
        for col, code in enumerate(row):
            if code % 100 == 41:
                row[col] = max(6, round(0.7 * turns)) * 10000 + 41
    return board.json(limit, timed, [1, 2, 3], "movingcake" in features)


def calibrate(sim, seed, number, features):
    """The level with the fewest moves that reach its aimed win rate, and its measured rate."""
    aim = campaign.target_rate(number)
    timed = "timed" in features
    step, floor, high = (5, 40, 200) if timed else (1, 12, 45)
    amount = 0.6 + 1.2 * (1 - aim)
    best = None
    for attempt in range(8):
        board_at = lambda limit: with_limit(
            campaign.build(seed + 7919 * attempt, number, features, amount), features, limit)
        top = board_at(high)
        top_rate, _, stuck = sim.play(top)
        if stuck or top_rate < aim:
            if best is None or (not stuck and top_rate > best[1]):
                best = (top, top_rate)
            amount *= 0.8 if not stuck else 1.0
            continue
        level = board_at(floor)
        rate, _, stuck = sim.play(level)
        if rate >= aim and not stuck:
            best = (level, rate)
            if amount > (1.6 if number <= 10 else 4):
                return best
            amount *= 1.4  # too easy even with few moves: bigger goals
            continue
        lo, hi, found = floor, high, (top, top_rate)
        while hi - lo > step:
            mid = (lo + hi) // 2 // step * step
            level = board_at(mid)
            rate, _, stuck = sim.play(level)
            if rate >= aim and not stuck:
                hi, found = mid, (level, rate)
            else:
                lo = mid
        return found
    return best


def stars(sim, level, pool):
    scores = sim.winning_scores(level, pool)
    if not scores:
        return [100, 200, 300]
    pick = lambda p: scores[min(len(scores) - 1, len(scores) * p // 100)]
    first = max(100, scores[0] // 100 * 100)
    second = max(first + 100, pick(STAR_PERCENTILES[0]) // 100 * 100)
    third = max(second + 100, pick(STAR_PERCENTILES[1]) // 100 * 100)
    return [first, second, third]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--out", default="Resources/levels/levels.json")
    parser.add_argument("--sim", default="build/default/tools/sim/quenzel-sim")
    parser.add_argument("--levels", type=int, default=120, help="only the first N levels")
    args = parser.parse_args()
    sim = Simulator(args.sim, jobs=4)
    plan = campaign.plan(args.seed)[: args.levels]
    with ThreadPoolExecutor(4) as levels_pool:
        calibrated = list(levels_pool.map(
            lambda n: calibrate(sim, args.seed, n, plan[n - 1]), range(1, len(plan) + 1)))
    with ThreadPoolExecutor(os.cpu_count() or 4) as runs_pool:
        for number, (level, rate) in enumerate(calibrated, 1):
            level["scores"] = stars(sim, level, runs_pool)
            print(f"level {number:3}: win rate {rate:.3f} (aim {campaign.target_rate(number):.2f}) "
                  f"{'timed ' if level['moveortime'] else ''}{level['movecount']:3} "
                  f"{' '.join(sorted(plan[number - 1]))}", file=sys.stderr)
    with open(args.out, "w") as out:
        out.write('{"levels": [\n')
        out.write(",\n".join(json.dumps(level, separators=(",", ":")) for level, _ in calibrated))
        out.write("\n]}\n")


if __name__ == "__main__":
    main()
