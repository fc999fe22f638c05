#include "CommitDocumentFixture.h"
#include "CommitTestSupport.h"

#include "core/commits/Zorun_CommitData.h"
#include "core/paths/Zorun_ValueProgram.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Zorun::CommitTesting {
namespace {

// A commit graph built by name: each Mutations commit sets its own title document, so
// that two of them never share an id.
class NamedGraph {
public:
    void mutations(const std::string& name, const std::string& parent = "") {
        const auto mutable_ = CommitMutableState::make(database->state(idOf(parent)));
        mutable_->set(documents.titles, documents.key(static_cast<std::uint8_t>(ids_.size() + 1)),
                      ValueString::make(name));
        add(name, database->commitMutations(name, mutable_));
    }
    void disable(const std::string& name, const std::string& parent, const std::string& target) {
        add(name, database->disableCommit(name, idOf(parent), idOf(target)));
    }
    void enable(const std::string& name, const std::string& parent, const std::string& target) {
        add(name, database->enableCommit(name, idOf(parent), idOf(target)));
    }
    void merge(const std::string& name, const std::string& parent, const std::string& target) {
        add(name, database->mergeCommit(name, idOf(parent), idOf(target)));
    }

    // The eval actions at the commit as "name+" (enabled) or "name-", in list order.
    std::vector<std::string> actions(const std::string& start) {
        std::vector<std::string> result;
        for (const auto& action : database->evalActions(idOf(start))) {
            result.push_back(names_.at(action->header->commit_id) + (action->enabled ? "+" : "-"));
        }
        return result;
    }
    // The enabled map at the commit, by name.
    std::map<std::string, bool> enabled(const std::string& start) {
        std::map<std::string, bool> result;
        for (const auto& [id, flag] : database->enabledByCommitId(idOf(start))) {
            result.emplace(names_.at(id), flag);
        }
        return result;
    }

    const CommitDocuments documents;
    const std::shared_ptr<CommitDatabase> database = documents.database();

    CommitId id(const std::string& name) const { return ids_.at(name); }

private:
    CommitId idOf(const std::string& name) const { return name.empty() ? CommitId::invalid() : ids_.at(name); }
    void add(const std::string& name, const CommitId& id) {
        ids_.emplace(name, id);
        names_.emplace(id, name);
    }

    std::map<std::string, CommitId> ids_;
    std::map<CommitId, std::string> names_;
};

struct WalkCase {
    std::string name;
    std::function<void(NamedGraph&)> build;
    std::string start;
    std::vector<std::string> actions;
    std::map<std::string, bool> enabled;  // not checked when empty
};

void chain(NamedGraph& graph) {
    graph.mutations("A");
    graph.mutations("B", "A");
    graph.mutations("C", "B");
}

void twoBranchesMerged(NamedGraph& graph) {
    graph.mutations("R");
    graph.mutations("A", "R");
    graph.mutations("B", "R");
    graph.merge("M", "A", "B");
}

const std::vector<WalkCase>& walkCases() {
    static const std::vector<WalkCase> cases = {
        {"a chain, newest first", chain, "C", {"C+", "B+", "A+"}, {{"A", true}, {"B", true}, {"C", true}}},
        {"a Disable switches its target off only", [](NamedGraph& g) { chain(g), g.disable("D", "C", "B"); }, "D",
         {"C+", "B-", "A+"}, {{"A", true}, {"B", false}, {"C", true}, {"D", true}}},
        {"a later Enable decides first",
         [](NamedGraph& g) { chain(g), g.disable("D", "C", "B"), g.enable("E", "D", "B"); }, "E",
         {"C+", "B+", "A+"}, {{"A", true}, {"B", true}, {"C", true}, {"D", true}, {"E", true}}},
        {"a disabled Disable has no effect",
         [](NamedGraph& g) { chain(g), g.disable("D", "C", "B"), g.disable("F", "D", "D"); }, "F",
         {"C+", "B+", "A+"}, {{"A", true}, {"B", true}, {"C", true}, {"D", false}, {"F", true}}},
        {"a parent receives the flag its child was handed",
         [](NamedGraph& g) { chain(g), g.disable("D", "C", "C"), g.mutations("G", "D"), g.disable("H", "G", "G"); },
         "H", {"G-", "C-", "B+", "A+"}, {}},
        {"a merge explores the merged side first", twoBranchesMerged, "M", {"B+", "A+", "R+"},
         {{"A", true}, {"B", true}, {"M", true}, {"R", true}}},
        {"disabling a merge switches its merged side off",
         [](NamedGraph& g) { twoBranchesMerged(g), g.disable("N", "M", "M"); }, "N", {"B-", "A+", "R+"},
         {{"A", true}, {"B", false}, {"M", false}, {"N", true}, {"R", true}}},
        {"the merged side is met before a Disable on the parent side",
         [](NamedGraph& g) {
             g.mutations("R"), g.mutations("A", "R"), g.mutations("B", "R");
             g.disable("D", "A", "B"), g.merge("M", "D", "B");
         },
         "M", {"B+", "A+", "R+"}, {{"A", true}, {"B", true}, {"D", true}, {"M", true}, {"R", true}}},
        {"an Enable on the merged side decides before the parent side",
         [](NamedGraph& g) {
             g.mutations("R"), g.mutations("A", "R"), g.disable("D", "A", "R"), g.mutations("B", "R");
             g.enable("E", "B", "R"), g.merge("M", "D", "E");
         },
         "M", {"B+", "A+", "R+"}, {}},
        {"a commit of both sides is met once, on the parent side",
         [](NamedGraph& g) {
             g.mutations("R"), g.mutations("A", "R"), g.mutations("B", "R"), g.merge("M", "A", "B");
             g.mutations("C", "M"), g.mutations("S", "B"), g.merge("N", "C", "S");
         },
         "N", {"S+", "C+", "B+", "A+", "R+"}, {}},
        {"no commit", [](NamedGraph&) {}, "", {}, {}},
    };
    return cases;
}

TEST(CommitEvaluation, TheTwoWalksFollowTheirRules) {
    for (const WalkCase& walk : walkCases()) {
        SCOPED_TRACE(walk.name);
        NamedGraph graph;
        walk.build(graph);
        EXPECT_EQ(graph.actions(walk.start), walk.actions);
        if (!walk.enabled.empty()) {
            EXPECT_EQ(graph.enabled(walk.start), walk.enabled);
        }
    }
}

TEST(CommitEvaluation, StatesCarryTheirCommitTheDatabaseDefinitionsAndTheActions) {
    NamedGraph graph;
    chain(graph);
    graph.disable("D", "C", "B");
    const auto headId = *graph.database->headCommitIds().begin();
    const auto state = graph.database->state(headId);
    EXPECT_EQ(state->commitId(), headId);
    EXPECT_EQ(state->definitions(), graph.database->definitions());
    EXPECT_EQ(state->evalActions().size(), 3u);
    EXPECT_EQ(graph.database->state(CommitId::invalid())->evalActions().size(), 0u);
    EXPECT_TRUE(graph.database->enabledByCommitId(CommitId::invalid()).empty());

    // Titles 1 to 3 belong to A, B and C; B is disabled at D.
    const auto& titles = graph.documents.titles;
    EXPECT_TRUE(state->has(titles, graph.documents.key(1)));
    EXPECT_FALSE(state->has(titles, graph.documents.key(2)));
    EXPECT_EQ(state->keys(titles)->size(), 2u);
}

TEST(CommitEvaluation, DeletedTargetsOfDisableAndEnableAreNeverLoaded) {
    NamedGraph graph;
    graph.mutations("R");
    graph.mutations("A", "R");
    graph.mutations("B", "R");
    graph.disable("D", "A", "B");
    // B is a head: nothing was made on it and nothing merged it.
    graph.database->deleteCommit(graph.id("B"));
    EXPECT_EQ(graph.actions("D"), (std::vector<std::string>{"A+", "R+"}));
}

TEST(CommitEvaluation, MergesIntoTheirOwnLineAreWalkedOnce) {
    // Stored through the driver, since the facade refuses such merges: each level
    // merges the commit below into a Disable made on it, which would double the work
    // of a walk at every level.
    const auto database = CommitDatabase::createInMemory();
    const auto& codec = database->streamCodecInstancing();
    const auto mutable_ = CommitMutableState::make(database->initialState());
    CommitId below = database->commitMutations("root", mutable_);
    for (int level = 0; level < 64; ++level) {
        const auto side = Commit::makeDisable(below, "side", CommitId::invalid(), codec);
        database->commitDatabasing()->createCommitData(CommitData::make(side->header, {}));
        const auto merge = Commit::makeMerge(side->header->commit_id, "merge", below, codec);
        database->commitDatabasing()->createCommitData(CommitData::make(merge->header, {}));
        below = merge->header->commit_id;
    }
    // The first walk takes the commit below the top twice, so every edge out of it is a
    // skip edge: the second walk meets the top merge, its side, the commit below (by
    // both edges, as a dead end) and the side's Disable target.
    EXPECT_TRUE(database->evalActions(below).empty());
    EXPECT_EQ(database->enabledByCommitId(below).size(), 4u);
}

}  // namespace
}  // namespace Zorun::CommitTesting
