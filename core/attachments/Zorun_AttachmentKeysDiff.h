#pragma once

#include <memory>

namespace Zorun {

class ValueSet;

// How the keys of one attachment differ between two document stores. Every key that
// either store has lies in exactly one of the four sets, all of the attachment's keys
// type set<key<K>>.
struct AttachmentKeysDiff {
    // Keys that the other store has and the current store has not.
    std::shared_ptr<ValueSet> addedKeys;
    // Keys that the current store has and the other store has not.
    std::shared_ptr<ValueSet> removedKeys;
    // Keys that both have, whose documents are not equal.
    std::shared_ptr<ValueSet> differentKeys;
    // Keys that both have, whose documents are equal.
    std::shared_ptr<ValueSet> sameKeys;
};

}  // namespace Zorun
