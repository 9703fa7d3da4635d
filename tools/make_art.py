#!/usr/bin/python3
"""Build the Coilix sprite and cursor PNGs from their editable sources.

Sprites come from assets/sprites/sprites.txt: a palette (one character per
RGB colour) and one 10x10 character grid per sprite.  They are written as
8-bit RGB PNGs with an exact white (#FFFFFF) background, and as <name>@2x.png
at 20x20 for high-density screens (the grid enlarged by the Scale2x rule).

Cursors are 32x32 RGBA PNGs drawn by the shape code in this file
(antialiased outlines and shading), and <name>@2x.png at 64x64 sampled from
the same shapes; edit the CURSOR_* sections below.

Usage:
    python3 tools/make_art.py                 # rebuild all PNGs
    python3 tools/make_art.py --preview DIR   # also write enlarged preview sheets

Only the Python standard library is used; output is byte-for-byte stable.
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITE_DIR = os.path.join(ROOT, "assets", "sprites")
CURSOR_DIR = os.path.join(ROOT, "assets", "cursors")
SPRITE_SOURCE = os.path.join(SPRITE_DIR, "sprites.txt")

SPRITE_SIZE = 10
CURSOR_SIZE = 32
BACKGROUND_CHAR = "."
WHITE = (255, 255, 255)

# Which cell edges each piece joins (l, r, u = top, d = bottom).
# Every joined edge must carry the same band as snake_hor's left edge.
SPRITE_JOINS = {
    "snake_hr": "l", "snake_hl": "r", "snake_hd": "u", "snake_hu": "d",
    "snake_or": "l", "snake_ol": "r", "snake_od": "u", "snake_ou": "d",
    "snake_hor": "lr", "snake_ver": "ud",
    "snake_dl": "dl", "snake_dr": "dr", "snake_ul": "ul", "snake_ur": "ur",
    "snake_horf": "lr", "snake_verf": "ud",
    "snake_dlf": "dl", "snake_drf": "dr", "snake_ulf": "ul", "snake_urf": "ur",
    "snake_el": "r", "snake_er": "l", "snake_eu": "d", "snake_ed": "u",
    "food_r": "", "food_y": "",
}
BAND_REFERENCE = "snake_hor"


class ArtError(Exception):
    pass


# ---------------------------------------------------------------- PNG output

def png_bytes(width, height, rows, alpha):
    """Encode rows of packed RGB (or RGBA) bytes as a PNG file."""
    def chunk(tag, data):
        crc = zlib.crc32(tag + data) & 0xFFFFFFFF
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", crc)

    stride = width * (4 if alpha else 3)
    for row in rows:
        if len(row) != stride:
            raise ArtError("internal: PNG row has wrong length")
    raw = b"".join(b"\x00" + bytes(row) for row in rows)  # filter 0 per row
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_file(path, data):
    """Write data unless the file already holds exactly these bytes."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return True


def rgb_png(pixels):
    """pixels: list of rows of (r, g, b)."""
    rows = [bytes(c for px in row for c in px) for row in pixels]
    return png_bytes(len(pixels[0]), len(pixels), rows, alpha=False)


def rgba_png(pixels):
    """pixels: list of rows of (r, g, b, a)."""
    rows = [bytes(c for px in row for c in px) for row in pixels]
    return png_bytes(len(pixels[0]), len(pixels), rows, alpha=True)


# ----------------------------------------------------------- sprite source

def parse_hex_colour(text):
    if len(text) != 6 or any(c not in "0123456789abcdefABCDEF" for c in text):
        return None
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def load_sprites(path):
    """Parse and validate the sprite text; return (palette, {name: grid})."""
    where = os.path.relpath(path, ROOT)
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError as e:
        raise ArtError("%s: cannot read: %s" % (where, e.strerror))

    palette = {}
    sprites = {}
    sprite_lines = {}
    section = None      # "palette" or "sprite"
    current = None      # name of the sprite being read
    rows = []

    def fail(lineno, msg):
        raise ArtError("%s:%d: %s" % (where, lineno, msg))

    for lineno, line in enumerate(lines, 1):
        line = line.rstrip()
        if current is not None and len(rows) < SPRITE_SIZE:
            # Inside a grid every non-blank line is a pixel row.
            if not line:
                fail(lineno, "sprite %s has only %d rows, expected %d"
                     % (current, len(rows), SPRITE_SIZE))
            if len(line) != SPRITE_SIZE:
                fail(lineno, "row %d of sprite %s is %d pixels wide, expected %d"
                     % (len(rows) + 1, current, len(line), SPRITE_SIZE))
            for x, ch in enumerate(line):
                if ch not in palette:
                    fail(lineno, "sprite %s row %d column %d: character %r is not in the palette"
                         % (current, len(rows) + 1, x + 1, ch))
            rows.append(line)
            if len(rows) == SPRITE_SIZE:
                sprites[current] = rows
                current = None
            continue
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words == ["palette"]:
            section = "palette"
            continue
        if words[0] == "sprite":
            if len(words) != 2:
                fail(lineno, "expected 'sprite <name>'")
            name = words[1]
            if name not in SPRITE_JOINS:
                fail(lineno, "unknown sprite name %r" % name)
            if name in sprites:
                fail(lineno, "sprite %s is defined twice (first at line %d)"
                     % (name, sprite_lines[name]))
            if not palette:
                fail(lineno, "the palette must come before the sprites")
            section, current, rows = "sprite", name, []
            sprite_lines[name] = lineno
            continue
        if section == "palette":
            if len(words[0]) != 1 or len(words) < 2:
                fail(lineno, "palette entries look like '<char> RRGGBB [note]'")
            ch = words[0]
            if ch == "#":
                fail(lineno, "'#' starts comments and cannot be a palette character")
            colour = parse_hex_colour(words[1])
            if colour is None:
                fail(lineno, "bad colour %r for %r, expected RRGGBB" % (words[1], ch))
            if ch in palette:
                fail(lineno, "palette character %r is defined twice" % ch)
            palette[ch] = colour
            continue
        fail(lineno, "unexpected line %r" % line)

    if current is not None:
        raise ArtError("%s: sprite %s ends after %d rows, expected %d"
                       % (where, current, len(rows), SPRITE_SIZE))
    if palette.get(BACKGROUND_CHAR) != WHITE:
        raise ArtError("%s: palette must map %r to FFFFFF (the background)"
                       % (where, BACKGROUND_CHAR))
    for ch, colour in palette.items():
        if ch != BACKGROUND_CHAR and colour == WHITE:
            raise ArtError("%s: palette %r is pure white; only the background may be FFFFFF"
                           % (where, ch))
    missing = [n for n in SPRITE_JOINS if n not in sprites]
    if missing:
        raise ArtError("%s: missing sprites: %s" % (where, ", ".join(missing)))

    check_joins(where, sprites, sprite_lines)
    return palette, sprites


def edge(grid, side):
    """Pixels along one edge: left/right read top-down, top/bottom left-right."""
    n = SPRITE_SIZE - 1
    if side == "l":
        return "".join(row[0] for row in grid)
    if side == "r":
        return "".join(row[n] for row in grid)
    if side == "u":
        return grid[0]
    return grid[n]


def check_joins(where, sprites, sprite_lines):
    """Every joined edge must match the reference band exactly."""
    band = edge(sprites[BAND_REFERENCE], "l")
    names = {"l": "left", "r": "right", "u": "top", "d": "bottom"}
    for name, joins in SPRITE_JOINS.items():
        for side in joins:
            got = edge(sprites[name], side)
            if got != band:
                raise ArtError(
                    "%s:%d: %s %s edge is %s, but joined edges must match %s's band %s"
                    % (where, sprite_lines[name], name, names[side], got,
                       BAND_REFERENCE, band))


def sprite_pixels(palette, grid):
    return [[palette[ch] for ch in row] for row in grid]


def scale2x(grid):
    """The grid at twice the size for high-density screens, by the Scale2x rule: a pixel's four
    quarters take a neighbour's colour where two neighbours meet along a diagonal, so slopes and
    rounded ends come out smooth instead of in double steps.  The outermost ring is plain
    doubling, so that every joined edge still carries the band the neighbouring piece expects."""
    n = len(grid)
    out = [[None] * (2 * n) for _ in range(2 * n)]

    def at(x, y, default):
        return grid[y][x] if 0 <= x < n and 0 <= y < n else default

    for y in range(n):
        for x in range(n):
            p = grid[y][x]
            a, b, c, d = at(x, y - 1, p), at(x + 1, y, p), at(x - 1, y, p), at(x, y + 1, p)
            quarters = [p, p, p, p]
            if c != b and a != d:
                quarters = [c if c == a else p, b if a == b else p,
                            c if c == d else p, b if b == d else p]
            out[2 * y][2 * x], out[2 * y][2 * x + 1] = quarters[0], quarters[1]
            out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = quarters[2], quarters[3]
    last = 2 * n - 1
    for y in range(2 * n):
        for x in range(2 * n):
            if x in (0, last) or y in (0, last):
                out[y][x] = grid[y // 2][x // 2]
    return ["".join(row) for row in out]


# ------------------------------------------------------------ cursor drawing
#
# Each cursor is a function (x, y) -> (r, g, b, a) with components in 0..1,
# evaluated at many sample points per pixel; the samples are averaged with
# premultiplied alpha, which gives smooth 1-pixel edges.

SUPERSAMPLE = 6
LIGHT_DIR = (-0.55, -0.83)   # towards the light (up and to the left)


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def mix(a, b, t):
    t = clamp01(t)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def seg_dist(px, py, ax, ay, bx, by):
    """Distance from a point to a line segment."""
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = clamp01(t)
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def polygon_sdf(px, py, pts):
    """Signed distance to a polygon: negative inside, positive outside."""
    best = 1e9
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        best = min(best, seg_dist(px, py, ax, ay, bx, by))
        if (ay > py) != (by > py):
            if px < ax + (py - ay) * (bx - ax) / (by - ay):
                inside = not inside
    return -best if inside else best


def capsule_sdf(px, py, ax, ay, bx, by, r):
    return seg_dist(px, py, ax, ay, bx, by) - r


def ellipse_inside(px, py, cx, cy, rx, ry):
    return ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0


def bevel(base, sdf, x, y, depth, width=1.5, strength=0.5):
    """Brighten inner edges that face LIGHT_DIR and darken the others;
    depth is how far (x, y) lies inside the outline."""
    if depth >= width:
        return base
    e = 0.05
    gx = sdf(x + e, y) - sdf(x - e, y)
    gy = sdf(x, y + e) - sdf(x, y - e)
    length = math.hypot(gx, gy) or 1.0
    facing = (gx * LIGHT_DIR[0] + gy * LIGHT_DIR[1]) / length
    k = (1.0 - depth / width) * strength * abs(facing)
    return mix(base, (1.0, 1.0, 1.0) if facing > 0 else (0.38, 0.38, 0.38), k)


def render_cursor(shader, scale=1):
    """The cursor at `scale` device pixels per cursor pixel, sampled from the same shapes."""
    out = []
    step = 1.0 / SUPERSAMPLE
    count = SUPERSAMPLE * SUPERSAMPLE
    for y in range(CURSOR_SIZE * scale):
        row = []
        for x in range(CURSOR_SIZE * scale):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    c = shader((x + (sx + 0.5) * step) / scale, (y + (sy + 0.5) * step) / scale)
                    if c is None:
                        continue
                    r, g, b, a = c
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / count
            if a <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            px = tuple(int(round(clamp01(acc[i] / acc[3]) * 255)) for i in range(3))
            row.append(px + (int(round(a * 255)),))
        out.append(row)
    return out


# --- CURSOR_ARROW: grey arrow, tip (hot spot) at pixel 0,0.

ARROW_POINTS = [(0.0, -0.5), (0.0, 25.5), (6.3, 19.4), (10.4, 28.2),
                (14.3, 26.4), (10.5, 18.0), (18.5, 18.0)]
ARROW_OUTLINE = hexrgb("262626")
ARROW_LIGHT = hexrgb("F7F7F7")
ARROW_DARK = hexrgb("8C8C8C")
ARROW_EDGE = 1.0


def arrow_sdf(x, y):
    return polygon_sdf(x, y, ARROW_POINTS)


def arrow_shader(x, y):
    d = arrow_sdf(x, y)
    if d > 0:
        return None
    if -d < ARROW_EDGE:
        return ARROW_OUTLINE + (1.0,)
    # Body: light near the tip, darker towards the tail.
    base = mix(ARROW_LIGHT, ARROW_DARK, (0.25 * x + 0.75 * y) / 25.0)
    # Bevel just inside the outline.
    base = bevel(base, arrow_sdf, x, y, -d - ARROW_EDGE, 1.6, 0.45)
    return base + (1.0,)


# --- CURSOR_HAND: grey pointing hand, index finger tip (hot spot) at 5,0.

# Fingers from left to right as capsules (ax, ay, bx, by, radius): the raised
# index finger, then the middle, ring and little fingers folded over.  Edges
# sit on whole pixels so the 1-pixel outline stays crisp; neighbours overlap
# by one pixel, which becomes the crease between them.
HAND_FINGERS = [(5.5, 3.5, 5.5, 16.0, 3.5),
                (11.0, 12.0, 11.0, 17.0, 3.0),
                (16.0, 14.0, 16.0, 18.0, 3.0),
                (20.5, 15.5, 20.5, 19.0, 2.5)]
HAND_THUMB = (5.0, 24.5, 2.6, 19.8, 2.5)
HAND_PALM = (2.0, 16.0, 23.0, 31.0, 5.0)          # box: x0, y0, x1, y1, corner r
HAND_OUTLINE = hexrgb("262626")
HAND_CREASE = hexrgb("4A4A4A")
HAND_LIGHT = hexrgb("FAFAFA")
HAND_DARK = hexrgb("8C8C8C")
HAND_EDGE = 1.0


def round_box_sdf(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def hand_sdf(x, y):
    parts = [capsule_sdf(x, y, *f) for f in HAND_FINGERS]
    parts.append(capsule_sdf(x, y, *HAND_THUMB))
    parts.append(round_box_sdf(x, y, *HAND_PALM))
    return min(parts)


def hand_shader(x, y):
    whole = hand_sdf(x, y)
    if whole > 0:
        return None
    if -whole < HAND_EDGE:
        return HAND_OUTLINE + (1.0,)
    fingers = [capsule_sdf(x, y, *f) for f in HAND_FINGERS]
    # Crease: a finger's edge where the next finger overlaps it.
    for i in range(len(fingers) - 1):
        if -HAND_EDGE < fingers[i] < 0 and fingers[i + 1] < 0 \
                and y < HAND_FINGERS[i + 1][3] + 1.0:
            return HAND_CREASE + (1.0,)
    thumb = capsule_sdf(x, y, *HAND_THUMB)
    if -0.9 < thumb < 0 and x > HAND_THUMB[0] - 1.0:
        return HAND_CREASE + (1.0,)
    # Light from the upper left: brighter up top, darker towards the wrist.
    base = mix(HAND_LIGHT, HAND_DARK, (0.3 * x + 0.7 * y - 3.0) / 24.0)
    # Bevel inside the outline.
    base = bevel(base, hand_sdf, x, y, -whole - HAND_EDGE)
    return base + (1.0,)


# --- CURSOR_FACE: yellow grinning face on a teardrop whose point (the hot
# spot) sits at pixel 0,0.

FACE_CENTRE = (18.3, 18.3)
FACE_RADIUS = 13.2
FACE_TIP = (-0.45, -0.45)
FACE_EDGE = 1.35
FACE_OUTLINE = hexrgb("6B3F00")
FACE_LIGHT = hexrgb("FFF27A")
FACE_MID = hexrgb("FFCC1F")
FACE_DARK = hexrgb("E58E00")
FACE_FEATURE = hexrgb("4A2600")
FACE_TEETH = hexrgb("FFFDF2")
FACE_TONGUE = hexrgb("E4504A")
FACE_MOUTH = hexrgb("7A1E12")


def teardrop_points():
    """Outline of the face: the circle joined to FACE_TIP by its tangents."""
    cx, cy = FACE_CENTRE
    tx, ty = FACE_TIP
    half = math.asin(FACE_RADIUS / math.hypot(cx - tx, cy - ty))
    towards_tip = math.atan2(ty - cy, tx - cx)
    # Tangent points sit this far round from the tip direction; the outline
    # runs from one round the far side of the circle to the other.
    spread = math.pi / 2.0 - half
    a0 = towards_tip + spread
    a1 = towards_tip + 2.0 * math.pi - spread
    steps = 96
    pts = [(tx, ty)]
    for i in range(steps + 1):
        a = a0 + (a1 - a0) * i / steps
        pts.append((cx + FACE_RADIUS * math.cos(a), cy + FACE_RADIUS * math.sin(a)))
    return pts


FACE_POINTS = teardrop_points()


def face_shader(x, y):
    d = polygon_sdf(x, y, FACE_POINTS)
    if d > 0:
        return None
    if -d < FACE_EDGE:
        return FACE_OUTLINE + (1.0,)
    cx, cy = FACE_CENTRE
    r = FACE_RADIUS
    # Spherical shading: bright spot up-left, deeper orange at the rim.
    lx, ly = cx - 0.38 * r, cy - 0.42 * r
    t = math.hypot(x - lx, y - ly) / (1.45 * r)
    base = mix(FACE_LIGHT, FACE_MID, t * 1.6) if t < 0.62 else \
        mix(FACE_MID, FACE_DARK, (t - 0.62) / 0.45)
    # Gloss spot.
    gx, gy = x - (cx - 0.55 * r), y - (cy - 0.62 * r)
    g = math.hypot(gx * 0.8, gy * 1.2)
    if g < 2.6:
        base = mix(base, (1.0, 1.0, 0.92), 0.85 * clamp01((2.6 - g) / 1.4))
    # Eyes.
    for ex in (cx - 4.6, cx + 4.6):
        if ellipse_inside(x, y, ex, cy - 4.2, 1.75, 2.7):
            if ellipse_inside(x, y, ex - 0.55, cy - 5.2, 0.6, 0.75):
                return (1.0, 1.0, 0.95, 1.0)
            return FACE_FEATURE + (1.0,)
    # Grin: a wide half-moon mouth with teeth along the top and a tongue.
    mx, my, mr = cx, cy - 3.0, 9.6
    top = cy + 1.0
    md = math.hypot(x - mx, y - my)
    if y >= top and md <= mr:
        if y < top + 0.9 or md > mr - 0.9:
            return FACE_FEATURE + (1.0,)
        if y < top + 2.8:
            if abs(((x - mx) % 3.2) - 1.6) < 0.35:
                return mix(FACE_TEETH, FACE_FEATURE, 0.45) + (1.0,)
            return FACE_TEETH + (1.0,)
        if math.hypot(x - mx, (y - (my + mr - 0.6)) * 1.5) < 4.6:
            return FACE_TONGUE + (1.0,)
        return FACE_MOUTH + (1.0,)
    return base + (1.0,)


CURSORS = [
    ("defcursor", arrow_shader, (0, 0)),
    ("hnpcursor", hand_shader, (5, 0)),
    ("trfcursor", face_shader, (0, 0)),
]


# ------------------------------------------------------------------ preview

FONT = {
    "a": ".#.#.#####.##.#", "b": "##.#.###.#.###.",
    "c": ".###..#..#...##", "d": "##.#.##.##.###.", "e": "####..##.#..###",
    "f": "####..##.#..#..", "g": ".###..#.##.#.##", "h": "#.##.#####.##.#",
    "i": "###.#..#..#.###", "j": "..#..#..##.#.#.", "k": "#.##.###.#.##.#",
    "l": "#..#..#..#..###", "m": "#.########.##.#", "n": "##.#.##.##.##.#",
    "o": ".#.#.##.##.#.#.", "p": "##.#.###.#..#..", "q": ".#.#.##.###..##",
    "r": "##.#.###.#.##.#", "s": ".###...#...###.", "t": "###.#..#..#..#.",
    "u": "#.##.##.##.####", "v": "#.##.##.##.#.#.", "w": "#.##.########.#",
    "x": "#.##.#.#.#.##.#", "y": "#.##.#.#..#..#.", "z": "###..#.#.#..###",
    "_": "............###", "0": ".#.#.##.##.#.#.", "1": ".#.##..#..#.###",
    "2": "##...#.#.#..###", "3": "##...#.#...###.", "4": "#.##.####..#..#",
    "5": "####..##...###.", "6": ".###..##.#.#.#.", "7": "###..#.#..#..#.",
    "8": ".#.#.#.#.#.#.#.", "9": ".#.#.#.##..###.", " ": "...............",
}


class Canvas:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def rect(self, x, y, w, h, colour):
        for yy in range(max(0, y), min(self.h, y + h)):
            row = self.px[yy]
            for xx in range(max(0, x), min(self.w, x + w)):
                row[xx] = colour

    def frame(self, x, y, w, h, colour):
        self.rect(x, y, w, 1, colour)
        self.rect(x, y + h - 1, w, 1, colour)
        self.rect(x, y, 1, h, colour)
        self.rect(x + w - 1, y, 1, h, colour)

    def blit(self, x, y, pixels, scale):
        for sy, row in enumerate(pixels):
            for sx, c in enumerate(row):
                self.rect(x + sx * scale, y + sy * scale, scale, scale, c)

    def blit_rgba(self, x, y, pixels, scale):
        for sy, row in enumerate(pixels):
            for sx, (r, g, b, a) in enumerate(row):
                for yy in range(y + sy * scale, y + sy * scale + scale):
                    for xx in range(x + sx * scale, x + sx * scale + scale):
                        br, bg, bb = self.px[yy][xx]
                        self.px[yy][xx] = (
                            (r * a + br * (255 - a) + 127) // 255,
                            (g * a + bg * (255 - a) + 127) // 255,
                            (b * a + bb * (255 - a) + 127) // 255)

    def text(self, x, y, s, colour, scale=2):
        for i, ch in enumerate(s.lower()):
            glyph = FONT.get(ch, FONT[" "])
            for gy in range(5):
                for gx in range(3):
                    if glyph[gy * 3 + gx] == "#":
                        self.rect(x + (i * 4 + gx) * scale, y + gy * scale,
                                  scale, scale, colour)

    def png(self):
        return rgb_png(self.px)


def piece_for(path, i, bulges, food):
    """Name of the sprite for cell i of a snake path (tail first)."""
    def side(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        return {(-1, 0): "l", (1, 0): "r", (0, -1): "u", (0, 1): "d"}[(dx, dy)]
    cell = path[i]
    if i == 0:
        # The tail points away from the body.
        away = {"r": "l", "l": "r", "d": "u", "u": "d"}[side(cell, path[1])]
        return "snake_e" + away
    if i == len(path) - 1:
        facing = {"l": "r", "r": "l", "u": "d", "d": "u"}[side(cell, path[i - 1])]
        ahead = {"r": (1, 0), "l": (-1, 0), "u": (0, -1), "d": (0, 1)}[facing]
        nxt = (cell[0] + ahead[0], cell[1] + ahead[1])
        return ("snake_o" if nxt in food else "snake_h") + facing
    sides = {side(cell, path[i - 1]), side(cell, path[i + 1])}
    name = {frozenset("lr"): "hor", frozenset("ud"): "ver", frozenset("dl"): "dl",
            frozenset("dr"): "dr", frozenset("ul"): "ul", frozenset("ur"): "ur"}
    return "snake_" + name[frozenset(sides)] + ("f" if i in bulges else "")


def walk(start, moves):
    """Cells visited from start following moves like 'rrrddl'."""
    step = {"r": (1, 0), "l": (-1, 0), "u": (0, -1), "d": (0, 1)}
    cells = [start]
    for m in moves:
        x, y = cells[-1]
        cells.append((x + step[m][0], y + step[m][1]))
    return cells


def draw_snake(canvas, images, ox, oy, scale, path, bulges=(), food=()):
    cell = SPRITE_SIZE * scale
    for i, (cx, cy) in enumerate(path):
        canvas.blit(ox + cx * cell, oy + cy * cell, images[piece_for(path, i, bulges, food)], scale)
    for (fx, fy), kind in food.items():
        canvas.blit(ox + fx * cell, oy + fy * cell, images[kind], scale)


def write_previews(directory, palette, sprites, cursors):
    os.makedirs(directory, exist_ok=True)
    images = {n: sprite_pixels(palette, g) for n, g in sprites.items()}
    written = []

    # Every sprite at 8x, labelled.
    names = list(SPRITE_JOINS)
    cols, scale = 6, 8
    cw, ch = SPRITE_SIZE * scale + 24, SPRITE_SIZE * scale + 34
    rows = (len(names) + cols - 1) // cols
    sheet = Canvas(cols * cw + 12, rows * ch + 12, (200, 204, 210))
    for i, n in enumerate(names):
        x, y = 12 + (i % cols) * cw, 12 + (i // cols) * ch
        sheet.frame(x - 1, y - 1, SPRITE_SIZE * scale + 2, SPRITE_SIZE * scale + 2, (90, 90, 90))
        sheet.blit(x, y, images[n], scale)
        sheet.text(x, y + SPRITE_SIZE * scale + 6, n.replace("snake_", ""), (20, 20, 20))
    path = os.path.join(directory, "sprites_8x.png")
    write_file(path, sheet.png())
    written.append(path)

    # Demo snakes on a white field at 1x and 4x.
    scenes = []
    # Long snake through every corner, bulges on a corner and a straight.
    p1 = walk((1, 1), "rrrrddllldddrrrrruuuuurrrddddddlll")
    scenes.append((p1, {9, 12, 20, 26}, {(p1[-1][0] - 1, p1[-1][1]): "food_r"}))
    # Four short snakes, one per head and tail direction; two with mouths open.
    scenes.append((walk((18, 1), "rrrdr"), set(), {}))
    scenes.append((walk((23, 3), "llldl"), {2}, {(18, 4): "food_y"}))
    scenes.append((walk((17, 6), "dddrd"), set(), {(18, 11): "food_r"}))
    scenes.append((walk((22, 11), "uuulu"), {3}, {}))
    # A swallowed food travelling from the head back round a U-turn,
    # one frame per step.
    u = walk((0, 0), "rrdddllu")
    frames = [(u, {k}, {}) for k in range(len(u) - 2, 0, -1)]

    field_w, field_h = 25, 13
    for scale in (1, 4):
        cell = SPRITE_SIZE * scale
        c = Canvas(field_w * cell + 2 * cell, field_h * cell + 2 * cell, (160, 166, 176))
        c.rect(cell, cell, field_w * cell, field_h * cell, WHITE)
        for sp, bl, fd in scenes:
            draw_snake(c, images, cell, cell, scale, sp, bl, fd)
        path = os.path.join(directory, "snake_demo_%dx.png" % scale)
        write_file(path, c.png())
        written.append(path)

    scale = 4
    cell = SPRITE_SIZE * scale
    fw = 3 * cell
    c = Canvas(len(frames) * (fw + cell) + cell, 6 * cell, (160, 166, 176))
    for i, (sp, bl, fd) in enumerate(frames):
        x = cell + i * (fw + cell)
        c.rect(x, cell, 3 * cell, 4 * cell, WHITE)
        draw_snake(c, images, x, cell, scale, sp, bl, fd)
    path = os.path.join(directory, "bulge_frames_4x.png")
    write_file(path, c.png())
    written.append(path)

    # Cursors at 4x on a checkerboard with the hot spot marked, and at 1x.
    scale = 4
    size = CURSOR_SIZE * scale
    c = Canvas(len(cursors) * (size + 40) + 40, size + 150, (230, 230, 230))
    for i, (name, pixels, hot) in enumerate(cursors):
        x, y = 40 + i * (size + 40), 20
        for cy in range(0, size, 8):
            for cx in range(0, size, 8):
                shade = (255, 255, 255) if (cx // 8 + cy // 8) % 2 == 0 else (204, 204, 204)
                c.rect(x + cx, y + cy, 8, 8, shade)
        c.blit_rgba(x, y, pixels, scale)
        c.frame(x + hot[0] * scale - 1, y + hot[1] * scale - 1, scale + 2, scale + 2, (255, 0, 0))
        c.text(x, y + size + 8, name, (20, 20, 20))
        c.rect(x, y + size + 30, 40, 40, (255, 255, 255))
        c.blit_rgba(x + 4, y + size + 34, pixels, 1)
        c.rect(x + 48, y + size + 30, 40, 40, (40, 44, 52))
        c.blit_rgba(x + 52, y + size + 34, pixels, 1)
        c.rect(x + 96, y + size + 30, 40, 40, (70, 140, 60))
        c.blit_rgba(x + 100, y + size + 34, pixels, 1)
    path = os.path.join(directory, "cursors_4x.png")
    write_file(path, c.png())
    written.append(path)
    return written


# --------------------------------------------------------------------- main

def main(argv):
    preview = None
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--preview" and args:
            preview = args.pop(0)
        elif a.startswith("--preview="):
            preview = a.split("=", 1)[1]
        elif a in ("-h", "--help"):
            print(__doc__.strip())
            return 0
        else:
            sys.stderr.write("make_art: unknown argument %r (try --help)\n" % a)
            return 2

    try:
        palette, sprites = load_sprites(SPRITE_SOURCE)
    except ArtError as e:
        sys.stderr.write("make_art: error: %s\n" % e)
        return 1

    changed = 0
    for name in SPRITE_JOINS:
        data = rgb_png(sprite_pixels(palette, sprites[name]))
        changed += write_file(os.path.join(SPRITE_DIR, name + ".png"), data)
        data = rgb_png(sprite_pixels(palette, scale2x(sprites[name])))
        changed += write_file(os.path.join(SPRITE_DIR, name + "@2x.png"), data)

    cursors = []
    for name, shader, hot in CURSORS:
        pixels = render_cursor(shader)
        cursors.append((name, pixels, hot))
        changed += write_file(os.path.join(CURSOR_DIR, name + ".png"), rgba_png(pixels))
        changed += write_file(os.path.join(CURSOR_DIR, name + "@2x.png"),
                              rgba_png(render_cursor(shader, 2)))

    total = 2 * (len(SPRITE_JOINS) + len(CURSORS))
    print("make_art: %d PNG files checked, %d rewritten" % (total, changed))
    if preview:
        for path in write_previews(preview, palette, sprites, cursors):
            print("make_art: preview %s" % path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
