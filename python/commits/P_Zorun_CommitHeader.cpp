// zlzorun.CommitHeader: the header of one commit, read-only.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/foundation/Zorun_CommitType.h"
#include "core/foundation/Zorun_Formatting.h"

namespace {
namespace commitHeaderFile {

// Gives Python a read-only view of a commit header, with each field encoded as a fresh Python
// value on every call. The small functions below read one field each from the held pointer, and
// the getter template turns them into Python methods whose C++ exceptions become Python errors.
// Instances come from C++ code through the wrapping function at the end, since Python is not
// allowed to construct one.
struct CommitHeaderTraits {
    using Held = std::shared_ptr<Zorun::CommitHeader>;
    static constexpr const char* name = "zlzorun.CommitHeader";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to represent the header of a commit.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitHeaderClass = P_Zorun::Class<CommitHeaderTraits>;
using Header = std::shared_ptr<Zorun::CommitHeader>;

PyObject* commitId(const Header& header) { return P_Zorun::encodeCommitId(header->commit_id); }
// Uses the plain id encoder, as targetCommitId does, not the optional one used for the first and
// last commit of a database. No separate case is made here for a commit without a parent or
// target.
PyObject* parentCommitId(const Header& header) { return P_Zorun::encodeCommitId(header->parent_commit_id); }
PyObject* timestamp(const Header& header) { return P_Zorun::encodeDouble(header->timestamp); }
PyObject* label(const Header& header) { return P_Zorun::encodeString(header->label); }
PyObject* commitType(const Header& header) {
    // The field has to be cast to the enum before its name can be looked up. The cast does not
    // check the range, so the stored number is expected to be one of the enum's values.
    return P_Zorun::encodeString(Zorun::commitTypeName(static_cast<Zorun::CommitType>(header->commit_type)));
}
PyObject* targetCommitId(const Header& header) { return P_Zorun::encodeCommitId(header->target_commit_id); }

template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitHeaderClass, Get>;

void CommitHeaderTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    P_Zorun::addMethodTable(
        slots,
        {noArgumentMethod("commit_id", getter<commitId>, "commit_id($self)\n--\n\nReturn the commit_id of the commit."),
         noArgumentMethod("parent_commit_id", getter<parentCommitId>,
                          "parent_commit_id($self)\n--\n\nReturn the commit_id of the parent commit."),
         noArgumentMethod("timestamp", getter<timestamp>, "timestamp($self)\n--\n\nReturn the timestamp."),
         noArgumentMethod("label", getter<label>, "label($self)\n--\n\nReturn the label."),
         noArgumentMethod("commit_type", getter<commitType>,
                          "commit_type($self)\n--\n\nReturn the type ('Mutations', 'Disable', 'Enable' or 'Merge')."),
         noArgumentMethod("target_commit_id", getter<targetCommitId>,
                          "target_commit_id($self)\n--\n\nReturn the commit_id of the target commit.")});
}

}  // namespace commitHeaderFile

using commitHeaderFile::CommitHeaderClass;

}  // namespace

// The pointer is moved into the new instance, so callers holding a shared header pass a copy, as
// the action and node classes do.
PyObject* P_Zorun_CommitHeader_new(std::shared_ptr<Zorun::CommitHeader>&& header) {
    return CommitHeaderClass::wrap(std::move(header));
}

int P_Zorun_CommitHeader_register(PyObject* module) { return CommitHeaderClass::registerIn(module); }
