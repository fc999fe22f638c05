#include "core/commits/Zorun_CommitDatabase.h"

#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitErrors.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/rpc/Zorun_CommitDatabaseRemote.h"
#include "core/storage/Zorun_BlobStreamDriving.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/streams/Zorun_Codec.h"

#include <algorithm>
#include <chrono>

namespace Zorun {

namespace {

// The costs that the remote driver keeps for its connection, else the facade's own.
CommitWalkCosts& walkCostsOf(CommitDatabasing* driver, CommitWalkCosts& own) noexcept {
    auto* const remote = dynamic_cast<CommitDatabaseRemote*>(driver);
    return remote != nullptr ? remote->walkCosts() : own;
}

}  // namespace

CommitDatabase::CommitDatabase(Token, std::shared_ptr<CommitDatabasing> driver,
                               std::shared_ptr<StreamCodecInstancing> codec, std::shared_ptr<Definitions> definitions)
    : driver_(std::move(driver)), localDriver_(dynamic_cast<CommitDatabaseSQLite*>(driver_.get())),
      codec_(std::move(codec)), definitions_(std::move(definitions)),
      definitionsHexDigest_(definitions_->hexdigest()), publishedDefinitions_(definitions_),
      costs_(walkCostsOf(driver_.get(), ownWalkCosts_)) {}

std::shared_ptr<CommitDatabase> CommitDatabase::make(std::shared_ptr<CommitDatabasing> driver) {
    const CallLock::Scope held(driver->callLock());
    auto codec = Codec::check(driver->codecName());
    auto definitions = driver->definitions()->copy();
    return std::make_shared<CommitDatabase>(Token{}, std::move(driver), std::move(codec), std::move(definitions));
}

std::shared_ptr<CommitDatabase> CommitDatabase::createInMemory() { return make(CommitDatabaseSQLite::createInMemory()); }

std::shared_ptr<CommitDatabase> CommitDatabase::create(const std::filesystem::path& path,
                                                       const std::string& documentation) {
    return make(CommitDatabaseSQLite::create(path, documentation));
}

std::shared_ptr<CommitDatabase> CommitDatabase::open(const std::filesystem::path& path, bool readOnly) {
    return make(CommitDatabaseSQLite::open(path, readOnly));
}

std::shared_ptr<CommitDatabase> CommitDatabase::connect(const std::string& host, const std::string& service) {
    return make(CommitDatabaseRemote::connect(host, service));
}

std::shared_ptr<CommitDatabase> CommitDatabase::connectLocal(const std::filesystem::path& socketPath) {
    return make(CommitDatabaseRemote::connectLocal(socketPath.string()));
}

bool CommitDatabase::isCompatible(const std::filesystem::path& path) {
    return CommitDatabaseSQLite::isCompatible(path);
}

void CommitDatabase::close() { driver_->close(); }

bool CommitDatabase::isClosed() { return driver_->isClosed(); }

std::filesystem::path CommitDatabase::path() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->path();
}

std::string CommitDatabase::codecName() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->codecName();
}

UUId CommitDatabase::uuid() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->uuid();
}

std::string CommitDatabase::documentation() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->documentation();
}

void CommitDatabase::readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size,
                              std::uint64_t offset) {
    const CallLock::Scope held(driver_->callLock());
    driver_->readBlob(blobId, destination, size, offset);
}

std::set<CommitId> CommitDatabase::commitIds() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->commitIds();
}

std::set<CommitId> CommitDatabase::headCommitIds() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->headCommitIds();
}

std::set<CommitId> CommitDatabase::childrenCommitIds(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->childrenCommitIds(commitId);
}

std::set<CommitId> CommitDatabase::nephewCommitIds(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->nephewCommitIds(commitId);
}

std::optional<CommitId> CommitDatabase::firstCommitId() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->firstCommitId();
}

std::optional<CommitId> CommitDatabase::lastCommitId() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->lastCommitId();
}

bool CommitDatabase::commitExists(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->commitExists(commitId);
}

bool CommitDatabase::inMemory() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->path() == std::filesystem::path("InMemory");
}

DefinitionsConst CommitDatabase::definitions() {
    const CallLock::Scope held(driver_->callLock());
    refreshDefinitions();
    return definitions_;
}

DefinitionsConst CommitDatabase::definitionsWithoutWaiting() {
    {
        const CallLock::Scope held(driver_->callLock(), CallLock::Scope::IfFree{});
        if (held.held()) {
            if (localDriver_ != nullptr) {
                // Another connection's lock on the file keeps the ones taken up last.
                localDriver_->sqlite()->readWithoutWaiting([this] { refreshDefinitions(); });
            } else {
                refreshDefinitions();
            }
            return definitions_;
        }
    }
    const CallLock::Scope held(publishedLock_);
    return publishedDefinitions_;
}

std::string CommitDatabase::definitionsHexDigest() {
    const CallLock::Scope held(driver_->callLock());
    refreshDefinitions();
    return definitionsHexDigest_;
}

DefinitionsExtendInfo CommitDatabase::extendDefinitions(const DefinitionsConst& definitions) {
    const CallLock::Scope held(driver_->callLock());
    DefinitionsExtendInfo info = driver_->extendDefinitions(definitions);
    adoptDefinitions(driver_->definitions());
    return info;
}

void CommitDatabase::refreshDefinitions() {
    const bool current = localDriver_ != nullptr ? localDriver_->definitionsHexDigestIs(definitionsHexDigest_)
                                                 : driver_->definitionsHexDigest() == definitionsHexDigest_;
    if (!current) {
        adoptDefinitions(driver_->definitions());
    }
}

void CommitDatabase::adoptDefinitions(const DefinitionsConst& driverDefinitions) {
    auto copy = driverDefinitions->copy();
    std::string hexdigest = copy->hexdigest();
    DefinitionsConst published = copy;
    definitions_ = std::move(copy);
    definitionsHexDigest_ = std::move(hexdigest);
    const CallLock::Scope held(publishedLock_);
    std::swap(publishedDefinitions_, published);
}

std::shared_ptr<CommitHeader> CommitDatabase::commitHeader(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    if (const auto* found = cache_.findHeader(commitId)) {
        return *found;
    }
    std::shared_ptr<CommitHeader> header = driver_->commitHeader(commitId);
    if (!header) {
        throw CommitErrors::missingHeader(CommitDatabase::Component, commitId);
    }
    cache_.addHeader(commitId, header);
    return header;
}

std::shared_ptr<Commit> CommitDatabase::commit(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    if (const auto* found = cache_.findCommit(commitId)) {
        return *found;
    }
    std::shared_ptr<Commit> loaded = loadCommit(commitId);
    cache_.addHeaderAndCommit(commitId, loaded->header, loaded);
    return loaded;
}

namespace {

// The records a walk reads ahead at a time, the commit asked for and those stored before
// it: few after a jump to a commit not among them, twice as many as the last time once
// the walk used the last one read.
constexpr std::size_t CommitDatabaseFewAhead = 8;
constexpr std::size_t CommitDatabaseMostAhead = 4096;

using WalkClock = std::chrono::steady_clock;

// The bytes a record takes on the wire beside its data (its header's ids, kind, time and
// a short label).
constexpr std::size_t CommitRecordHeaderBytes = 3 * sizeof(CommitId) + 32;
// The records of the short run that measures what a record of a run costs, and the
// fewest whose time prices the records of the next runs.
constexpr std::size_t CommitDatabaseProbed = 256;
// What asking for the ids of a long history costs at the least, on the nearest peer.
constexpr std::chrono::nanoseconds CommitDatabaseIdsLeast = std::chrono::milliseconds(2);
// A record's byte in a run costs about this many of an id's in their list (a record is
// read from its table and decoded into its parts; 4 measured on 127.0.0.1 and through a
// relay): with less, a short walk a slow wake-up kept waiting would take a run it never
// reads.
constexpr double CommitDatabaseRecordByteWeight = 4.0;
// The records asked for alone go on while the time they cost is under this share of the
// price of what would follow (the runs, with the ids while those are still to be asked
// for): a run's time moves more than a round trip's (the server's reads, a busy
// machine's wake-ups), and a walk that rents up to the full price costs twice the runs'
// price and what that price was off by, where one that stops short of it costs a little
// more only on the walks that end just after it.
constexpr double CommitDatabaseRentedPriceShare = 0.8;
// The records asked for alone in a walk are at most the commits not cached over this, once
// the time they took reaches the runs' price.
constexpr std::size_t CommitDatabaseRentedShare = 4;
// ... and at most the commits not cached over this, whatever the time: each cost a round
// trip and its record, so that by then they cost at least what the runs of the rest do.
constexpr std::size_t CommitDatabaseRentedMostShare = 2;

std::chrono::nanoseconds rentedPriceShare(std::chrono::nanoseconds price) noexcept {
    return std::chrono::nanoseconds(
        static_cast<std::int64_t>(CommitDatabaseRentedPriceShare * static_cast<double>(price.count())));
}

}  // namespace

std::atomic<CommitDatabase::RemoteWalkWay>& CommitDatabase::remoteWalkWay() noexcept {
    static std::atomic<RemoteWalkWay> way{RemoteWalkWay::Auto};
    return way;
}

CommitDatabase::WalkSpan::WalkSpan(CommitDatabase& database, const CommitId& startId) noexcept
    : database_(database), outer_(!database.walking_) {
    database_.walking_ = true;
    if (outer_) {
        database_.walkStart_ = startId;
        database_.walkWay_ = remoteWalkWay().load(std::memory_order_relaxed);
    }
}

CommitDatabase::WalkSpan::~WalkSpan() {
    if (!outer_) {
        return;
    }
    database_.walking_ = false;
    database_.refreshedInWalk_ = false;
    database_.ahead_.clear();
    database_.aheadNext_ = 0;
    database_.aheadLimit_ = 0;
    database_.walkStart_ = CommitId::invalid();
    database_.rentedInWalk_ = 0;
    database_.rentedRoundTrip_ = {};
    database_.rentedQuickest_ = {};
    database_.rentedTime_ = {};
    database_.rentedElapsed_ = {};
    database_.headsLookedAt_ = false;
    database_.probedInWalk_ = false;
    database_.uncachedIds_.reset();
    database_.runsAsked_.clear();
    database_.runsChosen_ = false;
}

void CommitDatabase::askUncachedIds() {
    const auto asked = WalkClock::now();
    const std::set<CommitId> stored = driver_->commitIds();
    const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(WalkClock::now() - asked);
    costs_.idsBeyondRoundTrip = std::max(spent - walkQuickest(), std::chrono::nanoseconds(0));
    costs_.idsCount = stored.size();
    std::vector<CommitId>& uncached = uncachedIds_.emplace();
    for (const CommitId& id : stored) {
        if (cache_.findCommit(id) == nullptr && received_.count(id) == 0) {
            uncached.push_back(id);
        }
    }
    runsAsked_.assign((uncached.size() + CommitDatabaseMostAhead - 1) / CommitDatabaseMostAhead, false);
}

std::chrono::nanoseconds CommitDatabase::walkRoundTrip() const {
    return rentedInWalk_ > 0 ? rentedRoundTrip_ : costs_.roundTrip;
}

std::chrono::nanoseconds CommitDatabase::walkQuickest() const {
    return rentedInWalk_ > 0 ? rentedQuickest_ : costs_.roundTrip;
}

std::chrono::nanoseconds CommitDatabase::runsPrice(std::chrono::nanoseconds roundTrip) const {
    return runsPrice(uncachedIds_->size(), runsAsked_.size(), roundTrip);
}

std::chrono::nanoseconds CommitDatabase::runsPrice(std::size_t records, std::size_t runs,
                                                   std::chrono::nanoseconds roundTrip) const {
    double perRecord = costs_.runRecord;
    if (perRecord == 0) {
        const double idsBytes = static_cast<double>(costs_.idsCount * sizeof(CommitId));
        const double perByte = idsBytes > 0 ? static_cast<double>(costs_.idsBeyondRoundTrip.count()) / idsBytes : 0.0;
        perRecord = CommitDatabaseRecordByteWeight * perByte * static_cast<double>(costs_.recordBytes) /
                    static_cast<double>(costs_.records);
    }
    return std::chrono::nanoseconds(static_cast<std::int64_t>(
        static_cast<double>(runs) * static_cast<double>(roundTrip.count()) + static_cast<double>(records) * perRecord));
}

bool CommitDatabase::remoteWalkInRuns(const CommitId& commitId) {
    if (runsChosen_) {
        return true;
    }
    switch (walkWay_) {
    case RemoteWalkWay::Records:
        return false;
    case RemoteWalkWay::Runs:
        askUncachedIds();
        return runsChosen_ = true;
    case RemoteWalkWay::Auto:
        break;
    }
    if (!headsLookedAt_ && rentedInWalk_ >= CommitDatabaseFewAhead) {
        // The walk of the only head reads every stored commit: the requests one by one
        // would cost more than the runs, whatever the history's length.
        headsLookedAt_ = true;
        const std::set<CommitId> heads = driver_->headCommitIds();
        if (heads.size() == 1 && *heads.begin() == walkStart_) {
            // Ids asked for already (the records alone took long) serve: the runs leave
            // out what was cached or received since.
            if (!uncachedIds_) askUncachedIds();
            return runsChosen_ = true;
        }
    }
    if (!uncachedIds_) {
        // Asking for the ids costs a round trip and their bytes (as the last ids did
        // beyond their round trip, and at least CommitDatabaseIdsLeast), and serves only
        // if the runs follow: worth it once the records asked for alone cost that and what
        // the runs of as many commits as the last ids counted would (at least two round
        // trips), or once they carried as many bytes as the last ids did, whatever the
        // clock says.
        if (rentedInWalk_ == 0) {
            return false;
        }
        const std::chrono::nanoseconds roundTrip = walkRoundTrip();
        const bool carriedIds =
            costs_.idsCount > 0 && rentedInWalk_ * CommitRecordHeaderBytes >= costs_.idsCount * sizeof(CommitId);
        const std::chrono::nanoseconds idsAndRunsPrice =
            std::max(roundTrip + costs_.idsBeyondRoundTrip, CommitDatabaseIdsLeast) +
            std::max(2 * roundTrip,
                     runsPrice(costs_.idsCount, (costs_.idsCount + CommitDatabaseMostAhead - 1) / CommitDatabaseMostAhead,
                               roundTrip));
        if (!carriedIds && rentedTime_ < rentedPriceShare(idsAndRunsPrice)) {
            return false;
        }
        askUncachedIds();
    }
    // A busy machine's wake-ups can make a run measure above what the walk's round trips
    // add up to: the records asked for alone stop at a share of those not cached once the
    // time they really took reaches the runs' price, and at a larger one whatever the
    // clock says.
    if (rentedInWalk_ * CommitDatabaseRentedMostShare >= uncachedIds_->size()) {
        return runsChosen_ = true;
    }
    if (rentedInWalk_ * CommitDatabaseRentedShare >= uncachedIds_->size() &&
        rentedElapsed_ >= runsPrice(walkRoundTrip())) {
        return runsChosen_ = true;
    }
    if (costs_.runRecord == 0 && !probedInWalk_) {
        // No run measured yet what its records cost here, and the price from the ids'
        // bytes may be far off: a short run, from the record needed now, measures it once
        // the records asked for alone cost the runs' price even at the walk's quickest
        // round trip (a busy machine's wake-ups move that little), so that a short walk
        // stays short under load.
        if (walkQuickest() * static_cast<std::int64_t>(rentedInWalk_) < runsPrice(walkQuickest())) {
            return false;
        }
        probedInWalk_ = true;
        const std::vector<CommitId>& uncached = *uncachedIds_;
        buy(std::lower_bound(uncached.begin(), uncached.end(), commitId), uncached.end(), CommitDatabaseProbed);
    }
    if (rentedTime_ < rentedPriceShare(runsPrice(walkRoundTrip()))) {
        return false;
    }
    return runsChosen_ = true;
}

std::shared_ptr<CommitData> CommitDatabase::rentRecord(const CommitId& commitId) {
    const auto asked = WalkClock::now();
    std::shared_ptr<CommitData> record = driver_->commitData(commitId);
    const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(WalkClock::now() - asked);
    rentedLatest_[rentedInWalk_ % WalkRoundTrips] = spent;
    ++rentedInWalk_;
    // Each request priced at the median of this walk's latest: a request that a busy
    // machine kept waiting for a CPU moves it little, and a link that is slower (or
    // quicker) than it was for the walks before is priced as it is now.
    std::array<std::chrono::nanoseconds, WalkRoundTrips> latest = rentedLatest_;
    const auto end = latest.begin() + static_cast<std::ptrdiff_t>(std::min(rentedInWalk_, WalkRoundTrips));
    const auto middle = latest.begin() + (end - latest.begin()) / 2;
    std::nth_element(latest.begin(), middle, end);
    rentedRoundTrip_ = *middle;
    rentedQuickest_ = rentedInWalk_ == 1 ? spent : std::min(rentedQuickest_, spent);
    costs_.roundTrip = rentedRoundTrip_;
    rentedTime_ = rentedRoundTrip_ * static_cast<std::int64_t>(rentedInWalk_);
    rentedElapsed_ += spent;
    ++costs_.records;
    costs_.recordBytes += CommitRecordHeaderBytes + (record ? record->data.size() : 0);
    return record;
}

void CommitDatabase::buy(std::vector<CommitId>::const_iterator first, std::vector<CommitId>::const_iterator last,
                         std::size_t most) {
    std::set<CommitId> asked;
    for (; first != last && asked.size() < most; ++first) {
        // Those cached or received since the ids came are not asked for again.
        if (cache_.findCommit(*first) == nullptr && received_.count(*first) == 0) {
            asked.insert(asked.end(), *first);
        }
    }
    if (asked.empty()) {
        return;
    }
    const auto bought = WalkClock::now();
    for (std::shared_ptr<CommitData>& record : driver_->commitDatas(asked)) {
        if (record && record->header) {
            const CommitId id = record->header->commit_id;
            received_.emplace(id, std::move(record));
        }
    }
    const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(WalkClock::now() - bought);
    if (asked.size() >= CommitDatabaseProbed) {
        costs_.runRecord =
            static_cast<double>(std::max(spent - walkRoundTrip(), std::chrono::nanoseconds(0)).count()) /
            static_cast<double>(asked.size());
    }
}

std::shared_ptr<CommitData> CommitDatabase::remoteWalkRecord(const CommitId& commitId) {
    if (received_.count(commitId) == 0 && remoteWalkInRuns(commitId) && received_.count(commitId) == 0) {
        const std::vector<CommitId>& uncached = *uncachedIds_;
        const auto position = std::lower_bound(uncached.begin(), uncached.end(), commitId);
        const auto run = static_cast<std::size_t>(position - uncached.begin()) / CommitDatabaseMostAhead;
        if (position != uncached.end() && *position == commitId && !runsAsked_[run]) {
            runsAsked_[run] = true;
            const auto first = uncached.begin() + static_cast<std::ptrdiff_t>(run * CommitDatabaseMostAhead);
            buy(first, first + std::min<std::ptrdiff_t>(uncached.end() - first, CommitDatabaseMostAhead),
                CommitDatabaseMostAhead);
        }
    }
    if (const auto found = received_.find(commitId); found != received_.end()) {
        std::shared_ptr<CommitData> record = std::move(found->second);
        received_.erase(found);
        return record;
    }
    return runsChosen_ ? driver_->commitData(commitId) : rentRecord(commitId);
}

std::shared_ptr<CommitData> CommitDatabase::commitRecord(const CommitId& commitId) {
    if (!walking_) {
        return driver_->commitData(commitId);
    }
    if (localDriver_ == nullptr) {
        return remoteWalkRecord(commitId);
    }
    // A walk meets the commits of a line in the order they were stored, latest first;
    // rows of other lines between them are passed over.
    for (std::size_t next = aheadNext_; next < ahead_.size(); ++next) {
        if (ahead_[next]->header->commit_id == commitId) {
            aheadNext_ = next + 1;
            return ahead_[next];
        }
    }
    const bool lineRead = !ahead_.empty() && aheadNext_ == ahead_.size();
    aheadLimit_ = lineRead ? std::min(aheadLimit_ * 2, CommitDatabaseMostAhead) : CommitDatabaseFewAhead;
    ahead_ = localDriver_->commitDatasFrom(commitId, aheadLimit_);
    aheadNext_ = 0;
    if (ahead_.empty()) {
        return nullptr;
    }
    return ahead_[aheadNext_++];
}

std::shared_ptr<Commit> CommitDatabase::loadCommit(const CommitId& commitId) {
    if (!refreshedInWalk_) {
        refreshDefinitions();
        refreshedInWalk_ = walking_;
    }
    const std::shared_ptr<CommitData> record = commitRecord(commitId);
    if (!record) {
        throw CommitErrors::missingData(CommitDatabase::Component, commitId);
    }
    const CommitId computed = CommitData::computeCommitId(*record, codec_);
    if (computed != commitId) {
        throw CommitErrors::corruptedData(CommitDatabase::Component, computed, commitId);
    }
    std::shared_ptr<ValueProgram> program;
    if (record->header->commit_type == static_cast<std::uint32_t>(CommitType::Mutations)) {
        program = ValueProgram::make(ValueOpcode::decode(record->data, codec_, definitions_));
    }
    return Commit::make(record->header, std::move(program));
}

BlobId CommitDatabase::createBlob(const BlobLayout& blobLayout, const Blob& blob) {
    const CallLock::Scope held(driver_->callLock());
    const BlobId blobId = BlobId::fromContent(blobLayout, blob);
    driver_->createBlob(blobId, blobLayout, blob);
    return blobId;
}

std::shared_ptr<BlobStatistics> CommitDatabase::blobStatistics() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blobStatistics();
}

std::set<BlobId> CommitDatabase::blobIds() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blobIds();
}

std::shared_ptr<BlobInfo> CommitDatabase::blobInfo(const BlobId& blobId) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blobInfo(blobId);
}

std::vector<std::shared_ptr<BlobInfo>> CommitDatabase::blobInfos(const std::set<BlobId>& blobIds) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blobInfos(blobIds);
}

std::optional<Blob> CommitDatabase::blob(const BlobId& blobId) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blob(blobId);
}

void CommitDatabase::blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) {
    const CallLock::Scope held(driver_->callLock());
    driver_->blobRead(rowId, destination, size);
}

std::shared_ptr<BlobStream> CommitDatabase::blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) {
    const CallLock::Scope held(driver_->callLock());
    return BlobStreamDriving::create(*driver_, blobLayout, size);
}

void CommitDatabase::blobStreamAppend(const std::shared_ptr<BlobStream>& stream, const std::uint8_t* bytes,
                                      std::uint64_t count) {
    const CallLock::Scope held(driver_->callLock());
    BlobStreamDriving::append(*driver_, *stream, bytes, count);
}

BlobId CommitDatabase::blobStreamClose(const std::shared_ptr<BlobStream>& stream) {
    const CallLock::Scope held(driver_->callLock());
    return BlobStreamDriving::close(*driver_, *stream);
}

}  // namespace Zorun
