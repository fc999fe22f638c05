// Paths: making and appending steps, derived paths, queries, texts, and the errors of
// the path domain.

#include "PathTestValues.h"
#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_PathErrors.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun::Testing {
namespace {

// Checks paths as lists of step records. The from... calls start a path with one step, and the
// chained calls append to that same object, while parent, fromComponent and the like return new
// paths and leave the source alone. Most tests compare a path's text; pointer comparisons are used
// where it matters whether a record is shared. The last test calls the error makers directly,
// without running the path operation that would raise them.
const std::string PathComponentName = "Zorun.Path";

TEST(PathTest, StepTextsConcatenateIntoThePathText) {
    const UUId position("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    struct Case {
        std::shared_ptr<Path> path;
        std::string text;
    };
    // The root prints "." only when there are no steps at all. Key and Index print as bare
    // brackets, while Entry and Element add a word that tells them apart. The set key made from
    // "b", "a" prints in the set's own order.
    const std::vector<Case> cases = {
        {Path::make(), "."},
        {Path::fromField("doc")->index(2)->unwrap()->field("name"), ".doc[2]!.name"},
        {Path::fromKey("k")->entry(u64(7)), "['k'][7].entry"},
        {Path::fromPosition(position), "[{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}]"},
        {Path::fromElement(3)->key(i64(-4)), ".element[3][-4]"},
        {Path::fromUnwrap()->unwrap(), "!!"},
        {Path::fromKey(stringSet({"b", "a"})), "[{'a', 'b'}]"},
    };
    for (const auto& [path, text] : cases) {
        EXPECT_EQ(path->representation(), text);
    }
}

TEST(PathTest, PrefixTextsStopBeforeTheCountedStep) {
    const auto path = Path::fromField("a")->index(1)->unwrap();
    // No steps give an empty text here, even for the root, whose full text is ".". The argument
    // counts steps, so 3 covers this whole path.
    EXPECT_EQ(path->representationOfPrefix(0), "");
    EXPECT_EQ(path->representationOfPrefix(2), ".a[1]");
    EXPECT_EQ(path->representationOfPrefix(3), ".a[1]!");
    EXPECT_EQ(Path::make()->representationOfPrefix(0), "");
}

TEST(PathTest, ComponentTextNamesKindAndDescribesValue) {
    const auto path = Path::fromIndex(2)->field("x");
    // The index is held as a uint64 value and a field name as a string value, whatever literal the
    // step was made from.
    EXPECT_EQ(path->components()[0]->representation(), "{type: Index, value: 2:uint64}");
    EXPECT_EQ(path->components()[1]->representation(), "{type: Field, value: 'x':string}");
}

TEST(PathTest, AppendingChangesThePathAndReturnsIt) {
    const auto path = Path::make();
    const auto same = path->field("a")->index(0);
    // The same pointer comes back, so a path that must stay as it is has to be copied before steps
    // are chained on.
    EXPECT_EQ(same.get(), path.get());
    EXPECT_EQ(path->components().size(), 2u);

    const auto doubled = Path::fromField("a")->index(1);
    // The source grows while it is being read, so the append has to stop at the two steps present
    // at the start; otherwise it would chase its own end. Two steps become four.
    doubled->append(doubled);
    EXPECT_EQ(doubled->representation(), ".a[1].a[1]");
    // The second half holds the same records as the first, not copies of them.
    EXPECT_EQ(doubled->components()[0].get(), doubled->components()[2].get());
}

TEST(PathTest, StepsKeepACopyOfACompositeKey) {
    const auto key = stringSet({"a"});
    const auto path = Path::fromKey(key);
    const auto entryPath = Path::fromEntry(key);
    // Changes the caller's set after both paths were made. If the steps shared it, both texts
    // would show {'a', 'b'}.
    key->add(str("b"));
    EXPECT_EQ(path->representation(), "[{'a'}]");
    EXPECT_EQ(entryPath->representation(), "[{'a'}].entry");
}

TEST(PathTest, NullKeysAreRefused) {
    // The typed null selects the form of key that takes a value, since key also accepts plain
    // text, as in key("k").
    EXPECT_ZORUN_ERROR(Path::make()->key(std::shared_ptr<Value>()), PathComponentName, "ContainerErrors", 0,
                       "Unexpected null value [key].");
    // The error names entry although fromEntry was called, so the message tells which step was
    // refused, not which call began the path.
    EXPECT_ZORUN_ERROR(Path::fromEntry(nullptr), PathComponentName, "ContainerErrors", 0,
                       "Unexpected null value [entry].");
}

TEST(PathTest, CopiesShareRecordsButNotTheStepList) {
    const auto path = Path::fromField("a");
    const auto copy = path->copy();
    // Only the copy's list grows; the step both paths began with remains one shared record.
    copy->index(1);
    EXPECT_EQ(path->representation(), ".a");
    EXPECT_EQ(copy->components()[0].get(), path->components()[0].get());
}

TEST(PathTest, DerivedPaths) {
    const auto path = Path::fromField("a")->index(1)->field("b");
    // parent drops the last step, and a path of one step gives the root.
    EXPECT_EQ(path->parent()->representation(), ".a[1]");
    EXPECT_TRUE(Path::fromField("a")->parent()->isRoot());
    EXPECT_EQ(path->lastComponent()->representation(), ".b");
    EXPECT_TRUE(Path::make()->lastComponent()->isRoot());
    // fromComponent(n) leaves out the first n steps and toComponent(n) keeps just those, so for
    // the same n the two halves make up the path.
    EXPECT_EQ(path->fromComponent(1)->representation(), "[1].b");
    EXPECT_EQ(path->fromComponent(2)->representation(), ".b");
    EXPECT_EQ(path->toComponent(0)->representation(), ".");
    // A count equal to the number of steps is allowed and gives the whole path.
    EXPECT_TRUE(*path->toComponent(3) == *path);
    EXPECT_EQ(path->toComponent(1)->representation(), ".a");
    // None of the calls above may have changed the source, unlike the appending calls.
    EXPECT_EQ(path->representation(), ".a[1].b");

    // The list starts with the path itself and gets one step shorter each time down to the root,
    // so two steps give three entries and the root gives one.
    const auto ancestors = Path::fromField("a")->index(1)->ancestors();
    ASSERT_EQ(ancestors.size(), 3u);
    EXPECT_EQ(ancestors[0]->representation(), ".a[1]");
    EXPECT_EQ(ancestors[1]->representation(), ".a");
    EXPECT_TRUE(ancestors[2]->isRoot());
    ASSERT_EQ(Path::make()->ancestors().size(), 1u);
    EXPECT_TRUE(Path::make()->ancestors()[0]->isRoot());
}

TEST(PathTest, DerivedPathErrors) {
    const auto path = Path::fromField("a")->index(1);
    EXPECT_ZORUN_ERROR(Path::make()->parent(), PathComponentName, "PathErrors", 0, "unexpected root Path [parent].");
    EXPECT_ZORUN_ERROR(Path::make()->lastComponentValue(), PathComponentName, "PathErrors", 0,
                       "unexpected root Path [lastComponentValue].");
    // The limits differ: with two steps fromComponent refuses 2, as no step starts there, while
    // toComponent accepts 2 and refuses 3.
    EXPECT_ZORUN_ERROR(path->fromComponent(2), PathComponentName, "PathErrors", 20,
                       "invalid index 2 [fromComponent].");
    // The root has no step 0, so even 0 is refused; fromComponent never returns an empty path.
    EXPECT_ZORUN_ERROR(Path::make()->fromComponent(0), PathComponentName, "PathErrors", 20,
                       "invalid index 0 [fromComponent].");
    EXPECT_ZORUN_ERROR(path->toComponent(3), PathComponentName, "PathErrors", 20, "invalid index 3 [toComponent].");
}

TEST(PathTest, LastComponentValueIsTheStepsOwnValue) {
    const auto path = Path::fromField("a")->key(u64(5));
    // The step's own object is returned, not a copy, so changing it would change the path.
    EXPECT_EQ(path->lastComponentValue().get(), path->components()[1]->value().get());
    EXPECT_TRUE(sameValue(u64(5), path->lastComponentValue()));
}

TEST(PathTest, RegularityAndKindQueries) {
    struct Case {
        std::shared_ptr<Path> path;
        bool regular;
        bool entryKey;
        bool element;
    };
    // The three answers are not opposites of each other. One Entry or Element step makes a path
    // irregular, but .m['k'].entry is neither a key path nor an element path, and the last row is
    // both. An entry counts as a key only with index 0 after it, and a later entry followed by
    // index 1 makes the answer false again.
    const std::vector<Case> cases = {
        {Path::make(), true, false, false},
        {Path::fromField("m")->key("k")->index(0), true, false, false},
        {Path::fromField("m")->entry(str("k")), false, false, false},
        {Path::fromField("m")->entry(str("k"))->index(0), false, true, false},
        {Path::fromField("m")->entry(str("k"))->index(0)->field("x"), false, true, false},
        {Path::fromField("m")->entry(str("k"))->index(1), false, false, false},
        {Path::fromEntry(str("k"))->index(0)->entry(str("j"))->index(1), false, false, false},
        {Path::fromEntry(str("k"))->field("x"), false, false, false},
        {Path::fromField("s")->element(0), false, false, true},
        {Path::fromElement(0)->entry(str("k"))->index(0), false, true, true},
    };
    for (const auto& [path, regular, entryKey, element] : cases) {
        // The path's text is added to a failure so that the row can be found.
        EXPECT_EQ(path->isRegular(), regular) << path->representation();
        EXPECT_EQ(path->isEntryKeyPath(), entryKey) << path->representation();
        EXPECT_EQ(path->isElementPath(), element) << path->representation();
    }
}

TEST(PathTest, PrefixIsSymmetricAndEqualityComparesValues) {
    const auto a = Path::fromField("a");
    const auto ab = Path::fromField("a")->field("b");
    // Only the steps both paths have are compared, so the shorter one may stand on either side and
    // the root matches everything. A caller that needs a direction must compare lengths too.
    EXPECT_TRUE(a->hasPrefix(ab));
    EXPECT_TRUE(ab->hasPrefix(a));
    EXPECT_TRUE(a->hasPrefix(Path::make()));
    EXPECT_TRUE(Path::make()->hasPrefix(a));
    EXPECT_FALSE(a->hasPrefix(Path::fromField("b")));
    // Both steps hold the number 1, but the kinds differ, and that is enough to refuse.
    EXPECT_FALSE(Path::fromIndex(1)->hasPrefix(Path::fromElement(1)));

    EXPECT_TRUE(*Path::fromField("a")->key(u64(1)) == *Path::fromField("a")->key(u64(1)));
    // The type of the key counts: 1 as uint64 and 1 as uint8 are different keys.
    EXPECT_FALSE(*Path::fromKey(u64(1)) == *Path::fromKey(u8(1)));
    // Equality also needs the same number of steps, though hasPrefix accepts this very pair both
    // ways.
    EXPECT_FALSE(*a == *ab);
    EXPECT_FALSE(*ab == *a);
    EXPECT_TRUE(*Path::make() == *Path::make());
}

TEST(PathErrorsTest, MessagesCodesAndComponent) {
    // The path is a temporary that ends with this line; the copied pointer keeps its record alive
    // for the table below.
    const auto step = Path::fromKey("k")->components()[0];
    const auto path = Path::fromField("m")->entry(str("k"));
    struct Case {
        Error error;
        std::int64_t code;
        std::string message;
    };
    // Code 20 is shared by four makers, so only the message tells them apart. The out-of-range
    // maker joins name and size, "Vec" and 3 giving Vec3. The index 18446744073709551615 is the
    // largest uint64 and would print as -1 if it were treated as signed.
    const std::vector<Case> cases = {
        {PathErrors::unexpectedRootPath("C", "x"), 0, "unexpected root Path [x]."},
        {PathErrors::unsupportedType("C", "x", stringToInt64()), 1, "unsupported type map<string, int64> [x]."},
        {PathErrors::expectedAtSubpath("C", "at", *step, PathComponentType::Index, ".a"), 2,
         "expected Index, got Key at subpath .a [at]."},
        {PathErrors::indexOutOfRangeAtSubpath("C", "x", "Vec", 3, ".d"), 10, "Vec3 is out of range at subpath .d [x]."},
        {PathErrors::notRegular("C", "set", *path), 20, "the path .m['k'].entry is not regular [set]."},
        {PathErrors::notEntryKeyPath("C", "x", ".m"), 20, "the subpath .m is not an path for a key of an entry [x]."},
        {PathErrors::notElementPath("C", "x", ".s"), 20, "the subpath .s is not a path for an element of a set [x]."},
        {PathErrors::invalidIndex("C", "x", 18446744073709551615ULL), 20, "invalid index 18446744073709551615 [x]."},
        {PathErrors::isRegular("C", "patch", *Path::fromField("a")), 21, "the path .a is regular [patch]."},
    };
    for (const auto& [error, code, message] : cases) {
        EXPECT_EQ(error.component(), "C");
        EXPECT_EQ(error.domain(), "PathErrors");
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

}  // namespace
}  // namespace Zorun::Testing
