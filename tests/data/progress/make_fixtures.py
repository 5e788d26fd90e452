#!/usr/bin/env python3
"""Writes the earlier edition's preference files used by the progress tests, in XML and binary form.

Run once from this folder (python3 make_fixtures.py); the files it writes are committed with it.
"""
import plistlib

STOCK = {"levelup": 1, "shield": 2, "repair": 3, "radiation": 4, "helper": 5, "timeStop": 6}


def startup_file(coins):
    values = {"Startup": 1, "coins": coins}
    values.update(STOCK)
    return values


FILES = {
    # A complete save with coins as an integer, and a few odd values the reader must turn into 0 or keep.
    "legacy-int": dict(startup_file(250), negative=-5, flag=True, huge=2**40, word="many",
                       padded=" 42 ", plus="+7"),
    "coins-text": startup_file("250"),
    "coins-text-real": startup_file("250.0"),
    "coins-real": startup_file(250.0),
    # Values that must not be taken over: no "Startup" marker.
    "no-startup": {"coins": 250, "levelup": 9},
    # An unsigned integer past 2**63: the reader keeps it in 64 bits, where it looks like -250.
    "coins-huge": startup_file(2**64 - 250),
}

# Texts with a NUL inside, which only the binary form can hold: one stored as ASCII, one as UTF-16.
BINARY_ONLY = {
    "coins-text-nul": startup_file("250\0"),
    "coins-utf16-nul": {"Startup": 1, "coins": "\u00e9\0"},
}


def write(name, value, fmt, suffix):
    with open(name + suffix, "wb") as out:
        plistlib.dump(value, out, fmt=fmt, sort_keys=True)


def main():
    for name, values in FILES.items():
        write(name, values, plistlib.FMT_XML, ".xml.plist")
        write(name, values, plistlib.FMT_BINARY, ".bin.plist")
    for name, values in BINARY_ONLY.items():
        write(name, values, plistlib.FMT_BINARY, ".bin.plist")
    # The top level is an array holding a complete save: still nothing to take over.
    write("top-array", [startup_file(250)], plistlib.FMT_XML, ".xml.plist")
    write("top-array", [startup_file(250)], plistlib.FMT_BINARY, ".bin.plist")
    with open("not-a-plist.plist", "wb") as out:
        out.write(b"coins=250\nStartup=1\n")


if __name__ == "__main__":
    main()
