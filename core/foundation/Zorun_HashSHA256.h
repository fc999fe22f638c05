#pragma once

#include "core/foundation/Zorun_Hashing.h"

#include <memory>

namespace Zorun {

struct sha256_state;

// SHA-256 digests (FIPS 180-4) as an incremental hasher.
class HashSHA256 : public Hashing {
public:
    // A fresh hasher: nothing fed.
    HashSHA256();
    ~HashSHA256() override;
    HashSHA256(const HashSHA256&) = delete;
    HashSHA256& operator=(const HashSHA256&) = delete;

    static std::shared_ptr<HashSHA256> make();
    // The hexdigest of the range, without making a hasher.
    static std::string hash(const void* data, std::size_t count);

    void update(const void* data, std::size_t count) override;
    void reset() override;
    // "sha256", 32 and 64.
    std::string name() const override;
    std::size_t digestSize() const override;
    std::size_t blockSize() const override;
    Blob digest() const override;
    std::string hexdigest() const override;

private:
    std::unique_ptr<sha256_state> state_;
};

}  // namespace Zorun
