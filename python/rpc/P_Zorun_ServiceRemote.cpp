// zlzorun.ServiceRemote: a connection to a remote service, made by connect or
// connect_local, with the service's definitions and its pools as received when it
// was connected; the pools' functions are reached through pools and attachment_pools
// or the two pool selections.
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/rpc/P_Zorun_ServiceRemoteClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_HeldArgument.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

#include "zlm/convert/Zorun_DefinitionsToZLMDefinitionsConverter.h"

namespace {

using P_Zorun::guardObject;
using RemoteService = std::shared_ptr<Zorun::ServiceRemote>;

// Wraps a shared service connection as a Python type and forwards its methods and attributes to
// that connection. The static factories parse a target and a definitions registry, connect, and
// wrap the result; every other handler starts from heldService. Pool lookups by id or name share
// one template, which gives None for an unknown pool and otherwise pairs the pool with the
// service. Objects handed the shared pointer co-own the connection, so closing it through one of
// them is seen by the others. The handlers are declared first because the method and attribute
// tables name them.
PyObject* servicePeerName(PyObject* self, PyObject*);
PyObject* serviceSockName(PyObject* self, PyObject*);
PyObject* serviceConnect(PyObject*, PyObject* args, PyObject* kwargs);
PyObject* serviceConnectLocal(PyObject*, PyObject* args, PyObject* kwargs);
PyObject* serviceClose(PyObject* self, PyObject*);
PyObject* serviceIsClosed(PyObject* self, PyObject*);
PyObject* serviceDefinitions(PyObject* self, PyObject*);
PyObject* serviceFunctionPools(PyObject* self, PyObject*);
PyObject* serviceFunctionPoolFuncs(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* serviceAttachmentFunctionPools(PyObject* self, PyObject*);
PyObject* serviceAttachmentFunctionPoolFuncs(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* serviceToZLMDefinitions(PyObject* self, PyObject*);
PyObject* servicePools(PyObject* self, void*);
PyObject* serviceAttachmentPools(PyObject* self, void*);

struct ServiceRemoteTraits {
    using Held = RemoteService;
    static constexpr const char* name = "zlzorun.ServiceRemote";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to connect to a remote service. Use the static factory method\nconnect(...) or "
        "connect_local(...).\n\nNote: Not directly instantiable.\n";
    // Python keeps pointers to these entries after the type is made, so the array needs static
    // storage. No length is passed along, so the all-null entry must stay last or Python would
    // read past the end.
    static inline PyMethodDef methods[] = {
        {"peername", servicePeerName, METH_NOARGS, "peername($self)\n--\n\nReturn the peername."},
        {"sockname", serviceSockName, METH_NOARGS, "sockname($self)\n--\n\nReturn the sockname."},
        {"connect", P_Zorun::withKeywords(serviceConnect), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "connect($module, host, service, definitions)\n--\n\nConnect to a remote service."},
        {"connect_local", P_Zorun::withKeywords(serviceConnectLocal), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "connect_local($module, socket_path, definitions)\n--\n\nConnect to a service located at socket_path."},
        {"close", serviceClose, METH_NOARGS, "close($self)\n--\n\nClose the service."},
        {"is_closed", serviceIsClosed, METH_NOARGS, "is_closed($self)\n--\n\nReturn True if the service is closed."},
        {"definitions", serviceDefinitions, METH_NOARGS, "definitions($self)\n--\n\nReturn the definitions."},
        {"function_pools", serviceFunctionPools, METH_NOARGS, "function_pools($self)\n--\n\nReturn a list of pools."},
        {"function_pool_funcs", P_Zorun::withKeywords(serviceFunctionPoolFuncs), METH_VARARGS | METH_KEYWORDS,
         "function_pool_funcs($self, pool_id_or_name)\n--\n\nReturn functions or None."},
        {"attachment_function_pools", serviceAttachmentFunctionPools, METH_NOARGS,
         "attachment_function_pools($self)\n--\n\nReturn a list of pools."},
        {"attachment_function_pool_funcs", P_Zorun::withKeywords(serviceAttachmentFunctionPoolFuncs),
         METH_VARARGS | METH_KEYWORDS, "attachment_function_pool_funcs($self, pool_id_or_name)\n--\n\nReturn functions or None."},
        {"to_zlm_definitions", serviceToZLMDefinitions, METH_NOARGS,
         "to_zlm_definitions($self)\n--\n\nReturn the ZLMDefinitions of the service."},
        {nullptr, nullptr, 0, nullptr}};
    // A null setter makes the attribute read-only: assigning to it raises AttributeError. These
    // are read without parentheses, as in service.pools, unlike function_pools().
    static inline PyGetSetDef attributes[] = {
        {"pools", servicePools, nullptr, "all function pools.", nullptr},
        {"attachment_pools", serviceAttachmentPools, nullptr, "all attachment function pools.", nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr}};
    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_methods, methods});
        slots.push_back({Py_tp_getset, attributes});
    }
};

using ServiceRemoteClass = P_Zorun::Class<ServiceRemoteTraits>;

// The reference points into the Python object, so it is valid only while self is alive. Code that
// needs the service for longer must copy the shared pointer, as servicePools does.
const RemoteService& heldService(PyObject* self) { return ServiceRemoteClass::held(self); }

// A named array, since a string literal cannot be used directly as a template argument.
inline constexpr char ServiceDefinitionsClassName[] = "zlzorun.Definitions";
// Into a std::shared_ptr<Zorun::Definitions>: the writable registry only.
inline constexpr auto serviceDefinitionsArgument =
    &P_Zorun::heldArgument<P_Zorun_Definitions_check, P_Zorun_Definitions_held, ServiceDefinitionsClassName>;

PyObject* servicePeerName(PyObject* self, PyObject*) {
    return guardObject([&] { return P_Zorun::encodeString(heldService(self)->peerName()); });
}

PyObject* serviceSockName(PyObject* self, PyObject*) {
    return guardObject([&] { return P_Zorun::encodeString(heldService(self)->sockName()); });
}

// The connection is made with the interpreter lock held: connecting merges the
// service's types into the caller's definitions, which Python code may use meanwhile.
PyObject* serviceConnect(PyObject*, PyObject* args, PyObject* kwargs) {
    // The Python keyword is "service" although the local variable is named port; renaming the
    // keyword would break callers that pass it by name.
    static const char* keywords[] = {"host", "service", "definitions", nullptr};
    const char* host = nullptr;
    const char* port = nullptr;
    // The "O&" converter fills this pointer during the parse, so this function holds its own share
    // of the registry until the connection attempt returns.
    std::shared_ptr<Zorun::Definitions> definitions;
    // All three arguments are required and the service is text: connect("h1", "7000", definitions)
    // parses, while the int 7000 raises TypeError.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ssO&:connect", const_cast<char**>(keywords), &host, &port,
                                     serviceDefinitionsArgument, &definitions)) {
        return nullptr;
    }
    // The registry is passed without a move, so the local share stays in place throughout the
    // call. The connection returned is handed straight to wrap, which makes the Python object.
    return guardObject([&] { return ServiceRemoteClass::wrap(Zorun::ServiceRemote::connect(host, port, definitions)); });
}

PyObject* serviceConnectLocal(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"socket_path", "definitions", nullptr};
    const char* path = nullptr;
    std::shared_ptr<Zorun::Definitions> definitions;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sO&:connect_local", const_cast<char**>(keywords), &path,
                                     serviceDefinitionsArgument, &definitions)) {
        return nullptr;
    }
    // As in serviceConnect, the interpreter lock is not released around this call; a release added
    // here would let other threads use the registry while it is being changed.
    return guardObject([&] { return ServiceRemoteClass::wrap(Zorun::ServiceRemote::connectLocal(path, definitions)); });
}

// Never waits for a call on another thread that waits on the service: it ends that call.
PyObject* serviceClose(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        heldService(self)->close();
        Py_RETURN_NONE;
    });
}

PyObject* serviceIsClosed(PyObject* self, PyObject*) {
    return guardObject([&] { return P_Zorun::encodeBool(heldService(self)->isClosed()); });
}

PyObject* serviceDefinitions(PyObject* self, PyObject*) {
    // The registry leaves as a DefinitionsConst, whereas the connect factories accept the writable
    // registry only.
    return guardObject([&] { return P_Zorun_DefinitionsConst_new(Zorun::DefinitionsConst(heldService(self)->definitions())); });
}

PyObject* serviceFunctionPools(PyObject* self, PyObject*) {
    // The service is lent by reference for the length of the call, in contrast to servicePools,
    // which gives away a share of its ownership.
    return guardObject([&] { return P_Zorun_ServiceRemoteFunctionPool_list(*heldService(self)); });
}

PyObject* serviceAttachmentFunctionPools(PyObject* self, PyObject*) {
    return guardObject([&] { return P_Zorun_ServiceRemoteAttachmentFunctionPool_list(*heldService(self)); });
}

// The pool of the kind selected by a zlzorun.ValueUUId or by a str name (never read as
// a uuid), wrapped with the service; None when there is none.
template <typename ById, typename ByName, typename Wrap>
PyObject* selectServicePool(PyObject* self, PyObject* args, PyObject* kwargs, const char* format, ById&& byId,
                            ByName&& byName, Wrap&& wrap) {
    static const char* keywords[] = {"pool_id_or_name", nullptr};
    // A borrowed reference: the "O" format takes no count, and the argument tuple or keyword dict
    // keeps the object alive during the call.
    PyObject* selector = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &selector)) {
        return nullptr;
    }
    // The uuid test comes first and decides the whole path: a ValueUUId is looked up by id, and
    // anything else must be a str. A str that looks like a uuid is still treated as a name.
    const bool isUUId = P_Zorun_ValueUUId_check(selector) > 0;
    const char* name = nullptr;
    if (!isUUId) {
        if (!PyUnicode_Check(selector)) {
            // PyErr_Format returns null, which is also the failure result needed here. Passing the
            // int 7 gives "pool_id_or_name must be str or uuid, not int".
            return PyErr_Format(PyExc_TypeError, "pool_id_or_name must be str or uuid, not %s",
                                Py_TYPE(selector)->tp_name);
        }
        name = PyUnicode_AsUTF8(selector);
        if (name == nullptr) {
            return nullptr;
        }
    }
    return guardObject([&]() -> PyObject* {
        const RemoteService& held = heldService(self);
        // Only the chosen side is evaluated, so the selector is read as a uuid only after the
        // check passed, and byName never gets the null name. Both lookups must yield a common
        // type, since one variable receives either.
        auto pool = isUUId ? byId(*held, P_Zorun_ValueUUId_held(selector)->id()) : byName(*held, name);
        // An unknown id or name is an ordinary answer, not an error, so callers must test for
        // None.
        if (!pool) {
            Py_RETURN_NONE;
        }
        // The wrapper takes an rvalue, so a temporary copy of the service pointer is made for it.
        // Moving from held itself is not an option, as that pointer is the one self goes on using.
        // The pool is a local and can be moved.
        return wrap(RemoteService(held), std::move(pool));
    });
}

PyObject* serviceFunctionPoolFuncs(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The lambdas give both lookups the same shape for the template, and the text after the colon
    // in the format puts the right method name in parse errors.
    return selectServicePool(
        self, args, kwargs, "O:function_pool_funcs",
        [](const Zorun::ServiceRemote& held, const Zorun::UUId& id) { return held.functionPoolById(id); },
        [](const Zorun::ServiceRemote& held, const char* name) { return held.functionPoolByName(name); },
        P_Zorun_ServiceRemoteFunctionPoolFunctions_new);
}

// Differs from serviceFunctionPoolFuncs only in the lookups, the method name and the wrapper; the
// selector rules stay in selectServicePool, so a change there reaches both methods.
PyObject* serviceAttachmentFunctionPoolFuncs(PyObject* self, PyObject* args, PyObject* kwargs) {
    return selectServicePool(
        self, args, kwargs, "O:attachment_function_pool_funcs",
        [](const Zorun::ServiceRemote& held, const Zorun::UUId& id) { return held.attachmentFunctionPoolById(id); },
        [](const Zorun::ServiceRemote& held, const char* name) { return held.attachmentFunctionPoolByName(name); },
        P_Zorun_ServiceRemoteAttachmentFunctionPoolFunctions_new);
}

PyObject* serviceToZLMDefinitions(PyObject* self, PyObject*) {
    return guardObject([&] {
        // The conversion runs again on each call, as nothing is cached here.
        return P_Zorun_ZLMDefinitions_new(Zorun::DefinitionsToZLMDefinitionsConverter::fromServiceRemote(heldService(self)));
    });
}

PyObject* servicePools(PyObject* self, void*) {
    // The explicit copy is what lets the new object own a share of the service while self keeps
    // its own.
    return guardObject([&] { return P_Zorun_ServiceRemoteFunctionPools_new(RemoteService(heldService(self))); });
}

PyObject* serviceAttachmentPools(PyObject* self, void*) {
    // The copied pointer is moved on into the new pools object, which therefore keeps the service
    // alive after the Python ServiceRemote is gone.
    return guardObject([&] { return P_Zorun_ServiceRemoteAttachmentFunctionPools_new(RemoteService(heldService(self))); });
}

}  // namespace

// Lets other source files turn a connection they already have into a Python object. The rvalue
// parameter makes the caller give up its pointer or pass a copy.
PyObject* P_Zorun_ServiceRemote_new(std::shared_ptr<Zorun::ServiceRemote>&& service) {
    return ServiceRemoteClass::wrap(std::move(service));
}
int P_Zorun_ServiceRemote_register(PyObject* module) { return ServiceRemoteClass::registerIn(module); }
