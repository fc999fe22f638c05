// zlzorun.CommitStateTracing: the tracing face of a state or a mutable state.
#include "python/attachments/P_Zorun_StorageArguments.h"
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/commits/Zorun_CommitStateTrace.h"

// Lets Python ask how a document was built, through one method, trace(attachment, key). The held
// pointer is to the CommitStateTracing interface, so whatever state implements it answers the
// call. The arguments are parsed first, then the interface is asked, and its result is wrapped by
// the function declared here, which the file of CommitStateTrace defines.
PyObject* P_Zorun_CommitStateTrace_new(std::shared_ptr<Zorun::CommitStateTrace>&& trace);

namespace {
namespace commitStateTracingFile {

struct CommitStateTracingTraits {
    using Held = std::shared_ptr<Zorun::CommitStateTracing>;
    static constexpr const char* name = "zlzorun.CommitStateTracing";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "An interface used to trace a value (aka document).\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitStateTracingClass = P_Zorun::Class<CommitStateTracingTraits>;

PyObject* commitStateTracingTrace(PyObject* self, PyObject* args, PyObject* kwargs) {
    std::shared_ptr<Zorun::Attachment> attachment;
    std::shared_ptr<Zorun::ValueKey> key;
    // parseAttachmentKey fills both pointers from the two O& units of the format; the name after
    // the colon is for argument errors. On failure the Python error is set.
    if (!P_Zorun::parseAttachmentKey(args, kwargs, "O&O&:trace", attachment, key)) {
        return nullptr;
    }
    // The core call and the wrapping both run inside guardObject, so that a C++ exception doesn't
    // unwind through the interpreter's C frames.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_CommitStateTrace_new(CommitStateTracingClass::held(self)->trace(attachment, key)); });
}

void CommitStateTracingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    P_Zorun::addMethodTable(slots, {{"trace", P_Zorun::withKeywords(commitStateTracingTrace), METH_VARARGS | METH_KEYWORDS,
                                     "trace($self, attachment, key)\n--\n\n"
                                     "Return an CommitStateTrace associated with the key in the\nattachment."}});
}

}  // namespace commitStateTracingFile

using commitStateTracingFile::CommitStateTracingClass;

}  // namespace

// Receives a pointer that a state has already converted to this interface; it shares ownership, so
// the state lives as long as this Python object.
PyObject* P_Zorun_CommitStateTracing_new(std::shared_ptr<Zorun::CommitStateTracing>&& tracing) {
    return CommitStateTracingClass::wrap(std::move(tracing));
}

int P_Zorun_CommitStateTracing_register(PyObject* module) { return CommitStateTracingClass::registerIn(module); }
