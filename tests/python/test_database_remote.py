"""zlzorun.Database.connect, connect_local, databases and databases_local, and
zlzorun.DatabaseRemote, against the fixture database server of the test module on
127.0.0.1 and on a local socket in a private folder: documents, blobs and
transactions over the wire, the server's errors carried back, a peer that closes the
connection, nothing to connect to, wrong argument classes."""
import os
import shutil
import time

import pytest

import _zlzorun_testing as testing
import zlzorun as z
from attachment_support import shop_registry
from server_support import free_port, private_folder

NAMES = ["alpha", "beta"]


@pytest.fixture(params=["inet", "local"])
def peer(request):
    """(peer, connect, databases): the started peer, and the factories of Database
    bound to its address."""
    folder = private_folder() if request.param == "local" else None
    path = os.path.join(folder, "databases.sock") if folder else None
    handle, address = testing.database_peer(NAMES, socket_path=path)
    if path is None:
        connect = lambda name: z.Database.connect(name, "127.0.0.1", service=str(address))
        databases = lambda: z.Database.databases("127.0.0.1", service=str(address))
    else:
        connect = lambda name: z.Database.connect_local(name, socket_path=address)
        databases = lambda: z.Database.databases_local(address)
    yield handle, connect, databases
    testing.database_peer_stop(handle)
    if folder:
        shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture
def shop():
    return shop_registry()


def test_documents_blobs_and_transactions_over_the_wire(peer, shop):
    handle, connect, databases = peer
    definitions, _, _, attachments = shop
    label = attachments["label"]
    assert databases() == NAMES
    # The client keeps the definitions it received when it selected the database, so
    # a connection made after the extension sees the attachments.
    first = connect("beta")
    info = first.extend_definitions(definitions.const())
    assert label.runtime_id() in info.attachment_runtime_ids()
    assert first.definitions_hexdigest() != definitions.const().hexdigest()
    database = connect("beta")
    assert type(database) is z.Database and database.path() == "InMemory"
    assert database.codec_name() == "StreamBinary"
    assert database.definitions_hexdigest() == definitions.const().hexdigest()
    key = label.create_key()
    database.begin_transaction("Immediate")
    assert database.in_transaction()
    assert database.set(label, key, "Pen") is True
    blob_id = database.create_blob_from_buffer(b"abc")
    database.commit()
    assert database.get(label, key).unwrap() == "Pen" and database.has(label, key)
    assert {k.instance_id() for k in database.keys(label)} == {key.instance_id()}
    assert database.blob_ids() == {blob_id} and bytes(database.read_blob(blob_id, 2, 1)) == b"bc"
    database.begin_transaction()
    assert database.delete(label, key) is True
    database.rollback()
    assert database.has(label, key)
    with pytest.raises(z.ZorunError):
        database.set(label, key, 42)
    assert "CallSetDatabase" in testing.database_peer_received(handle)
    database.close()
    assert database.is_closed()


def test_remote_driver_factories(shop):
    handle, port = testing.database_peer(NAMES)
    try:
        assert z.DatabaseRemote.databases("127.0.0.1", service=str(port)) == NAMES
        z.DatabaseRemote.connect("alpha", "127.0.0.1", str(port)).databasing().extend_definitions(shop[0].const())
        remote = z.DatabaseRemote.connect(database="alpha", host="127.0.0.1", service=str(port))
        assert type(remote) is z.DatabaseRemote and not remote.is_closed()
        driver = remote.databasing()
        del remote
        assert driver.codec_name() == "StreamBinary"
        assert driver.definitions_hexdigest() == shop[0].const().hexdigest()
        driver.close()
        assert driver.is_closed()
        driver.close()
    finally:
        testing.database_peer_stop(handle)
    with pytest.raises(TypeError):
        z.DatabaseRemote()
    assert z.DatabaseRemote.connect.__text_signature__ == "($module, database, host, service='54322')"


def test_the_servers_errors_and_a_closing_peer(peer, shop):
    handle, connect, _ = peer
    with pytest.raises(z.ZorunError, match="no database named gamma."):
        connect("gamma")
    connect("alpha").extend_definitions(shop[0].const())
    database = connect("alpha")
    label = shop[3]["label"]
    key = label.create_key()
    testing.database_peer_fail_on(handle, "CallSetInAttachment", "full.")
    database.begin_transaction()
    with pytest.raises(z.ZorunError, match="full."):
        database.set(label, key, "Pen")
    database.rollback()
    testing.database_peer_fail_on(handle, "CallGetInAttachment")
    started = time.monotonic()
    with pytest.raises(z.ZorunError):
        database.get(label, key)
    with pytest.raises(z.ZorunError):
        database.has(label, key)
    assert time.monotonic() - started < 10


def test_nothing_to_connect_to_and_wrong_arguments(tmp_path):
    port = str(free_port())
    missing = str(tmp_path / "nothing.sock")
    for attempt in [lambda: z.Database.connect("alpha", "127.0.0.1", port),
                    lambda: z.Database.databases("127.0.0.1", port),
                    lambda: z.Database.connect_local("alpha", missing),
                    lambda: z.Database.databases_local(missing),
                    lambda: z.DatabaseRemote.connect("alpha", "127.0.0.1", port),
                    lambda: z.DatabaseRemote.databases_local(missing)]:
        started = time.monotonic()
        with pytest.raises(z.ZorunError):
            attempt()
        assert time.monotonic() - started < 5
    for wrong in [lambda: z.Database.connect("alpha"), lambda: z.Database.connect(1, "127.0.0.1"),
                  lambda: z.Database.connect("alpha", "127.0.0.1", 54322), lambda: z.Database.databases(None),
                  lambda: z.Database.connect_local("alpha", None), lambda: z.DatabaseRemote.databases_local()]:
        with pytest.raises(TypeError):
            wrong()
