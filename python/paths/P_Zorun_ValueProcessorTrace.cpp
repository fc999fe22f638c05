// zlzorun.ValueProcessorTrace and zlzorun.ValueProcessorTraceOpcode: read-only views of
// the trace of one replay of opcodes and of its records, one per opcode tried with the
// text of the error it raised, if any.
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"

namespace P_ZorunValueProcessorTrace {

// Shows the trace of a replay to Python through two classes: one for the whole trace, one for a
// single record in it. Python code starts at a trace object, reads enabled() or calls opcodes(),
// and gets a list of record objects, whose opcode() and exception() then give the details. Each
// Python object holds a shared pointer to its core object, so the methods read through that
// pointer and keep no state of their own. Calls that build results run inside guardObject.
struct ValueProcessorTraceOpcodeTraits {
    using Held = std::shared_ptr<Zorun::ValueProcessorTraceOpcode>;
    static constexpr const char* name = "zlzorun.ValueProcessorTraceOpcode";
    // Calling the class from Python raises TypeError; its objects come from wrap() on the C++
    // side, so a method can count on a held record.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent a traced opcode.\n\nNote: Not directly instantiable.\n";
    // Defined further down, because the method table names functions that go through
    // ValueProcessorTraceOpcodeClass, which itself needs these traits complete.
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using ValueProcessorTraceOpcodeClass = P_Zorun::Class<ValueProcessorTraceOpcodeTraits>;

struct ValueProcessorTraceTraits {
    using Held = std::shared_ptr<Zorun::ValueProcessorTrace>;
    static constexpr const char* name = "zlzorun.ValueProcessorTrace";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to represent traced opcode.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using ValueProcessorTraceClass = P_Zorun::Class<ValueProcessorTraceTraits>;

PyObject* traceOpcodeOpcode(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::wrapOpcode(ValueProcessorTraceOpcodeClass::held(self)->opcode()); });
}

// The recorded text decoded as strict UTF-8 (UnicodeDecodeError otherwise).
PyObject* traceOpcodeException(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::optional<std::string>& text = ValueProcessorTraceOpcodeClass::held(self)->exception();
        // Tests whether a text was recorded, not whether it has characters: a recorded empty text
        // comes back as an empty str, and None means that there was no error text.
        if (!text) {
            Py_RETURN_NONE;
        }
        return P_Zorun::encodeString(*text);
    });
}

PyObject* traceEnabled(PyObject* self, PyObject*) {
    return PyBool_FromLong(ValueProcessorTraceClass::held(self)->enabled() ? 1 : 0);
}

PyObject* traceOpcodes(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        const Zorun::ValueProcessorTrace::Records& records = ValueProcessorTraceClass::held(self)->opcodes();
        // The list is created at full length with null slots, so it must not reach Python code
        // until the loop has filled each one. With no records the loop is skipped and an empty
        // list is returned.
        P_Zorun::PyRef list(PyList_New(static_cast<Py_ssize_t>(records.size())));
        if (!list) {
            return nullptr;
        }
        for (std::size_t index = 0; index < records.size(); ++index) {
            PyObject* const record = ValueProcessorTraceOpcodeClass::wrap(records[index]);
            if (record == nullptr) {
                // Leaving here destroys the PyRef, which frees the partly filled list together
                // with the records already stored in it; the slots that are still null do no harm.
                return nullptr;
            }
            // PyList_SET_ITEM takes over the reference to record, so it must not be released here
            // as well.
            PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(index), record);
        }
        return list.release();
    });
}

void ValueProcessorTraceOpcodeTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // Static because the Python type keeps pointing into this table after addSlots has returned.
    static PyMethodDef methods[] = {
        {"opcode", traceOpcodeOpcode, METH_NOARGS, "opcode($self)\n--\n\nReturn the opcode."},
        {"exception", traceOpcodeException, METH_NOARGS, "exception($self)\n--\n\nReturn the exception or None."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

void ValueProcessorTraceTraits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        {"enabled", traceEnabled, METH_NOARGS, "enabled($self)\n--\n\nReturn the enabled."},
        {"opcodes", traceOpcodes, METH_NOARGS, "opcodes($self)\n--\n\nReturn the list of traces opcodes."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace P_ZorunValueProcessorTrace

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueProcessorTrace, P_ZorunValueProcessorTrace::ValueProcessorTraceClass)

int P_Zorun_ValueProcessorTrace_register(PyObject* module) {
    return P_ZorunValueProcessorTrace::ValueProcessorTraceClass::registerIn(module);
}

int P_Zorun_ValueProcessorTraceOpcode_register(PyObject* module) {
    return P_ZorunValueProcessorTrace::ValueProcessorTraceOpcodeClass::registerIn(module);
}
