#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII, and every other character written in the
game's sources and stored content. The page's font is cut down to these, so it loads in a moment."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
chars |= set("…·•×÷°←↑→↓—–“”‘’「」『』（）、。，！？：；～")
for folder, patterns in (("game", ("*.cpp", "*.h")), ("engine", ("*.cpp", "*.h")),
                         ("assets", ("*.json", "*.txt", "*.csv", "*.xml", "*.strings"))):
    for pattern in patterns:
        for path in (root / folder).rglob(pattern):
            text = path.read_text(encoding="utf-8", errors="ignore")
            chars |= {c for c in text if ord(c) > 0x7F and c.isprintable()}
print("".join(sorted(chars)))
