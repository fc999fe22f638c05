/*
 * Turns identifiers between 16 raw bytes and text, leaving the text syntax to libuuid. Both text
 * constructors and parse go through parseText; its empty result becomes a thrown error in the
 * constructors and an empty optional in parse.
 */
#include "core/foundation/Zorun_UUId.h"

#include "core/foundation/Zorun_UUIdErrors.h"

#include <cstring>
#include <uuid/uuid.h>

namespace Zorun {

namespace {

const std::string UUIdComponent = "Zorun.UUId";

// libuuid's parser accepts exactly the 36-character form; a text holding a NUL
// before its end is refused here, since the parser would stop at the NUL.
std::optional<UUId::Bytes> parseText(const char* text, std::size_t length) noexcept {
    if (length != 36 || std::strlen(text) != 36) {
        return std::nullopt;
    }
    uuid_t raw;
    if (::uuid_parse(text, raw) != 0) {
        return std::nullopt;
    }
    UUId::Bytes bytes;
    std::memcpy(bytes.data(), raw, bytes.size());
    return bytes;
}

UUId::Bytes parseOrThrow(const char* text, std::size_t length) {
    const std::optional<UUId::Bytes> bytes = parseText(text, length);
    if (!bytes) {
        // The explicit length keeps a refused text whole in the message, even past a NUL inside
        // it.
        throw UUIdErrors::malformedLiteral(UUIdComponent, std::string(text, length));
    }
    return *bytes;
}

}  // namespace

// The pointer must not be null, since strlen reads it before any check.
UUId::UUId(const char* text) : bytes_(parseOrThrow(text, std::strlen(text))) {}

UUId::UUId(const std::string& text) : bytes_(parseOrThrow(text.c_str(), text.size())) {}

UUId UUId::create() {
    uuid_t raw;
    ::uuid_generate(raw);
    Bytes bytes;
    std::memcpy(bytes.data(), raw, bytes.size());
    return UUId(bytes);
}

std::optional<UUId> UUId::parse(const std::string& text) noexcept {
    const std::optional<Bytes> bytes = parseText(text.c_str(), text.size());
    if (!bytes) {
        return std::nullopt;
    }
    return UUId(*bytes);
}

const UUId& UUId::nil() noexcept {
    // Built once, on the first call; later callers share the same object by reference.
    static const UUId nilId("00000000-0000-0000-0000-000000000000");
    return nilId;
}

std::string UUId::toString() const {
    // 36 characters plus the NUL that libuuid writes, which the returned string leaves out.
    char text[37];
    ::uuid_unparse_lower(bytes_.data(), text);
    return std::string(text, 36);
}

std::string UUId::representation() const { return "{" + toString() + "}"; }

std::uint8_t UUId::compare(const UUId& other) const noexcept {
    const int order = std::memcmp(bytes_.data(), other.bytes_.data(), bytes_.size());
    // Only the sign of memcmp is defined, so it is mapped to fixed codes: first bytes 0x01 against
    // 0x80 give 0.
    return order < 0 ? 0 : order == 0 ? 1 : 2;
}

}  // namespace Zorun
