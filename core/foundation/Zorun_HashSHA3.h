#pragma once

#include "core/foundation/Zorun_Hashing.h"

#include <cstdint>
#include <memory>

namespace Zorun {

struct sha3_state;

// SHA3-224, SHA3-256, SHA3-384 or SHA3-512 digests (FIPS 202) as an incremental
// hasher. Only these four bit sizes are accepted.
class HashSHA3 : public Hashing {
public:
    // A fresh hasher of bits bits (224, 256, 384 or 512). Throws the failed-assertion
    // error of GeneralErrors for another size.
    explicit HashSHA3(std::uint16_t bits);
    ~HashSHA3() override;
    HashSHA3(const HashSHA3&) = delete;
    HashSHA3& operator=(const HashSHA3&) = delete;

    static std::shared_ptr<HashSHA3> make(std::uint16_t bits);
    // The hexdigest of the range for bits bits, without making a hasher; throws as the
    // constructor does.
    static std::string hash(const void* data, std::size_t count, std::uint16_t bits);

    void update(const void* data, std::size_t count) override;
    void reset() override;
    // "sha3_<bits>", bits / 8, and 144, 136, 104 or 72 (200 - 2 * bits / 8).
    std::string name() const override;
    std::size_t digestSize() const override;
    std::size_t blockSize() const override;
    Blob digest() const override;
    std::string hexdigest() const override;

private:
    std::unique_ptr<sha3_state> state_;
    std::uint16_t bits_;
};

}  // namespace Zorun
