"""Checks the generated pictures and fonts against what the game and its content files name.

usage: check_assets.py ASSET_DIR RESOURCE_DIR SOURCE...

- every sheet's frames lie inside its image, and the image has the size its plist states;
- every loose picture of the manifest is a PNG file;
- every picture name quoted in the SOURCE files is a frame of a sheet;
- every picture named by the hand-written content under RESOURCE_DIR is a loose file or a frame;
- every font parses, has every digit, and its characters lie inside its page.
"""

import os
import plistlib
import re
import struct
import sys

PICTURE = re.compile(r'[">]([^"<>%]+\.(?:png|jpg))["<]')
errors = []


def fail(message):
    errors.append(message)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def read_manifest(asset_dir):
    sections = {}
    current = None
    with open(os.path.join(asset_dir, "manifest.txt")) as f:
        for line in f.read().split("\n"):
            if line.startswith("["):
                current = line.strip("[]")
                sections[current] = []
            elif line and current is not None:
                sections[current].append(line)
    return sections


def check_sheets(asset_dir, sections):
    frames = set()
    for section, names in sections.items():
        if not section.startswith("sheet "):
            continue
        plist = os.path.join(asset_dir, section[len("sheet "):])
        with open(plist, "rb") as f:
            data = plistlib.load(f)
        meta = data["metadata"]
        image = os.path.join(os.path.dirname(plist), meta["image"])
        size = png_size(image) if os.path.exists(image) else None
        if size != (meta["width"], meta["height"]):
            fail("%s: image %s is %s, the plist says %dx%d" % (plist, image, size, meta["width"],
                                                               meta["height"]))
            continue
        for name, r in data["frames"].items():
            if r["x"] < 0 or r["y"] < 0 or r["width"] <= 0 or r["height"] <= 0 or \
                    r["x"] + r["width"] > size[0] or r["y"] + r["height"] > size[1]:
                fail("%s: frame %s %s lies outside the %dx%d image" % (plist, name, r, *size))
        if sorted(data["frames"]) != sorted(names):
            fail("%s: its frames differ from the manifest's list" % plist)
        frames.update(data["frames"])
    return frames


def check_loose(asset_dir, sections):
    for name in sections.get("loose", []):
        path = os.path.join(asset_dir, name)
        if not os.path.exists(path) or png_size(path) is None:
            fail("loose picture %s is missing or not a PNG" % path)
    return set(sections.get("loose", []))


def check_names(frames, loose, sources, resource_dir):
    for source in sources:
        with open(source) as f:
            for name in PICTURE.findall(f.read()):
                if name not in frames:
                    fail("%s names the sprite frame %s, which no sheet holds" % (source, name))
    for folder, _, files in os.walk(resource_dir):
        for file in files:
            if not file.endswith((".csb", ".ccbi", ".json", ".plist", ".atlas")):
                continue
            path = os.path.join(folder, file)
            with open(path, errors="replace") as f:
                for name in PICTURE.findall(f.read()):
                    if name not in frames and name not in loose:
                        fail("%s names the picture %s, which is neither a loose file nor a "
                             "frame" % (path, name))


def fields(line):
    return dict(re.findall(r'(\w+)=("[^"]*"|\S+)', line))


def check_font(asset_dir, name):
    path = os.path.join(asset_dir, name)
    chars = {}
    common = page = None
    with open(path) as f:
        for line in f:
            tag = line.split(" ", 1)[0]
            if tag == "common":
                common = fields(line)
            elif tag == "page":
                page = fields(line)["file"].strip('"')
            elif tag == "char":
                c = {k: int(v) for k, v in fields(line).items()}
                chars[c["id"]] = c
    if common is None or page is None or int(common["lineHeight"]) <= 0:
        fail("%s: no common line with a positive lineHeight, or no page" % path)
        return
    size = png_size(os.path.join(os.path.dirname(path), page))
    if size is None:
        fail("%s: page %s is missing or not a PNG" % (path, page))
        return
    for digit in "0123456789":
        if ord(digit) not in chars:
            fail("%s lacks the digit %s" % (path, digit))
    for c in chars.values():
        if c["x"] + c["width"] > size[0] or c["y"] + c["height"] > size[1] or c["xadvance"] <= 0:
            fail("%s: char %d lies outside its page or does not advance" % (path, c["id"]))


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__.strip())
    asset_dir, resource_dir, sources = argv[1], argv[2], argv[3:]
    sections = read_manifest(asset_dir)
    frames = check_sheets(asset_dir, sections)
    loose = check_loose(asset_dir, sections)
    check_names(frames, loose, sources, resource_dir)
    for font in sections.get("fonts", []):
        if font.endswith(".fnt"):
            check_font(asset_dir, font)
    for message in errors:
        print("check_assets: " + message, file=sys.stderr)
    if errors:
        sys.exit("check_assets: %d faults in %s; run the quenzel_assets target again or fix "
                 "tools/assets" % (len(errors), asset_dir))
    print("check_assets: %d frames, %d loose pictures, %d fonts fine"
          % (len(frames), len(loose), len([f for f in sections.get("fonts", []) if f.endswith(".fnt")])))


if __name__ == "__main__":
    main(sys.argv)
