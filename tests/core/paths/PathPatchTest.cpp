// Patching map keys and set elements, regularising paths, and the element and
// entry-key information of a path.

#include "PathTestValues.h"
#include "core/paths/Zorun_Path.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun::Testing {
namespace {

// Checks how a path rewrites a map key or a set element in place, and how such a path is turned
// into a regular one or split into its parts. The fixture fills three fields of a fresh document;
// a patch test builds a path by chaining steps, applies it to target and reads the field back.
// Refusals are compared by component, domain, code and message. The last three tests use no
// document: they compare the texts and step records of the paths they get back.
const std::string PathPatchName = "Zorun.Path";

class PathPatchTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a patch in one test never reaches the
    // next.
    PathPatchTest() {
        doc->set("scores", stringInt64Map({{"k", 1}, {"j", 2}}));
        doc->set("tags", stringSet({"a", "c"}));
        doc->set("where", types.makePoint(3, 4));
    }

    // Looks the field up in doc at each call, so it shows the present state even if a patch put
    // another map object there.
    std::shared_ptr<ValueMap> scores() const {
        return ValueMap::cast(doc->at("scores"));
    }
    std::shared_ptr<ValueSet> tags() const {
        return ValueSet::cast(doc->at("tags"));
    }

    // Must stay declared before doc: members are initialised in declaration order, and doc calls
    // types.makeDoc().
    PathTestTypes types;
    std::shared_ptr<ValueStructure> doc = types.makeDoc();
    // The same object as doc under its base type, so what is patched through target shows up in
    // scores() and tags().
    std::shared_ptr<Value> target = doc;
};

TEST_F(PathPatchTest, EntryKeyPatchMovesTheValueToTheNewKey) {
    // index(0) after the entry step names the key half of the entry, so 'k' is renamed to 'm' and
    // the value 1 goes with it.
    Path::fromField("scores")->entry(str("k"))->index(0)->patch(target, str("m"));
    EXPECT_TRUE(sameValue(stringInt64Map({{"m", 1}, {"j", 2}}), scores()));

    // A new key already present replaces the entry under it.
    Path::fromField("scores")->entry(str("m"))->index(0)->patch(target, str("j"));
    // Before this patch 'm' held 1 and 'j' held 2. The moved value 1 wins, 2 is lost and the map
    // shrinks to one entry.
    EXPECT_TRUE(sameValue(stringInt64Map({{"j", 1}}), scores()));
}

// index(1) names the value half of an entry, yet patch still renames the key. A caller that needs
// the difference has to ask isEntryKeyPath, which is false for such a path.
TEST_F(PathPatchTest, TheStepAfterTheEntryIsNotExamined) {
    Path::fromField("scores")->entry(str("k"))->index(1)->patch(target, str("z"));
    EXPECT_TRUE(sameValue(stringInt64Map({{"z", 1}, {"j", 2}}), scores()));
}

TEST_F(PathPatchTest, ElementPatchReplacesTheElementAtTheRank) {
    // Ranks follow the order the set keeps, so in {'a', 'c'} rank 0 is 'a'.
    Path::fromField("tags")->element(0)->patch(target, str("b"));
    EXPECT_TRUE(sameValue(stringSet({"b", "c"}), tags()));
    // 'c' is already in the set, so replacing 'b' by it leaves one element and no duplicate.
    Path::fromField("tags")->element(0)->patch(target, str("c"));
    EXPECT_TRUE(sameValue(stringSet({"c"}), tags()));
}

TEST_F(PathPatchTest, PatchInsideAnElementReinsertsIt) {
    const auto points = ValueSet::make(TypeSet::make(types.point));
    points->add(types.makePoint(1, 0));
    points->add(types.makePoint(2, 0));
    const std::shared_ptr<Value> setValue = points;
    // Changing x from 1 to 5 alters where the point belongs in the set's order. It moves from rank
    // 0 to rank 1, behind (2, 0); a change in place would leave it at the wrong rank.
    Path::fromElement(0)->field("x")->patch(setValue, i64(5));
    ASSERT_EQ(points->size(), 2u);
    EXPECT_TRUE(sameValue(types.makePoint(2, 0), points->at(0)));
    EXPECT_TRUE(sameValue(types.makePoint(5, 0), points->at(1)));
}

TEST_F(PathPatchTest, PatchInsideAKeyThroughNestedLevels) {
    // map<Point, set<string>>: the key's field is patched, then a set element below a key.
    const auto map = ValueMap::make(TypeMap::make(types.point, TypeSet::make(TypeString::instance())));
    map->set(types.makePoint(1, 1), stringSet({"x"}));
    const std::shared_ptr<Value> mapValue = map;
    // The entry is found by equality, so a newly made point (1, 1) reaches the stored key. The
    // value {'x'} must then be found under (1, 9).
    Path::fromEntry(types.makePoint(1, 1))->index(0)->field("y")->patch(mapValue, i64(9));
    EXPECT_TRUE(sameValue(stringSet({"x"}), map->at(types.makePoint(1, 9))));
    EXPECT_EQ(map->size(), 1u);

    // A Key step leads to the value under the key, so the rest of the path works on the set and
    // the key stays (1, 9).
    Path::fromKey(types.makePoint(1, 9))->element(0)->patch(mapValue, str("y"));
    EXPECT_TRUE(sameValue(stringSet({"y"}), map->at(types.makePoint(1, 9))));
}

// In the case with a final Entry step, the entry stands at index 1 and the rest would start two
// steps on, at 1 + 2 = 3, past the end of a path of two steps.
TEST_F(PathPatchTest, PatchErrorsLeaveTheEntryOrElementInPlace) {
    // Taken before the first refused patch and compared after the last, so a key or element that
    // was removed and not put back would show.
    const auto before = Value::copy(target);
    // Without an Entry or Element step there is no key or element to rewrite, so a regular path is
    // refused, the root included.
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->patch(target, str("x")), PathPatchName, "PathErrors", 21,
                       "the path .scores is regular [patch].");
    EXPECT_ZORUN_ERROR(Path::make()->patch(target, str("x")), PathPatchName, "PathErrors", 21,
                       "the path . is regular [patch].");
    // An Entry step as last step has no rest to apply.
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->entry(str("k"))->patch(target, str("x")), PathPatchName,
                       "PathErrors", 20, "invalid index 3 [fromComponent].");
    // A new key of the wrong type.
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->entry(str("k"))->index(0)->patch(target, u64(1)), "Zorun.ValueMap",
                       "TypeErrors", 110, "expected string, got uint64 [set].");
    EXPECT_ZORUN_ERROR(Path::fromField("scores")->entry(str("q"))->index(0)->patch(target, str("x")),
                       "Zorun.ValueMap", "ContainerErrors", -1, "Key 'q' not found [at].");
    // A new element of the wrong type, and a rest that does not fit a string element.
    EXPECT_ZORUN_ERROR(Path::fromField("tags")->element(1)->patch(target, u64(1)), "Zorun.ValueSet", "TypeErrors",
                       110, "expected string, got uint64 [add].");
    // Element 0 is the string 'a', and a string has nothing below it for the remaining [0] to
    // reach.
    EXPECT_ZORUN_ERROR(Path::fromField("tags")->element(0)->index(0)->patch(target, str("x")), PathPatchName,
                       "PathErrors", 1, "unsupported type string [set].");
    // tags holds two elements, ranks 0 and 1, so 2 is the first rank out of range.
    EXPECT_ZORUN_ERROR(Path::fromField("tags")->element(2)->patch(target, str("x")), "Zorun.ValueSet",
                       "ContainerErrors", -2, "Index 2 is out of range [at].");
    EXPECT_ZORUN_ERROR(Path::fromField("where")->element(0)->patch(target, str("x")), "Zorun.ValueSet", "TypeErrors",
                       110, "expected set, got " + types.point->representation() + " [cast].");
    EXPECT_TRUE(sameValue(before, target));
}

// An Entry step and the Index after it become one Key step, and an Element step becomes an Index
// step.
TEST_F(PathPatchTest, Regularized) {
    struct Case {
        std::shared_ptr<Path> path;
        std::string text;
    };
    // The number after an entry is dropped: index(0), index(1) and no index at all each give
    // .m['k']. In the last row [1] and [0] come from elements and [3] from an entry key, though
    // all three print alike.
    const std::vector<Case> cases = {
        {Path::fromField("m")->entry(str("k"))->index(0)->field("x"), ".m['k'].x"},
        {Path::fromField("m")->entry(str("k"))->index(1), ".m['k']"},
        {Path::fromField("s")->element(2), ".s[2]"},
        {Path::fromField("m")->entry(str("k")), ".m['k']"},
        {Path::fromElement(1)->entry(u64(3))->index(0)->element(0), "[1][3][0]"},
    };
    for (const auto& [path, text] : cases) {
        const auto regular = path->regularized();
        EXPECT_EQ(regular->representation(), text);
        EXPECT_TRUE(regular->isRegular());
    }
    // The text cannot tell a Key step from an Index step, so the kind is checked on the record
    // itself.
    EXPECT_TRUE(Path::fromField("m")->entry(str("k"))->regularized()->components()[1]->type() ==
                PathComponentType::Key);

    const auto regularPath = Path::fromField("a")->index(2)->unwrap();
    const auto same = regularPath->regularized();
    EXPECT_TRUE(*same == *regularPath);
    // Comparing pointers shows that the steps of a path that is already regular are shared, not
    // copied.
    EXPECT_EQ(same->components()[1].get(), regularPath->components()[1].get());

    // Only an Index may follow an Entry. The subpath in the message ends before the offending
    // step.
    EXPECT_ZORUN_ERROR(Path::fromField("m")->entry(str("k"))->field("x")->regularized(), PathPatchName, "PathErrors", 2,
                       "expected Index, got Field at subpath .m['k'].entry [regularized].");
}

TEST_F(PathPatchTest, ElementInfo) {
    // The split is at the last Element step: what precedes it leads to the set, its rank is 2, and
    // what follows applies inside the element.
    const auto info = Path::fromField("a")->element(1)->field("b")->element(2)->field("c")->elementInfo();
    EXPECT_EQ(info.setPath->representation(), ".a.element[1].b");
    EXPECT_EQ(info.elementPath->representation(), ".c");
    EXPECT_EQ(info.index, 2u);

    // With nothing after the Element step the inner path is the root, not null.
    const auto last = Path::fromField("s")->element(4)->elementInfo();
    EXPECT_EQ(last.setPath->representation(), ".s");
    EXPECT_TRUE(last.elementPath->isRoot());
    EXPECT_EQ(last.index, 4u);

    // The two refusals differ in code: 21 when the path is regular, 20 when it is irregular but
    // has no Element step.
    EXPECT_ZORUN_ERROR(Path::fromField("a")->elementInfo(), PathPatchName, "PathErrors", 21,
                       "the path .a is regular [elementInfo].");
    EXPECT_ZORUN_ERROR(Path::fromField("m")->entry(str("k"))->index(0)->elementInfo(), PathPatchName, "PathErrors", 20,
                       "the subpath .m['k'].entry[0] is not a path for an element of a set [elementInfo].");
}

TEST_F(PathPatchTest, EntryKeyInfo) {
    // The split falls on entry 'k', which is followed by index 0. Entry 'j' is followed by index
    // 1, so it names a value and stays inside the key path; it also makes isEntryKeyPath false.
    const auto path = Path::fromField("m")->entry(str("k"))->index(0)->field("n")->entry(str("j"))->index(1);
    EXPECT_FALSE(path->isEntryKeyPath());
    const auto info = path->entryKeyInfo();
    EXPECT_EQ(info.mapPath->representation(), ".m");
    EXPECT_EQ(info.keyPath->representation(), ".n['j'].entry[1]");
    // The key handed out is the step's own object, so changing it would change the path as well.
    EXPECT_EQ(info.key.get(), path->components()[1]->value().get());

    // With nothing before the entry or after its index, both partial paths are the root.
    const auto simple = Path::fromEntry(u64(3))->index(0)->entryKeyInfo();
    EXPECT_TRUE(simple.mapPath->isRoot());
    EXPECT_TRUE(simple.keyPath->isRoot());
    EXPECT_TRUE(sameValue(u64(3), simple.key));

    EXPECT_ZORUN_ERROR(Path::fromIndex(0)->entryKeyInfo(), PathPatchName, "PathErrors", 21,
                       "the path [0] is regular [entryKeyInfo].");
    EXPECT_ZORUN_ERROR(Path::fromField("m")->entry(str("k"))->index(1)->entryKeyInfo(), PathPatchName, "PathErrors",
                       20, "the subpath .m['k'].entry[1] is not an path for a key of an entry [entryKeyInfo].");
    EXPECT_ZORUN_ERROR(Path::fromIndex(0)->element(0)->entryKeyInfo(), PathPatchName, "PathErrors", 20,
                       "the subpath [0].element[0] is not an path for a key of an entry [entryKeyInfo].");
}

}  // namespace
}  // namespace Zorun::Testing
