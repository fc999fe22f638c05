// zlzorun.AttachmentFunctionPoolFunctions: the functions of a pool by name, through
// len(), indexing, attribute access and dir(). It shares the pool, so functions added
// later show here as well.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/attachments/Zorun_AttachmentFunction.h"
#include "core/registry/Zorun_FunctionPrototype.h"

#include <stdexcept>
#include <string>

namespace {

// Presents a pool as a container keyed by function name. Length, indexing, attribute access and
// dir() each ask the pool anew, and nothing is cached in the Python object. Indexing and attribute
// access both turn the str into UTF-8 and query the pool, but differ for an unknown name: indexing
// raises ValueError, while attribute access goes on to the generic lookup.
struct PoolFunctionsTraits {
    using Held = std::shared_ptr<Zorun::AttachmentFunctionPool>;
    static constexpr const char* name = "zlzorun.AttachmentFunctionPoolFunctions";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to represent the functions of a pool.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using PoolFunctionsClass = P_Zorun::Class<PoolFunctionsTraits>;

const Zorun::AttachmentFunctionPool& functionsPoolOf(PyObject* self) { return *PoolFunctionsClass::held(self); }

// The UTF-8 text of a str (a lone surrogate raises ZorunError through the translation
// of a standard exception).
std::string nameText(PyObject* name) {
    Py_ssize_t size = 0;
    // Taking the size along keeps a name with an inner null character whole. The buffer belongs to
    // the str, so the function returns a copy.
    const char* const text = PyUnicode_AsUTF8AndSize(name, &size);
    if (text == nullptr) {
        // The error set by CPython is dropped first, so that the thrown exception is the only
        // failure left to translate.
        PyErr_Clear();
        throw std::invalid_argument("the name has no UTF-8 form");
    }
    return std::string(text, static_cast<std::size_t>(size));
}

PyObject* functionsDir(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        std::vector<std::string> names;
        for (const auto& function : functionsPoolOf(self).functions()) {
            names.push_back(function->prototype()->name());
        }
        P_Zorun::PyRef list(P_Zorun::encodeStrings(names));
        // The null test must come first, since PyList_Sort needs a real list. It sorts in place,
        // so the names come out in order whatever order the pool gives.
        if (!list || PyList_Sort(list.get()) != 0) {
            return nullptr;
        }
        return list.release();
    });
}

Py_ssize_t functionsLength(PyObject* self) {
    return P_Zorun::guardNumber<Py_ssize_t>([&] { return static_cast<Py_ssize_t>(functionsPoolOf(self).functions().size()); });
}

PyObject* functionsSubscript(PyObject* self, PyObject* key) {
    // The type is tested before nameText, which needs a str. An index such as funcs[0] therefore
    // raises TypeError with "key must be str, not int".
    if (!PyUnicode_Check(key)) {
        return PyErr_Format(PyExc_TypeError, "key must be str, not %s", Py_TYPE(key)->tp_name);
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::string name = nameText(key);
        std::shared_ptr<Zorun::AttachmentFunction> function = functionsPoolOf(self).query(name);
        if (!function) {
            return PyErr_Format(PyExc_ValueError, "'%s' is not a registered function", name.c_str());
        }
        return P_Zorun::wrapAttachmentFunction(function);
    });
}

// A function of the pool first, then the generic attribute lookup.
PyObject* functionsGetAttribute(PyObject* self, PyObject* name) {
    if (!PyUnicode_Check(name)) {
        return PyErr_Format(PyExc_TypeError, "attrib must be str, not %s", Py_TYPE(name)->tp_name);
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // This runs for every attribute read on the object, so a pool function hides a regular
        // attribute of the same name.
        std::shared_ptr<Zorun::AttachmentFunction> function = functionsPoolOf(self).query(nameText(name));
        if (function) {
            return P_Zorun::wrapAttachmentFunction(function);
        }
        // For a name found nowhere this raises AttributeError, which lets hasattr() answer False.
        return PyObject_GenericGetAttr(self, name);
    });
}

void PoolFunctionsTraits::addSlots(std::vector<PyType_Slot>& slots) {
    P_Zorun::addMethodTable(slots, {P_Zorun::noArgumentMethod("__dir__", functionsDir,
                                                              "__dir__($self)\n--\n\nReturn the list of function's names.")});
    // The sequence and mapping length slots share one function, so both protocols report the same
    // size.
    slots.push_back({Py_sq_length, reinterpret_cast<void*>(&functionsLength)});
    slots.push_back({Py_mp_length, reinterpret_cast<void*>(&functionsLength)});
    slots.push_back({Py_mp_subscript, reinterpret_cast<void*>(&functionsSubscript)});
    slots.push_back({Py_tp_getattro, reinterpret_cast<void*>(&functionsGetAttribute)});
}

}  // namespace

PyObject* P_Zorun_AttachmentFunctionPoolFunctions_new(std::shared_ptr<Zorun::AttachmentFunctionPool>&& pool) {
    return PoolFunctionsClass::wrap(std::move(pool));
}

int P_Zorun_AttachmentFunctionPoolFunctions_register(PyObject* module) {
    return PoolFunctionsClass::registerIn(module);
}
