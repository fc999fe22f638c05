// Stand-ins for the value classes until they exist: one class per value kind, named
// _zlzorun_testing.Value<Kind>, whose objects hold a core value of that kind. They
// supply the instance tests and wrappers the conversions call, so that wrapped values
// can be tested; their methods show what an object holds. Blob(data), the stand-in of
// zlzorun.ValueBlob, is the only one Python code can call; it also serves the copies
// of the hash classes. Drop a kind's stand-in when its real class is written.
#include "P_ZorunTesting.h"

#include "P_Zorun_Class.h"
#include "P_Zorun_Encoders.h"
#include "P_Zorun_Guard.h"
#include "P_Zorun_ValueBlob.h"
#include "P_Zorun_ValueClasses.h"
#include "P_Zorun_Wrapping.h"

namespace {

PyObject* standInRepresentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(P_Zorun::castValue(self)->representation()); });
}

PyObject* standInTypeRepresentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeString(P_Zorun::castValue(self)->type()->representation()); });
}

// Whether the other object holds the very core value this one holds.
PyObject* standInIsSame(PyObject* self, PyObject* other) {
    return P_Zorun::guardObject(
        [&] { return PyBool_FromLong(P_Zorun::castValue(self) == P_Zorun::castValue(other) ? 1 : 0); });
}

PyObject* standInBlobData(PyObject* self, PyObject*) {
    const std::span<const std::uint8_t> bytes = P_Zorun_ValueBlob_bytes(self);
    return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<Py_ssize_t>(bytes.size()));
}

PyObject* standInBlobNew(PyTypeObject* type, PyObject* args, PyObject* kwargs);

PyMethodDef standInMethods[] = {
    {"representation", standInRepresentation, METH_NOARGS, "representation($self)\n--\n\nThe value's text."},
    {"type_representation", standInTypeRepresentation, METH_NOARGS,
     "type_representation($self)\n--\n\nThe text of the value's type."},
    {"is_same", standInIsSame, METH_O, "is_same($self, other)\n--\n\nWhether both hold one core value."},
    {nullptr, nullptr, 0, nullptr}};

PyMethodDef standInBlobMethods[] = {
    {"representation", standInRepresentation, METH_NOARGS, "representation($self)\n--\n\nThe value's text."},
    {"type_representation", standInTypeRepresentation, METH_NOARGS,
     "type_representation($self)\n--\n\nThe text of the value's type."},
    {"is_same", standInIsSame, METH_O, "is_same($self, other)\n--\n\nWhether both hold one core value."},
    {"data", standInBlobData, METH_NOARGS, "data($self)\n--\n\nReturn the bytes."},
    {nullptr, nullptr, 0, nullptr}};

void standInSlots(std::vector<PyType_Slot>& slots, Zorun::TypeCode code) {
    if (code == Zorun::TypeCode::Blob) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&standInBlobNew)});
        slots.push_back({Py_tp_methods, standInBlobMethods});
    } else {
        slots.push_back({Py_tp_methods, standInMethods});
    }
}

#define P_ZORUN_TESTING_STAND_IN(Kind)                                                                          \
    struct StandIn##Kind##Traits {                                                                              \
        using Held = std::shared_ptr<Zorun::Value##Kind>;                                                       \
        static constexpr const char* name = "_zlzorun_testing.Value" #Kind;                                     \
        static constexpr unsigned flags =                                                                       \
            Zorun::TypeCode::Kind == Zorun::TypeCode::Blob ? 0u : Py_TPFLAGS_DISALLOW_INSTANTIATION;            \
        static constexpr const char* doc = "A stand-in for zlzorun.Value" #Kind ".";                           \
        static void addSlots(std::vector<PyType_Slot>& slots) { standInSlots(slots, Zorun::TypeCode::Kind); } \
    };                                                                                                          \
    using StandIn##Kind##Class = P_Zorun::Class<StandIn##Kind##Traits>;
P_ZORUN_VALUE_CLASSES(P_ZORUN_TESTING_STAND_IN)
#undef P_ZORUN_TESTING_STAND_IN

PyObject* standInBlobNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"data", nullptr};
    const char* data = nullptr;
    Py_ssize_t size = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "y#", const_cast<char**>(keywords), &data, &size)) {
        return nullptr;
    }
    return StandInBlobClass::construct(type, [&] {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
        return Zorun::ValueBlob::make(Zorun::Blob(bytes, bytes + size));
    });
}

}  // namespace

#define P_ZORUN_TESTING_STAND_IN_FUNCTIONS(Kind) P_ZORUN_HELD_CLASS_FUNCTIONS(Value##Kind, StandIn##Kind##Class)
P_ZORUN_VALUE_CLASSES(P_ZORUN_TESTING_STAND_IN_FUNCTIONS)
#undef P_ZORUN_TESTING_STAND_IN_FUNCTIONS

PyTypeObject* P_Zorun_ValueBlob_type() noexcept { return StandInBlobClass::type(); }

std::span<const std::uint8_t> P_Zorun_ValueBlob_bytes(PyObject* blob) noexcept {
    return StandInBlobClass::held(blob)->blob();
}

int addTestingValueClasses(PyObject* module) {
#define P_ZORUN_TESTING_REGISTER(Kind) \
    if (!StandIn##Kind##Class::registerIn(module)) return 0;
    P_ZORUN_VALUE_CLASSES(P_ZORUN_TESTING_REGISTER)
#undef P_ZORUN_TESTING_REGISTER
    return PyModule_AddObjectRef(module, "Blob", reinterpret_cast<PyObject*>(StandInBlobClass::type())) == 0;
}
