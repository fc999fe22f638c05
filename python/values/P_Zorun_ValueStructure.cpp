// zlzorun.ValueStructure: a structure value whose fields read and write as attributes,
// seamless with a Python dict of field names to values.
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_CompositeValue.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/types/Zorun_TypeStructureField.h"

namespace P_ZorunValueStructure {

// Binds structure values to Python and makes their fields look like plain attributes. Attribute
// reads and writes, set and at all start from the structure that the Python object holds, and the
// attribute paths ask its type for the field before they consider the class's own attributes.
// Every write goes through structureStore, which decodes the object against the field's type and
// refuses a value that contains the structure, before it changes anything. The traits tie these
// functions to the shared composite class through addOwnSlots.
struct ValueStructureTraits
    : P_Zorun::CompositeTraits<ValueStructureTraits, Zorun::ValueStructure> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(Structure, "type_structure")
    static constexpr const char* doc =
        "ValueStructure(type_structure [, initial_value])\n--\n\nA class used to represent a value of type struct.\n"
        "Seamless with a Python dict[str, object].\n\nOr use Value.create(type_structure [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a struct or raise.";
    static constexpr const char* typeAccessorDoc = "type_structure($self)\n--\n\nReturn the type struct.";

    static std::shared_ptr<Zorun::TypeStructure> typeOf(const Zorun::ValueStructure& value) {
        return value.typeStructure();
    }
    static constexpr auto typeNew = &P_Zorun_TypeStructure_new;

    // Defined after the functions below, since it puts their addresses into the method table and
    // the slots.
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using Structure = P_Zorun::Composite<ValueStructureTraits>;
using ValueStructureClass = Structure::ClassType;

// Gives a reference to the held shared pointer, so it is good for the length of a call; code that
// needs the structure for longer has to copy the pointer.
const std::shared_ptr<Zorun::ValueStructure>& structureOf(PyObject* self) noexcept {
    return ValueStructureClass::held(self);
}

// The field that the attribute name names, or null when it names none; false with the
// Python error set when the name is no str (or has no UTF-8 form).
bool structureField(PyObject* self, PyObject* name, std::shared_ptr<Zorun::TypeStructureField>& field) {
    // Tested first so that the error can show the type of the offending object, its name cut to
    // 200 bytes.
    if (!PyUnicode_Check(name)) {
        PyErr_Format(PyExc_TypeError, "attrib must be str, not %.200s", Py_TYPE(name)->tp_name);
        return false;
    }
    Py_ssize_t length = 0;
    // The bytes belong to the str object and live as long as it does, so nothing is freed here. A
    // str with a lone surrogate such as U+D800 has no UTF-8 form and gives null with the error
    // already set.
    const char* const text = PyUnicode_AsUTF8AndSize(name, &length);
    if (text == nullptr) {
        return false;
    }
    // The length is passed along so that a name with a NUL inside is looked up whole. The lambda
    // gives 0 on success, so any other result of the guard reads as failure. A name that no field
    // has is a success too, with field left null.
    return P_Zorun::guardNumber<int>([&] {
               field = structureOf(self)->typeStructure()->query(std::string(text, static_cast<std::size_t>(length)));
               return 0;
           }) == 0;
}

// Decodes the object against the field's type and stores it.
void structureStore(Zorun::ValueStructure& structure, const Zorun::TypeStructureField& field, PyObject* object) {
    // Decoding and the containment test both come before set, the one step that changes the
    // structure, so a refused object leaves the old field value in place.
    std::shared_ptr<Zorun::Value> value = P_Zorun::checkValue(object, field.type());
    // A structure reachable from its own field would be a cycle of shared pointers: reference
    // counts could not free it, and a recursive walk over the values would not end.
    P_Zorun::refuseSelfContainment(value, structure);
    structure.set(field.name(), std::move(value));
}

// Fields come before the class's attributes, so a field named like a method hides it.
PyObject* structureGetAttr(PyObject* self, PyObject* name) {
    std::shared_ptr<Zorun::TypeStructureField> field;
    if (!structureField(self, name, field)) {
        return nullptr;
    }
    // No field has this name, which is no error: the generic lookup finds the methods, or raises
    // AttributeError itself.
    if (!field) {
        return PyObject_GenericGetAttr(self, name);
    }
    // The index of the field is its position in values(), so the name is not searched a second
    // time.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeOrWrapValue(structureOf(self)->values()[field->index()]); });
}

// A field gets the value decoded against its type; deleting a field is refused, since
// a structure always holds every field.
int structureSetAttr(PyObject* self, PyObject* name, PyObject* value) {
    std::shared_ptr<Zorun::TypeStructureField> field;
    if (!structureField(self, name, field)) {
        return -1;
    }
    // The generic setter also handles deletion, where value is null, so both cases can be passed
    // on unchanged.
    if (!field) {
        return PyObject_GenericSetAttr(self, name, value);
    }
    // Python runs this same slot for del s.x, with a null value. It has to stop here, because
    // structureStore needs a real object to decode.
    if (value == nullptr) {
        PyErr_Format(PyExc_TypeError, "cannot delete the field '%s' of a structure", field->name().c_str());
        return -1;
    }
    return P_Zorun::guardNumber<int>([&] {
        structureStore(*structureOf(self), *field, value);
        return 0;
    });
}

PyObject* structureSet(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"field_name", "value", nullptr};
    const char* fieldName = nullptr;
    PyObject* value = nullptr;
    // The s format refuses a str with a NUL inside, so fieldName is a complete C string. Its bytes
    // belong to the argument and stay valid during the call.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sO:set", const_cast<char**>(keywords), &fieldName, &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueStructure>& structure = structureOf(self);
        const std::shared_ptr<Zorun::TypeStructureField> field = structure->typeStructure()->query(fieldName);
        // Unlike attribute access there is no fallback to the class's attributes: set("cast", 1)
        // on a structure without a field cast ends in this IndexError.
        if (!field) {
            PyErr_Format(PyExc_IndexError, "field '%s' is not defined in structure '%s'.", fieldName,
                         structure->typeStructure()->representation().c_str());
            return nullptr;
        }
        structureStore(*structure, *field, value);
        Py_RETURN_NONE;
    });
}

PyObject* structureAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"field_name", "encoded", nullptr};
    const char* fieldName = nullptr;
    int encoded = 1;
    // The $ makes encoded keyword-only, and p reduces any object to 0 or 1 by its truth. When it
    // is left out, the 1 set above stands.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s|$p:at", const_cast<char**>(keywords), &fieldName,
                                     &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::wrapOrEncodeValue(structureOf(self)->at(fieldName), encoded != 0); });
}

// The nine member names, then the field names, sorted; a field named like a member is
// listed twice.
PyObject* structureDir(PyObject* self, PyObject*) {
    // Kept by hand, apart from the method table in addOwnSlots: a method added there is not listed
    // by dir() until its name is added here too.
    static const char* const memberNames[] = {"type", "representation", "description", "hash", "type_structure",
                                              "cast", "copy",           "set",         "at"};
    return P_Zorun::guardObject([&]() -> PyObject* {
        const auto& fields = structureOf(self)->typeStructure()->fields();
        // The reference owns the new list, so each early return below drops it; release at the end
        // hands it to the caller.
        P_Zorun::PyRef names(PyList_New(0));
        if (!names) {
            return nullptr;
        }
        // Takes over the reference it is given. PyList_Append adds one of its own, so the one held
        // by owned is dropped on return. A null from a failed string creation is caught here too,
        // which lets both loops pass the new name straight in.
        const auto append = [&](PyObject* name) {
            const P_Zorun::PyRef owned(name);
            return owned && PyList_Append(names.get(), owned.get()) == 0;
        };
        for (const char* member : memberNames) {
            if (!append(PyUnicode_FromString(member))) {
                return nullptr;
            }
        }
        for (const auto& field : fields) {
            if (!append(P_Zorun::encodeString(field->name()))) {
                return nullptr;
            }
        }
        if (PyList_Sort(names.get()) != 0) {
            return nullptr;
        }
        return names.release();
    });
}

void ValueStructureTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // Python's method objects point into the method table, so the table has to outlive the class;
    // a static local does that.
    static const std::vector<PyMethodDef> methods = Structure::table({}, {
        {"set", P_Zorun::withKeywords(structureSet), METH_VARARGS | METH_KEYWORDS,
         "set($self, field_name, value)\n--\n\nSet the value of the field."},
        {"at", P_Zorun::withKeywords(structureAt), METH_VARARGS | METH_KEYWORDS,
         "at($self, field_name, *, encoded=True)\n--\n\nReturn the value of the field."},
        {"__dir__", structureDir, METH_NOARGS, "__dir__($self)\n--\n\nReturn the list of field's names."},
    });
    Structure::addSlots(slots, &P_Zorun::typedConstructor<ValueStructureTraits>, methods);
    // These two slots take the place of generic attribute access for every name, methods included,
    // which is why both functions fall back to the generic ones.
    slots.push_back({Py_tp_getattro, reinterpret_cast<void*>(&structureGetAttr)});
    slots.push_back({Py_tp_setattro, reinterpret_cast<void*>(&structureSetAttr)});
}

}  // namespace P_ZorunValueStructure

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueStructure, P_ZorunValueStructure::ValueStructureClass)

int P_Zorun_ValueStructure_register(PyObject* module) {
    return P_ZorunValueStructure::ValueStructureClass::registerIn(module);
}
