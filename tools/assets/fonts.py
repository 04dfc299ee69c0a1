"""Bitmap fonts in the AngelCode BMFont text format, rendered from DejaVu Sans Bold."""

import math
import os

import cairo

import draw
import packer

FACE = "DejaVu Sans"
ASCII = "".join(chr(c) for c in range(32, 127))
# name: (characters, pixel size, outline width, fill top, fill bottom, outline colour)
FONTS = {
    # Score numbers and general text: white so a label colour tints it, dark outline stays.
    "fnt_commen": (ASCII, 64, 5, (255, 255, 255), (228, 228, 236), (60, 28, 52)),
    # The time bomb's countdown, white on the bomb's dark clock face.
    "fnt_bomb": ("0123456789", 56, 5, (255, 255, 255), (255, 236, 190), (40, 16, 8)),
}


def _context():
    ctx = cairo.Context(draw.surface(1, 1))
    ctx.select_font_face(FACE, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    return ctx


def _glyph(ch, size, outline, top, bottom, line):
    """(surface, x offset from the pen, y offset from the baseline, advance)."""
    ctx = _context()
    ctx.set_font_size(size)
    ext = ctx.text_extents(ch)
    x0 = math.floor(ext.x_bearing - outline)
    y0 = math.floor(ext.y_bearing - outline)
    w = math.ceil(ext.x_bearing + ext.width + outline) - x0
    h = math.ceil(ext.y_bearing + ext.height + outline) - y0
    surf, g = draw.canvas(w, h)
    g.select_font_face(FACE, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    g.set_font_size(size)
    g.move_to(-x0, -y0)
    g.text_path(ch)
    g.set_line_width(outline * 2)
    draw.source(g, line)
    g.stroke_preserve()
    grad = cairo.LinearGradient(0, -y0 - size * 0.75, 0, -y0)
    grad.add_color_stop_rgb(0, *draw.rgb(top))
    grad.add_color_stop_rgb(1, *draw.rgb(bottom))
    g.set_source(grad)
    g.fill()
    return surf, x0, y0, round(ext.x_advance + outline)


def write_font(out_dir, name):
    chars, size, outline, top, bottom, line = FONTS[name]
    ctx = _context()
    ctx.set_font_size(size)
    ascent, descent = ctx.font_extents()[:2]
    base = round(ascent + outline)
    line_height = round(ascent + descent + 2 * outline)
    glyphs = {}
    for ch in chars:
        if ch == " ":
            glyphs[ch] = (None, 0, 0, round(ctx.text_extents(" ").x_advance + outline))
        else:
            glyphs[ch] = _glyph(ch, size, outline, top, bottom, line)
    page, rects = packer.pack([([ch], g[0]) for ch, g in glyphs.items() if g[0] is not None], 512)
    folder = os.path.join(out_dir, "res/fonts")
    os.makedirs(folder, exist_ok=True)
    page.write_to_png(os.path.join(folder, name + ".png"))
    lines = [
        'info face="%s Bold" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 '
        'aa=1 padding=0,0,0,0 spacing=%d,%d outline=%d' % (FACE, size, packer.PAD, packer.PAD,
                                                            outline),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0"
        % (line_height, base, page.get_width(), page.get_height()),
        'page id=0 file="%s.png"' % name,
        "chars count=%d" % len(glyphs),
    ]
    for ch, (surf, x0, y0, advance) in glyphs.items():
        x, y, w, h = rects.get(ch, (0, 0, 0, 0))
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d "
                     "page=0 chnl=15" % (ord(ch), x, y, w, h, x0, base + y0, advance))
    with open(os.path.join(folder, name + ".fnt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return ["res/fonts/%s.fnt" % name, "res/fonts/%s.png" % name]
