// zlzorun.CommitDatabaseSQLite: the SQLite driver of a commit database, with its
// factories, its exclusive transactions, its connection and the driver as a
// zlzorun.CommitDatabasing.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/database/P_Zorun_DatabaseMethods.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/commits/Zorun_CommitDatabaseSQLite.h"

PyObject* P_Zorun_CommitDatabaseSQLite_new(std::shared_ptr<Zorun::CommitDatabaseSQLite>&& database);

namespace {
namespace commitDatabaseSQLiteFile {

struct CommitDatabaseSQLiteTraits {
    using Held = std::shared_ptr<Zorun::CommitDatabaseSQLite>;
    static constexpr const char* name = "zlzorun.CommitDatabaseSQLite";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A low-level class used to represent the database based on SQLite3 through the\nCommitDatabasing interface. "
        "Use the high-level static factory method\nCommitDatabase.create(...) or CommitDatabase.open(...).\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitDatabaseSQLiteClass = P_Zorun::Class<CommitDatabaseSQLiteTraits>;
using CommitDatabaseSQLiteShared = P_Zorun::DatabaseMethods<CommitDatabaseSQLiteClass>;

// Always an exclusive transaction, for writing many blobs at once.
PyObject* commitDatabaseSQLiteBeginTransaction(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        CommitDatabaseSQLiteClass::held(self)->beginTransaction(2);
        Py_RETURN_NONE;
    });
}

PyObject* commitDatabaseSQLiteCommitDatabasing(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        return P_Zorun_CommitDatabasing_new(std::shared_ptr<Zorun::CommitDatabasing>(CommitDatabaseSQLiteClass::held(self)));
    });
}

PyObject* commitDatabaseSQLiteSQLite(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun_SQLite_new(std::shared_ptr<Zorun::SQLite>(CommitDatabaseSQLiteClass::held(self)->sqlite())); });
}

void CommitDatabaseSQLiteTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    std::vector<PyMethodDef> methods = {
        noArgumentMethod("sqlite", commitDatabaseSQLiteSQLite, "sqlite($self)\n--\n\nReturn a SQLite.")};
    const auto append = [&](std::vector<PyMethodDef>&& more) { methods.insert(methods.end(), more.begin(), more.end()); };
    append(P_Zorun::DatabaseFactories<Zorun::CommitDatabaseSQLite, P_Zorun_CommitDatabaseSQLite_new>::methods(
        "is_compatible($module, file_path)\n--\n\nReturn True if the SQL schema contains the required tables.",
        "create_in_memory($module)\n--\n\nCreate a database in memory.",
        "create($module, file_path, *, documentation=None)\n--\n\nCreate a database.",
        "open($module, file_path, readonly=False)\n--\n\nOpen a database."));
    append({noArgumentMethod("commit_databasing", commitDatabaseSQLiteCommitDatabasing,
                             "commit_databasing($self)\n--\n\nReturn the CommitDatabasing interface.")});
    append(CommitDatabaseSQLiteShared::methods(
        {{"close", "Close the database."}, {"is_closed", "Return True if the database is closed."}}));
    append({noArgumentMethod("begin_transaction", commitDatabaseSQLiteBeginTransaction,
                             "begin_transaction($self)\n--\n\nCreate a transaction to boost the creation of many blobs.")});
    append(CommitDatabaseSQLiteShared::methods({{"commit", "Commit the transaction."},
                                                {"rollback", "Roll back the transaction."},
                                                {"in_transaction", "Return True if a transaction is running."}}));
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace commitDatabaseSQLiteFile

using commitDatabaseSQLiteFile::CommitDatabaseSQLiteClass;

}  // namespace

PyObject* P_Zorun_CommitDatabaseSQLite_new(std::shared_ptr<Zorun::CommitDatabaseSQLite>&& database) {
    return CommitDatabaseSQLiteClass::wrap(std::move(database));
}

int P_Zorun_CommitDatabaseSQLite_register(PyObject* module) { return CommitDatabaseSQLiteClass::registerIn(module); }
