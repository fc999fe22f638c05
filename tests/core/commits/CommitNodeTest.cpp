/*
 * Checks the tree that CommitNode::build makes from stored commits, and the grid laid out from
 * that tree. The tests write commit records straight into an in-memory SQLite driver, with ids,
 * parents and timestamps of their choice, and build reads them back through the CommitDatabase
 * made over the same driver. Only the parent id hangs a commit into the tree and only the
 * timestamp orders siblings; the target of a merge or a disable adds no link.
 */
#include "CommitTestSupport.h"

#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitNode.h"
#include "core/commits/Zorun_CommitNodeGridBuilder.h"
#include "core/foundation/Zorun_CommitType.h"

#include <random>
#include <set>
#include <string>

namespace Zorun {
namespace {

using CommitTesting::idOf;
using CommitTesting::record;

// The labels of the node's children, in order.
std::vector<std::string> childLabels(const CommitNode& node) {
    std::vector<std::string> labels;
    for (const auto& child : node.children()) {
        labels.push_back(child->header()->label);
    }
    return labels;
}

class CommitNodeTest : public ::testing::Test {
protected:
    // Must stay declared before database, which is built from it: members are initialized in the
    // order of declaration.
    const std::shared_ptr<CommitDatabaseSQLite> driver = CommitDatabaseSQLite::createInMemory();
    const std::shared_ptr<CommitDatabase> database = CommitDatabase::make(driver);

    // Goes past CommitDatabase, so the id is the one given and not computed from the content, and
    // the parent need not be stored.
    void store(const CommitId& id, const CommitId& parent, const std::string& label, double timestamp,
               CommitType type = CommitType::Mutations, const CommitId& target = CommitId::invalid()) {
        driver->createCommitData(record(id, parent, static_cast<std::uint32_t>(type), target, {}, label, timestamp));
    }
};

TEST_F(CommitNodeTest, AnEmptyDatabaseIsTheRootAlone) {
    const auto root = CommitNode::build(database);
    EXPECT_EQ(root->header()->label, "Root");
    EXPECT_EQ(root->header()->commit_id, CommitId::invalid());
    EXPECT_EQ(root->header()->timestamp, 0.0);
    EXPECT_TRUE(root->children().empty());
}

TEST_F(CommitNodeTest, ChildrenHangUnderTheirParentInTimestampOrder) {
    const CommitId a = idOf(1), b = idOf(9), c = idOf(3), d = idOf(4), m = idOf(5), e = idOf(6), x = idOf(7),
                   f = idOf(8), g = idOf(2);
    store(a, CommitId::invalid(), "A", 10);
    // C is older than B although its id is smaller.
    store(b, a, "B", 30);
    // Stored after B but stamped 20 against 30, so the order of storing would put it on the wrong
    // side of B.
    store(c, a, "C", 20);
    store(d, b, "D", 40);
    // M has B as parent and C as target, so it must appear under B alone.
    store(m, b, "M", 50, CommitType::Merge, c);
    store(e, d, "E", 60, CommitType::Disable, c);
    // A second first commit, older than A.
    store(f, CommitId::invalid(), "F", 5);
    // A commit whose parent is not stored, with a descendant.
    store(g, x, "G", 70);
    store(idOf(10), g, "H", 80);

    const auto root = CommitNode::build(database);
    // F is idOf(8) at time 5 and A is idOf(1) at time 10: neither the ids nor the order of storing
    // would put F first.
    EXPECT_EQ(childLabels(*root), (std::vector<std::string>{"F", "A"}));
    const auto& nodeA = root->children()[1];
    EXPECT_EQ(childLabels(*nodeA), (std::vector<std::string>{"C", "B"}));
    const auto& nodeB = nodeA->children()[1];
    EXPECT_EQ(childLabels(*nodeB), (std::vector<std::string>{"D", "M"}));
    // C has no children although both M and E target it.
    EXPECT_TRUE(nodeA->children()[0]->children().empty());
    EXPECT_EQ(childLabels(*nodeB->children()[0]), std::vector<std::string>{"E"});
    EXPECT_EQ(nodeB->header(), database->commitHeader(b));

    const auto grid = CommitNodeGridBuilder::build(root);
    // The root and A to F make seven, and M is the eighth. G and H are left out, since G's parent
    // is not stored and H hangs below G.
    EXPECT_EQ(grid->nodes().size(), 8U);
    EXPECT_EQ(grid->nodes().count(g), 0U);
    // The longest path is Root, A, B, D, E, with E in row 4.
    EXPECT_EQ(grid->rowMax(), 4U);
}

// A random graph of 1,000 commits, merges and disables among them: every reachable
// commit gets exactly one cell, no two cells share a place, and each cell lies one row
// below its parent's.
TEST_F(CommitNodeTest, ARandomGraphOfAThousandCommitsIsLaidOut) {
    std::mt19937_64 random(1000);
    std::vector<CommitId> ids;
    for (std::uint64_t i = 0; i < 1000; ++i) {
        Blob bytes(8);
        for (std::size_t b = 0; b < 8; ++b) {
            bytes[b] = static_cast<std::uint8_t>(i >> (8 * b));
        }
        const CommitId id = CommitId::fromBytes(bytes);
        // The test for an empty list comes first because a remainder by zero is undefined. About
        // one commit in fifty starts from the root again; the others take an earlier commit as
        // parent, so all 1,000 can be reached.
        const CommitId parent = ids.empty() || random() % 50 == 0 ? CommitId::invalid() : ids[random() % ids.size()];
        const bool merge = !ids.empty() && random() % 5 == 0;
        store(id, parent, std::to_string(i), static_cast<double>(i), merge ? CommitType::Merge : CommitType::Mutations,
              merge ? ids[random() % ids.size()] : CommitId::invalid());
        ids.push_back(id);
    }
    const auto grid = CommitNodeGridBuilder::build(CommitNode::build(database));
    EXPECT_EQ(grid->nodes().size(), 1001U);
    std::set<std::pair<std::uint64_t, std::uint64_t>> taken;
    for (const auto& [id, cell] : grid->nodes()) {
        EXPECT_TRUE(taken.insert({cell->row(), cell->column()}).second);
        const auto parent = cell->parent();
        // The cell under the invalid id is the root, the one cell without a parent.
        if (!id.isValid()) {
            EXPECT_EQ(parent, nullptr);
            continue;
        }
        ASSERT_NE(parent, nullptr);
        // Holds for first commits too: their parent id is invalid, and so is the id of the root's
        // cell.
        EXPECT_EQ(parent->commitId(), cell->header()->parent_commit_id);
        EXPECT_EQ(parent->row() + 1, cell->row());
        EXPECT_LE(parent->column(), cell->column());
    }
}

}  // namespace
}  // namespace Zorun
