#pragma once

#include "core/blobs/Zorun_BlobLayout.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/hash/sha1.h"

#include <cstdint>
#include <memory>

namespace Zorun {

// Carries one blob of a known layout and size into storage piece by piece, without
// holding its bytes: it counts what was written and runs the SHA-1 digest of the blob
// id (the layout's 16 bytes, then the content) over the bytes as they pass, so that
// once closed its id is BlobId::fromContent of the whole content. One thread at a time.
class BlobStream {
    struct Token {};

public:
    // Called by make only.
    BlobStream(Token, const UUId& streamId, const BlobLayout& blobLayout, std::uint64_t size) noexcept;

    // An open stream expecting size bytes, its digest fed with the layout.
    static std::shared_ptr<BlobStream> make(const UUId& streamId, const BlobLayout& blobLayout, std::uint64_t size);

    // Feeds the count bytes to the digest and moves offset and remaining by count.
    // BlobStreamErrors code 0 "the blob stream is closed." once closed, code 3 when count
    // exceeds remaining; nothing changed on either.
    void write(const std::uint8_t* bytes, std::uint64_t count);
    // Closes the stream for good; again on a closed stream, nothing. BlobStreamErrors
    // code 2 "missing <remaining> bytes to close the stream for the expected size of
    // <size> bytes." while bytes remain, the stream staying open.
    void close();
    // The id of the content; the same on every call. BlobStreamErrors code 1 "the blob
    // stream is not closed." while open.
    BlobId blobId() const;

    bool isClosed() const noexcept { return closed_; }
    // Bytes still expected.
    std::uint64_t remaining() const noexcept { return remaining_; }
    // Bytes written so far: where the next bytes go in storage.
    std::uint64_t offset() const noexcept { return offset_; }
    const UUId& streamId() const noexcept { return streamId_; }
    const BlobLayout& blobLayout() const noexcept { return blobLayout_; }
    // The expected byte count.
    std::uint64_t size() const noexcept { return size_; }

private:
    const UUId streamId_;
    const BlobLayout blobLayout_;
    const std::uint64_t size_;
    std::uint64_t remaining_;
    std::uint64_t offset_ = 0;
    bool closed_ = false;
    sha1_state hashState_;
};

}  // namespace Zorun
