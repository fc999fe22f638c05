"""Helpers of the interpreters whose calls wait: a reader of the remote protocols'
frames, a process that holds an SQLite file's write lock, a SIGALRM handler that
raises or not, and a thread of pure Python that notes when it runs."""
import signal
import struct
import subprocess
import sys
import threading
import time


def read_frame(peer):
    """One frame (its 8-byte big-endian length, then the body) from the socket, or None
    once the peer has closed."""
    data, size = bytearray(), 8
    while len(data) < size:
        piece = peer.recv(size - len(data))
        if not piece:
            return None
        data += piece
        if size == 8 and len(data) == 8:
            size += struct.unpack(">Q", data)[0]
    return bytes(data)


# Python code for a process of its own: holds the write lock (BEGIN IMMEDIATE) of the
# file named by its first argument, or the exclusive lock that keeps readers out too
# (BEGIN EXCLUSIVE, given EXCLUSIVE as its second), says "locked" once it has it, and
# lets go once a line comes on its input.
WRITE_LOCK_HOLDER = """
import sqlite3, sys
plain = sqlite3.connect(sys.argv[1], isolation_level=None)
plain.execute("BEGIN " + (sys.argv[2] if len(sys.argv) > 2 else "IMMEDIATE"))
print("locked", flush=True)
sys.stdin.readline()
plain.execute("ROLLBACK")
"""


class FileLock:
    """Another process (WRITE_LOCK_HOLDER) that holds the file's write lock until the
    first let_go(), from any thread, or from a signal handler that no other let_go()
    of the main thread can be under. Later calls do nothing: the process may be
    ending by then, or have ended, and its input is closed."""

    def __init__(self, path, kind="IMMEDIATE"):
        self.holder = subprocess.Popen([sys.executable, "-c", WRITE_LOCK_HOLDER, str(path), kind], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True)
        assert self.holder.stdout.readline() == "locked\n"
        self.letting_go = threading.Lock()

    def let_go(self):
        with self.letting_go:
            if not self.holder.stdin.closed:
                self.holder.stdin.write("\n")
                self.holder.stdin.close()

    def release(self):
        """Lets go, and waits until the process has ended."""
        self.let_go()
        self.holder.wait(20)


class Raised(Exception):
    """What the alarm's handler raises."""


def alarm_in(seconds, raises):
    """Sends SIGALRM to the process after the seconds, to a handler that raises Raised
    or does nothing; the list of the signals it handled."""
    handled = []

    def handler(number, frame):
        handled.append(number)
        if raises:
            raise Raised()
    signal.signal(signal.SIGALRM, handler)
    signal.setitimer(signal.ITIMER_REAL, seconds)
    return handled


# The longest a call that keeps the interpreter lock lets other threads wait between the
# moments it lets the lock go: a wait's look for signals, a pure-Python loop at that
# switch interval.
STARVING_MOMENTS_APART = 0.1


class Ticker:
    """A thread of pure Python that notes the time each round of a 1 ms sleep, from the
    entry into a with block to its end."""

    def __init__(self):
        self.moments = []
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.tick, daemon=True)

    def tick(self):
        while not self.stop.is_set() and len(self.moments) < 100000:
            self.moments.append(time.monotonic())
            time.sleep(0.001)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exception):
        self.stop.set()
        self.thread.join(20)

    def ran_amid(self, started, ended):
        """Whether it ran through the middle half of the span of a call: its gaps longer
        than a quarter of STARVING_MOMENTS_APART cover less than half of that half. A call
        that keeps the interpreter lock lets it run only in the moments it lets the lock
        go, a tick each (a few more while the call's own thread waits for a CPU to take
        the lock back), so such gaps cover nearly all of it; one that gives the lock up
        lets it tick every few milliseconds under any load, a scheduling hiccup leaving
        such a gap here and there."""
        quarter = (ended - started) / 4
        assert quarter >= STARVING_MOMENTS_APART, f"a span of {ended - started:.3f} s is too short to tell"
        begin, end = started + quarter, ended - quarter
        points = [begin] + [moment for moment in self.moments if begin < moment < end] + [end]
        long_gaps = sum(later - earlier for earlier, later in zip(points, points[1:])
                        if later - earlier > STARVING_MOMENTS_APART / 4)
        return long_gaps < (end - begin) / 2
