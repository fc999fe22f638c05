#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeContainer.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Zorun {

class Attachment;
class AttachmentFunction;
class Definitions;
class Function;
class FunctionPrototype;
class Type;
class TypeClub;
class TypeConcept;
class TypeEnumeration;
class TypeStructure;
class TypeStructureDescriptor;
class TypeTuple;
class TypeVariant;
class TypeMap;

// Gathers, for one registry, the runtime ids of the user types that given types refer
// to at any depth: concepts with all their ancestors, clubs with their members,
// enumerations, structures with their field types, and attachments; and whether any or
// any_concept were met. It only accumulates. Every collecting operation takes the
// caller's context first; a concept, club, enumeration or structure that the registry
// lacks stops it with TypeErrors code 85 "unregistered <concept|club|enum|struct>
// {<id>} [<context>]." (component "Zorun.DefinitionsCollector"), keeping what was
// gathered before.
class DefinitionsCollector {
    struct Token {};

public:
    // Called by make only.
    DefinitionsCollector(Token, std::shared_ptr<Definitions> definitions, bool referencesOnly);

    // A collector bound to the registry, with empty sets and both flags false.
    static std::shared_ptr<DefinitionsCollector> make(std::shared_ptr<Definitions> definitions);

    // The type and the types it holds, by kind. PanicErrors code 0 ("collectType") for
    // a code above 32.
    void collectType(const std::string& context, const std::shared_ptr<Type>& type);
    // The type of each field in order.
    void collectStructureDescriptor(const std::string& context,
                                    const std::shared_ptr<TypeStructureDescriptor>& descriptor);
    // The key type, the document type, then the attachment's runtime id (the attachment
    // itself is not looked up).
    void collectAttachment(const std::string& context, const std::shared_ptr<Attachment>& attachment);
    void collectAttachments(const std::string& context, const std::vector<std::shared_ptr<Attachment>>& attachments);
    // The type of each parameter in order, then the return type.
    void collectPrototype(const std::string& context, const std::shared_ptr<FunctionPrototype>& prototype);
    void collectPrototypes(const std::string& context,
                           const std::vector<std::shared_ptr<FunctionPrototype>>& prototypes);
    // The prototype of each function in order.
    void collectFunctions(const std::string& context, const std::vector<std::shared_ptr<Function>>& functions);
    void collectAttachmentFunctions(const std::string& context,
                                    const std::vector<std::shared_ptr<AttachmentFunction>>& functions);

    // The steps of collectType, one per kind.
    void collectTuple(const std::string& context, const std::shared_ptr<TypeTuple>& type);
    void collectOptional(const std::string& context, const std::shared_ptr<TypeOptional>& type);
    void collectVector(const std::string& context, const std::shared_ptr<TypeVector>& type);
    void collectSet(const std::string& context, const std::shared_ptr<TypeSet>& type);
    void collectMap(const std::string& context, const std::shared_ptr<TypeMap>& type);
    void collectXArray(const std::string& context, const std::shared_ptr<TypeXArray>& type);
    void collectVariant(const std::string& context, const std::shared_ptr<TypeVariant>& type);
    void collectKey(const std::string& context, const std::shared_ptr<TypeKey>& type);
    void collectEnumeration(const std::string& context, const std::shared_ptr<TypeEnumeration>& type);
    // The structure, then its field types. The fields of a structure are walked once per
    // collector, not at every occurrence, so that structures that reach one another by
    // many paths cost their number rather than the number of paths.
    void collectStructure(const std::string& context, const std::shared_ptr<TypeStructure>& type);
    // The concept and every ancestor up to the root, walked at every occurrence.
    void collectConcept(const std::string& context, const std::shared_ptr<TypeConcept>& type);
    // The club, then each member concept with its ancestors.
    void collectClub(const std::string& context, const std::shared_ptr<TypeClub>& type);
    // Once: every registered concept with its ancestors, then hasAnyConcept.
    void collectAnyConcept(const std::string& context);
    // Once: the four type sets become the registry's complete sets, then hasAny.
    void collectAny();

    const std::set<UUId>& conceptRuntimeIds() const noexcept { return conceptRuntimeIds_; }
    const std::set<UUId>& clubRuntimeIds() const noexcept { return clubRuntimeIds_; }
    const std::set<UUId>& enumerationRuntimeIds() const noexcept { return enumerationRuntimeIds_; }
    const std::set<UUId>& structureRuntimeIds() const noexcept { return structureRuntimeIds_; }
    const std::set<UUId>& attachmentRuntimeIds() const noexcept { return attachmentRuntimeIds_; }
    bool containsConcept(const UUId& runtimeId) const { return conceptRuntimeIds_.count(runtimeId) != 0; }
    bool containsClub(const UUId& runtimeId) const { return clubRuntimeIds_.count(runtimeId) != 0; }
    bool hasAny() const noexcept { return hasAny_; }
    bool hasAnyConcept() const noexcept { return hasAnyConcept_; }
    // The registry the collector is bound to.
    const std::shared_ptr<Definitions>& definitions() const noexcept { return definitions_; }

private:
    friend class Definitions;

    // A collector for the registry's own check of what a new type refers to: it looks up
    // every definition type met and records its id, but walks nothing below a registered
    // one (its fields, members and ancestors were checked when it was registered), and
    // any and any_concept only set their flags. So a creation costs the size of the new
    // type, not of everything it reaches.
    static std::shared_ptr<DefinitionsCollector> makeReferenceCheck(std::shared_ptr<Definitions> definitions);

    const std::shared_ptr<Definitions> definitions_;
    const bool referencesOnly_;
    bool hasAny_ = false;
    bool hasAnyConcept_ = false;
    std::set<UUId> conceptRuntimeIds_;
    std::set<UUId> clubRuntimeIds_;
    std::set<UUId> enumerationRuntimeIds_;
    std::set<UUId> structureRuntimeIds_;
    std::set<UUId> attachmentRuntimeIds_;
    // Structures whose fields were walked (an id that any put in the structure set still
    // has its fields to walk), those marked so by the walk running, structures met whose
    // fields are still to be walked, and whether a walk is running.
    std::set<UUId> walkedStructures_;
    std::vector<UUId> markedStructures_;
    std::vector<std::shared_ptr<TypeStructure>> pendingStructures_;
    bool walkingStructures_ = false;
};

}  // namespace Zorun
