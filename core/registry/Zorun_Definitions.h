#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_DefinitionsExtendInfo.h"
#include "core/registry/Zorun_DefinitionsRegistry.h"
#include "core/types/Zorun_DefinitionsChecking.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"

#include <memory>
#include <set>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorun {

class Attachment;
class DefinitionsCollector;
class StreamCodecInstancing;
class Type;
class TypeClub;
class TypeConcept;
class TypeEnumeration;
class TypeEnumerationDescriptor;
class TypeStructure;
class TypeStructureDescriptor;
class Definitions;

// The read-only view of a registry.
using DefinitionsConst = std::shared_ptr<const Definitions>;

// The run-time registry of types: the seventeen primitive types, and the concepts,
// clubs, enumerations, structures and attachments created through it, each kept under
// its runtime id. Every creation is validated (name space, identifier, type name,
// runtime id, the user types it refers to) and a registry only grows. Registration
// errors are TypeErrors of the component "Zorun.Definitions" with the operation's name
// as context. Not synchronised: a change must not overlap any other use.
class Definitions final : public DefinitionsChecking {
    struct Token {};

public:
    // A concept or structure that holds types nested deeper than this (a concept its
    // parent, a structure the structures of its fields, each nested type one level) is
    // refused, so that no chain of types, created here or read from outside, is so deep
    // that using or releasing it exhausts the stack.
    static constexpr std::size_t MaximumHeight = 1024;

    // Called by make only.
    explicit Definitions(Token);

    // A new registry holding the primitive types only.
    static std::shared_ptr<Definitions> make();

    // Creation. Each validates, registers and returns the new object; a failed creation
    // leaves the registry unchanged. Codes: 80 the global name space, 81 an invalid name
    // space name ("namespace") or name, 83 a type name in use (not for attachments), 82
    // a runtime id in use, 85 an unregistered parent or referred type; 32 an enumeration
    // without case (after the runtime-id check), 44 a structure without field (before
    // the field types are looked at), 84 an attachment of that name and key type; last,
    // GeneralErrors code 0 for a concept or structure higher than MaximumHeight.

    // A concept; the parent, when given, must be registered and takes part in the id.
    std::shared_ptr<TypeConcept> createConcept(const NameSpace& nameSpace, const std::string& name,
                                               const std::shared_ptr<TypeConcept>& parent,
                                               const std::string& documentation);
    std::shared_ptr<TypeConcept> createConcept(const NameSpace& nameSpace, const std::string& name,
                                               const std::string& documentation);
    // A club without members.
    std::shared_ptr<TypeClub> createClub(const NameSpace& nameSpace, const std::string& name,
                                         const std::string& documentation);
    std::shared_ptr<TypeEnumeration> createEnumeration(const NameSpace& nameSpace,
                                                       const std::shared_ptr<TypeEnumerationDescriptor>& descriptor);
    // The field types must be registered; default values are not looked at.
    std::shared_ptr<TypeStructure> createStructure(const NameSpace& nameSpace,
                                                   const std::shared_ptr<TypeStructureDescriptor>& descriptor);
    // Adds the concept to the club's members (no change when it is one). Code 85 for an
    // unregistered club ("TypeClub"), then for an unregistered concept ("TypeConcept").
    void createMembership(const std::shared_ptr<TypeClub>& club, const std::shared_ptr<TypeConcept>& conceptType);
    // The key and document types must be registered; then Attachment::make's own checks.
    std::shared_ptr<Attachment> createAttachment(const NameSpace& nameSpace, const std::string& name,
                                                 const std::shared_ptr<Type>& keyType,
                                                 const std::shared_ptr<Type>& documentType,
                                                 const std::string& documentation);

    // Look-ups by runtime id: query gives the object or null, check the object or
    // TypeErrors code 85 "unregistered <kind> {<id>} [check<Kind>]." with the kinds
    // "TypePrimitive", "TypeConcept", "TypeClub", "TypeEnumeration", "TypeStructure",
    // "Attachment". The nil id names the placeholder concept.
    std::shared_ptr<Type> queryPrimitive(const UUId& runtimeId) const;
    std::shared_ptr<Type> checkPrimitive(const UUId& runtimeId) const;
    std::shared_ptr<TypeConcept> queryConcept(const UUId& runtimeId) const;
    std::shared_ptr<TypeConcept> checkConcept(const UUId& runtimeId) const override;
    std::shared_ptr<TypeClub> queryClub(const UUId& runtimeId) const;
    std::shared_ptr<TypeClub> checkClub(const UUId& runtimeId) const override;
    std::shared_ptr<TypeEnumeration> queryEnumeration(const UUId& runtimeId) const;
    std::shared_ptr<TypeEnumeration> checkEnumeration(const UUId& runtimeId) const override;
    std::shared_ptr<TypeStructure> queryStructure(const UUId& runtimeId) const;
    std::shared_ptr<TypeStructure> checkStructure(const UUId& runtimeId) const override;
    std::shared_ptr<Attachment> queryAttachment(const UUId& runtimeId) const;
    std::shared_ptr<Attachment> checkAttachment(const UUId& runtimeId) const;
    // A type of any kind: concepts, any_concept, the placeholder, clubs, enumerations,
    // structures, primitives, any; never an attachment. checkType's kind is "type".
    std::shared_ptr<Type> queryType(const UUId& runtimeId) const;
    std::shared_ptr<Type> checkType(const UUId& runtimeId) const;
    // Returns when the id is a registered attachment's, else code 85 "unregistered
    // attachment" with the caller's component and context.
    void checkAttachmentRuntimeId(const std::string& component, const std::string& context,
                                  const UUId& runtimeId) const;
    // Every type whose bare name is the name, whatever its name space: primitives,
    // concepts, clubs, enumerations, structures (each in runtime-id order), then any,
    // any_concept and the placeholder concept when the name is theirs.
    std::vector<std::shared_ptr<Type>> queryTypes(const std::string& name) const;

    // Listings. types() is concepts(), clubs(), enumerations() and structures() in a row.
    std::vector<std::shared_ptr<Type>> types() const;
    // Each parent ahead of its children.
    std::vector<std::shared_ptr<TypeConcept>> concepts() const;
    // In runtime-id order.
    std::vector<std::shared_ptr<TypeClub>> clubs() const;
    std::vector<std::shared_ptr<TypeEnumeration>> enumerations() const;
    // Each structure after the structures its fields use.
    std::vector<std::shared_ptr<TypeStructure>> structures() const;
    std::vector<std::shared_ptr<Attachment>> attachments() const;
    // The registered concepts that are the concept or descend from it, in runtime-id order.
    std::vector<std::shared_ptr<TypeConcept>> conceptMembers(const std::shared_ptr<TypeConcept>& conceptType) const;
    // The ids of every concept, club, enumeration and structure.
    std::set<UUId> runtimeIds() const;
    std::set<UUId> conceptRuntimeIds() const;
    std::set<UUId> clubRuntimeIds() const;
    std::set<UUId> enumerationRuntimeIds() const;
    std::set<UUId> structureRuntimeIds() const;
    std::set<UUId> attachmentRuntimeIds() const;

    // A new collector bound to this registry.
    std::shared_ptr<DefinitionsCollector> collector() const;

    // Merges the other registry into this one: the types, club members and attachments
    // this one lacks, as the returned record lists them. Nothing changes when TypeErrors
    // code 86 ("extend") reports a type or an attachment that both hold under one runtime
    // id but that differ.
    DefinitionsExtendInfo extend(const DefinitionsConst& other);
    // The same check ("extendConcepts"), then only the concepts this one lacks; returns
    // their runtime ids.
    std::set<UUId> extendConcepts(const DefinitionsConst& other);
    // A new registry of the types and attachments the collector gathered (clubs copied).
    // TypeErrors code 88 ("extract") for a collector bound to another registry;
    // std::out_of_range ("map::at") for a gathered attachment this registry lacks.
    std::shared_ptr<Definitions> extract(const std::shared_ptr<DefinitionsCollector>& collector) const;
    // A new registry sharing every object but the clubs, which are copied.
    std::shared_ptr<Definitions> copy() const;
    // Whether every user type and attachment id of the other registry is registered here.
    bool contains(const DefinitionsConst& other) const;
    // The lower-case SHA-1 hex digest of the 16-byte ids of every concept, club,
    // enumeration, structure and attachment, in ascending order.
    std::string hexdigest() const;
    // Whether both digests are equal.
    bool isEqual(const DefinitionsConst& other) const;

    // The binary form of the registry written by an encoder of the codec.
    static Blob encode(const DefinitionsConst& definitions, const std::shared_ptr<StreamCodecInstancing>& codec);
    // The registry read from a decoder of the codec over the blob; trailing bytes are
    // ignored. The reader's errors pass through.
    static std::shared_ptr<Definitions> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec);

private:
    // The validation steps of the creations, each with the operation's name as context.
    void checkNameSpace(const std::string& context, const NameSpace& nameSpace) const;
    void checkIdentifier(const std::string& context, const std::string& keyword, const std::string& name) const;
    void checkTypeName(const std::string& context, const TypeName& typeName) const;
    void checkRuntimeId(const std::string& context, const UUId& runtimeId) const;
    void checkCollected(const std::string& context, const DefinitionsCollector& collector) const;
    // Code 86 unless every type and attachment registered in both is the same.
    void checkConsistency(const std::string& context, const Definitions& other) const;
    // How many types are nested in the type, itself included, through containers, the
    // parents of concepts and the fields of structures (these from their recorded heights).
    std::size_t heightOf(const std::shared_ptr<Type>& type) const;
    // GeneralErrors code 0 when the height of a new concept or structure exceeds
    // MaximumHeight.
    void checkHeight(const std::string& context, const TypeName& typeName, std::size_t height) const;
    // Takes over the heights of the other registry's concepts and structures that this
    // one holds and lacks a height for.
    void adoptHeights(const Definitions& other);

    std::weak_ptr<Definitions> self_;
    DefinitionsRegistry<Type> primitives_;
    DefinitionsRegistry<TypeConcept> concepts_;
    DefinitionsRegistry<TypeClub> clubs_;
    DefinitionsRegistry<TypeEnumeration> enumerations_;
    DefinitionsRegistry<TypeStructure> structures_;
    DefinitionsRegistry<Attachment> attachments_;
    // The heights of the registered concepts and structures, by runtime id.
    std::unordered_map<UUId, std::size_t> heights_;
};

}  // namespace Zorun
