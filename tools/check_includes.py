#!/usr/bin/env python3
"""Checks the lines between the source folders (the README's Layout says why).

A folder may include its own headers and those of the folders below it:

    engine/ < foundation/ < ui/ < bridge/ < play/, menus/, shop/ < hosts/

The three screen folders stand side by side. One of them, or ui/, may include another's
screen entry header (the class it creates to open that screen or to return to it: every
screen returns to the map); nothing else crosses between them. tests/, bench/ and tools/
may include anything.

    check_includes.py [--root DIR]     exit 0: every include follows the lines; 1: it lists those that cross
"""
import argparse
import pathlib
import re
import sys

LEVELS = {"engine": 0, "foundation": 1, "ui": 2, "bridge": 3, "play": 4, "menus": 4, "shop": 4, "hosts": 5}
SCREEN_FOLDERS = {"play", "menus", "shop"}

# The screens one screen opens or returns to, by their header.
SCREEN_ENTRIES = {
    "menus/LevelScene.h",
    "menus/CheckedLayer.h",
    "play/InGameScene.h",
    "shop/CollectionLayer.h",
    "shop/GashapoCollectLayer.h",
    "shop/GashapoLayer.h",
    "shop/NoodleTableView.h",
    "shop/StoreLayer.h",
    "shop/TopUpHintsLayer.h",
    "shop/UpgradeFoodLayer.h",
    "shop/UpgradeLayer.h",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([^"]+)"')


def allowed(folder: str, target_folder: str, header: str) -> bool:
    if target_folder not in LEVELS or folder == target_folder:
        return True
    if LEVELS[target_folder] < LEVELS[folder]:
        return True
    entry = f"{target_folder}/{header}" in SCREEN_ENTRIES
    return entry and target_folder in SCREEN_FOLDERS and (folder in SCREEN_FOLDERS or folder == "ui")


def crossings(root: pathlib.Path):
    for folder in sorted(LEVELS):
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if match and not allowed(folder, match.group(1), match.group(2)):
                    yield f"{path.relative_to(root)}:{number}: includes {match.group(1)}/{match.group(2)}"


def main() -> int:
    parser = argparse.ArgumentParser(description="Checks that includes follow the folder lines.")
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parent.parent),
                        help="the source tree (default: this repository)")
    args = parser.parse_args()
    found = list(crossings(pathlib.Path(args.root)))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) cross the folder lines (see the README's Layout)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
