#!/usr/bin/env python3
"""Re-encodes the map thumbnails (JPEG) of a folder at a lower quality for the page, whose download is its
loading time, through the system's TurboJPEG. python3 shrink-thumbnails.py FOLDER QUALITY"""
import ctypes
import ctypes.util
import pathlib
import sys

tj = ctypes.CDLL(ctypes.util.find_library("turbojpeg") or "libturbojpeg.so.0")
tj.tjInitDecompress.restype = ctypes.c_void_p
tj.tjInitCompress.restype = ctypes.c_void_p
tj.tjDecompressHeader3.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_int)] * 4
tj.tjDecompress2.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_ulong, ctypes.c_void_p] + [ctypes.c_int] * 5
tj.tjCompress2.argtypes = [ctypes.c_void_p, ctypes.c_void_p] + [ctypes.c_int] * 4 + \
    [ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_ulong), ctypes.c_int, ctypes.c_int, ctypes.c_int]
tj.tjFree.argtypes = [ctypes.c_void_p]
TJPF_RGB, TJSAMP_420 = 0, 2

folder, quality = pathlib.Path(sys.argv[1]), int(sys.argv[2])
decoder, encoder = tj.tjInitDecompress(), tj.tjInitCompress()
for path in sorted(folder.glob("*.jpg")):
    data = path.read_bytes()
    width, height, sub, colours = (ctypes.c_int() for _ in range(4))
    if tj.tjDecompressHeader3(decoder, data, len(data), ctypes.byref(width), ctypes.byref(height),
                              ctypes.byref(sub), ctypes.byref(colours)) != 0:
        print(f"shrink-thumbnails: {path.name} is not a JPEG; kept as it is", file=sys.stderr)
        continue
    pixels = ctypes.create_string_buffer(width.value * height.value * 3)
    if tj.tjDecompress2(decoder, data, len(data), pixels, width.value, 0, height.value, TJPF_RGB, 0) != 0:
        continue
    out, size = ctypes.c_void_p(), ctypes.c_ulong()
    if tj.tjCompress2(encoder, pixels, width.value, 0, height.value, TJPF_RGB, ctypes.byref(out), ctypes.byref(size),
                      TJSAMP_420, quality, 0) == 0 and size.value < len(data):
        path.write_bytes(ctypes.string_at(out, size.value))
    tj.tjFree(out)
