#include "core/commits/Zorun_Commit.h"

#include "core/commits/Zorun_CommitTimestamp.h"
#include "core/foundation/Zorun_ByteOrder.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/hash/sha1.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/streams/Zorun_StreamRawCodec.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <new>

namespace Zorun {

namespace {

// The alignment of the parts of a CommitBlock: that of a pointer, all that a count of a
// header or a commit needs, so that the parts lie without gaps.
constexpr std::size_t CommitBlockAlignment = alignof(void*);

// The room of each part of a CommitBlock: the words of a count (a table pointer and two
// counters), its allocator, then the object, aligned as the parts are. A larger count
// than that goes where new puts it.
constexpr std::size_t commitBlockRoomFor(std::size_t objectSize) noexcept {
    const std::size_t size = 3 * sizeof(void*) + objectSize;
    return (size + CommitBlockAlignment - 1) / CommitBlockAlignment * CommitBlockAlignment;
}

// One allocation for a new commit and its header, each with the count that
// std::allocate_shared puts before it: the header's count in the first part, the
// commit's in the second. Each part is given back once its count is gone (a weak
// pointer may keep a count after its object); the last one frees the block. Neither
// count owns the other's part, so that a commit and its header keep each other no
// longer than their own pointers say. Parts may be given back on any thread.
class CommitBlock {
public:
    static constexpr std::size_t HeaderRoom = commitBlockRoomFor(sizeof(CommitHeader));
    static constexpr std::size_t CommitRoom = commitBlockRoomFor(sizeof(Commit));

    // Gives std::allocate_shared the room of part Part of a block.
    template <typename T, int Part>
    class Allocator {
    public:
        using value_type = T;
        template <typename U>
        struct rebind {
            using other = Allocator<U, Part>;
        };

        explicit Allocator(CommitBlock* block) noexcept : block_(block) {}
        template <typename U>
        Allocator(const Allocator<U, Part>& other) noexcept : block_(other.block()) {}

        T* allocate(std::size_t count) {
            static_assert(alignof(T) <= CommitBlockAlignment);
            if (count * sizeof(T) <= block_->roomSize(Part)) {
                return reinterpret_cast<T*>(block_->room(Part));
            }
            try {
                return static_cast<T*>(::operator new(count * sizeof(T)));
            } catch (...) {
                block_->release();
                throw;
            }
        }
        void deallocate(T* pointer, std::size_t) noexcept {
            if (reinterpret_cast<std::byte*>(pointer) != block_->room(Part)) {
                ::operator delete(static_cast<void*>(pointer));
            }
            block_->release();
        }

        CommitBlock* block() const noexcept { return block_; }
        friend bool operator==(const Allocator& left, const Allocator& right) noexcept {
            return left.block_ == right.block_;
        }

    private:
        CommitBlock* block_;
    };

    // A block of two parts, both to be given back.
    static CommitBlock* make() { return new CommitBlock; }
    // Gives back one part; the last frees the block.
    void release() noexcept {
        if (parts_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
        }
    }

private:
    CommitBlock() noexcept = default;
    std::byte* room(int part) noexcept { return part == 0 ? headerRoom_ : commitRoom_; }
    static constexpr std::size_t roomSize(int part) noexcept { return part == 0 ? HeaderRoom : CommitRoom; }

    std::atomic<unsigned> parts_{2};
    alignas(CommitBlockAlignment) std::byte headerRoom_[HeaderRoom];
    alignas(CommitBlockAlignment) std::byte commitRoom_[CommitRoom];
};

}  // namespace

std::shared_ptr<Commit> Commit::makeWithHeader(const CommitId& commitId, const CommitId& parentCommitId,
                                               std::string&& label, std::uint32_t commitType,
                                               const CommitId& targetCommitId, double timestamp,
                                               std::shared_ptr<ValueProgram> program) {
    CommitBlock* const block = CommitBlock::make();
    std::shared_ptr<CommitHeader> header;
    try {
        header = CommitHeader::allocate(CommitBlock::Allocator<CommitHeader, 0>(block), commitId, parentCommitId,
                                        std::move(label), commitType, targetCommitId, timestamp);
    } catch (...) {
        // The commit's part, never to be made.
        block->release();
        throw;
    }
    return std::allocate_shared<Commit>(CommitBlock::Allocator<Commit, 1>(block), Token{}, std::move(header),
                                        std::move(program));
}

std::shared_ptr<Commit> Commit::makeWithoutData(const CommitId& parentCommitId, std::string label,
                                                std::uint32_t commitType, const CommitId& targetCommitId,
                                                const std::shared_ptr<StreamCodecInstancing>& codec) {
    const double timestamp = commitTimestamp();
    const CommitId commitId = identityId(parentCommitId, commitType, targetCommitId, Blob(), codec);
    return makeWithHeader(commitId, parentCommitId, std::move(label), commitType, targetCommitId, timestamp, nullptr);
}

std::shared_ptr<Commit> Commit::make(std::shared_ptr<CommitHeader> header, std::shared_ptr<ValueProgram> program) {
    return std::make_shared<Commit>(Token{}, std::move(header), std::move(program));
}

Blob Commit::encodeIdentity(const CommitId& parentCommitId, std::uint32_t commitType, const CommitId& targetCommitId,
                            const Blob& data, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    encoder->writeCommitId(parentCommitId);
    encoder->writeUInt8(static_cast<std::uint8_t>(commitType & 0xFFU));
    encoder->writeCommitId(targetCommitId);
    encoder->writeBlob(data);
    return encoder->endEncoding();
}

CommitId Commit::identityId(const CommitId& parentCommitId, std::uint32_t commitType, const CommitId& targetCommitId,
                            const Blob& data, const std::shared_ptr<StreamCodecInstancing>& codec) {
    static const StreamCodecInstancing* const binary = StreamBinaryCodec::instance().get();
    static const StreamCodecInstancing* const raw = StreamRawCodec::instance().get();
    if (codec.get() != binary && codec.get() != raw) {
        return CommitId::fromBytes(encodeIdentity(parentCommitId, commitType, targetCommitId, data, codec));
    }
    // Parent, the kind's low byte, target, the data's length as 64-bit little-endian.
    std::array<std::uint8_t, 49> fixed;
    const CommitId::Bytes parent = parentCommitId.bytes();
    const CommitId::Bytes target = targetCommitId.bytes();
    std::copy(parent.begin(), parent.end(), fixed.begin());
    fixed[20] = static_cast<std::uint8_t>(commitType & 0xFFU);
    std::copy(target.begin(), target.end(), fixed.begin() + 21);
    ByteOrder::storeLittleEndian<std::uint64_t>(data.size(), fixed.data() + 41);
    CommitId::Bytes digest;
    sha1_digest_of(fixed.data(), fixed.size(), data.data(), data.size(), digest.data());
    const CommitId commitId = CommitId::fromDigest(digest);
    // Hashed once here, so that the copies in the header and in the facade's caches
    // carry the hash instead of each working it out again.
    commitId.hash();
    return commitId;
}

std::shared_ptr<Commit> Commit::makeMutations(const CommitId& parentCommitId, std::string label,
                                              const std::shared_ptr<ValueProgram>& program,
                                              const std::shared_ptr<StreamCodecInstancing>& codec, Blob& data) {
    const double timestamp = commitTimestamp();
    ValueOpcode::encodeInto(program->allOpcodes(), codec, data);
    const auto type = static_cast<std::uint32_t>(CommitType::Mutations);
    const CommitId commitId = identityId(parentCommitId, type, CommitId::invalid(), data, codec);
    return makeWithHeader(commitId, parentCommitId, std::move(label), type, CommitId::invalid(), timestamp, program);
}

std::shared_ptr<Commit> Commit::makeDisable(const CommitId& parentCommitId, std::string label,
                                            const CommitId& targetCommitId,
                                            const std::shared_ptr<StreamCodecInstancing>& codec) {
    const auto type = static_cast<std::uint32_t>(CommitType::Disable);
    return makeWithoutData(parentCommitId, std::move(label), type, targetCommitId, codec);
}

std::shared_ptr<Commit> Commit::makeEnable(const CommitId& parentCommitId, std::string label,
                                           const CommitId& targetCommitId,
                                           const std::shared_ptr<StreamCodecInstancing>& codec) {
    const auto type = static_cast<std::uint32_t>(CommitType::Enable);
    return makeWithoutData(parentCommitId, std::move(label), type, targetCommitId, codec);
}

std::shared_ptr<Commit> Commit::makeMerge(const CommitId& parentCommitId, std::string label,
                                          const CommitId& targetCommitId,
                                          const std::shared_ptr<StreamCodecInstancing>& codec) {
    const auto type = static_cast<std::uint32_t>(CommitType::Merge);
    return makeWithoutData(parentCommitId, std::move(label), type, targetCommitId, codec);
}

}  // namespace Zorun
