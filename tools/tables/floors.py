#!/usr/bin/env python3
"""Writes res/Qorin/JsonCfg/EveryFloorMonster.json from the floor formulas.

    python3 tools/tables/floors.py

The numbers of the floor table are not typed in by hand: they come from the
curves below, so that a change to one difficulty is one factor here. The
reasons behind each curve and factor are in docs/content.md.
"""

import json
import os

HERE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(HERE, "res", "Qorin", "JsonCfg", "EveryFloorMonster.json")

# Normal, floor n = 1..20.
def hp(n):
    return 60 * 1.08 ** (n - 1)


def atk(n):
    return 15 + 17 * (n - 1)


def dfn(n):
    return 2 + 2.6 * (n - 1)


# Difficulty -> (HP, attack, defence) factors on the normal curves.
FACTORS = {1: (1.0, 1.0, 1.0), 2: (1.35, 1.25, 1.15), 3: (1.55, 1.42, 1.32)}
# Floors with a wish pool, and the wish group (201 up to floor 10, 202 deeper).
WISH_FLOORS = {1: [5, 8, 11, 14, 17], 2: [6, 10, 14, 18], 3: [7, 12, 17]}


def rows():
    out = []
    for d in (1, 2, 3):
        fh, fa, fd = FACTORS[d]
        for n in range(1, 21):
            tier = min(5, (n - 1) // 4 + 1)
            out.append({
                "Id": (d - 1) * 20 + n,
                "randomId": 106 if n == 20 else 100 + tier,
                "stepNum": tier,
                "hp": round(hp(n) * fh),
                "atkPoint": round(atk(n) * fa),
                "defPoint": round(dfn(n) * fd),
                "wishRdId": (201 if n <= 10 else 202) if n in WISH_FLOORS[d] else 0,
            })
    return out


def main():
    text = "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows()) + "\n]\n"
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
