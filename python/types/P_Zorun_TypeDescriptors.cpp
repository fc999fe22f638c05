// The builders of user-defined enumerations and structures,
// zlzorun.TypeEnumerationDescriptor and zlzorun.TypeStructureDescriptor, and the
// read-only records they and the finished types hand out, zlzorun.TypeEnumerationCase
// and zlzorun.TypeStructureField. None compares or hashes by content.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/types/P_Zorun_TypeDescriptorClasses.h"

#include "core/values/Zorun_Value.h"

#include <string>
#include <utility>

namespace {

// Exposes four classes to Python: two builders that scripts construct and fill, and two kinds of
// record that the code hands out. Each object holds a shared pointer to a core object, which the
// methods reach through Class::held before encoding its answer for Python. The constructors and
// add methods parse their arguments first and only then make or change the core object; cases()
// and fields() pass the core records on with the matching _new function. The method tables live in
// function statics because Python keeps pointers into them.
constexpr const char* DescriptorNameDoc = "name($self)\n--\n\nReturn the name.";
constexpr const char* DescriptorDocumentationDoc = "documentation($self)\n--\n\nReturn the documentation.";

// name(), documentation() and repr of any of the four classes, from the held object.
template <typename Class>
PyObject* descriptorName(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(Class::held(self)->name()); });
}

template <typename Class>
PyObject* descriptorDocumentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(Class::held(self)->documentation()); });
}

template <typename Class>
std::vector<PyMethodDef> descriptorNameMethods() {
    // The order counts: TypeStructureFieldTraits::addSlots picks name by index 0 and documentation
    // by index 1. No closing entry is added here, so callers can append methods before
    // descriptorTable closes the table.
    return {{"name", descriptorName<Class>, METH_NOARGS, DescriptorNameDoc},
            {"documentation", descriptorDocumentation<Class>, METH_NOARGS, DescriptorDocumentationDoc}};
}

// The repr of the records (their representation) and of the descriptors (their
// description).
template <typename Class, bool Description>
PyObject* descriptorText(PyObject* self) {
    return P_Zorun::guardObject([&] {
        const auto& held = Class::held(self);
        // The branch not chosen is dropped at compile time, so the held class of a record needs no
        // description() and that of a descriptor needs no representation().
        if constexpr (Description) {
            return P_Zorun::encodeString(held->description());
        } else {
            return P_Zorun::encodeString(held->representation());
        }
    });
}

// Adapts the two-argument signature of METH_NOARGS to the one-argument repr function, so
// description() and repr() give the same text.
template <typename Class>
PyObject* descriptorDescription(PyObject* self, PyObject*) {
    return descriptorText<Class, true>(self);
}

// The constructors of both descriptors ("s|$s"): a name and an optional keyword-only
// documentation.
template <typename Class>
PyObject* descriptorConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", "documentation", nullptr};
    const char* descriptorName = nullptr;
    // Stands when the argument is omitted: the parser leaves the target of an absent optional
    // untouched, so make receives an empty string.
    const char* documentation = "";
    // TypeEnumerationDescriptor("color", "warm") raises TypeError, while documentation="warm" is
    // accepted. Both pointers borrow the text of the Python strings, so they are valid only while
    // the arguments live, which covers the call below.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s|$s", const_cast<char**>(keywords), &descriptorName,
                                     &documentation)) {
        return nullptr;
    }
    // Held is a shared pointer, so element_type names the core class and one template serves both
    // builders.
    return Class::construct(type, [&] { return Class::Held::element_type::make(descriptorName, documentation); });
}

// Closes a method table with the all-null entry at which Python stops reading. It must come last:
// an entry appended after it would not be seen.
std::vector<PyMethodDef> descriptorTable(std::vector<PyMethodDef> methods) {
    methods.push_back({nullptr, nullptr, 0, nullptr});
    return methods;
}

// The slots of a descriptor class: its own methods followed by description(), the
// constructor, and the description as repr.
template <typename Class>
void descriptorSlots(std::vector<PyType_Slot>& slots, std::vector<PyMethodDef> own) {
    own.push_back({"description", descriptorDescription<Class>, METH_NOARGS,
                   "description($self)\n--\n\nReturn the description."});
    // One static per Class instantiation, built from own on the first call; a later call would
    // keep the first table and ignore its argument. The table must not grow afterwards, since the
    // slot below holds the address of its first entry.
    static std::vector<PyMethodDef> methods = descriptorTable(std::move(own));
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&descriptorConstruct<Class>)});
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&descriptorText<Class, true>)});
    slots.push_back({Py_tp_methods, methods.data()});
}

struct TypeEnumerationCaseTraits {
    using Held = std::shared_ptr<Zorun::TypeEnumerationCase>;
    static constexpr const char* name = "zlzorun.TypeEnumerationCase";
    // Calling the class from Python raises TypeError; P_Zorun_TypeEnumerationCase_new makes the
    // objects instead.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent a case for an enum type.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};
using TypeEnumerationCaseClass = P_Zorun::Class<TypeEnumerationCaseTraits>;

void TypeEnumerationCaseTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static std::vector<PyMethodDef> methods = descriptorTable(descriptorNameMethods<TypeEnumerationCaseClass>());
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&descriptorText<TypeEnumerationCaseClass, false>)});
    slots.push_back({Py_tp_methods, methods.data()});
}

struct TypeStructureFieldTraits {
    using Held = std::shared_ptr<Zorun::TypeStructureField>;
    static constexpr const char* name = "zlzorun.TypeStructureField";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent a field for a struct.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};
using TypeStructureFieldClass = P_Zorun::Class<TypeStructureFieldTraits>;

PyObject* structureFieldType(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::wrapType(TypeStructureFieldClass::held(self)->type()); });
}

// A copy of the default value, so that changing the result leaves the field as it is.
PyObject* structureFieldDefaultValue(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::Value>& value = TypeStructureFieldClass::held(self)->defaultValue();
        // A field without a default is a null pointer in the core and None in Python.
        if (!value) {
            Py_RETURN_NONE;
        }
        return P_Zorun::encodeOrWrapValue(Zorun::Value::copy(value));
    });
}

void TypeStructureFieldTraits::addSlots(std::vector<PyType_Slot>& slots) {
    const std::vector<PyMethodDef> named = descriptorNameMethods<TypeStructureFieldClass>();
    // The finished order is name, type, default_value, documentation, then the closing entry.
    // named may be local, since its entries are copied into the static table and the strings and
    // functions they point to last for the whole process.
    static std::vector<PyMethodDef> methods = descriptorTable({
        named[0],
        {"type", structureFieldType, METH_NOARGS, "type($self)\n--\n\nReturn the type."},
        {"default_value", structureFieldDefaultValue, METH_NOARGS,
         "default_value($self)\n--\n\nReturn the default value or None."},
        named[1],
    });
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&descriptorText<TypeStructureFieldClass, false>)});
    slots.push_back({Py_tp_methods, methods.data()});
}

struct TypeEnumerationDescriptorTraits {
    using Held = std::shared_ptr<Zorun::TypeEnumerationDescriptor>;
    static constexpr const char* name = "zlzorun.TypeEnumerationDescriptor";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "TypeEnumerationDescriptor(name, *, documentation=None)\n--\n\nA class used to describe the cases of an enum.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};
using TypeEnumerationDescriptorClass = P_Zorun::Class<TypeEnumerationDescriptorTraits>;

PyObject* enumerationDescriptorCases(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeTypeRecords(TypeEnumerationDescriptorClass::held(self)->cases(),
                                          &P_Zorun_TypeEnumerationCase_new);
    });
}

PyObject* enumerationDescriptorAddCase(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", "documentation", nullptr};
    const char* caseName = nullptr;
    const char* documentation = "";
    // Without a $ here, documentation may also go by position, unlike in the constructor:
    // add_case("red", "warm") and add_case("red", documentation="warm") are the same call.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s|s", const_cast<char**>(keywords), &caseName, &documentation)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // Changes the shared core descriptor in place, so holders of the same pointer, such as
        // callers of P_Zorun_TypeEnumerationDescriptor_held, see the new case too.
        TypeEnumerationDescriptorClass::held(self)->addCase(caseName, documentation);
        Py_RETURN_NONE;
    });
}

void TypeEnumerationDescriptorTraits::addSlots(std::vector<PyType_Slot>& slots) {
    std::vector<PyMethodDef> own = descriptorNameMethods<TypeEnumerationDescriptorClass>();
    own.push_back({"cases", enumerationDescriptorCases, METH_NOARGS, "cases($self)\n--\n\nReturn the list of cases."});
    // The function takes a third argument, kwargs, so it needs both flags; with METH_VARARGS alone
    // Python would call it with two arguments.
    own.push_back({"add_case", P_Zorun::withKeywords(enumerationDescriptorAddCase), METH_VARARGS | METH_KEYWORDS,
                   "add_case($self, name, documentation=None)\n--\n\nAdd a case to the enum."});
    // With description() appended, the table reads name, documentation, cases, add_case,
    // description, closing entry.
    descriptorSlots<TypeEnumerationDescriptorClass>(slots, std::move(own));
}

struct TypeStructureDescriptorTraits {
    using Held = std::shared_ptr<Zorun::TypeStructureDescriptor>;
    static constexpr const char* name = "zlzorun.TypeStructureDescriptor";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "TypeStructureDescriptor(name, *, documentation=None)\n--\n\nA class used to describe the fields of a struct.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};
using TypeStructureDescriptorClass = P_Zorun::Class<TypeStructureDescriptorTraits>;

// A wrapped value gives the field its type and a copy of itself as default; a wrapped
// type gives the type alone; anything else (native values included) is refused.
PyObject* structureDescriptorAddField(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"field_name", "type_or_value", "documentation", nullptr};
    const char* fieldName = nullptr;
    PyObject* typeOrValue = nullptr;
    const char* documentation = "";
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sO|s", const_cast<char**>(keywords), &fieldName, &typeOrValue,
                                     &documentation)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::TypeStructureDescriptor>& descriptor = TypeStructureDescriptorClass::held(self);
        // A null result is no error here; it just leads on to the type test, whose failure does
        // end the call. A wrapped value returns early and never reaches unwrapType.
        if (const std::shared_ptr<Zorun::Value> value = P_Zorun::castValue(typeOrValue)) {
            // The pointer type chooses the overload: a shared pointer to Value here, one to Type
            // below.
            descriptor->addField(fieldName, value, documentation);
            Py_RETURN_NONE;
        }
        std::shared_ptr<Zorun::Type> type = P_Zorun::unwrapType(typeOrValue);
        // unwrapType has already raised the Python error, so returning null is enough. A native 5,
        // for example, fails both tests and ends here, before the descriptor has changed.
        if (!type) {
            return nullptr;
        }
        descriptor->addField(fieldName, std::move(type), documentation);
        Py_RETURN_NONE;
    });
}

PyObject* structureDescriptorFields(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeTypeRecords(TypeStructureDescriptorClass::held(self)->fields(),
                                          &P_Zorun_TypeStructureField_new);
    });
}

void TypeStructureDescriptorTraits::addSlots(std::vector<PyType_Slot>& slots) {
    std::vector<PyMethodDef> own = descriptorNameMethods<TypeStructureDescriptorClass>();
    own.push_back({"add_field", P_Zorun::withKeywords(structureDescriptorAddField), METH_VARARGS | METH_KEYWORDS,
                   "add_field($self, field_name, type_or_value, documentation=None)\n--\n\nAdd a field where the type "
                   "is specified or deducted from the value."});
    own.push_back({"fields", structureDescriptorFields, METH_NOARGS,
                   "fields($self)\n--\n\nReturn the list of fields."});
    descriptorSlots<TypeStructureDescriptorClass>(slots, std::move(own));
}

}  // namespace

// Moves the caller's pointer into the Python object, which then shares the record instead of
// copying it; the caller's pointer must not be used for the record afterwards.
PyObject* P_Zorun_TypeEnumerationCase_new(std::shared_ptr<Zorun::TypeEnumerationCase>&& enumerationCase) {
    return TypeEnumerationCaseClass::wrap(std::move(enumerationCase));
}

PyObject* P_Zorun_TypeStructureField_new(std::shared_ptr<Zorun::TypeStructureField>&& field) {
    return TypeStructureFieldClass::wrap(std::move(field));
}

PyTypeObject* P_Zorun_TypeEnumerationDescriptor_type() noexcept { return TypeEnumerationDescriptorClass::type(); }

// Returns a shared pointer by value, so the core descriptor stays alive even if the Python object
// goes away. The object must already be known to be an enumeration descriptor.
std::shared_ptr<Zorun::TypeEnumerationDescriptor> P_Zorun_TypeEnumerationDescriptor_held(PyObject* object) {
    return TypeEnumerationDescriptorClass::held(object);
}

PyTypeObject* P_Zorun_TypeStructureDescriptor_type() noexcept { return TypeStructureDescriptorClass::type(); }

// Same contract as the enumeration version: object must be a structure descriptor, and fields
// added later show through the returned pointer.
std::shared_ptr<Zorun::TypeStructureDescriptor> P_Zorun_TypeStructureDescriptor_held(PyObject* object) {
    return TypeStructureDescriptorClass::held(object);
}

int P_Zorun_TypeEnumerationCase_register(PyObject* module) { return TypeEnumerationCaseClass::registerIn(module); }
int P_Zorun_TypeEnumerationDescriptor_register(PyObject* module) {
    return TypeEnumerationDescriptorClass::registerIn(module);
}
int P_Zorun_TypeStructureField_register(PyObject* module) { return TypeStructureFieldClass::registerIn(module); }
int P_Zorun_TypeStructureDescriptor_register(PyObject* module) {
    return TypeStructureDescriptorClass::registerIn(module);
}
