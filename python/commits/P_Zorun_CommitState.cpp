// zlzorun.CommitState: the documents of a commit database at one commit, with its
// evaluation actions, its cache counters and two whole-state walks (every traced
// opcode, a timed preload of the document cache).
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/attachments/P_Zorun_StorageArguments.h"
#include "python/blobs/P_Zorun_BlobIdSources.h"
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/commits/Zorun_CommitStateTrace.h"
#include "core/commits/Zorun_CommitStateTraceProgram.h"
#include "core/paths/Zorun_ValueProcessorTrace.h"
#include "core/paths/Zorun_ValueProcessorTraceOpcode.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueSet.h"

#include <algorithm>
#include <chrono>

namespace {
namespace commitStateFile {

// Gives Python the documents of a commit database at one commit. Python can make an empty state
// from definitions, and C++ code wraps existing ones. Simple getters encode the commit id, the
// evaluation actions and the cache counters, while attachment_getting and commit_state_tracing
// hand out the same state under one of its interfaces. The two walks, traced_opcodes and
// cache_preload, share forEachKey, which lists the keys of each attachment and passes them to a
// callback.
struct CommitStateTraits {
    using Held = std::shared_ptr<Zorun::CommitState>;
    static constexpr const char* name = "zlzorun.CommitState";
    // Python may call this class: addSlots puts commitStateNew into Py_tp_new, so the flag that
    // forbids instantiation is absent.
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "A class used to represent data at a specific commit. Use the attachmentGetting\n"
        "interface to retrieve value by key from attachments.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitStateClass = P_Zorun::Class<CommitStateTraits>;
using Held = std::shared_ptr<Zorun::CommitState>;

// CommitState(definitions): the empty state over that very registry.
PyObject* commitStateNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"definitions", nullptr};
    Zorun::DefinitionsConst definitions;
    // definitionsConstArgument is the converter for O& and writes through the address that follows
    // it, so the type of definitions has to be the one it expects; the compiler can't check this
    // through varargs.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:CommitState", const_cast<char**>(keywords),
                                     P_Zorun::definitionsConstArgument, &definitions)) {
        return nullptr;
    }
    return CommitStateClass::construct(type, [&] { return Zorun::CommitState::make(std::move(definitions)); });
}

// Hands the key of every document of every attachment of the state to visit, the
// attachments in the order given.
template <typename Visit>
void forEachKey(const Zorun::CommitState& state, const std::vector<std::shared_ptr<Zorun::Attachment>>& attachments,
                Visit&& visit) {
    for (const std::shared_ptr<Zorun::Attachment>& attachment : attachments) {
        // The local keeps the set alive for the whole inner loop, whatever elements() returns.
        const std::shared_ptr<Zorun::ValueSet> keys = state.keys(attachment);
        for (const std::shared_ptr<Zorun::Value>& element : keys->elements()) {
            // The set holds plain Value pointers, while the callbacks need a ValueKey for trace
            // and get.
            visit(attachment, Zorun::ValueKey::cast(element));
        }
    }
}

PyObject* commitId(const Held& state) { return P_Zorun::encodeCommitId(state->commitId()); }
PyObject* definitions(const Held& state) { return P_Zorun_DefinitionsConst_new(state->definitions()); }
PyObject* evalActions(const Held& state) {
    // The action pointer is copied for each wrapper, so the state's own list stays intact.
    return P_Zorun::encodeList(state->evalActions(),
                               [](const auto& action) { return P_Zorun_CommitEvalAction_new(std::shared_ptr(action)); });
}
PyObject* attachmentGetting(const Held& state) {
    // The same object seen through its base class, not a copy of the data. The new pointer shares
    // ownership, so the interface goes on working after Python drops the CommitState.
    return P_Zorun_AttachmentGetting_new(std::shared_ptr<Zorun::AttachmentGetting>(state));
}
PyObject* commitStateTracing(const Held& state) {
    // Shares ownership of the state in the same way; the trace method of the result then runs
    // against this state.
    return P_Zorun_CommitStateTracing_new(std::shared_ptr<Zorun::CommitStateTracing>(state));
}
// Every opcode of the traces of every document, the attachments by the runtime id of
// their key type.
PyObject* tracedOpcodes(const Held& state) {
    // A local vector, because the sort below must not reorder anything the definitions own.
    std::vector<std::shared_ptr<Zorun::Attachment>> attachments = state->definitions()->attachments();
    // Attachments that share a key type compare as equal, and std::sort promises no order among
    // them.
    std::sort(attachments.begin(), attachments.end(), [](const auto& left, const auto& right) {
        return left->keyType()->runtimeId() < right->keyType()->runtimeId();
    });
    std::vector<std::shared_ptr<Zorun::ValueOpcode>> opcodes;
    forEachKey(*state, attachments, [&](const auto& attachment, const auto& key) {
        const std::shared_ptr<Zorun::CommitStateTrace> trace = state->trace(attachment, key);
        // Flattens three levels into one list: document, program, opcode. Two documents with three
        // programs of four opcodes each give 24 entries, with no mark of where a program ends.
        // Callers that need those bounds use the trace method of CommitStateTracing.
        for (const auto& program : trace->programs) {
            for (const auto& record : program->trace->opcodes()) {
                opcodes.push_back(record->opcode());
            }
        }
    });
    return P_Zorun::wrapOpcodes(opcodes);
}
PyObject* cacheRequests(const Held& state) { return P_Zorun::encodeUInt64(state->cacheRequests()); }
PyObject* cacheHits(const Held& state) { return P_Zorun::encodeUInt64(state->cacheHits()); }
PyObject* cacheHitRate(const Held& state) { return P_Zorun::encodeFloat(state->cacheHitRate()); }
// Requests every document once; the seconds it took.
PyObject* cachePreload(const Held& state) {
    // The steady clock never runs backwards, so a change of the system time during the walk can't
    // distort the result.
    const auto start = std::chrono::steady_clock::now();
    // The values are dropped at once, as the walk is made for its effect on the state's cache. The
    // measured time covers listing the keys as well as the get calls.
    forEachKey(*state, state->definitions()->attachments(),
               [&](const auto& attachment, const auto& key) { state->get(attachment, key); });
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    // The integer division cuts to whole microseconds before the conversion to seconds: 1234567890
    // ns becomes 1234567 and then 1.234567. A walk shorter than one microsecond gives 0.0.
    return P_Zorun::encodeDouble(static_cast<double>(nanoseconds / 1000) / 1000000.0);
}

template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitStateClass, Get>;

void CommitStateTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    // Goes into the slots beside the method table; this entry is what makes
    // CommitState(definitions) callable.
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&commitStateNew)});
    P_Zorun::addMethodTable(
        slots,
        {noArgumentMethod("commit_id", getter<commitId>, "commit_id($self)\n--\n\nReturn the identifier of the commit."),
         noArgumentMethod("definitions", getter<definitions>, "definitions($self)\n--\n\nReturn the definitions."),
         noArgumentMethod("eval_actions", getter<evalActions>,
                          "eval_actions($self)\n--\n\nReturn a list of CommitEvalAction."),
         noArgumentMethod("attachment_getting", getter<attachmentGetting>,
                          "attachment_getting($self)\n--\n\nReturn the AttachmentGetting interface."),
         noArgumentMethod("commit_state_tracing", getter<commitStateTracing>,
                          "commit_state_tracing($self)\n--\n\nReturn the CommitStateTracing interface."),
         noArgumentMethod("traced_opcodes", getter<tracedOpcodes>,
                          "traced_opcodes($self)\n--\n\nReturn the list of opcodes from the commit trace."),
         noArgumentMethod("cache_requests", getter<cacheRequests>,
                          "cache_requests($self)\n--\n\nReturn the count of value requested."),
         noArgumentMethod("cache_hits", getter<cacheHits>,
                          "cache_hits($self)\n--\n\nReturn the count of value return from the cache."),
         noArgumentMethod("cache_hit_rate", getter<cacheHitRate>, "cache_hit_rate($self)\n--\n\nReturn the cache hit rate."),
         noArgumentMethod("cache_preload", getter<cachePreload>,
                          "cache_preload($self)\n--\n\nRequest every document once and return the seconds it took.")});
}

}  // namespace commitStateFile

using commitStateFile::CommitStateClass;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(CommitState, CommitStateClass)

Zorun::BlobIds P_Zorun_CommitState_blobIds(PyObject* object) {
    // object must be a CommitState; this function doesn't test that itself. The pointer is
    // converted to a const state, so the collecting can only read through it.
    return Zorun::collectBlobIds(std::shared_ptr<const Zorun::CommitState>(CommitStateClass::held(object)));
}

int P_Zorun_CommitState_register(PyObject* module) { return CommitStateClass::registerIn(module); }
