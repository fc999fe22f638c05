// The key difference of one attachment between two stores: where each key goes, which
// documents are read, and the errors that pass.

#include "MemoryStore.h"
#include "core/attachments/Zorun_AttachmentGetting.h"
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

// Each test gets a fresh fixture, so both stores start without documents and with empty logs. The
// two stores share one registry, which makes the attachment valid in either of them and lets a
// diff compare them.
class AttachmentKeysDiffTest : public ::testing::Test {
protected:
    // Members initialise in declaration order and the later initialisers depend on the earlier
    // ones: the concept and the structure need the registry, the attachment needs both, and the
    // keys need the attachment. Moving a line up would read a member that is not built yet.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<TypeConcept> post = definitions->createConcept(Blog, "Post", "");
    const std::shared_ptr<TypeStructure> note = definitions->createStructure(
        Blog,
        Testing::structureDescriptor("Note", {{"text", TypeString::instance()}, {"stars", TypeUInt32::instance()}}));
    const std::shared_ptr<Attachment> notes = definitions->createAttachment(Blog, "notes", post, note, "");
    const std::shared_ptr<MemoryStore> current = MemoryStore::make(definitions);
    const std::shared_ptr<MemoryStore> other = MemoryStore::make(definitions);
    // Keys in ascending order of their instance ids.
    const std::shared_ptr<ValueKey> k1 = notes->createKey(UUId("00000000-0000-4000-8000-000000000001"));
    const std::shared_ptr<ValueKey> k2 = notes->createKey(UUId("00000000-0000-4000-8000-000000000002"));
    const std::shared_ptr<ValueKey> k3 = notes->createKey(UUId("00000000-0000-4000-8000-000000000003"));
    const std::shared_ptr<ValueKey> k4 = notes->createKey(UUId("00000000-0000-4000-8000-000000000004"));

    // A new note document.
    std::shared_ptr<Value> document(const std::string& text, std::uint32_t stars) const {
        // Each call builds a new object, so two calls with the same arguments give documents that
        // are equal in content but not in identity.
        const auto value = ValueStructure::make(note);
        value->set("text", ValueString::make(text));
        value->set("stars", ValueUInt32::make(stars));
        return value;
    }

    // Texts come out in the order of the set's elements, so a comparison with an expected list
    // checks order as well as content.
    static std::vector<std::string> texts(const std::shared_ptr<ValueSet>& set) {
        std::vector<std::string> texts;
        for (const auto& element : set->elements()) {
            texts.push_back(element->representation());
        }
        return texts;
    }
    // The expected side of such a comparison. It keeps the order of the list, so a test has to
    // name its keys in the order the set yields them, as in {k1, k2}.
    std::vector<std::string> texts(std::initializer_list<std::shared_ptr<ValueKey>> keys) const {
        std::vector<std::string> texts;
        for (const auto& key : keys) {
            texts.push_back(key->representation());
        }
        return texts;
    }
    // Builds a line just as the memory store logs a read of one key: operation, attachment name,
    // key text.
    std::string read(const std::string& operation, const std::shared_ptr<ValueKey>& key) const {
        return operation + " notes " + key->representation();
    }
};

TEST_F(AttachmentKeysDiffTest, SortsEveryKeyAndReadsOnlyTheDocumentsOfCommonKeysOnceFromEachStore) {
    // One key per outcome: k1 stands only in the first store, k4 only in the second, k2 has equal
    // documents in both, and k3 has 3 stars here against 4 there.
    current->set(notes, k1, document("only here", 1));
    current->set(notes, k2, document("same", 2));
    current->set(notes, k3, document("changed", 3));
    // An equal document that is another object, and one that differs in one field.
    other->set(notes, k2, document("same", 2));
    other->set(notes, k3, document("changed", 4));
    other->set(notes, k4, document("only there", 5));

    // The first store is the starting point: a key found only in the second counts as added, one
    // found only in the first as removed.
    const AttachmentKeysDiff diff = AttachmentGetting::diffKeys(current, other, notes);
    EXPECT_EQ(texts(diff.addedKeys), texts({k4}));
    EXPECT_EQ(texts(diff.removedKeys), texts({k1}));
    EXPECT_EQ(texts(diff.differentKeys), texts({k3}));
    EXPECT_EQ(texts(diff.sameKeys), texts({k2}));
    // All four sets must carry the key set type of the attachment, whatever they hold.
    for (const auto& set : {diff.addedKeys, diff.removedKeys, diff.differentKeys, diff.sameKeys}) {
        EXPECT_EQ(set->type()->runtimeId(), notes->keysType()->runtimeId());
    }
    // The logs are compared whole, and set writes no entry, so they hold just the reads of the
    // diff. An extra has, a second get, or a get for k1 or k4 would fail here.
    EXPECT_EQ(current->log(), (std::vector<std::string>{"keys notes", read("get", k2), read("get", k3)}));
    EXPECT_EQ(other->log(), (std::vector<std::string>{"keys notes", read("get", k2), read("get", k3)}));
}

TEST_F(AttachmentKeysDiffTest, SwappingTheStoresSwapsTheAddedAndTheRemovedKeys) {
    current->set(notes, k1, document("a", 1));
    current->set(notes, k2, document("b", 1));
    // The document of k2 has 1 star in one store and 2 in the other, so k2 is different in both
    // directions while k1 and k3 change sides.
    other->set(notes, k2, document("b", 2));
    other->set(notes, k3, document("c", 1));
    const AttachmentKeysDiff forward = AttachmentGetting::diffKeys(current, other, notes);
    const AttachmentKeysDiff backward = AttachmentGetting::diffKeys(other, current, notes);
    EXPECT_EQ(texts(forward.addedKeys), texts({k3}));
    EXPECT_EQ(texts(forward.removedKeys), texts({k1}));
    EXPECT_EQ(texts(backward.addedKeys), texts({k1}));
    EXPECT_EQ(texts(backward.removedKeys), texts({k3}));
    EXPECT_EQ(texts(backward.differentKeys), texts({k2}));
    EXPECT_TRUE(backward.sameKeys->empty());
}

TEST_F(AttachmentKeysDiffTest, OneStoreAgainstItselfHasOnlySameKeysAndEmptyStoresHaveNone) {
    // Neither store has a document yet. The diff must still hand out four sets, each empty and
    // typed, and not null.
    const AttachmentKeysDiff empty = AttachmentGetting::diffKeys(current, other, notes);
    for (const auto& set : {empty.addedKeys, empty.removedKeys, empty.differentKeys, empty.sameKeys}) {
        EXPECT_TRUE(set->empty());
        EXPECT_EQ(set->type()->runtimeId(), notes->keysType()->runtimeId());
    }

    current->set(notes, k1, document("a", 1));
    current->set(notes, k2, document("b", 2));
    // The diff of the empty stores has already logged one "keys notes" here. Without the clear,
    // the exact log comparison below would find three of them.
    current->log().clear();
    const AttachmentKeysDiff self = AttachmentGetting::diffKeys(current, current, notes);
    EXPECT_TRUE(self.addedKeys->empty());
    EXPECT_TRUE(self.removedKeys->empty());
    EXPECT_TRUE(self.differentKeys->empty());
    EXPECT_EQ(texts(self.sameKeys), texts({k1, k2}));
    // The one store plays both roles, so every read shows up twice. The order also shows that
    // documents are read key by key, both sides of k1 before k2, and that k1 and k2 are not taken
    // as equal unread.
    EXPECT_EQ(current->log(), (std::vector<std::string>{"keys notes", "keys notes", read("get", k1), read("get", k1),
                                                        read("get", k2), read("get", k2)}));
}

// A store that answers keys and has through a memory store and fails every get, by an
// error or by handing out null.
class UnreadableStore final : public AttachmentGetting {
public:
    // The flag picks the failure of get: true hands out null, false throws. The inner store is
    // shared, so keys and has calls made through this wrapper land in the inner store's log.
    UnreadableStore(std::shared_ptr<MemoryStore> inner, bool handsOutNull)
        : inner_(std::move(inner)), handsOutNull_(handsOutNull) {}
    DefinitionsConst definitions() const override { return inner_->definitions(); }
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) const override {
        return inner_->keys(attachment);
    }
    bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const override {
        return inner_->has(attachment, key);
    }
    // The inner store is not asked, so a failing get leaves no entry in its log, even for a key
    // that has a document there.
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>&,
                                       const std::shared_ptr<ValueKey>&) const override {
        if (handsOutNull_) {
            return nullptr;
        }
        throw GeneralErrors::error("Zorun.UnreadableStore", "unreadable");
    }

private:
    const std::shared_ptr<MemoryStore> inner_;
    const bool handsOutNull_;
};

TEST_F(AttachmentKeysDiffTest, ErrorsOfTheStoresPassAndNoRecordIsMade) {
    // An attachment made in a second registry has a runtime id that the stores' own registry does
    // not know.
    const auto foreign = Definitions::make();
    const auto unknown =
        foreign->createAttachment(Blog, "other", foreign->createConcept(Blog, "Page", ""), TypeString::instance(), "");
    // The text ends in [keys], so the refusal comes from listing the keys, before a document is
    // read. The component is still the store's, which shows that the diff passes the error on
    // unchanged.
    EXPECT_ZORUN_ERROR(AttachmentGetting::diffKeys(current, other, unknown), MemoryStore::Component, "TypeErrors", 85,
                       "unregistered attachment " + unknown->runtimeId().representation() + " [keys].");

    // The key has to stand in both stores: documents are read only for common keys, so a key on
    // one side would never reach the failing get.
    current->set(notes, k1, document("a", 1));
    other->set(notes, k1, document("a", 1));
    const auto failing = std::make_shared<UnreadableStore>(other, false);
    EXPECT_ZORUN_ERROR(AttachmentGetting::diffKeys(current, failing, notes), "Zorun.UnreadableStore", "GeneralErrors",
                       0, "unreadable");
    // A store that breaks its promise of an optional is refused, not followed.
    const auto broken = std::make_shared<UnreadableStore>(other, true);
    // Only the component and the code are checked, so the message may change freely. The component
    // is that of the diff itself, unlike the errors above, which carry the store's.
    try {
        AttachmentGetting::diffKeys(current, broken, notes);
        ADD_FAILURE() << "no error from a null document";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), "Zorun.AttachmentGetting");
        EXPECT_EQ(error.code(), 2);
    }
    // Keys only the store without documents lacks are not read at all.
    EXPECT_NO_THROW(AttachmentGetting::diffKeys(broken, MemoryStore::make(definitions), notes));
}

}  // namespace
}  // namespace Zorun
