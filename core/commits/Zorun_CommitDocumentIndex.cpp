#include "core/commits/Zorun_CommitDocumentIndex.h"

#include "core/paths/Zorun_ValueProgram.h"

#include <array>
#include <atomic>
#include <utility>
#include <vector>

namespace Zorun {

namespace {

// Each level of the trie takes the next five bits of the mixed hash.
constexpr unsigned DocumentIndexBits = 5;
constexpr std::size_t DocumentIndexWays = std::size_t{1} << DocumentIndexBits;

// The opcode key's hash folds the ids' hashes; the trie takes its bits five at a time
// from the low end, so they are mixed first (the finaliser of SplitMix64).
std::uint64_t documentIndexMix(std::uint64_t hash) noexcept {
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebULL;
    return hash ^ (hash >> 31);
}

std::size_t documentIndexWay(std::uint64_t hash, unsigned shift) noexcept {
    return static_cast<std::size_t>((hash >> shift) & (DocumentIndexWays - 1));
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
    Inner(const Inner& other) = default;

    // By the five bits of the hash at this depth.
    std::array<std::shared_ptr<Node>, DocumentIndexWays> children;
};

struct CommitDocumentIndex::Leaf final : Node {
    Leaf(std::uint64_t hash, const ValueOpcodeKey& key, Touch latest) noexcept
        : Node(true), hash(hash), key(key), latest(std::move(latest)) {}
    Leaf(const Leaf& other) = default;

    // The mixed hash of its documents.
    const std::uint64_t hash;
    const ValueOpcodeKey key;
    Touch latest;
    // The other documents whose mixed hash is the same, with their latest touches.
    std::vector<std::pair<ValueOpcodeKey, Touch>> sameHash;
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

CommitDocumentIndex::Touch& CommitDocumentIndex::Touch::operator=(Touch other) noexcept {
    // The touches this one held go with other, one by one.
    std::swap(rank_, other.rank_);
    std::swap(setsDocument_, other.setsDocument_);
    earlier_.swap(other.earlier_);
    return *this;
}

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
            *slot = std::make_shared<Leaf>(hash, key, Touch(rank, setsDocument, nullptr));
            return;
        }
        if ((*slot)->isLeaf) {
            const std::uint64_t leafHash = static_cast<const Leaf&>(**slot).hash;
            if (leafHash == hash) {
                Leaf& leaf = documentIndexWritable<Leaf>(*slot);
                Touch* latest = leaf.key == key ? &leaf.latest : nullptr;
                for (auto other = leaf.sameHash.begin(); latest == nullptr && other != leaf.sameHash.end(); ++other) {
                    latest = other->first == key ? &other->second : nullptr;
                }
                if (latest == nullptr) {
                    leaf.sameHash.emplace_back(key, Touch(rank, setsDocument, nullptr));
                } else {
                    *latest = Touch(rank, setsDocument, std::make_shared<Touch>(std::move(*latest)));
                }
                return;
            }
            // Two hashes: an inner node takes the leaf's place and holds it. They differ
            // in some five bits by the last level (shift 60), so this ends.
            auto inner = std::make_shared<Inner>();
            inner->children[documentIndexWay(leafHash, shift)] = std::move(*slot);
            *slot = std::move(inner);
        }
        slot = &documentIndexWritable<Inner>(*slot).children[documentIndexWay(hash, shift)];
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
                return &leaf.latest;
            }
            for (const auto& other : leaf.sameHash) {
                if (other.first == key) {
                    return &other.second;
                }
            }
            return nullptr;
        }
        node = static_cast<const Inner&>(*node).children[documentIndexWay(hash, shift)].get();
    }
    return nullptr;
}

}  // namespace Zorun
