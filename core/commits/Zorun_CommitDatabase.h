#pragma once

#include "core/blobs/Zorun_BlobGetting.h"
#include "core/blobs/Zorun_BlobLayout.h"
#include "core/commits/Zorun_Commit.h"
#include "core/commits/Zorun_CommitCache.h"
#include "core/commits/Zorun_CommitDatabasing.h"
#include "core/commits/Zorun_CommitEvalAction.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/commits/Zorun_CommitWalkCosts.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/registry/Zorun_Definitions.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Zorun {

class BlobStream;
class CommitDatabaseSQLite;
class CommitMutableState;
class CommitState;
class CommitWalk;
class StreamCodecInstancing;

// The object through which the system works with a commit database, over any driver.
// It resolves the database's codec, keeps its own copy of the definitions in step with
// the driver's, caches every header and commit it reads or writes (no eviction), checks
// the identity of every commit it loads, writes new commits after checking the graph,
// and evaluates the documents at any commit by two walks over the graph; it keeps the
// last few walks and derives from them the walk of a commit made on one. Its errors
// carry the component "Zorun.CommitDatabase" and the domain "CommitErrors"; the
// driver's errors pass through. It never closes the driver by itself. Threads may share
// it: each operation, and inWriteTransaction for the whole of its work, holds the
// driver's lock (CommitDatabasing::callLock) for its whole run, so the facade's caches and
// the driver's calls of one operation are never interleaved with another thread's; a
// thread that finds the lock held waits for it (the lock's own errors, WaitInterrupted
// and the reentrant call, pass through). close and isClosed alone take no lock: a close
// from another thread ends a call in progress with the driver's closed error.
class CommitDatabase final : public BlobGetting {
    struct Token {};

public:
    // The component of the facade's errors.
    inline static const std::string Component = "Zorun.CommitDatabase";
    // Whether each commit met by the walk of a commit counts there.
    using EnabledMap = std::unordered_map<CommitId, bool>;

    // Called by make only.
    CommitDatabase(Token, std::shared_ptr<CommitDatabasing> driver, std::shared_ptr<StreamCodecInstancing> codec,
                   std::shared_ptr<Definitions> definitions);

    // The facade over the driver: its codec (the codec registry's error for an unknown
    // name) and a copy of its definitions.
    static std::shared_ptr<CommitDatabase> make(std::shared_ptr<CommitDatabasing> driver);
    // Over a new private in-memory SQLite database.
    static std::shared_ptr<CommitDatabase> createInMemory();
    // Over a new SQLite file (CommitDatabaseSQLite::create and its errors).
    static std::shared_ptr<CommitDatabase> create(const std::filesystem::path& path, const std::string& documentation);
    // Over an existing SQLite file (CommitDatabaseSQLite::open and its errors).
    static std::shared_ptr<CommitDatabase> open(const std::filesystem::path& path, bool readOnly);
    // Over a commit-database server at host and service, or at a local socket path
    // (CommitDatabaseRemote::connect, connectLocal); two exchanges, the codec name and
    // then the definitions. The socket layer's and the server's errors pass through.
    static std::shared_ptr<CommitDatabase> connect(const std::string& host, const std::string& service);
    static std::shared_ptr<CommitDatabase> connectLocal(const std::filesystem::path& socketPath);
    // Whether the file is an SQLite file holding the tables of a commit database.
    static bool isCompatible(const std::filesystem::path& path);

    // The driver's close and isClosed, without the driver's lock, so that a close from
    // another thread (or a signal handler) never waits for a call in progress.
    void close();
    bool isClosed();
    // Pass-through operations of the driver.
    std::filesystem::path path();
    std::string codecName();
    UUId uuid();
    std::string documentation();
    void readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size, std::uint64_t offset);
    std::set<CommitId> commitIds();
    std::set<CommitId> headCommitIds();
    std::set<CommitId> childrenCommitIds(const CommitId& commitId);
    std::set<CommitId> nephewCommitIds(const CommitId& commitId);
    std::optional<CommitId> firstCommitId();
    std::optional<CommitId> lastCommitId();
    bool commitExists(const CommitId& commitId);

    // How walks over a remote driver ask for their records, process-wide: Auto prices the
    // two ways as each walk goes (see remoteWalkRecord), Records asks for every record
    // alone, Runs for the runs from the first record. Auto but for the tests and
    // benchmarks that force a way.
    enum class RemoteWalkWay : int { Auto, Records, Runs };
    static std::atomic<RemoteWalkWay>& remoteWalkWay() noexcept;

    // The driver, on which callers run their transactions.
    const std::shared_ptr<CommitDatabasing>& commitDatabasing() const noexcept { return driver_; }
    // Runs the work (writes of commits and reads of states) and returns its result. On a
    // local file outside a transaction it runs in one immediate transaction, so that it
    // takes the file's lock once and no other writer comes between its checks and its
    // writes; when it throws, that transaction is rolled back and the commits it wrote
    // leave the caches. A remote driver, or an open transaction, runs it as it comes (a
    // transaction of its own would only add round trips).
    template <typename Work>
    auto inWriteTransaction(Work&& work) -> decltype(work());
    // The database codec.
    const std::shared_ptr<StreamCodecInstancing>& streamCodecInstancing() const noexcept { return codec_; }
    // Whether the driver's path is "InMemory".
    bool inMemory();

    // The facade's definitions, first brought up to date: replaced by a new copy when
    // the driver's hexdigest differs, else the same object as before.
    DefinitionsConst definitions();
    // As definitions when the driver's lock is free (or held by the calling thread
    // outside a wait), a local file's looked at in one read transaction that waits for
    // no other connection's lock on the file (such a lock leaves the definitions taken
    // up last); otherwise, without waiting, the definitions the facade holds as the
    // holder of that lock last made them current.
    DefinitionsConst definitionsWithoutWaiting();
    std::string definitionsHexDigest();
    // The driver's extension of its definitions, after which the facade takes a new copy.
    DefinitionsExtendInfo extendDefinitions(const DefinitionsConst& definitions);

    // The header of a stored commit, cached; missingHeader (code 1) when not stored.
    std::shared_ptr<CommitHeader> commitHeader(const CommitId& commitId);
    // The stored commit with its decoded program (null but for Mutations), cached;
    // missingData (code 2) when not stored, corruptedData (code 3) when its data does
    // not give its id, the opcode decoder's errors. Nothing is cached on a failure.
    std::shared_ptr<Commit> commit(const CommitId& commitId);

    // Stores the blob and returns its content id (the same id when it was stored).
    BlobId createBlob(const BlobLayout& blobLayout, const Blob& blob);
    // A driver stream of the layout and size paired with a hashing BlobStream.
    std::shared_ptr<BlobStream> blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size);
    // Writes the next bytes of the stream; on a failure the driver's stream is deleted
    // and the failure propagates.
    void blobStreamAppend(const std::shared_ptr<BlobStream>& stream, const std::uint8_t* bytes, std::uint64_t count);
    // Finishes the stream (BlobStreamErrors code 2 while bytes are missing) and returns
    // the content's blob id; on a failure the driver's stream is deleted.
    BlobId blobStreamClose(const std::shared_ptr<BlobStream>& stream);

    std::shared_ptr<BlobStatistics> blobStatistics() override;
    std::set<BlobId> blobIds() override;
    std::shared_ptr<BlobInfo> blobInfo(const BlobId& blobId) override;
    std::vector<std::shared_ptr<BlobInfo>> blobInfos(const std::set<BlobId>& blobIds) override;
    std::optional<Blob> blob(const BlobId& blobId) override;
    void blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) override;

    // Writing. Every refusal is raised before anything is written; a commit that is
    // already stored is written again harmlessly and keeps its first header.

    // A Mutations commit of the mutable state's program on its state's commit:
    // missingCommit (0) for a parent not stored (an invalid parent makes a root),
    // definitionsMismatch (30) for a state built on another definitions object than
    // those of the file now (a local file's are first brought up to date, inside the
    // commit's transaction),
    // missingBlob (20) for the first blob used that is not stored, ContainerErrors code
    // 0 for a null mutable state. Returns its id.
    CommitId commitMutations(const std::string& label, const std::shared_ptr<CommitMutableState>& mutableState);
    // A Disable, Enable or Merge commit of the target on the parent; missingCommit (0)
    // for the parent, then for the target. A merge is refused with notMergeable (2)
    // when either commit is the other or an ancestor of it.
    CommitId disableCommit(const std::string& label, const CommitId& parentCommitId, const CommitId& commitId);
    CommitId enableCommit(const std::string& label, const CommitId& parentCommitId, const CommitId& commitId);
    CommitId mergeCommit(const std::string& label, const CommitId& parentCommitId, const CommitId& commitId);
    // Whether the commit is the descendant or one of its ancestors (through parents and
    // merge targets); missingData for a commit on the way that is not stored.
    bool isAncestor(const CommitId& commitId, const CommitId& descendantId);
    // Whether neither commit is the other or an ancestor of it.
    bool isMergeable(const CommitId& parentCommitId, const CommitId& mergedCommitId);
    // In one exclusive transaction, merges every head in ascending id order into the
    // line of the last commit, labelled "merge of <head>"; returns the last merge, or
    // nothing with fewer than two heads. SQLiteErrors code 20 inside an open
    // transaction (left open); any later failure rolls back and propagates.
    std::optional<CommitId> reduceHeads();
    // Deletes a head (notAHead, code 11, for any other commit); blobs stay. The walks
    // kept are dropped.
    void deleteCommit(const CommitId& commitId);
    // Keeps only the first commit (and the blobs it uses), and empties the caches.
    void resetCommits();
    // The only head, or else fastForward.
    CommitId forward(const CommitId& commitId);
    // Follows the smallest child, else the smallest merge of the commit, to a head.
    CommitId fastForward(const CommitId& commitId);

    // Evaluation.

    // The state at the commit, on the facade's definitions object as the walk leaves it
    // (not brought up to date first; a load of a commit not cached brings them up to
    // date): the initial state for the invalid id, missingCommit (0) for a commit not
    // stored; the errors of loading the commits behind it.
    std::shared_ptr<CommitState> state(const CommitId& commitId);
    // The state with no commit behind it, on the facade's definitions object as it is.
    std::shared_ptr<CommitState> initialState();
    // Whether each commit met from the commit counts there (and the targets that its
    // Enable and Disable commits settle); empty for the invalid id.
    EnabledMap enabledByCommitId(const CommitId& commitId);
    // The Mutations commits met from the commit, in walk order, with their flags.
    CommitEvalActions evalActions(const CommitId& commitId);

private:
    using Edge = std::pair<CommitId, CommitId>;
    struct EdgeHash {
        std::size_t operator()(const Edge& edge) const noexcept;
    };
    using Edges = std::unordered_set<Edge, EdgeHash>;
    using Visited = std::unordered_set<CommitId>;

    // Replaces the definitions by a new copy of the driver's when its hexdigest differs.
    void refreshDefinitions();
    // refreshDefinitions over a local driver, for the check of a Mutations commit: it
    // compares the state's definitions with what the file holds now, whoever extended
    // them (another connection, a sync), at the cost of a look at the connection's change
    // marker inside the commit's own transaction. A remote driver's would cost a round
    // trip; the facade's copy serves there.
    void refreshLocalDefinitions() {
        if (localDriver_ != nullptr) {
            refreshDefinitions();
        }
    }
    // Takes a new copy of the driver's definitions and its hexdigest, and publishes it.
    void adoptDefinitions(const DefinitionsConst& driverDefinitions);
    std::shared_ptr<Commit> loadCommit(const CommitId& commitId);
    // The stored record of the commit, or null: inside a walk over a local driver from
    // the records read ahead from an earlier one, over a remote driver as
    // remoteWalkRecord gives it, else by its own query.
    std::shared_ptr<CommitData> commitRecord(const CommitId& commitId);
    // Inside a walk over a remote driver: each record by a request of its own (rented) while
    // the time those requests took is less than four fifths of the estimated price (the less
    // sure figure: a run's time moves more than a round trip's) of the runs of the ids of the
    // stored commits not cached (CommitDatabaseMostAhead of them in id order, each run one
    // request, asked for when the walk first needs one of its records), then from the runs
    // (bought), so that a short walk through a long history asks for few records, a long one
    // makes few round trips, and neither costs much more than twice the better way, wherever
    // the peer is. Both are priced by what this walk measures: a round trip is the median of
    // its latest records asked for alone (before its first, the last walk's on the
    // connection), each of those costs one; the ids are asked for once the records rented cost
    // four fifths of what the ids would (a round trip and what the last ids took beyond their
    // walk's quickest record, at least CommitDatabaseIdsLeast) and the runs of as many commits
    // as the last ids counted (at least two round trips), or carried the last ids' bytes, the
    // runs chosen once they cost four fifths of what those runs would, and both at once when
    // the walk is found to be that of the only head, which reads every stored commit (after
    // its first few records); before the runs are first chosen over the connection, by a price
    // from the ids' bytes with every request at the walk's quickest (which a busy machine's
    // wake-ups move little), a short run (CommitDatabaseProbed records from the one needed,
    // once a walk) measures what a record of a run costs, and the walk goes on renting unless
    // the price stays reached. The records rented stop at a quarter of the commits not cached
    // once the time they really took reaches the runs' price, and at half of them whatever the
    // clock says (by then they cost at least what the runs of the rest do). A commit that is
    // in no run (stored after the ids were read) is asked for alone. No record is asked for
    // twice: the runs leave out what was cached or received, and what a run brought is kept
    // until a walk uses it.
    std::shared_ptr<CommitData> remoteWalkRecord(const CommitId& commitId);
    // Tells whether the record the walk needs now comes from the runs, choosing them as
    // remoteWalkRecord says (or as the process-wide way forces).
    bool remoteWalkInRuns(const CommitId& commitId);
    // The walk's round trip: the median of its latest records asked for alone, or the
    // connection's first guess before them.
    std::chrono::nanoseconds walkRoundTrip() const;
    // The walk's quickest record asked for alone, or the connection's first guess.
    std::chrono::nanoseconds walkQuickest() const;
    // The price of buying once the ids came (their own time spent): the round trip given
    // a run, and each record not cached at what a record cost in the last run measured,
    // or before any at its bytes at what the ids' bytes cost beyond a round trip.
    std::chrono::nanoseconds runsPrice(std::chrono::nanoseconds roundTrip) const;
    // The same of so many records in so many runs.
    std::chrono::nanoseconds runsPrice(std::size_t records, std::size_t runs, std::chrono::nanoseconds roundTrip) const;
    // Asks for the record alone, counting its time and bytes.
    std::shared_ptr<CommitData> rentRecord(const CommitId& commitId);
    // Asks in one request for the records of the first (at most) most ids of the range
    // that are neither cached nor received, keeps them, and prices the next runs'
    // records by its time.
    void buy(std::vector<CommitId>::const_iterator first, std::vector<CommitId>::const_iterator last,
             std::size_t most);
    // Asks for the stored ids, timed, and keeps those neither cached nor received, none
    // of their runs asked for.
    void askUncachedIds();
    // The span of a walk from the commit: its loads refresh the definitions once, over a
    // local driver read ahead the records stored before the commit loaded (in a line
    // written on its head, its parents), and over a remote one ask for records as
    // remoteWalkRecord says; what was read ahead is dropped at its end.
    class WalkSpan {
    public:
        WalkSpan(CommitDatabase& database, const CommitId& startId) noexcept;
        WalkSpan(const WalkSpan&) = delete;
        WalkSpan& operator=(const WalkSpan&) = delete;
        ~WalkSpan();

    private:
        CommitDatabase& database_;
        const bool outer_;
    };
    // Runs make (its checks, then the new commit, its data written into the blob given)
    // and stores and caches the commit, all in inWriteTransaction.
    template <typename Make>
    CommitId writeCommit(Make&& make);
    // Drops the memory of commitData_ when it is larger than KeptCommitDataCapacity.
    void keepCommitDataSmall() noexcept {
        if (commitData_.capacity() > KeptCommitDataCapacity) [[unlikely]] {
            Blob().swap(commitData_);
        }
    }
    // missingCommit unless the commit is stored.
    void checkExists(const CommitId& commitId);
    // The steps of inWriteTransaction's own transaction: begin it; commit it; roll it
    // back and drop the commits written in it from the caches.
    void beginWriting();
    void endWriting();
    void abandonWriting() noexcept;
    bool isAncestorWalk(const CommitId& soughtId, const CommitId& startId, Visited& visited);
    // The edges toward commits already reached by the first walk.
    Edges skipEdges(const CommitId& startId);
    // The second walk, handing each commit met to the visitor with its flag; the map
    // receives the targets of Enable and Disable commits. Without edges to skip (null)
    // it walks one line of parents and gives up (false) at the first Merge commit.
    template <typename Visit>
    bool walkEnabled(const CommitId& startId, const Edges* skip, EnabledMap& enabled, Visit&& visit);
    // Runs the walk (given the edges to skip, or null) as one line, and when it gives up
    // again with the edges that the first walk finds.
    template <typename Walk>
    void walkBothWays(const CommitId& startId, Walk&& walk);
    // The walk of a valid commit: a kept one, else one derived from the kept walk of its
    // parent, else both walks in full; kept. A commit's walk depends on its id alone,
    // since the id covers its parent and merged commits, so a kept walk never goes
    // stale while its commits are cached.
    std::shared_ptr<const CommitWalk> walk(const CommitId& startId);
    // The kept walk of the commit, now the latest used, or null.
    std::shared_ptr<const CommitWalk> keptWalk(const CommitId& startId);

    const std::shared_ptr<CommitDatabasing> driver_;
    // The driver when it keeps a local SQLite file (or an in-memory database), else null.
    CommitDatabaseSQLite* const localDriver_;
    const std::shared_ptr<StreamCodecInstancing> codec_;
    std::shared_ptr<Definitions> definitions_;
    std::string definitionsHexDigest_;
    // definitions_ as its last change left it, for the reads that do not wait for the
    // driver's lock; replaced (under publishedLock_, held for a copy only) with it.
    DefinitionsConst publishedDefinitions_;
    CallLock publishedLock_{"Zorun.CommitDatabase", "database's published definitions"};
    // The header cache and the commit cache, in one table.
    CommitCache cache_;
    // The walks kept, the latest used last.
    std::vector<std::shared_ptr<const CommitWalk>> walks_;
    // Set inside a WalkSpan; refreshed once its loads have refreshed the definitions.
    bool walking_ = false;
    bool refreshedInWalk_ = false;
    // The records read ahead in a walk, the next one to hand out, and how many the last
    // read asked for.
    std::vector<std::shared_ptr<CommitData>> ahead_;
    std::size_t aheadNext_ = 0;
    std::size_t aheadLimit_ = 0;
    // Over a remote driver: the commit the walk started from and the way it takes; the
    // records it asked for alone, the times of the latest (by their count, modulo
    // WalkRoundTrips), their median and the quickest, their price (each at the median)
    // and the time they took; whether it asked for the heads, and for a short run that
    // measures; the ids of the commits stored and not cached once asked for (ascending),
    // whether each run of them was asked for, and whether the walk reads them in runs.
    static constexpr std::size_t WalkRoundTrips = 15;
    CommitId walkStart_ = CommitId::invalid();
    RemoteWalkWay walkWay_ = RemoteWalkWay::Auto;
    std::size_t rentedInWalk_ = 0;
    std::array<std::chrono::nanoseconds, WalkRoundTrips> rentedLatest_{};
    std::chrono::nanoseconds rentedRoundTrip_{};
    std::chrono::nanoseconds rentedQuickest_{};
    std::chrono::nanoseconds rentedTime_{};
    std::chrono::nanoseconds rentedElapsed_{};
    bool headsLookedAt_ = false;
    bool probedInWalk_ = false;
    std::optional<std::vector<CommitId>> uncachedIds_;
    std::vector<bool> runsAsked_;
    bool runsChosen_ = false;
    // What the requests over a remote driver cost, as walks measured them: the
    // connection's own when the driver keeps them (CommitDatabaseRemote), else the
    // facade's.
    CommitWalkCosts ownWalkCosts_;
    CommitWalkCosts& costs_;
    // The records received in runs and not yet handed out, kept from walk to walk so that
    // none is asked for twice.
    std::unordered_map<CommitId, std::shared_ptr<CommitData>> received_;
    // Whether inWriteTransaction's own transaction is open, and the commits cached in it.
    bool writing_ = false;
    std::vector<CommitId> writtenInTransaction_;
    // The data of the commit being written, its memory reused by the next one unless
    // larger than KeptCommitDataCapacity bytes.
    static constexpr std::size_t KeptCommitDataCapacity = 65536;
    Blob commitData_;
};

template <typename Work>
auto CommitDatabase::inWriteTransaction(Work&& work) -> decltype(work()) {
    const CallLock::Scope held(driver_->callLock());
    if (localDriver_ == nullptr || writing_ || driver_->inTransaction()) {
        return work();
    }
    beginWriting();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            endWriting();
        } else {
            auto result = work();
            endWriting();
            return result;
        }
    } catch (...) {
        abandonWriting();
        throw;
    }
}

}  // namespace Zorun
