"""Drawing helpers shared by every picture: surfaces, colours, paths and the glossy fill."""

import math

import cairo

TAU = 2 * math.pi


def surface(width, height):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, int(width), int(height))


def canvas(width, height):
    """A transparent picture and its context, antialiased."""
    surf = surface(width, height)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def rgb(color):
    """0-255 triple to cairo's 0-1 floats."""
    return tuple(c / 255.0 for c in color)


def mix(color, other, amount):
    return tuple(a + (b - a) * amount for a, b in zip(color, other))


def lighter(color, amount):
    return mix(color, (255, 255, 255), amount)


def darker(color, amount):
    return mix(color, (0, 0, 0), amount)


def source(ctx, color, alpha=1.0):
    ctx.set_source_rgba(*rgb(color), alpha)


# ---- paths (each starts a new path) ---------------------------------------------------------


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_path()
    ctx.arc(x + w - r, y + r, r, -TAU / 4, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, TAU / 4)
    ctx.arc(x + r, y + h - r, r, TAU / 4, TAU / 2)
    ctx.arc(x + r, y + r, r, TAU / 2, 3 * TAU / 4)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_path()
    ctx.arc(cx, cy, r, 0, TAU)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.new_path()
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, TAU)
    ctx.restore()
    ctx.close_path()


def smooth_polygon(ctx, points, roundness):
    """A closed polygon with rounded corners; roundness is the share of each half edge that
    the corner curve takes (0 sharp, 1 fully curved)."""
    ctx.new_path()
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    ctx.move_to(*mids[-1])
    for i in range(n):
        px, py = points[i]
        ax, ay = mids[i - 1]
        bx, by = mids[i]
        ctx.line_to(px + (ax - px) * roundness, py + (ay - py) * roundness)
        ctx.curve_to(px, py, px, py, px + (bx - px) * roundness, py + (by - py) * roundness)
    ctx.close_path()


def regular_points(cx, cy, r, count, rotation=0.0):
    return [(cx + r * math.cos(rotation + TAU * i / count), cy + r * math.sin(rotation + TAU * i / count))
            for i in range(count)]


def star_points(cx, cy, outer, inner, count=5, rotation=-TAU / 4):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = rotation + TAU * i / (count * 2)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def polygon(ctx, points):
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


# ---- fills --------------------------------------------------------------------------------


def glossy(ctx, path, bounds, color, outline=2.6, light=(0.36, 0.3), inside=None):
    """Fills the path made by path(ctx) like a shiny boiled sweet: soft shadow, radial body,
    darker rim, reflected light at the bottom and a specular highlight at the top left.
    inside(ctx), when given, draws a pattern clipped to the shape under the highlight."""
    x, y, w, h = bounds
    cx, cy = x + w / 2, y + h / 2
    # Soft drop shadow.
    for i, a in enumerate((0.10, 0.08, 0.06)):
        ctx.save()
        ctx.translate(0, 2.0 + i)
        path(ctx)
        ctx.set_source_rgba(0.15, 0.05, 0.15, a)
        ctx.set_line_width(2 + 2 * i)
        ctx.fill_preserve()
        ctx.stroke()
        ctx.restore()
    # Body.
    path(ctx)
    grad = cairo.RadialGradient(x + w * light[0], y + h * light[1], 0, cx, cy, max(w, h) * 0.62)
    grad.add_color_stop_rgb(0.0, *rgb(lighter(color, 0.55)))
    grad.add_color_stop_rgb(0.45, *rgb(color))
    grad.add_color_stop_rgb(1.0, *rgb(darker(color, 0.42)))
    ctx.set_source(grad)
    ctx.fill_preserve()
    # Rim.
    ctx.set_source_rgba(*rgb(darker(color, 0.6)), 0.85)
    ctx.set_line_width(outline)
    ctx.stroke()
    # Reflected light along the lower edge, inside the shape.
    ctx.save()
    path(ctx)
    ctx.clip()
    ref = cairo.LinearGradient(0, y + h * 0.55, 0, y + h)
    ref.add_color_stop_rgba(0, 1, 1, 1, 0)
    ref.add_color_stop_rgba(1, *rgb(lighter(color, 0.5)), 0.55)
    ctx.set_source(ref)
    ellipse(ctx, cx, y + h * 0.95, w * 0.42, h * 0.22)
    ctx.fill()
    if inside is not None:
        inside(ctx)
        path(ctx)
        ctx.set_source_rgba(*rgb(darker(color, 0.6)), 0.85)
        ctx.set_line_width(outline)
        ctx.stroke()
    ctx.restore()
    highlight(ctx, bounds)


def highlight(ctx, bounds, strength=0.85):
    """The white shine at the upper left, plus a small sparkle dot."""
    x, y, w, h = bounds
    hx, hy = x + w * 0.36, y + h * 0.25
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(-0.5)
    ctx.scale(w * 0.24, h * 0.12)
    grad = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    grad.add_color_stop_rgba(0, 1, 1, 1, strength)
    grad.add_color_stop_rgba(0.6, 1, 1, 1, strength * 0.45)
    grad.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(grad)
    ctx.arc(0, 0, 1, 0, TAU)
    ctx.fill()
    ctx.restore()
    circle(ctx, x + w * 0.66, y + h * 0.2, max(1.5, w * 0.035))
    ctx.set_source_rgba(1, 1, 1, strength * 0.8)
    ctx.fill()


def soft_glow(ctx, cx, cy, r, color, alpha=1.0):
    grad = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    grad.add_color_stop_rgba(0, *rgb(lighter(color, 0.7)), alpha)
    grad.add_color_stop_rgba(0.35, *rgb(color), alpha * 0.65)
    grad.add_color_stop_rgba(1, *rgb(color), 0)
    ctx.set_source(grad)
    circle(ctx, cx, cy, r)
    ctx.fill()


def outlined_text(ctx, text, cx, cy, size, fill=(255, 255, 255), line=(70, 30, 60), width=None,
                  slant=cairo.FONT_SLANT_NORMAL):
    """Bold text centred on (cx, cy) with a dark outline."""
    ctx.select_font_face("DejaVu Sans", slant, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    ctx.new_path()
    ctx.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    ctx.text_path(text)
    ctx.set_line_width(width if width is not None else size * 0.16)
    source(ctx, line)
    ctx.stroke_preserve()
    source(ctx, fill)
    ctx.fill()
