/*
 * Adapts the crc32_* functions to the hasher interface: one heap-held state is initialised at
 * construction, fed by update and read by both digest calls.
 */
#include "core/foundation/Zorun_HashCRC32.h"

#include "core/hash/crc32.h"

namespace Zorun {

HashCRC32::HashCRC32() : state_(std::make_unique<crc32_state>()) { crc32_init(*state_); }

// Defined here because unique_ptr needs the complete crc32_state to delete it.
HashCRC32::~HashCRC32() = default;

std::shared_ptr<HashCRC32> HashCRC32::make() { return std::make_shared<HashCRC32>(); }

std::string HashCRC32::hash(const void* data, std::size_t count) {
    crc32_state scratch;
    return crc32_hash(scratch, data, count);
}

void HashCRC32::update(const void* data, std::size_t count) { crc32_update(*state_, data, count); }

void HashCRC32::reset() { crc32_init(*state_); }

std::string HashCRC32::name() const { return "crc32"; }

std::size_t HashCRC32::digestSize() const { return 4; }

std::size_t HashCRC32::blockSize() const { return 1; }

Blob HashCRC32::digest() const {
    // Must equal digestSize(), as crc32_digest gets a bare pointer without a length.
    Blob bytes(4);
    crc32_digest(*state_, bytes.data());
    return bytes;
}

std::string HashCRC32::hexdigest() const { return crc32_hexdigest(*state_); }

}  // namespace Zorun
