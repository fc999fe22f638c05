// zlzorun.CommitDatabaseRemote: the driver of a commit database served by a
// commit-database server, with its factories, the link's measures and the driver as a
// zlzorun.CommitDatabasing.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/rpc/P_Zorun_RemoteFactories.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/rpc/Zorun_CommitDatabaseRemote.h"

#include <algorithm>

// Wraps the client-side driver of a remote commit database as a Python class that is created by
// factories and not by calling the class. The methods forward to the held driver to measure the
// link, to query or close the connection, and to present the driver through the general
// CommitDatabasing interface. The method table is assembled at registration from the shared
// connection factories plus the methods defined here. This function is declared first because it
// is a template argument of those factories, which use it to turn a connected driver into a Python
// object.
PyObject* P_Zorun_CommitDatabaseRemote_new(std::shared_ptr<Zorun::CommitDatabaseRemote>&& database);

namespace {
namespace commitDatabaseRemoteFile {

struct CommitDatabaseRemoteTraits {
    using Held = std::shared_ptr<Zorun::CommitDatabaseRemote>;
    static constexpr const char* name = "zlzorun.CommitDatabaseRemote";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A low-level class used to represent a remote Commit database through the\nCommitDatabasing interface. Use "
        "the high-level static factory method\nCommitDatabase.connect(...) or CommitDatabase.connect_local(...).\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitDatabaseRemoteClass = P_Zorun::Class<CommitDatabaseRemoteTraits>;
using Driver = Zorun::CommitDatabaseRemote;

// Returns a non-const reference, as methods such as close act on the driver. It stays valid while
// self is alive.
Driver& driverOf(PyObject* self) { return *CommitDatabaseRemoteClass::held(self); }

PyObject* commitDatabaseRemotePing(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return PyFloat_FromDouble(driverOf(self).ping()); });
}

// A measure over size megabytes, size clamped into 1 to 1000.
template <double (Zorun::CommitDatabaseRemoteRPCSideClient::*Measure)(std::uint64_t), const char* Format>
PyObject* commitDatabaseRemoteSpeed(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"size", nullptr};
    // "|i" makes the argument optional and leaves the variable untouched when it is absent, so
    // this initial value is the default that the signatures show.
    int size = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Format, const_cast<char**>(keywords), &size)) {
        return nullptr;
    }
    // Clamping happens on the signed int, before the cast: -5 becomes 1 and 5000 becomes 1000,
    // whereas casting -5 first would give a huge unsigned number. A value too large for a C int
    // never gets here, as the parser raises OverflowError.
    const auto megabytes = static_cast<std::uint64_t>(std::clamp(size, 1, 1000));
    return P_Zorun::guardObject([&] { return PyFloat_FromDouble((driverOf(self).*Measure)(megabytes)); });
}

PyObject* commitDatabaseRemoteIsClosed(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(driverOf(self).isClosed()); });
}

// Never waits for a call on another thread that waits on the server: it ends that call.
PyObject* commitDatabaseRemoteClose(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        driverOf(self).close();
        Py_RETURN_NONE;
    });
}

PyObject* commitDatabaseRemoteCommitDatabasing(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        // The conversion to the interface type makes a second shared_ptr with shared ownership.
        // Both Python objects then act on the same driver, so closing this one also closes it for
        // the interface, and the driver lives until the last owner is gone.
        return P_Zorun_CommitDatabasing_new(std::shared_ptr<Zorun::CommitDatabasing>(CommitDatabaseRemoteClass::held(self)));
    });
}

// Named arrays are needed because a string literal cannot be a template argument, while an array
// with static storage can. The text after the colon is the method name in parser errors.
constexpr char uploadFormat[] = "|i:upload_speed";
constexpr char downloadFormat[] = "|i:download_speed";

void CommitDatabaseRemoteTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // Starts from the rows of the shared factories; the string passed in is the signature and doc
    // text for connect_local. The methods of an open connection are appended after them.
    std::vector<PyMethodDef> methods =
        P_Zorun::CommitDatabaseRemoteFactories<Driver, P_Zorun_CommitDatabaseRemote_new>::methods(
            "connect_local($module, socket_path)\n--\n\nConnect to the socket located at socket_path.");
    // No terminating null row may be put among these entries, since CPython stops reading a method
    // table at the first one and the rows behind it would vanish.
    methods.insert(
        methods.end(),
        {noArgumentMethod("ping", commitDatabaseRemotePing,
                          "ping($self)\n--\n\nPing (latency is the technically more correct term) means the time it\n"
                          "takes for a small data set to be transmitted from your device to a\nserver and back to your "
                          "device again.\nThe ping time is measured in milliseconds (ms)."),
         {"upload_speed", P_Zorun::withKeywords(commitDatabaseRemoteSpeed<&Driver::uploadSpeed, uploadFormat>),
          keywordFlags,
          "upload_speed($self, size=1)\n--\n\nReturn the upload speed in MBps (Mega Bytes per second)\n"
          "The size is expressed in Mega Bytes [1-1000]."},
         {"download_speed", P_Zorun::withKeywords(commitDatabaseRemoteSpeed<&Driver::downloadSpeed, downloadFormat>),
          keywordFlags,
          "download_speed($self, size=1)\n--\n\nReturn the download speed in MBps (Mega Bytes per second)\n"
          "The size is expressed in Mega Bytes [1-1000]."},
         noArgumentMethod("is_closed", commitDatabaseRemoteIsClosed,
                          "is_closed($self)\n--\n\nReturn True if the server is closed."),
         noArgumentMethod("close", commitDatabaseRemoteClose, "close($self)\n--\n\nClose the connection."),
         noArgumentMethod("commit_databasing", commitDatabaseRemoteCommitDatabasing,
                          "commit_databasing($self)\n--\n\nReturn the CommitDatabasing interface.")});
    // The vector is local, but the type needs its method definitions for as long as it lives, so
    // the rows are moved into addMethodTable and not referenced from here.
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace commitDatabaseRemoteFile

using commitDatabaseRemoteFile::CommitDatabaseRemoteClass;

}  // namespace

// Takes over the caller's pointer, so the caller's shared_ptr should be treated as empty
// afterwards.
PyObject* P_Zorun_CommitDatabaseRemote_new(std::shared_ptr<Zorun::CommitDatabaseRemote>&& database) {
    return CommitDatabaseRemoteClass::wrap(std::move(database));
}

int P_Zorun_CommitDatabaseRemote_register(PyObject* module) { return CommitDatabaseRemoteClass::registerIn(module); }
