/*
 * Builds the error objects for failures about keys. The public builders each compose a text and a
 * fixed code, and keyError adds the shared domain and the bracketed context. Nothing is thrown
 * here; the caller gets the Error back. The type arguments are dereferenced for their text, so
 * they must not be null.
 */
#include "core/values/Zorun_KeyErrors.h"

#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"

namespace Zorun::KeyErrors {

namespace {
const std::string Domain = "KeyErrors";

Error keyError(const std::string& component, const std::string& context, std::int64_t code,
               const std::string& text) {
    // The context and the full stop are added here, so the texts passed in carry no end
    // punctuation.
    return Error(component, Domain, code, text + " [" + context + "].");
}
}  // namespace

Error expectedConceptClubOrAnyConcept(const std::string& component, const std::string& context,
                                      const std::shared_ptr<Type>& type) {
    return keyError(component, context, 1,
                    "Expected a type for a concept, a club or any_concept, got " + type->representation());
}

Error notAConcept(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type) {
    return keyError(component, context, 2, "the type " + type->representation() + " is not a concept");
}

Error notAMember(const std::string& component, const std::string& context,
                 const std::shared_ptr<TypeConcept>& conceptType, const std::shared_ptr<TypeClub>& club) {
    return keyError(component, context, 3,
                    "the concept " + conceptType->representation() + " is not a member of " + club->representation());
}

Error invalidInstanceId(const std::string& component, const std::string& context) {
    return keyError(component, context, 10, "the instanceId of the key is invalid");
}

}  // namespace Zorun::KeyErrors
