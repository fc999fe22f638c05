// zlzorun.DatabaseSQLite: the SQLite driver of a document database, with its factories,
// its connection and the driver as a zlzorun.Databasing.
#include "python/database/P_Zorun_DatabaseMethods.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {

// Tells P_Zorun::Class what the Python type looks like and what an instance holds. The held value
// is a shared pointer, so other Python objects can share the same database.
struct DatabaseSQLiteTraits {
    using Held = std::shared_ptr<Zorun::DatabaseSQLite>;
    static constexpr const char* name = "zlzorun.DatabaseSQLite";
    // With this flag the type gets no tp_new, so calling the class from Python raises TypeError.
    // Instances come from P_Zorun_DatabaseSQLite_new, which the factories receive as a template
    // argument.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A low-level class used to represent a CRUD like database based on SQLite3\nthrough the Databasing "
        "interface. Use the high-level static factory method\nDatabase.create_in_memory(), Database.create(...) or "
        "Database.open(...).\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using DatabaseSQLiteClass = P_Zorun::Class<DatabaseSQLiteTraits>;

PyObject* databaseSQLiteClose(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        DatabaseSQLiteClass::held(self)->close();
        Py_RETURN_NONE;
    });
}

PyObject* databaseSQLiteIsClosed(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(DatabaseSQLiteClass::held(self)->isClosed()); });
}

// The conversion to the interface pointer shares ownership rather than copying the database. The
// Databasing object keeps the driver alive after this one is gone, and a close made through either
// object acts on the same database.
PyObject* databaseSQLiteDatabasing(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun_Databasing_new(std::shared_ptr<Zorun::Databasing>(DatabaseSQLiteClass::held(self))); });
}

PyObject* databaseSQLiteSQLite(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun_SQLite_new(std::shared_ptr<Zorun::SQLite>(DatabaseSQLiteClass::held(self)->sqlite())); });
}

// The factory methods come first and the instance methods after them. The factories' list must
// therefore not end in a null entry, because CPython stops reading a method table at the first
// one.
void DatabaseSQLiteTraits::addSlots(std::vector<PyType_Slot>& slots) {
    std::vector<PyMethodDef> methods =
        P_Zorun::DatabaseFactories<Zorun::DatabaseSQLite, P_Zorun_DatabaseSQLite_new>::methods(
            "is_compatible($module, file_path)\n--\n\nReturn True the SQL schema contains required tables.");
    methods.insert(methods.end(),
                   {P_Zorun::noArgumentMethod("close", databaseSQLiteClose, "close($self)\n--\n\nClose the database."),
                    P_Zorun::noArgumentMethod("is_closed", databaseSQLiteIsClosed,
                                              "is_closed($self)\n--\n\nReturn True if the database is closed."),
                    P_Zorun::noArgumentMethod("databasing", databaseSQLiteDatabasing,
                                              "databasing($self)\n--\n\nReturn the Databasing interface."),
                    P_Zorun::noArgumentMethod("sqlite", databaseSQLiteSQLite,
                                              "sqlite($self)\n--\n\nReturn the sqlite api.")});
    // CPython keeps pointers into the method table for as long as the type lives, so this local
    // vector is moved on instead of being passed by its data pointer.
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace

// The argument is an rvalue reference: a caller that wants to keep its own pointer must pass a
// copy, as databaseSQLiteDatabasing does for its interface pointer.
PyObject* P_Zorun_DatabaseSQLite_new(std::shared_ptr<Zorun::DatabaseSQLite>&& database) {
    return DatabaseSQLiteClass::wrap(std::move(database));
}

int P_Zorun_DatabaseSQLite_register(PyObject* module) { return DatabaseSQLiteClass::registerIn(module); }
