#pragma once

#include "python/registry/P_Zorun_FunctionClasses.h"
#include "python/rpc/P_Zorun_ServiceRemoteClasses.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/rpc/Zorun_ServiceRemote.h"
#include "core/rpc/Zorun_ServiceRemoteAttachmentFunctionPool.h"
#include "core/rpc/Zorun_ServiceRemoteAttachmentFunctionPoolFunction.h"
#include "core/rpc/Zorun_ServiceRemoteFunctionPool.h"
#include "core/rpc/Zorun_ServiceRemoteFunctionPoolFunction.h"

#include <memory>
#include <string>
#include <vector>

// The five classes that stand on one kind of pool of a remote service: the pools of a
// service by attribute (Pools), one pool's description (Pool), its functions by
// attribute and item (Functions), one function's description (Function) and one
// callable function (Callable). The plain function pools and the attachment function
// pools differ only in what Kind gives:
//
//   struct Kind {
//       using Pool = Zorun::ServiceRemoteFunctionPool;
//       using Function = Zorun::ServiceRemoteFunctionPoolFunction;
//       // Class names and doc strings of the five classes.
//       static constexpr const char* poolsName = "zlzorun.ServiceRemoteFunctionPools"; ...
//       // The service's pools of the kind, in its order, and one by name (or null).
//       static const std::vector<std::shared_ptr<Pool>>& pools(const Zorun::ServiceRemote&);
//       static std::shared_ptr<Pool> poolByName(const Zorun::ServiceRemote&, const std::string&);
//       // The arguments a call takes ahead of the function's own parameters.
//       static constexpr Py_ssize_t leadingArguments = 0;
//       // The checked call of the function with the call's positional arguments (whose
//       // count is right): the decoded arguments sent, the service's result returned.
//       static std::shared_ptr<Zorun::Value> call(Zorun::ServiceRemote&, const Pool&, const Function&,
//                                                 PyObject* args);
//       // Extra methods of Function's table, listed first.
//       static std::vector<PyMethodDef> functionMethods();
//   };
namespace P_Zorun {

template <typename Kind>
class ServiceRemotePoolClasses {
    using Service = std::shared_ptr<Zorun::ServiceRemote>;
    using PoolPointer = std::shared_ptr<typename Kind::Pool>;
    using FunctionPointer = std::shared_ptr<typename Kind::Function>;

    struct ServicePool {
        Service service;
        PoolPointer pool;
    };
    struct ServiceFunction {
        Service service;
        PoolPointer pool;
        FunctionPointer function;
    };

    // What the five classes' traits share: not instantiable, one held object.
    template <typename HeldObject>
    struct NotInstantiable {
        using Held = HeldObject;
        static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    };

    struct PoolsTraits : NotInstantiable<Service> {
        static constexpr const char* name = Kind::poolsName;
        static constexpr const char* doc = Kind::poolsDoc;
        static void addSlots(std::vector<PyType_Slot>& slots) {
            addMethodTable(slots, {noArgumentMethod("__dir__", &poolsDir,
                                                    "__dir__($self)\n--\n\nReturn the list of pool's names.")});
            slots.push_back({Py_tp_getattro, reinterpret_cast<void*>(&poolsGetAttribute)});
        }
    };
    struct PoolTraits : NotInstantiable<PoolPointer> {
        static constexpr const char* name = Kind::poolName;
        static constexpr const char* doc = Kind::poolDoc;
        static void addSlots(std::vector<PyType_Slot>& slots) {
            addMethodTable(
                slots,
                {noArgumentMethod("uuid", &poolUUId, "uuid($self)\n--\n\nReturn the uuid."),
                 noArgumentMethod("name", &poolNameOf, "name($self)\n--\n\nReturn the name."),
                 noArgumentMethod("documentation", &poolDocumentation,
                                  "documentation($self)\n--\n\nReturn the documentation."),
                 noArgumentMethod("functions", &poolFunctions, "functions($self)\n--\n\nReturn the list of functions."),
                 {"query", withKeywords(&poolQuery), METH_VARARGS | METH_KEYWORDS,
                  "query($self, func_name)\n--\n\nReturn a function or None."},
                 {"check", withKeywords(&poolCheck), METH_VARARGS | METH_KEYWORDS,
                  "check($self, func_name)\n--\n\nReturn a function or raise."}});
        }
    };
    struct FunctionsTraits : NotInstantiable<ServicePool> {
        static constexpr const char* name = Kind::functionsName;
        static constexpr const char* doc = Kind::functionsDoc;
        static void addSlots(std::vector<PyType_Slot>& slots) {
            addMethodTable(slots, {noArgumentMethod("__dir__", &functionsDir,
                                                    "__dir__($self)\n--\n\nReturn the list of function's names.")});
            slots.push_back({Py_tp_getattro, reinterpret_cast<void*>(&functionsGetAttribute)});
            slots.push_back({Py_mp_subscript, reinterpret_cast<void*>(&functionsSubscript)});
        }
    };
    struct FunctionTraits : NotInstantiable<FunctionPointer> {
        static constexpr const char* name = Kind::functionName;
        static constexpr const char* doc = Kind::functionDoc;
        static void addSlots(std::vector<PyType_Slot>& slots) {
            std::vector<PyMethodDef> methods = Kind::functionMethods();
            methods.push_back(noArgumentMethod("prototype", &functionPrototype,
                                               "prototype($self)\n--\n\nReturn the prototype."));
            methods.push_back(noArgumentMethod("documentation", &functionDocumentation,
                                               "documentation($self)\n--\n\nReturn the documentation."));
            addMethodTable(slots, std::move(methods));
            slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&functionRepr)});
        }
    };
    struct CallableTraits : NotInstantiable<ServiceFunction> {
        static constexpr const char* name = Kind::callableName;
        static constexpr const char* doc = Kind::callableDoc;
        static void addSlots(std::vector<PyType_Slot>& slots) {
            addMethodTable(slots,
                           {noArgumentMethod("service", &callableService, "service($self)\n--\n\nReturn the service."),
                            noArgumentMethod("pool", &callablePool, "pool($self)\n--\n\nReturn the pool."),
                            noArgumentMethod("function", &callableFunction,
                                             "function($self)\n--\n\nReturn the function.")});
            slots.push_back({Py_tp_call, reinterpret_cast<void*>(&call)});
            slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&callableRepr)});
        }
    };

public:
    using Pools = Class<PoolsTraits>;
    using PoolClass = Class<PoolTraits>;
    using Functions = Class<FunctionsTraits>;
    using FunctionClass = Class<FunctionTraits>;
    using Callable = Class<CallableTraits>;

    // A new pool-functions object for the service and the pool (both moved in).
    static PyObject* wrapFunctions(Service&& service, PoolPointer&& pool) {
        return Functions::wrap(ServicePool{std::move(service), std::move(pool)});
    }

    // The pool descriptions of the service, in its order.
    static PyObject* poolList(const Zorun::ServiceRemote& service) {
        return encodeList(Kind::pools(service), [](const PoolPointer& pool) { return PoolClass::wrap(PoolPointer(pool)); });
    }

private:
    // The UTF-8 text of a str name, or null with TypeError (format with the class name)
    // or the encoding's error pending.
    static const char* nameText(PyObject* name, const char* format) {
        if (!PyUnicode_Check(name)) {
            PyErr_Format(PyExc_TypeError, format, Py_TYPE(name)->tp_name);
            return nullptr;
        }
        return PyUnicode_AsUTF8(name);
    }

    // The names sorted by the list's own sort.
    template <typename Items, typename NameOf>
    static PyObject* sortedNames(const Items& items, NameOf&& nameOf) {
        PyRef names(encodeList(items, [&](const auto& item) { return encodeString(nameOf(*item)); }));
        if (!names || PyList_Sort(names.get()) != 0) {
            return nullptr;
        }
        return names.release();
    }

    static PyObject* poolsDir(PyObject* self, PyObject*) {
        return guardObject([&] {
            return sortedNames(Kind::pools(*Pools::held(self)), [](const auto& pool) { return pool.name(); });
        });
    }

    // A pool named like the attribute hides the ordinary attribute of that name.
    static PyObject* poolsGetAttribute(PyObject* self, PyObject* name) {
        const char* const text = nameText(name, "attrib must be str, not %s");
        if (text == nullptr) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            const Service& service = Pools::held(self);
            if (auto pool = Kind::poolByName(*service, text)) {
                return wrapFunctions(Service(service), std::move(pool));
            }
            return PyObject_GenericGetAttr(self, name);
        });
    }

    static PyObject* poolUUId(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeUUId(PoolClass::held(self)->uuid()); });
    }
    static PyObject* poolNameOf(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeString(PoolClass::held(self)->name()); });
    }
    static PyObject* poolDocumentation(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeString(PoolClass::held(self)->documentation()); });
    }
    static PyObject* poolFunctions(PyObject* self, PyObject*) {
        return guardObject([&] {
            return encodeList(PoolClass::held(self)->functions(),
                              [](const FunctionPointer& function) { return FunctionClass::wrap(FunctionPointer(function)); });
        });
    }

    static bool parseFunctionName(PyObject* args, PyObject* kwargs, const char* format, const char*& name) {
        static const char* keywords[] = {"func_name", nullptr};
        return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &name) != 0;
    }
    static PyObject* poolQuery(PyObject* self, PyObject* args, PyObject* kwargs) {
        const char* name = nullptr;
        if (!parseFunctionName(args, kwargs, "s:query", name)) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            if (auto function = PoolClass::held(self)->query(name)) {
                return FunctionClass::wrap(std::move(function));
            }
            Py_RETURN_NONE;
        });
    }
    static PyObject* poolCheck(PyObject* self, PyObject* args, PyObject* kwargs) {
        const char* name = nullptr;
        if (!parseFunctionName(args, kwargs, "s:check", name)) {
            return nullptr;
        }
        return guardObject([&] { return FunctionClass::wrap(PoolClass::held(self)->check(name)); });
    }

    static PyObject* functionsDir(PyObject* self, PyObject*) {
        return guardObject([&] {
            return sortedNames(Functions::held(self).pool->functions(), [](const auto& function) { return function.name(); });
        });
    }

    // A new callable for a function of the pool.
    static PyObject* wrapCallable(const ServicePool& held, FunctionPointer&& function) {
        return Callable::wrap(ServiceFunction{held.service, held.pool, std::move(function)});
    }

    // A function named like the attribute hides the ordinary attribute of that name.
    static PyObject* functionsGetAttribute(PyObject* self, PyObject* name) {
        const char* const text = nameText(name, "attrib must be str, not %s");
        if (text == nullptr) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            const ServicePool& held = Functions::held(self);
            if (auto function = held.pool->query(text)) {
                return wrapCallable(held, std::move(function));
            }
            return PyObject_GenericGetAttr(self, name);
        });
    }

    // Never falls back to the attributes.
    static PyObject* functionsSubscript(PyObject* self, PyObject* key) {
        const char* const text = nameText(key, "key must be str, not %s");
        if (text == nullptr) {
            return nullptr;
        }
        return guardObject([&]() -> PyObject* {
            const ServicePool& held = Functions::held(self);
            if (auto function = held.pool->query(text)) {
                return wrapCallable(held, std::move(function));
            }
            return PyErr_Format(PyExc_ValueError, "'%s' is not a registered function", text);
        });
    }

    static PyObject* functionPrototype(PyObject* self, PyObject*) {
        return guardObject([&] {
            return P_Zorun_FunctionPrototype_new(std::shared_ptr<Zorun::FunctionPrototype>(FunctionClass::held(self)->prototype()));
        });
    }
    static PyObject* functionDocumentation(PyObject* self, PyObject*) {
        return guardObject([&] { return encodeString(FunctionClass::held(self)->documentation()); });
    }
    static PyObject* functionRepr(PyObject* self) {
        return guardObject([&] { return encodeString(FunctionClass::held(self)->representation()); });
    }

    static PyObject* callableService(PyObject* self, PyObject*) {
        return guardObject([&] { return P_Zorun_ServiceRemote_new(Service(Callable::held(self).service)); });
    }
    static PyObject* callablePool(PyObject* self, PyObject*) {
        return guardObject([&] { return PoolClass::wrap(PoolPointer(Callable::held(self).pool)); });
    }
    static PyObject* callableFunction(PyObject* self, PyObject*) {
        return guardObject([&] { return FunctionClass::wrap(FunctionPointer(Callable::held(self).function)); });
    }

    // The representation, then a new line and the documentation when there is one.
    static PyObject* callableRepr(PyObject* self) {
        return guardObject([&] {
            const typename Kind::Function& function = *Callable::held(self).function;
            std::string text = function.representation();
            if (!function.documentation().empty()) {
                text += "\n" + function.documentation();
            }
            return encodeString(text);
        });
    }

    // The refusal of a call on a closed connection, naming the peer as the connection
    // recorded it.
    static PyObject* noLongerOpen(const Zorun::ServiceRemote& service) {
        return PyErr_Format(PyExc_Exception, "the connection to the server '%s' is no longer open",
                            service.peerName().c_str());
    }

    // Positional arguments only; keywords are not read. A closed connection is refused
    // first, then a wrong count, both before anything is sent; a call that a close on
    // another thread ends is refused as closed too.
    static PyObject* call(PyObject* self, PyObject* args, PyObject*) {
        return guardObject([&]() -> PyObject* {
            const ServiceFunction held = Callable::held(self);
            if (held.service->isClosed()) {
                return noLongerOpen(*held.service);
            }
            const Py_ssize_t given = PyTuple_GET_SIZE(args);
            const Py_ssize_t expected =
                static_cast<Py_ssize_t>(held.function->prototype()->parameters().size()) + Kind::leadingArguments;
            if (given != expected) {
                return PyErr_Format(PyExc_TypeError, "%s() takes %zd argument(s) but %zd were given",
                                    held.function->name().c_str(), expected, given);
            }
            std::shared_ptr<Zorun::Value> result;
            try {
                result = Kind::call(*held.service, *held.pool, *held.function, args);
            } catch (const Zorun::Error&) {
                if (held.service->isClosed()) {
                    return noLongerOpen(*held.service);
                }
                throw;
            }
            return result ? encodeOrWrapValue(result) : nullptr;
        });
    }
};

}  // namespace P_Zorun
