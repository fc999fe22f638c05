#include "CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"

#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/foundation/Zorun_CommitType.h"

#include <set>

// The driver answers children and merges from an index of the table that it reads
// again whenever the connection's change marker moves: each write below, of this
// connection or of another one on the file, must show in the next answer.
namespace Zorun {
namespace {

using CommitTesting::idOf;
using CommitTesting::record;

TEST(SQLiteCommitGraphIndex, ChildrenAndMergesFollowEveryWrite) {
    const Testing::TemporaryFolder folder;
    const auto mine = CommitDatabaseSQLite::create(folder / "graph.db", "");
    const auto other = CommitDatabaseSQLite::open(folder / "graph.db", false);
    const auto merge = static_cast<std::uint32_t>(CommitType::Merge);
    mine->createCommitData(record(idOf(1), CommitId::invalid()));
    mine->createCommitData(record(idOf(2), idOf(1)));
    mine->createCommitData(record(idOf(3), idOf(1)));
    EXPECT_EQ(mine->childrenCommitIds(idOf(1)), (std::set<CommitId>{idOf(2), idOf(3)}));
    EXPECT_TRUE(mine->childrenCommitIds(idOf(2)).empty());

    other->createCommitData(record(idOf(4), idOf(1)));
    EXPECT_EQ(mine->childrenCommitIds(idOf(1)), (std::set<CommitId>{idOf(2), idOf(3), idOf(4)}));
    mine->deleteCommit(idOf(2));
    EXPECT_EQ(mine->childrenCommitIds(idOf(1)), (std::set<CommitId>{idOf(3), idOf(4)}));

    mine->beginTransaction(0);
    mine->createCommitData(record(idOf(5), idOf(3), merge, idOf(4)));
    EXPECT_EQ(mine->nephewCommitIds(idOf(4)), (std::set<CommitId>{idOf(5)}));
    EXPECT_EQ(mine->childrenCommitIds(idOf(3)), (std::set<CommitId>{idOf(5)}));
    mine->rollback();
    EXPECT_TRUE(mine->nephewCommitIds(idOf(4)).empty());
    EXPECT_TRUE(mine->childrenCommitIds(idOf(3)).empty());

    // A Disable names a target too, but only merges are nephews.
    other->createCommitData(record(idOf(6), idOf(3), static_cast<std::uint32_t>(CommitType::Disable), idOf(4)));
    other->createCommitData(record(idOf(7), idOf(6), merge, idOf(4)));
    EXPECT_EQ(mine->nephewCommitIds(idOf(4)), (std::set<CommitId>{idOf(7)}));
    other->deleteCommit(idOf(7));
    EXPECT_TRUE(mine->nephewCommitIds(idOf(4)).empty());
    EXPECT_TRUE(mine->childrenCommitIds(idOf(6)).empty());
}

}  // namespace
}  // namespace Zorun
