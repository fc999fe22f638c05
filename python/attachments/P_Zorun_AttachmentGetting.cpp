// zlzorun.AttachmentGetting: the read interface of a document store (a database, the
// state of a commit, a mutable state), and the comparison of the keys of two stores.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/attachments/P_Zorun_AttachmentReading.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_HeldArgument.h"
#include "python/runtime/P_Zorun_Registrations.h"

namespace {

// Exposes the read side of a document store as a Python type. Its reading methods come from the
// AttachmentReading template, which AttachmentMutating uses too, and this code adds the static
// diff_keys, which takes two stores as arguments. The check and held functions at the end let
// other bindings accept such an object, as AttachmentGettingFunction does for its first argument.
struct AttachmentGettingTraits {
    using Held = std::shared_ptr<Zorun::AttachmentGetting>;
    static constexpr const char* name = "zlzorun.AttachmentGetting";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "An interface used to retreive a value (aka document)\nstate.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using AttachmentGettingClass = P_Zorun::Class<AttachmentGettingTraits>;

// A string literal cannot be a template argument, so the name is given as an array with static
// storage.
constexpr char AttachmentGettingClassName[] = "zlzorun.AttachmentGetting";
constexpr auto gettingArgument = &P_Zorun::heldArgument<AttachmentGettingClass::check, AttachmentGettingClass::held,
                                                         AttachmentGettingClassName>;

PyObject* attachmentGettingDiffKeys(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"current_attachment_getting", "other_attachment_getting", "attachment", nullptr};
    // The converters fill these pointers one by one. If a later argument fails, their destructors
    // release what the earlier ones stored.
    std::shared_ptr<Zorun::AttachmentGetting> current;
    std::shared_ptr<Zorun::AttachmentGetting> other;
    std::shared_ptr<Zorun::Attachment> attachment;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&O&:diff_keys", const_cast<char**>(keywords), gettingArgument,
                                     &current, gettingArgument, &other, P_Zorun::attachmentArgument, &attachment)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // The order of the two stores sets the direction. With keys {a, b} in current and {b, c}
        // in other, c is added, a is removed, and b is different or the same according to its
        // documents.
        Zorun::AttachmentKeysDiff diff = Zorun::AttachmentGetting::diffKeys(current, other, attachment);
        // "N" gives each new reference to the tuple without another increment, so nothing is left
        // to release here. If one of the sets is null, the whole call returns null. Each move
        // takes a different member, so the order of evaluation does not matter.
        return Py_BuildValue("(NNNN)", P_Zorun_ValueSet_new(std::move(diff.addedKeys)),
                             P_Zorun_ValueSet_new(std::move(diff.removedKeys)),
                             P_Zorun_ValueSet_new(std::move(diff.differentKeys)),
                             P_Zorun_ValueSet_new(std::move(diff.sameKeys)));
    });
}

void AttachmentGettingTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // The doc strings are matched to the reading methods by position, so their order must be kept.
    std::vector<PyMethodDef> methods = P_Zorun::AttachmentReading<AttachmentGettingClass>::methods(
        {"Return the definitions.", "Return all keys.", "Return True if a document is present for the key.",
         "Return an optional<document_type> associated with the key in the\nattachment.",
         "Return a list of (key, document).", "Return the attachment or raise."});
    // METH_STATIC makes CPython pass null as self, which is why the function leaves its first
    // parameter unnamed.
    methods.push_back(
        {"diff_keys", P_Zorun::withKeywords(attachmentGettingDiffKeys), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "diff_keys($self, current_attachment_getting, other_attachment_getting, attachment)\n--\n\n"
         "Return the tuple (added_keys, removed_keys, different_keys, same_keys).\n\n"
         "- added_keys: keys present in 'other' and not in 'current'.\n"
         "- removed_keys: keys present in 'current' and not in 'other'.\n"
         "- different_keys: documents present in both but not equal.\n"
         "- same_keys: documents present in both and equal."});
    P_Zorun::addMethodTable(slots, std::move(methods));
}

}  // namespace

PyObject* P_Zorun_AttachmentGetting_new(std::shared_ptr<Zorun::AttachmentGetting>&& getting) {
    return AttachmentGettingClass::wrap(std::move(getting));
}

// The result has three outcomes for GettingKind::state: positive for a match, zero for another
// class, negative for a failure.
int P_Zorun_AttachmentGetting_check(PyObject* object) { return AttachmentGettingClass::check(object); }

PyTypeObject* P_Zorun_AttachmentGetting_type() noexcept { return AttachmentGettingClass::type(); }

std::shared_ptr<Zorun::AttachmentGetting> P_Zorun_AttachmentGetting_held(PyObject* object) {
    return AttachmentGettingClass::held(object);
}

int P_Zorun_AttachmentGetting_register(PyObject* module) { return AttachmentGettingClass::registerIn(module); }
