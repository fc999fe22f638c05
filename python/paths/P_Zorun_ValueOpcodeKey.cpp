// zlzorun.ValueOpcodeKey: a copy of the key that names the document an opcode edits
// (attachment runtime id, instance id, concept runtime id and the hash computed from
// them). Keys compare and hash by content, and only with keys.
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"

namespace P_ZorunValueOpcodeKey {

// Gives Python an immutable view of a core opcode key that can be sorted and used in dicts and
// sets. Core code passes a key to P_Zorun_ValueOpcodeKey_new, which wraps a copy; the id methods,
// the hash and the comparison all read that copy through held. Equality and hash both come from
// the core key and have to agree, because a dict looks in the hash bucket first and tests equality
// afterwards. The remaining functions at the end let other bindings test for a key, borrow its
// content or name its type.
struct ValueOpcodeKeyTraits {
    using Held = Zorun::ValueOpcodeKey;
    static constexpr const char* name = "zlzorun.ValueOpcodeKey";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to retreive the mutation opcodes for an instance of a concept for\n"
        "an attachment. Only used by the evaluator.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using ValueOpcodeKeyClass = P_Zorun::Class<ValueOpcodeKeyTraits>;

// One body serves the three ids: the getter is a template argument, and each instantiation is a
// separate function with the signature a METH_NOARGS entry needs. The noexcept belongs to the
// pointer's type, so a getter without it would not match.
template <const Zorun::UUId& (Zorun::ValueOpcodeKey::*Id)() const noexcept>
PyObject* opcodeKeyId(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUUId((ValueOpcodeKeyClass::held(self).*Id)()); });
}

// Python reads -1 from this slot as a raised error, so the core hash passes through encodeHash on
// its way out.
Py_hash_t opcodeKeyHash(PyObject* self) { return P_Zorun::encodeHash(ValueOpcodeKeyClass::held(self).hash()); }

// Keys order by instance id, then attachment runtime id, then concept runtime id; any
// other operand is left to Python (identity for == and !=, TypeError for the orderings).
PyObject* opcodeKeyCompare(PyObject* self, PyObject* other, int operation) {
    // Has to come before held(other), which reads the object as a key. Only other is tested, since
    // Python calls this slot with self already of this type.
    if (!P_Zorun::isInstance(ValueOpcodeKeyClass::check(other))) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    // Both references point into the Python objects, which the caller keeps alive during the
    // comparison, so no key is copied.
    const Zorun::ValueOpcodeKey& left = ValueOpcodeKeyClass::held(self);
    const Zorun::ValueOpcodeKey& right = ValueOpcodeKeyClass::held(other);
    bool answer = false;
    // Each operator goes to its core counterpart, which leaves the ordering defined in one place;
    // sorting a list in Python uses only the Py_LT case.
    switch (operation) {
        case Py_LT:
            answer = left < right;
            break;
        case Py_LE:
            answer = left <= right;
            break;
        case Py_EQ:
            answer = left == right;
            break;
        case Py_NE:
            answer = left != right;
            break;
        case Py_GT:
            answer = left > right;
            break;
        case Py_GE:
            answer = left >= right;
            break;
        default:
            Py_RETURN_NOTIMPLEMENTED;
    }
    return PyBool_FromLong(answer ? 1 : 0);
}

void ValueOpcodeKeyTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        {"attachment_runtime_id", opcodeKeyId<&Zorun::ValueOpcodeKey::attachmentRuntimeId>, METH_NOARGS,
         "attachment_runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime."},
        {"instance_id", opcodeKeyId<&Zorun::ValueOpcodeKey::instanceId>, METH_NOARGS,
         "instance_id($self)\n--\n\nReturn the uuid of the instance of the concept."},
        {"concept_runtime_id", opcodeKeyId<&Zorun::ValueOpcodeKey::conceptRuntimeId>, METH_NOARGS,
         "concept_runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime for the concept's type."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
    // The hash must be given along with the comparison: Python makes a type that defines
    // comparison without a hash unhashable.
    slots.push_back({Py_tp_hash, reinterpret_cast<void*>(&opcodeKeyHash)});
    slots.push_back({Py_tp_richcompare, reinterpret_cast<void*>(&opcodeKeyCompare)});
}

}  // namespace P_ZorunValueOpcodeKey

PyObject* P_Zorun_ValueOpcodeKey_new(const Zorun::ValueOpcodeKey& key) {
    // Copying the key and creating the object both happen inside the guard, so a C++ exception
    // reaches the caller as null with the Python error set.
    return P_Zorun::guardObject([&] { return P_ZorunValueOpcodeKey::ValueOpcodeKeyClass::wrap(key); });
}

int P_Zorun_ValueOpcodeKey_check(PyObject* object) { return P_ZorunValueOpcodeKey::ValueOpcodeKeyClass::check(object); }

// The object must already be known to be a key, for instance through the check function above. The
// reference is borrowed and is valid only while the object lives.
const Zorun::ValueOpcodeKey& P_Zorun_ValueOpcodeKey_held(PyObject* object) {
    return P_ZorunValueOpcodeKey::ValueOpcodeKeyClass::held(object);
}

PyTypeObject* P_Zorun_ValueOpcodeKey_type() noexcept { return P_ZorunValueOpcodeKey::ValueOpcodeKeyClass::type(); }

int P_Zorun_ValueOpcodeKey_register(PyObject* module) {
    return P_ZorunValueOpcodeKey::ValueOpcodeKeyClass::registerIn(module);
}
