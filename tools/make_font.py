#!/usr/bin/python3
"""Builds the game's font: a subset of a CJK font holding only the characters the game uses.

Characters collected: the whole text of every file under the content folders (files that are
not UTF-8 text, such as pictures, are skipped), every non-ASCII character of the source
folders (string literals are where they live), printable ASCII and a little CJK punctuation
that code may put together at run time.

Run with Debian's /usr/bin/python3 (it has fontTools):
  make_font.py --font SRC.ttc --out game.ttf --chars chars.txt --content DIR... --sources DIR...
"""
import argparse
import os
import sys

SOURCE_SUFFIXES = {".cpp", ".hpp", ".h", ".cc", ".inl"}
# Always present: printable ASCII and punctuation that text may be built from at run time.
BASE = "".join(chr(c) for c in range(0x20, 0x7F)) + "，。！？、：；“”‘’（）《》「」…—～·　"


def files_under(folder, suffixes=None):
    if not os.path.isdir(folder):
        return
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            if suffixes is None or os.path.splitext(name)[1] in suffixes:
                yield os.path.join(root, name)


def read_text(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("utf-8")
    except UnicodeDecodeError:
        return None  # not text


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--font", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--chars", required=True, help="where to write the characters used")
    ap.add_argument("--content", nargs="*", default=[])
    ap.add_argument("--sources", nargs="*", default=[])
    args = ap.parse_args()

    used = set(BASE)
    for folder in args.content:
        for path in files_under(folder):
            text = read_text(path)
            if text is not None:
                used.update(c for c in text if c.isprintable() or c == "\u3000")
    for folder in args.sources:
        for path in files_under(folder, SOURCE_SUFFIXES):
            text = read_text(path)
            if text is None:
                sys.exit(f"make_font: {path}: source file is not UTF-8")
            used.update(c for c in text if ord(c) > 0x7F and c.isprintable())

    chars = "".join(sorted(used))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.chars, "w", encoding="utf-8") as f:
        f.write(chars)

    from fontTools import subset
    subset.main([
        args.font, "--font-number=0", "--text-file=" + args.chars,
        "--output-file=" + args.out, "--layout-features=", "--no-hinting",
        "--drop-tables+=GSUB,GPOS,GDEF,vhea,vmtx,FFTM",
    ])
    print(f"make_font: {len(chars)} characters -> {args.out} ({os.path.getsize(args.out)} bytes)")


if __name__ == "__main__":
    main()
