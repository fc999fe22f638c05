/*
 * Runs SHA-3 hashing over the sha3_* functions for a digest size chosen at run time. The size is
 * checked before any state is set up with it, and the name and sizes are computed from it.
 */
#include "core/foundation/Zorun_HashSHA3.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/hash/sha3.h"

namespace Zorun {

namespace {

const std::string HashSHA3Component = "Zorun.HashSHA3";

std::uint16_t checkedSha3Bits(std::uint16_t bits) {
    ZORUN_ASSERT(HashSHA3Component, bits == 224 || bits == 256 || bits == 384 || bits == 512);
    return bits;
}

}  // namespace

// The check runs in the initialiser list, so a refused size throws before sha3_init sees it, and
// state_ is freed by its unique_ptr.
HashSHA3::HashSHA3(std::uint16_t bits) : state_(std::make_unique<sha3_state>()), bits_(checkedSha3Bits(bits)) {
    sha3_init(*state_, bits_);
}

HashSHA3::~HashSHA3() = default;

std::shared_ptr<HashSHA3> HashSHA3::make(std::uint16_t bits) { return std::make_shared<HashSHA3>(bits); }

std::string HashSHA3::hash(const void* data, std::size_t count, std::uint16_t bits) {
    sha3_state scratch;
    sha3_init(scratch, checkedSha3Bits(bits));
    return sha3_hash(scratch, data, count);
}

void HashSHA3::update(const void* data, std::size_t count) { sha3_update(*state_, data, count); }

void HashSHA3::reset() { sha3_reset(*state_); }

std::string HashSHA3::name() const { return "sha3_" + std::to_string(bits_); }

std::size_t HashSHA3::digestSize() const { return bits_ / 8; }

// The product comes first: for 256 bits, 512 / 8 = 64 and 200 - 64 = 136.
std::size_t HashSHA3::blockSize() const { return 200 - 2 * bits_ / 8; }

Blob HashSHA3::digest() const { return sha3_digest(*state_); }

std::string HashSHA3::hexdigest() const { return sha3_hexdigest(*state_); }

}  // namespace Zorun
