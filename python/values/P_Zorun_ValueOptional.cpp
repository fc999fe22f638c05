// zlzorun.ValueOptional: nil, or one value of the element type, shared on the way in
// and out.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueContainers.h"

namespace P_ZorunValueOptional {

// Exposes to Python a mutable container that is either nil or holds one value. Objects given to
// wrap, or to get as a default, are decoded against the element type; values handed out are
// encoded or wrapped as the encoded flag asks. The state lives in the shared core optional, so
// wrap and clear through one holder are seen by the others. Because an element type with an any in
// it could lead back to the container, wrap looks for a cycle before it stores anything.
struct ValueOptionalTraits : P_Zorun::ValueClassTraits<ValueOptionalTraits, Zorun::ValueOptional> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(Optional, "type_optional")
    static constexpr const char* doc =
        "ValueOptional(type_optional [, initial_value])\n--\n\n"
        "A class used to represent a value of type optional<element_type>.\n\n"
        "Or use Value.create(type_optional [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn an optional or raise.";
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueOptionalClass = P_Zorun::Class<ValueOptionalTraits>;

// Borrowed from the box of self, so the reference must not outlive the call that uses it.
const std::shared_ptr<Zorun::ValueOptional>& valueOptionalOf(PyObject* self) noexcept {
    return ValueOptionalClass::held(self);
}

// The object decoded against the element type under a path of its own root.
std::shared_ptr<Zorun::Value> valueOptionalDecode(const Zorun::ValueOptional& optional, const char* root,
                                                  PyObject* object) {
    P_ZorunDecoder::Path path{root};
    return P_ZorunDecoder::decode(path, object, optional.typeOptional()->elementType());
}

// A nil optional given a default (None too) hands out the decoded default; otherwise
// the wrapped value, or the core's unwrap error.
PyObject* valueOptionalGet(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"default", "encoded", nullptr};
    // Null means that no default was given, which differs from get(None): None is then a default
    // like another and must itself decode as the element type.
    PyObject* fallback = nullptr;
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O$p:get", const_cast<char**>(keywords), &fallback,
                                     &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueOptional>& optional = valueOptionalOf(self);
        // The default is looked at only when the optional is nil. If it holds 5, get("x") returns
        // 5 and never finds out whether "x" fits the element type.
        if (optional->isNil() && fallback != nullptr) {
            return P_Zorun::wrapOrEncodeValue(valueOptionalDecode(*optional, "unwrap", fallback), encoded != 0);
        }
        return P_Zorun::wrapOrEncodeValue(optional->unwrap(), encoded != 0);
    });
}

PyObject* valueOptionalUnwrap(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"encoded", nullptr};
    int encoded = 1;
    // There is no $ in this format, so unwrap(False) is accepted by position, while in get the
    // flag must be named.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|p:unwrap", const_cast<char**>(keywords), &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::wrapOrEncodeValue(valueOptionalOf(self)->unwrap(), encoded != 0); });
}

PyObject* valueOptionalWrap(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"value", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:wrap", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueOptional>& optional = valueOptionalOf(self);
        // Decoding comes first, so an object that does not fit leaves the present value in place.
        // None gets no special treatment: wrap(None) is decoded like any other object and is not a
        // way to call clear.
        std::shared_ptr<Zorun::Value> value = valueOptionalDecode(*optional, "wrap", object);
        // This must precede the store. Take an optional<any> o and a value that is an any holding
        // o: the walk goes from the any to o, finds the target and refuses. For an element type
        // without any, the walk ends at once.
        if (P_Zorun::valueReaches(value, optional.get())) {
            PyErr_SetString(PyExc_ValueError, "an optional cannot hold itself");
            return nullptr;
        }
        optional->wrap(std::move(value));
        Py_RETURN_NONE;
    });
}

PyObject* valueOptionalClear(PyObject* self, PyObject*) {
    valueOptionalOf(self)->clear();
    Py_RETURN_NONE;
}

PyObject* valueOptionalIsNil(PyObject* self, PyObject*) {
    return PyBool_FromLong(valueOptionalOf(self)->isNil() ? 1 : 0);
}

PyObject* valueOptionalTypeOptional(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        // A shared pointer of its own is taken, so the new type object stays valid after the
        // optional is gone.
        std::shared_ptr<Zorun::TypeOptional> type = valueOptionalOf(self)->typeOptional();
        return P_Zorun_TypeOptional_new(std::move(type));
    });
}

// Truth tells only whether a value is present: an optional holding 0 or an empty string is still
// true.
int valueOptionalIsTrue(PyObject* self) { return valueOptionalOf(self)->isNil() ? 0 : 1; }

void ValueOptionalTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // Static because the slot below passes on a bare pointer to the entries, which the Python type
    // goes on using.
    static std::vector<PyMethodDef> methods = P_Zorun::containerMethodTable<ValueOptionalTraits>(
        false,
        {
            {"type_optional", valueOptionalTypeOptional, METH_NOARGS,
             "type_optional($self)\n--\n\nReturn the type optional<element_type>."},
        },
        {
            {"get", P_Zorun::withKeywords(valueOptionalGet), METH_VARARGS | METH_KEYWORDS,
             "get($self, default=None, *, encoded=True)\n--\n\n"
             "Return the wrapped value or return default if given; otherwise raise."},
            {"unwrap", P_Zorun::withKeywords(valueOptionalUnwrap), METH_VARARGS | METH_KEYWORDS,
             "unwrap($self, encoded=True)\n--\n\nReturn the wrapped value or raise."},
            {"wrap", P_Zorun::withKeywords(valueOptionalWrap), METH_VARARGS | METH_KEYWORDS,
             "wrap($self, value)\n--\n\nWrap the value."},
            {"clear", valueOptionalClear, METH_NOARGS, "clear($self)\n--\n\nClear the container."},
            {"is_nil", valueOptionalIsNil, METH_NOARGS,
             "is_nil($self)\n--\n\nReturn True if there is no value to unwrap."},
        });
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&P_Zorun::typedConstructor<ValueOptionalTraits>)});
    slots.push_back({Py_tp_methods, methods.data()});
    // With this slot filled, if optional: in Python is the negation of is_nil(); otherwise Python
    // would treat every such object as true.
    slots.push_back({Py_nb_bool, reinterpret_cast<void*>(&valueOptionalIsTrue)});
}

}  // namespace P_ZorunValueOptional

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueOptional, P_ZorunValueOptional::ValueOptionalClass)

int P_Zorun_ValueOptional_register(PyObject* module) {
    return P_ZorunValueOptional::ValueOptionalClass::registerIn(module);
}
