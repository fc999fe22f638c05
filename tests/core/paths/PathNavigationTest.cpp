// Following paths through values and types, assigning along them, and the
// applicability test, on every container kind.

#include "PathTestValues.h"
#include "core/paths/Zorun_Path.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun::Testing {
namespace {

// Source name of errors raised by the path code itself. Errors that come up from a container or
// type carry that class's name instead, so the expectations also pin down which layer noticed the
// problem.
const std::string PathNavigationName = "Zorun.Path";

// Holds one document with a field for each container kind. GoogleTest builds a new fixture for
// each test, so a test may change the document without affecting the others.
class PathNavigationTest : public ::testing::Test {
protected:
    // The member initializers have run by now, so types, doc and the three positions can be used
    // here.
    PathNavigationTest() {
        doc->set("name", str("n"));
        doc->set("numbers", uint64Vector({10, 20, 30}));
        doc->set("tags", stringSet({"a", "b"}));
        doc->set("scores", stringInt64Map({{"k", 1}, {"j", 2}}));
        doc->set("where", types.makePoint(3, 4));
        const auto maybeType = TypeOptional::make(TypeInt64::instance());
        doc->set("maybe", ValueOptional::make(maybeType, i64(5)));
        // The variant type is taken from the field definition, so the value matches what the
        // document declares. It starts with its string alternative, which
        // SetAssignsIntoEveryContainer later replaces with an int64.
        doc->set("either", ValueVariant::make(TypeVariant::cast(eitherType()), str("s")));
        doc->set("anything", ValueAny::make(u64(9)));
        items = ValueXArray::make(TypeXArray::make(TypeString::instance()));
        // After these four lines p1 holds "x", p2 holds "y" and p3 is a position whose element was
        // removed. The tests tell p3 apart from a position that was never inserted, such as
        // sequenceId(0x40).
        items->insert(UUId::nil(), str("x"), p1);
        items->insert(UUId::nil(), str("y"), p2);
        items->insert(UUId::nil(), str("w"), p3);
        items->remove(p3);
        doc->set("items", items);
        doc->set("pair", ValueTuple::make({str("p"), u8(7)}));
        const auto direction = ValueVec::make(TypeVec::make(TypeFloat::instance(), 3));
        direction->set(0, ValueFloat::make(1.0f));
        direction->set(1, ValueFloat::make(2.0f));
        direction->set(2, ValueFloat::make(3.0f));
        doc->set("direction", direction);
        // A 2 by 2 matrix has four components reached by one flat index, 0 to 3, so index 4 is the
        // first one outside.
        const auto turn = ValueMat::make(TypeMat::make(TypeDouble::instance(), 2, 2));
        turn->set(1, ValueDouble::make(2.5));
        doc->set("turn", turn);
        doc->set("hue", ValueEnumeration::make(types.color, "green"));
    }

    std::shared_ptr<Type> eitherType() const {
        return types.doc->check("either")->type();
    }

    // Declaration order matters: members are initialized in this order, doc is made from types,
    // and target is a copy of the doc pointer.
    PathTestTypes types;
    std::shared_ptr<ValueStructure> doc = types.makeDoc();
    // Points to the same object as doc. The tests can assign through a path on target and then
    // look at the result through doc.
    std::shared_ptr<Value> target = doc;
    std::shared_ptr<ValueXArray> items;
    const UUId p1 = sequenceId(0x10);
    const UUId p2 = sequenceId(0x20);
    const UUId p3 = sequenceId(0x30);
};

TEST_F(PathNavigationTest, AtReachesEveryKindOfPortion) {
    struct Case {
        std::shared_ptr<Path> path;
        std::shared_ptr<Value> expected;
    };
    // Index and element both reach into the set "a", "b". An entry step on a map gives a key and
    // value pair, where index 0 is the key and index 1 the value; a key step goes straight to the
    // value.
    const std::vector<Case> cases = {
        {Path::fromField("name"), str("n")},
        {Path::fromField("numbers")->index(1), u64(20)},
        {Path::fromField("tags")->index(1), str("b")},
        {Path::fromField("tags")->element(0), str("a")},
        {Path::fromField("scores")->key("j"), i64(2)},
        {Path::fromField("scores")->entry(str("k"))->index(0), str("k")},
        {Path::fromField("scores")->entry(str("k"))->index(1), i64(1)},
        {Path::fromField("where")->field("y"), i64(4)},
        {Path::fromField("maybe")->unwrap(), i64(5)},
        {Path::fromField("either")->unwrap(), str("s")},
        {Path::fromField("anything")->unwrap(), u64(9)},
        {Path::fromField("items")->position(p2), str("y")},
        {Path::fromField("pair")->index(1), u8(7)},
        {Path::fromField("direction")->index(2), ValueFloat::make(3.0f)},
        {Path::fromField("turn")->index(1), ValueDouble::make(2.5)},
        {Path::fromField("hue"), ValueEnumeration::make(types.color, "green")},
    };
    // Reads each path and also asks isApplicable about it. The two paths that step into tags are
    // told apart by the name of their first field.
    for (const auto& [path, expected] : cases) {
        EXPECT_TRUE(sameValue(expected, path->at(target))) << path->representation();
        // Any step into a set answers false, even where at succeeds.
        EXPECT_EQ(path->isApplicable(target), path->components()[0]->fieldName() != "tags")
            << path->representation();
    }
}

// Compares pointers, not contents: following a path hands out the object stored in the target, so
// a change to the result changes the target.
TEST_F(PathNavigationTest, AtSharesPortionsWithTheTarget) {
    EXPECT_EQ(Path::make()->at(target).get(), doc.get());
    EXPECT_EQ(Path::fromField("numbers")->at(target).get(), doc->at("numbers").get());

    const auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeVector::make(TypeUInt64::instance())));
    map->set(str("k"), uint64Vector({1}));
    const std::shared_ptr<Value> mapValue = map;
    // Going through the entry pair still reaches the vector stored in the map, not a copy of it.
    EXPECT_EQ(Path::fromEntry(str("k"))->index(1)->at(mapValue).get(), map->at(str("k")).get());
    // Appending to the vector found through the path raises the size seen through the map from 1
    // to 2.
    ValueVector::cast(Path::fromKey("k")->at(mapValue))->append(u64(2));
    EXPECT_EQ(ValueVector::cast(map->at(str("k")))->size(), 2u);
}

// Sets are the exception to sharing. An element changed in place could become equal to another one
// in the set, so the path gives out a copy.
TEST_F(PathNavigationTest, AtThroughASetGivesACopy) {
    const auto points = ValueSet::make(TypeSet::make(types.point));
    points->add(types.makePoint(1, 2));
    const std::shared_ptr<Value> setValue = points;
    const auto element = ValueStructure::cast(Path::fromIndex(0)->at(setValue));
    EXPECT_NE(element.get(), points->at(0).get());
    // Writes 100 into the copy; the stored point must still have x equal to 1 afterwards.
    element->set("x", i64(100));
    EXPECT_TRUE(sameValue(types.makePoint(1, 2), points->at(0)));
}

// Code 2 means the step is of the wrong kind for the value it meets, and code 1 means the value
// takes no steps at all. The subpath in a message is the part already followed before the failing
// step.
TEST_F(PathNavigationTest, AtErrors) {
    EXPECT_ZORUN_ERROR(Path::fromField("numbers")->index(5)->at(target), "Zorun.ValueVector", "ContainerErrors", -2,
                       "Index 5 is out of range [at].");
    EXPECT_ZORUN_ERROR(Path::fromField("numbers")->unwrap()->at(target), PathNavigationName, "PathErrors", 2,
                       "expected Index, got Unwrap at subpath .numbers [at].");
    // The first step fails, so the subpath is empty and the message has two spaces before the
    // bracket.
    EXPECT_ZORUN_ERROR(Path::fromIndex(0)->at(target), PathNavigationName, "PathErrors", 2,
                       "expected Field, got Index at subpath  [at].");
    // A map also accepts an entry step, but the message names Key as the expected kind.
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->field("k")->at(target), PathNavigationName, "PathErrors", 2,
                       "expected Key, got Field at subpath .scores [at].");
    EXPECT_ZORUN_ERROR(Path::fromField("items")->index(0)->at(target), PathNavigationName, "PathErrors", 2,
                       "expected Position, got Index at subpath .items [at].");
    EXPECT_ZORUN_ERROR(Path::fromField("hue")->index(0)->at(target), PathNavigationName, "PathErrors", 1,
                       "unsupported type " + types.color->representation() + " [at].");
    EXPECT_ZORUN_ERROR(Path::fromField("name")->index(0)->at(target), PathNavigationName, "PathErrors", 1,
                       "unsupported type string [at].");
    // An absent key gives the same code for entry and key steps. The name in brackets differs
    // because each step calls a different map method.
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->entry(str("z"))->at(target), "Zorun.ValueMap", "ContainerErrors",
                       -1, "Key 'z' not found [entry].");
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->key("z")->at(target), "Zorun.ValueMap", "ContainerErrors", -1,
                       "Key 'z' not found [at].");
    // The removed position p3 is reported by the path code, yet with the domain ContainerErrors
    // and the code 32.
    EXPECT_ZORUN_ERROR(Path::fromField("items")->position(p3)->at(target), PathNavigationName, "ContainerErrors", 32,
                       "no element at position " + p3.representation() + " [at].");
    // The structure type finds the unknown field, so the message has no method name in brackets.
    EXPECT_ZORUN_ERROR(Path::fromField("where")->field("z")->at(target), "Zorun.TypeStructure", "TypeErrors", 41,
                       "the field z is not defined in struct " + types.point->representation() + ".");
    // Swaps in an empty optional. The unwrap step is of the right kind, so the optional itself
    // raises the error instead of the path.
    doc->set("maybe", ValueOptional::make(TypeOptional::make(TypeInt64::instance())));
    EXPECT_ZORUN_ERROR(Path::fromField("maybe")->unwrap()->at(target), "Zorun.ValueOptional", "ContainerErrors", 10,
                       "Try to unwrap empty optional<int64> [unwrap].");
}

// The last argument is the number of steps to follow, and the first is the method name put in
// brackets in an error message.
TEST_F(PathNavigationTest, FollowPrefixStopsAfterTheCount) {
    const auto path = Path::fromField("where")->field("x")->index(9);
    // One step ends at the point, so the later index step, which an int64 cannot take, does no
    // harm.
    EXPECT_TRUE(sameValue(types.makePoint(3, 4), path->followPrefix("mine", target, 1)));
    // All three steps are followed here: where, then x, which is an int64, and then the index that
    // fails.
    EXPECT_ZORUN_ERROR(path->followPrefix("mine", target, 3), PathNavigationName, "PathErrors", 1,
                       "unsupported type int64 [mine].");
}

// Each answer is false without an exception, whatever the reason for the failure. The two tags
// paths differ from the rest: at can follow them, but isApplicable refuses steps into a set.
TEST_F(PathNavigationTest, IsApplicableAnswersFalseWhereAtWouldFail) {
    // The indexes sit just past the end: 3 for three numbers, 2 for the pair, 3 for the vector and
    // 4 for the matrix. The uint64 key tests a key of the wrong type, and the positions cover a
    // removed one, one that was not inserted and the nil id.
    const std::vector<std::shared_ptr<Path>> paths = {
        Path::fromField("numbers")->index(3),
        Path::fromField("numbers")->unwrap(),
        Path::fromField("tags")->index(0),
        Path::fromField("tags")->element(0),
        Path::fromField("scores")->key("zz"),
        Path::fromField("scores")->key(u64(1)),
        Path::fromField("scores")->entry(str("zz")),
        Path::fromField("where")->field("z"),
        Path::fromField("items")->position(p3),
        Path::fromField("items")->position(sequenceId(0x40)),
        Path::fromField("items")->position(UUId::nil()),
        Path::fromField("hue")->index(0),
        Path::fromField("pair")->index(2),
        Path::fromField("direction")->index(3),
        Path::fromField("turn")->index(4),
        Path::fromField("anything")->unwrap()->index(0),
        Path::fromIndex(0),
    };
    for (const auto& path : paths) {
        EXPECT_FALSE(path->isApplicable(target)) << path->representation();
    }
    // The root has no steps that could fail, so it applies to the target.
    EXPECT_TRUE(Path::make()->isApplicable(target));
    // Empties both wrappers. The same unwrap paths apply while the fixture's original contents are
    // in place, so the false answers come from the emptiness alone.
    doc->set("maybe", ValueOptional::make(TypeOptional::make(TypeInt64::instance())));
    doc->set("anything", ValueAny::make(nullptr));
    EXPECT_FALSE(Path::fromField("maybe")->unwrap()->isApplicable(target));
    EXPECT_FALSE(Path::fromField("anything")->unwrap()->isApplicable(target));
}

// Works on the document type alone, with no value. It can therefore check the kinds of the steps
// and the sizes fixed in a type, but not the contents of a container.
TEST_F(PathNavigationTest, CheckTypeFollowsTypes) {
    const std::shared_ptr<Type> docType = types.doc;
    struct Case {
        std::shared_ptr<Path> path;
        std::shared_ptr<Type> expected;
    };
    // Index 100 into numbers and the key "absent" pass because a vector or map type fixes neither
    // size nor keys. An entry step gives the value type of the map. After unwrapping an any or a
    // variant the type is unknown, so the result is null and later steps, like the field "no", are
    // not checked.
    const std::vector<Case> cases = {
        {Path::make(), docType},
        {Path::fromField("numbers")->index(100), TypeUInt64::instance()},
        {Path::fromField("direction")->index(2), TypeFloat::instance()},
        {Path::fromField("turn")->index(3), TypeDouble::instance()},
        {Path::fromField("pair")->index(1), TypeUInt8::instance()},
        {Path::fromField("scores")->key("absent"), TypeInt64::instance()},
        {Path::fromField("scores")->entry(str("absent")), TypeInt64::instance()},
        {Path::fromField("tags")->index(7), TypeString::instance()},
        {Path::fromField("tags")->element(7), TypeString::instance()},
        {Path::fromField("items")->position(sequenceId(1)), TypeString::instance()},
        {Path::fromField("maybe")->unwrap(), TypeInt64::instance()},
        {Path::fromField("where")->field("x"), TypeInt64::instance()},
        {Path::fromField("anything"), TypeAny::instance()},
        {Path::fromField("anything")->unwrap()->field("no")->index(3), nullptr},
        {Path::fromField("either")->unwrap(), nullptr},
    };
    for (const auto& [path, expected] : cases) {
        const auto found = path->checkType("check", docType);
        if (!expected) {
            EXPECT_EQ(found, nullptr) << path->representation();
        } else {
            // ASSERT stops the test on a null result, which the next line would dereference.
            ASSERT_NE(found, nullptr) << path->representation();
            // Compares runtime ids because equal types need not be the same object.
            EXPECT_EQ(found->runtimeId(), expected->runtimeId()) << path->representation();
        }
    }
}

// Vec, matrix and tuple types have a fixed size, so an index can be out of range without a value.
// The number in the message is the refused index: "Mat4" stands for index 4 on a 2 by 2 matrix.
TEST_F(PathNavigationTest, CheckTypeErrors) {
    const std::shared_ptr<Type> docType = types.doc;
    EXPECT_ZORUN_ERROR(Path::fromField("direction")->index(3)->checkType("check", docType), PathNavigationName,
                       "PathErrors", 10, "Vec3 is out of range at subpath .direction [check].");
    EXPECT_ZORUN_ERROR(Path::fromField("turn")->index(4)->checkType("check", docType), PathNavigationName,
                       "PathErrors", 10, "Mat4 is out of range at subpath .turn [check].");
    EXPECT_ZORUN_ERROR(Path::fromField("pair")->index(2)->checkType("check", docType), PathNavigationName,
                       "PathErrors", 10, "Tuple2 is out of range at subpath .pair [check].");
    EXPECT_ZORUN_ERROR(Path::fromField("maybe")->index(0)->checkType("check", docType), PathNavigationName,
                       "PathErrors", 2, "expected Unwrap, got Index at subpath .maybe [check].");
    // The name given as the first argument, here "update", is what appears in brackets.
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->field("x")->checkType("update", docType), PathNavigationName,
                       "PathErrors", 2, "expected Key, got Field at subpath .scores [update].");
    // A set type also accepts element steps, but the message names Index as the expected kind.
    EXPECT_ZORUN_ERROR(Path::fromField("tags")->key("x")->checkType("check", docType), PathNavigationName,
                       "PathErrors", 2, "expected Index, got Key at subpath .tags [check].");
    EXPECT_ZORUN_ERROR(Path::fromField("hue")->index(0)->checkType("check", docType), PathNavigationName,
                       "PathErrors", 1, "unsupported type " + types.color->representation() + " [check].");
    EXPECT_ZORUN_ERROR(Path::fromField("where")->field("z")->checkType("check", docType), "Zorun.TypeStructure",
                       "TypeErrors", 41, "the field z is not defined in struct " + types.point->representation() + ".");
}

// Gives the type that belongs at the end of a path. The container before the last step must be
// there, but the portion named by that step need not be.
TEST_F(PathNavigationTest, TypeOfTheLastStep) {
    struct Case {
        std::shared_ptr<Path> path;
        std::shared_ptr<Type> expected;
    };
    // Index 7 into three numbers and index 9 into the vector and matrix are fine, since their
    // elements share one type. Unwrapping an optional gives the inner type, whereas unwrapping an
    // any or a variant gives the any or variant type itself, because the content may change.
    const std::vector<Case> cases = {
        {Path::fromField("numbers")->index(7), TypeUInt64::instance()},
        {Path::fromField("direction")->index(9), TypeFloat::instance()},
        {Path::fromField("turn")->index(9), TypeDouble::instance()},
        {Path::fromField("pair")->index(0), TypeString::instance()},
        {Path::fromField("tags")->element(0), TypeString::instance()},
        {Path::fromField("scores")->key("absent"), TypeInt64::instance()},
        {Path::fromField("scores")->entry(str("k")), TypeInt64::instance()},
        {Path::fromField("items")->position(sequenceId(1)), TypeString::instance()},
        {Path::fromField("maybe")->unwrap(), TypeInt64::instance()},
        {Path::fromField("anything")->unwrap(), TypeAny::instance()},
        {Path::fromField("either")->unwrap(), eitherType()},
        {Path::fromField("where")->field("y"), TypeInt64::instance()},
        {Path::fromField("hue"), types.color},
    };
    for (const auto& [path, expected] : cases) {
        const auto found = path->type(target);
        // Guards the two checks below, which dereference the result.
        ASSERT_NE(found, nullptr) << path->representation();
        EXPECT_EQ(found->typeCode(), expected->typeCode()) << path->representation();
        EXPECT_EQ(found->runtimeId(), expected->runtimeId()) << path->representation();
    }
}

TEST_F(PathNavigationTest, TypeErrors) {
    // The root path has no last step, so there is no container to ask for a type.
    EXPECT_ZORUN_ERROR(Path::make()->type(target), PathNavigationName, "PathErrors", 0, "unexpected root Path [type].");
    // Unlike a vector, a tuple has its own type for each component, so an index outside it has no
    // type to return. "Tuple5" names the index 5, not the size, which is 2.
    EXPECT_ZORUN_ERROR(Path::fromField("pair")->index(5)->type(target), PathNavigationName, "PathErrors", 10,
                       "Tuple5 is out of range at subpath .pair [type].");
    // The three wrappers take no step but unwrap and report an index with the same message, apart
    // from the field name.
    for (const char* field : {"maybe", "anything", "either"}) {
        EXPECT_ZORUN_ERROR(Path::fromField(field)->index(0)->type(target), PathNavigationName, "PathErrors", 2,
                           std::string("expected Unwrap, got Index at subpath .") + field + " [type].");
    }
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->index(0)->type(target), PathNavigationName, "PathErrors", 2,
                       "expected Key, got Index at subpath .scores [type].");
    EXPECT_ZORUN_ERROR(Path::fromField("hue")->index(0)->type(target), PathNavigationName, "PathErrors", 1,
                       "unsupported type " + types.color->representation() + " [type].");
}

// Assigns along each path and reads the value back along the same path, so at serves as the check
// for set.
TEST_F(PathNavigationTest, SetAssignsIntoEveryContainer) {
    struct Case {
        std::shared_ptr<Path> path;
        std::shared_ptr<Value> value;
    };
    // Several cases go beyond replacing a value. The key "new" is added to the map, p3 gets an
    // element again after its removal, the variant changes from string to int64, and the any takes
    // a value of another type.
    const std::vector<Case> cases = {
        {Path::fromField("name"), str("m")},
        {Path::fromField("numbers")->index(1), u64(99)},
        {Path::fromField("scores")->key("k"), i64(-1)},
        {Path::fromField("scores")->key("new"), i64(12)},
        {Path::fromField("where")->field("x"), i64(8)},
        {Path::fromField("maybe")->unwrap(), i64(6)},
        {Path::fromField("either")->unwrap(), i64(3)},
        {Path::fromField("anything")->unwrap(), str("any")},
        {Path::fromField("items")->position(p1), str("z")},
        {Path::fromField("items")->position(p3), str("back")},
        {Path::fromField("pair")->index(0), str("q")},
        {Path::fromField("direction")->index(0), ValueFloat::make(-1.5f)},
        {Path::fromField("turn")->index(3), ValueDouble::make(7.0)},
    };
    // The assignments build up in one document. The paths name separate portions, so an earlier
    // case does not disturb a later one.
    for (const auto& [path, value] : cases) {
        path->set(target, value);
        EXPECT_TRUE(sameValue(value, path->at(target))) << path->representation();
    }
    // The map began with "k" and "j". Assigning to "k" replaced its value and "new" was added,
    // which makes three.
    EXPECT_EQ(ValueMap::cast(doc->at("scores"))->size(), 3u);

    // at fails on an empty optional, but set can fill it: unwrap as the last step of an assignment
    // does not need a value to be there.
    doc->set("maybe", ValueOptional::make(TypeOptional::make(TypeInt64::instance())));
    Path::fromField("maybe")->unwrap()->set(target, i64(1));
    EXPECT_TRUE(sameValue(i64(1), Path::fromField("maybe")->unwrap()->at(target)));
}

TEST_F(PathNavigationTest, SetErrorsChangeNothing) {
    // The copy must be independent of target. If the two shared portions, a stray change would
    // appear in both and the comparison at the end would not notice it.
    const auto before = Value::copy(target);
    EXPECT_ZORUN_ERROR(Path::make()->set(target, str("x")), PathNavigationName, "PathErrors", 0,
                       "unexpected root Path [set].");
    // Entry and element steps make a path that is not regular, which set refuses with code 20 even
    // though at can follow the same path.
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->entry(str("k"))->index(0)->set(target, str("x")),
                       PathNavigationName, "PathErrors", 20, "the path .scores['k'].entry[0] is not regular [set].");
    EXPECT_ZORUN_ERROR(Path::fromField("tags")->element(0)->set(target, str("x")), PathNavigationName, "PathErrors",
                       20, "the path .tags.element[0] is not regular [set].");
    // An index step is regular, so this path passes that check and fails later, at the set itself,
    // which takes no assignment by index.
    EXPECT_ZORUN_ERROR(Path::fromField("tags")->index(0)->set(target, str("x")), PathNavigationName, "PathErrors", 1,
                       "unsupported type set<string> [set].");
    EXPECT_ZORUN_ERROR(Path::fromField("maybe")->index(0)->set(target, i64(1)), PathNavigationName, "PathErrors", 2,
                       "expected Unwrap, got Index at subpath .maybe [set].");
    EXPECT_ZORUN_ERROR(Path::fromField("hue")->index(0)->set(target, i64(1)), PathNavigationName, "PathErrors", 1,
                       "unsupported type " + types.color->representation() + " [set].");
    // The step is fine and the value is of the wrong type. The vector makes this check before it
    // stores anything.
    EXPECT_ZORUN_ERROR(Path::fromField("numbers")->index(0)->set(target, str("x")), "Zorun.ValueVector", "TypeErrors",
                       110, "expected uint64, got string [set].");
    // This position was not inserted, so the array refuses it with code 30. The removed p3, by
    // contrast, can be assigned again.
    EXPECT_ZORUN_ERROR(Path::fromField("items")->position(sequenceId(0x40))->set(target, str("x")),
                       "Zorun.ValueXArray", "ContainerErrors", 30,
                       "Position " + sequenceId(0x40).representation() + " not found [set].");
    // Compares the whole document once after all the failed calls, so a partial write by any one
    // of them would show here.
    EXPECT_TRUE(sameValue(before, target));
}

}  // namespace
}  // namespace Zorun::Testing
