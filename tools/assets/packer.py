"""Packs pictures into one sheet image and writes the sheet's property list."""

import os
import plistlib

import cairo

import draw

PAD = 2


def _pow2(n):
    p = 64
    while p < n:
        p *= 2
    return p


def pack(frames, width=1024):
    """frames: [(names, surface)]. Rows of pictures, tallest first, each picture PAD pixels
    from its neighbours. Returns (sheet surface, {name: (x, y, w, h)})."""
    order = sorted(frames, key=lambda f: (-f[1].get_height(), -f[1].get_width()))
    placed = []
    x = y = PAD
    row = 0
    for names, surf in order:
        w, h = surf.get_width(), surf.get_height()
        if w + 2 * PAD > width:
            raise ValueError("picture %s is wider than the sheet" % names[0])
        if x + w + PAD > width:
            x, y, row = PAD, y + row + PAD, 0
        placed.append((names, surf, x, y))
        x += w + PAD
        row = max(row, h)
    height = _pow2(y + row + PAD)
    sheet = draw.surface(width, height)
    ctx = cairo.Context(sheet)
    rects = {}
    for names, surf, px, py in placed:
        w, h = surf.get_width(), surf.get_height()
        # Repeat the edge pixels one pixel out, so filtering at a frame's edge never blends in
        # the transparent gap (tiles would show seams); then the frame itself, exactly.
        ctx.save()
        ctx.rectangle(px - 1, py - 1, w + 2, h + 2)
        ctx.clip()
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (1, 1), (-1, 1), (1, -1)):
            ctx.set_source_surface(surf, px + dx, py + dy)
            ctx.paint()
        ctx.restore()
        ctx.save()
        ctx.rectangle(px, py, w, h)
        ctx.clip()
        ctx.set_operator(cairo.OPERATOR_SOURCE)
        ctx.set_source_surface(surf, px, py)
        ctx.paint()
        ctx.restore()
        for name in names:
            rects[name] = (px, py, surf.get_width(), surf.get_height())
    return sheet, rects


def write_sheet(out_dir, plist_name, frames):
    """Writes <plist_name> and its image beside it under out_dir; returns the frame names."""
    sheet, rects = pack(frames)
    plist_path = os.path.join(out_dir, plist_name)
    os.makedirs(os.path.dirname(plist_path), exist_ok=True)
    image_name = os.path.splitext(os.path.basename(plist_name))[0] + ".png"
    sheet.write_to_png(os.path.join(os.path.dirname(plist_path), image_name))
    data = {
        "frames": {name: {"x": x, "y": y, "width": w, "height": h}
                   for name, (x, y, w, h) in sorted(rects.items())},
        "metadata": {"image": image_name, "width": sheet.get_width(),
                     "height": sheet.get_height()},
    }
    with open(plist_path, "wb") as f:
        plistlib.dump(data, f, fmt=plistlib.FMT_XML, sort_keys=False)
    return sorted(rects)
