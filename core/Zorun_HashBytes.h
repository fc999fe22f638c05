#pragma once

#include "Zorun_Blob.h"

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

}  // namespace Zorun
