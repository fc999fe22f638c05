#pragma once

#include "core/attachments/Zorun_AttachmentGetting.h"
#include "core/foundation/Zorun_UUId.h"

#include <memory>

namespace Zorun {

class Path;
class Value;

// Read and write access to the documents of a store. Each mutation changes the
// document stored for (attachment, key); the paths address a portion of it. The
// requirements of AttachmentGetting on attachments and keys hold here too; a store may
// further refuse keys with a nil instance id and paths that are not regular.
class AttachmentMutating : public AttachmentGetting {
public:
    // The value becomes the whole document.
    virtual void set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                     const std::shared_ptr<Value>& value) = 0;
    // The document becomes the value through the mutations computed from its difference
    // with the current document; recursive computes it field by field through structures.
    virtual void diff(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                      const std::shared_ptr<Value>& value, bool recursive) = 0;
    // The value replaces the portion of the document at the path.
    virtual void update(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                        const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) = 0;
    // The elements of the set value are added to, or removed from, the set at the path.
    virtual void unionInSet(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                            const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) = 0;
    virtual void subtractInSet(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                               const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) = 0;
    // The entries of the map value are added to the map at the path.
    virtual void unionInMap(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                            const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) = 0;
    // The keys of the set value are removed from the map at the path.
    virtual void subtractInMap(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                               const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) = 0;
    // The entries of the map value replace the values of existing keys of the map at
    // the path.
    virtual void updateInMap(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                             const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) = 0;
    // A new position is created before the before-position in the xarray at the path
    // and takes the value.
    virtual void insertInXArray(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                                const std::shared_ptr<Path>& path, const UUId& beforePosition,
                                const UUId& newPosition, const std::shared_ptr<Value>& value) = 0;
    // The value is set at the position of the xarray at the path.
    virtual void updateInXArray(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                                const std::shared_ptr<Path>& path, const UUId& position,
                                const std::shared_ptr<Value>& value) = 0;
    // The position is removed from the xarray at the path.
    virtual void removeInXArray(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                                const std::shared_ptr<Path>& path, const UUId& position) = 0;
};

}  // namespace Zorun
