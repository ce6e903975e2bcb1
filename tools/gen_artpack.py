#!/usr/bin/python3
"""Writes the placeholder art pack: atlases, plain pictures, bitmap fonts, TrueType
fonts, sounds, skeleton files and the string tables, into one asset root.

    gen_artpack.py --out DIR [--strings assets/language] [--stamp FILE]
    gen_artpack.py --check-sources      every literal name in the game's code is in the pack
    gen_artpack.py --compare DIR        a fresh run writes DIR's files byte for byte

The frame names, grouped by atlas, are in tools/artpack_frames.txt; the sizes by role
are the SIZES table below. The output is deterministic: a rerun writes the same bytes.
Needs python3-pil, fonts-dejavu-core and fonts-droid-fallback (scripts/install-deps.sh).
"""
import argparse
import math
import os
import re
import shutil
import struct
import sys
import wave

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FRAMES_FILE = os.path.join(HERE, "artpack_frames.txt")
# The game's atlas names are read from its table, so each is spelled once.
ATLAS_TABLE = os.path.join(HERE, "..", "foundation", "atlas_tables.cpp")

# Debian's fonts: the Latin one draws names and bitmap fonts and stands in for the
# game's two TrueType fonts; the CJK one covers languages 1 and 22.
LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LATIN_FONT_PLAIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CJK_FONT = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"

# The TrueType names the game asks for, and the font copied under each.
TRUETYPE = [
    ("fonts/BRLNSDB.TTF", LATIN_FONT),
    ("fonts/corbelb.ttf", LATIN_FONT_PLAIN),
    ("fonts/cjk.ttf", CJK_FONT),
]

DESIGN_W, DESIGN_H = 640, 1136

# Size of a frame by its name: the first pattern that matches wins. The bars keep the
# sizes the level's tests register, so their timings hold with the pack too.
SIZES = [
    (r"^short_progress_bar_mask\.png$", (92, 12)),       # restock bar
    (r"^short_progress_bar.*\.png$", (92, 12)),
    (r"^long_progress_bar_mask\.png$", (120, 14)),       # cooking bar
    (r"^long_progress_bar.*\.png$", (120, 14)),
    (r"^game_heart.*\.png$", (40, 50)),                  # heart meter
    (r"^game_progress_bar.*\.png$", (200, 20)),          # coin bar
    (r"^(shicaishengji|shangcheng|chengjiu|shezhi|free_btn|more_game_btn|level_ndj|level_nd)\.png$", (100, 90)),
    (r"^(free|level_ndj|level_nd_tw|more_game_img)_\d+\.png$", (90, 30)),  # map captions
    (r"^(qipao|countDown|addBtn|closing_sd|btn_introduce)\.png$", (40, 40)),
    (r"^xingxingkuang\.png$", (120, 50)),
    (r"^levelBtn_0\.png$", (110, 110)),
    (r"^lock\.png$", (120, 140)),
    (r"^lock_banner\.png$", (400, 80)),
    (r"^level_locked_\d+\.png$", (100, 40)),
    (r"^(lock_popup|free_box|TopUpHintsBox)\.png$", (500, 380)),
    (r"^(checkedBox|closingBox|phoneBox|store_box|soundBox)\.png$", (560, 720)),
    (r"^(store_close|.*_close|addCloseBtn)\.png$", (64, 64)),
    (r"^checkedBtn_1\.png$", (240, 90)),
    (r"^(closing_star|game_star_1)\.png$", (80, 80)),
    (r"^welcomeBtn\.png$", (300, 120)),
    (r"^protagonist\.png$", (220, 300)),
    (r"^guide_box\.png$", (420, 200)),
    (r"^arrows_.*\.png$", (60, 60)),
    (r"^(store_commodity_box)\.png$", (150, 180)),
    (r"^(kitchenUpgradeCell)\.png$", (504, 204)),
    (r"^(pane|kuang)\.png$", (110, 110)),
    (r"^(new|new0)\.png$", (40, 30)),
    (r"^kw\d+\.png$", (150, 100)),                      # bowls
    (r"^level_background\d+\.png$", (640, 1200)),        # map tiles
    (r"^levelBg_\d+\.png$", (DESIGN_W, DESIGN_H)),       # level backgrounds
    (r"^welcome_bg\.png$", (DESIGN_W, DESIGN_H)),
    (r"^welcome_batai\.png$", (640, 300)),
    (r"^welcome_zhujue\.png$", (300, 500)),
    (r"^zorvanta_\d+\.png$", (420, 260)),
    (r"^guest_\d+_\d+\.png$", (90, 140)),                # customers
    (r"^money_\d+\.png$", (60, 40)),
    (r"^box_0[12]\.png$", (120, 100)),                   # order bubbles
    (r"^rslm\d+_\d+\.png$", (90, 70)),                   # dishes
    (r"^upgrade_\d+_\d+\.png$", (60, 60)),               # drinks and kitchen items
    (r"^food_btn_\d+\.png$", (70, 60)),                  # counter slots
    (r"^food_on_bowl_\d+\.png$", (60, 40)),
    (r"^workbench.*\.png$", (200, 120)),
    (r"^(soup|red_soup|soup_yellow|soup_red)_\d+\.png$", (90, 60)),
    (r"^(yan|yan_gun|yan_gun_red|smog)_\d+\.png$", (80, 80)),
    (r"^levelBtn_\d+(_\d+)?\.png$", (80, 80)),           # map level buttons
    (r"^Y\d+\.png$", (200, 120)),
    (r"^(cashBox|moneyBox|powerBox)\.png$", (150, 50)),
    (r"^(.*Box|.*_box|.*box_\d+|.*Bg|.*_bg(_\d+)?)\.png$", (520, 420)),  # popup panels
    (r"^(.*Mask.*|.*_mask)\.png$", (520, 700)),
    (r"^.*Cell\.png$", (500, 150)),
    (r"^(.*[Bb]tn.*|.*_btn_\d+|.*button.*)\.png$", (160, 70)),          # buttons
    (r"^.*_(00|01|22)\.png$", (160, 50)),                # language captions
    (r"^.*(icon|coin|cash|power|star|tick|heart).*\.png$", (44, 44)),   # icons
]
DEFAULT_SIZE = (64, 64)

# Colour of each atlas family, by the start of the atlas name.
FAMILIES = [
    ("welcome", (236, 170, 90)), ("loading", (200, 200, 200)), ("public_guest", (120, 170, 220)),
    ("public_ramen", (230, 200, 120)), ("public_food", (150, 200, 110)), ("public_upgrade", (110, 190, 180)),
    ("public", (180, 180, 140)), ("level_btn", (240, 130, 80)), ("level_ui", (90, 150, 220)),
    ("level_free", (240, 200, 60)), ("level", (120, 190, 120)), ("lock", (150, 120, 200)),
    ("setting", (130, 130, 170)), ("upgrade", (90, 170, 140)), ("collection", (210, 140, 180)),
    ("store", (230, 120, 120)), ("hints", (200, 160, 110)), ("checked", (110, 160, 200)),
    ("noodle", (220, 180, 100)), ("guide", (160, 210, 160)), ("game_table", (170, 120, 90)),
    ("game_bg", (160, 130, 110)), ("game", (200, 150, 100)), ("soup", (230, 180, 80)),
    ("star", (250, 220, 90)), ("pause", (140, 140, 200)), ("phone", (100, 180, 210)),
    ("closing", (200, 170, 220)), ("add_snack", (220, 150, 90)), ("estimate", (170, 200, 120)),
    ("top", (120, 140, 170)), ("more_game", (180, 120, 160)), ("sj", (160, 160, 120)),
    ("reward", (240, 180, 70)), ("selfeAd", (150, 150, 150)), ("nd", (230, 140, 200)),
]

# Bitmap fonts: name and colour; each covers printable ASCII.
BITMAP_FONTS = [
    ("closing_reward_num_00", (255, 210, 60)), ("closing_score_num_00", (255, 255, 255)),
    ("count_down_num", (255, 90, 60)), ("cp_num1", (255, 255, 255)), ("free_num", (255, 220, 80)),
    ("green_num", (90, 210, 90)), ("level_num", (255, 255, 255)), ("nd_num1", (250, 150, 220)),
    ("nd_num2", (200, 120, 250)), ("num", (255, 255, 255)), ("orange_num", (255, 150, 40)),
    ("percent_num", (120, 220, 255)), ("pirce_num", (255, 230, 120)), ("time_num", (255, 255, 255)),
    ("yellow_num", (255, 220, 40)),
]
BITMAP_FONT_SIZE = 30

# Plain pictures outside the atlases: name, size, colour.
PLAIN_PICTURES = [
    ("LoadingLogo.png", (400, 300), (240, 160, 60)),
    ("welcome_bg.png", (DESIGN_W, DESIGN_H), (236, 170, 90)),
    ("welcome_batai.png", (640, 300), (200, 140, 80)),
    ("welcome_zhujue.png", (300, 500), (230, 190, 150)),
    ("welcome_lamian.png", (200, 100), (250, 220, 150)),
    ("welcome_tiaoliao.png", (90, 120), (200, 120, 80)),
]

# Skeleton files: picture, frame list and description for each animation set.
SKELETONS = ["skeleton/Niudanjidonghua", "skeleton/New donghua_1007"]

# Sounds: file and pitch in Hz; the music is a longer looped phrase.
SOUND_RATE = 22050
MUSIC = ("sound/backgroundMusic.mp3", [262, 330, 392, 523, 440, 392, 330, 294], 0.5)
EFFECTS = [
    "sound/buttondown.mp3", "sound/stagelimitationwarning.mp3", "sound/audio_drop_water.mp3",
    "sound/shi_bai.mp3", "sound/audio_task_complete.mp3", "sound/dao_la_ji.mp3",
    "sound/xin_wan_luo_xia.mp3", "sound/Customer Appears.mp3", "sound/pay_coin.mp3",
    "sound/audio_task_progress.mp3", "sound/target_board_gone.mp3", "sound/ling_shi_die_luo.mp3",
    "sound/mao_shou_qian.mp3", "sound/jin_bi_gun_dong.mp3", "sound/tong_guan_xing_xing.mp3",
    "sound/mian_deng_dai_ti_shi.mp3", "sound/destroy.mp3", "sound/cai_pu.mp3",
    "sound/phone_began.mp3", "sound/phone_end.mp3", "sound/shou_yin.mp3", "sound/sound_ndgd.mp3",
]
EFFECT_SECONDS = 0.15
SHEET_WIDTH = 2048
SPACING = 2


def expand(pattern):
    """Expands {a..b}, {01..18} or {a..b:02} (zero-padded) and {x,y} groups, left to right."""
    m = re.search(r"\{([^{}]*)\}", pattern)
    if not m:
        return [pattern]
    body = m.group(1)
    r = re.fullmatch(r"(\d+)\.\.(\d+)(?::(\d+))?", body)
    if r:
        first = r.group(1)
        # A leading zero pads to the bound's width: {01..18} is 01, 02, ... 18.
        width = int(r.group(3)) if r.group(3) else (len(first) if first.startswith("0") and len(first) > 1 else 0)
        words = [str(n).zfill(width) for n in range(int(r.group(1)), int(r.group(2)) + 1)]
    else:
        words = body.split(",")
    out = []
    for w in words:
        out.extend(expand(pattern[:m.start()] + w + pattern[m.end():]))
    return out


def read_frames(path):
    atlases, current = {}, None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("["):
                current = line.strip("[]")
                atlases.setdefault(current, [])
                continue
            if current is None:
                sys.exit("%s:%d: a frame before any [atlas]" % (path, number))
            atlases[current].extend(expand(line))
    # A frame may sit in several atlases: screens that load either find it.
    return {a: sorted(set(ns)) for a, ns in atlases.items()}


def source(name):
    with open(os.path.join(HERE, "..", name), encoding="utf-8") as f:
        return f.read()


def table_rows(text, table):
    """The brace rows of a C++ table, as lists of numbers."""
    start = text.index(table)
    body = text[text.index("{", start) + 1:text.index("};", start)]
    body = re.sub(r"//[^\n]*", "", body)
    return [[int(v) for v in re.findall(r"-?\d+", row)] for row in re.findall(r"\{([^{}]*)\}", body)]


# Levels per chapter: the level's bowl and dish pictures are those of its chapter.
LEVELS_PER_CHAPTER = 30
# Dishes 1 to 12 are group 1 of the album and recipe list, then 14 dishes a group.
FIRST_GROUP_DISHES, DISHES_PER_GROUP = 12, 14
RAMEN_ATLASES = [(5, "public_ramen"), (9, "public_ramen_1"), (13, "public_ramen_2"), (99, "public_ramen_3")]


def ramen_atlas(group):
    return next(a for last, a in RAMEN_ATLASES if group <= last)


def table_frames():
    """Frames whose numbers come from the game's own tables."""
    out = {}
    dishes = set()
    for level, row in enumerate(table_rows(source("foundation/level_noodle_tables.cpp"), "levelNoodleTable"), 1):
        chapter = (level - 1) // LEVELS_PER_CHAPTER + 1
        for dish in row:
            if dish > 0:
                dishes.add(dish)
                out.setdefault(ramen_atlas(chapter), set()).add("rslm%d_%d.png" % (chapter, 1000 + dish))
    # The album and the recipe list show every dish up to the last one a level serves.
    for dish in range(1, max(dishes) + 1):
        group = 1 if dish <= FIRST_GROUP_DISHES else (dish - FIRST_GROUP_DISHES - 1) // DISHES_PER_GROUP + 2
        out.setdefault(ramen_atlas(group), set()).add("rslm%d_%d.png" % (group, 1000 + dish))
    for row in table_rows(source("foundation/kitchen_tables.cpp"), "ndSeriesTable"):
        out.setdefault("nd", set()).add("nd_ui_%d.png" % row[0])
    for _, picture in table_rows(source("play/level_screen_tables.cpp"), "kLevelBackgrounds[]"):
        out.setdefault("game_bg_1", set()).add("levelBg_%d.png" % picture)
    return out


def game_atlases():
    with open(ATLAS_TABLE, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("{"):]
    return re.findall(r'^\s*"([^"]+)",', body, re.M)


_SIZE_RULES = [(re.compile(p), s) for p, s in SIZES]


def size_of(name):
    for rule, size in _SIZE_RULES:
        if rule.match(name):
            return size
    return DEFAULT_SIZE


def family_colour(atlas):
    for prefix, colour in FAMILIES:
        if atlas.startswith(prefix):
            return colour
    return (170, 170, 170)


_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(LATIN_FONT, size)
    return _fonts[size]


def shade(colour, k):
    return tuple(max(0, min(255, int(c * k))) for c in colour)


def draw_frame(draw, x, y, w, h, name, colour):
    """A flat picture with a thin outline and its own name on it."""
    draw.rectangle([x, y, x + w - 1, y + h - 1], fill=colour + (255,), outline=shade(colour, 0.45) + (255,))
    if w < 12 or h < 8:
        return
    label = name[:-4] if name.endswith(".png") else name
    size = max(6, min(14, h // 3))
    f = font(size)
    while size > 6 and draw.textlength(label, font=f) > w - 4:
        size -= 1
        f = font(size)
    draw.text((x + w / 2, y + h / 2), label, font=f, fill=(20, 20, 20, 255), anchor="mm")


def pack(sizes):
    """Shelf packing, tallest first: positions by index and the sheet's size."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    width = max([SHEET_WIDTH] + [w + 2 * SPACING for w, _ in sizes])
    places, x, y, shelf = {}, SPACING, SPACING, 0
    for i in order:
        w, h = sizes[i]
        if x + w + SPACING > width:
            x, y, shelf = SPACING, y + shelf + SPACING, 0
        places[i] = (x, y)
        x += w + SPACING
        shelf = max(shelf, h)
    used_w = max([x0 + sizes[i][0] for i, (x0, _) in places.items()] + [1]) + SPACING
    return places, (used_w, y + shelf + SPACING)


def save_png(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, format="PNG", optimize=False, compress_level=6)


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def write_atlas(out, atlas, names):
    sizes = [size_of(n) for n in names]
    places, sheet_size = pack(sizes)
    sheet = Image.new("RGBA", sheet_size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    colour = family_colour(atlas)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<frames texture="%s.png">' % xml_escape(atlas)]
    for i, name in enumerate(names):
        (x, y), (w, h) = places[i], sizes[i]
        draw_frame(draw, x, y, w, h, name, colour)
        lines.append('  <frame name="%s" x="%d" y="%d" w="%d" h="%d"/>' % (xml_escape(name), x, y, w, h))
    lines.append("</frames>")
    save_png(sheet, os.path.join(out, "pvr", atlas + ".png"))
    write_text(os.path.join(out, "pvr", atlas + ".plist"), "\n".join(lines) + "\n")


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_bitmap_font(out, name, colour):
    f = ImageFont.truetype(LATIN_FONT, BITMAP_FONT_SIZE)
    ascent, descent = f.getmetrics()
    line_height = ascent + descent
    chars = list(range(32, 127))
    cells = []
    for c in chars:
        left, top, right, bottom = f.getbbox(chr(c))
        cells.append((c, max(1, right - left), max(1, bottom - top), left, top, int(round(f.getlength(chr(c))))))
    places, size = pack([(w + 2, h + 2) for _, w, h, _, _, _ in cells])
    page = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(page)
    page_file = name + ".png"
    lines = [
        'info face="DejaVu Sans Bold" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=%d,%d' % (BITMAP_FONT_SIZE, SPACING, SPACING),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_height, ascent, size[0], size[1]),
        'page id=0 file="%s"' % page_file,
        "chars count=%d" % len(chars),
    ]
    for i, (c, w, h, left, top, advance) in enumerate(cells):
        x, y = places[i]
        if c != 32:
            draw.text((x + 1 - left, y + 1 - top), chr(c), font=f, fill=colour + (255,))
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (c, x, y, w + 2, h + 2, left - 1, top - 1, advance))
    save_png(page, os.path.join(out, "bmFont", page_file))
    write_text(os.path.join(out, "bmFont", name + ".fnt"), "\n".join(lines) + "\n")


def tone(freqs, seconds, rate=SOUND_RATE):
    """16-bit mono samples: each pitch in turn, with short fades so nothing clicks."""
    frames = bytearray()
    per = int(seconds * rate)
    fade = max(1, min(per // 4, rate // 100))
    for freq in freqs:
        for i in range(per):
            env = min(1.0, i / fade, (per - 1 - i) / fade)
            v = int(12000 * env * math.sin(2 * math.pi * freq * i / rate))
            frames += struct.pack("<h", v)
    return bytes(frames)


def write_wave(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SOUND_RATE)
        w.writeframes(samples)


def write_sounds(out):
    # WAV data under the game's ".mp3" names: SDL2_mixer detects the format by content.
    name, notes, seconds = MUSIC
    write_wave(os.path.join(out, name), tone(notes, seconds))
    for i, name in enumerate(EFFECTS):
        write_wave(os.path.join(out, name), tone([440 * 2 ** (i / 6.0)], EFFECT_SECONDS))


def write_skeletons(out):
    for base in SKELETONS:
        frame = os.path.basename(base) + ".png"
        img = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
        draw = ImageDraw.Draw(img)
        draw_frame(draw, 0, 0, 200, 200, frame, (230, 140, 200))
        save_png(img, os.path.join(out, base + ".png"))
        write_text(os.path.join(out, base + ".plist"),
                   '<?xml version="1.0" encoding="UTF-8"?>\n<frames texture="%s">\n'
                   '  <frame name="%s" x="0" y="0" w="200" h="200"/>\n</frames>\n'
                   % (xml_escape(os.path.basename(base) + ".png"), xml_escape(frame)))
        write_text(os.path.join(out, base + ".xml"),
                   '<?xml version="1.0" encoding="UTF-8"?>\n<skeleton name="%s"/>\n'
                   % xml_escape(os.path.basename(base)))


def write_plain(out):
    for name, size, colour in PLAIN_PICTURES:
        img = Image.new("RGBA", size, (0, 0, 0, 0))
        draw = ImageDraw.Draw(img)
        draw_frame(draw, 0, 0, size[0], size[1], name, colour)
        save_png(img, os.path.join(out, name))


def write_truetype(out):
    for name, source in TRUETYPE:
        target = os.path.join(out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)


GAME_FOLDERS = ["foundation", "ui", "bridge", "play", "menus", "shop"]
LITERAL = re.compile(r'"((?:[^"\\%]|\\.)*\.(?:png|fnt|mp3|ttf|TTF))"')


def pack_names(atlases):
    """Every name a game asset call can resolve in the pack: frames and files."""
    frames = {n for names in atlases.values() for n in names}
    files = {n for n, _, _ in PLAIN_PICTURES} | {"bmFont/%s.fnt" % n for n, _ in BITMAP_FONTS}
    files |= {n for n, _ in TRUETYPE} | {MUSIC[0]} | set(EFFECTS)
    return frames, files


def check_sources(atlases):
    frames, files = pack_names(atlases)
    missing = []
    for folder in GAME_FOLDERS:
        root = os.path.join(HERE, "..", folder)
        for name in sorted(os.listdir(root)):
            if not name.endswith((".cpp", ".h")):
                continue
            with open(os.path.join(root, name), encoding="utf-8") as f:
                text = f.read()
            for literal in LITERAL.findall(text):
                # Suffixes and folder names that code joins to others are not names.
                if literal.startswith(".") or "/" in literal and not literal.startswith(("bmFont/", "sound/", "fonts/")):
                    continue
                if literal not in frames and literal not in files:
                    missing.append("%s/%s: %s" % (folder, name, literal))
    for m in missing:
        print("not in the pack:", m)
    return not missing


def compare(atlases, strings, target):
    import filecmp
    import tempfile
    fresh = tempfile.mkdtemp(prefix="artpack-")
    try:
        write_pack(atlases, fresh, strings)
        differ = []
        for folder, _, names in os.walk(fresh):
            for n in names:
                rel = os.path.relpath(os.path.join(folder, n), fresh)
                other = os.path.join(target, rel)
                if not os.path.exists(other) or not filecmp.cmp(os.path.join(folder, n), other, shallow=False):
                    differ.append(rel)
        for d in sorted(differ):
            print("differs:", d)
        return not differ
    finally:
        shutil.rmtree(fresh)


def write_pack(atlases, out, strings):
    os.makedirs(out, exist_ok=True)
    for atlas, names in atlases.items():
        write_atlas(out, atlas, names)
    for name, colour in BITMAP_FONTS:
        write_bitmap_font(out, name, colour)
    write_plain(out)
    write_skeletons(out)
    write_truetype(out)
    write_sounds(out)
    if strings:
        target = os.path.join(out, "language")
        os.makedirs(target, exist_ok=True)
        for f in sorted(os.listdir(strings)):
            shutil.copyfile(os.path.join(strings, f), os.path.join(target, f))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out")
    ap.add_argument("--strings", help="folder of the string tables, copied to language/")
    ap.add_argument("--stamp", help="a file touched when everything is written")
    ap.add_argument("--list", action="store_true", help="print atlas and frame names, write nothing")
    ap.add_argument("--check-sources", action="store_true", help="every literal name in the code is in the pack")
    ap.add_argument("--compare", metavar="DIR", help="a fresh run gives DIR's files byte for byte")
    args = ap.parse_args()
    atlases = read_frames(FRAMES_FILE)
    for atlas, names in table_frames().items():
        atlases[atlas] = sorted(set(atlases.get(atlas, [])) | names)
    known = game_atlases()
    strays = sorted(set(atlases) - set(known))
    if strays:
        sys.exit("%s: atlases the game does not load: %s" % (FRAMES_FILE, " ".join(strays)))
    atlases = {a: atlases.get(a, []) for a in known}
    if args.list:
        for atlas, names in atlases.items():
            for n in names:
                print(atlas, n)
        return
    if args.check_sources:
        sys.exit(0 if check_sources(atlases) else 1)
    if args.compare:
        sys.exit(0 if compare(atlases, args.strings, args.compare) else 1)
    if not args.out:
        ap.error("--out is required")
    write_pack(atlases, args.out, args.strings)
    if args.stamp:
        write_text(args.stamp, "ok\n")


if __name__ == "__main__":
    main()
