// zlzorun.Attachment: one attachment of a registry, read-only. It shows the
// attachment's types and texts and makes keys and documents that fit it.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/attachments/P_Zorun_StorageArguments.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamMethods.h"
#include "python/types/P_Zorun_NameClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/values/Zorun_ValueStructure.h"

#include <optional>

namespace {

// Gives Python a view of one attachment and lets it make keys, documents and structures that match
// the attachment's types. The plain readers come from one macro list that is expanded twice, once
// into functions and once into method table entries, while the methods with arguments are written
// out. Those parse and convert their arguments first and then build the result inside guardObject.
// All of them reach the core attachment through the shared pointer held by the Python object. The
// functions at the end let other code wrap an attachment, fill an existing object and get the held
// pointer back.
struct AttachmentTraits {
    using Held = std::shared_ptr<Zorun::Attachment>;
    static constexpr const char* name = "zlzorun.Attachment";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to represent an attachment.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using AttachmentClass = P_Zorun::Class<AttachmentTraits>;

// The reference lasts only as long as self holds this attachment; code that needs it for longer
// should copy the shared pointer.
const Zorun::Attachment& attachmentOf(PyObject* self) { return *AttachmentClass::held(self); }

// The methods without arguments: name, doc summary and the result built from
// `attachment`.
#define P_ZORUN_ATTACHMENT_READERS(X)                                                                          \
    X(type_name, "Return the TypeName.", P_Zorun_TypeName_new(attachment.typeName()))                         \
    X(key_type, "Return the type of the key.", P_Zorun::wrapType(attachment.keyType()))                       \
    X(document_type, "Return the type of the document.", P_Zorun::wrapType(attachment.documentType()))        \
    X(keys_type, "Return the type of the set of keys.", P_Zorun::wrapType(attachment.keysType()))             \
    X(optional_document_type, "Return the type of the optional document.",                                    \
      P_Zorun::wrapType(attachment.optionalDocumentType()))                                                    \
    X(runtime_id, "Return the uuid assigned by the runtime.", P_Zorun::encodeUUId(attachment.runtimeId()))    \
    X(documentation, "Return the documentation.", P_Zorun::encodeString(attachment.documentation()))          \
    X(type_key, "Return the type key<element_type>.", P_Zorun::wrapType(attachment.typeKey()))                \
    X(create_document, "Return a new document.", P_Zorun::wrapValue(attachment.createDocument()))             \
    X(identifier, "Return the identifier.", P_Zorun::encodeString(attachment.identifier()))                   \
    X(key_type_name, "Return the key's TypeName.", P_Zorun_TypeName_new(attachment.keyTypeName()))

// Result is an expression from the list above that refers to a variable called attachment, so the
// local below must keep that name. It is evaluated inside the guard, at each call, and not when
// the table is built.
#define P_ZORUN_ATTACHMENT_READER(Name, Doc, Result)                                         \
    PyObject* attachment_##Name(PyObject* self, PyObject*) {                                 \
        return P_Zorun::guardObject([&]() -> PyObject* {                                     \
            const Zorun::Attachment& attachment = attachmentOf(self);                        \
            return Result;                                                                   \
        });                                                                                  \
    }
// The row runtime_id, for example, becomes the function attachment_runtime_id, which encodes
// attachment.runtimeId(). A new row in the list is enough to add a reader, since addSlots expands
// the same list.
P_ZORUN_ATTACHMENT_READERS(P_ZORUN_ATTACHMENT_READER)
#undef P_ZORUN_ATTACHMENT_READER

PyObject* attachmentCreateKey(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"instance_id", nullptr};
    // The parser leaves this untouched when the argument is omitted, so the null set here is what
    // marks it as not given.
    PyObject* given = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O:create_key", const_cast<char**>(keywords), &given)) {
        return nullptr;
    }
    std::optional<Zorun::UUId> instanceId;
    if (given != nullptr) {
        // Converted into a local first, so that instanceId gets a value only after the conversion
        // has succeeded.
        Zorun::UUId held;
        if (!P_Zorun::uuidArgument(given, &held)) {
            return nullptr;
        }
        instanceId = held;
    }
    return P_Zorun::guardObject([&] {
        const Zorun::Attachment& attachment = attachmentOf(self);
        // With an id the key is made for that instance; without one the choice is left to the
        // attachment's createKey().
        return P_Zorun_ValueKey_new(instanceId ? attachment.createKey(*instanceId) : attachment.createKey());
    });
}

// TypeError for a document type other than a structure; then the initial value decoded
// against it, or a fresh structure when none (or None) is given.
PyObject* attachmentCreateStructure(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"initial_value", nullptr};
    PyObject* initialValue = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O:create_structure", const_cast<char**>(keywords),
                                     &initialValue)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::Type>& documentType = attachmentOf(self).documentType();
        // Must come before anything else: the fresh structure below is made from a cast that
        // relies on this type code, and an initial value is not even looked at for other document
        // types.
        if (documentType->typeCode() != Zorun::TypeCode::Structure) {
            // PyErr_Format sets the error and returns null, so this one statement both raises and
            // leaves. The temporary string behind c_str() lives until the call is over.
            return PyErr_Format(PyExc_TypeError, "the attachment's document type must be a structure, not %s",
                                documentType->representation().c_str());
        }
        // An omitted argument is null and an explicit None is Py_None; both must be tested, or
        // None would be decoded as if it were a document.
        if (initialValue != nullptr && initialValue != Py_None) {
            return P_Zorun::wrapValue(P_Zorun::checkValue(initialValue, documentType));
        }
        return P_Zorun::wrapValue(Zorun::ValueStructure::make(Zorun::TypeStructure::cast(documentType)));
    });
}

// description and representation: the text, seen from the keyword-only name space
// when one is given.
template <bool Description>
PyObject* attachmentText(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"namespace", nullptr};
    std::optional<Zorun::NameSpace> nameSpace;
    PyObject* given = nullptr;
    // The bar makes the argument optional and the dollar sign makes it keyword-only, so
    // description(ns) raises TypeError while description(namespace=ns) is accepted. Each instance
    // of the template has its own format, so that errors name the method that was called.
    const char* const format = Description ? "|$O:description" : "|$O:representation";
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &given)) {
        return nullptr;
    }
    if (given != nullptr) {
        // As with the instance id, the optional is set only once the conversion has worked; a
        // failed one returns null before any text is built.
        Zorun::NameSpace held;
        if (!P_Zorun::nameSpaceArgument(given, &held)) {
            return nullptr;
        }
        nameSpace = held;
    }
    return P_Zorun::guardObject([&] {
        const Zorun::Attachment& attachment = attachmentOf(self);
        // Decided at compile time: attachmentText<true> contains just the description calls and
        // attachmentText<false> just the representation calls.
        if constexpr (Description) {
            return P_Zorun::encodeString(nameSpace ? attachment.description(*nameSpace) : attachment.description());
        } else {
            return P_Zorun::encodeString(nameSpace ? attachment.representation(*nameSpace)
                                                   : attachment.representation());
        }
    });
}

// repr() gives the same text as representation() called without a namespace.
PyObject* attachmentRepr(PyObject* self) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(attachmentOf(self).representation()); });
}

// The adjacent literals join into one doc string, so identifier gets "identifier($self)", the
// separator line and its summary. Python reads the part before the separator as the signature
// shown by help(). The comma at the end lets the entries follow each other in the braces of
// addSlots.
#define P_ZORUN_ATTACHMENT_READER_ENTRY(Name, Doc, Result) \
    P_Zorun::noArgumentMethod(#Name, attachment_##Name, #Name "($self)\n--\n\n" Doc),

void AttachmentTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // The eleven readers come first, then the four methods that take arguments. The last comma of
    // the macro expansion separates the two groups, which is why the brace for create_key follows
    // the macro call directly.
    P_Zorun::addMethodTable(
        slots, {P_ZORUN_ATTACHMENT_READERS(P_ZORUN_ATTACHMENT_READER_ENTRY){
                    "create_key", P_Zorun::withKeywords(attachmentCreateKey), keywordFlags,
                    "create_key($self, instance_id=None)\n--\n\nReturn a new key."},
                {"create_structure", P_Zorun::withKeywords(attachmentCreateStructure), keywordFlags,
                 "create_structure($self [, initial_value])\n--\n\nCreate a new structure and may initialize it or "
                 "raise."},
                {"description", P_Zorun::withKeywords(attachmentText<true>), keywordFlags,
                 "description($self, namespace=None)\n--\n\nReturn the description."},
                {"representation", P_Zorun::withKeywords(attachmentText<false>), keywordFlags,
                 "representation($self, namespace=None)\n--\n\nReturn the representation."}});
    // A slot stores its function as void*, hence the cast. Python calls it with self alone, so
    // attachmentRepr has one parameter, unlike the table methods.
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(&attachmentRepr)});
}

}  // namespace

// Moves the caller's pointer into a new Python object, so the caller should not use its own copy
// afterwards.
PyObject* P_Zorun_Attachment_new(std::shared_ptr<Zorun::Attachment>&& attachment) {
    return AttachmentClass::wrap(std::move(attachment));
}

// For an object that already exists and gets its attachment later: reserved must be an instance of
// this class, and whatever pointer it held before is replaced. A shared pointer's move assignment
// does not throw, which fits the noexcept.
void P_Zorun_Attachment_fill(PyObject* reserved, std::shared_ptr<Zorun::Attachment>&& attachment) noexcept {
    AttachmentClass::held(reserved) = std::move(attachment);
}

PyTypeObject* P_Zorun_Attachment_type() noexcept { return AttachmentClass::type(); }

// Returned by value, so the caller shares ownership and the attachment stays alive even if the
// Python object goes away.
std::shared_ptr<Zorun::Attachment> P_Zorun_Attachment_held(PyObject* object) { return AttachmentClass::held(object); }

int P_Zorun_Attachment_register(PyObject* module) { return AttachmentClass::registerIn(module); }
