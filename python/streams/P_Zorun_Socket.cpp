// zlzorun.Socket: a bound passive stream socket, local or TCP over IPv4, for the
// commit-database server to listen and accept on.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/foundation/Zorun_Socket.h"

namespace P_ZorunSocket {

// Makes bound passive sockets for Python, either local ones from a path or TCP ones from a host
// and a service. The two static methods parse their arguments, call the core factory under
// guardObject and wrap the shared pointer it returns. The class gives Python no instance methods,
// so an instance serves as a handle to pass on. Other bindings check it with the type function and
// take the core socket with the held function.
struct SocketTraits {
    using Held = std::shared_ptr<Zorun::Socket>;
    static constexpr const char* name = "zlzorun.Socket";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent a passive socket. Use the static factory method\ncreate_passive_local(...) or "
        "create_passive_inet(...).\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using SocketClass = P_Zorun::Class<SocketTraits>;

PyObject* socketPassiveLocal(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"socket_path", nullptr};
    const char* path = nullptr;
    // The path must be a str without embedded null characters; a bytes or pathlib.Path object
    // raises TypeError here.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &path)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return SocketClass::wrap(Zorun::Socket::createPassiveLocal(path)); });
}

PyObject* socketPassiveInet(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"host", "service", nullptr};
    const char* host = nullptr;
    const char* service = nullptr;
    // Both arguments are required and must be str, so a port is written as text: "8080" is
    // accepted, while the int 8080 or None raises TypeError before the core is called.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ss", const_cast<char**>(keywords), &host, &service)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return SocketClass::wrap(Zorun::Socket::createPassiveInet(host, service)); });
}

void SocketTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int staticMethod = METH_VARARGS | METH_KEYWORDS | METH_STATIC;
    // Both entries are static and take keywords, so socket_path, host and service are part of the
    // Python interface; renaming one breaks callers that pass it by keyword.
    P_Zorun::addMethodTable(slots, {{"create_passive_local", P_Zorun::withKeywords(socketPassiveLocal), staticMethod,
                                     "create_passive_local($module, socket_path)\n--\n\nCreate a local passive "
                                     "socket."},
                                    {"create_passive_inet", P_Zorun::withKeywords(socketPassiveInet), staticMethod,
                                     "create_passive_inet($module, host, service)\n--\n\nCreate an inet passive "
                                     "socket."}});
}

}  // namespace P_ZorunSocket

using P_ZorunSocket::SocketClass;

int P_Zorun_Socket_register(PyObject* module) { return SocketClass::registerIn(module); }
// Null while the class is not registered; test for that before using it in an argument check.
PyTypeObject* P_Zorun_Socket_type() noexcept { return SocketClass::type(); }
// Returns a share, so the user of the socket can keep it open after the Python object is gone.
std::shared_ptr<Zorun::Socket> P_Zorun_Socket_held(PyObject* object) { return SocketClass::held(object); }
