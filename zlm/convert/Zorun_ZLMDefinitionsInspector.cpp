/*
 * Builds lookup tables over one definitions object in the constructor and answers lookups from
 * them afterwards. The tables are filled only there, so an item added to the definitions later is
 * not found. Query methods look a key up and give null on a miss, while check methods do the same
 * lookup and throw a TypeErrors that carries the method's name. Type names also feed two tables
 * shared by the four kinds of type: the set of name spaces and the names behind representation.
 */
#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"

#include "core/registry/Zorun_IndexLookups.h"
#include "core/types/Zorun_TypeErrors.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"

#include <utility>

namespace Zorun {

namespace {

// Shared by the three throw sites below: types, pools and attachments.
const std::string ZLMDefinitionsInspectorComponent = "Zorun.ZLMDefinitionsInspector";

// The item of the type name; code 90 with the context when there is none.
template <typename Item>
std::shared_ptr<Item> zlmInspectorCheckType(const std::map<TypeName, std::shared_ptr<Item>>& map,
                                            const TypeName& typeName, const std::string& context) {
    std::shared_ptr<Item> found = indexQuery(map, typeName);
    if (!found) {
        // The context is the name of the public method, so a miss in checkClub is reported under
        // checkClub and not under this helper.
        throw TypeErrors::unknownTypeNameId(ZLMDefinitionsInspectorComponent, context, typeName);
    }
    return found;
}

// The pool of the uuid; code 92 with the kind and the context when there is none.
template <typename Pool>
std::shared_ptr<Pool> zlmInspectorCheckPool(const std::map<UUId, std::shared_ptr<Pool>>& map, const UUId& uuid,
                                            const std::string& kind, const std::string& context) {
    std::shared_ptr<Pool> found = indexQuery(map, uuid);
    if (!found) {
        throw TypeErrors::unknownUUId(ZLMDefinitionsInspectorComponent, context, kind, uuid);
    }
    return found;
}

}  // namespace

// The definitions must not be null, since the body dereferences them at once. It reads the member
// definitions_, because the parameter has already been moved from.
ZLMDefinitionsInspector::ZLMDefinitionsInspector(Token, std::shared_ptr<ZLMDefinitions> definitions)
    : definitions_(std::move(definitions)) {
    // The order of these four calls matters when one name space uuid arrives with different names:
    // the first one seen is kept, so a concept's spelling wins over a structure's.
    indexTypes(definitions_->concepts, conceptsByTypeName_);
    indexTypes(definitions_->clubs, clubsByTypeName_);
    indexTypes(definitions_->enumerations, enumerationsByTypeName_);
    indexTypes(definitions_->structures, structuresByTypeName_);
    // Attachments are indexed by identifier alone. Their own type names reach neither
    // indexedNameSpaces_ nor typeNamesByName_, so they do not influence nameSpaces() or
    // representation().
    for (const std::shared_ptr<ZLMAttachment>& attachment : definitions_->attachments) {
        attachmentsByIdentifier_.emplace(attachment->identifier(), attachment);
    }
    // The two kinds of pool have separate maps, so a function pool and an attachment function pool
    // with the same uuid do not displace each other. A second pool of one kind with a used uuid
    // stays reachable only through the list in the definitions.
    for (const std::shared_ptr<ZLMFunctionPool>& pool : definitions_->functionPools) {
        functionPoolsById_.emplace(pool->uuid, pool);
    }
    for (const std::shared_ptr<ZLMAttachmentFunctionPool>& pool : definitions_->attachmentFunctionPools) {
        attachmentFunctionPoolsById_.emplace(pool->uuid, pool);
    }
}

std::shared_ptr<ZLMDefinitionsInspector> ZLMDefinitionsInspector::make(std::shared_ptr<ZLMDefinitions> definitions) {
    // make_shared needs a public constructor; the Token argument is of a private type, which only
    // members can name.
    return std::make_shared<ZLMDefinitionsInspector>(Token{}, std::move(definitions));
}

// Defined in this source file because only the constructor uses it; a call from another source
// file would find no definition to instantiate.
template <typename Item>
void ZLMDefinitionsInspector::indexTypes(const std::vector<std::shared_ptr<Item>>& items,
                                         std::map<TypeName, std::shared_ptr<Item>>& map) {
    for (const std::shared_ptr<Item>& item : items) {
        const TypeName& typeName = item->type_name;
        map.emplace(typeName, item);
        indexTypeName(typeName, indexedNameSpaces_, typeNamesByName_);
    }
}

// These four build their set from the map keys on each call, unlike nameSpaces(), which hands out
// the stored set by reference.
std::set<TypeName> ZLMDefinitionsInspector::conceptTypeNames() const { return indexKeys(conceptsByTypeName_); }
std::set<TypeName> ZLMDefinitionsInspector::clubTypeNames() const { return indexKeys(clubsByTypeName_); }
std::set<TypeName> ZLMDefinitionsInspector::enumerationTypeNames() const {
    return indexKeys(enumerationsByTypeName_);
}
std::set<TypeName> ZLMDefinitionsInspector::structureTypeNames() const { return indexKeys(structuresByTypeName_); }

// Each kind has its own map, so the name of a club gives null here. A caller that does not know
// the kind has to try the four queries in turn.
std::shared_ptr<ZLMConcept> ZLMDefinitionsInspector::queryConcept(const TypeName& typeName) const {
    return indexQuery(conceptsByTypeName_, typeName);
}
std::shared_ptr<ZLMClub> ZLMDefinitionsInspector::queryClub(const TypeName& typeName) const {
    return indexQuery(clubsByTypeName_, typeName);
}
std::shared_ptr<ZLMEnumeration> ZLMDefinitionsInspector::queryEnumeration(const TypeName& typeName) const {
    return indexQuery(enumerationsByTypeName_, typeName);
}
std::shared_ptr<ZLMStructure> ZLMDefinitionsInspector::queryStructure(const TypeName& typeName) const {
    return indexQuery(structuresByTypeName_, typeName);
}

std::shared_ptr<ZLMConcept> ZLMDefinitionsInspector::checkConcept(const TypeName& typeName) const {
    return zlmInspectorCheckType(conceptsByTypeName_, typeName, "checkConcept");
}
std::shared_ptr<ZLMClub> ZLMDefinitionsInspector::checkClub(const TypeName& typeName) const {
    return zlmInspectorCheckType(clubsByTypeName_, typeName, "checkClub");
}
std::shared_ptr<ZLMEnumeration> ZLMDefinitionsInspector::checkEnumeration(const TypeName& typeName) const {
    return zlmInspectorCheckType(enumerationsByTypeName_, typeName, "checkEnumeration");
}
std::shared_ptr<ZLMStructure> ZLMDefinitionsInspector::checkStructure(const TypeName& typeName) const {
    return zlmInspectorCheckType(structuresByTypeName_, typeName, "checkStructure");
}

std::set<std::string> ZLMDefinitionsInspector::attachmentIdentifiers() const {
    return indexKeys(attachmentsByIdentifier_);
}

std::shared_ptr<ZLMAttachment> ZLMDefinitionsInspector::queryAttachment(const std::string& identifier) const {
    return indexQuery(attachmentsByIdentifier_, identifier);
}

// Goes through queryAttachment instead of the helpers above, because the key is a plain string and
// a miss has its own error.
std::shared_ptr<ZLMAttachment> ZLMDefinitionsInspector::checkAttachment(const std::string& identifier) const {
    std::shared_ptr<ZLMAttachment> found = queryAttachment(identifier);
    if (!found) {
        throw TypeErrors::unknownAttachmentIdentifier(ZLMDefinitionsInspectorComponent, "checkAttachment", identifier);
    }
    return found;
}

std::set<UUId> ZLMDefinitionsInspector::functionPoolIds() const { return indexKeys(functionPoolsById_); }

std::shared_ptr<ZLMFunctionPool> ZLMDefinitionsInspector::queryFunctionPool(const UUId& uuid) const {
    return indexQuery(functionPoolsById_, uuid);
}

// Both pool checks raise the same error code; the kind and the context passed here tell them
// apart.
std::shared_ptr<ZLMFunctionPool> ZLMDefinitionsInspector::checkFunctionPool(const UUId& uuid) const {
    return zlmInspectorCheckPool(functionPoolsById_, uuid, "function pool", "checkFunctionPool");
}

std::set<UUId> ZLMDefinitionsInspector::attachmentFunctionPoolIds() const {
    return indexKeys(attachmentFunctionPoolsById_);
}

std::shared_ptr<ZLMAttachmentFunctionPool> ZLMDefinitionsInspector::queryAttachmentFunctionPool(
    const UUId& uuid) const {
    return indexQuery(attachmentFunctionPoolsById_, uuid);
}

std::shared_ptr<ZLMAttachmentFunctionPool> ZLMDefinitionsInspector::checkAttachmentFunctionPool(
    const UUId& uuid) const {
    return zlmInspectorCheckPool(attachmentFunctionPoolsById_, uuid, "attachment function pool",
                                 "checkAttachmentFunctionPool");
}

// Names are counted across all four kinds of type. If a concept Point and a structure Point live
// in different name spaces, both come out in full; if only one Point is indexed, it comes out as
// "Point".
std::string ZLMDefinitionsInspector::representation(const TypeName& typeName) const {
    return shortestTypeNameText(typeNamesByName_, typeName);
}

}  // namespace Zorun
