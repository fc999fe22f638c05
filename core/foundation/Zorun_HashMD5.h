#pragma once

#include "core/foundation/Zorun_Hashing.h"

#include <memory>

namespace Zorun {

struct md5_state;

// MD5 digests (RFC 1321) as an incremental hasher.
class HashMD5 : public Hashing {
public:
    // A fresh hasher: nothing fed.
    HashMD5();
    ~HashMD5() override;
    HashMD5(const HashMD5&) = delete;
    HashMD5& operator=(const HashMD5&) = delete;

    static std::shared_ptr<HashMD5> make();
    // The hexdigest of the range, without making a hasher.
    static std::string hash(const void* data, std::size_t count);

    void update(const void* data, std::size_t count) override;
    void reset() override;
    // "md5", 16 and 64.
    std::string name() const override;
    std::size_t digestSize() const override;
    std::size_t blockSize() const override;
    Blob digest() const override;
    std::string hexdigest() const override;

private:
    std::unique_ptr<md5_state> state_;
};

}  // namespace Zorun
