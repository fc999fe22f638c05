// The one-line HTML of values in representation and description mode.

#include "HtmlTestSupport.h"
#include "core/html/Zorun_HtmlValueRenderer.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeEnumerationCase.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVoid.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zorun::Testing {
namespace {

// Checks the one-line HTML of values against exact strings in two modes: representation, which
// shows the value alone, and description, which as a rule adds a colon and the type's HTML. Tables
// of RenderCase rows go through check, which renders a row's value in both modes and compares each
// with its own expected text. Annotations inside a value follow narrower rules, which the tables
// set out kind by kind. The tests on unknown kinds, deep nesting and endless matrices call the
// renderer directly, because they expect an error instead of text.
struct RenderCase {
    std::string name;
    std::shared_ptr<Value> value;
    std::string representation;
    std::string description;
};

class HtmlValueRendererTest : public ::testing::Test {
protected:
    // Uses EXPECT and not ASSERT, so a failing row does not hide the ones after it, and the row's
    // name tells which one failed.
    static void check(const std::vector<RenderCase>& cases) {
        for (const RenderCase& c : cases) {
            EXPECT_EQ(HtmlValueRenderer::representation(c.value), c.representation) << c.name;
            EXPECT_EQ(HtmlValueRenderer::description(c.value), c.description) << c.name;
        }
    }

    // Makes a new value on each call. The names x and label have to match the fields of
    // types.point.
    std::shared_ptr<ValueStructure> point(std::int32_t x, const std::string& label) const {
        auto value = ValueStructure::make(types.point);
        value->set("x", int32Value(x));
        value->set("label", stringValue(label));
        return value;
    }

    HtmlTypes types;
    const std::string Int32 = zt("int32");
};

TEST_F(HtmlValueRendererTest, Scalars) {
    const UUId id("0a0b0c0d-0e0f-4001-8203-040506070809");
    const auto keyType = TypeKey::make(types.person);
    // A key is annotated with its whole key type, not with the element's type alone.
    const std::string keyHtml = kw("key") + Lt + ut("Person") + Gt;
    // In these rows the description is the representation, a colon and the type's HTML; void is
    // the exception and reads the same in both modes. The uint64 row takes the largest value,
    // which neither a signed 64-bit number nor a double can hold exactly. The float 3 keeps its
    // decimal point as 3.0. In the string row the ampersand and the angle brackets become
    // entities, while single and double quotes stay as they are.
    check({
        {"void", ValueVoid::make(), kw("void"), kw("void")},
        {"bool", ValueBool::make(true), kw("true"), kw("true") + ":" + zt("bool")},
        {"uint8", ValueUInt8::make(7), num("7"), num("7") + ":" + zt("uint8")},
        {"int8", ValueInt8::make(-5), num("-5"), num("-5") + ":" + zt("int8")},
        {"uint64", ValueUInt64::make(UINT64_MAX), num("18446744073709551615"),
         num("18446744073709551615") + ":" + zt("uint64")},
        {"float", ValueFloat::make(3.0f), num("3.0"), num("3.0") + ":" + zt("float")},
        {"double", ValueDouble::make(0.25), num("0.25"), num("0.25") + ":" + zt("double")},
        {"blob_id", ValueBlobId::make(), uid(ZeroDigestText), uid(ZeroDigestText) + ":" + zt("blob_id")},
        {"commit_id", ValueCommitId::make(), uid(ZeroDigestText), uid(ZeroDigestText) + ":" + zt("commit_id")},
        {"uuid", ValueUUId::make(id), uid(id.toString()), uid(id.toString()) + ":" + zt("uuid")},
        {"string", stringValue("a<b>'c' & \"d\""), qt("'a&lt;b&gt;'c' &amp; \"d\"'"),
         qt("'a&lt;b&gt;'c' &amp; \"d\"'") + ":" + zt("string")},
        {"empty string", stringValue(""), qt("''"), qt("''") + ":" + zt("string")},
        {"blob", ValueBlob::make(Blob{1, 2, 3}), zt("blob") + ParenOpen + num("3") + ParenClose,
         zt("blob") + ParenOpen + num("3") + ParenClose + ":" + zt("blob")},
        {"empty blob", ValueBlob::make(Blob{}), zt("blob") + ParenOpen + num("0") + ParenClose,
         zt("blob") + ParenOpen + num("0") + ParenClose + ":" + zt("blob")},
        {"enum", ValueEnumeration::make(types.color, "green"), str(".green"), str(".green") + ":" + ut("Color")},
        {"key", ValueKey::make(keyType, id), uid(id.toString()), uid(id.toString()) + ":" + keyHtml},
        {"default key", ValueKey::make(keyType), uid(ZeroUUIdText), uid(ZeroUUIdText) + ":" + keyHtml},
    });
}

TEST_F(HtmlValueRendererTest, SequencesAndSets) {
    const auto int32Type = TypeInt32::instance();
    const auto anyType = TypeAny::instance();
    const std::string vectorOfInt32 = wrapped("vector", Int32);
    const std::string one = num("1");
    const std::string two = num("2");
    // An element is annotated in description mode when its type is any; int32 elements stay plain.
    // An any holding 1 gives Any(1) in representation, while description swaps the name and
    // parentheses for braces and annotates twice: {1:int32}:any. A nil any in description mode is
    // plain text, without the keyword span it has in representation mode.
    check({
        {"vector", vectorOf(int32Type, {int32Value(1), int32Value(2)}), BracketOpen + one + ", " + two + BracketClose,
         BracketOpen + one + ", " + two + BracketClose + ":" + vectorOfInt32},
        {"one element", vectorOf(int32Type, {int32Value(1)}), BracketOpen + one + BracketClose,
         BracketOpen + one + BracketClose + ":" + vectorOfInt32},
        {"empty vector", vectorOf(int32Type, {}), BracketOpen + BracketClose,
         BracketOpen + BracketClose + ":" + vectorOfInt32},
        {"vector of any", vectorOf(anyType, {ValueAny::make(int32Value(1))}),
         BracketOpen + zt("Any") + ParenOpen + one + ParenClose + BracketClose,
         BracketOpen + BraceOpen + one + ":" + Int32 + BraceClose + ":" + zt("any") + BracketClose + ":" +
             wrapped("vector", zt("any"))},
        // A set in ascending order reads like the vector in representation mode, with braces
        // in description mode.
        {"set", setOf(int32Type, {int32Value(2), int32Value(1)}), BracketOpen + one + ", " + two + BracketClose,
         BraceOpen + one + ", " + two + BraceClose + ":" + wrapped("set", Int32)},
        {"empty set", setOf(int32Type, {}), BracketOpen + BracketClose,
         BraceOpen + BraceClose + ":" + wrapped("set", Int32)},
        {"set of any", setOf(anyType, {ValueAny::make(int32Value(1))}),
         BracketOpen + zt("Any") + ParenOpen + one + ParenClose + BracketClose,
         BraceOpen + BraceOpen + one + ":" + Int32 + BraceClose + ":" + zt("any") + BraceClose + ":" +
             wrapped("set", zt("any"))},
        // Positions are never shown, and disabled or empty positions are left out.
        {"xarray", xarrayOf(int32Type, int32Value(7), int32Value(8), UUId("44444444-4444-4444-8444-444444444444")),
         BracketOpen + num("7") + ", " + num("8") + BracketClose,
         BracketOpen + num("7") + ", " + num("8") + BracketClose + ":" + wrapped("xarray", Int32)},
        {"xarray of any", xarrayOf(anyType, ValueAny::make(nullptr), ValueAny::make(int32Value(8)), UUId::create()),
         BracketOpen + kw("nil") + ", " + zt("Any") + ParenOpen + num("8") + ParenClose + BracketClose,
         BracketOpen + "nil:" + zt("any") + ", " + BraceOpen + num("8") + ":" + Int32 + BraceClose + ":" +
             zt("any") + BracketClose + ":" + wrapped("xarray", zt("any"))},
    });
}

TEST_F(HtmlValueRendererTest, FixedShapes) {
    auto vec = ValueVec::make(TypeVec::make(TypeFloat::instance(), 3));
    // Positions count from 0, so this sets the middle one of three and leaves 0.0 on both sides.
    vec->set(1, ValueFloat::make(1.5f));
    const std::string vecHtml = ParenOpen + num("0.0") + ", " + num("1.5") + ", " + num("0.0") + ParenClose;
    // Two columns of three rows, filled as the identity because just the type is given. Each
    // column is one group in parentheses, so the groups are (1, 0, 0) and (0, 1, 0), not three
    // rows of two.
    const auto mat = ValueMat::make(TypeMat::make(TypeInt32::instance(), 2, 3));
    const std::string matHtml = BracketOpen + ParenOpen + num("1") + ", " + num("0") + ", " + num("0") + ParenClose +
                                ", " + ParenOpen + num("0") + ", " + num("1") + ", " + num("0") + ParenClose +
                                BracketClose;
    // Two columns without rows still print two empty groups.
    const auto noRows = ValueMat::make(TypeMat::make(TypeInt32::instance(), 2, 0));
    // Without columns there is no group to print, so the outer brackets stand empty although the
    // type has three rows.
    const auto noColumns = ValueMat::make(TypeMat::make(TypeInt32::instance(), 0, 3));
    // The any member stays Any(1) in description mode too, where an any in a vector would turn
    // into {1:int32}:any.
    const auto tuple = ValueTuple::make({ValueAny::make(int32Value(1)), int32Value(2)});
    const std::string tupleHtml = ParenOpen + zt("Any") + ParenOpen + num("1") + ParenClose + ", " + num("2") +
                                  ParenClose;
    check({
        {"vec", vec, vecHtml, vecHtml + ":" + wrapped("vec", zt("float") + "," + num("3"))},
        {"mat", mat, matHtml, matHtml + ":" + wrapped("mat", Int32 + "," + num("2") + "," + num("3"))},
        {"mat without rows", noRows, BracketOpen + ParenOpen + ParenClose + ", " + ParenOpen + ParenClose + BracketClose,
         BracketOpen + ParenOpen + ParenClose + ", " + ParenOpen + ParenClose + BracketClose + ":" +
             wrapped("mat", Int32 + "," + num("2") + "," + num("0"))},
        {"mat without columns", noColumns, BracketOpen + BracketClose,
         BracketOpen + BracketClose + ":" + wrapped("mat", Int32 + "," + num("0") + "," + num("3"))},
        // Tuple members are never annotated, whatever their type.
        {"tuple", tuple, tupleHtml, tupleHtml + ":" + wrapped("tuple", zt("any") + ", " + Int32)},
    });
}

TEST_F(HtmlValueRendererTest, MatrixWithoutRowsCannotClaimEndlessHtml) {
    // A few bytes of a type read from outside can claim this many empty columns.
    const auto mat = ValueMat::make(TypeMat::make(TypeInt32::instance(), std::uint64_t{1} << 40, 0));
    const std::string message = "the HTML of a matrix of 1099511627776 columns without rows is too long [reprValue].";
    EXPECT_ZORUN_ERROR(HtmlValueRenderer::representation(mat), "Zorun.HtmlValueRenderer", "GeneralErrors", 0, message);
    // Description fails with the same message, reprValue included, so the function name does not
    // tell the modes apart here.
    EXPECT_ZORUN_ERROR(HtmlValueRenderer::description(mat), "Zorun.HtmlValueRenderer", "GeneralErrors", 0, message);
}

TEST_F(HtmlValueRendererTest, WrappersAndMaps) {
    const auto optionalType = TypeOptional::make(TypeInt32::instance());
    const std::string optionalHtml = wrapped("optional", Int32);
    const auto variantType = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    const std::string variantHtml = Int32 + "|" + zt("string");
    // Holds one filled any and one nil, so both forms appear as map values.
    const auto map = mapOf(TypeString::instance(), TypeAny::instance(),
                           {{stringValue("b"), ValueAny::make(int32Value(2))}, {stringValue("a"), ValueAny::make(nullptr)}});
    // The values are strings and not any, so description leaves them without annotations.
    const auto plainMap = mapOf(TypeInt32::instance(), TypeString::instance(), {{int32Value(1), stringValue("x")}});
    // Description turns the name and parentheses of a filled wrapper into braces with the inner
    // type inside: Optional(5) becomes {5:int32}, followed by the optional's own type. The variant
    // does the same and ends with its whole list of alternatives, int32|string, so the text shows
    // both the type held and the types possible.
    check({
        {"nil optional", ValueOptional::make(optionalType), kw("nil"), "nil:" + optionalHtml},
        {"present optional", ValueOptional::make(optionalType, int32Value(5)),
         zt("Optional") + ParenOpen + num("5") + ParenClose,
         BraceOpen + num("5") + ":" + Int32 + BraceClose + ":" + optionalHtml},
        {"nil any", ValueAny::make(nullptr), kw("nil"), "nil:" + zt("any")},
        {"any", ValueAny::make(stringValue("s")), zt("Any") + ParenOpen + qt("'s'") + ParenClose,
         BraceOpen + qt("'s'") + ":" + zt("string") + BraceClose + ":" + zt("any")},
        {"variant", ValueVariant::make(variantType, stringValue("x")), zt("Variant") + ParenOpen + qt("'x'") + ParenClose,
         BraceOpen + qt("'x'") + ":" + zt("string") + BraceClose + ":" + variantHtml},
        // Keys ascending; the map<string, any> values carry their annotations, the keys none.
        {"map", map,
         BraceOpen + qt("'a'") + ": " + kw("nil") + ", " + qt("'b'") + ": " + zt("Any") + ParenOpen + num("2") +
             ParenClose + BraceClose,
         BraceOpen + qt("'a'") + ": nil:" + zt("any") + ", " + qt("'b'") + ": " + BraceOpen + num("2") + ":" + Int32 +
             BraceClose + ":" + zt("any") + BraceClose + ":" + wrapped("map", zt("string") + "," + zt("any"))},
        {"plain map", plainMap, BraceOpen + num("1") + ": " + qt("'x'") + BraceClose,
         BraceOpen + num("1") + ": " + qt("'x'") + BraceClose + ":" + wrapped("map", Int32 + "," + zt("string"))},
        {"empty map", mapOf(TypeInt32::instance(), TypeInt32::instance(), {}), BraceOpen + BraceClose,
         BraceOpen + BraceClose + ":" + wrapped("map", Int32 + "," + Int32)},
    });
}

TEST_F(HtmlValueRendererTest, StructuresAnnotateEveryFieldInDescriptionMode) {
    const auto value = point(1, "hi");
    // The equals sign has no spaces around it, unlike in the indented layout.
    EXPECT_EQ(HtmlValueRenderer::representation(value),
              BraceOpen + "x" + Equal + num("1") + ", label" + Equal + qt("'hi'") + BraceClose);
    // Both fields are annotated although neither is an any, which sets structures apart from
    // vectors, tuples and maps. The text reads {x=1:int32, label='hi':string}:Point.
    EXPECT_EQ(HtmlValueRenderer::description(value), BraceOpen + "x" + Equal + num("1") + ":" + Int32 + ", label" +
                                                         Equal + qt("'hi'") + ":" + zt("string") + BraceClose + ":" +
                                                         ut("Point"));
}

TEST_F(HtmlValueRendererTest, NamesFromDefinitionsAreEscaped) {
    // Field and case names are not checked as identifiers when a type is made directly.
    auto fields = TypeStructureDescriptor::make("Odd", "");
    // The name is a piece of markup and would act as a tag if it reached a page unescaped.
    fields->addField("<b>", TypeInt32::instance(), "");
    // The type shown after a value comes from this TypeName and not from the descriptor's Odd, as
    // the expected text shows.
    const auto structure = TypeStructure::make(TypeName("<i>"), UUId::create(), fields);
    auto cases = TypeEnumerationDescriptor::make("<u>", "");
    cases->addCase("<s>", "");
    const auto enumeration = TypeEnumeration::make(TypeName("<u>"), UUId::create(), cases);
    // Covers two places at once: the field name inside the braces and the type name after them.
    EXPECT_EQ(HtmlValueRenderer::description(ValueStructure::make(structure)),
              BraceOpen + "&lt;b&gt;" + Equal + num("0") + ":" + Int32 + BraceClose + ":" + ut("&lt;i&gt;"));
    // Made without a case, the value takes the single one added above, and its name is escaped
    // behind the dot.
    EXPECT_EQ(HtmlValueRenderer::description(ValueEnumeration::make(enumeration)),
              str(".&lt;s&gt;") + ":" + ut("&lt;u&gt;"));
}

TEST_F(HtmlValueRendererTest, UnknownCodeRaisesTheUnhandledTypePanic) {
    const auto unknown = std::make_shared<UnknownKindValue>();
    // The function name in brackets follows the mode here: reprValue for representation and
    // descValue for description.
    EXPECT_ZORUN_ERROR(HtmlValueRenderer::representation(unknown), "Zorun.HtmlValueRenderer", "PanicErrors", 0,
                       "Panic: unhandled type unknown [reprValue].");
    EXPECT_ZORUN_ERROR(HtmlValueRenderer::description(unknown), "Zorun.HtmlValueRenderer", "PanicErrors", 0,
                       "Panic: unhandled type unknown [descValue].");
    // Description stays in descValue when it goes into an any, so the nested failure reads the
    // same as the direct one.
    EXPECT_ZORUN_ERROR(HtmlValueRenderer::description(ValueAny::make(unknown)), "Zorun.HtmlValueRenderer",
                       "PanicErrors", 0, "Panic: unhandled type unknown [descValue].");
}

TEST_F(HtmlValueRendererTest, NestingBeyondTheLimitIsRefused) {
    std::shared_ptr<Value> value = int32Value(1);
    // The int32 is level 1 and 1023 wraps follow, which makes 1024 levels, the deepest value both
    // modes accept.
    for (int i = 1; i < 1024; ++i) {
        value = ValueAny::make(value);
    }
    EXPECT_NO_THROW(HtmlValueRenderer::representation(value));
    EXPECT_NO_THROW(HtmlValueRenderer::description(value));
    // Replaces the accepted value with one of 1025 levels, which both modes have to refuse, each
    // under its own function name.
    value = ValueAny::make(value);
    EXPECT_ZORUN_ERROR(HtmlValueRenderer::representation(value), "Zorun.HtmlValueRenderer", "GeneralErrors", 0,
                       "the value is nested deeper than 1024 levels [reprValue].");
    EXPECT_ZORUN_ERROR(HtmlValueRenderer::description(value), "Zorun.HtmlValueRenderer", "GeneralErrors", 0,
                       "the value is nested deeper than 1024 levels [descValue].");
}

}  // namespace
}  // namespace Zorun::Testing
