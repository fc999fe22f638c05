// zlzorun.DefinitionsInspector: an index of a registry's types by type name and of its
// attachments by identifier, built once when the object is made.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/types/P_Zorun_NameClasses.h"

#include "core/registry/Zorun_DefinitionsInspector.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeStructure.h"

namespace {

// Exposes a core definitions inspector to Python as a class whose lookups all run against one core
// object. Creation goes through inspectorNew, which checks the single argument and builds the core
// object from the registry held by it. The methods are generated from one macro list that is
// expanded twice, first into wrapper functions and then into the Python method table, so the two
// cannot drift apart. A call parses its argument if it has one, fetches the core object from self,
// evaluates the result expression of its list entry inside guardObject and returns the new Python
// object.
struct DefinitionsInspectorTraits {
    using Held = std::shared_ptr<Zorun::DefinitionsInspector>;
    static constexpr const char* name = "zlzorun.DefinitionsInspector";
    // No flag forbids instantiation, because Python code makes this object itself through the
    // Py_tp_new slot that addSlots installs.
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "DefinitionsInspector(definitions).\nA class used to retrieve registered concepts, clubs, enumerations,\n"
        "structures and attachments from TypeName.";
    // Only declared here: the definition has to come after the generated functions, and those need
    // DefinitionsInspectorClass, which in turn is built on this struct.
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using DefinitionsInspectorClass = P_Zorun::Class<DefinitionsInspectorTraits>;

// The reference points at the core object owned by self, so it must not be kept beyond the call
// during which Python holds self.
const Zorun::DefinitionsInspector& inspectorOf(PyObject* self) { return *DefinitionsInspectorClass::held(self); }

// Runs for DefinitionsInspector(registry), with the registry given by position or as definitions=.
// Null means that no object was made and tells CPython that an exception is pending.
PyObject* inspectorNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"definitions", nullptr};
    P_Zorun::ClassArgument definitions(P_Zorun_DefinitionsConst_type(), "zlzorun.DefinitionsConst");
    // For "O!" the parser consumes two variadic arguments, first the class to check against and
    // then the address that receives the object, so parserClass() must come before target(). The
    // name after the colon appears in the parser's error messages. usable() is asked only after
    // parsing has succeeded, since || stops at the first true operand.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:DefinitionsInspector", const_cast<char**>(keywords),
                                     definitions.parserClass(), definitions.target()) ||
        !definitions.usable()) {
        return nullptr;
    }
    // The core inspector is made inside the callable, after the argument has passed its checks, so
    // make never sees a rejected object. The argument is a borrowed reference, kept alive by the
    // caller's args or kwargs for the duration of the call, and therefore needs no release.
    return DefinitionsInspectorClass::construct(type, [&] {
        return Zorun::DefinitionsInspector::make(P_Zorun_DefinitionsConst_held(definitions.object()));
    });
}

// The methods without arguments: name, doc and the result built from `inspector`.
#define P_ZORUN_INSPECTOR_LISTING(Name, Doc, Result)                         \
    PyObject* inspector_##Name(PyObject* self, PyObject*) {                  \
        return P_Zorun::guardObject([&]() -> PyObject* {                     \
            const Zorun::DefinitionsInspector& inspector = inspectorOf(self); \
            return Result;                                                   \
        });                                                                  \
    }

// The lookups by type name: name, doc and the result built from `inspector` and
// `typeName`.
#define P_ZORUN_INSPECTOR_BY_TYPE_NAME(Name, Doc, Result)                                                      \
    PyObject* inspector_##Name(PyObject* self, PyObject* args, PyObject* kwargs) {                             \
        const Zorun::TypeName* found = parseTypeName(args, kwargs, "O!:" #Name);                               \
        if (found == nullptr) {                                                                                \
            return nullptr;                                                                                    \
        }                                                                                                      \
        return P_Zorun::guardObject([&]() -> PyObject* {                                                       \
            const Zorun::DefinitionsInspector& inspector = inspectorOf(self);                                  \
            const Zorun::TypeName& typeName = *found;                                                          \
            return Result;                                                                                     \
        });                                                                                                    \
    }

// The lookups by identifier: name, doc and the result built from `inspector` and
// `identifier`.
#define P_ZORUN_INSPECTOR_BY_IDENTIFIER(Name, Doc, Result)                                   \
    PyObject* inspector_##Name(PyObject* self, PyObject* args, PyObject* kwargs) {           \
        static const char* keywords[] = {"identifier", nullptr};                             \
        const char* text = nullptr;                                                          \
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:" #Name, const_cast<char**>(keywords), &text)) { \
            return nullptr;                                                                  \
        }                                                                                    \
        return P_Zorun::guardObject([&]() -> PyObject* {                                     \
            const Zorun::DefinitionsInspector& inspector = inspectorOf(self);                \
            const std::string identifier(text);                                              \
            return Result;                                                                   \
        });                                                                                  \
    }

// The type name held by the one TypeName argument, or null with the parser's error
// pending.
const Zorun::TypeName* parseTypeName(PyObject* args, PyObject* kwargs, const char* format) {
    // The parser requires the null at the end of the keyword list. Every lookup by type name
    // shares this list, so the Python keyword is type_name in all of them, and renaming it here
    // means renaming it in the signature text of the table entries too.
    static const char* keywords[] = {"type_name", nullptr};
    P_Zorun::ClassArgument typeName(P_Zorun_TypeName_type(), "zlzorun.TypeName");
    // The format comes from the macro as "O!:" joined with the method name, for example
    // "O!:query_club", so that a parser error names the method that was really called.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), typeName.parserClass(),
                                     typeName.target()) ||
        !typeName.usable()) {
        return nullptr;
    }
    // This is the address of the name held by the Python object, not of a copy. It stays valid
    // because args or kwargs keep that object alive until the wrapper returns, so it must not be
    // stored for later use.
    return &P_Zorun_TypeName_held(typeName.object());
}

// Every method in method-table order: its kind, name, doc and result.
#define P_ZORUN_INSPECTOR_METHODS(X)                                                                              \
    X(LISTING, concept_type_names, "Return the set of TypeName for all concepts.",                               \
      P_Zorun::encodeTypeNameSet(inspector.conceptTypeNames()))                                                   \
    X(BY_TYPE_NAME, query_concept, "Return the concept or None.", P_Zorun_wrapTypeOrNone(inspector.queryConcept(typeName)))   \
    X(BY_TYPE_NAME, check_concept, "Return the concept or raise.",                                                \
      P_Zorun::wrapType(inspector.checkConcept(typeName)))                                                        \
    X(LISTING, club_type_names, "Return the set of TypeName for all clubs.",                                     \
      P_Zorun::encodeTypeNameSet(inspector.clubTypeNames()))                                                      \
    X(BY_TYPE_NAME, query_club, "Return the club or None.", P_Zorun_wrapTypeOrNone(inspector.queryClub(typeName)))            \
    X(BY_TYPE_NAME, check_club, "Return the club or raise.", P_Zorun::wrapType(inspector.checkClub(typeName)))    \
    X(LISTING, enumeration_type_names, "Return the set of TypeName for all enums.",                              \
      P_Zorun::encodeTypeNameSet(inspector.enumerationTypeNames()))                                               \
    X(BY_TYPE_NAME, query_enumeration, "Return the enum or None.",                                                \
      P_Zorun_wrapTypeOrNone(inspector.queryEnumeration(typeName)))                                                           \
    X(BY_TYPE_NAME, check_enumeration, "Return the enum or raise.",                                               \
      P_Zorun::wrapType(inspector.checkEnumeration(typeName)))                                                    \
    X(LISTING, structure_type_names, "Return the set of TypeName for all structs.",                              \
      P_Zorun::encodeTypeNameSet(inspector.structureTypeNames()))                                                 \
    X(BY_TYPE_NAME, query_structure, "Return a struct or None.", P_Zorun_wrapTypeOrNone(inspector.queryStructure(typeName)))  \
    X(BY_TYPE_NAME, check_structure, "Return a struct or raise.",                                                 \
      P_Zorun::wrapType(inspector.checkStructure(typeName)))                                                      \
    X(LISTING, attachment_identifiers, "Return the set of identifiers for all attachments.",                     \
      P_Zorun::encodeStringSet(inspector.attachmentIdentifiers()))                                                \
    X(BY_IDENTIFIER, query_attachment, "Return the attachment or None.",                                          \
      P_Zorun_AttachmentOrNone(inspector.queryAttachment(identifier)))                                                    \
    X(BY_IDENTIFIER, check_attachment, "Return the attachment or raise.",                                         \
      P_Zorun_Attachment_new(inspector.checkAttachment(identifier)))                                              \
    X(LISTING, name_spaces, "Return the set of NameSpace for all TypNames.",                                     \
      P_Zorun::encodeNameSpaceSet(inspector.nameSpaces()))                                                        \
    X(BY_TYPE_NAME, representation, "Return the shortest representation of the TypeName.",                       \
      P_Zorun::encodeString(inspector.representation(typeName)))

// Kind selects the wrapper template by token pasting: LISTING, BY_TYPE_NAME or BY_IDENTIFIER. A
// new kind needs both a P_ZORUN_INSPECTOR_ macro and a P_ZORUN_INSPECTOR_ENTRY_ macro with that
// suffix.
#define P_ZORUN_INSPECTOR_DEFINE(Kind, Name, Doc, Result) P_ZORUN_INSPECTOR_##Kind(Name, Doc, Result)
// First expansion, into functions. The entry (BY_TYPE_NAME, query_club, ...) becomes
// inspector_query_club, which calls parseTypeName and then evaluates its result expression. That
// expression relies on the local names inspector, typeName and identifier, so renaming one inside
// a template breaks the entries that use it. A comma outside parentheses in a result would split
// the macro argument. Identifier lookups parse with "s", which refuses anything but a str and also
// a str with an embedded null character, and copy the text into a std::string.
P_ZORUN_INSPECTOR_METHODS(P_ZORUN_INSPECTOR_DEFINE)
#undef P_ZORUN_INSPECTOR_DEFINE

#define P_ZORUN_INSPECTOR_ENTRY_LISTING(Name, Doc) {#Name, inspector_##Name, METH_NOARGS, #Name "($self)\n--\n\n" Doc},
#define P_ZORUN_INSPECTOR_ENTRY_BY_TYPE_NAME(Name, Doc)                                 \
    {#Name, P_Zorun::withKeywords(inspector_##Name), METH_VARARGS | METH_KEYWORDS,      \
     #Name "($self, type_name)\n--\n\n" Doc},
#define P_ZORUN_INSPECTOR_ENTRY_BY_IDENTIFIER(Name, Doc)                                \
    {#Name, P_Zorun::withKeywords(inspector_##Name), METH_VARARGS | METH_KEYWORDS,      \
     #Name "($self, identifier)\n--\n\n" Doc},
#define P_ZORUN_INSPECTOR_ENTRY(Kind, Name, Doc, Result) P_ZORUN_INSPECTOR_ENTRY_##Kind(Name, Doc)

void DefinitionsInspectorTraits::addSlots(std::vector<PyType_Slot>& slots) {
    // Second expansion, into table rows; the result expression is dropped here. The array is
    // static because CPython keeps pointing at the method definitions for as long as the type
    // lives. Each row brings its own trailing comma, so the null entry that ends the table follows
    // directly. The text up to the "--" line becomes the method's __text_signature__ and the rest
    // its __doc__, which is why each doc must be a string literal that the preprocessor can join.
    static PyMethodDef methods[] = {P_ZORUN_INSPECTOR_METHODS(P_ZORUN_INSPECTOR_ENTRY){nullptr, nullptr, 0, nullptr}};
    // Slots carry untyped pointers, so the compiler does not check the signature: inspectorNew
    // must keep the (type, args, kwargs) form of a newfunc.
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&inspectorNew)});
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace

// Everything above has internal linkage, so this function is the way for the rest of the binding
// to add the class to a module.
int P_Zorun_DefinitionsInspector_register(PyObject* module) { return DefinitionsInspectorClass::registerIn(module); }
