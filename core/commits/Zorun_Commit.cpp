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

namespace Zorun {

namespace {

// A commit of a kind that carries no data: Disable, Enable or Merge.
std::shared_ptr<Commit> commitWithoutData(const CommitId& parentCommitId, std::string label, CommitType commitType,
                                          const CommitId& targetCommitId,
                                          const std::shared_ptr<StreamCodecInstancing>& codec) {
    const double timestamp = commitTimestamp();
    const auto type = static_cast<std::uint32_t>(commitType);
    const CommitId commitId = Commit::identityId(parentCommitId, type, targetCommitId, Blob(), codec);
    return Commit::make(CommitHeader::make(commitId, parentCommitId, std::move(label), type, targetCommitId, timestamp),
                        nullptr);
}

}  // namespace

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
    return make(CommitHeader::make(commitId, parentCommitId, std::move(label), type, CommitId::invalid(), timestamp),
                program);
}

std::shared_ptr<Commit> Commit::makeDisable(const CommitId& parentCommitId, std::string label,
                                            const CommitId& targetCommitId,
                                            const std::shared_ptr<StreamCodecInstancing>& codec) {
    return commitWithoutData(parentCommitId, std::move(label), CommitType::Disable, targetCommitId, codec);
}

std::shared_ptr<Commit> Commit::makeEnable(const CommitId& parentCommitId, std::string label,
                                           const CommitId& targetCommitId,
                                           const std::shared_ptr<StreamCodecInstancing>& codec) {
    return commitWithoutData(parentCommitId, std::move(label), CommitType::Enable, targetCommitId, codec);
}

std::shared_ptr<Commit> Commit::makeMerge(const CommitId& parentCommitId, std::string label,
                                          const CommitId& targetCommitId,
                                          const std::shared_ptr<StreamCodecInstancing>& codec) {
    return commitWithoutData(parentCommitId, std::move(label), CommitType::Merge, targetCommitId, codec);
}

}  // namespace Zorun
