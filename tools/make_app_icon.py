#!/usr/bin/env python3
"""The desktop icon of the game, made by code: a young Sun with its corona on the night backdrop of
the palette, one orbit ring and a planet on it. Writes the same picture as SVG and as PNG at 256
and 512 pixels (antialiased by supersampling), deterministically, into packaging/icons/.

    python3 tools/make_app_icon.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from spritekit import clamp, write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "packaging", "icons")
APP_ID = "org.velunara.Velunara"

NIGHT = (0x0B, 0x10, 0x20)
PANEL = (0x18, 0x21, 0x3D)
RIM = (0x3A, 0x4A, 0x80)
ACCENT = (0x4F, 0xC3, 0xF7)
GOLD = (0xFF, 0xC9, 0x40)
CORE = (0xFF, 0xF6, 0xD8)

# The picture in units of a 1 x 1 square, centre (0.5, 0.5).
CORNER = 0.22  # rounded square's corner radius
SUN = (0.5, 0.5, 0.17)  # x, y, radius
CORONA = 0.33  # the glow's reach
ORBIT = (0.5, 0.5, 0.36, 0.16, -0.35)  # x, y, semi-axes, tilt (radians)
ORBIT_WIDTH = 0.018
PLANET_AT = 0.62  # where on the orbit the planet stands (fraction of a turn)
PLANET_R = 0.065


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rounded_square(x, y):
    """Inside test of the rounded square background (1 inside, 0 outside)."""
    dx = max(abs(x - 0.5) - (0.5 - CORNER), 0.0)
    dy = max(abs(y - 0.5) - (0.5 - CORNER), 0.0)
    return 1.0 if dx * dx + dy * dy <= CORNER * CORNER else 0.0


def orbit_point(t):
    cx, cy, a, b, tilt = ORBIT
    ang = 2 * math.pi * t
    px, py = a * math.cos(ang), b * math.sin(ang)
    return (cx + px * math.cos(tilt) - py * math.sin(tilt),
            cy + px * math.sin(tilt) + py * math.cos(tilt))


def orbit_distance(x, y):
    """How far (x, y) is from the orbit ellipse, approximately, and whether it is behind the Sun."""
    cx, cy, a, b, tilt = ORBIT
    dx, dy = x - cx, y - cy
    u = dx * math.cos(tilt) + dy * math.sin(tilt)
    v = -dx * math.sin(tilt) + dy * math.cos(tilt)
    r = math.hypot(u / a, v / b)
    grad = math.hypot(u / (a * a), v / (b * b)) / max(r, 1e-9)
    return abs(r - 1.0) / max(grad, 1e-9), v < 0


def shade(x, y):
    """The colour and alpha of the picture at (x, y), y down."""
    if not rounded_square(x, y):
        return (0, 0, 0), 0.0
    # Backdrop: night with a faint panel glow towards the top left.
    g = clamp(1.0 - math.hypot(x - 0.3, y - 0.25) / 0.9)
    col = mix(NIGHT, PANEL, g * 0.9)
    # A few fixed stars.
    for sx, sy, sr in ((0.16, 0.22, 0.008), (0.82, 0.18, 0.006), (0.86, 0.74, 0.007),
                       (0.22, 0.82, 0.005), (0.70, 0.88, 0.004), (0.10, 0.55, 0.004)):
        d = math.hypot(x - sx, y - sy)
        col = mix(col, (255, 255, 255), clamp(1.0 - d / sr) * 0.9)
    sx, sy, sr = SUN
    d = math.hypot(x - sx, y - sy)
    # The orbit behind the Sun first, then the Sun and its corona, then the near half.
    od, behind = orbit_distance(x, y)
    ring = clamp(1.0 - od / ORBIT_WIDTH)
    if behind:
        col = mix(col, RIM, ring * 0.9)
    corona = clamp(1.0 - (d - sr) / (CORONA - sr)) if d > sr else 1.0
    col = mix(col, GOLD, corona ** 2.2 * 0.85)
    if d <= sr:
        t = d / sr
        col = mix(CORE, GOLD, t ** 1.8)
        # Rim darkening, as a star's disc shows it.
        col = mix(col, (0xF0, 0x90, 0x20), clamp((t - 0.75) / 0.25) * 0.6)
    if not behind:
        col = mix(col, ACCENT, ring * 0.95)
    px, py = orbit_point(PLANET_AT)
    pd = math.hypot(x - px, y - py)
    if pd <= PLANET_R:
        # Lit from the Sun's side.
        lx, ly = sx - px, sy - py
        ln = math.hypot(lx, ly)
        nx, ny = (x - px) / PLANET_R, (y - py) / PLANET_R
        nz = math.sqrt(max(1.0 - nx * nx - ny * ny, 0.0))
        lit = clamp((nx * lx / ln + ny * ly / ln) * 0.8 + nz * 0.45)
        col = mix((0x12, 0x2A, 0x55), ACCENT, lit)
    return col, 1.0


def png(size, path, samples=4):
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            acc = [0.0, 0.0, 0.0]
            alpha = 0.0
            for sj in range(samples):
                for si in range(samples):
                    x = (i + (si + 0.5) / samples) / size
                    y = (j + (sj + 0.5) / samples) / size
                    c, a = shade(x, y)
                    for k in range(3):
                        acc[k] += c[k] * a
                    alpha += a
            n = samples * samples
            if alpha > 0:
                row.append(tuple(int(round(clamp(acc[k] / alpha / 255.0) * 255)) for k in range(3))
                           + (int(round(alpha / n * 255)),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    write_png(path, size, size, rows)


def hexc(c):
    return "#%02x%02x%02x" % tuple(int(v) for v in c)


def svg(path):
    cx, cy, a, b, tilt = ORBIT
    sx, sy, sr = SUN
    px, py = orbit_point(PLANET_AT)
    deg = math.degrees(tilt)
    s = 512
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 1 1">',
        "<defs>",
        f'<radialGradient id="bg" cx="0.3" cy="0.25" r="0.9"><stop offset="0" '
        f'stop-color="{hexc(PANEL)}"/><stop offset="1" stop-color="{hexc(NIGHT)}"/>'
        "</radialGradient>",
        f'<radialGradient id="corona" cx="{sx}" cy="{sy}" r="{CORONA}" '
        'gradientUnits="userSpaceOnUse">'
        f'<stop offset="{sr / CORONA:.3f}" stop-color="{hexc(GOLD)}" stop-opacity="0.85"/>'
        f'<stop offset="1" stop-color="{hexc(GOLD)}" stop-opacity="0"/></radialGradient>',
        f'<radialGradient id="sun"><stop offset="0" stop-color="{hexc(CORE)}"/>'
        f'<stop offset="0.8" stop-color="{hexc(GOLD)}"/><stop offset="1" stop-color="#f09020"/>'
        "</radialGradient>",
        f'<radialGradient id="planet" cx="{(sx - px) * 0.6 / PLANET_R * 0.5 + 0.5:.3f}" '
        f'cy="{(sy - py) * 0.6 / PLANET_R * 0.5 + 0.5:.3f}" r="0.8">'
        f'<stop offset="0" stop-color="{hexc(ACCENT)}"/><stop offset="1" stop-color="#122a55"/>'
        "</radialGradient>",
        f'<clipPath id="far"><rect x="-1" y="-1" width="3" height="{1 + cy:.4f}" '
        f'transform="rotate({deg:.3f} {cx} {cy})"/></clipPath>',
        "</defs>",
        f'<rect width="1" height="1" rx="{CORNER}" fill="url(#bg)"/>',
    ]
    for x, y, r in ((0.16, 0.22, 0.008), (0.82, 0.18, 0.006), (0.86, 0.74, 0.007),
                    (0.22, 0.82, 0.005), (0.70, 0.88, 0.004), (0.10, 0.55, 0.004)):
        parts.append(f'<circle cx="{x}" cy="{y}" r="{r * 0.6:.4f}" fill="#ffffff"/>')
    ellipse = (f'<ellipse cx="{cx}" cy="{cy}" rx="{a}" ry="{b}" fill="none" '
               f'stroke-width="{ORBIT_WIDTH * 1.2:.4f}" transform="rotate({deg:.3f} {cx} {cy})"')
    parts += [ellipse + f' stroke="{hexc(RIM)}" clip-path="url(#far)"/>',
              f'<circle cx="{sx}" cy="{sy}" r="{CORONA}" fill="url(#corona)"/>',
              f'<circle cx="{sx}" cy="{sy}" r="{sr}" fill="url(#sun)"/>']
    # The near half of the orbit over the Sun: the far half's clip, turned over.
    parts.append(ellipse + f' stroke="{hexc(ACCENT)}" clip-path="url(#near)"/>')
    parts.insert(parts.index("</defs>"),
                 f'<clipPath id="near"><rect x="-1" y="{cy:.4f}" width="3" height="2" '
                 f'transform="rotate({deg:.3f} {cx} {cy})"/></clipPath>')
    parts.append(f'<circle cx="{px:.4f}" cy="{py:.4f}" r="{PLANET_R}" fill="url(#planet)"/>')
    parts.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(parts) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in (256, 512):
        png(size, os.path.join(OUT, f"{APP_ID}-{size}.png"))
    svg(os.path.join(OUT, f"{APP_ID}.svg"))
    print(f"make_app_icon: wrote {OUT}")


if __name__ == "__main__":
    main()
