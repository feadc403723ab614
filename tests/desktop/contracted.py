"""Lines in contracted braille, as liblouis writes them with a table, and
whether a reader reads them back as they were written.

    contracted.py TABLE LINE...

Prints, for each line, its cells as Unicode braille patterns, one line of
cells for each line. Fails, saying which, if liblouis reads a line's cells
back as other words: punctuation or a letter standing alone that contracted
braille would take for something else ("C,c" in Unified English Braille
reads back as "Ceac").
"""

import sys

import louis


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: contracted.py TABLE LINE...")
    table, lines = sys.argv[1], sys.argv[2:]
    cells_mode = louis.dotsIO | louis.ucBrl
    misread = []
    for line in lines:
        cells = louis.translateString([table], line, mode=cells_mode)
        read = louis.backTranslateString([table], cells)
        if read != line:
            misread.append("%r reads back as %r" % (line, read))
        print(cells)
    if misread:
        sys.exit("in %s: %s" % (table, "; ".join(misread)))


if __name__ == "__main__":
    main()
