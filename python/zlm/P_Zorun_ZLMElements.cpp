// The twelve element classes of ZLM definitions, zlzorun.ZLMConcept ...
// zlzorun.ZLMAttachmentFunctionPool: read-only views of the concepts, clubs,
// enumerations, structures, attachments and pools of parsed definitions, and of their
// cases, fields, functions and prototypes.
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

namespace {

using P_Zorun::encodeString;
using P_Zorun::encodeList;
using P_Zorun::wrapModelOrNone;

// CPython walks a method table until it meets an entry whose name is null, so each table in these
// traits ends with this entry. Without it the interpreter would read past the end of the array. It
// is a constant, so each table gets its own copy.
constexpr PyMethodDef zlmElementMethodsEnd = {nullptr, nullptr, 0, nullptr};

// The readers that several classes share, by the field they read.
constexpr auto elementTypeNameOf = [](const auto& core) { return P_Zorun::encodeTypeName(core.type_name); };
// These readers are generic over the core type: one lambda serves each class whose core has a
// field of that name, and a core without the field fails to compile rather than at run time. They
// are constexpr because the method tables pass them to reader as template arguments.
constexpr auto elementDocumentationOf = [](const auto& core) { return encodeString(core.documentation); };
constexpr auto elementNameOf = [](const auto& core) { return encodeString(core.name); };
constexpr auto elementUUIdOf = [](const auto& core) { return P_Zorun::encodeUUId(core.uuid); };
constexpr auto elementRuntimeIdOf = [](const auto& core) { return P_Zorun::encodeUUId(core.runtime_id); };
// The referenced definition itself is not handed out, only a reference to it.
// P_Zorun_ZLMTypeReference_new is passed as the constructor for the Python object, and
// wrapModelOrNone decides when to use it.
constexpr auto elementTypeReferenceOf = [](const auto& core) {
    return wrapModelOrNone(core.type_reference, P_Zorun_ZLMTypeReference_new);
};
constexpr auto elementPrototypeOf = [](const auto& core) {
    return wrapModelOrNone(core.prototype, P_Zorun_ZLMFunctionPrototype_new);
};
// Serves both kinds of pool, whose function lists hold different element types. The Python class
// is therefore chosen per element type at compile time: the list of a ZLMFunctionPool holds
// ZLMFunction and takes the first branch, that of a ZLMAttachmentFunctionPool takes the second.
constexpr auto elementFunctionsOf = [](const auto& core) {
    return encodeList(core.functions, [](const auto& function) {
        return wrapModelOrNone(function, [](auto&& held) {
            using Held = typename std::decay_t<decltype(held)>::element_type;
            // Held is the pointee type with the reference of the handle stripped, but a const on
            // the pointee would remain. A handle to const ZLMFunction would not match here and
            // would fall into the other branch.
            if constexpr (std::is_same_v<Held, Zorun::ZLMFunction>) {
                return P_Zorun_ZLMFunction_new(std::move(held));
            } else {
                // This branch takes whatever is not exactly ZLMFunction. A third kind of function
                // needs its own test above it, or it would be handed to the constructor of
                // attachment functions.
                return P_Zorun_ZLMAttachmentFunction_new(std::move(held));
            }
        });
    });
};
// Takes the list itself and not the core, unlike the readers above, so it cannot stand in a method
// table directly. A class wraps it in a small lambda that picks the field, as membersOf of the
// club does.
constexpr auto elementReferencesOf = [](const auto& references) {
    return encodeList(references,
                         [](const auto& reference) { return wrapModelOrNone(reference, P_Zorun_ZLMTypeReference_new); });
};

// A method table entry of a reader without arguments: its text signature and doc.
#define P_ZORUN_ZLM_READER(Name, Read, Doc) {#Name, reader<Read>, METH_NOARGS, #Name "($self)\n--\n\n" Doc}

// The struct passes itself to its base, which lets the shared base reach the name, doc and methods
// given here. It inherits reader in return, the template that turns a lambda over the core into a
// C function with the signature of a Python method.
struct ZLMConceptTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMConcept, ZLMConceptTraits> {
    // The name is dotted, module first, which is the form CPython expects for the name of an
    // extension type.
    static constexpr const char* name = "zlzorun.ZLMConcept";
    static constexpr const char* doc =
        "A class used to represent the definition of a concept.\n\nNote: Not directly instantiable.\n";
    // Declared ahead of the table on purpose: the initializer of a static member sees only the
    // names declared before it, so a reader lambda placed below methods would not compile. The
    // parent comes back as a type reference, so a script that wants the parent concept has to look
    // it up by its type name.
    static constexpr auto parentOf = [](const Zorun::ZLMConcept& core) {
        return wrapModelOrNone(core.parent, P_Zorun_ZLMTypeReference_new);
    };
    // The parent entry, for example, expands to the name "parent", the function reader<parentOf>,
    // METH_NOARGS and a doc that starts with "parent($self)" and a "--" line. CPython cuts the doc
    // there: the first part becomes __text_signature__, the rest __doc__. The array is not const
    // because CPython takes method tables through a non-const pointer, and inline lets it be
    // defined inside the class.
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(type_name, elementTypeNameOf, "Return the TypeName."),
        P_ZORUN_ZLM_READER(parent, parentOf, "Return the type reference of the parent concept or None."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."),
        P_ZORUN_ZLM_READER(type_reference, elementTypeReferenceOf, "Return the type reference."),
        P_ZORUN_ZLM_READER(runtime_id, elementRuntimeIdOf, "Return the uuid assigned by the runtime."),
        zlmElementMethodsEnd};
};

// Differs from the concept in having members instead of a parent; the other four readers are the
// shared ones.
struct ZLMClubTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMClub, ZLMClubTraits> {
    static constexpr const char* name = "zlzorun.ZLMClub";
    static constexpr const char* doc =
        "A class used to represent the definition of a club.\n\nNote: Not directly instantiable.\n";
    // The members are references to types, not the definitions they point to, so each arrives in
    // Python as a ZLMTypeReference view.
    static constexpr auto membersOf = [](const Zorun::ZLMClub& core) { return elementReferencesOf(core.members); };
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(type_name, elementTypeNameOf, "Return the TypeName."),
        P_ZORUN_ZLM_READER(members, membersOf, "Return the list of members."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."),
        P_ZORUN_ZLM_READER(type_reference, elementTypeReferenceOf, "Return the type reference."),
        P_ZORUN_ZLM_READER(runtime_id, elementRuntimeIdOf, "Return the uuid assigned by the runtime."),
        zlmElementMethodsEnd};
};

// Has the same method names as the club, but members() yields another class here: the cases are
// owned by the enumeration and described in place, not referred to.
struct ZLMEnumerationTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMEnumeration, ZLMEnumerationTraits> {
    static constexpr const char* name = "zlzorun.ZLMEnumeration";
    static constexpr const char* doc =
        "A class used to represent the definition of an enum.\n\nNote: Not directly instantiable.\n";
    // Each case is wrapped on its own with the constructor of ZLMEnumerationCase. The list is
    // built anew on each call, so a change a script makes to it does not reach the core
    // definition.
    static constexpr auto membersOf = [](const Zorun::ZLMEnumeration& core) {
        return encodeList(core.members, [](const auto& member) {
            return wrapModelOrNone(member, P_Zorun_ZLMEnumerationCase_new);
        });
    };
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(type_name, elementTypeNameOf, "Return the TypeName."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."),
        P_ZORUN_ZLM_READER(members, membersOf, "Return the list of members."),
        P_ZORUN_ZLM_READER(type_reference, elementTypeReferenceOf, "Return the type reference."),
        P_ZORUN_ZLM_READER(runtime_id, elementRuntimeIdOf, "Return the uuid assigned by the runtime."),
        zlmElementMethodsEnd};
};

// A case is known by its plain name within its enumeration, hence no type_name, type_reference or
// runtime_id here.
struct ZLMEnumerationCaseTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMEnumerationCase, ZLMEnumerationCaseTraits> {
    static constexpr const char* name = "zlzorun.ZLMEnumerationCase";
    static constexpr const char* doc =
        "A class used to represent the definition of a case for an enum.\n\nNote: Not directly instantiable.\n";
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(name, elementNameOf, "Return the name."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."), zlmElementMethodsEnd};
};

// The way from a structure to its content is two steps: fields() gives the field views, and each
// of these gives its type and default value.
struct ZLMStructureTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMStructure, ZLMStructureTraits> {
    static constexpr const char* name = "zlzorun.ZLMStructure";
    static constexpr const char* doc =
        "A class used to represent the definition of a struct.\n\nNote: Not directly instantiable.\n";
    // Wraps the fields in the order in which the core list holds them, provided encodeList keeps
    // its order, so that order is set by the core and not here.
    static constexpr auto fieldsOf = [](const Zorun::ZLMStructure& core) {
        return encodeList(core.fields,
                             [](const auto& field) { return wrapModelOrNone(field, P_Zorun_ZLMStructureField_new); });
    };
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(type_name, elementTypeNameOf, "Return a TypeName."),
        P_ZORUN_ZLM_READER(fields, fieldsOf, "Return the list of fields."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."),
        P_ZORUN_ZLM_READER(type_reference, elementTypeReferenceOf, "Return the type reference."),
        P_ZORUN_ZLM_READER(runtime_id, elementRuntimeIdOf, "Return the uuid assigned by the runtime."),
        zlmElementMethodsEnd};
};

// Where the other readers name one fixed Python class, the type and the default value can each be
// of several classes, so both go through a dispatching wrapper.
struct ZLMStructureFieldTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMStructureField, ZLMStructureFieldTraits> {
    static constexpr const char* name = "zlzorun.ZLMStructureField";
    static constexpr const char* doc =
        "A class used to represent the definition of a field for a struct.\n\nNote: Not directly instantiable.\n";
    // No constructor is named here, because the type of a field is an expression that may be a
    // plain reference or a nested form such as a vector or a map. The choice of class is left to
    // wrapZLMType.
    static constexpr auto typeOf = [](const Zorun::ZLMStructureField& core) { return P_Zorun::wrapZLMType(core.type); };
    // The default value may be a single literal or a list of literals, so the choice between
    // ZLMLiteralValue and ZLMLiteralList is left to wrapZLMLiteral.
    static constexpr auto defaultValueOf = [](const Zorun::ZLMStructureField& core) {
        return P_Zorun::wrapZLMLiteral(core.default_value);
    };
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(name, elementNameOf, "Return the name."),
        P_ZORUN_ZLM_READER(type, typeOf, "Return the type."),
        P_ZORUN_ZLM_READER(default_value, defaultValueOf, "Return the default value."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."), zlmElementMethodsEnd};
};

// Besides the type name, an attachment describes two types: that of its key and that of its
// document. It has no type_reference reader, in contrast to the concept, club, enumeration and
// structure.
struct ZLMAttachmentTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMAttachment, ZLMAttachmentTraits> {
    static constexpr const char* name = "zlzorun.ZLMAttachment";
    static constexpr const char* doc =
        "A class used to represent the definition of an attachment.\n\nNote: Not directly instantiable.\n";
    // The key type is wrapped directly as a ZLMTypeReference, so it cannot be a nested expression,
    // while the document type below goes through wrapZLMType.
    static constexpr auto keyTypeOf = [](const Zorun::ZLMAttachment& core) {
        return wrapModelOrNone(core.key_type, P_Zorun_ZLMTypeReference_new);
    };
    static constexpr auto documentTypeOf = [](const Zorun::ZLMAttachment& core) {
        return P_Zorun::wrapZLMType(core.document_type);
    };
    // This text and the identifier below come from methods of the core and not from its fields, so
    // their format is settled there and must not be rebuilt here.
    static constexpr auto representationOf = [](const Zorun::ZLMAttachment& core) {
        return encodeString(core.representation());
    };
    static constexpr auto identifierOf = [](const Zorun::ZLMAttachment& core) {
        return encodeString(core.identifier());
    };
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(type_name, elementTypeNameOf, "Return the TypeName."),
        P_ZORUN_ZLM_READER(key_type, keyTypeOf, "Return the type reference of the key."),
        P_ZORUN_ZLM_READER(document_type, documentTypeOf, "Return the type reference of the document."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."),
        P_ZORUN_ZLM_READER(runtime_id, elementRuntimeIdOf, "Return the uuid assigned by the runtime."),
        P_ZORUN_ZLM_READER(representation, representationOf, "Return the representation."),
        P_ZORUN_ZLM_READER(identifier, identifierOf, "Return the identifier."),
        zlmElementMethodsEnd};
};

// Carries only the signature: name, parameters and return type. The documentation belongs to the
// function that holds the prototype.
struct ZLMFunctionPrototypeTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMFunctionPrototype, ZLMFunctionPrototypeTraits> {
    static constexpr const char* name = "zlzorun.ZLMFunctionPrototype";
    static constexpr const char* doc =
        "A class used to represent the definition of a function prototype.\n\nNote: Not directly instantiable.\n";
    // A parameter is a pair in the core and becomes a tuple of two in Python. A parameter "limit"
    // of type uint32 gives ("limit", view of uint32), so a script can unpack name and type in a
    // loop.
    static constexpr auto parametersOf = [](const Zorun::ZLMFunctionPrototype& core) {
        return encodeList(core.parameters, [](const auto& parameter) -> PyObject* {
            // Both parts are held in PyRef while the tuple is built, so that an early exit does
            // not leak the part already made.
            P_Zorun::PyRef parameterName(encodeString(parameter.first));
            // If the name could not be encoded, the type is not even tried: wrapping must not go
            // on while a Python exception is pending. The null then carries through to the return
            // below.
            P_Zorun::PyRef parameterType(parameterName ? P_Zorun::wrapZLMType(parameter.second) : nullptr);
            // PyTuple_Pack takes references of its own, so the two PyRefs may drop theirs on
            // return. A null result reports the failure of any of the three steps to encodeList.
            return parameterType ? PyTuple_Pack(2, parameterName.get(), parameterType.get()) : nullptr;
        });
    };
    static constexpr auto returnTypeOf = [](const Zorun::ZLMFunctionPrototype& core) {
        return P_Zorun::wrapZLMType(core.return_type);
    };
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(name, elementNameOf, "Return the name."),
        P_ZORUN_ZLM_READER(parameters, parametersOf, "Return the list of parameters."),
        P_ZORUN_ZLM_READER(return_type, returnTypeOf, "Return the type of the returned value."),
        zlmElementMethodsEnd};
};

// Name, parameters and return type are reached through prototype(), so the function itself adds
// only its documentation.
struct ZLMFunctionTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMFunction, ZLMFunctionTraits> {
    static constexpr const char* name = "zlzorun.ZLMFunction";
    static constexpr const char* doc =
        "A class used to represent the definition of a function.\n\nNote: Not directly instantiable.\n";
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(prototype, elementPrototypeOf, "Return the prototype."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."), zlmElementMethodsEnd};
};

// A pool is identified by a uuid written in the core field uuid, not by the runtime_id that the
// type definitions have.
struct ZLMFunctionPoolTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMFunctionPool, ZLMFunctionPoolTraits> {
    static constexpr const char* name = "zlzorun.ZLMFunctionPool";
    static constexpr const char* doc =
        "A class used to represent the definition of a function pool.\n\nNote: Not directly instantiable.\n";
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(uuid, elementUUIdOf, "Return the uuid."),
        P_ZORUN_ZLM_READER(name, elementNameOf, "Return the name."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."),
        P_ZORUN_ZLM_READER(functions, elementFunctionsOf, "Return the list of functions."), zlmElementMethodsEnd};
};

// Like ZLMFunction, but with a flag that tells whether the function is mutable. The two stay
// separate Python classes, which is why elementFunctionsOf has to branch.
struct ZLMAttachmentFunctionTraits
    : P_Zorun::ZLMModelTraits<Zorun::ZLMAttachmentFunction, ZLMAttachmentFunctionTraits> {
    static constexpr const char* name = "zlzorun.ZLMAttachmentFunction";
    static constexpr const char* doc =
        "A class used to represent the definition of an attachment function.\n\nNote: Not directly instantiable.\n";
    static constexpr auto isMutableOf = [](const Zorun::ZLMAttachmentFunction& core) {
        return P_Zorun::encodeBool(core.isMutable);
    };
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(prototype, elementPrototypeOf, "Return the prototype."),
        P_ZORUN_ZLM_READER(is_mutable, isMutableOf, "Return True if the function is mutable."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."), zlmElementMethodsEnd};
};

// Shares all its readers with the plain function pool; what differs in Python is the class of the
// views that functions() returns.
struct ZLMAttachmentFunctionPoolTraits
    : P_Zorun::ZLMModelTraits<Zorun::ZLMAttachmentFunctionPool, ZLMAttachmentFunctionPoolTraits> {
    static constexpr const char* name = "zlzorun.ZLMAttachmentFunctionPool";
    static constexpr const char* doc =
        "A class used to represent the definition of an attachment function pool.\n\n"
        "Note: Not directly instantiable.\n";
    static inline PyMethodDef methods[] = {
        P_ZORUN_ZLM_READER(uuid, elementUUIdOf, "Return the uuid."),
        P_ZORUN_ZLM_READER(name, elementNameOf, "Return the name."),
        P_ZORUN_ZLM_READER(functions, elementFunctionsOf, "Return the list of functions."),
        P_ZORUN_ZLM_READER(documentation, elementDocumentationOf, "Return the documentation."), zlmElementMethodsEnd};
};

#undef P_ZORUN_ZLM_READER

}  // namespace

// Stands after the end of the unnamed namespace, since functions defined inside it would have
// internal linkage and other files could not link to them. The list macro applies the given macro
// to the element classes, so a new class needs both a traits struct above and an entry in that
// list.
P_ZORUN_ZLM_ELEMENT_CLASSES(P_ZORUN_ZLM_CLASS_FUNCTIONS)
