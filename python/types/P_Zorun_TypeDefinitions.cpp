// The classes of the user-defined types that only a definitions registry makes:
// zlzorun.TypeConcept, TypeClub, TypeEnumeration and TypeStructure. Python code
// receives their objects and never constructs them.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/types/P_Zorun_TypeDescriptorClasses.h"
#include "python/types/P_Zorun_TypeProtocol.h"

#include <functional>
#include <string>

namespace {

namespace DefinitionsProtocol = P_Zorun::TypeProtocol;

constexpr unsigned DefinitionTypeFlags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
constexpr const char* DefinitionTypeDocumentationDoc = "documentation($self)\n--\n\nReturn the documentation.";

template <typename Kind>
PyObject* definitionTypeDocumentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(Kind::core(self)->documentation()); });
}

// The protocol's members with type_name and documentation, in method-table order.
template <typename Kind>
std::vector<PyMethodDef> definitionTypeMembers(const char* documentationDoc = DefinitionTypeDocumentationDoc) {
    std::vector<PyMethodDef> members = DefinitionsProtocol::protocolMethods<Kind>();
    members.push_back(DefinitionsProtocol::typeNameMethod<Kind>());
    members.push_back({"documentation", definitionTypeDocumentation<Kind>, METH_NOARGS, documentationDoc});
    return members;
}

// The one str argument of a lookup by name, under the given keyword; null with the
// parser's error.
const char* definitionTypeName(PyObject* args, PyObject* kwargs, const char* keyword) {
    const char* keywords[] = {keyword, nullptr};
    const char* text = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s", const_cast<char**>(keywords), &text)) {
        return nullptr;
    }
    return text;
}

struct TypeConceptTraits : DefinitionsProtocol::HeldKind<TypeConceptTraits, Zorun::TypeConcept, DefinitionTypeFlags> {
    static constexpr const char* name = "zlzorun.TypeConcept";
    static constexpr const char* doc =
        "A class used to represent a concept type.\n\nNote: Not directly instantiable.\n";

    static PyObject* parent(PyObject* self, PyObject*) {
        return P_Zorun::guardObject([&]() -> PyObject* {
            const std::shared_ptr<Zorun::TypeConcept>& parentType = core(self)->parent();
            if (!parentType) {
                Py_RETURN_NONE;
            }
            return P_Zorun::wrapType(parentType);
        });
    }

    static void addSlots(std::vector<PyType_Slot>& slots);
};

using TypeConceptClass = P_Zorun::Class<TypeConceptTraits>;

// is_member of a concept or a club: the argument must be a zlzorun.TypeConcept.
template <typename Kind>
PyObject* definitionTypeIsMember(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type_concept", nullptr};
    PyTypeObject* const conceptClass = TypeConceptClass::registeredType();
    PyObject* other = nullptr;
    if (conceptClass == nullptr ||
        !PyArg_ParseTupleAndKeywords(args, kwargs, "O!", const_cast<char**>(keywords), conceptClass, &other)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeBool(Kind::core(self)->isMember(TypeConceptClass::held(other))); });
}

void TypeConceptTraits::addSlots(std::vector<PyType_Slot>& slots) {
    std::vector<PyMethodDef> own = definitionTypeMembers<TypeConceptTraits>();
    own.push_back({"parent", parent, METH_NOARGS, "parent($self)\n--\n\nReturn the parent concept or None."});
    own.push_back(DefinitionsProtocol::castMethod<TypeConceptTraits>(
        "cast($self, type)\n--\n\nReturn a concept or raise."));
    own.push_back({"is_member", P_Zorun::withKeywords(definitionTypeIsMember<TypeConceptTraits>),
                   METH_VARARGS | METH_KEYWORDS,
                   "is_member($self, type_concept)\n--\n\nReturn True if type_concept is related."});
    static std::vector<PyMethodDef> methods = DefinitionsProtocol::methodTable({own});
    DefinitionsProtocol::addTypeSlots<TypeConceptTraits>(slots, methods);
}

struct TypeClubTraits : DefinitionsProtocol::HeldKind<TypeClubTraits, Zorun::TypeClub, DefinitionTypeFlags> {
    static constexpr const char* name = "zlzorun.TypeClub";
    static constexpr const char* doc = "A class used to represent a club type.\n\nNote: Not directly instantiable.\n";

    static PyObject* members(PyObject* self, PyObject*) {
        return P_Zorun::guardObject([&] { return P_Zorun::encodeTypeConcepts(core(self)->members()); });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        std::vector<PyMethodDef> own = definitionTypeMembers<TypeClubTraits>();
        own.push_back({"is_member", P_Zorun::withKeywords(definitionTypeIsMember<TypeClubTraits>),
                       METH_VARARGS | METH_KEYWORDS,
                       "is_member($self, type_concept)\n--\n\nReturn True type_concept is a member."});
        own.push_back({"members", members, METH_NOARGS, "members($self)\n--\n\nReturn the list of concepts."});
        own.push_back(DefinitionsProtocol::castMethod<TypeClubTraits>(
            "cast($self, type)\n--\n\nReturn a type club or raise."));
        static std::vector<PyMethodDef> methods = DefinitionsProtocol::methodTable({own});
        DefinitionsProtocol::addTypeSlots<TypeClubTraits>(slots, methods);
    }
};

// cases() or fields(): a new object per record, in declaration order.
template <typename Kind, auto Records>
PyObject* definitionTypeRecords(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeTypeRecords(std::invoke(Records, *Kind::core(self)), Kind::makeRecord); });
}

// query or check of an enumeration or structure by the record's name (under the kind's
// keyword): the record that Lookup finds, None when it finds none.
template <typename Kind, auto Lookup>
PyObject* definitionTypeLookup(PyObject* self, PyObject* args, PyObject* kwargs) {
    const char* const recordName = definitionTypeName(args, kwargs, Kind::lookupKeyword);
    if (recordName == nullptr) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::encodeOptionalTypeRecord(Lookup(*Kind::core(self), recordName), Kind::makeRecord);
    });
}

template <typename Kind, auto Lookup>
PyMethodDef definitionTypeLookupMethod(const char* name, const char* doc) {
    return {name, P_Zorun::withKeywords(definitionTypeLookup<Kind, Lookup>), METH_VARARGS | METH_KEYWORDS, doc};
}

struct TypeEnumerationTraits
    : DefinitionsProtocol::HeldKind<TypeEnumerationTraits, Zorun::TypeEnumeration, DefinitionTypeFlags> {
    static constexpr const char* name = "zlzorun.TypeEnumeration";
    static constexpr const char* doc = "A class used to represent an enum type.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* lookupKeyword = "name";
    static constexpr auto makeRecord = &P_Zorun_TypeEnumerationCase_new;

    static void addSlots(std::vector<PyType_Slot>& slots) {
        using Enumeration = Zorun::TypeEnumeration;
        constexpr auto query = [](const Enumeration& type, const char* caseName) { return type.query(caseName); };
        // The core's check with an empty context, whose message then ends in "[].".
        constexpr auto check = [](const Enumeration& type, const char* caseName) {
            return type.check(std::string(), caseName);
        };
        std::vector<PyMethodDef> own = definitionTypeMembers<TypeEnumerationTraits>();
        own.push_back(
            DefinitionsProtocol::castMethod<TypeEnumerationTraits>(
                "cast($self, type)\n--\n\nReturn a type enum or raise."));
        own.push_back({"cases", definitionTypeRecords<TypeEnumerationTraits, &Enumeration::cases>, METH_NOARGS,
                       "cases($self)\n--\n\nReturn the list of cases."});
        own.push_back(definitionTypeLookupMethod<TypeEnumerationTraits, query>(
            "query", "query($self, name)\n--\n\nReturn the case or None."));
        own.push_back(definitionTypeLookupMethod<TypeEnumerationTraits, check>(
            "check", "check($self, name)\n--\n\nReturn the case or raise."));
        static std::vector<PyMethodDef> methods = DefinitionsProtocol::methodTable({own});
        DefinitionsProtocol::addTypeSlots<TypeEnumerationTraits>(slots, methods);
    }
};

struct TypeStructureTraits
    : DefinitionsProtocol::HeldKind<TypeStructureTraits, Zorun::TypeStructure, DefinitionTypeFlags> {
    static constexpr const char* name = "zlzorun.TypeStructure";
    static constexpr const char* doc = "A class used to represent a struct type.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* lookupKeyword = "field_name";
    static constexpr auto makeRecord = &P_Zorun_TypeStructureField_new;

    static PyObject* isCompact(PyObject* self, PyObject*) {
        return P_Zorun::guardObject([&] { return P_Zorun::encodeBool(core(self)->isCompact()); });
    }

    static void addSlots(std::vector<PyType_Slot>& slots) {
        using Structure = Zorun::TypeStructure;
        constexpr auto query = [](const Structure& type, const char* fieldName) { return type.query(fieldName); };
        constexpr auto check = [](const Structure& type, const char* fieldName) { return type.check(fieldName); };
        std::vector<PyMethodDef> own =
            definitionTypeMembers<TypeStructureTraits>("documentation($self)\n--\n\nReturn The documentation.");
        own.push_back({"fields", definitionTypeRecords<TypeStructureTraits, &Structure::fields>, METH_NOARGS,
                       "fields($self)\n--\n\nReturn the list of fields."});
        own.push_back(
            DefinitionsProtocol::castMethod<TypeStructureTraits>(
                "cast($self, type)\n--\n\nReturn a type struct or raise."));
        own.push_back(definitionTypeLookupMethod<TypeStructureTraits, query>(
            "query", "query($self, field_name)\n--\n\nReturn the field or None."));
        own.push_back(definitionTypeLookupMethod<TypeStructureTraits, check>(
            "check", "check($self, field_name)\n--\n\nReturn the field or raise."));
        own.push_back({"is_compact", isCompact, METH_NOARGS,
                       "is_compact($self)\n--\n\nReturn True the type is compact."});
        static std::vector<PyMethodDef> methods = DefinitionsProtocol::methodTable({own});
        DefinitionsProtocol::addTypeSlots<TypeStructureTraits>(slots, methods);
    }
};

using TypeClubClass = P_Zorun::Class<TypeClubTraits>;
using TypeEnumerationClass = P_Zorun::Class<TypeEnumerationTraits>;
using TypeStructureClass = P_Zorun::Class<TypeStructureTraits>;

}  // namespace

P_ZORUN_HELD_CLASS_FUNCTIONS(TypeConcept, TypeConceptClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeConcept, TypeConceptClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(TypeClub, TypeClubClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeClub, TypeClubClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(TypeEnumeration, TypeEnumerationClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeEnumeration, TypeEnumerationClass)
P_ZORUN_HELD_CLASS_FUNCTIONS(TypeStructure, TypeStructureClass)
P_ZORUN_TYPE_CLASS_ADOPT(TypeStructure, TypeStructureClass)

int P_Zorun_TypeConcept_register(PyObject* module) { return TypeConceptClass::registerIn(module); }
int P_Zorun_TypeClub_register(PyObject* module) { return TypeClubClass::registerIn(module); }
int P_Zorun_TypeEnumeration_register(PyObject* module) { return TypeEnumerationClass::registerIn(module); }
int P_Zorun_TypeStructure_register(PyObject* module) { return TypeStructureClass::registerIn(module); }
