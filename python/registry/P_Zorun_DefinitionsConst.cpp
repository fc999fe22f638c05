// zlzorun.DefinitionsConst: the read-only view of a registry. It shares the registry,
// so registrations made through a zlzorun.Definitions holding it show here as well.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/registry/P_Zorun_DefinitionsConstants.h"
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueUUId.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

#include "core/registry/Zorun_DefinitionsWriter.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "zlm/convert/Zorun_DefinitionsToZLMDefinitionsConverter.h"

namespace {

using Registry = Zorun::Definitions;

// Answers questions about a registry that it holds as const: listings, lookups by id or name,
// comparisons, and output to a blob, a stream, a ZLM definitions object or constants in a name
// space. The instance owns a share of the registry, and the methods read it inside guardObject
// once their arguments are parsed. Listings and id lookups come from macro lists, the others are
// written out, and the table in addSlots names them all by hand. The functions at the end open the
// class to other binding code, among them the codec choice that Definitions.decode uses too.
struct DefinitionsConstTraits {
    using Held = Zorun::DefinitionsConst;
    static constexpr const char* name = "zlzorun.DefinitionsConst";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to retreive registered concepts, clubs, enumerations, structures\nand attachments.\n\n"
        "Note: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using DefinitionsConstClass = P_Zorun::Class<DefinitionsConstTraits>;

// The const reference is what limits the methods to the reading half of the registry. It is valid
// as long as self lives, since the view inside self owns a share of the registry.
const Registry& constRegistryOf(PyObject* self) { return *DefinitionsConstClass::held(self); }

// The methods without arguments: name, doc and the result built from `registry`.
#define P_ZORUN_DEFINITIONS_CONST_LISTINGS(X)                                                                  \
    X(types, "Return the topologically sorted list of types.", P_Zorun::wrapTypes(registry.types()))          \
    X(runtime_ids, "Return the set of runtime ID for all registered types.",                                  \
      P_Zorun::encodeUUIdSet(registry.runtimeIds()))                                                           \
    X(concepts, "Return the list of concepts.", P_Zorun::encodeTypeConcepts(registry.concepts()))             \
    X(concept_runtime_ids, "Return the set of runtime ID for all concepts.",                                  \
      P_Zorun::encodeUUIdSet(registry.conceptRuntimeIds()))                                                    \
    X(clubs, "Return the list of clubs.", P_Zorun::encodeTypeClubs(registry.clubs()))                         \
    X(club_runtime_ids, "Return the set of runtime ID for all clubs.",                                        \
      P_Zorun::encodeUUIdSet(registry.clubRuntimeIds()))                                                       \
    X(enumerations, "Return the list of enums.", P_Zorun::encodeTypeEnumerations(registry.enumerations()))    \
    X(enumeration_runtime_ids, "Return the set of runtime ID for all enums.",                                 \
      P_Zorun::encodeUUIdSet(registry.enumerationRuntimeIds()))                                                \
    X(structures, "Return the list of structs.", P_Zorun::encodeTypeStructures(registry.structures()))        \
    X(structure_runtime_ids, "Return the set of runtime ID for all structs.",                                 \
      P_Zorun::encodeUUIdSet(registry.structureRuntimeIds()))                                                  \
    X(attachments, "Return the list of attachments.", P_Zorun::encodeAttachments(registry.attachments()))     \
    X(attachment_runtime_ids, "Return the set of runtime ID for all attachments.",                            \
      P_Zorun::encodeUUIdSet(registry.attachmentRuntimeIds()))                                                 \
    X(collector, "Return a collector.", P_Zorun_DefinitionsCollector_new(registry.collector()))               \
    X(hexdigest, "Return the hexdigest.", P_Zorun::encodeString(registry.hexdigest()))                        \
    X(copy, "Return a copy immutable of the definitions.", P_Zorun_Definitions_new(registry.copy()))

// The converter only reads the registry it is given.
PyObject* definitionsConst_to_zlm_definitions(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        // The converter takes a pointer to a registry that is not const, so the const is cast
        // away. The cast pointer still shares the one registry, so a converter that wrote to it
        // would change what each view of it shows.
        return P_Zorun_ZLMDefinitions_new(Zorun::DefinitionsToZLMDefinitionsConverter::fromDefinitions(
            std::const_pointer_cast<Registry>(DefinitionsConstClass::held(self))));
    });
}

// The lookups by runtime id: name, keyword, doc and the result built from `registry`
// and `id`.
#define P_ZORUN_DEFINITIONS_CONST_LOOKUPS(X)                                                                       \
    X(query_type, "runtime_id", "Return the type or None.", P_Zorun_wrapTypeOrNone(registry.queryType(id)))                   \
    X(check_type, "runtime_id", "Return the type or raise.", P_Zorun::wrapType(registry.checkType(id)))           \
    X(query_concept, "runtime_id", "Return the concept or None.", P_Zorun_wrapTypeOrNone(registry.queryConcept(id)))          \
    X(check_concept, "runtime_id", "Return the concept or raise.", P_Zorun::wrapType(registry.checkConcept(id)))  \
    X(query_club, "runtime_id", "Return the club or None.", P_Zorun_wrapTypeOrNone(registry.queryClub(id)))                   \
    X(check_club, "runtime_id", "Return the club or raise.", P_Zorun::wrapType(registry.checkClub(id)))           \
    X(query_enumeration, "runtime_id", "Return the enum or None.", P_Zorun_wrapTypeOrNone(registry.queryEnumeration(id)))     \
    X(check_enumeration, "runtime_id", "Return the enum or raise.",                                               \
      P_Zorun::wrapType(registry.checkEnumeration(id)))                                                            \
    X(query_structure, "runtime_id", "Return a struct or None.", P_Zorun_wrapTypeOrNone(registry.queryStructure(id)))         \
    X(check_structure, "runtime_id", "Return a struct or raise.", P_Zorun::wrapType(registry.checkStructure(id))) \
    X(query_attachment, "attachment_runtime_id", "Return the attachment or None.",                                \
      P_Zorun_AttachmentOrNone(registry.queryAttachment(id)))                                                              \
    X(check_attachment, "attachment_runtime_id", "Return the attachment or raise.",                               \
      P_Zorun_Attachment_new(registry.checkAttachment(id)))

// Result is an expression that uses the name registry, so the local must be called that. The whole
// expression is evaluated inside guardObject, the core call as well as the encoding. types, for
// instance, becomes definitionsConst_types, which returns wrapTypes(registry.types()).
#define P_ZORUN_DEFINITIONS_CONST_LISTING(Name, Doc, Result)                 \
    PyObject* definitionsConst_##Name(PyObject* self, PyObject*) {           \
        return P_Zorun::guardObject([&]() -> PyObject* {                     \
            const Registry& registry = constRegistryOf(self);                     \
            return Result;                                                   \
        });                                                                  \
    }
// A line in the list gives only the function. To reach Python it also needs a row in addSlots, and
// the text that help shows is the one in that row.
P_ZORUN_DEFINITIONS_CONST_LISTINGS(P_ZORUN_DEFINITIONS_CONST_LISTING)
#undef P_ZORUN_DEFINITIONS_CONST_LISTING

// The uuid of the one ValueUUId argument, or false with the parser's error pending.
bool parseConstRuntimeId(PyObject* args, PyObject* kwargs, const char* format, const char* keyword, Zorun::UUId& id) {
    // Not static, because the function is shared: a static array would keep the keyword of the
    // first call, so after a query_type with "runtime_id" a query_attachment would no longer know
    // "attachment_runtime_id".
    const char* keywords[] = {keyword, nullptr};
    P_Zorun::ClassArgument uuid(P_Zorun_ValueUUId_type(), "zlzorun.ValueUUId");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), uuid.parserClass(),
                                     uuid.target()) ||
        !uuid.usable()) {
        return false;
    }
    // id is written only on success and by value, so it does not depend on the Python object
    // afterwards. On failure the caller returns without reading it.
    id = P_Zorun_ValueUUId_held(uuid.object())->id();
    return true;
}

// Parsing happens outside the guard, and a failure ends the call with the error already set. "O!:"
// and #Name join into one format, so query_type parses with "O!:query_type". Result may use both
// registry and id.
#define P_ZORUN_DEFINITIONS_CONST_LOOKUP(Name, Keyword, Doc, Result)                    \
    PyObject* definitionsConst_##Name(PyObject* self, PyObject* args, PyObject* kwargs) { \
        Zorun::UUId id;                                                                   \
        if (!parseConstRuntimeId(args, kwargs, "O!:" #Name, Keyword, id)) {                    \
            return nullptr;                                                               \
        }                                                                                 \
        return P_Zorun::guardObject([&]() -> PyObject* {                                  \
            const Registry& registry = constRegistryOf(self);                                  \
            return Result;                                                                \
        });                                                                               \
    }
// Six kinds, each as a pair, give twelve functions. A query passes its result through an OrNone
// function, so an empty pointer yields None; a check hands the core's result straight to the
// wrapper and leaves the refusal of an unknown id to the core.
P_ZORUN_DEFINITIONS_CONST_LOOKUPS(P_ZORUN_DEFINITIONS_CONST_LOOKUP)
#undef P_ZORUN_DEFINITIONS_CONST_LOOKUP

// "s" refuses what is not a str and a name holding a NUL character (ValueError).
PyObject* definitionsConst_query_types(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"name", nullptr};
    const char* name = nullptr;
    // name points into the str object, which args or kwargs keep alive until the method returns.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:query_types", const_cast<char**>(keywords), &name)) {
        return nullptr;
    }
    // Only the name is given, without a name space, so the answer is a list and not one type.
    return P_Zorun::guardObject([&] { return P_Zorun::wrapTypes(constRegistryOf(self).queryTypes(name)); });
}

PyObject* definitionsConst_concept_members(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type_concept", nullptr};
    PyObject* conceptType = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:concept_members", const_cast<char**>(keywords),
                                     &P_Zorun::checkedArgument<P_Zorun_TypeConcept_check, P_Zorun::TypeConceptClassName>, &conceptType)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeTypeConcepts(constRegistryOf(self).conceptMembers(P_Zorun_TypeConcept_held(conceptType)));
    });
}

// The registry of the one DefinitionsConst argument, or null with the parser's error
// pending.
PyObject* parseConstOther(PyObject* args, PyObject* kwargs, const char* format) {
    static const char* keywords[] = {"definitions", nullptr};
    // "O!" reads this class from the argument list, so a null has to end the call first. The class
    // is the view's own, hence contains and is_equal take another view: a Definitions is passed as
    // other.const().
    PyTypeObject* const type = DefinitionsConstClass::registeredType();
    PyObject* other = nullptr;
    if (type == nullptr ||
        !PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), type, &other)) {
        return nullptr;
    }
    // Borrowed from args or kwargs, so the callers use it within the call and do not release it.
    return other;
}

PyObject* definitionsConst_contains(PyObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* const other = parseConstOther(args, kwargs, "O!:contains");
    if (other == nullptr) {
        return nullptr;
    }
    // The view the method is called on is the one searched and the argument gives what is looked
    // for, so swapping them asks a different question.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeBool(constRegistryOf(self).contains(DefinitionsConstClass::held(other))); });
}

PyObject* definitionsConst_is_equal(PyObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* const other = parseConstOther(args, kwargs, "O!:is_equal");
    if (other == nullptr) {
        return nullptr;
    }
    // What is compared is the registries behind the views, not the two Python objects, which may
    // be distinct while they share one registry.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeBool(constRegistryOf(self).isEqual(DefinitionsConstClass::held(other))); });
}

PyObject* definitionsConst_extract(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"definitions_collector", nullptr};
    PyTypeObject* const type = P_Zorun_DefinitionsCollector_type();
    PyObject* collector = nullptr;
    // The class function returns null while the class is not registered, so the error is set by
    // hand. The test has to stand before the parser call, as "O!" must not get a null class.
    if (type == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.DefinitionsCollector is not registered");
        return nullptr;
    }
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:extract", const_cast<char**>(keywords), type, &collector)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The core builds a separate registry and this one is left as it is. The result is a
        // writable Definitions; the collector object keeps its own shared pointer and can go on
        // collecting.
        return P_Zorun_Definitions_new(constRegistryOf(self).extract(P_Zorun_DefinitionsCollector_held(collector)));
    });
}

PyObject* definitionsConst_encode(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_codec_instancing", nullptr};
    P_Zorun::ClassArgument codec = P_Zorun_DefinitionsCodecArgument();
    // The whole format is optional and keyword-only, so encode() is a complete call. The codec
    // argument then holds no object, which P_Zorun_DefinitionsCodec reads as the request for the
    // default.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$O!:encode", const_cast<char**>(keywords), codec.parserClass(),
                                     codec.target()) ||
        !codec.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // encode is a static function of the registry class that takes the shared pointer itself,
        // so held is used in place of constRegistryOf. Whoever decodes the blob has to name the
        // same codec, or name none if none was named here.
        return P_Zorun::encodeBlob(Registry::encode(DefinitionsConstClass::held(self), P_Zorun_DefinitionsCodec(codec)));
    });
}

PyObject* definitionsConst_write(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_writing", nullptr};
    P_Zorun::ClassArgument writing(P_Zorun_StreamWriting_type(), "zlzorun.StreamWriting");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:write", const_cast<char**>(keywords), writing.parserClass(),
                                     writing.target()) ||
        !writing.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // The output goes to the stream behind the writer object, so Python gets None.
        // Definitions.read is the way back.
        Zorun::DefinitionsWriter::write(DefinitionsConstClass::held(self), P_Zorun_StreamWriting_held(writing.object()));
        Py_RETURN_NONE;
    });
}

// The target of inject and discard: the argument given (None included), or null when
// it was left out; false with the parser's error pending.
bool parseConstTarget(PyObject* args, PyObject* kwargs, const char* format, PyObject*& target) {
    static const char* keywords[] = {"namespace", nullptr};
    // The parser leaves target alone when the argument is missing, so the callers start it at
    // null. inject() thus passes on null and inject(None) passes on the None object, and both
    // reach the constants code as they are.
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &target) != 0;
}

PyObject* definitionsConst_inject(PyObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* target = nullptr;
    if (!parseConstTarget(args, kwargs, "|O:inject", target)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::injectConstants(DefinitionsConstClass::held(self), target); });
}

PyObject* definitionsConst_discard(PyObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* target = nullptr;
    if (!parseConstTarget(args, kwargs, "|O:discard", target)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::discardConstants(DefinitionsConstClass::held(self), target); });
}

// These row macros leave out the comma at the end, so the table sets it. Name gives both the
// Python name and the function, as in types and definitionsConst_types.
#define P_ZORUN_NOARGS_ENTRY(Name, Doc) \
    {#Name, definitionsConst_##Name, METH_NOARGS, #Name "($self)\n--\n\n" Doc}
#define P_ZORUN_KEYWORDS_ENTRY(Name, Signature, Doc) \
    {#Name, P_Zorun::withKeywords(definitionsConst_##Name), METH_VARARGS | METH_KEYWORDS, Signature "\n--\n\n" Doc}
// Builds the signature from its parts: query_type with "runtime_id" gives "query_type($self,
// runtime_id)". The keyword here must be the one in the lookup list, which is what the parser
// accepts.
#define P_ZORUN_LOOKUP_ENTRY(Name, Keyword, Doc) \
    P_ZORUN_KEYWORDS_ENTRY(Name, #Name "($self, " Keyword ")", Doc)

void DefinitionsConstTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // The finished type points at these rows, so the array is static, and the row of nulls marks
    // its end. The functions made by the two lists and those written out above meet only here.
    static PyMethodDef methods[] = {
        P_ZORUN_NOARGS_ENTRY(types, "Return the topologically sorted list of types."),
        P_ZORUN_NOARGS_ENTRY(runtime_ids, "Return the set of runtime ID for all registered types."),
        P_ZORUN_LOOKUP_ENTRY(query_type, "runtime_id", "Return the type or None."),
        P_ZORUN_LOOKUP_ENTRY(check_type, "runtime_id", "Return the type or raise."),
        P_ZORUN_KEYWORDS_ENTRY(query_types, "query_types($self, name)", "Return the list of types."),
        P_ZORUN_NOARGS_ENTRY(concepts, "Return the list of concepts."),
        P_ZORUN_NOARGS_ENTRY(concept_runtime_ids, "Return the set of runtime ID for all concepts."),
        P_ZORUN_LOOKUP_ENTRY(query_concept, "runtime_id", "Return the concept or None."),
        P_ZORUN_LOOKUP_ENTRY(check_concept, "runtime_id", "Return the concept or raise."),
        P_ZORUN_KEYWORDS_ENTRY(concept_members, "concept_members($self, type_concept)",
                               "Return the list of related concepts."),
        P_ZORUN_NOARGS_ENTRY(clubs, "Return the list of clubs."),
        P_ZORUN_NOARGS_ENTRY(club_runtime_ids, "Return the set of runtime ID for all clubs."),
        P_ZORUN_LOOKUP_ENTRY(query_club, "runtime_id", "Return the club or None."),
        P_ZORUN_LOOKUP_ENTRY(check_club, "runtime_id", "Return the club or raise."),
        P_ZORUN_NOARGS_ENTRY(enumerations, "Return the list of enums."),
        P_ZORUN_NOARGS_ENTRY(enumeration_runtime_ids, "Return the set of runtime ID for all enums."),
        P_ZORUN_LOOKUP_ENTRY(query_enumeration, "runtime_id", "Return the enum or None."),
        P_ZORUN_LOOKUP_ENTRY(check_enumeration, "runtime_id", "Return the enum or raise."),
        P_ZORUN_NOARGS_ENTRY(structures, "Return the list of structs."),
        P_ZORUN_NOARGS_ENTRY(structure_runtime_ids, "Return the set of runtime ID for all structs."),
        P_ZORUN_LOOKUP_ENTRY(query_structure, "runtime_id", "Return a struct or None."),
        P_ZORUN_LOOKUP_ENTRY(check_structure, "runtime_id", "Return a struct or raise."),
        P_ZORUN_NOARGS_ENTRY(attachments, "Return the list of attachments."),
        P_ZORUN_NOARGS_ENTRY(attachment_runtime_ids, "Return the set of runtime ID for all attachments."),
        P_ZORUN_LOOKUP_ENTRY(query_attachment, "attachment_runtime_id", "Return the attachment or None."),
        P_ZORUN_LOOKUP_ENTRY(check_attachment, "attachment_runtime_id", "Return the attachment or raise."),
        P_ZORUN_KEYWORDS_ENTRY(contains, "contains($self, definitions)",
                               "return True if the types and attachments of the definitions are known.\n"),
        P_ZORUN_NOARGS_ENTRY(collector, "Return a collector."),
        P_ZORUN_KEYWORDS_ENTRY(extract, "extract($self, definitions_collector)",
                               "Create and return a new Definitions from the collected types."),
        P_ZORUN_KEYWORDS_ENTRY(is_equal, "is_equal($self, definitions)",
                               "Return True if self and definitions are equals."),
        P_ZORUN_NOARGS_ENTRY(hexdigest, "Return the hexdigest."),
        P_ZORUN_NOARGS_ENTRY(copy, "Return a copy immutable of the definitions."),
        P_ZORUN_NOARGS_ENTRY(to_zlm_definitions, "Convert and return a ZLMDefinition."),
        P_ZORUN_KEYWORDS_ENTRY(encode, "encode($self, *, stream_codec_instancing=None)",
                               "Return the blob that encodes the definitions with a\n"
                               "StreamTokenBinaryCodec if not specified."),
        P_ZORUN_KEYWORDS_ENTRY(write, "write($self, stream_writing)", "Write to a stream."),
        P_ZORUN_KEYWORDS_ENTRY(inject, "inject($self, namespace=None)",
                               "Fill a namespace with constants for all definitions.\n"
                               "If namespace is None, the __main__ module is used.\n"
                               "When using an embedded editor, pass globals() as namespace.\n"
                               "<namespace>_T_<name> for a concept or a club.\n"
                               "<namespace>_K_<name> for a key of a concept or a club.\n"
                               "<namespace>_S_<name> for a structure.\n"
                               "<namespace>_E_<name> for a enumeration.\n"
                               "<namespace>_P_<name>_... is the path for a property of the structure.\n"
                               "<namespace>_A_<key.name>_<name> for an attachment.\n"),
        P_ZORUN_KEYWORDS_ENTRY(discard, "discard($self, namespace=None)",
                               "Remove injected constants from a namespace.\n"
                               "If namespace is None, the __main__ module is used."),
        {nullptr, nullptr, 0, nullptr}};
    // The methods are the only slot. Without Py_tp_new and with the flag in the traits, a view
    // reaches Python only from native code such as Definitions.const().
    slots.push_back({Py_tp_methods, methods});
}

#undef P_ZORUN_NOARGS_ENTRY
#undef P_ZORUN_KEYWORDS_ENTRY
#undef P_ZORUN_LOOKUP_ENTRY

}  // namespace

PyObject* P_Zorun_DefinitionsConst_new(Zorun::DefinitionsConst&& definitions) {
    return DefinitionsConstClass::wrap(std::move(definitions));
}
PyTypeObject* P_Zorun_DefinitionsConst_type() noexcept { return DefinitionsConstClass::type(); }
// Gives out another share of the registry, so the caller may keep it longer than the Python object
// lives.
Zorun::DefinitionsConst P_Zorun_DefinitionsConst_held(PyObject* object) { return DefinitionsConstClass::held(object); }
PyObject* P_Zorun_wrapTypeOrNone(const std::shared_ptr<Zorun::Type>& type) {
    // An empty pointer is an ordinary answer for a query, so it becomes None with no error set.
    // Concepts, clubs, enumerations and structures come here too, as their pointers convert to a
    // pointer to Type.
    if (!type) {
        Py_RETURN_NONE;
    }
    return P_Zorun::wrapType(type);
}

// Attachments have a wrapper of their own, hence this second function beside the one for types.
// The pointer is moved on, so the caller must not count on it after the call.
PyObject* P_Zorun_AttachmentOrNone(std::shared_ptr<Zorun::Attachment>&& attachment) {
    if (!attachment) {
        Py_RETURN_NONE;
    }
    return P_Zorun_Attachment_new(std::move(attachment));
}

int P_Zorun_DefinitionsConst_adopt(PyObject* module) { return DefinitionsConstClass::adoptFrom(module); }

// A new argument is made for each call, since the parser writes into it. encode and decode both
// start here, which keeps the accepted class and its name the same for both.
P_Zorun::ClassArgument P_Zorun_DefinitionsCodecArgument() {
    return {P_Zorun_StreamCodecInstancing_type(), "zlzorun.StreamCodecInstancing"};
}

std::shared_ptr<Zorun::StreamCodecInstancing> P_Zorun_DefinitionsCodec(const P_Zorun::ClassArgument& codec) {
    // A null object means the keyword was left out, so it is tested before the held function is
    // called on it.
    if (codec.object() == nullptr) {
        return Zorun::StreamTokenBinaryCodec::instance();
    }
    return P_Zorun_StreamCodecInstancing_held(codec.object());
}

// Until this has run, or adopt has taken the class from a module, the class function above returns
// null.
int P_Zorun_DefinitionsConst_register(PyObject* module) { return DefinitionsConstClass::registerIn(module); }
