#pragma once

#include "core/foundation/Zorun_Hashing.h"

#include <memory>

namespace Zorun {

struct crc32_state;

// CRC-32 checksums (the value of zlib's crc32) as an incremental hasher.
class HashCRC32 : public Hashing {
public:
    // A fresh hasher: nothing fed.
    HashCRC32();
    ~HashCRC32() override;
    HashCRC32(const HashCRC32&) = delete;
    HashCRC32& operator=(const HashCRC32&) = delete;

    static std::shared_ptr<HashCRC32> make();
    // The hexdigest of the range, without making a hasher.
    static std::string hash(const void* data, std::size_t count);

    void update(const void* data, std::size_t count) override;
    void reset() override;
    // "crc32", 4 and 1.
    std::string name() const override;
    std::size_t digestSize() const override;
    std::size_t blockSize() const override;
    Blob digest() const override;
    std::string hexdigest() const override;

private:
    std::unique_ptr<crc32_state> state_;
};

}  // namespace Zorun
