"""Everything that stands on a board cell: candies, specials, obstacles, covers, goal icons.
Frames are 83 px (the board shows them at 0.9 x 75 / 83 of a cell); covers match the cell."""

import math
import os
import random
import sys

import cairo

import draw
from draw import TAU

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import candy_colours  # noqa: E402

SIZE = 83
FOLDER = "res/pic/ig_candy/"
COLOURS = candy_colours.COLOURS
TINTS = {c: candy_colours.ROWS[c]["tint"] for c in COLOURS}
# The tints with the very dark primaries lifted a little so the gloss reads.
BODY = {c: candy_colours.ROWS[c]["body"] for c in COLOURS}


def shape(colour, cx, cy, s):
    """The outline of a colour's candy (a different shape per colour, for colour-blind players)
    and its bounding box; s is about half the candy's width."""
    if colour == 1:  # jelly square
        x, y, w = cx - s * 0.84, cy - s * 0.84, s * 1.68
        return (lambda c: draw.rounded_rect(c, x, y, w, w, s * 0.42)), (x, y, w, w)
    if colour == 2:  # puffy star
        pts = draw.star_points(cx, cy + s * 0.08, s * 1.05, s * 0.56)
        return (lambda c: draw.smooth_polygon(c, pts, 0.42)), (cx - s, cy - s * 0.9, 2 * s, s * 1.8)
    if colour == 3:  # ball
        r = s * 0.9
        return (lambda c: draw.circle(c, cx, cy, r)), (cx - r, cy - r, 2 * r, 2 * r)
    if colour == 4:  # diamond
        pts = [(cx, cy - s * 1.02), (cx + s * 0.9, cy), (cx, cy + s * 1.02), (cx - s * 0.9, cy)]
        return (lambda c: draw.smooth_polygon(c, pts, 0.32)), (cx - s * 0.85, cy - s, s * 1.7, s * 2)
    if colour == 5:  # hexagon
        pts = draw.regular_points(cx, cy, s * 0.98, 6, TAU / 12)
        return (lambda c: draw.smooth_polygon(c, pts, 0.3)), (cx - s * 0.85, cy - s * 0.95, s * 1.7,
                                                              s * 1.9)
    # orange: wide oval
    return (lambda c: draw.ellipse(c, cx, cy, s * 0.98, s * 0.7)), (cx - s * 0.98, cy - s * 0.7,
                                                                    s * 1.96, s * 1.4)


def _plain(colour, inside=None, s=38.5, cx=SIZE / 2, cy=SIZE / 2):
    surf, ctx = draw.canvas(SIZE, SIZE)
    path, box = shape(colour, cx, cy, s)
    draw.glossy(ctx, path, box, BODY[colour], inside=inside)
    return surf, ctx


def ordinary(colour):
    return _plain(colour)[0]


def _stripes(colour, vertical, s=38.5):
    def inside(ctx):
        c = SIZE / 2
        for k in (-1, 0, 1):
            off = c + k * s * 0.55
            if vertical:
                draw.rounded_rect(ctx, off - s * 0.13, 0, s * 0.26, SIZE, 2)
            else:
                draw.rounded_rect(ctx, 0, off - s * 0.13, SIZE, s * 0.26, 2)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.fill_preserve()
            draw.source(ctx, draw.darker(BODY[colour], 0.35), 0.5)
            ctx.set_line_width(1.2)
            ctx.stroke()
    return inside


def striped(colour, vertical):
    return _plain(colour, _stripes(colour, vertical))[0]


def area_bomb(colour):
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2
    body = BODY[colour]
    for side in (-1, 1):  # the wrapper's twisted ends
        pts = [(c + side * 20, c), (c + side * 40, c - 19), (c + side * 35, c),
               (c + side * 40, c + 19)]
        draw.smooth_polygon(ctx, pts, 0.25)
        grad = cairo.LinearGradient(0, c - 19, 0, c + 19)
        grad.add_color_stop_rgb(0, *draw.rgb(draw.lighter(body, 0.45)))
        grad.add_color_stop_rgb(1, *draw.rgb(draw.darker(body, 0.3)))
        ctx.set_source(grad)
        ctx.fill_preserve()
        draw.source(ctx, draw.darker(body, 0.6), 0.9)
        ctx.set_line_width(2)
        ctx.stroke()
        for k in (-1, 0, 1):  # pleats
            ctx.new_path()
            ctx.move_to(c + side * 23, c + k * 2)
            ctx.line_to(c + side * 37, c + k * 13)
            ctx.set_source_rgba(1, 1, 1, 0.55)
            ctx.set_line_width(1.4)
            ctx.stroke()
    path, box = shape(colour, c, c, 27)

    def inside(x):
        # Diagonal wrapper stripes, and below a white spark: the area bomb's mark.
        x.set_source_rgba(1, 1, 1, 0.35)
        for k in range(-4, 5):
            x.new_path()
            x.move_to(c + k * 9 - 20, c - 30)
            x.line_to(c + k * 9 + 20, c + 30)
            x.set_line_width(3)
            x.stroke()
    draw.glossy(ctx, path, box, body, inside=inside)
    _spark(ctx, c + 1, c + 2, 10, (255, 255, 255))
    return surf


def _spark(ctx, x, y, r, colour, alpha=1.0):
    pts = draw.star_points(x, y, r, r * 0.28, 4, 0)
    draw.polygon(ctx, pts)
    draw.source(ctx, colour, alpha)
    ctx.fill()


def time_bomb(colour):
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2
    # Fuse first, so the candy hides its root.
    ctx.new_path()
    ctx.move_to(c + 14, c - 22)
    ctx.curve_to(c + 22, c - 34, c + 30, c - 30, c + 31, c - 36)
    draw.source(ctx, (90, 60, 40))
    ctx.set_line_width(4)
    ctx.stroke()
    path, box = shape(colour, c, c + 2, 34)
    draw.glossy(ctx, path, box, BODY[colour])
    # The clock face, at the picture's centre where the countdown label stands.
    draw.circle(ctx, c, c, 19)
    grad = cairo.RadialGradient(c - 5, c - 6, 2, c, c, 19)
    grad.add_color_stop_rgb(0, 0.28, 0.22, 0.32)
    grad.add_color_stop_rgb(1, 0.08, 0.05, 0.1)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(2.5)
    ctx.stroke()
    for i in range(12):
        a = TAU * i / 12
        r1, r2 = (13.5, 17) if i % 3 == 0 else (15, 17)
        ctx.new_path()
        ctx.move_to(c + r1 * math.cos(a), c + r1 * math.sin(a))
        ctx.line_to(c + r2 * math.cos(a), c + r2 * math.sin(a))
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.set_line_width(1.5)
        ctx.stroke()
    draw.soft_glow(ctx, c + 31, c - 36, 8, (255, 200, 60))
    _spark(ctx, c + 31, c - 36, 6, (255, 255, 220))
    return surf


def pig(colour):
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2
    body = BODY[colour]
    for side in (-1, 1):  # ears
        pts = [(c + side * 11, c - 24), (c + side * 31, c - 38), (c + side * 29, c - 14)]
        draw.smooth_polygon(ctx, pts, 0.4)
        draw.source(ctx, draw.lighter(body, 0.2))
        ctx.fill_preserve()
        draw.source(ctx, draw.darker(body, 0.55))
        ctx.set_line_width(2.2)
        ctx.stroke()
        pts = [(c + side * 15, c - 24), (c + side * 27, c - 32), (c + side * 26, c - 19)]
        draw.smooth_polygon(ctx, pts, 0.4)
        draw.source(ctx, draw.lighter(body, 0.6))
        ctx.fill()
    path, box = shape(colour, c, c + 4, 33)
    draw.glossy(ctx, path, box, draw.mix(body, (255, 190, 200), 0.25))
    # Snout, nostrils, eyes, cheeks.
    draw.ellipse(ctx, c, c + 12, 13, 9)
    draw.source(ctx, draw.lighter(body, 0.55))
    ctx.fill_preserve()
    draw.source(ctx, draw.darker(body, 0.45))
    ctx.set_line_width(1.8)
    ctx.stroke()
    for side in (-1, 1):
        draw.ellipse(ctx, c + side * 4.5, c + 12, 2.2, 3.4)
        draw.source(ctx, draw.darker(body, 0.6))
        ctx.fill()
        draw.circle(ctx, c + side * 11, c - 4, 4.2)
        ctx.set_source_rgb(0.1, 0.05, 0.1)
        ctx.fill()
        draw.circle(ctx, c + side * 11 + 1.4, c - 5.6, 1.5)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        draw.ellipse(ctx, c + side * 20, c + 6, 5, 3)
        ctx.set_source_rgba(1, 0.5, 0.6, 0.55)
        ctx.fill()
    return surf


def question(colour):
    surf, ctx = _plain(colour)
    draw.outlined_text(ctx, "?", SIZE / 2, SIZE / 2 + 1, 44, line=draw.darker(BODY[colour], 0.65),
                       width=6)
    return surf


def colour_bomb():
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2
    r = 36
    draw.glossy(ctx, lambda x: draw.circle(x, c, c, r), (c - r, c - r, 2 * r, 2 * r), (95, 52, 28),
                outline=2.4)
    rng = random.Random(71)
    placed = []
    while len(placed) < 30:
        a, d = rng.uniform(0, TAU), r * math.sqrt(rng.uniform(0.02, 0.8))
        x, y = c + d * math.cos(a), c + d * math.sin(a)
        if any((x - px) ** 2 + (y - py) ** 2 < 70 for px, py in placed):
            continue
        placed.append((x, y))
        tint = TINTS[len(placed) % len(COLOURS) + 1]
        ang = rng.uniform(0, TAU)
        ctx.new_path()
        ctx.move_to(x - 3.2 * math.cos(ang), y - 3.2 * math.sin(ang))
        ctx.line_to(x + 3.2 * math.cos(ang), y + 3.2 * math.sin(ang))
        ctx.set_line_width(3.6)
        ctx.set_source_rgba(0, 0, 0, 0.3)
        ctx.stroke_preserve()
        ctx.set_line_width(2.8)
        draw.source(ctx, draw.lighter(tint, 0.15))
        ctx.stroke()
    draw.highlight(ctx, (c - r, c - r, 2 * r, 2 * r), 0.7)
    return surf


def moving_cake():
    """A cupcake: frosting dome, striped paper cup and a cherry."""
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2
    cup = [(c - 26, c + 2), (c + 26, c + 2), (c + 19, c + 37), (c - 19, c + 37)]
    draw.smooth_polygon(ctx, cup, 0.15)
    grad = cairo.LinearGradient(c - 26, 0, c + 26, 0)
    grad.add_color_stop_rgb(0, 0.2, 0.62, 0.78)
    grad.add_color_stop_rgb(0.4, 0.45, 0.85, 0.95)
    grad.add_color_stop_rgb(1, 0.12, 0.45, 0.62)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.05, 0.25, 0.35, 0.9)
    ctx.set_line_width(2.2)
    ctx.stroke()
    for k in range(-3, 4):
        ctx.new_path()
        ctx.move_to(c + k * 7, c + 4)
        ctx.line_to(c + k * 5.3, c + 35)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.set_line_width(1.6)
        ctx.stroke()

    def frosting(x):
        x.new_path()
        x.move_to(c - 31, c + 5)
        x.curve_to(c - 36, c - 12, c - 18, c - 20, c - 8, c - 24)
        x.curve_to(c - 4, c - 34, c + 6, c - 34, c + 9, c - 24)
        x.curve_to(c + 20, c - 20, c + 36, c - 12, c + 31, c + 5)
        x.curve_to(c + 20, c + 11, c - 20, c + 11, c - 31, c + 5)
        x.close_path()
    draw.glossy(ctx, frosting, (c - 33, c - 32, 66, 40), (255, 150, 190), outline=2.2)
    for i, (x, y) in enumerate([(c - 16, c - 8), (c + 14, c - 4), (c - 2, c - 14), (c + 4, c + 1),
                                (c - 20, c + 1), (c + 21, c - 13)]):
        draw.rounded_rect(ctx, x - 3, y - 1.2, 6, 2.4, 1.2)
        draw.source(ctx, TINTS[i + 1])
        ctx.fill()
    draw.glossy(ctx, lambda x: draw.circle(x, c + 2, c - 31, 7), (c - 5, c - 38, 14, 14),
                (220, 10, 40), outline=1.6)
    return surf


def cake(stage):
    """Stage 5 is the whole round cake seen from above; each hit takes a fifth away."""
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2
    r = 35
    start = -TAU / 4
    end = start + TAU * stage / 5

    def top(x, dy=0.0):
        x.new_path()
        if stage < 5:
            x.move_to(c, c + dy)
        x.arc(c, c + dy, r, start, end)
        x.close_path()
    draw.ellipse(ctx, c, c + 4, r + 5, r + 2)  # the plate
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.6, 0.45, 0.6, 0.8)
    ctx.set_line_width(1.6)
    ctx.stroke()
    # Sponge side, then the cream top.
    top(ctx, 5)
    draw.source(ctx, (200, 130, 70))
    ctx.fill_preserve()
    draw.source(ctx, (120, 60, 30))
    ctx.set_line_width(2)
    ctx.stroke()
    draw.glossy(ctx, lambda x: top(x), (c - r, c - r, 2 * r, 2 * r), (255, 185, 205), outline=2)
    if stage < 5:  # the cut face shows jam between the layers
        for a in (start, end):
            ctx.new_path()
            ctx.move_to(c, c)
            ctx.line_to(c + r * math.cos(a), c + r * math.sin(a))
            ctx.set_source_rgba(0.75, 0.1, 0.25, 0.8)
            ctx.set_line_width(2.4)
            ctx.stroke()
    for i in range(stage):  # a cherry on every slice
        a = start + TAU * (i + 0.5) / 5
        x, y = c + r * 0.62 * math.cos(a), c + r * 0.62 * math.sin(a)
        draw.glossy(ctx, lambda cx, x=x, y=y: draw.circle(cx, x, y, 5.5), (x - 5.5, y - 5.5, 11, 11),
                    (225, 20, 45), outline=1.4)
    for k in range(int(10 * stage / 5) + 1):  # cream dots on the rim
        a = start + (end - start) * k / max(1, int(10 * stage / 5))
        draw.circle(ctx, c + (r - 3) * math.cos(a), c + (r - 3) * math.sin(a), 2.6)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()
    return surf


def _choc_block(ctx, x, y, w, colour, segments):
    draw.glossy(ctx, lambda cx: draw.rounded_rect(cx, x, y, w, w, 9), (x, y, w, w), colour,
                outline=2.4, light=(0.3, 0.25))
    cell = (w - 12) / segments
    for i in range(segments):
        for j in range(segments):
            sx, sy = x + 6 + i * cell, y + 6 + j * cell
            draw.rounded_rect(ctx, sx + 1.5, sy + 1.5, cell - 3, cell - 3, 4)
            grad = cairo.LinearGradient(sx, sy, sx + cell, sy + cell)
            grad.add_color_stop_rgba(0, *draw.rgb(draw.lighter(colour, 0.25)), 0.9)
            grad.add_color_stop_rgba(1, *draw.rgb(draw.darker(colour, 0.3)), 0.9)
            ctx.set_source(grad)
            ctx.fill_preserve()
            draw.source(ctx, draw.darker(colour, 0.55), 0.8)
            ctx.set_line_width(1.2)
            ctx.stroke()


def chocolate():
    surf, ctx = draw.canvas(SIZE, SIZE)
    _choc_block(ctx, 4, 4, SIZE - 8, (125, 70, 38), 2)
    draw.highlight(ctx, (4, 4, SIZE - 8, SIZE - 8), 0.5)
    return surf


def chocolate_source():
    """The chocolate fountain: a dark block with a bubbling swirl that melts new chocolate."""
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2
    _choc_block(ctx, 4, 4, SIZE - 8, (80, 42, 22), 1)
    draw.circle(ctx, c, c + 2, 24)
    grad = cairo.RadialGradient(c, c + 2, 2, c, c + 2, 24)
    grad.add_color_stop_rgb(0, 0.75, 0.45, 0.22)
    grad.add_color_stop_rgb(1, 0.35, 0.18, 0.08)
    ctx.set_source(grad)
    ctx.fill()
    ctx.new_path()
    for i in range(90):
        t = i / 89
        a = t * TAU * 2.2
        rr = 3 + 18 * t
        ctx.line_to(c + rr * math.cos(a), c + 2 + rr * math.sin(a))
    ctx.set_source_rgba(0.95, 0.75, 0.5, 0.85)
    ctx.set_line_width(2.6)
    ctx.stroke()
    for x, h in ((c - 22, 12), (c - 6, 8), (c + 12, 15), (c + 26, 9)):  # drips over the rim
        draw.rounded_rect(ctx, x - 3, 4, 6, h, 3)
        draw.source(ctx, (150, 85, 45))
        ctx.fill()
        draw.circle(ctx, x, 4 + h - 1, 3.6)
        ctx.fill()
    draw.highlight(ctx, (4, 4, SIZE - 8, SIZE - 8), 0.45)
    return surf


def cherry():
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2
    ctx.new_path()
    ctx.move_to(c - 12, c + 10)
    ctx.curve_to(c - 10, c - 10, c - 2, c - 24, c + 4, c - 32)
    ctx.move_to(c + 14, c + 6)
    ctx.curve_to(c + 14, c - 10, c + 8, c - 24, c + 4, c - 32)
    draw.source(ctx, (80, 120, 30))
    ctx.set_line_width(3.2)
    ctx.stroke()
    leaf = [(c + 4, c - 32), (c + 20, c - 38), (c + 30, c - 30), (c + 16, c - 26)]
    draw.smooth_polygon(ctx, leaf, 0.5)
    draw.source(ctx, (60, 190, 60))
    ctx.fill_preserve()
    draw.source(ctx, (20, 100, 20))
    ctx.set_line_width(1.6)
    ctx.stroke()
    for x, y in ((c - 13, c + 19), (c + 15, c + 15)):
        draw.glossy(ctx, lambda cx, x=x, y=y: draw.circle(cx, x, y, 16), (x - 16, y - 16, 32, 32),
                    (215, 10, 40))
    return surf


def nut():
    """An acorn: striped cap, glossy brown nut."""
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2

    def body(x):
        x.new_path()
        x.move_to(c - 26, c - 6)
        x.curve_to(c - 28, c + 18, c - 10, c + 36, c, c + 38)
        x.curve_to(c + 10, c + 36, c + 28, c + 18, c + 26, c - 6)
        x.close_path()
    draw.glossy(ctx, body, (c - 27, c - 8, 54, 46), (190, 115, 50))

    def cap(x):
        x.new_path()
        x.move_to(c - 31, c - 2)
        x.curve_to(c - 33, c - 26, c + 33, c - 26, c + 31, c - 2)
        x.curve_to(c + 20, c + 4, c - 20, c + 4, c - 31, c - 2)
        x.close_path()

    def hatch(x):
        x.set_source_rgba(0.25, 0.12, 0.03, 0.5)
        x.set_line_width(1.4)
        for k in range(-8, 9):
            x.new_path()
            x.move_to(c + k * 6 - 10, c - 24)
            x.line_to(c + k * 6 + 10, c + 4)
            x.move_to(c + k * 6 + 10, c - 24)
            x.line_to(c + k * 6 - 10, c + 4)
            x.stroke()
    draw.glossy(ctx, cap, (c - 32, c - 22, 64, 26), (140, 85, 40), inside=hatch)
    draw.rounded_rect(ctx, c - 3, c - 33, 6, 13, 3)
    draw.source(ctx, (100, 60, 25))
    ctx.fill()
    return surf


COVER = 80  # ice and lock frames are drawn at 0.95 of a cell


def ice(layers):
    surf, ctx = draw.canvas(COVER, COVER)
    m = 2
    w = COVER - 2 * m
    draw.rounded_rect(ctx, m, m, w, w, 12)
    grad = cairo.LinearGradient(0, 0, COVER, COVER)
    a = 0.38 if layers == 1 else 0.62
    grad.add_color_stop_rgba(0, 0.92, 0.98, 1, a + 0.15)
    grad.add_color_stop_rgba(0.5, 0.6, 0.85, 1, a)
    grad.add_color_stop_rgba(1, 0.45, 0.72, 0.98, a + 0.1)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(3)
    ctx.stroke()
    draw.rounded_rect(ctx, m + 4, m + 4, w - 8, w - 8, 9)
    ctx.set_source_rgba(0.55, 0.8, 1, 0.8)
    ctx.set_line_width(1.4)
    ctx.stroke()
    # Shine streaks.
    ctx.save()
    draw.rounded_rect(ctx, m, m, w, w, 12)
    ctx.clip()
    for off, width in ((14, 9), (30, 4), (56, 6)):
        ctx.new_path()
        ctx.move_to(off, 0)
        ctx.line_to(0, off)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.set_line_width(width)
        ctx.stroke()
    if layers == 2:  # frost crystals in the corners
        for x, y in ((COVER - 16, 16), (16, COVER - 16), (COVER - 18, COVER - 18)):
            for k in range(3):
                a = TAU * k / 6
                ctx.new_path()
                ctx.move_to(x - 8 * math.cos(a), y - 8 * math.sin(a))
                ctx.line_to(x + 8 * math.cos(a), y + 8 * math.sin(a))
                ctx.set_source_rgba(1, 1, 1, 0.9)
                ctx.set_line_width(2)
                ctx.stroke()
    ctx.restore()
    return surf


def lock():
    """Two chains across the cell, fastened by a padlock."""
    surf, ctx = draw.canvas(COVER, COVER)
    steel = (175, 185, 200)
    span = COVER * math.sqrt(2) - 14
    for angle in (TAU / 8, -TAU / 8):
        ctx.save()
        ctx.translate(COVER / 2, COVER / 2)
        ctx.rotate(angle)
        count = 9
        step = span / count
        for i in range(count):
            x = -span / 2 + step * (i + 0.5)
            flat = i % 2 == 0
            w, h = step + 5, (9 if flat else 3.6)
            draw.rounded_rect(ctx, x - w / 2, -h / 2, w, h, h / 2)
            ctx.set_source_rgba(0.12, 0.12, 0.18, 0.95)
            ctx.set_line_width(4)
            ctx.stroke_preserve()
            grad = cairo.LinearGradient(0, -h / 2, 0, h / 2)
            grad.add_color_stop_rgb(0, *draw.rgb(draw.lighter(steel, 0.6)))
            grad.add_color_stop_rgb(1, *draw.rgb(draw.darker(steel, 0.25)))
            ctx.set_source(grad)
            ctx.set_line_width(2.2)
            ctx.stroke()
        ctx.restore()
    c = COVER / 2
    ctx.new_path()
    ctx.arc(c, c - 1, 9, TAU / 2, 0)
    ctx.set_source_rgba(0.12, 0.12, 0.18, 1)
    ctx.set_line_width(6.5)
    ctx.stroke_preserve()
    draw.source(ctx, steel)
    ctx.set_line_width(3.5)
    ctx.stroke()
    draw.glossy(ctx, lambda x: draw.rounded_rect(x, c - 14, c - 2, 28, 22, 5), (c - 14, c - 2, 28, 22),
                (240, 185, 30), outline=2.2)
    draw.circle(ctx, c, c + 6, 3)
    ctx.set_source_rgb(0.25, 0.15, 0.05)
    ctx.fill()
    draw.rounded_rect(ctx, c - 1.2, c + 7, 2.4, 7, 1.2)
    ctx.fill()
    return surf


PAPER = 88  # paper lies under the candy at 0.85 of the cell


def paper(layers):
    surf, ctx = draw.canvas(PAPER, PAPER)
    colours = [(252, 240, 205)] if layers == 1 else [(230, 200, 150), (250, 225, 175)]
    for i, col in enumerate(colours):
        off = 6 if (layers == 2 and i == 0) else 0
        x, y, w = 5 + off, 5 - off * 0.5, PAPER - 10 - off

        def sheet(cx, x=x, y=y, w=w):
            cx.new_path()
            cx.move_to(x + 6, y)
            cx.line_to(x + w - 18, y)
            cx.line_to(x + w, y + 18)
            cx.line_to(x + w, y + w - 6)
            cx.curve_to(x + w, y + w, x + w, y + w, x + w - 6, y + w)
            cx.line_to(x + 6, y + w)
            cx.curve_to(x, y + w, x, y + w, x, y + w - 6)
            cx.line_to(x, y + 6)
            cx.curve_to(x, y, x, y, x + 6, y)
            cx.close_path()
        ctx.save()
        ctx.translate(1.5, 2)
        sheet(ctx)
        ctx.restore()
        ctx.set_source_rgba(0.3, 0.2, 0.1, 0.25)
        ctx.fill()
        sheet(ctx)
        grad = cairo.LinearGradient(x, y, x + w, y + w)
        grad.add_color_stop_rgb(0, *draw.rgb(draw.lighter(col, 0.3)))
        grad.add_color_stop_rgb(1, *draw.rgb(draw.darker(col, 0.08)))
        ctx.set_source(grad)
        ctx.fill_preserve()
        draw.source(ctx, draw.darker(col, 0.45))
        ctx.set_line_width(1.8)
        ctx.stroke()
        # The folded corner.
        draw.polygon(ctx, [(x + w - 18, y), (x + w - 18, y + 18), (x + w, y + 18)])
        draw.source(ctx, draw.darker(col, 0.18))
        ctx.fill_preserve()
        draw.source(ctx, draw.darker(col, 0.45))
        ctx.set_line_width(1.4)
        ctx.stroke()
        for k in range(4):  # ruled lines
            ly = y + 22 + k * (w - 34) / 3
            ctx.new_path()
            ctx.move_to(x + 10, ly)
            ctx.line_to(x + w - 10, ly)
            ctx.set_source_rgba(*draw.rgb(draw.darker(col, 0.25)), 0.45)
            ctx.set_line_width(1.2)
            ctx.stroke()
    return surf


def goal_hv():
    """Any striped candy: a row stripe and a column stripe side by side."""
    surf, ctx = draw.canvas(SIZE, SIZE)
    for colour, vertical, cx, cy in ((3, False, 30, 46), (1, True, 53, 36)):
        path, box = shape(colour, cx, cy, 25)

        def inside(x, vertical=vertical, cx=cx, cy=cy):
            for k in (-1, 0, 1):
                if vertical:
                    draw.rounded_rect(x, cx + k * 13 - 3.5, 0, 7, SIZE, 2)
                else:
                    draw.rounded_rect(x, 0, cy + k * 13 - 3.5, SIZE, 7, 2)
                x.set_source_rgba(1, 1, 1, 0.9)
                x.fill()
        draw.glossy(ctx, path, box, BODY[colour], inside=inside)
    return surf


def goal_bomb():
    return area_bomb(5)


def goal_pig():
    """Any pig candy: a pink pig on a round face."""
    surf, ctx = draw.canvas(SIZE, SIZE)
    c = SIZE / 2
    pink = (255, 150, 175)
    for side in (-1, 1):
        pts = [(c + side * 11, c - 24), (c + side * 33, c - 38), (c + side * 30, c - 12)]
        draw.smooth_polygon(ctx, pts, 0.4)
        draw.source(ctx, draw.darker(pink, 0.1))
        ctx.fill_preserve()
        draw.source(ctx, draw.darker(pink, 0.5))
        ctx.set_line_width(2.2)
        ctx.stroke()
    draw.glossy(ctx, lambda x: draw.circle(x, c, c + 4, 33), (c - 33, c - 29, 66, 66), pink)
    draw.ellipse(ctx, c, c + 13, 14, 10)
    draw.source(ctx, (255, 190, 205))
    ctx.fill_preserve()
    draw.source(ctx, (200, 80, 110))
    ctx.set_line_width(1.8)
    ctx.stroke()
    for side in (-1, 1):
        draw.ellipse(ctx, c + side * 5, c + 13, 2.4, 3.6)
        draw.source(ctx, (170, 60, 90))
        ctx.fill()
        draw.circle(ctx, c + side * 11, c - 4, 4.2)
        ctx.set_source_rgb(0.1, 0.05, 0.1)
        ctx.fill()
        draw.circle(ctx, c + side * 11 + 1.4, c - 5.6, 1.5)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return surf


def frames():
    """(name, picture) for every frame of the candy sheet, with the aliases the effect table
    uses as extra names: [(names, surface)]."""
    out = []
    for c in COLOURS:
        out.append(([FOLDER + "candy_1_%d.png" % c, "candy_1_%d.png" % c], ordinary(c)))
    for c in COLOURS:
        out.append(([FOLDER + "candy_2_%d.png" % c], striped(c, False)))
        out.append(([FOLDER + "candy_3_%d.png" % c], striped(c, True)))
        out.append(([FOLDER + "candy_5_%d.png" % c], area_bomb(c)))
        out.append(([FOLDER + "candy_12_%d.png" % c], time_bomb(c)))
        out.append(([FOLDER + "candy_13_%d_body1.png" % c], pig(c)))
        out.append((["candy_28_%d.png" % c], question(c)))
    out.append(([FOLDER + "candy_6_0.png"], colour_bomb()))
    out.append(([FOLDER + "candy_7_0.png"], moving_cake()))
    for stage in range(1, 6):
        out.append(([FOLDER + "candy_10_0_%d.png" % stage], cake(stage)))
    out.append(([FOLDER + "mud_0.png"], chocolate()))
    out.append(([FOLDER + "mud_1.png"], chocolate_source()))
    out.append(([FOLDER + "candy_11_0_1.png"], cherry()))
    out.append(([FOLDER + "candy_11_0_2.png"], nut()))
    out.append(([FOLDER + "candy_25_ice1.png"], ice(1)))
    out.append(([FOLDER + "candy_25_ice2.png"], ice(2)))
    out.append(([FOLDER + "tile_map_lock.png"], lock()))
    out.append(([FOLDER + "tile_map_paper1.png"], paper(1)))
    out.append(([FOLDER + "tile_map_paper2.png"], paper(2)))
    out.append(([FOLDER + "goal_hv.png"], goal_hv()))
    out.append(([FOLDER + "goal_bomb.png"], goal_bomb()))
    out.append(([FOLDER + "goal_ginger.png"], goal_pig()))
    return out
