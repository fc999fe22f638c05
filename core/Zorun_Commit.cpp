/*
 * Builds commits whose id is computed from what they do: the parent id, type, target id and
 * encoded data pass through the codec, and the resulting bytes give the id. The label and the
 * timestamp go into the header only, so commits that differ in nothing else share an id. Mutations
 * carry a program and its encoded data; the other three kinds go through one helper and have a
 * null program.
 */
#include "Zorun_Commit.h"

#include "Zorun_CommitTimestamp.h"
#include "Zorun_CommitType.h"
#include "Zorun_StreamCodecInstancing.h"
#include "Zorun_ValueOpcode.h"
#include "Zorun_ValueProgram.h"

namespace Zorun {

namespace {

// A commit of a kind that carries no data: Disable, Enable or Merge.
std::shared_ptr<Commit> commitWithoutData(const CommitId& parentCommitId, std::string label, CommitType commitType,
                                          const CommitId& targetCommitId,
                                          const std::shared_ptr<StreamCodecInstancing>& codec) {
    const double timestamp = commitTimestamp();
    const auto type = static_cast<std::uint32_t>(commitType);
    // The empty blob is still written as the fourth field, so these kinds have the same identity
    // layout as mutations.
    const CommitId commitId =
        CommitId::fromBytes(Commit::encodeIdentity(parentCommitId, type, targetCommitId, Blob(), codec));
    return Commit::make(CommitHeader::make(commitId, parentCommitId, std::move(label), type, targetCommitId, timestamp),
                        nullptr);
}

}  // namespace

std::shared_ptr<Commit> Commit::make(std::shared_ptr<CommitHeader> header, std::shared_ptr<ValueProgram> program) {
    return std::make_shared<Commit>(Token{}, std::move(header), std::move(program));
}

// The order and width of these writes define commit ids: changing either would give the same
// content a different id.
Blob Commit::encodeIdentity(const CommitId& parentCommitId, std::uint32_t commitType, const CommitId& targetCommitId,
                            const Blob& data, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    encoder->writeCommitId(parentCommitId);
    // Only the low byte of the type takes part, so type values must stay below 256 to be told
    // apart; 257 would be written as 1.
    encoder->writeUInt8(static_cast<std::uint8_t>(commitType & 0xFFU));
    encoder->writeCommitId(targetCommitId);
    encoder->writeBlob(data);
    return encoder->endEncoding();
}

std::shared_ptr<Commit> Commit::makeMutations(const CommitId& parentCommitId, std::string label,
                                              const std::shared_ptr<ValueProgram>& program,
                                              const std::shared_ptr<StreamCodecInstancing>& codec, Blob& data) {
    const double timestamp = commitTimestamp();
    // The caller gets back in data the very bytes that the id is computed from. They are assigned
    // before the id is made, so data is already overwritten if a later step throws. The program
    // must not be null.
    data = ValueOpcode::encode(program->allOpcodes(), codec);
    const auto type = static_cast<std::uint32_t>(CommitType::Mutations);
    // Mutations have no target, so the invalid id fills that field both here and in the header.
    const CommitId commitId =
        CommitId::fromBytes(encodeIdentity(parentCommitId, type, CommitId::invalid(), data, codec));
    return make(CommitHeader::make(commitId, parentCommitId, std::move(label), type, CommitId::invalid(), timestamp),
                program);
}

// The type is part of the identity, so disabling and enabling the same target on the same parent
// give different identity bytes.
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

// Parent and target are written in a fixed order, so swapping two different commits changes the
// identity.
std::shared_ptr<Commit> Commit::makeMerge(const CommitId& parentCommitId, std::string label,
                                          const CommitId& targetCommitId,
                                          const std::shared_ptr<StreamCodecInstancing>& codec) {
    return commitWithoutData(parentCommitId, std::move(label), CommitType::Merge, targetCommitId, codec);
}

}  // namespace Zorun
