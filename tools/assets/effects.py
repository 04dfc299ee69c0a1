"""Effect pictures: the effect sheet (lightning, hint line, glows, stars, beams, shards, leaf,
gift) and the particle textures. White pictures are tinted by the effect that shows them."""

import math
import random

import cairo

import draw
import ui
from draw import TAU

FOLDER = "res/pic/ig_efx/"


def glow(size, colour=(255, 255, 255)):
    surf, ctx = draw.canvas(size, size)
    grad = cairo.RadialGradient(size / 2, size / 2, 0, size / 2, size / 2, size / 2)
    grad.add_color_stop_rgba(0, *draw.rgb(colour), 1)
    grad.add_color_stop_rgba(0.25, *draw.rgb(colour), 0.75)
    grad.add_color_stop_rgba(0.6, *draw.rgb(colour), 0.22)
    grad.add_color_stop_rgba(1, *draw.rgb(colour), 0)
    ctx.set_source(grad)
    ctx.paint()
    return surf


def lightning():
    """A horizontal bolt; the game stretches it along x from the colour bomb to its target."""
    w, h = 256, 48
    surf, ctx = draw.canvas(w, h)
    rng = random.Random(6)
    pts = [(0, h / 2)]
    for i in range(1, 16):
        pts.append((w * i / 16, h / 2 + rng.uniform(-13, 13)))
    pts.append((w, h / 2))
    band = cairo.LinearGradient(0, 0, 0, h)
    for t, a in ((0, 0), (0.5, 0.35), (1, 0)):
        band.add_color_stop_rgba(t, 0.55, 0.5, 1, a)
    ctx.set_source(band)
    ctx.paint()
    for width, colour, alpha in ((22, (150, 90, 255), 0.25), (12, (120, 170, 255), 0.55),
                                 (6, (210, 235, 255), 0.95), (2.6, (255, 255, 255), 1)):
        ctx.new_path()
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.set_line_width(width)
        draw.source(ctx, colour, alpha)
        ctx.stroke()
    for i in (4, 9, 13):  # short forks
        x, y = pts[i]
        ctx.new_path()
        ctx.move_to(x, y)
        ctx.line_to(x + 12, y + rng.choice((-1, 1)) * 12)
        ctx.set_line_width(2)
        ctx.set_source_rgba(0.85, 0.92, 1, 0.9)
        ctx.stroke()
    return surf


TIP = 87


def tip_line():
    """One glowing edge of the hint outline: the top edge of a 75-unit cell centred on the frame,
    so turning the frame about its centre draws the other edges."""
    surf, ctx = draw.canvas(TIP, TIP)
    y = TIP / 2 - 37.5
    for width, alpha in ((10, 0.25), (6, 0.55), (3, 1.0)):
        ctx.new_path()
        ctx.move_to(6, y)
        ctx.line_to(TIP - 6, y)
        ctx.set_line_width(width)
        ctx.set_source_rgba(1, 0.97, 0.7, alpha)
        ctx.stroke()
    return surf


def spark(size):
    surf, ctx = draw.canvas(size, size)
    c = size / 2
    draw.soft_glow(ctx, c, c, c, (255, 255, 255), 0.6)
    draw.polygon(ctx, draw.star_points(c, c, c * 0.95, c * 0.16, 4, 0))
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return surf


def ring(size):
    surf, ctx = draw.canvas(size, size)
    c = size / 2
    for width, alpha in ((14, 0.2), (8, 0.45), (3, 1)):
        draw.circle(ctx, c, c, c - 9)
        ctx.set_line_width(width)
        ctx.set_source_rgba(1, 1, 1, alpha)
        ctx.stroke()
    return surf


def beam():
    """A horizontal beam of light, for the line clears."""
    w, h = 320, 56
    surf, ctx = draw.canvas(w, h)
    grad = cairo.LinearGradient(0, 0, 0, h)
    for t, a in ((0, 0), (0.3, 0.35), (0.45, 0.95), (0.5, 1), (0.55, 0.95), (0.7, 0.35), (1, 0)):
        grad.add_color_stop_rgba(t, 1, 1, 1, a)
    ctx.set_source(grad)
    ctx.rectangle(0, 0, w, h)
    mask = cairo.LinearGradient(0, 0, w, 0)
    for t, a in ((0, 0), (0.12, 1), (0.88, 1), (1, 0)):
        mask.add_color_stop_rgba(t, 0, 0, 0, a)
    ctx.mask(mask)
    return surf


def shard():
    """A white splinter of candy, tinted by the effect."""
    surf, ctx = draw.canvas(28, 28)
    pts = [(4, 10), (14, 3), (25, 9), (21, 24), (8, 23)]
    draw.glossy(ctx, lambda x: draw.smooth_polygon(x, pts, 0.3), (4, 3, 21, 21), (240, 240, 248),
                outline=1.5)
    return surf


def flower(size):
    """A five-petal blossom, for confetti."""
    surf, ctx = draw.canvas(size, size)
    c = size / 2
    for i in range(5):
        a = TAU * i / 5 - TAU / 4
        draw.circle(ctx, c + c * 0.45 * math.cos(a), c + c * 0.45 * math.sin(a), c * 0.42)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
    draw.circle(ctx, c, c, c * 0.3)
    ctx.set_source_rgba(1, 0.9, 0.6, 1)
    ctx.fill()
    return surf


def leaf(size):
    surf, ctx = draw.canvas(size, size)
    c = size / 2
    ctx.new_path()
    ctx.move_to(c, 2)
    ctx.curve_to(size - 2, c * 0.6, size - 4, size * 0.8, c, size - 2)
    ctx.curve_to(4, size * 0.8, 2, c * 0.6, c, 2)
    ctx.close_path()
    grad = cairo.LinearGradient(0, 0, size, size)
    grad.add_color_stop_rgb(0, 1, 0.75, 0.3)
    grad.add_color_stop_rgb(1, 0.9, 0.4, 0.15)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.5, 0.2, 0.05, 0.8)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.new_path()
    ctx.move_to(c, 5)
    ctx.line_to(c, size - 4)
    ctx.stroke()
    return surf


def frames():
    return [([FOLDER + "efx_lightning6.png", "efx_lightning6.png"], lightning()),
            ([FOLDER + "efx_tip_line.png"], tip_line()),
            ([FOLDER + "efx_glow.png"], glow(96)),
            # The trail particle file names its texture without a folder.
            (["play_effect_glow03.png"], glow(64)),
            ([FOLDER + "efx_star.png"], ui.star(56, colour=(235, 235, 245))),
            ([FOLDER + "efx_spark.png"], spark(48)),
            ([FOLDER + "efx_ring.png"], ring(128)),
            ([FOLDER + "efx_beam.png"], beam()),
            ([FOLDER + "efx_shard.png"], shard()),
            ([FOLDER + "efx_leaf.png"], leaf(40)),
            ([FOLDER + "efx_gift.png"], ui.gift_box(110))]


def particle_textures():
    """The particle images the game loads by file name."""
    return [("res/particle/play_effect_glow03.png", glow(64)),
            ("res/particle/particle_yuanhua.png", flower(32))]
