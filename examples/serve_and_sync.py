"""Serve a commit database on a local socket and use it from a second process.

The first process serves a commit-database file on a local socket inside a private
temporary folder (mode 0700: only this user can reach it; the server has no login of
its own, so serve on local sockets, loopback or trusted networks only). It starts the
second process, which commits to the served database remotely, undoes a commit,
reads states back, syncs a local copy from the server, changes the copy and syncs the
change back. Both print what they did.

Run it with no argument; the second process is this same file with "--client".
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import zlzorun

SHOP = zlzorun.NameSpace(zlzorun.ValueUUId("00000000-0000-0000-0000-0000000000e1"), "Shop")


def shop_label():
    """The definitions of the example and its attachment: a name for each item. The
    runtime ids follow from the name space and the names, so both processes agree."""
    definitions = zlzorun.Definitions()
    item = definitions.create_concept(SHOP, "Item")
    label = definitions.create_attachment(SHOP, "label", item, zlzorun.Type.STRING, documentation="A name.")
    return definitions, label


def text(document):
    """The Python str of an optional document, or None when it is absent."""
    return None if document.is_nil() else document.unwrap()


def client(socket_path, folder):
    say = lambda *words: print("[client]", *words, flush=True)
    definitions, label = shop_label()
    remote = zlzorun.CommitDatabase.connect_local(socket_path)
    remote.extend_definitions(definitions.const())
    say("connected to", socket_path, "- served file:", remote.path())

    store = zlzorun.CommitStore()
    store.use(remote)
    pen = label.create_key()
    for name in ["pen", "fountain pen", "ink pen"]:
        mutable = store.mutable_state()
        mutable.attachment_mutating().set(label, pen, name)
        store.commit_mutations("name " + name, mutable)
        say("committed", repr(name), "as", store.state().commit_id())
    store.undo()
    current = text(store.attachment_getting().get(label, pen))
    say("undid the last name; the item is named", repr(current))
    assert current == "fountain pen"
    (head,) = remote.head_commit_ids()
    assert head == store.state().commit_id()
    for commit_id in sorted(remote.commit_ids(), key=lambda commit_id: remote.commit_header(commit_id).label()):
        named = text(remote.state(commit_id).attachment_getting().get(label, pen))
        say("  the state after", repr(remote.commit_header(commit_id).label()), "names it", repr(named))

    # The local copy: a file of its own, brought up to date from the server, then
    # changed here, and its change sent back by a second synchroniser in both directions.
    copy_path = os.path.join(folder, "copy.db")
    copy = zlzorun.CommitDatabase.create(copy_path, documentation="Local copy")
    fetched = zlzorun.CommitSynchronizer(remote.commit_databasing(), copy.commit_databasing(), mode="Fetch").sync()
    say("synced a local copy at", copy_path, "- it received", fetched.fetch().commits(), "commits")
    assert fetched.need_transmit() and fetched.fetch().commits() == 4
    local = zlzorun.CommitStore()
    local.use(copy)
    mutable = local.mutable_state()
    mutable.attachment_mutating().set(label, pen, "desk pen")
    local.commit_mutations("name desk pen", mutable)
    say("renamed the item in the copy:", repr(text(local.attachment_getting().get(label, pen))))
    both = zlzorun.CommitSynchronizer(remote.commit_databasing(), copy.commit_databasing()).sync()
    say("synced again both ways: the server received", both.push().commits(), "commit")
    assert both.push().commits() == 1 and both.fetch().commits() == 0
    assert {commit_id.encoded() for commit_id in copy.commit_ids()} == {
        commit_id.encoded() for commit_id in remote.commit_ids()}
    local.close()
    store.close()
    remote.close()
    copy.close()


def serve():
    say = lambda *words: print("[server]", *words, flush=True)
    folder = tempfile.mkdtemp(prefix="zlserve")  # created with mode 0700
    try:
        served_path = os.path.join(folder, "served.db")
        socket_path = os.path.join(folder, "served.sock")
        zlzorun.CommitDatabase.create(served_path, documentation="Served by the example").close()
        cancelation = zlzorun.Cancelation()
        report = zlzorun.LoggerReport(20)
        server = zlzorun.CommitDatabaseServer(served_path, zlzorun.Socket.create_passive_local(socket_path),
                                              report.logging(), cancelation, finish_grace_period=5)
        server.start()
        say("serving", served_path, "at", socket_path)

        second = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--client", socket_path, folder])
        deadline = time.monotonic() + 60
        while second.poll() is None and time.monotonic() < deadline:
            server.step(1)  # waits up to a second for a new client; other threads run meanwhile
        if second.poll() is None:
            second.kill()
        second.wait(timeout=10)
        cancelation.cancel()
        server.finish()
        say("served", sum(message.endswith("Loop Started") for message in report.messages()), "connection(s)")
        assert second.returncode == 0, "the client failed"

        _, label = shop_label()
        served = zlzorun.CommitDatabase.open(served_path)
        labels = sorted(served.commit_header(commit_id).label() for commit_id in served.commit_ids())
        say("the served file holds", len(labels), "commits:", ", ".join(labels))
        assert labels == sorted(["name pen", "name fountain pen", "name ink pen", "Undo [name ink pen]",
                                 "name desk pen"])
        (head,) = served.head_commit_ids()
        getting = served.state(head).attachment_getting()
        names = [text(getting.get(label, key)) for key in getting.keys(label)]
        say("its head names the item", names)
        assert names == ["desk pen"]
        copy = zlzorun.CommitDatabase.open(os.path.join(folder, "copy.db"), readonly=True)
        same = {commit_id.encoded() for commit_id in copy.commit_ids()} == {
            commit_id.encoded() for commit_id in served.commit_ids()}
        say("the local copy holds the same commits:", same)
        assert same
        copy.close()
        served.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--client"]:
        client(sys.argv[2], sys.argv[3])
    else:
        serve()
