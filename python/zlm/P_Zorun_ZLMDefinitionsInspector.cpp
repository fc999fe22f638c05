// zlzorun.ZLMDefinitionsInspector: the lookups in one set of ZLM definitions, built once
// from them: type names of concepts, clubs, enumerations and structures, identifiers of
// attachments and UUIDs of pools, each listed, queried (None when missing) and checked
// (raising when missing), and the shortest text of a type name.
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/types/P_Zorun_NameClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueUUId.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

#include <optional>
#include <string>

namespace {

using P_Zorun::ClassArgument;
using P_Zorun::wrapModelOrNone;
using Inspector = Zorun::ZLMDefinitionsInspector;

PyObject* zlmInspectorNew(PyTypeObject* type, PyObject* args, PyObject* kwargs);

// The methods in the class's order: each kind's listing, query and check, then the
// shortest text and the name spaces. LISTING(name, doc, result from `inspector`);
// LOOKUP(name, key kind, doc, result from `inspector` and `key`: a type name, an
// identifier or a uuid).
#define P_ZORUN_ZLM_INSPECTOR_METHODS(LISTING, LOOKUP)                                                              \
    LISTING(concept_type_names, "Return the set of TypeName for all concepts.",                                     \
            P_Zorun::encodeTypeNameSet(inspector.conceptTypeNames()))                                               \
    LOOKUP(query_concept, TypeName, "Return the concept or None.",                                                  \
           wrapModelOrNone(inspector.queryConcept(key), P_Zorun_ZLMConcept_new))                                    \
    LOOKUP(check_concept, TypeName, "Return the concept or raise.", P_Zorun_ZLMConcept_new(inspector.checkConcept(key))) \
    LISTING(club_type_names, "Return the set of TypeName for all clubs.",                                           \
            P_Zorun::encodeTypeNameSet(inspector.clubTypeNames()))                                                  \
    LOOKUP(query_club, TypeName, "Return the club or None.", wrapModelOrNone(inspector.queryClub(key), P_Zorun_ZLMClub_new)) \
    LOOKUP(check_club, TypeName, "Return the club or raise.", P_Zorun_ZLMClub_new(inspector.checkClub(key)))          \
    LISTING(enumeration_type_names, "Return the set of TypeName for all enums.",                                    \
            P_Zorun::encodeTypeNameSet(inspector.enumerationTypeNames()))                                           \
    LOOKUP(query_enumeration, TypeName, "Return the enum or None.",                                                 \
           wrapModelOrNone(inspector.queryEnumeration(key), P_Zorun_ZLMEnumeration_new))                            \
    LOOKUP(check_enumeration, TypeName, "Return the enum or raise.",                                                \
           P_Zorun_ZLMEnumeration_new(inspector.checkEnumeration(key)))                                             \
    LISTING(structure_type_names, "Return the set of TypeName for all structs.",                                    \
            P_Zorun::encodeTypeNameSet(inspector.structureTypeNames()))                                             \
    LOOKUP(query_structure, TypeName, "Return a struct or None.",                                                   \
           wrapModelOrNone(inspector.queryStructure(key), P_Zorun_ZLMStructure_new))                                \
    LOOKUP(check_structure, TypeName, "Return a struct or raise.", P_Zorun_ZLMStructure_new(inspector.checkStructure(key))) \
    LISTING(attachment_identifiers, "Return the set of identifiers for all attachments.",                           \
            P_Zorun::encodeStringSet(inspector.attachmentIdentifiers()))                                            \
    LOOKUP(query_attachment, Identifier, "Return the attachment or None.",                                          \
           wrapModelOrNone(inspector.queryAttachment(key), P_Zorun_ZLMAttachment_new))                              \
    LOOKUP(check_attachment, Identifier, "Return the attachment or raise.",                                         \
           P_Zorun_ZLMAttachment_new(inspector.checkAttachment(key)))                                               \
    LISTING(function_pool_ids, "Return the set of uuid for all function pools.",                                    \
            P_Zorun::encodeUUIdSet(inspector.functionPoolIds()))                                                    \
    LOOKUP(query_function_pool, UUId, "Return the function pool or None.",                                          \
           wrapModelOrNone(inspector.queryFunctionPool(key), P_Zorun_ZLMFunctionPool_new))                          \
    LOOKUP(check_function_pool, UUId, "Return the function pool or raise.",                                         \
           P_Zorun_ZLMFunctionPool_new(inspector.checkFunctionPool(key)))                                           \
    LISTING(attachment_function_pool_ids, "Return the set of uuid for all function pools.",                         \
            P_Zorun::encodeUUIdSet(inspector.attachmentFunctionPoolIds()))                                          \
    LOOKUP(query_attachment_function_pool, UUId, "Return the attachment function pool or None.",                    \
           wrapModelOrNone(inspector.queryAttachmentFunctionPool(key), P_Zorun_ZLMAttachmentFunctionPool_new))      \
    LOOKUP(check_attachment_function_pool, UUId, "Return the attachment function pool or raise.",                   \
           P_Zorun_ZLMAttachmentFunctionPool_new(inspector.checkAttachmentFunctionPool(key)))                       \
    LOOKUP(representation, TypeName, "Return the shortest representation of the TypeName.",                         \
           P_Zorun::encodeString(inspector.representation(key)))                                                    \
    LISTING(name_spaces, "Return the set of NameSpace for all TypNames.", P_Zorun::encodeNameSpaceSet(inspector.nameSpaces()))

#define P_ZORUN_ZLM_INSPECTOR_KEYWORD_TypeName "type_name"
#define P_ZORUN_ZLM_INSPECTOR_KEYWORD_Identifier "identifier"
#define P_ZORUN_ZLM_INSPECTOR_KEYWORD_UUId "uuid"

// The three kinds of key, each with its keyword above: the parse of the one argument into the key
// (false with the parser's error pending).
struct ZLMInspectorTypeName {
    static bool parse(PyObject* args, PyObject* kwargs, const char* format, std::optional<Zorun::TypeName>& key) {
        const char* keywords[] = {P_ZORUN_ZLM_INSPECTOR_KEYWORD_TypeName, nullptr};
        ClassArgument typeName(P_Zorun_TypeName_type(), "zlzorun.TypeName");
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), typeName.parserClass(),
                                         typeName.target()) ||
            !typeName.usable()) {
            return false;
        }
        key = P_Zorun_TypeName_held(typeName.object());
        return true;
    }
};

struct ZLMInspectorIdentifier {
    // "s" refuses a str holding a NUL character (ValueError).
    static bool parse(PyObject* args, PyObject* kwargs, const char* format, std::optional<std::string>& key) {
        const char* keywords[] = {P_ZORUN_ZLM_INSPECTOR_KEYWORD_Identifier, nullptr};
        const char* identifier = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &identifier)) {
            return false;
        }
        key = identifier;
        return true;
    }
};

struct ZLMInspectorUUId {
    static bool parse(PyObject* args, PyObject* kwargs, const char* format, std::optional<Zorun::UUId>& key) {
        const char* keywords[] = {P_ZORUN_ZLM_INSPECTOR_KEYWORD_UUId, nullptr};
        ClassArgument uuid(P_Zorun_ValueUUId_type(), "zlzorun.ValueUUId");
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), uuid.parserClass(),
                                         uuid.target()) ||
            !uuid.usable()) {
            return false;
        }
        key = P_Zorun_ValueUUId_held(uuid.object())->id();
        return true;
    }
};

// The parser's format of each kind of key.
#define P_ZORUN_ZLM_INSPECTOR_FORMAT_TypeName "O!"
#define P_ZORUN_ZLM_INSPECTOR_FORMAT_Identifier "s"
#define P_ZORUN_ZLM_INSPECTOR_FORMAT_UUId "O!"
#define P_ZORUN_ZLM_INSPECTOR_KEY_TypeName Zorun::TypeName
#define P_ZORUN_ZLM_INSPECTOR_KEY_Identifier std::string
#define P_ZORUN_ZLM_INSPECTOR_KEY_UUId Zorun::UUId

struct ZLMDefinitionsInspectorTraits
    : P_Zorun::ZLMModelTraits<Zorun::ZLMDefinitionsInspector, ZLMDefinitionsInspectorTraits> {
    static constexpr const char* name = "zlzorun.ZLMDefinitionsInspector";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "ZLMDefinitionsInspector(definitions).\nA class used to retrieve registered concepts, clubs, enumerations,\n"
        "structures from TypeName and attachments from identifier.";
    static PyMethodDef methods[];
    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&zlmInspectorNew)});
        slots.push_back({Py_tp_methods, methods});
    }
};

using ZLMDefinitionsInspectorClass = P_Zorun::Class<ZLMDefinitionsInspectorTraits>;

const Inspector& zlmInspectorOf(PyObject* self) { return *ZLMDefinitionsInspectorClass::held(self); }

constexpr char zlmDefinitionsClassName[] = "zlzorun.ZLMDefinitions";

PyObject* zlmInspectorNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"definitions", nullptr};
    PyObject* definitions = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&:ZLMDefinitionsInspector", const_cast<char**>(keywords),
                                     &P_Zorun::checkedArgument<P_Zorun_ZLMDefinitions_check, zlmDefinitionsClassName>,
                                     &definitions)) {
        return nullptr;
    }
    return ZLMDefinitionsInspectorClass::construct(
        type, [&] { return Inspector::make(P_Zorun_ZLMDefinitions_held(definitions)); });
}

#define P_ZORUN_ZLM_INSPECTOR_LISTING(Name, Doc, Result)                      \
    PyObject* zlmInspector_##Name(PyObject* self, PyObject*) {                \
        return P_Zorun::guardObject([&]() -> PyObject* {                      \
            const Inspector& inspector = zlmInspectorOf(self);                \
            return Result;                                                    \
        });                                                                   \
    }
#define P_ZORUN_ZLM_INSPECTOR_NONE(...)
P_ZORUN_ZLM_INSPECTOR_METHODS(P_ZORUN_ZLM_INSPECTOR_LISTING, P_ZORUN_ZLM_INSPECTOR_NONE)
#undef P_ZORUN_ZLM_INSPECTOR_LISTING

#define P_ZORUN_ZLM_INSPECTOR_LOOKUP(Name, Kind, Doc, Result)                                             \
    PyObject* zlmInspector_##Name(PyObject* self, PyObject* args, PyObject* kwargs) {                     \
        std::optional<P_ZORUN_ZLM_INSPECTOR_KEY_##Kind> parsed;                                           \
        if (!ZLMInspector##Kind::parse(args, kwargs, P_ZORUN_ZLM_INSPECTOR_FORMAT_##Kind ":" #Name, parsed)) { \
            return nullptr;                                                                               \
        }                                                                                                 \
        return P_Zorun::guardObject([&]() -> PyObject* {                                                  \
            const Inspector& inspector = zlmInspectorOf(self);                                            \
            const auto& key = *parsed;                                                                    \
            return Result;                                                                                \
        });                                                                                               \
    }
P_ZORUN_ZLM_INSPECTOR_METHODS(P_ZORUN_ZLM_INSPECTOR_NONE, P_ZORUN_ZLM_INSPECTOR_LOOKUP)
#undef P_ZORUN_ZLM_INSPECTOR_LOOKUP

#define P_ZORUN_ZLM_INSPECTOR_LISTING_ENTRY(Name, Doc, Result) \
    {#Name, zlmInspector_##Name, METH_NOARGS, #Name "($self)\n--\n\n" Doc},
#define P_ZORUN_ZLM_INSPECTOR_LOOKUP_ENTRY(Name, Kind, Doc, Result)                                  \
    {#Name, P_Zorun::withKeywords(zlmInspector_##Name), METH_VARARGS | METH_KEYWORDS,               \
     #Name "($self, " P_ZORUN_ZLM_INSPECTOR_KEYWORD_##Kind ")\n--\n\n" Doc},

PyMethodDef ZLMDefinitionsInspectorTraits::methods[] = {
    P_ZORUN_ZLM_INSPECTOR_METHODS(P_ZORUN_ZLM_INSPECTOR_LISTING_ENTRY, P_ZORUN_ZLM_INSPECTOR_LOOKUP_ENTRY)
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

P_ZORUN_ZLM_CLASS_FUNCTIONS(ZLMDefinitionsInspector)
