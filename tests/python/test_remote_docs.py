"""The text signatures and doc summaries of the remote commit-database classes and the
commit-database server, as help() shows them."""
import pytest

import zlzorun as z

PING = ("Ping (latency is the technically more correct term) means the time it\ntakes for a small data set to be "
        "transmitted from your device to a\nserver and back to your device again.\nThe ping time is measured in "
        "milliseconds (ms).")
SPEED = "Return the {} speed in MBps (Mega Bytes per second)\nThe size is expressed in Mega Bytes [1-1000]."

METHODS = [
    ("CommitDatabase", "connect", "($module, host, service='54321')", "Connect to a remote commit server."),
    ("CommitDatabase", "connect_local", "($module, socket_path)", "Connect to a socket located at socket_path."),
    ("CommitDatabaseRemote", "connect", "($module, host, service='54321')", "Connect to a remote commit server."),
    ("CommitDatabaseRemote", "connect_local", "($module, socket_path)",
     "Connect to the socket located at socket_path."),
    ("CommitDatabaseRemote", "ping", "($self)", PING),
    ("CommitDatabaseRemote", "upload_speed", "($self, size=1)", SPEED.format("upload")),
    ("CommitDatabaseRemote", "download_speed", "($self, size=1)", SPEED.format("download")),
    ("CommitDatabaseRemote", "is_closed", "($self)", "Return True if the server is closed."),
    ("CommitDatabaseRemote", "close", "($self)", "Close the connection."),
    ("CommitDatabaseRemote", "commit_databasing", "($self)", "Return the CommitDatabasing interface."),
    ("CommitDatabaseServer", "start", "($module)", "Open a database."),
    ("CommitDatabaseServer", "step", "($module, timeout_in_sec=1)", "accept new connection in a non blocking way."),
    ("CommitDatabaseServer", "finish", "($module)", "block until all client thread handle the cancelation request."),
]


@pytest.mark.parametrize("class_name, name, signature, summary", METHODS,
                         ids=[f"{c}.{m}" for c, m, _, _ in METHODS])
def test_method_signature_and_summary(class_name, name, signature, summary):
    method = getattr(getattr(z, class_name), name)
    assert method.__text_signature__ == signature
    assert method.__doc__ == summary


def test_class_docs_and_instantiation():
    assert z.CommitDatabaseRemote.__doc__ == (
        "A low-level class used to represent a remote Commit database through the\nCommitDatabasing interface. Use "
        "the high-level static factory method\nCommitDatabase.connect(...) or CommitDatabase.connect_local(...).\n\n"
        "Note: Not directly instantiable.\n")
    assert z.CommitDatabaseServer.__doc__ == (
        "A CommitDatabaseServer provide network access to a CommitDatabase.\n\n"
        "A keyword-only finish_grace_period (seconds, 30 when left out) bounds how long\n"
        "finish waits for connected clients to leave before it shuts their connections down.")
    assert z.CommitDatabaseServer.__text_signature__ == "(database_path, socket, logging, cancelation)"
    with pytest.raises(TypeError):
        z.CommitDatabaseRemote()
    own = {name for name, member in vars(z.CommitDatabaseRemote).items() if callable(member) and name[0] != "_"}
    assert own == {name for class_name, name, _, _ in METHODS if class_name == "CommitDatabaseRemote"}
