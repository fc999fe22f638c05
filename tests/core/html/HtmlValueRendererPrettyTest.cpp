// The indented HTML of values: the block layout of every composite kind, the wrapper
// layout, scalars, and where type annotations stand.

#include "HtmlTestSupport.h"
#include "core/html/Zorun_HtmlValueRendererPretty.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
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
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVoid.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace Zorun::Testing {
namespace {

// The block of the items between the brackets: each item in a div, a comma after all
// but the last.
std::string block(const std::string& open, std::initializer_list<std::string> items, const std::string& close) {
    // The indented div is written even when there are no items, so an empty block still has an
    // empty div between its brackets.
    std::string html = open + "<div class='ch_indented'>";
    std::size_t i = 0;
    for (const std::string& item : items) {
        // i is raised before it is compared, so it holds the item's place counted from 1. With two
        // items, 1 is below 2 and adds a comma, while 2 is not and adds none. The comma lands
        // inside the item's div.
        html += "<div>" + item + (++i < items.size() ? "," : "") + "</div>";
    }
    return html + "</div>" + close;
}

// Builds one map or xarray entry for use as an item of block. An annotation has to be part of the
// key or value passed in.
std::string pair(const std::string& key, const std::string& value) {
    return key + "&nbsp;" + op(":") + "&nbsp;" + value;
}

// Holds the types and the int32 span that the tests share. Its render helper leaves annotations
// off unless a test passes true.
class HtmlValueRendererPrettyTest : public ::testing::Test {
protected:
    static std::string render(const std::shared_ptr<Value>& value, bool showType = false) {
        return HtmlValueRendererPretty::render(value, showType);
    }

    HtmlTypes types;
    const std::string Int32 = zt("int32");
};

TEST_F(HtmlValueRendererPrettyTest, StructureWithANestedVector) {
    const auto tagged = types.registry->createStructure(
        Geo, structureDescriptor("Tagged", {{"x", TypeInt32::instance()},
                                            {"tags", TypeVector::make(TypeString::instance())}}));
    auto value = ValueStructure::make(tagged);
    value->set("x", int32Value(1));
    value->set("tags", vectorOf(TypeString::instance(), {stringValue("one"), stringValue("two")}));
    // Written out by hand instead of with block, so this test does not depend on that helper. The
    // vector's block opens right after the equals sign, inside the div of its field, and its
    // closing bracket comes before that div ends.
    const std::string expected = BraceOpen +
                                 "<div class='ch_indented'>"
                                 "<div>x&nbsp;" +
                                 Equal + "&nbsp;" + num("1") +
                                 ",</div>"
                                 "<div>tags&nbsp;" +
                                 Equal + "&nbsp;" + BracketOpen +
                                 "<div class='ch_indented'><div>" + qt("'one'") + ",</div><div>" + qt("'two'") +
                                 "</div></div>" + BracketClose + "</div></div>" + BraceClose;
    EXPECT_EQ(render(value), expected);
}

TEST_F(HtmlValueRendererPrettyTest, EmptyAndSingleItemBlocks) {
    // The vector takes brackets; set, map and xarray take braces. In each case the indented div
    // stays, with nothing in it.
    EXPECT_EQ(render(vectorOf(TypeInt32::instance(), {})), BracketOpen + "<div class='ch_indented'></div>" + BracketClose);
    EXPECT_EQ(render(setOf(TypeInt32::instance(), {})), BraceOpen + "<div class='ch_indented'></div>" + BraceClose);
    EXPECT_EQ(render(mapOf(TypeInt32::instance(), TypeInt32::instance(), {})),
              BraceOpen + "<div class='ch_indented'></div>" + BraceClose);
    EXPECT_EQ(render(ValueXArray::make(TypeXArray::make(TypeInt32::instance()))),
              BraceOpen + "<div class='ch_indented'></div>" + BraceClose);
    // A single item is also the last one, so no comma follows it.
    EXPECT_EQ(render(vectorOf(TypeInt32::instance(), {int32Value(4)})), block(BracketOpen, {num("4")}, BracketClose));
}

TEST_F(HtmlValueRendererPrettyTest, EveryCompositeKind) {
    auto vec = ValueVec::make(TypeVec::make(TypeFloat::instance(), 2));
    // Made from its type alone, a mat starts as the identity, so the 2 by 2 one holds 1, 0, 0, 1.
    const auto mat = ValueMat::make(TypeMat::make(TypeUInt8::instance(), 2, 2));
    const auto tuple = ValueTuple::make({int32Value(1), stringValue("a")});
    // Given as 3 then 1 and expected as 1 then 3, because a set renders in ascending order. The
    // map below does the same with its keys b and a.
    const auto set = setOf(TypeInt32::instance(), {int32Value(3), int32Value(1)});
    const auto map = mapOf(TypeString::instance(), TypeInt32::instance(), {{stringValue("b"), int32Value(2)}, {stringValue("a"), int32Value(1)}});
    const UUId fourth("44444444-4444-4444-8444-444444444444");
    // Holds 7 at FirstPosition and 8 at the fixed id passed last, so both position texts are known
    // in advance.
    const auto xarray = xarrayOf(TypeInt32::instance(), int32Value(7), int32Value(8), fourth);
    EXPECT_EQ(render(vec), block(ParenOpen, {num("0.0"), num("0.0")}, ParenClose));
    // Flat storage order, column after column.
    EXPECT_EQ(render(mat), block(ParenOpen, {num("1"), num("0"), num("0"), num("1")}, ParenClose));
    EXPECT_EQ(render(tuple), block(ParenOpen, {num("1"), qt("'a'")}, ParenClose));
    EXPECT_EQ(render(set), block(BraceOpen, {num("1"), num("3")}, BraceClose));
    EXPECT_EQ(render(map), block(BraceOpen, {pair(qt("'a'"), num("1")), pair(qt("'b'"), num("2"))}, BraceClose));
    // Position ids stand here as the keys of the entries, whereas the one-line renderer leaves
    // them out.
    EXPECT_EQ(render(xarray), block(BraceOpen,
                                    {pair(uid(FirstPosition.toString()), num("7")),
                                     pair(uid(fourth.toString()), num("8"))},
                                    BraceClose));
}

TEST_F(HtmlValueRendererPrettyTest, WrappersAndScalars) {
    const auto optionalType = TypeOptional::make(TypeInt32::instance());
    const auto variantType = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    const auto keyType = TypeKey::make(types.person);
    // Void gets no annotation even with showType on.
    EXPECT_EQ(render(ValueVoid::make(), true), kw("void"));
    // An empty optional is the bare nil keyword, without the Optional name and parentheses that a
    // filled one gets.
    EXPECT_EQ(render(ValueOptional::make(optionalType)), kw("nil"));
    EXPECT_EQ(render(ValueOptional::make(optionalType), true), kw("nil") + ":" + wrapped("optional", Int32));
    EXPECT_EQ(render(ValueOptional::make(optionalType, int32Value(5))), zt("Optional") + ParenOpen + num("5") + ParenClose);
    EXPECT_EQ(render(ValueAny::make(nullptr), true), kw("nil") + ":" + zt("any"));
    // Both levels are annotated, the inner type inside the parentheses and the outer one after
    // them, which reads as Any(5:int32):any.
    EXPECT_EQ(render(ValueAny::make(int32Value(5)), true),
              zt("Any") + ParenOpen + num("5") + ":" + Int32 + ParenClose + ":" + zt("any"));
    EXPECT_EQ(render(ValueVariant::make(variantType, stringValue("x"))), zt("Variant") + ParenOpen + qt("'x'") + ParenClose);
    EXPECT_EQ(render(ValueBool::make(false)), kw("false"));
    // A blob shows its size in bytes and not its content: the three bytes here give 3, and the
    // empty blob below gives 0.
    EXPECT_EQ(render(ValueBlob::make(Blob{1, 2, 3})), zt("blob") + ParenOpen + num("3") + ParenClose);
    EXPECT_EQ(render(ValueBlob::make(Blob{})), zt("blob") + ParenOpen + num("0") + ParenClose);
    EXPECT_EQ(render(ValueEnumeration::make(types.color, "red")), str(".red"));
    EXPECT_EQ(render(ValueKey::make(keyType)), uid(ZeroUUIdText));
    EXPECT_EQ(render(ValueBlobId::make()), uid(ZeroDigestText));
    EXPECT_EQ(render(ValueCommitId::make()), uid(ZeroDigestText));
    // Angle brackets become entities, but the single quote inside the text is left as it is and
    // ends up next to the closing quote.
    EXPECT_EQ(render(stringValue("<script>'")), qt("'&lt;script&gt;''"));
}

TEST_F(HtmlValueRendererPrettyTest, AnnotationsWithShowType) {
    // An element's annotation comes before its comma, so the items read 1:int32, and 2:int32. The
    // vector's own type follows the closing bracket.
    EXPECT_EQ(render(vectorOf(TypeInt32::instance(), {int32Value(1), int32Value(2)}), true),
              block(BracketOpen, {num("1") + ":" + Int32, num("2") + ":" + Int32}, BracketClose) + ":" +
                  wrapped("vector", Int32));
    // The elements of a vec are never annotated.
    EXPECT_EQ(render(ValueVec::make(TypeVec::make(TypeFloat::instance(), 3)), true),
              block(ParenOpen, {num("0.0"), num("0.0"), num("0.0")}, ParenClose) + ":" +
                  wrapped("vec", zt("float") + "," + num("3")));
    // A key's annotation stands before the non-breaking space of the colon.
    EXPECT_EQ(render(mapOf(TypeString::instance(), TypeInt32::instance(), {{stringValue("a"), int32Value(1)}}), true),
              block(BraceOpen, {pair(qt("'a'") + ":" + zt("string"), num("1") + ":" + Int32)}, BraceClose) + ":" +
                  wrapped("map", zt("string") + "," + Int32));
    // Xarray positions carry no annotation.
    const UUId fourth("44444444-4444-4444-8444-444444444444");
    EXPECT_EQ(render(xarrayOf(TypeInt32::instance(), int32Value(7), int32Value(8), fourth), true),
              block(BraceOpen,
                    {pair(uid(FirstPosition.toString()), num("7") + ":" + Int32),
                     pair(uid(fourth.toString()), num("8") + ":" + Int32)},
                    BraceClose) +
                  ":" + wrapped("xarray", Int32));
    // No field is set, so the defaults of the field types are rendered, such as 0 for x.
    auto point = ValueStructure::make(types.point);
    EXPECT_EQ(render(point, true),
              block(BraceOpen,
                    {"x&nbsp;" + Equal + "&nbsp;" + num("0") + ":" + Int32,
                     "label&nbsp;" + Equal + "&nbsp;" + qt("''") + ":" + zt("string")},
                    BraceClose) +
                  ":" + ut("Point"));
}

TEST_F(HtmlValueRendererPrettyTest, ErrorsOfUnknownCodesAndDeepNesting) {
    // The unknown value sits in an any inside a vector, so the panic has to come up through both
    // levels to reach the caller.
    EXPECT_ZORUN_ERROR(render(vectorOf(TypeAny::instance(), {ValueAny::make(std::make_shared<UnknownKindValue>())})),
                       "Zorun.HtmlValueRendererPretty", "PanicErrors", 0, "Panic: unhandled type unknown [renderValue].");
    std::shared_ptr<Value> value = int32Value(1);
    // The int32 counts as the first level, so 1023 wraps give a value of exactly 1024 levels.
    for (int i = 1; i < 1024; ++i) {
        value = ValueAny::make(value);
    }
    // Annotations are on here, yet the type of a ValueAny is the flat any however deep the value
    // goes, so type nesting adds nothing to the depth.
    EXPECT_NO_THROW(render(value, true));
    // This wrap adds the 1025th level.
    EXPECT_ZORUN_ERROR(render(ValueAny::make(value)), "Zorun.HtmlValueRendererPretty", "GeneralErrors", 0,
                       "the value is nested deeper than 1024 levels [renderValue].");
}

}  // namespace
}  // namespace Zorun::Testing
