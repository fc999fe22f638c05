// zlzorun.SQLite: the SQLite connection of a database, shared with it: the limits read
// when it was opened, its compile options, and pragmas read and set on it.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/storage/P_Zorun_StorageClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include <filesystem>

namespace {

// Describes the Python class to Class<SQLiteTraits>. An instance holds a shared pointer, so the
// connection object lives at least as long as the Python object. Python code cannot construct one;
// instances come from P_Zorun_SQLite_new.
struct SQLiteTraits {
    using Held = std::shared_ptr<Zorun::SQLite>;
    static constexpr const char* name = "zlzorun.SQLite";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to retreive the configuration of SQLite3.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using SQLiteClass = P_Zorun::Class<SQLiteTraits>;

// The reference is good for as long as self lives. The held pointer is not tested, so an instance
// must never be made from an empty one.
Zorun::SQLite& connectionOf(PyObject* self) { return *SQLiteClass::held(self); }

// A static method: the first parameter carries no instance, and no open connection is needed to
// test a file.
PyObject* sqliteIsSQLite3(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"file_path", nullptr};
    const char* path = nullptr;
    // The format takes a str without embedded null characters, so a pathlib.Path raises TypeError.
    // The text after the colon is the name used in error messages. path points into the argument's
    // own buffer, so it is not freed and must not outlive the call.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:is_sqlite3", const_cast<char**>(keywords), &path)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeBool(Zorun::SQLite::isSQLiteFile(std::filesystem::path(path))); });
}

PyObject* sqlitePragmas(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeStrings(connectionOf(self).getPragma("pragma_list")); });
}

// The key goes to the core as given; a parse failure returns before the connection is touched.
PyObject* sqliteGetPragma(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"key", nullptr};
    const char* key = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:get_pragma", const_cast<char**>(keywords), &key)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeStrings(connectionOf(self).getPragma(key)); });
}

PyObject* sqliteSetPragma(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"key", "value", nullptr};
    const char* key = nullptr;
    const char* value = nullptr;
    // Both arguments must be str: a page size is passed as "4096", while the integer 4096 raises
    // TypeError.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ss:set_pragma", const_cast<char**>(keywords), &key, &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        connectionOf(self).setPragma(key, value);
        Py_RETURN_NONE;
    });
}

PyObject* sqliteCompileOptions(PyObject* self, PyObject*) {
    // The return type is spelled out because nullptr and release() would otherwise deduce two
    // different types.
    return P_Zorun::guardObject([&]() -> PyObject* {
        P_Zorun::PyRef options(PyDict_New());
        if (!options) {
            return nullptr;
        }
        for (const auto& [key, value] : connectionOf(self).compileOptions()) {
            const P_Zorun::PyRef keyText(P_Zorun::encodeString(key));
            // The value is encoded only once the key has succeeded, so no further Python object is
            // made with an error pending, and the test of valueText below covers both.
            const P_Zorun::PyRef valueText(keyText ? P_Zorun::encodeString(value) : nullptr);
            // PyDict_SetItem takes references of its own, unlike PyList_SET_ITEM, so keyText and
            // valueText drop theirs at the end of each round. On failure options drops the partly
            // filled dict.
            if (!valueText || PyDict_SetItem(options.get(), keyText.get(), valueText.get()) != 0) {
                return nullptr;
            }
        }
        // Gives the dict to the caller; get() here would return an object that the PyRef is about
        // to drop.
        return options.release();
    });
}

PyObject* sqliteMaxLength(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(connectionOf(self).maxLength()); });
}

PyObject* sqliteMaxPageCount(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeUInt64(static_cast<std::uint64_t>(connectionOf(self).maxPageCount()));
    });
}

PyObject* sqlitePageSize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeUInt64(static_cast<std::uint64_t>(connectionOf(self).pageSize())); });
}

PyObject* sqliteMaxDatabaseSize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(connectionOf(self).maxDatabaseSize()); });
}

// Stands after the functions because the table names them. The parsers that take keywords need
// both flags in keywordFlags, and is_sqlite3 adds METH_STATIC. In the doc texts the first line up
// to "--" and the blank line is read by Python as the signature, so a changed argument name must
// be changed there as well as in the function's keywords array.
void SQLiteTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    P_Zorun::addMethodTable(
        slots,
        {{"is_sqlite3", P_Zorun::withKeywords(sqliteIsSQLite3), keywordFlags | METH_STATIC,
          "is_sqlite3($module, file_path)\n--\n\nReturn True if the file is a SQLite3 database."},
         P_Zorun::noArgumentMethod("pragmas", sqlitePragmas, "pragmas($self)\n--\n\nReturn the list of pragmas."),
         {"set_pragma", P_Zorun::withKeywords(sqliteSetPragma), keywordFlags,
          "set_pragma($self, key, value)\n--\n\nset the pragma value."},
         {"get_pragma", P_Zorun::withKeywords(sqliteGetPragma), keywordFlags,
          "get_pragma($self, key)\n--\n\nReturn the pragma value in a list of str."},
         P_Zorun::noArgumentMethod("compile_options", sqliteCompileOptions,
                                   "compile_options($self)\n--\n\nReturn a dict[str, str] of compilation options"),
         P_Zorun::noArgumentMethod(
             "max_length", sqliteMaxLength,
             "max_length($self)\n--\n\nReturn the max size supported by the current implementation of SQLite3.\n"),
         P_Zorun::noArgumentMethod("max_page_count", sqliteMaxPageCount,
                                   "max_page_count($self)\n--\n\nReturn the max page count."),
         P_Zorun::noArgumentMethod("page_size", sqlitePageSize, "page_size($self)\n--\n\nReturn the page size."),
         P_Zorun::noArgumentMethod("max_database_size", sqliteMaxDatabaseSize,
                                   "max_database_size($self)\n--\n\nReturn maximum size.")});
}

}  // namespace

// Takes over the caller's share of the connection; this is how core code's connection reaches
// Python, since the class refuses direct construction.
PyObject* P_Zorun_SQLite_new(std::shared_ptr<Zorun::SQLite>&& connection) {
    return SQLiteClass::wrap(std::move(connection));
}

int P_Zorun_SQLite_register(PyObject* module) { return SQLiteClass::registerIn(module); }
