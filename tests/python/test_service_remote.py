"""zlzorun.ServiceRemote and its pool and function classes, against the test module's
service provider on 127.0.0.1 or a local socket. The provider's pools: "arith" (add,
greet, answer, fail, instance), "faults" (wrongReply, hangUp, garbage) and the
attachment pool "stock" (count, items, sneak; mutating restock, tag, vanish)."""
import gc
import threading
import time

import pytest

import _zlzorun_testing as testing
import zlzorun as z
from wait_support import Ticker

ARITH_UUID = "5a0c7e52-6a43-4c1e-9f0e-2b7d9c3e1a02"
STOCK_UUID = "5a0c7e52-6a43-4c1e-9f0e-2b7d9c3e1a04"


@pytest.fixture
def peer():
    started = testing.ServiceRemotePeer()
    yield started
    started.stop()


@pytest.fixture
def port(peer):
    return peer.start_inet()


@pytest.fixture
def connected(port):
    definitions = z.Definitions()
    service = z.ServiceRemote.connect("127.0.0.1", port, definitions)
    yield service, definitions
    service.close()


@pytest.fixture
def service(connected):
    return connected[0]


def stock_attachments(definitions):
    """The provider's attachments by short name, as the caller's definitions know them."""
    return {a.identifier().rsplit(".", 1)[1]: a for a in definitions.const().attachments()}


@pytest.fixture
def documents(connected):
    """(two mutable states over one commit database, the attachments by name)."""
    _, definitions = connected
    database = z.CommitDatabase.create_in_memory()
    database.extend_definitions(definitions.const())
    states = [z.CommitMutableState(database.initial_state()) for _ in range(2)]
    yield [state.attachment_mutating() for state in states], stock_attachments(definitions)
    database.close()


def test_connect_receives_the_pools_and_merges_the_types(connected, port):
    service, definitions = connected
    assert type(service) is z.ServiceRemote
    assert service.peername() == "127.0.0.1:" + port and service.sockname().startswith("127.0.0.1:")
    assert [pool.name() for pool in service.function_pools()] == ["arith", "faults"]
    arith, = (pool for pool in service.function_pools() if pool.name() == "arith")
    assert type(arith) is z.ServiceRemoteFunctionPool and arith.uuid() == z.ValueUUId(ARITH_UUID)
    assert arith.documentation() == "Arithmetic and greetings."
    assert [repr(f).split("(")[0] for f in arith.functions()] == ["add", "greet", "answer", "fail", "instance"]
    stock, = service.attachment_function_pools()
    assert type(stock) is z.ServiceRemoteAttachmentFunctionPool and stock.uuid() == z.ValueUUId(STOCK_UUID)
    assert set(stock_attachments(definitions)) == {"counts", "tags", "notes"}
    own = service.definitions()
    assert type(own) is z.DefinitionsConst
    assert {a.identifier() for a in own.attachments()} == {"Stock::Item.counts", "Stock::Item.tags", "Stock::Item.notes"}
    zlm = service.to_zlm_definitions()
    assert type(zlm) is z.ZLMDefinitions
    assert (len(zlm.function_pools()), len(zlm.attachment_function_pools()), len(zlm.attachments())) == (2, 1, 3)
    with pytest.raises(TypeError):
        z.ServiceRemote()


def test_connecting_is_refused_clearly(tmp_path, peer):
    definitions = z.Definitions()
    with pytest.raises(z.ZorunError):
        z.ServiceRemote.connect_local(str(tmp_path / "nobody.sock"), definitions)
    port = peer.start_inet()
    peer.stop()
    with pytest.raises(z.ZorunError):
        z.ServiceRemote.connect("127.0.0.1", port, definitions)
    for bad in [("127.0.0.1", int(port), definitions), ("127.0.0.1", port, definitions.const()),
                ("127.0.0.1", port)]:
        with pytest.raises(TypeError):
            z.ServiceRemote.connect(*bad)
    assert list(definitions.const().attachments()) == []


def test_pool_selection(service):
    by_name = service.function_pool_funcs("arith")
    by_uuid = service.function_pool_funcs(pool_id_or_name=z.ValueUUId(ARITH_UUID))
    assert type(by_name) is z.ServiceRemoteFunctionPoolFunctions
    assert by_name.add.pool().uuid() == by_uuid.add.pool().uuid() == z.ValueUUId(ARITH_UUID)
    assert type(service.attachment_function_pool_funcs("stock")) is z.ServiceRemoteAttachmentFunctionPoolFunctions
    assert dir(service.attachment_function_pool_funcs(z.ValueUUId(STOCK_UUID))) == [
        "count", "items", "restock", "sneak", "tag", "vanish"]
    for missing in ["Arith", ARITH_UUID, z.ValueUUId(STOCK_UUID)]:
        assert service.function_pool_funcs(missing) is None
    assert service.attachment_function_pool_funcs("arith") is None
    for select in [service.function_pool_funcs, service.attachment_function_pool_funcs]:
        with pytest.raises(TypeError, match="pool_id_or_name must be str or uuid, not int"):
            select(3)
        with pytest.raises(UnicodeEncodeError):
            select("\udc80")


def test_attribute_and_item_access(service):
    pools = service.pools
    assert type(pools) is z.ServiceRemoteFunctionPools and pools is not service.pools
    assert dir(pools) == ["arith", "faults"] and dir(service.attachment_pools) == ["stock"]
    funcs = pools.arith
    assert type(funcs) is z.ServiceRemoteFunctionPoolFunctions
    assert dir(funcs) == ["add", "answer", "fail", "greet", "instance"]
    assert type(funcs.add) is z.ServiceRemoteFunction and type(funcs["greet"]) is z.ServiceRemoteFunction
    with pytest.raises(AttributeError):
        pools.missing
    with pytest.raises(AttributeError):
        funcs.missing
    with pytest.raises(ValueError, match="'missing' is not a registered function"):
        funcs["missing"]
    with pytest.raises(ValueError, match="'__dir__' is not a registered function"):
        funcs["__dir__"]
    with pytest.raises(TypeError, match="key must be str, not int"):
        funcs[3]
    with pytest.raises(TypeError, match="attrib must be str, not int"):
        type(funcs).__getattribute__(funcs, 3)
    assert type(service.attachment_pools.stock.restock) is z.ServiceRemoteAttachmentFunction


def test_descriptions_and_representations(service):
    arith = service.pools.arith
    add = arith.add
    assert repr(add) == "add(a: int64, b: int64) -> int64\nThe sum."
    assert repr(service.pools.faults.hangUp) == "hangUp() -> int64"
    assert repr(add.function()) == "add(a: int64, b: int64) -> int64"
    assert type(add.service()) is z.ServiceRemote and add.pool().name() == "arith"
    assert add.function().documentation() == "The sum."
    assert [name for name, _ in add.function().prototype().parameters()] == ["a", "b"]
    pool = add.pool()
    assert type(pool.query("add")) is z.ServiceRemoteFunctionPoolFunction and pool.query("missing") is None
    with pytest.raises(z.ZorunError, match="unregistered function missing."):
        pool.check("missing")
    stock = service.attachment_function_pools()[0]
    count, restock = stock.check("count"), stock.check(func_name="restock")
    assert type(count) is z.ServiceRemoteAttachmentFunctionPoolFunction
    assert not count.is_mutable() and restock.is_mutable()
    assert repr(count).startswith("count(attachmentGetting: attachmentGetting, item: ")
    assert repr(restock).startswith("restock(attachmentMutating: attachmentMutating, item: ")
    assert repr(restock).endswith(", name: string, count: int64) -> int64")
    assert repr(service.attachment_pools.stock.restock) == repr(restock) + "\nAdds to a count."


def test_calls_check_their_arguments_and_return_the_results(service, peer, documents):
    arith = service.pools.arith
    assert arith.add(2, 3) == 5 and arith["greet"]("bob") == "hello, bob" and arith.answer() == 42
    assert arith.add(1, 2, ignored=True) == 3
    key = documents[1]["counts"].create_key()
    assert arith.instance(key) == key.instance_id()
    sent = len(peer.received())
    with pytest.raises(TypeError, match=r"^add\(\) takes 2 argument\(s\) but 1 were given$"):
        arith.add(1)
    for bad, where in [(("one", 2), "add.argument.a"), ((1, None), "add.argument.b"), ((1, 2.5), "add.argument.b")]:
        with pytest.raises(z.ZorunError, match="while decoding '" + where):
            arith.add(*bad)
    with pytest.raises(z.ZorunError, match="while decoding 'instance.argument.item"):
        arith.instance("not a key")
    assert len(peer.received()) == sent


def test_provider_errors_and_faults(service):
    with pytest.raises(z.ZorunError, match="a message from the test"):
        service.pools.arith.fail("a message from the test")
    assert service.pools.arith.add(1, 1) == 2
    faults = service.pools.faults
    with pytest.raises(z.ZorunError, match="got packet ReturnBool"):
        faults.wrongReply()
    with pytest.raises(z.ZorunError):
        faults.garbage()
    with pytest.raises(z.ZorunError, match="closed the connection before the reply came"):
        faults.hangUp()
    assert not service.is_closed()
    with pytest.raises(z.ZorunError):
        service.pools.arith.answer()


def test_closing(service, connected):
    add = service.pools.arith.add
    service.close()
    service.close()
    assert service.is_closed() and add.service().is_closed()
    assert [pool.name() for pool in service.function_pools()] == ["arith", "faults"]
    assert repr(add.function()) == "add(a: int64, b: int64) -> int64"
    for call in [lambda: add(1, 2), lambda: add(), lambda: service.attachment_pools.stock.items(None)]:
        with pytest.raises(Exception, match="^the connection to the server '127.0.0.1:[0-9]+' is no longer open$") as raised:
            call()
        assert type(raised.value) is Exception


def test_a_function_keeps_its_service_alive(port, peer):
    add = z.ServiceRemote.connect("127.0.0.1", port, z.Definitions()).pools.arith.add
    gc.collect()
    assert add(20, 22) == 42 and peer.open_connections() == 1
    del add
    gc.collect()
    for _ in range(200):
        if peer.open_connections() == 0:
            break
        time.sleep(0.01)
    assert peer.open_connections() == 0


def test_local_socket(tmp_path, peer):
    path = peer.start_local(str(tmp_path / "service.sock"))
    service = z.ServiceRemote.connect_local(socket_path=path, definitions=z.Definitions())
    assert service.peername().isdigit() and service.sockname() == ""
    assert service.pools.arith.greet("local") == "hello, local"
    service.close()


def test_attachment_functions_read_and_change_the_callers_documents(service, documents):
    (mine, other), attachments = documents
    counts, tags, notes = attachments["counts"], attachments["tags"], attachments["notes"]
    stock = service.attachment_pools.stock
    key = counts.create_key()
    assert stock.count(mine, key, "apples") == 0 and stock.items(mine) == 0
    assert stock.restock(mine, key, "apples", 3) == 3
    assert stock.restock(mine, key, "apples", 2) == 5 and stock.restock(mine, key, "pears", 1) == 1
    assert stock.count(mine, key, "apples") == 5 and stock.items(mine) == 1
    assert mine.get(counts, key).unwrap() == {"apples": 5, "pears": 1}
    assert stock.tag(mine, key, "red") is True and stock.tag(mine, key, "red") is False
    assert mine.get(tags, key).unwrap() == {"red"}
    assert not other.has(counts, key) and not other.has(tags, key) and stock.items(other) == 0
    refusal = stock.sneak(mine, key)
    assert "sneak may not change documents" in refusal and not mine.has(notes, key)


def test_attachment_call_refusals(service, documents, peer):
    (mine, _), attachments = documents
    key = attachments["counts"].create_key()
    stock = service.attachment_pools.stock
    sent = len(peer.received())
    with pytest.raises(TypeError, match=r"^restock\(\) takes 4 argument\(s\) but 1 were given$"):
        stock.restock(mine)
    getting = z.CommitDatabase.create_in_memory().initial_state().attachment_getting()
    for function, name in [(stock.count, "count(attachmentGetting: attachmentGetting, item: "),
                           (stock.tag, "tag(attachmentMutating: attachmentMutating, item: ")]:
        with pytest.raises(TypeError) as raised:
            function(getting, key, "x")
        assert str(raised.value).startswith(name) and str(raised.value).endswith(": arg one must be attachmentMutating")
    with pytest.raises(z.ZorunError, match="while decoding 'tag.argument.tag"):
        stock.tag(mine, key, 3)
    assert len(peer.received()) == sent
    with pytest.raises(z.ZorunError, match="closed the connection before the reply came"):
        stock.vanish(mine, key)
    assert not mine.has(attachments["counts"], key)


def test_calls_from_several_threads(service, documents):
    """Calls wait without the interpreter lock, one exchange at a time, while the
    callbacks of attachment calls take the lock again to reach the documents."""
    (mine, other), attachments = documents
    key = attachments["counts"].create_key()
    arith, stock = service.pools.arith, service.attachment_pools.stock
    failures = []

    def work(index):
        try:
            for round in range(20):
                assert arith.add(index, round) == index + round
                assert stock.restock(mine if index % 2 else other, key, str(index), 1) == round + 1
        except BaseException as error:  # reported by the main thread
            failures.append(error)

    threads = [threading.Thread(target=work, args=(index,)) for index in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=20)
    assert not any(thread.is_alive() for thread in threads) and failures == []
    assert mine.get(attachments["counts"], key).unwrap() == {"1": 20, "3": 20}
    assert other.get(attachments["counts"], key).unwrap() == {"0": 20, "2": 20}


def test_a_waiting_call_lets_other_threads_run(service, peer):
    peer.delay_answer(1)
    with Ticker() as ticker:
        started = time.monotonic()
        assert service.pools.arith.answer() == 42
        ended = time.monotonic()
    assert ended - started >= 1 and ticker.ran_amid(started, ended)
