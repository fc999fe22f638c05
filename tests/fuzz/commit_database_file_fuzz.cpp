// Commit database files come from outside: opening one and reading every commit and
// blob it holds must answer any bytes with data or a Zorun::Error, never a crash, a
// hang or a huge allocation, and so must evaluating the documents at every head
// through the facade. The sample that inputs may edit holds a blob, a Mutations commit
// whose opcodes use it, a second branch and a Merge commit.

#include "FuzzDatabaseFile.h"
#include "core/blobs/Zorun_BlobData.h"
#include "core/commits/Zorun_Commit.h"
#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/foundation/Zorun_Error.h"
#include "core/paths/Zorun_ValueOpcodes.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/streams/Zorun_Codec.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueSet.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

// Turns the fuzzer's bytes into a database file, opens it and goes through it twice: first by the
// driver's own reads, then by evaluating each head through the facade. The sample is built once,
// on first need, as a small commit graph stored through the driver, and serves later inputs as the
// base for edits. Most results are dropped, since the reads are made for their failures. A
// Zorun::Error ends just the pass or the head in which it arises, while any other exception leaves
// the entry point and is reported by the fuzzer as a crash.
void fuzzCommitStore(Zorun::CommitDatabaseSQLite& database, const std::shared_ptr<Zorun::Commit>& commit,
                     Zorun::Blob data) {
    database.createCommitData(Zorun::CommitData::make(commit->header, std::move(data)));
}

// The static makes the file once per process. The database object belongs to the lambda and is
// released when it returns, before sampleFile reads the bytes back.
const Zorun::Blob& fuzzCommitSample() {
    static const Zorun::Blob bytes = ZorunFuzz::sampleFile("commits.db", [](const std::filesystem::path& path) {
        const auto database = Zorun::CommitDatabaseSQLite::create(path, "Fuzz sample.");
        const auto codec = Zorun::StreamBinaryCodec::instance();
        const Zorun::BlobLayout layout(Zorun::BlobLayout::Float, 2);
        // Parentheses matter: this is eight bytes of value 7, one element of two 4-byte floats.
        // Braces would make a blob of the two bytes 8 and 7.
        const Zorun::Blob content(8, 7);
        const Zorun::BlobId blobId = Zorun::BlobId::fromContent(layout, content);
        database->createBlob(blobId, layout, content);
        auto definitions = Zorun::Definitions::make();
        const Zorun::NameSpace space(Zorun::UUId("0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f"), "Fuzz");
        const auto item = definitions->createConcept(space, "Item", "");
        const auto files = definitions->createAttachment(space, "files", item, Zorun::TypeBlobId::instance(), "");
        // The evaluation walks the attachments found in the database's definitions, so without
        // this step it would ask for none of the documents set below.
        database->extendDefinitions(definitions);
        const Zorun::ValueOpcodeKey key(files->runtimeId(), Zorun::UUId("1b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f"),
                                        item->runtimeId());
        const auto program =
            Zorun::ValueProgram::make({Zorun::ValueOpcodeDocumentSet::make(key, Zorun::ValueBlobId::make(blobId))});
        Zorun::Blob data;
        const auto first = Zorun::Commit::makeMutations(Zorun::CommitId::invalid(), "first", program, codec, data);
        // The data is passed by value and so copied here, which leaves the variable free to be
        // used again for the side commit.
        fuzzCommitStore(*database, first, data);
        const Zorun::ValueOpcodeKey other(files->runtimeId(), Zorun::UUId("2b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f"),
                                          item->runtimeId());
        // The side commit and the disable commit below both have the first commit as parent, which
        // makes the two branches that the merge then joins.
        const auto side = Zorun::Commit::makeMutations(
            first->header->commit_id, "side",
            Zorun::ValueProgram::make({Zorun::ValueOpcodeDocumentSet::make(other, Zorun::ValueBlobId::make(blobId))}),
            codec, data);
        fuzzCommitStore(*database, side, data);
        // The commit being disabled is the parent itself, so the enabled map has a commit that is
        // switched off.
        const auto disable =
            Zorun::Commit::makeDisable(first->header->commit_id, "undo", first->header->commit_id, codec);
        fuzzCommitStore(*database, disable, {});
        fuzzCommitStore(*database,
                        Zorun::Commit::makeMerge(disable->header->commit_id, "merge", side->header->commit_id, codec),
                        {});
    });
    return bytes;
}

// Reads every commit and blob the database holds through the driver.
void fuzzCommitReadAll(Zorun::CommitDatabaseSQLite& database) {
    database.codecName();
    database.uuid();
    database.documentation();
    database.definitionsHexDigest();
    // The codec is looked up by the name stored in the file, which an edit may have changed, and
    // not assumed to be the sample's binary codec.
    const auto codec = Zorun::Codec::check(database.codecName());
    const auto ids = database.commitIds();
    database.headCommitIds();
    database.firstCommitId();
    database.lastCommitId();
    for (const auto& id : ids) {
        database.commitHeader(id);
        database.childrenCommitIds(id);
        database.nephewCommitIds(id);
    }
    for (const auto& record : database.commitDatas()) {
        Zorun::CommitData::computeCommitId(*record, codec);
        database.collectCommitBlobIds(*record);
    }
    database.syncData(ids);
    const auto blobIds = database.blobIds();
    database.unknownBlobIds(blobIds);
    for (const auto& info : database.blobInfos(blobIds)) {
        // The size is whatever the file claims, and the buffer below is allocated from it. Without
        // the limit of 1048576 bytes this function could itself cause the huge allocation that the
        // target watches for.
        if (info->chunked() || info->size() > (1u << 20)) {
            continue;
        }
        Zorun::Blob whole(info->size());
        database.readBlob(info->blobId(), whole.data(), whole.size(), 0);
    }
}

// Opens the facade over the driver and evaluates every head: its state, the keys and
// documents of every attachment there, and its enabled map.
void fuzzCommitEvaluateHeads(const std::shared_ptr<Zorun::CommitDatabaseSQLite>& driver) {
    // An error here or while listing the heads ends the whole evaluation and is caught by the
    // entry point; the handler in the loop covers a single head.
    const auto database = Zorun::CommitDatabase::make(driver);
    const auto definitions = database->definitions();
    for (const auto& head : database->headCommitIds()) {
        // One try for each head, so that a head that cannot be evaluated does not keep the others
        // from being reached.
        try {
            const auto state = database->state(head);
            for (const auto& attachment : definitions->attachments()) {
                const auto keys = state->keys(attachment);
                for (std::uint64_t index = 0; index < keys->size(); ++index) {
                    state->get(attachment, Zorun::ValueKey::cast(keys->at(index)));
                }
            }
            database->enabledByCommitId(head);
            database->forward(head);
        } catch (const Zorun::Error&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // inputFile reads the first byte without checking the size, so an empty input has to stop
    // here.
    if (size == 0) {
        return 0;
    }
    // This stands outside the try, so a failure to build the sample is not swallowed as if the
    // input had caused it.
    const std::filesystem::path path = ZorunFuzz::inputFile(data, size, fuzzCommitSample());
    try {
        // The answer is ignored on purpose of coverage: open must also cope with a file that this
        // call rejects.
        Zorun::CommitDatabaseSQLite::isCompatible(path);
        const auto database = Zorun::CommitDatabaseSQLite::open(path, true);
        // The inner try lets the facade run even when the driver's reads stopped early at an
        // error.
        try {
            fuzzCommitReadAll(*database);
        } catch (const Zorun::Error&) {
        }
        fuzzCommitEvaluateHeads(database);
    } catch (const Zorun::Error&) {
    }
    return 0;
}
