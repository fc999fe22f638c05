/*
 * Fills and searches the indexes of a program. Each opcode goes through add, which puts the same
 * shared pointer in the whole list and in its key's list. The look-ups only read the maps.
 */
#include "Zorun_ValueProgram.h"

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

void ValueProgram::add(const std::shared_ptr<ValueOpcode>& opcode) {
    const ValueOpcodeKey& key = opcode->key();
    if (opcode->type() == ValueOpcodeType::DocumentSet) {
        documentSetKeys_[key.attachmentRuntimeId()].insert(key);
    }
    opcodes_[key].push_back(opcode);
    allOpcodes_.push_back(opcode);
}

// Uses find because operator[] would add an empty list for an absent key. The pointer leads into
// the map, so opcodes added to the key later show through it.
const ValueOpcodes* ValueProgram::opcodes(const ValueOpcodeKey& key) const {
    const auto found = opcodes_.find(key);
    return found == opcodes_.end() ? nullptr : &found->second;
}

const ValueProgram::KeySet* ValueProgram::documentSetKeys(const UUId& attachmentRuntimeId) const {
    const auto found = documentSetKeys_.find(attachmentRuntimeId);
    return found == documentSetKeys_.end() ? nullptr : &found->second;
}

bool ValueProgram::hasDocumentSet(const ValueOpcodeKey& key) const {
    const auto* keys = documentSetKeys(key.attachmentRuntimeId());
    return keys && keys->count(key) != 0;
}

}  // namespace Zorun
