/*
 * Checks the order in which CommitData::sort returns commit records: parents, and targets present
 * in the list, come before the commits that name them. The table cases share one set of records
 * built on the ids of SortGraph and compare the resulting ids, and a separate test covers a parent
 * that is not in the list.
 */
#include "CommitTestSupport.h"

#include "core/foundation/Zorun_CommitType.h"

#include <stdexcept>
#include <vector>

namespace Zorun {
namespace {

using CommitTesting::idOf;
using CommitTesting::idsOf;
using CommitTesting::record;
using Records = std::vector<std::shared_ptr<CommitData>>;

// A is the first commit; B1 < B2 are its children, C1 and C2 theirs.
struct SortGraph {
    const std::uint32_t Disable = static_cast<std::uint32_t>(CommitType::Disable);
    const std::uint32_t Merge = static_cast<std::uint32_t>(CommitType::Merge);
    const CommitId A = idOf(1), B1 = idOf(2), B2 = idOf(3), C1 = idOf(4), C2 = idOf(5), M = idOf(6), D = idOf(7);
};

TEST(CommitDataSort, PutsParentsAndTargetsFirst) {
    const SortGraph g;
    // The binding goes by position, so it must follow the member order of SortGraph; swapping two
    // ids there would silently swap their names here.
    const auto& [Disable, Merge, A, B1, B2, C1, C2, M, D] = g;
    const auto a = record(A, CommitId::invalid()), b1 = record(B1, A), b2 = record(B2, A), c1 = record(C1, B1),
               c2 = record(C2, B2);
    struct Case {
        const char* name;
        Records input;
        std::vector<CommitId> expected;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"a chain in any order", {c1, a, b1}, {A, B1, C1}},
        {"the greater child first, with its descendants", {c1, b1, c2, a, b2}, {A, B2, C2, B1, C1}},
        {"a merge after its parent and its target", {record(M, B2, Merge, B1), b2, a, b1}, {A, B2, B1, M}},
        {"a disable after its target", {record(D, B1, Disable, B2), b1, b2, a}, {A, B2, B1, D}},
        {"the invalid id left out", {record(CommitId::invalid(), CommitId::invalid()), a}, {A}},
        // A Disable of a deleted head: nothing to wait for.
        {"a target not in the list", {record(D, B1, Disable, C2), b1, a}, {A, B1, D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Records sorted = CommitData::sort(c.input);
        EXPECT_EQ(idsOf(sorted), c.expected);
        for (const auto& data : sorted) {
            // Shared pointers compare by address, so equal copies would fail.
            EXPECT_NE(std::find(c.input.begin(), c.input.end(), data), c.input.end()) << "records are shared";
        }
    }
}

// C1 names B1 as its parent and B1 is not in the list. Unlike a missing target, this makes sort
// throw.
TEST(CommitDataSort, RefusesACommitWhoseParentIsMissing) {
    const SortGraph g;
    const auto& [Disable, Merge, A, B1, B2, C1, C2, M, D] = g;
    EXPECT_THROW(CommitData::sort({record(A, CommitId::invalid()), record(C1, B1)}), std::out_of_range);
}

}  // namespace
}  // namespace Zorun
