#!/usr/bin/env python3
"""Times pkeeper's MIDI output over a private JACK server (dummy driver, synchronous mode),
idle and with two busy processes beside it, each figure beside its anchor.

Usage: bench_jack.py PKEEPER BANK_DIR BANK_SYX [--runs N]
BANK_DIR holds the banks the full-screen program lists; BANK_SYX is the 256-dump bank
sent whole. Rows: the first frame with a JACK port (and when the port is open) against
the first frame with output off; one dump sent from the command line against jack_lsp
and the dump's cable time; the whole bank against its cable time, every byte checked.
"""

import argparse
import os
import pty
import select
import shutil
import statistics
import subprocess
import sys
import time

import bench_terminal

CABLE_BYTES_PER_SECOND = 3125
LIMIT = 10.0


def wait_for(what, check, limit=LIMIT):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if check():
            return
        time.sleep(0.05)
    sys.exit("bench_jack: %s did not happen within %.0f s" % (what, limit))


class JackServer:
    """jackd under a name of its own, and jack_midi_dump as the receiving client."""

    def __init__(self, workdir):
        self.name = "pk_bench_%d" % os.getpid()
        self.env = dict(os.environ, JACK_DEFAULT_SERVER=self.name, JACK_NO_START_SERVER="1",
                        JACK_NO_AUDIO_RESERVATION="1")
        self.log = open(os.path.join(workdir, "jackd.log"), "w")
        self.server = subprocess.Popen(
            ["jackd", "-n", self.name, "-r", "-S", "-t", "20000", "-d", "dummy", "-r", "48000",
             "-p", "1024"], env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        wait_for("jackd starting", lambda: self.ports() is not None)
        self.dump_path = os.path.join(workdir, "received.txt")
        self.dump_file = open(self.dump_path, "w")
        self.sink = subprocess.Popen(["stdbuf", "-oL", "jack_midi_dump", "pk_bench_sink"],
                                     env=self.env, stdout=self.dump_file,
                                     stderr=subprocess.DEVNULL)
        wait_for("the receiving client", lambda: "pk_bench_sink:input" in (self.ports() or []))
        self.port = "jack:pk_bench_sink:input"

    def ports(self):
        result = subprocess.run(["jack_lsp"], env=self.env, capture_output=True, text=True)
        return result.stdout.split("\n") if result.returncode == 0 else None

    def received(self):
        """Every byte received so far, in order."""
        data = bytearray()
        with open(self.dump_path) as f:
            for line in f:
                if ":" in line:
                    data += bytes.fromhex(line.split(":", 1)[1])
        return bytes(data)

    def stop(self):
        for process in (self.sink, self.server):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def first_frame(program, bank_dir, env, args):
    """Milliseconds until the first frame is on the terminal (its foot line written), and
    until the foot line names the port in use; quits the program again."""
    started = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        bench_terminal.set_size(0)
        os.chdir(bank_dir)
        os.execve(program, [program] + args, env)
    data = bytearray()
    frame = connected = None
    end = started + LIMIT
    while time.monotonic() < end and connected is None:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        data += chunk
        if frame is None and b"MIDI output" in data:
            frame = time.monotonic()
        # The foot line names the port once connecting and again once connected.
        if b"MIDI output off" in data or data.count(b"pk_bench_sink:input") >= 2:
            connected = time.monotonic()
    os.write(fd, b"\x1b")
    bench_terminal.read_until_quiet(fd)
    os.write(fd, b"y")
    bench_terminal.read_until_quiet(fd)
    os.waitpid(pid, 0)
    os.close(fd)
    if frame is None or connected is None:
        sys.exit("bench_jack: pkeeper %s showed no first frame" % " ".join(args))
    return (frame - started) * 1000, (connected - started) * 1000


def timed(argv, env):
    started = time.monotonic()
    result = subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    took = time.monotonic() - started
    if result.returncode != 0:
        sys.exit("bench_jack: %s failed: %s" % (argv[0], result.stderr.decode(errors="replace")))
    return took


def measure(program, bank_dir, bank, server, runs):
    env = dict(server.env, TERM="xterm-256color", LC_ALL="C.UTF-8",
               XDG_CONFIG_HOME=os.path.join(bank_dir, ".config"))
    rows = []
    off, jack, jack_open = [], [], []
    for _ in range(runs):  # interleaved, so that both see the same load
        off.append(first_frame(program, bank_dir, env, [])[0])
        frame, opened = first_frame(program, bank_dir, env, ["--midi-out", server.port])
        jack.append(frame)
        jack_open.append(opened)
    off_ms = statistics.median(off)
    jack_ms = statistics.median(jack)
    rows.append(("first frame, --midi-out jack (ms)", "%.0f" % jack_ms,
                 "%.0f output off" % off_ms, "%.2fx" % (jack_ms / off_ms)))
    rows.append(("  port open and named on the foot line (ms)",
                 "%.0f" % statistics.median(jack_open), "", ""))

    one, lsp = [], []
    for _ in range(runs):
        before = len(server.received())
        one.append(timed([program, "send", "--preset", "1", "--midi-out", server.port, bank], env))
        lsp.append(timed(["jack_lsp"], env))
        wait_for("the dump arriving", lambda: len(server.received()) >= before + 265)
    dump_cable = 265 / CABLE_BYTES_PER_SECOND
    rows.append(("one-dump send --preset 1 (s)", "%.3f" % statistics.median(one),
                 "jack_lsp %.3f; cable %.3f" % (statistics.median(lsp), dump_cable), ""))

    with open(bank, "rb") as f:
        expected = f.read()
    before = len(server.received())
    took = timed([program, "send", "--midi-out", server.port, bank], env)
    wait_for("the whole bank arriving", lambda: len(server.received()) >= before + len(expected))
    received = server.received()[before:]
    cable = len(expected) / CABLE_BYTES_PER_SECOND
    rows.append(("256-dump bank send (s)", "%.2f" % took, "cable %.2f" % cable,
                 "%.3fx, %s" % (took / cable,
                                "every byte in order" if received == expected
                                else "RECEIVED %d BYTES, NOT THE BANK" % len(received))))
    return rows


def print_rows(title, rows):
    print(title)
    width = max(len(r[0]) for r in rows)
    for name, value, anchor, ratio in rows:
        print("  " + name.ljust(width) + value.rjust(10) + "   " + anchor.ljust(28) + ratio)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("bank_dir")
    parser.add_argument("bank")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    for tool in ("jackd", "jack_lsp", "jack_midi_dump", "stdbuf"):
        if shutil.which(tool) is None:
            sys.exit("bench_jack: %s is missing (Debian packages jackd2, coreutils)" % tool)
    program = os.path.abspath(args.program)
    server = JackServer(args.bank_dir)
    busy = []
    try:
        print_rows("JACK, idle", measure(program, args.bank_dir, args.bank, server, args.runs))
        # Two processes that never sleep, as a build beside the program would.
        busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(2)]
        print_rows("JACK, two busy processes beside it",
                   measure(program, args.bank_dir, args.bank, server, args.runs))
    finally:
        for process in busy:
            process.kill()
            process.wait()
        server.stop()


if __name__ == "__main__":
    main()
