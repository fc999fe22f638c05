/*
 * Builds lookup maps from one registry in a single pass and then answers lookups from them, while
 * isAttachmentNameShared scans the registry it is handed. The constructor fills one map per kind
 * of type, and these four fills share one set of name spaces and one short-name index, so the text
 * chosen for a type name depends on the types of all four kinds. The query methods return null for
 * an unknown key; the check methods do the same lookup and throw instead. Attachments are keyed by
 * identifier and stay out of the name indexes.
 */
#include "core/registry/Zorun_DefinitionsInspector.h"

#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_IndexLookups.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeStructure.h"

namespace Zorun {

namespace {

const std::string DefinitionsInspectorComponent = "Zorun.DefinitionsInspector";

// The type of that name; code 90 with the context when there is none.
template <typename Item>
std::shared_ptr<Item> inspectorCheck(const std::map<TypeName, std::shared_ptr<Item>>& map, const TypeName& typeName,
                                     const std::string& context) {
    // A missing name comes back as a null pointer and is turned into the error here, so callers of
    // the check methods do not have to test for null.
    std::shared_ptr<Item> found = indexQuery(map, typeName);
    if (!found) {
        throw TypeErrors::unknownTypeNameId(DefinitionsInspectorComponent, context, typeName);
    }
    return found;
}

}  // namespace

DefinitionsInspector::DefinitionsInspector(Token, DefinitionsConst definitions)
    : definitions_(std::move(definitions)) {
    // The calls read definitions_, not the parameter, which was moved from in the initialiser
    // list.
    index(definitions_->concepts(), concepts_);
    index(definitions_->clubs(), clubs_);
    index(definitions_->enumerations(), enumerations_);
    index(definitions_->structures(), structures_);
    for (const std::shared_ptr<Attachment>& attachment : definitions_->attachments()) {
        // emplace leaves an existing entry alone, so of two attachments with equal identifiers the
        // one listed first is kept.
        attachments_.emplace(attachment->identifier(), attachment);
    }
}

std::shared_ptr<DefinitionsInspector> DefinitionsInspector::make(DefinitionsConst definitions) {
    return std::make_shared<DefinitionsInspector>(Token{}, std::move(definitions));
}

template <typename Item>
void DefinitionsInspector::index(const std::vector<std::shared_ptr<Item>>& types,
                                 std::map<TypeName, std::shared_ptr<Item>>& byName) {
    for (const std::shared_ptr<Item>& type : types) {
        const TypeName& typeName = type->typeName();
        byName.emplace(typeName, type);
        // Runs for each listed type, even one whose map entry was refused because an earlier type
        // of the kind has the same name.
        indexTypeName(typeName, nameSpaces_, shortNames_);
    }
}

std::set<TypeName> DefinitionsInspector::conceptTypeNames() const { return indexKeys(concepts_); }
std::set<TypeName> DefinitionsInspector::clubTypeNames() const { return indexKeys(clubs_); }
std::set<TypeName> DefinitionsInspector::enumerationTypeNames() const { return indexKeys(enumerations_); }
std::set<TypeName> DefinitionsInspector::structureTypeNames() const { return indexKeys(structures_); }

std::shared_ptr<TypeConcept> DefinitionsInspector::queryConcept(const TypeName& typeName) const {
    return indexQuery(concepts_, typeName);
}
std::shared_ptr<TypeClub> DefinitionsInspector::queryClub(const TypeName& typeName) const {
    return indexQuery(clubs_, typeName);
}
std::shared_ptr<TypeEnumeration> DefinitionsInspector::queryEnumeration(const TypeName& typeName) const {
    return indexQuery(enumerations_, typeName);
}
std::shared_ptr<TypeStructure> DefinitionsInspector::queryStructure(const TypeName& typeName) const {
    return indexQuery(structures_, typeName);
}

std::shared_ptr<TypeConcept> DefinitionsInspector::checkConcept(const TypeName& typeName) const {
    return inspectorCheck(concepts_, typeName, "checkConcept");
}
std::shared_ptr<TypeClub> DefinitionsInspector::checkClub(const TypeName& typeName) const {
    return inspectorCheck(clubs_, typeName, "checkClub");
}
std::shared_ptr<TypeEnumeration> DefinitionsInspector::checkEnumeration(const TypeName& typeName) const {
    return inspectorCheck(enumerations_, typeName, "checkEnumeration");
}
std::shared_ptr<TypeStructure> DefinitionsInspector::checkStructure(const TypeName& typeName) const {
    return inspectorCheck(structures_, typeName, "checkStructure");
}

std::set<std::string> DefinitionsInspector::attachmentIdentifiers() const { return indexKeys(attachments_); }

std::shared_ptr<Attachment> DefinitionsInspector::queryAttachment(const std::string& identifier) const {
    return indexQuery(attachments_, identifier);
}

std::shared_ptr<Attachment> DefinitionsInspector::checkAttachment(const std::string& identifier) const {
    // Attachments are found by identifier text, not by type name, so this has its own error
    // instead of going through inspectorCheck.
    std::shared_ptr<Attachment> found = queryAttachment(identifier);
    if (!found) {
        throw TypeErrors::unknownAttachmentIdentifier(DefinitionsInspectorComponent, "checkAttachment", identifier);
    }
    return found;
}

std::string DefinitionsInspector::representation(const TypeName& typeName) const {
    return shortestTypeNameText(shortNames_, typeName);
}

bool DefinitionsInspector::isAttachmentNameShared(const DefinitionsConst& definitions,
                                                  const std::shared_ptr<Attachment>& attachment) {
    // The attachment matches itself when the registry lists it, which gives 1; one further match
    // gives 2 and ends the scan with true. A single match therefore means the name is not shared.
    std::size_t matches = 0;
    for (const std::shared_ptr<Attachment>& candidate : definitions->attachments()) {
        // The increment stands last in the condition, so a candidate counts only after all three
        // comparisons hold. Key concepts are compared without their name space: keys A::Item and
        // B::Item count as equal here.
        if (candidate->typeName().nameSpace().uuid() == attachment->typeName().nameSpace().uuid() &&
            candidate->typeName().name() == attachment->typeName().name() &&
            candidate->keyTypeName().name() == attachment->keyTypeName().name() && ++matches == 2) {
            return true;
        }
    }
    return false;
}

}  // namespace Zorun
