// zlzorun.CommitMutableState: pending mutations over a commit state, recorded through
// its attachment-mutating face and committed by CommitDatabase.commit_mutations.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/blobs/P_Zorun_BlobIdSources.h"
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/blobs/Zorun_BlobIdCollection.h"

namespace {
namespace commitMutableStateFile {

// Lets Python build a mutable state over a commit state, change it through an interface object and
// read back the program of recorded mutations. The three interface objects are not copies: each
// wraps the same core object under a different base type, so what is done through
// attachment_mutating concerns the same state that mutations reads. The usual order is to
// construct, mutate through the interface, then read the mutations or commit them.
struct CommitMutableStateTraits {
    using Held = std::shared_ptr<Zorun::CommitMutableState>;
    static constexpr const char* name = "zlzorun.CommitMutableState";
    // No flag forbids instantiation here, because this type has a constructor of its own,
    // installed as Py_tp_new in addSlots.
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "CommitMutableState(commit_state)\n--\n\nA class used to register the mutations of a value executed through "
        "the\nattachmentMutating interface.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitMutableStateClass = P_Zorun::Class<CommitMutableStateTraits>;
using Held = std::shared_ptr<Zorun::CommitMutableState>;

PyObject* commitMutableStateNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"commit_state", nullptr};
    std::shared_ptr<Zorun::CommitState> state;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:CommitMutableState", const_cast<char**>(keywords),
                                     P_Zorun::commitStateArgument, &state)) {
        return nullptr;
    }
    // The commit state is moved into the new object, so the lambda can be run only once.
    return CommitMutableStateClass::construct(type, [&] { return Zorun::CommitMutableState::make(std::move(state)); });
}

PyObject* commitState(const Held& mutableState) {
    return P_Zorun_CommitState_new(std::shared_ptr(mutableState->commitState()));
}
PyObject* mutations(const Held& mutableState) {
    return P_Zorun_ValueProgram_new(std::shared_ptr(mutableState->mutations()));
}
// Converting to the base type copies the shared pointer, so the returned interface owns a share of
// the whole mutable state and stays usable after Python drops the CommitMutableState. The next two
// functions rely on the same conversion.
PyObject* attachmentMutating(const Held& mutableState) {
    return P_Zorun_AttachmentMutating_new(std::shared_ptr<Zorun::AttachmentMutating>(mutableState));
}
PyObject* attachmentGetting(const Held& mutableState) {
    return P_Zorun_AttachmentGetting_new(std::shared_ptr<Zorun::AttachmentGetting>(mutableState));
}
PyObject* commitStateTracing(const Held& mutableState) {
    return P_Zorun_CommitStateTracing_new(std::shared_ptr<Zorun::CommitStateTracing>(mutableState));
}

template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitMutableStateClass, Get>;

void CommitMutableStateTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    // Without this slot the type would not be callable with a commit_state. The cast is needed
    // because PyType_Slot stores functions as void*.
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&commitMutableStateNew)});
    P_Zorun::addMethodTable(
        slots, {noArgumentMethod("commit_state", getter<commitState>, "commit_state($self)\n--\n\nReturn the CommitState."),
                noArgumentMethod("mutations", getter<mutations>,
                                 "mutations($self)\n--\n\nReturn the program for the current mutations."),
                noArgumentMethod("attachment_mutating", getter<attachmentMutating>,
                                 "attachment_mutating($self)\n--\n\nReturn the attachmentMutating interface."),
                noArgumentMethod("attachment_getting", getter<attachmentGetting>,
                                 "attachment_getting($self)\n--\n\nReturn the AttachmentGetting interface."),
                noArgumentMethod("commit_state_tracing", getter<commitStateTracing>,
                                 "commit_state_tracing($self)\n--\n\n")});
}

}  // namespace commitMutableStateFile

using commitMutableStateFile::CommitMutableStateClass;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(CommitMutableState, CommitMutableStateClass)

Zorun::BlobIds P_Zorun_CommitMutableState_blobIds(PyObject* object) {
    // Unlike the Python methods, this returns a core value and has no guard of its own, so a C++
    // exception goes on to the caller. The object must already be known to be a
    // CommitMutableState. The pointer to const shares ownership and gives the collection read
    // access only.
    return Zorun::collectBlobIds(
        std::shared_ptr<const Zorun::CommitMutableState>(CommitMutableStateClass::held(object)));
}

int P_Zorun_CommitMutableState_register(PyObject* module) { return CommitMutableStateClass::registerIn(module); }
