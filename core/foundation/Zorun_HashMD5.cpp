/*
 * Wraps the md5_* functions around one owned state, which construction and reset both put through
 * md5_init and which update then feeds.
 */
#include "core/foundation/Zorun_HashMD5.h"

#include "core/hash/md5.h"

namespace Zorun {

HashMD5::HashMD5() : state_(std::make_unique<md5_state>()) { md5_init(*state_); }

HashMD5::~HashMD5() = default;

std::shared_ptr<HashMD5> HashMD5::make() { return std::make_shared<HashMD5>(); }

std::string HashMD5::hash(const void* data, std::size_t count) {
    // A state of its own, so a one-shot hash disturbs no hasher that is being fed.
    md5_state scratch;
    return md5_hash(scratch, data, count);
}

void HashMD5::update(const void* data, std::size_t count) { md5_update(*state_, data, count); }

void HashMD5::reset() { md5_init(*state_); }

std::string HashMD5::name() const { return "md5"; }

std::size_t HashMD5::digestSize() const { return 16; }

std::size_t HashMD5::blockSize() const { return 64; }

Blob HashMD5::digest() const {
    // 16 bytes, matching digestSize(), since md5_digest receives no length.
    Blob bytes(16);
    md5_digest(*state_, bytes.data());
    return bytes;
}

std::string HashMD5::hexdigest() const { return md5_hexdigest(*state_); }

}  // namespace Zorun
