/*
 * Folds a blob's bytes one by one with hashCombine, and hands raw memory to std::hash through a
 * string_view, without copying it.
 */
#include "core/values/Zorun_HashBytes.h"

#include <string_view>

namespace Zorun {

std::uint64_t hashBytes(const Blob& bytes) noexcept {
    std::uint64_t h = 0;
    for (const std::uint8_t byte : bytes) {
        h = hashCombine(h, byte);
    }
    return h;
}

std::uint64_t hashStandardBytes(const void* data, std::size_t size) noexcept {
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
}

}  // namespace Zorun
