#pragma once

#include "core/foundation/Zorun_UUId.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Zorun {

class Value;

// The whole content of an xarray as one plain record, passed between the xarray and
// its readers, writers, encoders and decoders: the position list in order (ending
// with the nil end marker in an xarray's own content), the disabled positions, and the
// value held at each position that holds one (hidden values of disabled positions too).
struct XArrayContent {
    std::vector<UUId> positions;
    std::set<UUId> disabled;
    std::map<UUId, std::shared_ptr<Value>> elements;
};

}  // namespace Zorun
