/*
 * Holds a running SHA-256 state and passes each piece of data to the sha256_* functions, while the
 * static hash works on a local state instead.
 */
#include "core/foundation/Zorun_HashSHA256.h"

#include "core/hash/sha256.h"

namespace Zorun {

HashSHA256::HashSHA256() : state_(std::make_unique<sha256_state>()) { sha256_init(*state_); }

HashSHA256::~HashSHA256() = default;

std::shared_ptr<HashSHA256> HashSHA256::make() { return std::make_shared<HashSHA256>(); }

std::string HashSHA256::hash(const void* data, std::size_t count) {
    sha256_state scratch;
    return sha256_hash(scratch, data, count);
}

void HashSHA256::update(const void* data, std::size_t count) { sha256_update(*state_, data, count); }

// Reuses the allocated state, so whatever was fed before is dropped without a new allocation.
void HashSHA256::reset() { sha256_init(*state_); }

std::string HashSHA256::name() const { return "sha256"; }

std::size_t HashSHA256::digestSize() const { return 32; }

std::size_t HashSHA256::blockSize() const { return 64; }

Blob HashSHA256::digest() const {
    // The buffer must be as long as digestSize(), because only its address is passed on.
    Blob bytes(32);
    sha256_digest(*state_, bytes.data());
    return bytes;
}

std::string HashSHA256::hexdigest() const { return sha256_hexdigest(*state_); }

}  // namespace Zorun
