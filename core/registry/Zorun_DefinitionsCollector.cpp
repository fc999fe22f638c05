/*
 * Walks types and gathers the runtime ids of the concepts, clubs, enumerations, structures and
 * attachments they use, testing the user types against one registry on the way. Callers enter with
 * a type, descriptor, attachment or prototype; each path ends in collectType, which picks a
 * handler by type code, and container handlers call back into it. Ids build up over successive
 * calls and stay recorded when a later step throws. A collector either follows definitions in
 * full, through fields, parents and club members, or stops at the user types directly named. The
 * caller's context travels down unchanged, so that an unregistered type is reported under the
 * caller's operation.
 */
#include "core/registry/Zorun_DefinitionsCollector.h"

#include "core/attachments/Zorun_AttachmentFunction.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_Function.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"

namespace Zorun {

namespace {
const std::string DefinitionsCollectorComponent = "Zorun.DefinitionsCollector";
}

// The mode is fixed here for the collector's life. It changes only what happens once a user type
// is reached: containers are opened in both modes, so an optional of a vector of a structure
// records the structure's id either way, but its fields are walked only when referencesOnly is
// false.
DefinitionsCollector::DefinitionsCollector(Token, std::shared_ptr<Definitions> definitions, bool referencesOnly)
    : definitions_(std::move(definitions)), referencesOnly_(referencesOnly) {}

std::shared_ptr<DefinitionsCollector> DefinitionsCollector::make(std::shared_ptr<Definitions> definitions) {
    return std::make_shared<DefinitionsCollector>(Token{}, std::move(definitions), false);
}

// Suits a test that the types directly named are registered, without paying for a walk through
// their definitions.
std::shared_ptr<DefinitionsCollector> DefinitionsCollector::makeReferenceCheck(
    std::shared_ptr<Definitions> definitions) {
    return std::make_shared<DefinitionsCollector>(Token{}, std::move(definitions), true);
}

// The type must not be null, and its type code must match its real class, because the casts are
// unchecked. Nested containers recurse through here, so stack use grows with container depth;
// structures are queued instead and concept parents are followed in a loop.
void DefinitionsCollector::collectType(const std::string& context, const std::shared_ptr<Type>& type) {
    switch (type->typeCode()) {
        case TypeCode::Tuple: return collectTuple(context, std::static_pointer_cast<TypeTuple>(type));
        case TypeCode::Optional: return collectOptional(context, std::static_pointer_cast<TypeOptional>(type));
        case TypeCode::Vector: return collectVector(context, std::static_pointer_cast<TypeVector>(type));
        case TypeCode::Set: return collectSet(context, std::static_pointer_cast<TypeSet>(type));
        case TypeCode::Map: return collectMap(context, std::static_pointer_cast<TypeMap>(type));
        case TypeCode::XArray: return collectXArray(context, std::static_pointer_cast<TypeXArray>(type));
        case TypeCode::Any: return collectAny();
        case TypeCode::Variant: return collectVariant(context, std::static_pointer_cast<TypeVariant>(type));
        case TypeCode::Enumeration:
            return collectEnumeration(context, std::static_pointer_cast<TypeEnumeration>(type));
        case TypeCode::Structure: return collectStructure(context, std::static_pointer_cast<TypeStructure>(type));
        case TypeCode::Key: return collectKey(context, std::static_pointer_cast<TypeKey>(type));
        case TypeCode::Concept: return collectConcept(context, std::static_pointer_cast<TypeConcept>(type));
        case TypeCode::Club: return collectClub(context, std::static_pointer_cast<TypeClub>(type));
        case TypeCode::AnyConcept: return collectAnyConcept(context);
        // The test relies on the numeric order of TypeCode: a code above AnyConcept panics, while
        // one at or below it without a case is passed over silently. A new type that holds other
        // types therefore needs its own case, wherever its code falls.
        default:
            // Primitives, vec and mat hold no user type.
            if (static_cast<std::uint8_t>(type->typeCode()) > static_cast<std::uint8_t>(TypeCode::AnyConcept)) {
                throw PanicErrors::unhandledType(DefinitionsCollectorComponent, "collectType", type);
            }
            return;
    }
}

// Records no id for the descriptor itself, only what its field types use, so it works for a
// structure that is not registered yet.
void DefinitionsCollector::collectStructureDescriptor(const std::string& context,
                                                      const std::shared_ptr<TypeStructureDescriptor>& descriptor) {
    for (const std::shared_ptr<TypeStructureField>& field : descriptor->fields()) {
        collectType(context, field->type());
    }
}

// The attachment's id goes in last, so an unregistered key or document type leaves it out. The
// attachment itself is not looked up in the registry here.
void DefinitionsCollector::collectAttachment(const std::string& context, const std::shared_ptr<Attachment>& attachment) {
    collectType(context, attachment->keyType());
    collectType(context, attachment->documentType());
    attachmentRuntimeIds_.insert(attachment->runtimeId());
}

void DefinitionsCollector::collectAttachments(const std::string& context,
                                              const std::vector<std::shared_ptr<Attachment>>& attachments) {
    for (const std::shared_ptr<Attachment>& attachment : attachments) {
        collectAttachment(context, attachment);
    }
}

// Parameter names play no part; a function contributes just its parameter types and return type.
void DefinitionsCollector::collectPrototype(const std::string& context,
                                            const std::shared_ptr<FunctionPrototype>& prototype) {
    for (const auto& [name, type] : prototype->parameters()) {
        collectType(context, type);
    }
    collectType(context, prototype->returnType());
}

void DefinitionsCollector::collectPrototypes(const std::string& context,
                                             const std::vector<std::shared_ptr<FunctionPrototype>>& prototypes) {
    for (const std::shared_ptr<FunctionPrototype>& prototype : prototypes) {
        collectPrototype(context, prototype);
    }
}

void DefinitionsCollector::collectFunctions(const std::string& context,
                                            const std::vector<std::shared_ptr<Function>>& functions) {
    for (const std::shared_ptr<Function>& function : functions) {
        collectPrototype(context, function->prototype());
    }
}

void DefinitionsCollector::collectAttachmentFunctions(
    const std::string& context, const std::vector<std::shared_ptr<AttachmentFunction>>& functions) {
    for (const std::shared_ptr<AttachmentFunction>& function : functions) {
        collectPrototype(context, function->prototype());
    }
}

void DefinitionsCollector::collectTuple(const std::string& context, const std::shared_ptr<TypeTuple>& type) {
    for (const std::shared_ptr<Type>& member : type->types()) {
        collectType(context, member);
    }
}

void DefinitionsCollector::collectOptional(const std::string& context, const std::shared_ptr<TypeOptional>& type) {
    collectType(context, type->elementType());
}

void DefinitionsCollector::collectVector(const std::string& context, const std::shared_ptr<TypeVector>& type) {
    collectType(context, type->elementType());
}

void DefinitionsCollector::collectSet(const std::string& context, const std::shared_ptr<TypeSet>& type) {
    collectType(context, type->elementType());
}

void DefinitionsCollector::collectMap(const std::string& context, const std::shared_ptr<TypeMap>& type) {
    collectType(context, type->keyType());
    collectType(context, type->elementType());
}

void DefinitionsCollector::collectXArray(const std::string& context, const std::shared_ptr<TypeXArray>& type) {
    collectType(context, type->elementType());
}

void DefinitionsCollector::collectVariant(const std::string& context, const std::shared_ptr<TypeVariant>& type) {
    for (const std::shared_ptr<Type>& member : type->types()) {
        collectType(context, member);
    }
}

void DefinitionsCollector::collectKey(const std::string& context, const std::shared_ptr<TypeKey>& type) {
    collectType(context, type->elementType());
}

// The look-up goes by runtime id, not by object, so another object with a registered id passes. An
// enumeration refers to no further user type, which is why both modes act alike.
void DefinitionsCollector::collectEnumeration(const std::string& context,
                                              const std::shared_ptr<TypeEnumeration>& type) {
    if (!definitions_->queryEnumeration(type->runtimeId())) {
        throw TypeErrors::unregistered(DefinitionsCollectorComponent, context, type->runtimeId(), Keywords::Enum);
    }
    enumerationRuntimeIds_.insert(type->runtimeId());
}

void DefinitionsCollector::collectStructure(const std::string& context, const std::shared_ptr<TypeStructure>& type) {
    if (!definitions_->queryStructure(type->runtimeId())) {
        throw TypeErrors::unregistered(DefinitionsCollectorComponent, context, type->runtimeId(), Keywords::Struct);
    }
    // This set cannot double as the record of walked structures: collectAny fills it without
    // walking any fields, and an id stays in it after a failed walk.
    structureRuntimeIds_.insert(type->runtimeId());
    // The mode is tested first, so a reference check never marks a structure as walked. Marking
    // before the fields are read also keeps a structure reached by several routes from being
    // queued twice.
    if (referencesOnly_ || !walkedStructures_.insert(type->runtimeId()).second) {
        // Its fields were walked when it was first met.
        return;
    }
    markedStructures_.push_back(type->runtimeId());
    pendingStructures_.push_back(type);
    // A nested call ends here and leaves its structure to the loop of the outermost call. With S1
    // holding S2 and S3, walking S1 queues S2 then S3; the loop next takes S3, then S2.
    if (walkingStructures_) {
        return;
    }
    // The outermost structure walks every structure met below it, one after another
    // rather than nested, so that long chains of structures need no deep stack.
    walkingStructures_ = true;
    try {
        while (!pendingStructures_.empty()) {
            // The entry is taken off before its fields are read, since reading them may push more
            // structures on to the same list.
            const std::shared_ptr<TypeStructure> structure = std::move(pendingStructures_.back());
            pendingStructures_.pop_back();
            for (const std::shared_ptr<TypeStructureField>& field : structure->fields()) {
                collectType(context, field->type());
            }
        }
    } catch (...) {
        // A walk that failed is walked again, and fails again, when it is met again.
        for (const UUId& runtimeId : markedStructures_) {
            // Without this, a structure whose walk was cut short would count as done, and a later
            // call would return without reporting the unregistered type. Only marks set since the
            // outermost call began are undone.
            walkedStructures_.erase(runtimeId);
        }
        markedStructures_.clear();
        pendingStructures_.clear();
        walkingStructures_ = false;
        throw;
    }
    // Completed walks must drop their marks, or a later failure would unmark them too.
    markedStructures_.clear();
    walkingStructures_ = false;
}

// Climbs from the concept to its root, testing each step. For C under B under A, a full collector
// records C, B and A, and a reference check just C. If B is unregistered, the error carries B's id
// and C stays recorded.
void DefinitionsCollector::collectConcept(const std::string& context, const std::shared_ptr<TypeConcept>& type) {
    for (const TypeConcept* walked = type.get(); walked != nullptr; walked = walked->parent().get()) {
        if (!definitions_->queryConcept(walked->runtimeId())) {
            throw TypeErrors::unregistered(DefinitionsCollectorComponent, context, walked->runtimeId(),
                                           Keywords::Concept);
        }
        conceptRuntimeIds_.insert(walked->runtimeId());
        if (referencesOnly_) {
            return;
        }
    }
}

// There is no already-walked test as for structures: the members are read anew on each meeting, so
// concepts added to the club in between are picked up.
void DefinitionsCollector::collectClub(const std::string& context, const std::shared_ptr<TypeClub>& type) {
    if (!definitions_->queryClub(type->runtimeId())) {
        throw TypeErrors::unregistered(DefinitionsCollectorComponent, context, type->runtimeId(), Keywords::Club);
    }
    clubRuntimeIds_.insert(type->runtimeId());
    if (referencesOnly_) {
        return;
    }
    for (const std::shared_ptr<TypeConcept>& member : type->members()) {
        collectType(context, member);
    }
}

// In full mode any_concept stands for the registry's whole list of concepts, gathered once. The
// flag is set after the loop, so a failure part-way lets the next meeting try again; a reference
// check sets the flag and records no ids.
void DefinitionsCollector::collectAnyConcept(const std::string& context) {
    if (hasAnyConcept_ || referencesOnly_) {
        hasAnyConcept_ = true;
        return;
    }
    for (const std::shared_ptr<TypeConcept>& conceptType : definitions_->concepts()) {
        collectConcept(context, conceptType);
    }
    hasAnyConcept_ = true;
}

// In full mode the id sets are replaced by the registry's own, as they stand at the first any; a
// later any does not refresh them. No attachment ids are added, and structures are not marked as
// walked, so one met afterwards still has its fields walked.
void DefinitionsCollector::collectAny() {
    if (hasAny_ || referencesOnly_) {
        hasAny_ = true;
        return;
    }
    conceptRuntimeIds_ = definitions_->conceptRuntimeIds();
    clubRuntimeIds_ = definitions_->clubRuntimeIds();
    enumerationRuntimeIds_ = definitions_->enumerationRuntimeIds();
    structureRuntimeIds_ = definitions_->structureRuntimeIds();
    hasAny_ = true;
}

}  // namespace Zorun
