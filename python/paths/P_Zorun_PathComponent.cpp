// zlzorun.PathComponent: one step of a path, its kind and its value, as
// components() of a PathConst hands it out. An immutable view of the record the path
// shares; it compares and hashes by identity.
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/values/Zorun_Value.h"

namespace P_ZorunPathComponent {

// Shows Python the kind, value and text of one path component. P_Zorun_PathComponent_new wraps a
// shared record, and the methods read that record through PathComponentClass::held. Nothing here
// writes to it, and a value is copied before it is handed out.
struct PathComponentTraits {
    using Held = std::shared_ptr<Zorun::PathComponent>;
    static constexpr const char* name = "zlzorun.PathComponent";
    // Calling the class raises TypeError; objects come from P_Zorun_PathComponent_new, as when
    // PathConst lists its components.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent a component of a Path.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using PathComponentClass = P_Zorun::Class<PathComponentTraits>;

PyObject* componentType(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeString(Zorun::pathComponentTypeName(PathComponentClass::held(self)->type())); });
}

// A copy of the value, so that changing a composite one leaves the path alone.
PyObject* componentValue(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"encoded", nullptr};
    // "p" writes an int, not a bool, and leaves the default of 1 in place when the argument is
    // absent.
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|p:value", const_cast<char**>(keywords), &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::Value>& value = PathComponentClass::held(self)->value();
        // A null pointer means that the component carries no value. It becomes None before a copy
        // is tried.
        if (!value) {
            Py_RETURN_NONE;
        }
        return P_Zorun::wrapOrEncodeValue(Zorun::Value::copy(value), encoded != 0);
    });
}

PyObject* componentRepr(PyObject* self) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeString(PathComponentClass::held(self)->representation()); });
}

void PathComponentTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        {"type", componentType, METH_NOARGS, "type($self)\n--\n\nReturn the type."},
        {"value", P_Zorun::withKeywords(componentValue), METH_VARARGS | METH_KEYWORDS,
         "value($self, encoded=True)\n--\n\nReturn the value or None."},
        {nullptr, nullptr, 0, nullptr}};
    // No comparison or hash slot is added, which leaves Python's identity defaults in force: two
    // wrappers around one record are unequal.
    slots.push_back({Py_tp_methods, methods});
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&componentRepr)});
}

}  // namespace P_ZorunPathComponent

P_ZORUN_HELD_CLASS_FUNCTIONS(PathComponent, P_ZorunPathComponent::PathComponentClass)

int P_Zorun_PathComponent_register(PyObject* module) {
    return P_ZorunPathComponent::PathComponentClass::registerIn(module);
}
