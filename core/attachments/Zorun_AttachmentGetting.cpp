/*
 * Compares what two stores hold for one attachment, first by set operations on their keys and then
 * by reading documents. Keys that only one store has are settled by the two differences, without
 * any read. Keys that both have are sorted into same or different by comparing the optionals that
 * get returns.
 */
#include "core/attachments/Zorun_AttachmentGetting.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"

namespace Zorun {

namespace {
const std::string AttachmentGettingComponent = "Zorun.AttachmentGetting";
}

AttachmentKeysDiff AttachmentGetting::diffKeys(const std::shared_ptr<AttachmentGetting>& current,
                                               const std::shared_ptr<AttachmentGetting>& other,
                                               const std::shared_ptr<Attachment>& attachment) {
    const std::shared_ptr<ValueSet> currentKeys = current->keys(attachment);
    ZORUN_ASSERT(AttachmentGettingComponent, currentKeys != nullptr);
    const std::shared_ptr<ValueSet> otherKeys = other->keys(attachment);
    ZORUN_ASSERT(AttachmentGettingComponent, otherKeys != nullptr);

    // The initialisers follow the field order of AttachmentKeysDiff: added, removed, different,
    // same. With current {a, b} and other {b, c}, addedKeys is {c} and removedKeys is {a}; the
    // last two sets start empty, and the loop below puts b in one of them.
    AttachmentKeysDiff diff{otherKeys->difference(currentKeys), currentKeys->difference(otherKeys),
                            ValueSet::make(attachment->keysType()), ValueSet::make(attachment->keysType())};
    // Only the documents of the keys that both stores have are read, once from each.
    const std::shared_ptr<ValueSet> commonKeys = currentKeys->intersection(otherKeys);
    for (const std::shared_ptr<Value>& element : commonKeys->elements()) {
        const std::shared_ptr<ValueKey> key = ValueKey::cast(element);
        const std::shared_ptr<ValueOptional> currentDocument = current->get(attachment, key);
        ZORUN_ASSERT(AttachmentGettingComponent, currentDocument != nullptr);
        const std::shared_ptr<ValueOptional> otherDocument = other->get(attachment, key);
        ZORUN_ASSERT(AttachmentGettingComponent, otherDocument != nullptr);
        (otherDocument->equal(currentDocument) ? diff.sameKeys : diff.differentKeys)->add(key);
    }
    return diff;
}

}  // namespace Zorun
