/*
 * Parses Python arguments, calls the static function of the same purpose on Core, and turns the
 * result into a Python object. The methods function of either template gives the entries that a
 * class adds to its own method table, and each entry points at a private handler. A handler parses
 * first and returns null with Python's exception set when that fails; only then does it call Core,
 * inside guardObject. Lists of names leave through encodeStrings and connections through Wrap. The
 * handlers keep no state between calls.
 */
#pragma once

#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Python.h"

#include <memory>
#include <string>
#include <vector>

// The static factories that reach a server: those of zlzorun.Database and
// zlzorun.DatabaseRemote over the document-database server ("54322" when no service is
// given), and those of zlzorun.CommitDatabase and zlzorun.CommitDatabaseRemote over the
// commit-database server ("54321"). Core is the class whose factories of the same names
// run (the facade or the driver); Wrap makes each result into a new object.
namespace P_Zorun {

// With METH_STATIC Python passes null as the first argument, which is why the handlers leave it
// unnamed. The keyword flag makes Python call with three arguments, while a PyMethodDef entry
// stores a two-argument pointer type, hence withKeywords around each handler.
inline constexpr int RemoteFactoryFlags = METH_VARARGS | METH_KEYWORDS | METH_STATIC;

// Wrap is a template argument because a handler is a plain function pointer with no place to carry
// data: each pair of Core and Wrap gets its own set of handlers.
template <typename Core, PyObject* (*Wrap)(std::shared_ptr<Core>&&)>
class DatabaseRemoteFactories {
public:
    static std::vector<PyMethodDef> methods() {
        return {{"databases", withKeywords(databases), RemoteFactoryFlags,
                 "databases($module, host, service='54322')\n--\n\nConnect to a server and return the list of databases."},
                {"databases_local", withKeywords(databasesLocal), RemoteFactoryFlags,
                 "databases_local($module, socket_path)\n--\n\nConnect to a server and return the list of databases."},
                {"connect", withKeywords(connect), RemoteFactoryFlags,
                 "connect($module, database, host, service='54322')\n--\n\nConnect to a server and use the database."},
                {"connect_local", withKeywords(connectLocal), RemoteFactoryFlags,
                 "connect_local($module, database, socket_path)\n--\n\nConnect to socket_path and use the database."}};
    }

private:
    static PyObject* databases(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"host", "service", nullptr};
        // Borrowed text: the "s" format points into the str argument's own UTF-8 buffer, so it
        // must not be freed or kept after the call. None, or a str with an embedded null
        // character, fails the parse.
        const char* host = nullptr;
        // The parser leaves this untouched when the argument is left out: databases("h1") runs
        // with host "h1" and service "54322". The service is text, so the int 54322 raises
        // TypeError.
        const char* service = "54322";
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s|s:databases", const_cast<char**>(keywords), &host,
                                         &service)) {
            return nullptr;
        }
        return guardObject([&] { return encodeStrings(Core::databases(host, service)); });
    }
    static PyObject* databasesLocal(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"socket_path", nullptr};
        const char* path = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:databases_local", const_cast<char**>(keywords), &path)) {
            return nullptr;
        }
        return guardObject([&] { return encodeStrings(Core::databasesLocal(path)); });
    }
    static PyObject* connect(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"database", "host", "service", nullptr};
        const char* database = nullptr;
        const char* host = nullptr;
        const char* service = "54322";
        // The bar splits required from optional: connect("docs", "h1") keeps the default service,
        // while connect("docs") fails before anything is contacted. The name after the colon
        // appears in Python's error messages.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ss|s:connect", const_cast<char**>(keywords), &database, &host,
                                         &service)) {
            return nullptr;
        }
        return guardObject([&] { return Wrap(Core::connect(database, host, service)); });
    }
    static PyObject* connectLocal(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"database", "socket_path", nullptr};
        const char* database = nullptr;
        const char* path = nullptr;
        // Both arguments are required strings, so the parser cannot notice when a caller swaps
        // them; only position or keyword tells them apart.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ss:connect_local", const_cast<char**>(keywords), &database,
                                         &path)) {
            return nullptr;
        }
        return guardObject([&] { return Wrap(Core::connectLocal(database, path)); });
    }
};

template <typename Core, PyObject* (*Wrap)(std::shared_ptr<Core>&&)>
class CommitDatabaseRemoteFactories {
public:
    // The doc summary of connect_local differs between the facade and the driver.
    static std::vector<PyMethodDef> methods(const char* connectLocalDoc) {
        // The entry keeps the connectLocalDoc pointer and not a copy of its text, so the caller
        // must pass a string that lives as long as the table, such as a literal.
        return {{"connect", withKeywords(connect), RemoteFactoryFlags,
                 "connect($module, host, service='54321')\n--\n\nConnect to a remote commit server."},
                {"connect_local", withKeywords(connectLocal), RemoteFactoryFlags, connectLocalDoc}};
    }

private:
    static PyObject* connect(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"host", "service", nullptr};
        const char* host = nullptr;
        // Differs from the default in DatabaseRemoteFactories by its last digit only, so take care
        // when copying a handler from one template to the other.
        const char* service = "54321";
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s|s:connect", const_cast<char**>(keywords), &host, &service)) {
            return nullptr;
        }
        return guardObject([&] { return Wrap(Core::connect(host, service)); });
    }
    static PyObject* connectLocal(PyObject*, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"socket_path", nullptr};
        const char* path = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:connect_local", const_cast<char**>(keywords), &path)) {
            return nullptr;
        }
        return guardObject([&] { return Wrap(Core::connectLocal(path)); });
    }
};

}  // namespace P_Zorun
