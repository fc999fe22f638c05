#pragma once

#include "core/commits/Zorun_CommitHeader.h"
#include "core/foundation/Zorun_Blob.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class StreamCodecInstancing;
class ValueProgram;

// A commit ready for evaluation: its header and, for a Mutations commit, its program
// (null for the other kinds). Immutable once made. The makers compute the commit id,
// the SHA-1 digest of the identity record (parent, kind as one byte, target, data
// written with the database codec); label and timestamp are not part of it. They test
// nothing about the graph: that is the caller's task.
class Commit {
    struct Token {};

public:
    // Called by make only.
    Commit(Token, std::shared_ptr<CommitHeader> header, std::shared_ptr<ValueProgram> program) noexcept
        : header(std::move(header)), program(std::move(program)) {}

    // A new shared commit.
    static std::shared_ptr<Commit> make(std::shared_ptr<CommitHeader> header, std::shared_ptr<ValueProgram> program);

    // The identity record: writeCommitId (parent), writeUInt8 (low byte of the kind),
    // writeCommitId (target), writeBlob (data), through a new encoder of the codec.
    static Blob encodeIdentity(const CommitId& parentCommitId, std::uint32_t commitType,
                               const CommitId& targetCommitId, const Blob& data,
                               const std::shared_ptr<StreamCodecInstancing>& codec);

    // The commit id: the SHA-1 digest of the identity record. With the binary and raw
    // codecs, whose record has one fixed layout, the digest is taken as the record is
    // laid out, without building it.
    static CommitId identityId(const CommitId& parentCommitId, std::uint32_t commitType,
                               const CommitId& targetCommitId, const Blob& data,
                               const std::shared_ptr<StreamCodecInstancing>& codec);

    // A new Mutations commit of the program (shared, not copied) on the parent; the
    // program's opcode list encoded with the codec replaces what data held, to be
    // stored with the commit. The opcode writers' errors pass through.
    static std::shared_ptr<Commit> makeMutations(const CommitId& parentCommitId, std::string label,
                                                 const std::shared_ptr<ValueProgram>& program,
                                                 const std::shared_ptr<StreamCodecInstancing>& codec, Blob& data);
    // New Disable, Enable and Merge commits of the target on the parent, with empty
    // data and a null program.
    static std::shared_ptr<Commit> makeDisable(const CommitId& parentCommitId, std::string label,
                                               const CommitId& targetCommitId,
                                               const std::shared_ptr<StreamCodecInstancing>& codec);
    static std::shared_ptr<Commit> makeEnable(const CommitId& parentCommitId, std::string label,
                                              const CommitId& targetCommitId,
                                              const std::shared_ptr<StreamCodecInstancing>& codec);
    static std::shared_ptr<Commit> makeMerge(const CommitId& parentCommitId, std::string label,
                                             const CommitId& targetCommitId,
                                             const std::shared_ptr<StreamCodecInstancing>& codec);

    const std::shared_ptr<CommitHeader> header;
    const std::shared_ptr<ValueProgram> program;

private:
    // A new commit of a new header, both in one allocation, which is freed once the
    // pointers to both (weak ones too) are gone, in whichever order.
    static std::shared_ptr<Commit> makeWithHeader(const CommitId& commitId, const CommitId& parentCommitId,
                                                  std::string&& label, std::uint32_t commitType,
                                                  const CommitId& targetCommitId, double timestamp,
                                                  std::shared_ptr<ValueProgram> program);
    // A commit of a kind (a CommitType value) that carries no data.
    static std::shared_ptr<Commit> makeWithoutData(const CommitId& parentCommitId, std::string label,
                                                   std::uint32_t commitType, const CommitId& targetCommitId,
                                                   const std::shared_ptr<StreamCodecInstancing>& codec);
};

}  // namespace Zorun
