#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/paths/Zorun_ValueOpcodeKey.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace Zorun {

// The opcodes of one unit of mutation in the order they were added, indexed by
// document key and, for the documents the program replaces whole (a DocumentSet), by
// attachment. Look-ups are constant-time on average (keys carry their hash). A program
// only grows; it shares its opcodes and never changes them. While every opcode is of
// one document (the common case of a commit) the whole list is that document's list
// and no index is built; the indexes are made when a second document's opcode comes.
class ValueProgram {
    struct Token {};

public:
    using KeySet = std::unordered_set<ValueOpcodeKey>;

    // Called by make only.
    explicit ValueProgram(Token) noexcept {}
    ValueProgram(const ValueProgram&) = delete;
    ValueProgram& operator=(const ValueProgram&) = delete;

    // A new empty program.
    static std::shared_ptr<ValueProgram> make();
    // A new program to which every opcode of the list was added in order.
    static std::shared_ptr<ValueProgram> make(const ValueOpcodes& opcodes);

    // Appends the opcode (not null) to the whole list and to its key's list; a
    // DocumentSet also enters its key into the set of its attachment.
    void add(std::shared_ptr<ValueOpcode> opcode);

    // Every opcode, in the order added.
    const ValueOpcodes& allOpcodes() const noexcept { return allOpcodes_; }
    // The opcodes of the key in the order added, or null when the program has none.
    const ValueOpcodes* opcodes(const ValueOpcodeKey& key) const;
    // The keys of the attachment that have a DocumentSet, or null when there are none.
    const KeySet* documentSetKeys(const UUId& attachmentRuntimeId) const;
    // Whether the program holds a DocumentSet of the key.
    bool hasDocumentSet(const ValueOpcodeKey& key) const;
    // Hands visit (key, whether it has a DocumentSet) once for every key the program
    // has opcodes for, in no particular order.
    template <typename Visit>
    void forEachKey(Visit&& visit) const {
        if (!index_) {
            if (!allOpcodes_.empty()) {
                visit(allOpcodes_.front()->key(), singleDocumentSet_);
            }
            return;
        }
        for (const auto& entry : index_->opcodes) {
            visit(entry.first, hasDocumentSet(entry.first));
        }
    }

private:
    // The opcodes of each key and the DocumentSet keys of each attachment.
    struct Index {
        std::unordered_map<UUId, KeySet> documentSetKeys;
        std::unordered_map<ValueOpcodeKey, ValueOpcodes> opcodes;
    };

    // Whether the key is the one document of a program not indexed yet.
    bool isSingleKey(const ValueOpcodeKey& key) const noexcept {
        return !allOpcodes_.empty() && allOpcodes_.front()->key() == key;
    }
    // Enters the opcode into the index.
    void addToIndex(const std::shared_ptr<ValueOpcode>& opcode);

    ValueOpcodes allOpcodes_;
    // Null while every opcode is of one document.
    std::unique_ptr<Index> index_;
    // Until then: whether one of them is a DocumentSet, and the set of that one key,
    // made on the first call of documentSetKeys that asks for it.
    bool singleDocumentSet_ = false;
    mutable std::once_flag singleDocumentSetKeysMade_;
    mutable std::unique_ptr<const KeySet> singleDocumentSetKeys_;
};

}  // namespace Zorun
