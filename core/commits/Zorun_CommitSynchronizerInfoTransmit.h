#pragma once

#include "core/registry/Zorun_DefinitionsExtendInfo.h"

#include <cstdint>

namespace Zorun {

// What one direction of a synchronisation sent: the types the receiver's definitions
// gained, the commits sent (those the receiver turned out to hold included) with the
// bytes of their data, and the blobs sent with their bytes.
struct CommitSynchronizerInfoTransmit {
    DefinitionsExtendInfo extend_info;
    std::uint64_t commits = 0;
    std::uint64_t commit_bytes = 0;
    std::uint64_t blobs = 0;
    std::uint64_t blob_bytes = 0;
};

}  // namespace Zorun
