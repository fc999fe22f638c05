/*
 * Builds an immutable enumeration from a descriptor and answers lookups on it by name or by
 * position. The constructor copies the descriptor's case list and indexes it by name; query reads
 * that index, check turns its null into an error, while at and index read the ordered list to go
 * from stored position to case and back.
 */
#include "core/types/Zorun_TypeEnumeration.h"

#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"

namespace Zorun {

namespace {
const std::string TypeEnumerationComponent = "Zorun.TypeEnumeration";
}

TypeEnumeration::TypeEnumeration(Token, TypeName typeName, const UUId& runtimeId,
                                 const TypeEnumerationDescriptor& descriptor)
    : Type(TypeCode::Enumeration, runtimeId),
      typeName_(std::move(typeName)),
      documentation_(descriptor.documentation()),
      cases_(descriptor.cases()) {
    // The list is a copy of the descriptor's vector, so a case added to the descriptor later does
    // not reach this enumeration. emplace keeps the first entry for a repeated name, which agrees
    // with index returning the first match.
    for (const std::shared_ptr<TypeEnumerationCase>& enumerationCase : cases_) {
        casesByName_.emplace(enumerationCase->name(), enumerationCase);
    }
}

std::shared_ptr<TypeEnumeration> TypeEnumeration::make(TypeName typeName, const UUId& runtimeId,
                                                       const std::shared_ptr<TypeEnumerationDescriptor>& descriptor) {
    // The descriptor is dereferenced here, so it must not be null.
    return std::make_shared<TypeEnumeration>(Token{}, std::move(typeName), runtimeId, *descriptor);
}

std::shared_ptr<TypeEnumeration> TypeEnumeration::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeEnumeration>(type, TypeCode::Enumeration, TypeEnumerationComponent);
}

std::shared_ptr<TypeEnumerationCase> TypeEnumeration::query(const std::string& name) const {
    const auto found = casesByName_.find(name);
    return found != casesByName_.end() ? found->second : nullptr;
}

std::shared_ptr<TypeEnumerationCase> TypeEnumeration::check(const std::string& context, const std::string& name) const {
    std::shared_ptr<TypeEnumerationCase> found = query(name);
    if (!found) {
        throw TypeErrors::enumerationCaseNotDefined(TypeEnumerationComponent, context, representation(), name);
    }
    return found;
}

std::shared_ptr<TypeEnumerationCase> TypeEnumeration::at(const std::string& context, std::uint8_t index) const {
    // With three cases, index 2 gives the last one and index 3 throws.
    if (index >= cases_.size()) {
        throw TypeErrors::enumerationIndexNotDefined(TypeEnumerationComponent, context, representation(), index);
    }
    return cases_[index];
}

std::uint8_t TypeEnumeration::index(const std::shared_ptr<TypeEnumerationCase>& enumerationCase) const {
    for (std::size_t position = 0; position < cases_.size(); ++position) {
        // Names are compared, not pointers, so an equally named case object from another
        // enumeration is accepted.
        if (cases_[position]->name() == enumerationCase->name()) {
            // The cast loses nothing as long as the list holds at most 256 cases, the descriptor's
            // limit: the last position is then 255.
            return static_cast<std::uint8_t>(position);
        }
    }
    throw TypeErrors::enumerationCaseNotDefined(TypeEnumerationComponent, "index", representation(),
                                                enumerationCase->name());
}

std::string TypeEnumeration::representation(const NameSpace& nameSpace) const {
    return typeName_.representation(nameSpace);
}

std::string TypeEnumeration::description(const NameSpace& nameSpace) const {
    return enumerationCasesText(cases_) + ":" + representation(nameSpace);
}

}  // namespace Zorun
