"""The board's own pictures: cell tiles, border pieces, drop marks and portal lights."""

import math

import cairo

import draw
from draw import TAU

FOLDER = "res/pic/ig_tile/"
TILE = 80

# Border pieces live in a 99-unit cell centred on the frame (y up, as the board places them).
# Frames reach past the cell so rounded corners and the line's outline fit.
CELL = 99.0
HALF = CELL / 2
BORDER_FRAME = 145
RADIUS = 14.0
LINE = 7.0
OUTLINE = 12.0
CREAM = (255, 248, 236)
EDGE = (110, 70, 130)


def tile(colour):
    surf, ctx = draw.canvas(TILE, TILE)
    grad = cairo.LinearGradient(0, 0, 0, TILE)
    grad.add_color_stop_rgb(0, *draw.rgb(draw.lighter(colour, 0.15)))
    grad.add_color_stop_rgb(1, *draw.rgb(draw.darker(colour, 0.05)))
    ctx.set_source(grad)
    ctx.paint()
    # A soft inner bevel so neighbouring tiles read as cells.
    ctx.rectangle(1, 1, TILE - 2, TILE - 2)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(2)
    ctx.stroke()
    return surf


def _border(strokes):
    """A border frame; strokes(ctx) adds path segments in cell units (y up, origin at the
    frame centre)."""
    surf, ctx = draw.canvas(BORDER_FRAME, BORDER_FRAME)
    ctx.translate(BORDER_FRAME / 2, BORDER_FRAME / 2)
    ctx.scale(1, -1)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    for width, colour, alpha in ((OUTLINE, EDGE, 0.9), (LINE, CREAM, 1.0)):
        ctx.new_path()
        strokes(ctx)
        ctx.set_line_width(width)
        draw.source(ctx, colour, alpha)
        ctx.stroke()
    ctx.new_path()
    strokes(ctx)
    ctx.set_line_width(2)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.stroke()
    return surf


def _line(x0, y0, x1, y1):
    def strokes(ctx):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
    return strokes


def _arc(cx, cy, a0, a1):
    def strokes(ctx):
        ctx.arc(cx, cy, RADIUS, a0, a1)
    return strokes


def border_frames():
    h, r = HALF, RADIUS
    q = TAU / 4
    pieces = {
        # Straight sides, short of the corners by the corner radius.
        1: _line(-h + r, h, h - r, h),
        4: _line(-h + r, -h, h - r, -h),
        16: _line(-h, -h + r, -h, h - r),
        64: _line(h, -h + r, h, h - r),
        # Joins across the corner shared with the next cell of the same kind.
        768: _line(-h - r, h, -h + r, h),
        12288: _line(-h, -h - r, -h, -h + r),
        49152: _line(h - r, -h, h + r, -h),
        3072: _line(h, h - r, h, h + r),
        # Outer corners of a playable cell, at its own centre.
        256: _arc(-h + r, h - r, q, 2 * q),
        4096: _arc(-h + r, -h + r, 2 * q, 3 * q),
        16384: _arc(h - r, -h + r, 3 * q, 4 * q),
        1024: _arc(h - r, h - r, 0, q),
        # Corners of a hole, drawn from the diagonal neighbour's centre.
        2048: _arc(h + r, -h - r, q, 2 * q),
        32768: _arc(h + r, h + r, 2 * q, 3 * q),
        8192: _arc(-h - r, h + r, 3 * q, 4 * q),
        512: _arc(-h - r, -h - r, 0, q),
    }
    return [([FOLDER + "tile_%d.png" % n], _border(s)) for n, s in pieces.items()]


def _chevron(ctx, cx, cy, w, h):
    ctx.new_path()
    ctx.move_to(cx - w, cy - h / 2)
    ctx.line_to(cx, cy + h / 2)
    ctx.line_to(cx + w, cy - h / 2)


def drop_mark(entrance):
    """Entrance: green arrows at the top of the cell; exit box: arrows into a tray at the bottom.
    The mark lies over the candy, so it stays in the cell's top or bottom strip."""
    surf, ctx = draw.canvas(TILE, TILE)
    colour = (60, 220, 90) if entrance else (255, 190, 40)
    base = 4 if entrance else TILE - 30
    grad = cairo.LinearGradient(0, base, 0, base + 26)
    grad.add_color_stop_rgba(0, *draw.rgb(colour), 0.0 if not entrance else 0.55)
    grad.add_color_stop_rgba(1, *draw.rgb(colour), 0.55 if not entrance else 0.0)
    draw.rounded_rect(ctx, 6, base, TILE - 12, 26, 8)
    ctx.set_source(grad)
    ctx.fill()
    for k, y in enumerate((base + 7, base + 17)):
        for width, col, alpha in ((8, draw.darker(colour, 0.5), 0.9), (4, draw.lighter(colour, 0.5), 1)):
            _chevron(ctx, TILE / 2, y, 17 - k * 3, 9)
            ctx.set_line_width(width)
            draw.source(ctx, col, alpha)
            ctx.stroke()
    if not entrance:  # the tray the drops fall into
        draw.rounded_rect(ctx, 14, TILE - 7, TILE - 28, 5, 2.5)
        draw.source(ctx, draw.darker(colour, 0.4))
        ctx.fill()
    return surf


def portal_light(entrance):
    """An oval glow: blue where candies leave through a portal, orange where they come out."""
    w, h = 110, 44
    surf, ctx = draw.canvas(w, h)
    colour = (60, 170, 255) if entrance else (255, 140, 40)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(1, h / w)
    grad = cairo.RadialGradient(0, 0, 0, 0, 0, w / 2)
    grad.add_color_stop_rgba(0, *draw.rgb(draw.lighter(colour, 0.8)), 0.95)
    grad.add_color_stop_rgba(0.45, *draw.rgb(colour), 0.75)
    grad.add_color_stop_rgba(1, *draw.rgb(colour), 0)
    ctx.set_source(grad)
    ctx.arc(0, 0, w / 2, 0, TAU)
    ctx.fill()
    ctx.restore()
    draw.ellipse(ctx, w / 2, h / 2, w * 0.33, h * 0.2)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(2.5)
    ctx.stroke()
    return surf


def frames():
    out = [([FOLDER + "tile_top.png"], tile((244, 236, 255))),
           ([FOLDER + "tile_bottom1.png"], tile((214, 200, 240)))]
    out += border_frames()
    out.append(([FOLDER + "tile_map_drop_enter.png"], drop_mark(True)))
    out.append(([FOLDER + "tile_map_dropbox.png"], drop_mark(False)))
    out.append(([FOLDER + "tile_protal_A_light.png"], portal_light(True)))
    out.append(([FOLDER + "tile_protal_B_light.png"], portal_light(False)))
    return out


def board_preview(sheet_frames, candy_frames, hint=None, rows=5, cols=6):
    """A small board as the game lays it out (9 x 9 scale), with holes, border pieces, marks and
    the hint outline, to check by eye that the pieces meet."""
    lookup = {names[0]: surf for names, surf in sheet_frames}
    cell = 75.0
    holes = {(1, 2), (3, 4), (3, 5)}
    w, h = int(cols * cell + 80), int(rows * cell + 80)
    surf, ctx = draw.canvas(w, h)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, 0.98, 0.8, 0.85)
    grad.add_color_stop_rgb(1, 0.85, 0.75, 0.95)
    ctx.set_source(grad)
    ctx.paint()

    def centre(r, c):
        return 40 + cell / 2 + c * cell, 40 + cell / 2 + r * cell

    def put(frame, x, y, sx, sy, alpha=1.0):
        pic = lookup[frame] if frame in lookup else frame
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(sx, sy)
        ctx.set_source_surface(pic, -pic.get_width() / 2, -pic.get_height() / 2)
        ctx.paint_with_alpha(alpha)
        ctx.restore()

    def hole(r, c):
        return not (0 <= r < rows and 0 <= c < cols) or (r, c) in holes

    for r in range(rows):
        for c in range(cols):
            if not hole(r, c):
                name = "tile_top.png" if (r + c) % 2 == 0 else "tile_bottom1.png"
                put(FOLDER + name, *centre(r, c), cell / TILE, cell / TILE, 160 / 255)
    for r in range(rows):
        for c in range(cols):
            me = hole(r, c)
            mask = 0
            for bit, (dr, dc) in ((1, (-1, 0)), (2, (0, -1)), (4, (1, 0)), (8, (0, 1))):
                other = hole(r + dr, c + dc)
                inside = 0 <= r + dr < rows and 0 <= c + dc < cols
                if (not me and other) or (me and not other and inside):
                    mask |= bit
            for piece, lx, ly in _pieces(r, c, mask, me, rows, cols, hole):
                x, y = centre(r, c)
                put(FOLDER + "tile_%d.png" % piece, x + lx * cell / CELL, y - ly * cell / CELL,
                    cell / CELL, cell / CELL)
    names = [n for n, _ in candy_frames]
    k = 0
    for r in range(rows):
        for c in range(cols):
            if not hole(r, c):
                pic = candy_frames[k % len(names)][1]
                put(pic, *centre(r, c), 0.9 * 75 / 83, 0.9 * 75 / 83)
                k += 1
    # Marks over the candies, placed as the board places them.
    x, y = centre(0, 0)
    put(FOLDER + "tile_map_drop_enter.png", x, y - 0.12 * cell, 0.9, 0.8)
    x, y = centre(rows - 1, cols - 1)
    put(FOLDER + "tile_map_dropbox.png", x, y + 0.12 * cell, 0.9, 0.8)
    x, y = centre(0, 4)
    put(FOLDER + "tile_protal_A_light.png", x, y + 0.4 * cell, 0.65, 0.65)
    x, y = centre(1, 4)
    put(FOLDER + "tile_protal_B_light.png", x, y - 0.4 * cell, 0.65, 0.65)
    if hint is not None:
        x, y = centre(2, 1)
        for angle in (0, 90, 180, 270):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(math.radians(angle))
            ctx.set_source_surface(hint, -hint.get_width() / 2, -hint.get_height() / 2)
            ctx.paint()
            ctx.restore()
    return surf


def _pieces(r, c, mask, me, rows, cols, hole):
    """The border pieces of one position, by the same rules the board uses."""
    def mask_of(rr, cc):
        m = 0
        mine = hole(rr, cc)
        for bit, (dr, dc) in ((1, (-1, 0)), (2, (0, -1)), (4, (1, 0)), (8, (0, 1))):
            other = hole(rr + dr, cc + dc)
            inside = 0 <= rr + dr < rows and 0 <= cc + dc < cols
            if (not mine and other) or (mine and not other and inside):
                m |= bit
        return m
    has_right, has_below = c < cols - 1, r < rows - 1
    right_mask = mask_of(r, c + 1) if has_right else 0
    below_mask = mask_of(r + 1, c) if has_below else 0
    same_right = has_right and hole(r, c + 1) == me
    same_below = has_below and hole(r + 1, c) == me
    out = []
    if mask & 1:
        out.append((1, 0, 0))
        if same_right and right_mask & 1:
            out.append((768, 99, 0))
    if mask & 2:
        out.append((16, 0, 0))
        if same_below and below_mask & 2:
            out.append((12288, 0, 0))
    if not has_below and mask & 4:
        out.append((4, 0, 0))
        if same_right and right_mask & 4:
            out.append((49152, 0, 0))
    if not has_right and mask & 8:
        out.append((64, 0, 0))
        if same_below and below_mask & 8:
            out.append((3072, 0, -99))
    corners = ((1, 2, 256, 2048, -99, 99), (2, 4, 4096, 32768, -99, -99),
               (4, 8, 16384, 8192, 99, -99), (8, 1, 1024, 512, 99, 99))
    for a, b, outer, inner, dx, dy in corners:
        if mask & a and mask & b:
            out.append((inner, dx, dy) if me else (outer, 0, 0))
    return out
