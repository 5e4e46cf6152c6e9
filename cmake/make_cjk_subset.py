#!/usr/bin/env python3
"""Cuts the CJK characters of the program's own texts out of the installed Noto Sans CJK fonts.

    make_cjk_subset.py OUTDIR FONTDIR LICENCE SOURCE...

For each face the window may fall back to for Chinese text (the Japanese and the Simplified
Chinese face of the collection) and each weight (Regular, Bold), writes OUTDIR/cjk-<face>-<weight>.otf
holding only the CJK characters found in the SOURCE files (rewritten only when they change), with the glyphs, metrics and hints of
the original, renamed "DspTuner CJK <FACE>" so that it never stands in for the full font. The
licence text of the fonts is copied to OUTDIR/LICENSE beside them. Needs fontTools.
"""
import pathlib
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# face tag -> index of the face in NotoSansCJK-<weight>.ttc
FACES = {"jp": 0, "sc": 2}
WEIGHTS = ("Regular", "Bold")
CJK_RANGES = ((0x2E80, 0x9FFF), (0xF900, 0xFAFF), (0xFE30, 0xFE4F), (0xFF00, 0xFFEF))


def cjk_characters(paths):
    found = set()
    for path in paths:
        text = pathlib.Path(path).read_text(encoding="utf-8", errors="ignore")
        found.update(c for c in text if any(lo <= ord(c) <= hi for lo, hi in CJK_RANGES))
    return "".join(sorted(found))


def rename(font, family, weight):
    full = f"{family} {weight}"
    postscript = full.replace(" ", "-")
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 16):
            names.setName(family, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID in (4,):
            names.setName(full, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID in (3, 6):
            names.setName(postscript, record.nameID, record.platformID, record.platEncID,
                          record.langID)
    # Localised family names (Japanese, Chinese) would name the original font: drop them.
    names.names = [r for r in names.names
                   if not (r.nameID in (1, 4, 16) and r.platformID == 3 and r.langID != 0x409)]
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        top.FullName = full
        top.FamilyName = family


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    out, font_dir, licence, sources = (pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]),
                                       sys.argv[3], sys.argv[4:])
    out.mkdir(parents=True, exist_ok=True)
    text = cjk_characters(sources)
    # The same characters as last time: leave the fonts alone, so nothing is rebuilt after them.
    stamp = out / "characters.txt"
    outputs = [out / f"cjk-{t}-{w.lower()}.otf" for t in FACES for w in WEIGHTS]
    if stamp.exists() and stamp.read_text(encoding="utf-8") == text and all(
            p.exists() for p in outputs + [out / "LICENSE"]):
        return
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    for weight in WEIGHTS:
        for tag, index in FACES.items():
            font = TTFont(font_dir / f"NotoSansCJK-{weight}.ttc", fontNumber=index, lazy=False)
            subsetter = subset.Subsetter(options)
            subsetter.populate(text=text)
            subsetter.subset(font)
            rename(font, f"DspTuner CJK {tag.upper()}", weight)
            font.save(out / f"cjk-{tag}-{weight.lower()}.otf")
    shutil.copyfile(licence, out / "LICENSE")
    stamp.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
