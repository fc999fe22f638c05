// zlzorun.CommitDatabaseServer: serves one commit-database file to remote clients over a
// passive socket that the caller bound. Its waits (step, finish, and the end of the
// last reference, which finishes the server) run without the interpreter lock, so
// other Python threads, and the loggers that the client threads call, keep running;
// step and finish run the signal handlers on the main thread as they come, and one
// that raises ends the call with its exception.
#include "python/foundation/P_Zorun_Logging.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_HeldArgument.h"
#include "python/runtime/P_Zorun_InterpreterLock.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/storage/P_Zorun_StorageClasses.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/rpc/Zorun_CommitDatabaseServer.h"

#include <filesystem>

namespace {
namespace commitDatabaseServerFile {

// Owns the server; destroying it joins the client threads, so the last reference is
// dropped with the interpreter lock released.
class ServerBox {
public:
    explicit ServerBox(std::shared_ptr<Zorun::CommitDatabaseServer>&& server) : server_(std::move(server)) {}
    ~ServerBox() noexcept(false) {
        if (server_.use_count() == 1 && P_Zorun::interpreterIsRunning() && PyGILState_Check()) {
            const P_Zorun::InterpreterLockRelease released;
            server_.reset();
        }
    }
    ServerBox(const ServerBox&) = delete;
    ServerBox& operator=(const ServerBox&) = delete;

    Zorun::CommitDatabaseServer& operator*() const noexcept { return *server_; }

private:
    std::shared_ptr<Zorun::CommitDatabaseServer> server_;
};

struct CommitDatabaseServerTraits {
    using Held = ServerBox;
    static constexpr const char* name = "zlzorun.CommitDatabaseServer";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "CommitDatabaseServer(database_path, socket, logging, cancelation)\n--\n\n"
        "A CommitDatabaseServer provide network access to a CommitDatabase.\n\n"
        "A keyword-only finish_grace_period (seconds, 30 when left out) bounds how long\n"
        "finish waits for connected clients to leave before it shuts their connections down.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitDatabaseServerClass = P_Zorun::Class<CommitDatabaseServerTraits>;

Zorun::CommitDatabaseServer& serverOf(PyObject* self) { return *CommitDatabaseServerClass::held(self); }

constexpr char SocketClassName[] = "zlzorun.Socket";
constexpr char LoggingClassName[] = "zlzorun.Logging";
constexpr char CancelationClassName[] = "zlzorun.Cancelation";
constexpr auto socketArgument =
    &P_Zorun::heldArgument<P_Zorun::instanceOf<P_Zorun_Socket_type>, P_Zorun_Socket_held, SocketClassName>;
constexpr auto loggingArgument =
    &P_Zorun::heldArgument<P_Zorun::instanceOf<P_Zorun_Logging_type>, P_Zorun_Logging_held, LoggingClassName>;
constexpr auto cancelationArgument =
    &P_Zorun::heldArgument<P_Zorun_Cancelation_check, P_Zorun_Cancelation_held, CancelationClassName>;

// finish_grace_period (keyword only, seconds, 30 when left out) bounds how long finish
// waits for connected clients before it shuts their connections down.
PyObject* commitDatabaseServerNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"database", "socket", "logging", "cancelation", "finish_grace_period", nullptr};
    const char* path = nullptr;
    std::shared_ptr<Zorun::Socket> socket;
    std::shared_ptr<Zorun::Logging> logging;
    std::shared_ptr<Zorun::Cancelation> cancelation;
    int gracePeriod = 30;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sO&O&O&|$i:CommitDatabaseServer", const_cast<char**>(keywords),
                                     &path, socketArgument, &socket, loggingArgument, &logging, cancelationArgument,
                                     &cancelation, &gracePeriod)) {
        return nullptr;
    }
    return CommitDatabaseServerClass::construct(type, [&] {
        return Zorun::CommitDatabaseServer::make(std::filesystem::path(path), std::move(socket), std::move(logging),
                                                 std::move(cancelation), gracePeriod);
    });
}

PyObject* commitDatabaseServerStart(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        serverOf(self).start();
        Py_RETURN_NONE;
    });
}

PyObject* commitDatabaseServerStep(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"timeout_in_sec", nullptr};
    int timeout = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|i:step", const_cast<char**>(keywords), &timeout)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        bool served = false;
        {
            const Zorun::BlockingWait waiting;
            served = serverOf(self).step(timeout);
        }
        return P_Zorun::encodeBool(served);
    });
}

PyObject* commitDatabaseServerFinish(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        {
            const Zorun::BlockingWait waiting;
            serverOf(self).finish();
        }
        Py_RETURN_NONE;
    });
}

void CommitDatabaseServerTraits::addSlots(std::vector<PyType_Slot>& slots) {
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&commitDatabaseServerNew)});
    P_Zorun::addMethodTable(
        slots, {P_Zorun::noArgumentMethod("start", commitDatabaseServerStart, "start($module)\n--\n\nOpen a database."),
                {"step", P_Zorun::withKeywords(commitDatabaseServerStep), METH_VARARGS | METH_KEYWORDS,
                 "step($module, timeout_in_sec=1)\n--\n\naccept new connection in a non blocking way."},
                P_Zorun::noArgumentMethod("finish", commitDatabaseServerFinish,
                                          "finish($module)\n--\n\nblock until all client thread handle the cancelation "
                                          "request.")});
}

}  // namespace commitDatabaseServerFile

using commitDatabaseServerFile::CommitDatabaseServerClass;

}  // namespace

int P_Zorun_CommitDatabaseServer_register(PyObject* module) { return CommitDatabaseServerClass::registerIn(module); }
