#!/usr/bin/env python3
"""Copies the synthesised sounds for the page, the long music tracks at half
their sample rate (each pair of samples averaged, a plain low-pass against
aliasing), which halves the largest part of the page's download; the short
effects keep theirs. Usage: web-sounds.py FROM TO TRACK..."""
import array
import os
import shutil
import sys
import wave


def halve(source, target):
    with wave.open(source, 'rb') as wav:
        if wav.getsampwidth() != 2 or wav.getnchannels() != 1:
            sys.exit(f'web-sounds.py: {source} is not 16-bit mono')
        rate = wav.getframerate()
        samples = array.array('h', wav.readframes(wav.getnframes()))
    if sys.byteorder != 'little':
        samples.byteswap()
    halved = array.array('h', ((a + b) // 2 for a, b in zip(samples[0::2], samples[1::2])))
    if sys.byteorder != 'little':
        halved.byteswap()
    with wave.open(target, 'wb') as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(rate // 2)
        wav.writeframes(halved.tobytes())


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    source, target, tracks = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    os.makedirs(target, exist_ok=True)
    for name in sorted(os.listdir(source)):
        if not name.endswith('.wav'):
            continue
        if name in tracks:
            halve(os.path.join(source, name), os.path.join(target, name))
        else:
            shutil.copyfile(os.path.join(source, name), os.path.join(target, name))


if __name__ == '__main__':
    main()
