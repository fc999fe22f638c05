// zlzorun.KeyHelper: static functions relating keys to attachments over a document
// store (the keys stored for a key type, the attachments of a type, the attachments a
// key still lacks).
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/attachments/Zorun_KeyHelper.h"

namespace {

// Exposes three static lookups between keys, attachments and a store to Python, on a class that
// holds no object and cannot be instantiated. Each function parses its arguments, takes the core
// objects out of the accepted Python objects, and calls the matching core function inside
// guardObject. The results come back as a set of keys or as an encoded list of attachments.
struct KeyHelperTraits {
    using Held = void;
    static constexpr const char* name = "zlzorun.KeyHelper";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to collect keys, attachments and missing attachments for a key.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using KeyHelperClass = P_Zorun::Class<KeyHelperTraits>;

// This converter stores the Python object itself in the caller's variable, unlike the heldArgument
// converters, which store the core object. The functions below therefore still have to call the
// matching held function.
constexpr auto keyHelperTypeKeyArgument =
    &P_Zorun::checkedArgument<P_Zorun_TypeKey_check, P_Zorun::TypeKeyClassName>;
constexpr auto keyHelperValueKeyArgument =
    &P_Zorun::checkedArgument<P_Zorun_ValueKey_check, P_Zorun::ValueKeyClassName>;

PyObject* keyHelperCollectKeys(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type_key", "attachment_getting", nullptr};
    PyObject* typeKey = nullptr;
    P_Zorun::ClassArgument getting(P_Zorun_AttachmentGetting_type(), "zlzorun.AttachmentGetting");
    // O! consumes two arguments, the class and then the address for the object, so parserClass()
    // must come directly before target(). usable() is asked only after a successful parse; when
    // the parser fails, its own error stays pending.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O!:collect_keys", const_cast<char**>(keywords),
                                     keyHelperTypeKeyArgument, &typeKey, getting.parserClass(), getting.target()) ||
        !getting.usable()) {
        return nullptr;
    }
    // typeKey and the object in getting are borrowed from the call's arguments, which the
    // interpreter keeps alive until the function returns, so nothing is released here.
    return P_Zorun::guardObject([&] {
        return P_Zorun_ValueSet_new(Zorun::KeyHelper::collectKeys(P_Zorun_TypeKey_held(typeKey),
                                                                  P_Zorun_AttachmentGetting_held(getting.object())));
    });
}

// The type is unwrapped once the parser has accepted both arguments.
PyObject* keyHelperAttachments(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type", "definitions", nullptr};
    PyObject* object = nullptr;
    P_Zorun::ClassArgument definitions(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst");
    // Plain O accepts any object, so a wrong first argument passes the parser and is left for
    // unwrapType to refuse.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO!:attachments", const_cast<char**>(keywords), &object,
                                     definitions.parserClass(), definitions.target()) ||
        !definitions.usable()) {
        return nullptr;
    }
    const std::shared_ptr<Zorun::Type> type = P_Zorun::unwrapType(object);
    // Returning null tells Python that an error is pending, so this relies on unwrapType having
    // set one.
    if (!type) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeAttachments(
            Zorun::KeyHelper::attachments(type, P_Zorun_DefinitionsConst_held(definitions.object())));
    });
}

// Unlike attachments, which needs only definitions, this takes the store, because what a key lacks
// depends on the documents held there.
PyObject* keyHelperMissingAttachments(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"key", "attachment_getting", nullptr};
    PyObject* key = nullptr;
    P_Zorun::ClassArgument getting(P_Zorun_AttachmentGetting_type(), "zlzorun.AttachmentGetting");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O!:missing_attachments", const_cast<char**>(keywords),
                                     keyHelperValueKeyArgument, &key, getting.parserClass(), getting.target()) ||
        !getting.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeAttachments(Zorun::KeyHelper::missingAttachments(
            P_Zorun_ValueKey_held(key), P_Zorun_AttachmentGetting_held(getting.object())));
    });
}

void KeyHelperTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // METH_STATIC makes Python pass null as the first parameter, which is why the three functions
    // leave it unnamed.
    constexpr int staticFlags = METH_VARARGS | METH_KEYWORDS | METH_STATIC;
    // Python keeps pointers into this table after the class is made, so it must be static. The
    // null entry marks its end.
    static PyMethodDef methods[] = {
        {"collect_keys", P_Zorun::withKeywords(keyHelperCollectKeys), staticFlags,
         "collect_keys($module, type_key, attachment_getting)\n--\n\nReturn a set of key."},
        {"attachments", P_Zorun::withKeywords(keyHelperAttachments), staticFlags,
         "attachments($module, type, definitions)\n--\n\nReturn a list of attachments."},
        {"missing_attachments", P_Zorun::withKeywords(keyHelperMissingAttachments), staticFlags,
         "missing_attachments($module, key, attachment_getting)\n--\n\nReturn the list of missing attachments."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace

int P_Zorun_KeyHelper_register(PyObject* module) { return KeyHelperClass::registerIn(module); }
