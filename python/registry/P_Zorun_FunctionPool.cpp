// zlzorun.FunctionPool and zlzorun.FunctionPoolFunctions: a named pool of functions of
// the native core, and the view of its functions by name (attribute, subscript,
// length and dir).
#include "python/registry/P_Zorun_FunctionClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"

namespace {

using P_Zorun::guardObject;
using Pool = Zorun::FunctionPool;

// Gives Python access to a pool of core functions, by method and through a view. FunctionPool
// looks a function up with query or check, and its funcs attribute returns a FunctionPoolFunctions
// view that shares the same core pool. The view resolves attributes and subscripts by asking the
// pool at the time of the access, so it holds no list of its own. Functions that are found leave
// as new zlzorun.Function objects, which requires that class to be registered too.
PyObject* functionOrNone(std::shared_ptr<Zorun::Function>&& function) {
    // An empty pointer is a normal outcome here and not an error, so None is returned and no
    // exception is set.
    if (!function) {
        Py_RETURN_NONE;
    }
    return P_Zorun_Function_new(std::move(function));
}

// These three are declared early because the tables in the traits refer to them, while their
// bodies need FunctionPoolClass, which exists only after the traits.
PyObject* poolQuery(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* poolCheck(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* poolFuncs(PyObject* self, void*);

struct FunctionPoolTraits : P_Zorun::ZLMModelTraits<Pool, FunctionPoolTraits> {
    static constexpr const char* name = "zlzorun.FunctionPool";
    static constexpr const char* doc =
        "A class used to register and retrieve functions of the native core.\n\nNote: Not directly instantiable.\n";
    static constexpr auto uuidOf = [](const Pool& core) { return P_Zorun::encodeUUId(core.uuid()); };
    static constexpr auto nameOf = [](const Pool& core) { return P_Zorun::encodeString(core.name()); };
    static constexpr auto documentationOf = [](const Pool& core) { return P_Zorun::encodeString(core.documentation()); };
    static inline PyMethodDef methods[] = {
        {"uuid", reader<uuidOf>, METH_NOARGS, "uuid($self)\n--\n\nReturn the uuid."},
        {"name", reader<nameOf>, METH_NOARGS, "name($self)\n--\n\nReturn the name."},
        {"documentation", reader<documentationOf>, METH_NOARGS, "documentation($self)\n--\n\nReturn the documentation."},
        {"query", P_Zorun::withKeywords(poolQuery), METH_VARARGS | METH_KEYWORDS,
         "query($self, func_name)\n--\n\nReturn the function or None."},
        {"check", P_Zorun::withKeywords(poolCheck), METH_VARARGS | METH_KEYWORDS,
         "check($self, func_name)\n--\n\nReturn the function or raise."},
        {nullptr, nullptr, 0, nullptr}};
    // funcs is read without parentheses, as in pool.funcs. The null setter makes it read-only:
    // assigning to it raises AttributeError.
    static inline PyGetSetDef attributes[] = {{"funcs", poolFuncs, nullptr, "all functions.", nullptr},
                                              {nullptr, nullptr, nullptr, nullptr, nullptr}};
    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_methods, methods});
        slots.push_back({Py_tp_getset, attributes});
    }
};

using FunctionPoolClass = P_Zorun::Class<FunctionPoolTraits>;

PyObject* functionsGetAttribute(PyObject* self, PyObject* name);
PyObject* functionsSubscript(PyObject* self, PyObject* key);
Py_ssize_t functionsLength(PyObject* self);
PyObject* functionsDir(PyObject* self, PyObject*);

// Holds the same kind of pointer as FunctionPool, so a view keeps the core pool alive even after
// the Python pool object has been freed.
struct FunctionPoolFunctionsTraits {
    using Held = std::shared_ptr<Pool>;
    static constexpr const char* name = "zlzorun.FunctionPoolFunctions";
    // Python code cannot create a view directly; poolFuncs is where one is made.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent the functions of a pool.\n\nNote: Not directly instantiable.\n";
    // There is no type slot for dir(), so __dir__ is supplied as an ordinary method.
    static inline PyMethodDef methods[] = {
        {"__dir__", functionsDir, METH_NOARGS, "__dir__($self)\n--\n\nReturn the list of function's names."},
        {nullptr, nullptr, 0, nullptr}};
    static void addSlots(std::vector<PyType_Slot>& slots) {
        // Replaces the default attribute lookup for instances, so every view.x goes through
        // functionsGetAttribute, including names that belong to the class.
        slots.push_back({Py_tp_getattro, reinterpret_cast<void*>(&functionsGetAttribute)});
        slots.push_back({Py_mp_subscript, reinterpret_cast<void*>(&functionsSubscript)});
        slots.push_back({Py_mp_length, reinterpret_cast<void*>(&functionsLength)});
        slots.push_back({Py_tp_methods, methods});
    }
};

using FunctionPoolFunctionsClass = P_Zorun::Class<FunctionPoolFunctionsTraits>;

// The one func_name argument; false with the parser's error pending.
bool poolParseName(PyObject* args, PyObject* kwargs, const char* format, const char*& name) {
    static const char* keywords[] = {"func_name", nullptr};
    // On success name points into the UTF-8 buffer of the Python string, so it is valid only while
    // the arguments are, that is, until the method returns. The format is passed in so that errors
    // name query or check.
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &name) != 0;
}

PyObject* poolQuery(PyObject* self, PyObject* args, PyObject* kwargs) {
    const char* name = nullptr;
    if (!poolParseName(args, kwargs, "s:query", name)) {
        return nullptr;
    }
    // An unknown name gives None here, whereas poolCheck has no None branch and passes whatever
    // the core's check returns straight on to be wrapped.
    return guardObject([&] { return functionOrNone(FunctionPoolClass::held(self)->query(name)); });
}

PyObject* poolCheck(PyObject* self, PyObject* args, PyObject* kwargs) {
    const char* name = nullptr;
    if (!poolParseName(args, kwargs, "s:check", name)) {
        return nullptr;
    }
    return guardObject([&] { return P_Zorun_Function_new(FunctionPoolClass::held(self)->check(name)); });
}

PyObject* poolFuncs(PyObject* self, void*) {
    // Each read of funcs wraps the shared pointer anew, so two reads give distinct views of one
    // pool.
    return guardObject([&] { return FunctionPoolFunctionsClass::wrap(FunctionPoolClass::held(self)); });
}

// A registered function hides an attribute of the class with the same name.
PyObject* functionsGetAttribute(PyObject* self, PyObject* name) {
    if (!PyUnicode_Check(name)) {
        PyErr_Format(PyExc_TypeError, "attrib must be str, not %s", Py_TYPE(name)->tp_name);
        return nullptr;
    }
    // Fails with an exception pending for a string that has no UTF-8 form, such as one with a lone
    // surrogate. The buffer belongs to the string object and must not be freed.
    const char* const text = PyUnicode_AsUTF8(name);
    if (text == nullptr) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        // The pool is asked first. With a function add registered, view.add returns a new Function
        // object each time, so view.add is view.add is False.
        if (auto function = FunctionPoolFunctionsClass::held(self)->query(text)) {
            return P_Zorun_Function_new(std::move(function));
        }
        // Handles the names the pool does not know, such as __class__ or __dir__. For a name that
        // is unknown here too it raises AttributeError, which hasattr and getattr with a default
        // depend on.
        return PyObject_GenericGetAttr(self, name);
    });
}

PyObject* functionsSubscript(PyObject* self, PyObject* key) {
    if (!PyUnicode_Check(key)) {
        PyErr_Format(PyExc_TypeError, "key must be str, not %s", Py_TYPE(key)->tp_name);
        return nullptr;
    }
    const char* const text = PyUnicode_AsUTF8(key);
    if (text == nullptr) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        // Unlike attribute access, a subscript has no fallback to the class: view["__dir__"] fails
        // unless a function of that name is registered.
        if (auto function = FunctionPoolFunctionsClass::held(self)->query(text)) {
            return P_Zorun_Function_new(std::move(function));
        }
        // The exception is a ValueError, which a caller's except KeyError does not catch.
        PyErr_Format(PyExc_ValueError, "'%s' is not a registered function", text);
        return nullptr;
    });
}

// Counts the pool's functions at the time of the call. Python also uses the length for truth
// tests, so the view of an empty pool is false.
Py_ssize_t functionsLength(PyObject* self) {
    return P_Zorun::guardNumber<Py_ssize_t>(
        [&] { return static_cast<Py_ssize_t>(FunctionPoolFunctionsClass::held(self)->functions().size()); });
}

PyObject* functionsDir(PyObject* self, PyObject*) {
    return guardObject([&]() -> PyObject* {
        P_Zorun::PyRef names(P_Zorun::encodeList(FunctionPoolFunctionsClass::held(self)->functions(),
                                                    [](const auto& function) {
                                                        return P_Zorun::encodeString(function->prototype()->name());
                                                    }));
        // The null test must come first, as PyList_Sort needs a real list; it returns nonzero with
        // an exception set when sorting fails. A pool holding sub and add yields ["add", "sub"].
        if (!names || PyList_Sort(names.get()) != 0) {
            return nullptr;
        }
        // Gives the list's reference to the caller; returning get() instead would let PyRef
        // release the list on the way out.
        return names.release();
    });
}

}  // namespace

PyObject* P_Zorun_FunctionPool_new(std::shared_ptr<Pool>&& pool) { return FunctionPoolClass::wrap(std::move(pool)); }
PyTypeObject* P_Zorun_FunctionPool_type() noexcept { return FunctionPoolClass::type(); }
std::shared_ptr<Pool> P_Zorun_FunctionPool_held(PyObject* object) { return FunctionPoolClass::held(object); }
int P_Zorun_FunctionPool_register(PyObject* module) { return FunctionPoolClass::registerIn(module); }
// Registered separately from the pool class, yet needed by it: reading funcs creates an object of
// this class.
int P_Zorun_FunctionPoolFunctions_register(PyObject* module) {
    return FunctionPoolFunctionsClass::registerIn(module);
}
int P_Zorun_FunctionPool_adopt(PyObject* module) {
    // Adopts the pool class first and the view class only if that worked; a failure of the second
    // leaves the first in place.
    return FunctionPoolClass::adoptFrom(module) != 0 && FunctionPoolFunctionsClass::adoptFrom(module) != 0 ? 1 : 0;
}
