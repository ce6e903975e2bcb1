#!/usr/bin/env python3
"""Authors the two content tables that are given only by their rules.

Writes, relative to the repository root:
    foundation/level_noodle_tables.cpp   levelNoodleTable (510 rows of 10 cells)
    foundation/recipe_tables.cpp         recipeTable      (236 rows of 11 cells)

Usage (from anywhere):
    python3 tools/gen_level_tables.py           # rewrite both files
    python3 tools/gen_level_tables.py --check   # exit 1 when a committed file differs

The output depends only on the constants below and on a fixed seed: a rerun gives
byte-identical files, on any Python 3 version (the generator uses its own PRNG, not
the `random` module). The compiled tables are checked rule by rule by
tests/foundation/LevelTables_test.cpp and tests/foundation/RecipeTables_test.cpp; the
generator also asserts every rule before it writes anything.

Inputs copied from the game's design (the tests compare them with the compiled tables):
    UNLOCK           noodleUnlockTable
    COUNTER_ROWS     counterButtonTable, one row per level range
    TELLING_LEVELS   the telling rows of levelNoodleTable
    TELLING_RECIPES  the telling rows of recipeTable

Binding rules:
  levels  - each row lists 1 to 7 dish numbers in descending order, zero padded;
          - a row names only dishes whose unlock level is at most the row's level;
          - a level of chapter c = (level - 1) / 30 + 1 names only dishes of picture
            group c (group 1 = dishes 1-12, group g >= 2 = 13 + 14 (g - 2) ..
            26 + 14 (g - 2));
          - levels 31, 61, ..., 481 name exactly the two newest dishes;
          - every dish that unlocks at a level is named by that level's row (so it
            stands first: the "new" badge marks the first cells);
          - every named dish can be built from the counter of the level's block of
            15 (its base, if any, and all its foods are buttons of that block);
          - a dish with the red soup 302 is named only from level 61 on.
  recipes - one soup (301 in 140 recipes, 302 in 96), one to eight foods from 101 to
            183, at most one base (100 in 180, 99 in 14, 98 in 14; dishes 69-82 and
            181-194 have none); row sizes 3:2 4:10 5:23 6:72 7:81 8:35 9:12 10:1;
            all recipes distinct after sorting; cells written base, foods, soup.
Authoring choices (not rules): a dish's foods are drawn from the counter of the block
in which it unlocks, preferring ingredients the chapter's dishes use least, so every
counter button of a chapter serves some dish; recipe sizes grow with the chapter and
within it; the red soup is spread 6 or 7 dishes per chapter from chapter 3 on; a level
row grows over its block of 15 from 3 to about 7 dishes and favours the newest dishes.
"""

import os
import sys

SEED = 20240613
DISHES = 236
LEVELS = 510
BASES = (98, 99, 100)
YELLOW, RED = 301, 302

# noodleUnlockTable: unlock level of dish n at index n - 1.
UNLOCK = [
    1, 2, 3, 5, 7, 9, 11, 18, 20, 22, 24, 26, 31, 31, 33, 35, 37, 39, 41, 46, 46, 48, 50, 52, 54, 56, 61, 61,
    63, 65, 67, 69, 71, 76, 78, 80, 82, 84, 86, 88, 91, 91, 93, 95, 97, 99, 101, 106, 108, 110, 112, 114, 116, 118, 121, 121,
    123, 125, 127, 129, 131, 136, 138, 140, 142, 144, 146, 148, 151, 151, 153, 155, 157, 159, 161, 166, 168, 170, 172, 174, 176, 178, 181, 181,
    183, 185, 187, 189, 191, 196, 198, 200, 202, 204, 206, 208, 211, 211, 213, 215, 217, 219, 221, 226, 228, 230, 232, 234, 236, 238, 241, 241,
    243, 245, 247, 249, 251, 256, 258, 260, 262, 264, 266, 268, 271, 271, 273, 275, 277, 279, 281, 286, 288, 290, 292, 294, 296, 298, 301, 301,
    303, 305, 307, 309, 311, 316, 318, 320, 322, 324, 326, 328, 331, 331, 333, 335, 337, 339, 341, 346, 348, 350, 352, 354, 356, 358, 361, 361,
    363, 365, 367, 369, 371, 376, 378, 380, 382, 384, 386, 388, 391, 391, 393, 395, 397, 399, 401, 406, 408, 410, 412, 414, 416, 418, 421, 421,
    423, 425, 427, 429, 431, 436, 438, 440, 442, 444, 446, 448, 451, 451, 453, 455, 457, 459, 461, 466, 468, 470, 472, 474, 476, 478, 481, 481,
    483, 485, 487, 489, 491, 496, 498, 500, 502, 504, 506, 508,
]

# counterButtonTable: (first level, last level, ingredient ids in button order).
COUNTER_ROWS = [
    (1, 15, [100, 101, 102, 103, 104, 105]),
    (16, 30, [100, 101, 102, 103, 104, 105, 106, 107, 108]),
    (31, 45, [99, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110]),
    (46, 60, [99, 101, 102, 103, 105, 106, 107, 109, 110, 111, 112, 113]),
    (61, 75, [100, 104, 106, 107, 114, 115, 116]),
    (76, 90, [100, 102, 103, 104, 106, 107, 108, 114, 115, 116, 117]),
    (91, 120, [100, 123, 118, 126, 121, 125, 124, 120, 119, 122, 127]),
    (121, 150, [100, 128, 112, 126, 131, 125, 133, 120, 130, 127, 122, 129, 132]),
    (151, 180, [100, 128, 112, 136, 134, 125, 133, 137, 135, 139, 122, 140, 138]),
    (181, 210, [100, 102, 105, 141, 144, 143, 103, 104, 112, 145, 108, 142]),
    (211, 240, [100, 146, 150, 110, 102, 128, 111, 147, 148, 149, 103, 104, 108]),
    (241, 270, [100, 146, 152, 141, 102, 128, 111, 147, 148, 149, 103, 145, 151]),
    (271, 300, [100, 153, 156, 157, 158, 159, 133, 154, 155, 112, 139, 160, 138]),
    (301, 330, [98, 161, 105, 156, 102, 141, 128, 106, 116, 112, 113, 104, 142]),
    (331, 360, [100, 161, 105, 165, 102, 141, 162, 163, 164, 112, 113, 104, 115]),
    (361, 390, [100, 168, 112, 138, 133, 166, 167, 103, 104]),
    (391, 420, [169, 175, 172, 176, 158, 174, 163, 173, 106, 112, 103, 170, 171]),
    (421, 450, [100, 139, 105, 110, 116, 177, 115, 104, 106, 117, 103, 140, 178]),
    (451, 480, [100, 179, 143, 109, 110, 182, 159, 181, 104, 183, 112, 103, 180]),
    (481, 510, [100, 123, 118, 126, 121, 138, 119, 134, 127, 120, 122, 140, 150]),
]

TELLING_LEVELS = {
    1: [1], 2: [2, 1], 5: [4, 2, 1], 15: [7, 6, 5, 4, 2], 16: [6, 4, 1],
    30: [12, 11, 10, 8, 7, 3], 31: [14, 13], 60: [26, 25, 24, 23, 21], 61: [28, 27],
    90: [40, 39, 38, 37, 36, 33, 27], 91: [42, 41], 181: [84, 83],
    509: [236, 235, 234, 232, 231, 230], 510: [236, 235, 234, 233, 232, 229, 223],
}

TELLING_RECIPES = {
    1: [100, 101, 301], 2: [100, 102, 301], 3: [100, 101, 103, 301],
    13: [99, 102, 109, 301], 27: [100, 114, 115, 302],
    101: [100, 146, 149, 110, 148, 108, 302], 236: [100, 121, 120, 119, 122, 127, 301],
}

ROW_SIZES = {3: 2, 4: 10, 5: 23, 6: 72, 7: 81, 8: 35, 9: 12, 10: 1}
SOUP_COUNTS = {YELLOW: 140, RED: 96}
BASE_COUNTS = {100: 180, 99: 14, 98: 14, None: 28}
NO_BASE = set(range(69, 83)) | set(range(181, 195))
RED_FROM_LEVEL = 61


class Rng:
    """splitmix64: small, fast and the same on every platform."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        """Uniform whole number in [0, n), by rejection (no modulo bias)."""
        limit = (1 << 64) - ((1 << 64) % n)
        while True:
            v = self.next64()
            if v < limit:
                return v % n

    def unit(self):
        """Uniform in [0, 1) with 53 bits."""
        return (self.next64() >> 11) / float(1 << 53)

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]

    def weighted_pick(self, items, weights):
        total = sum(weights)
        x = self.unit() * total
        for item, w in zip(items, weights):
            x -= w
            if x < 0:
                return item
        return items[-1]


# --- derived facts -------------------------------------------------------------------

def group_of(dish):
    return 1 if dish <= 12 else (dish - 13) // 14 + 2


def chapter_of(level):
    return (level - 1) // 30 + 1


def block_of(level):
    return (level - 1) // 15


def group_dishes(g):
    if g == 1:
        return list(range(1, 13))
    first = 13 + 14 * (g - 2)
    return list(range(first, first + 14))


def counter_blocks():
    blocks = [None] * 34
    for first, last, ids in COUNTER_ROWS:
        for b in range(block_of(first), block_of(last) + 1):
            blocks[b] = ids
    assert all(b is not None for b in blocks)
    return blocks


BLOCKS = counter_blocks()


def counter_base(b):
    bases = [i for i in BLOCKS[b] if i in BASES]
    assert len(bases) <= 1
    return bases[0] if bases else None


def counter_foods(b):
    return [i for i in BLOCKS[b] if 101 <= i <= 183]


def buildable(recipe, level):
    counter = set(BLOCKS[block_of(level)])
    return all(i in counter for i in recipe if i not in (YELLOW, RED))


# --- recipes -------------------------------------------------------------------------

def dish_base(dish):
    if dish in NO_BASE:
        return None
    return counter_base(block_of(UNLOCK[dish - 1]))


def dish_pool(dish):
    """Foods of the counter of the block in which the dish unlocks."""
    return counter_foods(block_of(UNLOCK[dish - 1]))


def size_limits(dish):
    extra = 1 + (1 if dish_base(dish) is not None else 0)  # soup and base
    return 1 + extra, min(8, len(dish_pool(dish))) + extra


def assign_sizes(rng):
    sizes = {}
    left = dict(ROW_SIZES)
    for dish, cells in TELLING_RECIPES.items():
        sizes[dish] = len(cells)
        left[len(cells)] -= 1
    free = [d for d in range(1, DISHES + 1) if d not in sizes]
    # Rank: later chapters and later dishes within a chapter are larger, with jitter.
    score = {}
    for d in free:
        g = group_of(d)
        members = group_dishes(g)
        pos = members.index(d) / (len(members) - 1)
        score[d] = g + 2.5 * pos + 4.0 * rng.unit()
    ranked = sorted(free, key=lambda d: (score[d], d))
    pool = []
    for s in sorted(left):
        pool += [s] * left[s]
    assert len(pool) == len(ranked)
    for d, s in zip(ranked, pool):
        sizes[d] = s
    # Repair: a dish whose size its counter cannot fill swaps with the nearest dish
    # in rank that can take it.
    changed = True
    while changed:
        changed = False
        for i, a in enumerate(ranked):
            lo_a, hi_a = size_limits(a)
            if lo_a <= sizes[a] <= hi_a and not (sizes[a] == 10 and dish_base(a) is None):
                continue
            for dist in range(1, len(ranked)):
                done = False
                for j in (i - dist, i + dist):
                    if not 0 <= j < len(ranked):
                        continue
                    b = ranked[j]
                    lo_b, hi_b = size_limits(b)
                    if lo_a <= sizes[b] <= hi_a and lo_b <= sizes[a] <= hi_b and sizes[a] != sizes[b]:
                        sizes[a], sizes[b] = sizes[b], sizes[a]
                        done = changed = True
                        break
                if done:
                    break
            else:
                raise AssertionError("no size fits dish %d" % a)
    return sizes


def assign_soups(rng):
    soups = {}
    for dish, cells in TELLING_RECIPES.items():
        soups[dish] = cells[-1]
    # Chapters 1 and 2 end before level 61: yellow only. 96 red over chapters 3-17:
    # 7 in the odd chapters 3, 5, ..., 13 and 6 in the others.
    reds_per_group = {g: (7 if g % 2 == 1 and g <= 13 else 6) for g in range(3, 18)}
    assert sum(reds_per_group.values()) == SOUP_COUNTS[RED]
    for g in range(1, 18):
        members = group_dishes(g)
        if g < 3:
            for d in members:
                soups.setdefault(d, YELLOW)
            continue
        want = reds_per_group[g] - sum(1 for d in members if soups.get(d) == RED)
        open_ = [d for d in members if d not in soups]
        rng.shuffle(open_)
        for k, d in enumerate(open_):
            soups[d] = RED if k < want else YELLOW
    return soups


def make_recipes(rng):
    sizes = assign_sizes(rng)
    soups = assign_soups(rng)
    recipes = {}
    seen = set()
    for dish, cells in TELLING_RECIPES.items():
        recipes[dish] = list(cells)
        seen.add(tuple(sorted(cells)))
    uses = {}  # (group, food) -> how many dishes of the group use it
    for dish in TELLING_RECIPES:
        for f in recipes[dish]:
            uses[(group_of(dish), f)] = uses.get((group_of(dish), f), 0) + 1
    for dish in range(1, DISHES + 1):
        if dish in recipes:
            continue
        base = dish_base(dish)
        count = sizes[dish] - 1 - (1 if base is not None else 0)
        g = group_of(dish)
        pool = dish_pool(dish)
        for attempt in range(1000):
            left = list(pool)
            foods = []
            while len(foods) < count:
                weights = [1.0 / (1 + uses.get((g, f), 0)) ** 2 for f in left]
                f = rng.weighted_pick(left, weights)
                left.remove(f)
                foods.append(f)
            cells = ([base] if base is not None else []) + foods + [soups[dish]]
            key = tuple(sorted(cells))
            if key not in seen:
                break
        else:
            raise AssertionError("no distinct recipe for dish %d" % dish)
        seen.add(key)
        rng.shuffle(foods)
        recipes[dish] = ([base] if base is not None else []) + foods + [soups[dish]]
        for f in foods:
            uses[(g, f)] = uses.get((g, f), 0) + 1
    return recipes


def check_recipes(recipes):
    sizes, soups, bases, seen = {}, {}, {}, set()
    for dish in range(1, DISHES + 1):
        cells = recipes[dish]
        assert 3 <= len(cells) <= 10
        sizes[len(cells)] = sizes.get(len(cells), 0) + 1
        soup = [c for c in cells if c in (YELLOW, RED)]
        base = [c for c in cells if c in BASES]
        foods = [c for c in cells if 101 <= c <= 183]
        assert len(soup) == 1 and len(base) <= 1 and 1 <= len(foods) <= 8
        assert len(soup) + len(base) + len(foods) == len(cells)
        assert len(set(cells)) == len(cells)
        assert (dish in NO_BASE) == (not base)
        soups[soup[0]] = soups.get(soup[0], 0) + 1
        b = base[0] if base else None
        bases[b] = bases.get(b, 0) + 1
        key = tuple(sorted(cells))
        assert key not in seen
        seen.add(key)
        if dish in TELLING_RECIPES:
            assert cells == TELLING_RECIPES[dish]
    assert sizes == ROW_SIZES, sizes
    assert soups == SOUP_COUNTS, soups
    assert bases == BASE_COUNTS, bases


# --- levels --------------------------------------------------------------------------

def make_levels(rng, recipes):
    rows = {}
    for level in range(1, LEVELS + 1):
        if level in TELLING_LEVELS:
            rows[level] = list(TELLING_LEVELS[level])
            continue
        g = chapter_of(level)
        offer = [d for d in group_dishes(g)
                 if UNLOCK[d - 1] <= level and buildable(recipes[d], level)
                 and (recipes[d][-1] != RED or level >= RED_FROM_LEVEL)]
        offer.sort(reverse=True)
        new = [d for d in offer if UNLOCK[d - 1] == level]
        if (level - 1) % 30 == 0:
            newest = sorted((d for d in group_dishes(g) if UNLOCK[d - 1] <= level), reverse=True)[:2]
            rows[level] = newest
            continue
        q = (level - 1) % 15
        target = 3 + (4 * q + 7) // 14 + (rng.below(3) - 1)
        target = max(2, min(7, target))
        target = max(target, len(new))
        target = min(target, len(offer))
        chosen = list(new)
        rest = [d for d in offer if d not in chosen]  # newest first
        while len(chosen) < target:
            weights = [1.0 / (1.0 + 0.45 * k) for k in range(len(rest))]
            d = rng.weighted_pick(rest, weights)
            rest.remove(d)
            chosen.append(d)
        rows[level] = sorted(chosen, reverse=True)
    return rows


def check_levels(rows, recipes):
    for level in range(1, LEVELS + 1):
        row = rows[level]
        assert 1 <= len(row) <= 7
        assert row == sorted(set(row), reverse=True)
        g = chapter_of(level)
        for d in row:
            assert group_of(d) == g, (level, d)
            assert UNLOCK[d - 1] <= level
            assert buildable(recipes[d], level), (level, d)
            assert recipes[d][-1] != RED or level >= RED_FROM_LEVEL
        new = sorted((d for d in range(1, DISHES + 1) if UNLOCK[d - 1] == level), reverse=True)
        assert row[:len(new)] == new, (level, row, new)
        if level > 1 and (level - 1) % 30 == 0:
            unlocked = sorted((d for d in range(1, DISHES + 1) if UNLOCK[d - 1] <= level), reverse=True)
            assert row == unlocked[:2]
        if level in TELLING_LEVELS:
            assert row == TELLING_LEVELS[level]


# --- output --------------------------------------------------------------------------

HEADER = """\
// GENERATED FILE - do not edit by hand.
// Made by tools/gen_level_tables.py (seed {seed}); rerun from the repository root with
//     python3 tools/gen_level_tables.py
// which rewrites this file byte for byte. The rules that bind the values are in
// the generator's docstring; tests/foundation checks them.
// clang-format off
"""


def cells_text(values, width):
    padded = values + [0] * (width - len(values))
    return ", ".join("%3d" % v for v in padded)


def level_source(rows):
    out = [HEADER.format(seed=SEED), '#include "foundation/LevelTables.h"', "",
           "// Row level - 1: the dishes that customers of the level may order, descending, zero padded.",
           "const int levelNoodleTable[kLevelCount][LEVEL_NOODLE_CELLS] = {"]
    for level in range(1, LEVELS + 1):
        out.append("    {%s},  // level %d" % (cells_text(rows[level], 10), level))
    out.append("};")
    return "\n".join(out) + "\n"


def recipe_source(recipes):
    out = [HEADER.format(seed=SEED), '#include "foundation/LevelTables.h"', "",
           "// Row n - 1 for dish n: the count c, then c ingredient ids (base, foods, soup), zero padded.",
           "const int recipeTable[DISH_COUNT][RECIPE_CELLS] = {"]
    for dish in range(1, DISHES + 1):
        cells = recipes[dish]
        out.append("    {%2d, %s},  // dish %d" % (len(cells), cells_text(cells, 10), dish))
    out.append("};")
    return "\n".join(out) + "\n"


def main(argv):
    check_only = "--check" in argv[1:]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    rng = Rng(SEED)
    recipes = make_recipes(rng)
    check_recipes(recipes)
    rows = make_levels(rng, recipes)
    check_levels(rows, recipes)
    outputs = {
        os.path.join(root, "foundation", "level_noodle_tables.cpp"): level_source(rows),
        os.path.join(root, "foundation", "recipe_tables.cpp"): recipe_source(recipes),
    }
    stale = []
    for path, text in outputs.items():
        data = text.encode("ascii")
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old == data:
            continue
        if check_only:
            stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        for path in stale:
            print("out of date: %s (rerun python3 tools/gen_level_tables.py)" % path)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
