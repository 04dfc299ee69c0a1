"""The campaign plan: which features each level uses, and how a level's board is built."""

import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import candy_colours  # noqa: E402

ROWS, COLS = 10, 9

# Features in the order the campaign introduces them; None is a level with nothing new.
INTRODUCTIONS = [
    "colour", None, "striped", "areabomb", "colourbomb", "paper", "ice", "lock",
    "blockinghole", "passhole", "chocolate", None, "cake", "timebomb", "ingredient",
    "dropbox", None, "pig", "movingcake", "question", "dropentrance", None, "portal",
    "emptycell", "timed",
]

# Features that bring a goal of their own; the others are played with colour goals.
GOALS = {"colour", "striped", "areabomb", "paper", "lock", "chocolate", "cake", "pig",
         "movingcake", "ingredient"}
# Board layouts; each is a feature of its own.
LAYOUTS = {"blockinghole", "passhole", "dropentrance", "portal", "dropbox"}
# Pairs that make a level unfair (a pig climbing into a new-candy cell loses at once).
CLASHES = [{"pig", "dropentrance"}, {"pig", "portal"}, {"pig", "passhole"}]


def target_rate(number):
    """The bot's win rate each level aims at: a saw-tooth over blocks of 20."""
    if number <= 10:
        return 0.97
    block, place = divmod(number - 1, 20)
    start, end = 0.86 - 0.04 * block, 0.42 - 0.04 * block
    rate = start + (end - start) * place / 19
    if place % 5 == 0:
        rate += 0.2  # a breather after a hard level
    return min(0.95, max(0.25, rate))


def plan(seed):
    """Feature sets of the 120 levels."""
    rng = random.Random(seed)
    known, levels = [], []
    for number in range(1, 121):
        index = number - 1
        if index < len(INTRODUCTIONS) and INTRODUCTIONS[index] is not None:
            new = INTRODUCTIONS[index]
            features = {new} | ({"ingredient"} if new == "dropbox" else set())
            if new not in GOALS:
                features.add("colour")
            known.append(new)
        elif index < len(INTRODUCTIONS):
            features = mix(rng, known, 1)
        else:
            features = mix(rng, known, rng.choice([1, 2, 2, 3, 3]))
            if number % 5 == 2:
                features.add("timed")
        levels.append(features)
    return levels


def mix(rng, known, count):
    pool = [f for f in known if f not in ("colour", "timed", "emptycell")]
    while True:
        features = set(rng.sample(pool, min(count, len(pool))))
        if rng.random() < 0.15 and "emptycell" in known:
            features.add("emptycell")
        if "dropbox" in features:
            features.add("ingredient")
        if not any(clash <= features for clash in CLASHES):
            break
    if not features & GOALS or rng.random() < 0.4:
        features.add("colour")
    return features


class Board:
    """A level object under construction."""

    def __init__(self, rng, height, width, colours):
        self.rng, self.height, self.width = rng, height, width
        self.cells = [[0 if r < height and c < width else 2 for c in range(COLS)]
                      for r in range(ROWS)]
        self.candies = [[0] * COLS for _ in range(ROWS)]
        self.colours = colours
        self.goals = []

    def plain(self, rows=None):
        """Playable plain cells with a random candy and no cover, optionally in some rows."""
        spots = [(r, c) for r in range(self.height) for c in range(self.width)
                 if self.cells[r][c] == 0 and self.candies[r][c] == 0
                 and (rows is None or r in rows)]
        self.rng.shuffle(spots)
        return spots

    def colour(self):
        return self.rng.choice(self.colours)

    def json(self, moves, timed, scores, generate_moving):
        targets = self.goals[:4] + [(0, 0)] * (4 - len(self.goals[:4]))
        level = {
            "Height": self.height, "Width": self.width, "cells": self.cells,
            "candies": self.candies, "moveortime": 1 if timed else 0, "movecount": moves,
            "targets": [{"target": t, "count": n} for t, n in targets],
            "scores": scores, "color": sum(1 << (c - 1) for c in self.colours),
        }
        if generate_moving:
            level["generateMoving"] = True
        return level


def layout(board, features):
    """Holes, portals, drop entrances and drop boxes."""
    h, w, rng, cells = board.height, board.width, board.rng, board.cells
    if "portal" in features:
        gap = rng.randint(3, h - 4)
        for c in range(w):
            cells[gap][c] = 2
            number = c + 1
            cells[gap - 1][c] = 1000 * number
            cells[gap + 1][c] = 10 * number
    if "blockinghole" in features:
        size = 1 if min(h, w) < 8 else rng.choice([1, 2])
        for r in range(size):
            for c in range(size - r):
                for col in (c, w - 1 - c):
                    cells[r][col] = 2
        if "ingredient" not in features or "dropbox" in features:
            for c in (0, w - 1):
                cells[h - 1][c] = 2
    if "passhole" in features:
        top = rng.randint(2, h - 4)
        for c in range(w // 2 - (1 if w > 7 else 0), w // 2 + 1 + (1 if w > 7 else 0), 2):
            cells[top][c] = 1
    if "dropentrance" in features:
        left = rng.randint(1, w - 3)
        for c in range(left, left + 2):
            cells[0][c] = 2
            cells[1][c] = 3
    if "dropbox" in features:
        for c in range(w):
            r = h - 1
            while cells[r][c] % 10 == 2:
                r -= 1
            if cells[r][c] == 0:
                cells[r][c] = 4


def obstacles(board, features, amount):
    """Candies, covers and obstacles, with the goals they bring."""
    rng, h, w = board.rng, board.height, board.width
    goal = board.goals
    middle = range(h // 3, h - 1)
    if "chocolate" in features:
        r, c = h - 1, rng.choice([0, w - 1])
        while board.cells[r][c] != 0:
            r -= 1
        board.candies[r][c] = 81
        near = [(r - 1, c), (r, c + (1 if c == 0 else -1)), (r - 1, c + (1 if c == 0 else -1))]
        count = 0
        for nr, nc in near[: 2 + (amount > 1)]:
            if board.cells[nr][nc] == 0:
                board.candies[nr][nc] = 78
                count += 1
        goal.append((78, count))
    if "cake" in features:
        spots = board.plain(rows=range(h - 2, h))
        stages = 0
        for r, c in spots[: 2 + round(amount)]:
            kind = rng.choice([75, 76, 77])
            board.candies[r][c] = kind
            stages += kind - 72
        goal.append((73, stages))
    if "pig" in features:
        spots = board.plain(rows=[h - 1])
        pigs = 1 + (amount > 1.1)
        for r, c in spots[:pigs]:
            board.candies[r][c] = 51
        goal.append((84, pigs + round(amount)))
    if "ingredient" in features:
        kinds = [79] if amount < 1 else [79, 80]
        for kind in kinds:
            goal.append((kind, 1 + (amount > 1.3)))
        spots = board.plain(rows=[0])
        if spots:
            r, c = spots[0]
            board.candies[r][c] = kinds[0]
    if "timebomb" in features:
        for r, c in board.plain(rows=range(1, h // 2 + 1))[: 1 + round(amount)]:
            board.candies[r][c] = 41  # its countdown is set with the moves
    if "question" in features:
        for r, c in board.plain(rows=middle)[: 3 + round(2 * amount)]:
            board.candies[r][c] = 60 + board.colour()
    if "striped" in features:
        for i, (r, c) in enumerate(board.plain(rows=middle)[:2]):
            board.candies[r][c] = (10 if i == 0 else 20) + board.colour()
        goal.append((82, 2 + round(2 * amount)))
    if "areabomb" in features:
        r, c = board.plain(rows=middle)[0]
        board.candies[r][c] = 30 + board.colour()
        goal.append((83, 1 + round(amount)))
    if "colourbomb" in features:
        r, c = board.plain(rows=middle)[0]
        board.candies[r][c] = 71
    if "movingcake" in features:
        goal.append((72, 3 + round(3 * amount)))
    if "emptycell" in features:
        for r in range(0, 2):
            for c in range(w):
                if board.cells[r][c] % 10 == 0 and board.candies[r][c] == 0:
                    board.candies[r][c] = 99
    covers(board, features, amount)
    if "colour" in features:
        wanted = rng.sample(board.colours, 1 + (amount > 0.9) + (amount > 1.3))
        for colour in wanted:
            goal.append((colour, round(10 + 8 * amount)))


def covers(board, features, amount):
    rng, h, w = board.rng, board.height, board.width
    block = [(r, c) for r in range(h // 4, h - h // 4) for c in range(w // 4, w - w // 4)]
    if "paper" in features:
        layers = 0
        for r, c in block:
            free = board.cells[r][c] == 0 and board.candies[r][c] in (0, 99)
            if free and ((r + c) % 2 == 0 or rng.random() < 0.3 * amount):
                double = rng.random() < 0.4 * (amount - 0.5)
                board.candies[r][c] += 600 if double else 300
                layers += 2 if double else 1
        board.goals.append((88, layers))
    if "ice" in features:
        for r, c in board.plain(rows=range(h // 3, h))[: 4 + round(4 * amount)]:
            board.candies[r][c] += 200 if rng.random() < 0.3 * amount else 100
    if "lock" in features:
        spots = [(r, c) for r, c in board.plain(rows=range(1, h - 1))
                 if board.candies[r][c] < 100][: 3 + round(3 * amount)]
        for r, c in spots:
            board.candies[r][c] += 1000
        board.goals.append((87, len(spots)))


def build(seed, number, features, amount):
    """The level's board for a difficulty amount (about 0.5 easy to 1.5 hard)."""
    rng = random.Random(seed * 1000 + number)
    if number <= 2:
        height, width = 6 + number, 6 + number
    else:
        height, width = rng.randint(7, 10), rng.randint(7, 9)
    if "portal" in features:
        height = max(height, 8)
    palette = 4 + (amount > 1.0 and number > 30)
    colours = sorted(rng.sample(candy_colours.COLOURS, palette))
    board = Board(rng, height, width, colours)
    layout(board, features)
    obstacles(board, features, amount)
    return board
