/*
 * Forwards incremental SHA-1 hashing to the sha1_* functions, with the running state held by
 * pointer so that the header can leave its type incomplete.
 */
#include "core/foundation/Zorun_HashSHA1.h"

#include "core/hash/sha1.h"

namespace Zorun {

HashSHA1::HashSHA1() : state_(std::make_unique<sha1_state>()) { sha1_init(*state_); }

// The deletion of sha1_state is compiled here, where its definition is known.
HashSHA1::~HashSHA1() = default;

std::shared_ptr<HashSHA1> HashSHA1::make() { return std::make_shared<HashSHA1>(); }

std::string HashSHA1::hash(const void* data, std::size_t count) {
    sha1_state scratch;
    return sha1_hash(scratch, data, count);
}

void HashSHA1::update(const void* data, std::size_t count) { sha1_update(*state_, data, count); }

void HashSHA1::reset() { sha1_init(*state_); }

std::string HashSHA1::name() const { return "sha1"; }

std::size_t HashSHA1::digestSize() const { return 20; }

std::size_t HashSHA1::blockSize() const { return 64; }

Blob HashSHA1::digest() const {
    // Keep in step with digestSize(): sha1_digest is told no buffer size.
    Blob bytes(20);
    sha1_digest(*state_, bytes.data());
    return bytes;
}

std::string HashSHA1::hexdigest() const { return sha1_hexdigest(*state_); }

}  // namespace Zorun
