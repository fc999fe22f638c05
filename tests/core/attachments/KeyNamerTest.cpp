// The key namer on a small registry: which attachments name keys, which one wins for an
// element type, and how a key and its concept chain are named from a store.

#include "MemoryStore.h"
#include "core/attachments/Zorun_KeyNamer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "registry/RegistryTestSupport.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Blog;
using Testing::MemoryStore;

// Concepts A <- D and a lone E; the club K holds D. A person keeps its name in its second
// field.
class KeyNamerTest : public ::testing::Test {
protected:
    std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<TypeConcept> a = definitions->createConcept(Blog, "A", "");
    const std::shared_ptr<TypeConcept> d = definitions->createConcept(Blog, "D", a, "");
    const std::shared_ptr<TypeConcept> e = definitions->createConcept(Blog, "E", "");
    const std::shared_ptr<TypeClub> k = definitions->createClub(Blog, "K", "");
    const std::shared_ptr<TypeStructure> person = definitions->createStructure(
        Blog,
        Testing::structureDescriptor("Person", {{"age", TypeUInt32::instance()}, {"name", TypeString::instance()}}));
    const std::shared_ptr<Attachment> nameOfA = attach("name", a, TypeString::instance());
    const std::shared_ptr<Attachment> labelOfD = attach("label", d, TypeString::instance());
    const std::shared_ptr<Attachment> profileOfD = attach("profile", d, person);
    const std::shared_ptr<Attachment> nameOfE = attach("name", e, TypeString::instance());
    const std::shared_ptr<Attachment> cardOfE = attach("card", e, person);
    const std::shared_ptr<Attachment> nameOfK = attach("name", k, TypeString::instance());
    const std::shared_ptr<MemoryStore> store = MemoryStore::make(definitions);

    std::shared_ptr<Attachment> attach(const std::string& name, const std::shared_ptr<Type>& keyType,
                                       const std::shared_ptr<Type>& documentType) {
        return definitions->createAttachment(Blog, name, keyType, documentType, "");
    }
    std::shared_ptr<Value> personNamed(const std::string& name) const {
        const auto value = ValueStructure::make(person);
        value->set("name", ValueString::make(name));
        value->set("age", ValueUInt32::make(40));
        return value;
    }

    const UUId id{"00000000-0000-4000-8000-0000000000aa"};
    // The instance id of concept D seen as a key of D, of A and of K.
    const std::shared_ptr<ValueKey> keyOfD = profileOfD->createKey(id);
    const std::shared_ptr<ValueKey> keyOfAForD = keyOfD->toMemberKey(a);
    const std::shared_ptr<ValueKey> keyOfKForD = [this] {
        definitions->createMembership(k, d);
        return keyOfD->toClubKey(k);
    }();
};

TEST_F(KeyNamerTest, OnlyNameStringsAndStructuresWithAStringNameFieldName) {
    // A string document under another name, and a "name" field that is no string, name
    // nothing, whatever is stored under them.
    const auto plain = Definitions::make();
    const auto thing = plain->createConcept(Blog, "Thing", "");
    const auto badge =
        plain->createStructure(Blog, Testing::structureDescriptor("Badge", {{"name", TypeUInt32::instance()}}));
    const auto label = plain->createAttachment(Blog, "label", thing, TypeString::instance(), "");
    const auto badges = plain->createAttachment(Blog, "badges", thing, badge, "");
    const auto plainStore = MemoryStore::make(plain);
    const auto key = label->createKey(id);
    plainStore->set(label, key, ValueString::make("label"));
    plainStore->set(badges, key, ValueStructure::make(badge));
    const auto plainNamer = KeyNamer::make(plain);
    EXPECT_EQ(plainNamer->name(key, plainStore), std::nullopt);
    EXPECT_EQ(plainNamer->smartName(key, plainStore), std::nullopt);

    // A structure names through its field "name" wherever it stands; no document, no name.
    const auto namer = KeyNamer::make(definitions);
    store->set(labelOfD, keyOfD, ValueString::make("label"));
    EXPECT_EQ(namer->name(keyOfD, store), std::nullopt);
    store->set(profileOfD, keyOfD, personNamed("Dora"));
    EXPECT_EQ(namer->name(keyOfD, store), "Dora");
}

TEST_F(KeyNamerTest, OfTwoNamingAttachmentsTheSmallerRuntimeIdServesEvenWithoutADocument) {
    const bool nameWins = nameOfE->runtimeId() < cardOfE->runtimeId();
    const auto winner = nameWins ? nameOfE : cardOfE;
    const auto loser = nameWins ? cardOfE : nameOfE;
    const auto document = [&](const std::shared_ptr<Attachment>& attachment, const std::string& name) {
        return attachment == nameOfE ? ValueString::make(name) : personNamed(name);
    };
    const auto namer = KeyNamer::make(definitions);
    const auto keyOfE = nameOfE->createKey(id);
    store->set(loser, keyOfE, document(loser, "loser"));
    EXPECT_EQ(namer->name(keyOfE, store), std::nullopt);
    store->set(winner, keyOfE, document(winner, "winner"));
    EXPECT_EQ(namer->name(keyOfE, store), "winner");
}

TEST_F(KeyNamerTest, NameFollowsTheKeyTypeAndSmartNameTheMostGeneralConceptWithAName) {
    const auto namer = KeyNamer::make(definitions);
    store->set(profileOfD, keyOfD, personNamed("from D"));
    // key<A> of an instance of D is named through A, which has no document yet.
    EXPECT_EQ(namer->name(keyOfAForD, store), std::nullopt);
    EXPECT_EQ(namer->smartName(keyOfD, store), "from D");
    EXPECT_EQ(namer->smartName(keyOfAForD, store), "from D");

    store->set(nameOfA, keyOfAForD, ValueString::make("from A"));
    EXPECT_EQ(namer->name(keyOfAForD, store), "from A");
    EXPECT_EQ(namer->name(keyOfD, store), "from D");
    EXPECT_EQ(namer->smartName(keyOfD, store), "from A");
}

TEST_F(KeyNamerTest, ClubKeysAreNamedByTheClubButSmartNamesNeverAskIt) {
    const auto namer = KeyNamer::make(definitions);
    store->set(nameOfK, keyOfKForD, ValueString::make("member"));
    EXPECT_EQ(namer->name(keyOfKForD, store), "member");
    EXPECT_EQ(namer->smartName(keyOfKForD, store), std::nullopt);
}

TEST_F(KeyNamerTest, ErrorsOfTheStorePass) {
    const auto nil = profileOfD->createKey(UUId());
    EXPECT_ZORUN_ERROR(KeyNamer::make(definitions)->name(nil, store), MemoryStore::Component, "KeyErrors", 10,
                       "the instanceId of the key is invalid [get].");
}

}  // namespace
}  // namespace Zorun
