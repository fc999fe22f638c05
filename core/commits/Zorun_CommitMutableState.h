#pragma once

#include "core/attachments/Zorun_AttachmentMutating.h"
#include "core/commits/Zorun_CommitStateTraceProgram.h"
#include "core/commits/Zorun_CommitStateTracing.h"
#include "core/paths/Zorun_ValueOpcodeKey.h"

#include <memory>
#include <string>

namespace Zorun {

class CommitState;
class Type;
class ValueProgram;

// Pending changes to the documents of a commit state, recorded as opcodes at the end
// of its own program; nothing is written until CommitDatabase::commitMutations turns
// the program into a commit on the state's commit. Reads see the state's documents
// with the pending opcodes applied. Every mutation is checked first and a failed check
// appends nothing; errors carry the component "Zorun.CommitMutableState" and the
// operation's name. One thread at a time; not to be changed once committed.
class CommitMutableState final : public AttachmentMutating, public CommitStateTracing {
    struct Token {};

public:
    // Called by make only.
    CommitMutableState(Token, std::shared_ptr<CommitState> commitState) noexcept;

    // A new mutable state with an empty program over the state.
    static std::shared_ptr<CommitMutableState> make(std::shared_ptr<CommitState> commitState);

    const std::shared_ptr<CommitState>& commitState() const noexcept { return commitState_; }
    // The pending opcodes, in the order of the calls.
    const std::shared_ptr<ValueProgram>& mutations() const noexcept { return mutations_; }

    // The check every operation but definitions and keys starts with, in this order:
    // null attachment or key (ContainerErrors 0), nil instance id (KeyErrors 10),
    // unregistered attachment (TypeErrors 85), key of another type (TypeErrors 110).
    void checkAttachmentKey(const std::string& method, const std::shared_ptr<Attachment>& attachment,
                            const std::shared_ptr<ValueKey>& key) const;

    DefinitionsConst definitions() const override;
    // The state's keys and those the pending program sets.
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) const override;
    bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const override;
    // Evaluated afresh at each call (no cache); opcode errors pass through.
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key) const override;
    // The state's trace of the key followed by the pending program's (null header); the
    // pending program alone when it sets the document.
    std::shared_ptr<CommitStateTrace> trace(const std::shared_ptr<Attachment>& attachment,
                                            const std::shared_ptr<ValueKey>& key) const override;

    // The value (not null) must be of the attachment's document type (TypeErrors 110).
    void set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
             const std::shared_ptr<Value>& value) override;
    // The value (not null) must be of the attachment's document type (TypeErrors 110);
    // a DocumentSet when there is no document, else the opcodes of the difference (none
    // when equal). Opcode errors of the current document pass through.
    void diff(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
              const std::shared_ptr<Value>& value, bool recursive) override;
    // The path must be regular (PathErrors 20) and fit the document type (the path
    // errors); the value must be of the type at its end when that type is known. The
    // container operations below check alike, against their container type; the empty
    // set or map of the union, subtract and update operations appends nothing and is
    // not checked further. removeInXArray checks only that the path is regular.
    void update(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) override;
    void unionInSet(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                    const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) override;
    void subtractInSet(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                       const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) override;
    void unionInMap(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                    const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) override;
    void subtractInMap(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                       const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) override;
    void updateInMap(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                     const std::shared_ptr<Path>& path, const std::shared_ptr<Value>& value) override;
    // Appends the insertion, then the update of the new position.
    void insertInXArray(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                        const std::shared_ptr<Path>& path, const UUId& beforePosition, const UUId& newPosition,
                        const std::shared_ptr<Value>& value) override;
    void updateInXArray(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                        const std::shared_ptr<Path>& path, const UUId& position,
                        const std::shared_ptr<Value>& value) override;
    void removeInXArray(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                        const std::shared_ptr<Path>& path, const UUId& position) override;

    // The document of the key with the pending opcodes applied, null when absent.
    std::shared_ptr<Value> evaluate(const ValueOpcodeKey& key) const;
    // The same replay, recording the programs applied into programs.
    std::shared_ptr<Value> evaluateTraced(const ValueOpcodeKey& key, CommitStateTracePrograms& programs) const;

private:
    // The type at the end of the regular path in the document type, or null when not
    // known there; PathErrors 20 and the path errors with the method as context.
    std::shared_ptr<Type> checkPathType(const std::string& method, const Attachment& attachment,
                                        const std::shared_ptr<Path>& path) const;

    // The checks and the opcode of the set and map operations: the value cast to the
    // opcode's set or map class, nothing for an empty one, then the path and the value
    // against expected (the type at the path), when that type is known.
    template <typename Opcode, typename Expected>
    void addContainerOpcode(const std::string& method, const std::shared_ptr<Attachment>& attachment,
                            const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                            const std::shared_ptr<Value>& value, Expected&& expected);
    // The checks of insertInXArray and updateInXArray: the value against the element
    // type of the xarray at the path, when known.
    void checkXArrayElement(const std::string& method, const std::shared_ptr<Attachment>& attachment,
                            const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Path>& path,
                            const std::shared_ptr<Value>& value) const;

    const std::shared_ptr<CommitState> commitState_;
    const std::shared_ptr<ValueProgram> mutations_;
};

}  // namespace Zorun
