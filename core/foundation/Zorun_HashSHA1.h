#pragma once

#include "core/foundation/Zorun_Hashing.h"

#include <memory>

namespace Zorun {

struct sha1_state;

// SHA-1 digests (FIPS 180-4) as an incremental hasher.
class HashSHA1 : public Hashing {
public:
    // A fresh hasher: nothing fed.
    HashSHA1();
    ~HashSHA1() override;
    HashSHA1(const HashSHA1&) = delete;
    HashSHA1& operator=(const HashSHA1&) = delete;

    static std::shared_ptr<HashSHA1> make();
    // The hexdigest of the range, without making a hasher.
    static std::string hash(const void* data, std::size_t count);

    void update(const void* data, std::size_t count) override;
    void reset() override;
    // "sha1", 20 and 64.
    std::string name() const override;
    std::size_t digestSize() const override;
    std::size_t blockSize() const override;
    Blob digest() const override;
    std::string hexdigest() const override;

private:
    std::unique_ptr<sha1_state> state_;
};

}  // namespace Zorun
