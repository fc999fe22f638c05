/*
 * Digests a blob piece by piece while counting its bytes against the size promised at the start.
 * The calls go in order: write until nothing remains, close, then blobId.
 */
#include "core/blobs/Zorun_BlobStream.h"

#include "core/blobs/Zorun_BlobStreamErrors.h"

namespace Zorun {

namespace {
const std::string BlobStreamComponent = "Zorun.BlobStream";
}

BlobStream::BlobStream(Token, const UUId& streamId, const BlobLayout& blobLayout, std::uint64_t size) noexcept
    : streamId_(streamId), blobLayout_(blobLayout), size_(size), remaining_(size) {
    // The layout goes into the digest before any content, so the id depends on both.
    const std::array<std::uint8_t, 16> prefix = BlobId::layoutBytes(blobLayout);
    sha1_init(hashState_);
    sha1_update(hashState_, prefix.data(), prefix.size());
}

std::shared_ptr<BlobStream> BlobStream::make(const UUId& streamId, const BlobLayout& blobLayout, std::uint64_t size) {
    return std::make_shared<BlobStream>(Token{}, streamId, blobLayout, size);
}

void BlobStream::write(const std::uint8_t* bytes, std::uint64_t count) {
    if (closed_) {
        throw BlobStreamErrors::streamClosed(BlobStreamComponent);
    }
    // Comparing with what remains avoids a sum that could overflow. With size 10 and 8 written, a
    // count of 3 is refused whole and 2 leaves 0.
    if (count > remaining_) {
        throw BlobStreamErrors::tooManyBytes(BlobStreamComponent, count, remaining_);
    }
    sha1_update(hashState_, bytes, count);
    remaining_ -= count;
    offset_ += count;
}

void BlobStream::close() {
    // A stream of size 0 passes at once, but still needs close before blobId answers.
    if (remaining_ != 0) {
        throw BlobStreamErrors::missingBytes(BlobStreamComponent, remaining_, size_);
    }
    closed_ = true;
}

BlobId BlobStream::blobId() const {
    if (!closed_) {
        throw BlobStreamErrors::streamNotClosed(BlobStreamComponent);
    }
    // The digest is taken from a copy, so that the running state stays as it is.
    sha1_state copy = hashState_;
    BlobId::Bytes digest;
    sha1_digest(copy, digest.data());
    return BlobId::fromDigest(digest);
}

}  // namespace Zorun
