#pragma once

#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_IndexLookups.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Zorun {

class Attachment;
class TypeClub;
class TypeConcept;
class TypeEnumeration;
class TypeStructure;

// A read-only index over a registry, made once: concepts, clubs, enumerations and
// structures by type name (name-space uuid and name; the first of a kind in the
// registry's listing order wins), attachments by identifier, the name spaces in use
// and the shortest text of a type name. Types registered later are not seen.
class DefinitionsInspector {
    struct Token {};

public:
    // Called by make only.
    DefinitionsInspector(Token, DefinitionsConst definitions);

    // The index of the registry.
    static std::shared_ptr<DefinitionsInspector> make(DefinitionsConst definitions);

    const DefinitionsConst& definitions() const noexcept { return definitions_; }

    // The type names of each kind (copies).
    std::set<TypeName> conceptTypeNames() const;
    std::set<TypeName> clubTypeNames() const;
    std::set<TypeName> enumerationTypeNames() const;
    std::set<TypeName> structureTypeNames() const;

    // The type of that kind and name, or null.
    std::shared_ptr<TypeConcept> queryConcept(const TypeName& typeName) const;
    std::shared_ptr<TypeClub> queryClub(const TypeName& typeName) const;
    std::shared_ptr<TypeEnumeration> queryEnumeration(const TypeName& typeName) const;
    std::shared_ptr<TypeStructure> queryStructure(const TypeName& typeName) const;
    // The same; TypeErrors code 90 "Unknown type name id <type name> [check<Kind>]."
    // (component "Zorun.DefinitionsInspector") when there is none.
    std::shared_ptr<TypeConcept> checkConcept(const TypeName& typeName) const;
    std::shared_ptr<TypeClub> checkClub(const TypeName& typeName) const;
    std::shared_ptr<TypeEnumeration> checkEnumeration(const TypeName& typeName) const;
    std::shared_ptr<TypeStructure> checkStructure(const TypeName& typeName) const;

    // The identifiers of the attachments (a copy), in byte order.
    std::set<std::string> attachmentIdentifiers() const;
    // The attachment of that identifier, or null.
    std::shared_ptr<Attachment> queryAttachment(const std::string& identifier) const;
    // The same; TypeErrors code 91 ("checkAttachment") when there is none.
    std::shared_ptr<Attachment> checkAttachment(const std::string& identifier) const;

    // The name spaces of the indexed types (not of attachments), by uuid.
    const std::set<NameSpace>& nameSpaces() const noexcept { return nameSpaces_; }
    // The bare name when exactly one indexed type name carries it, else the type
    // name's full text.
    std::string representation(const TypeName& typeName) const;

    // Whether another attachment of the registry has the attachment's name space, name
    // and key concept's bare name (the attachment itself counts once).
    static bool isAttachmentNameShared(const DefinitionsConst& definitions,
                                       const std::shared_ptr<Attachment>& attachment);

private:
    // Adds the types of a listing to the kind's map and to the name indexes.
    template <typename Item>
    void index(const std::vector<std::shared_ptr<Item>>& types, std::map<TypeName, std::shared_ptr<Item>>& byName);

    const DefinitionsConst definitions_;
    std::map<TypeName, std::shared_ptr<TypeConcept>> concepts_;
    std::map<TypeName, std::shared_ptr<TypeClub>> clubs_;
    std::map<TypeName, std::shared_ptr<TypeEnumeration>> enumerations_;
    std::map<TypeName, std::shared_ptr<TypeStructure>> structures_;
    std::map<std::string, std::shared_ptr<Attachment>> attachments_;
    std::set<NameSpace> nameSpaces_;
    TypeNamesByName shortNames_;
};

}  // namespace Zorun
