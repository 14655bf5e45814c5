#!/usr/bin/env python3
"""Runs pkeeper in an 80x25 pseudo-terminal, types the main actions and counts the
bytes the program writes for each, once its output has gone quiet.

Usage: bench_terminal.py PKEEPER BANK_DIR [--dump DIR] TERM...
Prints one row per action and one column per TERM value; where the dialog program is
installed, a column per TERM value beside them with its bytes for a menu of the same
entries (first screen, a move) as the anchor.
"""

import argparse
import fcntl
import os
import pty
import shutil
import signal
import select
import struct
import sys
import termios
import time

QUIET = 0.3  # seconds without output that end an action
LIMIT = 10.0  # seconds an action may take at most

# (name, keys); None for a step that is typed but not shown in the table.
ACTIONS = [
    ("main-menu move", b"\x1b[B"),
    (None, b"\x1b[A"),
    ("pop-up open", b"\r"),
    ("pop-up move", b"\x1b[B"),
    ("pop-up close", b"\x1b"),
    ("Quit window open", b"\x1b"),
    ("Quit window close (n)", b"n"),
    (None, b"\x1b"),
]


def read_until_quiet(fd):
    """Bytes written until QUIET seconds pass without any; the time of the last byte.
    Stops at end of file (the program ended)."""
    data = bytearray()
    last = time.monotonic()
    deadline = last + LIMIT
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], QUIET)
        if not ready:
            if data:
                break
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # EIO: the other side closed
            break
        if not chunk:
            break
        data += chunk
        last = time.monotonic()
    return bytes(data), last


def set_size(fd):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))


def run(program, bank_dir, term, dump_dir):
    env = dict(os.environ, TERM=term, LC_ALL="C.UTF-8",
               XDG_CONFIG_HOME=os.path.join(bank_dir, ".config"))
    env.pop("NO_COLOR", None)
    started = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        set_size(0)
        os.chdir(bank_dir)
        os.execve(program, [program], env)
    results = []
    outputs = []
    data, last = read_until_quiet(fd)
    results.append(("first screen", len(data)))
    outputs.append(data)
    first_screen_ms = (last - started) * 1000
    for name, keys in ACTIONS:
        os.write(fd, keys)
        data, _ = read_until_quiet(fd)
        outputs.append(data)
        if name:
            results.append((name, len(data)))
    os.write(fd, b"y")
    data, _ = read_until_quiet(fd)
    outputs.append(data)
    results.append(("quit (y)", len(data)))
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    if dump_dir:
        with open(os.path.join(dump_dir, term + ".out"), "wb") as f:
            f.write(b"".join(outputs))
        for i, chunk in enumerate(outputs):
            with open(os.path.join(dump_dir, "%s.%02d" % (term, i)), "wb") as f:
                f.write(chunk)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit("pkeeper with TERM=%s did not end normally (status %d)" % (term, status))
    return results, first_screen_ms


DIALOG_MENU = ["--backtitle", "Patchkeeper 1.0 -- Librarian and Editor", "--menu", "Main Menu",
               "16", "60", "6", "1", "Edit Preset", "2", "Edit Channel",
               "3", "Midi Options", "4", "File Utils", "5", "Configure", "6", "Quit"]


def run_dialog(term):
    """Bytes of dialog's menu: first screen and one move."""
    env = dict(os.environ, TERM=term, LC_ALL="C.UTF-8", ESCDELAY="25")
    env.pop("NO_COLOR", None)
    pid, fd = pty.fork()
    if pid == 0:
        set_size(0)
        os.execvpe("dialog", ["dialog"] + DIALOG_MENU, env)
    results = {}
    results["first screen"] = len(read_until_quiet(fd)[0])
    os.write(fd, b"\x1b[B")
    results["main-menu move"] = len(read_until_quiet(fd)[0])
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    os.close(fd)
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("bank_dir")
    parser.add_argument("--dump", help="keep the raw output of every action in this directory")
    parser.add_argument("terms", nargs="+")
    args = parser.parse_args()

    columns = []
    for term in args.terms:
        columns.append(run(os.path.abspath(args.program), args.bank_dir, term, args.dump))

    anchors = [run_dialog(term) for term in args.terms] if shutil.which("dialog") else []
    heads = list(args.terms) + ["dialog " + t for t in args.terms[:len(anchors)]]
    names = [name for name, _ in columns[0][0]]
    width = max(len(n) for n in names + ["time to first screen (ms)"])
    cell = max(10, *(len(t) for t in heads))
    print("bytes written".ljust(width) + "".join(t.rjust(cell + 2) for t in heads))
    for row, name in enumerate(names):
        print(name.ljust(width) + "".join(str(c[0][row][1]).rjust(cell + 2) for c in columns) +
              "".join(str(a.get(name, "")).rjust(cell + 2) for a in anchors))
    print("time to first screen (ms)".ljust(width) +
          "".join(("%.0f" % c[1]).rjust(cell + 2) for c in columns))
    if not anchors:
        print("(dialog is not installed: no anchor column; apt-get install dialog)")


if __name__ == "__main__":
    main()
