#pragma once

#include "core/foundation/Zorun_DigestIdErrors.h"
#include "core/hash/hash_common.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace Zorun {

// A 20-byte SHA-1 digest naming content, written as 40 lower-case hexadecimal
// digits; the all-zero id is the invalid one. Blob ids and commit ids are the same
// but for their component, their error domain and how they are computed, which the
// derived class (Derived) gives: Derived::component and Derived::domain.
template <typename Derived>
class DigestId {
public:
    using Bytes = std::array<std::uint8_t, 20>;

    DigestId() noexcept = default;
    // The id with exactly these bytes.
    explicit DigestId(const Bytes& digest) noexcept : digest_(digest) {}
    DigestId(const DigestId& other) noexcept : digest_(other.digest_) { copyHashFrom(other); }
    DigestId& operator=(const DigestId& other) noexcept {
        digest_ = other.digest_;
        copyHashFrom(other);
        return *this;
    }

    // The invalid id of the class.
    static const Derived& invalid() noexcept {
        static const Derived invalidId;
        return invalidId;
    }

    static Derived fromDigest(const Bytes& digest) noexcept { return Derived(digest); }

    // Parses 40 hexadecimal digits of either case. Throws code 0 for another length,
    // code 1 naming the first character that is not a digit.
    static Derived parse(const std::string& text) {
        if (text.size() != 40) {
            throw DigestIdErrors::unexpectedSize(Derived::component, Derived::domain, text, 40);
        }
        Bytes digest;
        for (std::size_t i = 0; i < digest.size(); ++i) {
            const int high = hexValue(text[2 * i]);
            if (high < 0) {
                throw DigestIdErrors::notHexDigit(Derived::component, Derived::domain, text, 2 * i);
            }
            const int low = hexValue(text[2 * i + 1]);
            if (low < 0) {
                throw DigestIdErrors::notHexDigit(Derived::component, Derived::domain, text, 2 * i + 1);
            }
            digest[i] = static_cast<std::uint8_t>(high << 4 | low);
        }
        return Derived(digest);
    }

    // As parse, but nothing for a text parse refuses.
    static std::optional<Derived> tryParse(const std::string& text) noexcept {
        try {
            return parse(text);
        } catch (...) {
            return std::nullopt;
        }
    }

    // The 20 bytes, as the stream writers write them.
    Bytes bytes() const noexcept { return digest_; }

    // The 40-digit lower-case text.
    std::string representation() const { return HashCommon::hexText(digest_.data(), digest_.size()); }

    bool isValid() const noexcept {
        // Three loads instead of a comparison with a zero digest made on the stack.
        std::uint64_t head = 0;
        std::uint64_t middle = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, digest_.data(), sizeof head);
        std::memcpy(&middle, digest_.data() + sizeof head, sizeof middle);
        std::memcpy(&tail, digest_.data() + sizeof head + sizeof middle, sizeof tail);
        static_assert(sizeof head + sizeof middle + sizeof tail == std::tuple_size_v<Bytes>);
        return (head | middle | tail) != 0;
    }

    bool operator==(const DigestId& other) const noexcept { return digest_ == other.digest_; }
    bool operator!=(const DigestId& other) const noexcept { return digest_ != other.digest_; }
    bool operator<(const DigestId& other) const noexcept { return digest_ < other.digest_; }
    // 0 less, 1 equal, 2 greater.
    std::uint8_t compare(const DigestId& other) const noexcept {
        const int order = std::memcmp(digest_.data(), other.digest_.data(), digest_.size());
        return order < 0 ? 0 : order == 0 ? 1 : 2;
    }

    // The hash-combine of the digest bytes, computed once per id.
    std::uint64_t hash() const noexcept {
        if (hashCached_.load(std::memory_order_acquire)) {
            return hashValue_.load(std::memory_order_relaxed);
        }
        std::uint64_t h = 0;
        // Unrolled, each byte's addend apart from the shifts of h: one step less in the
        // chain from one byte to the next, the same sums.
#pragma GCC unroll 20
        for (const std::uint8_t byte : digest_) {
            const std::uint64_t addend = 0x9e3779b97f4a7c15ull + byte;
            h ^= ((h << 6) + (h >> 2)) + addend;
        }
        hashValue_.store(h, std::memory_order_relaxed);
        hashCached_.store(true, std::memory_order_release);
        return h;
    }

private:
    static int hexValue(char c) noexcept {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void copyHashFrom(const DigestId& other) noexcept {
        const bool cached = other.hashCached_.load(std::memory_order_acquire);
        hashValue_.store(other.hashValue_.load(std::memory_order_relaxed), std::memory_order_relaxed);
        hashCached_.store(cached, std::memory_order_release);
    }

    Bytes digest_{};
    // The flag right after the digest, in what would be padding: an id takes 32 bytes.
    mutable std::atomic<bool> hashCached_{false};
    mutable std::atomic<std::uint64_t> hashValue_{0};
};

}  // namespace Zorun
