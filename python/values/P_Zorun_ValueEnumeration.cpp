// zlzorun.ValueEnumeration: one case of an enumeration type, made from the type and a
// case name or index, seamless with a Python str.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

namespace P_ZorunValueEnumeration {

// The traits plug the enumeration class into the shared class and protocol templates: they supply
// the names, the docs, the operand conversion and the slots. A Python object of the class holds a
// shared core value, which the methods below reach through ValueEnumerationClass::held.
struct ValueEnumerationTraits : P_Zorun::ValueClassTraits<ValueEnumerationTraits, Zorun::ValueEnumeration> {
    static constexpr const char* name = "zlzorun.ValueEnumeration";
    static constexpr const char* doc =
        "ValueEnumeration(type_enumeration [, initial_value])\n--\n\n"
        "A class used to represent a value of an enumeration type.\nSeamless with a Python str.\n\n"
        "Or use Value.create(type_enumeration [, initial_value]).\n"
        "If the initial_value is not specified, the first enum case is used.\n"
        "The string representation of an enum case start with a '.'.";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn an enum or raise.";

    // What other stands for is decided by the receiver's own enumeration, so the same str can mean
    // different cases for two values of different types.
    static std::shared_ptr<Zorun::Value> operand(const std::shared_ptr<Zorun::ValueEnumeration>& self,
                                                 PyObject* other) {
        return P_Zorun::checkValueEnumeration(other, self->typeEnumeration());
    }
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueEnumerationClass = P_Zorun::Class<ValueEnumerationTraits>;

// The address test is a shortcut. Two separately built type objects still count as one enumeration
// when code and runtime id agree; the case names are not compared.
bool sameEnumeration(const Zorun::TypeEnumeration& first, const Zorun::TypeEnumeration& second) noexcept {
    return &first == &second ||
           (first.typeCode() == second.typeCode() && first.runtimeId() == second.runtimeId());
}

// There are three ways to a value: an object of this class is checked against the type and its
// core value reused, None or nothing gives the type's default, and any other object goes through
// the decoder.
PyObject* enumerationConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type_enumeration", "initial_value", nullptr};
    PyObject* typeObject = nullptr;
    PyObject* initial = nullptr;
    // The order of the two tests matters: typeObject is still null when the parser fails, so
    // requireInstance may run only after a successful parse.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O:ValueEnumeration", const_cast<char**>(keywords),
                                     &typeObject, &initial) ||
        !P_Zorun::requireInstance(typeObject, P_Zorun_TypeEnumeration_check, "zlzorun.TypeEnumeration",
                                  "ValueEnumeration", "type_enumeration")) {
        return nullptr;
    }
    std::shared_ptr<Zorun::TypeEnumeration> enumeration = P_Zorun_TypeEnumeration_held(typeObject);
    if (initial != nullptr && P_Zorun::isInstance(ValueEnumerationClass::check(initial))) {
        const std::shared_ptr<Zorun::ValueEnumeration>& given = ValueEnumerationClass::held(initial);
        // A value of another enumeration is refused here and not passed on to the decoder, so it
        // is not converted even when both types have a case of the same name.
        if (!sameEnumeration(*enumeration, *given->typeEnumeration())) {
            PyErr_Format(PyExc_TypeError, "expect type %s for initial_value, got %s",
                         enumeration->representation().c_str(), given->typeEnumeration()->representation().c_str());
            return nullptr;
        }
        // The new Python object shares the core value with initial, unlike typedConstructor for
        // the containers, which makes a deep copy.
        return ValueEnumerationClass::construct(type, [&] { return given; });
    }
    // The lambda has no declared return type, so both returns must yield the same pointer type or
    // it stops compiling.
    return ValueEnumerationClass::construct(type, [&] {
        // None counts as absent: ValueEnumeration(t) and ValueEnumeration(t, None) both take this
        // branch.
        if (initial == nullptr || initial == Py_None) {
            return Zorun::ValueEnumeration::make(enumeration);
        }
        P_ZorunDecoder::Path path{"P_Zorun_ValueEnumeration.tp_new"};
        return P_ZorunDecoder::decodeEnumeration(path, initial, enumeration);
    });
}

PyObject* enumerationType(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        // This is a separate copy of the pointer, made to be moved from in the next line; the held
        // value keeps its own.
        std::shared_ptr<Zorun::TypeEnumeration> enumeration = ValueEnumerationClass::held(self)->typeEnumeration();
        return P_Zorun_TypeEnumeration_new(std::move(enumeration));
    });
}

// Static: the case of exactly that name, or None.
PyObject* enumerationTryParse(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"string", "type_enumeration", nullptr};
    const char* text = nullptr;
    PyObject* typeObject = nullptr;
    // The "s" format accepts only a str without embedded null characters, and text points into
    // that str, so it is valid only while args holds it. As a static method this gets no self.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sO:try_parse", const_cast<char**>(keywords), &text,
                                     &typeObject) ||
        !P_Zorun::requireInstance(typeObject, P_Zorun_TypeEnumeration_check, "zlzorun.TypeEnumeration", "try_parse",
                                  "type_enumeration")) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        std::shared_ptr<Zorun::TypeEnumeration> enumeration = P_Zorun_TypeEnumeration_held(typeObject);
        std::shared_ptr<Zorun::TypeEnumerationCase> found = enumeration->query(text);
        if (!found) {
            Py_RETURN_NONE;
        }
        // Both pointers are moved away here, so the test for a missing case has to come before
        // this line.
        return ValueEnumerationClass::wrap(Zorun::ValueEnumeration::make(std::move(enumeration), std::move(found)));
    });
}

PyObject* enumerationName(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeString(ValueEnumerationClass::held(self)->enumerationCase()->name()); });
}

// The position is looked up in the value's type by its case, so the result depends on the case
// belonging to that very type.
PyObject* enumerationIndex(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueEnumeration>& value = ValueEnumerationClass::held(self);
        return P_Zorun::encodeSize(value->typeEnumeration()->index(value->enumerationCase()));
    });
}

void ValueEnumerationTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    using Protocol = P_Zorun::ValueProtocol<ValueEnumerationTraits>;
    // The table is static because the Python type keeps pointing into it after this function
    // returns; a local vector would leave its methods dangling.
    static std::vector<PyMethodDef> methods = Protocol::table({
        Protocol::typeCodeEntry(),
        Protocol::typeEntry(),
        Protocol::representationEntry(),
        Protocol::descriptionEntry(),
        {"type_enumeration", enumerationType, METH_NOARGS, "type_enumeration($self)\n--\n\nReturn the type enum."},
        Protocol::castEntry(),
        {"try_parse", P_Zorun::withKeywords(enumerationTryParse), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "try_parse($self, string, type_enumeration)\n--\n\nReturn an enum or None."},
        {"name", enumerationName, METH_NOARGS, "name($self)\n--\n\nReturn the name of the enumeration case."},
        {"index", enumerationIndex, METH_NOARGS, "index($self)\n--\n\nReturn the index."},
        Protocol::copyEntry(),
    });
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&enumerationConstruct)});
    slots.push_back({Py_tp_methods, methods.data()});
}

}  // namespace P_ZorunValueEnumeration

// This stands outside the namespace because the functions that P_Zorun_ValueClasses.h declares for
// the class are global.
P_ZORUN_HELD_CLASS_FUNCTIONS(ValueEnumeration, P_ZorunValueEnumeration::ValueEnumerationClass)

int P_Zorun_ValueEnumeration_register(PyObject* module) {
    // Until this has run, the class's _check answers 0 and its _new fails with a Python error.
    return P_ZorunValueEnumeration::ValueEnumerationClass::registerIn(module);
}
