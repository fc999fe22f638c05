/*
 * Converts function pools, attachment function pools and a whole service description into ZLM
 * models, and checks which types come along. A pool is converted together with a registry: the
 * types named by its prototypes are collected from that registry with what they depend on, and the
 * rest stays behind. A service description brings its registry whole. The function classes here
 * exist to carry prototypes, and the registry holds types that no prototype names, so that
 * anything taken in excess is noticed.
 */
#include "ZLMConvertFixtures.h"

#include "core/attachments/Zorun_AttachmentFunctionPool.h"
#include "core/attachments/Zorun_AttachmentGettingFunction.h"
#include "core/attachments/Zorun_AttachmentMutatingFunction.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_Function.h"
#include "core/registry/Zorun_FunctionPool.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "zlm/convert/Zorun_DefinitionsToZLMDefinitionsConverter.h"
#include "zlm/convert/Zorun_ServiceDescription.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using namespace ZLMConvertTest;

// Functions whose bodies are never run: only their prototypes are converted.
class PoolTestFunction final : public Function {
public:
    explicit PoolTestFunction(std::shared_ptr<FunctionPrototype> prototype) : Function(std::move(prototype), "doc") {}
    std::shared_ptr<Value> implementation(const std::vector<std::shared_ptr<Value>>&) override { return nullptr; }
};
// Deriving from AttachmentGettingFunction is what makes the converted function not mutable; its
// prototype plays no part in that.
class PoolTestGetter final : public AttachmentGettingFunction {
public:
    explicit PoolTestGetter(std::shared_ptr<FunctionPrototype> prototype)
        : AttachmentGettingFunction(std::move(prototype), "") {}
    std::shared_ptr<Value> implementation(const std::shared_ptr<AttachmentGetting>&,
                                          const std::vector<std::shared_ptr<Value>>&) override {
        return nullptr;
    }
};
// The counterpart of the getter: its base class alone leads to isMutable being true after
// conversion.
class PoolTestMutator final : public AttachmentMutatingFunction {
public:
    explicit PoolTestMutator(std::shared_ptr<FunctionPrototype> prototype)
        : AttachmentMutatingFunction(std::move(prototype), "") {}
    std::shared_ptr<Value> implementation(const std::shared_ptr<AttachmentMutating>&,
                                          const std::vector<std::shared_ptr<Value>>&) override {
        return nullptr;
    }
};

// A small registry built by member initializers. They run in order of declaration, so definitions
// must stay first and party must stay ahead of customer, which takes it as its parent. other and
// spare are there to be left out: no prototype in these tests names them directly.
struct PoolRegistry {
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<TypeConcept> party = definitions->createConcept(ShopNameSpace, "Party", "");
    std::shared_ptr<TypeConcept> customer = definitions->createConcept(ShopNameSpace, "Customer", party, "");
    std::shared_ptr<TypeConcept> other = definitions->createConcept(GeoNameSpace, "Other", "");
    // The lambda is called at once and reads definitions through this, which works because that
    // member is already built at this point.
    std::shared_ptr<TypeStructure> spare = [this] {
        const auto descriptor = TypeStructureDescriptor::make("Spare", "");
        descriptor->addField("n", TypeInt32::instance(), "");
        return definitions->createStructure(GeoNameSpace, descriptor);
    }();
};

// Lists concepts first and structures after them, each in model order. Clubs, enumerations and
// attachments are not looked at.
std::vector<std::string> typeNamesOf(const ZLMDefinitions& zlm) {
    std::vector<std::string> names;
    for (const auto& item : zlm.concepts) names.push_back(item->type_name.representation());
    for (const auto& item : zlm.structures) names.push_back(item->type_name.representation());
    return names;
}

TEST(DefinitionsToZLMPools, APoolBringsTheTypesItsPrototypesUse) {
    const PoolRegistry registry;
    const auto pool = FunctionPool::make(uuidWithId(9), "Tools", "Pool doc");
    // Customer is named only inside a key, so the collector must look into the parameter type to
    // find it, and then climb to its parent Party.
    pool->add(std::make_shared<PoolTestFunction>(FunctionPrototype::make(
        "find", {{"who", TypeKey::make(registry.customer)}}, TypeVoid::instance())));
    const auto zlm = DefinitionsToZLMDefinitionsConverter::fromFunctionPool(pool, registry.definitions);
    // The key's concept brings its ancestors, nothing else; attachments never come.
    EXPECT_EQ(typeNamesOf(*zlm), (std::vector<std::string>{"shop::Party", "shop::Customer"}));
    ASSERT_EQ(zlm->functionPools.size(), 1u);
    EXPECT_EQ(zlm->functionPools[0]->uuid, uuidWithId(9));
    EXPECT_EQ(zlm->functionPools[0]->documentation, "Pool doc");
    ASSERT_EQ(zlm->functionPools[0]->functions.size(), 1u);
    // A parameter is a pair of name and type, so second is the converted type.
    EXPECT_EQ(zlm->functionPools[0]->functions[0]->prototype->parameters[0].second->representation(),
              "key<shop::Customer>");
    EXPECT_TRUE(zlm->attachmentFunctionPools.empty());

    // A registry lacking a type a prototype names fails with the collector's error.
    const auto lacking = FunctionPool::make(uuidWithId(8), "Lacking", "");
    // Missing is created in a registry of its own, so the one passed to the conversion does not
    // know it. It is the return type, which shows that results are collected as well as
    // parameters.
    const auto elsewhere = Definitions::make();
    lacking->add(std::make_shared<PoolTestFunction>(
        FunctionPrototype::make("f", {}, elsewhere->createConcept(ShopNameSpace, "Missing", ""))));
    try {
        DefinitionsToZLMDefinitionsConverter::fromFunctionPool(lacking, registry.definitions);
        // Reached only if nothing was thrown; without it a conversion that wrongly succeeds would
        // pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 85);
        EXPECT_NE(error.message().find("[Zorun.DefinitionsToZLMDefinitions.convert]"), std::string::npos)
            << error.message();
    }
}

TEST(DefinitionsToZLMPools, AttachmentFunctionsKeepTheirMutableFlagAndAnyConceptBringsEveryConcept) {
    const PoolRegistry registry;
    const auto pool = AttachmentFunctionPool::make(uuidWithId(7), "Edits", "");
    pool->add(std::make_shared<PoolTestGetter>(FunctionPrototype::make("get", {}, TypeInt32::instance())));
    pool->add(std::make_shared<PoolTestMutator>(
        FunctionPrototype::make("set", {{"k", TypeKey::make(TypeAnyConcept::instance())}}, TypeVoid::instance())));
    const auto zlm = DefinitionsToZLMDefinitionsConverter::fromAttachmentFunctionPool(pool, registry.definitions);
    // A key over any concept pulls in Party, Customer and Other, although no prototype names them.
    // The structure Spare still stays out.
    EXPECT_EQ(zlm->concepts.size(), 3u);
    EXPECT_TRUE(zlm->structures.empty());
    ASSERT_EQ(zlm->attachmentFunctionPools.size(), 1u);
    const auto& functions = zlm->attachmentFunctionPools[0]->functions;
    ASSERT_EQ(functions.size(), 2u);
    // Functions keep the order in which they were added, the getter first and the mutator second.
    EXPECT_FALSE(functions[0]->isMutable);
    EXPECT_TRUE(functions[1]->isMutable);

    auto description = std::make_shared<ServiceDescription>();
    description->definitions = registry.definitions;
    description->attachmentFunctionPools = {pool};
    const auto described = DefinitionsToZLMDefinitionsConverter::fromServiceDescription(description);
    // The one structure is Spare. The pool does not use it, so its presence shows that a service
    // description is converted with its full registry and not with the types of its pools alone.
    EXPECT_EQ(described->structures.size(), 1u);
    EXPECT_EQ(described->attachmentFunctionPools.size(), 1u);
    EXPECT_TRUE(described->functionPools.empty());
}

}  // namespace
}  // namespace Zorun
