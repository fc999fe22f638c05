#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_IndexLookups.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Zorun {

class ZLMAttachment;
class ZLMAttachmentFunctionPool;
class ZLMClub;
class ZLMConcept;
class ZLMDefinitions;
class ZLMEnumeration;
class ZLMFunctionPool;
class ZLMStructure;

// A read-only index over one finished ZLM definitions, which it keeps alive: concepts,
// clubs, enumerations and structures by type name, attachments by identifier, both
// kinds of pool by uuid, the name spaces in use and the shortest text of a type name.
// Of two items with one key, the first in list order is indexed.
class ZLMDefinitionsInspector {
    struct Token {};

public:
    // Called by make only.
    ZLMDefinitionsInspector(Token, std::shared_ptr<ZLMDefinitions> definitions);

    // The index of the definitions (moved in).
    static std::shared_ptr<ZLMDefinitionsInspector> make(std::shared_ptr<ZLMDefinitions> definitions);

    const std::shared_ptr<ZLMDefinitions>& definitions() const noexcept { return definitions_; }

    // The type names of each kind (new sets).
    std::set<TypeName> conceptTypeNames() const;
    std::set<TypeName> clubTypeNames() const;
    std::set<TypeName> enumerationTypeNames() const;
    std::set<TypeName> structureTypeNames() const;

    // The item of that kind and name, or null.
    std::shared_ptr<ZLMConcept> queryConcept(const TypeName& typeName) const;
    std::shared_ptr<ZLMClub> queryClub(const TypeName& typeName) const;
    std::shared_ptr<ZLMEnumeration> queryEnumeration(const TypeName& typeName) const;
    std::shared_ptr<ZLMStructure> queryStructure(const TypeName& typeName) const;
    // The same; TypeErrors code 90 "Unknown type name id <type name> [check<Kind>]."
    // (component "Zorun.ZLMDefinitionsInspector") when there is none.
    std::shared_ptr<ZLMConcept> checkConcept(const TypeName& typeName) const;
    std::shared_ptr<ZLMClub> checkClub(const TypeName& typeName) const;
    std::shared_ptr<ZLMEnumeration> checkEnumeration(const TypeName& typeName) const;
    std::shared_ptr<ZLMStructure> checkStructure(const TypeName& typeName) const;

    // The identifiers of the attachments (a new set), in byte order.
    std::set<std::string> attachmentIdentifiers() const;
    // The attachment of that identifier, or null.
    std::shared_ptr<ZLMAttachment> queryAttachment(const std::string& identifier) const;
    // The same; TypeErrors code 91 "Unknown attachment identifier <identifier>
    // [checkAttachment]." when there is none.
    std::shared_ptr<ZLMAttachment> checkAttachment(const std::string& identifier) const;

    // The uuids of the function pools (a new set).
    std::set<UUId> functionPoolIds() const;
    // The function pool of that uuid, or null.
    std::shared_ptr<ZLMFunctionPool> queryFunctionPool(const UUId& uuid) const;
    // The same; TypeErrors code 92 "Unknown function pooluuid {<uuid>}
    // [checkFunctionPool]." when there is none.
    std::shared_ptr<ZLMFunctionPool> checkFunctionPool(const UUId& uuid) const;

    // The uuids of the attachment function pools (a new set).
    std::set<UUId> attachmentFunctionPoolIds() const;
    // The attachment function pool of that uuid, or null.
    std::shared_ptr<ZLMAttachmentFunctionPool> queryAttachmentFunctionPool(const UUId& uuid) const;
    // The same; TypeErrors code 92 "Unknown attachment function pooluuid {<uuid>}
    // [checkAttachmentFunctionPool]." when there is none.
    std::shared_ptr<ZLMAttachmentFunctionPool> checkAttachmentFunctionPool(const UUId& uuid) const;

    // The bare name when exactly one indexed type name (of any name space) carries it,
    // else the type name's full text.
    std::string representation(const TypeName& typeName) const;

    // The name spaces of the type names of concepts, clubs, enumerations and
    // structures, by uuid (each with the name it was first seen with).
    const std::set<NameSpace>& nameSpaces() const noexcept { return indexedNameSpaces_; }

private:
    // Indexes the items of one list under their type names.
    template <typename Item>
    void indexTypes(const std::vector<std::shared_ptr<Item>>& items, std::map<TypeName, std::shared_ptr<Item>>& map);

    const std::shared_ptr<ZLMDefinitions> definitions_;
    std::map<TypeName, std::shared_ptr<ZLMConcept>> conceptsByTypeName_;
    std::map<TypeName, std::shared_ptr<ZLMClub>> clubsByTypeName_;
    std::map<TypeName, std::shared_ptr<ZLMEnumeration>> enumerationsByTypeName_;
    std::map<TypeName, std::shared_ptr<ZLMStructure>> structuresByTypeName_;
    std::map<std::string, std::shared_ptr<ZLMAttachment>> attachmentsByIdentifier_;
    std::map<UUId, std::shared_ptr<ZLMFunctionPool>> functionPoolsById_;
    std::map<UUId, std::shared_ptr<ZLMAttachmentFunctionPool>> attachmentFunctionPoolsById_;
    std::set<NameSpace> indexedNameSpaces_;
    TypeNamesByName typeNamesByName_;
};

}  // namespace Zorun
