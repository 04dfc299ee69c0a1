"""Draws the game's pictures and bitmap fonts into an asset folder (see README.md).

usage: make_assets.py OUT_DIR MAP_LAYOUT

MAP_LAYOUT is the level map's layout file (Resources/res/LevelSelectScene.csb): the map's road
runs through its level holders.
"""

import json
import os
import shutil
import sys

try:
    import cairo  # noqa: F401  (checked first, so a missing module is named at once)
except ImportError:
    sys.exit("make_assets.py: the Python module cairo is missing; install python3-cairo "
             "(apt-get install python3-cairo) and run with /usr/bin/python3")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import candies  # noqa: E402
import effects  # noqa: E402
import fonts  # noqa: E402
import icon  # noqa: E402
import packer  # noqa: E402
import preview  # noqa: E402
import ui  # noqa: E402

# The font of the layouts' text widgets.
UI_FONT = ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "res/fonts/ui_font.ttf")
SHEETS = [("res/pic/ig_candy.plist", candies.frames), ("res/pic/ig_tile.plist", board.frames),
          ("res/pic/ig_efx.plist", effects.frames)]


def write_loose(out_dir, name, picture):
    path = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    picture.write_to_png(path)  # PNG data even for the one ".jpg" name: the engine reads PNG


def map_holders(layout_file):
    """{segment 1-4: [(x, y) of each level holder, bottom to top]} from the map's layout."""
    try:
        with open(layout_file) as f:
            root = json.load(f)["root"]
    except (OSError, ValueError, KeyError) as e:
        sys.exit("make_assets.py: cannot read the map layout %s (%s); pass the level map's "
                 "layout file" % (layout_file, e))
    holders = {}
    for piece in root.get("children", []):
        name = piece.get("name", "")
        if name.startswith("bg_map_ep") and name != "bg_map_ep0":
            level = [c for c in piece.get("children", []) if c.get("name") == "level"]
            holders[int(name[len("bg_map_ep"):])] = [tuple(h["position"])
                                                      for h in (level[0]["children"] if level else [])]
    if sorted(holders) != [1, 2, 3, 4]:
        sys.exit("make_assets.py: %s lacks the map segments bg_map_ep1-4" % layout_file)
    return holders


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip())
    out_dir = argv[1]
    manifest = []
    drawn = {}
    for plist, make in SHEETS:
        frames = make()
        drawn[plist] = frames
        names = packer.write_sheet(out_dir, plist, frames)
        manifest.append("[sheet %s]" % plist)
        manifest += names
        print("assets: %s (%d frames)" % (plist, len(names)), flush=True)
    loose = (ui.pictures(map_holders(argv[2])) + effects.particle_textures() +
             [(icon.NAME, icon.picture())])
    for name, picture in loose:
        write_loose(out_dir, name, picture)
    manifest.append("[loose]")
    manifest += sorted(name for name, _ in loose)
    print("assets: %d loose pictures" % len(loose), flush=True)
    if not os.path.exists(UI_FONT[0]):
        sys.exit("make_assets.py: %s is missing; install fonts-dejavu-core" % UI_FONT[0])
    os.makedirs(os.path.join(out_dir, os.path.dirname(UI_FONT[1])), exist_ok=True)
    shutil.copyfile(UI_FONT[0], os.path.join(out_dir, UI_FONT[1]))
    manifest.append("[fonts]")
    for font in fonts.FONTS:
        files = fonts.write_font(out_dir, font)
        manifest.append(files[0])
        print("assets: %s" % files[0], flush=True)
    manifest.append(UI_FONT[1])
    preview.write(out_dir, drawn, loose)
    print("assets: previews in %s" % os.path.join(out_dir, "preview"), flush=True)
    with open(os.path.join(out_dir, "manifest.txt"), "w") as f:
        f.write("\n".join(manifest) + "\n")
    print("assets: %s" % os.path.join(out_dir, "manifest.txt"), flush=True)


if __name__ == "__main__":
    main(sys.argv)
