/*
 * Checks how a tree of commit nodes is laid out as cells with a row and a column. The trees are
 * put together by hand with appendChild and handed to CommitNodeGridBuilder::build, so no database
 * takes part. The layout expected throughout has the row equal to the depth below the root, the
 * first child in its parent's column and each later child in a fresh column. Small trees are
 * compared with written-out places, while the long chain and the random tree check the same rules
 * by depth and by counting.
 */
#include "CommitTestSupport.h"

#include "core/commits/Zorun_CommitNode.h"
#include "core/commits/Zorun_CommitNodeGridBuilder.h"

#include <map>
#include <random>
#include <set>
#include <string>

namespace Zorun {
namespace {

// The header carries no valid id but the node's own, so the shape of a tree comes from appendChild
// alone. All these nodes also share the timestamp 1.0, which leaves the order of appending as the
// order of children.
std::shared_ptr<CommitNode> commitNode(const CommitId& id, std::string label = "n") {
    return CommitNode::make(CommitHeader::make(id, CommitId::invalid(), std::move(label), 0, CommitId::invalid(), 1.0));
}

std::shared_ptr<CommitNode> rootNode() {
    return CommitNode::make(
        CommitHeader::make(CommitId::invalid(), CommitId::invalid(), "Root", 0, CommitId::invalid(), 0.0));
}

// A distinct id per number.
CommitId numbered(std::uint64_t n) {
    Blob bytes(8);
    for (std::size_t i = 0; i < 8; ++i) {
        // Lowest byte first: 258 becomes 02 01 00 00 00 00 00 00. All 64 bits are kept, so two
        // numbers cannot give the same bytes.
        bytes[i] = static_cast<std::uint8_t>(n >> (8 * i));
    }
    return CommitId::fromBytes(bytes);
}

// Row and column of each cell, by label.
std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> placesOf(const CommitNodeGridBuilder& grid) {
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> places;
    // An explicit stack instead of recursion. The order of the visit does not matter, as the
    // result is sorted by label.
    std::vector<std::shared_ptr<CommitNodeGrid>> pending{grid.root()};
    while (!pending.empty()) {
        const auto cell = pending.back();
        pending.pop_back();
        // A repeated label would overwrite the earlier cell, so each node of a tree read this way
        // needs a label of its own.
        places[cell->header()->label] = {cell->row(), cell->column()};
        pending.insert(pending.end(), cell->children().begin(), cell->children().end());
    }
    return places;
}

TEST(CommitNodeGrid, TheRootAloneIsOneCell) {
    const auto grid = CommitNodeGridBuilder::build(rootNode());
    EXPECT_EQ(grid->rowMax(), 0U);
    EXPECT_EQ(grid->columnMax(), 0U);
    ASSERT_EQ(grid->nodes().size(), 1U);
    // The root's header holds the invalid id, so that id is its key among the cells.
    EXPECT_EQ(grid->nodes().at(CommitId::invalid()), grid->root());
    EXPECT_EQ(grid->root()->parent(), nullptr);
    EXPECT_FALSE(grid->root()->hasChildren());
    EXPECT_EQ(grid->root()->header()->label, "Root");
}

TEST(CommitNodeGrid, LaterChildrenOpenNewColumns) {
    using Places = std::map<std::string, std::pair<std::uint64_t, std::uint64_t>>;
    struct Case {
        bool withF;
        Places places;
        std::uint64_t rowMax, columnMax;
    };
    // B's whole subtree is placed before C, A's second child. Without F, D stays in column 0 and C
    // opens column 1. With F, B's second child takes column 1 first, so C and the E below it move
    // to column 2.
    const std::vector<Case> cases = {
        {false, {{"Root", {0, 0}}, {"A", {1, 0}}, {"B", {2, 0}}, {"D", {3, 0}}, {"C", {2, 1}}, {"E", {3, 1}}}, 3, 1},
        {true,
         {{"Root", {0, 0}}, {"A", {1, 0}}, {"B", {2, 0}}, {"D", {3, 0}}, {"F", {3, 1}}, {"C", {2, 2}}, {"E", {3, 2}}},
         3,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withF);
        const auto root = rootNode();
        const auto a = commitNode(numbered(1), "A"), b = commitNode(numbered(2), "B");
        const auto cNode = commitNode(numbered(3), "C");
        root->appendChild(a);
        a->appendChild(b);
        a->appendChild(cNode);
        b->appendChild(commitNode(numbered(4), "D"));
        if (c.withF) {
            b->appendChild(commitNode(numbered(6), "F"));
        }
        cNode->appendChild(commitNode(numbered(5), "E"));
        const auto grid = CommitNodeGridBuilder::build(root);
        EXPECT_EQ(placesOf(*grid), c.places);
        EXPECT_EQ(grid->rowMax(), c.rowMax);
        EXPECT_EQ(grid->columnMax(), c.columnMax);
        EXPECT_EQ(grid->nodes().size(), c.places.size());
        const auto cellA = grid->nodes().at(numbered(1));
        EXPECT_EQ(cellA->parent(), grid->root());
        EXPECT_EQ(cellA->childCount(), 2U);
        EXPECT_EQ(cellA->children()[1]->header()->label, "C");
        EXPECT_EQ(cellA->children()[1]->parent(), cellA);
        // Compares pointers: the cell hands out the node's own header and not a copy.
        EXPECT_EQ(cellA->header(), a->header());
    }
}

TEST(CommitNodeGrid, FirstCommitsSpreadOverRowOne) {
    const auto root = rootNode();
    for (std::uint64_t i = 0; i < 4; ++i) {
        root->appendChild(commitNode(numbered(i), std::to_string(i)));
    }
    const auto grid = CommitNodeGridBuilder::build(root);
    EXPECT_EQ(grid->rowMax(), 1U);
    EXPECT_EQ(grid->columnMax(), 3U);
    for (std::uint64_t i = 0; i < 4; ++i) {
        // The first child stays in the root's column 0 and the three others open columns 1 to 3,
        // in the order of appending.
        EXPECT_EQ(grid->nodes().at(numbered(i))->column(), i);
        EXPECT_EQ(grid->nodes().at(numbered(i))->row(), 1U);
    }
}

TEST(CommitNodeGrid, ALongChainStaysInOneColumnAndIsReleasedWithoutDeepRecursion) {
    // Deep enough that one nested call per node, in building or in destroying, could exhaust the
    // stack.
    const std::uint64_t length = 100000;
    auto root = rootNode();
    std::shared_ptr<CommitNode> last = root;
    for (std::uint64_t i = 1; i <= length; ++i) {
        auto next = commitNode(numbered(i));
        last->appendChild(next);
        last = std::move(next);
    }
    // Lets go of the extra handle on the tail, so that the resets at the end take down the chain
    // inside the test.
    last.reset();
    auto grid = CommitNodeGridBuilder::build(root);
    EXPECT_EQ(grid->rowMax(), length);
    EXPECT_EQ(grid->columnMax(), 0U);
    EXPECT_EQ(grid->nodes().at(numbered(length))->row(), length);
    grid.reset();
    root.reset();
}

// A random tree of 1,000 commits (each commit's parent is an earlier commit or the
// root): every node is placed once, no two cells share a place, parents are one row
// above their children, and a cell's column is never left of its parent's.
TEST(CommitNodeGrid, ARandomTreeOfAThousandCommitsGetsOneFreeCellEach) {
    std::mt19937_64 random(20);
    const auto root = rootNode();
    std::vector<std::shared_ptr<CommitNode>> nodes{root};
    for (std::uint64_t i = 1; i <= 1000; ++i) {
        auto child = commitNode(numbered(i), std::to_string(i));
        // The seed is fixed and the engine's output is reduced by a plain remainder, so every run
        // and every standard library gets the same tree.
        const std::uint64_t parent = random() % nodes.size();
        nodes[parent]->appendChild(child);
        nodes.push_back(std::move(child));
    }
    const auto grid = CommitNodeGridBuilder::build(root);
    EXPECT_EQ(grid->nodes().size(), 1001U);
    std::set<std::pair<std::uint64_t, std::uint64_t>> taken;
    std::uint64_t rowMax = 0, columnMax = 0;
    for (const auto& [id, cell] : grid->nodes()) {
        // insert reports false when the place is already taken, which is how two cells in one
        // place show up.
        EXPECT_TRUE(taken.insert({cell->row(), cell->column()}).second) << id.representation();
        rowMax = std::max(rowMax, cell->row());
        columnMax = std::max(columnMax, cell->column());
        const auto parent = cell->parent();
        if (cell == grid->root()) {
            EXPECT_EQ(parent, nullptr);
            continue;
        }
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->row() + 1, cell->row());
        EXPECT_LE(parent->column(), cell->column());
        // Checks the link downwards as well: the parent must list the very cell that names it.
        EXPECT_NE(std::find(parent->children().begin(), parent->children().end(), cell), parent->children().end());
    }
    EXPECT_EQ(grid->rowMax(), rowMax);
    EXPECT_EQ(grid->columnMax(), columnMax);
    // Every leaf but the first opens a column of its own.
    std::uint64_t leaves = 0;
    for (const auto& n : nodes) {
        leaves += n->children().empty() ? 1 : 0;
    }
    // Following first children down from the top of a column ends at one leaf, so columns and
    // leaves pair up. Columns count from 0, hence the + 1: in the small tree with F the leaves are
    // D, F and E, and columnMax is 2.
    EXPECT_EQ(columnMax + 1, leaves);
}

}  // namespace
}  // namespace Zorun
