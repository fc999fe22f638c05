#pragma once

#include "core/commits/Zorun_CommitSynchronizerInfoTransmit.h"

namespace Zorun {

// What a synchronisation did: whether either database had changed since the previous
// one (and so work was done), and what went from source to target (fetch) and from
// target to source (push).
struct CommitSynchronizerInfo {
    bool need_transmit = false;
    CommitSynchronizerInfoTransmit fetch;
    CommitSynchronizerInfoTransmit push;

    // Whether either side's definitions gained a type.
    bool updated_definitions() const noexcept {
        return fetch.extend_info.count() != 0 || push.extend_info.count() != 0;
    }
};

}  // namespace Zorun
