"""Loose screen pictures: backgrounds, bars, buttons, icons, dialog panels, booster icons and
the level map. Warm candy-shop pastels throughout."""

import math
import random

import cairo

import candies
import draw
from draw import TAU

PINK = (255, 120, 170)
CREAM = (255, 246, 228)
BERRY = (150, 50, 110)
GOLD = (255, 200, 40)
MINT = (90, 210, 160)


def _vertical(ctx, w, h, stops):
    grad = cairo.LinearGradient(0, 0, 0, h)
    for t, colour in stops:
        grad.add_color_stop_rgb(t, *draw.rgb(colour))
    ctx.set_source(grad)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()


def _bokeh(ctx, w, h, seed, count, colours, alpha=0.18):
    rng = random.Random(seed)
    for _ in range(count):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(12, 60)
        draw.soft_glow(ctx, x, y, r, rng.choice(colours), alpha)


def game_background():
    w, h = 720, 1200
    surf, ctx = draw.canvas(w, h)
    _vertical(ctx, w, h, [(0, (255, 214, 226)), (0.5, (246, 200, 236)), (1, (214, 196, 250))])
    # Soft diagonal candy stripes.
    ctx.save()
    ctx.set_source_rgba(1, 1, 1, 0.12)
    for k in range(-20, 30):
        ctx.new_path()
        ctx.move_to(k * 70, 0)
        ctx.line_to(k * 70 + h * 0.6, h)
        ctx.line_to(k * 70 + h * 0.6 + 28, h)
        ctx.line_to(k * 70 + 28, 0)
        ctx.close_path()
        ctx.fill()
    ctx.restore()
    _bokeh(ctx, w, h, 1, 40, [(255, 255, 255), (255, 230, 160), (200, 230, 255)])
    return surf


def panel(w, h, fill=CREAM, frame=PINK, radius=36, border=10):
    """A rounded panel with a glossy candy frame and a soft inner fill."""
    surf, ctx = draw.canvas(w, h)
    draw.rounded_rect(ctx, 3, 6, w - 6, h - 8, radius)
    ctx.set_source_rgba(0.3, 0.1, 0.25, 0.3)
    ctx.fill()
    draw.rounded_rect(ctx, 2, 2, w - 4, h - 8, radius)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, *draw.rgb(draw.lighter(frame, 0.35)))
    grad.add_color_stop_rgb(1, *draw.rgb(draw.darker(frame, 0.15)))
    ctx.set_source(grad)
    ctx.fill_preserve()
    draw.source(ctx, draw.darker(frame, 0.5))
    ctx.set_line_width(2.5)
    ctx.stroke()
    draw.rounded_rect(ctx, border, border, w - 2 * border, h - 8 - 2 * border + 2, radius - border / 2)
    grad = cairo.LinearGradient(0, border, 0, h - border)
    grad.add_color_stop_rgb(0, *draw.rgb(draw.lighter(fill, 0.4)))
    grad.add_color_stop_rgb(1, *draw.rgb(fill))
    ctx.set_source(grad)
    ctx.fill_preserve()
    draw.source(ctx, draw.darker(frame, 0.3), 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    # Shine along the frame's top.
    draw.rounded_rect(ctx, radius * 0.6, 5, w - radius * 1.2, 3, 1.5)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    return surf


def button(w, h, colour):
    surf, ctx = draw.canvas(w, h)
    r = h * 0.42
    draw.rounded_rect(ctx, 2, 8, w - 4, h - 10, r)
    draw.source(ctx, draw.darker(colour, 0.45))
    ctx.fill()
    draw.glossy(ctx, lambda x: draw.rounded_rect(x, 2, 2, w - 4, h - 12, r), (2, 2, w - 4, h - 12),
                colour, outline=2.5, light=(0.5, 0.15))
    return surf


def round_button(d, colour):
    surf, ctx = draw.canvas(d, d)
    c = d / 2
    draw.circle(ctx, c, c + 3, c - 3)
    draw.source(ctx, draw.darker(colour, 0.45))
    ctx.fill()
    draw.glossy(ctx, lambda x: draw.circle(x, c, c - 1, c - 4), (4, 3, d - 8, d - 8), colour,
                outline=2.5)
    return surf


def _icon_canvas(d):
    surf, ctx = draw.canvas(d, d)
    return surf, ctx, d / 2


def _white(ctx, width=None):
    ctx.set_source_rgba(*draw.rgb((90, 30, 60)), 0.9)
    if width:
        ctx.set_line_width(width + 5)
        ctx.stroke_preserve()
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_line_width(width)
        ctx.stroke()
    else:
        ctx.set_line_width(5)
        ctx.stroke_preserve()
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()


def icon(kind, d=64):
    """White symbols with a dark outline, for the round buttons."""
    surf, ctx, c = _icon_canvas(d)
    s = d / 64
    if kind == "close":
        ctx.new_path()
        for a, b in (((-14, -14), (14, 14)), ((14, -14), (-14, 14))):
            ctx.move_to(c + a[0] * s, c + a[1] * s)
            ctx.line_to(c + b[0] * s, c + b[1] * s)
        _white(ctx, 8 * s)
    elif kind == "pause":
        for x in (-9, 9):
            draw.rounded_rect(ctx, c + (x - 5) * s, c - 16 * s, 10 * s, 32 * s, 3 * s)
            _white(ctx)
    elif kind == "music":
        ctx.new_path()
        ctx.move_to(c - 6 * s, c + 12 * s)
        ctx.line_to(c - 6 * s, c - 16 * s)
        ctx.line_to(c + 14 * s, c - 20 * s)
        ctx.line_to(c + 14 * s, c + 8 * s)
        _white(ctx, 5 * s)
        for x, y in ((c - 11 * s, c + 13 * s), (c + 9 * s, c + 9 * s)):
            draw.ellipse(ctx, x, y, 7 * s, 5.5 * s)
            _white(ctx)
    elif kind == "sound":
        draw.polygon(ctx, [(c - 18 * s, c - 7 * s), (c - 8 * s, c - 7 * s), (c + 4 * s, c - 18 * s),
                           (c + 4 * s, c + 18 * s), (c - 8 * s, c + 7 * s), (c - 18 * s, c + 7 * s)])
        _white(ctx)
        for r in (9, 17):
            ctx.new_path()
            ctx.arc(c + 4 * s, c, r * s, -0.8, 0.8)
            _white(ctx, 3.5 * s)
    elif kind == "settings":
        pts = []
        for i in range(16):
            r = 20 if i % 2 == 0 else 14
            a = TAU * (i + 0.5) / 16
            pts.append((c + r * s * math.cos(a), c + r * s * math.sin(a)))
        draw.smooth_polygon(ctx, pts, 0.25)
        _white(ctx)
        draw.circle(ctx, c, c, 6 * s)
        draw.source(ctx, (150, 110, 200))
        ctx.fill()
    elif kind == "mute":
        ctx.new_path()
        ctx.move_to(c - 20 * s, c + 20 * s)
        ctx.line_to(c + 20 * s, c - 20 * s)
        ctx.set_line_width(11 * s)
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke_preserve()
        ctx.set_line_width(6 * s)
        ctx.set_source_rgb(0.9, 0.1, 0.15)
        ctx.stroke()
    elif kind == "plus":
        ctx.new_path()
        ctx.move_to(c - 16 * s, c)
        ctx.line_to(c + 16 * s, c)
        ctx.move_to(c, c - 16 * s)
        ctx.line_to(c, c + 16 * s)
        _white(ctx, 9 * s)
    elif kind == "tick":
        ctx.new_path()
        ctx.move_to(c - 16 * s, c)
        ctx.line_to(c - 4 * s, c + 13 * s)
        ctx.line_to(c + 18 * s, c - 14 * s)
        ctx.set_source_rgb(0.1, 0.4, 0.1)
        ctx.set_line_width(13 * s)
        ctx.stroke_preserve()
        ctx.set_source_rgb(0.35, 0.95, 0.35)
        ctx.set_line_width(7 * s)
        ctx.stroke()
    return surf


def star(d, lit=True, colour=None):
    surf, ctx = draw.canvas(d, d)
    c = d / 2
    pts = draw.star_points(c, c + d * 0.04, d * 0.47, d * 0.23)
    if colour is None:
        colour = GOLD if lit else (190, 170, 200)
    draw.glossy(ctx, lambda x: draw.smooth_polygon(x, pts, 0.2), (c - d * 0.45, c - d * 0.42, d * 0.9,
                                                                   d * 0.86), colour,
                outline=max(2.0, d * 0.035))
    return surf


def coin(d=64):
    surf, ctx = draw.canvas(d, d)
    c = d / 2
    draw.glossy(ctx, lambda x: draw.circle(x, c, c, c - 3), (3, 3, d - 6, d - 6), GOLD)
    draw.circle(ctx, c, c, c * 0.66)
    draw.source(ctx, (200, 130, 10), 0.9)
    ctx.set_line_width(2.5)
    ctx.stroke()
    draw.outlined_text(ctx, "Q", c, c + 1, d * 0.46, fill=(255, 236, 150), line=(170, 100, 0),
                       width=3)
    return surf


def progress(w, h, colour, empty=False):
    surf, ctx = draw.canvas(w, h)
    if empty:
        draw.rounded_rect(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
        draw.source(ctx, (110, 50, 100), 0.75)
        ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
        return surf
    draw.glossy(ctx, lambda x: draw.rounded_rect(x, 1, 1, w - 2, h - 4, (h - 4) / 2), (1, 1, w - 2, h - 4),
                colour, outline=1.5, light=(0.5, 0.1))
    return surf


def ring_glow(d, colour, rays):
    surf, ctx = draw.canvas(d, d)
    c = d / 2
    if rays:
        for i in range(12):
            a = TAU * i / 12
            draw.polygon(ctx, [(c, c), (c + c * math.cos(a - 0.13), c + c * math.sin(a - 0.13)),
                               (c + c * math.cos(a + 0.13), c + c * math.sin(a + 0.13))])
            grad = cairo.RadialGradient(c, c, 0, c, c, c)
            grad.add_color_stop_rgba(0, *draw.rgb(colour), 0.9)
            grad.add_color_stop_rgba(1, *draw.rgb(colour), 0)
            ctx.set_source(grad)
            ctx.fill()
        draw.soft_glow(ctx, c, c, c * 0.7, colour, 0.8)
    else:
        for width, alpha in ((12, 0.25), (6, 0.6), (2.5, 1)):
            draw.circle(ctx, c, c, c - 8)
            ctx.set_line_width(width)
            draw.source(ctx, colour, alpha)
            ctx.stroke()
    return surf


def booster(kind):
    """The five booster icons: row clear, column clear, cross clear, area clear, colour clear."""
    d = 100
    surf, ctx = draw.canvas(d, d)
    c = d / 2
    draw.glossy(ctx, lambda x: draw.rounded_rect(x, 4, 4, d - 8, d - 8, 24), (4, 4, d - 8, d - 8),
                (120, 200, 255) if kind != 4 else (200, 150, 255), outline=2.5)

    def arrow(x0, y0, x1, y1):
        ang = math.atan2(y1 - y0, x1 - x0)
        ctx.new_path()
        ctx.move_to(x0, y0)
        ctx.line_to(x1 - 8 * math.cos(ang), y1 - 8 * math.sin(ang))
        ctx.set_line_width(10)
        ctx.set_source_rgb(0.45, 0.1, 0.3)
        ctx.stroke_preserve()
        ctx.set_line_width(5.5)
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke()
        pts = [(x1, y1), (x1 - 16 * math.cos(ang - 0.5), y1 - 16 * math.sin(ang - 0.5)),
               (x1 - 16 * math.cos(ang + 0.5), y1 - 16 * math.sin(ang + 0.5))]
        draw.polygon(ctx, pts)
        ctx.set_source_rgb(0.45, 0.1, 0.3)
        ctx.set_line_width(4)
        ctx.stroke_preserve()
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()

    def candy(colour, x, y, scale):
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(scale, scale)
        ctx.set_source_surface(candy_pic(colour), -candies.SIZE / 2, -candies.SIZE / 2)
        ctx.paint()
        ctx.restore()

    def candy_pic(colour):
        if kind == 0:
            return candies.striped(colour, False)
        if kind == 1:
            return candies.striped(colour, True)
        if kind == 3:
            return candies.area_bomb(colour)
        return candies.ordinary(colour)

    if kind == 0:
        candy(1, c, c, 0.55)
        arrow(c - 12, c, 10, c)
        arrow(c + 12, c, d - 10, c)
    elif kind == 1:
        candy(3, c, c, 0.55)
        arrow(c, c - 12, c, 10)
        arrow(c, c + 12, c, d - 10)
    elif kind == 2:
        for x0, y0, x1, y1 in ((c - 12, c, 10, c), (c + 12, c, d - 10, c), (c, c - 12, c, 10),
                               (c, c + 12, c, d - 10)):
            arrow(x0, y0, x1, y1)
        candy(4, c, c, 0.42)
    elif kind == 3:
        for i in range(3):  # the 3 x 3 square it clears
            for j in range(3):
                draw.rounded_rect(ctx, 17 + i * 22.5, 17 + j * 22.5, 20, 20, 5)
                ctx.set_source_rgba(1, 1, 1, 0.45)
                ctx.fill()
        draw.soft_glow(ctx, c, c, 40, (255, 230, 120), 0.8)
        candy(6, c, c, 0.5)
    else:
        ctx.save()
        ctx.translate(c, c)
        ctx.scale(0.82, 0.82)
        ctx.set_source_surface(candies.colour_bomb(), -candies.SIZE / 2, -candies.SIZE / 2)
        ctx.paint()
        ctx.restore()
        for i in range(len(candies.COLOURS)):
            a = TAU * i / len(candies.COLOURS) - TAU / 4
            draw.glossy(ctx, lambda x, a=a: draw.circle(x, c + 38 * math.cos(a), c + 38 * math.sin(a), 7),
                        (c + 38 * math.cos(a) - 7, c + 38 * math.sin(a) - 7, 14, 14),
                        candies.BODY[i + 1], outline=1.5)
    return surf


def title():
    w, h = 600, 260
    surf, ctx = draw.canvas(w, h)
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    text = "Quenzel"
    size = 128
    ctx.set_font_size(size)
    total = sum(ctx.text_extents(ch).x_advance for ch in text)
    x = (w - total) / 2
    for i, ch in enumerate(text):
        ext = ctx.text_extents(ch)
        y = 175 + (8 if i % 2 else -6)
        for width, colour in ((26, (90, 20, 70)), (16, (255, 255, 255))):
            ctx.new_path()
            ctx.move_to(x, y)
            ctx.text_path(ch)
            ctx.set_line_width(width)
            draw.source(ctx, colour)
            ctx.stroke()
        ctx.new_path()
        ctx.move_to(x, y)
        ctx.text_path(ch)
        tint = candies.BODY[i % len(candies.COLOURS) + 1]
        grad = cairo.LinearGradient(0, y - size * 0.75, 0, y)
        grad.add_color_stop_rgb(0, *draw.rgb(draw.lighter(tint, 0.45)))
        grad.add_color_stop_rgb(1, *draw.rgb(draw.darker(tint, 0.15)))
        ctx.set_source(grad)
        ctx.fill()
        draw.ellipse(ctx, x + ext.x_advance * 0.4, y - size * 0.55, ext.x_advance * 0.18, 8)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.fill()
        x += ext.x_advance
    return surf


def start_background():
    w, h = 720, 1200
    surf, ctx = draw.canvas(w, h)
    _vertical(ctx, w, h, [(0, (150, 210, 255)), (0.55, (255, 210, 230)), (1, (255, 180, 200))])
    # Sun rays from behind the title.
    for i in range(18):
        a = TAU * i / 18
        draw.polygon(ctx, [(360, 330), (360 + 1400 * math.cos(a - 0.08), 330 + 1400 * math.sin(a - 0.08)),
                           (360 + 1400 * math.cos(a + 0.08), 330 + 1400 * math.sin(a + 0.08))])
        ctx.set_source_rgba(1, 1, 1, 0.13)
        ctx.fill()
    _hills(ctx, w, h, 900, [(150, 225, 150), (110, 200, 130)])
    _bokeh(ctx, w, h, 2, 25, [(255, 255, 255)], 0.25)
    return surf


def _hills(ctx, w, h, top, colours):
    for k, colour in enumerate(colours):
        y = top + k * 90
        ctx.new_path()
        ctx.move_to(0, h)
        for x in range(0, w + 1, 20):
            ctx.line_to(x, y + 40 * math.sin(x / 120.0 + k * 2))
        ctx.line_to(w, h)
        ctx.close_path()
        draw.source(ctx, colour)
        ctx.fill()


MAP_W, MAP_H = 720, 1200


def _road(holders):
    """Points along a smooth road through the level holders (y up from the piece's bottom),
    entering and leaving at the middle of the piece so pieces join in any order; image space."""
    # Points just inside each end keep the road upright where pieces meet.
    pts = [(360, -60), (360, 0), (360, 60)] + list(holders) + [(360, MAP_H - 60), (360, MAP_H),
                                                                 (360, MAP_H + 60)]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(20):
            t = k / 20
            out.append(tuple(0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t * t
                                    + (-a + 3 * b - 3 * c + d) * t ** 3)
                             for a, b, c, d in zip(p0, p1, p2, p3)))
    out.append(pts[-2])
    return [(x, MAP_H - y) for x, y in out]


def map_piece(index, holders):
    w, h = MAP_W, MAP_H
    surf, ctx = draw.canvas(w, h)
    palettes = [((190, 235, 170), (150, 215, 150)), ((200, 235, 175), (255, 215, 225)),
                ((255, 215, 225), (235, 210, 250)), ((235, 210, 250), (210, 230, 255)),
                ((210, 230, 255), (200, 235, 175))]
    bottom, top = palettes[index]
    _vertical(ctx, w, h, [(0, top), (1, bottom)])
    road = _road(holders)
    rng = random.Random(100 + index)
    placed = []
    while len(placed) < 14:  # gumdrops and lollipop trees beside the road, apart
        x, y = rng.uniform(30, w - 30), rng.uniform(40, h - 40)
        if index == 0 and y > h - 300:
            continue
        if min((x - px) ** 2 + (y - py) ** 2 for px, py in road + placed) < 95 ** 2:
            continue
        _decoration(ctx, rng, x, y)
        placed.append((x, y))
    for width, colour, alpha, off in ((100, (120, 70, 100), 0.22, 5), (88, (255, 250, 240), 1.0, 0)):
        ctx.new_path()
        for x, y in road:
            ctx.line_to(x + off * 0.6, y + off)
        ctx.set_line_width(width)
        draw.source(ctx, colour, alpha)
        ctx.stroke()
    ctx.new_path()
    for x, y in road:
        ctx.line_to(x, y)
    ctx.set_dash([22, 22])
    ctx.set_line_width(12)
    draw.source(ctx, (255, 150, 185))
    ctx.stroke()
    ctx.set_dash([])
    if index == 0:  # the start piece: hills and the candy shop where the road begins
        _hills(ctx, w, h, h - 230, [(140, 210, 140), (110, 190, 120)])
        _shop(ctx, 360, h - 120)
    return surf


def _decoration(ctx, rng, x, y):
    kind = rng.random()
    if kind < 0.5:  # lollipop tree
        draw.rounded_rect(ctx, x - 3, y, 6, 46, 3)
        draw.source(ctx, (250, 250, 250))
        ctx.fill_preserve()
        draw.source(ctx, (180, 150, 170))
        ctx.set_line_width(1.2)
        ctx.stroke()
        colour = candies.BODY[rng.choice(candies.COLOURS)]
        draw.glossy(ctx, lambda c: draw.circle(c, x, y - 4, 24), (x - 24, y - 28, 48, 48), colour)
        ctx.new_path()
        for i in range(60):
            a = i / 59 * TAU * 2
            ctx.line_to(x + (2 + 20 * i / 59) * math.cos(a), y - 4 + (2 + 20 * i / 59) * math.sin(a))
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.set_line_width(3)
        ctx.stroke()
    else:  # gumdrop
        colour = candies.BODY[rng.choice(candies.COLOURS)]

        def drop(c):
            c.new_path()
            c.move_to(x - 26, y + 18)
            c.curve_to(x - 26, y - 26, x + 26, y - 26, x + 26, y + 18)
            c.close_path()
        draw.glossy(ctx, drop, (x - 26, y - 14, 52, 32), colour)
        for _ in range(8):
            draw.circle(ctx, x + rng.uniform(-18, 18), y + rng.uniform(-6, 12), 1.8)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.fill()


def _shop(ctx, x, y):
    draw.glossy(ctx, lambda c: draw.rounded_rect(c, x - 120, y - 60, 240, 140, 12),
                (x - 120, y - 60, 240, 140), (255, 200, 150))
    for i in range(8):  # striped awning
        draw.polygon(ctx, [(x - 140 + i * 35, y - 100), (x - 105 + i * 35, y - 100),
                           (x - 105 + i * 35, y - 60), (x - 140 + i * 35, y - 60)])
        draw.source(ctx, (240, 60, 110) if i % 2 == 0 else (255, 255, 255))
        ctx.fill()
    draw.polygon(ctx, [(x - 150, y - 100), (x, y - 170), (x + 150, y - 100)])
    draw.source(ctx, (170, 90, 60))
    ctx.fill()
    draw.rounded_rect(ctx, x - 30, y + 10, 60, 70, 10)
    draw.source(ctx, (140, 70, 50))
    ctx.fill()
    for wx in (x - 85, x + 55):
        draw.rounded_rect(ctx, wx, y - 40, 30, 34, 6)
        draw.source(ctx, (180, 230, 255))
        ctx.fill()


def level_button(locked):
    d = 100
    surf, ctx = draw.canvas(d, d)
    c = d / 2
    colour = (190, 180, 200) if locked else (255, 110, 160)
    draw.circle(ctx, c, c + 4, c - 6)
    draw.source(ctx, draw.darker(colour, 0.45))
    ctx.fill()
    draw.glossy(ctx, lambda x: draw.circle(x, c, c, c - 6), (6, 6, d - 12, d - 12), colour)
    draw.circle(ctx, c, c, c - 14)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.set_line_width(3)
    ctx.stroke()
    if locked:
        ctx.new_path()
        ctx.arc(c, c - 4, 10, TAU / 2, 0)
        ctx.set_line_width(5)
        ctx.set_source_rgb(0.35, 0.3, 0.4)
        ctx.stroke()
        draw.rounded_rect(ctx, c - 15, c - 4, 30, 24, 5)
        ctx.set_source_rgb(0.45, 0.4, 0.5)
        ctx.fill()
    return surf


def level_indicator():
    """A bobbing pin over the level to play; the game anchors it at its bottom middle."""
    w, h = 140, 180
    surf, ctx = draw.canvas(w, h)
    c = w / 2

    def pin(x):
        x.new_path()
        x.move_to(c, h - 4)
        x.curve_to(c - 30, h - 60, c - 62, h - 90, c - 62, 66)
        x.arc(c, 66, 62, TAU / 2, 0)
        x.curve_to(c + 62, h - 90, c + 30, h - 60, c, h - 4)
        x.close_path()
    draw.glossy(ctx, pin, (c - 62, 4, 124, h - 8), (255, 90, 140))
    draw.circle(ctx, c, 66, 44)
    draw.source(ctx, (255, 250, 240))
    ctx.fill()
    pic = star(76)
    ctx.set_source_surface(pic, c - 38, 28)
    ctx.paint()
    return surf


def map_stars(count):
    """count of three stars lit, in a row under a level button."""
    return star_row(90, 36, 3, count)


def star_row(w, h, n, lit=None):
    surf, ctx = draw.canvas(w, h)
    d = min(h, w / n * 1.1)
    for i in range(n):
        pic = star(int(d), lit is None or i < lit)
        ctx.set_source_surface(pic, (w - d) * i / max(1, n - 1), (h - d) / 2)
        ctx.paint()
    return surf


def cloud(w, h, text=None, padlock=False, seed=0):
    surf, ctx = draw.canvas(w, h)
    rng = random.Random(seed)
    puffs = [(w * 0.5, h * 0.55, min(h * 0.36, w * 0.3))]
    for i in range(7):
        t = i / 6
        px, py = w * (0.15 + 0.7 * t), h * (0.6 + rng.uniform(-0.12, 0.05))
        # Inside the picture, with room for the shadow below.
        puffs.append((px, py, min(h * rng.uniform(0.2, 0.3), px - 3, w - 3 - px, h - 10 - py)))

    def shape(x):
        draw.rounded_rect(x, w * 0.12, h * 0.55, w * 0.76, h * 0.3, h * 0.15)
        for px, py, r in puffs:
            x.new_sub_path()
            x.arc(px, py, r, 0, TAU)
    ctx.save()
    ctx.translate(0, 6)
    shape(ctx)
    ctx.restore()
    ctx.set_source_rgba(0.55, 0.5, 0.7, 0.35)
    ctx.fill()
    shape(ctx)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, 1, 1, 1)
    grad.add_color_stop_rgb(1, 0.88, 0.9, 0.98)
    ctx.set_source(grad)
    ctx.fill()
    if text:
        draw.outlined_text(ctx, text, w / 2, h * 0.62, h * 0.16, fill=(255, 140, 180),
                           line=(120, 40, 90), width=5)
    if padlock:
        c, y = w / 2, h * 0.58
        ctx.new_path()
        ctx.arc(c, y - 6, 18, TAU / 2, 0)
        ctx.set_line_width(9)
        ctx.set_source_rgb(0.45, 0.45, 0.55)
        ctx.stroke()
        draw.glossy(ctx, lambda x: draw.rounded_rect(x, c - 28, y - 8, 56, 44, 8), (c - 28, y - 8, 56, 44),
                    GOLD)
        draw.circle(ctx, c, y + 10, 5)
        ctx.set_source_rgb(0.35, 0.2, 0.05)
        ctx.fill()
    return surf


def pictures(holders):
    """(file name, picture) for every loose picture, at the size the layouts show it; holders
    maps map segment 1-4 to its level holders' positions, so the road runs through them."""
    game = "res/ui/Game/"
    out = [(game + "bj01.jpg", game_background()),
           (game + "star_small.png", star(40)),
           (game + "star_small_off.png", star(40, lit=False)),
           (game + "top_bg.png", bar(720, 220, top=True)),
           (game + "bottom_bg.png", bar(720, 150, top=False)),
           (game + "progress_bg.png", progress(360, 40, None, empty=True)),
           (game + "progress_bar.png", progress(360, 40, (255, 120, 200))),
           (game + "target_start_bg.png", panel(600, 300, CREAM, (255, 160, 90), 44, 12)),
           (game + "target_ok.png", icon("tick", 50)),
           (game + "target_count_bg.png", count_pill(64, 42)),
           (game + "booster_slot.png", round_button(110, (255, 170, 210))),
           (game + "booster_wave.png", ring_glow(130, (255, 255, 255), rays=False)),
           (game + "booster_light.png", ring_glow(150, (255, 240, 150), rays=True)),
           (game + "btn_pause.png", _on(round_button(80, (120, 190, 255)), icon("pause", 52))),
           (game + "win_light.png", ring_glow(600, (255, 235, 140), rays=True)),
           (game + "win_bravo.png", banner("Bravo!", 520, 200)),
           (game + "bomb_flash.png", ring_glow(240, (255, 220, 150), rays=True)),
           (game + "bomb_blast.png", blast(160))]
    out += [("res/ui/Booster/boost_test_%d.png" % (k + 1), booster(k)) for k in range(5)]
    dlg = "res/ui/Dialog/"
    out += [(dlg + "dlg_bg.png", panel(620, 780)),
            (dlg + "dlg_bg_small.png", panel(600, 420)),
            (dlg + "title_bg.png", ribbon(440, 110)),
            (dlg + "stars_bg.png", panel(400, 140, (250, 215, 235), (220, 120, 170), 50, 8)),
            (dlg + "star_big.png", star(110)),
            (dlg + "star_big_off.png", star(110, lit=False)),
            (dlg + "offer_bg.png", panel(540, 200, (255, 250, 240), (255, 200, 140), 30, 7)),
            (dlg + "btn_green.png", button(280, 100, MINT)),
            (dlg + "btn_orange.png", button(280, 100, (255, 160, 60))),
            (dlg + "btn_gray.png", button(280, 100, (185, 180, 190))),
            (dlg + "btn_close.png", _on(round_button(80, (240, 70, 90)), icon("close", 52))),
            (dlg + "btn_music.png", _on(round_button(120, (120, 190, 255)), icon("music", 72))),
            (dlg + "btn_sound.png", _on(round_button(120, (120, 190, 255)), icon("sound", 72))),
            (dlg + "mute.png", icon("mute", 120)),
            (dlg + "coin.png", coin(70)),
            (dlg + "reward_bg.png", panel(240, 84, (255, 247, 225), (240, 180, 70), 40, 6)),
            (dlg + "badge.png", round_button(56, (235, 60, 90))),
            (dlg + "rate_stars.png", star_row(300, 70, 5))]
    start = "res/ui/Start/"
    out += [(start + "start_bg.png", start_background()),
            (start + "title.png", title()),
            (start + "btn_play.png", button(300, 120, MINT)),
            (start + "deco_candy_1.png", _scaled(candies.ordinary(1), 90)),
            (start + "deco_candy_2.png", _scaled(candies.striped(3, False), 90)),
            (start + "deco_star.png", star(80))]
    umap = "res/ui/Map/"
    out += [(umap + "map_start.png", map_piece(0, []))]
    out += [(umap + "map_seg_%d.png" % i, map_piece(i, holders[i])) for i in range(1, 5)]
    out += [(umap + "map_lock.png", _raised(cloud(400, 300, padlock=True, seed=4), LOCK_CLEARANCE)),
            (umap + "level_btn.png", level_button(False)),
            (umap + "level_btn_lock.png", level_button(True)),
            (umap + "level_num.png", digit_strip(24, 34)),
            (umap + "btn_settings.png", _on(round_button(90, (150, 120, 230)), icon("settings", 60))),
            (umap + "btn_coin.png", coin_button(220, 76)),
            (umap + "btn_daily.png", _on(round_button(100, (255, 170, 60)), star(60))),
            (umap + "btn_gift.png", _on(round_button(100, (255, 120, 170)), gift_box(70))),
            (umap + "deco_balloon.png", balloon(120)),
            (umap + "deco_bird.png", bird(120))]
    out += [(umap + "cloud_%d.png" % n, cloud(w, h, seed=10 + n))
            for n, (w, h) in enumerate(((260, 120), (200, 90), (160, 80)), 1)]
    out += [("res/Map/level_indicator.png", level_indicator()),
            ("res/Map/cloud_comingsoon.png",
             _raised(cloud(400, 300, text="Coming soon", seed=3), LOCK_CLEARANCE))]
    out += [("res/Map/star%d.png" % n, map_stars(n)) for n in (1, 2, 3)]
    return out


def bar(w, h, top):
    """The game's top or bottom bar: a berry band with a cream lip towards the board."""
    surf, ctx = draw.canvas(w, h)
    lip = 14
    y0, y1 = (0, h - lip) if top else (lip, h)
    grad = cairo.LinearGradient(0, y0, 0, y1)
    grad.add_color_stop_rgb(0, *draw.rgb((235, 95, 150)))
    grad.add_color_stop_rgb(1, *draw.rgb((190, 60, 125)))
    draw.rounded_rect(ctx, -40, y0 - (40 if top else 0), w + 80, y1 - y0 + 40, 40)
    ctx.set_source(grad)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.12)
    for k in range(-10, 30):  # candy stripes
        draw.polygon(ctx, [(k * 50, y0), (k * 50 + 24, y0), (k * 50 + 24 + (y1 - y0), y1),
                           (k * 50 + (y1 - y0), y1)])
        ctx.fill()
    ly = y1 if top else y0 - lip
    draw.rounded_rect(ctx, -20, ly, w + 40, lip, lip / 2)
    draw.source(ctx, CREAM)
    ctx.fill_preserve()
    draw.source(ctx, BERRY, 0.8)
    ctx.set_line_width(2)
    ctx.stroke()
    return surf


def count_pill(w, h):
    """The plate under a goal's count: dark enough for white digits on the pink bar, framed so it
    also stands out on the cream intro panel."""
    surf, ctx = draw.canvas(w, h)
    draw.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2)
    draw.source(ctx, draw.darker(BERRY, 0.35), 0.85)
    ctx.fill_preserve()
    draw.source(ctx, CREAM, 0.9)
    ctx.set_line_width(2)
    ctx.stroke()
    return surf


def ribbon(w, h):
    """A title ribbon with folded tails."""
    surf, ctx = draw.canvas(w, h)
    colour = (255, 120, 80)
    for side in (-1, 1):
        x = w / 2 + side * (w / 2 - 40)
        draw.polygon(ctx, [(x, 30), (x + side * 38, 34), (x + side * 24, h * 0.55),
                           (x + side * 38, h - 14), (x, h - 20)])
        draw.source(ctx, draw.darker(colour, 0.3))
        ctx.fill()
    draw.glossy(ctx, lambda x: draw.rounded_rect(x, 26, 6, w - 52, h - 26, 20), (26, 6, w - 52, h - 26),
                colour, light=(0.5, 0.1))
    return surf


def banner(text, w, h):
    surf, ctx = draw.canvas(w, h)
    draw.outlined_text(ctx, text, w / 2, h / 2, h * 0.55, fill=GOLD, line=BERRY, width=h * 0.1)
    draw.outlined_text(ctx, text, w / 2, h / 2, h * 0.55, fill=(255, 235, 120), line=(255, 255, 255),
                       width=h * 0.025)
    return surf


def blast(d):
    """The exploding time bomb: an orange fireball with sparks."""
    surf, ctx = draw.canvas(d, d)
    c = d / 2
    draw.soft_glow(ctx, c, c, c, (255, 140, 30))
    pts = draw.star_points(c, c, c * 0.85, c * 0.45, 9, 0)
    draw.smooth_polygon(ctx, pts, 0.3)
    grad = cairo.RadialGradient(c, c, 0, c, c, c * 0.85)
    grad.add_color_stop_rgba(0, 1, 1, 0.85, 1)
    grad.add_color_stop_rgba(0.5, 1, 0.75, 0.2, 0.95)
    grad.add_color_stop_rgba(1, 1, 0.35, 0.1, 0.0)
    ctx.set_source(grad)
    ctx.fill()
    return surf


def gift_box(d):
    surf, ctx = draw.canvas(d, d)
    s = d / 110
    ctx.scale(s, s)
    body = (235, 60, 110)
    draw.glossy(ctx, lambda x: draw.rounded_rect(x, 14, 44, 82, 60, 8), (14, 44, 82, 60), body)
    draw.glossy(ctx, lambda x: draw.rounded_rect(x, 8, 30, 94, 22, 6), (8, 30, 94, 22),
                draw.lighter(body, 0.1))
    draw.rounded_rect(ctx, 47, 30, 16, 74, 3)
    draw.source(ctx, GOLD)
    ctx.fill()
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(55, 30)
        ctx.curve_to(55 + side * 10, 4, 55 + side * 38, 8, 55 + side * 8, 30)
        ctx.close_path()
        draw.source(ctx, GOLD)
        ctx.fill_preserve()
        draw.source(ctx, (180, 120, 20))
        ctx.set_line_width(2)
        ctx.stroke()
    return surf


def coin_button(w, h):
    """The gold counter: a berry pill with a coin and a plus at the ends."""
    surf = button(w, h, (150, 80, 140))
    ctx = cairo.Context(surf)
    pic = coin(h - 12)
    ctx.set_source_surface(pic, 4, 2)
    ctx.paint()
    pic = _on(round_button(h - 20, MINT), icon("plus", h - 36), dy=-2)
    ctx.set_source_surface(pic, w - h + 12, 4)
    ctx.paint()
    return surf


def balloon(d):
    surf, ctx = draw.canvas(d, d)
    c = d / 2
    ctx.new_path()
    ctx.move_to(c, d * 0.72)
    ctx.curve_to(c - 8, d * 0.82, c + 8, d * 0.9, c, d - 2)
    ctx.set_source_rgba(0.4, 0.3, 0.4, 0.8)
    ctx.set_line_width(2)
    ctx.stroke()
    draw.glossy(ctx, lambda x: draw.ellipse(x, c, d * 0.38, d * 0.3, d * 0.34),
                (c - d * 0.3, d * 0.04, d * 0.6, d * 0.68), (255, 110, 150))
    draw.polygon(ctx, [(c - 5, d * 0.75), (c + 5, d * 0.75), (c, d * 0.7)])
    draw.source(ctx, (200, 70, 110))
    ctx.fill()
    return surf


def bird(d):
    """A round little bird, wings up."""
    surf, ctx = draw.canvas(d, d)
    c = d / 2
    body = (110, 180, 255)
    draw.smooth_polygon(ctx, [(c - 6, c), (c - 40, c - 30), (c - 20, c + 4)], 0.3)
    draw.source(ctx, draw.darker(body, 0.15))
    ctx.fill()
    draw.glossy(ctx, lambda x: draw.circle(x, c, c + 8, d * 0.26), (c - d * 0.26, c + 8 - d * 0.26,
                                                                    d * 0.52, d * 0.52), body)
    draw.smooth_polygon(ctx, [(c + 6, c), (c + 42, c - 26), (c + 22, c + 6)], 0.3)
    draw.source(ctx, draw.lighter(body, 0.2))
    ctx.fill()
    draw.circle(ctx, c + 10, c, 4)
    ctx.set_source_rgb(0.1, 0.05, 0.1)
    ctx.fill()
    draw.polygon(ctx, [(c + 26, c + 6), (c + 38, c + 10), (c + 26, c + 14)])
    draw.source(ctx, (255, 170, 40))
    ctx.fill()
    return surf


def digit_strip(item_w, item_h):
    """Digits 0-9 left to right in equal cells (a character map starting at '0')."""
    surf, ctx = draw.canvas(item_w * 10, item_h)
    for i in range(10):
        draw.outlined_text(ctx, str(i), item_w * i + item_w / 2, item_h / 2, item_h * 0.8,
                           line=(120, 30, 70), width=item_h * 0.14)
    return surf


def _scaled(pic, d):
    surf, ctx = draw.canvas(d, d)
    ctx.scale(d / pic.get_width(), d / pic.get_height())
    ctx.set_source_surface(pic, 0, 0)
    ctx.paint()
    return surf


# The map's lock stands on the last open level's button: clear space at its foot keeps that
# button and the level indicator bobbing over it in sight.
LOCK_CLEARANCE = 150


def _raised(pic, clear):
    """pic on top of `clear` transparent pixels."""
    surf, ctx = draw.canvas(pic.get_width(), pic.get_height() + clear)
    ctx.set_source_surface(pic, 0, 0)
    ctx.paint()
    return surf


def _on(base, pic, dy=-4):
    """pic centred on base."""
    ctx = cairo.Context(base)
    ctx.set_source_surface(pic, (base.get_width() - pic.get_width()) / 2,
                           (base.get_height() - pic.get_height()) / 2 + dy)
    ctx.paint()
    return base
