"""Compares builds of the module on calls that threads share: one connection, one
store. It runs each build's interpreter (--python NAME=PATH, once per build) as a
worker process of its own, pinned to the CPUs of --cpus (the last four this process may
use, by default) with its servers, and prints the builds side by side, each figure
with its ratio to the best build's.

- calls: 1, 2, 4, 8 and 16 threads sharing one connection to a server (a child
  process of the worker over a file in /dev/shm, over a local socket and over
  127.0.0.1), each thread making --calls calls (ping, commit_header) or --dispatches
  dispatches through one store on that connection (each thread on a key of its own):
  the calls per second over all threads (calls over the time from their release to
  the last one's end), the median of --rounds rounds. Within a round each figure's
  calls are made in --slices slices, the builds taking turns slice by slice (the
  first of each turn changing), so that a change of the machine's speed, which on a
  shared machine comes and goes within a second, falls on all of them alike; and each
  round runs in new workers with new servers, started by another build first, so that
  where the scheduler first put a worker's threads and its servers (which a worker
  keeps, and which depends on the processes started before) falls on all of them
  alike too. "x best": the best build's calls/s over this one's (the time per call over
  the best's), each build's figure first taken round by round over the geometric mean
  of the builds' figures in that round, then the median over the rounds; so that the
  speed of a round, which changes from one round to the next by more than the builds
  differ, falls out (the calls/s printed are the medians of the rounds as they came).
- waits: beside a thread that dispatches in a loop through a store, over a served
  local socket and on a file, 100 calls of the main thread, then of another thread:
  `last_commit_id` on the same database object and a dispatch on the same store; the
  longest call in ms and in the loop's dispatches made meanwhile, the worst of the
  rounds. The interpreter switches threads every 0.5 ms meanwhile (as
  tests/python/test_call_turns.py does). A call passes at most 50 ms or at most 20 of
  the loop's dispatches; the loop stops after 20,000 dispatches or 60 s, so that a
  call kept out for ever ends too.
- stress: 12 threads and the main thread dispatch through one store over a served
  local socket for --seconds, a SIGALRM every 3 ms whose handler calls the same
  database (`last_commit_id` and a dispatch on the same store, in turn); the
  dispatches made, the errors by message (where they came from: a thread, the main
  thread, the handler), and the longest call. It fails on any "deadlock" refusal, on
  a call over 2 s, or when the run has not ended 60 s after its time (then its
  worker is killed).

Usage: python bench/shared_calls.py --python NAME=PATH [--python NAME=PATH ...]
           [--only calls|waits|stress] [--cpus LIST] [--rounds N] [--slices N]
           [--calls N] [--dispatches N] [--seconds S]
(the script itself needs no zlzorun; each PATH's interpreter has the build to time)"""
import argparse
import collections
import json
import os
import selectors
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
THREADS = (1, 2, 4, 8, 16)
LINKS = ("local", "inet")
CALLS = ("ping", "commit_header", "dispatch")
WAIT_CALLS = 100
MOST_MS = 50.0
MOST_DISPATCHES = 20
LOOP_LIMIT = 20_000
LOOP_SECONDS = 60.0
STRESS_THREADS = 12
ALARM_SECONDS = 0.003
LONGEST_SECONDS = 2.0
GRACE_SECONDS = 60.0

# A server's process: serves the file on 127.0.0.1's port or at the local socket's
# path until killed or until its parent (the worker) has gone.
SERVER = r"""
import os, sys
import zlzorun as z
path, kind, where = sys.argv[1:4]
passive = z.Socket.create_passive_inet("127.0.0.1", where) if kind == "inet" else z.Socket.create_passive_local(where)
server = z.CommitDatabaseServer(path, passive, z.LoggerNull(20).logging(), z.Cancelation(), finish_grace_period=1)
server.start()
print("serving", flush=True)
parent = os.getppid()
while os.getppid() == parent:
    server.step(1)
"""


# --- the worker: one build's interpreter, answering one JSON line a command ---

class Crew:
    """`threads` threads that each run work(slot) `calls` times whenever run() lets
    them go, all at once; run() returns the seconds from their release to the last
    one's end."""

    def __init__(self, threads, calls, work):
        self.calls, self.work, self.errors = calls, work, []
        self.start, self.end = threading.Barrier(threads + 1), threading.Barrier(threads + 1)
        self.threads = [threading.Thread(target=self.serve, args=(slot,), daemon=True) for slot in range(threads)]
        for thread in self.threads:
            thread.start()

    def serve(self, slot):
        try:
            while True:
                self.start.wait()
                try:
                    for _ in range(self.calls):
                        self.work(slot)
                except Exception as error:
                    self.errors.append(repr(error))
                self.end.wait()
        except threading.BrokenBarrierError:
            pass

    def run(self):
        self.start.wait()
        began = time.perf_counter()
        self.end.wait()
        elapsed = time.perf_counter() - began
        if self.errors:
            raise RuntimeError(self.errors[0])
        return elapsed

    def close(self):
        self.start.abort()
        for thread in self.threads:
            thread.join(30)


class Failures:
    """A store's notifier that keeps, for each thread, the error of its last dispatch
    (a dispatch hands the errors of its commit to the notifier)."""

    NOTIFICATIONS = ("notify_database_did_open", "notify_database_did_close", "notify_state_did_change",
                     "notify_definitions_did_change", "notify_stop_live", "notify_reset_database",
                     "notify_database_will_reset", "notify_database_did_reset")

    def __init__(self):
        self.local = threading.local()
        for name in self.NOTIFICATIONS:
            setattr(self, name, lambda *arguments: None)

    def notify_dispatch_error(self, error):
        self.local.error = "%s: %s" % (error.component(), error.message())

    def dispatch(self, store, *arguments):
        """store.dispatch_set(*arguments); raises DispatchFailed with its error, if any."""
        outer = getattr(self.local, "error", None)  # a signal handler's dispatch may come inside another
        self.local.error = None
        try:
            store.dispatch_set(*arguments)
        finally:
            error, self.local.error = self.local.error, outer
        if error is not None:
            raise DispatchFailed(error)


class DispatchFailed(Exception):
    pass


class Worker:
    """The fixtures of one build, made on first use and kept for the later commands:
    the servers' processes, one connection a link and its store, the crews."""

    def __init__(self):
        import zlzorun
        from py_threads import registry
        self.z = zlzorun
        self.definitions, self.notes = registry()
        self.folder = tempfile.mkdtemp(prefix="zlsh", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
        os.chmod(self.folder, 0o700)
        self.servers, self.closing, self.shared, self.crews = [], [], {}, {}
        self.failures = Failures()
        self.notifier = self.z.CommitStoreNotifying.create(self.failures)
        self.made = 0

    def close(self):
        for crew in self.crews.values():
            crew.close()
        for close in reversed(self.closing):
            close()
        for server in self.servers:
            server.kill()
            server.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def serve(self, kind):
        """A new file of a few commits served by a child process over 127.0.0.1
        ("inet") or a local socket ("local"); a function that opens a connection."""
        from py_remote_calls import free_port, make_history
        self.made += 1
        path = os.path.join(self.folder, "served%d.db" % self.made)
        head = make_history(path)
        where = str(free_port()) if kind == "inet" else os.path.join(self.folder, "served%d.sock" % self.made)
        server = subprocess.Popen([sys.executable, "-c", SERVER, path, kind, where], stdout=subprocess.PIPE, text=True)
        self.servers.append(server)
        line = server.stdout.readline().strip()
        if line != "serving":
            raise RuntimeError("the server did not start: %r" % line)
        remote = self.z.CommitDatabaseRemote
        return head, (lambda: remote.connect("127.0.0.1", where)) if kind == "inet" else (
            lambda: remote.connect_local(where))

    def store_on(self, database):
        database.extend_definitions(self.definitions)
        store = self.z.CommitStore()
        store.set_notifier(self.notifier)
        store.use(database)
        self.closing.append(store.close)
        return store

    def connection(self, link):
        """(remote, its driver, a store on a facade over it, the history's head) of the link."""
        if link not in self.shared:
            head, connect = self.serve(link)
            remote = connect()
            self.closing.append(remote.close)
            driver = remote.commit_databasing()
            self.shared[link] = remote, driver, self.store_on(self.z.CommitDatabase(driver)), head
        return self.shared[link]

    def calls(self, link, call, threads, calls):
        key = link, call, threads, calls
        if key not in self.crews:
            remote, driver, store, head = self.connection(link)
            if call == "ping":
                work = lambda slot: remote.ping()
            elif call == "commit_header":
                work = lambda slot: driver.commit_header(head)
            else:
                keys = [self.notes.create_key() for _ in range(threads)]
                work = lambda slot: self.failures.dispatch(store, "note", self.notes, keys[slot], "note")
            self.crews[key] = Crew(threads, calls, work)
            self.crews[key].run()
        return {"seconds": self.crews[key].run()}

    def waited(self, where):
        """(database, store) of the waits over a served local socket or on a file."""
        if ("waits", where) not in self.shared:
            if where == "served":
                database = self.z.CommitDatabase(self.serve("local")[1]().commit_databasing())
            else:
                path = os.path.join(self.folder, "waits.db")
                self.z.CommitDatabase.create(path).close()
                database = self.z.CommitDatabase.open(path)
            self.closing.append(database.close)
            self.shared["waits", where] = database, self.store_on(database)
        return self.shared["waits", where]

    def waits(self, where, on):
        """The longest of WAIT_CALLS calls of each kind, made on the main thread or on
        another one, beside a thread that dispatches in a loop on the same store."""
        database, store = self.waited(where)
        loop = Loop(store, self.notes, self.failures)
        key = self.notes.create_key()
        kinds = {"last_commit_id": database.last_commit_id,
                 "dispatch": lambda: self.failures.dispatch(store, "call", self.notes, key, "call")}
        found = {}
        before = sys.getswitchinterval()
        sys.setswitchinterval(0.0005)
        try:
            with loop:
                for name, call in kinds.items():
                    spans = []
                    if on == "main":
                        loop.measure(call, WAIT_CALLS, spans)
                    else:
                        caller = threading.Thread(target=loop.measure, args=(call, WAIT_CALLS, spans))
                        caller.start()
                        caller.join(LOOP_SECONDS * 2)
                        if caller.is_alive():
                            raise RuntimeError("the other thread's calls have not ended")
                    if len(spans) < WAIT_CALLS:
                        raise RuntimeError("%d of the %s calls ended" % (len(spans), name))
                    found[name] = {"ms": max(ms for ms, _ in spans), "dispatches": max(count for _, count in spans),
                                   "calls": len(spans)}
            found["loop"] = loop.count
            found["loop limited"] = loop.limited
            found["loop errors"] = loop.errors
        finally:
            sys.setswitchinterval(before)
        return found

    def stress(self, seconds):
        head, connect = self.serve("local")
        database = self.z.CommitDatabase(connect().commit_databasing())
        self.closing.append(database.close)
        store = self.store_on(database)
        return Stress(database, store, self.notes, self.failures).run(seconds)


class Loop:
    """A thread that dispatches through the store until stopped, LOOP_LIMIT times or
    for LOOP_SECONDS."""

    def __init__(self, store, notes, failures):
        self.store, self.notes, self.key, self.failures = store, notes, notes.create_key(), failures
        self.count, self.stopped, self.limited, self.errors = 0, False, False, collections.Counter()
        self.started = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)

    def run(self):
        end = time.monotonic() + LOOP_SECONDS
        while not self.stopped:
            if self.count >= LOOP_LIMIT or time.monotonic() > end:
                self.limited = True
                break
            try:
                self.failures.dispatch(self.store, "loop", self.notes, self.key, str(self.count))
            except Exception as error:
                self.errors[str(error)] += 1
            self.count += 1
            if self.count == 3:
                self.started.set()
        self.started.set()

    def __enter__(self):
        self.thread.start()
        if not self.started.wait(30):
            raise RuntimeError("the loop has not started")
        return self

    def __exit__(self, *exception):
        self.stopped = True
        self.thread.join(LOOP_SECONDS * 2)

    def measure(self, call, count, spans):
        """(ms, the loop's dispatches meanwhile) of each of count calls, into spans."""
        for _ in range(count):
            before, start = self.count, time.perf_counter()
            call()
            spans.append(((time.perf_counter() - start) * 1e3, self.count - before))


class Stress:
    """STRESS_THREADS threads and the main thread dispatching through the store, a
    SIGALRM every ALARM_SECONDS whose handler calls the database or the store."""

    def __init__(self, database, store, notes, failures):
        self.database, self.store, self.notes, self.failures = database, store, notes, failures
        self.lock = threading.Lock()
        self.errors = collections.Counter()
        self.dispatches = collections.Counter()
        self.longest = (0.0, "")
        self.alarms = self.nested = 0
        self.in_alarm = False
        self.alarm_key = notes.create_key()

    def timed(self, where, call):
        start = time.perf_counter()
        try:
            call()
            with self.lock:
                self.dispatches[where] += 1
        except Exception as error:
            with self.lock:
                self.errors["%s: %s" % (where, error)] += 1
        elapsed = time.perf_counter() - start
        with self.lock:
            if elapsed > self.longest[0]:
                self.longest = (elapsed, where)

    def alarm(self, signum, frame):
        """The handler; an alarm that comes while a call of the handler waits (its
        wait runs handlers too) is counted and left, so that handlers do not nest."""
        if self.in_alarm:
            self.nested += 1
            return
        self.in_alarm = True
        try:
            self.alarms += 1
            if self.alarms % 2:
                self.timed("handler last_commit_id", self.database.last_commit_id)
            else:
                self.timed("handler dispatch",
                           lambda: self.failures.dispatch(self.store, "alarm", self.notes, self.alarm_key, "alarm"))
        finally:
            self.in_alarm = False

    def dispatching(self, where, end):
        key = self.notes.create_key()
        while time.monotonic() < end:
            self.timed(where, lambda: self.failures.dispatch(self.store, "stress", self.notes, key, where))

    def run(self, seconds):
        end = time.monotonic() + seconds
        threads = [threading.Thread(target=self.dispatching, args=("thread", end), daemon=True)
                   for _ in range(STRESS_THREADS)]
        watchdog = threading.Timer(seconds + GRACE_SECONDS, self.hung)
        watchdog.daemon = True
        watchdog.start()
        for thread in threads:
            thread.start()
        signal.signal(signal.SIGALRM, self.alarm)
        signal.setitimer(signal.ITIMER_REAL, ALARM_SECONDS, ALARM_SECONDS)
        try:
            self.dispatching("main", end)
        finally:
            signal.setitimer(signal.ITIMER_REAL, 0)
            signal.signal(signal.SIGALRM, signal.SIG_DFL)
        for thread in threads:
            thread.join(GRACE_SECONDS)
        watchdog.cancel()
        return self.result(seconds, [thread for thread in threads if thread.is_alive()])

    def result(self, seconds, alive):
        with self.lock:
            return {"seconds": seconds, "dispatches": dict(self.dispatches), "errors": dict(self.errors),
                    "longest": self.longest, "alarms": self.alarms, "nested alarms": self.nested,
                    "in calls at the end": len(alive)}

    def hung(self):
        """The run has not ended GRACE_SECONDS after its time: what it counted, then out."""
        answer(dict(self.result(None, []), hung=True))
        os._exit(3)


def answer(message):
    sys.stdout.write(json.dumps(message) + "\n")
    sys.stdout.flush()


def worker(cpus):
    os.sched_setaffinity(0, cpus)
    sys.path.insert(0, HERE)
    made = Worker()
    try:
        for line in sys.stdin:
            command = json.loads(line)
            part = command.pop("part")
            try:
                if part == "calls":
                    answer(made.calls(**command))
                elif part == "waits":
                    answer(made.waits(**command))
                else:
                    answer(made.stress(**command))
            except Exception as error:
                answer({"error": repr(error)})
    finally:
        made.close()


# --- the comparison: the workers take turns ---

class Build:
    """One build's worker process; ask() sends a command and waits for its answer."""

    def __init__(self, name, python, cpus):
        self.name, self.python, self.cpus = name, python, cpus
        self.process = None

    def started(self):
        if self.process is None:
            self.process = subprocess.Popen([self.python, os.path.abspath(__file__), "--worker", cpu_text(self.cpus)],
                                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                            start_new_session=True)
        return self.process

    def ask(self, command, timeout):
        process = self.started()
        process.stdin.write(json.dumps(command) + "\n")
        process.stdin.flush()
        with selectors.DefaultSelector() as waiting:
            waiting.register(process.stdout, selectors.EVENT_READ)
            ready = waiting.select(timeout)
        line = process.stdout.readline() if ready else ""
        if not line:
            self.stop(kill=True)
            return {"error": "no answer within %.0f s (worker killed)" % timeout if not ready else "the worker ended"}
        return json.loads(line)

    def stop(self, kill=False):
        if self.process is None:
            return
        if kill:
            os.killpg(self.process.pid, signal.SIGKILL)
        else:
            self.process.stdin.close()
        try:
            self.process.wait(60)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.process = None


def taking_turns(builds, turn):
    """The builds in order, or reversed on odd turns."""
    return builds if turn % 2 == 0 else builds[::-1]


def slice_turns(builds, turn):
    """The builds in an order that starts with each in turn, and goes each way in turn."""
    start = turn % len(builds)
    order = builds[start:] + builds[:start]
    return order if (turn // len(builds)) % 2 == 0 else order[::-1]


def ratio_text(value, best):
    return "%6.2f" % (best / value if value else float("inf"))


def round_shares(by_round):
    """Of each build's calls/s by round (a dict a build), the median over the rounds in which
    every build has a figure of its calls/s over the round's geometric mean of the builds';
    None for all where no round has every build's. A round's speed, which on a shared
    machine differs from one round to the next by more than the builds do, falls out."""
    rounds = set.intersection(*(set(figures) for figures in by_round)) if by_round else set()
    if not rounds:
        return [None] * len(by_round)
    shares = [[] for _ in by_round]
    for round_index in sorted(rounds):
        mean = statistics.geometric_mean(figures[round_index] for figures in by_round)
        for share, figures in zip(shares, by_round):
            share.append(figures[round_index] / mean)
    return [statistics.median(share) for share in shares]


def compare_calls(builds, options):
    rows = [(call, link, threads) for call in CALLS for link in LINKS for threads in THREADS]
    rates = {(build.name, row): [] for build in builds for row in rows}
    failures = []
    for round_index in range(options.rounds):
        # Each round starts with another build, which starts its worker and its servers
        # first: where the scheduler puts a process depends on those started before it.
        turn = round_index
        for call, link, threads in rows:
            count = max(1, (options.dispatches if call == "dispatch" else options.calls) // options.slices)
            seconds = {build.name: 0.0 for build in builds}
            for _ in range(options.slices):
                for build in slice_turns(builds, turn):
                    if seconds[build.name] is None:
                        continue
                    got = build.ask({"part": "calls", "link": link, "call": call, "threads": threads,
                                     "calls": count}, timeout=300)
                    if "error" in got:
                        failures.append("%s %s %s %d threads: %s" % (build.name, call, link, threads, got["error"]))
                        seconds[build.name] = None
                    else:
                        seconds[build.name] += got["seconds"]
                turn += 1
            for build in builds:
                if seconds[build.name] is not None:
                    rates[build.name, (call, link, threads)].append(
                        (round_index, threads * count * options.slices / seconds[build.name]))
        for build in builds:
            build.stop()
        print("round %d of %d done" % (round_index + 1, options.rounds), file=sys.stderr, flush=True)
    print("Calls/s of threads sharing one connection (local socket or TCP), median of %d rounds of %d slices; "
          "x best: over the rounds, the median of the best build's calls/s over this one's, each build's calls/s "
          "taken over the round's geometric mean of the builds'" % (options.rounds, options.slices))
    print("%-14s %-6s %7s" % ("call", "link", "threads") + "".join(
        " %12s %6s" % (build.name[:12], "x best") for build in builds))
    worst = {build.name: 0.0 for build in builds}
    for row in rows:
        medians = [statistics.median(rate for _, rate in rates[build.name, row]) if rates[build.name, row] else None
                   for build in builds]
        shares = round_shares([dict(rates[build.name, row]) for build in builds])
        best = max((share for share in shares if share), default=None)
        cells = ""
        for build, median, share in zip(builds, medians, shares):
            if median is None:
                cells += " %12s %6s" % ("-", "-")
            elif share is None:
                cells += " %12.0f %6s" % (median, "-")
            else:
                cells += " %12.0f %s" % (median, ratio_text(share, best))
                worst[build.name] = max(worst[build.name], best / share)
        print("%-14s %-6s %7d" % row + cells)
    print("the most x best: " + ", ".join("%s %.2f" % item for item in worst.items()))
    return failures


def compare_waits(builds, options):
    cases = [(where, on) for where in ("served", "file") for on in ("main", "another")]
    worst = {}
    failures = []
    turn = 0
    for _ in range(options.rounds):
        for where, on in cases:
            for build in taking_turns(builds, turn):
                got = build.ask({"part": "waits", "where": where, "on": on}, timeout=LOOP_SECONDS * 6)
                if "error" in got:
                    failures.append("%s waits %s %s: %s" % (build.name, where, on, got["error"]))
                    continue
                for call in ("last_commit_id", "dispatch"):
                    slot = worst.setdefault((build.name, where, on, call), {"ms": 0.0, "dispatches": 0})
                    slot["ms"] = max(slot["ms"], got[call]["ms"])
                    slot["dispatches"] = max(slot["dispatches"], got[call]["dispatches"])
                for message, count in got["loop errors"].items():
                    failures.append("%s waits %s %s: %d of the loop's dispatches failed: %s" % (
                        build.name, where, on, count, message[:160]))
                if got["loop limited"]:
                    failures.append("%s waits %s %s: the loop reached its limit (%d dispatches)" % (
                        build.name, where, on, got["loop"]))
            turn += 1
    print()
    print("The longest of %d calls beside a thread dispatching in a loop on the same store, the worst of %d "
          "rounds: ms, and the loop's dispatches meanwhile (bar: at most %.0f ms or %d dispatches)" % (
              WAIT_CALLS, options.rounds, MOST_MS, MOST_DISPATCHES))
    print("%-7s %-8s %-15s" % ("where", "thread", "call") + "".join(
        " %12s %6s %6s %4s" % (build.name[:12], "x best", "disp.", "bar") for build in builds))
    for where, on in cases:
        for call in ("last_commit_id", "dispatch"):
            found = [worst.get((build.name, where, on, call)) for build in builds]
            best = min((slot["ms"] for slot in found if slot), default=None)
            cells = ""
            for build, slot in zip(builds, found):
                if slot is None:
                    cells += " %12s %6s %6s %4s" % ("-", "-", "-", "-")
                    continue
                passed = slot["ms"] <= MOST_MS or slot["dispatches"] <= MOST_DISPATCHES
                if not passed:
                    failures.append("%s waits %s %s %s: %.1f ms, %d dispatches" % (
                        build.name, where, on, call, slot["ms"], slot["dispatches"]))
                cells += " %12.2f %s %6d %4s" % (slot["ms"], ratio_text(best, slot["ms"]) if slot["ms"] else
                                                "  1.00", slot["dispatches"], "ok" if passed else "OVER")
            print("%-7s %-8s %-15s" % (where, on, call) + cells)
    return failures


def compare_stress(builds, options):
    found = {}
    failures = []
    for build in builds:
        got = build.ask({"part": "stress", "seconds": options.seconds}, timeout=options.seconds + GRACE_SECONDS * 2)
        build.stop(kill="error" in got or got.get("hung", False))
        found[build.name] = got
    print()
    print("Stress: %d threads and the main thread dispatching through one store over a served local socket for "
          "%g s, SIGALRM every %.0f ms whose handler calls the same database (bar: no \"deadlock\", no call "
          "over %g s)" % (STRESS_THREADS, options.seconds, ALARM_SECONDS * 1e3, LONGEST_SECONDS))
    totals = {name: sum(got.get("dispatches", {}).values()) for name, got in found.items()}
    best = max(totals.values(), default=0)
    for build in builds:
        got = found[build.name]
        print("%s:" % build.name)
        if "error" in got:
            failures.append("%s stress: %s" % (build.name, got["error"]))
            print("  %s" % got["error"])
            continue
        verdicts = []
        if got.get("hung"):
            verdicts.append("not ended %.0f s after its time" % GRACE_SECONDS)
        if got["in calls at the end"]:
            verdicts.append("%d threads still in calls" % got["in calls at the end"])
        deadlocks = sum(count for message, count in got["errors"].items() if "deadlock" in message)
        if deadlocks:
            verdicts.append("%d deadlock refusals" % deadlocks)
        longest, where = got["longest"]
        if longest > LONGEST_SECONDS:
            verdicts.append("a call of %.2f s" % longest)
        print("  dispatches %d (%s), x best %s; alarms handled %d (%d more came in a handler's wait); "
              "longest call %.3f s (%s)" % (
                  totals[build.name], ", ".join("%s %d" % item for item in sorted(got["dispatches"].items())),
                  ratio_text(totals[build.name], best) if totals[build.name] else "     -", got["alarms"],
                  got["nested alarms"], longest, where))
        for message, count in sorted(got["errors"].items(), key=lambda item: -item[1]):
            print("  %6d x %s" % (count, message[:240]))
        print("  %s" % ("FAIL: " + "; ".join(verdicts) if verdicts else "ok"))
        failures += ["%s stress: %s" % (build.name, verdict) for verdict in verdicts]
    return failures


def cpu_list(text):
    """The CPUs of a list such as "8-11" or "0,2,4-5"."""
    cpus = set()
    for part in text.split(","):
        low, _, high = part.partition("-")
        cpus.update(range(int(low), int(high or low) + 1))
    return cpus


def cpu_text(cpus):
    return ",".join(map(str, sorted(cpus)))


def main():
    if sys.argv[1:2] == ["--worker"]:
        worker(cpu_list(sys.argv[2]))
        return
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--python", action="append", required=True, metavar="NAME=PATH",
                        help="a build: its name and its interpreter (repeated, one a build)")
    parser.add_argument("--only", choices=("calls", "waits", "stress"), help="this part alone")
    parser.add_argument("--cpus", help="the CPUs the workers are pinned to (a list such as 8-11)")
    parser.add_argument("--rounds", type=int, default=5, help="rounds of the calls and of the waits")
    parser.add_argument("--slices", type=int, default=10,
                        help="slices of each figure's calls in a round, the builds taking turns slice by slice")
    parser.add_argument("--calls", type=int, default=2000, help="ping and commit_header calls per thread")
    parser.add_argument("--dispatches", type=int, default=100, help="dispatches per thread")
    parser.add_argument("--seconds", type=float, default=60.0, help="the stress's length")
    options = parser.parse_args()
    if options.rounds < 1 or options.slices < 1:
        parser.error("--rounds and --slices take a count of at least 1")
    cpus = cpu_list(options.cpus) if options.cpus else set(sorted(os.sched_getaffinity(0))[-4:])
    builds = []
    for text in options.python:
        name, _, path = text.partition("=")
        if not name or not path:
            parser.error("--python takes NAME=PATH: %r" % text)
        builds.append(Build(name, path, cpus))
    print("builds: %s; pinned to CPUs %s; load %s" % (
        ", ".join("%s=%s" % (build.name, build.python) for build in builds), cpu_text(cpus),
        " ".join("%.1f" % load for load in os.getloadavg())))
    failures = []
    try:
        if options.only in (None, "calls"):
            failures += compare_calls(builds, options)
        if options.only in (None, "waits"):
            failures += compare_waits(builds, options)
        for build in builds:
            build.stop()
        if options.only in (None, "stress"):
            failures += compare_stress(builds, options)
    finally:
        for build in builds:
            build.stop(kill=True)
    print()
    print("load at the end %s" % " ".join("%.1f" % load for load in os.getloadavg()))
    if failures:
        print("failed:\n  " + "\n  ".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
