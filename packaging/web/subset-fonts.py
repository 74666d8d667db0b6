#!/usr/bin/python3
"""Makes the page's fonts: Liberation Sans cut to the characters the game's texts can need.

    subset-fonts.py SOURCE_DIR FONT_DIR OUT_DIR

The game's own texts are Russian, from its sources; its counters are digits; its error texts
hold file names and the libraries' own words, which may be anything a name can be. So the
fonts keep every character of the Latin (Basic, Latin-1, Extended-A) and Cyrillic blocks, the
general punctuation, the signs a Russian text uses (No., the euro, the replacement character),
and besides those every character that a source file of the game (SOURCE_DIR/src) holds. The
glyphs kept are as they were, hinting, kerning (the legacy kern table too, which FreeType
reads) and the missing-glyph box included. Being a modified version, a font is renamed
(Zennovar Sans, files ZennovarSans-FACE.ttf) as the SIL Open Font License asks of one whose
name is reserved; its copyright and licence stay in it.

Debian's fonttools (Debian's own python3, where that module is).
"""

import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

RANGES = ((0x20, 0x7E), (0xA0, 0x17F), (0x400, 0x4FF), (0x2000, 0x206F), (0x20AC, 0x20AC),
          (0x2116, 0x2116), (0x2122, 0x2122), (0xFFFD, 0xFFFD))
FACES = ("Regular", "Bold")
OLD_NAMES = (("Liberation Sans", "Zennovar Sans"), ("LiberationSans", "ZennovarSans"))
# The names that say what the font is called; the copyright, trademark and licence stay.
NAME_IDS = (1, 3, 4, 6, 16, 17, 18, 21, 22)


def source_characters(source_dir):
    """Every character beyond ASCII that a source file of the game holds."""
    characters = set()
    for path in sorted((source_dir / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            characters.update(ch for ch in path.read_text(encoding="utf-8") if ord(ch) > 0x7E)
    return characters


def wanted(source_dir):
    codepoints = {code for low, high in RANGES for code in range(low, high + 1)}
    return codepoints | {ord(ch) for ch in source_characters(source_dir)}


def cut(source, out, codepoints):
    options = subset.Options()
    options.notdef_outline = True
    options.legacy_kern = True
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.drop_tables += ["FFTM"]
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in NAME_IDS:
            text = record.toUnicode()
            for old, new in OLD_NAMES:
                text = text.replace(old, new)
            record.string = text
    font.save(out)


def main(argv):
    if len(argv) != 4:
        print("usage: subset-fonts.py SOURCE_DIR FONT_DIR OUT_DIR", file=sys.stderr)
        return 2
    source_dir, font_dir, out_dir = (pathlib.Path(arg) for arg in argv[1:])
    codepoints = wanted(source_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    for face in FACES:
        source = font_dir / f"LiberationSans-{face}.ttf"
        out = out_dir / f"ZennovarSans-{face}.ttf"
        cut(str(source), str(out), codepoints)
        print(f"subset-fonts: {out.name} {out.stat().st_size} bytes of {source.stat().st_size}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
