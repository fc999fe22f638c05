// zlzorun.AttachmentGettingFunction: a native function that reads documents, called
// with a zlzorun.AttachmentGetting (or the reading part of a zlzorun.AttachmentMutating)
// and its own arguments.
#include "python/attachments/P_Zorun_AttachmentFunctionClass.h"
#include "python/runtime/P_Zorun_Registrations.h"

namespace {

// Supplies the Kind from which AttachmentFunctionClass builds the Python class of reading
// functions. On a call, the template passes the first argument to state and turns an empty result
// into TypeError, unless a Python error is already pending.
struct GettingKind {
    using Function = Zorun::AttachmentGettingFunction;
    static constexpr const char* name = "zlzorun.AttachmentGettingFunction";
    static constexpr const char* doc =
        "A class used to call a function implemented natively by the core that reads\ndocuments.\n\n"
        "Note: Not directly instantiable.\n";
    static constexpr const char* wrongState = "%s: arg one must be attachmentMutating or attachmentGetting";

    static std::shared_ptr<Zorun::AttachmentGetting> state(PyObject* object) {
        const int getting = P_Zorun_AttachmentGetting_check(object);
        // A negative check ends the search with null, so that call can report the pending error
        // instead of wrongState.
        if (getting != 0) {
            return getting > 0 ? P_Zorun_AttachmentGetting_held(object) : nullptr;
        }
        // The mutating pointer converts to its reading base and shares ownership of the same
        // store.
        return P_Zorun_AttachmentMutating_check(object) > 0 ? P_Zorun_AttachmentMutating_held(object) : nullptr;
    }
};

using GettingFunctionClass = P_Zorun::AttachmentFunctionClass<GettingKind>::ClassType;

}  // namespace

PyObject* P_Zorun_AttachmentGettingFunction_new(std::shared_ptr<Zorun::AttachmentGettingFunction>&& function) {
    return GettingFunctionClass::wrap(std::move(function));
}

int P_Zorun_AttachmentGettingFunction_register(PyObject* module) { return GettingFunctionClass::registerIn(module); }
