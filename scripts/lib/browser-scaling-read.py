#!/usr/bin/env python3
"""Compares what corvo-read read on a browser's screenshot with what the
simulated game showed there (corvo-simshot's JSON beside the screenshot).

  browser-scaling-read.py GAME_MODEL_H SCALE TRUTH.json READ.json [READ_AT_1.json]

SCALE is the browser's device scale; READ_AT_1 is the reading of the same
screen at scale 1, whose anchor the reading at SCALE must match (within a
pixel of SCALE times it). Prints "ok" or one line per thing read wrong.
Exit codes: 0 read right, 1 read wrong, 3 a figure that cannot be read
(a file missing, JSON that does not parse, a key missing).
"""
import json
import math
import re
import sys
from fractions import Fraction

# The browser's screens as corvo-read names them.
READER_SCREEN = {
    "start": "single button",
    "free-spins-award": "single button",
    "free-spins-start": "single button",
    "card": "card",
    "wild-bonus": "bar button",
    "game-over": "game over",
}
# The state text's button positions (engine/game_model.h, ButtonPosition).
BUTTON_POSITION = {
    "play": "kPlayButton",
    "free-spins": "kFreeSpinsButton",
    "play-spins": "kPlaySpinsButton",
    "spin": "kSpinButton",
    "collect": "kBarButton",
    "play-again": "kPlayAgainButton",
}


class Unreadable(Exception):
    pass


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise Unreadable(f"{path}: {e}")


def need(obj, key, path):
    if not isinstance(obj, dict) or key not in obj:
        raise Unreadable(f"{path}: no \"{key}\"")
    return obj[key]


def vocabulary(header):
    """The shared values: reel codes and button positions, read from the header."""
    try:
        text = open(header, encoding="utf-8").read()
    except OSError as e:
        raise Unreadable(f"{header}: {e}")
    values = {}
    for name in ("RedSymbolReel", "WildReel", "kStateTextLength"):
        m = re.search(r"\b" + name + r"\s*=\s*(-?\d+)", text)
        if not m:
            raise Unreadable(f"{header}: no {name}")
        values[name] = int(m.group(1))
    for name in BUTTON_POSITION.values():
        m = re.search(r"\b" + name + r"\s*=\s*(\d+)", text)
        if not m:
            raise Unreadable(f"{header}: no {name}")
        values[name] = int(m.group(1))
    return values


def main(argv):
    if len(argv) not in (5, 6):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    header, scale_text, truth_path, read_path = argv[1:5]
    at_1_path = argv[5] if len(argv) == 6 else None
    try:
        scale = Fraction(scale_text)
        v = vocabulary(header)
        truth = load(truth_path)
        read = load(read_path)
        wrong = []
        screen = need(truth, "screen", truth_path)
        if screen not in READER_SCREEN:
            raise Unreadable(f"{truth_path}: unknown screen {screen}")
        if need(read, "located", read_path) is not True:
            print("not located")
            return 1
        if need(read, "screen", read_path) != READER_SCREEN[screen]:
            wrong.append(f"screen {read['screen']!r}, not {READER_SCREEN[screen]!r}")

        state = ["."] * v["kStateTextLength"]
        button = need(truth, "button", truth_path)
        if button is not None:
            state[v[BUTTON_POSITION[button]]] = "X"
        if need(read, "state", read_path) != "".join(state):
            wrong.append(f"state {read['state']!r}, not {''.join(state)!r}")

        # A reading that chose its scale (--scale auto) must have chosen the browser's, 1 included.
        if scale != 1 or "scales_tried" in read:
            got = need(read, "scale", read_path)
            if not isinstance(got, (int, float)) or abs(Fraction(got) - scale) > Fraction(1, 1000):
                wrong.append(f"scale {got}, not {scale_text}")
        if at_1_path is not None:
            a1 = need(load(at_1_path), "anchor", at_1_path)
            a = need(read, "anchor", read_path)
            for axis in ("x", "y"):
                expected = scale * need(a1, axis, at_1_path)
                if abs(need(a, axis, read_path) - expected) > 1:
                    wrong.append(f"anchor {axis} {a[axis]}, not within 1 of {float(expected):g}")

        if screen == "card":
            cells = need(read, "cells", read_path)
            reels = need(read, "reels", read_path)
            if not isinstance(cells, list) or len(cells) != 25:
                wrong.append(f"{len(cells) if isinstance(cells, list) else 'no'} cells, not 25")
            else:
                origin = need(truth, "page_origin", truth_path)
                rects = need(truth, "cell_rects", truth_path)
                for i, (cell, number, lit, marked, rect) in enumerate(
                        zip(cells, need(truth, "cells", truth_path), need(truth, "highlighted", truth_path),
                            need(truth, "marked", truth_path), rects)):
                    shown = 0 if marked else number  # a marked cell shows a dab, no number
                    if need(cell, "value", read_path) != shown:
                        wrong.append(f"cell {i} {cell['value']}, not {shown}")
                    if need(cell, "highlighted", read_path) != lit:
                        wrong.append(f"cell {i} {'lit' if cell['highlighted'] else 'dark'}, not {'lit' if lit else 'dark'}")
                    # The click point must land on the cell: the page pixel under the screen pixel's middle, as
                    # the browser maps it (the picture starts at the screenshot's corner; the page lies at
                    # page_origin in it, in CSS pixels).
                    half = Fraction(1, 2)
                    px = math.floor((need(cell, "x", read_path) + half) / scale) - origin["x"]
                    py = math.floor((need(cell, "y", read_path) + half) / scale) - origin["y"]
                    if not (rect[0] <= px <= rect[2] and rect[1] <= py <= rect[3]):
                        wrong.append(f"cell {i} point ({cell['x']}, {cell['y']}) is off the cell")
            code = {"wild": v["WildReel"], "red": v["RedSymbolReel"], "blank": 0}
            shown = [r if isinstance(r, int) else code[r] for r in need(truth, "reels", truth_path)]
            if reels != shown:
                wrong.append(f"reels {reels}, not {shown}")

        if screen == "game-over":
            for key in ("tokens_won", "final_score"):
                if need(read, key, read_path) != need(truth, key, truth_path):
                    wrong.append(f"{key} {read[key]}, not {truth[key]}")
    except Unreadable as e:
        print(f"unreadable: {e}")
        return 3
    except (TypeError, KeyError, ValueError) as e:
        print(f"unreadable: {read_path}: {e!r}")
        return 3
    print("ok" if not wrong else "; ".join(wrong))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
