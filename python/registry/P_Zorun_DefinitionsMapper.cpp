// zlzorun.DefinitionsMapper: carries types, values and attachments of a source
// registry over to a target registry that defines the same types under the same names.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/registry/Zorun_DefinitionsMapper.h"

namespace {

// Exposes a core mapper between two registries to Python. The constructor checks two registry
// arguments and builds the core object from both, in the order source, target. Each mapping method
// unwraps its Python argument to a core object, passes it to the same held mapper and wraps what
// comes back, while source and target hand out the two registries again. The methods keep no state
// of their own beside that mapper.
struct DefinitionsMapperTraits {
    using Held = std::shared_ptr<Zorun::DefinitionsMapper>;
    static constexpr const char* name = "zlzorun.DefinitionsMapper";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "DefinitionsMapper(source_definitions, target_definitions)\n--\n\nA class use for INTERNAL DEVELOPMENT.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using DefinitionsMapperClass = P_Zorun::Class<DefinitionsMapperTraits>;

// Valid only while self is alive, since self owns the mapper.
const Zorun::DefinitionsMapper& mapperOf(PyObject* self) { return *DefinitionsMapperClass::held(self); }

PyObject* mapperNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"src_definitions", "dst_definitions", nullptr};
    P_Zorun::ClassArgument source(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst");
    P_Zorun::ClassArgument target(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst");
    // Each "O!" takes a class and an address, so the four variadic arguments must stay in pairs
    // and in the order of the keywords. Both arguments are required, and usable() is consulted for
    // each only once the whole parse has succeeded.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!O!:DefinitionsMapper", const_cast<char**>(keywords),
                                     source.parserClass(), source.target(), target.parserClass(), target.target()) ||
        !source.usable() || !target.usable()) {
        return nullptr;
    }
    return DefinitionsMapperClass::construct(type, [&] {
        // The two registries have the same type, so the compiler would not notice if they were
        // swapped; the order here decides the direction of the mapping.
        return Zorun::DefinitionsMapper::make(P_Zorun_DefinitionsConst_held(source.object()),
                                              P_Zorun_DefinitionsConst_held(target.object()));
    });
}

// Builds a fresh Zorun::DefinitionsConst around the mapper's source on every call, so callers
// should not rely on object identity between two calls.
PyObject* mapperSource(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun_DefinitionsConst_new(Zorun::DefinitionsConst(mapperOf(self).source())); });
}

PyObject* mapperTarget(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun_DefinitionsConst_new(Zorun::DefinitionsConst(mapperOf(self).target())); });
}

// The one argument of any class, or null with the parser's error pending.
PyObject* mapperArgument(PyObject* args, PyObject* kwargs, const char* format, const char* keyword) {
    // Not static, unlike the other keyword lists, because the keyword varies by caller. A static
    // array would be filled once: after a first call with "type", a later value(value=x) would
    // still be parsed against "type" and be rejected. The parser reads the list only during the
    // call, so a local is enough.
    const char* keywords[] = {keyword, nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    // A borrowed reference: callers must neither release it nor keep it after they return.
    return object;
}

PyObject* mapperType(PyObject* self, PyObject* args, PyObject* kwargs) {
    // "O" lets any object through, so the class check is left to unwrapType below.
    PyObject* const object = mapperArgument(args, kwargs, "O:type", "type");
    if (object == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<Zorun::Type> type = P_Zorun::unwrapType(object);
    // Returning null obliges the code to have an exception pending, so this relies on unwrapType
    // setting one whenever it gives back an empty pointer. The same holds for unwrapValue in
    // mapperValue.
    if (!type) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::wrapType(mapperOf(self).type(type)); });
}

PyObject* mapperValue(PyObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* const object = mapperArgument(args, kwargs, "O:value", "value");
    if (object == nullptr) {
        return nullptr;
    }
    // Holding the value in a local shared_ptr keeps it alive while the mapper works on it.
    const std::shared_ptr<Zorun::Value> value = P_Zorun::unwrapValue(object);
    if (!value) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::wrapValue(mapperOf(self).value(value)); });
}

PyObject* mapperAttachment(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"attachment", nullptr};
    P_Zorun::ClassArgument attachment(P_Zorun_Attachment_type(), "zlzorun.Attachment");
    // Unlike type and value, an attachment has a single Python class, so the parser itself can
    // check it with "O!".
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:attachment", const_cast<char**>(keywords),
                                     attachment.parserClass(), attachment.target()) ||
        !attachment.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun_Attachment_new(mapperOf(self).attachment(P_Zorun_Attachment_held(attachment.object())));
    });
}

void DefinitionsMapperTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // Functions that take kwargs need both flags. With METH_VARARGS alone CPython would refuse
    // keywords and call them with two arguments instead of three.
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // Static, since the type goes on using these entries after addSlots returns; the null entry
    // marks the end of the table.
    static PyMethodDef methods[] = {
        {"source", mapperSource, METH_NOARGS, "source($self)\n--\n\nReturn the source."},
        {"target", mapperTarget, METH_NOARGS, "target($self)\n--\n\nReturn the target."},
        {"type", P_Zorun::withKeywords(mapperType), keywordFlags, "type($self, type)\n--\n\nReturn the mapped type."},
        {"value", P_Zorun::withKeywords(mapperValue), keywordFlags,
         "value($self, value)\n--\n\nReturn the mapped value."},
        {"attachment", P_Zorun::withKeywords(mapperAttachment), keywordFlags,
         "attachment($self, attachment)\n--\n\nReturn the mapped attachment."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&mapperNew)});
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace

int P_Zorun_DefinitionsMapper_register(PyObject* module) { return DefinitionsMapperClass::registerIn(module); }
