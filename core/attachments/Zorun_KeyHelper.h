#pragma once

#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeContainer.h"

#include <memory>
#include <vector>

namespace Zorun {
class Attachment;
class AttachmentGetting;
class Type;
class ValueKey;
class ValueSet;
}  // namespace Zorun

// Stateless operations that relate keys to attachments over any document store seen
// through AttachmentGetting. They raise nothing of their own; the store's errors pass
// through (such as KeyErrors code 10 for a key with a nil instance id).
namespace Zorun::KeyHelper {

// The attachments keyed by the type and, for a concept, by each of its ancestors: those
// of the most distant ancestor first, those of the type last, each group in descending
// attachment runtime id. A club or any_concept gives the attachments keyed by exactly
// it; any other type gives none.
std::vector<std::shared_ptr<Attachment>> attachments(const std::shared_ptr<Type>& type,
                                                     const DefinitionsConst& definitions);

// The attachments of the key's own concept and its ancestors, in the order of
// attachments(), for which the store has no document for the key's instance.
std::vector<std::shared_ptr<Attachment>> missingAttachments(const std::shared_ptr<ValueKey>& key,
                                                            const std::shared_ptr<AttachmentGetting>& store);

// A new set of set<key type> holding, as keys of the key type, every key that the store
// has under the attachments that the key type covers: for key<C> those keyed by C and
// its descendants (each key's instance concept the attachment's concept), for key<club>
// those keyed by a member concept, for key<any_concept> those keyed by any concept.
// GeneralErrors code 2 (component "Zorun.KeyHelper") when the store returns a null set.
std::shared_ptr<ValueSet> collectKeys(const std::shared_ptr<TypeKey>& keyType,
                                      const std::shared_ptr<AttachmentGetting>& store);

// The members of the set in its order, as keys; TypeErrors code 110 ("cast", component
// "Zorun.ValueKey") for a member that is not a key.
std::vector<std::shared_ptr<ValueKey>> keysOfSet(const std::shared_ptr<ValueSet>& set);

}  // namespace Zorun::KeyHelper
