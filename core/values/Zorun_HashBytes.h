#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Zorun {

// One step of the hash fold of values: h XOR (x + 0x9e3779b97f4a7c15 + (h << 6) +
// (h >> 2)) in unsigned 64-bit arithmetic. Tuples, structures, vectors, sets, maps,
// keys and numeric arrays fold the hashes of their parts with it, starting from 0.
constexpr std::uint64_t hashCombine(std::uint64_t h, std::uint64_t x) noexcept {
    return h ^ (x + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// The fold of hashCombine over the bytes, each byte (0 to 255, never sign-extended)
// being its own hash: 0 for no byte. One pass, no allocation; raises nothing.
std::uint64_t hashBytes(const Blob& bytes) noexcept;

// The standard library's hash of a byte string (MurmurHash64A with the seed
// 0xc70f6907 on 64-bit platforms): the hash of strings, of enumeration case names and
// of the bytes of float and double numbers. Raises nothing.
std::uint64_t hashStandardBytes(const void* data, std::size_t size) noexcept;

// The hash held in a value's cache: computed by compute() and stored on the first
// call, read back afterwards. Threads that fill the cache at once store one number.
template <typename Compute>
std::uint64_t cachedHash(std::atomic<std::uint64_t>& cache, std::atomic<bool>& known, Compute&& compute) {
    if (known.load(std::memory_order_acquire)) {
        return cache.load(std::memory_order_relaxed);
    }
    const std::uint64_t h = compute();
    cache.store(h, std::memory_order_relaxed);
    known.store(true, std::memory_order_release);
    return h;
}

// The same in one word, 0 standing for a hash not computed yet: a hash of 0 is
// computed again at each call (the same number). The hash is all the cache holds, so
// threads that fill it at once need no order between them.
template <typename Compute>
std::uint64_t cachedHash(std::atomic<std::uint64_t>& cache, Compute&& compute) {
    if (const std::uint64_t known = cache.load(std::memory_order_relaxed); known != 0) {
        return known;
    }
    const std::uint64_t h = compute();
    cache.store(h, std::memory_order_relaxed);
    return h;
}

}  // namespace Zorun
