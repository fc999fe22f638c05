// zlzorun.CommitStateTraceProgram: one program replayed for a traced document.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/commits/Zorun_CommitStateTraceProgram.h"

namespace {
namespace commitStateTraceProgramFile {

// Exposes one replayed program of a document's trace to Python, as a commit header and the trace
// of the values it processed. Objects come from the programs method of CommitStateTrace, through
// P_Zorun_CommitStateTraceProgram_new, and are read-only. Both methods copy a shared_ptr out of
// the held program, so what they return may outlive it.
struct CommitStateTraceProgramTraits {
    using Held = std::shared_ptr<Zorun::CommitStateTraceProgram>;
    static constexpr const char* name = "zlzorun.CommitStateTraceProgram";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to represent traced opcode.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitStateTraceProgramClass = P_Zorun::Class<CommitStateTraceProgramTraits>;
using Held = std::shared_ptr<Zorun::CommitStateTraceProgram>;

// None for the pending program of a mutable state, which has no commit yet.
PyObject* header(const Held& program) {
    // The test has to come before the wrap: a missing header is a normal case that Python sees as
    // None.
    if (!program->header) {
        Py_RETURN_NONE;
    }
    return P_Zorun_CommitHeader_new(std::shared_ptr(program->header));
}
// Unlike header, the trace is taken to be present; tracedOpcodes of CommitState relies on the same
// rule when it reads program->trace.
PyObject* trace(const Held& program) { return P_Zorun_ValueProcessorTrace_new(std::shared_ptr(program->trace)); }

void CommitStateTraceProgramTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    // Each docstring opens with a signature closed by two dashes, which CPython cuts off and
    // offers as __text_signature__; changing that layout loses the signature shown by help().
    P_Zorun::addMethodTable(
        slots, {noArgumentMethod("header", P_Zorun::heldGetter<CommitStateTraceProgramClass, header>,
                                 "header($self)\n--\n\nReturn the commit header or None."),
                noArgumentMethod("trace", P_Zorun::heldGetter<CommitStateTraceProgramClass, trace>,
                                 "trace($self)\n--\n\nReturn the trace.")});
}

}  // namespace commitStateTraceProgramFile

using commitStateTraceProgramFile::CommitStateTraceProgramClass;

}  // namespace

PyObject* P_Zorun_CommitStateTraceProgram_new(std::shared_ptr<Zorun::CommitStateTraceProgram>&& program) {
    return CommitStateTraceProgramClass::wrap(std::move(program));
}

int P_Zorun_CommitStateTraceProgram_register(PyObject* module) {
    return CommitStateTraceProgramClass::registerIn(module);
}
