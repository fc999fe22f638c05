/*
 * Builds the errors of the type system, each from the caller's component, a fixed code and a
 * message assembled from names, types or ids. Every builder ends in one of the two typeError
 * overloads, which differ in whether a context is appended to the message. Codes 34, 86 and 110
 * are each produced by more than one builder, so there the code alone does not tell which check
 * failed. Types, concepts, clubs and attachments are dereferenced to print them and so must not be
 * null.
 */
#include "core/types/Zorun_TypeErrors.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"

namespace Zorun::TypeErrors {

namespace {
// Both typeError overloads pass this domain, so it is the same for each error built here.
const std::string Domain = "TypeErrors";

// Takes the message as final: the caller writes the closing period itself.
Error typeError(const std::string& component, std::int64_t code, const std::string& message) {
    return Error(component, Domain, code, message);
}

Error typeError(const std::string& component, const std::string& context, std::int64_t code,
                const std::string& text) {
    // Closes the sentence after the context, so the text passed in carries no period of its own.
    // The text "the struct Point requires at least one field" with the context "make" becomes "the
    // struct Point requires at least one field [make]."
    return Error(component, Domain, code, text + " [" + context + "].");
}
}  // namespace

Error expectedConceptClubOrAnyConcept(const std::string& component, const std::string& context,
                                      const std::shared_ptr<Type>& type) {
    return typeError(component, context, 0, "expected a concept, a club or any_concept, got " + type->representation());
}

Error expectedKey(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type) {
    // Printed once and used twice, since the expected key is named after the very type that was
    // received: vector<uint8> gives "expected key<vector<uint8>>, got vector<uint8>".
    const std::string text = type->representation();
    return typeError(component, context, 1, "expected key<" + text + ">, got " + text);
}

Error enumerationCaseAlreadyDefined(const std::string& component, const std::string& name) {
    return typeError(component, 30, "the case " + name + " is already defined.");
}

Error enumerationCaseTooMany(const std::string& component) {
    // The limit is spelled out in the text and not taken from EnumerationCaseLimit in the
    // descriptor, so a change of one needs a change of the other.
    return typeError(component, 31, "the enum cases are limited to 256.");
}

Error enumerationCaseEmpty(const std::string& component, const std::string& context, const std::string& name) {
    return typeError(component, context, 32, "the enum " + name + " requires at least one case");
}

Error enumerationCaseNotDefined(const std::string& component, const std::string& context,
                                const std::string& enumeration, const std::string& name) {
    // The enumeration arrives as text already printed by the caller; TypeEnumeration passes its
    // representation from both check and index.
    return typeError(component, context, 33, "the case " + name + " is not defined for enum " + enumeration);
}

Error enumerationIndexNotDefined(const std::string& component, const std::string& context,
                                 const std::string& enumeration, std::uint8_t index) {
    // std::to_string promotes the std::uint8_t to int, so index 65 is printed as the digits 65 and
    // not as a character.
    return typeError(component, context, 34,
                     "the index " + std::to_string(index) + " is not defined for enum " + enumeration);
}

Error enumerationValueNotCase(const std::string& component, const std::string& context,
                              const std::string& enumeration, std::uint8_t value) {
    // Shares code 34 with enumerationIndexNotDefined; only the wording separates a bad value from
    // a bad index.
    return typeError(component, context, 34,
                     "the value " + std::to_string(value) + " is not an enum case of " + enumeration);
}

Error structureFieldAlreadyDefined(const std::string& component, const std::string& name) {
    return typeError(component, 40, "the field " + name + " is already defined.");
}

Error structureFieldNotDefined(const std::string& component, const std::string& structure, const std::string& name) {
    return typeError(component, 41, "the field " + name + " is not defined in struct " + structure + ".");
}

Error structureFieldDefaultValue(const std::string& component, const std::string& name,
                                 const std::shared_ptr<Type>& type) {
    // Uses the overload without context, so the period is part of the last literal; the field name
    // is what locates the failure.
    return typeError(component, 42,
                     "the type " + type->representation() + " for field " + name +
                         " does not support default value initialization.");
}

Error structureFieldTypeNotSupported(const std::string& component, const std::string& name,
                                     const std::shared_ptr<Type>& type) {
    return typeError(component, 43, "the type " + type->representation() + " for field " + name + " is not supported.");
}

Error structureFieldEmpty(const std::string& component, const std::string& context, const std::string& name) {
    return typeError(component, context, 44, "the struct " + name + " requires at least one field");
}

Error notNumericType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type) {
    // Prints description() where the other type messages use representation(). For an enumeration
    // this puts the list of cases in front of the name.
    return typeError(component, context, 50, "the type " + type->description() + " is not a numeric type");
}

Error expectedElementType(const std::string& component, const std::string& context, TypeCode expected,
                          TypeCode actual) {
    // The context is worked into the sentence after "for" and not put in brackets, hence the
    // overload without context. Only type codes are needed here, as dataTypeName turns them into
    // text without a Type object.
    return typeError(component, 51,
                     "expected element type " + dataTypeName(expected) + ", got " + dataTypeName(actual) + " for " +
                         context + ".");
}

Error notFixedSize(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type) {
    return typeError(component, context, 60, type->representation() + " is not a type with a fixed size");
}

Error variantEmpty(const std::string& component) {
    return typeError(component, 70, "a variant expect at least on type.");
}

Error variantTooMany(const std::string& component, std::uint64_t count) {
    // The count is 64 bits wide, so a size far above the limit is still printed as it is: 300
    // gives "got 300 ."
    return typeError(component, 71, "variant types are limited to 256, got " + std::to_string(count) + " .");
}

Error variantDuplicated(const std::string& component, const std::string& context, const std::shared_ptr<Type>& type) {
    return typeError(component, context, 72, "the type " + type->representation() + " is already used");
}

Error indexNotMemberOfVariant(const std::string& component, const std::string& context,
                              const std::shared_ptr<Type>& variant, std::uint8_t index) {
    // The variant is passed as a plain Type, since its representation is all the message needs.
    return typeError(component, context, 73,
                     "the index " + std::to_string(index) + " is not a member of variant " + variant->representation());
}

Error typeNotMemberOfVariant(const std::string& component, const std::string& context,
                             const std::shared_ptr<Type>& variant, const std::shared_ptr<Type>& type) {
    // The offending type is printed first and the variant second, the reverse of the parameter
    // order. Both are pointers to Type, so the compiler does not notice swapped arguments.
    return typeError(component, context, 74,
                     "the type " + type->representation() + " is not a member of variant " +
                         variant->representation());
}

Error registerInGlobalNameSpace(const std::string& component, const std::string& context) {
    return typeError(component, context, 80, "try to register a type in the global namespace");
}

Error invalidIdentifier(const std::string& component, const std::string& context, const std::string& kind,
                        const std::string& identifier) {
    // The quotes keep an empty identifier visible, as ''.
    return typeError(component, context, 81,
                     "the identifier '" + identifier + "' is invalid for a " + kind + " definition");
}

Error runtimeIdAlreadyRegistered(const std::string& component, const std::string& context, const std::string& kind,
                                 const UUId& runtimeId, const std::string& name) {
    // The kind and the name are free text from the caller, placed in the sentence unchanged, so
    // the kind has to read well after "a".
    return typeError(component, context, 82,
                     "the runtime ID " + runtimeId.representation() + " is already registered for the definition of a " +
                         kind + " named " + name);
}

Error typeAlreadyRegistered(const std::string& component, const std::string& context, const TypeName& typeName,
                            const std::string& kind) {
    return typeError(component, context, 83,
                     "the type " + typeName.representation() + " is already registered for a " + kind);
}

Error attachmentAlreadyRegistered(const std::string& component, const std::string& context,
                                  const std::shared_ptr<Type>& keyType, const TypeName& name) {
    // Gives the key type along with the name, so that attachments of one name over different key
    // types can be told apart in the message.
    return typeError(component, context, 84,
                     "an attachment<K, D> " + name.representation() + "  where K is " + keyType->representation() +
                         " is already registered");
}

Error unregistered(const std::string& component, const std::string& context, const UUId& runtimeId,
                   const std::string& kind) {
    // The kind is followed by a blank added here, unlike in unknownUUId, so it is passed without
    // one.
    return typeError(component, context, 85, "unregistered " + kind + " " + runtimeId.representation());
}

namespace {
// The two texts name what collides: "The type <first>" and "type <second>", or the same
// with "attachment".
Error runtimeIdCollision(const std::string& component, const std::string& context, const UUId& runtimeId,
                         const std::string& first, const std::string& second) {
    // The article before the second text is added here, while the first text opens the sentence
    // and brings its own capital "The". With "The type A" and "type B" the message starts "The
    // type A and the type B differ in definition". One id is enough because both sides share it.
    return typeError(component, context, 86,
                     first + " and the " + second + " differ in definition but use the same runtime ID " +
                         runtimeId.representation() +
                         ".This means that definitions are globally corrupted and the ecosystem is no longer "
                         "sustainable");
}
}  // namespace

Error typeRuntimeIdCollision(const std::string& component, const std::string& context, const UUId& runtimeId,
                             const std::shared_ptr<Type>& first, const std::shared_ptr<Type>& second) {
    return runtimeIdCollision(component, context, runtimeId, "The type " + first->representation(),
                              "type " + second->representation());
}

Error attachmentRuntimeIdCollision(const std::string& component, const std::string& context, const UUId& runtimeId,
                                   const std::shared_ptr<Attachment>& first,
                                   const std::shared_ptr<Attachment>& second) {
    // Attachments are printed by description(), where the type variant above uses
    // representation(); the rest of the message is shared.
    return runtimeIdCollision(component, context, runtimeId, "The attachment " + first->description(),
                              "attachment " + second->description());
}

Error collectorNotFromDefinitions(const std::string& component, const std::string& context) {
    return typeError(component, context, 88,
                     "the collector is not used by the definitions from which it was created");
}

Error mismatchRuntimeId(const std::string& component, const std::string& context, const std::string& subject,
                        const UUId& found, const UUId& expected) {
    // The message names the expected id first, but the parameters take the found id first. Both
    // are UUId, so swapped arguments compile and would give a message that says the opposite.
    return typeError(component, context, 86,
                     "mismatch runtime ID for " + subject + " expected " + expected.representation() + ", got " +
                         found.representation());
}

Error unknownTypeNameId(const std::string& component, const std::string& context, const TypeName& typeName) {
    return typeError(component, context, 90, "Unknown type name id " + typeName.representation());
}

Error unknownAttachmentIdentifier(const std::string& component, const std::string& context,
                                  const std::string& identifier) {
    return typeError(component, context, 91, "Unknown attachment identifier " + identifier);
}

Error unknownUUId(const std::string& component, const std::string& context, const std::string& kind,
                  const UUId& uuid) {
    // The kind runs straight into "uuid", so any blank between them has to come with the kind:
    // "type " gives "Unknown type uuid".
    return typeError(component, context, 92, "Unknown " + kind + "uuid " + uuid.representation());
}

Error expectedType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& found,
                   const std::shared_ptr<Type>& expected) {
    // Forwards to the reference form so that both share one text and code 110; expected must not
    // be null, as it is dereferenced here.
    return expectedValueType(component, context, found, *expected);
}

Error expectedValueType(const std::string& component, const std::string& context, const std::shared_ptr<Type>& found,
                        const Type& expected) {
    // Taking the expected type by reference lets a caller that holds no shared pointer to it, such
    // as a type checking against itself, use the same message.
    return typeError(component, context, 110,
                     "expected " + expected.representation() + ", got " + found->representation());
}

Error expectedKind(const std::string& component, const std::string& context, const std::shared_ptr<Type>& found,
                   const std::string& kind) {
    // For checks that accept a family of types and not one given type, so the expectation is a
    // text from the caller and only the found type is printed.
    return typeError(component, context, 110, "expected " + kind + ", got " + found->representation());
}

Error reservedTerm(const std::string& component, const std::string& term, const std::string& reservedFor) {
    // There is no context parameter; the component and the term are all that locate the failure.
    return typeError(component, 120, "the  term " + term + " is a reserved for " + reservedFor + ".");
}

Error conceptHasNoParent(const std::string& component, const std::shared_ptr<TypeConcept>& conceptType) {
    return typeError(component, 10, "the concept " + conceptType->representation() + " has no parent.");
}

Error conceptNotDescendant(const std::string& component, const std::shared_ptr<TypeConcept>& conceptType,
                           const std::shared_ptr<TypeConcept>& other) {
    // The order matters: conceptType is the one whose ancestry was tested and other the ancestor
    // it lacks. For A and B the message is "the concept A is not a descendant of B."
    return typeError(component, 11,
                     "the concept " + conceptType->representation() + " is not a descendant of " +
                         other->representation() + ".");
}

Error conceptNotMemberOfClub(const std::string& component, const std::shared_ptr<TypeClub>& club,
                             const std::shared_ptr<TypeConcept>& conceptType) {
    // The club is the first parameter but comes last in the message. The two have different
    // pointer types, so swapped arguments do not compile unless one converts to the other.
    return typeError(component, 20,
                     "the concept " + conceptType->representation() + " is not a member of club " +
                         club->representation() + ".");
}

}  // namespace Zorun::TypeErrors
