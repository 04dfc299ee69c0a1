"""The desktop program's icon: a jelly candy and a star on a sky tile, with the title's "Q"."""

import cairo

import candies
import draw

SIZE = 256
NAME = "icon/quenzel.png"


def picture():
    surf, ctx = draw.canvas(SIZE, SIZE)
    tile = (lambda c: draw.rounded_rect(c, 8, 8, SIZE - 16, SIZE - 16, 52))
    tile(ctx)
    sky = cairo.LinearGradient(0, 8, 0, SIZE - 8)
    sky.add_color_stop_rgb(0, *draw.rgb((120, 200, 255)))
    sky.add_color_stop_rgb(1, *draw.rgb((255, 170, 210)))
    ctx.set_source(sky)
    ctx.fill_preserve()
    ctx.set_line_width(6)
    draw.source(ctx, (70, 30, 60))
    ctx.stroke()
    draw.soft_glow(ctx, SIZE / 2, SIZE * 0.56, 96, (255, 255, 255), 0.7)
    for colour, cx, cy, s in ((1, 92, 150, 52), (3, 176, 168, 40), (2, 176, 84, 34)):
        path, box = candies.shape(colour, cx, cy, s)
        draw.glossy(ctx, path, box, candies.BODY[colour], outline=5)
    draw.outlined_text(ctx, "Q", 88, 70, 84, fill=(255, 255, 255), line=(70, 30, 60), width=14)
    return surf
