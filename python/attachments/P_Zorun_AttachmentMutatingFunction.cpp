// zlzorun.AttachmentMutatingFunction: a native function that changes documents, called
// with a zlzorun.AttachmentMutating and its own arguments.
#include "python/attachments/P_Zorun_AttachmentFunctionClass.h"
#include "python/runtime/P_Zorun_Registrations.h"

namespace {

// Binds native document-changing functions to Python by giving the shared AttachmentFunctionClass
// template the function type, the class name, the error text and the test of the first argument.
// Instances come from the _new function, which wraps an existing core function.
struct MutatingKind {
    using Function = Zorun::AttachmentMutatingFunction;
    static constexpr const char* name = "zlzorun.AttachmentMutatingFunction";
    static constexpr const char* doc = "A class used to call a mutable function.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* wrongState = "%s: arg one must be attachmentMutating";

    // Only a positive check result reaches held; zero and a negative result both give a null
    // pointer.
    static std::shared_ptr<Zorun::AttachmentMutating> state(PyObject* object) {
        return P_Zorun_AttachmentMutating_check(object) > 0 ? P_Zorun_AttachmentMutating_held(object) : nullptr;
    }
};

using MutatingFunctionClass = P_Zorun::AttachmentFunctionClass<MutatingKind>::ClassType;

}  // namespace

PyObject* P_Zorun_AttachmentMutatingFunction_new(std::shared_ptr<Zorun::AttachmentMutatingFunction>&& function) {
    return MutatingFunctionClass::wrap(std::move(function));
}

int P_Zorun_AttachmentMutatingFunction_register(PyObject* module) { return MutatingFunctionClass::registerIn(module); }
