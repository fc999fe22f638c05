// zlzorun.DatabaseRemote: the driver of a document database served by a database
// server, with its factories and the driver as a zlzorun.Databasing.
#include "python/rpc/P_Zorun_RemoteFactories.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/storage/P_Zorun_StorageClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/rpc/Zorun_DatabaseRemote.h"

// Exposes a shared driver pointer to Python as a type that Python code cannot instantiate itself.
// Objects come from static factories: each connecting factory gets a pointer from the core class
// and hands it to the wrapper declared here, and the instance methods then reach the driver
// through the held pointer, inside guardObject. The declaration has to precede the traits, because
// addSlots uses the wrapper as a template argument, while the wrapper's body needs the class built
// from those same traits.
PyObject* P_Zorun_DatabaseRemote_new(std::shared_ptr<Zorun::DatabaseRemote>&& database);

namespace {

struct DatabaseRemoteTraits {
    using Held = std::shared_ptr<Zorun::DatabaseRemote>;
    static constexpr const char* name = "zlzorun.DatabaseRemote";
    // Calling the type from Python raises TypeError, so no object exists without a driver put in
    // by wrap.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A low-level class used to access a CRUD like database from a remote repository\nthrough the Databasing "
        "interface. Use the high-level static factory method\nDatabase.connect(...) or Database.connect_local(...). "
        "Use the high-level static\nmethod Database.databases(...) or Database.databases_local(...) to retrieve "
        "the\nlist of the databases from a server.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using DatabaseRemoteClass = P_Zorun::Class<DatabaseRemoteTraits>;

// Never waits for a call on another thread that waits on the server: it ends that call.
PyObject* databaseRemoteClose(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        DatabaseRemoteClass::held(self)->close();
        Py_RETURN_NONE;
    });
}

PyObject* databaseRemoteIsClosed(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(DatabaseRemoteClass::held(self)->isClosed()); });
}

PyObject* databaseRemoteDatabasing(PyObject* self, PyObject*) {
    // The conversion to the base interface shares ownership with the held pointer, so both reach
    // the same driver and closing it here also affects the returned object.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_Databasing_new(std::shared_ptr<Zorun::Databasing>(DatabaseRemoteClass::held(self))); });
}

void DatabaseRemoteTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // Four static factories come first, then the three instance methods are appended, so one table
    // of 7 entries goes to addMethodTable. No null entry closes the list here, as a plain
    // PyMethodDef array would need.
    std::vector<PyMethodDef> methods =
        P_Zorun::DatabaseRemoteFactories<Zorun::DatabaseRemote, P_Zorun_DatabaseRemote_new>::methods();
    methods.insert(methods.end(),
                   {P_Zorun::noArgumentMethod("close", databaseRemoteClose, "close($self)\n--\n\nClose the database."),
                    P_Zorun::noArgumentMethod("is_closed", databaseRemoteIsClosed,
                                              "is_closed($self)\n--\n\nReturn True the connection is closed."),
                    P_Zorun::noArgumentMethod("databasing", databaseRemoteDatabasing,
                                              "databasing($self)\n--\n\nReturn the Databasing interface.")});
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace

PyObject* P_Zorun_DatabaseRemote_new(std::shared_ptr<Zorun::DatabaseRemote>&& database) {
    return DatabaseRemoteClass::wrap(std::move(database));
}

int P_Zorun_DatabaseRemote_register(PyObject* module) { return DatabaseRemoteClass::registerIn(module); }
