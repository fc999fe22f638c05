// The classes of the attachment function pools of a remote service, twins of the
// plain pools' classes: zlzorun.ServiceRemoteAttachmentFunctionPools,
// zlzorun.ServiceRemoteAttachmentFunctionPool, zlzorun.ServiceRemoteAttachmentFunctionPoolFunctions,
// zlzorun.ServiceRemoteAttachmentFunctionPoolFunction and the callable
// zlzorun.ServiceRemoteAttachmentFunction, which takes the caller's documents first.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/rpc/P_Zorun_ServiceRemotePoolClasses.h"
#include "python/runtime/P_Zorun_Registrations.h"

namespace {

// Supplies the attachment-specific parts of a set of five Python classes whose common behaviour
// comes from the ServiceRemotePoolClasses template. The kind struct gives the template its types,
// names, pool lookups, extra methods and the call itself; the functions at the end expose
// wrapping, listing and registration to other source files. A call takes the documents from the
// first argument, checks the rest against the function's prototype, and then asks the service to
// run the function. This declaration comes first because the struct names the handler, while its
// body needs the classes built from the struct.
PyObject* remoteAttachmentFunctionIsMutable(PyObject* self, PyObject*);

struct AttachmentFunctionPoolKind {
    using Pool = Zorun::ServiceRemoteAttachmentFunctionPool;
    using Function = Zorun::ServiceRemoteAttachmentFunctionPoolFunction;

    static constexpr const char* poolsName = "zlzorun.ServiceRemoteAttachmentFunctionPools";
    static constexpr const char* poolsDoc =
        "A class used to represent the remote attachment pools.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* poolName = "zlzorun.ServiceRemoteAttachmentFunctionPool";
    static constexpr const char* poolDoc =
        "A class used to represent a remote attachment function pool.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* functionsName = "zlzorun.ServiceRemoteAttachmentFunctionPoolFunctions";
    static constexpr const char* functionsDoc =
        "A class used to represent the remote attachment functions.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* functionName = "zlzorun.ServiceRemoteAttachmentFunctionPoolFunction";
    static constexpr const char* functionDoc =
        "A class used to represent a remote attachment function.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* callableName = "zlzorun.ServiceRemoteAttachmentFunction";
    static constexpr const char* callableDoc =
        "A class used to call a remote attachment function.\n\nNote: Not directly instantiable.\n";

    // Returns a reference rather than a copy, so whoever reads the pools must keep the service
    // alive meanwhile.
    static const auto& pools(const Zorun::ServiceRemote& service) { return service.attachmentFunctionPools(); }
    static std::shared_ptr<Pool> poolByName(const Zorun::ServiceRemote& service, const std::string& name) {
        return service.attachmentFunctionPoolByName(name);
    }

    // The caller's documents, a zlzorun.AttachmentMutating whether the function
    // mutates or not.
    static constexpr Py_ssize_t leadingArguments = 1;

    // Runs one remote call. An empty result from the type check means that a Python exception is
    // set, so the caller must pass the failure on and not treat it as a value.
    static std::shared_ptr<Zorun::Value> call(Zorun::ServiceRemote& service, const Pool& pool,
                                              const Function& function, PyObject* args) {
        // PyTuple_GET_ITEM makes no bounds check and returns a borrowed reference: args must
        // already hold at least the leading argument when this runs.
        PyObject* const first = PyTuple_GET_ITEM(args, 0);
        const int isMutating = P_Zorun_AttachmentMutating_check(first);
        if (isMutating <= 0) {
            // The check has three outcomes. Above zero the call goes on; zero means a wrong type,
            // for which the TypeError is raised here; below zero the check itself failed, and no
            // new error is raised over it.
            if (isMutating == 0) {
                PyErr_Format(PyExc_TypeError, "%s: arg one must be attachmentMutating",
                             function.representation().c_str());
            }
            return nullptr;
        }
        const auto documents = P_Zorun_AttachmentMutating_held(first);
        P_ZorunDecoder::Path path{function.name()};
        // The 1 skips the documents and has to agree with leadingArguments. For a call
        // f(documents, 5, "a") the prototype is matched against 5 and "a" only. This happens
        // before the service is contacted, so bad arguments cause no remote call.
        const auto arguments = P_Zorun::checkArguments(path, args, 1, function.prototype());
        // The service's callbacks reach the documents between the waits on the
        // service, with the interpreter lock held.
        return service.callAttachmentFunction(documents, pool.uuid(), function.name(), arguments);
    }

    // Entries that this kind adds to the methods of its function class; is_mutable is the only
    // one.
    static std::vector<PyMethodDef> functionMethods() {
        return {P_Zorun::noArgumentMethod("is_mutable", &remoteAttachmentFunctionIsMutable,
                                          "is_mutable($self)\n--\n\nReturn True if the function is mutable.")};
    }
};

using RemoteAttachmentPoolClasses = P_Zorun::ServiceRemotePoolClasses<AttachmentFunctionPoolKind>;

PyObject* remoteAttachmentFunctionIsMutable(PyObject* self, PyObject*) {
    // FunctionClass comes from the template instantiated with the struct above, so this body can
    // only stand after that alias.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeBool(RemoteAttachmentPoolClasses::FunctionClass::held(self)->isMutable()); });
}

}  // namespace

PyObject* P_Zorun_ServiceRemoteAttachmentFunctionPools_new(std::shared_ptr<Zorun::ServiceRemote>&& service) {
    return RemoteAttachmentPoolClasses::Pools::wrap(std::move(service));
}
// The object needs both pointers: a later call goes through the service, while the pool supplies
// the uuid that is sent along. This is the wrapper that serviceAttachmentFunctionPoolFuncs passes
// to its selection.
PyObject* P_Zorun_ServiceRemoteAttachmentFunctionPoolFunctions_new(
    std::shared_ptr<Zorun::ServiceRemote>&& service, std::shared_ptr<Zorun::ServiceRemoteAttachmentFunctionPool>&& pool) {
    return RemoteAttachmentPoolClasses::wrapFunctions(std::move(service), std::move(pool));
}
// Takes only a reference, so the caller keeps ownership and must hold the service during the call.
PyObject* P_Zorun_ServiceRemoteAttachmentFunctionPool_list(const Zorun::ServiceRemote& service) {
    return RemoteAttachmentPoolClasses::poolList(service);
}

// Each of the five classes has its own register function, from this one down to the callable's; a
// class added to the set needs one as well.
int P_Zorun_ServiceRemoteAttachmentFunctionPools_register(PyObject* module) {
    return RemoteAttachmentPoolClasses::Pools::registerIn(module);
}
int P_Zorun_ServiceRemoteAttachmentFunctionPool_register(PyObject* module) {
    return RemoteAttachmentPoolClasses::PoolClass::registerIn(module);
}
int P_Zorun_ServiceRemoteAttachmentFunctionPoolFunctions_register(PyObject* module) {
    return RemoteAttachmentPoolClasses::Functions::registerIn(module);
}
int P_Zorun_ServiceRemoteAttachmentFunctionPoolFunction_register(PyObject* module) {
    return RemoteAttachmentPoolClasses::FunctionClass::registerIn(module);
}
int P_Zorun_ServiceRemoteAttachmentFunction_register(PyObject* module) {
    return RemoteAttachmentPoolClasses::Callable::registerIn(module);
}
