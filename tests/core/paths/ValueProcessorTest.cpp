// Replaying opcodes on a document, enabled and disabled, with and without ignoring
// errors, and the traced replay.

#include "OpcodeTestValues.h"
#include "core/paths/Zorun_ValueProcessor.h"
#include "core/paths/Zorun_ValueProcessorTraced.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun::Testing {
namespace {

// Replays lists of opcodes on a document and checks the value, the error or the trace that
// results. The fixture supplies a starting document with a map, a set and an xarray, and helpers
// that build opcodes under one shared key. Tests pass these to process, whose first flag turns on
// error ignoring and whose second tells an enabled commit from a disabled one. The document goes
// in by reference, since a document set may put a new value there. The traced replay takes a trace
// in place of the flags and stores errors as text in its records.
class ValueProcessorTest : public ::testing::Test {
protected:
    // Builds a new document on every call, so a test can change one and compare it with an
    // untouched one. The field name is not set here and keeps the empty string, which shows
    // whether an update ran.
    std::shared_ptr<Value> startingDoc() const {
        auto doc = types.makeDoc();
        doc->set("scores", stringInt64Map({{"k", 1}, {"j", 2}}));
        doc->set("tags", stringSet({"a"}));
        auto items = ValueXArray::make(TypeXArray::make(TypeString::instance()));
        // Inserting before nil appends: nil stands for the end and positions() lists it last, so
        // the order here is p1, nil.
        items->insert(UUId::nil(), str("x"), p1);
        doc->set("items", items);
        return doc;
    }

    std::shared_ptr<ValueOpcode> set(const std::shared_ptr<Value>& value) const {
        return ValueOpcodeDocumentSet::make(key, value);
    }
    std::shared_ptr<ValueOpcode> update(const std::string& field, const std::shared_ptr<Value>& value) const {
        return ValueOpcodeDocumentUpdate::make(key, Path::fromField(field), value);
    }
    // Creates the position in front of before, with nil meaning the end. It carries no element; a
    // later xupdate on the same position supplies the text.
    std::shared_ptr<ValueOpcode> insert(const UUId& before, const UUId& position) const {
        return ValueOpcodeXArrayInsert::make(key, items, before, position);
    }
    std::shared_ptr<ValueOpcode> xupdate(const UUId& position, const std::string& text) const {
        return ValueOpcodeXArrayUpdate::make(key, items, position, str(text));
    }
    // Clears the element but keeps the position in the order, so a later xupdate can fill it again
    // while a new insert of it fails.
    std::shared_ptr<ValueOpcode> xremove(const UUId& position) const {
        return ValueOpcodeXArrayRemove::make(key, items, position);
    }
    // Gives the xarray inside the document, not a copy, so a test can edit the document through it
    // and see later replays in it.
    std::shared_ptr<ValueXArray> itemsOf(const std::shared_ptr<Value>& doc) const {
        return ValueXArray::cast(ValueStructure::cast(doc)->at("items"));
    }
    std::shared_ptr<Value> field(const std::shared_ptr<Value>& doc, const std::string& name) const {
        return ValueStructure::cast(doc)->at(name);
    }

    PathTestTypes types;
    const ValueOpcodeKey key = testOpcodeKey();
    const std::shared_ptr<Path> items = Path::fromField("items");
    const UUId p1 = sequenceId(0x10);
    const UUId p2 = sequenceId(0x20);
};

TEST_F(ValueProcessorTest, PathOpcodesBeforeTheFirstDocumentSetDoNothing) {
    std::shared_ptr<Value> document;
    ValueProcessor::process(false, true, {update("name", str("x")), xremove(p1)}, document);
    EXPECT_EQ(document, nullptr);
    // An insert is the opcode a disabled commit does act on, yet it too is passed over without an
    // error while there is no document.
    ValueProcessor::process(false, false, {insert(UUId::nil(), p2)}, document);
    EXPECT_EQ(document, nullptr);
}

TEST_F(ValueProcessorTest, EveryOpcodeAppliesToTheDocument) {
    // Tags go from {a} to {a, b, c} and then, less a and z, to {b, c}. Scores go from k 1, j 2 to
    // k 10, j 2, m 3, lose j, then take m 30, while q is dropped because a map update touches
    // existing keys. The xarray gets p2 in front of the end, p2 is filled, and p1 is cleared but
    // keeps its place.
    const ValueOpcodes opcodes = {
        set(startingDoc()),
        update("name", str("n")),
        ValueOpcodeSetUnion::make(key, Path::fromField("tags"), stringSet({"b", "c"})),
        ValueOpcodeSetSubtract::make(key, Path::fromField("tags"), stringSet({"a", "z"})),
        ValueOpcodeMapUnion::make(key, Path::fromField("scores"), stringInt64Map({{"k", 10}, {"m", 3}})),
        ValueOpcodeMapSubtract::make(key, Path::fromField("scores"), stringSet({"j"})),
        ValueOpcodeMapUpdate::make(key, Path::fromField("scores"), stringInt64Map({{"m", 30}, {"q", 4}})),
        insert(UUId::nil(), p2),
        xupdate(p2, "y"),
        xremove(p1),
    };
    std::shared_ptr<Value> document;
    ValueProcessor::process(false, true, opcodes, document);
    EXPECT_TRUE(sameValue(str("n"), field(document, "name")));
    EXPECT_TRUE(sameValue(stringSet({"b", "c"}), field(document, "tags")));
    EXPECT_TRUE(sameValue(stringInt64Map({{"k", 10}, {"m", 30}}), field(document, "scores")));
    const auto xarray = itemsOf(document);
    EXPECT_EQ(xarray->positions(), (std::vector<UUId>{p1, p2, UUId::nil()}));
    EXPECT_EQ(xarray->at(p1), nullptr);
    EXPECT_TRUE(sameValue(str("y"), xarray->at(p2)));

    // The opcodes keep their values; replaying gives the same document again.
    EXPECT_TRUE(sameValue(startingDoc(), static_cast<const ValueOpcodeDocumentSet&>(*opcodes[0]).value()));
    // Replays from null once more. Had the first replay edited a value held by an opcode, the
    // second would start from different values and the two documents could differ.
    std::shared_ptr<Value> again;
    ValueProcessor::process(false, true, opcodes, again);
    EXPECT_TRUE(sameValue(document, again));
}

TEST_F(ValueProcessorTest, DocumentSetReplacesWithACopy) {
    const auto first = uint64Vector({1});
    const auto second = uint64Vector({2});
    std::shared_ptr<Value> document = startingDoc();
    ValueProcessor::process(false, true, {set(first), set(second)}, document);
    EXPECT_TRUE(sameValue(second, document));
    const auto opcode = set(second);
    ValueProcessor::process(false, true, {opcode}, document);
    // Changes the document in place to {2, 3}. If it were the opcode's own vector, the check on
    // the opcode below would see the 3.
    ValueVector::cast(document)->append(u64(3));
    EXPECT_TRUE(sameValue(uint64Vector({2}), static_cast<const ValueOpcodeDocumentSet&>(*opcode).value()));
}

// An empty path means the document itself. A union edits the set in place there, but a document
// update fails because Path's set refuses the root, and with errors ignored it is skipped.
TEST_F(ValueProcessorTest, RootPathOpcodesWorkOnTheDocumentItself) {
    std::shared_ptr<Value> document = stringSet({"a"});
    ValueProcessor::process(false, true, {ValueOpcodeSetUnion::make(key, Path::make(), stringSet({"b"}))}, document);
    EXPECT_TRUE(sameValue(stringSet({"a", "b"}), document));
    EXPECT_ZORUN_ERROR(ValueProcessor::process(false, true,
                                               {ValueOpcodeDocumentUpdate::make(key, Path::make(), stringSet({}))},
                                               document),
                       "Zorun.Path", "PathErrors", 0, "unexpected root Path [set].");
    ValueProcessor::process(true, true, {ValueOpcodeDocumentUpdate::make(key, Path::make(), stringSet({}))},
                            document);
    EXPECT_TRUE(sameValue(stringSet({"a", "b"}), document));
}

TEST_F(ValueProcessorTest, IgnoredErrorsSkipOnlyTheFailingOpcode) {
    // The first opcode unwraps an int64 and the second unions a set into a map. Both fail and
    // leave scores as it was; the third must still run.
    const ValueOpcodes opcodes = {
        ValueOpcodeDocumentUpdate::make(key, Path::fromField("scores")->key("k")->unwrap(), i64(5)),
        ValueOpcodeSetUnion::make(key, Path::fromField("scores"), stringSet({"x"})),
        update("name", str("after")),
    };
    std::shared_ptr<Value> document = startingDoc();
    ValueProcessor::process(true, true, opcodes, document);
    EXPECT_TRUE(sameValue(str("after"), field(document, "name")));
    EXPECT_TRUE(sameValue(stringInt64Map({{"k", 1}, {"j", 2}}), field(document, "scores")));

    EXPECT_ZORUN_ERROR(ValueProcessor::process(false, true, {opcodes[1], opcodes[2]}, document),
                       "Zorun.ValueProcessor", "TypeErrors", 110, "expected set, got map<string, int64> [checkSet].");
    // A new document is needed because name already reads "after" in the first one and could not
    // show whether opcodes[2] ran.
    std::shared_ptr<Value> fresh = startingDoc();
    // The key q is missing, so following the path throws before the type of the target is checked.
    // The error therefore comes from the map and not from the processor.
    EXPECT_ZORUN_ERROR(ValueProcessor::process(false, true,
                                               {ValueOpcodeMapUnion::make(key, Path::fromField("scores")->key("q"),
                                                                          stringInt64Map({})),
                                                opcodes[2]},
                                               fresh),
                       "Zorun.ValueMap", "ContainerErrors", -1, "Key 'q' not found [at].");
    EXPECT_TRUE(sameValue(ValueString::emptyValue(), field(fresh, "name")));
}

TEST_F(ValueProcessorTest, MapUnionOverwritesAndMapUpdateNeverAdds) {
    std::shared_ptr<Value> document = stringInt64Map({{"a", 1}, {"b", 2}});
    ValueProcessor::process(false, true,
                            {ValueOpcodeMapUpdate::make(key, Path::make(), stringInt64Map({{"b", 20}, {"c", 30}})),
                             ValueOpcodeMapUnion::make(key, Path::make(), stringInt64Map({{"a", 10}, {"d", 40}}))},
                            document);
    EXPECT_TRUE(sameValue(stringInt64Map({{"a", 10}, {"b", 20}, {"d", 40}}), document));
}

TEST_F(ValueProcessorTest, OpcodesThroughASetElementChangeOnlyACopy) {
    const auto type = TypeSet::make(TypeSet::make(TypeString::instance()));
    const auto outer = ValueSet::make(type);
    outer->add(stringSet({"a"}));
    // Both pointers refer to the same set, so the check on outer below looks at the document
    // itself.
    std::shared_ptr<Value> document = outer;
    ValueProcessor::process(false, true, {ValueOpcodeSetUnion::make(key, Path::fromIndex(0), stringSet({"b"}))},
                            document);
    EXPECT_TRUE(sameValue(stringSet({"a"}), outer->at(0)));
}

TEST_F(ValueProcessorTest, DisabledCommitsOnlyInsertDisabledPositions) {
    std::shared_ptr<Value> document = startingDoc();
    const auto before = Value::copy(document);
    // Six opcodes that must have no effect come before the insert. The document set alone would
    // replace the structure with an empty set if it ran.
    const ValueOpcodes disabled = {
        set(stringSet({})),
        update("name", str("x")),
        ValueOpcodeSetUnion::make(key, Path::fromField("tags"), stringSet({"b"})),
        ValueOpcodeMapSubtract::make(key, Path::fromField("scores"), stringSet({"k"})),
        xupdate(p1, "changed"),
        xremove(p1),
        insert(UUId::nil(), p2),
    };
    ValueProcessor::process(false, false, disabled, document);
    const auto xarray = itemsOf(document);
    EXPECT_EQ(xarray->positions(), (std::vector<UUId>{p1, p2, UUId::nil()}));
    EXPECT_TRUE(xarray->isDisabled(p2));
    // Builds the expected document by hand on the copy: a disabled insert amounts to adding the
    // position and then disabling it.
    itemsOf(before)->insertPosition(UUId::nil(), p2);
    itemsOf(before)->disablePosition(p2);
    EXPECT_TRUE(sameValue(before, document));

    // A later enabled commit's update of the disabled position is skipped; its remove applies.
    ValueProcessor::process(false, true, {xupdate(p2, "y")}, document);
    EXPECT_EQ(xarray->at(p2), nullptr);
    ValueProcessor::process(false, true, {xremove(p2)}, document);
    EXPECT_TRUE(sameValue(before, document));
}

TEST_F(ValueProcessorTest, AnUpdateRefillsARemovedPosition) {
    std::shared_ptr<Value> document = startingDoc();
    ValueProcessor::process(false, true, {xremove(p1), xupdate(p1, "again")}, document);
    EXPECT_TRUE(sameValue(str("again"), itemsOf(document)->at(p1)));
    EXPECT_ZORUN_ERROR(ValueProcessor::process(false, true, {insert(UUId::nil(), p1)}, document),
                       "Zorun.ValueXArray", "ContainerErrors", 31,
                       "Position " + p1.representation() + " is ready defined [insertPosition].");
}

TEST_F(ValueProcessorTest, CheckOperations) {
    const std::shared_ptr<Value> map = stringInt64Map({});
    EXPECT_ZORUN_ERROR(ValueProcessor::checkSet(map), "Zorun.ValueProcessor", "TypeErrors", 110,
                       "expected set, got map<string, int64> [checkSet].");
    EXPECT_ZORUN_ERROR(ValueProcessor::checkMap(str("x")), "Zorun.ValueProcessor", "TypeErrors", 110,
                       "expected map, got string [checkMap].");
    EXPECT_ZORUN_ERROR(ValueProcessor::checkXArray(map), "Zorun.ValueProcessor", "TypeErrors", 110,
                       "expected xarray, got map<string, int64> [checkXArray].");
    // The traced processor has checks of its own with the same code and text. The component name
    // differs, and it also shows up in the trace's error text.
    EXPECT_ZORUN_ERROR(ValueProcessorTraced::checkSet(map), "Zorun.ValueProcessorTraced", "TypeErrors", 110,
                       "expected set, got map<string, int64> [checkSet].");
    EXPECT_ZORUN_ERROR(ValueProcessorTraced::checkMap(str("x")), "Zorun.ValueProcessorTraced", "TypeErrors", 110,
                       "expected map, got string [checkMap].");
    EXPECT_ZORUN_ERROR(ValueProcessorTraced::checkXArray(map), "Zorun.ValueProcessorTraced", "TypeErrors", 110,
                       "expected xarray, got map<string, int64> [checkXArray].");
    EXPECT_EQ(ValueProcessor::checkMap(map).get(), map.get());
}

TEST_F(ValueProcessorTest, TraceRecordsEveryOpcodeTried) {
    // Four opcodes give three records: the update in front of the document set finds no document
    // and leaves none, so opcodes[1] to opcodes[3] become records 0 to 2.
    const ValueOpcodes opcodes = {
        update("name", str("before")),
        set(startingDoc()),
        ValueOpcodeSetUnion::make(key, Path::fromField("scores"), stringSet({"x"})),
        update("name", str("n")),
    };
    const auto trace = ValueProcessorTrace::make(true);
    std::shared_ptr<Value> document;
    // There is no flag for ignoring errors: a failure is stored with its opcode and the replay
    // goes on, so name still becomes "n".
    ValueProcessorTraced::process(trace, opcodes, document);
    ASSERT_EQ(trace->opcodes().size(), 3u);
    EXPECT_EQ(trace->opcodes()[0]->opcode().get(), opcodes[1].get());
    EXPECT_FALSE(trace->opcodes()[0]->exception());
    EXPECT_EQ(trace->opcodes()[1]->opcode().get(), opcodes[2].get());
    ASSERT_TRUE(trace->opcodes()[1]->exception());
    const std::string text = *trace->opcodes()[1]->exception();
    const std::string tail =
        ":Zorun.ValueProcessorTraced:TypeErrors:110:expected set, got map<string, int64> [checkSet].";
    // Taking the smaller size keeps the unsigned subtraction from wrapping. A text shorter than
    // the tail is compared whole and fails the check, where a wrapped start would make substr
    // throw.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), tail.size())), tail);
    EXPECT_EQ(text.front(), '[');
    EXPECT_FALSE(trace->opcodes()[2]->exception());
    EXPECT_TRUE(sameValue(str("n"), field(document, "name")));
    EXPECT_TRUE(trace->enabled());

    const auto second = ValueProcessorTrace::make(true);
    std::shared_ptr<Value> other;
    ValueProcessorTraced::process(second, opcodes, other);
    EXPECT_EQ(second->opcodes()[1]->opcode().get(), trace->opcodes()[1]->opcode().get());
}

TEST_F(ValueProcessorTest, DisabledTraceRecordsOnlyInserts) {
    std::shared_ptr<Value> document = startingDoc();
    // The same position is inserted twice so that the second insert fails. The opcodes at 1 and 3
    // are recorded; the update and the remove are passed over because the trace is disabled.
    const ValueOpcodes opcodes = {update("name", str("x")), insert(UUId::nil(), p2), xremove(p1),
                                  insert(UUId::nil(), p2)};
    const auto trace = ValueProcessorTrace::make(false);
    ValueProcessorTraced::process(trace, opcodes, document);
    ASSERT_EQ(trace->opcodes().size(), 2u);
    EXPECT_EQ(trace->opcodes()[0]->opcode().get(), opcodes[1].get());
    EXPECT_FALSE(trace->opcodes()[0]->exception());
    ASSERT_TRUE(trace->opcodes()[1]->exception());
    EXPECT_NE(trace->opcodes()[1]->exception()->find("is ready defined [insertPosition]."), std::string::npos);
    EXPECT_TRUE(itemsOf(document)->isDisabled(p2));
    EXPECT_TRUE(sameValue(str("x"), itemsOf(document)->at(p1)));
}

TEST_F(ValueProcessorTest, TraceSkipsUpdatesOfDisabledPositions) {
    std::shared_ptr<Value> document = startingDoc();
    ValueProcessor::process(false, false, {insert(UUId::nil(), p2)}, document);
    const auto trace = ValueProcessorTrace::make(true);
    ValueProcessorTraced::process(trace, {xupdate(p2, "y"), xremove(p2)}, document);
    ASSERT_EQ(trace->opcodes().size(), 1u);
    EXPECT_EQ(trace->opcodes()[0]->opcode()->type(), ValueOpcodeType::XArrayRemove);
    EXPECT_FALSE(trace->opcodes()[0]->exception());

    // A disabled trace with an opcode that process would pass over. processOpcode applies and
    // records it anyway, so the choice of what a disabled commit runs is made in process.
    const auto single = ValueProcessorTrace::make(false);
    const auto opcode = update("name", str("z"));
    ValueProcessorTraced::processOpcode(single, opcode, document);
    ASSERT_EQ(single->opcodes().size(), 1u);
    EXPECT_TRUE(sameValue(str("z"), field(document, "name")));
}

}  // namespace
}  // namespace Zorun::Testing
