#!/usr/bin/env python3
"""Draws the splash pictures of the logo scene: the Velunara emblem (a ringed planet with a glow
on a transparent ground) and the night-sky background. Writes PNG files into assets/Sprites/Logo/.
Deterministic: the same pictures every run. Needs only the Python standard library.

    tools/make_logo_sprites.py [ASSETS_DIR]
"""
import math
import os
import random
import sys

from spritekit import clamp, smoothstep, write_png


def over(dst, src):
    """Composites straight-alpha src over dst, both (r, g, b, a) floats 0..1."""
    sa = src[3]
    da = dst[3] * (1 - sa)
    a = sa + da
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da) / a for i in range(3)) + (a,)


def emblem(size=384):
    """A violet-blue planet lit from the upper left, a tilted golden ring, a soft glow."""
    c = size / 2
    radius = size * 0.27
    ring_in, ring_out = radius * 1.28, radius * 1.72
    tilt = math.radians(-18)
    ct, st = math.cos(tilt), math.sin(tilt)
    squash = 0.32
    light = (-0.55, -0.6, 0.58)
    ln = math.sqrt(sum(v * v for v in light))
    light = tuple(v / ln for v in light)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = (x + 0.5 - c), (y + 0.5 - c)
            d = math.hypot(px, py)
            col = (0.0, 0.0, 0.0, 0.0)
            # Glow around the body.
            glow = math.exp(-max(0.0, d - radius) / (size * 0.07)) * 0.55
            col = over(col, (0.45, 0.55, 1.0, clamp(glow) * smoothstep(radius - 1, radius + 1, d)))
            # Ring coordinates (rotated, squashed ellipse).
            rx = px * ct + py * st
            ry = (-px * st + py * ct) / squash
            rd = math.hypot(rx, ry)
            ring_a = smoothstep(ring_in - 1.5, ring_in + 1.5, rd) * (1 - smoothstep(ring_out - 1.5, ring_out + 1.5, rd))
            band = 0.75 + 0.25 * math.sin(rd * 0.35)
            ring = (1.0 * band, 0.82 * band, 0.45 * band, 0.9 * ring_a)
            behind = ry < 0  # the far half of the ring is hidden by the planet
            if behind:
                col = over(col, ring)
            # The planet.
            body_a = 1 - smoothstep(radius - 1.2, radius + 0.2, d)
            if body_a > 0:
                nx, ny = px / radius, py / radius
                nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
                lambert = clamp(nx * light[0] + ny * light[1] + nz * light[2])
                stripes = 0.5 + 0.5 * math.sin((ny * 7.0 + 0.6 * math.sin(nx * 3.0)) * math.pi)
                base = (0.32 + 0.18 * stripes, 0.28 + 0.12 * stripes, 0.78 + 0.12 * stripes)
                shade = 0.18 + 0.95 * lambert
                rim = smoothstep(0.75, 1.0, d / radius) * 0.35
                body = tuple(clamp(base[i] * shade + rim * (0.5, 0.7, 1.0)[i]) for i in range(3))
                col = over(col, body + (body_a,))
            if not behind:
                col = over(col, ring)
            row.append(tuple(int(round(clamp(v) * 255)) for v in col))
        rows.append(row)
    return size, size, rows


def background(width=360, height=640, seed=20260101):
    """Deep blue to violet night sky with a faint nebula and scattered stars."""
    rng = random.Random(seed)
    stars = [(rng.uniform(0, width), rng.uniform(0, height), rng.uniform(0.4, 1.3), rng.uniform(0.35, 1.0))
             for _ in range(260)]
    grid = {}
    for s in stars:
        grid.setdefault((int(s[0]) // 8, int(s[1]) // 8), []).append(s)
    rows = []
    for y in range(height):
        t = y / (height - 1)
        row = []
        for x in range(width):
            r = 0.02 + 0.07 * t
            g = 0.02 + 0.03 * t
            b = 0.09 + 0.12 * (1 - abs(t - 0.45))
            # A soft nebula band across the upper middle.
            nx, ny = (x - width * 0.6) / width, (y - height * 0.35) / height
            neb = math.exp(-(nx * nx * 6 + ny * ny * 30)) * (0.6 + 0.4 * math.sin(x * 0.031 + y * 0.017))
            r += 0.16 * neb
            g += 0.05 * neb
            b += 0.22 * neb
            light = 0.0
            for gx in (x // 8 - 1, x // 8, x // 8 + 1):
                for gy in (y // 8 - 1, y // 8, y // 8 + 1):
                    for sx, sy, sr, sb in grid.get((gx, gy), ()):
                        d2 = (x + 0.5 - sx) ** 2 + (y + 0.5 - sy) ** 2
                        light += sb * math.exp(-d2 / (sr * sr))
            r, g, b = r + light, g + light, b + light * 1.05
            row.append((int(round(clamp(r) * 255)), int(round(clamp(g) * 255)), int(round(clamp(b) * 255)), 255))
        rows.append(row)
    return width, height, rows


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    out = os.path.join(assets, "Sprites", "Logo")
    os.makedirs(out, exist_ok=True)
    for name, (w, h, rows) in (("Emblem", emblem()), ("Background", background())):
        path = os.path.join(out, name + ".png")
        write_png(path, w, h, rows)
        print("wrote", os.path.normpath(path), w, "x", h)


if __name__ == "__main__":
    main()
