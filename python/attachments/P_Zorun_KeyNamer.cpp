// zlzorun.KeyNamer: a display name for a key, read from the documents of the naming
// attachment of its key type, chosen once when the namer is made.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/attachments/Zorun_KeyNamer.h"

#include <optional>
#include <string>

namespace {

// Lets Python make a namer from definitions and ask it for the name of a key. The constructor
// passes the definitions to the core KeyNamer, which the new instance then holds. name and
// smart_name share one template that parses the key and the store, and they differ only in the
// core method that their lambda calls.
struct KeyNamerTraits {
    using Held = std::shared_ptr<Zorun::KeyNamer>;
    static constexpr const char* name = "zlzorun.KeyNamer";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "KeyNamer(definitions)\n--\n\nA class used to get a name for a key from available attachments.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using KeyNamerClass = P_Zorun::Class<KeyNamerTraits>;

// Only the definitions are taken here; the store is an argument of each later call and is not kept
// by the instance.
PyObject* keyNamerNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"definitions", nullptr};
    P_Zorun::ClassArgument definitions(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:KeyNamer", const_cast<char**>(keywords),
                                     definitions.parserClass(), definitions.target()) ||
        !definitions.usable()) {
        return nullptr;
    }
    return KeyNamerClass::construct(
        type, [&] { return Zorun::KeyNamer::make(P_Zorun_DefinitionsConst_held(definitions.object())); });
}

// name and smart_name: the key and the store, then the namer's answer as str or None.
template <typename Name>
PyObject* keyNamerAnswer(PyObject* args, PyObject* kwargs, const char* format, const Name& name) {
    static const char* keywords[] = {"key", "attachment_getting", nullptr};
    PyObject* key = nullptr;
    P_Zorun::ClassArgument getting(P_Zorun_AttachmentGetting_type(), "zlzorun.AttachmentGetting");
    // The format differs only after the colon, where it gives the method name that parse errors
    // show. It must start with O&O! to match the converter, key address, class and object address
    // passed here.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords),
                                     &P_Zorun::checkedArgument<P_Zorun_ValueKey_check, P_Zorun::ValueKeyClassName>,
                                     &key, getting.parserClass(), getting.target()) ||
        !getting.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // The core objects are taken out only now, once the parser has accepted both arguments.
        const std::optional<std::string> found =
            name(P_Zorun_ValueKey_held(key), P_Zorun_AttachmentGetting_held(getting.object()));
        // The test is for presence, not length: an empty name comes back as an empty str, and only
        // an optional without a value becomes None.
        if (!found) {
            Py_RETURN_NONE;
        }
        return P_Zorun::encodeString(*found);
    });
}

PyObject* keyNamerName(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The lambda captures self by reference, which holds because keyNamerAnswer calls it before
    // returning and does not store it.
    return keyNamerAnswer(args, kwargs, "O&O!:name", [&](const auto& key, const auto& store) {
        return KeyNamerClass::held(self)->name(key, store);
    });
}

PyObject* keyNamerSmartName(PyObject* self, PyObject* args, PyObject* kwargs) {
    return keyNamerAnswer(args, kwargs, "O&O!:smart_name", [&](const auto& key, const auto& store) {
        return KeyNamerClass::held(self)->smartName(key, store);
    });
}

void KeyNamerTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // The table is static because method descriptors go on pointing into it after registration.
    static PyMethodDef methods[] = {
        {"name", P_Zorun::withKeywords(keyNamerName), keywordFlags,
         "name($self, key, attachment_getting)\n--\n\nReturn the name or None."},
        {"smart_name", P_Zorun::withKeywords(keyNamerSmartName), keywordFlags,
         "smart_name($self, key, attachment_getting)\n--\n\nReturn the name or None."},
        {nullptr, nullptr, 0, nullptr}};
    // A slot holds a void pointer, so the function pointer needs an explicit cast, while the
    // method table converts by itself. This slot is what makes KeyNamer(definitions) callable from
    // Python.
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&keyNamerNew)});
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace

int P_Zorun_KeyNamer_register(PyObject* module) { return KeyNamerClass::registerIn(module); }
