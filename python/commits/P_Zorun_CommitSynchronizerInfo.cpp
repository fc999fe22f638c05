// zlzorun.CommitSynchronizerInfo: what one synchronisation did, read-only; each
// instance owns its own copy of the record.
#include "python/commits/P_Zorun_CommitClasses.h"
#include "python/commits/P_Zorun_CommitGetters.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamMethods.h"

namespace {
namespace commitSynchronizerInfoFile {

// Held is the record itself, not a pointer to it, so an instance does not depend on the life of
// the object it was made from. addSlots is only declared here: its body needs the getters, and
// these need the class alias built from this struct.
struct CommitSynchronizerInfoTraits {
    using Held = Zorun::CommitSynchronizerInfo;
    static constexpr const char* name = "zlzorun.CommitSynchronizerInfo";
    // Calling the type from Python raises TypeError; instances come from
    // P_Zorun_CommitSynchronizerInfo_new.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent data exchanged during the synchronization of two\ndatabases.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using CommitSynchronizerInfoClass = P_Zorun::Class<CommitSynchronizerInfoTraits>;
using Info = Zorun::CommitSynchronizerInfo;

PyObject* needTransmit(const Info& info) { return P_Zorun::encodeBool(info.need_transmit); }
// fetch and push are records of one type, so both go through the same factory and reach Python as
// the same class with different contents.
PyObject* fetch(const Info& info) { return P_Zorun_CommitSynchronizerInfoTransmit_new(info.fetch); }
PyObject* push(const Info& info) { return P_Zorun_CommitSynchronizerInfoTransmit_new(info.push); }
// A member function of the record, unlike the plain field need_transmit, so the answer is worked
// out by the record at each call.
PyObject* updatedDefinitions(const Info& info) { return P_Zorun::encodeBool(info.updated_definitions()); }

// Gives each getter a C function of its own: the class and the getter are template arguments of
// heldGetter, as a method table entry has no room for extra data.
template <auto Get>
constexpr auto getter = &P_Zorun::heldGetter<CommitSynchronizerInfoClass, Get>;

void CommitSynchronizerInfoTraits::addSlots(std::vector<PyType_Slot>& slots) {
    using P_Zorun::noArgumentMethod;
    // CPython cuts the text before "--" out of each doc and shows it as the signature, so that
    // part must start with the method's own name.
    P_Zorun::addMethodTable(
        slots, {noArgumentMethod("need_transmit", getter<needTransmit>,
                                 "need_transmit($self)\n--\n\nReturn True if the synchronization requires exchanging "
                                 "data."),
                noArgumentMethod("fetch", getter<fetch>, "fetch($self)\n--\n\nReturn information for fetched resources."),
                noArgumentMethod("push", getter<push>, "push($self)\n--\n\nReturn information for pushed resources."),
                noArgumentMethod("updated_definitions", getter<updatedDefinitions>,
                                 "updated_definitions($self)\n--\n\nReturn True if the definitions has updated.")});
}

}  // namespace commitSynchronizerInfoFile

using commitSynchronizerInfoFile::CommitSynchronizerInfoClass;

}  // namespace

PyObject* P_Zorun_CommitSynchronizerInfo_new(const Zorun::CommitSynchronizerInfo& info) {
    return CommitSynchronizerInfoClass::wrap(info);
}

int P_Zorun_CommitSynchronizerInfo_register(PyObject* module) {
    return CommitSynchronizerInfoClass::registerIn(module);
}
