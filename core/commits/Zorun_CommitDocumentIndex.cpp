#include "core/commits/Zorun_CommitDocumentIndex.h"

#include "core/paths/Zorun_ValueProgram.h"

#include <atomic>
#include <bit>
#include <utility>
#include <vector>

namespace Zorun {

namespace {

// Each level of the trie takes the next five bits of the mixed hash.
constexpr unsigned DocumentIndexBits = 5;

// The opcode key's hash folds the ids' hashes; the trie takes its bits five at a time
// from the low end, so they are mixed first (the finaliser of SplitMix64).
std::uint64_t documentIndexMix(std::uint64_t hash) noexcept {
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebULL;
    return hash ^ (hash >> 31);
}

std::uint32_t documentIndexBit(std::uint64_t hash, unsigned shift) noexcept {
    return std::uint32_t{1} << ((hash >> shift) & ((1U << DocumentIndexBits) - 1));
}

}  // namespace

// An inner node or a leaf. A node is copied when one that another index holds must
// change.
struct CommitDocumentIndex::Node {
    explicit Node(bool isLeaf) noexcept : isLeaf(isLeaf) {}
    const bool isLeaf;
};

struct CommitDocumentIndex::Inner final : Node {
    Inner() noexcept : Node(false) {}
    Inner(const Inner& other) : Node(false), bitmap(other.bitmap), children(other.children) {}

    // The children present, by the five bits of the hash at this depth, in bit order.
    std::uint32_t bitmap = 0;
    std::vector<std::shared_ptr<Node>> children;
};

struct CommitDocumentIndex::Leaf final : Node {
    Leaf(std::uint64_t hash, const ValueOpcodeKey& key, std::shared_ptr<Touch> latest) noexcept
        : Node(true), hash(hash), key(key), latest(std::move(latest)) {}
    Leaf(const Leaf& other)
        : Node(true), hash(other.hash), key(other.key), latest(other.latest), sameHash(other.sameHash) {}

    // The mixed hash of its documents.
    const std::uint64_t hash;
    const ValueOpcodeKey key;
    std::shared_ptr<Touch> latest;
    // The other documents whose mixed hash is the same, with their latest touches.
    std::vector<std::pair<ValueOpcodeKey, std::shared_ptr<Touch>>> sameHash;
};

namespace {

// The node in the slot, first replaced by a copy when another index holds it too.
template <typename Kind, typename Base>
Kind& documentIndexWritable(std::shared_ptr<Base>& slot) {
    if (slot.use_count() != 1) {
        slot = std::make_shared<Kind>(static_cast<const Kind&>(*slot));
    } else {
        // Orders this change after the reads of an index that let go of the node.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return static_cast<Kind&>(*slot);
}

}  // namespace

CommitDocumentIndex::Touch::~Touch() {
    std::shared_ptr<Touch> next = std::move(earlier_);
    while (next && next.use_count() == 1) {
        std::atomic_thread_fence(std::memory_order_acquire);
        std::shared_ptr<Touch> after = std::move(next->earlier_);
        next = std::move(after);
    }
}

CommitDocumentIndex CommitDocumentIndex::of(const CommitEvalActionArray& actions) {
    CommitDocumentIndex index;
    for (std::size_t rank = 0; rank < actions.size(); ++rank) {
        index.add(*actions[rank]->program, rank);
    }
    return index;
}

void CommitDocumentIndex::add(const ValueProgram& program, std::size_t rank) {
    program.forEachKey([&](const ValueOpcodeKey& key, bool setsDocument) {
        addTouch(key, documentIndexMix(key.hash()), rank, setsDocument);
    });
}

void CommitDocumentIndex::addTouch(const ValueOpcodeKey& key, std::uint64_t hash, std::size_t rank,
                                   bool setsDocument) {
    std::shared_ptr<Node>* slot = &root_;
    for (unsigned shift = 0;; shift += DocumentIndexBits) {
        if (!*slot) {
            *slot = std::make_shared<Leaf>(hash, key, std::make_shared<Touch>(rank, setsDocument, nullptr));
            return;
        }
        if ((*slot)->isLeaf) {
            if (static_cast<const Leaf&>(**slot).hash == hash) {
                Leaf& leaf = documentIndexWritable<Leaf>(*slot);
                std::shared_ptr<Touch>* latest = leaf.key == key ? &leaf.latest : nullptr;
                for (auto other = leaf.sameHash.begin(); latest == nullptr && other != leaf.sameHash.end(); ++other) {
                    latest = other->first == key ? &other->second : nullptr;
                }
                if (latest == nullptr) {
                    leaf.sameHash.emplace_back(key, std::make_shared<Touch>(rank, setsDocument, nullptr));
                } else {
                    *latest = std::make_shared<Touch>(rank, setsDocument, std::move(*latest));
                }
                return;
            }
            // Two hashes: an inner node takes the leaf's place and holds it. They differ
            // in some five bits by the last level (shift 60), so this ends.
            auto inner = std::make_shared<Inner>();
            inner->bitmap = documentIndexBit(static_cast<const Leaf&>(**slot).hash, shift);
            inner->children.push_back(std::move(*slot));
            *slot = std::move(inner);
        }
        Inner& inner = documentIndexWritable<Inner>(*slot);
        const std::uint32_t bit = documentIndexBit(hash, shift);
        const auto position = static_cast<std::size_t>(std::popcount(inner.bitmap & (bit - 1)));
        if ((inner.bitmap & bit) == 0) {
            inner.bitmap |= bit;
            inner.children.insert(inner.children.begin() + static_cast<std::ptrdiff_t>(position),
                                  std::make_shared<Leaf>(
                                      hash, key, std::make_shared<Touch>(rank, setsDocument, nullptr)));
            return;
        }
        slot = &inner.children[position];
    }
}

const CommitDocumentIndex::Touch* CommitDocumentIndex::latest(const ValueOpcodeKey& key) const noexcept {
    const std::uint64_t hash = documentIndexMix(key.hash());
    const Node* node = root_.get();
    for (unsigned shift = 0; node != nullptr; shift += DocumentIndexBits) {
        if (node->isLeaf) {
            const auto& leaf = static_cast<const Leaf&>(*node);
            if (leaf.hash != hash) {
                return nullptr;
            }
            if (leaf.key == key) {
                return leaf.latest.get();
            }
            for (const auto& other : leaf.sameHash) {
                if (other.first == key) {
                    return other.second.get();
                }
            }
            return nullptr;
        }
        const auto& inner = static_cast<const Inner&>(*node);
        const std::uint32_t bit = documentIndexBit(hash, shift);
        if ((inner.bitmap & bit) == 0) {
            return nullptr;
        }
        node = inner.children[static_cast<std::size_t>(std::popcount(inner.bitmap & (bit - 1)))].get();
    }
    return nullptr;
}

}  // namespace Zorun
