/*
 * Keeps the concepts, clubs, enumerations, structures and attachments of one set of definitions,
 * each kind in its own registry keyed by runtime id. The methods that create them run their checks
 * first and add the object last, so a refused definition leaves the registry as it was. Whatever a
 * structure or attachment refers to must be registered before it, so definitions are built from
 * the bottom up, and heights_ remembers how deep each concept and structure nests. Merging,
 * extraction and copying take over finished objects without repeating the creation checks; they
 * share them between registries, except clubs, which are copied because their members can still
 * change.
 */
#include "core/registry/Zorun_Definitions.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_HashSHA1.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_DefinitionsCollector.h"
#include "core/registry/Zorun_DefinitionsReader.h"
#include "core/registry/Zorun_DefinitionsWriter.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/streams/Zorun_StreamHasher.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"

#include <algorithm>

namespace Zorun {

namespace {

const std::string DefinitionsComponent = "Zorun.Definitions";

// Appends to the list every object of the registry whose bare name is the name.
template <typename Item, typename TypeNameOf>
void definitionsAppendNamed(const DefinitionsRegistry<Item>& registry, const std::string& name,
                            TypeNameOf typeNameOf, std::vector<std::shared_ptr<Type>>& found) {
    for (const auto& [runtimeId, item] : registry.items()) {
        // Only the bare name is compared, so one name can match types from several name spaces.
        if (item && typeNameOf(*item).name() == name) {
            found.push_back(item);
        }
    }
}

// Code 85 for the first collected id, in order, that the registry lacks.
template <typename Item>
void definitionsCheckAllRegistered(const std::string& context, const std::set<UUId>& runtimeIds,
                                   const DefinitionsRegistry<Item>& registry) {
    for (const UUId& runtimeId : runtimeIds) {
        if (!registry.contains(runtimeId)) {
            throw TypeErrors::unregistered(DefinitionsComponent, context, runtimeId, registry.kind());
        }
    }
}

// Whether every key of the other registry is a key of this one.
template <typename Item>
bool definitionsHoldsAll(const DefinitionsRegistry<Item>& registry, const DefinitionsRegistry<Item>& other) {
    for (const auto& entry : other.items()) {
        if (!registry.contains(entry.first)) {
            return false;
        }
    }
    return true;
}

// Registers under each id of the other registry that this one lacks the other's
// object, and records the id.
template <typename Item>
void definitionsAddMissing(DefinitionsRegistry<Item>& registry, const DefinitionsRegistry<Item>& other,
                           std::set<UUId>& added) {
    for (const auto& [runtimeId, item] : other.items()) {
        if (!registry.contains(runtimeId)) {
            // Both registries hold the same object from here on. That suits objects that stay as
            // they were created; clubs gain members later, so extend copies them instead of using
            // this function.
            registry.add(runtimeId, item);
            added.insert(runtimeId);
        }
    }
}

// Registers under each id the object the source holds there (std::out_of_range for an
// id it lacks).
template <typename Item>
void definitionsAddFrom(DefinitionsRegistry<Item>& registry, const DefinitionsRegistry<Item>& source,
                        const std::set<UUId>& runtimeIds) {
    for (const UUId& runtimeId : runtimeIds) {
        registry.add(runtimeId, source.at(runtimeId));
    }
}

}  // namespace

Definitions::Definitions(Token)
    : primitives_("TypePrimitive"),
      concepts_("TypeConcept"),
      clubs_("TypeClub"),
      enumerations_("TypeEnumeration"),
      structures_("TypeStructure"),
      attachments_("Attachment") {
    // The seventeen primitive types, void to blob.
    for (std::uint8_t code = 0; code <= static_cast<std::uint8_t>(TypeCode::Blob); ++code) {
        std::shared_ptr<Type> primitive = TypeReader::parameterlessType(static_cast<TypeCode>(code));
        // The id is read into a constant first because the next call gives the pointer away;
        // reading it within that call would depend on the order in which the arguments are
        // evaluated.
        const UUId runtimeId = primitive->runtimeId();
        primitives_.add(runtimeId, std::move(primitive));
    }
}

std::shared_ptr<Definitions> Definitions::make() {
    auto definitions = std::make_shared<Definitions>(Token{});
    // The constructor cannot know the shared pointer that will own the object, so self_ is set
    // here. It does not keep the registry alive; createStructure, createAttachment and collector
    // turn it back into a shared pointer for the collectors they make.
    definitions->self_ = definitions;
    return definitions;
}

// Validation steps.

void Definitions::checkNameSpace(const std::string& context, const NameSpace& nameSpace) const {
    // The global name space is refused before its name is looked at, so the caller learns the real
    // reason and not that an identifier is invalid.
    if (nameSpace.isGlobal()) {
        throw TypeErrors::registerInGlobalNameSpace(DefinitionsComponent, context);
    }
    checkIdentifier(context, Keywords::NameSpace, nameSpace.name());
}

// The keyword plays no part in the test; it only tells the reader of the error which kind of name
// was refused.
void Definitions::checkIdentifier(const std::string& context, const std::string& keyword,
                                  const std::string& name) const {
    if (!isValidIdentifier(name)) {
        throw TypeErrors::invalidIdentifier(DefinitionsComponent, context, keyword, name);
    }
}

// Concepts, clubs, enumerations and structures share one set of type names: a club cannot take the
// full name of a structure, though the same bare name in another name space is free. Attachments
// are not looked at here, as createAttachment has its own rule for them. The lambda throws, so the
// first registry that holds the name decides which keyword is reported.
void Definitions::checkTypeName(const std::string& context, const TypeName& typeName) const {
    const auto refuse = [&](const std::string& keyword) {
        throw TypeErrors::typeAlreadyRegistered(DefinitionsComponent, context, typeName, keyword);
    };
    if (concepts_.holdsTypeName(typeName)) refuse(Keywords::Concept);
    if (clubs_.holdsTypeName(typeName)) refuse(Keywords::Club);
    if (enumerations_.holdsTypeName(typeName)) refuse(Keywords::Enum);
    if (structures_.holdsTypeName(typeName)) refuse(Keywords::Struct);
}

// A runtime id may stand for one thing only across all kinds, or queryType could not answer by id
// alone. The registries are asked first, then the three built-in types that no registry stores:
// the invalid concept, any and any_concept. The create methods call this after the name checks, so
// a repeated name is reported as such and not as a clash of ids.
void Definitions::checkRuntimeId(const std::string& context, const UUId& runtimeId) const {
    const auto refuse = [&](const std::string& kind, const std::string& name) {
        throw TypeErrors::runtimeIdAlreadyRegistered(DefinitionsComponent, context, kind, runtimeId, name);
    };
    if (const auto found = primitives_.query(runtimeId)) refuse("primitive type", found->representation());
    if (const auto found = concepts_.query(runtimeId)) refuse(Keywords::Concept, found->representation());
    if (const auto found = clubs_.query(runtimeId)) refuse(Keywords::Club, found->representation());
    if (const auto found = enumerations_.query(runtimeId)) refuse(Keywords::Enum, found->representation());
    if (const auto found = structures_.query(runtimeId)) refuse(Keywords::Struct, found->representation());
    if (const auto found = attachments_.query(runtimeId)) {
        refuse(Keywords::Attachment, found->typeName().representation());
    }
    if (runtimeId == TypeConcept::invalidConcept()->runtimeId()) {
        refuse("concept.Invalid", TypeConcept::invalidConcept()->representation());
    }
    if (runtimeId == TypeAny::instance()->runtimeId()) refuse(Keywords::Any, Keywords::Any);
    if (runtimeId == TypeAnyConcept::instance()->runtimeId()) refuse(Keywords::AnyConcept, Keywords::AnyConcept);
}

// Turns the ids a collector gathered into a test that every type referred to is already
// registered. The kinds are checked in this order, so with several missing types a concept is
// reported before a structure. Collected attachment ids are not examined.
void Definitions::checkCollected(const std::string& context, const DefinitionsCollector& collector) const {
    definitionsCheckAllRegistered(context, collector.conceptRuntimeIds(), concepts_);
    definitionsCheckAllRegistered(context, collector.clubRuntimeIds(), clubs_);
    definitionsCheckAllRegistered(context, collector.enumerationRuntimeIds(), enumerations_);
    definitionsCheckAllRegistered(context, collector.structureRuntimeIds(), structures_);
}

// Counts the levels of nesting, with a plain type such as an integer as 1. For
// vector<optional<int32>> the integer gives 1, the optional 2 and the vector 3; a map from a
// string to that vector gives 1 + max(1, 3) = 4. Containers are walked recursively, but a
// structure or concept is looked up in heights_, so the walk stops there and does not descend into
// its fields or parents.
std::size_t Definitions::heightOf(const std::shared_ptr<Type>& type) const {
    const auto highest = [this](const std::vector<std::shared_ptr<Type>>& members) {
        // Starting from 0 makes a tuple or variant without members count as 1, like a plain type.
        std::size_t height = 0;
        for (const std::shared_ptr<Type>& member : members) {
            height = std::max(height, heightOf(member));
        }
        return height;
    };
    switch (type->typeCode()) {
        case TypeCode::Vec:
        // The elements of these two are not visited: the type itself is one level and its plain
        // elements are the other.
        case TypeCode::Mat: return 2;
        case TypeCode::Tuple: return 1 + highest(static_cast<const TypeTuple&>(*type).types());
        case TypeCode::Variant: return 1 + highest(static_cast<const TypeVariant&>(*type).types());
        case TypeCode::Optional: return 1 + heightOf(static_cast<const TypeOptional&>(*type).elementType());
        case TypeCode::Vector: return 1 + heightOf(static_cast<const TypeVector&>(*type).elementType());
        case TypeCode::Set: return 1 + heightOf(static_cast<const TypeSet&>(*type).elementType());
        case TypeCode::XArray: return 1 + heightOf(static_cast<const TypeXArray&>(*type).elementType());
        case TypeCode::Key: return 1 + heightOf(static_cast<const TypeKey&>(*type).elementType());
        case TypeCode::Map: {
            const auto& map = static_cast<const TypeMap&>(*type);
            return 1 + std::max(heightOf(map.keyType()), heightOf(map.elementType()));
        }
        case TypeCode::Structure:
        case TypeCode::Concept: {
            // Creation stores the height of each concept and structure. One without an entry
            // counts as a single level.
            const auto found = heights_.find(type->runtimeId());
            return found == heights_.end() ? 1 : found->second;
        }
        default: return 1;
    }
}

void Definitions::checkHeight(const std::string& context, const TypeName& typeName, std::size_t height) const {
    // A height equal to MaximumHeight is still accepted. Callers run this before they register
    // anything, so a definition that is too deep leaves no trace.
    if (height > MaximumHeight) {
        throw GeneralErrors::error(DefinitionsComponent, "the definition " + typeName.representation() +
                                                             " holds types nested deeper than " +
                                                             std::to_string(MaximumHeight) + " levels [" + context +
                                                             "].");
    }
}

// Call this after the objects were added: a height is taken only for a concept or structure this
// registry already holds, which lets extract and extendConcepts pass a registry of which they took
// just a part. emplace keeps a height that is already present. Without this step later definitions
// built on the adopted types would count them as 1 and could pass the limit wrongly.
void Definitions::adoptHeights(const Definitions& other) {
    for (const auto& [runtimeId, height] : other.heights_) {
        if (concepts_.contains(runtimeId) || structures_.contains(runtimeId)) {
            heights_.emplace(runtimeId, height);
        }
    }
}

// Creation.

std::shared_ptr<TypeConcept> Definitions::createConcept(const NameSpace& nameSpace, const std::string& name,
                                                        const std::shared_ptr<TypeConcept>& parent,
                                                        const std::string& documentation) {
    static const std::string context = "createConcept";
    checkNameSpace(context, nameSpace);
    TypeName typeName(nameSpace, name);
    checkIdentifier(context, Keywords::Concept, name);
    checkTypeName(context, typeName);
    // The parent is looked up by its runtime id and must come first. This keeps the chain of
    // parents free of cycles and makes sure the parent's height is known below.
    if (parent && !concepts_.contains(parent->runtimeId())) {
        throw TypeErrors::unregistered(DefinitionsComponent, context, parent->runtimeId(), concepts_.kind());
    }
    const UUId runtimeId = TypeHelper::runtimeIdOfConcept(typeName, parent);
    checkRuntimeId(context, runtimeId);
    // A concept is one level above its parent: a root concept has height 1, its child 2 and a
    // grandchild 3. The limit on nesting therefore also bounds the length of a chain of parents.
    const std::size_t height = 1 + (parent ? heightOf(parent) : 0);
    checkHeight(context, typeName, height);
    // The type name is moved into the new concept here, so the checks that read it have to stand
    // above this line.
    std::shared_ptr<TypeConcept> created = TypeConcept::make(std::move(typeName), runtimeId, parent, documentation);
    concepts_.add(runtimeId, created);
    heights_.emplace(runtimeId, height);
    return created;
}

std::shared_ptr<TypeConcept> Definitions::createConcept(const NameSpace& nameSpace, const std::string& name,
                                                        const std::string& documentation) {
    return createConcept(nameSpace, name, nullptr, documentation);
}

// A club starts without members and its id comes from its type name alone; members are entered
// afterwards by createMembership. It needs no entry in heights_, because heightOf counts a club as
// 1 whatever its members are.
std::shared_ptr<TypeClub> Definitions::createClub(const NameSpace& nameSpace, const std::string& name,
                                                  const std::string& documentation) {
    static const std::string context = "createClub";
    checkNameSpace(context, nameSpace);
    TypeName typeName(nameSpace, name);
    checkIdentifier(context, Keywords::Club, name);
    checkTypeName(context, typeName);
    const UUId runtimeId = TypeHelper::runtimeIdOfClub(typeName);
    checkRuntimeId(context, runtimeId);
    std::shared_ptr<TypeClub> created = TypeClub::make(std::move(typeName), runtimeId, documentation);
    clubs_.add(runtimeId, created);
    return created;
}

std::shared_ptr<TypeEnumeration> Definitions::createEnumeration(
    const NameSpace& nameSpace, const std::shared_ptr<TypeEnumerationDescriptor>& descriptor) {
    static const std::string context = "createEnumeration";
    checkNameSpace(context, nameSpace);
    TypeName typeName(nameSpace, descriptor->name());
    checkIdentifier(context, Keywords::Enum, descriptor->name());
    checkTypeName(context, typeName);
    const UUId runtimeId = TypeHelper::runtimeIdOfEnumeration(typeName, descriptor);
    checkRuntimeId(context, runtimeId);
    // An enumeration needs at least one case. As this comes after the checks of name and id, a
    // descriptor that has both a taken name and no cases is reported for its name.
    if (descriptor->cases().empty()) {
        throw TypeErrors::enumerationCaseEmpty(DefinitionsComponent, context, descriptor->name());
    }
    std::shared_ptr<TypeEnumeration> created = TypeEnumeration::make(std::move(typeName), runtimeId, descriptor);
    enumerations_.add(runtimeId, created);
    return created;
}

std::shared_ptr<TypeStructure> Definitions::createStructure(
    const NameSpace& nameSpace, const std::shared_ptr<TypeStructureDescriptor>& descriptor) {
    static const std::string context = "createStructure";
    checkNameSpace(context, nameSpace);
    TypeName typeName(nameSpace, descriptor->name());
    checkIdentifier(context, Keywords::Struct, descriptor->name());
    checkTypeName(context, typeName);
    // A structure needs at least one field. The test stands before the references and the runtime
    // id are worked out, so neither is done for an empty descriptor.
    if (descriptor->fields().empty()) {
        throw TypeErrors::structureFieldEmpty(DefinitionsComponent, context, descriptor->name());
    }
    const std::shared_ptr<DefinitionsCollector> collected =
        DefinitionsCollector::makeReferenceCheck(std::shared_ptr<Definitions>(self_));
    // The collector gathers the types the fields refer to, and checkCollected then requires each
    // of them to be registered. A structure can thus use only definitions made before it, which
    // rules out a structure that contains itself, directly or through others, and gives the height
    // computation below entries to read.
    collected->collectStructureDescriptor(context, descriptor);
    checkCollected(context, *collected);
    const UUId runtimeId = TypeHelper::runtimeIdOfStructure(typeName, descriptor);
    checkRuntimeId(context, runtimeId);
    // Takes the deepest field and adds one level for the structure. With the fields int32 (1) and
    // vector<optional<int32>> (3), fieldsHeight is 3 and the structure is stored with height 4; a
    // vector of that structure would then count as 5.
    std::size_t fieldsHeight = 0;
    for (const std::shared_ptr<TypeStructureField>& field : descriptor->fields()) {
        fieldsHeight = std::max(fieldsHeight, heightOf(field->type()));
    }
    checkHeight(context, typeName, 1 + fieldsHeight);
    std::shared_ptr<TypeStructure> created = TypeStructure::make(std::move(typeName), runtimeId, descriptor);
    structures_.add(runtimeId, created);
    heights_.emplace(runtimeId, 1 + fieldsHeight);
    return created;
}

// Both sides are checked by runtime id before the club changes. This is the one create method that
// alters a registered object instead of adding a new one, and the reason why extend, extract and
// copy give each registry its own club objects.
void Definitions::createMembership(const std::shared_ptr<TypeClub>& club,
                                   const std::shared_ptr<TypeConcept>& conceptType) {
    static const std::string context = "createMembership";
    if (!clubs_.contains(club->runtimeId())) {
        throw TypeErrors::unregistered(DefinitionsComponent, context, club->runtimeId(), clubs_.kind());
    }
    if (!concepts_.contains(conceptType->runtimeId())) {
        throw TypeErrors::unregistered(DefinitionsComponent, context, conceptType->runtimeId(), concepts_.kind());
    }
    club->addMember(conceptType);
}

std::shared_ptr<Attachment> Definitions::createAttachment(const NameSpace& nameSpace, const std::string& name,
                                                          const std::shared_ptr<Type>& keyType,
                                                          const std::shared_ptr<Type>& documentType,
                                                          const std::string& documentation) {
    static const std::string context = "createAttachment";
    checkNameSpace(context, nameSpace);
    TypeName typeName(nameSpace, name);
    checkIdentifier(context, Keywords::Attachment, name);
    const std::shared_ptr<DefinitionsCollector> collected =
        DefinitionsCollector::makeReferenceCheck(std::shared_ptr<Definitions>(self_));
    // Key and document types go into one collector, so a single check covers the references of
    // both. This runs before Attachment::make, which is the one to refuse a key type that is no
    // concept, club or any_concept.
    collected->collectType(context, keyType);
    collected->collectType(context, documentType);
    checkCollected(context, *collected);
    // Several attachments may share a type name as long as their key types differ, so "comments"
    // can exist for a post and for a photo. The document type is not part of the rule: the same
    // name and key with another document type is refused as well.
    for (const std::shared_ptr<Attachment>& attachment : attachments_.withTypeName(typeName)) {
        if (TypeHelper::isSameType(attachment->keyType(), keyType)) {
            throw TypeErrors::attachmentAlreadyRegistered(DefinitionsComponent, context, keyType, typeName);
        }
    }
    // The id depends on the name, the key type and the document type, but not on the
    // documentation.
    const UUId runtimeId = TypeHelper::runtimeIdOfAttachment(typeName, keyType, documentType);
    checkRuntimeId(context, runtimeId);
    std::shared_ptr<Attachment> created =
        Attachment::make(std::move(typeName), keyType, documentType, runtimeId, documentation);
    attachments_.add(runtimeId, created);
    return created;
}

// Look-ups.

std::shared_ptr<Type> Definitions::queryPrimitive(const UUId& runtimeId) const { return primitives_.query(runtimeId); }

std::shared_ptr<Type> Definitions::checkPrimitive(const UUId& runtimeId) const {
    return primitives_.check(DefinitionsComponent, "checkPrimitive", runtimeId);
}

std::shared_ptr<TypeConcept> Definitions::queryConcept(const UUId& runtimeId) const {
    // An id that is not valid stands for the invalid concept, a shared placeholder, so it is
    // answered without a look-up and never gives null. A valid id that is unknown is left to the
    // registry.
    if (!runtimeId.isValid()) {
        return TypeConcept::invalidConcept();
    }
    return concepts_.query(runtimeId);
}

std::shared_ptr<TypeConcept> Definitions::checkConcept(const UUId& runtimeId) const {
    // Answers the placeholder as queryConcept does, so an id that is not valid does not throw
    // here; only the look-up of a valid id can fail.
    if (!runtimeId.isValid()) {
        return TypeConcept::invalidConcept();
    }
    return concepts_.check(DefinitionsComponent, "checkConcept", runtimeId);
}

std::shared_ptr<TypeClub> Definitions::queryClub(const UUId& runtimeId) const { return clubs_.query(runtimeId); }

std::shared_ptr<TypeClub> Definitions::checkClub(const UUId& runtimeId) const {
    return clubs_.check(DefinitionsComponent, "checkClub", runtimeId);
}

std::shared_ptr<TypeEnumeration> Definitions::queryEnumeration(const UUId& runtimeId) const {
    return enumerations_.query(runtimeId);
}

std::shared_ptr<TypeEnumeration> Definitions::checkEnumeration(const UUId& runtimeId) const {
    return enumerations_.check(DefinitionsComponent, "checkEnumeration", runtimeId);
}

std::shared_ptr<TypeStructure> Definitions::queryStructure(const UUId& runtimeId) const {
    return structures_.query(runtimeId);
}

std::shared_ptr<TypeStructure> Definitions::checkStructure(const UUId& runtimeId) const {
    return structures_.check(DefinitionsComponent, "checkStructure", runtimeId);
}

std::shared_ptr<Attachment> Definitions::queryAttachment(const UUId& runtimeId) const {
    return attachments_.query(runtimeId);
}

std::shared_ptr<Attachment> Definitions::checkAttachment(const UUId& runtimeId) const {
    return attachments_.check(DefinitionsComponent, "checkAttachment", runtimeId);
}

// Looks through all kinds of types and the three built-in ones, and gives null for an unknown id.
// Since checkRuntimeId keeps ids distinct across kinds, the order of the look-ups does not decide
// between two created types. Attachments are not types, so an attachment's id also gives null.
std::shared_ptr<Type> Definitions::queryType(const UUId& runtimeId) const {
    if (auto found = concepts_.query(runtimeId)) return found;
    if (runtimeId == TypeAnyConcept::instance()->runtimeId()) return TypeAnyConcept::instance();
    if (runtimeId == TypeConcept::invalidConcept()->runtimeId()) return TypeConcept::invalidConcept();
    if (auto found = clubs_.query(runtimeId)) return found;
    if (auto found = enumerations_.query(runtimeId)) return found;
    if (auto found = structures_.query(runtimeId)) return found;
    if (auto found = primitives_.query(runtimeId)) return found;
    if (runtimeId == TypeAny::instance()->runtimeId()) return TypeAny::instance();
    return nullptr;
}

std::shared_ptr<Type> Definitions::checkType(const UUId& runtimeId) const {
    std::shared_ptr<Type> found = queryType(runtimeId);
    if (!found) {
        throw TypeErrors::unregistered(DefinitionsComponent, "checkType", runtimeId, "type");
    }
    return found;
}

// The component and context come from the caller, so the error names the place that asked and not
// this registry.
void Definitions::checkAttachmentRuntimeId(const std::string& component, const std::string& context,
                                           const UUId& runtimeId) const {
    if (!attachments_.contains(runtimeId)) {
        throw TypeErrors::unregistered(component, context, runtimeId, Keywords::Attachment);
    }
}

std::vector<std::shared_ptr<Type>> Definitions::queryTypes(const std::string& name) const {
    std::vector<std::shared_ptr<Type>> found;
    // primitives_ holds its objects as plain Type, which has to be cast to reach the type name;
    // the other registries hold their own classes and share the generic lambda below. The return
    // type is spelled out so that the lambdas hand back a reference and not a copy of each name.
    definitionsAppendNamed(primitives_, name,
                           [](const Type& type) -> const TypeName& {
                               return static_cast<const TypePrimitive&>(type).typeName();
                           },
                           found);
    const auto ownName = [](const auto& type) -> const TypeName& { return type.typeName(); };
    definitionsAppendNamed(concepts_, name, ownName, found);
    definitionsAppendNamed(clubs_, name, ownName, found);
    definitionsAppendNamed(enumerations_, name, ownName, found);
    definitionsAppendNamed(structures_, name, ownName, found);
    // These three are in no registry, so they are compared one by one. An empty result means that
    // nothing has the name.
    if (TypeAny::instance()->typeName().name() == name) found.push_back(TypeAny::instance());
    if (TypeAnyConcept::instance()->typeName().name() == name) found.push_back(TypeAnyConcept::instance());
    if (TypeConcept::invalidConcept()->typeName().name() == name) found.push_back(TypeConcept::invalidConcept());
    return found;
}

// Listings.

std::vector<std::shared_ptr<Type>> Definitions::types() const {
    std::vector<std::shared_ptr<Type>> types;
    types.reserve(concepts_.size() + clubs_.size() + enumerations_.size() + structures_.size());
    for (auto& conceptType : concepts()) types.push_back(std::move(conceptType));
    for (const auto& entry : clubs_.items()) types.push_back(entry.second);
    for (const auto& entry : enumerations_.items()) types.push_back(entry.second);
    for (auto& structure : structures()) types.push_back(std::move(structure));
    return types;
}

std::vector<std::shared_ptr<TypeConcept>> Definitions::concepts() const {
    return orderConceptsByParent(concepts_.items());
}

std::vector<std::shared_ptr<TypeClub>> Definitions::clubs() const { return clubs_.list(); }

std::vector<std::shared_ptr<TypeEnumeration>> Definitions::enumerations() const { return enumerations_.list(); }

std::vector<std::shared_ptr<TypeStructure>> Definitions::structures() const {
    return TypeStructure::orderedStructures(structures_.items());
}

std::vector<std::shared_ptr<Attachment>> Definitions::attachments() const { return attachments_.list(); }

std::vector<std::shared_ptr<TypeConcept>> Definitions::conceptMembers(
    const std::shared_ptr<TypeConcept>& conceptType) const {
    std::vector<std::shared_ptr<TypeConcept>> members;
    // The number of registered concepts is the upper bound, reached when every one of them is a
    // member.
    members.reserve(concepts_.size());
    for (const auto& [runtimeId, registered] : concepts_.items()) {
        if (registered && registered->isMember(conceptType)) {
            members.push_back(registered);
        }
    }
    return members;
}

// The ids of the four kinds of created types in ascending order. Attachments are left out, so
// checkConsistency and hexdigest treat them separately.
std::set<UUId> Definitions::runtimeIds() const {
    std::set<UUId> runtimeIds = concepts_.runtimeIds();
    runtimeIds.merge(clubs_.runtimeIds());
    runtimeIds.merge(enumerations_.runtimeIds());
    runtimeIds.merge(structures_.runtimeIds());
    return runtimeIds;
}

std::set<UUId> Definitions::conceptRuntimeIds() const { return concepts_.runtimeIds(); }
std::set<UUId> Definitions::clubRuntimeIds() const { return clubs_.runtimeIds(); }
std::set<UUId> Definitions::enumerationRuntimeIds() const { return enumerations_.runtimeIds(); }
std::set<UUId> Definitions::structureRuntimeIds() const { return structures_.runtimeIds(); }
std::set<UUId> Definitions::attachmentRuntimeIds() const { return attachments_.runtimeIds(); }

std::shared_ptr<DefinitionsCollector> Definitions::collector() const {
    // Throws std::bad_weak_ptr when no shared pointer owns the registry.
    return DefinitionsCollector::make(std::shared_ptr<Definitions>(self_));
}

// Merging, extraction, copies and digests.

void Definitions::checkConsistency(const std::string& context, const Definitions& other) const {
    const std::set<UUId> mine = runtimeIds();
    for (const UUId& runtimeId : other.runtimeIds()) {
        if (mine.count(runtimeId) == 0) {
            continue;
        }
        const std::shared_ptr<Type> type = checkType(runtimeId);
        const std::shared_ptr<Type> otherType = other.checkType(runtimeId);
        // Both objects were found under the same id, so what remains to be caught is an id that
        // stands for different kinds of types on the two sides, such as a concept here and a
        // structure there.
        if (!TypeHelper::isSameType(type, otherType)) {
            throw TypeErrors::typeRuntimeIdCollision(DefinitionsComponent, context, runtimeId, type, otherType);
        }
    }
    // runtimeIds() does not include attachments, so they need a loop of their own. They are
    // compared by name, key type and document type.
    for (const auto& [runtimeId, otherAttachment] : other.attachments_.items()) {
        if (!attachments_.contains(runtimeId)) {
            continue;
        }
        const std::shared_ptr<Attachment> attachment = checkAttachment(runtimeId);
        const std::shared_ptr<Attachment> theirs = other.checkAttachment(runtimeId);
        if (!attachment->isEqual(theirs)) {
            throw TypeErrors::attachmentRuntimeIdCollision(DefinitionsComponent, context, runtimeId, attachment,
                                                           theirs);
        }
    }
}

DefinitionsExtendInfo Definitions::extend(const DefinitionsConst& other) {
    DefinitionsExtendInfo info;
    checkConsistency("extend", *other);
    // Concepts go in before the clubs, so the concepts that a club of the other registry lists as
    // members are registered when the club is merged. Structures and attachments follow the types
    // they can refer to.
    definitionsAddMissing(concepts_, other->concepts_, info.concepts);
    for (const auto& [runtimeId, otherClub] : other->clubs_.items()) {
        // A club known to both sides keeps its object here and only gains the members it lacks; no
        // member is removed. An entry in info.memberships appears only when a member was really
        // added.
        if (const std::shared_ptr<TypeClub> club = clubs_.query(runtimeId)) {
            for (const std::shared_ptr<TypeConcept>& member : otherClub->members()) {
                if (!club->isMember(member)) {
                    club->addMember(member);
                    info.memberships[runtimeId].insert(member->runtimeId());
                }
            }
        } else {
            // The club is copied so that a later createMembership on one registry does not show in
            // the other. Its members are not listed in info.memberships, because the whole club is
            // reported as new.
            clubs_.add(runtimeId, otherClub->copy());
            info.clubs.insert(runtimeId);
        }
    }
    definitionsAddMissing(enumerations_, other->enumerations_, info.enumerations);
    definitionsAddMissing(structures_, other->structures_, info.structures);
    definitionsAddMissing(attachments_, other->attachments_, info.attachments);
    adoptHeights(*other);
    return info;
}

std::set<UUId> Definitions::extendConcepts(const DefinitionsConst& other) {
    std::set<UUId> added;
    checkConsistency("extendConcepts", *other);
    definitionsAddMissing(concepts_, other->concepts_, added);
    // By now every concept the other registry holds is registered here, so a parent still missing
    // is one that the other reaches only through its child. It is added too and counted among the
    // added ids.
    for (const std::shared_ptr<TypeConcept>& conceptType : other->concepts()) {
        const std::shared_ptr<TypeConcept>& parent = conceptType->parent();
        if (parent && !concepts_.contains(parent->runtimeId())) {
            concepts_.add(parent->runtimeId(), parent);
            added.insert(parent->runtimeId());
        }
    }
    adoptHeights(*other);
    return added;
}

std::shared_ptr<Definitions> Definitions::extract(const std::shared_ptr<DefinitionsCollector>& collector) const {
    // The collector must have been made from this very object; one made from an equal copy is
    // refused. The ids it holds are then looked up here with at, which throws for an id that is
    // not registered.
    if (collector->definitions().get() != this) {
        throw TypeErrors::collectorNotFromDefinitions(DefinitionsComponent, "extract");
    }
    std::shared_ptr<Definitions> extracted = make();
    for (const UUId& runtimeId : collector->conceptRuntimeIds()) {
        // The placeholder concept is answered by every registry and is never stored.
        if (runtimeId.isValid()) {
            extracted->concepts_.add(runtimeId, concepts_.at(runtimeId));
        }
    }
    for (const UUId& runtimeId : collector->clubRuntimeIds()) {
        // Clubs are copied, while the remaining kinds are shared with the extract.
        extracted->clubs_.add(runtimeId, clubs_.at(runtimeId)->copy());
    }
    definitionsAddFrom(extracted->enumerations_, enumerations_, collector->enumerationRuntimeIds());
    definitionsAddFrom(extracted->structures_, structures_, collector->structureRuntimeIds());
    definitionsAddFrom(extracted->attachments_, attachments_, collector->attachmentRuntimeIds());
    // Has to come last, since only heights of objects already in the extract are taken over.
    extracted->adoptHeights(*this);
    return extracted;
}

std::shared_ptr<Definitions> Definitions::copy() const {
    std::shared_ptr<Definitions> copied = make();
    // The objects are taken over without any checks, as they passed them when they were created
    // here. The copy can grow on its own afterwards: its registries are separate and its clubs are
    // new objects.
    for (const auto& [runtimeId, conceptType] : concepts_.items()) copied->concepts_.add(runtimeId, conceptType);
    for (const auto& [runtimeId, club] : clubs_.items()) copied->clubs_.add(runtimeId, club->copy());
    for (const auto& [runtimeId, item] : enumerations_.items()) copied->enumerations_.add(runtimeId, item);
    for (const auto& [runtimeId, item] : structures_.items()) copied->structures_.add(runtimeId, item);
    for (const auto& [runtimeId, item] : attachments_.items()) copied->attachments_.add(runtimeId, item);
    // Everything was taken over, so the whole table fits and needs no filter as in adoptHeights.
    copied->heights_ = heights_;
    return copied;
}

// Compares runtime ids only. A club counts as held even when the other registry's club has more
// members, and an empty registry is contained in every other.
bool Definitions::contains(const DefinitionsConst& other) const {
    return definitionsHoldsAll(concepts_, other->concepts_) && definitionsHoldsAll(clubs_, other->clubs_) &&
           definitionsHoldsAll(enumerations_, other->enumerations_) &&
           definitionsHoldsAll(structures_, other->structures_) &&
           definitionsHoldsAll(attachments_, other->attachments_);
}

// Hashes the runtime ids of all created types and attachments. The set hands them out in ascending
// order, so two registries filled in a different order give the same digest. Club memberships have
// no influence, because a club's id comes from its type name alone.
std::string Definitions::hexdigest() const {
    // The explicit this is needed because the local variable hides the method of the same name.
    std::set<UUId> runtimeIds = this->runtimeIds();
    runtimeIds.merge(attachments_.runtimeIds());
    const std::shared_ptr<HashSHA1> hashing = HashSHA1::make();
    const std::shared_ptr<StreamHasher> hasher = StreamHasher::make(hashing);
    for (const UUId& runtimeId : runtimeIds) {
        hasher->writeUUId(runtimeId);
    }
    return hashing->hexdigest();
}

// Equal means the same set of runtime ids, found by comparing digests, so both registries are
// hashed in full on each call.
bool Definitions::isEqual(const DefinitionsConst& other) const { return other->hexdigest() == hexdigest(); }

// The codec supplies the encoder and the writer decides what goes into it. endEncoding yields the
// finished bytes, so it has to follow the write.
Blob Definitions::encode(const DefinitionsConst& definitions, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    DefinitionsWriter::write(definitions, encoder);
    return encoder->endEncoding();
}

// Builds a new registry from the blob and leaves existing ones alone; extend can then merge the
// result into another.
std::shared_ptr<Definitions> Definitions::decode(const Blob& blob,
                                                 const std::shared_ptr<StreamCodecInstancing>& codec) {
    return DefinitionsReader::read(codec->createDecoder(blob));
}

}  // namespace Zorun
