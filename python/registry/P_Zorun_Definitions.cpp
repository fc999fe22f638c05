// zlzorun.Definitions: a writable registry. Registrations go through the core, which
// refuses bad names, ids and references; the read-only queries are on the view that
// const() returns.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/types/P_Zorun_NameClasses.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/types/P_Zorun_TypeDescriptorClasses.h"
#include "python/values/P_Zorun_ValueBlob.h"

#include "core/registry/Zorun_DefinitionsReader.h"

#include <string>

namespace {

// Gives Python a registry object to which concepts, clubs, enumerations, structures, memberships
// and attachments are added. An entry point parses its Python arguments, unwraps them to core
// objects, calls the core registry and returns its answer as a Python object. Parsing has to
// succeed first, because the unwrapping functions are handed the pointers the parser filled in.
// The instance holds the registry by shared pointer, so a view made by const() sees later
// registrations. The static decode and read build a new registry instead of filling an existing
// one.
struct DefinitionsTraits {
    using Held = std::shared_ptr<Zorun::Definitions>;
    static constexpr const char* name = "zlzorun.Definitions";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "Definitions()\n--\n\nA class used to register concept, club, enumeration, structure and\nattachment.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using DefinitionsClass = P_Zorun::Class<DefinitionsTraits>;

// The reference is borrowed from the shared pointer inside self and stays good as long as self is
// alive. Nothing here tests the class of self, so it must be an instance of DefinitionsClass.
Zorun::Definitions& writableRegistryOf(PyObject* self) { return *DefinitionsClass::held(self); }

// These two are converters for the parser's "O&" unit, which takes a function and a target where
// "O!" takes a class and a target. Check function and class name are template arguments, so each
// converter is a plain function pointer.
constexpr auto definitionsConceptArgument = &P_Zorun::checkedArgument<P_Zorun_TypeConcept_check, P_Zorun::TypeConceptClassName>;
constexpr auto definitionsClubArgument = &P_Zorun::checkedArgument<P_Zorun_TypeClub_check, P_Zorun::TypeClubClassName>;

// The name space class for "O!"; null with RuntimeError while it is missing.
PyTypeObject* definitionsNameSpaceClass() {
    PyTypeObject* const type = P_Zorun_NameSpace_type();
    if (type == nullptr) {
        // The callers test for null ahead of the parser and return at once, so the error has to be
        // set here. A null class given to "O!" would be dereferenced by the parser.
        PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.NameSpace is not registered");
    }
    return type;
}

// A std::string cannot be built from a null pointer, and the parser leaves the pointer null when
// documentation is left out. So null becomes the empty text, while "abc" becomes a string of three
// characters.
std::string definitionsText(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

PyObject* definitionsNew(PyTypeObject* type, PyObject*, PyObject*) {
    return DefinitionsClass::construct(type, [] { return Zorun::Definitions::make(); });
}

PyObject* definitionsCreateConcept(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The names follow the format units: "O!" is namespace, "s" name, the second "s" documentation
    // and "O&" parent. What stands after "|" may be left out and what stands after "$" is taken by
    // keyword only, so create_concept(ns, "A", parent=p) parses and a third positional argument is
    // refused.
    static const char* keywords[] = {"namespace", "name", "documentation", "parent", nullptr};
    PyTypeObject* const nameSpaceType = definitionsNameSpaceClass();
    PyObject* nameSpace = nullptr;
    const char* name = nullptr;
    const char* documentation = nullptr;
    PyObject* parent = nullptr;
    // The class test comes first and short-circuits, since "O!" reads the class from the argument
    // list. "O!" and "O&" each use two variadic arguments, so the four units need six of them, in
    // exactly this order.
    if (nameSpaceType == nullptr ||
        !PyArg_ParseTupleAndKeywords(args, kwargs, "O!s|$sO&:create_concept", const_cast<char**>(keywords),
                                     nameSpaceType, &nameSpace, &name, &documentation, definitionsConceptArgument, &parent)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // parent stays null when the keyword is left out, as the parser does not run the converter
        // for it. The core then gets an empty pointer, which stands for a concept without a
        // parent.
        const std::shared_ptr<Zorun::TypeConcept> parentType =
            parent != nullptr ? P_Zorun_TypeConcept_held(parent) : nullptr;
        return P_Zorun::wrapType(writableRegistryOf(self).createConcept(P_Zorun_NameSpace_held(nameSpace), name, parentType,
                                                                definitionsText(documentation)));
    });
}

PyObject* definitionsCreateClub(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"namespace", "name", "documentation", nullptr};
    PyTypeObject* const nameSpaceType = definitionsNameSpaceClass();
    PyObject* nameSpace = nullptr;
    const char* name = nullptr;
    const char* documentation = nullptr;
    // Two required units and one keyword-only text, with no parent: a club is tied to its concepts
    // afterwards through create_membership.
    if (nameSpaceType == nullptr ||
        !PyArg_ParseTupleAndKeywords(args, kwargs, "O!s|$s:create_club", const_cast<char**>(keywords), nameSpaceType,
                                     &nameSpace, &name, &documentation)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::wrapType(
            writableRegistryOf(self).createClub(P_Zorun_NameSpace_held(nameSpace), name, definitionsText(documentation)));
    });
}

// create_enumeration and create_structure: a name space and a descriptor of the class
// given by its class function.
template <typename Create>
PyObject* definitionsCreateFromDescriptor(PyObject* args, PyObject* kwargs, const char* format,
                                          const char* descriptorKeyword, PyTypeObject* descriptorType,
                                          const char* descriptorClassName, const Create& create) {
    const char* keywords[] = {"namespace", descriptorKeyword, nullptr};
    PyTypeObject* const nameSpaceType = definitionsNameSpaceClass();
    // The class may be null while it is not registered, so the argument goes through
    // ClassArgument, which supplies both halves of the second "O!" and is asked usable()
    // afterwards.
    P_Zorun::ClassArgument descriptor(descriptorType, descriptorClassName);
    PyObject* nameSpace = nullptr;
    // The three tests run left to right: the name space class has to exist before the parser reads
    // it, and usable() is asked once the parser has had its chance to write to target().
    if (nameSpaceType == nullptr ||
        !PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), nameSpaceType, &nameSpace,
                                     descriptor.parserClass(), descriptor.target()) ||
        !descriptor.usable()) {
        return nullptr;
    }
    // The name space is unwrapped here, but the descriptor is passed on as a Python object, since
    // only the caller's create knows which held function fits its class.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::wrapType(create(P_Zorun_NameSpace_held(nameSpace), descriptor.object())); });
}

// Supplies what sets enumerations apart: the format with the method's name for parser errors, the
// keyword, the descriptor class and the core call. The lambda may capture self by reference
// because it runs before this function returns.
PyObject* definitionsCreateEnumeration(PyObject* self, PyObject* args, PyObject* kwargs) {
    return definitionsCreateFromDescriptor(
        args, kwargs, "O!O!:create_enumeration", "enumeration_descriptor", P_Zorun_TypeEnumerationDescriptor_type(),
        "zlzorun.TypeEnumerationDescriptor", [&](const Zorun::NameSpace& nameSpace, PyObject* descriptor) {
            return writableRegistryOf(self).createEnumeration(nameSpace, P_Zorun_TypeEnumerationDescriptor_held(descriptor));
        });
}

// The format, the class function, the class name and the held function all have to speak of the
// structure descriptor, since the lambda unwraps the object without a test of its own.
PyObject* definitionsCreateStructure(PyObject* self, PyObject* args, PyObject* kwargs) {
    return definitionsCreateFromDescriptor(
        args, kwargs, "O!O!:create_structure", "structure_descriptor", P_Zorun_TypeStructureDescriptor_type(),
        "zlzorun.TypeStructureDescriptor", [&](const Zorun::NameSpace& nameSpace, PyObject* descriptor) {
            return writableRegistryOf(self).createStructure(nameSpace, P_Zorun_TypeStructureDescriptor_held(descriptor));
        });
}

PyObject* definitionsCreateMembership(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type_club", "type_concept", nullptr};
    PyObject* club = nullptr;
    PyObject* conceptType = nullptr;
    // Both arguments go through their own converter, so a club and a concept given in the wrong
    // order are refused before the registry is reached.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O&:create_membership", const_cast<char**>(keywords),
                                     definitionsClubArgument, &club, definitionsConceptArgument, &conceptType)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        writableRegistryOf(self).createMembership(P_Zorun_TypeClub_held(club), P_Zorun_TypeConcept_held(conceptType));
        Py_RETURN_NONE;
    });
}

// The key type is unwrapped before the document type, both before the core is called.
PyObject* definitionsCreateAttachment(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"namespace", "name", "key_type", "document_type", "documentation", nullptr};
    PyTypeObject* const nameSpaceType = definitionsNameSpaceClass();
    PyObject* nameSpace = nullptr;
    const char* name = nullptr;
    PyObject* keyType = nullptr;
    PyObject* documentType = nullptr;
    const char* documentation = nullptr;
    if (nameSpaceType == nullptr ||
        !PyArg_ParseTupleAndKeywords(args, kwargs, "O!sOO|$s:create_attachment", const_cast<char**>(keywords),
                                     nameSpaceType, &nameSpace, &name, &keyType, &documentType, &documentation)) {
        return nullptr;
    }
    // "O" let any object through, so unwrapType decides whether this is a type. An empty pointer
    // ends the call, so when both types are bad only the key type is reported.
    const std::shared_ptr<Zorun::Type> key = P_Zorun::unwrapType(keyType);
    if (!key) {
        return nullptr;
    }
    const std::shared_ptr<Zorun::Type> document = P_Zorun::unwrapType(documentType);
    if (!document) {
        return nullptr;
    }
    // The result object is made first: once the registry holds the attachment, nothing
    // can fail any more.
    P_Zorun::PyRef result(P_Zorun_Attachment_new(std::shared_ptr<Zorun::Attachment>()));
    if (!result) {
        return nullptr;
    }
    // The core call is evaluated before fill is entered. If the core refuses the attachment, the
    // object is still empty, PyRef drops it and Python never gets to see it.
    return P_Zorun::guardObject([&] {
        P_Zorun_Attachment_fill(result.get(),
                                writableRegistryOf(self).createAttachment(P_Zorun_NameSpace_held(nameSpace), name, key,
                                                                          document, definitionsText(documentation)));
        return result.release();
    });
}

// The registry of the one DefinitionsConst argument, or null with the parser's error
// pending.
PyObject* parseWritableOther(PyObject* args, PyObject* kwargs, const char* format) {
    static const char* keywords[] = {"definitions", nullptr};
    P_Zorun::ClassArgument other(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), other.parserClass(),
                                     other.target()) ||
        !other.usable()) {
        return nullptr;
    }
    // The pointer is borrowed from args or kwargs, which outlive the method call. The caller may
    // use it after the local ClassArgument is gone and must not release it.
    return other.object();
}

PyObject* definitionsExtend(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The argument has to be a DefinitionsConst, so another registry is passed as other.const().
    // The word after the colon is the name the parser puts in its messages.
    PyObject* const other = parseWritableOther(args, kwargs, "O!:extend");
    if (other == nullptr) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // info is a named local because the new Python object takes the collections out of it by
        // reference; it is empty afterwards and must not be read.
        Zorun::DefinitionsExtendInfo info = writableRegistryOf(self).extend(P_Zorun_DefinitionsConst_held(other));
        return P_Zorun_DefinitionsExtendInfo_new(info);
    });
}

PyObject* definitionsExtendConcepts(PyObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* const other = parseWritableOther(args, kwargs, "O!:extend_concepts");
    if (other == nullptr) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeUUIdSet(writableRegistryOf(self).extendConcepts(P_Zorun_DefinitionsConst_held(other)));
    });
}

PyObject* definitionsConst(PyObject* self, PyObject*) {
    // Each call makes a new view object over the same registry. The view holds a shared pointer of
    // its own, so it stays usable after this Definitions object is gone.
    return P_Zorun::guardObject(
        [&] { return P_Zorun_DefinitionsConst_new(Zorun::DefinitionsConst(DefinitionsClass::held(self))); });
}

PyObject* definitionsDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"blob", "stream_codec_instancing", nullptr};
    P_Zorun::ClassArgument blob(P_Zorun_ValueBlob_type(), "zlzorun.ValueBlob");
    P_Zorun::ClassArgument codec = P_Zorun_DefinitionsCodecArgument();
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!|$O!:decode", const_cast<char**>(keywords), blob.parserClass(),
                                     blob.target(), codec.parserClass(), codec.target()) ||
        !blob.usable() || !codec.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The span only points into the bytes of the blob object; the Blob built from its two ends
        // gives decode a block of its own.
        const std::span<const std::uint8_t> bytes = P_Zorun_ValueBlob_bytes(blob.object());
        return DefinitionsClass::wrap(
            Zorun::Definitions::decode(Zorun::Blob(bytes.begin(), bytes.end()), P_Zorun_DefinitionsCodec(codec)));
    });
}

PyObject* definitionsRead(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_reading", nullptr};
    P_Zorun::ClassArgument reading(P_Zorun_StreamReading_type(), "zlzorun.StreamReading");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:read", const_cast<char**>(keywords), reading.parserClass(),
                                     reading.target()) ||
        !reading.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return DefinitionsClass::wrap(Zorun::DefinitionsReader::read(P_Zorun_StreamReading_held(reading.object())));
    });
}

void DefinitionsTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // The table is static because the finished type keeps pointing at its rows. Python turns the
    // head of each text, up to the "--", into the signature, so it has to match the keywords the
    // function parses. METH_STATIC rows get a null first argument, and the row of nulls ends the
    // table.
    static PyMethodDef methods[] = {
        {"create_concept", P_Zorun::withKeywords(definitionsCreateConcept), keywordFlags,
         "create_concept($self, namespace, name, *, documentation=None, parent=None)\n--\n\n"
         "Create and return a concept."},
        {"create_club", P_Zorun::withKeywords(definitionsCreateClub), keywordFlags,
         "create_club($self, namespace, name, *, documentation=None)\n--\n\nCreate and return a club."},
        {"create_enumeration", P_Zorun::withKeywords(definitionsCreateEnumeration), keywordFlags,
         "create_enumeration($self, namespace, enumeration_descriptor)\n--\n\n"
         "Create and return an enum from a descriptor."},
        {"create_structure", P_Zorun::withKeywords(definitionsCreateStructure), keywordFlags,
         "create_structure($self, namespace, structure_descriptor)\n--\n\n"
         "Create and return a struct from a descriptor."},
        {"create_membership", P_Zorun::withKeywords(definitionsCreateMembership), keywordFlags,
         "create_membership($self, type_club, type_concept)\n--\n\nCreate a club membership."},
        {"create_attachment", P_Zorun::withKeywords(definitionsCreateAttachment), keywordFlags,
         "create_attachment($self, namespace, name, key_type, document_type, *, documentation=None)\n--\n\n"
         "Create an attachment."},
        {"extend", P_Zorun::withKeywords(definitionsExtend), keywordFlags,
         "extend($self, definitions)\n--\n\n"
         "Extend the registered types with the types of definitions and return\n"
         "information about added definitions."},
        {"extend_concepts", P_Zorun::withKeywords(definitionsExtendConcepts), keywordFlags,
         "extend_concepts($self, definitions)\n--\n\n"
         "Extend the registered concepts with the concepts of definitions."},
        {"const", definitionsConst, METH_NOARGS, "const($self)\n--\n\nReturn the DefinitionsConst interface."},
        {"decode", P_Zorun::withKeywords(definitionsDecode), keywordFlags | METH_STATIC,
         "decode($module, blob, *, stream_codec_instancing=None)\n--\n\n"
         "Return a Definitions by decoding the blob with a StreamTokenBinaryCodec\nif not specified."},
        {"read", P_Zorun::withKeywords(definitionsRead), keywordFlags | METH_STATIC,
         "read($module, stream_reading)\n--\n\nRead and return a Definitions."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&definitionsNew)});
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(Definitions, DefinitionsClass)

int P_Zorun_Definitions_register(PyObject* module) { return DefinitionsClass::registerIn(module); }
