// A writer killed at any moment loses nothing it had committed and leaves a file that
// opens, whose every commit loads and verifies its identity, and whose heads are the
// commits that nothing builds on.

#include "CommitDocumentFixture.h"
#include "database/DatabaseTestSupport.h"

#include "core/foundation/Zorun_CommitType.h"
#include "core/storage/Zorun_SQLite.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace Zorun::CommitTesting {
namespace {

// The child: commits on the last commit for ever, alone or in small transactions, and
// writes the 40 digits of each id to the pipe once it is committed.
[[noreturn]] void commitForEver(const std::filesystem::path& path, const CommitDocuments& documents, int out) {
    try {
        const auto database = CommitDatabase::open(path, false);
        const auto& driver = database->commitDatabasing();
        for (std::uint32_t round = 0;; ++round) {
            const bool inTransaction = round % 3 == 0;
            if (inTransaction) {
                driver->beginTransaction(1);
            }
            std::string committed;
            for (int step = 0; step < (inTransaction ? 3 : 1); ++step) {
                const CommitId head = database->lastCommitId().value_or(CommitId::invalid());
                CommitId id;
                if (round % 7 == 5 && head.isValid()) {
                    id = database->disableCommit("undo", head, head);
                } else {
                    const auto mutable_ = CommitMutableState::make(database->state(head));
                    mutable_->set(documents.titles, documents.key(static_cast<std::uint8_t>(round % 50 + 1)),
                                  ValueString::make("round " + std::to_string(round) + "." + std::to_string(step)));
                    id = database->commitMutations("round", mutable_);
                }
                committed += id.representation();
            }
            if (inTransaction) {
                driver->commit();
            }
            if (::write(out, committed.data(), committed.size()) != static_cast<ssize_t>(committed.size())) {
                ::_exit(2);
            }
        }
    } catch (...) {
        ::_exit(1);
    }
}

std::string readAll(int in) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(in, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// The stored commits that are neither a parent nor a merged target.
std::set<CommitId> headsOf(const std::vector<std::shared_ptr<CommitData>>& records) {
    std::set<CommitId> heads;
    std::set<CommitId> builtOn;
    for (const auto& record : records) {
        heads.insert(record->header->commit_id);
        builtOn.insert(record->header->parent_commit_id);
        if (record->header->commit_type == static_cast<std::uint32_t>(CommitType::Merge)) {
            builtOn.insert(record->header->target_commit_id);
        }
    }
    for (const auto& id : builtOn) {
        heads.erase(id);
    }
    return heads;
}

TEST(CommitCrashSafety, KilledWritersLoseNothingTheyCommitted) {
    const Testing::TemporaryFolder folder;
    const std::filesystem::path path = folder / "crash.db";
    const CommitDocuments documents;
    CommitDatabase::create(path, "crash")->extendDefinitions(documents.definitions);

    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> pause(0, 25);
    std::set<CommitId> reported;
    // More rounds through ZORUN_CRASH_KILLS (30 for a long run).
    const char* const asked = std::getenv("ZORUN_CRASH_KILLS");
    const int Kills = asked != nullptr ? std::atoi(asked) : 24;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            commitForEver(path, documents, pipe[1]);
        }
        ::close(pipe[1]);
        // The kill falls at a random moment after the writer's first commit.
        std::string text(40, '\0');
        pollfd ready{pipe[0], POLLIN, 0};
        const bool started = ::poll(&ready, 1, 10000) == 1 && ::read(pipe[0], text.data(), 40) == 40;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        ASSERT_TRUE(started) << "the writer made no commit";
        text += readAll(pipe[0]);
        ::close(pipe[0]);
        for (std::size_t at = 0; at + 40 <= text.size(); at += 40) {
            reported.insert(CommitId::parse(text.substr(at, 40)));
        }

        {
            // The file as the library reads it, before any of the program's code; read-write,
            // as the journal of a commit cut short is rolled back only by a connection that
            // may write.
            const auto plain = SQLite::make(path);
            plain->open(false);
            EXPECT_EQ(plain->getPragma("integrity_check"), std::vector<std::string>{"ok"});
            plain->close();
        }
        const auto database = CommitDatabase::open(path, false);
        const auto records = database->commitDatabasing()->commitDatas();
        for (const auto& record : records) {
            ASSERT_NO_THROW(database->commit(record->header->commit_id));
        }
        for (const CommitId& id : reported) {
            ASSERT_TRUE(database->commitExists(id)) << id.representation() << " was lost";
        }
        const std::set<CommitId> heads = database->headCommitIds();
        EXPECT_EQ(heads, headsOf(records));
        for (const CommitId& head : heads) {
            ASSERT_NO_THROW(database->state(head)->keys(documents.titles));
        }
        database->close();
    }
    EXPECT_GT(reported.size(), static_cast<std::size_t>(Kills));
    // Closed, the file leaves no side files, whatever the killed writers left.
    for (const char* ending : {"-journal", "-wal", "-shm"}) {
        EXPECT_FALSE(std::filesystem::exists(path.string() + ending)) << ending;
    }
}

}  // namespace
}  // namespace Zorun::CommitTesting
