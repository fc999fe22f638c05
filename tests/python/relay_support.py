"""A TCP relay on 127.0.0.1 that holds every byte it passes for a delay, each way, as a
network hop does: a client connects to the relay, which connects to the target and
forwards both directions in order, each chunk sent on once it is `delay_ms` old. It runs
in a child process of its own, so that its timing does not hang on the interpreter lock
of the process under test.

    with relay("127.0.0.1", port, delay_ms=1) as (host, relay_port):
        z.CommitDatabase.connect(host, service=str(relay_port))

Run as a script: relay_support.py TARGET_HOST TARGET_PORT DELAY_MS; it prints the port
it listens on, then serves until its standard input closes."""
import asyncio
import contextlib
import os
import subprocess
import sys
import time


async def _forward(reader, writer, delay):
    """Copies reader to writer, each chunk held until it is delay seconds old."""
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
    try:
        while True:
            data = await reader.read(1 << 16)
            if not data:
                break
            queue.put_nowait((time.monotonic() + delay, data))
    except (ConnectionError, OSError):
        pass
    queue.put_nowait((0, None))
    try:
        await sender
    except (ConnectionError, OSError):
        pass


async def _serve(target_host, target_port, delay):
    async def client(client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_connection(target_host, target_port)
        except OSError:
            client_writer.close()
            return
        await asyncio.gather(_forward(client_reader, server_writer, delay),
                             _forward(server_reader, client_writer, delay))

    server = await asyncio.start_server(client, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    loop = asyncio.get_running_loop()
    # Ends when the parent closes the pipe (or dies).
    await loop.run_in_executor(None, sys.stdin.read)
    os._exit(0)


@contextlib.contextmanager
def relay(target_host, target_port, delay_ms):
    """Starts a relay to target_host:target_port that delays each direction by delay_ms;
    yields the (host, port) that clients connect to, and ends it on leaving."""
    child = subprocess.Popen([sys.executable, __file__, target_host, str(target_port), str(delay_ms)],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        port = int(child.stdout.readline())
        yield "127.0.0.1", port
    finally:
        child.stdin.close()
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


if __name__ == "__main__":
    asyncio.run(_serve(sys.argv[1], int(sys.argv[2]), float(sys.argv[3]) / 1000.0))
