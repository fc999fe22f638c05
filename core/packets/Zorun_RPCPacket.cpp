/*
 * Holds the id and name of a packet and builds one-line descriptions of it. The describe helpers
 * turn their arguments into text and pass it to describeText, which puts it in parentheses after
 * the packet name.
 */
#include "core/packets/Zorun_RPCPacket.h"

#include <utility>

namespace Zorun {

// Takes over the caller's string by moving it, so the caller must not rely on its content
// afterwards.
RPCPacket::RPCPacket(const UUId& packetId_, std::string&& packetName_) noexcept
    : packetId(packetId_), packetName(std::move(packetName_)) {}

// Writes nothing and does not touch the stream.
void RPCPacket::encode(const std::shared_ptr<StreamWriting>&) const {}

std::string RPCPacket::description() const { return packetName; }

// Sets the format for the other helpers: a packet named "Get" with a count of 3 reads
// "Get(count=3)".
std::string RPCPacket::describeText(const std::string& text) const { return packetName + "(" + text + ")"; }

std::string RPCPacket::describeBlobId(const BlobId& blobId) const { return describeText(blobId.representation()); }

std::string RPCPacket::describeCommitId(const CommitId& commitId) const {
    return describeText(commitId.representation());
}

std::string RPCPacket::describeUUId(const UUId& uuid) const { return describeText(uuid.representation()); }

std::string RPCPacket::describeNil() const { return describeText("nil"); }

std::string RPCPacket::describeCount(std::uint64_t count) const {
    return describeText("count=" + std::to_string(count));
}

std::string RPCPacket::describeSize(std::uint64_t size) const { return describeText("size=" + std::to_string(size)); }

std::string RPCPacket::describeLayoutSize(const BlobLayout& blobLayout, std::uint64_t size) const {
    return describeText("blobLayout=" + layoutText(blobLayout) + ", size=" + std::to_string(size));
}

std::string RPCPacket::describeBlobIdLayoutSize(const BlobId& blobId, const BlobLayout& blobLayout,
                                                std::uint64_t size) const {
    return describeText("blobId=" + blobId.representation() + ", blobLayout=" + layoutText(blobLayout) +
                        ", size=" + std::to_string(size));
}

std::string RPCPacket::describeBlobIdSizeOffset(const BlobId& blobId, std::uint64_t size,
                                                std::uint64_t offset) const {
    return describeText("blobId=" + blobId.representation() + ", size=" + std::to_string(size) +
                        ", offset=" + std::to_string(offset));
}

// The three blobs appear only by their size in bytes, which keeps the line short however large the
// values are.
std::string RPCPacket::describeMutation(const UUId& attachmentRuntimeId, const RPCPacketKey& key,
                                        const Blob& pathBlob, const Blob& typeBlob, const Blob& valueBlob) const {
    return describeText(keyItems(attachmentRuntimeId, key) + ", pb=" + std::to_string(pathBlob.size()) +
                        ", tb=" + std::to_string(typeBlob.size()) + ", vb=" + std::to_string(valueBlob.size()));
}

// Returns the items without a leading or trailing separator, so the caller adds ", " before more
// of them.
std::string RPCPacket::keyItems(const UUId& attachmentRuntimeId, const RPCPacketKey& key) {
    return "a.RId=" + attachmentRuntimeId.representation() + ", k.Id=" + key.instanceId.representation() +
           ", k.RId=" + key.conceptRuntimeId.representation();
}

std::string RPCPacket::layoutText(const BlobLayout& blobLayout) {
    // A layout may carry a data type number that is not known. It is then shown as plain numbers,
    // for example "200-3" for unknown type 200 with 3 components, instead of asking for its
    // representation.
    if (BlobLayout::isKnownDataType(blobLayout.dataType)) {
        return blobLayout.representation();
    }
    return std::to_string(blobLayout.dataType) + "-" + std::to_string(blobLayout.components);
}

}  // namespace Zorun
