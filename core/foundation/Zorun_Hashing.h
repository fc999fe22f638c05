#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <cstddef>
#include <string>

namespace Zorun {

// An incremental hasher: bytes are fed in any number of pieces, and the digest of
// everything fed so far can be read at any moment without ending the hash.
class Hashing {
public:
    virtual ~Hashing() = default;

    // Feeds count bytes (any pointer when count is 0).
    virtual void update(const void* data, std::size_t count) = 0;
    // Back to the state of a new hasher of the same kind.
    virtual void reset() = 0;
    // The hasher's name ("md5", "sha3_256", ...).
    virtual std::string name() const = 0;
    // Digest and block sizes in bytes.
    virtual std::size_t digestSize() const = 0;
    virtual std::size_t blockSize() const = 0;
    // The digest of everything fed so far, as digestSize bytes or as lower-case hex.
    virtual Blob digest() const = 0;
    virtual std::string hexdigest() const = 0;
};

}  // namespace Zorun
