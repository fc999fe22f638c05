"""Named shared-memory segments, named semaphores, passive sockets and the port numbers
that the TCP sockets of both sides take. Names are unique
to the process and always unlinked."""
import itertools
import json
import os
import socket
import stat

import pytest

import zlzorun as z
from server_support import run_child

_names = itertools.count()


@pytest.fixture
def unique_name():
    """Gives names unique to this process; every segment and semaphore of them is
    unlinked afterwards."""
    names = []

    def make():
        name = "/zorun-system-%d-%d" % (os.getpid(), next(_names))
        names.append(name)
        return name

    yield make
    for name in names:
        z.SharedMemory.unlink(name)
        z.Semaphore.unlink(name)


@pytest.mark.parametrize("cls", [z.SharedMemory, z.Semaphore, z.Socket])
def test_classes_cannot_be_made_or_subclassed(cls):
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})
    assert cls.__doc__.endswith("\n\nNote: Not directly instantiable.\n")


def test_documentation():
    assert z.SharedMemory.__doc__.startswith("A class used to represent a shared memory region.\n\n")
    assert z.Semaphore.__doc__.startswith(
        "A class used to represent a semaphore. Use the static factory method create(...)\nor open(...).\n\n")
    assert z.SharedMemory.create.__text_signature__ == "($module, name, size)"
    assert z.SharedMemory.open.__doc__ == "Open an exising shared memory segment."
    assert z.SharedMemory.exists.__doc__ == "Return True is the name exist."
    assert z.Semaphore.wait.__doc__ == "The semaphore is locked."
    assert z.Semaphore.post.__doc__ == "The semaphore is unlocked."
    assert z.Socket.create_passive_inet.__text_signature__ == "($module, host, service)"


def test_shared_memory_create_open_exists_unlink(unique_name):
    name = unique_name()
    assert z.SharedMemory.exists(name) is False
    memory = z.SharedMemory.create(name=name, size=4096)
    assert z.SharedMemory.exists(name) is True
    assert (memory.name(), memory.size()) == (name, 4096)
    assert memory.fd() >= 0 and memory.address() > 0
    other = z.SharedMemory.open(name, 4096)
    assert other.address() != memory.address() and other.size() == 4096
    z.StreamRawWriter(z.StreamWriterSharedMemory(memory).stream_raw_writing()).write_uint32(0xdeadbeef)
    assert z.StreamRawReader(z.StreamReaderSharedMemory(other).stream_raw_reading()).read_uint32() == 0xdeadbeef
    assert z.SharedMemory.unlink(name) is True
    assert z.SharedMemory.unlink(name) is False
    assert z.SharedMemory.exists(name) is False


def test_shared_memory_failures(unique_name):
    name = unique_name()
    z.SharedMemory.create(name, 64)
    with pytest.raises(z.ZorunError) as raised:
        z.SharedMemory.create(name, 64)
    text = str(raised.value)
    assert "Zorun.SharedMemory:GeneralErrors:1:the function shm_open failed with error " in text
    assert text.endswith("[create].")
    with pytest.raises(z.ZorunError, match=r"the function shm_open failed with error .*\[open\]\.$"):
        z.SharedMemory.open(unique_name(), 64)


def test_shared_memory_open_refuses_a_size_beyond_the_segment(unique_name):
    name = unique_name()
    z.SharedMemory.create(name, 64)
    with pytest.raises(z.ZorunError, match=r"\[open\]\.$"):
        z.SharedMemory.open(name, 65)
    assert z.SharedMemory.open(name, 64).size() == 64


def test_shared_memory_of_size_zero_fails_at_mmap_and_leaves_no_name(unique_name):
    name = unique_name()
    with pytest.raises(z.ZorunError, match=r"the function mmap failed with error .*\[create\]\.$"):
        z.SharedMemory.create(name, 0)
    assert z.SharedMemory.exists(name) is False


def test_shared_memory_arguments():
    with pytest.raises(TypeError):
        z.SharedMemory.create(b"/x", 1)
    with pytest.raises(TypeError):
        z.SharedMemory.create("/x", 1.0)
    with pytest.raises(ValueError):
        z.SharedMemory.create("/x\0y", 1)
    with pytest.raises(TypeError):
        z.SharedMemory.exists(None)


def test_semaphore_counts(unique_name):
    name = unique_name()
    semaphore = z.Semaphore.create(name)
    assert semaphore.name() == name and z.Semaphore.exists(name) is True
    with pytest.raises(z.ZorunError) as raised:
        semaphore.try_wait()
    text = str(raised.value)
    assert "Zorun.Semaphore:GeneralErrors:1:the function sem_trywait failed with error " in text
    assert text.endswith("[Zorun.Semaphore].")
    assert semaphore.post() is True
    assert semaphore.try_wait() is True
    with pytest.raises(z.ZorunError, match="sem_trywait"):
        semaphore.try_wait()
    opened = z.Semaphore.open(name)
    assert opened.post() is True and semaphore.post() is True
    assert semaphore.wait() is True and opened.wait() is True


def test_semaphore_failures_and_unlink(unique_name):
    name = unique_name()
    semaphore = z.Semaphore.create(name)
    with pytest.raises(z.ZorunError, match=r"the function sem_open failed with error .*\[create\]\.$"):
        z.Semaphore.create(name)
    with pytest.raises(z.ZorunError, match=r"the function sem_open failed with error .*\[open\]\.$"):
        z.Semaphore.open(unique_name())
    assert z.Semaphore.unlink(name) is True and z.Semaphore.unlink(name) is False
    assert z.Semaphore.exists(name) is False
    assert semaphore.post() is True and semaphore.try_wait() is True
    with pytest.raises(ValueError):
        z.Semaphore.create("/a\0b")


def test_semaphore_wait_lets_other_threads_run(subprocess_python, unique_name):
    name = unique_name()
    output = subprocess_python(f"""
import threading, time
import zlzorun as z
semaphore = z.Semaphore.create({name!r})
results = []
waiter = threading.Thread(target=lambda: results.append(semaphore.wait()))
waiter.start()
time.sleep(0.2)
progress = sum(range(1000))
results.append(semaphore.post())
waiter.join(10)
print(waiter.is_alive(), sorted(results), progress)
""")
    assert output.split() == ["False", "[True,", "True]", "499500"]


def test_local_socket_binds_once_per_path(tmp_path):
    path = str(tmp_path / "server.sock")
    server = z.Socket.create_passive_local(socket_path=path)
    assert type(server) is z.Socket and stat.S_ISSOCK(os.stat(path).st_mode)
    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    with pytest.raises(ConnectionRefusedError):
        client.connect(path)
    client.close()
    del server
    with pytest.raises(z.ZorunError) as raised:
        z.Socket.create_passive_local(path)
    text = str(raised.value)
    assert "Zorun.Socket:GeneralErrors:1:the function bind failed with error " in text
    assert text.endswith("[Socket(%s)]." % path)


def test_local_socket_path_longer_than_the_address_field_is_refused(tmp_path):
    folder = str(tmp_path)
    assert len(folder) < 90
    fitting = os.path.join(folder, "f" * (107 - len(folder) - 1))
    assert len(fitting) == 107
    z.Socket.create_passive_local(fitting)
    assert os.path.exists(fitting)
    too_long = os.path.join(folder, "g" * (108 - len(folder) - 1))
    with pytest.raises(z.ZorunError, match="the function bind failed with error File name too long"):
        z.Socket.create_passive_local(too_long)
    assert not any(name.startswith("g") for name in os.listdir(folder))
    with pytest.raises(ValueError):
        z.Socket.create_passive_local(folder + "/a\0b")


def test_inet_socket_on_the_loopback_is_bound_but_not_listening():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    server = z.Socket.create_passive_inet("127.0.0.1", str(port))
    with socket.socket() as client:
        client.settimeout(5)
        with pytest.raises(ConnectionRefusedError):
            client.connect(("127.0.0.1", port))
    assert server is not None


def test_inet_socket_failures():
    with socket.socket() as listener:
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)
        port = listener.getsockname()[1]
        with pytest.raises(z.ZorunError) as raised:
            z.Socket.create_passive_inet(host="127.0.0.1", service=str(port))
        assert "the function bind failed with error " in str(raised.value)
        assert str(raised.value).endswith("[Socket(127.0.0.1:%d)]." % port)
    with pytest.raises(z.ZorunError, match=r"the function getaddrinfo failed with error .*"
                                           r"\[Socket\(127.0.0.1:no-such-service-zorun\)\]\.$"):
        z.Socket.create_passive_inet("127.0.0.1", "no-such-service-zorun")
    with pytest.raises(TypeError):
        z.Socket.create_passive_inet("127.0.0.1", 80)


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


_SOCKET_SIDES = {
    "passive": z.Socket.create_passive_inet,
    "commit database": z.CommitDatabase.connect,
    "commit database remote": z.CommitDatabaseRemote.connect,
}


@pytest.mark.parametrize("service", ["65536", "99999", "4294967297", "-1", "+65536", " 65536",
                                     "99999999999999999999999"])
@pytest.mark.parametrize("side", _SOCKET_SIDES)
def test_a_port_number_out_of_range_is_refused_on_both_sides(side, service):
    # The look-up would keep the number's low 16 bits and use another port.
    with pytest.raises(z.ZorunError) as raised:
        _SOCKET_SIDES[side]("127.0.0.1", service)
    assert str(raised.value).endswith(
        "the function getaddrinfo failed with error Numerical result out of range [Socket(127.0.0.1:%s)]." % service)


@pytest.mark.parametrize("side", _SOCKET_SIDES)
def test_port_numbers_in_range_are_taken(side):
    for service in ["0", str(_free_port())]:
        if side == "passive":
            assert _SOCKET_SIDES[side]("127.0.0.1", service) is not None
        else:
            # Nobody listens there: the connection is what fails.
            with pytest.raises(z.ZorunError, match=r"the function connect failed with error Connection refused"):
                _SOCKET_SIDES[side]("127.0.0.1", service)


# SIGALRM comes 0.3 s into a wait of the semaphore; the handler raises (Raised), or not,
# and then another thread posts after a second.
SIGNAL_DURING_WAIT = """
import json, sys, threading, time
import zlzorun as z
from wait_support import Raised, alarm_in
name, handler = sys.argv[1], sys.argv[2]
semaphore = z.Semaphore.create(name)
handled = alarm_in(0.3, raises=handler == "raises")
if handler == "does not raise":
    threading.Timer(1, semaphore.post).start()
started = time.monotonic()
try:
    found = {"outcome": repr(semaphore.wait())}
except Raised:
    found = {"outcome": "Raised"}
found.update(seconds=time.monotonic() - started, handled=len(handled))
if handler == "raises":
    # The semaphore works on after the interrupted wait.
    semaphore.post()
    found["next"] = semaphore.wait()
print(json.dumps(found))
"""


@pytest.mark.parametrize("handler, outcome", [("raises", "Raised"), ("does not raise", "True")])
def test_a_signal_handler_that_raises_ends_a_semaphore_wait(unique_name, handler, outcome):
    name = unique_name()
    status, out, err = run_child(SIGNAL_DURING_WAIT, name, handler, timeout=60)
    assert status == 0, err
    found = json.loads(out)
    assert found["outcome"] == outcome and found["handled"] == 1
    if handler == "raises":
        assert found["seconds"] < 3 and found["next"] is True
    else:
        assert found["seconds"] >= 0.95
