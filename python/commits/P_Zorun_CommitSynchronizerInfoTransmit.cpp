// zlzorun.CommitSynchronizerInfoTransmit: what one direction of a synchronisation
// sent, read-only; each instance owns its own copy of the record.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {
namespace commitSynchronizerInfoTransmitFile {

// The five getters all read from this one held record. Held is the plain record type, and addSlots
// is defined further down, once the alias and the getters it names exist.
struct CommitSynchronizerInfoTransmitTraits {
    using Held = Zorun::CommitSynchronizerInfoTransmit;
    static constexpr const char* name = "zlzorun.CommitSynchronizerInfoTransmit";
    // With tp_new disabled by this flag, Python code cannot build an instance with made-up counts.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent statistics of data exchanged during the\nsynchronization of two databases.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitSynchronizerInfoTransmitClass = P_Zorun::Class<CommitSynchronizerInfoTransmitTraits>;
using Transmit = Zorun::CommitSynchronizerInfoTransmit;

// A new extend info of its own: the record keeps its copy.
PyObject* extendInfo(const Transmit& transmit) {
    // The factory is given a mutable local instead of the const field, so whatever it does with
    // its argument, the next extend_info() starts from the same values.
    Zorun::DefinitionsExtendInfo copy = transmit.extend_info;
    return P_Zorun_DefinitionsExtendInfo_new(copy);
}

// The field is chosen at compile time by a pointer to member: count<&Transmit::blobs> on a record
// with blobs 12 gives the Python integer 12. A field that is not a std::uint64_t does not compile
// here and needs a getter of its own.
template <std::uint64_t Transmit::*Count>
PyObject* count(const Transmit& transmit) {
    return P_Zorun::encodeUInt64(transmit.*Count);
}

// Binds a getter to this class; a template such as count has to be given its field first, as in
// getter<count<&Transmit::commits>>.
template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitSynchronizerInfoTransmitClass, Get>;

void CommitSynchronizerInfoTransmitTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    // A new counter in the record needs one more entry here and no new function, as long as it is
    // a std::uint64_t.
    P_Zorun::addMethodTable(
        slots,
        {noArgumentMethod("extend_info", getter<extendInfo>,
                          "extend_info($self)\n--\n\nReturn the information to extend."),
         noArgumentMethod("commits", getter<count<&Transmit::commits>>,
                          "commits($self)\n--\n\nReturn the number of commits fetched."),
         noArgumentMethod("commit_bytes", getter<count<&Transmit::commit_bytes>>,
                          "commit_bytes($self)\n--\n\nReturn the number of commit bytes fetched."),
         noArgumentMethod("blobs", getter<count<&Transmit::blobs>>, "blobs($self)\n--\n\nReturn the number of blobs."),
         noArgumentMethod("blob_bytes", getter<count<&Transmit::blob_bytes>>,
                          "blob_bytes($self)\n--\n\nReturn the number of bytes for blobs.")});
}

}  // namespace commitSynchronizerInfoTransmitFile

using commitSynchronizerInfoTransmitFile::CommitSynchronizerInfoTransmitClass;

}  // namespace

// The fetch and push getters of CommitSynchronizerInfo call this with a reference into their own
// record. The new instance holds a copy, so it may outlive the object it was asked from.
PyObject* P_Zorun_CommitSynchronizerInfoTransmit_new(const Zorun::CommitSynchronizerInfoTransmit& transmit) {
    return CommitSynchronizerInfoTransmitClass::wrap(transmit);
}

int P_Zorun_CommitSynchronizerInfoTransmit_register(PyObject* module) {
    return CommitSynchronizerInfoTransmitClass::registerIn(module);
}
