#!/usr/bin/env python3
"""Writes the small boards the tests and benchmarks read, kept in this folder (run from anywhere:
python3 generate_maps.py). They are test fixtures, not maps of the campaign.

Each map is compact JSON with the members boardSize, sky, ground, underGround and others (x then y),
the layers row by row from the bottom row up, each row from left to right.
"""
import json
import os

# Codes of the three layers.
BRICK0, BRICK1, BRICK2, BRICK3, ICE, ROCK, METAL, GOLD = 1, 2, 3, 4, 11, 12, 13, 14
GRASS0, GRASS1, GRASS2, FOG, SMOKE = 1, 2, 3, 4, 5
SEA, LAVA, SNOW, SAND0, SAND1, SAND2, ROAD = 1, 2, 3, 4, 5, 6, 7


class Board:
    def __init__(self, size):
        self.size = size
        self.sky = [0] * (size * size)
        self.ground = [0] * (size * size)
        self.floor = [0] * (size * size)

    def fill(self, layer, x0, y0, width, height, code):
        for y in range(y0, y0 + height):
            for x in range(x0, x0 + width):
                if 0 <= x < self.size and 0 <= y < self.size:
                    layer[y * self.size + x] = code

    def ring(self, base, code):
        """The twelve cells around the 2 x 2 base block."""
        bx, by = base
        for y in range(by - 1, by + 3):
            for x in range(bx - 1, bx + 3):
                if not (bx <= x <= bx + 1 and by <= y <= by + 1):
                    self.ground[y * self.size + x] = code

    def clear_blocks(self, blocks):
        for x, y in blocks:
            self.fill(self.ground, x, y, 2, 2, 0)
            self.fill(self.floor, x, y, 2, 2, 0)

    def write(self, name, others):
        self.clear_blocks(others[:5])
        record = {
            "boardSize": self.size,
            "sky": self.sky,
            "ground": self.ground,
            "underGround": self.floor,
            "others": [{"x": x, "y": y} for x, y in others],
        }
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".json")
        with open(path, "w", encoding="ascii") as out:
            out.write(json.dumps(record, separators=(",", ":")))


def first_land_map(variant):
    """26 x 26: brick columns, a row of hard blocks, water and cover; variant 1 adds metal and lava."""
    b = Board(26)
    for column in range(2, 24, 4):
        b.fill(b.ground, column, 4, 2, 7, BRICK0 + (column // 4) % 4)
        b.fill(b.ground, column, 15, 2, 7, BRICK1)
    b.fill(b.ground, 0, 12, 4, 2, ROCK)
    b.fill(b.ground, 22, 12, 4, 2, ROCK)
    b.fill(b.ground, 10, 12, 6, 1, ICE if variant == 0 else METAL)
    b.fill(b.floor, 6, 12, 2, 2, SEA if variant == 0 else LAVA)
    b.fill(b.floor, 18, 12, 2, 2, SEA)
    b.fill(b.floor, 0, 0, 6, 3, SNOW)
    b.fill(b.floor, 20, 0, 6, 3, SAND0)
    b.fill(b.floor, 12, 6, 2, 16, ROAD)
    b.fill(b.sky, 0, 16, 2, 4, GRASS0)
    b.fill(b.sky, 24, 16, 2, 4, GRASS1)
    b.fill(b.sky, 8, 8, 2, 2, FOG if variant else GRASS2)
    base = (12, 1)
    b.ring(base, BRICK0)
    if variant:
        b.ground[(base[1] + 2) * 26 + base[0]] = ROCK  # one rock in the ring: it stays rock after a repair
    b.fill(b.floor, base[0], base[1], 2, 2, 8)
    b.write("TestBoard-26%s" % "ab"[variant], [(8, 1), (16, 1), (0, 24), (12, 24), (24, 24), base])


def large_map():
    """32 x 32 with every kind of terrain."""
    b = Board(32)
    kinds = [BRICK0, BRICK1, BRICK2, BRICK3, ICE, ROCK, METAL, GOLD]
    for i, code in enumerate(kinds):
        b.fill(b.ground, 2 + i * 4, 6, 2, 6, code)
        b.fill(b.ground, 2 + i * 4, 18, 2, 6, kinds[-1 - i])
    floors = [SEA, LAVA, SNOW, SAND0, SAND1, SAND2, ROAD]
    for i, code in enumerate(floors):
        b.fill(b.floor, 1 + i * 4, 14, 3, 2, code)
    covers = [GRASS0, GRASS1, GRASS2, FOG, SMOKE]
    for i, code in enumerate(covers):
        b.fill(b.sky, 4 + i * 6, 26, 3, 3, code)
    base = (15, 1)
    b.ring(base, BRICK2)
    b.fill(b.floor, base[0], base[1], 2, 2, 8)
    b.write("TestBoard-32", [(10, 0), (20, 0), (0, 30), (15, 30), (30, 30), base])


if __name__ == "__main__":
    first_land_map(0)
    first_land_map(1)
    large_map()
