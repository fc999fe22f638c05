// The ten opcode classes zlzorun.ValueOpcodeDocumentSet ... zlzorun.ValueOpcodeXArrayRemove:
// read-only views of one core opcode each, written once. What a class offers follows
// from what its core class holds: every class has type(), key() and arguments(); path(),
// before_position(), position() and value() exist where the core opcode has them, and
// arguments() lists the same parts in that order after the attachment and the key.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeConcept.h"

#include <string>
#include <vector>

namespace P_ZorunValueOpcodes {

template <typename Core>
concept OpcodeWithPath = requires(const Core& opcode) { opcode.path(); };
template <typename Core>
concept OpcodeWithBeforePosition = requires(const Core& opcode) { opcode.beforePosition(); };
template <typename Core>
concept OpcodeWithPosition = requires(const Core& opcode) { opcode.position(); };
template <typename Core>
concept OpcodeWithValue = requires(const Core& opcode) { opcode.value(); };

// The parts of an opcode as new objects: its own path as a zlzorun.PathConst, the
// positions as zlzorun.ValueUUId, and a deep copy of the value, handed out as the
// value's class (wrapValue) or native where possible (encodeOrWrapValue). Null with the
// Python error set when the object cannot be made.
template <typename Core>
PyObject* opcodePath(const Core& opcode) {
    return P_Zorun_PathConst_new(std::shared_ptr<Zorun::Path>(opcode.path()));
}

template <typename Core>
PyObject* opcodeBeforePosition(const Core& opcode) {
    return P_Zorun::encodeUUId(opcode.beforePosition());
}

template <typename Core>
PyObject* opcodePosition(const Core& opcode) {
    return P_Zorun::encodeUUId(opcode.position());
}

template <typename Core>
PyObject* opcodeValue(const Core& opcode, bool native) {
    const std::shared_ptr<Zorun::Value> copy = Zorun::Value::copy(opcode.value());
    return native ? P_Zorun::encodeOrWrapValue(copy) : P_Zorun::wrapValue(copy);
}

// The parts the opcode has, in the order of the arguments tuple, the value native where
// possible; empty with the Python error pending when one could not be made.
template <typename Core>
std::vector<P_Zorun::PyRef> opcodeParts(const Core& opcode) {
    std::vector<P_Zorun::PyRef> parts;
    if constexpr (OpcodeWithPath<Core>) {
        parts.emplace_back(opcodePath(opcode));
    }
    if constexpr (OpcodeWithBeforePosition<Core>) {
        parts.emplace_back(opcodeBeforePosition(opcode));
    }
    if constexpr (OpcodeWithPosition<Core>) {
        parts.emplace_back(opcodePosition(opcode));
    }
    if constexpr (OpcodeWithValue<Core>) {
        parts.emplace_back(opcodeValue(opcode, true));
    }
    for (const P_Zorun::PyRef& part : parts) {
        if (!part) {
            return {};
        }
    }
    return parts;
}

// The names of the arguments tuple, as its doc shows them.
template <typename Core>
std::string opcodeArgumentNames() {
    std::string names = "attachment, key";
    if constexpr (OpcodeWithPath<Core>) {
        names += ", path";
    }
    if constexpr (OpcodeWithBeforePosition<Core>) {
        names += ", before_position";
    }
    if constexpr (OpcodeWithPosition<Core>) {
        names += ", position";
    }
    if constexpr (OpcodeWithValue<Core>) {
        names += ", value";
    }
    return names;
}

template <typename Core>
struct OpcodeClassTraits;

template <typename Core>
using OpcodeClass = P_Zorun::Class<OpcodeClassTraits<Core>>;

template <typename Core>
const Core& opcodeOf(PyObject* self) noexcept {
    return *OpcodeClass<Core>::held(self);
}

template <typename Core>
PyObject* opcodeType(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeString(Zorun::opcodeTypeName(opcodeOf<Core>(self).type())); });
}

template <typename Core>
PyObject* opcodeKey(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun_ValueOpcodeKey_new(opcodeOf<Core>(self).key()); });
}

// A getter without arguments over one part of the opcode.
template <typename Core, PyObject* (*Part)(const Core&)>
PyObject* opcodeGetter(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return Part(opcodeOf<Core>(self)); });
}

template <typename Core>
PyObject* opcodeWrappedValue(const Core& opcode) {
    return opcodeValue(opcode, false);
}

// The attachment, the concept and the key are resolved in the registry first, so that a
// registry that lacks either raises before any object of the result is made.
template <typename Core>
PyObject* opcodeArguments(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"definitions", nullptr};
    P_Zorun::ClassArgument definitions(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:arguments", const_cast<char**>(keywords),
                                     definitions.parserClass(), definitions.target()) ||
        !definitions.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const Core& opcode = opcodeOf<Core>(self);
        const Zorun::ValueOpcodeKey& key = opcode.key();
        const Zorun::DefinitionsConst registry = P_Zorun_DefinitionsConst_held(definitions.object());
        std::shared_ptr<Zorun::Attachment> attachment = registry->checkAttachment(key.attachmentRuntimeId());
        std::shared_ptr<Zorun::TypeConcept> conceptType = registry->checkConcept(key.conceptRuntimeId());
        std::shared_ptr<Zorun::ValueKey> keyValue =
            Zorun::ValueKey::make(attachment->typeKey(), std::move(conceptType), key.instanceId());
        std::vector<P_Zorun::PyRef> parts = opcodeParts(opcode);
        if (parts.empty()) {
            return nullptr;
        }
        P_Zorun::PyRef keyObject(P_Zorun_ValueKey_new(std::move(keyValue)));
        if (!keyObject) {
            return nullptr;
        }
        P_Zorun::PyRef attachmentObject(P_Zorun_Attachment_new(std::move(attachment)));
        if (!attachmentObject) {
            return nullptr;
        }
        P_Zorun::PyRef tuple(PyTuple_New(static_cast<Py_ssize_t>(parts.size() + 2)));
        if (!tuple) {
            return nullptr;
        }
        PyTuple_SET_ITEM(tuple.get(), 0, attachmentObject.release());
        PyTuple_SET_ITEM(tuple.get(), 1, keyObject.release());
        for (std::size_t index = 0; index < parts.size(); ++index) {
            PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(index + 2), parts[index].release());
        }
        return tuple.release();
    });
}

// The method table of the class, its docs kept alive with it.
template <typename Core>
PyMethodDef* opcodeMethods() {
    static const std::string argumentsDoc =
        "arguments($self, definitions)\n--\n\nReturn the tuple(" + opcodeArgumentNames<Core>() + ").";
    static std::vector<PyMethodDef> methods = [] {
        std::vector<PyMethodDef> table = {
            {"type", opcodeType<Core>, METH_NOARGS, "type($self)\n--\n\nReturn the type."},
            {"key", opcodeKey<Core>, METH_NOARGS, "key($self)\n--\n\nReturn the key."},
        };
        if constexpr (OpcodeWithPath<Core>) {
            table.push_back({"path", opcodeGetter<Core, opcodePath<Core>>, METH_NOARGS,
                             "path($self)\n--\n\nReturn the path."});
        }
        if constexpr (OpcodeWithBeforePosition<Core>) {
            table.push_back({"before_position", opcodeGetter<Core, opcodeBeforePosition<Core>>, METH_NOARGS,
                             "before_position($self)\n--\n\nReturn the before position."});
        }
        if constexpr (OpcodeWithPosition<Core>) {
            table.push_back({"position", opcodeGetter<Core, opcodePosition<Core>>, METH_NOARGS,
                             "position($self)\n--\n\nReturn the position."});
        }
        if constexpr (OpcodeWithValue<Core>) {
            table.push_back({"value", opcodeGetter<Core, opcodeWrappedValue<Core>>, METH_NOARGS,
                             "value($self)\n--\n\nReturn the value."});
        }
        table.push_back({"arguments", P_Zorun::withKeywords(opcodeArguments<Core>), METH_VARARGS | METH_KEYWORDS,
                         argumentsDoc.c_str()});
        table.push_back({nullptr, nullptr, 0, nullptr});
        return table;
    }();
    return methods.data();
}

template <typename Core>
struct OpcodeClassCommonTraits {
    using Held = std::shared_ptr<Core>;
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_methods, opcodeMethods<Core>()});
    }
};

#define P_ZORUN_OPCODE_CLASS_DOC(article) \
    "A class used to represent the type and the arguments of " article " opcode.\n\nNote: Not directly instantiable.\n"

// Kind and the article of its class doc.
#define P_ZORUN_OPCODE_CLASS_TABLE(X) \
    X(DocumentSet, "an")              \
    X(DocumentUpdate, "a")            \
    X(SetUnion, "an")                 \
    X(SetSubtract, "an")              \
    X(MapUnion, "a")                  \
    X(MapSubtract, "a")               \
    X(MapUpdate, "a")                 \
    X(XArrayInsert, "an")             \
    X(XArrayRemove, "an")             \
    X(XArrayUpdate, "an")

#define P_ZORUN_OPCODE_CLASS_TRAITS(Kind, article)                                                   \
    template <>                                                                                      \
    struct OpcodeClassTraits<Zorun::ValueOpcode##Kind> : OpcodeClassCommonTraits<Zorun::ValueOpcode##Kind> { \
        static constexpr const char* name = "zlzorun.ValueOpcode" #Kind;                             \
        static constexpr const char* doc = P_ZORUN_OPCODE_CLASS_DOC(article);                        \
    };
P_ZORUN_OPCODE_CLASS_TABLE(P_ZORUN_OPCODE_CLASS_TRAITS)
#undef P_ZORUN_OPCODE_CLASS_TRAITS

}  // namespace P_ZorunValueOpcodes

#define P_ZORUN_OPCODE_CLASS_FUNCTIONS(Kind, article)                                                  \
    P_ZORUN_HELD_CLASS_FUNCTIONS(ValueOpcode##Kind, P_ZorunValueOpcodes::OpcodeClass<Zorun::ValueOpcode##Kind>) \
    int P_Zorun_ValueOpcode##Kind##_register(PyObject* module) {                                       \
        return P_ZorunValueOpcodes::OpcodeClass<Zorun::ValueOpcode##Kind>::registerIn(module);         \
    }
P_ZORUN_OPCODE_CLASS_TABLE(P_ZORUN_OPCODE_CLASS_FUNCTIONS)
#undef P_ZORUN_OPCODE_CLASS_FUNCTIONS
