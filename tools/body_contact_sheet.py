#!/usr/bin/env python3
"""A contact sheet of the bodies: for each body of a galaxy, the game is run offscreen with that
body the last one unlocked (so the camera shows it) at a chosen stage, and the shots are laid
side by side in one PNG.

    python3 tools/body_contact_sheet.py --galaxy 1 --stage mid --out /tmp/sheet.png
    python3 tools/body_contact_sheet.py --galaxy 2 --stage glow --out /tmp/glow2.png

Stages: glow (half the glow phase), first (half of layer 1), mid (half of the last layer; the
layer below shows whole), full (complete). Needs a build (./build/default/velunara).
"""
import argparse
import json
import os
import struct
import subprocess
import tempfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
NAMES = ["Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"]


def tables():
    # The piece tables, read from the game's own source so they never drift.
    text = open(os.path.join(ROOT, "src/game/progress/GameData.h")).read()
    out = {}
    order = {1: ["Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus",
                 "Neptune"]}
    def grab(name):
        start = text.index("int " + name + "[] = {") + len("int " + name + "[] = {")
        return [int(x) for x in text[start:text.index("}", start)].split(",")]
    out[1] = [grab(n + "_Pieces") for n in order[1]]
    out[5] = [grab(n + "_Pieces_2") for n in order[1]]
    for g in (2, 3, 4):
        out[g] = [grab("_Planet%d_%d_Pieces" % (g, i)) for i in range(1, 9)]
    return out


def grade(table, stage):
    if stage == "full":
        return sum(table)
    if stage == "glow":
        return max(1, table[0] // 2)
    if stage == "first":
        return table[0] + table[1] // 2
    return sum(table[:-1]) + table[-1] // 2


def script(galaxy, slot, stage, shot, t):
    planets = []
    for i in range(slot + 1):
        g = sum(t[i]) if i < slot else grade(t[i], stage)
        planets.append({"index": i, "Name": NAMES[i], "grade": g, "isMaxGrade": g == sum(t[i])})
    record = {"level": 5, "ex": 0, "atomNum": 100000, "atomNumLevel": 1, "galaxyLevel": 1}
    for k in range(1, 7):
        record["planetList%d" % k] = planets if k == galaxy else []
    return "\n".join([
        "pref set int CURRENT_GALAXY_INDEX %d" % galaxy,
        "pref set int MONEY_NUM_LEVEL %d" % (galaxy - 1),
        "pref set int %d_GALAXY_LAST_PLANET_LOCKED 1" % galaxy,
        "pref set string ALL_GAME_DATA " + json.dumps(record, separators=(",", ":")),
        "load MyGame",
        # Shot before a complete body's row unlocks the next planet and the camera leaves.
        "advance %s" % ("0.9" if stage == "full" else "2.5"),
        "screenshot " + shot, "quit", ""])


def read_png(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        n, = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, _, colour = struct.unpack(">IIBB", body[:10])
            bpp = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
    raw, stride, prev, rows, p = zlib.decompress(idat), w * bpp, bytearray(w * bpp), [], 0
    for _ in range(h):
        f, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[x * bpp + k] for x in range(w) for k in range(3)))
        prev = line
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--galaxy", type=int, default=1)
    ap.add_argument("--stage", default="mid", choices=["glow", "first", "mid", "full"])
    ap.add_argument("--out", required=True)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/default/velunara"))
    args = ap.parse_args()
    t = tables()[args.galaxy]
    tiles = []
    with tempfile.TemporaryDirectory() as tmp:
        for slot in range(len(t)):
            shot = os.path.join(tmp, "%d.png" % slot)
            cmd = os.path.join(tmp, "%d.txt" % slot)
            open(cmd, "w").write(script(args.galaxy, slot, args.stage, shot, t))
            subprocess.run([args.binary, "--offscreen", cmd, "--memory-prefs", "--size", "360x640"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
            w, h, rows = read_png(shot)
            tiles.append(rows[40:370])  # the play area between the HUD and the upgrade list
    cols = min(5, len(tiles))
    tw, th = len(tiles[0][0]) // 3, len(tiles[0])
    lines = []
    for r in range(0, len(tiles), cols):
        group = tiles[r:r + cols]
        for y in range(th):
            lines.append(b"".join(g[y] for g in group) + b"\x00" * (tw * 3 * (cols - len(group))))
    write_png(args.out, tw * cols, len(lines), lines)


if __name__ == "__main__":
    main()
