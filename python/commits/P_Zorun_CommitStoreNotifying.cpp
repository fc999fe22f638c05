// zlzorun.CommitStoreNotifying: a commit-store notifier; create(object) makes one
// that forwards every notification to a Python object's method of the same name.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/foundation/P_Zorun_Error.h"
#include "python/runtime/P_ZorunCommitStoreNotifyingBridge.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include <array>

namespace {
namespace commitStoreNotifyingFile {

// Exposes a store notifier to Python as a class whose instances hold a shared_ptr. Each
// notification method unwraps that pointer and calls the matching C++ virtual or plain member, so
// a call from Python ends in whatever notifier is held. Python code gets an instance from the
// static create, which first tests the given object against the protocol array and then wraps a
// bridge built around it. The method table and the protocol array carry the same nine notification
// names and have to change together.
struct CommitStoreNotifyingTraits {
    using Held = std::shared_ptr<Zorun::CommitStoreNotifying>;
    static constexpr const char* name = "zlzorun.CommitStoreNotifying";
    // Calling the class from Python raises TypeError, so instances come from wrap, which supplies
    // the pointer that held later reads.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to represent the notification emitted by a store.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitStoreNotifyingClass = P_Zorun::Class<CommitStoreNotifyingTraits>;
using Notifying = Zorun::CommitStoreNotifying;

// A notification without argument.
template <void (Notifying::*Notify)()>
PyObject* notify(PyObject* self, PyObject*) {
    // The member pointer is a template argument, not a runtime value, so each instantiation is a
    // plain function with the signature a method table entry needs. The unnamed second parameter
    // is there only because CPython passes one to methods without arguments.
    return P_Zorun::guardObject([&]() -> PyObject* {
        (*CommitStoreNotifyingClass::held(self).*Notify)();
        Py_RETURN_NONE;
    });
}

// A named array with static storage, because a string literal cannot be used as a template
// argument of heldArgument.
constexpr char ErrorClassName[] = "zlzorun.Error";

PyObject* notifyDispatchError(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"error", nullptr};
    // Nothing here releases this reference: the caller's args or kwargs keep the object alive for
    // the length of the call.
    PyObject* error = nullptr;
    // O& takes two entries from the argument list, the converter and then the address it fills, so
    // their order must follow the format. The text after the colon is the function name shown in
    // argument errors. On failure the Python exception is already set, and returning null passes
    // it on.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:notify_dispatch_error", const_cast<char**>(keywords),
                                     &P_Zorun::heldArgument<P_Zorun_Error_check, P_Zorun::borrowedObject, ErrorClassName>,
                                     &error)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // The converter was instantiated with P_Zorun_Error_check, so the unwrapping relies on the
        // parse above having succeeded.
        CommitStoreNotifyingClass::held(self)->notifyDispatchError(P_Zorun_Error_held(error));
        Py_RETURN_NONE;
    });
}

// The notifier protocol, in the order the methods are tested.
constexpr std::array<const char*, 9> protocol = {
    "notify_database_did_open", "notify_database_did_close",  "notify_state_did_change",
    "notify_definitions_did_change", "notify_dispatch_error", "notify_stop_live",
    "notify_reset_database", "notify_database_will_reset", "notify_database_did_reset"};

// Registered with METH_STATIC, so CPython passes null as the first parameter, which is why it is
// left unnamed.
PyObject* create(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"object", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:create", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    // Stops at the first missing name: an object that has only notify_database_did_open is refused
    // with a message naming notify_database_did_close. The array's size is written out, so raising
    // it without adding a name would leave a null pointer for this loop to pass on.
    for (const char* method : protocol) {
        // Only the presence of the attribute is tested here, not whether it can be called or which
        // arguments it takes.
        if (PyObject_HasAttrString(object, method) == 0) {
            // PyErr_Format returns null in every case, so this one statement both sets the
            // exception and reports the failure to the caller.
            return PyErr_Format(PyExc_TypeError, "the method %s is not implemented by %s.", method,
                                Py_TYPE(object)->tp_name);
        }
    }
    // Reached only once all nine names were found, so no bridge is built for a refused object.
    return P_Zorun::guardObject([&] {
        return CommitStoreNotifyingClass::wrap(
            std::shared_ptr<Notifying>(P_Zorun::makeCommitStoreNotifyingBridge(object)));
    });
}

void CommitStoreNotifyingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    // The notifications without argument share the notify template, while notify_dispatch_error
    // and create parse their own arguments and so need the keyword flags. In each docstring the
    // part before the "--" line is the signature CPython takes out for inspection.
    P_Zorun::addMethodTable(
        slots,
        {noArgumentMethod("notify_database_did_open", notify<&Notifying::notifyDatabaseDidOpen>,
                          "notify_database_did_open($self)\n--\n\nSend a notification to inform that the database was "
                          "opened."),
         noArgumentMethod("notify_database_did_close", notify<&Notifying::notifyDatabaseDidClose>,
                          "notify_database_did_close($self)\n--\n\nSend a notification to inform that the database was "
                          "closed."),
         noArgumentMethod("notify_state_did_change", notify<&Notifying::notifyStateDidChange>,
                          "notify_state_did_change($self)\n--\n\nSend a notification to inform that the current state "
                          "has changed."),
         noArgumentMethod("notify_definitions_did_change", notify<&Notifying::notifyDefinitionsDidChange>,
                          "notify_definitions_did_change($self)\n--\n\nSend a notification to inform that the "
                          "definitions have changed."),
         {"notify_dispatch_error", P_Zorun::withKeywords(notifyDispatchError), METH_VARARGS | METH_KEYWORDS,
          "notify_dispatch_error($self, error)\n--\n\nSend a notification to inform that an error occurred during a "
          "dispatch."},
         noArgumentMethod("notify_stop_live", notify<&Notifying::notifyStopLive>,
                          "notify_stop_live($self)\n--\n\nSend a notification to stop the live mode."),
         noArgumentMethod("notify_reset_database", notify<&Notifying::notifyResetDatabase>,
                          "notify_reset_database($self)\n--\n\nSend a notification to reset the database."),
         noArgumentMethod("notify_database_will_reset", notify<&Notifying::notifyDatabaseWillReset>,
                          "notify_database_will_reset($self)\n--\n\nSend a notification to inform that the database "
                          "will be reset."),
         noArgumentMethod("notify_database_did_reset", notify<&Notifying::notifyDatabaseDidReset>,
                          "notify_database_did_reset($self)\n--\n\nSend a notification to inform that the database did "
                          "reset."),
         {"create", P_Zorun::withKeywords(create), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
          "create($module, object)\n--\n\nReturn a new CommitStoreStoringBaseNotifying if the Python object\nresponds "
          "to the interface or raise."}});
}

}  // namespace commitStoreNotifyingFile

using commitStoreNotifyingFile::CommitStoreNotifyingClass;

}  // namespace

// This stands outside the unnamed namespace, and the using-declaration above is what lets it and
// the register function name the class without qualification.
P_ZORUN_HELD_CLASS_FUNCTIONS(CommitStoreNotifying, CommitStoreNotifyingClass)

int P_Zorun_CommitStoreNotifying_register(PyObject* module) { return CommitStoreNotifyingClass::registerIn(module); }
