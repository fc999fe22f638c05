// zlzorun.Function and zlzorun.FunctionPrototype: a callable function of the native
// core and its name, parameters and return type. A call decodes the Python arguments
// against the parameter types, runs the core function and hands its result back.
#include "python/registry/P_Zorun_FunctionClasses.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"

namespace {

using P_Zorun::guardObject;

// Makes core functions callable from Python and lets their prototypes be inspected. A Function
// object holds the core function, and its prototype method wraps the shared prototype in a
// FunctionPrototype object. Calling it checks the number of positional arguments against that
// prototype, decodes them, runs the core function and converts the result. The functions at the
// end let other parts of the binding wrap, unwrap, register and adopt the two classes; both
// classes must be available for prototype to work.
struct FunctionPrototypeTraits : P_Zorun::ZLMModelTraits<Zorun::FunctionPrototype, FunctionPrototypeTraits> {
    static constexpr const char* name = "zlzorun.FunctionPrototype";
    static constexpr const char* doc =
        "A class used to represent the prototype of a function.\n\nNote: Not directly instantiable.\n";
    static constexpr auto returnTypeOf = [](const Zorun::FunctionPrototype& core) {
        return P_Zorun::wrapType(core.returnType());
    };
    static constexpr auto parametersOf = [](const Zorun::FunctionPrototype& core) {
        // Produces one (name, type) tuple per parameter, in the order of the core's list.
        return P_Zorun::encodeList(core.parameters(), [](const auto& parameter) -> PyObject* {
            P_Zorun::PyRef parameterName(P_Zorun::encodeString(parameter.first));
            // The type is wrapped only if the name was encoded, so no further Python call is made
            // with an exception pending. A failure of either step leaves parameterType null, which
            // is why the next line needs to test only that one.
            P_Zorun::PyRef parameterType(parameterName ? P_Zorun::wrapType(parameter.second) : nullptr);
            // PyTuple_Pack takes its own references to both items, so the two PyRef holders still
            // release theirs on leaving the scope.
            return parameterType ? PyTuple_Pack(2, parameterName.get(), parameterType.get()) : nullptr;
        });
    };
    static inline PyMethodDef methods[] = {
        {"return_type", reader<returnTypeOf>, METH_NOARGS,
         "return_type($self)\n--\n\nReturn the type of the returned value."},
        {"parameters", reader<parametersOf>, METH_NOARGS, "parameters($self)\n--\n\nReturn the list of parameters."},
        {nullptr, nullptr, 0, nullptr}};
};

using FunctionPrototypeClass = P_Zorun::Class<FunctionPrototypeTraits>;

// Declared ahead because addSlots takes the addresses of both functions, while their bodies need
// FunctionClass, which is defined after the traits.
PyObject* functionCall(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* functionRepr(PyObject* self);

struct FunctionTraits : P_Zorun::ZLMModelTraits<Zorun::Function, FunctionTraits> {
    static constexpr const char* name = "zlzorun.Function";
    static constexpr const char* doc =
        "A class used to call a function of the native core.\n\nNote: Not directly instantiable.\n";
    static constexpr auto prototypeOf = [](const Zorun::Function& core) {
        return P_Zorun::wrapModelOrNone(core.prototype(), P_Zorun_FunctionPrototype_new);
    };
    static constexpr auto documentationOf = [](const Zorun::Function& core) {
        return P_Zorun::encodeString(core.documentation());
    };
    static inline PyMethodDef methods[] = {
        {"prototype", reader<prototypeOf>, METH_NOARGS, "prototype($self)\n--\n\nReturn the prototype."},
        {"documentation", reader<documentationOf>, METH_NOARGS, "documentation($self)\n--\n\nReturn the documentation."},
        {nullptr, nullptr, 0, nullptr}};
    static void addSlots(std::vector<PyType_Slot>& slots) {
        // Py_tp_call is what makes an instance callable with f(...); there is no separate call
        // method in the table.
        slots.push_back({Py_tp_call, reinterpret_cast<void*>(&functionCall)});
        slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&functionRepr)});
        slots.push_back({Py_tp_methods, methods});
    }
};

using FunctionClass = P_Zorun::Class<FunctionTraits>;

// Keyword arguments are ignored: only the positional ones count and are decoded.
PyObject* functionCall(PyObject* self, PyObject* args, PyObject*) {
    return guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::Function>& function = FunctionClass::held(self);
        const auto& prototype = function->prototype();
        const Py_ssize_t given = PyTuple_GET_SIZE(args);
        const auto expected = prototype->parameters().size();
        // The count must match exactly, as there are no default values. With two parameters, f(1,
        // b=2) counts as one argument and fails with "takes 2 argument(s) but 1 were given." The
        // check comes before decoding, so a wrong count is reported even if the values are bad as
        // well.
        if (static_cast<std::size_t>(given) != expected) {
            // Both counts are cast to int because "%d" reads an int from the variadic arguments,
            // and the original types may be wider.
            PyErr_Format(PyExc_TypeError, "%s: takes %d argument(s) but %d were given.",
                         function->representation().c_str(), static_cast<int>(expected), static_cast<int>(given));
            return nullptr;
        }
        // For a function named add the path starts as "call.add", and checkArguments receives it
        // together with the arguments.
        P_ZorunDecoder::Path path{"call." + prototype->name()};
        // Decoding is finished for all arguments before the core function runs, so a call never
        // starts with only some of them converted. The 0 is passed along with the whole args
        // tuple.
        const auto arguments = P_Zorun::checkArguments(path, args, 0, prototype);
        return P_Zorun::encodeOrWrapValue(function->call(arguments));
    });
}

// The prototype text, and the documentation on a line of its own when there is one.
PyObject* functionRepr(PyObject* self) {
    return guardObject([&] {
        const Zorun::Function& function = *FunctionClass::held(self);
        // A copy, so appending below leaves the core's own text untouched. Without documentation
        // the result has no trailing line break.
        std::string text = function.representation();
        if (!function.documentation().empty()) {
            text += "\n" + function.documentation();
        }
        return P_Zorun::encodeString(text);
    });
}

}  // namespace

PyObject* P_Zorun_FunctionPrototype_new(std::shared_ptr<Zorun::FunctionPrototype>&& prototype) {
    return FunctionPrototypeClass::wrap(std::move(prototype));
}
PyTypeObject* P_Zorun_FunctionPrototype_type() noexcept { return FunctionPrototypeClass::type(); }
// Returns a shared_ptr by value, so the caller shares ownership and may keep the prototype after
// the Python object is gone.
std::shared_ptr<Zorun::FunctionPrototype> P_Zorun_FunctionPrototype_held(PyObject* object) {
    return FunctionPrototypeClass::held(object);
}
// Needed besides the registration of Function, because Function.prototype() creates an object of
// this class and fails while the class is not registered.
int P_Zorun_FunctionPrototype_register(PyObject* module) { return FunctionPrototypeClass::registerIn(module); }

PyObject* P_Zorun_Function_new(std::shared_ptr<Zorun::Function>&& function) {
    return FunctionClass::wrap(std::move(function));
}
int P_Zorun_Function_register(PyObject* module) { return FunctionClass::registerIn(module); }
int P_Zorun_Function_adopt(PyObject* module) {
    // The second adoption is tried only if the first succeeded. If the second fails, the first is
    // not undone, so a 0 does not mean that nothing changed.
    return FunctionClass::adoptFrom(module) != 0 && FunctionPrototypeClass::adoptFrom(module) != 0 ? 1 : 0;
}
