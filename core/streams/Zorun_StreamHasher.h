#pragma once

#include "core/foundation/Zorun_Hashing.h"
#include "core/streams/Zorun_StreamLayoutWriting.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

// A write-only stream that keeps no bytes: it feeds the "StreamBinary" layout of
// every value written into a hasher, so the digest equals that of the Blob a binary
// encoder would build from the same writes. It raises nothing of its own.
class StreamHasher final : public StreamLayoutWriting<StreamHasher, StreamWriting> {
public:
    // A hasher stream feeding the hasher, numbers in little-endian order.
    static std::shared_ptr<StreamHasher> make(std::shared_ptr<Hashing> hashing);

    // swap reverses every number before it is fed (set exactly on a big-endian host
    // by make).
    StreamHasher(std::shared_ptr<Hashing> hashing, bool swap) noexcept;

private:
    friend class StreamLayoutWriting<StreamHasher, StreamWriting>;

    static const std::string& codecNameText() noexcept;
    void open(const char*) const noexcept {}
    void put(const std::uint8_t* bytes, std::uint64_t count) { _update(bytes, count); }
    bool swapping() const noexcept { return swap_; }

    template <typename Number>
    void putArray(const Number* values, std::uint64_t count, const char*, const char*) {
        putEach(values, count);
    }

    // Hands the bytes, in place, to the hasher.
    void _update(const std::uint8_t* bytes, std::uint64_t count);

    std::shared_ptr<Hashing> hashing_;
    bool swap_;
};

}  // namespace Zorun
