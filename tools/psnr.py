#!/usr/bin/env python3
"""Peak signal-to-noise ratio between two screenshots of the same size, to show that a change to
the renderer kept the look: 8-bit RGB, alpha ignored, identical pictures report "inf".

    python3 tools/psnr.py before.png after.png [--min 45]

Prints the PSNR in dB, the largest difference of any channel and how many pixels differ by more
than 8; with --min, exits 1 when the PSNR is below it. Needs only the standard library.
"""
import argparse
import math
import struct
import sys
import zlib


def read_png(path):
    """(width, height, channels, bytes) of an 8-bit RGB or RGBA PNG, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
    if header is None:
        raise ValueError(f"{path}: no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced, is read")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    out = bytearray(height * stride)
    prev = bytearray(stride)
    i = 0
    for y in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1 : i + 1 + stride])
        i += 1 + stride
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + prev[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = prev[x]
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError(f"{path}: unknown row filter {kind}")
        out[y * stride : (y + 1) * stride] = line
        prev = line
    return width, height, bpp, bytes(out)


def compare(a_path, b_path):
    """(psnr, largest channel difference, pixels off by more than 8)."""
    wa, ha, ba, a = read_png(a_path)
    wb, hb, bb, b = read_png(b_path)
    if (wa, ha) != (wb, hb):
        raise ValueError(f"the pictures differ in size: {wa}x{ha} and {wb}x{hb}")
    squares, worst, off = 0, 0, 0
    for p in range(wa * ha):
        far = False
        for k in range(3):
            d = a[p * ba + k] - b[p * bb + k]
            squares += d * d
            d = abs(d)
            worst = max(worst, d)
            far = far or d > 8
        off += far
    mse = squares / (wa * ha * 3)
    psnr = math.inf if mse == 0 else 10 * math.log10(255 * 255 / mse)
    return psnr, worst, off


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--min", type=float, help="fail below this many dB")
    args = parser.parse_args()
    try:
        psnr, worst, off = compare(args.before, args.after)
    except (OSError, ValueError) as e:
        print(f"psnr: {e}", file=sys.stderr)
        return 2
    shown = "inf" if math.isinf(psnr) else f"{psnr:.2f}"
    print(f"psnr {shown} dB  largest difference {worst}  pixels off by more than 8: {off}")
    if args.min is not None and psnr < args.min:
        print(f"psnr: below {args.min} dB", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
