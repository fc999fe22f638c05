#pragma once

#include "core/foundation/Zorun_Error.h"

#include <memory>
#include <string>

namespace Zorun {
class Type;
class TypeClub;
class TypeConcept;
}  // namespace Zorun

// Failures about keys ("KeyErrors"): a key element of a kind keys do not allow, a key
// operation that needs a concept, a concept outside a club, an invalid instance id.
// Types are printed by their representation(). Builders return the error; the caller
// throws it.
namespace Zorun::KeyErrors {

// Code 1: "Expected a type for a concept, a club or any_concept, got <type> [<context>]."
Error expectedConceptClubOrAnyConcept(const std::string& component, const std::string& context,
                                      const std::shared_ptr<Type>& type);
// Code 2: "the type <type> is not a concept [<context>]."
Error notAConcept(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type);
// Code 3: "the concept <concept> is not a member of <club> [<context>]."
Error notAMember(const std::string& component, const std::string& context,
                 const std::shared_ptr<TypeConcept>& conceptType, const std::shared_ptr<TypeClub>& club);
// Code 10: "the instanceId of the key is invalid [<context>]."
Error invalidInstanceId(const std::string& component, const std::string& context);

}  // namespace Zorun::KeyErrors
