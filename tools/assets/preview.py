"""Contact sheets at 1x for checking the pictures by eye."""

import os


import board
import draw


def contact(frames, cell, cols=10):
    rows = (len(frames) + cols - 1) // cols
    surf, ctx = draw.canvas(cols * cell, rows * cell)
    ctx.set_source_rgb(0.6, 0.5, 0.66)
    ctx.paint()
    for i, (_, pic) in enumerate(frames):
        x, y = (i % cols) * cell, (i // cols) * cell
        ctx.set_source_rgba(0.94, 0.91, 0.99, 0.85)
        ctx.rectangle(x + 2, y + 2, cell - 4, cell - 4)
        ctx.fill()
        scale = min(1.0, (cell - 6) / max(pic.get_width(), pic.get_height()))
        ctx.save()
        ctx.translate(x + cell / 2, y + cell / 2)
        ctx.scale(scale, scale)
        ctx.set_source_surface(pic, -pic.get_width() / 2, -pic.get_height() / 2)
        ctx.paint()
        ctx.restore()
    return surf


def write(out_dir, drawn, loose):
    folder = os.path.join(out_dir, "preview")
    os.makedirs(folder, exist_ok=True)
    candy = drawn["res/pic/ig_candy.plist"]
    contact(candy, 96).write_to_png(os.path.join(folder, "candies.png"))
    contact(drawn["res/pic/ig_efx.plist"], 136, 6).write_to_png(os.path.join(folder, "effects.png"))
    hint = dict((names[0], pic) for names, pic in drawn["res/pic/ig_efx.plist"])[
        "res/pic/ig_efx/efx_tip_line.png"]
    board.board_preview(drawn["res/pic/ig_tile.plist"], candy, hint).write_to_png(
        os.path.join(folder, "board.png"))
    contact([([n], p) for n, p in loose], 200, 8).write_to_png(os.path.join(folder, "screens.png"))
