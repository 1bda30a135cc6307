#!/usr/bin/env python3
"""Prints every character the game's own texts can use, for cutting a font
down to them (scripts/web.sh hands this to fontTools' pyftsubset): every
character of the C++ sources under the folders given (the texts, menus and
credits live there, Japanese and English) and all of printable ASCII (the
web addresses the build is configured with, the shared boards' Latin names).
Comments come along too: a few glyphs more, never one missing."""
import os
import sys


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for top, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                with open(os.path.join(top, name), encoding='utf-8') as f:
                    found.update(c for c in f.read() if c >= ' ')
    return found


def main():
    if len(sys.argv) < 2:
        sys.exit('usage: font-text.py FOLDER...')
    sys.stdout.write(''.join(sorted(characters(sys.argv[1:]))) + '\n')


if __name__ == '__main__':
    main()
