// The classes of the plain function pools of a remote service: zlzorun.ServiceRemoteFunctionPools,
// zlzorun.ServiceRemoteFunctionPool, zlzorun.ServiceRemoteFunctionPoolFunctions,
// zlzorun.ServiceRemoteFunctionPoolFunction and the callable zlzorun.ServiceRemoteFunction.
#include "python/rpc/P_Zorun_ServiceRemotePoolClasses.h"
#include "python/runtime/P_Zorun_Registrations.h"

namespace {

// Binds the plain function pools of a remote service to the shared class template and exports the
// resulting Python classes through free functions. Looking up a pool by attribute uses poolByName
// and gives a functions object; looking up a function on that gives a callable, and calling it
// ends in call, which checks the arguments and sends them. The functions after the struct only
// forward to the one template instantiation, either to wrap objects or to register classes in a
// module.
struct PlainFunctionPoolKind {
    using Pool = Zorun::ServiceRemoteFunctionPool;
    using Function = Zorun::ServiceRemoteFunctionPoolFunction;

    // The names and doc strings have to be constant expressions, because the template's traits
    // copy them into constexpr members of their own.
    static constexpr const char* poolsName = "zlzorun.ServiceRemoteFunctionPools";
    static constexpr const char* poolsDoc =
        "A class used to represent the remote function pools.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* poolName = "zlzorun.ServiceRemoteFunctionPool";
    static constexpr const char* poolDoc =
        "A class used to represent a remote function pool.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* functionsName = "zlzorun.ServiceRemoteFunctionPoolFunctions";
    static constexpr const char* functionsDoc =
        "A class used to represent the functions of a pool.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* functionName = "zlzorun.ServiceRemoteFunctionPoolFunction";
    static constexpr const char* functionDoc =
        "A class used to represent a remote function.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* callableName = "zlzorun.ServiceRemoteFunction";
    static constexpr const char* callableDoc =
        "A class used to call a remote function.\n\nNote: Not directly instantiable.\n";

    // Returns a reference to the service's own container instead of a copy, so it must not be kept
    // beyond the life of the service.
    static const auto& pools(const Zorun::ServiceRemote& service) { return service.functionPools(); }
    // A null result is not an error: the template then falls back to the ordinary attribute
    // lookup.
    static std::shared_ptr<Pool> poolByName(const Zorun::ServiceRemote& service, const std::string& name) {
        return service.functionPoolByName(name);
    }

    // Added to the parameter count for the template's check: a function with 2 parameters expects
    // 2 + 0 = 2 arguments, and a call with 3 raises TypeError.
    static constexpr Py_ssize_t leadingArguments = 0;

    // Runs after the template has found the connection open and the argument count right. A
    // Zorun::Error thrown from here is reported as a closed connection if the service is closed by
    // then, and is rethrown otherwise.
    static std::shared_ptr<Zorun::Value> call(Zorun::ServiceRemote& service, const Pool& pool,
                                              const Function& function, PyObject* args) {
        P_ZorunDecoder::Path path{function.name()};
        // Comes before callFunction so that an argument that makes the check throw stops the call
        // with nothing sent.
        const auto arguments = P_Zorun::checkArguments(path, args, 0, function.prototype());
        // Encoded and decoded with the interpreter lock held; the connection gives it up
        // while it waits on the service alone.
        return service.callFunction(pool.uuid(), function.name(), arguments);
    }

    // Returned by value because the template appends prototype and documentation to it; being
    // empty, it leaves the class with just those two.
    static std::vector<PyMethodDef> functionMethods() { return {}; }
};

using RemotePlainPoolClasses = P_Zorun::ServiceRemotePoolClasses<PlainFunctionPoolKind>;

}  // namespace

PyObject* P_Zorun_ServiceRemoteFunctionPools_new(std::shared_ptr<Zorun::ServiceRemote>&& service) {
    return RemotePlainPoolClasses::Pools::wrap(std::move(service));
}
PyObject* P_Zorun_ServiceRemoteFunctionPoolFunctions_new(std::shared_ptr<Zorun::ServiceRemote>&& service,
                                                         std::shared_ptr<Zorun::ServiceRemoteFunctionPool>&& pool) {
    // Both pointers are stored together, so the functions object keeps the service alive as well
    // as the pool, and hands both on to its callables.
    return RemotePlainPoolClasses::wrapFunctions(std::move(service), std::move(pool));
}
PyObject* P_Zorun_ServiceRemoteFunctionPool_list(const Zorun::ServiceRemote& service) {
    // The service is only borrowed: each description in the list shares ownership of its pool but
    // does not keep the service alive.
    return RemotePlainPoolClasses::poolList(service);
}

int P_Zorun_ServiceRemoteFunctionPools_register(PyObject* module) { return RemotePlainPoolClasses::Pools::registerIn(module); }
int P_Zorun_ServiceRemoteFunctionPool_register(PyObject* module) { return RemotePlainPoolClasses::PoolClass::registerIn(module); }
int P_Zorun_ServiceRemoteFunctionPoolFunctions_register(PyObject* module) {
    return RemotePlainPoolClasses::Functions::registerIn(module);
}
int P_Zorun_ServiceRemoteFunctionPoolFunction_register(PyObject* module) {
    return RemotePlainPoolClasses::FunctionClass::registerIn(module);
}
int P_Zorun_ServiceRemoteFunction_register(PyObject* module) { return RemotePlainPoolClasses::Callable::registerIn(module); }
