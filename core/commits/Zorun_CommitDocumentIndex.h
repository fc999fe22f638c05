#pragma once

#include "core/commits/Zorun_CommitEvalAction.h"
#include "core/paths/Zorun_ValueOpcodeKey.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Zorun {

class ValueProgram;

// For every document, the eval actions whose programs have opcodes for it, by rank (the
// action's index counted from the one met last, as CommitEvalActionArray keeps them),
// so that a state finds the actions of one document without looking through the
// others. A hash trie of 32 ways a level, its leaves holding a document's latest touch:
// a copy shares every node, and add copies only the nodes on the way to what it changes
// that another index holds, so the index of a walk derived from another costs work and
// memory in proportion to the program it adds. A node is never changed while two
// indexes hold it, so copies may be read on different threads.
class CommitDocumentIndex {
    struct Node;
    struct Inner;
    struct Leaf;

public:
    // One action that touches a document, and the touch of the action before it (the
    // next lower rank), or null; copies share the earlier touches.
    class Touch {
    public:
        Touch(std::size_t rank, bool setsDocument, std::shared_ptr<Touch> earlier) noexcept
            : rank_(rank), setsDocument_(setsDocument), earlier_(std::move(earlier)) {}
        Touch(const Touch&) = default;
        Touch(Touch&&) noexcept = default;
        Touch& operator=(Touch other) noexcept;
        // Lets go of the earlier touches one by one: a document touched by a long
        // history holds a long chain.
        ~Touch();

        std::size_t rank() const noexcept { return rank_; }
        // Whether the action's program has a DocumentSet of the document.
        bool setsDocument() const noexcept { return setsDocument_; }
        const Touch* earlier() const noexcept { return earlier_.get(); }

    private:
        std::size_t rank_;
        bool setsDocument_;
        std::shared_ptr<Touch> earlier_;
    };

    // The index of the actions, last met first, in one pass over their programs.
    static CommitDocumentIndex of(const CommitEvalActionArray& actions);

    // Enters every document the program has opcodes for as touched at the rank, which
    // must be above every rank entered before.
    void add(const ValueProgram& program, std::size_t rank);
    // The touch of the document with the highest rank, or null when no action touches it.
    const Touch* latest(const ValueOpcodeKey& key) const noexcept;

private:
    // Enters the one document, with its hash mixed, as touched at the rank.
    void addTouch(const ValueOpcodeKey& key, std::uint64_t hash, std::size_t rank, bool setsDocument);

    std::shared_ptr<Node> root_;
};

}  // namespace Zorun
