#include "ZLMConvertFixtures.h"

#include "../../core/types/TestErrors.h"

#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendererHtml.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using namespace ZLMConvertTest;

const std::string HtmlLt = "<span class='clr_operator'>&lt;</span>";
const std::string HtmlGt = "<span class='clr_operator'>&gt;</span>";
const std::string HtmlSep = ", &nbsp;";
std::string htmlZt(const std::string& text) { return "<span class='clr_zorun_type'>" + text + "</span>"; }
std::string htmlLink(const std::string& anchor, const std::string& text) {
    return "<a class='link_type clr_user_type' href='#" + anchor + "'>" + text + "</a>";
}
std::string htmlNum(const std::string& text) { return "<span class='clr_number'>" + text + "</span>"; }

const TypeName HtmlPoint(GeoNameSpace, "Point");
const TypeName HtmlShopPoint(ShopNameSpace, "Point");
const TypeName HtmlCustomer(ShopNameSpace, "Customer");

TEST(ZLMDefinitionsRendererHtml, ConvertsTypeExpressions) {
    const auto pointRef = ZLMTypeReference::make(HtmlPoint, ZLMTypeReferenceDomain::Structure);
    const auto customerRef = ZLMTypeReference::make(HtmlCustomer, ZLMTypeReferenceDomain::Concept);
    struct Case {
        std::shared_ptr<ZLMType> type;
        std::string html;
    };
    const std::vector<Case> cases{
        {ZLMTypeReference::primitiveString(), htmlZt("string")},
        {ZLMTypeReference::primitiveAnyConcept(), htmlZt("any_concept")},
        {pointRef, htmlLink("geo::Point", "Point")},
        {customerRef, htmlLink("shop::Customer", "shop::Customer")},
        {ZLMTypeVec::make(ZLMTypeReference::primitiveFloat(), 3), htmlZt("vec") + HtmlLt + htmlZt("float") + HtmlSep + htmlNum("3") + HtmlGt},
        {ZLMTypeMat::make(ZLMTypeReference::primitiveInt8(), 2, 10),
         htmlZt("mat") + HtmlLt + htmlZt("int8") + HtmlSep + htmlNum("2") + HtmlSep + htmlNum("10") + HtmlGt},
        {ZLMTypeTuple::make({}), htmlZt("tuple") + HtmlLt + HtmlGt},
        {ZLMTypeMap::make(ZLMTypeReference::primitiveUUId(), ZLMTypeOptional::make(pointRef)),
         htmlZt("map") + HtmlLt + htmlZt("uuid") + HtmlSep + htmlZt("optional") + HtmlLt + htmlLink("geo::Point", "Point") + HtmlGt + HtmlGt},
        {ZLMTypeVariant::make({ZLMTypeReference::primitiveBool(), ZLMTypeXArray::make(pointRef)}),
         htmlZt("variant") + HtmlLt + htmlZt("bool") + HtmlSep + htmlZt("xarray") + HtmlLt + htmlLink("geo::Point", "Point") + HtmlGt + HtmlGt},
        {ZLMTypeKey::make(customerRef), htmlZt("key") + HtmlLt + htmlLink("shop::Customer", "shop::Customer") + HtmlGt},
        {ZLMTypeSet::make(ZLMTypeVector::make(ZLMTypeReference::primitiveBlob())),
         htmlZt("set") + HtmlLt + htmlZt("vector") + HtmlLt + htmlZt("blob") + HtmlGt + HtmlGt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->representation());
        EXPECT_EQ(ZLMDefinitionsRendererHtml::convertTypeIn(GeoNameSpace, c.type), c.html);
    }

    // The inspector's form: bare for a unique name, full where two name spaces share it.
    auto definitions = ZLMDefinitions::make();
    definitions->structures = {ZLMStructure::make(HtmlPoint, {}, "", UUId::nil()), ZLMStructure::make(HtmlShopPoint, {}, "", UUId::nil())};
    definitions->concepts = {ZLMConcept::make(HtmlCustomer, nullptr, "", UUId::nil())};
    const auto inspector = ZLMDefinitionsInspector::make(definitions);
    EXPECT_EQ(ZLMDefinitionsRendererHtml::convertType(inspector, pointRef), htmlLink("geo::Point", "geo::Point"));
    EXPECT_EQ(ZLMDefinitionsRendererHtml::convertType(inspector, customerRef), htmlLink("shop::Customer", "Customer"));
}

TEST(ZLMDefinitionsRendererHtml, ConvertsLiterals) {
    const auto value = [](ZLMLiteralDomain domain, const std::string& text) { return ZLMLiteralValue::make(domain, text); };
    EXPECT_EQ(ZLMDefinitionsRendererHtml::convertLiteral(noDefault()), "");
    EXPECT_EQ(ZLMDefinitionsRendererHtml::convertLiteral(value(ZLMLiteralDomain::Boolean, "true")),
              "<span class='clr_keyword'>true</span>");
    EXPECT_EQ(ZLMDefinitionsRendererHtml::convertLiteral(value(ZLMLiteralDomain::String, "hi")),
              "<span class='clr_string'>\"hi\"</span>");
    EXPECT_EQ(ZLMDefinitionsRendererHtml::convertLiteral(value(ZLMLiteralDomain::UUId, "00000000-0000-0000-0000-000000000001")),
              "<span class='clr_uuid'>00000000-0000-0000-0000-000000000001</span>");
    EXPECT_EQ(ZLMDefinitionsRendererHtml::convertLiteral(value(ZLMLiteralDomain::EnumerationCase, "red")), ".red");
    EXPECT_EQ(ZLMDefinitionsRendererHtml::convertLiteral(ZLMLiteralList::make(
                  {value(ZLMLiteralDomain::Integer, "1"),
                   ZLMLiteralList::make({value(ZLMLiteralDomain::Double, "2.5")})})),
              "<span class='clr_operator'>{</span>" + htmlNum("1") + ", <span class='clr_operator'>{</span>" + htmlNum("2.5") +
                  "<span class='clr_operator'>}</span><span class='clr_operator'>}</span>");
}

TEST(ZLMDefinitionsRendererHtml, RefusesUnknownExpressionsAndLiterals) {
    EXPECT_ZORUN_ERROR(ZLMDefinitionsRendererHtml::convertTypeIn(GeoNameSpace, nullptr), "Zorun.ZLMDefinitionsRendererHtml",
                       "ZLMErrors", 0, "Unhandled type null [convertTypeIn].");
    EXPECT_ZORUN_ERROR(ZLMDefinitionsRendererHtml::convertLiteral(nullptr), "Zorun.ZLMDefinitionsRendererHtml", "ZLMErrors",
                       20, "Unhandled literal for null [convertLiteral].");
}

TEST(ZLMDefinitionsRendererHtml, RendersDefinitionsWithAnchorsAndLinks) {
    const auto renderer =
        ZLMDefinitionsRendererHtml::make(ZLMDefinitionsRenderConfiguration::make(false, true));
    renderer->renderConcept(ZLMConcept::make(TypeName(GeoNameSpace, "Buyer"),
                                             ZLMTypeReference::make(HtmlCustomer, ZLMTypeReferenceDomain::Concept), "hidden",
                                             uuidWithId(3)),
                            GeoNameSpace);
    renderer->renderEnumeration(
        ZLMEnumeration::make(TypeName(GeoNameSpace, "Color"),
                             {ZLMEnumerationCase::make("red", "warm"), ZLMEnumerationCase::make("blue", "")}, "", uuidWithId(4)),
        GeoNameSpace);
    renderer->renderStructure(
        ZLMStructure::make(HtmlPoint,
                           {ZLMStructureField::make("ownerKey", ZLMTypeReference::primitiveUUId(), noDefault(), "no"),
                            ZLMStructureField::make("n", ZLMTypeReference::primitiveInt32(),
                                                    ZLMLiteralValue::make(ZLMLiteralDomain::Integer, "7"), "")},
                           "", uuidWithId(5)),
        GeoNameSpace);
    const std::string runtimeId = "&nbsp;<span class='clr_comment'>// Runtime ID {00000000-0000-0000-0000-00000000000";
    EXPECT_EQ(renderer->result(),
              "<div class='definition' id='geo::Buyer'><span class='clr_keyword'>concept</span>&nbsp;"
              "<span class='clr_user_type'>Buyer</span>&nbsp;<span class='clr_keyword'>is a</span>&nbsp;" +
                  htmlLink("shop::Customer", "shop::Customer") + ";" + runtimeId + "3}</span></div>\n" +
                  "<div class='definition' id='geo::Color'><span class='clr_keyword'>enum</span>&nbsp;"
                  "<span class='clr_user_type'>Color</span><span class='clr_operator'>{</span>" +
                  runtimeId + "4}</span>\n" +
                  "<pre class='clr_docstr docstr indented'>\"\"\"warm\"\"\"</pre>\n"
                  "<div class='indented'><span></span>red,</div>\n"
                  "<div class='indented'><span></span>blue</div>\n"
                  "<span class='clr_operator'>}</span>;\n</div>\n"
                  "<div class='definition' id='geo::Point'><span class='clr_keyword'>struct</span>&nbsp;"
                  "<span class='clr_user_type'>Point</span><span class='clr_operator'>{</span>" +
                  runtimeId + "5}</span>\n" + "<div class='indented'>" + htmlZt("uuid") +
                  "&nbsp;<span class='key'>ownerKey</span>;</div>\n"
                  "<div class='indented'>" +
                  htmlZt("int32") + "&nbsp;n&nbsp;<span class='clr_operator'>=</span>&nbsp;" + htmlNum("7") + ";</div>\n" +
                  "<span class='clr_operator'>}</span>;\n</div>\n");
}

TEST(ZLMDefinitionsRendererHtml, RendersClubsCommentsAndPools) {
    const auto renderer = ZLMDefinitionsRendererHtml::make(ZLMDefinitionsRenderConfiguration::make(true, false));
    renderer->renderComment("// a <b> & c");
    renderer->renderClub(ZLMClub::make(TypeName(ShopNameSpace, "Empty"), {}, "", UUId::nil()), ShopNameSpace);
    renderer->renderClub(ZLMClub::make(TypeName(ShopNameSpace, "Group"),
                                       {ZLMTypeReference::make(HtmlCustomer, ZLMTypeReferenceDomain::Concept)}, "", UUId::nil()),
                         ShopNameSpace);
    auto definitions = ZLMDefinitions::make();
    renderer->renderFunctionPool(
        ZLMFunctionPool::make(uuidWithId(7), "Tools",
                              {ZLMFunction::make(ZLMFunctionPrototype::make(
                                                     "f", {{"a", ZLMTypeReference::primitiveInt8()}, {"b", ZLMTypeReference::primitiveBool()}},
                                                     ZLMTypeReference::primitiveVoid()),
                                                 "Doc")},
                              ""),
        ZLMDefinitionsInspector::make(definitions));
    EXPECT_EQ(renderer->result(),
              "<div class='clr_comment'>// a &lt;b&gt; &amp; c</div>\n"
              "<div class='definition' id='shop::Empty'><span class='clr_keyword'>club</span>&nbsp;"
              "<span class='clr_user_type'>Empty</span>&nbsp;;</div>\n"
              "<div class='definition' id='shop::Group'><span class='clr_keyword'>club</span>&nbsp;"
              "<span class='clr_user_type'>Group</span>&nbsp;;</div>\n"
              "<div><span class='clr_keyword'>membership</span>&nbsp;<span class='clr_user_type'>Group</span>&nbsp;" +
                  htmlLink("shop::Customer", "Customer") + ";</div>\n<div>&nbsp;</div>" +
                  "<div class='definition' id='00000000-0000-0000-0000-000000000007'>"
                  "<span class='clr_keyword'>function_pool</span>&nbsp;Tools&nbsp;<span class='clr_operator'>{</span>"
                  "<span class='clr_uuid'>00000000-0000-0000-0000-000000000007</span><span class='clr_operator'>}</span>"
                  "&nbsp;<span class='clr_operator'>{</span>"
                  "<div><pre class='clr_docstr docstr '>\"\"\"Doc\"\"\"</pre>\n" +
                  htmlZt("void") + "&nbsp;f<span class='clr_operator'>(</span>" + htmlZt("int8") + "&nbsp;a" + HtmlSep + htmlZt("bool") +
                  "&nbsp;b<span class='clr_operator'>)</span>;</div>"
                  "<span class='clr_operator'>}</span>;</div>\n");
}

// Names, documentation and literals are data: each renders as the same text, also
// where it holds an ampersand, and quotes cannot leave an attribute.
TEST(ZLMDefinitionsRendererHtml, EscapesEveryTextFromTheDefinitions) {
    const auto renderer = ZLMDefinitionsRendererHtml::make(ZLMDefinitionsRenderConfiguration::make(true, false));
    const NameSpace oddSpace(uuidWithId(9), "R&D");
    renderer->renderNameSpaceBegin(oddSpace);
    renderer->renderStructure(
        ZLMStructure::make(TypeName(oddSpace, "A'&B"),
                           {ZLMStructureField::make("x&y", ZLMTypeReference::primitiveString(),
                                                    ZLMLiteralValue::make(ZLMLiteralDomain::String, "a&\"b<'"), "f & g")},
                           "doc &amp; <b>", UUId::nil()),
        oddSpace);
    renderer->renderEnumeration(
        ZLMEnumeration::make(TypeName(oddSpace, "E&"), {ZLMEnumerationCase::make("c&d", "")}, "", UUId::nil()), oddSpace);
    const std::string html = renderer->result();
    for (const std::string& expected :
         {std::string("<span class='clr_user_type'>R&amp;D</span>"), std::string("id='R&amp;D::A&#39;&amp;B'>"),
          std::string("<span class='clr_user_type'>A'&amp;B</span>"),
          std::string("<pre class='clr_docstr docstr '>\"\"\"doc &amp;amp; &lt;b&gt;\"\"\"</pre>"),
          std::string("\"\"\"f &amp; g\"\"\""), std::string("&nbsp;x&amp;y&nbsp;"),
          std::string("<span class='clr_string'>\"a&amp;\"b&lt;'\"</span>"), std::string("<span></span>c&amp;d</div>")}) {
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\n" << html;
    }
    EXPECT_EQ(html.find("A'&B"), std::string::npos);
    EXPECT_EQ(html.find("&\"b"), std::string::npos);
}

}  // namespace
}  // namespace Zorun
