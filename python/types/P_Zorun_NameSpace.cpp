// zlzorun.NameSpace: a copy of a name space record (a uuid and a name), compared,
// ordered and hashed by its uuid alone. The class constant GLOBAL is the global name
// space, the only way to reach it from Python.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_NameClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueUUId.h"

#include "core/foundation/Zorun_TextHelpers.h"

namespace {

struct NameSpaceTraits {
    using Held = Zorun::NameSpace;
    static constexpr const char* name = "zlzorun.NameSpace";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc = "NameSpace(uuid, name)\n--\n\nA class used to describe a namespace.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
    static int addConstants(PyObject* type);
};

using NameSpaceClass = P_Zorun::Class<NameSpaceTraits>;

// The name is checked before the uuid, so a bad name wins over a nil uuid.
PyObject* nameSpaceNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"uuid", "name", nullptr};
    PyTypeObject* const uuidClass = P_Zorun_ValueUUId_type();
    if (uuidClass == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.ValueUUId is not registered");
        return nullptr;
    }
    PyObject* uuid = nullptr;
    PyObject* name = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!U:NameSpace", const_cast<char**>(keywords), uuidClass, &uuid,
                                     &name)) {
        return nullptr;
    }
    Py_ssize_t size = 0;
    const char* const text = PyUnicode_AsUTF8AndSize(name, &size);
    if (text == nullptr) {
        return nullptr;
    }
    const std::string nameText(text, static_cast<std::size_t>(size));
    if (!Zorun::isValidIdentifier(nameText)) {
        PyErr_Format(PyExc_RuntimeError, "the identifier '%s' is not a valid for a namespace.", nameText.c_str());
        return nullptr;
    }
    const Zorun::UUId& id = P_Zorun_ValueUUId_held(uuid)->id();
    if (!id.isValid()) {
        PyErr_SetString(PyExc_RuntimeError, "the uuid of the namespace is invalid.");
        return nullptr;
    }
    return NameSpaceClass::construct(type, [&] { return Zorun::NameSpace(id, nameText); });
}

PyObject* nameSpaceUUId(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUUId(NameSpaceClass::held(self).uuid()); });
}

PyObject* nameSpaceName(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(NameSpaceClass::held(self).name()); });
}

PyObject* nameSpaceRepr(PyObject* self) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(NameSpaceClass::held(self).name() + "::"); });
}

Py_hash_t nameSpaceHash(PyObject* self) {
    return P_Zorun::guardNumber<Py_hash_t>([&] { return P_Zorun::encodeHash(NameSpaceClass::held(self).hash()); });
}

// Only the uuids take part; NotImplemented for anything but a name space.
PyObject* nameSpaceCompare(PyObject* self, PyObject* other, int op) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        const int isNameSpace = NameSpaceClass::check(other);
        if (isNameSpace < 0) {
            return nullptr;
        }
        if (isNameSpace == 0) {
            Py_RETURN_NOTIMPLEMENTED;
        }
        const Zorun::NameSpace& mine = NameSpaceClass::held(self);
        const Zorun::NameSpace& theirs = NameSpaceClass::held(other);
        switch (op) {
            case Py_LT: return P_Zorun::encodeBool(mine < theirs);
            case Py_LE: return P_Zorun::encodeBool(!(theirs < mine));
            case Py_EQ: return P_Zorun::encodeBool(mine == theirs);
            case Py_NE: return P_Zorun::encodeBool(mine != theirs);
            case Py_GT: return P_Zorun::encodeBool(theirs < mine);
            default: return P_Zorun::encodeBool(!(mine < theirs));  // Py_GE
        }
    });
}

void NameSpaceTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        {"uuid", nameSpaceUUId, METH_NOARGS, "uuid($self)\n--\n\nReturn the uuid."},
        {"name", nameSpaceName, METH_NOARGS, "name($self)\n--\n\nReturn the name."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&nameSpaceNew)});
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&nameSpaceRepr)});
    slots.push_back({Py_tp_hash, reinterpret_cast<void*>(&nameSpaceHash)});
    slots.push_back({Py_tp_richcompare, reinterpret_cast<void*>(&nameSpaceCompare)});
    slots.push_back({Py_tp_methods, methods});
}

int NameSpaceTraits::addConstants(PyObject* type) {
    const P_Zorun::PyRef global(NameSpaceClass::wrap(Zorun::NameSpace()));
    return global && PyObject_SetAttrString(type, "GLOBAL", global.get()) == 0 ? 1 : 0;
}

}  // namespace

PyObject* P_Zorun_NameSpace_new(const Zorun::NameSpace& nameSpace) { return NameSpaceClass::wrap(nameSpace); }
PyTypeObject* P_Zorun_NameSpace_type() noexcept { return NameSpaceClass::type(); }
const Zorun::NameSpace& P_Zorun_NameSpace_held(PyObject* object) noexcept { return NameSpaceClass::held(object); }

int P_Zorun_NameSpace_register(PyObject* module) { return NameSpaceClass::registerIn(module); }
