// zlzorun.TypeName: a copy of a type's name (a name space and a name), compared,
// ordered and hashed by content so that it serves as a dictionary key.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_NameClasses.h"

namespace {

// Wraps a core type name by value and lets it act as a small read-only key: repr, ordering,
// equality and hash all come from the held name. Objects are made from C++ through
// P_Zorun_TypeName_new, since the class cannot be called from Python. The accessors hand out the
// two parts separately, the name space as an object of its own and the name as a string.
struct TypeNameTraits {
    using Held = Zorun::TypeName;
    static constexpr const char* name = "zlzorun.TypeName";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to describe the name of a type.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using TypeNameClass = P_Zorun::Class<TypeNameTraits>;

PyObject* typeNameNameSpace(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_NameSpace_new(TypeNameClass::held(self).nameSpace()); });
}

PyObject* typeNameName(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(TypeNameClass::held(self).name()); });
}

PyObject* typeNameRepr(PyObject* self) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(TypeNameClass::held(self).representation()); });
}

// Must agree with typeNameCompare: names that compare equal need equal hashes, or a dictionary
// lookup with a second copy would miss the entry.
Py_hash_t typeNameHash(PyObject* self) {
    return P_Zorun::guardNumber<Py_hash_t>([&] { return P_Zorun::encodeHash(TypeNameClass::held(self).hash()); });
}

// NotImplemented for anything but a type name.
PyObject* typeNameCompare(PyObject* self, PyObject* other, int op) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        const int isTypeName = TypeNameClass::check(other);
        // The check has three answers: negative for a raised error, which is passed on to Python,
        // 0 for another class, positive for a type name.
        if (isTypeName < 0) {
            return nullptr;
        }
        if (isTypeName == 0) {
            // Lets Python try the other operand; with no answer there either, == gives False and <
            // raises TypeError.
            Py_RETURN_NOTIMPLEMENTED;
        }
        const Zorun::TypeName& mine = TypeNameClass::held(self);
        const Zorun::TypeName& theirs = TypeNameClass::held(other);
        switch (op) {
            case Py_LT: return P_Zorun::encodeBool(mine < theirs);
            case Py_LE: return P_Zorun::encodeBool(mine < theirs || mine == theirs);
            case Py_EQ: return P_Zorun::encodeBool(mine == theirs);
            case Py_NE: return P_Zorun::encodeBool(mine != theirs);
            case Py_GT: return P_Zorun::encodeBool(theirs < mine);
            default: return P_Zorun::encodeBool(theirs < mine || mine == theirs);  // Py_GE
        }
    });
}

void TypeNameTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        {"name_space", typeNameNameSpace, METH_NOARGS, "name_space($self)\n--\n\nReturn the namespace."},
        {"name", typeNameName, METH_NOARGS, "name($self)\n--\n\nReturn the name."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&typeNameRepr)});
    // Needed beside the comparison slot: a class that sets rich comparison without a hash becomes
    // unhashable.
    slots.push_back({Py_tp_hash, reinterpret_cast<void*>(&typeNameHash)});
    slots.push_back({Py_tp_richcompare, reinterpret_cast<void*>(&typeNameCompare)});
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace

PyObject* P_Zorun_TypeName_new(const Zorun::TypeName& typeName) { return TypeNameClass::wrap(typeName); }
PyTypeObject* P_Zorun_TypeName_type() noexcept { return TypeNameClass::type(); }
int P_Zorun_TypeName_check(PyObject* object) { return TypeNameClass::check(object); }
// The reference points into the Python object, so it is valid only while that object lives; object
// must be a type name.
const Zorun::TypeName& P_Zorun_TypeName_held(PyObject* object) noexcept { return TypeNameClass::held(object); }

int P_Zorun_TypeName_register(PyObject* module) { return TypeNameClass::registerIn(module); }
