#!/usr/bin/env python3
"""Writes the world map's decoration files, assets/Datas/map and assets/Datas/tree.

Each is a run of 5-byte records: an unsigned type, then two signed 16-bit big-endian numbers. The
map file's are a column and a row of the 20-tile land grid (0 to 49); the tree file's are scene x
and z. The same seed always gives the same files.
"""
import math
import random
import struct
import sys
from pathlib import Path

CELLS = 50  # of 20 tiles, 200 units
SEED = 20261228


def noise(x, y, scale, seed):
    """Smooth value noise in 0..1."""
    def corner(ix, iy):
        h = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
        h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
        return (h & 0xFFFF) / 0xFFFF
    fx, fy = x / scale, y / scale
    ix, iy = math.floor(fx), math.floor(fy)
    tx, ty = fx - ix, fy - iy
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * tx
    b = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * tx
    return a + (b - a) * ty


def biome(column, row):
    """grass, desert, volcano, snow or swamp, by region; the middle is the temple's plaza."""
    if 24 <= column <= 25 and 24 <= row <= 25:
        return "special"
    wobble = noise(column, row, 6, SEED) * 8 - 4
    dx, dy = column - 24.5 + wobble, row - 24.5 - wobble
    if math.hypot(dx, dy) < 9:
        return "grass"
    if noise(column, row, 9, SEED + 1) > 0.72:
        return "swamp"
    if dx > 6 and dy > 6:
        return "desert"
    if dx < -6 and dy < -6:
        return "snow"
    if dx > 8 and dy < -8:
        return "volcano"
    return "grass"


PIECES = {"desert": (11, 12), "volcano": (16, 17), "snow": (21, 22), "swamp": (26, 27)}
ORNAMENTS = {
    "grass": [3, 4, 5, 6, 7, 8, 1, 2],
    "desert": [23, 24, 25, 26, 27, 28, 29, 21, 22],
    "volcano": [12, 13, 14, 15, 16],
    "snow": [31, 32, 33, 34, 35, 36, 37],
    "swamp": [41, 42, 43, 44],
}


def land_records():
    kinds = [[biome(c, r) for r in range(CELLS)] for c in range(CELLS)]
    done = [[False] * CELLS for _ in range(CELLS)]
    records = []

    def block(c, r, n):
        if c + n > CELLS or r + n > CELLS:
            return False
        k = kinds[c][r]
        return all(kinds[c + i][r + j] == k and not done[c + i][r + j]
                   for i in range(n) for j in range(n))

    def take(c, r, n, kind):
        for i in range(n):
            for j in range(n):
                done[c + i][r + j] = True
        records.append((kind, c, r))

    special = 31
    for c in range(CELLS):
        for r in range(CELLS):
            if done[c][r]:
                continue
            k = kinds[c][r]
            if k in PIECES and block(c, r, 4) and c % 4 == 0 and r % 4 == 0:
                take(c, r, 4, PIECES[k][1])
            elif k in PIECES and block(c, r, 2):
                take(c, r, 2, PIECES[k][0])
            elif k == "special":
                take(c, r, 1, special)
                special = min(special + 1, 39)
            else:
                take(c, r, 1, 1 + (c * 7 + r * 3) % 4)
    return records, kinds


def tree_records(kinds):
    """Groves of trees with rocks and tufts between them; fewer in the desert and the ash."""
    rng = random.Random(SEED)
    records = []
    for c in range(CELLS):
        for r in range(CELLS):
            k = kinds[c][r]
            if k == "special":
                continue
            x0, z0 = 5000 - 200 * c, 200 * r - 5000
            woods = noise(c * 4, r * 4, 7, SEED + 2)
            groves = int(woods * (6 if k in ("grass", "snow", "swamp") else 3)) + (k == "grass")
            for _ in range(groves):
                gx, gz = x0 - rng.uniform(30, 170), z0 + rng.uniform(30, 170)
                for _ in range(rng.randint(5, 12)):
                    angle, reach = rng.uniform(0, 6.283), rng.uniform(0, 28)
                    x, z = gx + math.cos(angle) * reach, gz + math.sin(angle) * reach
                    records.append((rng.choice(ORNAMENTS[k][:-2] or ORNAMENTS[k]), int(x), int(z)))
            for _ in range(rng.randint(3, 7)):
                records.append((rng.choice(ORNAMENTS[k]), int(x0 - rng.uniform(4, 196)),
                                int(z0 + rng.uniform(4, 196))))
    return records


def write(path, records):
    with open(path, "wb") as out:
        for kind, a, b in records:
            out.write(struct.pack(">Bhh", kind, a, b))


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets")
    land, kinds = land_records()
    write(root / "Datas" / "map", land)
    write(root / "Datas" / "tree", tree_records(kinds))


if __name__ == "__main__":
    main()
