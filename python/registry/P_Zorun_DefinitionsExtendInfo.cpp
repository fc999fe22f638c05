// zlzorun.DefinitionsExtendInfo: what an extension of a registry added, as a record of
// its own that every method converts again into new Python objects.
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"

#include <utility>

namespace {

// Exposes the record of an extension's additions as a Python type whose instances come from C++
// through P_Zorun_DefinitionsExtendInfo_new. That function moves a record into a new object, and
// the methods read it back through held(self) and encode the field they need inside guardObject.
// Two macro lists feed both the method bodies and the method table, so a set method added to a
// list gets its function and its table entry together.
struct DefinitionsExtendInfoTraits {
    using Held = Zorun::DefinitionsExtendInfo;
    static constexpr const char* name = "zlzorun.DefinitionsExtendInfo";
    // Calling the type from Python raises TypeError, so no instance can appear there without a
    // record moved into it.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to represent the types exchanged during the synchronization of two\ndatabases.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using DefinitionsExtendInfoClass = P_Zorun::Class<DefinitionsExtendInfoTraits>;

// The set methods, in two runs around memberships in the method table: name, doc and
// the record's field.
#define P_ZORUN_EXTEND_INFO_SETS_BEFORE(X)                                                   \
    X(concept_runtime_ids, "Return the set of runtime ID for all added concepts.", concepts) \
    X(club_runtime_ids, "Return the set of runtime ID for all added clubs.", clubs)
#define P_ZORUN_EXTEND_INFO_SETS_AFTER(X)                                                               \
    X(enumeration_runtime_ids, "Return the set of runtime ID for all added enumerations.", enumerations) \
    X(structure_runtime_ids, "Return the set of runtime ID for all structures.", structures)            \
    X(attachment_runtime_ids, "Return the set of runtime ID for all added attachments.", attachments)

// For club_runtime_ids this defines extendInfo_club_runtime_ids, which encodes the record's clubs
// field. Doc goes unused here but has to be accepted, because the lists pass three arguments to
// whichever macro they are given.
#define P_ZORUN_EXTEND_INFO_SET(Name, Doc, Field)                                                           \
    PyObject* extendInfo_##Name(PyObject* self, PyObject*) {                                                \
        return P_Zorun::guardObject(                                                                        \
            [&] { return P_Zorun::encodeUUIdSet(DefinitionsExtendInfoClass::held(self).Field); });          \
    }
P_ZORUN_EXTEND_INFO_SETS_BEFORE(P_ZORUN_EXTEND_INFO_SET)
P_ZORUN_EXTEND_INFO_SETS_AFTER(P_ZORUN_EXTEND_INFO_SET)
#undef P_ZORUN_EXTEND_INFO_SET

// Takes positional and keyword arguments and reads none of them.
PyObject* extendInfo_memberships(PyObject* self, PyObject*, PyObject*) {
    // The return type is spelled out because the lambda returns both nullptr and a PyObject*, from
    // which no single type can be deduced.
    return P_Zorun::guardObject([&]() -> PyObject* {
        P_Zorun::PyRef result(PyDict_New());
        if (!result) {
            return nullptr;
        }
        for (const auto& [club, members] : DefinitionsExtendInfoClass::held(self).memberships) {
            const P_Zorun::PyRef key(P_Zorun::encodeUUId(club));
            const P_Zorun::PyRef value(P_Zorun::encodeUUIdSet(members));
            // PyDict_SetItem takes its own references, so key and value can drop theirs at the end
            // of each turn. On failure the early return lets result free the partly filled dict.
            if (!key || !value || PyDict_SetItem(result.get(), key.get(), value.get()) != 0) {
                return nullptr;
            }
        }
        return result.release();
    });
}

PyObject* extendInfo_count(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt64(DefinitionsExtendInfoClass::held(self).count()); });
}

// The text up to "--" is the form CPython reads as the signature, so club_runtime_ids gets
// "club_runtime_ids($self)" ahead of its doc.
#define P_ZORUN_EXTEND_INFO_ENTRY(Name, Doc, Field) {#Name, extendInfo_##Name, METH_NOARGS, #Name "($self)\n--\n\n" Doc},

void DefinitionsExtendInfoTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // The table is static because Python's method objects keep pointing into it after this
    // function returns. The null entry marks its end.
    static PyMethodDef methods[] = {
        P_ZORUN_EXTEND_INFO_SETS_BEFORE(P_ZORUN_EXTEND_INFO_ENTRY)
        {"memberships", P_Zorun::withKeywords(extendInfo_memberships), METH_VARARGS | METH_KEYWORDS,
         "memberships($self)\n--\n\nReturn a dict[uuid, set[uuid]] for all memberships."},
        P_ZORUN_EXTEND_INFO_SETS_AFTER(P_ZORUN_EXTEND_INFO_ENTRY)
        {"count", extendInfo_count, METH_NOARGS, "count($self)\n--\n\nReturn the count of added definitions."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

#undef P_ZORUN_EXTEND_INFO_ENTRY

}  // namespace

PyObject* P_Zorun_DefinitionsExtendInfo_new(Zorun::DefinitionsExtendInfo& info) {
    // The exchange leaves the caller's info as a default-constructed record, and it stays so
    // whatever wrap returns.
    Zorun::DefinitionsExtendInfo taken = std::exchange(info, Zorun::DefinitionsExtendInfo{});
    return DefinitionsExtendInfoClass::wrap(std::move(taken));
}

int P_Zorun_DefinitionsExtendInfo_register(PyObject* module) { return DefinitionsExtendInfoClass::registerIn(module); }
