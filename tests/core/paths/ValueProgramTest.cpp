// Value programs: the order of all opcodes, the opcodes per document key and the
// document-set keys per attachment.

#include "OpcodeTestValues.h"
#include "core/paths/Zorun_ValueProgram.h"

#include <gtest/gtest.h>

namespace Zorun::Testing {
namespace {

// Checks that a program answers three questions consistently as opcodes are added: the full list
// in order, the opcodes of one document key, and the keys with a document set under one
// attachment. Keys that differ in one id are kept apart, whether that id is the attachment, the
// instance or the concept. Lookups give a null pointer, not an empty container, when there is
// nothing to return, so callers have to test before they dereference. The last test works the
// answers out again from a plain list after every add.
const UUId Attachment = sequenceId(0x01);
const ValueOpcodeKey KeyA(Attachment, sequenceId(0x10), sequenceId(0x20));
const ValueOpcodeKey KeyB(Attachment, sequenceId(0x11), sequenceId(0x20));
// The document of KeyA's instance seen through another concept: a document of its own.
const ValueOpcodeKey KeyAOtherConcept(Attachment, sequenceId(0x10), sequenceId(0x21));

// Each call makes a new opcode, and the lists are compared by pointer, so two opcodes with the
// same key and value still count as different entries.
std::shared_ptr<ValueOpcode> documentSet(const ValueOpcodeKey& key) {
    return ValueOpcodeDocumentSet::make(key, u64(1));
}
std::shared_ptr<ValueOpcode> update(const ValueOpcodeKey& key) {
    return ValueOpcodeDocumentUpdate::make(key, Path::fromField("a"), u64(2));
}

TEST(ValueProgramTest, EmptyProgramHoldsNothing) {
    const auto program = ValueProgram::make();
    EXPECT_TRUE(program->allOpcodes().empty());
    EXPECT_EQ(program->opcodes(KeyA), nullptr);
    EXPECT_EQ(program->documentSetKeys(Attachment), nullptr);
    EXPECT_FALSE(program->hasDocumentSet(KeyA));
}

TEST(ValueProgramTest, MakeFromAListIndexesByKey) {
    // The keys are interleaved to show that order is kept per key: KeyA gets entries 0 and 2, KeyB
    // gets 1 and 4, and the other concept gets 3.
    const ValueOpcodes list = {documentSet(KeyA), update(KeyB), update(KeyA), documentSet(KeyAOtherConcept),
                               update(KeyB)};
    const auto program = ValueProgram::make(list);
    EXPECT_EQ(program->allOpcodes(), list);
    ASSERT_NE(program->opcodes(KeyA), nullptr);
    EXPECT_EQ(*program->opcodes(KeyA), (ValueOpcodes{list[0], list[2]}));
    EXPECT_EQ(*program->opcodes(KeyB), (ValueOpcodes{list[1], list[4]}));
    EXPECT_EQ(*program->opcodes(KeyAOtherConcept), (ValueOpcodes{list[3]}));
    EXPECT_TRUE(program->hasDocumentSet(KeyA));
    EXPECT_TRUE(program->hasDocumentSet(KeyAOtherConcept));
    // KeyB has opcodes, but both are updates, so it has a list and yet no place among the
    // document-set keys.
    EXPECT_FALSE(program->hasDocumentSet(KeyB));
    ASSERT_NE(program->documentSetKeys(Attachment), nullptr);
    EXPECT_EQ(*program->documentSetKeys(Attachment), (ValueProgram::KeySet{KeyA, KeyAOtherConcept}));
    EXPECT_EQ(program->documentSetKeys(sequenceId(0x02)), nullptr);
}

TEST(ValueProgramTest, DocumentSetOfOneConceptIsNotOneOfTheOther) {
    const auto program = ValueProgram::make({documentSet(KeyAOtherConcept), update(KeyA)});
    EXPECT_FALSE(program->hasDocumentSet(KeyA));
    EXPECT_TRUE(program->hasDocumentSet(KeyAOtherConcept));
    EXPECT_EQ(program->opcodes(KeyA)->size(), 1u);
}

TEST(ValueProgramTest, AddingTwiceAppendsTwice) {
    const auto program = ValueProgram::make();
    const auto opcode = documentSet(KeyA);
    program->add(opcode);
    program->add(opcode);
    EXPECT_EQ(program->allOpcodes(), (ValueOpcodes{opcode, opcode}));
    EXPECT_EQ(*program->opcodes(KeyA), (ValueOpcodes{opcode, opcode}));
    // The lists keep the repeat, while the keys form a set, so KeyA counts once.
    EXPECT_EQ(program->documentSetKeys(Attachment)->size(), 1u);
}

// After every add of each sequence, every answer equals the one worked out from the
// whole list: while one document's opcodes come, then when a second document's, a
// second concept's or a second attachment's come after them.
TEST(ValueProgramTest, AnswersMatchTheListAfterEveryAdd) {
    const UUId otherAttachment = sequenceId(0x02);
    // Shares KeyA's instance and concept ids, so a lookup that left out the attachment would mix
    // the two documents.
    const ValueOpcodeKey keyOfOther(otherAttachment, sequenceId(0x10), sequenceId(0x20));
    const std::vector<ValueOpcodeKey> keys = {KeyA, KeyB, KeyAOtherConcept, keyOfOther};
    const std::vector<std::vector<std::shared_ptr<ValueOpcode>>> sequences = {
        {update(KeyA), update(KeyA), documentSet(KeyA), update(KeyA)},
        {documentSet(KeyA), documentSet(KeyA), update(KeyB), documentSet(KeyB)},
        {update(KeyA), documentSet(KeyAOtherConcept), update(KeyA)},
        {documentSet(KeyA), documentSet(keyOfOther), update(KeyA), documentSet(KeyB)},
        {update(keyOfOther), update(KeyA), update(keyOfOther)},
    };
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE("sequence " + std::to_string(s));
        const auto program = ValueProgram::make();
        // The reference: a plain list in order of adding, searched in full for every expected
        // answer below.
        ValueOpcodes added;
        for (const auto& opcode : sequences[s]) {
            program->add(opcode);
            added.push_back(opcode);
            EXPECT_EQ(program->allOpcodes(), added);
            // Keys that have no opcode yet are asked for as well, which covers the null answer at
            // each stage of a sequence.
            for (const ValueOpcodeKey& key : keys) {
                ValueOpcodes ofKey;
                bool documentSetOfKey = false;
                for (const auto& each : added) {
                    if (each->key() == key) {
                        ofKey.push_back(each);
                        documentSetOfKey = documentSetOfKey || each->type() == ValueOpcodeType::DocumentSet;
                    }
                }
                const ValueOpcodes* found = program->opcodes(key);
                // Null is read as an empty list here so that the contents can be compared; the
                // next check then requires null exactly when the key has no opcodes.
                EXPECT_EQ(found ? *found : ValueOpcodes{}, ofKey);
                EXPECT_EQ(found == nullptr, ofKey.empty());
                EXPECT_EQ(program->hasDocumentSet(key), documentSetOfKey);
            }
            for (const UUId& attachment : {Attachment, otherAttachment}) {
                ValueProgram::KeySet expected;
                for (const auto& each : added) {
                    if (each->type() == ValueOpcodeType::DocumentSet && each->key().attachmentRuntimeId() == attachment) {
                        expected.insert(each->key());
                    }
                }
                const ValueProgram::KeySet* found = program->documentSetKeys(attachment);
                EXPECT_EQ(found ? *found : ValueProgram::KeySet{}, expected);
                EXPECT_EQ(found == nullptr, expected.empty());
            }
        }
    }
}

}  // namespace
}  // namespace Zorun::Testing
