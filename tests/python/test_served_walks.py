"""The walk of a state through a commit-database server on 127.0.0.1 asks for what it
reads: a short walk through a long history asks for its own records only, a long one
for runs of records in few requests; every state is the one a local file gives."""
import re
import shutil
import threading

import pytest

import zlzorun as z
from attachment_support import shop_registry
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


def served_walks(path, walks, label, keys):
    """Through a server stepped on a thread: for each commit, the documents of its state
    on a new facade over one connection, and the (requests, records) it asked for."""
    results = []
    with serving(path, "inet") as served:
        stop = threading.Event()
        stepper = threading.Thread(target=lambda: [served.server.step(1) for _ in iter(stop.is_set, True)])
        stepper.start()
        try:
            _, host, port = served.connect_arguments
            remote = z.CommitDatabaseRemote.connect(host, service=port)
            try:
                # The server logs a request after its answer: the answer of a ping
                # comes once every request before it is logged.
                remote.ping()
                for commit_id in walks:
                    before = record_requests(served.report.messages())
                    read = documents(z.CommitDatabase(remote.commit_databasing()), commit_id, label, keys)
                    remote.ping()
                    after = record_requests(served.report.messages())
                    results.append((read, after[0] - before[0], after[1] - before[1]))
            finally:
                remote.close()
        finally:
            stop.set()
            stepper.join(30)
    return results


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
    for walk, (_, requests, records) in zip([COMMITS, COMMITS // 2 + 2], results):
        # Some records one by one, then the runs of what is left of the history.
        assert requests < walk and records <= walk + COMMITS + 1, (walk, requests, records)
