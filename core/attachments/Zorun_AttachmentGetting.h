#pragma once

#include "core/attachments/Zorun_AttachmentKeysDiff.h"
#include "core/registry/Zorun_Definitions.h"

#include <memory>

namespace Zorun {

class Attachment;
class ValueKey;
class ValueOptional;
class ValueSet;

// Read access to the documents of a store (a database, the state of a commit database
// at a commit, a mutable state over one), without knowing which store it is. The
// attachment passed in must be registered in definitions() and the key be of the
// attachment's key type; each store refuses others with its own errors.
class AttachmentGetting {
public:
    virtual ~AttachmentGetting() = default;

    // The registry of the store.
    virtual DefinitionsConst definitions() const = 0;
    // A set of the attachment's keys type set<key<K>> (never null) holding the keys for
    // which a document is stored.
    virtual std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) const = 0;
    // Whether a document is stored for the key.
    virtual bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const = 0;
    // An optional of the attachment's optional document type (never null): nil when no
    // document is stored for the key, else the document.
    virtual std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                               const std::shared_ptr<ValueKey>& key) const = 0;

    // Compares the keys of the attachment in the two stores, changing neither: keys of
    // the current store, keys of the other, then for each common key in ascending order
    // its document from the current store and from the other; no other document is read.
    // The stores' errors pass through; GeneralErrors code 2 (component
    // "Zorun.AttachmentGetting") when a store returns a null set or optional.
    static AttachmentKeysDiff diffKeys(const std::shared_ptr<AttachmentGetting>& current,
                                       const std::shared_ptr<AttachmentGetting>& other,
                                       const std::shared_ptr<Attachment>& attachment);
};

}  // namespace Zorun
