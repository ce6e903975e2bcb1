#!/usr/bin/python3
"""Writes the placeholder art pack: atlases, plain pictures, bitmap fonts, TrueType
fonts, sounds, skeleton files and the string tables, into one asset root.

    gen_artpack.py --out DIR [--strings assets/language] [--stamp FILE]
    gen_artpack.py --check-sources      every literal name in the game's code is in the pack
    gen_artpack.py --compare DIR        a fresh run writes DIR's files byte for byte

The frame names, grouped by atlas, are in tools/artpack_frames.txt (the numbered ones
the game's tables give are added here); the sizes, taken from the layouts that place
each picture, are the SIZES table below. The output is deterministic: a rerun writes
the same bytes.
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
import zlib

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

# Size of a frame by its name: the first pattern that matches wins. Sizes follow the
# layouts that place the pictures (points of the 640 x 1136 design): a full-screen
# picture has the design size, a list's cell the size its table view is built from, a
# panel holds what its screen puts on it, a caption fits the button it lies on. The bars,
# customers, bubbles and coin piles keep the sizes the level's tests register, so their
# timings hold with the pack too.
SIZES = [
    # --- full-screen pictures and map tiles ---
    (r"^(levelBg_\d+|welcome_bg|nd_bg|level_background\d+)\.png$", (DESIGN_W, DESIGN_H)),

    # --- the level (counter, HUD, customers) ---
    (r"^short_progress_bar.*\.png$", (92, 12)),         # restock bar
    (r"^long_progress_bar.*\.png$", (120, 14)),         # cooking bar
    (r"^game_heart(_buttom|_mask)?\.png$", (40, 50)),   # heart meter
    (r"^heart_groove\.png$", (48, 58)),
    (r"^game_progress_bar.*\.png$", (200, 20)),         # coin bar
    (r"^score_groove\.png$", (210, 28)),
    (r"^game_star_(buttom|top|1)\.png$", (36, 36)),
    (r"^game_start_line\.png$", (4, 26)),
    (r"^game_top_box\.png$", (DESIGN_W, 110)),          # the HUD strip, hung from the top
    (r"^glim_01\.png$", (DESIGN_W, 220)),
    (r"^gs_cjdl\.png$", (DESIGN_W, 300)),
    (r"^gs_cjsz\.png$", (DESIGN_W, 160)),
    (r"^game_cash_register\.png$", (80, 70)),
    (r"^money_groove\.png$", (150, 36)),
    (r"^(level-|time)_\d+\.png$", (60, 24)),            # HUD captions
    (r"^stop_button\.png$", (56, 56)),
    (r"^guest_\d+_\d+\.png$", (90, 140)),               # customers
    (r"^box_0[12]\.png$", (120, 100)),                  # order bubbles
    (r"^heart_[bt]\.png$", (18, 18)),                   # a bubble's patience hearts
    (r"^fullHeart_\d+\.png$", (30, 30)),
    (r"^money_\d+\.png$", (60, 40)),                   # coin piles
    (r"^workbench_0\d\.png$", (DESIGN_W, 620)),         # the counter, from the bottom edge
    (r"^workbench_\d\.png$", (560, 330)),
    (r"^kw(_up)?\d+\.png$", (150, 100)),                # bowls
    (r"^bowl_shadow\.png$", (150, 40)),
    (r"^rslm\d+_\d+\.png$", (180, 130)),                # dishes: on the bowl, halved in lists
    (r"^food_btn_\d+\.png$", (70, 60)),                 # counter buttons
    (r"^food_on_bowl_.*\.png$", (60, 40)),
    (r"^upgrade_\d+_\d+\.png$", (60, 60)),              # drinks and kitchen items
    (r"^tickDrink_\d+\.png$", (60, 60)),
    (r"^gameLock\.png$", (80, 70)),
    (r"^(soup|red_soup|soup_yellow|soup_red)_\d+\.png$", (90, 60)),
    (r"^(yan|yan_gun|yan_gun_red|smog)_\d+\.png$", (80, 80)),
    (r"^ash_bin\.png$", (90, 100)),
    (r"^market_phone_Lv\d\.png$", (90, 90)),
    (r"^(snack|tick_snack)_0\d\.png$", (30, 30)),
    (r"^addSnackGameBtn\.png$", (110, 60)),
    (r"^addSnackBox\.png$", (260, 140)),                # the plate's refill panel
    (r"^addSnackBtn\.png$", (130, 44)),
    (r"^addCloseBtn\.png$", (40, 40)),
    (r"^addSnackCashImg\.png$", (24, 24)),
    (r"^aimBox\.png$", (540, 260)),                     # goal panel
    (r"^aimCoins\.png$", (60, 60)),
    (r"^goal_\d+\.png$", (160, 50)),
    (r"^(ready|start)\.png$", (300, 110)),
    (r"^closed\.png$", (360, 120)),

    # --- phone popup: cells 0.22 and 0.15 of the box apart, at the slots' card points ---
    (r"^phoneBox\.png$", (609, 795)),
    (r"^pane\.png$", (112, 106)),
    (r"^phoneLayerBtn\.png$", (240, 90)),
    (r"^(normal|phone_free|express)_\d+\.png$", (150, 30)),
    (r"^supplies_\d+\.png$", (200, 50)),
    (r"^(phone_noodle|phone_soba)\.png$", (70, 60)),
    (r"^phone_qi_pao\.png$", (36, 30)),
    (r"^phone_coin\.png$", (24, 24)),
    (r"^phoneCoin\.png$", (40, 40)),
    (r"^tick\.png$", (50, 40)),

    # --- pause menu (board at half size, then whole) and the house ad over it ---
    (r"^textBox\.png$", (560, 460)),
    (r"^pause_btn_circle_\d\.png$", (100, 100)),
    (r"^(pause_replay|pause_menu|pause_musicImg_\d|pause_effectImg_\d)\.png$", (50, 50)),
    (r"^btn_strip_\d\.png$", (300, 80)),
    (r"^(pause|continue)_\d+\.png$", (180, 50)),
    (r"^selfeAd_bg_\d\.png$", (600, 980)),
    (r"^selfeAd_bt_\d_\d\.png$", (520, 300)),
    (r"^selfeAd_name_\d_\d\.png$", (360, 60)),
    (r"^selfeAd_googlePlay_\d\.png$", (200, 60)),
    (r"^selfeAd_ok_btn\.png$", (180, 80)),
    (r"^selfeAd_ok_\d\.png$", (120, 40)),
    (r"^selfeAd_close\.png$", (64, 64)),

    # --- results: four round buttons 0.1 H apart ---
    (r"^closingBox\.png$", (600, 660)),
    (r"^closing_(achievement|level|replay|next)_btn\.png$", (100, 90)),
    (r"^closing_level_\d+\.png$", (160, 44)),
    (r"^(you_lost|complete)_\d+\.png$", (280, 60)),
    (r"^(score|reward)_\d+\.png$", (120, 36)),
    (r"^(closing_cash|closing_sd)\.png$", (40, 40)),
    (r"^closing_star\.png$", (80, 80)),
    (r"^qipao\.png$", (40, 40)),

    # --- title and loading ---
    (r"^welcomeBtn\.png$", (300, 120)),
    (r"^welcome_play_\d+\.png$", (200, 50)),
    (r"^zorvanta_\d+\.png$", (380, 220)),
    (r"^welcome_batai\.png$", (DESIGN_W, 300)),
    (r"^welcome_zhujue\.png$", (300, 500)),
    (r"^welcome_lamian\.png$", (200, 100)),
    (r"^welcome_tiaoliao\.png$", (90, 120)),
    (r"^LoadingLogo\.png$", (400, 300)),

    # --- the map: balance boxes, side buttons, level buttons, lock ---
    (r"^(cashBox|moneyBox|powerBox)\.png$", (150, 50)),
    (r"^addBtn\.png$", (40, 40)),
    (r"^(shicaishengji|shangcheng|chengjiu|shezhi|free_btn|more_game_btn|level_ndj|level_nd)\.png$", (100, 90)),
    (r"^(free|level_ndj|level_nd_tw|more_game_img)_\d+\.png$", (90, 30)),  # their captions
    (r"^countDown\.png$", (40, 40)),
    (r"^xingxingkuang\.png$", (120, 50)),
    (r"^level_ui_budding_\d\.png$", (120, 120)),       # decorations
    (r"^levelBtn_0\.png$", (110, 110)),                 # the current level's halo
    (r"^levelBtn_\d_\d\.png$", (80, 80)),
    (r"^Y\d+\.png$", (200, 120)),                       # clouds
    (r"^lock\.png$", (120, 140)),
    (r"^lock_banner\.png$", (400, 80)),
    (r"^level_locked_\d+\.png$", (100, 40)),
    (r"^lock_popup\.png$", (500, 500)),
    (r"^popup_ok\.png$", (200, 70)),
    (r"^lock_ok_\d+\.png$", (140, 40)),
    (r"^(so_easy|congratulations)_\d+\.png$", (300, 60)),

    # --- tutorial: the box is stretched per step, so its corners stay small ---
    (r"^guide_box\.png$", (330, 150)),
    (r"^protagonist\.png$", (160, 220)),
    (r"^arrows_.*\.png$", (60, 60)),
    (r"^mask_checked\.png$", (110, 110)),               # around the level 1 button
    (r"^mask_play\.png$", (260, 110)),                  # around Play
    (r"^mask_achievement\.png$", (130, 110)),           # around the results' album button
    (r"^mask_award\.png$", (170, 80)),                  # around the album's first claim

    # --- pre-level panel and the noodle list on it (four cells of "kuang.png") ---
    (r"^checkedBox\.png$", (600, 720)),
    (r"^checkedBtn_1\.png$", (240, 90)),
    (r"^checkedPlay\.png$", (220, 76)),
    (r"^play_play_\d+\.png$", (100, 40)),
    (r"^play_level_\d+\.png$", (160, 50)),
    (r"^arrowsBtn_1\.png$", (40, 80)),
    (r"^kuang\.png$", (110, 110)),
    (r"^(new|new0)\.png$", (40, 30)),
    (r"^noodleIntroduceBox\.png$", (DESIGN_W, 100)),    # the recipe strip is screen wide
    (r"^noodleIntroduceEqual\.png$", (40, 30)),
    (r"^noodleIntroduceTick\.png$", (40, 30)),
    (r"^noodleIntroduce(Red|Yellow)\.png$", (70, 60)),

    # --- popups of the map: not-enough hint, free reward, video offer, settings, rating ---
    (r"^TopUpHintsBox\.png$", (500, 340)),
    (r"^hintsImg(_power)?\.png$", (120, 120)),
    (r"^hints(No|Yes)Btn\.png$", (200, 70)),
    (r"^(no_thanks|enter_shop)_\d+\.png$", (150, 40)),
    (r"^free_box\.png$", (440, 300)),
    (r"^free_(cash|coin|power)\.png$", (50, 50)),
    (r"^free_claim_btn\.png$", (200, 70)),
    (r"^(free_claim|free_ok)_\d+\.png$", (150, 40)),
    (r"^(no_video|you_get_a_reward)_\d+\.png$", (300, 50)),
    (r"^language_box_tip\.png$", (480, 260)),            # the language and video confirms
    (r"^setting_tip_(no|ok)\.png$", (160, 60)),
    (r"^(setting_no|setting_ok|djgg_no|djgg_ok)_\d+\.png$", (110, 36)),
    (r"^(yyszcqts|djggts)_\d+\.png$", (360, 60)),
    (r"^soundBox\.png$", (560, 460)),
    (r"^btn_circle_small_1\.png$", (90, 90)),
    (r"^(musicImg_small|effectImg_small)_\d\.png$", (50, 50)),
    (r"^setting_pj\.png$", (50, 50)),
    (r"^language_icon_\d+\.png$", (220, 70)),
    (r"^setting_tick\.png$", (40, 40)),
    (r"^estimateBox\.png$", (460, 260)),
    (r"^estimate(No|Ok)Btn\.png$", (180, 70)),
    (r"^(estimate_no_thanks|estimate_to_evaluate)_\d+\.png$", (140, 40)),
    (r"^evaluation_\d+\.png$", (300, 50)),

    # --- store: a grid of boxes 0.17 H by 0.22 H apart ---
    (r"^store_box\.png$", (620, 820)),
    (r"^store_box_buttom\.png$", (580, 560)),
    (r"^chef_store_\d+\.png$", (240, 56)),
    (r"^btn_item_\d\.png$", (166, 64)),                 # tabs 0.1444 H apart, overlapping
    (r"^store_commodity_box\.png$", (180, 240)),
    (r"^(coin_\d|energy_\d)\.png$", (100, 90)),
    (r"^store_buy_\d\.png$", (150, 50)),
    (r"^btn_introduce\.png$", (40, 40)),
    (r"^store_label_box\.png$", (80, 56)),              # the "% OFF" ribbon on a corner
    (r"^introduceBox\.png$", (260, 140)),

    # --- kitchen upgrade: four cells of 500 x 200 in a mask as tall ---
    (r"^kitchenUpgradeBox\.png$", (580, 920)),
    (r"^kitchenUpgradeMask(Black)?\.png$", (504, 808)),
    (r"^kitchenUpgradeCell\.png$", (504, 204)),
    (r"^kitchen_upgrade_\d+\.png$", (240, 56)),
    (r"^kitchenUpgradeBtn_\d\.png$", (150, 60)),
    (r"^(buy|upgrade|level_to_unlock)_\d+\.png$", (110, 32)),
    (r"^upgrade_line\.png$", (200, 30)),
    (r"^upgrade_up\.png$", (30, 30)),
    (r"^upgradeLv[BT]\.png$", (24, 24)),
    (r"^upgradeLock\.png$", (50, 60)),
    (r"^max_\d+\.png$", (90, 40)),

    # --- food upgrade: four cells of "cell_box.png" in the mask; the box ends under the
    # top bar, the reset and OK buttons stand below it ---
    (r"^upgradeFoodBox\.png$", (600, 700)),
    (r"^upgrade_mask\.png$", (530, 540)),
    (r"^cell_box\.png$", (530, 135)),
    (r"^materiai_upgrade_\d+\.png$", (200, 40)),
    (r"^(okBtn|resetBtn)\.png$", (220, 90)),
    (r"^(reset|ok)_\d+\.png$", (100, 32)),
    (r"^upgrade_btn_1\.png$", (120, 56)),
    (r"^upgrade_item(_b)?\.png$", (40, 36)),
    (r"^upgrade_star\.png$", (20, 20)),

    # --- album: four cells in the mask on the white panel, three tabs 0.15 H apart ---
    (r"^collectionBox\.png$", (620, 820)),
    (r"^collectionWhite\.png$", (596, 612)),
    (r"^collectionWhiteMask\.png$", (580, 600)),
    (r"^collectionCell\.png$", (580, 150)),
    (r"^collectionBtn_\d\.png$", (160, 64)),
    (r"^collectionBtn\.png$", (150, 60)),
    (r"^claim_\d+\.png$", (100, 32)),
    (r"^collectionLock\.png$", (50, 60)),
    (r"^achievements_\d+\.png$", (240, 56)),
    (r"^unknownNoodle\.png$", (180, 130)),
    (r"^unknownDrinks\.png$", (60, 60)),
    (r"^unknownCustomers\.png$", (90, 140)),

    # --- capsule machine and the prize reveal ---
    (r"^nd_coin_box\.png$", (220, 56)),
    (r"^nd_(coin|add)\.png$", (44, 44)),
    (r"^nd_close\.png$", (70, 70)),
    (r"^nd_btn_\d\.png$", (220, 90)),
    (r"^nd_yn_\d+\.png$", (140, 36)),
    (r"^nd_xyd0?_\d+\.png$", (220, 56)),
    (r"^nd_bt_box\.png$", (400, 80)),
    (r"^nd_gqz\.png$", (420, 420)),
    (r"^nd_gq\.png$", (300, 300)),
    (r"^nd_y_[xd]\.png$", (200, 120)),
    (r"^nd_lv\d\.png$", (120, 50)),
    (r"^nd_ui_\d+\.png$", (160, 160)),                  # prizes

    # --- capsule book: two cards a row, cells twice a card wide, two rows shown ---
    (r"^ndtj_bg\.png$", (600, 900)),
    (r"^ndtj_nd_\d+\.png$", (240, 56)),
    (r"^ndtj_kg_\d\.png$", (180, 70)),
    (r"^ndtj_kgtw_\d_\d_\d+\.png$", (120, 36)),
    (r"^ndtj_box_\d\.png$", (270, 330)),
    (r"^ndtj_lv_\d\.png$", (50, 30)),
    (r"^ndtj_xx\.png$", (30, 30)),

    # --- shared ---
    (r"^store_close\.png$", (64, 64)),
    (r"^(upgrade_cash|upgrade_coin|upgrade_heart|upgrade_phone|upgrade_time)\.png$", (44, 44)),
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

# Plain pictures outside the atlases (sized by SIZES): name and colour.
PLAIN_PICTURES = [
    ("LoadingLogo.png", (240, 160, 60)),
    ("welcome_bg.png", (236, 170, 90)),
    ("welcome_batai.png", (200, 140, 80)),
    ("welcome_zhujue.png", (230, 190, 150)),
    ("welcome_lamian.png", (250, 220, 150)),
    ("welcome_tiaoliao.png", (200, 120, 80)),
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


LEVELS_PER_BLOCK = 15  # one counter a block
YELLOW_SOUP, RED_SOUP = 301, 302
FAILED_DISH = 10000  # a bowl that matches no recipe


def red_soup_level():
    text = source("play/InGameSceneCounter.cpp")
    return int(re.search(r"kRedSoupFromLevel = (\d+);", text).group(1))


def level_dishes():
    """Per level the dishes a bowl can come out as: those its customers order and any
    other recipe made of what its counter and soups hold."""
    recipes = [(n, set(row[1:row[0] + 1]))
               for n, row in enumerate(table_rows(source("foundation/recipe_tables.cpp"), "recipeTable"), 1)]
    counters = [set(row[1:row[0] + 1])
                for row in table_rows(source("foundation/counter_tables.cpp"), "counterButtonTable")]
    red_from = red_soup_level()
    ordered = table_rows(source("foundation/level_noodle_tables.cpp"), "levelNoodleTable")
    for level, row in enumerate(ordered, 1):
        at_hand = counters[(level - 1) // LEVELS_PER_BLOCK] | {YELLOW_SOUP}
        if level >= red_from:
            at_hand.add(RED_SOUP)
        made = {n for n, needs in recipes if needs <= at_hand}
        yield level, {d for d in row if d > 0}, made


def table_frames():
    """Frames whose numbers come from the game's own tables."""
    out = {}
    dishes = set()
    for level, ordered, made in level_dishes():
        chapter = (level - 1) // LEVELS_PER_CHAPTER + 1
        dishes |= ordered
        names = {"rslm%d_%d.png" % (chapter, 1000 + dish) for dish in ordered | made}
        names.add("rslm%d_%d.png" % (chapter, FAILED_DISH))
        out.setdefault(ramen_atlas(chapter), set()).update(names)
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


# The name is drawn small near the top left corner, out of the way of what the game
# puts on a picture (its own texts and pictures sit mostly in the middle); a stretched
# picture keeps its corners, so the name stays readable there too. The corner itself
# stays flat, where the screenshot test reads a picture's colour, and so does the middle
# third of the height (smaller type on a low picture, none where even that reaches it).
NAME_SIZES = (10, 8)
NAME_LEFT, NAME_TOP, NAME_RIGHT = 16, 3, 16
NAME_BAND = 0.33  # of the height, from the top


def frame_colour(name, colour):
    """The family colour, lighter or darker by the name, so that neighbours differ."""
    return shade(colour, 0.82 + (zlib.crc32(name.encode("utf-8")) % 29) / 100.0)


def draw_frame(draw, x, y, w, h, name, colour):
    """A flat picture with a thin outline and its own name in a corner."""
    fill = frame_colour(name, colour)
    draw.rectangle([x, y, x + w - 1, y + h - 1], fill=fill + (255,), outline=shade(fill, 0.45) + (255,))
    room = w - NAME_LEFT - NAME_RIGHT
    if room < 24:
        return
    label = name[:-4] if name.endswith(".png") else name
    for size in NAME_SIZES:
        f = font(size)
        text = label
        while len(text) > 1 and draw.textlength(text, font=f) > room:
            text = text[:-1]
        at = (x + NAME_LEFT, y + NAME_TOP)
        if draw.textbbox(at, text, font=f, anchor="lt")[3] - y <= NAME_BAND * h:
            draw.text(at, text, font=f, fill=shade(fill, 0.3) + (255,), anchor="lt")
            return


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
    for name, colour in PLAIN_PICTURES:
        size = size_of(name)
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
    files = {n for n, _ in PLAIN_PICTURES} | {"bmFont/%s.fnt" % n for n, _ in BITMAP_FONTS}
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
