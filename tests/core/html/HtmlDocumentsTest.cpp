// The HTML of document trees: nested details, lines of leaves, value spans by kind,
// type annotations and escaping.

#include "HtmlTestSupport.h"
#include "attachments/MemoryStore.h"
#include "core/html/Zorun_DocumentBuilder.h"
#include "core/html/Zorun_DocumentNode.h"
#include "core/html/Zorun_Html.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVoid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun::Testing {
namespace {

// One line of a node without children.
std::string line(const std::string& label, const std::string& value) {
    // Label and value go in as they are, so the caller passes HTML that is already escaped and
    // wrapped in its span.
    return "<div>" + label + "&nbsp;" + op("=") + "&nbsp;" + value + "</div>";
}
// The annotation of a type.
std::string annotation(const std::string& typeHtml) { return op(":") + "&nbsp;" + typeHtml; }

// Renders documents built from one attachment and compares the whole HTML text. The expected texts
// are put together from the support header's spans and the two helpers above.
class HtmlDocumentsTest : public ::testing::Test {
protected:
    std::shared_ptr<DocumentNode> root(const std::shared_ptr<Value>& document) const {
        auto node = DocumentBuilder::buildNode(key, attachment, document, Path::make(), false);
        // The root is built directly from an empty path, so the test gives it the label itself.
        // The expected HTML relies on it being Geo::Person.data.
        node->stringComponent = attachment->identifier();
        return node;
    }
    // Renders a single root; type annotations are off unless asked for.
    std::string details(const std::shared_ptr<Value>& document, bool showType = false) const {
        return Html::documentsDetails({root(document)}, showType);
    }

    HtmlTypes types;
    const std::shared_ptr<Attachment> attachment =
        types.registry->createAttachment(Geo, "data", types.person, TypeAny::instance(), "");
    // A fixed id instead of a new one, because the key is also rendered as a value and its text
    // compared with this same id.
    const std::shared_ptr<ValueKey> key = attachment->createKey(UUId("0a0b0c0d-0e0f-4001-8203-040506070809"));
};

TEST_F(HtmlDocumentsTest, StructureOfTwoBoolsAtTheRoot) {
    // A new structure already holds both fields. The field off is not set here and is expected to
    // show its default, false.
    auto flags = ValueStructure::make(types.flags);
    flags->set("on", ValueBool::make(true));
    EXPECT_EQ(details(flags), "<details open><summary>Geo::Person.data</summary><div class='details_indent'>" +
                                  line("on", kw("true")) + line("off", kw("false")) + "</div></details>");
    // With types on, the annotation follows the label in a summary but follows the value in a
    // leaf's line.
    EXPECT_EQ(details(flags, true),
              "<details open><summary>Geo::Person.data" + annotation(ut("Flags")) +
                  "</summary><div class='details_indent'>" + line("on", kw("true") + annotation(zt("bool"))) +
                  line("off", kw("false") + annotation(zt("bool"))) + "</div></details>");
}

TEST_F(HtmlDocumentsTest, DeeperDetailsStartClosed) {
    const auto inner = TypeVector::make(TypeInt32::instance());
    // The first inner vector has a child and becomes nested details, while the second is empty and
    // is drawn as a plain line.
    const auto outer = vectorOf(inner, {vectorOf(TypeInt32::instance(), {int32Value(5)}), vectorOf(TypeInt32::instance(), {})});
    // The root's tag carries the word open. Deeper tags leave its place empty, which explains the
    // space in the second details tag.
    EXPECT_EQ(details(outer), "<details open><summary>Geo::Person.data</summary><div class='details_indent'>"
                              "<details ><summary>[0]</summary><div class='details_indent'>" +
                                  line("[0]", num("5")) + "</div></details>" + line("[1]", "0 element") +
                                  "</div></details>");
}

TEST_F(HtmlDocumentsTest, RootsWithoutChildrenAreOneLine) {
    EXPECT_EQ(details(int32Value(42)), line("Geo::Person.data", num("42")));
    EXPECT_EQ(details(int32Value(42), true), line("Geo::Person.data", num("42") + annotation(zt("int32"))));
    // An any that holds nothing has no children, so even this container kind is drawn as a line,
    // annotated with the any type itself.
    EXPECT_EQ(details(ValueAny::make(nullptr), true),
              line("Geo::Person.data", "has no value." + annotation(zt("any"))));
    // No roots give an empty text, with no wrapper around it. The roots in the next check simply
    // follow one another, without a separator.
    EXPECT_EQ(Html::documentsDetails({}, true), "");
    EXPECT_EQ(Html::documentsDetails({root(int32Value(1)), root(ValueBool::make(false))}, false),
              line("Geo::Person.data", num("1")) + line("Geo::Person.data", kw("false")));
}

TEST_F(HtmlDocumentsTest, ValueSpansByKind) {
    const UUId id("0a0b0c0d-0e0f-4001-8203-040506070809");
    // Some kinds share a style: blob ids, blobs and void use the number class, and a key shows its
    // instance id like a plain uuid, without its type. A string is quoted and escaped, and an
    // enumeration case gets a leading dot. A container's count text has no span at all.
    const std::vector<std::pair<std::shared_ptr<Value>, std::string>> cases = {
        {ValueBool::make(true), kw("true")},
        {ValueUUId::make(id), uid(id.toString())},
        {key, uid(id.toString())},
        {stringValue("a<b"), str("'a&lt;b'")},
        {ValueEnumeration::make(types.color, "green"), ut(".green")},
        {ValueDouble::make(0.5), num("0.5")},
        {ValueBlobId::make(), num(ZeroDigestText)},
        {ValueBlob::make(Blob{1, 2}), num("blob(2)")},
        {ValueVoid::make(), num("void")},
        {vectorOf(TypeInt32::instance(), {}), "0 element"},
    };
    for (const auto& [value, expected] : cases) {
        // This asks for the value part alone, so the label that root() puts on the node has no
        // effect on the result.
        EXPECT_EQ(Html::documentNodeValue(root(value)), expected) << value->representation();
    }
}

TEST_F(HtmlDocumentsTest, LabelsAndTextsFromDataAreEscaped) {
    // Markup is placed in both the key and the value. The key shows up twice, in the entry's label
    // and in the key child, and has to be escaped in both places.
    const auto map = mapOf(TypeString::instance(), TypeString::instance(), {{stringValue("<k>"), stringValue("</div>")}});
    const std::string html = details(map);
    EXPECT_EQ(html, "<details open><summary>Geo::Person.data</summary><div class='details_indent'>"
                    "<details ><summary>['&lt;k&gt;']</summary><div class='details_indent'>" +
                        line("key", str("'&lt;k&gt;'")) + line("value", str("'&lt;/div&gt;'")) +
                        "</div></details></div></details>");
    const auto node = root(int32Value(1));
    // Replaces the label after the tree is built, which shows that labels are escaped when they
    // are rendered and not when the node is made.
    node->stringComponent = "<img src=x>";
    EXPECT_EQ(Html::documentsDetails({node}, false), line("&lt;img src=x&gt;", num("1")));
}

TEST_F(HtmlDocumentsTest, AnAnyNodeIsAnnotatedWithTheAnyType) {
    // The root is annotated with any, its declared kind, and the held value's own type int32
    // appears one level down on the unwrap() line.
    EXPECT_EQ(details(ValueAny::make(int32Value(3)), true),
              "<details open><summary>Geo::Person.data" + annotation(zt("any")) +
                  "</summary><div class='details_indent'>" + line("unwrap()", num("3") + annotation(zt("int32"))) +
                  "</div></details>");
}

TEST_F(HtmlDocumentsTest, TreesFromTheBuilderRenderInOrder) {
    // The store is made over the fixture's registry, where both attachments are created. They
    // share the key type Person, so the same key serves for both documents.
    const auto store = MemoryStore::make(types.registry);
    const auto other = types.registry->createAttachment(Geo, "age", types.person, TypeInt32::instance(), "");
    store->set(attachment, key, ValueAny::make(nullptr));
    store->set(other, key, int32Value(30));
    // The data document was created and stored first, yet age is expected first, so the output
    // does not follow creation order. These labels come from the builder itself, not from the
    // fixture's root helper.
    EXPECT_EQ(Html::documentsDetails(DocumentBuilder::createDocuments(key, store), false),
              line("Geo::Person.age", num("30")) + line("Geo::Person.data", "has no value."));
}

}  // namespace
}  // namespace Zorun::Testing
