#!/usr/bin/env python3
"""Rewrites the 16-bit PCM WAV files of a folder as IMA ADPCM WAV files (a quarter of the size), for the
page, whose download is its loading time. SDL reads both kinds alike. python3 pack-sounds.py FOLDER"""
import pathlib
import struct
import sys
import wave

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
         88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598,
         658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327,
         3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289,
         16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_SHIFT = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_BYTES = 256                          # per channel; mono only here
SAMPLES_PER_BLOCK = (BLOCK_BYTES - 4) * 2 + 1


def encode_block(samples, predictor, index):
    """One block: its header carries the first sample, then two samples a byte, low nibble first."""
    out = bytearray(struct.pack("<hBB", samples[0], index, 0))
    predictor = samples[0]
    nibbles = []
    for sample in samples[1:]:
        step = STEPS[index]
        diff = sample - predictor
        code = 0
        if diff < 0:
            code = 8
            diff = -diff
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        if diff >= step >> 1:
            code |= 2
            diff -= step >> 1
            delta += step >> 1
        if diff >= step >> 2:
            code |= 1
            delta += step >> 2
        predictor = max(-32768, min(32767, predictor - delta if code & 8 else predictor + delta))
        index = max(0, min(88, index + INDEX_SHIFT[code & 7]))
        nibbles.append(code)
    nibbles += [0] * ((SAMPLES_PER_BLOCK - 1) - len(nibbles))
    for i in range(0, len(nibbles), 2):
        out.append(nibbles[i] | (nibbles[i + 1] << 4))
    return bytes(out), index


def pack(path):
    with wave.open(str(path)) as source:
        if source.getsampwidth() != 2 or source.getnchannels() != 1:
            return False
        rate = source.getframerate()
        frames = source.readframes(source.getnframes())
    samples = list(struct.unpack("<%dh" % (len(frames) // 2), frames))
    body = bytearray()
    index = 0
    for start in range(0, len(samples), SAMPLES_PER_BLOCK):
        block = samples[start:start + SAMPLES_PER_BLOCK]
        block += [block[-1]] * (SAMPLES_PER_BLOCK - len(block))
        encoded, index = encode_block(block, block[0], index)
        body += encoded
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * BLOCK_BYTES // SAMPLES_PER_BLOCK, BLOCK_BYTES, 4, 2,
                      SAMPLES_PER_BLOCK)
    fact = struct.pack("<I", len(samples))  # the true length: the last block is padded
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact + \
        b"data" + struct.pack("<I", len(body)) + bytes(body)
    path.write_bytes(b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks)
    return True


folder = pathlib.Path(sys.argv[1])
for wav in sorted(folder.rglob("*.wav")):
    if not pack(wav):
        print(f"pack-sounds: {wav.name} is not 16-bit mono; kept as it is", file=sys.stderr)
