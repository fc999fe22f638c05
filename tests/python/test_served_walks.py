"""The walk of a state through a commit-database server on 127.0.0.1 asks for what it
reads: a short walk through a long history asks for its own records only, a long one
for runs of records in few requests, whatever the hop to the server costs, and no record
twice; every state is the one a local file gives."""
import contextlib
import re
import shutil
import threading

import pytest

import _zlzorun_testing as testing
import zlzorun as z
from attachment_support import shop_registry
from relay_support import relay
from server_support import serving

COMMITS = 2000
KEYS = 16


def history(path, count):
    """A line of count commits on a new file, commit n setting key n % KEYS to "note n";
    the registry's label attachment, the keys and the commit ids in order."""
    z.CommitDatabase.create(path).close()
    database = z.CommitDatabase.open(path)
    definitions, _, _, attachments = shop_registry()
    label = attachments["label"]
    database.extend_definitions(definitions.const())
    keys = [label.create_key() for _ in range(KEYS)]
    ids = []
    state = database.initial_state()
    database.commit_databasing().begin_transaction()
    for n in range(count):
        mutable = z.CommitMutableState(state)
        mutable.attachment_mutating().set(label, keys[n % KEYS], f"note {n}")
        ids.append(database.commit_mutations("note", mutable))
        state = database.state(ids[-1])
    database.commit_databasing().commit()
    database.close()
    return label, keys, ids


@pytest.fixture(scope="module")
def line(tmp_path_factory):
    path = str(tmp_path_factory.mktemp("walks") / "line.db")
    label, keys, ids = history(path, COMMITS)
    return path, label, keys, ids


def documents(database, commit_id, label, keys):
    getting = database.state(commit_id).attachment_getting()
    return [getting.get(label, key) for key in keys]


def record_requests(messages):
    """(requests, records) of the record requests the server answered: a CallCommitData
    asks for one record, a CallCommitDatas(count=n) for n."""
    requests = records = 0
    for message in messages:
        found = re.search(r"\]:\d+:CallCommitDatas?(?:\(count=(\d+)\))?[ (]", message)
        if found:
            requests += 1
            records += int(found.group(1)) if found.group(1) else 1
    return requests, records


@contextlib.contextmanager
def stepped_server(path):
    """A server of the file on 127.0.0.1, stepped on a thread."""
    with serving(path, "inet") as served:
        stop = threading.Event()
        stepper = threading.Thread(target=lambda: [served.server.step(1) for _ in iter(stop.is_set, True)])
        stepper.start()
        try:
            yield served
        finally:
            stop.set()
            stepper.join(30)


@contextlib.contextmanager
def connected(host, port):
    """A remote connection to the server at host:port, pinged."""
    remote = z.CommitDatabaseRemote.connect(host, service=str(port))
    try:
        # The server logs a request after its answer: the answer of a ping comes once
        # every request before it is logged.
        remote.ping()
        yield remote
    finally:
        remote.close()


@contextlib.contextmanager
def stepped_remote(path, delay_ms=0):
    """A server of the file stepped on a thread, and a remote connection to it, through a
    relay that holds each direction's bytes for delay_ms when it is not 0: (served,
    remote)."""
    with stepped_server(path) as served:
        _, host, port = served.connect_arguments
        with (relay(host, int(port), delay_ms) if delay_ms else contextlib.nullcontext((host, port))) as (
                relay_host, relay_port), connected(relay_host, relay_port) as remote:
            yield served, remote


def counted(served, remote, read):
    """What read() returns, and the (requests, records) of the records it asked for."""
    before = record_requests(served.report.messages())
    result = read()
    remote.ping()
    after = record_requests(served.report.messages())
    return result, after[0] - before[0], after[1] - before[1]


def served_walks(path, walks, label, keys, delay_ms=0):
    """Through a server stepped on a thread: for each commit, the documents of its state
    on a new facade over one connection, and the (requests, records) it asked for."""
    with stepped_remote(path, delay_ms) as (served, remote):
        return [
            counted(served, remote,
                    lambda: documents(z.CommitDatabase(remote.commit_databasing()), commit_id, label, keys))
            for commit_id in walks
        ]


# (commit of the walk, counted from 1; whether it reads only its own records)
WALKS = [(9, True), (40, True), (COMMITS // 2, False), (COMMITS, False)]


def test_a_served_walk_asks_for_what_it_reads_and_gives_the_local_state(line):
    path, label, keys, ids = line
    local = z.CommitDatabase.open(path)
    expected = [documents(local, ids[walk - 1], label, keys) for walk, _ in WALKS]
    local.close()
    results = served_walks(path, [ids[walk - 1] for walk, _ in WALKS], label, keys)
    for (walk, short), want, (read, requests, records) in zip(WALKS, expected, results):
        assert read == want, walk
        assert read[(walk - 1) % KEYS] == f"note {walk - 1}", walk
        if short:
            # A short walk asks for the records it reads, each once, and for no others.
            assert (requests, records) == (walk, walk), walk
        else:
            # Never more requests than records read, nor more records than the walk's
            # and one history.
            assert requests <= walk and records <= walk + COMMITS, (walk, requests, records)
    # The state of the only head reads every commit: a few requests, not one a commit.
    assert results[-1][1] <= 10, results[-1][1:]


def test_a_long_walk_beside_another_head_takes_the_runs_after_paying_for_them(line, tmp_path):
    path, label, keys, ids = line
    copy = str(tmp_path / "two heads.db")
    shutil.copyfile(path, copy)
    database = z.CommitDatabase.open(copy)
    mutable = z.CommitMutableState(database.state(ids[COMMITS // 2]))
    mutable.attachment_mutating().set(label, keys[0], "aside")
    aside = database.commit_mutations("aside", mutable)
    expected = [documents(database, commit_id, label, keys) for commit_id in (ids[-1], aside)]
    database.close()
    results = served_walks(copy, [ids[-1], aside], label, keys)
    assert [read for read, _, _ in results] == expected
    assert expected[1][0] == "aside"
    history = COMMITS + 1
    for walk, (_, requests, records) in zip([COMMITS, COMMITS // 2 + 2], results):
        # Some records one by one, at most half the history (however quick they were),
        # then a short run and the run of what is left of it: each record once.
        assert requests <= (history + 1) // 2 + 2 and records == history, (walk, requests, records)


@pytest.mark.parametrize("delay_ms", [1, 10])
def test_a_long_walk_a_hop_away_asks_for_few_records_alone_and_none_twice(line, delay_ms):
    # A request costs a round trip of milliseconds: a walk of the middle commit takes the
    # runs after a few dozen records asked for alone (the bound leaves room for a loaded
    # machine, not for one record in four of the history), and the runs leave out the
    # records already received.
    path, label, keys, ids = line
    local = z.CommitDatabase.open(path)
    expected = documents(local, ids[COMMITS // 2 - 1], label, keys)
    local.close()
    [(read, requests, records)] = served_walks(path, [ids[COMMITS // 2 - 1]], label, keys, delay_ms)
    assert read == expected
    assert requests <= 400 and records <= COMMITS, (requests, records)


def test_a_facade_asks_for_each_record_once_over_its_walks(line):
    # The records of a run that a walk did not use serve the next walks on the facade.
    path, label, keys, ids = line
    walks = [ids[COMMITS // 2 - 1], ids[-1], ids[COMMITS // 4]]
    local = z.CommitDatabase.open(path)
    expected = [documents(local, commit_id, label, keys) for commit_id in walks]
    local.close()
    with stepped_remote(path, delay_ms=1) as (served, remote):
        database = z.CommitDatabase(remote.commit_databasing())
        results = [counted(served, remote, lambda: documents(database, commit_id, label, keys)) for commit_id in walks]
    assert [read for read, _, _ in results] == expected
    assert sum(records for _, _, records in results) <= COMMITS, results


@pytest.fixture
def forced_way():
    """Sets the process's way of remote walks; "auto" again at the end."""
    yield testing.set_remote_walk_way
    testing.set_remote_walk_way("auto")


# (way, the (requests, records) of the walk of the middle commit on a new facade)
WAYS = [("records", lambda walk: (walk, walk)), ("runs", lambda walk: (1, COMMITS))]


@pytest.mark.parametrize("way, expected", WAYS, ids=[way for way, _ in WAYS])
def test_a_forced_way_asks_for_every_record_alone_or_for_the_runs_at_once(line, forced_way, way, expected):
    path, label, keys, ids = line
    walk = COMMITS // 2
    assert forced_way(way) == "auto"
    [(read, requests, records)] = served_walks(path, [ids[walk - 1]], label, keys)
    assert read[(walk - 1) % KEYS] == f"note {walk - 1}"
    assert (requests, records) == expected(walk)
    assert forced_way("auto") == way


def test_an_unknown_way_is_refused_and_leaves_the_way(forced_way):
    with pytest.raises(ValueError, match="no remote walk way named"):
        forced_way("fast")
    assert forced_way("auto") == "auto"


def test_a_walk_on_a_connection_that_slowed_prices_its_requests_as_they_are_now(line):
    # What the walks on a quick link measured is only a first guess once the relay holds
    # each direction's bytes for 10 ms: the walks after that take the runs after a few
    # records asked for alone (each now costs 20 ms or more, no scheduling makes one
    # quicker), not one record a request as the quick link was.
    path, label, keys, ids = line
    walks = [COMMITS // 2, 400, 40]
    local = z.CommitDatabase.open(path)
    expected = [documents(local, ids[walk - 1], label, keys) for walk in walks]
    local.close()
    with stepped_server(path) as served:
        _, host, port = served.connect_arguments
        with relay(host, int(port), 0) as relayed, connected(*relayed) as remote:

            def walked(walk):
                return counted(served, remote,
                               lambda: documents(z.CommitDatabase(remote.commit_databasing()), ids[walk - 1], label,
                                                 keys))

            results = [walked(walks[0])]
            relayed.set_delay(10)
            results += [walked(walk) for walk in walks[1:]]
    assert [read for read, _, _ in results] == expected
    for walk, (_, requests, records) in zip(walks[1:], results[1:]):
        assert requests <= 20 and records <= COMMITS, (walk, requests, records)
