#pragma once

#include "core/attachments/Zorun_AttachmentGetting.h"
#include "core/commits/Zorun_CommitDocumentIndexCell.h"
#include "core/commits/Zorun_CommitEvalAction.h"
#include "core/commits/Zorun_CommitStateTraceProgram.h"
#include "core/commits/Zorun_CommitStateTracing.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/paths/Zorun_ValueOpcodeKey.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Zorun {

class CommitWalk;
class Value;
class ValueProgram;

// The documents as they stand at one commit of a commit database, read-only. A
// document is evaluated on the first get of its key by replaying the eval actions
// from the first enabled one that sets it back to index 0, and kept in a cache that
// lives as long as the state. The actions of a document are found through an index of
// every document the actions touch, made in one pass over them by the first read whose
// document is not set among the first few actions (or given by the walk, which extends
// its parent's), so that reading every document costs time in proportion to the
// history; threads may share the index. Argument errors carry the component
// "Zorun.CommitState" and the operation's name; opcode errors of get pass through. get
// changes the cache and its counters: one thread at a time.
class CommitState final : public AttachmentGetting, public CommitStateTracing {
    struct Token {};

public:
    // Called by make only.
    CommitState(Token, const CommitId& commitId, DefinitionsConst definitions, CommitEvalActionArray actions,
                std::shared_ptr<CommitDocumentIndexCell> documentIndex) noexcept;

    // A new state at the commit over the eval actions of its walk, in walk order.
    static std::shared_ptr<CommitState> make(const CommitId& commitId, DefinitionsConst definitions,
                                             const CommitEvalActions& evalActions);
    // A new state at the start of the walk over its eval actions and their document
    // index (shared, not copied).
    static std::shared_ptr<CommitState> make(DefinitionsConst definitions, const CommitWalk& walk);
    // The empty state: the invalid commit id and no eval action.
    static std::shared_ptr<CommitState> make(DefinitionsConst definitions);

    // The opcode key of the document: attachment runtime id, instance id, runtime id of
    // the key's own concept.
    static ValueOpcodeKey opcodeKey(const Attachment& attachment, const ValueKey& key);
    // Adds to the set the key of every document the program sets for the attachment;
    // the registry's unregistered-concept error for a key of an unknown concept.
    static void addDocumentSetKeys(ValueSet& keys, const Attachment& attachment, const ValueProgram& program,
                                   const Definitions& definitions);

    // The optional of the attachment's optional document type holding the document, nil
    // for a null one.
    static std::shared_ptr<ValueOptional> optionalDocument(const Attachment& attachment,
                                                           std::shared_ptr<Value> document);

    DefinitionsConst definitions() const override;
    // The keys of the documents that exist; the unregistered-attachment error ("keys").
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) const override;
    // Whether the document exists. Checks, in order: null key (ContainerErrors 0),
    // unregistered attachment (TypeErrors 85), key of another type (TypeErrors 110),
    // nil instance id (KeyErrors 10); the same for get and trace.
    bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const override;
    // A copy of the cached optional document (nil when absent), evaluated on the first
    // request of the key; counts the request and, from the cache, the hit.
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key) const override;
    // The document as get gives it and the trace of every program replayed for it;
    // the cache and counters are not used.
    std::shared_ptr<CommitStateTrace> trace(const std::shared_ptr<Attachment>& attachment,
                                            const std::shared_ptr<ValueKey>& key) const override;

    const CommitId& commitId() const noexcept { return commitId_; }
    // The definitions, without a new owner.
    const DefinitionsConst& sharedDefinitions() const noexcept { return definitions_; }
    // The eval actions in walk order, listed on the first call.
    const CommitEvalActions& evalActions() const;
    std::uint64_t cacheRequests() const noexcept { return cacheRequests_; }
    std::uint64_t cacheHits() const noexcept { return cacheHits_; }
    // Hits divided by requests; 0 without a request.
    float cacheHitRate() const noexcept;

    // Whether an enabled action sets the document of the key (no check, no cache).
    bool hasDocumentSet(const ValueOpcodeKey& key) const;
    // The document of the key, null when absent; opcode errors pass through (no check,
    // no cache).
    std::shared_ptr<Value> evaluate(const ValueOpcodeKey& key) const;
    // The same replay, recording each program applied into programs instead of raising.
    std::shared_ptr<Value> evaluateTraced(const ValueOpcodeKey& key, CommitStateTracePrograms& programs) const;

private:
    // The argument checks of has, get and trace.
    void checkAttachmentKey(const std::string& method, const std::shared_ptr<Attachment>& attachment,
                            const std::shared_ptr<ValueKey>& key) const;
    // The eval action at the index, in walk order.
    const CommitEvalAction& action(std::size_t index) const { return *actions_[actions_.size() - 1 - index]; }
    // Before the index is made: the index of the first enabled action that sets the
    // document when it lies among the first few actions, the size when there is none
    // and those are all; else (the index made, or the base further back) Unscanned.
    std::size_t scannedBase(const ValueOpcodeKey& key) const;
    static constexpr std::size_t Unscanned = static_cast<std::size_t>(-1);
    // The touch of the first enabled action that sets the document (the highest rank),
    // or null, from the index (made first when it is not); hands the touches met before
    // it (ranks above it, highest first) to later.
    template <typename Later>
    const CommitDocumentIndex::Touch* baseTouch(const ValueOpcodeKey& key, Later&& later) const;
    // Hands each action from the base back to index 0 that has opcodes for the key to
    // apply, with the document; null when no enabled action sets it.
    template <typename Apply>
    std::shared_ptr<Value> replay(const ValueOpcodeKey& key, Apply&& apply) const;

    const CommitId commitId_;
    const DefinitionsConst definitions_;
    // Last met first.
    const CommitEvalActionArray actions_;
    const std::shared_ptr<CommitDocumentIndexCell> documentIndex_;
    mutable std::optional<CommitEvalActions> evalActions_;
    // Made on the first get: a state that is never read builds and clears no map.
    mutable std::optional<std::unordered_map<ValueOpcodeKey, std::shared_ptr<ValueOptional>>> cache_;
    mutable std::uint64_t cacheRequests_ = 0;
    mutable std::uint64_t cacheHits_ = 0;
};

}  // namespace Zorun
