// zlzorun.CommitStateTrace: how one document of a state came about, read-only.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/commits/Zorun_CommitStateTrace.h"
#include "core/values/Zorun_ValueOptional.h"

// Exposes to Python how one document of a state came about: its attachment, its key, its value and
// the programs behind it. A trace arrives from the trace method of CommitStateTracing through
// P_Zorun_CommitStateTrace_new and is then only read. Each method converts one field of the held
// trace, and programs wraps its elements with the function declared here, which the file of
// CommitStateTraceProgram defines.
PyObject* P_Zorun_CommitStateTraceProgram_new(std::shared_ptr<Zorun::CommitStateTraceProgram>&& program);

namespace {
namespace commitStateTraceFile {

struct CommitStateTraceTraits {
    using Held = std::shared_ptr<Zorun::CommitStateTrace>;
    static constexpr const char* name = "zlzorun.CommitStateTrace";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to represent traced opcode.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitStateTraceClass = P_Zorun::Class<CommitStateTraceTraits>;
using Held = std::shared_ptr<Zorun::CommitStateTrace>;

// The temporary shared_ptr is what gets handed over, so the trace keeps its own pointer and can be
// asked again.
PyObject* attachment(const Held& trace) { return P_Zorun_Attachment_new(std::shared_ptr(trace->attachment)); }
PyObject* key(const Held& trace) { return P_Zorun_ValueKey_new(std::shared_ptr(trace->key)); }
// Goes through the general wrapValue, since the kind of value depends on the document, while
// attachment and key each have one fixed class.
PyObject* value(const Held& trace) { return P_Zorun::wrapValue(trace->value); }
PyObject* programs(const Held& trace) {
    // Each program is shared with its wrapper, so a program taken from the list outlives the trace
    // object if Python keeps it.
    return P_Zorun::encodeList(
        trace->programs, [](const auto& program) { return P_Zorun_CommitStateTraceProgram_new(std::shared_ptr(program)); });
}

// Binds a field reader to this class at compile time, giving the method table a plain function
// pointer.
template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitStateTraceClass, Get>;

void CommitStateTraceTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    P_Zorun::addMethodTable(
        slots, {noArgumentMethod("attachment", getter<attachment>, "attachment($self)\n--\n\nReturn the attachment."),
                noArgumentMethod("key", getter<key>, "key($self)\n--\n\nReturn the key."),
                noArgumentMethod("value", getter<value>, "value($self)\n--\n\nReturn the value."),
                noArgumentMethod("programs", getter<programs>, "programs($self)\n--\n\nReturn the list of programs.")});
}

}  // namespace commitStateTraceFile

using commitStateTraceFile::CommitStateTraceClass;

}  // namespace

// Takes the pointer over from the caller; CommitStateTracing passes the fresh result of its trace
// call straight in.
PyObject* P_Zorun_CommitStateTrace_new(std::shared_ptr<Zorun::CommitStateTrace>&& trace) {
    return CommitStateTraceClass::wrap(std::move(trace));
}

int P_Zorun_CommitStateTrace_register(PyObject* module) { return CommitStateTraceClass::registerIn(module); }
