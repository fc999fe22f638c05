#include "ZLMConvertFixtures.h"

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRenderDriver.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendererText.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using namespace ZLMConvertTest;

// Records each call as one line, to check what the driver asks for and in what order.
class RecordingRenderer final : public ZLMDefinitionsRendering {
public:
    void renderComment(const std::string& text) override { calls.push_back(text); }
    void renderNewLine() override { calls.push_back("newline"); }
    void renderNameSpaceBegin(const NameSpace& nameSpace) override { calls.push_back("begin " + nameSpace.name()); }
    void renderNameSpaceEnd(const NameSpace& nameSpace) override { calls.push_back("end " + nameSpace.name()); }
    void renderConcept(const std::shared_ptr<ZLMConcept>& item, const NameSpace&) override {
        calls.push_back("concept " + item->type_name.name());
    }
    void renderClub(const std::shared_ptr<ZLMClub>& item, const NameSpace&) override {
        calls.push_back("club " + item->type_name.name());
    }
    void renderEnumeration(const std::shared_ptr<ZLMEnumeration>& item, const NameSpace&) override {
        calls.push_back("enum " + item->type_name.name());
    }
    void renderStructure(const std::shared_ptr<ZLMStructure>& item, const NameSpace& nameSpace) override {
        calls.push_back("struct " + item->type_name.name() + (nameSpace == item->type_name.nameSpace() ? "" : " ?"));
    }
    void renderAttachment(const std::shared_ptr<ZLMAttachment>& item, const NameSpace& nameSpace) override {
        calls.push_back("attachment " + item->type_name.name() + " in " + nameSpace.name());
    }
    void renderFunctionPool(const std::shared_ptr<ZLMFunctionPool>& pool,
                            const std::shared_ptr<ZLMDefinitionsInspector>&) override {
        calls.push_back("pool " + pool->name);
    }
    void renderAttachmentFunctionPool(const std::shared_ptr<ZLMAttachmentFunctionPool>& pool,
                                      const std::shared_ptr<ZLMDefinitionsInspector>&) override {
        calls.push_back("attachment pool " + pool->name);
    }
    std::string result() override {
        ++results;
        return join(calls, "|");
    }

    std::vector<std::string> calls;
    int results = 0;
};

std::vector<std::string> driverCalls(const std::shared_ptr<ZLMDefinitions>& definitions,
                                     const std::vector<std::shared_ptr<ZLMAttachment>>& attachments = {}) {
    const auto renderer = std::make_shared<RecordingRenderer>();
    const std::string text =
        renderZLMDefinitions(definitions, ZLMDefinitionsRenderConfiguration::make(false, false), renderer, attachments);
    EXPECT_EQ(renderer->results, 1);
    EXPECT_EQ(text, join(renderer->calls, "|"));
    return renderer->calls;
}

std::shared_ptr<ZLMTypeReference> structureReference(const TypeName& typeName) {
    return ZLMTypeReference::make(typeName, ZLMTypeReferenceDomain::Structure);
}

std::shared_ptr<ZLMStructure> structureUsing(const TypeName& typeName, const std::vector<TypeName>& used) {
    std::vector<std::shared_ptr<ZLMStructureField>> fields;
    for (const TypeName& usedName : used) {
        fields.push_back(ZLMStructureField::make("f" + usedName.name(), structureReference(usedName), noDefault(), ""));
    }
    return ZLMStructure::make(typeName, std::move(fields), "", uuidWithId(1));
}

using Calls = std::vector<std::string>;

TEST(ZLMRenderDriver, EmptyDefinitionsCallOnlyResult) { EXPECT_EQ(driverCalls(ZLMDefinitions::make()), Calls{}); }

TEST(ZLMRenderDriver, RemainingTypesFollowTheirDependenciesElseDescendingNames) {
    const TypeName alpha(ShopNameSpace, "Alpha");
    const TypeName beta(ShopNameSpace, "Beta");
    auto unrelated = ZLMDefinitions::make();
    unrelated->structures = {structureUsing(alpha, {}), structureUsing(beta, {})};
    EXPECT_EQ(driverCalls(unrelated), (Calls{"begin shop", "struct Beta", "struct Alpha", "end shop"}));

    auto related = ZLMDefinitions::make();
    related->structures = {structureUsing(alpha, {}), structureUsing(beta, {alpha})};
    EXPECT_EQ(driverCalls(related), (Calls{"begin shop", "struct Alpha", "struct Beta", "end shop"}));

    // Unrelated name spaces: the greater uuid is framed first.
    auto spaces = ZLMDefinitions::make();
    spaces->structures = {structureUsing(alpha, {}), structureUsing(TypeName(GeoNameSpace, "Gamma"), {})};
    EXPECT_EQ(driverCalls(spaces), (Calls{"begin geo", "struct Gamma", "end geo", "begin shop", "struct Alpha", "end shop"}));
}

// Attachments sorted by identifier, each after the types it needs that are not yet
// written; then the pools, then every remaining type.
TEST(ZLMRenderDriver, RendersAttachmentsThenPoolsThenTheRest) {
    const TypeName user(ShopNameSpace, "User");
    const TypeName address(GeoNameSpace, "Address");
    const TypeName order(ShopNameSpace, "Order");
    const TypeName spare(ShopNameSpace, "Spare");
    auto definitions = ZLMDefinitions::make();
    definitions->concepts.push_back(ZLMConcept::make(user, nullptr, "", uuidWithId(1)));
    definitions->structures = {structureUsing(address, {}), structureUsing(order, {address}), structureUsing(spare, {})};
    const auto userRef = ZLMTypeReference::make(user, ZLMTypeReferenceDomain::Concept);
    definitions->attachments = {
        ZLMAttachment::make(TypeName(ShopNameSpace, "orders"), userRef, structureReference(order), "", uuidWithId(2)),
        ZLMAttachment::make(TypeName(ShopNameSpace, "login"), userRef, structureReference(address), "", uuidWithId(3)),
        ZLMAttachment::make(TypeName(ShopNameSpace, "Notes"), userRef, ZLMTypeReference::primitiveString(), "",
                            uuidWithId(4)),
        ZLMAttachment::make(TypeName(ShopNameSpace, "any"), ZLMTypeReference::primitiveAnyConcept(),
                            ZLMTypeReference::primitiveString(), "", uuidWithId(5)),
    };
    definitions->functionPools.push_back(ZLMFunctionPool::make(
        uuidWithId(6), "Prims", {ZLMFunction::make(ZLMFunctionPrototype::make("f", {}, ZLMTypeReference::primitiveVoid()), "")},
        ""));
    definitions->attachmentFunctionPools.push_back(ZLMAttachmentFunctionPool::make(
        uuidWithId(7), "Users",
        {ZLMAttachmentFunction::make(false, ZLMFunctionPrototype::make("g", {{"o", structureReference(order)}},
                                                                       ZLMTypeReference::primitiveVoid()),
                                     "")},
        ""));
    EXPECT_EQ(driverCalls(definitions),
              (Calls{"// Types for any_concept.any", "attachment any in shop", "newline",
                     "// Types for shop::User.Notes", "begin shop", "concept User", "end shop", "attachment Notes in shop",
                     "newline",
                     "// Types for shop::User.login", "begin geo", "struct Address", "end geo", "attachment login in shop",
                     "newline",
                     "// Types for shop::User.orders", "begin shop", "struct Order", "end shop", "attachment orders in shop",
                     "newline",
                     "pool Prims", "attachment pool Users",
                     "begin shop", "struct Spare", "end shop"}));

    // A given list: only those, in that order, duplicates included, and no pool.
    const auto& login = definitions->attachments[1];
    EXPECT_EQ(driverCalls(definitions, {login, login}),
              (Calls{"// Types for shop::User.login", "begin geo", "struct Address", "end geo", "begin shop", "concept User",
                     "end shop", "attachment login in shop", "newline", "// Types for shop::User.login",
                     "attachment login in shop", "newline"}));
}

TEST(ZLMRenderDriver, AnAttachmentNamingAMissingTypeFailsBeforeItsComment) {
    auto definitions = ZLMDefinitions::make();
    const auto stranger = ZLMAttachment::make(TypeName(ShopNameSpace, "x"),
                                              ZLMTypeReference::make(TypeName(ShopNameSpace, "Ghost"),
                                                                     ZLMTypeReferenceDomain::Concept),
                                              ZLMTypeReference::primitiveString(), "", uuidWithId(1));
    const auto renderer = std::make_shared<RecordingRenderer>();
    try {
        renderZLMDefinitions(definitions, ZLMDefinitionsRenderConfiguration::make(false, false), renderer, {stranger});
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "TypeErrors");
        EXPECT_EQ(error.code(), 90);
    }
    EXPECT_EQ(renderer->calls, Calls{});
}

TEST(ZLMRenderDriver, WritesZLMTextThroughTheTextRenderer) {
    const TypeName user(ShopNameSpace, "User");
    auto definitions = ZLMDefinitions::make();
    definitions->concepts.push_back(ZLMConcept::make(user, nullptr, "A user", uuidWithId(1)));
    definitions->attachments.push_back(ZLMAttachment::make(TypeName(ShopNameSpace, "login"),
                                                           ZLMTypeReference::make(user, ZLMTypeReferenceDomain::Concept),
                                                           ZLMTypeReference::primitiveString(), "", uuidWithId(2)));
    const auto configuration = ZLMDefinitionsRenderConfiguration::make(true, false);
    EXPECT_EQ(renderZLMDefinitions(definitions, configuration, ZLMDefinitionsRendererText::make(configuration), {}),
              "// Types for shop::User.login\n"
              "namespace shop {00000000-0000-0000-0000-000000000001} {\n"
              "\n"
              "\"\"\"A user\"\"\"\n"
              "concept User;\n"
              "\n"
              "}; // ns shop\n"
              "\n"
              "// Definition \n"
              "namespace shop {00000000-0000-0000-0000-000000000001} {\n"
              "\n"
              "attachment<User, string> login;\n"
              "\n"
              "};\n"
              "\n"
              "\n");
}

}  // namespace
}  // namespace Zorun
