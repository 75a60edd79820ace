#!/usr/bin/env python3
"""Draws the pictures of the planet milestones: the achievement bar's panel (a rounded, softly
lit nine-slice panel with a golden rim), its laurel badge behind the planet picture, and the
ring of the nova burst that spreads from a finished planet. Writes PNG files into
assets/Sprites/Milestone/. Deterministic; needs only the Python standard library.

    tools/make_milestone_sprites.py [ASSETS_DIR]
"""
import math
import os
import sys

from spritekit import clamp, smoothstep, write_png


def to_bytes(c):
    return tuple(int(round(clamp(v) * 255)) for v in c)


def rounded_box_distance(x, y, w, h, r):
    """Signed distance from (x, y) to a box of w x h centred at the origin with corner radius r."""
    qx = abs(x) - (w / 2 - r)
    qy = abs(y) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def bar_panel(size=96, radius=34):
    """Deep blue, opaque, with a lighter top, a thin golden rim and a faint inner line. The corners
    are `radius` px: a nine-slice border of 40 px keeps them round at any size."""
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            x, y = i + 0.5 - size / 2, j + 0.5 - size / 2
            d = rounded_box_distance(x, y, size - 2, size - 2, radius)
            inside = smoothstep(0.8, -0.8, d)
            t = j / (size - 1)  # 0 at the top
            base = (0.10 + 0.06 * (1 - t), 0.13 + 0.07 * (1 - t), 0.26 + 0.10 * (1 - t))
            rim = smoothstep(-4.5, -2.0, d) * smoothstep(0.8, -0.8, d)
            gold = (1.0, 0.80, 0.36)
            inner = smoothstep(-9.0, -7.5, d) * smoothstep(-6.0, -7.5, d) * 0.35
            c = [base[k] * (1 - rim) + gold[k] * rim for k in range(3)]
            c = [c[k] + inner * (0.55, 0.65, 1.0)[k] * 0.4 for k in range(3)]
            a = inside  # opaque: nothing of the screen under the bar shows through
            row.append(to_bytes((c[0], c[1], c[2], a)))
        rows.append(row)
    return size, size, rows


def badge(size=192):
    """A round badge: a glowing golden disc edge and a soft dark centre for the planet picture."""
    c = size / 2
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            r = math.hypot(i + 0.5 - c, j + 0.5 - c) / c
            disc = smoothstep(0.97, 0.93, r)
            edge = smoothstep(0.80, 0.88, r) * disc
            glow = math.exp(-((r - 0.9) ** 2) / 0.004) * 0.6
            centre = (0.05, 0.07, 0.16)
            gold = (1.0, 0.78, 0.30)
            col = [centre[k] * (1 - edge) + gold[k] * edge + glow * gold[k] * 0.3 for k in range(3)]
            a = clamp(disc * 0.95 + glow * (1 - disc))
            row.append(to_bytes((col[0], col[1], col[2], a)))
        rows.append(row)
    return size, size, rows


def nova_ring(size=256):
    """A thin bright ring with a soft halo on both sides, white-gold at its crest, fading out."""
    c = size / 2
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            r = math.hypot(i + 0.5 - c, j + 0.5 - c) / c
            crest = math.exp(-((r - 0.82) ** 2) / 0.0012)
            halo = math.exp(-((r - 0.78) ** 2) / 0.012) * 0.45
            fade = smoothstep(1.0, 0.96, r)
            a = clamp((crest + halo) * fade)
            white = crest / (crest + halo + 1e-6)
            col = (1.0, 0.72 + 0.26 * white, 0.35 + 0.6 * white)
            row.append(to_bytes((col[0], col[1], col[2], a)))
        rows.append(row)
    return size, size, rows


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    out = os.path.join(assets, "Sprites", "Milestone")
    os.makedirs(out, exist_ok=True)
    for name, make in (("BarPanel", bar_panel), ("Badge", badge), ("NovaRing", nova_ring)):
        w, h, rows = make()
        write_png(os.path.join(out, name + ".png"), w, h, rows)
        print("wrote", os.path.join("Sprites", "Milestone", name + ".png"))


if __name__ == "__main__":
    main()
