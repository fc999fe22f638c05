#pragma once

#include "Zorun_UUId.h"
#include "Zorun_ValueOpcode.h"
#include "Zorun_ValueOpcodeKey.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace Zorun {

// The opcodes of one unit of mutation in the order they were added, indexed by
// document key and, for the documents the program replaces whole (a DocumentSet), by
// attachment. Look-ups are constant-time on average (keys carry their hash). A program
// only grows; it shares its opcodes and never changes them.
class ValueProgram {
    struct Token {};

public:
    using KeySet = std::unordered_set<ValueOpcodeKey>;

    // Called by make only.
    explicit ValueProgram(Token) noexcept {}

    // A new empty program.
    static std::shared_ptr<ValueProgram> make();
    // A new program to which every opcode of the list was added in order.
    static std::shared_ptr<ValueProgram> make(const ValueOpcodes& opcodes);

    // Appends the opcode (not null) to the whole list and to its key's list; a
    // DocumentSet also enters its key into the set of its attachment.
    void add(const std::shared_ptr<ValueOpcode>& opcode);

    // Every opcode, in the order added.
    const ValueOpcodes& allOpcodes() const noexcept { return allOpcodes_; }
    // The opcodes of the key in the order added, or null when the program has none.
    const ValueOpcodes* opcodes(const ValueOpcodeKey& key) const;
    // The keys of the attachment that have a DocumentSet, or null when there are none.
    const KeySet* documentSetKeys(const UUId& attachmentRuntimeId) const;
    // Whether the program holds a DocumentSet of the key.
    bool hasDocumentSet(const ValueOpcodeKey& key) const;

private:
    std::unordered_map<UUId, KeySet> documentSetKeys_;
    std::unordered_map<ValueOpcodeKey, ValueOpcodes> opcodes_;
    ValueOpcodes allOpcodes_;
};

}  // namespace Zorun
