#!/usr/bin/env python3
"""Writes the game's layout files (JSON under their ".csb" names) into Resources/res.

Run from anywhere: python3 tools/layouts/make_layouts.py. The format is described in
engine/ui/README.md. Coordinates are design units on the 720 x 1200 screen, y up;
a child's position is measured from its parent's bottom-left corner.
"""

import json
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "res")
FONT = "res/fonts/ui_font.ttf"
# Text on the light dialog panels, and on buttons and bars.
DARK = [92, 52, 24]
LIGHT = [255, 255, 255]
SCREEN = [720, 1200]


def node(kind, name=None, children=None, **fields):
    out = {"type": kind}
    if name is not None:
        out["name"] = name
    out.update(fields)
    if children:
        out["children"] = children
    return out


def image(name, picture, position, size, children=None, **fields):
    return node("ImageView", name, children, image=picture, position=position, size=size,
                **fields)


def text(name, string, font_size, position, color=DARK, **fields):
    return node("Text", name, None, text=string, font=FONT, fontSize=font_size,
                position=position, textColor=color, **fields)


def button(name, picture, position, size, children=None, title=None, title_size=40,
           **fields):
    if title is not None:
        fields.update(title=title, font=FONT, fontSize=title_size, titleColor=LIGHT)
    return node("Button", name, children, normal=picture, position=position, size=size,
                **fields)


def timeline(duration, tracks):
    return {"duration": duration, "tracks": tracks}


def screen_root(children):
    return node("Node", "root", children, size=SCREEN)


def dialog(children):
    """A dialog's tree: the root holds "rootNode", which covers the screen."""
    return screen_root([node("Node", "rootNode", children, size=SCREEN)])


def close_button(x=640, y=960):
    return button("btn_close", "res/ui/Dialog/btn_close.png", [x, y], [80, 80])


def title_bar(label_name, string, y=960, x=360):
    return image("ig_title", "res/ui/Dialog/title_bg.png", [x, y], [440, 110],
                 [text(label_name, string, 44, [220, 58], LIGHT)])


def stars_row(y, sockets=False):
    """With sockets, an unlit star lies under each star, so that stars not earned still show."""
    places = list(enumerate([(80, 64), (200, 78), (320, 64)], start=1))
    stars = [image("star%d" % i, "res/ui/Dialog/star_big.png", [x, sy], [110, 110])
             for i, (x, sy) in places]
    if sockets:
        stars = [image("socket%d" % i, "res/ui/Dialog/star_big_off.png", [x, sy], [110, 110])
                 for i, (x, sy) in places] + stars
    return image("ig_star", "res/ui/Dialog/stars_bg.png", [360, y], [400, 140], stars)


def panel_bg(size=(620, 780), picture="res/ui/Dialog/dlg_bg.png"):
    return image("bg", picture, [360, 600], list(size))


def layout(root, animation=None):
    out = {"version": 1, "root": root}
    if animation is not None:
        out["timeline"] = animation
    return out


def start_scene():
    bob = lambda tag, x, y: timeline(120, [{
        "tag": tag, "position": [[0, x, y], [60, x, y + 30], [120, x, y]],
        "rotation": [[0, 0], [60, -10], [120, 0]]}])
    pulse = lambda tag: timeline(90, [{
        "tag": tag, "scale": [[0, 1, 1], [45, 1.15, 1.15], [90, 1, 1]]}])
    spin = lambda tag: timeline(180, [{"tag": tag, "rotation": [[0, 0], [180, 360]]}])
    decorations = [
        image("candy_1", "res/ui/Start/deco_candy_1.png", [130, 760], [90, 90], tag=11,
              timeline=bob(11, 130, 760)),
        image("candy_2", "res/ui/Start/deco_candy_2.png", [600, 720], [90, 90], tag=12,
              timeline=pulse(12)),
        image("star", "res/ui/Start/deco_star.png", [560, 1090], [80, 80], tag=13,
              timeline=spin(13)),
    ]
    root = screen_root([
        image("bg", "res/ui/Start/start_bg.png", [360, 600], SCREEN),
        image("title", "res/ui/Start/title.png", [360, 930], [600, 260], tag=1),
        node("Node", "ani", decorations),
        button("btn_play", "res/ui/Start/btn_play.png", [360, 260], [300, 120], title="PLAY",
               title_size=52),
    ])
    title_breath = timeline(120, [{"tag": 1, "scale": [[0, 1, 1], [60, 1.05, 1.05],
                                                       [120, 1, 1]]}])
    return layout(root, title_breath)


def road_x(y):
    """Where the road painted on the map pieces runs, y from a piece's bottom."""
    return round(360 + 190 * math.sin(2 * math.pi * y / 1200))


# Five level holders per segment, bottom to top, on the road.
HOLDER_YS = [120, 360, 600, 840, 1080]
SEGMENT_DECORATIONS = [
    ("balloon", "res/ui/Map/deco_balloon.png", (620, 480)),
    ("bird", "res/ui/Map/deco_bird.png", (110, 780)),
    ("balloon", "res/ui/Map/deco_balloon.png", (110, 300)),
    ("bird", "res/ui/Map/deco_bird.png", (620, 960)),
]


def level_holder(index, y):
    return node("Node", "holder_%d" % index, [
        button("btn", "res/ui/Map/level_btn.png", [0, 0], [100, 100],
               disabled="res/ui/Map/level_btn_lock.png"),
        node("TextAtlas", "label", None, text=str(index), charMap="res/ui/Map/level_num.png",
             itemWidth=24, itemHeight=34, startChar="0", position=[0, 6]),
        image("star", "res/Map/star1.png", [0, -58], [90, 36]),
    ], position=[road_x(y), y])


def map_segment(number):
    name, picture, (x, y) = SEGMENT_DECORATIONS[number - 1]
    tag = 100 + number
    drift = timeline(240, [{"tag": tag, "position": [[0, x, y], [120, x, y + 40],
                                                      [240, x, y]]}])
    holders = [level_holder(i, hy) for i, hy in enumerate(HOLDER_YS, start=1)]
    return image("bg_map_ep%d" % number, "res/ui/Map/map_seg_%d.png" % number, [360, 600],
                 SCREEN, [
                     node("Node", "ani", [image(name, picture, [x, y], [120, 120], tag=tag,
                                                timeline=drift)]),
                     node("Node", "level", holders),
                 ])


def level_select_scene():
    root = screen_root([image("bg_map_ep0", "res/ui/Map/map_start.png", [360, 600], SCREEN)] +
                       [map_segment(i) for i in range(1, 5)] +
                       [image("maplock", "res/ui/Map/map_lock.png", [360, 1425], [400, 450])])
    return layout(root)


def level_ui():
    clouds = [(120, 820, 260, 120), (560, 700, 200, 90), (300, 420, 160, 80),
              (-100, 560, 260, 120), (820, 880, 200, 90), (620, 340, 160, 80)]
    timer = lambda: text("text_time", "00:00", 22, [50, -6], LIGHT)
    root = screen_root([
        image("cloud_%d" % i, "res/ui/Map/cloud_%d.png" % ((i - 1) % 3 + 1), [x, y], [w, h])
        for i, (x, y, w, h) in enumerate(clouds, start=1)
    ] + [
        button("btn_settings", "res/ui/Map/btn_settings.png", [70, 1130], [90, 90]),
        button("btn_coin", "res/ui/Map/btn_coin.png", [590, 1130], [220, 76],
               [text("lbl_coin", "0", 32, [130, 38], LIGHT)]),
        button("btn_daily", "res/ui/Map/btn_daily.png", [70, 1000], [100, 100], [timer()]),
        button("btn_gift", "res/ui/Map/btn_gift.png", [650, 1000], [100, 100], [timer()]),
    ])
    return layout(root)


def game_top():
    marks = [image("star%d" % i, "res/ui/Game/star_small_off.png", [x, 20], [40, 40])
             for i, x in enumerate([180, 270, 340], start=1)]
    top = image("top", "res/ui/Game/top_bg.png", [360, 1090], [720, 220], [
        text("lbl_modetitle", "MOVE", 26, [90, 170], LIGHT),
        text("lbl_step", "0", 52, [90, 110], LIGHT),
        # No size: the targets are spread around its origin.
        node("Node", "nd_target", position=[360, 120]),
        # As large as the moves on the left; a long score is narrowed to its column.
        text("lbl_score_title", "SCORE", 26, [630, 170], LIGHT),
        text("lbl_score", "0", 44, [630, 112], LIGHT),
        image("pro_panel", "res/ui/Game/progress_bg.png", [360, 30], [360, 40], [
            node("LoadingBar", "loadingbar_score", None, image="res/ui/Game/progress_bar.png",
                 position=[0, 0], anchor=[0, 0], size=[360, 40], percent=0),
        ] + marks),
    ])
    intro = image("ig_target_start", "res/ui/Game/target_start_bg.png", [360, 600], [600, 300])
    return layout(screen_root([top, intro]))


def target_node():
    return layout(node("Node", "root", [
        image("target_icon", "res/pic/ig_candy/candy_1_1.png", [0, 0], [80, 80]),
        # A dark pill under the count, so that it reads on the pink bar and the cream intro
        # panel alike; the game widens it to the count.
        image("total_bg", "res/ui/Game/target_count_bg.png", [0, -46], [64, 42]),
        text("text_total", "0", 36, [0, -46], LIGHT),
        image("target_ok", "res/ui/Game/target_ok.png", [28, -28], [50, 50]),
    ]))


def bottom_ui():
    def slot(number):
        return image("booster%d" % number, "res/ui/Game/booster_slot.png",
                     [72 + (number - 1) * 120, 75], [110, 110], [
                         image("ig_wave_efx", "res/ui/Game/booster_wave.png", [55, 55],
                               [130, 130]),
                         image("ig_click_light", "res/ui/Game/booster_light.png", [55, 55],
                               [150, 150]),
                         button("btn", "res/ui/Booster/boost_test_%d.png" % number, [55, 55],
                                [90, 90]),
                         image("ig_count_bg", "res/ui/Dialog/badge.png", [92, 18], [38, 38], z=1),
                         # Above its badge; the game puts it at z 2 as well.
                         text("lbl_count", "0", 22, [92, 18], LIGHT, z=2),
                     ])

    return layout(dialog([
        image("bg", "res/ui/Game/bottom_bg.png", [360, 75], [720, 150]),
    ] + [slot(n) for n in range(1, 6)] + [
        # Where a tenth board row would be; hidden for such boards.
        text("lbl_level", "Level 1", 28, [360, 185], LIGHT),
        button("btn_pause", "res/ui/Game/btn_pause.png", [665, 75], [80, 80]),
    ]))


# The line on what a level brings that is new.
TIP = [190, 40, 120]
GIFT_Y = 425


def open_level_dialog():
    return layout(dialog([
        panel_bg(),
        title_bar("lbl_level", "Level 1"),
        close_button(),
        stars_row(800, sockets=True),
        # No size: the goals are spread around its origin.
        node("Node", "nd_goals", position=[360, 668]),
        text("lbl_limit", "Moves: 0", 32, [360, 572]),
        text("lbl_tip", "", 26, [360, 524], TIP),
        node("Panel", "nd_panel", None, position=[120, GIFT_Y - 90], size=[480, 180]),
        # No picture: the gift seen is the skeleton animation beneath the button.
        node("Button", "btn_gift", position=[360, GIFT_Y], size=[140, 140]),
        node("Node", "nd_gift", position=[360, GIFT_Y]),
        button("btn_play", "res/ui/Dialog/btn_green.png", [360, 300], [280, 100], title="Play"),
    ]))


def gold_plate(name, label_name, string, y):
    """The coin and an amount on a plain plate, readable where a glossy pill was not."""
    return image(name, "res/ui/Dialog/reward_bg.png", [360, y], [240, 84], [
        image("ig_coin_icon", "res/ui/Dialog/coin.png", [52, 42], [60, 60]),
        text(label_name, string, 40, [148, 42]),
    ])


# Star bursts for the three-star fireworks.
PARTICLE = "res/effect/giftstar.plist"


def game_win_dialog():
    bursts = [(200, 900), (520, 900), (360, 1010), (160, 700), (560, 700)]
    return layout(dialog([
        panel_bg(),
        title_bar("lbl_level", "Level 1"),
        stars_row(810, sockets=True),
        text("lbl_score_title", "Score", 30, [360, 700]),
        text("lbl_score", "0", 48, [360, 650]),
        text("lbl_highscore_title", "Best", 26, [360, 580]),
        text("lbl_highscore", "0", 36, [360, 540]),
        gold_plate("ig_coin", "lbl_coin", "+0", 450),
        close_button(),
        button("btn_play", "res/ui/Dialog/btn_green.png", [360, 320], [280, 100], title="Next"),
    ] + [node("Particle", "Particle_%d" % i, None, file=PARTICLE, position=[x, y])
         for i, (x, y) in enumerate(bursts, start=1)]))


def game_lose_dialog():
    return layout(dialog([
        panel_bg(),
        title_bar("lbl_level", "Level 1"),
        text("lbl_fail", "Level failed", 40, [360, 800]),
        text("lbl_score_title", "Score", 30, [360, 680]),
        text("lbl_score", "0", 48, [360, 620]),
        close_button(),
        button("btn_play", "res/ui/Dialog/btn_green.png", [360, 360], [280, 100], title="Retry"),
    ]))


def level_booster_dialog():
    return layout(screen_root([
        image("target_dlg_1", "res/ui/Dialog/dlg_bg_small.png", [360, 600], [560, 360], [
            text("lbl_info", "Free boosters!", 36, [280, 310]),
            node("Node", "nd_booster", position=[280, 150]),
        ]),
    ]))


def shop_dialog():
    def offer(number, amount, y, title):
        return image("ad_panel%d" % number, "res/ui/Dialog/offer_bg.png", [360, y], [540, 200], [
            image("ig_icon", "res/ui/Dialog/coin.png", [80, 100], [70, 70]),
            text("lbl_coin", str(amount), 40, [200, 100]),
            button("btn_playads", "res/ui/Dialog/btn_orange.png", [420, 100], [200, 90], [
                image("image_total", "res/ui/Dialog/badge.png", [190, 80], [56, 56],
                      [text("lbl_total", "5", 28, [28, 28], LIGHT)]),
            ], title=title, title_size=34, disabled="res/ui/Dialog/btn_gray.png"),
        ])

    return layout(dialog([
        panel_bg(),
        title_bar("lbl_title", "Free Gold"),
        close_button(),
        offer(1, 50, 760, "Video"),
        offer(2, 10, 520, "Ad"),
        gold_plate("ig_gold", "lbl_gold", "0", 345),
        text("lbl_info", "Five of each a day", 26, [360, 262]),
    ]))


def booster_buy_dialog():
    return layout(dialog([
        panel_bg(),
        title_bar("lbl_title", "Booster"),
        close_button(),
        image("img_boosterpic", "res/ui/Booster/boost_test_1.png", [360, 760], [160, 160]),
        # What the booster does, one line; the game writes it for the booster on sale.
        text("lbl_desc", "", 24, [360, 640]),
        text("lbl_info", "3 boosters", 32, [360, 575]),
        button("btn_buy", "res/ui/Dialog/btn_green.png", [360, 420], [280, 100], [
            image("ig_coin", "res/ui/Dialog/coin.png", [80, 50], [50, 50]),
            text("txt_fee", "38", 40, [170, 50], LIGHT),
        ]),
        # Slides in from the left edge when the dialog opens; on the panel, under the price, so
        # that it leaves the game's top bar readable.
        button("btn_coin", "res/ui/Map/btn_coin.png", [360, 285], [220, 76],
               [text("lbl_coin", "0", 32, [130, 38], LIGHT)]),
    ]))


def setting_dialog():
    def switch(name, picture, x):
        return button(name, picture, [x, 780], [120, 120],
                      [image("ig_mute", "res/ui/Dialog/mute.png", [60, 60], [120, 120])])

    return layout(dialog([
        panel_bg(),
        title_bar("lbl_title", "Settings"),
        close_button(),
        switch("btn_music", "res/ui/Dialog/btn_music.png", 260),
        switch("btn_sound", "res/ui/Dialog/btn_sound.png", 460),
        button("btn_home", "res/ui/Dialog/btn_orange.png", [360, 620], [280, 100], title="Home"),
        button("btn_restart", "res/ui/Dialog/btn_orange.png", [360, 490], [280, 100],
               [text("lbl", "Restart", 40, [140, 50], LIGHT)]),
        button("btn_continue", "res/ui/Dialog/btn_green.png", [360, 360], [280, 100],
               title="Continue"),
    ]))


def rate_dialog():
    return layout(dialog([
        panel_bg((600, 460), "res/ui/Dialog/dlg_bg_small.png"),
        text("lbl_title", "Enjoying Quenzel?", 40, [360, 760]),
        image("ig_stars", "res/ui/Dialog/rate_stars.png", [360, 670], [300, 70]),
        text("lbl_info", "Rate us in the store!", 28, [360, 590]),
        close_button(620, 800),
        button("btn_rate", "res/ui/Dialog/btn_green.png", [360, 460], [280, 100], title="Rate"),
    ]))


def message_dialog():
    return layout(dialog([
        panel_bg((620, 460), "res/ui/Dialog/dlg_bg_small.png"),
        title_bar("lbl_title", "Error", 800),
        close_button(640, 800),
        # Small enough that the longest message fits on the panel.
        text("lbl_info", "", 20, [360, 640]),
        button("btn_ok", "res/ui/Dialog/btn_green.png", [360, 450], [240, 90],
               [text("text_ok", "OK", 40, [120, 45], LIGHT)]),
    ]))


def win_animation():
    """Centred on its origin; the board places it at the middle of the screen."""
    root = node("Node", "root", [
        image("light", "res/ui/Game/win_light.png", [0, 0], [600, 600], tag=2, z=-1),
        image("bravo", "res/ui/Game/win_bravo.png", [0, 0], [520, 200], tag=1),
    ])
    return layout(root, timeline(90, [
        {"tag": 1, "scale": [[0, 0, 0], [15, 1.2, 1.2], [25, 1, 1], [70, 1, 1], [90, 1.2, 1.2]],
         "opacity": [[0, 255], [70, 255], [90, 0]]},
        {"tag": 2, "rotation": [[0, 0], [90, 180]],
         "opacity": [[0, 0], [15, 200], [70, 200], [90, 0]]},
    ]))


def time_bomb():
    """Centred on its origin: the exploding bomb's candy."""
    root = node("Node", "root", [
        image("flash", "res/ui/Game/bomb_flash.png", [0, 0], [240, 240], tag=2),
        image("blast", "res/ui/Game/bomb_blast.png", [0, 0], [160, 160], tag=1),
    ])
    return layout(root, timeline(40, [
        {"tag": 1, "scale": [[0, 0.2, 0.2], [20, 1.5, 1.5], [40, 2, 2]],
         "opacity": [[0, 255], [25, 255], [40, 0]]},
        {"tag": 2, "scale": [[0, 0.5, 0.5], [10, 1.2, 1.2]], "opacity": [[0, 255], [10, 0]]},
    ]))


LAYOUTS = {
    "StartScene.csb": start_scene,
    "LevelSelectScene.csb": level_select_scene,
    "LevelUi.csb": level_ui,
    "GameTop.csb": game_top,
    "TargetNode.csb": target_node,
    "BottomUi.csb": bottom_ui,
    "OpenLevelDlg.csb": open_level_dialog,
    "GameWinDlg.csb": game_win_dialog,
    "GameLoseDlg.csb": game_lose_dialog,
    "LevelBoosterDlg.csb": level_booster_dialog,
    "ShopDlg.csb": shop_dialog,
    "BoosterBuyDlg.csb": booster_buy_dialog,
    "SettingDlg.csb": setting_dialog,
    "RateDlg.csb": rate_dialog,
    "MessageDlg.csb": message_dialog,
    "Animation/WinAnimation.csb": win_animation,
    "TimeBomb.csb": time_bomb,
}


def pictures(value, found):
    """Every picture a layout names."""
    if isinstance(value, dict):
        for key, item in value.items():
            if key in ("image", "normal", "pressed", "disabled", "charMap"):
                found.add(item)
            pictures(item, found)
    elif isinstance(value, list):
        for item in value:
            pictures(item, found)
    return found


def is_flat(value):
    return isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value)


def dump(value, depth=0):
    """JSON with one node key per line and short arrays (points, keyframes) kept on one."""
    pad = "  " * (depth + 1)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k), dump(v, depth + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * depth + "}"
    if isinstance(value, list) and value and not is_flat(value):
        if all(is_flat(v) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        items = [pad + dump(v, depth + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + "  " * depth + "]"
    return json.dumps(value)


def main():
    names = set()
    for name, build in LAYOUTS.items():
        path = os.path.normpath(os.path.join(OUT, name))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        content = build()
        pictures(content, names)
        with open(path, "w") as out:
            out.write(dump(content) + "\n")
    if os.environ.get("LIST_PICTURES"):
        print("\n".join(sorted(names)))


if __name__ == "__main__":
    main()
