#!/usr/bin/python3
"""The page's fonts (packaging/web/subset-fonts.py) against Liberation Sans, whole.

    page-fonts.py SOURCE_DIR FONT_DIR SUBSET_DIR

Every character the game's sources hold and every one of the kept blocks that the whole font
draws is in the subset, drawn by the same glyph: the same outline, hinting program and advance,
the same kerning with every other kept character; the font-wide hinting tables are the same;
the font is named Zennovar Sans with its copyright and licence kept. Prints what it found; exits
1 on any difference.
"""

import importlib.util
import pathlib
import sys

from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
spec = importlib.util.spec_from_file_location("subset_fonts", ROOT / "packaging/web/subset-fonts.py")
subset_fonts = importlib.util.module_from_spec(spec)
spec.loader.exec_module(subset_fonts)
failures = []


def check(ok, what):
    print(f"{'ok' if ok else 'FAIL'}: {what}")
    if not ok:
        failures.append(what)


def glyph_shape(font, name):
    glyph = font["glyf"][name]
    glyph.expand(font["glyf"])
    if glyph.isComposite():
        return ("composite", [(glyph_shape(font, c.glyphName), c.x, c.y, c.flags)
                              for c in glyph.components],
                bytes(glyph.program.getBytecode()) if hasattr(glyph, "program") else b"")
    if glyph.numberOfContours == 0:
        return ("empty",)
    return (list(glyph.coordinates), list(glyph.endPtsOfContours), list(glyph.flags),
            bytes(glyph.program.getBytecode()))


def kerning(font):
    if "kern" not in font:
        return {}
    pairs = {}
    for table in font["kern"].kernTables:
        pairs.update(table.kernTable)
    return pairs


def compare(whole_path, subset_path, wanted, source_characters):
    whole = TTFont(whole_path)
    part = TTFont(subset_path)
    whole_cmap = whole.getBestCmap()
    part_cmap = part.getBestCmap()
    name = pathlib.Path(subset_path).name
    missing = sorted(ch for ch in source_characters if ord(ch) not in part_cmap)
    check(not missing, f"{name} holds every character of the game's sources"
          f" ({len(source_characters)}){': lacks ' + ''.join(missing) if missing else ''}")
    drawn = [code for code in sorted(wanted) if code in whole_cmap]
    lacking = [code for code in drawn if code not in part_cmap]
    check(not lacking, f"{name} maps all {len(drawn)} kept characters the whole font draws")
    differing = [code for code in drawn if code in part_cmap and (
        glyph_shape(whole, whole_cmap[code]) != glyph_shape(part, part_cmap[code])
        or whole["hmtx"][whole_cmap[code]] != part["hmtx"][part_cmap[code]])]
    check(not differing, f"{name} draws them with the whole font's glyphs and advances"
          f"{': not ' + ' '.join(hex(c) for c in differing[:10]) if differing else ''}")
    for table in ("fpgm", "prep", "cvt ", "gasp"):
        check(table in part and whole[table].compile(whole) == part[table].compile(part),
              f"{name}: its {table.strip()} table is the whole font's")
    kept = {whole_cmap[code] for code in drawn}
    whole_pairs = {pair: value for pair, value in kerning(whole).items()
                   if pair[0] in kept and pair[1] in kept}
    part_pairs = kerning(part)
    check(whole_pairs and all(part_pairs.get(pair) == value for pair, value in whole_pairs.items()),
          f"{name} kerns its {len(whole_pairs)} pairs as the whole font does")
    names = {record.nameID: record.toUnicode() for record in part["name"].names
             if record.platformID == 3}
    check(names.get(1) == "Zennovar Sans" and "Liberation" not in names.get(4, "Liberation")
          and names.get(0) == {r.nameID: r.toUnicode() for r in whole["name"].names
                               if r.platformID == 3}[0] and "Open Font License" in names.get(13, ""),
          f"{name} is named {names.get(4)!r}, its copyright and licence kept")


def main(argv):
    source_dir, font_dir, subset_dir = (pathlib.Path(arg) for arg in argv[1:4])
    wanted = subset_fonts.wanted(source_dir)
    characters = subset_fonts.source_characters(source_dir)
    for face in subset_fonts.FACES:
        compare(font_dir / f"LiberationSans-{face}.ttf", subset_dir / f"ZennovarSans-{face}.ttf",
                wanted, characters)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
