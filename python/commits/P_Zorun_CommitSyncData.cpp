// zlzorun.CommitSyncData: what one commit database offers another during
// synchronisation, read-only.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

#include "core/commits/Zorun_CommitSyncData.h"

namespace {
namespace commitSyncDataFile {

// Gives Python a read-only view of a shared C++ record that holds a codec name, a definitions
// digest and a list of commit data. C++ code hands a record to P_Zorun_CommitSyncData_new, which
// wraps it, and each Python method then runs a small getter that encodes one field of the held
// record.
struct CommitSyncDataTraits {
    using Held = std::shared_ptr<Zorun::CommitSyncData>;
    static constexpr const char* name = "zlzorun.CommitSyncData";
    // The class has no factory method for Python either, so its objects originate in C++ code.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent data exchanged during the synchronization of two\ndatabases.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitSyncDataClass = P_Zorun::Class<CommitSyncDataTraits>;
using Held = std::shared_ptr<Zorun::CommitSyncData>;

PyObject* codecName(const Held& record) { return P_Zorun::encodeString(record->codec_name()); }
PyObject* definitionsHexDigest(const Held& record) { return P_Zorun::encodeString(record->definitions_hexdigest()); }
PyObject* commitDatas(const Held& record) {
    // Each element is seen through a const reference, so a new shared_ptr is made from it for the
    // wrapper to take over, and the record keeps its own.
    return P_Zorun::encodeList(record->commit_datas(),
                               [](const auto& commitData) { return P_Zorun_CommitData_new(std::shared_ptr(commitData)); });
}

// Turns a function on the held pointer into a method table entry; the function is a template
// argument, so nothing has to be stored per method.
template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitSyncDataClass, Get>;

void CommitSyncDataTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    // A further field needs a function taking const Held& and an entry here that passes it through
    // getter.
    P_Zorun::addMethodTable(
        slots, {noArgumentMethod("codec_name", getter<codecName>, "codec_name()\n--\n\nReturn the name of the codec."),
                noArgumentMethod("definitions_hexdigest", getter<definitionsHexDigest>,
                                 "definitions_hexdigest()\n--\n\nReturn the hexdigest of the definitions."),
                noArgumentMethod("commit_datas", getter<commitDatas>,
                                 "commit_datas()\n--\n\nReturn the list of CommitData.")});
}

}  // namespace commitSyncDataFile

using commitSyncDataFile::CommitSyncDataClass;

}  // namespace

// Takes the record by rvalue and moves it on, so a caller that still needs its pointer must pass a
// copy.
PyObject* P_Zorun_CommitSyncData_new(std::shared_ptr<Zorun::CommitSyncData>&& record) {
    return CommitSyncDataClass::wrap(std::move(record));
}

int P_Zorun_CommitSyncData_register(PyObject* module) { return CommitSyncDataClass::registerIn(module); }
