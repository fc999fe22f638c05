// The fixture database server that speaks "RemoteDatabasing", for the tests of
// zlzorun.Database.connect and zlzorun.DatabaseRemote: started on 127.0.0.1 (a free
// port) or on a local socket, it serves in-memory databases until it is stopped.
#include "P_ZorunTesting.h"

#include "DatabaseRemotePeer.h"
#include "core/commits/Zorun_CommitDatabase.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_InterpreterLock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <string>

namespace {

using Zorun::RPCTesting::DatabaseRemotePeer;

constexpr char PeerCapsuleName[] = "zlzorun_testing.DatabasePeer";

void destroyPeer(PyObject* capsule) {
    delete static_cast<DatabaseRemotePeer*>(PyCapsule_GetPointer(capsule, PeerCapsuleName));
}

DatabaseRemotePeer* peerOf(PyObject* capsule) {
    return static_cast<DatabaseRemotePeer*>(PyCapsule_GetPointer(capsule, PeerCapsuleName));
}

// The requests whose answer a test can replace, by name.
const std::map<std::string, Zorun::UUId>& peerRequests() {
    static const std::map<std::string, Zorun::UUId> requests = {
        {"CallSetDatabase", Zorun::RPCPacketCallSetDatabase::ID},
        {"CallDefinitions", Zorun::RPCPacketCallDefinitions::ID},
        {"CallGetInAttachment", Zorun::RPCPacketCallGetInAttachment::ID},
        {"CallSetInAttachment", Zorun::RPCPacketCallSetInAttachment::ID},
        {"CallBlobIds", Zorun::RPCPacketCallBlobIds::ID},
    };
    return requests;
}

// database_peer(names, socket_path=None): (peer, address), the address being the port
// on 127.0.0.1 or the socket path.
PyObject* testingDatabasePeer(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"names", "socket_path", nullptr};
    PyObject* names = nullptr;
    const char* socketPath = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!|z", const_cast<char**>(keywords), &PyList_Type, &names,
                                     &socketPath)) {
        return nullptr;
    }
    std::vector<std::string> databases;
    for (Py_ssize_t index = 0; index < PyList_GET_SIZE(names); ++index) {
        const char* const name = PyUnicode_AsUTF8(PyList_GET_ITEM(names, index));
        if (name == nullptr) {
            return nullptr;
        }
        databases.emplace_back(name);
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        auto peer = std::make_unique<DatabaseRemotePeer>(databases);
        const auto passive = socketPath != nullptr ? Zorun::Socket::createPassiveLocal(socketPath)
                                                   : Zorun::Socket::createPassiveInet("127.0.0.1", "0");
        const std::string local = passive->localName();
        peer->listen(passive);
        PyObject* const address = socketPath != nullptr
                                      ? PyUnicode_FromString(socketPath)
                                      : PyLong_FromString(local.substr(local.rfind(':') + 1).c_str(), nullptr, 10);
        if (address == nullptr) {
            return nullptr;
        }
        PyObject* const capsule = PyCapsule_New(peer.get(), PeerCapsuleName, destroyPeer);
        if (capsule == nullptr) {
            Py_DECREF(address);
            return nullptr;
        }
        peer.release();
        return Py_BuildValue("(NN)", capsule, address);
    });
}

// database_peer_fail_on(peer, request, message=None): from now on the request is
// answered with the peer's error "message", or, without a message, the connection is
// closed when it arrives.
PyObject* testingDatabasePeerFailOn(PyObject*, PyObject* args) {
    PyObject* capsule = nullptr;
    const char* request = nullptr;
    const char* message = nullptr;
    if (!PyArg_ParseTuple(args, "Os|z", &capsule, &request, &message)) {
        return nullptr;
    }
    DatabaseRemotePeer* const peer = peerOf(capsule);
    if (peer == nullptr) {
        return nullptr;
    }
    const auto found = peerRequests().find(request);
    if (found == peerRequests().end()) {
        return PyErr_Format(PyExc_KeyError, "no request named %s", request);
    }
    if (message == nullptr) {
        peer->closeOn(found->second);
    } else {
        peer->answer(found->second, [error = std::string(message)](const Zorun::RPCPacket&) {
            return Zorun::RPCPacketThrowError::make(Zorun::Error("Zorun.DatabaseRemotePeer", "PeerErrors", 5, error));
        });
    }
    Py_RETURN_NONE;
}

// database_peer_received(peer): the names of the requests received so far.
PyObject* testingDatabasePeerReceived(PyObject*, PyObject* capsule) {
    DatabaseRemotePeer* const peer = peerOf(capsule);
    if (peer == nullptr) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeStrings(peer->received()); });
}

// database_peer_stop(peer): ends the open connections and the peer's threads.
PyObject* testingDatabasePeerStop(PyObject*, PyObject* capsule) {
    DatabaseRemotePeer* const peer = peerOf(capsule);
    if (peer == nullptr) {
        return nullptr;
    }
    {
        const P_Zorun::InterpreterLockRelease released;
        peer->stop();
    }
    Py_RETURN_NONE;
}

using RemoteWalkWay = Zorun::CommitDatabase::RemoteWalkWay;

constexpr std::array<std::pair<const char*, RemoteWalkWay>, 3> remoteWalkWays = {{
    {"auto", RemoteWalkWay::Auto},
    {"records", RemoteWalkWay::Records},
    {"runs", RemoteWalkWay::Runs},
}};

// set_remote_walk_way(way): forces how the zlzorun module's walks over a remote driver
// ask for their records, "auto", "records" (each alone) or "runs" (the runs from the
// first record), for the whole process; the way before. The way is the zlzorun
// module's own (this module's copy of the core has one too), which it publishes in the
// interpreter's dictionary.
PyObject* testingSetRemoteWalkWay(PyObject*, PyObject* argument) {
    const char* const name = PyUnicode_AsUTF8(argument);
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(remoteWalkWays.begin(), remoteWalkWays.end(),
                                    [&](const auto& way) { return std::strcmp(way.first, name) == 0; });
    if (found == remoteWalkWays.end()) {
        return PyErr_Format(PyExc_ValueError, "no remote walk way named %s", name);
    }
    static constexpr char capsuleName[] = "zlzorun.remote_walk_way";
    PyObject* const capsule = PyDict_GetItemString(PyInterpreterState_GetDict(PyInterpreterState_Get()), capsuleName);
    if (capsule == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the zlzorun module published no remote walk way");
        return nullptr;
    }
    auto* const way = static_cast<std::atomic<RemoteWalkWay>*>(PyCapsule_GetPointer(capsule, capsuleName));
    if (way == nullptr) {
        return nullptr;
    }
    const RemoteWalkWay before = way->exchange(found->second);
    const auto previous = std::find_if(remoteWalkWays.begin(), remoteWalkWays.end(),
                                       [&](const auto& known) { return known.second == before; });
    return PyUnicode_FromString(previous->first);
}

PyMethodDef testingRemoteFunctions[] = {
    {"database_peer", P_Zorun::withKeywords(testingDatabasePeer), METH_VARARGS | METH_KEYWORDS,
     "database_peer(names, socket_path=None): start the fixture database server; (peer, port or path)."},
    {"database_peer_fail_on", testingDatabasePeerFailOn, METH_VARARGS,
     "database_peer_fail_on(peer, request, message=None): answer the request with an error, or close on it."},
    {"database_peer_received", testingDatabasePeerReceived, METH_O,
     "database_peer_received(peer): the names of the requests received."},
    {"database_peer_stop", testingDatabasePeerStop, METH_O, "database_peer_stop(peer): stop the peer."},
    {"set_remote_walk_way", testingSetRemoteWalkWay, METH_O,
     "set_remote_walk_way(way): force the walks' way over a remote driver, \"auto\", \"records\" or \"runs\"; "
     "the way before."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int addTestingRemoteFunctions(PyObject* module) { return PyModule_AddFunctions(module, testingRemoteFunctions) == 0; }
