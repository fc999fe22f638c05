#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeCode.h"
#include "core/types/Zorun_TypeName.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {
class Attachment;
class Type;
class TypeClub;
class TypeConcept;
}  // namespace Zorun

// Failures of the type system ("TypeErrors"): types built, checked, registered or
// looked up wrongly. A type is printed by its representation() (notNumericType
// excepted), a uuid as "{<text>}". Builders return the error; the caller throws it.
namespace Zorun::TypeErrors {

// Code 0: "expected a concept, a club or any_concept, got <type> [<context>]."
Error expectedConceptClubOrAnyConcept(const std::string& component, const std::string& context,
                                      const std::shared_ptr<Type>& type);
// Code 1: "expected key<<type>>, got <type> [<context>]."
Error expectedKey(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type);

// Code 30: "the case <name> is already defined."
Error enumerationCaseAlreadyDefined(const std::string& component, const std::string& name);
// Code 31: "the enum cases are limited to 256."
Error enumerationCaseTooMany(const std::string& component);
// Code 32: "the enum <name> requires at least one case [<context>]."
Error enumerationCaseEmpty(const std::string& component, const std::string& context, const std::string& name);
// Code 33: "the case <case> is not defined for enum <enumeration> [<context>]."
Error enumerationCaseNotDefined(const std::string& component, const std::string& context,
                                const std::string& enumeration, const std::string& name);
// Code 34: "the index <index> is not defined for enum <enumeration> [<context>]."
Error enumerationIndexNotDefined(const std::string& component, const std::string& context,
                                 const std::string& enumeration, std::uint8_t index);
// Code 34: "the value <value> is not an enum case of <enumeration> [<context>]."
Error enumerationValueNotCase(const std::string& component, const std::string& context,
                              const std::string& enumeration, std::uint8_t value);

// Code 40: "the field <name> is already defined."
Error structureFieldAlreadyDefined(const std::string& component, const std::string& name);
// Code 41: "the field <field> is not defined in struct <structure>."
Error structureFieldNotDefined(const std::string& component, const std::string& structure, const std::string& name);
// Code 42: "the type <type> for field <field> does not support default value initialization."
Error structureFieldDefaultValue(const std::string& component, const std::string& name,
                                 const std::shared_ptr<Type>& type);
// Code 43: "the type <type> for field <field> is not supported."
Error structureFieldTypeNotSupported(const std::string& component, const std::string& name,
                                     const std::shared_ptr<Type>& type);
// Code 44: "the struct <name> requires at least one field [<context>]."
Error structureFieldEmpty(const std::string& component, const std::string& context, const std::string& name);

// Code 50: "the type <type description> is not a numeric type [<context>]."
Error notNumericType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type);
// Code 51: "expected element type <expected>, got <actual> for <context>." (keywords, ??? above 32)
Error expectedElementType(const std::string& component, const std::string& context, TypeCode expected,
                          TypeCode actual);
// Code 60: "<type> is not a type with a fixed size [<context>]."
Error notFixedSize(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type);

// Code 70: "a variant expect at least on type."
Error variantEmpty(const std::string& component);
// Code 71: "variant types are limited to 256, got <count> ."
Error variantTooMany(const std::string& component, std::uint64_t count);
// Code 72: "the type <type> is already used [<context>]."
Error variantDuplicated(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type);
// Code 73: "the index <index> is not a member of variant <variant> [<context>]."
Error indexNotMemberOfVariant(const std::string& component, const std::string& context,
                              const std::shared_ptr<Type>& variant, std::uint8_t index);
// Code 74: "the type <type> is not a member of variant <variant> [<context>]."
Error typeNotMemberOfVariant(const std::string& component, const std::string& context,
                             const std::shared_ptr<Type>& variant, const std::shared_ptr<Type>& type);

// Code 80: "try to register a type in the global namespace [<context>]."
Error registerInGlobalNameSpace(const std::string& component, const std::string& context);
// Code 81: "the identifier '<identifier>' is invalid for a <kind> definition [<context>]."
Error invalidIdentifier(const std::string& component, const std::string& context, const std::string& kind,
                        const std::string& identifier);
// Code 82: "the runtime ID <id> is already registered for the definition of a <kind> named
// <name> [<context>]."
Error runtimeIdAlreadyRegistered(const std::string& component, const std::string& context, const std::string& kind,
                                 const UUId& runtimeId, const std::string& name);
// Code 83: "the type <type name> is already registered for a <kind> [<context>]."
Error typeAlreadyRegistered(const std::string& component, const std::string& context, const TypeName& typeName,
                            const std::string& kind);
// Code 84: "an attachment<K, D> <name>  where K is <key type> is already registered [<context>]."
Error attachmentAlreadyRegistered(const std::string& component, const std::string& context,
                                  const std::shared_ptr<Type>& keyType, const TypeName& name);
// Code 85: "unregistered <kind> <id> [<context>]."
Error unregistered(const std::string& component, const std::string& context, const UUId& runtimeId,
                   const std::string& kind);
// Code 86: "The type <first> and the type <second> differ in definition but use the same
// runtime ID <id>.This means that definitions are globally corrupted and the ecosystem is no
// longer sustainable [<context>]."
Error typeRuntimeIdCollision(const std::string& component, const std::string& context, const UUId& runtimeId,
                             const std::shared_ptr<Type>& first, const std::shared_ptr<Type>& second);
// Code 86: "The attachment <first> and the attachment <second> differ in definition but
// use the same runtime ID <id>.This means ... sustainable [<context>].", the attachments
// by their description().
Error attachmentRuntimeIdCollision(const std::string& component, const std::string& context, const UUId& runtimeId,
                                   const std::shared_ptr<Attachment>& first, const std::shared_ptr<Attachment>& second);
// Code 88: "the collector is not used by the definitions from which it was created [<context>]."
Error collectorNotFromDefinitions(const std::string& component, const std::string& context);
// Code 86: "mismatch runtime ID for <subject> expected <expected>, got <found> [<context>]."
Error mismatchRuntimeId(const std::string& component, const std::string& context, const std::string& subject,
                        const UUId& found, const UUId& expected);
// Code 90: "Unknown type name id <type name> [<context>]."
Error unknownTypeNameId(const std::string& component, const std::string& context, const TypeName& typeName);
// Code 91: "Unknown attachment identifier <identifier> [<context>]."
Error unknownAttachmentIdentifier(const std::string& component, const std::string& context,
                                  const std::string& identifier);
// Code 92: "Unknown <kind>uuid <uuid> [<context>]." (no blank added after the kind)
Error unknownUUId(const std::string& component, const std::string& context, const std::string& kind,
                  const UUId& uuid);

// Code 110: "expected <expected>, got <found> [<context>]."
Error expectedType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& found,
                   const std::shared_ptr<Type>& expected);
// Code 110: the same, with the expected type by reference (value type checks).
Error expectedValueType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& found,
                        const Type& expected);
// Code 110: "expected <kind>, got <found> [<context>]."
Error expectedKind(const std::string& component, const std::string& context, const std::shared_ptr<Type>& found,
                   const std::string& kind);

// Code 120: "the  term <term> is a reserved for <reserved for>."
Error reservedTerm(const std::string& component, const std::string& term, const std::string& reservedFor);

// Code 10: "the concept <concept> has no parent."
Error conceptHasNoParent(const std::string& component, const std::shared_ptr<TypeConcept>& conceptType);
// Code 11: "the concept <concept> is not a descendant of <other>."
Error conceptNotDescendant(const std::string& component, const std::shared_ptr<TypeConcept>& conceptType,
                           const std::shared_ptr<TypeConcept>& other);
// Code 20: "the concept <concept> is not a member of club <club>."
Error conceptNotMemberOfClub(const std::string& component, const std::shared_ptr<TypeClub>& club,
                             const std::shared_ptr<TypeConcept>& conceptType);

}  // namespace Zorun::TypeErrors
