/*
 * Collects opcodes in order and answers lookups by key. While all opcodes share one key, the plain
 * list is itself the answer and no index exists. The first opcode with a different key builds the
 * index from everything added so far, and from then on each opcode goes into both the index and
 * the list.
 */
#include "core/paths/Zorun_ValueProgram.h"

#include <utility>

namespace Zorun {

std::shared_ptr<ValueProgram> ValueProgram::make() {
    return std::make_shared<ValueProgram>(Token{});
}

std::shared_ptr<ValueProgram> ValueProgram::make(const ValueOpcodes& opcodes) {
    auto program = make();
    program->allOpcodes_.reserve(opcodes.size());
    for (const auto& opcode : opcodes) {
        program->add(opcode);
    }
    return program;
}

void ValueProgram::add(std::shared_ptr<ValueOpcode> opcode) {
    if (!index_ && (allOpcodes_.empty() || isSingleKey(opcode->key()))) {
        singleDocumentSet_ = singleDocumentSet_ || opcode->type() == ValueOpcodeType::DocumentSet;
        allOpcodes_.push_back(std::move(opcode));
        return;
    }
    // For keys A, A, B the first two opcodes are only listed; adding B indexes both earlier ones,
    // in order, and then B itself.
    if (!index_) {
        index_ = std::make_unique<Index>();
        for (const std::shared_ptr<ValueOpcode>& earlier : allOpcodes_) {
            addToIndex(earlier);
        }
    }
    // Indexing comes before the move, which would leave the pointer null.
    addToIndex(opcode);
    allOpcodes_.push_back(std::move(opcode));
}

void ValueProgram::addToIndex(const std::shared_ptr<ValueOpcode>& opcode) {
    const ValueOpcodeKey& key = opcode->key();
    if (opcode->type() == ValueOpcodeType::DocumentSet) {
        index_->documentSetKeys[key.attachmentRuntimeId()].insert(key);
    }
    index_->opcodes[key].push_back(opcode);
}

// Without an index the result is the whole list, so it stands for this key only until an add
// brings in a second one.
const ValueOpcodes* ValueProgram::opcodes(const ValueOpcodeKey& key) const {
    if (!index_) {
        return isSingleKey(key) ? &allOpcodes_ : nullptr;
    }
    const auto found = index_->opcodes.find(key);
    return found == index_->opcodes.end() ? nullptr : &found->second;
}

const ValueProgram::KeySet* ValueProgram::documentSetKeys(const UUId& attachmentRuntimeId) const {
    if (!index_) {
        // The flag is set only when an opcode is being added, so testing it first ensures that
        // front() has an element to return.
        if (!singleDocumentSet_ || allOpcodes_.front()->key().attachmentRuntimeId() != attachmentRuntimeId) {
            return nullptr;
        }
        // The one key never changes while the program is not indexed.
        std::call_once(singleDocumentSetKeysMade_, [this] {
            singleDocumentSetKeys_ = std::make_unique<const KeySet>(KeySet{allOpcodes_.front()->key()});
        });
        return singleDocumentSetKeys_.get();
    }
    const auto found = index_->documentSetKeys.find(attachmentRuntimeId);
    return found == index_->documentSetKeys.end() ? nullptr : &found->second;
}

bool ValueProgram::hasDocumentSet(const ValueOpcodeKey& key) const {
    if (!index_) {
        return singleDocumentSet_ && isSingleKey(key);
    }
    const auto* keys = documentSetKeys(key.attachmentRuntimeId());
    return keys && keys->count(key) != 0;
}

}  // namespace Zorun
