/*
 * Relates keys to attachments in both directions. attachments climbs from a type through its
 * parent concepts, and missingAttachments asks the store about each attachment found that way.
 * collectKeys goes the other way: from a key type to the attachments it covers, whose keys it
 * converts and gathers in one set. keysOfSet unpacks a set into a vector of keys. Nothing is kept
 * between calls, so each call reads the registry or the store afresh.
 */
#include "core/attachments/Zorun_KeyHelper.h"

#include "core/attachments/Zorun_AttachmentGetting.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueSet.h"

#include <algorithm>
#include <unordered_map>

namespace Zorun::KeyHelper {

namespace {
const std::string KeyHelperComponent = "Zorun.KeyHelper";

// The keys that the store has for the attachment, each added to the set as converted.
template <typename Convert>
void keyHelperAddKeys(const std::shared_ptr<AttachmentGetting>& store, const std::shared_ptr<Attachment>& attachment,
                      const std::shared_ptr<ValueSet>& result, const Convert& convert) {
    const std::shared_ptr<ValueSet> keys = store->keys(attachment);
    ZORUN_ASSERT(KeyHelperComponent, keys != nullptr);
    for (const std::shared_ptr<Value>& element : keys->elements()) {
        // Two attachments with the same key type can both hold a document for one instance, so the
        // same converted key may be offered to the set more than once.
        result->add(convert(*ValueKey::cast(element)));
    }
}

// The concept that keys the attachment, or null when a club or any_concept keys it.
std::shared_ptr<TypeConcept> keyHelperConceptOf(const Attachment& attachment) {
    if (attachment.keyType()->typeCode() != TypeCode::Concept) {
        return nullptr;
    }
    // The static cast is unchecked and relies on the type code test above.
    return std::static_pointer_cast<TypeConcept>(attachment.keyType());
}
}  // namespace

std::vector<std::shared_ptr<Attachment>> attachments(const std::shared_ptr<Type>& type,
                                                     const DefinitionsConst& definitions) {
    const std::vector<std::shared_ptr<Attachment>> all = definitions->attachments();
    std::vector<std::shared_ptr<Attachment>> result;
    std::shared_ptr<Type> current = type;
    // Each pass gathers the attachments keyed by exactly the current type, then moves one level
    // up, so the type's own group comes first until the final reversal.
    while (current) {
        for (const std::shared_ptr<Attachment>& attachment : all) {
            if (TypeHelper::isSameType(attachment->keyType(), current)) {
                result.push_back(attachment);
            }
        }
        // Only a concept has a parent to climb to; for another type the loop ends after one pass,
        // and for a concept it ends once parent() gives null.
        current = current->typeCode() == TypeCode::Concept ? std::static_pointer_cast<TypeConcept>(current)->parent()
                                                           : nullptr;
    }
    // Reversing flips the groups and also the order inside each one. For a concept C with parent P
    // and a registry order of c1, p1, c2, the loop gathers c1, c2, p1 and the result is p1, c2,
    // c1.
    std::reverse(result.begin(), result.end());
    return result;
}

std::vector<std::shared_ptr<Attachment>> missingAttachments(const std::shared_ptr<ValueKey>& key,
                                                            const std::shared_ptr<AttachmentGetting>& store) {
    std::vector<std::shared_ptr<Attachment>> missing;
    for (const std::shared_ptr<Attachment>& attachment : attachments(key->typeConcept(), store->definitions())) {
        // The key is rebuilt for each attachment from the instance id alone, because an attachment
        // keyed by an ancestor needs a key of its own key type, not of the type of the key passed
        // in.
        if (!store->has(attachment, attachment->createKey(key->instanceId()))) {
            missing.push_back(attachment);
        }
    }
    return missing;
}

std::shared_ptr<ValueSet> collectKeys(const std::shared_ptr<TypeKey>& keyType,
                                      const std::shared_ptr<AttachmentGetting>& store) {
    const DefinitionsConst definitions = store->definitions();
    const std::shared_ptr<ValueSet> result = ValueSet::make(TypeSet::make(keyType));
    const std::shared_ptr<Type>& element = keyType->elementType();

    if (keyType->isConcept()) {
        // The concept and its descendants by runtime id: an attachment keyed by one of
        // them contributes its keys as keys of the given type for that concept.
        std::unordered_map<UUId, std::shared_ptr<TypeConcept>> members;
        for (const std::shared_ptr<TypeConcept>& member :
             definitions->conceptMembers(std::static_pointer_cast<TypeConcept>(element))) {
            members.emplace(member->runtimeId(), member);
        }
        for (const std::shared_ptr<Attachment>& attachment : definitions->attachments()) {
            const std::shared_ptr<TypeConcept> keyConcept = keyHelperConceptOf(*attachment);
            // The end iterator stands for both cases to skip: an attachment not keyed by a
            // concept, and one keyed by a concept outside the family.
            const auto member = keyConcept ? members.find(keyConcept->runtimeId()) : members.end();
            if (member != members.end()) {
                // The instance concept is taken from the attachment, not from the stored key. An
                // instance with documents under attachments keyed by C and by its descendant D is
                // therefore offered as two keys, one for each concept.
                keyHelperAddKeys(store, attachment, result, [&](const ValueKey& key) {
                    return ValueKey::make(keyType, member->second, key.instanceId());
                });
            }
        }
        return result;
    }

    // A null club means that the key type is any_concept or something else; in the latter case
    // neither branch below applies and the result stays empty.
    const std::shared_ptr<TypeClub> club = keyType->isClub() ? std::static_pointer_cast<TypeClub>(element) : nullptr;
    for (const std::shared_ptr<Attachment>& attachment : definitions->attachments()) {
        const std::shared_ptr<TypeConcept> keyConcept = keyHelperConceptOf(*attachment);
        // Attachments keyed by a club or by any_concept itself are passed over, even when the key
        // type asked for is that same club or any_concept.
        if (!keyConcept) {
            continue;
        }
        if (club && club->isMember(keyConcept)) {
            keyHelperAddKeys(store, attachment, result, [&](const ValueKey& key) { return key.toClubKey(club); });
        } else if (keyType->isAnyConcept()) {
            keyHelperAddKeys(store, attachment, result, [](const ValueKey& key) { return key.toAnyConceptKey(); });
        }
    }
    return result;
}

std::vector<std::shared_ptr<ValueKey>> keysOfSet(const std::shared_ptr<ValueSet>& set) {
    std::vector<std::shared_ptr<ValueKey>> keys;
    keys.reserve(set->size());
    for (const std::shared_ptr<Value>& element : set->elements()) {
        keys.push_back(ValueKey::cast(Value::copy(element)));
    }
    return keys;
}

}  // namespace Zorun::KeyHelper
