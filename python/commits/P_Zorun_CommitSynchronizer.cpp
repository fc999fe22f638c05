// zlzorun.CommitSynchronizer: brings two commit databases up to date with each other
// through their drivers, in the directions its mode names.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/foundation/P_Zorun_Logging.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassConstants.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/commits/Zorun_CommitSynchronizer.h"
#include "core/foundation/Zorun_Formatting.h"

#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace {
namespace commitSynchronizerFile {

// Lets Python build a synchronizer from two commit database drivers, a mode word and a blob size,
// read those settings back, and run the synchronization. Construction parses the arguments, turns
// the word into a mode and only then calls the C++ factory. The modeWords table serves both the
// constructor and the class constants, so the two accept and offer the same words. A call to sync
// passes an optional logger to the held synchronizer and wraps the information it returns.
struct CommitSynchronizerTraits {
    using Held = std::shared_ptr<Zorun::CommitSynchronizer>;
    static constexpr const char* name = "zlzorun.CommitSynchronizer";
    // Instantiation stays open here, and the Py_tp_new slot set in addSlots handles it.
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "CommitSynchronizer(source, target, mode='Sync',\nsize_of_packed_blobs=25_000_000)\n--\n\nA class used to "
        "synchronize two concrete databases through the\nCommitDatabasing interface (low-level driver interface).";
    static void addSlots(std::vector<PyType_Slot>& slots);
    static int addConstants(PyObject* type);
};

using CommitSynchronizerClass = P_Zorun::Class<CommitSynchronizerTraits>;
using Synchronizer = Zorun::CommitSynchronizer;
using Held = CommitSynchronizerTraits::Held;

// The class constants and the mode words the constructor accepts, in mode order.
constexpr std::array<std::pair<const char*, const char*>, 3> modeWords = {
    {{"MODE_FETCH", "Fetch"}, {"MODE_PUSH", "Push"}, {"MODE_SYNC", "Sync"}}};

// The mode of an exact, case-sensitive mode word; none for any other word.
std::optional<Synchronizer::Mode> modeOfWord(const char* word) {
    // The position in the table becomes the enum value, so the entries must stay in the numeric
    // order of Synchronizer::Mode. "Push" matches at index 1 and gives the mode with value 1,
    // while "push" matches nothing and gives nullopt.
    for (std::size_t index = 0; index < modeWords.size(); ++index) {
        if (std::strcmp(word, modeWords[index].second) == 0) {
            return static_cast<Synchronizer::Mode>(index);
        }
    }
    return std::nullopt;
}

// Named for the same reason as any string used as a template argument: a literal is not allowed
// there.
constexpr char LoggingClassName[] = "zlzorun.Logging";
constexpr auto loggingArgument =
    &P_Zorun::heldArgument<P_Zorun_Logging_check, P_Zorun_Logging_held, LoggingClassName>;

PyObject* commitSynchronizerNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"source", "target", "mode", "size_of_packed_blobs", nullptr};
    // Both pointers are locals, so when a later argument fails to parse, whatever an earlier
    // converter stored is released on return.
    std::shared_ptr<Zorun::CommitDatabasing> source;
    std::shared_ptr<Zorun::CommitDatabasing> target;
    // Optional arguments that are left out leave their variables untouched, so the defaults have
    // to be in place before parsing. They are repeated in the class docstring and must match it.
    // When a mode is given, this points into the Python string's own buffer and must not be freed.
    const char* word = "Sync";
    int sizeOfPackedBlobs = 25'000'000;
    // The "i" format raises OverflowError for a value that does not fit a C int, so such sizes
    // never reach the check for negatives below.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&|si:CommitSynchronizer", const_cast<char**>(keywords),
                                     P_Zorun::commitDatabasingArgument, &source, P_Zorun::commitDatabasingArgument,
                                     &target, &word, &sizeOfPackedBlobs)) {
        return nullptr;
    }
    // The word is resolved before construct is called, so an unknown mode raises ValueError
    // without the factory being run.
    const std::optional<Synchronizer::Mode> mode = modeOfWord(word);
    if (!mode) {
        PyErr_SetString(PyExc_ValueError, "mode must be Fetch, Push or Sync.");
        return nullptr;
    }
    // A negative size goes in as 0, which make refuses, rather than wrapping to a huge one.
    return CommitSynchronizerClass::construct(type, [&] {
        // The lambda captures by reference and moves both pointers out, so it may run only once,
        // and source and target are empty afterwards. A size of -1 becomes 0 here; cast directly
        // it would be 18446744073709551615.
        return Synchronizer::make(std::move(source), std::move(target), *mode,
                                  sizeOfPackedBlobs < 0 ? 0 : static_cast<std::uint64_t>(sizeOfPackedBlobs));
    });
}

PyObject* source(const Held& synchronizer) {
    // Makes a separate shared_ptr for the new wrapper to take over, which leaves the
    // synchronizer's own in place.
    return P_Zorun_CommitDatabasing_new(std::shared_ptr(synchronizer->source()));
}
PyObject* target(const Held& synchronizer) {
    return P_Zorun_CommitDatabasing_new(std::shared_ptr(synchronizer->target()));
}
PyObject* mode(const Held& synchronizer) {
    // The word comes from synchronizerModeName, not from modeWords, so the two must agree for the
    // result to be usable as a constructor argument.
    return P_Zorun::encodeString(Zorun::synchronizerModeName(static_cast<std::int32_t>(synchronizer->mode())));
}
PyObject* sizeOfPackedBlobs(const Held& synchronizer) {
    return P_Zorun::encodeUInt64(synchronizer->size_of_packed_blobs());
}

template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitSynchronizerClass, Get>;

PyObject* sync(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"logging", nullptr};
    // Stays null when no logger is passed, and the synchronizer then receives that null pointer.
    std::shared_ptr<Zorun::Logging> logging;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O&:sync", const_cast<char**>(keywords), loggingArgument,
                                     &logging)) {
        return nullptr;
    }
    // Both the synchronization and the wrapping of its result run inside the guard.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_CommitSynchronizerInfo_new(CommitSynchronizerClass::held(self)->sync(logging)); });
}

void CommitSynchronizerTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    P_Zorun::addMethodTable(
        slots,
        {noArgumentMethod("source", getter<source>,
                          "source($self)\n--\n\nReturn the CommitDatabasing interface for the source."),
         noArgumentMethod("target", getter<target>,
                          "target($self)\n--\n\nReturn the CommitDatabasing interface for the target."),
         noArgumentMethod("mode", getter<mode>, "mode($self)\n--\n\nReturn the mode."),
         noArgumentMethod("size_of_packed_blobs", getter<sizeOfPackedBlobs>,
                          "size_of_packed_blobs($self)\n--\n\nReturn the size of the blob used to pack smaller blobs "
                          "together."),
         {"sync", P_Zorun::withKeywords(sync), METH_VARARGS | METH_KEYWORDS,
          "sync($self, logging=None)\n--\n\nSynchronize the content of the source and the target."}});
    // Slots hold untyped pointers, hence the cast. Without this entry the constructor's argument
    // handling would never be reached from Python.
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&commitSynchronizerNew)});
}

// Each pair becomes a name and its string, so MODE_PUSH is "Push" and passing the constant as mode
// goes through the same lookup as the plain word.
int CommitSynchronizerTraits::addConstants(PyObject* type) { return P_Zorun::addStringConstants(type, modeWords); }

}  // namespace commitSynchronizerFile

using commitSynchronizerFile::CommitSynchronizerClass;

}  // namespace

int P_Zorun_CommitSynchronizer_register(PyObject* module) { return CommitSynchronizerClass::registerIn(module); }
