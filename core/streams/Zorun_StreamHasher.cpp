/*
 * Feeds the bytes of each written value straight to a shared hasher, through put and then _update.
 * The stream offers no digest of its own, so whoever needs it must keep hold of the hasher.
 */
#include "core/streams/Zorun_StreamHasher.h"

#include <utility>

namespace Zorun {

namespace {
const std::string StreamHasherCodecName = "StreamHasher";
}

std::shared_ptr<StreamHasher> StreamHasher::make(std::shared_ptr<Hashing> hashing) {
    return std::make_shared<StreamHasher>(std::move(hashing), StreamLayout::hostIsBigEndian);
}

StreamHasher::StreamHasher(std::shared_ptr<Hashing> hashing, bool swap) noexcept
    : hashing_(std::move(hashing)), swap_(swap) {}

const std::string& StreamHasher::codecNameText() noexcept { return StreamHasherCodecName; }

void StreamHasher::_update(const std::uint8_t* bytes, std::uint64_t count) {
    hashing_->update(bytes, static_cast<std::size_t>(count));
}

}  // namespace Zorun
