#pragma once

#include "core/blobs/Zorun_BlobInfo.h"
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitSynchronizerInfo.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CallLock.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/registry/Zorun_Definitions.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Zorun {

class CommitDatabasing;
class Logging;
class StreamCodecInstancing;

// Brings two commit databases, local or remote, to the same graph of commits through
// their drivers: it sends each side the commits it lacks, parents and targets first,
// extends the receiver's definitions first when they differ, and moves the blobs a
// Mutations commit refers to before the commit, small blobs packed together and large
// ones streamed in chunks. A sync works only when a database changed since the
// previous completed one began, not counting that sync's own writes. Threads may share
// it: a sync holds the synchroniser's own lock for its run (another thread's sync waits
// for it; the lock's own errors, WaitInterrupted, the reentrant call and the deadlock,
// pass through), and each call on a side holds only that side's lock (its driver's),
// never both across the sync, so a side that hangs holds up no user of the other; the
// logger runs with no lock of the synchroniser's or a side's held (lines logged while a
// receiving file's transaction is open are handed on as it ends), so another thread's
// sync may run while it does. No transaction spans the sync.
class CommitSynchronizer {
    struct Token {};

public:
    // The directions of a sync.
    enum class Mode : std::uint32_t {
        // Source to target only.
        Fetch = 0,
        // Target to source only.
        Push,
        // Source to target, then target to source.
        Sync,
    };

    // Called by make only.
    CommitSynchronizer(Token, std::shared_ptr<CommitDatabasing>&& source, std::shared_ptr<CommitDatabasing>&& target,
                       Mode mode, std::uint64_t sizeOfPackedBlobs) noexcept
        : source_(std::move(source)), target_(std::move(target)), mode_(mode), sizeOfPackedBlobs_(sizeOfPackedBlobs) {}

    // A synchroniser of the two drivers (moved in); touches no database. The size of
    // packed blobs bounds a pack of small blobs and is the chunk size of a streamed
    // blob. Throws CommitSynchronizerErrors code 0 when it is below 1.
    static std::shared_ptr<CommitSynchronizer> make(std::shared_ptr<CommitDatabasing> source,
                                                    std::shared_ptr<CommitDatabasing> target, Mode mode,
                                                    std::uint64_t sizeOfPackedBlobs);

    const std::shared_ptr<CommitDatabasing>& source() const noexcept { return source_; }
    const std::shared_ptr<CommitDatabasing>& target() const noexcept { return target_; }
    Mode mode() const noexcept { return mode_; }
    std::uint64_t size_of_packed_blobs() const noexcept { return sizeOfPackedBlobs_; }

    // One synchronisation in the synchroniser's mode, logged through logging (may be
    // null); returns what was sent. Returns an info with need_transmit false at once
    // when neither database changed since the previous completed sync began (its own
    // writes aside; a write by anyone while it ran counts). Throws
    // CommitSynchronizerErrors code 1 when the two databases use different codecs;
    // every driver, codec, decoding, definitions-extension and ordering error passes
    // through, leaving what was sent so far in place and the next sync working.
    CommitSynchronizerInfo sync(const std::shared_ptr<Logging>& logging);

private:
    // Records the markers read at the start of a completed sync, or, for the sides the
    // mode writes to, those read now when the sides hold what the mode gives them.
    void rememberMarkers(std::int64_t sourceVersion, std::int64_t targetVersion);
    // Whether the target holds every commit of the source (Fetch), the source every
    // commit of the target (Push), or both the same (Sync).
    bool holdsWhatTheModeGives() const;

    // Sends the records of sorted whose ids are in commitIds from `from` to `to`, in
    // order, each Mutations commit after its blobs, counting into transmit.
    static void transmitCommits(const std::string& prefix, const std::vector<std::shared_ptr<CommitData>>& sorted,
                                const std::set<CommitId>& commitIds, const DefinitionsConst& definitions,
                                const std::shared_ptr<CommitDatabasing>& from,
                                const std::shared_ptr<CommitDatabasing>& to,
                                const std::shared_ptr<StreamCodecInstancing>& codec, std::uint64_t sizeOfPackedBlobs,
                                const std::shared_ptr<Logging>& logging, CommitSynchronizerInfoTransmit& transmit);

    // Sends the blobs of blobIds that `to` lacks: packs of small blobs as whole records,
    // each blob that stands alone streamed in chunks of sizeOfPackedBlobs bytes (a blob
    // an interrupted stream left unfrozen in `to` is written again and frozen).
    static void transmitBlobs(const std::string& prefix, const std::set<BlobId>& blobIds,
                              const std::shared_ptr<CommitDatabasing>& from,
                              const std::shared_ptr<CommitDatabasing>& to, std::uint64_t sizeOfPackedBlobs,
                              const std::shared_ptr<Logging>& logging, CommitSynchronizerInfoTransmit& transmit);

    // Streams one blob of `from` into the reserved, not frozen blob of `to` and freezes it.
    static void streamBlob(const std::string& prefix, const BlobInfo& info,
                           const std::shared_ptr<CommitDatabasing>& from,
                           const std::shared_ptr<CommitDatabasing>& to, std::uint64_t sizeOfPackedBlobs,
                           const std::shared_ptr<Logging>& logging);

    // The groups of the infos (sorted by ascending size): packs totalling less than the
    // limit and, alone, each blob of at least the limit, in the order they were closed.
    static std::vector<std::set<BlobId>> packBlobIds(const std::vector<std::shared_ptr<BlobInfo>>& sortedInfos,
                                                     std::uint64_t sizeOfPackedBlobs);

    const std::shared_ptr<CommitDatabasing> source_;
    const std::shared_ptr<CommitDatabasing> target_;
    const Mode mode_;
    const std::uint64_t sizeOfPackedBlobs_;
    CallLock lock_{"Zorun.CommitSynchronizer", "synchronizer"};
    std::int64_t sourceDataVersion_ = 0;
    std::int64_t targetDataVersion_ = 0;
};

}  // namespace Zorun
