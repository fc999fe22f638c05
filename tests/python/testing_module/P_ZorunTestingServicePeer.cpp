// ServiceRemotePeer: the test provider of a remote service, started by Python tests
// on 127.0.0.1 or a local socket inside the test process, and stopped by them. Its
// pools and functions are those of the C++ peer (tests/core/rpc/ServiceRemotePeer.h).
#include "P_ZorunTesting.h"

#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"

#include "ServiceRemotePeer.h"

#include <chrono>
#include <thread>

namespace {

using ServicePeer = Zorun::RPCTesting::ServiceRemotePeer;

// The method table in the traits below takes the addresses of these functions, while their bodies
// use ServicePeerClass, which is built from those traits. Declaring them first breaks that circle,
// so a new method needs its declaration here, its row in the table and its body further down.
PyObject* servicePeerNew(PyTypeObject* type, PyObject* args, PyObject* kwargs);
PyObject* servicePeerStartInet(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* servicePeerStartLocal(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* servicePeerStop(PyObject* self, PyObject*);
PyObject* servicePeerReceived(PyObject* self, PyObject*);
PyObject* servicePeerOpenConnections(PyObject* self, PyObject*);
PyObject* servicePeerDelayAnswer(PyObject* self, PyObject* args);

// The description from which P_Zorun::Class builds the Python type: the C++ type each object
// holds, the type's name and doc, and the slots it adds. The functions below reach the peer of an
// object through ServicePeerClass::held(self).
struct ServicePeerTraits {
    using Held = ServicePeer;
    static constexpr const char* name = "_zlzorun_testing.ServiceRemotePeer";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "ServiceRemotePeer(): the test provider of a remote service, not started.";
    // Python keeps pointers into this array for as long as the type lives, hence the static
    // storage. The row of null pointers ends the table and has to stay last.
    static inline PyMethodDef methods[] = {
        {"start_inet", P_Zorun::withKeywords(servicePeerStartInet), METH_VARARGS | METH_KEYWORDS,
         "start_inet(host='127.0.0.1'): listen at a free port of host; returns the port (str)."},
        {"start_local", P_Zorun::withKeywords(servicePeerStartLocal), METH_VARARGS | METH_KEYWORDS,
         "start_local(path): listen on a new local socket at path; returns the path."},
        {"stop", servicePeerStop, METH_NOARGS, "stop(): end every connection and the listening, for good."},
        {"received", servicePeerReceived, METH_NOARGS, "received(): the names of the requests received, in order."},
        {"open_connections", servicePeerOpenConnections, METH_NOARGS,
         "open_connections(): the number of connections being served."},
        {"delay_answer", servicePeerDelayAnswer, METH_VARARGS,
         "delay_answer(seconds): arith.answer waits that long before it replies 42."},
        {nullptr, nullptr, 0, nullptr}};
    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&servicePeerNew)});
        slots.push_back({Py_tp_methods, methods});
    }
};

using ServicePeerClass = P_Zorun::Class<ServicePeerTraits>;

// Makes the Python object first and the peer inside it second, so a failure in the second step has
// to give the object back. The new peer listens nowhere until start_inet or start_local is called.
PyObject* servicePeerNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {nullptr};
    // The keyword list is empty and the format names no argument, so a call with any argument
    // raises TypeError. The text after the colon is the name that error message shows.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, ":ServiceRemotePeer", const_cast<char**>(keywords))) {
        return nullptr;
    }
    PyObject* const self = type->tp_alloc(type, 0);
    if (self == nullptr) {
        return nullptr;
    }
    // The peer is constructed under guardObject because a C++ exception must not travel through
    // the interpreter's C frames. The lambda returns self, so on success made and self are one
    // pointer.
    PyObject* const made = P_Zorun::guardObject([&] {
        ServicePeerClass::setHeld(self);
        return self;
    });
    // On failure the only reference is the one from tp_alloc, dropped here. On success that same
    // reference passes to the caller, so nothing is released.
    if (made == nullptr) {
        Py_DECREF(self);
    }
    return made;
}

PyObject* servicePeerStartInet(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"host", nullptr};
    // Stays in force when the caller gives no host, since the parser leaves the variables of
    // omitted optional arguments untouched.
    const char* host = "127.0.0.1";
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|s:start_inet", const_cast<char**>(keywords), &host)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(ServicePeerClass::held(self).startInet(host)); });
}

PyObject* servicePeerStartLocal(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"path", nullptr};
    const char* path = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:start_local", const_cast<char**>(keywords), &path)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(ServicePeerClass::held(self).startLocal(path)); });
}

// Waits for the peer's threads without the interpreter lock, which they never take.
PyObject* servicePeerStop(PyObject* self, PyObject*) {
    PyThreadState* const state = PyEval_SaveThread();
    ServicePeerClass::held(self).stop();
    // The lock must be held again before None is returned, because that already touches a Python
    // object.
    PyEval_RestoreThread(state);
    Py_RETURN_NONE;
}

PyObject* servicePeerReceived(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeStrings(ServicePeerClass::held(self).received()); });
}

PyObject* servicePeerOpenConnections(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return PyLong_FromSize_t(ServicePeerClass::held(self).openConnections()); });
}

PyObject* servicePeerDelayAnswer(PyObject* self, PyObject* args) {
    double seconds = 0;
    if (!PyArg_ParseTuple(args, "d:delay_answer", &seconds)) {
        return nullptr;
    }
    // Written as a negated range so that NaN is refused too: both comparisons with NaN are false,
    // and the negation makes the test true. 0 and 10 pass, while -0.5 and 10.5 raise ValueError.
    if (!(seconds >= 0 && seconds <= 10)) {
        return PyErr_Format(PyExc_ValueError, "the delay must be 0 to 10 seconds");
    }
    return P_Zorun::guardObject([&] {
        const auto delay = std::chrono::duration<double>(seconds);
        // The lambda runs later, when a request for the function arrives, so it captures the delay
        // by value: seconds is gone by then. This call only installs it and returns without
        // sleeping.
        ServicePeerClass::held(self).implement(
            "answer", [delay](Zorun::RPCTesting::ServiceRemotePeerCallbacks&, const ServicePeer::Arguments&) {
                // The wait happens while a request is being answered and uses no Python object, so
                // it needs no interpreter lock.
                std::this_thread::sleep_for(delay);
                return std::static_pointer_cast<Zorun::RPCPacket>(Zorun::RPCPacketReturnValue::make(
                    Zorun::RPCTesting::ServiceRemotePeerCallbacks::valueBlob(Zorun::ValueInt64::make(42))));
            });
        Py_RETURN_NONE;
    });
}

}  // namespace

int addTestingServicePeer(PyObject* module) { return ServicePeerClass::registerIn(module); }
