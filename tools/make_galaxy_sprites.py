#!/usr/bin/env python3
"""Draws the pictures of the galaxy map: one spiral (or lens) galaxy per list entry, each in its
own colours, on a transparent ground. Writes PNG files
into assets/Sprites/Galaxy/. Deterministic: the same pictures every run. Standard library only.

    tools/make_galaxy_sprites.py [ASSETS_DIR]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_logo_sprites import clamp, over, smoothstep, write_png  # noqa: E402

# name, arms, winding, core colour, arm colour, tilt (squash of the disc), seed
GALAXIES = [
    ("Galaxy_1", 2, 2.6, (1.00, 0.86, 0.60), (0.45, 0.62, 1.00), 0.72, 1),
    ("Galaxy_2", 2, 2.0, (1.00, 0.80, 0.70), (0.78, 0.52, 1.00), 0.48, 2),
    ("Galaxy_3", 3, 2.9, (1.00, 0.93, 0.70), (0.35, 0.95, 0.85), 0.85, 3),
    ("Galaxy_4", 4, 1.8, (1.00, 0.72, 0.55), (1.00, 0.50, 0.42), 0.66, 4),
    ("Galaxy_5", 2, 3.4, (1.00, 0.95, 0.80), (1.00, 0.80, 0.35), 0.38, 5),
    ("Galaxy_6", 5, 2.2, (0.90, 0.92, 1.00), (0.55, 0.70, 0.95), 0.92, 6),
]


def galaxy(arms, winding, core, arm, squash, seed, size=256):
    rnd = random.Random(seed)
    c = size / 2
    rows = []
    turn = rnd.uniform(0, math.tau)
    for y in range(size):
        row = []
        for x in range(size):
            px, py = (x + 0.5 - c) / c, (y + 0.5 - c) / (c * squash)
            r = math.hypot(px, py)
            col = (0.0, 0.0, 0.0, 0.0)
            if r < 1.25:
                theta = math.atan2(py, px) + turn
                # Distance to the nearest arm of a logarithmic spiral.
                phase = (theta - winding * math.log(max(r, 0.02))) * arms / math.tau
                d = abs(phase - round(phase))
                arm_a = math.exp(-(d * d) / 0.018) * smoothstep(1.0, 0.15, r) * smoothstep(0.02, 0.2, r)
                halo = math.exp(-r * 3.2) * 0.55
                col = over(col, arm + (clamp(arm_a * 0.85 + halo * 0.4),))
                core_a = math.exp(-(r * r) / 0.018)
                col = over(col, core + (clamp(core_a),))
            row.append(col)
        rows.append(row)
    # Stars along the arms and a few in front.
    for _ in range(420):
        r = abs(rnd.gauss(0, 0.42))
        if r > 1.0:
            continue
        k = rnd.randrange(arms)
        theta = winding * math.log(max(r, 0.05)) + k * math.tau / arms - turn + rnd.gauss(0, 0.22)
        sx = int(c + math.cos(theta) * r * c)
        sy = int(c + math.sin(theta) * r * c * squash)
        if 0 <= sx < size and 0 <= sy < size:
            b = rnd.uniform(0.5, 1.0)
            rows[sy][sx] = over(rows[sy][sx], (1.0, 1.0, 1.0, b))
    return [[tuple(int(clamp(v) * 255 + 0.5) for v in p) for p in row] for row in rows]



def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    out = os.path.join(assets, "Sprites", "Galaxy")
    os.makedirs(out, exist_ok=True)
    for name, arms, winding, core, arm, squash, seed in GALAXIES:
        write_png(os.path.join(out, name + ".png"), 256, 256, galaxy(arms, winding, core, arm, squash, seed))


if __name__ == "__main__":
    main()
