// The key helper on a small registry: the attachments of a type along its concept chain,
// the attachments that still lack a document for a key, and the keys of a key type
// collected from a store.

#include "MemoryStore.h"
#include "core/attachments/Zorun_KeyHelper.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueString.h"
#include "registry/RegistryTestSupport.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Zorun {
namespace {

using Testing::Blog;
using Testing::MemoryStore;
using Attachments = std::vector<std::shared_ptr<Attachment>>;

// Concepts A <- B <- D and a lone C; the club K holds B. Two attachments on A, one on each
// of B, D and C, one on K and one on any_concept.
class KeyHelperTest : public ::testing::Test {
protected:
    std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<TypeConcept> a = definitions->createConcept(Blog, "A", "");
    const std::shared_ptr<TypeConcept> b = definitions->createConcept(Blog, "B", a, "");
    const std::shared_ptr<TypeConcept> d = definitions->createConcept(Blog, "D", b, "");
    const std::shared_ptr<TypeConcept> c = definitions->createConcept(Blog, "C", "");
    const std::shared_ptr<TypeClub> k = definitions->createClub(Blog, "K", "");
    const std::shared_ptr<Attachment> alpha = attach("alpha", a);
    const std::shared_ptr<Attachment> alef = attach("alef", a);
    const std::shared_ptr<Attachment> bravo = attach("bravo", b);
    const std::shared_ptr<Attachment> delta = attach("delta", d);
    const std::shared_ptr<Attachment> charlie = attach("charlie", c);
    const std::shared_ptr<Attachment> kilo = attach("kilo", k);
    const std::shared_ptr<Attachment> anything = attach("anything", TypeAnyConcept::instance());
    const std::shared_ptr<MemoryStore> store = MemoryStore::make(definitions);

    void SetUp() override { definitions->createMembership(k, b); }

    std::shared_ptr<Attachment> attach(const std::string& name, const std::shared_ptr<Type>& keyType) {
        return definitions->createAttachment(Blog, name, keyType, TypeString::instance(), "");
    }
    // A's two attachments in descending runtime id.
    Attachments groupOfA() const {
        return alpha->runtimeId() < alef->runtimeId() ? Attachments{alef, alpha} : Attachments{alpha, alef};
    }
    // Stores a document for the instance under the attachment, keyed as the attachment keys it.
    void keep(const std::shared_ptr<Attachment>& attachment, const UUId& instance) {
        store->set(attachment, attachment->createKey(instance), ValueString::make("doc"));
    }
    static std::vector<std::string> names(const Attachments& attachments) {
        std::vector<std::string> names;
        for (const auto& attachment : attachments) {
            names.push_back(attachment->typeName().name());
        }
        return names;
    }
    // The keys of a set as "<instance concept>/<instance id>", with the set's type.
    static std::vector<std::string> described(const std::shared_ptr<ValueSet>& keys) {
        std::vector<std::string> texts{keys->type()->representation()};
        for (const auto& key : KeyHelper::keysOfSet(keys)) {
            texts.push_back(key->typeConcept()->representation() + "/" + key->instanceId().toString() + ":" +
                            key->typeKey()->representation());
        }
        return texts;
    }

    const UUId x{"00000000-0000-4000-8000-00000000000a"};
    const UUId y{"00000000-0000-4000-8000-00000000000b"};
    const UUId z{"00000000-0000-4000-8000-00000000000c"};
    const UUId w{"00000000-0000-4000-8000-00000000000d"};
};

TEST_F(KeyHelperTest, AttachmentsRunFromTheMostDistantAncestorToTheType) {
    const Attachments chain = [&] {
        Attachments expected = groupOfA();
        expected.push_back(bravo);
        expected.push_back(delta);
        return expected;
    }();
    const struct {
        std::shared_ptr<Type> type;
        Attachments expected;
    } cases[] = {
        {d, chain},
        {b, {groupOfA()[0], groupOfA()[1], bravo}},
        {a, groupOfA()},
        {c, {charlie}},
        {k, {kilo}},
        {TypeAnyConcept::instance(), {anything}},
        {TypeString::instance(), {}},
        {definitions->createConcept(Blog, "Bare", ""), {}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(names(KeyHelper::attachments(testCase.type, definitions)), names(testCase.expected))
            << testCase.type->representation();
    }
}

TEST_F(KeyHelperTest, MissingAttachmentsAreThoseOfTheChainWithoutADocumentForTheInstance) {
    const auto key = delta->createKey(x);
    EXPECT_EQ(names(KeyHelper::missingAttachments(key, store)), names(KeyHelper::attachments(d, definitions)));

    keep(bravo, x);
    keep(alpha, x);
    keep(delta, y);  // another instance
    EXPECT_EQ(names(KeyHelper::missingAttachments(key, store)), (std::vector<std::string>{"alef", "delta"}));
    // Each asks for the key of its own concept.
    EXPECT_NE(std::find(store->log().begin(), store->log().end(),
                        "has bravo " + bravo->createKey(x)->representation()),
              store->log().end());

    keep(alef, x);
    keep(delta, x);
    EXPECT_TRUE(KeyHelper::missingAttachments(key, store).empty());

    EXPECT_ZORUN_ERROR(KeyHelper::missingAttachments(delta->createKey(UUId()), store), MemoryStore::Component,
                       "KeyErrors", 10, "the instanceId of the key is invalid [has].");
}

TEST_F(KeyHelperTest, CollectingAConceptsKeysTakesThoseOfItsDescendantsAsKeysOfTheConcept) {
    keep(alpha, x);
    keep(alef, x);  // the same instance under a second attachment counts once
    keep(bravo, y);
    keep(delta, z);
    keep(charlie, w);
    store->set(kilo, bravo->createKey(w)->toClubKey(k), ValueString::make("club"));
    store->set(anything, delta->createKey(w)->toAnyConceptKey(), ValueString::make("any"));

    const std::string keyOfA = ":key<Blog::A>";
    EXPECT_EQ(described(KeyHelper::collectKeys(TypeKey::make(a), store)),
              (std::vector<std::string>{"set<key<Blog::A>>", "Blog::A/" + x.toString() + keyOfA,
                                        "Blog::B/" + y.toString() + keyOfA, "Blog::D/" + z.toString() + keyOfA}));
    EXPECT_EQ(described(KeyHelper::collectKeys(TypeKey::make(d), store)),
              (std::vector<std::string>{"set<key<Blog::D>>", "Blog::D/" + z.toString() + ":key<Blog::D>"}));
}

TEST_F(KeyHelperTest, CollectingClubAndAnyConceptKeysTakesOnlyConceptKeyedAttachments) {
    const auto anyKeys = TypeAnyConcept::keyType();
    EXPECT_EQ(described(KeyHelper::collectKeys(anyKeys, store)),
              (std::vector<std::string>{"set<key<any_concept>>"}));

    keep(alpha, x);
    keep(bravo, y);
    keep(delta, z);
    store->set(kilo, bravo->createKey(w)->toClubKey(k), ValueString::make("club"));
    store->set(anything, delta->createKey(w)->toAnyConceptKey(), ValueString::make("any"));

    // Only B is a member of K: neither its ancestor A nor its descendant D counts.
    EXPECT_EQ(described(KeyHelper::collectKeys(TypeKey::make(k), store)),
              (std::vector<std::string>{"set<key<Blog::K>>", "Blog::B/" + y.toString() + ":key<Blog::K>"}));
    EXPECT_EQ(described(KeyHelper::collectKeys(anyKeys, store)),
              (std::vector<std::string>{"set<key<any_concept>>", "Blog::A/" + x.toString() + ":key<any_concept>",
                                        "Blog::B/" + y.toString() + ":key<any_concept>",
                                        "Blog::D/" + z.toString() + ":key<any_concept>"}));
}

TEST_F(KeyHelperTest, KeysOfSetRefusesAMemberThatIsNoKey) {
    const auto strings = ValueSet::make(TypeSet::make(TypeString::instance()));
    strings->add(ValueString::make("x"));
    EXPECT_ZORUN_ERROR(KeyHelper::keysOfSet(strings), "Zorun.ValueKey", "TypeErrors", 110,
                       "expected key, got string [cast].");
}

}  // namespace
}  // namespace Zorun
