#!/usr/bin/env python3
"""Writes the effect content into Resources/res: animation files (.ccbi, JSON), skeleton
stand-ins (.json + .atlas) and particle files (.plist). The output is committed; run this again
after changing it. Formats: engine/ccb/README.md, engine/scene/SkeletonAnimationREADME.md,
engine/scene/ParticleSystemREADME.md."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import candy_colours  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "res")

EFX = "res/pic/ig_efx/"
GLOW = EFX + "efx_glow.png"
RING = EFX + "efx_ring.png"
STAR = EFX + "efx_star.png"
SHARD = EFX + "efx_shard.png"
BEAM = EFX + "efx_beam.png"
SPARK = EFX + "efx_spark.png"
LEAF = EFX + "efx_leaf.png"
GIFT = EFX + "efx_gift.png"

# By colour index, 0 the colourless white.
COLOURS = [row["glow"] for row in candy_colours.ROWS]
LINE_NAMES = [row["line"] for row in candy_colours.ROWS]
GENERAL_NAMES = [row["general"] for row in candy_colours.ROWS]


def candy(kind, colour):
    return "res/pic/ig_candy/candy_%d_%d.png" % (kind, colour)


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        out.write(text)


def write_json(path, value):
    write(path, json.dumps(value, indent=1) + "\n")


# --- animation files ---------------------------------------------------------------------

def sprite(frame, keyframes, colour=None, additive=False, **extra):
    node = {"class": "Sprite", "frame": frame, "keyframes": keyframes}
    if colour is not None and colour != (255, 255, 255):
        node["color"] = list(colour)
    if additive:
        node["blendAdditive"] = True
    node.update(extra)
    return node


def effect(duration, children, loop=False):
    timeline = {"duration": duration}
    if loop:
        timeline["loop"] = True
    return {"timeline": timeline, "root": {"class": "QCoreLayer", "children": children}}


def fade_out(duration, start=255):
    return [[0, start], [duration, 0]]


def glow(duration, colour, size_from=0.3, size_to=1.4):
    return sprite(GLOW, {"scale": [[0, size_from], [duration, size_to]],
                         "opacity": fade_out(duration)}, colour, True)


def shards(duration, colour, frame=SHARD, count=6, reach=70):
    nodes = []
    for i in range(count):
        angle = 2 * math.pi * i / count + 0.3
        x, y = round(math.cos(angle) * reach, 1), round(math.sin(angle) * reach, 1)
        nodes.append(sprite(frame, {"position": [[0, 0, 0], [duration, x, y]],
                                    "rotation": [[0, 0], [duration, 180 + 40 * i]],
                                    "opacity": fade_out(duration)}, colour))
    return nodes


def die_candy(colour):
    d = 0.4
    return effect(d, [glow(d, COLOURS[colour]),
                      sprite(candy(1, colour), {"scale": [[0, 1], [d, 1.5]],
                                                "opacity": fade_out(d)})]
                  + shards(d, COLOURS[colour]))


def die_star_candy(colour):
    d = 0.45
    return effect(d, [glow(d, COLOURS[colour], 0.4, 1.8)] + shards(d, COLOURS[colour], STAR, 5, 80))


def beam(duration, rotation, colour=(255, 255, 255), y=0.0, x=0.0, length=3.0):
    return sprite(BEAM, {"scale": [[0, 0.2, 1], [duration * 0.4, length, 1],
                                   [duration, length, 0.2]],
                         "opacity": [[0, 255], [duration * 0.5, 255], [duration, 0]]},
                  colour, True, rotation=rotation, position=[x, y])


def ring(duration, colour=(255, 255, 255), size_to=2.0):
    return sprite(RING, {"scale": [[0, 0.2], [duration, size_to]],
                         "opacity": fade_out(duration)}, colour, True)


def merge(kind, colour):
    d = 0.5
    picture = candy(kind, colour)
    return effect(d, [ring(d, COLOURS[colour % len(COLOURS)], 1.6),
                      sprite(picture, {"scale": [[0, 0], [0.3, 1.25], [d, 1]],
                                       "opacity": [[0, 255], [d, 255]]})])


def booster(colour, frame):
    d = 0.6
    return effect(d, [glow(d, colour, 0.5, 2.0), ring(d, colour, 2.4)]
                  + shards(d, colour, frame, 8, 110))


def animation_files():
    files = {}
    for c in candy_colours.COLOURS:
        files["efx_die_Candy_1_%d.ccbi" % c] = die_candy(c)
        files["efx_die_Candy_13_%d.ccbi" % c] = die_star_candy(c)
        for kind in (2, 3, 5):
            files["efx_Merge_Candy_%d_%d.ccbi" % (kind, c)] = merge(kind, c)
    d = 0.5
    files["efxCrush_S_H.ccbi"] = effect(d, [beam(d, 0)])
    files["efxCrush_S_V.ccbi"] = effect(d, [beam(d, 90)])
    files["efxCrush_S_Bomb.ccbi"] = effect(d, [glow(d, None, 0.5, 2.5), ring(d, None, 2.2)])
    files["efxCrush_S_Cross.ccbi"] = effect(d, [beam(d, 0), beam(d, 90)])
    files["efxCrush_L_Cross_Hor.ccbi"] = effect(d, [beam(d, 0, y=y) for y in (-80, 0, 80)])
    files["efxCrush_L_Cross_Ver.ccbi"] = effect(d, [beam(d, 90, x=x) for x in (-80, 0, 80)])
    files["efxCrush_L_Bomb.ccbi"] = effect(0.6, [glow(0.6, None, 1, 4), ring(0.6, None, 4)])
    files["efx_die_Paper_1.ccbi"] = effect(0.4, shards(0.4, (240, 240, 230)))
    files["efx_die_Paper_2.ccbi"] = effect(0.4, shards(0.4, (220, 220, 200), count=8))
    files["efx_die_Lock.ccbi"] = effect(0.4, [sprite("res/pic/ig_candy/tile_map_lock.png", {
        "scale": [[0, 1], [0.4, 1.4]], "opacity": fade_out(0.4)})]
        + shards(0.4, (170, 170, 180)))
    files["efx_die_Candy_25.ccbi"] = effect(0.4, [glow(0.4, (255, 200, 120))]
                                           + shards(0.4, (200, 140, 80)))
    files["efx_die_Candy_7.ccbi"] = effect(0.5, [glow(0.5, None, 0.5, 2), ring(0.5)]
                                          + shards(0.5, None, STAR))
    files["efx_die_Candy_26.ccbi"] = effect(0.4, [glow(0.4, (140, 90, 50))]
                                           + shards(0.4, (120, 70, 40)))
    files["efx_Merge_Candy_6_0.ccbi"] = effect(0.6, [
        ring(0.6, None, 2.0),
        sprite(candy(6, 0), {"scale": [[0, 0], [0.35, 1.3], [0.6, 1]],
                             "rotation": [[0, 0], [0.6, 360]]})])
    # Shown for as long as its caller wants, so it loops.
    files["efxChange.ccbi"] = effect(0.6, [
        sprite(GLOW, {"scale": [[0, 1.2], [0.3, 1.6], [0.6, 1.2]]}, None, True),
        sprite(STAR, {"rotation": [[0, 0], [0.6, 180]], "scale": [[0, 1.5], [0.6, 1.5]]},
               (255, 240, 160), True),
        ring(0.6, (255, 255, 200), 2.0)], loop=True)
    for number, colour, frame in ((5, (255, 120, 80), SHARD), (6, (120, 200, 255), STAR),
                                  (7, (255, 230, 90), STAR), (8, (200, 120, 255), SPARK),
                                  (9, (120, 255, 160), SHARD)):
        files["efxBoost_%d.ccbi" % number] = booster(colour, frame)
    return files


# --- skeleton stand-ins -------------------------------------------------------------------

def key(t, x=0, y=0, sx=1, sy=1, rotation=0, opacity=255):
    return [t, x, y, sx, sy, rotation, opacity]


def track(part, keys, colour=None):
    t = {"part": part, "keys": keys}
    if colour is not None and colour != (255, 255, 255):
        t["color"] = list(colour)
    return t


def skeleton(size, parts, animations):
    return {"size": list(size),
            "parts": [{"name": n, "frame": f, "blendAdditive": a} for n, f, a in parts],
            "animations": animations}


def line_skeleton():
    d = 0.5
    anims = {}
    for i, name in enumerate(LINE_NAMES):
        c = COLOURS[i]
        anims[name] = {"duration": d, "tracks": [
            track("beam", [key(0, sx=0.2, sy=1), key(0.2, sx=3, sy=1),
                           key(d, sx=3, sy=0.1, opacity=0)], c),
            track("core", [key(0, sx=0.4, sy=0.4), key(d, sx=1.6, sy=1.6, opacity=0)], c)]}
    return skeleton((720, 80), [("beam", BEAM, True), ("core", GLOW, True)], anims)


def general_skeleton():
    d = 0.4
    anims = {}
    for i, name in enumerate(GENERAL_NAMES):
        c = COLOURS[i]
        tracks = [track("ring", [key(0, sx=0.2, sy=0.2), key(d, sx=1.3, sy=1.3, opacity=0)], c),
                  track("glow", [key(0, sx=0.5, sy=0.5), key(d, sx=1.2, sy=1.2, opacity=0)], c)]
        for s in range(4):
            angle = math.pi / 4 + s * math.pi / 2
            x, y = round(math.cos(angle) * 60, 1), round(math.sin(angle) * 60, 1)
            tracks.append(track("shard%d" % s, [key(0), key(d, x, y, 0.6, 0.6, 200, 0)], c))
        anims[name] = {"duration": d, "tracks": tracks}
    parts = [("ring", RING, True), ("glow", GLOW, True)] + [
        ("shard%d" % s, SHARD, False) for s in range(4)]
    return skeleton((80, 80), parts, anims)


def bomb_skeleton():
    d = 0.5
    return skeleton((240, 240), [("ring", RING, True), ("glow", GLOW, True)], {
        "jiugongge": {"duration": d, "tracks": [
            track("glow", [key(0, sx=0.5, sy=0.5), key(0.2, sx=2, sy=2),
                           key(d, sx=2.2, sy=2.2, opacity=0)], (255, 230, 150)),
            track("ring", [key(0, sx=0.3, sy=0.3), key(d, sx=2.4, sy=2.4, opacity=0)])]}})


def conversion_skeleton():
    d = 0.6
    return skeleton((120, 120), [("glow", GLOW, True), ("star", STAR, True)], {
        "wuxiao": {"duration": d, "tracks": [
            track("glow", [key(0, sx=0.3, sy=0.3), key(d, sx=1.4, sy=1.4, opacity=0)],
                  (255, 240, 200)),
            track("star", [key(0, sx=0.2, sy=0.2), key(0.3, sx=1.2, sy=1.2, rotation=90),
                           key(d, sx=0.8, sy=0.8, rotation=180, opacity=0)])]}})


def gift_skeleton():
    d = 1.2
    return skeleton((120, 140), [("glow", GLOW, True), ("gift", GIFT, False),
                                 ("star", STAR, True)], {
        "liwu": {"duration": d, "tracks": [
            track("glow", [key(0, 0, 60, 1, 1, 0, 120), key(d / 2, 0, 60, 1.2, 1.2, 0, 200),
                           key(d, 0, 60, 1, 1, 0, 120)], (255, 230, 150)),
            track("gift", [key(0, 0, 60), key(d / 4, 0, 70, 1.05, 0.95, -6),
                           key(d / 2, 0, 60), key(3 * d / 4, 0, 70, 1.05, 0.95, 6),
                           key(d, 0, 60)]),
            track("star", [key(0, 40, 110, 0.4, 0.4, 0, 0), key(d / 2, 40, 110, 0.7, 0.7, 90),
                           key(d, 40, 110, 0.4, 0.4, 180, 0)])]}})


def start_skeleton():
    d = 2.0
    parts = [("glow", GLOW, True)] + [("candy%d" % c, candy(1, c), False) for c in candy_colours.COLOURS]
    tracks = [track("glow", [key(0, sx=3, sy=3, opacity=90), key(d / 2, sx=3.5, sy=3.5,
                                                                 opacity=150),
                             key(d, sx=3, sy=3, opacity=90)], (255, 220, 240))]
    for c in candy_colours.COLOURS:
        base = 2 * math.pi * (c - 1) / len(candy_colours.COLOURS)
        keys = []
        for step in range(5):
            t = d * step / 4
            a = base + 2 * math.pi * step / 4
            keys.append(key(round(t, 3), round(math.cos(a) * 160, 1),
                            round(math.sin(a) * 160, 1), 1, 1, round(90 * step, 1)))
        tracks.append(track("candy%d" % c, keys))
    return skeleton((400, 400), parts, {"start": {"duration": d, "tracks": tracks}})


def skeleton_files():
    efx = {"sheets": ["res/pic/ig_efx.plist"]}
    both = {"sheets": ["res/pic/ig_efx.plist", "res/pic/ig_candy.plist"]}
    return {
        "effect/candy/hengxiao": (line_skeleton(), efx),
        "effect/candy/putongposui": (general_skeleton(), efx),
        "effect/jiugongge": (bomb_skeleton(), efx),
        "effect/wuxiao": (conversion_skeleton(), efx),
        "Animation/liwu": (gift_skeleton(), efx),
        "Animation/skeleton": (start_skeleton(), both),
    }


# --- particle files -----------------------------------------------------------------------

def plist(values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k in sorted(values):
        v = values[k]
        lines.append("    <key>%s</key>" % k)
        if isinstance(v, bool):
            lines.append("    <true/>" if v else "    <false/>")
        elif isinstance(v, str):
            lines.append("    <string>%s</string>" % v)
        elif isinstance(v, int):
            lines.append("    <integer>%d</integer>" % v)
        else:
            lines.append("    <real>%g</real>" % v)
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def colour(prefix, r, g, b, a):
    return {prefix + "Red": r, prefix + "Green": g, prefix + "Blue": b, prefix + "Alpha": a}


def emitter(**values):
    base = {"emitterType": 0, "angle": 90.0, "positionType": 0}
    base.update(values)
    return base


def particle_files():
    return {
        "effect/candy/putongposui1.plist": emitter(
            maxParticles=24, duration=0.1, emissionRate=240.0, particleLifespan=0.45,
            particleLifespanVariance=0.1, angleVariance=180.0, speed=170.0, speedVariance=60.0,
            gravityy=-300.0, startParticleSize=18.0, startParticleSizeVariance=6.0,
            finishParticleSize=4.0, **colour("startColor", 1.0, 1.0, 0.9, 1.0),
            **colour("finishColor", 1.0, 0.9, 0.6, 0.0), blendAdditive=True,
            textureFileName=SPARK),
        "effect/giftstar.plist": emitter(
            maxParticles=30, duration=0.3, emissionRate=100.0, particleLifespan=0.8,
            particleLifespanVariance=0.2, angleVariance=180.0, speed=160.0, speedVariance=50.0,
            gravityy=-120.0, startParticleSize=36.0, startParticleSizeVariance=10.0,
            finishParticleSize=10.0, rotationEnd=360.0, rotationEndVariance=180.0,
            **colour("startColor", 1.0, 0.95, 0.5, 1.0),
            **colour("finishColor", 1.0, 0.8, 0.3, 0.0), blendAdditive=True,
            textureFileName=STAR),
        "particle/Tail_particle.plist": emitter(
            maxParticles=40, duration=-1.0, emissionRate=40.0, particleLifespan=0.5,
            particleLifespanVariance=0.1, speed=0.0, startParticleSize=60.0,
            finishParticleSize=12.0, **colour("startColor", 1.0, 1.0, 1.0, 0.6),
            **colour("finishColor", 1.0, 1.0, 1.0, 0.0), blendAdditive=True,
            textureFileName="play_effect_glow03.png"),
        "particle/daojishi.plist": emitter(
            maxParticles=30, duration=-1.0, emissionRate=24.0, particleLifespan=0.7,
            particleLifespanVariance=0.2, angleVariance=180.0, speed=30.0, speedVariance=10.0,
            sourcePositionVariancex=20.0, sourcePositionVariancey=20.0, startParticleSize=32.0,
            startParticleSizeVariance=8.0, finishParticleSize=6.0,
            **colour("startColor", 1.0, 0.3, 0.2, 0.9),
            **colour("finishColor", 1.0, 0.6, 0.2, 0.0), blendAdditive=True,
            textureFileName=SPARK),
        "Animation/luoye.plist": emitter(
            maxParticles=30, duration=-1.0, emissionRate=2.5, particleLifespan=10.0,
            particleLifespanVariance=2.0, angle=270.0, angleVariance=20.0, speed=80.0,
            speedVariance=25.0, sourcePositionx=360.0, sourcePositiony=1240.0,
            sourcePositionVariancex=380.0, startParticleSize=30.0,
            startParticleSizeVariance=8.0, rotationStart=0.0, rotationStartVariance=180.0,
            rotationEnd=360.0, rotationEndVariance=180.0,
            **colour("startColor", 0.95, 0.75, 0.35, 1.0),
            **colour("startColorVariance", 0.05, 0.15, 0.1, 0.0),
            **colour("finishColor", 0.85, 0.5, 0.25, 0.6), textureFileName=LEAF),
    }


def main():
    for name, value in animation_files().items():
        write_json(name, value)
    for base, (animation, atlas) in skeleton_files().items():
        write_json(base + ".json", animation)
        write_json(base + ".atlas", atlas)
    for name, values in particle_files().items():
        write(name, plist(values))
    return 0


if __name__ == "__main__":
    sys.exit(main())
