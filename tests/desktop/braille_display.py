"""A braille display that exists only as a socket: brltty's virtual driver
connects to it as a client (`-b vr -d client:SOCKET`), learns its size, and
sends it every window it would show on real cells.

    braille_display.py SOCKET LOG [CELLS] <KEYS

The display has CELLS cells (40 unless told) on one row. Each window brltty
shows is written to LOG as one line: "text<TAB>" and the window's characters,
all CELLS of them, as brltty had them before it turned them into dots; and
"dots<TAB>" and the same window as Unicode braille patterns, the dots a
reader feels, in literary braille's six dots (dots 7 and 8, the computer
braille table's capitals and symbols, and the cursor, are left out). A window that changes only its text or only its dots gives one
line of that kind. Each line read from standard input is a key of the
display, pressed: a brltty command such as FWINRT (pan right), passed on to
brltty as it stands. Should brltty drop the connection and come back, the
display answers it again. The display runs until it is stopped.
"""

import os
import selectors
import socket
import sys


def unquote(line, start):
    """The string that begins with the double quote at line[start], without
    its quotes and with its backslash escapes undone."""
    out = []
    i = start + 1
    while i < len(line) and line[i] != '"':
        if line[i] == "\\" and i + 1 < len(line):
            i += 1
            if line[i] in "Xx":
                out.append(chr(int(line[i + 1:i + 3], 16)))
                i += 3
                continue
        out.append(line[i])
        i += 1
    return "".join(out)


def pattern(cell):
    """A cell given as its dot numbers ("1" "145" "1457" ""), as the Unicode
    braille pattern of its dots 1 to 6: dot n is bit n-1 above U+2800."""
    bits = 0
    for dot in cell.strip():
        if dot in "123456":
            bits |= 1 << (int(dot) - 1)
    return chr(0x2800 + bits)


class Display:
    def __init__(self, log, cells):
        self.log = log
        self.cells = cells
        self.brltty = None  # the connection from brltty, while there is one
        self.pending = b""

    def write(self, kind, text):
        self.log.write("%s\t%s\n" % (kind, text))
        self.log.flush()

    def connected(self, connection):
        self.brltty = connection
        self.pending = b""
        connection.sendall(b"cells %d\n" % self.cells)

    def received(self):
        """Reads what brltty sent; False once it has closed the connection."""
        data = self.brltty.recv(4096)
        if not data:
            self.brltty.close()
            self.brltty = None
            self.write("other", "brltty closed the connection")
            return False
        self.pending += data
        while b"\n" in self.pending:
            raw, self.pending = self.pending.split(b"\n", 1)
            self.shown(raw.decode("utf-8", "replace").rstrip("\r"))
        return True

    def shown(self, line):
        word = line.split(" ", 1)[0].lower()
        quote = line.find('"')
        if word == "visual" and quote >= 0:
            self.write("text", unquote(line, quote))
        elif word == "braille" and quote >= 0:
            self.write("dots", "".join(map(pattern, unquote(line, quote).split("|"))))
        else:
            self.write("other", line)

    def press(self, key):
        if self.brltty is None:
            self.write("other", "no brltty to press %s for" % key)
            return
        self.brltty.sendall(key.encode() + b"\n")


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: braille_display.py SOCKET LOG [CELLS] <KEYS")
    path, log_path = sys.argv[1], sys.argv[2]
    cells = int(sys.argv[3]) if len(sys.argv) == 4 else 40
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    # Bound under a name of its own first: the socket appears under its real
    # name only once it listens, so that whoever waits for it can connect.
    listener.bind(path + ".new")
    listener.listen(1)
    os.rename(path + ".new", path)
    keys = sys.stdin.fileno()
    pressed = b""
    with open(log_path, "a", encoding="utf-8") as log:
        display = Display(log, cells)
        events = selectors.DefaultSelector()
        events.register(listener, selectors.EVENT_READ, "listener")
        events.register(keys, selectors.EVENT_READ, "keys")
        while True:
            for key, _ in events.select():
                if key.data == "listener":
                    connection, _ = listener.accept()
                    if display.brltty is not None:
                        events.unregister(display.brltty)
                        display.brltty.close()
                    display.connected(connection)
                    events.register(connection, selectors.EVENT_READ, "brltty")
                elif key.data == "brltty":
                    connection = display.brltty
                    if not display.received():
                        events.unregister(connection)
                else:
                    data = os.read(keys, 4096)
                    if not data:
                        # No more keys will come; the display still shows.
                        events.unregister(keys)
                    pressed += data
                    while b"\n" in pressed:
                        line, pressed = pressed.split(b"\n", 1)
                        if line.strip():
                            display.press(line.decode().strip())


if __name__ == "__main__":
    main()
