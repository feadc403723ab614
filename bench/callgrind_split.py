#!/usr/bin/env python3
"""Splits a callgrind count of instructions into what the work was for.

    callgrind_split.py CALLGRIND_OUT...

Several counts are added up: those of one process across an exec, such as
`vantrelle` up to its exec of the window program and the window program.

The count must come from `valgrind --tool=callgrind --separate-callers=N
--compress-strings=no --compress-pos=no`: every function's cost is then kept
apart by the chain of its N innermost callers, so each instruction can be put
under the innermost function on its chain that belongs to a part of the work.
The functions of fontconfig, FreeType, HarfBuzz, libpng and zlib count for
the part of the Qt function that called them, and by themselves only where no
such function is on the chain. Nothing is counted twice, and the parts add up
to the total. A QLineEdit
constructor that loads a font engine thus pays "font matching" for the engine
and "widgets" only for the rest; shaping a label's text that first has to find
its font pays "font matching" for the finding and "glyphs" for the shaping.

The parts, by the functions that do them:

  fontconfig setup  fontconfig reading its configuration and caches: FcInit*,
                    FcConfigParseAndLoad and the configuration builders
  font listing      Qt listing the installed fonts into its font database:
                    QFontconfigDatabase::populateFontDatabase,
                    QFontDatabasePrivate::ensureFontDatabase
  font matching     finding and loading a font for a request: QFontDatabase*,
                    QFontconfigDatabase::*, QFont*, QFontEngine* (loading),
                    FreeType faces, every other Fc* call (substitution,
                    sorting the fallbacks)
  glyphs            text layout, shaping and rasterising: QTextEngine,
                    QTextLayout/QTextLine, QFontMetrics, HarfBuzz, the glyph
                    methods of the font engines, FreeType's glyph loading,
                    the glyph caches and the raster engine's glyph blitting
  pictures          decoding and drawing pictures and icons: QImageReader and
                    the format handlers, libpng and zlib's inflate, QIcon,
                    QPainter::drawPixmap/drawImage, and the program's own
                    functions named for a picture, drawing or icon
  widgets           building the widgets: the constructors of Qt's widget
                    classes and of the program's own classes, and Form1 being
                    built from its layout table, outside the parts above
  painting          the rest of a paint: the repaint manager, paint events,
                    QPainter, QRasterPaintEngine, the backing store
  toolkit           all else: `vantrelle` up to its exec of the window
                    program, loading and linking the libraries, the
                    application object, the platform plugin and the X
                    connection, creating and mapping the window, the event
                    loop

Prints one line per part, "name<TAB>instructions", toolkit first.
"""

import collections
import re
import sys

# The functions that mark a part, tried in this order on each function's name.
# The innermost of them on a chain decides; fontconfig, FreeType, HarfBuzz,
# libpng and zlib count for the part of whatever Qt function called them.
CONTAINERS = [
    ("fontconfig setup", r"^Fc(Init|ConfigParseAndLoad|ConfigBuildFonts|ConfigGetCurrent"
                         r"|ConfigEnsure|ConfigUptodate|ConfigHome|ConfigAppFont)"),
    ("font listing", r"^(QFontconfigDatabase::populate|QFontDatabasePrivate::ensureFontDatabase"
                     r"|QFontDatabasePrivate::invalidate|qt_registerFont)"),
    ("glyphs", r"^(QTextEngine|QStackTextEngine|QTextLayout|QTextLine|QTextItemInt|QFontMetrics\w*"
               r"|QTextureGlyphCache|QImageTextureGlyphCache|QGlyphRun"
               r"|QFontEngine\w*::(\w*[Gg]lyph\w*|recalcAdvances|stringToCMap|alphaMap\w*"
               r"|lockedAlphaMap\w*|unlockAlphaMap\w*|addOutlineToPath|boundingBox|shape\w*)"
               r"|QRasterPaintEngine::(drawCachedGlyphs|drawTextItem)|QPainter::drawText"
               r"|QPainterPrivate::drawTextItem|qt_alphamapblit\w*|qt_alphargbblit\w*)"),
    ("font matching", r"^(QFontDatabase|QFontconfigDatabase|QFreetypeFace|QFontEngine|QFont\b"
                      r"|QFontPrivate|QFontDef|QFontCache|QPlatformFontDatabase)"),
    ("pictures", r"^(QImageReader|QImageIOHandler|Q\w+Handler::|QImageIOPlugin"
                 r"|QImage::(load|fromData)|QPixmap::(load|fromImage|loadFromData)"
                 r"|QIcon|QPixmapIconEngine|QPainter::(drawPixmap|drawImage)"
                 r"|vantrelle::(\w+::|\(anonymous namespace\)::)*\w*([Pp]icture|[Dd]rawing|[Ii]con))"),
    ("widgets", r"^((QWidget|QFrame|QLabel|QLineEdit|QAbstractButton|QPushButton|QWidgetLineControl"
                r"|QAccessibleWidget)(Private)?::(QWidget|QFrame|QLabel|QLineEdit|QAbstractButton"
                r"|QPushButton|QWidgetLineControl|init)\b|vantrelle::Form1::(Form1|build\w*)"
                r"|vantrelle::(?P<widget>\w+)::(?P=widget)\b)"),
    ("painting", r"^(QWidgetRepaintManager|QWidgetPrivate::(drawWidget|paintSiblingsRecursive"
                 r"|sendPaintEvent|paintBackground)|QPainter|QRasterPaintEngine|QPaintEngineEx"
                 r"|QRasterizer|QBackingStore|QXcbBackingStore|QRasterBuffer|qt_\w*blend"
                 r"|(\w+::)+paintEvent|QStyle\w*::draw|QFusionStyle::draw|QCommonStyle::draw"
                 r"|qDrawShade|qDrawPlain|qDrawWinPanel)"),
]
# The libraries' own functions, for when no Qt function above called them.
LIBRARIES = [
    ("glyphs", r"^(_?hb_|FT_(Load_Glyph|Render_Glyph|Get_Glyph|Outline_|Get_Advance|Get_Kerning)"
               r"|ft_smooth|gray_|af_|TT_Load_Glyph|TT_Hint_Glyph|tt_loader)"),
    ("font matching", r"^(Fc|FT_|FcFreeType|tt_|sfnt_|cff_|T1_|ps_)"),
    ("pictures", r"^(png_|inflate|adler32|crc32)"),
]
ORDER = ["toolkit", "fontconfig setup", "font listing", "font matching", "widgets", "glyphs",
         "pictures", "painting"]


def classifier(rules):
    compiled = [(name, re.compile(pattern)) for name, pattern in rules]
    known = {}

    def part_of(function):
        """The part a function's own work belongs to, or None."""
        if function not in known:
            known[function] = next((name for name, p in compiled if p.search(function)), None)
        return known[function]

    return part_of


container_of = classifier(CONTAINERS)
library_of = classifier(LIBRARIES)


def self_costs(path):
    """Instructions spent in each context (a function and its callers), each
    context's own cost only: a call's cost line is the callee's, not ours."""
    costs = collections.Counter()
    context = None
    call_line = False
    with open(path, errors="replace") as lines:
        for line in lines:
            first = line[:1]
            if first.isdigit() or first in "+-*":
                if call_line:
                    call_line = False
                else:
                    fields = line.split()
                    if len(fields) >= 2:
                        costs[context] += int(fields[1])
            elif line.startswith("fn="):
                context = line[3:].rstrip("\n")
            elif line.startswith("calls="):
                call_line = True
    return costs


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: callgrind_split.py CALLGRIND_OUT...")
    costs = collections.Counter()
    for path in sys.argv[1:]:
        costs.update(self_costs(path))
    parts = collections.Counter()
    for context, cost in costs.items():
        # innermost first: the function itself, its caller, that one's caller...
        chain = (context or "").split("'")
        part = next((p for p in map(container_of, chain) if p), None)
        if part is None:
            part = next((p for p in map(library_of, chain) if p), "toolkit")
        parts[part] += cost
    for name in ORDER:
        print(f"{name}\t{parts[name]}")


if __name__ == "__main__":
    main()
