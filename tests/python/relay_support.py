"""A TCP relay on 127.0.0.1 that holds every byte it passes for a delay, each way, as a
network hop does: a client connects to the relay, which connects to the target and
forwards both directions in order, each chunk sent on once it is `delay_ms` old. A
relay may also add to each chunk's delay a random one, uniform from 0 to `jitter_ms`
(the order kept), and pass each direction at most `bytes_per_second` (a narrow link);
its delay may change while it runs (set_delay). It runs in a child process of its own,
so that its timing does not hang on the interpreter lock of the process under test.

    with relay("127.0.0.1", port, delay_ms=1) as (host, relay_port):
        z.CommitDatabase.connect(host, service=str(relay_port))

Run as a script: relay_support.py TARGET_HOST TARGET_PORT DELAY_MS [JITTER_MS
[BYTES_PER_SECOND]]; it prints the port it listens on, then serves until its standard
input closes; a line "delay MS" on it sets the delay of the chunks received from then
on, answered by a line "ok"."""
import asyncio
import contextlib
import os
import random
import subprocess
import sys
import time


class _Link:
    """What the relay does to a chunk: its delay (seconds, changed by set_delay), the
    jitter's bound and the bytes a second (0: no bound)."""

    def __init__(self, delay, jitter, rate):
        self.delay, self.jitter, self.rate = delay, jitter, rate


async def _forward(reader, writer, link):
    """Copies reader to writer, each chunk held for the link's delay (and jitter), in
    order, behind the chunks before it as long as their bytes take at its rate."""
    queue = asyncio.Queue()

    async def send():
        while True:
            due, data = await queue.get()
            if data is None:
                break
            wait = due - time.monotonic()
            if wait > 0:
                await asyncio.sleep(wait)
            writer.write(data)
            await writer.drain()
        writer.close()

    sender = asyncio.ensure_future(send())
    # When the link has passed the bytes received so far, and when the last chunk is due.
    passed = last_due = 0.0
    try:
        while True:
            data = await reader.read(1 << 16)
            if not data:
                break
            now = time.monotonic()
            if link.rate:
                passed = max(passed, now) + len(data) / link.rate
                now = passed
            last_due = max(last_due, now + link.delay + random.uniform(0.0, link.jitter))
            queue.put_nowait((last_due, data))
    except (ConnectionError, OSError):
        pass
    queue.put_nowait((0, None))
    try:
        await sender
    except (ConnectionError, OSError):
        pass


async def _serve(target_host, target_port, link):
    async def client(client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_connection(target_host, target_port)
        except OSError:
            client_writer.close()
            return
        await asyncio.gather(_forward(client_reader, server_writer, link),
                             _forward(server_reader, client_writer, link))

    server = await asyncio.start_server(client, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    loop = asyncio.get_running_loop()
    # Ends when the parent closes the pipe (or dies).
    while True:
        line = await loop.run_in_executor(None, sys.stdin.readline)
        if not line:
            break
        command = line.split()
        if len(command) == 2 and command[0] == "delay":
            link.delay = float(command[1]) / 1000.0
            print("ok", flush=True)
    os._exit(0)


class Relayed(tuple):
    """The (host, port) that clients of a running relay connect to."""

    def set_delay(self, delay_ms):
        """Holds the chunks the relay receives from now on for delay_ms (each way)."""
        self._child.stdin.write(f"delay {delay_ms}\n")
        self._child.stdin.flush()
        if self._child.stdout.readline().strip() != "ok":
            raise RuntimeError("the relay did not take its new delay")


@contextlib.contextmanager
def relay(target_host, target_port, delay_ms, jitter_ms=0, bytes_per_second=0):
    """Starts a relay to target_host:target_port that delays each direction by delay_ms
    and a random share of jitter_ms, at most bytes_per_second (0: no bound); yields the
    Relayed (host, port) that clients connect to, and ends it on leaving."""
    child = subprocess.Popen(
        [sys.executable, __file__, target_host, str(target_port), str(delay_ms), str(jitter_ms),
         str(bytes_per_second)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        relayed = Relayed(("127.0.0.1", int(child.stdout.readline())))
        relayed._child = child
        yield relayed
    finally:
        child.stdin.close()
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


if __name__ == "__main__":
    arguments = sys.argv[1:] + ["0"] * (5 - len(sys.argv[1:]))
    asyncio.run(_serve(arguments[0], int(arguments[1]),
                       _Link(float(arguments[2]) / 1000.0, float(arguments[3]) / 1000.0, float(arguments[4]))))
