/*
 * Checks what a commit state and a mutable state report about documents, and what a mutable state
 * records or refuses. A CommitMutableState is made over a CommitState, gathers opcodes in a
 * pending program and answers reads as if that program were already applied. commitMutations
 * stores the program as a commit, and the state of that commit must give the same documents by
 * replaying it. Disabling a commit adds another commit and leaves the old program in the history,
 * so several tests check what such a program still contributes. The fixture gives each test a
 * registry and database of its own.
 */
#include "CommitDocumentFixture.h"
#include "CommitTestSupport.h"

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/commits/Zorun_CommitStateTrace.h"
#include "core/foundation/Zorun_ValueOpcodeType.h"
#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_ValueProcessorTrace.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/values/Zorun_ValueVector.h"

#include <functional>
#include <string>
#include <vector>

namespace Zorun::CommitTesting {
namespace {

// Errors name the component that raised them, so comparing it shows which layer refused a call:
// the state, the mutable state or a type.
const std::string StateComponent = "Zorun.CommitState";
const std::string MutableComponent = "Zorun.CommitMutableState";

// Runs the call and checks the kind of error it throws.
void expectCode(const std::function<void()>& call, const std::string& component, const std::string& domain,
                std::int64_t code) {
    // Compares component, domain and code and leaves the wording open; where the text counts too,
    // the tests call expectError with the message. An exception that is not an Error passes
    // through and fails the test in the framework.
    try {
        call();
        // Records a failure without leaving the test, so the checks after a missing error still
        // run.
        ADD_FAILURE() << "no error, expected " << domain << " " << code;
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), component) << error.message();
        EXPECT_EQ(error.domain(), domain) << error.message();
        EXPECT_EQ(error.code(), code) << error.message();
    }
}

std::shared_ptr<ValueSet> stringSet(const std::vector<std::string>& texts) {
    // The type is given outright and not taken from the texts, so an empty list makes a set that
    // is empty but still typed.
    auto set = ValueSet::make(TypeSet::make(TypeString::instance()));
    for (const auto& text : texts) {
        set->add(ValueString::make(text));
    }
    return set;
}

std::shared_ptr<ValueMap> scoreMap(const std::vector<std::pair<std::string, std::int32_t>>& entries) {
    auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeInt32::instance()));
    for (const auto& [name, score] : entries) {
        map->set(ValueString::make(name), ValueInt32::make(score));
    }
    return map;
}

std::vector<ValueOpcodeType> opcodeTypes(const ValueProgram& program) {
    std::vector<ValueOpcodeType> types;
    // Keeps the order of recording, so a comparison covers the sequence as well as the kinds.
    for (const auto& opcode : program.allOpcodes()) {
        types.push_back(opcode->type());
    }
    return types;
}

// A database with the fixture's registry and helpers to commit on it.
struct StateFixture : ::testing::Test {
    // Commits what the edit records on a mutable state of the parent; returns its id.
    CommitId commitOn(const CommitId& parent, const std::function<void(CommitMutableState&)>& edit) {
        // An invalid parent stands for the point before any commit, so
        // commitOn(CommitId::invalid(), ...) makes a first commit.
        const auto mutable_ = CommitMutableState::make(database->state(parent));
        edit(*mutable_);
        return database->commitMutations("edit", mutable_);
    }
    std::shared_ptr<ValueStructure> field(const std::shared_ptr<ValueOptional>& optional) {
        // For documents known to exist: an optional that is nil has no structure to hand out.
        return ValueStructure::cast(optional->unwrap());
    }

    // Has to come first: database is created from it, and notes is a reference to one of its
    // members.
    const CommitDocuments documents;
    const std::shared_ptr<CommitDatabase> database = documents.database();
    const std::shared_ptr<Attachment>& notes = documents.notes;
};

TEST_F(StateFixture, TheEmptyStateHoldsNothing) {
    // Made from the definitions alone, without a commit, so its commit id is invalid.
    const auto state = CommitState::make(database->definitions());
    EXPECT_FALSE(state->commitId().isValid());
    EXPECT_TRUE(state->keys(notes)->empty());
    EXPECT_FALSE(state->has(notes, documents.key(1)));
    EXPECT_TRUE(state->get(notes, documents.key(1))->isNil());
    const auto trace = state->trace(notes, documents.key(1));
    EXPECT_TRUE(trace->value->isNil());
    EXPECT_TRUE(trace->programs.empty());
    // The get above found nothing, which must not count as a hit.
    EXPECT_EQ(state->cacheHitRate(), 0.0F);
}

TEST_F(StateFixture, GetIsCachedAndHandsOutCopies) {
    const CommitId id = commitOn(CommitId::invalid(),
                                 [&](CommitMutableState& m) { m.set(notes, documents.key(1), documents.document("one")); });
    const auto state = database->state(id);
    const auto first = state->get(notes, documents.key(1));
    // Edits the value that get returned. If the cache handed out its own object, the next get
    // would show this title.
    field(first)->set("title", ValueString::make("changed by the caller"));
    EXPECT_EQ(CommitDocuments::titleOf(state->get(notes, documents.key(1))), "one");
    state->trace(notes, documents.key(1));
    state->has(notes, documents.key(1));
    // Only the two calls of get count: the first misses and the second hits, which makes the rate
    // 1 / 2. trace and has leave the counters alone.
    EXPECT_EQ(state->cacheRequests(), 2u);
    EXPECT_EQ(state->cacheHits(), 1u);
    EXPECT_FLOAT_EQ(state->cacheHitRate(), 0.5F);
    EXPECT_TRUE(state->get(notes, documents.key(2))->isNil());
    // Asking for a document that does not exist is a request too.
    EXPECT_EQ(state->cacheRequests(), 3u);
}

TEST_F(StateFixture, ArgumentChecksComeInTheirOrder) {
    const auto state = database->initialState();
    const auto mutable_ = CommitMutableState::make(state);
    expectError([&] { state->get(notes, nullptr); }, StateComponent, "ContainerErrors", 0,
                "Unexpected null value [get].");
    // A default UUId is not valid, so this key has the right concept but no usable instance.
    expectError([&] { state->get(notes, notes->createKey(UUId())); }, StateComponent, "KeyErrors", 10,
                "the instanceId of the key is invalid [get].");
    // Both calls were refused before the cache was asked.
    EXPECT_EQ(state->cacheRequests(), 0u);
    expectError([&] { mutable_->set(notes, nullptr, documents.document("x")); }, MutableComponent,
                "ContainerErrors", 0, "Unexpected null value [set].");

    // An attachment of another registry: the state looks it up before the instance id,
    // the mutable state after.
    const CommitDocuments other;
    const auto foreign = other.definitions->createAttachment(other.shop, "foreign", other.item,
                                                             TypeString::instance(), "");
    expectCode([&] { state->keys(foreign); }, StateComponent, "TypeErrors", 85);
    // Attachment and instance id are both wrong here and in the set that follows, so the error
    // that comes back tells which check runs first.
    expectCode([&] { state->has(foreign, foreign->createKey(UUId())); }, StateComponent, "TypeErrors", 85);
    expectError([&] { mutable_->set(foreign, foreign->createKey(UUId()), ValueString::make("x")); },
                MutableComponent, "KeyErrors", 10, "the instanceId of the key is invalid [set].");
    // Now the key has a valid instance id, so the mutable state gets as far as the attachment and
    // refuses that.
    expectCode([&] { mutable_->set(foreign, foreign->createKey(), ValueString::make("x")); }, MutableComponent,
               "TypeErrors", 85);

    // A key of another concept.
    const auto part = documents.definitions->createConcept(documents.shop, "Part", "");
    // The instance id is valid, which leaves the concept as the only thing to refuse.
    const auto partKey = ValueKey::make(TypeKey::make(part), UUId("00000000-0000-4000-8000-000000000001"));
    expectCode([&] { state->get(notes, partKey); }, StateComponent, "TypeErrors", 110);
    expectCode([&] { mutable_->get(notes, partKey); }, MutableComponent, "TypeErrors", 110);
    // The refused calls have left no opcode behind.
    EXPECT_TRUE(mutable_->mutations()->allOpcodes().empty());
}

TEST_F(StateFixture, DocumentsSetOnlyInDisabledCommitsDoNotExist) {
    const CommitId a = commitOn(CommitId::invalid(),
                                [&](CommitMutableState& m) { m.set(notes, documents.key(1), documents.document("one")); });
    // B updates document 1, which exists only through A, and sets document 2 by itself.
    const CommitId b = commitOn(a, [&](CommitMutableState& m) {
        m.update(notes, documents.key(1), Path::fromField("title"), ValueString::make("two"));
        m.set(notes, documents.key(2), documents.document("other"));
    });
    EXPECT_EQ(CommitDocuments::titleOf(database->state(b)->get(notes, documents.key(1))), "two");
    // B stays enabled, but with A's set disabled its update of the title has no document to work
    // on. Document 1 is therefore absent, while document 2 is untouched.
    const auto state = database->state(database->disableCommit("undo a", b, a));
    EXPECT_FALSE(state->has(notes, documents.key(1)));
    EXPECT_TRUE(state->get(notes, documents.key(1))->isNil());
    const auto keys = state->keys(notes);
    ASSERT_EQ(keys->size(), 1u);
    EXPECT_TRUE(keys->contains(documents.key(2)));
    const auto trace = state->trace(notes, documents.key(1));
    EXPECT_TRUE(trace->value->isNil());
    // The trace leaves out both programs, although each names document 1, because no enabled set
    // remains. A key that no commit mentions gives the same empty trace.
    EXPECT_TRUE(trace->programs.empty());
    EXPECT_TRUE(state->trace(notes, documents.key(3))->programs.empty());
}

TEST_F(StateFixture, ADisabledLaterSetOnlyInsertsDisabledPositions) {
    const CommitId a = commitOn(CommitId::invalid(),
                                [&](CommitMutableState& m) { m.set(notes, documents.key(1), documents.document("one")); });
    const UUId position("6c0f3c1e-2b4d-4e6f-8a1b-3c5d7e9f0a2b");
    // Sets the whole document again and then inserts a line, so disabling B has two effects to
    // undo.
    const CommitId b = commitOn(a, [&](CommitMutableState& m) {
        m.set(notes, documents.key(1), documents.document("two"));
        m.insertInXArray(notes, documents.key(1), Path::fromField("lines"), UUId(), position, ValueString::make("l"));
    });
    const auto atB = field(database->state(b)->get(notes, documents.key(1)));
    // With B enabled the line counts as an element.
    EXPECT_EQ(ValueXArray::cast(atB->at("lines"))->toVector()->size(), 1u);

    const auto state = database->state(database->disableCommit("undo b", b, b));
    const auto document = field(state->get(notes, documents.key(1)));
    // B's set is skipped, so the title falls back to the one from A.
    EXPECT_EQ(ValueString::cast(document->at("title"))->text(), "one");
    const auto lines = ValueXArray::cast(document->at("lines"));
    // The insertion is not dropped like the set: the array still knows the position but marks it
    // as disabled, and toVector leaves it out.
    EXPECT_TRUE(lines->hasPosition(position));
    EXPECT_TRUE(lines->isDisabled(position));
    EXPECT_EQ(lines->toVector()->size(), 0u);

    const auto trace = state->trace(notes, documents.key(1));
    // Document 1 exists through A, so B's disabled program is listed after it, marked as not
    // enabled.
    ASSERT_EQ(trace->programs.size(), 2u);
    EXPECT_EQ(trace->programs[0]->header->commit_id, a);
    EXPECT_TRUE(trace->programs[0]->trace->enabled());
    EXPECT_EQ(trace->programs[1]->header->commit_id, b);
    EXPECT_FALSE(trace->programs[1]->trace->enabled());
    // The value in the trace and the one from get must agree, disabled programs included.
    EXPECT_TRUE(trace->value->equal(state->get(notes, documents.key(1))));
}

// One mutation of the eleven, the opcodes it must append, and the title of the
// document it leaves (to see the pending edits through get).
struct MutationCase {
    std::string name;
    std::function<void(CommitMutableState&, const CommitDocuments&)> mutate;
    std::vector<ValueOpcodeType> opcodes;
};

// One position for three cases: the line is inserted, updated and then removed, so those cases
// depend on running in that order.
const UUId LinePosition("7d0f3c1e-2b4d-4e6f-8a1b-3c5d7e9f0a2b");

const std::vector<MutationCase>& mutationCases() {
    using T = ValueOpcodeType;
    // The cases run one after the other on a single mutable state, so their order is part of the
    // test. The lambdas take the state and the documents as arguments, which lets one table serve
    // without holding on to a fixture.
    static const std::vector<MutationCase> cases = {
        {"set", [](CommitMutableState& m, const CommitDocuments& d) { m.set(d.notes, d.key(2), d.document("new")); },
         {T::DocumentSet}},
        {"diff", [](CommitMutableState& m, const CommitDocuments& d) { m.diff(d.notes, d.key(1), d.document("diffed"), true); },
         {T::DocumentUpdate}},
        {"update",
         [](CommitMutableState& m, const CommitDocuments& d) {
             m.update(d.notes, d.key(1), Path::fromField("title"), ValueString::make("updated"));
         },
         {T::DocumentUpdate}},
        {"unionInSet",
         [](CommitMutableState& m, const CommitDocuments& d) {
             // Adds b and c. The next case takes b out again, which leaves c.
             m.unionInSet(d.notes, d.key(1), Path::fromField("tags"), stringSet({"b", "c"}));
         },
         {T::SetUnion}},
        {"subtractInSet",
         [](CommitMutableState& m, const CommitDocuments& d) {
             m.subtractInSet(d.notes, d.key(1), Path::fromField("tags"), stringSet({"b"}));
         },
         {T::SetSubtract}},
        {"unionInMap",
         [](CommitMutableState& m, const CommitDocuments& d) {
             // Starts a run of three: x 1 and y 2 are added, x is taken out and y is set to 3, so
             // y 3 is what remains.
             m.unionInMap(d.notes, d.key(1), Path::fromField("scores"), scoreMap({{"x", 1}, {"y", 2}}));
         },
         {T::MapUnion}},
        {"subtractInMap",
         [](CommitMutableState& m, const CommitDocuments& d) {
             m.subtractInMap(d.notes, d.key(1), Path::fromField("scores"), stringSet({"x"}));
         },
         {T::MapSubtract}},
        {"updateInMap",
         [](CommitMutableState& m, const CommitDocuments& d) {
             m.updateInMap(d.notes, d.key(1), Path::fromField("scores"), scoreMap({{"y", 3}}));
         },
         {T::MapUpdate}},
        {"insertInXArray",
         [](CommitMutableState& m, const CommitDocuments& d) {
             // The one call that records two opcodes, the position first and then its value.
             m.insertInXArray(d.notes, d.key(1), Path::fromField("lines"), UUId(), LinePosition,
                              ValueString::make("first"));
         },
         {T::XArrayInsert, T::XArrayUpdate}},
        {"updateInXArray",
         [](CommitMutableState& m, const CommitDocuments& d) {
             m.updateInXArray(d.notes, d.key(1), Path::fromField("lines"), LinePosition, ValueString::make("second"));
         },
         {T::XArrayUpdate}},
        {"removeInXArray",
         [](CommitMutableState& m, const CommitDocuments& d) {
             m.removeInXArray(d.notes, d.key(1), Path::fromField("lines"), LinePosition);
         },
         {T::XArrayRemove}},
    };
    return cases;
}

TEST_F(StateFixture, TheElevenMutationsAreRecordedReadBackAndReplayed) {
    const CommitId base = commitOn(CommitId::invalid(),
                                   [&](CommitMutableState& m) { m.set(notes, documents.key(1), documents.document("one")); });
    const auto mutable_ = CommitMutableState::make(database->state(base));
    std::vector<ValueOpcodeType> expected;
    for (const MutationCase& mutation : mutationCases()) {
        SCOPED_TRACE(mutation.name);
        const auto before = mutable_->get(notes, documents.key(1));
        mutation.mutate(*mutable_, documents);
        expected.insert(expected.end(), mutation.opcodes.begin(), mutation.opcodes.end());
        // Compares the whole program after each step, so a mutation that altered or reordered
        // earlier opcodes would show at once.
        EXPECT_EQ(opcodeTypes(*mutable_->mutations()), expected);
        // The set goes to document 2 and leaves document 1 as it was; the other ten all change
        // document 1.
        if (mutation.name != "set") {
            EXPECT_FALSE(mutable_->get(notes, documents.key(1))->equal(before)) << "get sees the pending edit";
        }
    }
    const auto pending = field(mutable_->get(notes, documents.key(1)));
    // The later update wins over the title "diffed" that the diff had put in.
    EXPECT_EQ(ValueString::cast(pending->at("title"))->text(), "updated");
    EXPECT_TRUE(pending->at("tags")->equal(stringSet({"c"})));
    EXPECT_TRUE(pending->at("scores")->equal(scoreMap({{"y", 3}})));
    const auto lines = ValueXArray::cast(pending->at("lines"));
    // A removed position stays known to the array although no element is left.
    EXPECT_TRUE(lines->hasPosition(LinePosition));
    EXPECT_EQ(lines->toVector()->size(), 0u);
    EXPECT_TRUE(mutable_->has(notes, documents.key(2)));

    // The commit replays to the same documents, from a facade that decodes the stored
    // program afresh.
    const CommitId id = database->commitMutations("eleven", mutable_);
    const auto reader = CommitDatabase::make(database->commitDatabasing());
    EXPECT_EQ(opcodeTypes(*reader->commit(id)->program), expected);
    const auto state = reader->state(id);
    // Document 1 went through ten of the mutations and document 2 came from the set alone, so both
    // kinds of history are replayed.
    for (const std::uint8_t number : {1, 2}) {
        EXPECT_TRUE(state->get(notes, documents.key(number))->equal(mutable_->get(notes, documents.key(number))));
    }
}

TEST_F(StateFixture, MutationsAreCheckedBeforeAnythingIsRecorded) {
    const auto mutable_ = CommitMutableState::make(database->initialState());
    const auto key = documents.key(1);
    // A value of another type than the document type.
    expectCode([&] { mutable_->set(notes, key, ValueString::make("not a record")); }, MutableComponent, "TypeErrors",
               110);
    expectCode([&] { mutable_->diff(notes, key, ValueString::make("not a record"), false); }, MutableComponent,
               "TypeErrors", 110);
    expectCode([&] { mutable_->set(notes, key, nullptr); }, MutableComponent, "ContainerErrors", 0);
    // Leads to an entry inside the map and not to a field, which makes the path not regular. The
    // calls below refuse it by name, with their own method at the end of the message.
    const auto entryPath = Path::fromField("scores")->entry(ValueString::make("x"));
    expectError([&] { mutable_->update(notes, key, entryPath, ValueInt32::make(1)); }, MutableComponent, "PathErrors",
                20, "the path " + entryPath->representation() + " is not regular [update].");
    expectError([&] { mutable_->removeInXArray(notes, key, entryPath, UUId()); }, MutableComponent, "PathErrors", 20,
                "the path " + entryPath->representation() + " is not regular [removeInXArray].");
    expectCode([&] { mutable_->update(notes, key, Path::fromField("title"), ValueInt32::make(1)); }, MutableComponent,
               "TypeErrors", 110);
    // The title is a string and not a set. The type layer raises this one, so the component is
    // Zorun.TypeSet instead of the mutable state; the map case below works alike.
    expectCode([&] { mutable_->subtractInSet(notes, key, Path::fromField("title"), stringSet({"a"})); },
               "Zorun.TypeSet", "TypeErrors", 110);
    expectCode([&] { mutable_->unionInMap(notes, key, Path::fromField("tags"), scoreMap({{"a", 1}})); },
               "Zorun.TypeMap", "TypeErrors", 110);
    expectCode([&] { mutable_->insertInXArray(notes, key, Path::fromField("lines"), UUId(), UUId(), ValueInt32::make(1)); },
               MutableComponent, "TypeErrors", 110);
    // The document type has no such field, which the structure type finds out while following the
    // path.
    expectCode([&] { mutable_->update(notes, key, Path::fromField("nothing"), ValueInt32::make(1)); },
               "Zorun.TypeStructure", "TypeErrors", 41);
    EXPECT_TRUE(mutable_->mutations()->allOpcodes().empty());

    // Empty sets and maps record nothing and check nothing further.
    mutable_->unionInSet(notes, key, entryPath, stringSet({}));
    mutable_->updateInMap(notes, key, entryPath, scoreMap({}));
    EXPECT_TRUE(mutable_->mutations()->allOpcodes().empty());

    // An update of a document that does not exist is recorded and changes nothing.
    mutable_->update(notes, key, Path::fromField("title"), ValueString::make("t"));
    // Whether the document exists is not checked when recording. The opcode goes into the program,
    // and reading it back finds nothing to update.
    EXPECT_EQ(mutable_->mutations()->allOpcodes().size(), 1u);
    EXPECT_TRUE(mutable_->get(notes, key)->isNil());
    EXPECT_FALSE(mutable_->has(notes, key));
}

TEST_F(StateFixture, DiffTraceAndKeysSeeThePendingProgram) {
    const CommitId base = commitOn(CommitId::invalid(),
                                   [&](CommitMutableState& m) { m.set(notes, documents.key(1), documents.document("one")); });
    const auto mutable_ = CommitMutableState::make(database->state(base));
    mutable_->diff(notes, documents.key(1), documents.document("one"), false);
    EXPECT_TRUE(mutable_->mutations()->allOpcodes().empty()) << "an equal value changes nothing";
    // Document 2 does not exist yet, so there is nothing to compare with and the diff becomes a
    // set of the whole document.
    mutable_->diff(notes, documents.key(2), documents.document("two"), false);
    EXPECT_EQ(opcodeTypes(*mutable_->mutations()), std::vector<ValueOpcodeType>{ValueOpcodeType::DocumentSet});

    // A document already in the state, set again: the pending program alone.
    auto value = documents.document("again");
    mutable_->set(notes, documents.key(1), value);
    // The recorded opcode must not follow later changes to the caller's object, or the pending
    // program would change without a mutation.
    value->set("title", ValueString::make("changed after set"));
    EXPECT_EQ(CommitDocuments::titleOf(mutable_->get(notes, documents.key(1))), "again");
    const auto trace = mutable_->trace(notes, documents.key(1));
    // A pending set replaces the document outright, so the state's program no longer contributes
    // and is left out.
    ASSERT_EQ(trace->programs.size(), 1u);
    // The pending program belongs to no commit yet, which a null header tells.
    EXPECT_EQ(trace->programs[0]->header, nullptr);
    EXPECT_EQ(CommitDocuments::titleOf(trace->value), "again");

    // An update on top of the state: the state's program, then the pending one.
    const auto updating = CommitMutableState::make(database->state(base));
    updating->update(notes, documents.key(1), Path::fromField("title"), ValueString::make("up"));
    const auto updated = updating->trace(notes, documents.key(1));
    // An update needs the document beneath it, so the program of the base commit comes first and
    // the pending one after it.
    ASSERT_EQ(updated->programs.size(), 2u);
    EXPECT_EQ(updated->programs[0]->header->commit_id, base);
    EXPECT_EQ(updated->programs[1]->header, nullptr);
    EXPECT_EQ(CommitDocuments::titleOf(updated->value), "up");

    const auto keys = mutable_->keys(notes);
    // Document 1 comes from the state and document 2 from the pending program.
    EXPECT_EQ(keys->size(), 2u);
    EXPECT_TRUE(keys->contains(documents.key(2)));
    // The underlying state still has its one document: pending edits stay in the mutable state.
    EXPECT_EQ(mutable_->commitState()->keys(notes)->size(), 1u);
}

TEST_F(StateFixture, BlobIdsOfStatesIncludeDisabledCommits) {
    const BlobLayout layout(BlobLayout::UChar, 1);
    const BlobId blobId = database->createBlob(layout, Blob(3, 1));
    auto document = documents.document("with a file");
    // Puts the blob's id into a field of the document, where the collection has to find it.
    document->set("file", ValueBlobId::make(blobId));
    const auto mutable_ = CommitMutableState::make(database->initialState());
    mutable_->set(notes, documents.key(1), document);
    mutable_->set(notes, documents.key(2), documents.document("without"));
    // The id is found in the pending program, before any commit exists; the second document adds
    // none.
    EXPECT_EQ(collectBlobIds(std::shared_ptr<const CommitMutableState>(mutable_)), std::set<BlobId>{blobId});
    const CommitId id = database->commitMutations("file", mutable_);
    // The disable hangs below the commit that it targets, so id is both parent and target.
    const auto disabled = database->state(database->disableCommit("undo", id, id));
    EXPECT_FALSE(disabled->has(notes, documents.key(1)));
    // The document is gone from the state, but its program is still in the history and a disabled
    // commit can be enabled again. Treating the blob as unused would then leave the document
    // without its file.
    EXPECT_EQ(collectBlobIds(std::shared_ptr<const CommitState>(disabled)), std::set<BlobId>{blobId});
    EXPECT_TRUE(collectBlobIds(std::shared_ptr<const CommitState>(database->initialState())).empty());
}

}  // namespace
}  // namespace Zorun::CommitTesting
