#include "core/commits/Zorun_CommitSynchronizer.h"

#include "core/blobs/Zorun_BlobData.h"
#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitDatabasing.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/commits/Zorun_CommitSynchronizerErrors.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/foundation/Zorun_ForcedUnwind.h"
#include "core/foundation/Zorun_ForkGeneration.h"
#include "core/foundation/Zorun_Logging.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/streams/Zorun_Codec.h"


#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>

namespace Zorun {

namespace {

const std::string CommitSynchronizerComponent = "Zorun.CommitSynchronizer";

template <typename Id>
std::set<Id> difference(const std::set<Id>& from, const std::set<Id>& without) {
    std::set<Id> result;
    std::set_difference(from.begin(), from.end(), without.begin(), without.end(),
                        std::inserter(result, result.end()));
    return result;
}

bool sends(CommitSynchronizer::Mode mode, CommitSynchronizer::Mode direction) {
    return mode == direction || mode == CommitSynchronizer::Mode::Sync;
}

// Extends the receiver's definitions with the sender's when their hexdigests differ,
// logging the count added.
void extendDefinitions(const std::string& prefix, CommitDatabasing& from, CommitDatabasing& to,
                       const std::shared_ptr<Logging>& logging, CommitSynchronizerInfoTransmit& transmit) {
    const std::string fromDigest = from.definitionsHexDigest();
    if (fromDigest == to.definitionsHexDigest()) {
        return;
    }
    transmit.extend_info = to.extendDefinitions(from.definitions());
    if (logging) {
        logging->info(prefix + "add " + std::to_string(transmit.extend_info.count()) + " definitions.");
    }
}

// The records (of distinct commits that the rest of the list lacks; `listed` tells the
// ids of that rest) in the order CommitData::sort gives them within the whole list, or
// nothing when that order needs the rest. It does not when every edge into the records
// from the rest starts at one commit (the invalid id, node 0, included): the sort's
// depth-first search then enters them only from that commit, at its children in
// ascending id, and from there meets no commit of the rest that leads back to them. So
// the records sort alone, that commit standing in for the invalid id.
template <typename Listed>
std::optional<std::vector<std::shared_ptr<CommitData>>> sortedAlone(
    const std::vector<std::shared_ptr<CommitData>>& records, Listed&& listed) {
    std::unordered_map<CommitId, std::shared_ptr<CommitData>> byId;
    byId.reserve(records.size());
    for (const std::shared_ptr<CommitData>& record : records) {
        byId.emplace(record->header->commit_id, record);
    }
    std::optional<CommitId> entry;
    // Whether an edge from the id into the records keeps a single entry; a parent
    // missing from the whole list is left to the whole sort, which reports it.
    const auto enters = [&](const CommitId& id, bool parent) {
        if (byId.count(id) != 0) {
            return true;
        }
        if (id.isValid() && !listed(id)) {
            return !parent;
        }
        if (!entry) {
            entry = id;
        }
        return *entry == id;
    };
    for (const std::shared_ptr<CommitData>& record : records) {
        const CommitHeader& header = *record->header;
        if (!enters(header.parent_commit_id, true)) {
            return std::nullopt;
        }
        if (header.commit_type != static_cast<std::uint32_t>(CommitType::Mutations) &&
            !enters(header.target_commit_id, false)) {
            return std::nullopt;
        }
    }
    if (!entry || !entry->isValid()) {
        return CommitData::sort(records);
    }
    const auto standIn = [&](const CommitId& id) { return id == *entry ? CommitId::invalid() : id; };
    std::vector<std::shared_ptr<CommitData>> renamed;
    renamed.reserve(records.size());
    for (const std::shared_ptr<CommitData>& record : records) {
        const CommitHeader& header = *record->header;
        renamed.push_back(CommitData::make(CommitHeader::make(header.commit_id, standIn(header.parent_commit_id),
                                                              header.label, header.commit_type,
                                                              standIn(header.target_commit_id), header.timestamp),
                                           Blob()));
    }
    std::vector<std::shared_ptr<CommitData>> sorted = CommitData::sort(renamed);
    for (std::shared_ptr<CommitData>& record : sorted) {
        record = byId.at(record->header->commit_id);
    }
    return sorted;
}

// Puts the commits that one transmit creates in a receiver over a local file into one
// transaction of its own, closed before each blob goes (the blob operations keep their
// own) and at the end. The commits written stay when a later step fails. A receiver
// already in a transaction, or another driver, takes each commit alone. While the
// transaction is open the receiver's lock stays held, so that no other thread's call
// joins it, and the lines logged meanwhile wait until it ends, so that no Python logger
// runs under that lock.
class CommitSynchronizerBatch {
public:
    CommitSynchronizerBatch(CommitDatabasing& to, std::shared_ptr<Logging> logging)
        : to_(dynamic_cast<CommitDatabaseSQLite*>(&to) != nullptr && !to.inTransaction() ? &to : nullptr),
          logging_(std::move(logging)) {}
    CommitSynchronizerBatch(const CommitSynchronizerBatch&) = delete;
    CommitSynchronizerBatch& operator=(const CommitSynchronizerBatch&) = delete;
    ~CommitSynchronizerBatch() {
        if (open_) {
            open_ = false;
            try {
                to_->commit();
            } catch (...) {
                try {
                    to_->rollback();
                } catch (...) {
                    // The error that ends the sync is the one to report.
                }
            }
            held_.reset();
        }
        try {
            flush();
        } catch (...) {
            // As above.
        }
    }

    void open() {
        if (to_ != nullptr && !open_) {
            held_.emplace(to_->callLock());
            try {
                to_->beginTransaction(SQLite::Immediate);
            } catch (...) {
                held_.reset();
                throw;
            }
            open_ = true;
        }
    }
    void close() {
        if (open_) {
            open_ = false;
            try {
                to_->commit();
            } catch (...) {
                held_.reset();
                throw;
            }
            held_.reset();
        }
        flush();
    }
    // Logs the line, or keeps it until the transaction ends.
    void log(std::uint8_t level, std::string line) {
        if (!logging_) {
            return;
        }
        if (open_) {
            pending_.emplace_back(level, std::move(line));
        } else {
            logging_->log(level, line);
        }
    }

private:
    void flush() {
        std::vector<std::pair<std::uint8_t, std::string>> lines;
        lines.swap(pending_);
        for (const auto& [level, line] : lines) {
            logging_->log(level, line);
        }
    }

    CommitDatabasing* const to_;
    const std::shared_ptr<Logging> logging_;
    std::optional<CallLock::Scope> held_;
    std::vector<std::pair<std::uint8_t, std::string>> pending_;
    bool open_ = false;
};

// The synchroniser's lock for one sync, let go around each line its logger takes, so
// that a logger may call anything (this synchroniser included, and a store whose
// dispatch waits for this sync) and wait for other threads.
class CommitSynchronizerHold {
public:
    explicit CommitSynchronizerHold(CallLock& lock) : lock_(lock), generation_(ForkGeneration::current()) {
        lock_.enter();
        held_ = true;
    }
    ~CommitSynchronizerHold() {
        if (held_ && generation_ == ForkGeneration::current()) lock_.leave();
    }
    CommitSynchronizerHold(const CommitSynchronizerHold&) = delete;
    CommitSynchronizerHold& operator=(const CommitSynchronizerHold&) = delete;

    // Runs call with the lock free, then takes it again (a failure to take it is
    // thrown, the lock then not held). A thread that is being ended inside call (an
    // embedding's end) goes on unwinding without it: that unwinding may neither wait for
    // the lock nor throw.
    template <typename Call>
    void outside(Call&& call) {
        const unsigned depth = lock_.leaveAll();
        held_ = false;
        try {
            call();
        } catch (...) {
            if (!handlingForcedUnwind()) {
                lock_.enterAgain(depth);
                held_ = true;
            }
            throw;
        }
        lock_.enterAgain(depth);
        held_ = true;
    }

private:
    CallLock& lock_;
    const std::uint64_t generation_;
    bool held_ = false;
};

// The caller's logger, each line handed on outside the synchroniser's lock.
class CommitSynchronizerLogging final : public Logging {
public:
    CommitSynchronizerLogging(std::shared_ptr<Logging> logging, CommitSynchronizerHold& hold) noexcept
        : logging_(std::move(logging)), hold_(hold) {}

    void log(std::uint8_t level, const std::string& message) override {
        hold_.outside([&] { logging_->log(level, message); });
    }
    bool mayLog(std::uint8_t level) const noexcept override { return logging_->mayLog(level); }

private:
    const std::shared_ptr<Logging> logging_;
    CommitSynchronizerHold& hold_;
};

}  // namespace

std::shared_ptr<CommitSynchronizer> CommitSynchronizer::make(std::shared_ptr<CommitDatabasing> source,
                                                             std::shared_ptr<CommitDatabasing> target, Mode mode,
                                                             std::uint64_t sizeOfPackedBlobs) {
    // A pack limit of 0 would stream every blob in chunks of 0 bytes, never advancing.
    if (sizeOfPackedBlobs < 1) {
        throw CommitSynchronizerErrors::invalidPackSize(CommitSynchronizerComponent, "make");
    }
    return std::make_shared<CommitSynchronizer>(Token{}, std::move(source), std::move(target), mode,
                                                sizeOfPackedBlobs);
}

CommitSynchronizerInfo CommitSynchronizer::sync(const std::shared_ptr<Logging>& callersLogging) {
    CommitSynchronizerHold held(lock_);
    const std::shared_ptr<Logging> logging =
        callersLogging ? std::make_shared<CommitSynchronizerLogging>(callersLogging, held) : nullptr;
    CommitSynchronizerInfo info;
    // Read before the exchange: a write made by anyone while it runs moves a marker past
    // these, so the next sync works again.
    const std::int64_t sourceVersion = source_->dataVersion();
    const std::int64_t targetVersion = target_->dataVersion();
    info.need_transmit = sourceVersion != sourceDataVersion_ || targetVersion != targetDataVersion_;
    if (!info.need_transmit) {
        return info;
    }
    if (logging) {
        logging->info("sync started.");
    }

    const std::set<CommitId> targetIds = target_->commitIds();
    const std::set<CommitId> sourceIds = source_->commitIds();
    const std::set<CommitId> missingInTarget = difference(sourceIds, targetIds);
    const std::set<CommitId> missingInSource = difference(targetIds, sourceIds);
    const std::shared_ptr<CommitSyncData> syncData = source_->syncData(missingInTarget);
    const std::shared_ptr<StreamCodecInstancing> codec = Codec::check(syncData->codec_name());
    // One codec decodes the commit data of both sides; another codec on the target
    // would read its records wrongly and give copied commits other ids.
    const std::string targetCodec = target_->codecName();
    if (targetCodec != syncData->codec_name()) {
        throw CommitSynchronizerErrors::codecMismatch(CommitSynchronizerComponent, "sync", syncData->codec_name(),
                                                      targetCodec);
    }
    // The commits each side lacks, in the order the sort of the target's records and the
    // sync data gives them: found from those commits alone where it can be, else from
    // that whole sort.
    std::optional<std::vector<std::shared_ptr<CommitData>>> fetched =
        sortedAlone(syncData->commit_datas(), [&](const CommitId& id) { return targetIds.count(id) != 0; });
    std::optional<std::vector<std::shared_ptr<CommitData>>> pushed;
    if (fetched && sends(mode_, Mode::Push) && !missingInSource.empty()) {
        pushed = sortedAlone(target_->commitDatas(missingInSource), [&](const CommitId& id) {
            return targetIds.count(id) != 0 || missingInTarget.count(id) != 0;
        });
    } else if (fetched) {
        pushed.emplace();
    }
    if (!fetched || !pushed) {
        std::vector<std::shared_ptr<CommitData>> combined = target_->commitDatas();
        combined.insert(combined.end(), syncData->commit_datas().begin(), syncData->commit_datas().end());
        fetched = CommitData::sort(combined);
        pushed = fetched;
    }

    if (sends(mode_, Mode::Fetch)) {
        extendDefinitions("fetch:", *source_, *target_, logging, info.fetch);
        const DefinitionsConst definitions = target_->definitions();
        if (!missingInTarget.empty()) {
            transmitCommits("fetch:", *fetched, missingInTarget, definitions, source_, target_, codec,
                            sizeOfPackedBlobs_, logging, info.fetch);
        }
    }
    if (sends(mode_, Mode::Push)) {
        extendDefinitions("push:", *target_, *source_, logging, info.push);
        const DefinitionsConst definitions = target_->definitions();
        if (!missingInSource.empty()) {
            transmitCommits("push:", *pushed, missingInSource, definitions, target_, source_, codec,
                            sizeOfPackedBlobs_, logging, info.push);
        }
    }
    if (logging) {
        logging->info("sync ended.");
    }
    // Only a completed sync records its markers: a failed one is retried.
    rememberMarkers(sourceVersion, targetVersion);
    return info;
}

void CommitSynchronizer::rememberMarkers(std::int64_t sourceVersion, std::int64_t targetVersion) {
    // The markers of the sides this mode writes to are read again, so that the sync's
    // own writes do not make the next sync work. They are kept only when the commits
    // read after them show that the two sides hold what this mode gives them: a commit
    // made by anyone else before they were read would show there, and one made after
    // them moves them.
    const std::int64_t sourceAfter = sends(mode_, Mode::Push) ? source_->dataVersion() : sourceVersion;
    const std::int64_t targetAfter = sends(mode_, Mode::Fetch) ? target_->dataVersion() : targetVersion;
    if ((sourceAfter == sourceVersion && targetAfter == targetVersion) || holdsWhatTheModeGives()) {
        sourceDataVersion_ = sourceAfter;
        targetDataVersion_ = targetAfter;
    } else {
        sourceDataVersion_ = sourceVersion;
        targetDataVersion_ = targetVersion;
    }
}

bool CommitSynchronizer::holdsWhatTheModeGives() const {
    const std::set<CommitId> sourceIds = source_->commitIds();
    const std::set<CommitId> targetIds = target_->commitIds();
    switch (mode_) {
        case Mode::Fetch:
            return std::includes(targetIds.begin(), targetIds.end(), sourceIds.begin(), sourceIds.end());
        case Mode::Push:
            return std::includes(sourceIds.begin(), sourceIds.end(), targetIds.begin(), targetIds.end());
        case Mode::Sync:
            return sourceIds == targetIds;
    }
    return false;
}

void CommitSynchronizer::transmitCommits(const std::string& prefix,
                                         const std::vector<std::shared_ptr<CommitData>>& sorted,
                                         const std::set<CommitId>& commitIds, const DefinitionsConst& definitions,
                                         const std::shared_ptr<CommitDatabasing>& from,
                                         const std::shared_ptr<CommitDatabasing>& to,
                                         const std::shared_ptr<StreamCodecInstancing>& codec,
                                         std::uint64_t sizeOfPackedBlobs, const std::shared_ptr<Logging>& logging,
                                         CommitSynchronizerInfoTransmit& transmit) {
    if (commitIds.empty()) {
        return;
    }
    CommitSynchronizerBatch batch(*to, logging);
    for (const std::shared_ptr<CommitData>& record : sorted) {
        const CommitHeader& header = *record->header;
        if (commitIds.count(header.commit_id) == 0) {
            continue;
        }
        ++transmit.commits;
        transmit.commit_bytes += record->data.size();
        if (header.commit_type == static_cast<std::uint32_t>(CommitType::Mutations)) {
            const BlobIds blobIds = collectBlobIds(ValueOpcode::decode(record->data, codec, definitions));
            if (!blobIds.empty()) {
                batch.close();
                transmitBlobs(prefix, blobIds, from, to, sizeOfPackedBlobs, logging, transmit);
            }
        }
        batch.log(20, prefix + "commit " + header.commit_id.representation() + " " + header.label + ".");
        batch.open();
        if (!to->createCommitData(record)) {
            batch.log(30, prefix + "commit " + header.commit_id.representation() + " is already present.");
        }
    }
    batch.close();
}

void CommitSynchronizer::transmitBlobs(const std::string& prefix, const std::set<BlobId>& blobIds,
                                       const std::shared_ptr<CommitDatabasing>& from,
                                       const std::shared_ptr<CommitDatabasing>& to, std::uint64_t sizeOfPackedBlobs,
                                       const std::shared_ptr<Logging>& logging,
                                       CommitSynchronizerInfoTransmit& transmit) {
    const std::set<BlobId> unknown = to->unknownBlobIds(blobIds);
    if (unknown.empty()) {
        return;
    }
    std::vector<std::shared_ptr<BlobInfo>> infos = from->blobInfos(unknown);
    std::sort(infos.begin(), infos.end(), [](const std::shared_ptr<BlobInfo>& a, const std::shared_ptr<BlobInfo>& b) {
        return a->size() < b->size();
    });
    std::map<BlobId, std::shared_ptr<BlobInfo>> infoOf;
    for (const std::shared_ptr<BlobInfo>& info : infos) {
        infoOf.emplace(info->blobId(), info);
    }

    for (const std::set<BlobId>& group : packBlobIds(infos, sizeOfPackedBlobs)) {
        if (group.size() == 1) {
            const BlobInfo& info = *infoOf.at(*group.begin());
            const std::string id = info.blobId().representation();
            if (to->createZeroBlob(info.blobId(), info.blobLayout(), info.size())) {
                if (logging) {
                    logging->info(prefix + "create blob " + id + " (size=" + std::to_string(info.size()) + ").");
                }
                streamBlob(prefix, info, from, to, sizeOfPackedBlobs, logging);
            } else if (!to->unknownBlobIds(group).empty()) {
                // The receiver holds the blob's row but not frozen: an earlier stream was
                // interrupted. Its chunks are written again before the commit that needs
                // it is created.
                streamBlob(prefix, info, from, to, sizeOfPackedBlobs, logging);
            }
            ++transmit.blobs;
            transmit.blob_bytes += info.size();
            continue;
        }
        const std::vector<std::shared_ptr<BlobData>> datas = from->blobDatas(group);
        std::uint64_t bytes = 0;
        for (const std::shared_ptr<BlobData>& data : datas) {
            bytes += data->blob().size();
        }
        transmit.blobs += datas.size();
        transmit.blob_bytes += bytes;
        if (logging) {
            logging->info(prefix + "create data for a group of " + std::to_string(group.size()) + " blob(s)" +
                          " (size=" + std::to_string(bytes) + ").");
        }
        const std::set<BlobId> created = to->createBlobs(datas);
        if (logging) {
            logging->info(prefix + "create blobs (transmitted=" + std::to_string(datas.size()) +
                          ", created=" + std::to_string(created.size()) + ")");
            if (created.size() != datas.size()) {
                for (const std::shared_ptr<BlobData>& data : datas) {
                    if (created.count(data->blobId()) == 0) {
                        logging->debug(prefix + " blob " + data->blobId().representation() + " not created.");
                    }
                }
            }
        }
    }
}

void CommitSynchronizer::streamBlob(const std::string& prefix, const BlobInfo& info,
                                    const std::shared_ptr<CommitDatabasing>& from,
                                    const std::shared_ptr<CommitDatabasing>& to, std::uint64_t sizeOfPackedBlobs,
                                    const std::shared_ptr<Logging>& logging) {
    const std::string id = logging ? info.blobId().representation() : std::string();
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(sizeOfPackedBlobs, info.size())));
    for (std::uint64_t offset = 0; offset < info.size();) {
        const std::uint64_t count = std::min(info.size() - offset, sizeOfPackedBlobs);
        from->readBlob(info.blobId(), buffer.data(), count, offset);
        to->writeBlob(info.blobId(), buffer.data(), count, offset);
        if (logging) {
            logging->info(prefix + "write  blob " + id + " (size=" + std::to_string(count) +
                          ", offset=" + std::to_string(offset) + ").");
        }
        offset += count;
    }
    to->freezeBlob(info.blobId());
    if (logging) {
        logging->info(prefix + "freeze blob " + id + ".");
    }
}

std::vector<std::set<BlobId>> CommitSynchronizer::packBlobIds(const std::vector<std::shared_ptr<BlobInfo>>& sortedInfos,
                                                              std::uint64_t sizeOfPackedBlobs) {
    std::vector<std::set<BlobId>> groups;
    std::set<BlobId> open;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < sortedInfos.size();) {
        const std::uint64_t size = sortedInfos[i]->size();
        if (size >= sizeOfPackedBlobs) {
            groups.push_back({sortedInfos[i]->blobId()});
            ++i;
        } else if (size < sizeOfPackedBlobs - total) {
            total += size;
            open.insert(sortedInfos[i]->blobId());
            ++i;
        } else {
            // The pack is full: it closes and the blob opens the next one.
            groups.push_back(std::move(open));
            open.clear();
            total = 0;
        }
    }
    if (!open.empty()) {
        groups.push_back(std::move(open));
    }
    return groups;
}

}  // namespace Zorun
