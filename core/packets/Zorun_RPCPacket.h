#pragma once

#include "core/blobs/Zorun_BlobLayout.h"
#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/packets/Zorun_RPCPacketKey.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

// The base of every message of the remote protocols: the packet id, which names the
// packet's class on the wire, and the packet name, which never travels and serves
// descriptions and error texts. A packet is immutable once made.
class RPCPacket {
public:
    virtual ~RPCPacket() = default;

    // Writes the packet's fields, and nothing else, onto the stream; the base writes
    // nothing. The stream's errors pass through.
    virtual void encode(const std::shared_ptr<StreamWriting>& stream) const;

    // The one-line trace text of the packet; the base returns the packet name.
    virtual std::string description() const;

    const UUId packetId;
    const std::string packetName;

    // "<name>(<text>)".
    std::string describeText(const std::string& text) const;
    // "<name>(<40 hexadecimal digits>)".
    std::string describeBlobId(const BlobId& blobId) const;
    std::string describeCommitId(const CommitId& commitId) const;
    // "<name>({<uuid>})".
    std::string describeUUId(const UUId& uuid) const;
    // "<name>(nil)".
    std::string describeNil() const;
    // "<name>(count=<count>)".
    std::string describeCount(std::uint64_t count) const;
    // "<name>(size=<size>)".
    std::string describeSize(std::uint64_t size) const;
    // "<name>(blobLayout=<layout>, size=<size>)".
    std::string describeLayoutSize(const BlobLayout& blobLayout, std::uint64_t size) const;
    // "<name>(blobId=<digits>, blobLayout=<layout>, size=<size>)".
    std::string describeBlobIdLayoutSize(const BlobId& blobId, const BlobLayout& blobLayout,
                                         std::uint64_t size) const;
    // "<name>(blobId=<digits>, size=<size>, offset=<offset>)".
    std::string describeBlobIdSizeOffset(const BlobId& blobId, std::uint64_t size, std::uint64_t offset) const;
    // "<name>(a.RId={..}, k.Id={..}, k.RId={..}, pb=<n>, tb=<n>, vb=<n>)" with the byte
    // counts of the three blobs.
    std::string describeMutation(const UUId& attachmentRuntimeId, const RPCPacketKey& key, const Blob& pathBlob,
                                 const Blob& typeBlob, const Blob& valueBlob) const;

    // "a.RId={..}, k.Id={..}, k.RId={..}": the leading items of the callback descriptions.
    static std::string keyItems(const UUId& attachmentRuntimeId, const RPCPacketKey& key);
    // The layout's text form, or "<data type code>-<components>" for a data type outside
    // the known ones, so that a description never fails on what a peer sent.
    static std::string layoutText(const BlobLayout& blobLayout);

protected:
    // Copies the id and takes the name over.
    RPCPacket(const UUId& packetId, std::string&& packetName) noexcept;
};

}  // namespace Zorun
