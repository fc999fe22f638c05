"""Python code that runs inside a call, on the call's own thread (a signal handler
during a wait on a peer or on a file, or during the server's own waits; a logger; an
argument's __iter__ or __getitem__), closes the object, closes what it is built on,
drops the last reference to it or resets it. The call never crashes and never reads
freed memory: it either completes or raises the closed object's error, and afterwards
the close has taken effect (later calls raise the closed error, or what the object held
is let go). The table is one list of (object, code, action) rows; each row runs in a
child interpreter with a watchdog, so that a crash or a hang fails that row alone."""
import json

import pytest

import zlzorun as z
from server_support import run_child

# The child: the objects (how to make one, the calls that each kind of code runs
# inside, what each action does, what a later call gives), the codes (how Python code
# comes to run inside such a call), and the run of one row, printed as JSON.
CHILD = r"""
import faulthandler, gc, json, os, signal, socket, sys, threading, time
import zlzorun as z
import _zlzorun_testing as testing
from attachment_support import shop_registry
from wait_support import FileLock, read_frame

faulthandler.dump_traceback_later(60, exit=True)
object_name, code_name, action_name, folder = sys.argv[1:5]
definitions, _, _, attachments = shop_registry()
label, card = attachments["label"], attachments["card"]
# The closed objects' errors; a closed remote document database's is its socket's.
CLOSED = ("The connection to the server is closed.", "the peer closed the connection before the reply came",
          "The database in closed", "is no longer open", "the function send failed with error Bad file descriptor",
          "No database specified")
NOTIFICATIONS = [name for name in dir(z.CommitStoreNotifying) if name.startswith("notify_")]


def outcome(call):
    # What a call gave: "returned" (or the tag it returned), "closed", "reentrant",
    # "interrupted", or any other error's text.
    try:
        given = call()
        return given if isinstance(given, str) and given.startswith("tag:") else "returned"
    except KeyboardInterrupt:
        return "interrupted"
    except Exception as error:
        text = str(error)
        if any(closed in text for closed in CLOSED):
            return "closed"
        return "reentrant" if "reentrant call" in text else type(error).__name__ + ": " + text


class Gate:
    # One connection's way to a peer: requests pass until hold(); the next one is kept
    # (`held` says so) until release(). `ended` is set once the client's side ended.
    def __init__(self, port):
        self.holding = False
        self.held, self.released, self.ended = threading.Event(), threading.Event(), threading.Event()
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = str(self.listener.getsockname()[1])
        self.upstream_port = int(port)
        threading.Thread(target=self.relay, daemon=True).start()

    def hold(self):
        self.holding = True

    def release(self):
        self.released.set()

    def relay(self):
        client, _ = self.listener.accept()
        upstream = socket.create_connection(("127.0.0.1", self.upstream_port))
        try:
            while (request := read_frame(client)) is not None:
                if self.holding:
                    self.holding = False
                    self.held.set()
                    self.released.wait()
                upstream.sendall(request)
                reply = read_frame(upstream)
                if reply is None:
                    break
                client.sendall(reply)
        except OSError:
            pass
        self.ended.set()
        client.close()
        upstream.close()


class Context:
    # What the objects of a row are made with, made as a row needs it.
    def __init__(self):
        self.path = os.path.join(folder, "row.db")
        self.cleanups = []
        self.logged, self.messages = [], []
        self.on_log = None
        # (notification, action): the store's notifier runs the action at the first
        # notification of that name; what it gave.
        self.on_notify, self.notified = None, []
        # Set once the thread of the call has let go of its own reference to the object.
        self.let_go = threading.Event()

    def commit_server_port(self):
        # A server of a commit-database file with one commit, stepped by a thread.
        served = os.path.join(folder, "served.db")
        database = z.CommitDatabase.create(served)
        database.extend_definitions(definitions.const())
        mutable = z.CommitMutableState(database.initial_state())
        mutable.attachment_mutating().set(label, label.create_key(), "served")
        database.commit_mutations("served", mutable)
        database.close()
        passive = z.Socket.create_passive_inet("127.0.0.1", "0")
        report = z.LoggerReport()
        server = z.CommitDatabaseServer(served, passive, report.logging(), z.Cancelation(), finish_grace_period=1)
        server.start()
        stop = threading.Event()
        stepper = threading.Thread(target=lambda: [server.step(1) for _ in iter(stop.is_set, True)])
        stepper.start()
        self.cleanups.append(lambda: (stop.set(), stepper.join(), server.finish()))
        return [m for m in report.messages() if "Waiting at " in m][0].rsplit(":", 1)[1]

    def database_peer_port(self):
        handle, port = testing.database_peer(["shop"])
        self.cleanups.append(lambda: testing.database_peer_stop(handle))
        return str(port)

    def service_peer_port(self):
        peer = testing.ServiceRemotePeer()
        self.cleanups.append(peer.stop)
        return peer.start_inet()

    def port(self):
        # The port of the server that logged where it waits.
        return int([m for m in self.messages if "Waiting at " in m][0].rsplit(":", 1)[1])

    def logging(self):
        # A Python logger that keeps every line and runs the row's action at the first
        # line that on_log (action, which lines) takes.
        class Logger:
            def log(inner, level, message):
                self.messages.append(message)
                if self.on_log is not None and self.on_log[1](message):
                    action, self.on_log = self.on_log[0], None
                    self.logged.append(outcome(action))
        return z.Logging.create(Logger())

    def logged_line(self, ending):
        deadline = time.monotonic() + 20
        while not any(message.endswith(ending) for message in self.messages) and time.monotonic() < deadline:
            time.sleep(0.01)


class Subject:
    # One object of a row. held: the only Python reference to it (the calls and
    # actions reach it through this list). calls: what each kind of code runs inside
    # (peer, file, step, finish, logger, argument). inside: whether a signal handler
    # runs inside that call's wait (asked by the handler). actions: what the code does.
    # later: a call after the row (its outcome). released: whether what the object
    # held is let go (asked after a drop). release: lets a wait held for the row go on.
    def __init__(self, held, calls, inside, actions, later, released, release=lambda: None):
        self.held, self.calls, self.inside, self.later, self.released, self.release = (
            held, calls, inside, later, released, release)
        self.actions = dict(actions)
        self.actions["drop the last reference"] = lambda: (held.clear(), gc.collect())


def reentrant(call):
    # Whether the call is refused as the same thread's call into an object it waits on.
    return outcome(call) == "reentrant"


def file_descriptors_of(path):
    found = 0
    for entry in os.listdir("/proc/self/fd"):
        try:
            found += os.readlink("/proc/self/fd/" + entry).startswith(path)
        except OSError:
            pass
    return found


def gate_ended(gate):
    return lambda: gate.ended.wait(10)


def prepared_file(ctx, make):
    # A commit database file with one commit, opened by make; the file is locked by
    # another process for the rows that wait on it.
    database = z.CommitDatabase.create(ctx.path)
    database.extend_definitions(definitions.const())
    mutable = z.CommitMutableState(database.initial_state())
    mutable.attachment_mutating().set(label, label.create_key(), "first")
    database.commit_mutations("first", mutable)
    database.close()
    return [make(ctx.path)]


def commit_file(ctx):
    held = prepared_file(ctx, z.CommitDatabase.open)

    def commit():
        database = held[0]
        mutable = z.CommitMutableState(database.initial_state())
        mutable.attachment_mutating().set(label, label.create_key(), "waited")
        database.commit_mutations("waited", mutable)
    return Subject(held, {"file": commit}, {"file": lambda: reentrant(lambda: held[0].commit_ids())},
                   {"close": lambda: held[0].close(),
                    "close what it is built on": lambda: held[0].commit_databasing().close(),
                    "reset": lambda: held[0].reset_commits()},
                   later=lambda: held[0].commit_ids(), released=lambda: file_descriptors_of(ctx.path) == 0)


def commit_driver_file(ctx):
    held = prepared_file(ctx, lambda path: z.CommitDatabaseSQLite.open(path))

    def begin_and_roll_back():
        driver = held[0]
        driver.begin_transaction()
        driver.rollback()
    return Subject(held, {"file": begin_and_roll_back},
                   {"file": lambda: reentrant(lambda: held[0].in_transaction())},
                   {"close": lambda: held[0].close(), "reset": lambda: held[0].commit_databasing().reset_commits()},
                   later=lambda: held[0].commit_databasing().commit_ids(),
                   released=lambda: file_descriptors_of(ctx.path) == 0)


def card_value(hook, action):
    # A card document whose tags (__iter__) or lines (__getitem__) run the action the
    # first time the module converts them.
    ran = []

    def once():
        if not ran:
            ran.append(outcome(action))
    if hook == "__iter__":
        class Tags:
            def __iter__(self):
                once()
                return iter(["red"])

            def __len__(self):
                return 1
        return {"title": "pen", "tags": Tags()}, ran

    class Lines:
        def __getitem__(self, index):
            once()
            if index >= 1:
                raise IndexError(index)
            return "line"

        def __len__(self):
            return 1
    return {"title": "pen", "lines": Lines()}, ran


def set_in_a_transaction(held):
    def run(value):
        database = held[0]
        if not database.in_transaction():
            database.begin_transaction()
        database.set(card, card.create_key(), value)
        database.commit()
    return run


def document_file(ctx):
    held = [z.Database.create(ctx.path)]
    held[0].extend_definitions(definitions.const())

    def set_label():
        database = held[0]
        database.begin_transaction()
        database.set(label, label.create_key(), "waited")
        database.commit()
    return Subject(held, {"file": set_label, "argument": set_in_a_transaction(held)},
                   {"file": lambda: reentrant(lambda: held[0].blob_ids())},
                   {"close": lambda: held[0].close(),
                    "close what it is built on": lambda: held[0].databasing().close()},
                   later=lambda: held[0].blob_ids(), released=lambda: file_descriptors_of(ctx.path) == 0)


def over_gate(port, connect):
    # The object connected through a gate.
    gate = Gate(port)
    return gate, [connect(gate.port)]


def peer_subject(gate, held, call, actions, later):
    # The gate holds the call's first request.
    return Subject(held, {"peer": lambda: gate.hold() or call()}, {"peer": gate.held.is_set}, actions,
                   later=later, released=gate_ended(gate), release=gate.release)


def commit_remote(ctx):
    gate, held = over_gate(ctx.commit_server_port(), lambda port: z.CommitDatabaseRemote.connect("127.0.0.1", port))
    return peer_subject(gate, held, lambda: held[0].ping(),
                        {"close": lambda: held[0].close(),
                         "reset": lambda: held[0].commit_databasing().reset_commits()},
                        later=lambda: held[0].ping())


def commit_facade_remote(ctx):
    gate, held = over_gate(ctx.commit_server_port(), lambda port: z.CommitDatabase.connect("127.0.0.1", port))
    return peer_subject(gate, held, lambda: held[0].commit_ids(),
                        {"close": lambda: held[0].close(),
                         "close what it is built on": lambda: held[0].commit_databasing().close(),
                         "reset": lambda: held[0].reset_commits()},
                        later=lambda: held[0].commit_ids())


def database_remote(ctx):
    gate, held = over_gate(ctx.database_peer_port(), lambda port: z.DatabaseRemote.connect("shop", "127.0.0.1", port))
    return peer_subject(gate, held, lambda: held[0].databasing().blob_ids(), {"close": lambda: held[0].close()},
                        later=lambda: held[0].databasing().blob_ids())


def database_facade_remote(ctx):
    port = ctx.database_peer_port()
    # A connection keeps the definitions that the peer had when it selected the database.
    first = z.Database.connect("shop", "127.0.0.1", port)
    first.extend_definitions(definitions.const())
    first.close()
    gate = Gate(port)
    held = [z.Database.connect("shop", "127.0.0.1", gate.port)]
    held[0].begin_transaction()
    subject = peer_subject(gate, held, lambda: held[0].blob_ids(),
                           {"close": lambda: held[0].close(),
                            "close what it is built on": lambda: held[0].databasing().close()},
                           later=lambda: held[0].blob_ids())
    subject.calls["argument"] = set_in_a_transaction(held)
    return subject


def service(ctx):
    gate, held = over_gate(ctx.service_peer_port(),
                           lambda port: z.ServiceRemote.connect("127.0.0.1", port, z.Definitions()))
    return peer_subject(gate, held, lambda: held[0].pools.arith.add(1, 2), {"close": lambda: held[0].close()},
                        later=lambda: held[0].pools.arith.add(1, 2))


def service_function(ctx):
    # The function object alone holds its service.
    gate, held = over_gate(ctx.service_peer_port(),
                           lambda port: z.ServiceRemote.connect("127.0.0.1", port, z.Definitions()).pools.arith.add)
    return peer_subject(gate, held, lambda: held[0](1, 2),
                        {"close what it is built on": lambda: held[0].service().close()},
                        later=lambda: held[0](1, 2))


def service_attachment_function(ctx):
    # An attachment function whose provider reads the caller's documents meanwhile.
    gate, service = over_gate(ctx.service_peer_port(),
                              lambda port: z.ServiceRemote.connect("127.0.0.1", port, definitions))
    counts = [a for a in definitions.const().attachments() if a.identifier().endswith(".counts")][0]
    documents = z.CommitDatabase.create_in_memory()
    documents.extend_definitions(definitions.const())
    mutating = z.CommitMutableState(documents.initial_state()).attachment_mutating()
    key = counts.create_key()
    held = [service[0].attachment_pools.stock.restock]
    del service[:]
    return peer_subject(gate, held, lambda: held[0](mutating, key, "apples", 1),
                        {"close what it is built on": lambda: held[0].service().close()},
                        later=lambda: held[0](mutating, key, "apples", 1))


def refused(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=5).close()
        return False
    except OSError:
        return True


def commit_server(ctx):
    # A started server of a commit-database file with a Python logger. An idle client
    # keeps finish in its grace period, and a step waits, until the row lets them go.
    served = os.path.join(folder, "served.db")
    z.CommitDatabase.create(served).close()
    held = [z.CommitDatabaseServer(served, z.Socket.create_passive_inet("127.0.0.1", "0"), ctx.logging(),
                                   z.Cancelation(), finish_grace_period=20)]
    idle = []

    def finish():
        held[0].start()
        idle.append(socket.create_connection(("127.0.0.1", ctx.port())))
        assert held[0].step(5) is True
        held[0].finish()

    def idle_waits():
        # Whether the idle client is still connected: finish has not ended its grace period.
        try:
            idle[0].recv(1, socket.MSG_DONTWAIT)
            return False
        except BlockingIOError:
            return True

    def let_go():
        try:
            socket.create_connection(("127.0.0.1", ctx.port()), timeout=5).close()
        except OSError:
            pass
        for peer in idle:
            peer.close()
        idle.clear()

    def serve_a_client():
        # A client's thread logs as it starts, once this thread has let go of the server.
        server = held[0]
        server.start()
        connecting = threading.Thread(
            target=lambda: outcome(lambda: z.CommitDatabase.connect("127.0.0.1", str(ctx.port()))))
        connecting.start()
        served = server.step(10)
        del server
        ctx.let_go.set()
        connecting.join(20)
        ctx.logged_line("Loop Ended")
        return served

    return Subject(held, {"logger": lambda: held[0].start(), "step": lambda: held[0].start() or held[0].step(20),
                          "finish": finish, "client logger": serve_a_client},
                   {"step": lambda: reentrant(lambda: held[0].step(0)),
                    "finish": lambda: held[0].step(0) is False and idle_waits()},
                   {"close": lambda: held[0].finish()},
                   later=lambda: "tag:closed" if held[0].step(0) is False else "tag:open",
                   released=lambda: refused(ctx.port()), release=let_go)


def notifier(ctx):
    # A store's notifier that runs the row's action at its notification.
    class Notifier:
        pass
    made = Notifier()
    for name in NOTIFICATIONS:
        def notified(*arguments, name=name):
            if ctx.on_notify is not None and ctx.on_notify[0] == name:
                action, ctx.on_notify = ctx.on_notify[1], None
                ctx.notified.append(outcome(action))
        setattr(made, name, notified)
    return z.CommitStoreNotifying.create(made)


def store_subject(ctx, held, database, wait, inside, released, release=lambda: None):
    # A store (the only reference in held) over the database, which only the store
    # holds; another database with no commit for "use another database".
    other = z.CommitDatabase.create(os.path.join(folder, "other.db"))
    other.extend_definitions(definitions.const())
    held[0].set_notifier(notifier(ctx))
    held[0].use(database)
    del database

    def failing(mutating):
        raise RuntimeError("the dispatch fails")
    key = label.create_key()
    triggers = {
        "notify_database_did_open": lambda: held[0].use(held[0].database()),
        "notify_database_did_close": lambda: held[0].close(),
        "notify_state_did_change": lambda: held[0].dispatch_set("set", label, key, "set"),
        "notify_definitions_did_change": lambda: held[0].extend_definitions(definitions.const()),
        "notify_dispatch_error": lambda: held[0].dispatch("failing", failing),
        "notify_stop_live": lambda: held[0].notify_stop_live(),
        "notify_reset_database": lambda: held[0].notify_reset_database(),
        "notify_database_will_reset": lambda: held[0].reset(),
        "notify_database_did_reset": lambda: held[0].reset(),
    }

    def later():
        # The database the store uses now: the closed one's error, or the other one.
        return "tag:other" if not held[0].database().commit_ids() else "returned"
    return Subject(held, dict(triggers, dispatch=lambda mutate: held[0].dispatch("callable", mutate), **wait),
                   inside, {"close": lambda: held[0].close(),
                            "close what it is built on": lambda: held[0].database().close(),
                            "reset": lambda: held[0].reset(), "use another database": lambda: held[0].use(other)},
                   later=later, released=released, release=release)


def commit_through(store, text):
    mutable = store.mutable_state()
    mutable.attachment_mutating().set(label, label.create_key(), text)
    store.commit_mutations(text, mutable)


def store_file(ctx):
    held = [z.CommitStore()]
    database = prepared_file(ctx, z.CommitDatabase.open)[0]
    return store_subject(ctx, held, database, {"file": lambda: commit_through(held[0], "waited")},
                         {"file": lambda: reentrant(lambda: held[0].database().commit_ids())},
                         released=lambda: file_descriptors_of(ctx.path) == 0)


def store_remote(ctx):
    held = [z.CommitStore()]
    gate, database = over_gate(ctx.commit_server_port(), lambda port: z.CommitDatabase.connect("127.0.0.1", port))
    return store_subject(ctx, held, database[0], {"peer": lambda: gate.hold() or commit_through(held[0], "waited")},
                         {"peer": gate.held.is_set}, released=gate_ended(gate), release=gate.release)


def synchronizer_subject(ctx, target, wait, inside, released, release=lambda: None):
    # A synchroniser (the only reference in held) that fetches three commits of a file
    # of its own into the target; only it holds the two drivers.
    source = z.CommitDatabase.create(os.path.join(folder, "source.db"))
    source.extend_definitions(definitions.const())
    for text in ("a", "b", "c"):
        mutable = z.CommitMutableState(source.initial_state())
        mutable.attachment_mutating().set(label, label.create_key(), text)
        source.commit_mutations(text, mutable)
    held = [z.CommitSynchronizer(source.commit_databasing(), target.commit_databasing(), mode="Fetch")]
    del source, target
    return Subject(held, dict(wait, logger=lambda: held[0].sync(logging=ctx.logging())), inside,
                   {"close what it is built on": lambda: held[0].target().close()},
                   later=lambda: held[0].sync(), released=released, release=release)


def synchronizer_file(ctx):
    target = prepared_file(ctx, z.CommitDatabase.open)[0]
    # Inside the wait a sync of its own runs on until the file it waits on refuses it.
    return synchronizer_subject(ctx, target, {"file": lambda: held_sync(ctx)},
                                {"file": lambda: reentrant(lambda: held_sync(ctx))},
                                released=lambda: file_descriptors_of(ctx.path) == 0)


def synchronizer_remote(ctx):
    gate, target = over_gate(ctx.commit_server_port(), lambda port: z.CommitDatabase.connect("127.0.0.1", port))
    return synchronizer_subject(ctx, target[0], {"peer": lambda: gate.hold() or held_sync(ctx)},
                                {"peer": gate.held.is_set}, released=gate_ended(gate), release=gate.release)


def held_sync(ctx):
    # The sync of the row's synchroniser (the subject made last).
    return ctx.subject.held[0].sync()


# A row names an object here, a code below and one of the object's actions: an object
# of another class comes in as a maker of its Subject, another way for Python code to
# run inside a call as a code that takes (ctx, subject, action) and gives the call's
# outcome and what the action gave inside it.
OBJECTS = {
    "commit database file": commit_file,
    "commit database driver file": commit_driver_file,
    "document database file": document_file,
    "commit database remote": commit_remote,
    "commit database over a connection": commit_facade_remote,
    "database remote": database_remote,
    "document database over a connection": database_facade_remote,
    "service": service,
    "service function": service_function,
    "service attachment function": service_attachment_function,
    "commit database server": commit_server,
    "store over a file": store_file,
    "store over a connection": store_remote,
    "synchronizer to a file": synchronizer_file,
    "synchronizer to a connection": synchronizer_remote,
}


def signal_inside(kind, lock_file=False):
    # SIGUSR1 comes every few milliseconds until its handler finds itself inside the
    # call's wait; there it runs the action once and lets the wait go on.
    def code(ctx, subject, action):
        lock = FileLock(ctx.path) if lock_file else None
        done, inside, busy = threading.Event(), [], []

        def handler(number, frame):
            # Another signal may come while this one's handler runs: it returns at once.
            if busy or done.is_set():
                return
            busy.append(True)
            try:
                if not subject.inside[kind]():
                    return
                inside.append(outcome(action))
                done.set()
            finally:
                busy.clear()
            subject.release()
            if lock is not None:
                threading.Thread(target=lock.release, daemon=True).start()
        signal.signal(signal.SIGUSR1, handler)

        def signals():
            deadline = time.monotonic() + 30
            while not done.wait(0.02) and time.monotonic() < deadline:
                os.kill(os.getpid(), signal.SIGUSR1)
        sender = threading.Thread(target=signals, daemon=True)
        sender.start()
        call = subject.calls[kind]
        result = outcome(call)
        done.set()
        sender.join()
        signal.signal(signal.SIGUSR1, signal.SIG_DFL)
        if lock is not None:
            lock.release()
        return {"call": result, "inside": inside}
    return code


def logger_code(kind, lines, after_let_go=False):
    # The object's logger runs the action at the first line it takes; on another thread
    # than the call's, once the call has let go of the object.
    def code(ctx, subject, action):
        ctx.on_log = ((lambda: ctx.let_go.wait(20) and action()) if after_let_go else action, lines)
        result = outcome(subject.calls[kind])
        return {"call": result, "inside": ctx.logged}
    return code


def on_main_thread(message):
    return threading.current_thread() is threading.main_thread()


def client_started(message):
    return threading.current_thread() is not threading.main_thread() and message.endswith("Loop Started")


def argument_code(hook):
    def code(ctx, subject, action):
        value, ran = card_value(hook, action)
        result = outcome(lambda: subject.calls["argument"](value))
        return {"call": result, "inside": ran}
    return code


def notifier_code(notification):
    # The store's notifier runs the action as the store sends that notification.
    def code(ctx, subject, action):
        ctx.on_notify = (notification, action)
        result = outcome(subject.calls[notification])
        return {"call": result, "inside": ctx.notified}
    return code


def dispatch_code(ctx, subject, action):
    # A callable dispatched through the store runs the action, then sets a document.
    ran = []

    def mutate(mutating):
        ran.append(outcome(action))
        mutating.set(label, label.create_key(), "dispatched")
    result = outcome(lambda: subject.calls["dispatch"](mutate))
    return {"call": result, "inside": ran}


CODES = {
    "dispatch callable": dispatch_code,
    **{"notifier's " + name: notifier_code(name) for name in NOTIFICATIONS},
    "signal handler during a wait on a peer": signal_inside("peer"),
    "signal handler during a wait on a file": signal_inside("file", lock_file=True),
    "signal handler during a step's wait for a client": signal_inside("step"),
    "signal handler during finish's wait for clients": signal_inside("finish"),
    "logger": logger_code("logger", on_main_thread),
    "logger on a client's thread": logger_code("client logger", client_started, after_let_go=True),
    "argument's __iter__": argument_code("__iter__"),
    "argument's __getitem__": argument_code("__getitem__"),
}

ctx = Context()
subject = ctx.subject = OBJECTS[object_name](ctx)
if action_name == "drop the last reference":
    # The list is the only reference: the calls reach the object through it.
    found = {"references": sys.getrefcount(subject.held[0]) - 1}
else:
    found = {}
found.update(CODES[code_name](ctx, subject, subject.actions[action_name]))
subject.release()
gc.collect()
if action_name == "drop the last reference":
    found["released"] = subject.released()
else:
    found["later"] = outcome(subject.later)
for cleanup in reversed(ctx.cleanups):
    cleanup()
print("RESULT " + json.dumps(found), flush=True)
"""

PEER, FILE = "signal handler during a wait on a peer", "signal handler during a wait on a file"
CLOSE, CLOSE_BASE, DROP, RESET = "close", "close what it is built on", "drop the last reference", "reset"
USE = "use another database"
NOTIFIERS = ["notifier's " + name for name in dir(z.CommitStoreNotifying) if name.startswith("notify_")]
STORE_ACTIONS = [CLOSE, CLOSE_BASE, RESET, USE, DROP]

# (object, code, action): the code runs inside the object's call and does the action.
ROWS = [
    ("commit database file", FILE, CLOSE),
    ("commit database file", FILE, CLOSE_BASE),
    ("commit database file", FILE, DROP),
    ("commit database file", FILE, RESET),
    ("commit database driver file", FILE, CLOSE),
    ("commit database driver file", FILE, DROP),
    ("commit database driver file", FILE, RESET),
    ("document database file", FILE, CLOSE),
    ("document database file", FILE, CLOSE_BASE),
    ("document database file", FILE, DROP),
    ("document database file", "argument's __iter__", CLOSE),
    ("document database file", "argument's __iter__", CLOSE_BASE),
    ("document database file", "argument's __iter__", DROP),
    ("document database file", "argument's __getitem__", CLOSE),
    ("commit database remote", PEER, CLOSE),
    ("commit database remote", PEER, DROP),
    ("commit database remote", PEER, RESET),
    ("commit database over a connection", PEER, CLOSE),
    ("commit database over a connection", PEER, CLOSE_BASE),
    ("commit database over a connection", PEER, DROP),
    ("commit database over a connection", PEER, RESET),
    ("database remote", PEER, CLOSE),
    ("database remote", PEER, DROP),
    ("document database over a connection", PEER, CLOSE),
    ("document database over a connection", PEER, CLOSE_BASE),
    ("document database over a connection", PEER, DROP),
    ("document database over a connection", "argument's __iter__", CLOSE),
    ("document database over a connection", "argument's __getitem__", CLOSE_BASE),
    ("service", PEER, CLOSE),
    ("service", PEER, DROP),
    ("service function", PEER, CLOSE_BASE),
    ("service function", PEER, DROP),
    ("service attachment function", PEER, CLOSE_BASE),
    ("service attachment function", PEER, DROP),
    ("commit database server", "signal handler during a step's wait for a client", CLOSE),
    ("commit database server", "signal handler during a step's wait for a client", DROP),
    ("commit database server", "signal handler during finish's wait for clients", CLOSE),
    ("commit database server", "signal handler during finish's wait for clients", DROP),
    ("commit database server", "logger", CLOSE),
    ("commit database server", "logger", DROP),
    ("commit database server", "logger on a client's thread", CLOSE),
    ("commit database server", "logger on a client's thread", DROP),
    # Once closed, a store has no database to close or reset.
    *[("store over a file", code, action) for code in NOTIFIERS + ["dispatch callable", FILE]
      for action in STORE_ACTIONS
      if not (code.endswith("notify_database_did_close") and action in (CLOSE_BASE, RESET))],
    *[("store over a connection", code, action) for code in ["dispatch callable", PEER] for action in STORE_ACTIONS],
    *[("synchronizer to a file", code, action) for code in ["logger", FILE] for action in [CLOSE_BASE, DROP]],
    *[("synchronizer to a connection", code, action) for code in ["logger", PEER] for action in [CLOSE_BASE, DROP]],
]


def run_row(row, tmp_path):
    status, out, err = run_child(CHILD, *row, tmp_path, timeout=90)
    assert status == 0, err[-3000:]
    [line] = [line for line in out.splitlines() if line.startswith("RESULT ")]
    return json.loads(line[len("RESULT "):])


@pytest.mark.parametrize("row", ROWS, ids=[" / ".join(row) for row in ROWS])
def test_code_run_inside_a_call_may_close_what_the_call_uses(row, tmp_path):
    action = row[2]
    found = run_row(row, tmp_path)
    # The call completed or raised the closed error (never another text, such as a
    # freed SQLite handle's), and the code ran once inside it.
    assert found["call"] in ("returned", "closed"), found
    assert found["inside"] in (["returned"], ["reentrant"]), found
    if action == DROP:
        assert found["references"] == 1 and found["released"] is True, found
    elif action == RESET:
        assert found["later"] == "returned", found
    elif action == USE:
        assert found["inside"] == ["returned"] and found["later"] == "tag:other", found
    else:
        assert found["inside"] == ["returned"] and found["later"] in ("closed", "tag:closed"), found
