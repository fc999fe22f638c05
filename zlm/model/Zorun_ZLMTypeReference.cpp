/*
 * Provides references to named types, either new ones from make or the shared ones that stand for
 * the built-in keywords. A macro generates one accessor per keyword, and byName finds the accessor
 * through a table that pairs it with the keyword's text. A new keyword therefore needs both a
 * macro line and a table entry. References are the innermost parts of type expressions, so their
 * representation methods end the nesting and leave the text to the type name or the inspector.
 */
#include "zlm/model/Zorun_ZLMTypeReference.h"

#include "core/types/Zorun_Keywords.h"
#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/model/Zorun_ZLMErrors.h"

#include <array>
#include <utility>

namespace Zorun {

namespace {
const std::string ZLMTypeReferenceComponent = "Zorun.ZLMTypeReference";

// One keyword's shared reference: a global type name and the keyword's domain.
std::shared_ptr<ZLMTypeReference> keywordReference(const std::string& keyword, ZLMTypeReferenceDomain domain) {
    return ZLMTypeReference::make(TypeName(keyword), domain);
}

// A keyword and the accessor of its shared reference.
struct ZLMKeywordAccessor {
    // Points at the string in Keywords instead of copying it, so that string must outlive the
    // table.
    const std::string* keyword;
    // An accessor is a static member function, so a plain function pointer can hold it. The
    // reference itself is not created until the accessor is called.
    std::shared_ptr<ZLMTypeReference> (*accessor)();
};
}  // namespace

// Each accessor keeps its instance in a function-local static, created once under the
// thread-safe initialisation of local statics.
#define ZORUN_ZLM_KEYWORD_REFERENCE(Accessor, Keyword, Domain)                                       \
    std::shared_ptr<ZLMTypeReference> ZLMTypeReference::Accessor() {                                 \
        static const std::shared_ptr<ZLMTypeReference> instance =                                   \
            keywordReference(Keywords::Keyword, ZLMTypeReferenceDomain::Domain);                     \
        return instance;                                                                             \
    }

// The two any keywords have domains of their own, while the rest, void and string included, share
// Primitive. Code that switches on the domain can tell any from any_concept, but has to look at
// the type name to tell one primitive from another.
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveAny, Any, Any)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveAnyConcept, AnyConcept, AnyConcept)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveVoid, Void, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveBool, Bool, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveUInt8, UInt8, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveUInt16, UInt16, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveUInt32, UInt32, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveUInt64, UInt64, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveInt8, Int8, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveInt16, Int16, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveInt32, Int32, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveInt64, Int64, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveFloat, Float, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveDouble, Double, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveBlobId, BlobId, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveCommitId, CommitId, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveUUId, UUId, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveString, String, Primitive)
ZORUN_ZLM_KEYWORD_REFERENCE(primitiveBlob, Blob, Primitive)

#undef ZORUN_ZLM_KEYWORD_REFERENCE

ZLMTypeReference::ZLMTypeReference(TypeName typeName, ZLMTypeReferenceDomain domain)
    : type_name(std::move(typeName)), domain(domain) {}

// Makes a new object on each call, even for a name that already has a reference. Two references to
// one type are thus different pointers and have to be compared by name and domain. The domain is
// taken as given and not checked against the name.
std::shared_ptr<ZLMTypeReference> ZLMTypeReference::make(TypeName typeName, ZLMTypeReferenceDomain domain) {
    return std::make_shared<ZLMTypeReference>(std::move(typeName), domain);
}

std::shared_ptr<ZLMTypeReference> ZLMTypeReference::byName(const std::string& name) {
    // The size must match the number of entries. A larger one would compile and leave entries with
    // null pointers, which the loop below would dereference; a smaller one does not compile.
    static const std::array<ZLMKeywordAccessor, 19> accessors = {{
        {&Keywords::Any, &primitiveAny},
        {&Keywords::AnyConcept, &primitiveAnyConcept},
        {&Keywords::Void, &primitiveVoid},
        {&Keywords::Bool, &primitiveBool},
        {&Keywords::UInt8, &primitiveUInt8},
        {&Keywords::UInt16, &primitiveUInt16},
        {&Keywords::UInt32, &primitiveUInt32},
        {&Keywords::UInt64, &primitiveUInt64},
        {&Keywords::Int8, &primitiveInt8},
        {&Keywords::Int16, &primitiveInt16},
        {&Keywords::Int32, &primitiveInt32},
        {&Keywords::Int64, &primitiveInt64},
        {&Keywords::Float, &primitiveFloat},
        {&Keywords::Double, &primitiveDouble},
        {&Keywords::BlobId, &primitiveBlobId},
        {&Keywords::CommitId, &primitiveCommitId},
        {&Keywords::UUId, &primitiveUUId},
        {&Keywords::String, &primitiveString},
        {&Keywords::Blob, &primitiveBlob},
    }};
    for (const ZLMKeywordAccessor& entry : accessors) {
        // The whole text must match exactly, including case. The table is searched from the top,
        // which is cheap at this size.
        if (*entry.keyword == name) {
            // Returns the keyword's shared instance, so repeated lookups of one name give the same
            // pointer, unlike make.
            return entry.accessor();
        }
    }
    // Names of user types end here too, because the table holds keywords alone; a caller has to
    // resolve those names elsewhere.
    throw ZLMErrors::unknownPrimitiveType(ZLMTypeReferenceComponent, "ZLMTypeReference.byName", name);
}

std::string ZLMTypeReference::representation() const { return type_name.representation(); }

std::string ZLMTypeReference::representation(const NameSpace& nameSpace) const {
    return type_name.representation(nameSpace);
}

// The inspector decides how short the name can be. It is dereferenced unchecked, so it must not be
// null.
std::string ZLMTypeReference::representation(const std::shared_ptr<ZLMDefinitionsInspector>& inspector) const {
    return inspector->representation(type_name);
}

}  // namespace Zorun
