// Two threads sharing one commit-database facade or one store, each a bounded loop:
// every commit each of them made is there at the end, and the store's dispatches form
// one line.
#include "CommitDocumentFixture.h"
#include "CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"

#include "core/blobs/Zorun_BlobStream.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/commits/Zorun_CommitStore.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Zorun {
namespace {

using CommitTesting::CommitDocuments;

// The rounds of each thread on the file, and on the store in memory.
constexpr int Rounds = 40;
constexpr int StoreRounds = 160;

// Runs each body on a thread of its own (given its index), all let go at once, and
// returns what they threw.
std::vector<std::string> runTogether(const std::vector<std::function<void(int)>>& bodies) {
    std::vector<std::string> failures(bodies.size());
    std::vector<std::thread> threads;
    std::atomic<std::size_t> started{0};
    for (std::size_t index = 0; index < bodies.size(); ++index) {
        threads.emplace_back([&, index] {
            started.fetch_add(1);
            while (started.load() < bodies.size()) {
                std::this_thread::yield();
            }
            try {
                bodies[index](static_cast<int>(index));
            } catch (const std::exception& error) {
                failures[index] = error.what();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return failures;
}

// Each thread writes its own line on a file, reads back each state and streams a blob
// of its own per round: the caches, the walks, the data buffer of the commit being
// written and the write transactions are the facade's, shared by both.
TEST(CommitLocks, TwoThreadsWritingLinesAndBlobsThroughOneFacade) {
    const Testing::TemporaryFolder folder;
    const CommitDocuments documents;
    const auto database = CommitDatabase::create(folder / "shared.db", "");
    database->extendDefinitions(documents.definitions);
    std::vector<std::vector<CommitId>> made(2);
    const auto line = [&](int thread) {
        std::shared_ptr<CommitState> state = database->initialState();
        for (int round = 0; round < Rounds; ++round) {
            const std::string title = std::to_string(thread) + "." + std::to_string(round);
            const Blob bytes = blobFromString(title);
            const std::shared_ptr<BlobStream> stream = database->blobStreamCreate(CommitTesting::Bytes, bytes.size());
            database->blobStreamAppend(stream, bytes.data(), bytes.size());
            const BlobId blobId = database->blobStreamClose(stream);
            if (database->blob(blobId) != bytes) {
                throw std::runtime_error("blob of " + title + " differs");
            }
            const auto pending = CommitMutableState::make(state);
            pending->set(documents.notes, documents.key(static_cast<std::uint8_t>(thread)), documents.document(title));
            const CommitId commitId = database->commitMutations(title, pending);
            made[thread].push_back(commitId);
            state = database->state(commitId);
            const auto read = state->get(documents.notes, documents.key(static_cast<std::uint8_t>(thread)));
            if (CommitDocuments::titleOf(read) != title || database->commitHeader(commitId)->label != title) {
                throw std::runtime_error("state of " + title + " differs");
            }
        }
    };
    EXPECT_EQ(runTogether({line, line}), (std::vector<std::string>{"", ""}));

    std::set<CommitId> expected(made[0].begin(), made[0].end());
    expected.insert(made[1].begin(), made[1].end());
    EXPECT_EQ(expected.size(), 2u * Rounds);
    EXPECT_EQ(database->commitIds(), expected);
    EXPECT_EQ(database->blobIds().size(), 2u * Rounds);
    // A facade opened afresh reads the same two lines.
    const auto reopened = CommitDatabase::open(folder / "shared.db", true);
    EXPECT_EQ(reopened->headCommitIds(), (std::set<CommitId>{made[0].back(), made[1].back()}));
}

// Both threads dispatch on the one store (one also undoes and redoes now and then): each
// dispatch commits on the state the one before it made current, so the commits form a
// single line holding both threads' last documents.
TEST(CommitLocks, TwoThreadsDispatchingOnOneStoreMakeOneLine) {
    const CommitDocuments documents;
    const auto database = documents.database();
    const auto store = CommitStore::make();
    store->use(database);
    const auto dispatching = [&](int thread) {
        for (int round = 0; round < StoreRounds; ++round) {
            const std::string title = std::to_string(thread) + "." + std::to_string(round);
            store->dispatchSet(title, documents.notes, documents.key(static_cast<std::uint8_t>(thread)),
                               documents.document(title));
            if (thread == 1 && round % 8 == 3) {
                // One step for the other thread: its dispatch between them would drop the redo.
                const CallLock::Scope held(store->callLock());
                store->undo();
                store->redo();
            }
        }
    };
    EXPECT_EQ(runTogether({dispatching, dispatching}), (std::vector<std::string>{"", ""}));

    const std::set<CommitId> heads = database->headCommitIds();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(*heads.begin(), store->state()->commitId());
    // Each thread's rounds, and an undo and a redo commit per undo.
    EXPECT_EQ(database->commitIds().size(), 2u * StoreRounds + 2u * (StoreRounds / 8));
    for (std::uint8_t thread = 0; thread < 2; ++thread) {
        EXPECT_EQ(CommitDocuments::titleOf(store->state()->get(documents.notes, documents.key(thread))),
                  std::to_string(thread) + "." + std::to_string(StoreRounds - 1));
    }
}

// While another thread holds the facade's driver, its definitions are answered at once
// as that lock's last holder left them; once the lock is free, as the file holds them,
// whichever connection extended them.
TEST(CommitLocks, DefinitionsWithoutWaitingAnswerTheLastOnesWhileAnotherThreadHoldsTheDriver) {
    const Testing::TemporaryFolder folder;
    const CommitDocuments documents;
    const auto database = CommitDatabase::create(folder / "shared.db", "");
    database->extendDefinitions(documents.definitions);
    const DefinitionsConst before = database->definitions();
    EXPECT_EQ(database->definitionsWithoutWaiting(), before);

    std::atomic<bool> holding{false};
    std::atomic<bool> letGo{false};
    std::thread holder([&] {
        const CallLock::Scope held(database->commitDatabasing()->callLock());
        holding = true;
        // Bounded: a read that waited for the lock would end, with the file's definitions.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!letGo && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto extra = Definitions::make();
    const NameSpace space{UUId("5a0f3c1e-2b4d-4e6f-8a1b-3c5d7e9f0a2c"), "Extra"};
    extra->createAttachment(space, "size", extra->createConcept(space, "Thing", ""), TypeInt32::instance(), "");
    const auto second = CommitDatabase::open(folder / "shared.db", false);
    second->extendDefinitions(extra);
    EXPECT_EQ(database->definitionsWithoutWaiting(), before);
    letGo = true;
    holder.join();

    const DefinitionsConst after = database->definitionsWithoutWaiting();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->hexdigest(), second->definitions()->hexdigest());
    EXPECT_EQ(database->definitions(), after);
}

}  // namespace
}  // namespace Zorun
